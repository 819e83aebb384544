/*
 * Moves a picture of the frog in a straight line by fixed steps of place, angle and scale, with a
 * shadow that parts from it or closes in. JumpOut() and JumpIn() work out the steps for a flight
 * of mNumFrames updates, Update() adds them, and Draw() takes the shadow from the share of the
 * flight that is done. A jump-in builds on the state a jump-out leaves, either a real one or one
 * it lays out itself.
 */
#include "Corvane/Effects/FrogFlyOff.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace Fayn {

// Every started flight sets it; a jump-in restored before any flight must still land at the shooter's
// own size.
float FROG_START_SCALE = 0.5f;

namespace {

// Over the default 80 updates this makes 12 radians, nearly two full turns.
constexpr float kJumpOutTurn = 0.15f;  // radians an update
// For a jump-out this only sets the rate of growth, as Update() stops that growth at scale 1.
constexpr float kEndScale = 2.0f;      // the jump-out's largest scale, and the jump-in's first
constexpr float kShadowDrift = 150;    // layout units the shadow slides as the frog rises

int HalfFrogWidth() { return IMAGE_LARGE_FROG != nullptr ? IMAGE_LARGE_FROG->GetWidth() / 2 : 0; }
int HalfFrogHeight() { return IMAGE_LARGE_FROG != nullptr ? IMAGE_LARGE_FROG->GetHeight() / 2 : 0; }

}  // namespace

void FrogFlyOff::JumpOut(Gun* theGun, int theDestX, int theDestY, int theStartX, int theStartY,
                         float theAngle) {
  FROG_START_SCALE = 0.5f;
  mFrame = 0;
  mJumpingOut = true;
  mGun = theGun;
  mX = theStartX == INT_MAX ? float(theGun->GetCenterX()) : float(theStartX);
  mY = theStartY == INT_MAX ? float(theGun->GetCenterY()) : float(theStartY);
  if (theDestX == INT_MAX) theDestX = (gApp != nullptr ? gApp->mWidth : 0) - HalfFrogWidth();
  // destY is a distance from the start: the default carries the frog just past the top edge.
  if (theDestY == INT_MAX) theDestY = int(-mY - float(HalfFrogHeight()));
  // The sideways step is taken in whole units, so a long flight may fall a little short of destX.
  mVX = float(BorlLib::TruncToInt(float(theDestX) - mX) / int(Steps()));
  mVY = float(theDestY) / Steps();
  // From 0.5 to 2 over 80 updates this is 0.01875 an update, so a jump-out reaches its cap of 1 on
  // the 27th.
  mScaleInc = (kEndScale - FROG_START_SCALE) / Steps();
  mScale = FROG_START_SCALE;
  mAngle = std::fabs(theAngle - FLT_MAX) < 0.000001f ? theGun->GetAngle() : theAngle;
  mDestAngle = mAngle;
  mAngleInc = kJumpOutTurn;
}

void FrogFlyOff::JumpIn(Gun* theGun, int x, int y, bool theFromCurrent, int theOutX, int theOutY) {
  FROG_START_SCALE = 0.5f;
  if (!theFromCurrent) {
    JumpOut(theGun, theOutX, theOutY, INT_MAX, INT_MAX, FLT_MAX);
    // Skips to the end of the jump-out just laid out, without its sounds or drawing, so that the
    // return starts there.
    const float aSteps = float(mNumFrames);
    mX += aSteps * mVX;
    mY += aSteps * mVY;
    mAngle += aSteps * mAngleInc;
  }
  mFrame = 0;
  mGun = theGun;
  mJumpingOut = false;
  mScale = kEndScale;
  // Relies on the growth step of a preceding jump-out, positive until now; flipped, it takes the
  // scale from 2 back to 0.5 over the flight.
  mScaleInc = -mScaleInc;
  // Must come after the start position is settled, because the new steps are measured from the
  // current mX, mY and mAngle.
  RehupFrogPosition(x, y, theGun->GetAngle());
}

