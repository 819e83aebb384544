#include "BorlLib/BonusText.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <cmath>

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

namespace {

constexpr float kScaleEpsilon = 1e-6f;
// Wide enough that a floating text never wraps.
constexpr int kNoWrapWidth = 1000000;

int FontHeight(Fayn::Font* theFont) { return theFont != nullptr ? theFont->GetHeight() : 0; }

}  // namespace

void BonusText::Update() {
  ++mUpdateCount;
  if (mDone) return;

  if (mBulgeDir != 0) {
    mScale += mBulgeStep * float(mBulgeDir);
    if (mBulgeDir > 0 && mScale >= mBulgeMax) {
      mScale = mBulgeMax;
      mBulgeDir = -1;
      mBulgeMax -= mBulgeShrink;
    } else if (mBulgeDir < 0 && mScale <= 1.0f) {
      mScale = 1.0f;
      mBulgeDir = 1;
    }
    if (std::fabs(mScale - 1.0f) <= kScaleEpsilon && mBulgeMax <= 1.0f + kScaleEpsilon) {
      mScale = 1.0f;
      mBulgeDir = 0;
    }
  }

  mY -= mRiseSpeed;
  if (mY < -float(FontHeight(mFont))) mDone = true;

  if (!(mNoHSL && mImageOwnColor)) {
    mHue = (mHue + 7) % 255;
    if (--mHueTime <= 0) {
      mHueTime = 0;
      if (mAlpha <= 0) mDone = true;
    }
  }

  if (--mFadeDelay <= 0) {
    mAlpha -= mAlphaDecRate;
    if (mAlpha < 0) {
      mAlpha = 0;
      if (mNoHSL || mHueTime <= 0) mDone = true;
    }
  }
}

Fayn::Color BonusText::CurrentTextColor() const {
  if (mNoHSL) return Fayn::Color(mTextColor.mRed, mTextColor.mGreen, mTextColor.mBlue, int(mAlpha));
  // Without an application there is no conversion: the text stays white.
  const uint32_t aRgb =
      Fayn::gFaynAppBase != nullptr ? Fayn::gFaynAppBase->HSLToRGB(mHue, 255, 128) : 0xFFFFFFu;
  return Fayn::Color(int(aRgb & 0xFFFFFFu), int(mAlpha));
}

void BonusText::Draw(Fayn::Graphics* g) {
  if (mDone) return;
  const float aFade = std::min(float(mHueTime) / 18.0f, 1.0f);

  const int anAscent = mFont != nullptr ? mFont->GetAscent() : 0;
  const int aFontHeight = FontHeight(mFont);
  int aTextX = int(mX);
  int aTextY = int(mY + float(anAscent));
  int anImageX = 0;
  int anImageY = 0;
  if (mImage != nullptr) {
    const int aCelWidth = mImage->GetCelWidth();
    if (mImage->GetHeight() > aFontHeight) {
      aTextY = int(mY + float((mImage->GetCelHeight() - aFontHeight) / 2) + float(anAscent));
      anImageY = int(mY);
    } else {
      anImageY = int(mY + float((aFontHeight - mImage->GetHeight()) / 2));
    }
    if (mImageFirst) {
      anImageX = int(mX);
      aTextX = int(mX + float(aCelWidth) + float(mImageGap));
    } else {
      anImageX = int(mX + float(mTextWidth) + float(mImageGap));
    }
  }

  // Scaled about the text's centre, measured with the context's font before the text's own is set.
  Fayn::Graphics3D* a3D = g->Get3D();
  const bool isScaled = std::fabs(mScale - 1.0f) > kScaleEpsilon && a3D != nullptr;
  if (isScaled) {
    Fayn::Font* aMeasureFont = g->GetFont();
    const int aWidth = aMeasureFont != nullptr ? aMeasureFont->StringWidth(mText) : 0;
    const int anOriginX = Fayn::gFaynAppBase != nullptr ? Fayn::gFaynAppBase->mScreenBounds.mX : 0;
    const float aCentreX = float(aTextX + aWidth / 2 - anOriginX);
    const float aCentreY = float(aTextY + g->GetWordWrappedHeight(kNoWrapWidth, mText) / 2);
    Fayn::FaynTransform2D aTransform;
    aTransform.Translate(-aCentreX, -aCentreY);
    aTransform.Scale(mScale, mScale);
    aTransform.Translate(aCentreX, aCentreY);
    a3D->PushTransform(aTransform, true);
  }

  const Fayn::Color aColor = CurrentTextColor();
  g->SetColor(aColor);
  g->SetFont(mFont);
  g->WriteWordWrapped(Fayn::TRect<int>(aTextX, aTextY, kNoWrapWidth, 100000), mText, -1, -1);

  if (mImage != nullptr) {
    g->PushState();
    g->SetDrawMode(mImageDrawMode);
    if (!mImageOwnColor) {
      g->SetColor(aColor);
      g->SetColorizeImages(true);
    } else if (mImageColor != Fayn::Color::White) {
      // The tint fades with the hue time, on the 0-255 scale of every alpha.
      g->SetColor(Fayn::Color(mImageColor.mRed, mImageColor.mGreen, mImageColor.mBlue, int(aFade * 255.0f)));
      g->SetColorizeImages(true);
    }
    g->DrawImageCel(mImage, anImageX, anImageY, mImageCel);
    g->PopState();
  }

  if (isScaled) a3D->PopTransform();
}

}  // namespace BorlLib
