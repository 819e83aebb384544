/*
 * Paints a dialog button in one of two forms, depending on whether the constructor found three
 * cels in the image. The constructor fills the look rectangles, and Draw tells the forms apart by
 * the width of mNormalRect. The box and then the centred label are painted; while the button is
 * down the graphics origin is shifted for them as the form requires and shifted back at the end.
 * Without an image the base class does the drawing.
 */
#include "FaynAppFramework/Widgets/DialogButton.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

namespace Fayn {

int gDialogButtonColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                 {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};

DialogButton::DialogButton(Image* theComponentImage, int theId, ButtonListener* theListener)
    : ButtonWidget(theId, theListener), mComponentImage(theComponentImage) {
  if (theComponentImage != nullptr && theComponentImage->GetCelCount() == 3) {
    mNormalRect = theComponentImage->GetCelRect(0);
    mOverRect = theComponentImage->GetCelRect(1);
    mDownRect = theComponentImage->GetCelRect(2);
  }
  mFingerCursor = true;
  SetColors(gDialogButtonColors, 6);
}

void DialogButton::Draw(Graphics* g) {
  if (mBtnNoDraw) return;
  if (mComponentImage == nullptr) {
    ButtonWidget::Draw(g);
    return;
  }
  const bool isDown = IsButtonDown();
  const TRect<int> aBox(0, 0, mWidth, mHeight);

  if (mNormalRect.mWidth != 0) {
    if (mDisabled && mDisabledRect.mWidth > 0 && mDisabledRect.mHeight > 0) {
      g->DrawImageBox(mDisabledRect, aBox, mComponentImage);
    } else if (isDown) {
      g->DrawImageBox(mDownRect, aBox, mComponentImage);
    } else if (mOverAlpha > 0) {
      // With mOverAlpha between 0 and 1 the normal box lies beneath and the over box is blended on
      // top: 0.25 gives alpha 63. From 1 on, the over box is drawn at full alpha and needs nothing
      // under it.
      if (mOverAlpha < 1) g->DrawImageBox(mNormalRect, aBox, mComponentImage);
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, static_cast<int>(255 * mOverAlpha)));
      g->DrawImageBox(mOverRect, aBox, mComponentImage);
      g->SetColorizeImages(false);
    } else {
      g->DrawImageBox(mIsOver ? mOverRect : mNormalRect, aBox, mComponentImage);
    }
    // Only the label moves.
    if (isDown) g->Translate(mTranslateX, mTranslateY);
  } else {
    if (isDown) g->Translate(mTranslateX, mTranslateY);
    g->DrawImageBox(aBox, mComponentImage);
  }

  if (mFont != nullptr) {
    g->SetFont(mFont);
    g->SetColor(GetColor(mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL));
    const int anAscent = mFont->GetAscent();
    const int aX = (mWidth - mFont->StringWidth(mLabel)) / 2 + mTextOffsetX;
    // Baseline that centres the text vertically: height 40, ascent 20 and padding 2 give (40 + 20
    // - 2 - 3 - 1) / 2 = 27.
    const int aY = (mHeight + anAscent - mFont->GetAscentPadding() - anAscent / 6 - 1) / 2 + mTextOffsetY;
    g->DrawString(mLabel, aX, aY);
  }
  if (isDown) g->Translate(-mTranslateX, -mTranslateY);
}

}  // namespace Fayn
