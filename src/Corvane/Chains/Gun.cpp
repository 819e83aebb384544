/*
 * Places, turns and moves the frog and advances its state once per update. SetPos and SetAngle act
 * at once, while SetDestPos, SetDestAngle and MoveToBossDeathPosition record a goal that
 * UpdateHop, UpdateTurning and UpdateDeathMove approach over later updates. Update runs these
 * steps in a fixed order over the shared centre, angle and timers, and ends with CalcAngle so that
 * the loaded ball follows the result. A new body fades in through the pending list before it
 * replaces the current one, and LevelReset drops such leftovers between levels.
 */
#include "Corvane/Chains/Gun.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Chains/BallSupport.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/System.h"

#include <cmath>

namespace Fayn {

namespace {

// Tests may run the gun without an application: layout units are then screen units.
int AppScaleNum(int n) { return gApp != nullptr ? gApp->ScaleNum(n) : n; }

}  // namespace

Gun::Gun(Board* theBoard) : mBoard(theBoard) {
  MakeLaserStrip();
  MakeSickFrogComposition();
  SetFrogType(FrogType_Normal, true);
  for (int32_t& aLight : mCannonLights) aLight = 0;
  mCurCannonLight = 0;
}

Gun::~Gun() {
  delete mStunStars;
  delete mLaserStrip;
  delete mFireBreathAnim;
  EmptyBullets(true);
  ClearBubbles();
  DeleteAfflictionObjects();
}

int Gun::GetCenterX() const { return BorlLib::TruncToInt(mCenterX); }
int Gun::GetCenterY() const { return BorlLib::TruncToInt(mCenterY); }
int Gun::GetCurX() const { return BorlLib::TruncToInt(mCurX); }
int Gun::GetCurY() const { return BorlLib::TruncToInt(mCurY); }

TRect<int> Gun::GetRect() const {
  // With the default size of 108 and a centre of (320, 240) this is a 98 by 98 square from (271,
  // 191).
  return TRect<int>(GetCenterX() - (mWidth - 10) / 2, GetCenterY() - (mHeight - 10) / 2, mWidth - 10,
                    mHeight - 10);
}

// Unlike SetPos, ForceX and ForceY leave a running hop alone, and its next step overwrites the
// forced coordinate.
void Gun::ForceX(int x) { mCenterX = mCurX = static_cast<float>(x); }

void Gun::ForceY(int y) { mCenterY = mCurY = static_cast<float>(y); }

void Gun::SetPos(int x, int y) {
  mCenterX = mCurX = static_cast<float>(x);
  mCenterY = mCurY = static_cast<float>(y);
  // Without this the next UpdateHop would pull the gun back onto its old path.
  mHopStepsLeft = 0;
  CalcAngle();
  int aWidth = 800, aHeight = 600;
  if (gApp != nullptr) {
    aWidth = gApp->ScreenScaleNum(gApp->mWidth);
    aHeight = gApp->ScreenScaleNum(gApp->mHeight);
  }
  const int cx = GetCenterX(), cy = GetCenterY();
  // Takes the screen edge farther from the centre on each axis: at x = 300 of 800 that is 800, at
  // x = 500 it is 0.
  const int aCornerX = cx > aWidth - cx ? 0 : aWidth;
  const int aCornerY = cy > aHeight - cy ? 0 : aHeight;
  mCornerDist =
      std::sqrt(static_cast<float>((aCornerX - cx) * (aCornerX - cx) + (aCornerY - cy) * (aCornerY - cy)));
}

bool Gun::MakesBubbles() const {
  const Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  return aLevel != nullptr && aLevel->mZone == 5 && aLevel->mNumInZone != 10;
}

void Gun::SetDestPos(int x, int y, float theSpeed, bool makeBubbles) {
  mHopMakesBubbles = makeBubbles;
  mHopStartX = GetCenterX();
  mHopStartY = GetCenterY();
  mHopEndX = x;
  mHopEndY = y;
  const float dx = static_cast<float>(mHopEndX - mHopStartX), dy = static_cast<float>(mHopEndY - mHopStartY);
  // A speed of 0 or less would never arrive: such a hop takes one step.
  const int aSteps = theSpeed > 0 ? BorlLib::TruncToInt(std::sqrt(dx * dx + dy * dy) / theSpeed) : 1;
  // A distance of 100 at speed 8 gives 12 steps. At least one step is kept, since UpdateHop
  // divides by this count.
  mHopSteps = aSteps < 1 ? 1 : aSteps;
  mHopStepsLeft = mHopSteps;
  if (makeBubbles && MakesBubbles()) DoBubbles(5);
}

void Gun::MoveToBossDeathPosition(float x, float y) {
  mDeathMoveTargetX = x;
  mDeathMoveTargetY = y;
  // The step is fixed here for 200 updates. A target equal to the current position gives two zero
  // steps, which UpdateDeathMove reads as no glide.
  mDeathMoveStepX = (x - mCurX) / 200;
  mDeathMoveStepY = (y - mCurY) / 200;
}

void Gun::SetAngle(float theAngle) {
  // Setting both angles leaves UpdateTurning nothing to turn.
  mAngle = mDestAngle = theAngle;
  CalcAngle();
}

void Gun::SetDestAngle(float theAngle) {
  while (mAngle < 0) mAngle += kTwoPi;
  while (mAngle > kTwoPi) mAngle -= kTwoPi;
  // From 6.0 to 0.2 the gap is 5.8, more than half a turn, so the goal becomes about 6.48 and the
  // frog turns forward by 0.48. Only one full turn is corrected, so theAngle should be within a
  // turn or so of the current angle.
  if (std::fabs(theAngle - mAngle) > 3.14159f) theAngle += theAngle < mAngle ? kTwoPi : -kTwoPi;
  mDestAngle = theAngle;
  if (std::fabs(theAngle - mAngle) > BorlLib::DegreesToRadians(25) && MakesBubbles()) DoBubbles(5);
}

// Brings the goal back into 0 to two pi, which SetDestAngle may have left, before the angle takes
// it.
void Gun::SetAngleToDestAngle() {
  while (mDestAngle < 0) mDestAngle += kTwoPi;
  while (mDestAngle > kTwoPi) mDestAngle -= kTwoPi;
  mAngle = mDestAngle;
}

FrogType Gun::GetType() const { return mPendingBodies.empty() ? mBody.mType : mPendingBodies.back().mType; }

void Gun::SetStunAnimTransform(TavrinAnim* theAnim, float theAngle, int theOffsetX, int theOffsetY) {
  if (theAnim == nullptr) return;
  const bool aHighRes = gApp != nullptr && gApp->ScaleNum(1) == 2;
  const float s = aHighRes ? 1.0f : 0.5f;
  const int w = static_cast<int>(400 * s), h = static_cast<int>(330 * s);
  FaynTransform2D aTransform;
  // Moving the picture's middle to the origin first makes the turn go about that middle. At low
  // resolution the picture is 200 by 165, so the shift is (-100, -82).
  aTransform.Translate(static_cast<float>(-(w / 2)), static_cast<float>(-(h / 2)));
  aTransform.RotateRad(theAngle);
  aTransform.Translate(static_cast<float>(w / 2), static_cast<float>(h / 2));
  aTransform.Translate(static_cast<float>(AppScaleNum(GetCenterX() - theOffsetX)),
                       static_cast<float>(AppScaleNum(GetCenterY() - theOffsetY)));
  theAnim->mTransform = aTransform;
}

void Gun::Update() {
  UpdateOverlay();
  UpdateZone5Level10Bubbles();
  UpdateBoltAnim();
  if (IsPoisoned()) UpdateSickFrog();
  UpdateLaserRings();
  UpdateSmokeParticles();
  UpdateBlast();
  UpdateStunStars();
  ++mUpdateCount;
  // Copied before the glide and hop steps below, so a move they make reaches the drawn position on
  // the next update.
  mCurX = mCenterX;
  mCurY = mCenterY;
  UpdateStunAnims();
  UpdateDeathMove();
  UpdateHallucinationText();
  UpdatePowerRingsAndOrbs();
  if (mBullet != nullptr) mBullet->Update(1);
  if (mNextBullet != nullptr) mNextBullet->Update(1);
  UpdateBubbles();
  if (mSlowTimer > 0) --mSlowTimer;
  UpdateStun();
  UpdateConfusionMarks();
  UpdatePendingBody();
  UpdatePowerModes();
  UpdateTurning();
  UpdateHop();
  UpdateFiring();
  UpdateCannonLights();
  if (mRuneState > 0) UpdateCannonFadeIn();
  CalcAngle();
}

void Gun::UpdateDeathMove() {
  if (mDeathMoveStepX == 0 && mDeathMoveStepY == 0) return;
  mCenterX += mDeathMoveStepX;
  mCenterY += mDeathMoveStepY;
  // The sign of the step tells which side counts as arrived. Each axis snaps to its target and
  // stops by itself, so rounding in the steps cannot carry the frog past it.
  if ((mDeathMoveStepX > 0 && mCenterX >= mDeathMoveTargetX) ||
      (mDeathMoveStepX < 0 && mCenterX <= mDeathMoveTargetX)) {
    mCenterX = mDeathMoveTargetX;
    mDeathMoveStepX = 0;
  }
  if ((mDeathMoveStepY > 0 && mCenterY >= mDeathMoveTargetY) ||
      (mDeathMoveStepY < 0 && mCenterY <= mDeathMoveTargetY)) {
    mCenterY = mDeathMoveTargetY;
    mDeathMoveStepY = 0;
  }
}

void Gun::UpdatePendingBody() {
  if (mPendingBodies.empty()) return;
  FrogBody& aBody = mPendingBodies.back();
  if (aBody.mAlpha == 255 || aBody.mAlpha == -1) return;
  // From 0 the alpha reaches 240 after 12 updates and 260 on the 13th, which ends the fade.
  aBody.mAlpha += 20;
  if (aBody.mAlpha <= 254) return;
  aBody.mAlpha = -1;
  // The copy must come before the clear, because aBody refers into the list. Clearing also drops
  // any older bodies still waiting.
  mBody = aBody;
  mPendingBodies.clear();
  if (!LaserMode()) mLaserPulse.clear();
}

void Gun::UpdateTurning() {
  if (IsStunned() && mSpinFrame == 0) {
    // Spins freely, ignoring the goal; a full turn takes about 42 updates.
    mAngle -= 0.15f;
    return;
  }
  // In the other stun frames the frog holds its angle.
  if (IsStunned() || mAngle == mDestAngle) return;
  const float anOldAngle = mAngle;
  const Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  // A step of 100 radians exceeds any normal turn, so the frog snaps to its goal at once. Levels
  // with a nonzero gun type limit it to 0.87, about 50 degrees per update.
  const float aStep = aLevel != nullptr && aLevel->mGunType != 0 ? 0.87f : 100.0f;
  if (mDestAngle > mAngle) {
    mAngle += aStep;
    if (mAngle > mDestAngle) SetAngleToDestAngle();
  } else {
    mAngle -= aStep;
    if (mAngle < mDestAngle) SetAngleToDestAngle();
  }
  const bool anOrbFlying = mElectricOrb.mDX != 0 || mElectricOrb.mDY != 0;
  if (mLightningActive && !anOrbFlying) RetargetBeams(mAngle - anOldAngle);
}

void Gun::UpdateHop() {
  if (mHopStepsLeft <= 0) return;
  --mHopStepsLeft;
  // t is the share still to go. A hop from 100 to 200 in 4 steps passes 125, 150 and 175, and at t
  // = 0 lands exactly on the end point.
  const float t = static_cast<float>(mHopStepsLeft) / static_cast<float>(mHopSteps);
  mCenterX = static_cast<float>(mHopEndX) * (1 - t) + static_cast<float>(mHopStartX) * t;
  mCenterY = static_cast<float>(mHopEndY) * (1 - t) + static_cast<float>(mHopStartY) * t;
  if (MakesBubbles()) {
    if (mHopMakesBubbles) {
      DoBubbles(1);
    } else if (mUpdateCount % 10 == 0) {
      DoBubbles(1);
    }
  }
  if (mLightningActive) RetargetBeams(0);
  if (mHopStepsLeft == 0) mHopMakesBubbles = false;
}

void Gun::LevelReset() {
  mOverlayAlpha = 0;
  mOverlayKind = -1;
  mOverlayDir = 0;
  mOverlayTimer = 0;
  delete mStunStars;
  // Must be null after the delete, since the destructor deletes this pointer too.
  mStunStars = nullptr;
  SetCannonCount(0, false, -1, -100);
  SetFrogType(FrogType_Normal, true);
  DoLightningFrog(false);
  mLightningActive = false;
  // A body still fading in would otherwise replace the normal frog a few updates into the new
  // level.
  mPendingBodies.clear();
  mLaserShots = 0;
  mLaserStrength = 0;
  mStunTimer = 0;
  mSlowTimer = 0;
  mFireState = 0;
  mConfusionMarks.clear();
  DeletePowerRings();
  ClearBubbles();
}

}  // namespace Fayn
