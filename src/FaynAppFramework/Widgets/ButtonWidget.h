// The push button: a label over one of its state images, or a bevelled box without images; it follows
// the press, hover and disabled state the manager keeps, can fade its over image in and out, and reports
// to a button listener with its id.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

class ButtonListener;
class Font;
class Image;

// Label, label while over, dark, light and middle bevel edges, face.
extern int gButtonWidgetColors[6][3];

class ButtonWidget : public Widget {
 public:
  enum {
    COLOR_LABEL,
    COLOR_LABEL_HILITE,
    COLOR_DARK_OUTLINE,
    COLOR_LIGHT_OUTLINE,
    COLOR_MEDIUM_OUTLINE,
    COLOR_BKG
  };

  int mId;
  FaynString mLabel;
  // 0 centred, 1 right-aligned, any other value left-aligned.
  int mLabelJustify = 0;
  // Owned.
  Font* mFont = nullptr;
  // Not owned.
  Image* mButtonImage = nullptr;
  Image* mOverImage = nullptr;
  Image* mDownImage = nullptr;
  Image* mDisabledImage = nullptr;
  // A rectangle with a width draws its state from that part of mButtonImage.
  TRect<int> mNormalRect;
  TRect<int> mOverRect;
  TRect<int> mDownRect;
  TRect<int> mDisabledRect;
  // Looks pressed while idle and raised while pressed.
  bool mInverted = false;
  bool mBtnNoDraw = false;
  // Box drawing without face and bevel: the label only.
  bool mFrameNoDraw = false;
  ButtonListener* mButtonListener;
  // Strength of the over image, 0 to 1.
  double mOverAlpha = 0;
  // Taken off per update after the mouse left; 0 drops it at once.
  double mOverAlphaSpeed = 0;
  // Added per update while the mouse is over; 0 shows it at once.
  double mOverAlphaFadeInSpeed = 0;

 public:
  ButtonWidget(int theId, ButtonListener* theButtonListener);
  ~ButtonWidget() override;

  virtual void DrawButtonImage(Graphics* g, Image* theImage, const TRect<int>& theRect, int x, int y);
  // Keeps a duplicate; the caller keeps its own font (which may be this button's).
  virtual void SetFont(Font* theFont);
  // Pressed, over and enabled.
  virtual bool IsButtonDown();

  bool HaveButtonImage(Image* theImage, const TRect<int>& theRect);

  void Update() override;
  void Draw(Graphics* g) override;
  void SetDisabled(bool isDisabled) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseMove(int x, int y) override;
  using Widget::MouseDown;
  void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
  using Widget::MouseUp;
  void MouseUp(int x, int y, int theBtnNum, int theClickCount) override;

 protected:
  // Changing state redraws only when the look depends on it.
  bool LooksChangeWithHover();
};

}  // namespace Fayn
