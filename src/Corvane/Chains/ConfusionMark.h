// A question mark that drifts away from an afflicted frog, growing, fading in and out. A plain value.
#pragma once

namespace Fayn {

class Image;

struct ConfusionMark {
  Image* mImage = nullptr;  // not owned
  float mScale = 0.1f;      // grows by 0.01 an update
  float mX = 0;             // offset from the frog's integer centre, logical units
  float mY = 0;
  float mDX = 0;  // drift per update
  float mDY = 0;
  float mAlpha = 0;  // 0 to 255
  float mAlphaStep = 6;
};

}  // namespace Fayn