void FrogFlyOff::RehupFrogPosition(int x, int y, float theAngle) {
  mAngleInc = (theAngle - mAngle) / Steps();
  mVX = (float(x) - mX) / Steps();
  mVY = (float(y) - mY) / Steps();
}

void FrogFlyOff::RehupFrogPosition(int x, int y) {
  RehupFrogPosition(x, y, mGun != nullptr ? mGun->GetAngle() : mAngle);
}

void FrogFlyOff::Update() {
  if (mFrame > mNumFrames) return;
  ++mFrame;
  if (mJumpingOut) {
    if (mScale < 1.0f) {
      if (mFrame == 1 && gApp != nullptr) gApp->PlaySample(SOUND_FROG_LAUNCH, 5);
      mScale = std::fmin(mScale + mScaleInc, 1.0f);
    }
  } else if (mFrame == 40 && gApp != nullptr) {
    // The update is fixed: halfway through the default 80, but not scaled with mNumFrames.
    gApp->PlaySample(SOUND_FROG_FALL, 5);
  }
  mAngle += mAngleInc;
  mX += mVX;
  mY += mVY;
  if (mJumpingOut) return;
  if (mFrame >= mNumFrames) mAngle = mDestAngle;
  if (mScale > FROG_START_SCALE) mScale = std::fmax(mScale + mScaleInc, FROG_START_SCALE);
}

void FrogFlyOff::Draw(Graphics* g) {
  Image* aFrog = IMAGE_LARGE_FROG;
  // Once the frog is wholly above the top edge, its shadow is dropped with it.
  if (gApp == nullptr || aFrog == nullptr || mY + float(HalfFrogHeight()) < 0) return;
  // mFrame ends at mNumFrames + 1; without the cap the shadow's opacity would drop below 0 on that
  // last update.
  const float aProgress = std::fmin(float(mFrame) / Steps(), 1.0f);
  // The shadow falls behind a frog that rises, and closes in on one that lands.
  const float aShadowAt = mJumpingOut ? aProgress : 1 - aProgress;
  // Halfway through a flight the shadow has twice its size, half its opacity and an offset of 75
  // units to the left and down.
  const float aShadowScale = 1 + 2 * aShadowAt;
  const float aShadowOpacity = 1 - aShadowAt;
  const float aShadowOffset = kShadowDrift * aShadowAt;
  if (Image* aShadow = IMAGE_FROG_SHADOW) {
    Transform aTransform;
    aTransform.RotateRad(mAngle);
    aTransform.Scale(aShadowScale, aShadowScale);
    g->SetColorizeImages(true);
    g->SetColor(Color(0, 0, 0, int(255 * aShadowOpacity)));
    g->DrawImageTransformF(aShadow, aTransform, aShadow->GetCelRect(0), gApp->ScaleNum(mX - aShadowOffset),
                           gApp->ScaleNum(mY + aShadowOffset));
    g->SetColorizeImages(false);
  }
  Transform aTransform;
  aTransform.RotateRad(mAngle);
  aTransform.Scale(mScale, mScale);
  g->DrawImageTransformF(aFrog, aTransform, gApp->ScaleNum(mX), gApp->ScaleNum(mY));
}

// The order of the calls is the layout of the record, the same for saving and loading. The gun is
// not stored; loading takes it from the current board.
void FrogFlyOff::SyncState(DataSync& theSync) {
  theSync.SyncFloat(mScale);
  theSync.SyncFloat(mX);
  theSync.SyncFloat(mY);
  theSync.SyncFloat(mAngle);
  theSync.SyncFloat(mAngleInc);
  theSync.SyncFloat(mVX);
  theSync.SyncFloat(mVY);
  theSync.SyncFloat(mScaleInc);
  theSync.SyncFloat(mDestAngle);
  theSync.SyncLong(mNumFrames);
  theSync.SyncLong(mFrame);
  theSync.SyncBool(mJumpingOut);
  if (theSync.GetReader() == nullptr) return;
  if (mNumFrames < 1 || mFrame < 0) throw DataReaderException("frog flight out of range");
  Board* aBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
  mGun = aBoard != nullptr ? aBoard->GetGun() : nullptr;
}

}  // namespace Fayn
