/*
 * Moves and fades a bubble by fixed steps per update, with the delay holding back movement, fading
 * and drawing alike.
 */
#include "Corvane/Effects/Bubble.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"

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
  // With a sway time of 3 the bubble takes three steps one way, then three back; at 0 or less it
  // turns on every update.
  if (--mSwayTimer <= 0) {
    mSwayLeft = !mSwayLeft;
    mSwayTimer = mSwayTime;
  }
  // Alpha is not clamped and may end below 0.
  mAlpha -= mAlphaFade;
}

void Bubble::Draw(Graphics* g) {
  Image* anImage = IMAGE_FX_UNDERWATER_BUBBLE;
  if (mDelay > 0 || anImage == nullptr || gApp == nullptr) return;
  // A fully opaque bubble needs no tint.
  if (mAlpha != 255) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, BorlLib::TruncToInt(mAlpha)));
  }
  g->DrawImageF(anImage, gApp->ScaleNum(mX), gApp->ScaleNum(mY));
  g->SetColorizeImages(false);
}

}  // namespace Fayn
