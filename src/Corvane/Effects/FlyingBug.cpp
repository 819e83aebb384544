/*
 * Moves a swarm of critters over the level and draws each with a shadow. Init creates the swarm,
 * and Update animates, fades and moves each critter through its states: flying leads to rotating,
 * which leads back to flying or through slowing down, resting and accelerating. mTimer counts the
 * updates left in the current state and is set anew at each change. A critter that has left the
 * screen's margin goes through SetupBug again. Positions are in layout units and are scaled for
 * the screen tests and for drawing.
 */
#include "Corvane/Effects/FlyingBug.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/OmbCommon.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

constexpr float kHalfTurn = 3.14159f;
// Curve points closer than this (squared, layout units) count as under the critter.
constexpr int kCoverDistSq = 1200;

// Without an application the size falls back to 800 by 600.
int AppWidth() { return gApp != nullptr ? gApp->mWidth : 800; }
int AppHeight() { return gApp != nullptr ? gApp->mHeight : 600; }

// Without a picture the rectangle has no size. The position is cut to whole units.
TRect<int> CritterRect(const Critter& theCritter) {
  const int aWidth = theCritter.mImage != nullptr ? theCritter.mImage->GetCelWidth() : 0;
  const int aHeight = theCritter.mImage != nullptr ? theCritter.mImage->GetCelHeight() : 0;
  return TRect<int>(int(theCritter.mX), int(theCritter.mY), aWidth, aHeight);
}

// The critter's rectangle on the screen, where the avoided rectangle, the inner area and the margin lie;
// the same as its layout rectangle with the low-resolution art.
TRect<int> ScreenRect(const Critter& theCritter) {
  TRect<int> aRect = CritterRect(theCritter);
  if (gApp != nullptr) {
    aRect.mX = int(gApp->ScaleNum(theCritter.mX));
    aRect.mY = int(gApp->ScaleNum(theCritter.mY));
  }
  return aRect;
}

// Angles run counter-clockwise while y grows downwards, hence the minus: a heading of 90 degrees
// gives a negative mVY and flies up the screen.
void HeadOn(Critter& theCritter) {
  theCritter.mVX = theCritter.mSpeed * std::cos(theCritter.mAngle);
  theCritter.mVY = -theCritter.mSpeed * std::sin(theCritter.mAngle);
}

}  // namespace

// The upper bound is left out: 3 and 7 give 3 to 6. Equal or reversed bounds give theLow, as the
// span is kept at 1 or more and the remainder never divides by zero.
int FlyingBug::RandBelow(int theLow, int theHigh) { return theLow + Rand() % std::max(1, theHigh - theLow); }

void FlyingBug::Init() {
  mBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
  if (mBoard == nullptr) return;
  mCritters.clear();
  // mMaxCritters itself is not reached unless it equals mMinCritters.
  const int aCount = RandBelow(mMinCritters, mMaxCritters);
  for (int i = 0; i < aCount; ++i) {
    mCritters.emplace_back();
    SetupBug(mCritters.back());
    // Without its picture (or with one of no cels) a swarm can be neither sized nor animated.
    const Image* anImage = mCritters.back().mImage;
    if (anImage == nullptr || anImage->mColumns < 1) {
      mCritters.clear();
      return;
    }
  }
}

