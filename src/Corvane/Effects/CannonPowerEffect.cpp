/*
 * Runs each of three rings through growth, flight and fading, with the phase read from the ring's
 * own scale, velocity and alpha instead of a separate state field. The constructor takes the start
 * places and rotation from the ball and keeps no pointer to it. SyncState carries the same fields,
 * so a loaded effect goes on in the phase it had reached.
 */
#include "Corvane/Effects/CannonPowerEffect.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>

namespace Fayn {

namespace {

// Draw adds a colour from 0 to 5 to the blue ring's id, so the six ring ids must stay in a row.
static_assert(IMAGE_CANNON_RING_WHITE_ID == IMAGE_CANNON_RING_BLUE_ID + 5);

// Slightly short of a quarter turn, as the ball art's ring places were measured.
constexpr float kCannonQuarterTurn = 1.5707645f;

}  // namespace

CannonPowerEffect::CannonPowerEffect(const Ball* theBall) {
  if (theBall == nullptr) return;
  const int r = theBall->GetRadius();
  const int aLeft = BorlLib::TruncToInt(theBall->GetX() - float(r));
  const int aTop = BorlLib::TruncToInt(theBall->GetY() - float(r));
  // Offsets of the ring centres from the ball's top-left corner; they hold unturned when the
  // rotation equals the constant above, and otherwise turn about the ball's centre.
  const int kPlaces[3][2] = {{18, 11}, {11, 23}, {24, 22}};
  mRotation = theBall->GetRotation();
  for (int i = 0; i < 3; ++i) {
    mRings[i].mX = float(aLeft + kPlaces[i][0]);
    mRings[i].mY = float(aTop + kPlaces[i][1]);
    BorlLib::RotatePoint(mRotation - kCannonQuarterTurn, &mRings[i].mX, &mRings[i].mY, float(aLeft + r),
                         float(aTop + r));
  }
}

void CannonPowerEffect::Update() {
  if (IsDone()) return;
  int aFinished = 0;
  for (int i = 0; i < 3; ++i) {
    CannonRing& aRing = mRings[i];
    if (aRing.mScale < 1) {
      aRing.mScale += 0.06666667f;
      if (aRing.mScale >= 1) {
        aRing.mScale = 1;
        // The rotation, in radians, is added to the degrees as a plain number.
        const float d = BorlLib::DegreesToRadians(120.0f * float(i) + mRotation);
        // The minus sign turns the angle counter-clockwise on a screen whose y grows downwards: at
        // rotation 0 the rings fly right, up-left and down-left. Fifteen steps of 1.2 make a
        // flight of 18 units.
        aRing.mVX = 1.2f * std::cos(d);
        aRing.mVY = -1.2f * std::sin(d);
        aRing.mTargetX = aRing.mX + 15 * aRing.mVX;
        aRing.mTargetY = aRing.mY + 15 * aRing.mVY;
      }
    } else if (aRing.mVX != 0 || aRing.mVY != 0) {
      aRing.mX += aRing.mVX;
      aRing.mY += aRing.mVY;
      // Each axis stops by itself and snaps to its target, so rounding in the steps leaves no
      // offset. Only when both velocities are exactly 0 does the next update start the fade.
      if (BorlLib::DoneMoving(aRing.mX, aRing.mVX, aRing.mTargetX)) {
        aRing.mX = aRing.mTargetX;
        aRing.mVX = 0;
      }
      if (BorlLib::DoneMoving(aRing.mY, aRing.mVY, aRing.mTargetY)) {
        aRing.mY = aRing.mTargetY;
        aRing.mVY = 0;
      }
    } else if (aRing.mAlpha != 0) {
      aRing.mScale += 0.04f;
      // From 255, 42 updates leave 3, and the next one clamps to 0 and counts the ring as
      // finished.
      aRing.mAlpha -= 6;
      if (aRing.mAlpha < 0) {
        aRing.mAlpha = 0;
        ++aFinished;
      }
    } else {
      // The count starts from 0 on every update, so a ring that finished earlier has to be counted
      // again.
      ++aFinished;
    }
  }
  if (aFinished == 3) mDone = true;
}

void CannonPowerEffect::Draw(Graphics* g) {
  if (g == nullptr || mBallColor < 0 || mBallColor > 5) return;
  Image* anImage = GetImageById(IMAGE_CANNON_RING_BLUE_ID + mBallColor);
  if (anImage == nullptr) return;
  g->SetDrawMode(1);
  for (const CannonRing& aRing : mRings) {
    const int w = BorlLib::TruncToInt(float(anImage->GetWidth()) * aRing.mScale);
    const int h = BorlLib::TruncToInt(float(anImage->GetHeight()) * aRing.mScale);
    if (aRing.mAlpha != 255) {
      g->SetColor(Color(255, 255, 255, BorlLib::TruncToInt(aRing.mAlpha)));
      g->SetColorizeImages(true);
    }
    // Only the centre goes through the screen scaling; the size comes from the image's own pixels
    // times the ring's scale.
    g->DrawImage(anImage, BorlLib::TruncToInt(Scaled(aRing.mX) - float(w / 2)),
                 BorlLib::TruncToInt(Scaled(aRing.mY) - float(h / 2)), w, h);
    g->SetColorizeImages(false);
  }
  g->SetDrawMode(0);
}

void CannonPowerEffect::SyncState(DataSync& theSync) {
  PowerEffect::SyncState(theSync);
  theSync.SyncFloat(mRotation);
  bool isValid = std::isfinite(mRotation);
  for (CannonRing& aRing : mRings) {
    // The order of this list is the order in the saved data, so changing it breaks existing saves.
    for (float* aField : {&aRing.mX, &aRing.mY, &aRing.mVX, &aRing.mVY, &aRing.mTargetX, &aRing.mTargetY,
                          &aRing.mScale, &aRing.mAlpha}) {
      theSync.SyncFloat(*aField);
      isValid = isValid && std::isfinite(*aField);
    }
    isValid = isValid && aRing.mAlpha >= 0 && aRing.mAlpha <= 255;
  }
  // The check applies only when reading, and by then the fields already hold the rejected values.
  if (theSync.GetReader() != nullptr && !isValid) throw DataReaderException();
}

}  // namespace Fayn
