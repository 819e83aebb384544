// A two-state box that flips on every press and tells its listener; drawn from its owner's images (two
// looks, or one sheet holding both), else as a plain box with a cross.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

class CheckboxListener;
class Image;

class Checkbox : public Widget {
 public:
  // May be null; not owned.
  CheckboxListener* mListener;
  int mId;
  bool mChecked = false;
  // The unchecked look, or the sheet holding both looks; not owned.
  Image* mUncheckedImage;
  Image* mCheckedImage;
  // Source rectangles inside mUncheckedImage when it holds both looks.
  TRect<int> mCheckedRect;
  TRect<int> mUncheckedRect;
  Color mOutlineColor = Color(255, 255, 255);
  Color mBkgColor = Color(80, 80, 80);
  Color mCheckColor = Color(255, 255, 0);

 public:
  Checkbox(Image* theUncheckedImage, Image* theCheckedImage, int theId, CheckboxListener* theListener);

  virtual void SetChecked(bool checked, bool tellListener = true);
  virtual bool IsChecked();

  void Draw(Graphics* g) override;
  using Widget::MouseDown;
  // Any button, any count.
  void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
};

}  // namespace Fayn