// Places the critter just outside a random edge, heading inwards within 45 degrees of straight,
// and returns its state to flying. The cel size is read from mImage, so the picture must be set
// beforehand for the left and top starts to lie fully outside. Speed, velocity and picture are not
// set in this body.
void FlyingBug::SetupBug(Critter& theCritter) {
  const int W = gApp != nullptr ? gApp->ScreenScaleNum(AppWidth()) : AppWidth();
  const int H = gApp != nullptr ? gApp->ScreenScaleNum(AppHeight()) : AppHeight();
  const int aCelWidth = theCritter.mImage != nullptr ? theCritter.mImage->GetCelWidth() : 0;
  const int aCelHeight = theCritter.mImage != nullptr ? theCritter.mImage->GetCelHeight() : 0;
  float aDegrees = 0;
  switch (Rand() % 4) {
    case 0:
      theCritter.mX = float(-aCelWidth);
      theCritter.mY = float(Rand() % std::max(1, H));
      // From the left edge the heading lies between -45 and 44 degrees, around due right.
      aDegrees = float(-45 + Rand() % 90);
      break;
    case 1:
      theCritter.mX = float(W);
      theCritter.mY = float(Rand() % std::max(1, H));
      aDegrees = float(135 + Rand() % 90);
      break;
    case 2:
      theCritter.mX = float(Rand() % std::max(1, W));
      theCritter.mY = float(-aCelHeight);
      // From the top edge the heading lies around 270 degrees, which is down the screen.
      aDegrees = float(225 + Rand() % 90);
      break;
    default:
      theCritter.mX = float(Rand() % std::max(1, W));
      theCritter.mY = float(H);
      aDegrees = float(45 + Rand() % 90);
      break;
  }
  theCritter.mAngle = GetCanonicalAngleRad(BorlLib::DegreesToRadians(aDegrees));
  theCritter.mCel = 0;
  theCritter.mUpdateCount = 0;
  theCritter.mAX = 0;
  theCritter.mAY = 0;
  theCritter.mAngleStep = 0;
  theCritter.mTargetAngle = theCritter.mAngle;
  theCritter.mState = Critter::kFlying;
  theCritter.mAlpha = 255;
  theCritter.mHidden = false;
  theCritter.mScale = 1;
  theCritter.mHold = 0;
  theCritter.mAnimDelay = mAnimDelay;
  theCritter.mTimer = RandBelow(mMinFlyTime, mMaxFlyTime);
}

// True when the frog or a ball on a curve lies over the critter. It uses mBoard unchecked, so
// callers must make sure the board exists, as Update does.
bool FlyingBug::IsCovered(const Critter& theCritter, const TRect<int>& theFrog) const {
  if (CritterRect(theCritter).Intersects(theFrog)) return true;
  Level* aLevel = mBoard->GetLevel();
  if (aLevel == nullptr) return false;
  for (int i = 0; i < aLevel->mNumCurves && i < Level::kMaxCurves; ++i) {
    CurveMgr* aCurve = aLevel->mCurveMgr[i];
    if (aCurve == nullptr) continue;
    // The limit of 1200 is a squared distance, so a curve point counts up to about 34 units away.
    // A near point alone is not enough: there must also be a ball at it.
    const int aPoint = aCurve->GetWaypointFromXY(theCritter.mX, theCritter.mY, nullptr, 0, kCoverDistSq);
    if (aPoint >= 0 && aCurve->GetBallFromWaypoint(aPoint) != nullptr) return true;
  }
  return false;
}

void FlyingBug::Update() {
  // The swarm reads the running game's frog and curves; without them it stands still.
  if (mBoard == nullptr) return;
  ++mUpdateCount;
  const Gun* aGun = mBoard->GetGun();
  const TRect<int> aFrog = aGun != nullptr ? aGun->GetRect() : TRect<int>(0, 0, 0, 0);
  const TRect<int> aMargin(-50, -50, AppWidth() + 100, AppHeight() + 100);
  for (Critter& aCritter : mCritters) {
    ++aCritter.mUpdateCount;
    // The cel changes when the swarm's shared counter is a multiple of the critter's own delay, so
    // a larger delay means slower wings. A delay of 0 stops the animation and is tested first to
    // keep the remainder valid.
    if (aCritter.mAnimDelay > 0 && mUpdateCount % aCritter.mAnimDelay == 0 &&
        aCritter.mState != Critter::kResting && aCritter.mImage != nullptr && aCritter.mImage->mColumns > 0)
      aCritter.mCel = (aCritter.mCel + 1) % aCritter.mImage->mColumns;
    aCritter.mHidden = IsCovered(aCritter, aFrog);
    // Fading runs by 4 per update and stops at the first value not above 64: from 255 that is 63,
    // after 48 updates. Uncovered, the critter takes as long to return to 255.
    if (aCritter.mHidden && aCritter.mAlpha > 64)
      aCritter.mAlpha = std::max(0.0f, aCritter.mAlpha - 4);
    else if (!aCritter.mHidden && aCritter.mAlpha < 255)
      aCritter.mAlpha = std::min(255.0f, aCritter.mAlpha + 4);
    switch (aCritter.mState) {
      case Critter::kFlying:
        UpdateStateFlying(aCritter);
        break;
      case Critter::kRotating:
        UpdateStateRotating(aCritter);
        break;
      case Critter::kSlowingDown:
        UpdateStateSlowingDown(aCritter);
        break;
      case Critter::kResting:
        UpdateStateResting(aCritter);
        break;
      case Critter::kAccelerating:
        UpdateStateAccelerating(aCritter);
        break;
      default:
        break;
    }
    // Checked after the move. The margin reaches 50 pixels past each edge, so a critter is out of
    // sight before it is placed anew.
    if (!ScreenRect(aCritter).Intersects(aMargin)) SetupBug(aCritter);
  }
}

