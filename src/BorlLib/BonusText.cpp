#include "BorlLib/BonusText.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace BorlLib {

BonusText::BonusText(const Fayn::FaynString& theText, Fayn::Font* theFont, float x, float y,
                     float theRiseSpeed, int theFadeDelay)
    : mHueTime(250),
      mFadeDelay(theFadeDelay),
      mImageFirst(true),
      mImageOwnColor(true),
      mText(theText),
      mFont(theFont),
      mAlpha(255),
      mAlphaDecRate(1.0f),
      mRiseSpeed(theRiseSpeed),
      mImageGap(5),
      mImageColor(255, 255, 255),
      mTextColor(255, 255, 255) {
  if (mFont != nullptr) mTextWidth = mFont->StringWidth(mText);
  const int aWidth = Fayn::gFaynAppBase != nullptr ? Fayn::gFaynAppBase->mWidth : 0;
  const int aHeight = Fayn::gFaynAppBase != nullptr ? Fayn::gFaynAppBase->mHeight : 0;
  const int aFontHeight = mFont != nullptr ? mFont->GetHeight() : 0;
  mX = x <= -1 ? float((aWidth - mTextWidth) / 2) : x;
  mY = y <= -1 ? float((aHeight - aFontHeight) / 2) : y;
}

void BonusText::Bulge(float theMax, float theStep, int theBounces) {
  mScale = 1.0f;
  mBulgeMax = theMax;
  mBulgeStep = theStep;
  mBulgeDir = 1;
  // No turns asked for counts as one, so the bulge still ends.
  mBulgeShrink = (theMax - 1.0f) / float(theBounces > 0 ? theBounces : 1);
}

void BonusText::AddImage(Fayn::Image* theImage, bool theOwnColor, bool theImageFirst, int theDrawMode) {
  mImage = theImage;
  mImageOwnColor = theOwnColor;
  mImageFirst = theImageFirst;
  mImageDrawMode = theDrawMode;
}

int BonusText::GetWidth() const {
  if (mImage == nullptr) return mTextWidth;
  return mTextWidth + mImage->GetCelWidth() + mImageGap;
}

}  // namespace BorlLib
