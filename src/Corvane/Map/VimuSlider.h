// The game's slider: the framework's track and thumb on the dialog marquee panel, with a text label under
// the track. The owner sizes and places it; values and listener calls are the framework slider's.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/Slider.h"

#include <cstdint>

namespace Fayn {

class VimuSlider : public Slider {
 public:
  FaynString mLabel;
  int32_t mLabelWidth = 0;  // the label's width in the dialog-button font; 0 without the font

 public:
  VimuSlider(int theId, SliderListener* theListener, const FaynString& theLabel);

  // The panel reaches outside the slider's own rectangle, the label below the track.
  void Draw(Graphics* g) override;
  void MouseEnter() override;
  void MouseLeave() override;
};

}  // namespace Fayn