void FlyingBug::UpdateStateFlying(Critter& theCritter) {
  theCritter.mX += theCritter.mVX;
  theCritter.mY += theCritter.mVY;
  --theCritter.mTimer;
  const int aCelWidth = theCritter.mImage != nullptr ? theCritter.mImage->GetCelWidth() : 0;
  const int aCelHeight = theCritter.mImage != nullptr ? theCritter.mImage->GetCelHeight() : 0;
  // The area one cel inside each screen edge. With mTurnOnlyOnScreen set, a critter whose time is
  // up flies straight on until it touches this area.
  const TRect<int> anInner(aCelWidth, aCelHeight, AppWidth() - 2 * aCelWidth, AppHeight() - 2 * aCelHeight);
  const TRect<int> aRect = ScreenRect(theCritter);
  const bool isAvoiding = aRect.Intersects(mAvoidRect);
  const bool isTimedOut = theCritter.mTimer <= 0 && (!mTurnOnlyOnScreen || aRect.Intersects(anInner));
  if (!isAvoiding && !isTimedOut) return;
  // Time left means that the avoided rectangle caused the turn, so the critter turns back by half
  // a circle. Otherwise its flying time was up and it takes a random heading.
  if (theCritter.mTimer > 0) {
    theCritter.mTimer = mTurnBackTime;
    theCritter.mTargetAngle = theCritter.mAngle - kHalfTurn;
    theCritter.mHold = mTurnBackHold;
  } else {
    theCritter.mTimer = RandBelow(mMinTurnTime, mMaxTurnTime);
    theCritter.mTargetAngle = BorlLib::DegreesToRadians(float(Rand() % std::max(1, int(mMaxTurnDegrees))));
    if (Rand() & 1) theCritter.mTargetAngle = -theCritter.mTargetAngle;
  }
  // Spreads the turn evenly over the timer: half a circle in 20 updates is about -0.157 radians
  // each. A timer of 0 would divide by zero.
  theCritter.mAngleStep =
      theCritter.mTimer != 0 ? (theCritter.mTargetAngle - theCritter.mAngle) / float(theCritter.mTimer) : 0;
  theCritter.mState = Critter::kRotating;
}

void FlyingBug::UpdateStateRotating(Critter& theCritter) {
  --theCritter.mTimer;
  if (!(theCritter.mHold > 0 && theCritter.mTimer <= 0)) {
    theCritter.mAngle += theCritter.mAngleStep;
    HeadOn(theCritter);
  }
  theCritter.mX += theCritter.mVX;
  theCritter.mY += theCritter.mVY;
  // The next state is chosen in the update where the timer is exactly 0; one already below 0
  // leaves here and keeps moving.
  if (theCritter.mTimer != 0) return;
  // After a turn-back the critter holds its new heading until it leaves the screen and comes back in.
  if (theCritter.mHold > 0) {
    --theCritter.mHold;
  } else if (mCanRest && mSlowDownTime > 0 && (Rand() & 1)) {
    theCritter.mState = Critter::kSlowingDown;
    theCritter.mTimer = mSlowDownTime;
    // Taking off this share of the velocity each update brings it to about zero when mSlowDownTime
    // has passed.
    theCritter.mAX = -theCritter.mVX / float(mSlowDownTime);
    theCritter.mAY = -theCritter.mVY / float(mSlowDownTime);
  } else {
    theCritter.mState = Critter::kFlying;
    theCritter.mTimer = RandBelow(mMinFlyTime, mMaxFlyTime);
  }
}

