#include "Corvane/Effects/Bubble.h"

namespace Fayn {

void Bubble::Init(float theVX, float theVY, float theSway, int theSwayTime) {
  mVX = theVX;
  mVY = theVY;
  mSway = theSway;
  mSwayTimer = theSwayTime;
  mSwayTime = theSwayTime;
}

void Bubble::Update() {
  if (mDelay > 0) {
    --mDelay;
    return;
  }
  mX += mVX;
  mY += mVY;
  if (mSwayLeft) {
    mX -= mSway;
  } else {
    mX += mSway;
  }
  if (--mSwayTimer <= 0) {
    mSwayLeft = !mSwayLeft;
    mSwayTimer = mSwayTime;
  }
  mAlpha -= mAlphaFade;
}

void Bubble::Draw(Graphics*) {}

}  // namespace Fayn
