// One underwater bubble: it may wait, then drifts with a side-to-side sway while it fades. Whoever makes
// one hands it to the frog, which updates it and deletes it once its alpha is 0 or less.
#pragma once

#include <cstdint>

namespace Fayn {

class Graphics;

class Bubble {
 public:
  float mX = 0;  // top-left of the bubble image, logical units
  float mY = 0;
  float mVX = 0;  // drift per update
  float mVY = 0;
  float mSway = 0;  // sideways step per update
  bool mSwayLeft = false;
  int32_t mSwayTimer = 0;  // updates left before the sway turns
  int32_t mSwayTime = 0;
  int32_t mDelay = 0;  // updates to wait before appearing
  float mAlpha = 255;
  float mAlphaFade = 0;  // alpha lost per update

 public:
  Bubble() = default;
  Bubble(const Bubble&) = delete;
  Bubble& operator=(const Bubble&) = delete;

  void Init(float theVX, float theVY, float theSway, int theSwayTime);
  void SetX(float x) { mX = x; }
  void SetY(float y) { mY = y; }
  void SetAlphaFade(float theFade) { mAlphaFade = theFade; }
  void SetDelay(int theDelay) { mDelay = theDelay; }
  float GetAlpha() const { return mAlpha; }

  void Update();
  // Nothing while it waits; a bubble that has begun to fade is tinted by its alpha.
  void Draw(Graphics* g);
};

}  // namespace Fayn