void FlyingBug::UpdateStateSlowingDown(Critter& theCritter) {
  theCritter.mVX += theCritter.mAX;
  theCritter.mVY += theCritter.mAY;
  theCritter.mX += theCritter.mVX;
  theCritter.mY += theCritter.mVY;
  // Falls from 1 towards 0 as the critter settles, shrinking it to about three quarters and
  // slowing its wings to about a third. With a base delay of 4 and 25 of 50 updates left, the
  // delay is 8 and the scale 0.875.
  const float f = mSlowDownTime > 0 ? float(theCritter.mTimer) / float(mSlowDownTime) : 0;
  theCritter.mAnimDelay = int32_t(2 * float(mAnimDelay) * (1 - f) + float(mAnimDelay));
  theCritter.mScale = 0.75f + 0.25f * f;
  if (--theCritter.mTimer > 0) return;
  theCritter.mState = Critter::kResting;
  theCritter.mTimer = RandBelow(mMinRestTime, mMaxRestTime);
  // The repeated float additions may leave a small remainder, so the velocity is cleared outright.
  theCritter.mVX = 0;
  theCritter.mVY = 0;
  if (theCritter.mImage != nullptr && theCritter.mImage->mColumns > 0)
    theCritter.mCel = (theCritter.mCel + 1) % theCritter.mImage->mColumns;
}

void FlyingBug::UpdateStateResting(Critter& theCritter) {
  if (--theCritter.mTimer > 0) return;
  // At least 1, as the speed is divided by it below.
  const int t = std::max(1, int(mAccelTime));
  theCritter.mState = Critter::kAccelerating;
  // The velocity is zero after the rest, so the direction comes from the kept angle. After t
  // updates the critter is back at mSpeed along it.
  theCritter.mAX = theCritter.mSpeed * std::cos(theCritter.mAngle) / float(t);
  theCritter.mAY = -theCritter.mSpeed * std::sin(theCritter.mAngle) / float(t);
  theCritter.mTimer = t;
}

void FlyingBug::UpdateStateAccelerating(Critter& theCritter) {
  theCritter.mVX += theCritter.mAX;
  theCritter.mVY += theCritter.mAY;
  theCritter.mX += theCritter.mVX;
  theCritter.mY += theCritter.mVY;
  // Undoes the settling: with 50 updates left and a base delay of 4 the scale is 0.875 and the
  // delay 8. The limits keep the scale from passing 1 and the delay from falling below the base.
  const float f = float(theCritter.mTimer) / 100;
  theCritter.mScale = std::min(1.0f, 1 - 0.25f * f);
  theCritter.mAnimDelay =
      std::max(mAnimDelay, int32_t(3 * float(mAnimDelay) - 2 * float(mAnimDelay) * (1 - f)));
  if (--theCritter.mTimer > 0) return;
  theCritter.mState = Critter::kFlying;
  theCritter.mTimer = RandBelow(mMinFlyTime, mMaxFlyTime);
}

void FlyingBug::DrawAboveBalls(Graphics* g) {
  if (g == nullptr) return;
  for (Critter& aCritter : mCritters) {
    Transform aTransform;
    // The picture is drawn unturned at a heading of 90 degrees, so a quarter turn is taken off the
    // angle.
    aTransform.RotateRad(aCritter.mAngle - 1.570795f);
    if (std::fabs(aCritter.mScale - 1) > 0.0001f) aTransform.Scale(aCritter.mScale, aCritter.mScale);
    DrawBug(g, aCritter, aTransform);
  }
}

void FlyingBug::DrawBug(Graphics* g, Critter& theCritter, Transform& theTransform) {
  if (theCritter.mImage == nullptr || gApp == nullptr) return;
  const TRect<int> aCel = theCritter.mImage->GetCelRect(theCritter.mCel);
  g->SetColorizeImages(true);
  // The shadow is the same cel in black, 3 units right and down. It goes first so that the critter
  // covers it, and it shares the critter's alpha so both fade together.
  g->SetColor(Color(0, 0, 0, int(theCritter.mAlpha)));
  g->DrawImageTransformF(theCritter.mImage, theTransform, aCel, gApp->ScaleNum(theCritter.mX + 3),
                         gApp->ScaleNum(theCritter.mY + 3));
  g->SetColorizeImages(false);
  // At full alpha the picture needs no tint, so it is drawn without colorizing.
  if (theCritter.mAlpha != 255) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(theCritter.mAlpha)));
  }
  g->DrawImageTransformF(theCritter.mImage, theTransform, aCel, gApp->ScaleNum(theCritter.mX),
                         gApp->ScaleNum(theCritter.mY));
  g->SetColorizeImages(false);
}

}  // namespace Fayn
