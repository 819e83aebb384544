// A track with a draggable thumb holding a value from 0 to 1, reported to its listener during a drag and
// at every release. Horizontal unless the owner says otherwise.
#pragma once

#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

class Image;
class SliderListener;

class Slider : public Widget {
 public:
  // Not owned.
  SliderListener* mListener;
  // Kept within [0, 1].
  double mValue = 0;
  int mId;
  // Three equal pieces: caps and a middle that is tiled; may be null. Not owned.
  Image* mTrackImage;
  // Mouse handling measures its cel; a slider without one ignores the mouse. Not owned.
  Image* mThumbImage;
  bool mDragging = false;
  // Where inside the thumb it was grabbed.
  int mRelX = 0;
  int mRelY = 0;
  bool mHorizontal = true;

 public:
  Slider(Image* theTrackImage, Image* theThumbImage, int theId, SliderListener* theListener);

  // Clamped; the listener is not told.
  virtual void SetValue(double theValue);
  virtual bool HasTransparencies();

  void Draw(Graphics* g) override;
  void MouseLeave() override;
  void MouseMove(int x, int y) override;
  // Every button alike.
  void MouseDown(int x, int y, int theClickCount) override;
  using Widget::MouseDown;
  void MouseUp(int x, int y) override;
  using Widget::MouseUp;
  void MouseDrag(int x, int y) override;

 private:
  // The thumb's leading edge along the slider.
  int ThumbPos();
  bool IsOverThumb(int x, int y);
  void SetCursor(int theCursorNum);
};

}  // namespace Fayn
