// An image that pops in (grows past full size and settles back), holds, then fades out; reversed, it
// grows and shrinks away. A plain value: its owner sets the image, position and hold time, updates it
// once per update and draws it.
#pragma once

#include <cstdint>

namespace Fayn {
class Graphics;
class Image;
}  // namespace Fayn

namespace BorlLib {

class FwooshImage {
 public:
  Fayn::Image* mImage = nullptr;  // not owned
  float mAlpha = 255.0f;
  float mX = 0;
  float mY = 0;
  int32_t mHoldTime = 0;  // updates to hold at full size
  float mScale = 0;
  bool mGrowing = true;
  bool mHolding = false;
  float mScaleStep = 0.07f;  // per update
  float mFadeStep = 2.0f;    // opacity lost per update while fading
  float mMaxScale = 1.2f;    // growing stops here
  bool mForward = true;      // pop in and fade out; false after Reverse

 public:
  // Grows again and then shrinks away to nothing.
  void Reverse() {
    mForward = false;
    mGrowing = true;
  }
  void Update();
  void Draw(Fayn::Graphics* g);
};

}  // namespace BorlLib
