/*
 * Turns the inherited press, hover and disabled flags into a look, and mouse events into calls on
 * the button listener. The mouse handlers and Update adjust mOverAlpha, the strength of the over
 * image, and Draw reads it together with the flags. A strength of 0 has two readings: while the
 * mouse is over or the button is held, the over image shows in full without a fade, otherwise it
 * is gone. MouseDown, MouseUp and Update go on using the button after their callback, so a
 * listener must not delete it from inside one.
 */
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>

namespace Fayn {

// Rows are indexed by the COLOR_ constants, so the two must keep the same order.
int gButtonWidgetColors[6][3] = {{0, 0, 0},       {0, 0, 0},       {0, 0, 0},
                                 {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};

ButtonWidget::ButtonWidget(int theId, ButtonListener* theButtonListener)
    : mId(theId), mButtonListener(theButtonListener) {
  mHasAlpha = true;
  SetColors(gButtonWidgetColors, 6);
}

ButtonWidget::~ButtonWidget() { delete mFont; }

bool ButtonWidget::HaveButtonImage(Image* theImage, const TRect<int>& theRect) {
  return theImage != nullptr || theRect.mWidth != 0;
}

// A rectangle with a width is cut from mButtonImage even when a state image is passed; that image
// is the source only if mButtonImage is null.
void ButtonWidget::DrawButtonImage(Graphics* g, Image* theImage, const TRect<int>& theRect, int x, int y) {
  if (theRect.mWidth != 0) {
    Image* aSource = mButtonImage != nullptr ? mButtonImage : theImage;
    if (aSource != nullptr) g->DrawImage(aSource, x, y, theRect);
  } else if (theImage != nullptr) {
    g->DrawImage(theImage, x, y);
  }
}

void ButtonWidget::SetFont(Font* theFont) {
  // Duplicating before the delete keeps this working when theFont is mFont itself.
  Font* aFont = theFont != nullptr ? theFont->Duplicate() : nullptr;
  delete mFont;
  mFont = aFont;
}

bool ButtonWidget::IsButtonDown() { return mIsDown && mIsOver && !mDisabled; }

void ButtonWidget::SetDisabled(bool isDisabled) {
  Widget::SetDisabled(isDisabled);
  if (HaveButtonImage(mDisabledImage, mDisabledRect)) MarkDirty();
}

bool ButtonWidget::LooksChangeWithHover() {
  // A held button counts because sliding on or off it switches between the pressed and the raised
  // look. The default label colours are equal, so an idle button without an over image asks for no
  // redraw.
  return mIsDown || HaveButtonImage(mOverImage, mOverRect) ||
         GetColor(COLOR_LABEL) != GetColor(COLOR_LABEL_HILITE);
}

void ButtonWidget::MouseEnter() {
  // Clears what is left of a fade-out, say 0.4, so that Draw shows the over image in full rather
  // than blended.
  if (mOverAlphaFadeInSpeed == 0 && mOverAlpha > 0) mOverAlpha = 0;
  if (LooksChangeWithHover()) MarkDirty();
  if (mButtonListener != nullptr) mButtonListener->ButtonMouseEnter(mId);
}

void ButtonWidget::MouseLeave() {
  if (mOverAlphaSpeed == 0 && mOverAlpha > 0)
    mOverAlpha = 0;
  else if (mOverAlphaSpeed > 0 && mOverAlpha == 0)
    mOverAlpha = 1;  // an over image shown without fade-in fades out from full strength
  if (LooksChangeWithHover()) MarkDirty();
  if (mButtonListener != nullptr) mButtonListener->ButtonMouseLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y) {
  if (mButtonListener != nullptr) mButtonListener->ButtonMouseMove(mId, x, y);
}

void ButtonWidget::MouseDown(int, int, int, int theClickCount) {
  if (mButtonListener != nullptr) mButtonListener->ButtonPress(mId, theClickCount);
  MarkDirty();
}

void ButtonWidget::MouseUp(int, int, int, int) {
  // A release away from the button, or while the application is inactive, activates nothing.
  if (mIsOver && mManager != nullptr && mManager->mAppHasFocus && mButtonListener != nullptr)
    mButtonListener->ButtonDepress(mId);
  MarkDirty();
}

void ButtonWidget::Update() {
  Widget::Update();
  if (mIsDown && mIsOver && mButtonListener != nullptr) mButtonListener->ButtonDownTick(mId);
  // Neither branch runs while the button is held with the mouse off it, so the strength stays put.
  // With a speed of 0.25, a fade from 1 passes 0.75, 0.5 and 0.25 and ends at 0 on the fourth
  // update.
  if (!mIsDown && !mIsOver && mOverAlpha > 0) {
    mOverAlpha = mOverAlphaSpeed > 0 ? std::max(0.0, mOverAlpha - mOverAlphaSpeed) : 0;
    MarkDirty();
  } else if (mIsOver && mOverAlphaFadeInSpeed > 0 && mOverAlpha < 1) {
    mOverAlpha = std::min(1.0, mOverAlpha + mOverAlphaFadeInSpeed);
    MarkDirty();
  }
}

void ButtonWidget::Draw(Graphics* g) {
  if (mBtnNoDraw) return;
  // The comparison flips the state for inverted buttons: idle gives false != true, so the button
  // looks pressed.
  const bool isDown = (mIsDown && mIsOver && !mDisabled) != mInverted;

  int aFontX = 0, aFontY = 0;
  if (mFont != nullptr) {
    const int aWidth = mFont->StringWidth(mLabel);
    if (mLabelJustify == 0)
      aFontX = (mWidth - aWidth) / 2;
    else if (mLabelJustify == 1)
      aFontX = mWidth - aWidth;
    const int anAscent = mFont->GetAscent();
    // A height of 24 and an ascent of 12 give (24 + 12 - 2 - 1) / 2 = 16.
    aFontY = (mHeight + anAscent - anAscent / 6 - 1) / 2;
  }
  g->SetFont(mFont);
  const Color& aLabelColor = GetColor(mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL);
  const int w = mWidth, h = mHeight;

  // An over or disabled image alone does not prevent the plain box.
  if (mButtonImage == nullptr && mDownImage == nullptr) {
    if (!mFrameNoDraw) {
      g->SetColor(GetColor(COLOR_BKG));
      g->WinFillRect(0, 0, w, h);
    }
    if (isDown) {
      if (!mFrameNoDraw) {
        g->SetColor(GetColor(COLOR_DARK_OUTLINE));
        // The top and left edges stop one pixel short, leaving the corners to the bottom and right
        // edges, which run the full length.
        g->WinFillRect(0, 0, w - 1, 1);
        g->WinFillRect(0, 0, 1, h - 1);
        g->SetColor(GetColor(COLOR_LIGHT_OUTLINE));
        g->WinFillRect(0, h - 1, w, 1);
        g->WinFillRect(w - 1, 0, 1, h);
        g->SetColor(GetColor(COLOR_MEDIUM_OUTLINE));
        g->WinFillRect(1, 1, w - 3, 1);
        g->WinFillRect(1, 1, 1, h - 3);
      }
      g->SetColor(aLabelColor);
      g->DrawString(mLabel, aFontX + 1, aFontY + 1);
    } else {
      if (!mFrameNoDraw) {
        g->SetColor(GetColor(COLOR_LIGHT_OUTLINE));
        g->WinFillRect(0, 0, w - 1, 1);
        g->WinFillRect(0, 0, 1, h - 1);
        g->SetColor(GetColor(COLOR_DARK_OUTLINE));
        g->WinFillRect(0, h - 1, w, 1);
        g->WinFillRect(w - 1, 0, 1, h);
        g->SetColor(GetColor(COLOR_MEDIUM_OUTLINE));
        g->WinFillRect(1, h - 2, w - 2, 1);
        g->WinFillRect(w - 2, 1, 1, h - 2);
      }
      g->SetColor(aLabelColor);
      g->DrawString(mLabel, aFontX, aFontY);
    }
    return;
  }

  if (isDown) {
    // Without a down image the over or normal one is shifted by a pixel, so that a press still
    // shows.
    if (HaveButtonImage(mDownImage, mDownRect))
      DrawButtonImage(g, mDownImage, mDownRect, 0, 0);
    else if (HaveButtonImage(mOverImage, mOverRect))
      DrawButtonImage(g, mOverImage, mOverRect, 1, 1);
    else
      DrawButtonImage(g, mButtonImage, mNormalRect, 1, 1);
    g->SetColor(GetColor(COLOR_LABEL_HILITE));
    g->DrawString(mLabel, aFontX + 1, aFontY + 1);
    return;
  }

  const bool haveOver = HaveButtonImage(mOverImage, mOverRect);
  if (mDisabled && HaveButtonImage(mDisabledImage, mDisabledRect)) {
    DrawButtonImage(g, mDisabledImage, mDisabledRect, 0, 0);
  } else if (mOverAlpha > 0 && haveOver) {
    // The normal image is needed underneath only while the over image is partly transparent.
    if (HaveButtonImage(mButtonImage, mNormalRect) && mOverAlpha < 1)
      DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, static_cast<int>(255 * mOverAlpha)));
    DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
    // Switched off again so that images drawn later are not tinted.
    g->SetColorizeImages(false);
  } else if ((mIsOver || mIsDown) && haveOver) {
    DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
  } else if (HaveButtonImage(mButtonImage, mNormalRect)) {
    DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
  }
  g->SetColor(aLabelColor);
  g->DrawString(mLabel, aFontX, aFontY);
}

}  // namespace Fayn
