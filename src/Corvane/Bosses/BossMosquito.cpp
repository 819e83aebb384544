// The mosquito's class: construction, eating balls, its faces, and the order of one update.
#include "Corvane/Bosses/BossMosquito.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Bosses/BossArt.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// Plays out what happens to the mosquito: swallowed balls, bomb hits, volleys and a plagued frog.
// BallEaten, DoHit, DidFire and AppliedSlowTimer mostly set counters and flags, and Update then
// advances them one step at a time after BossShoot's own update. Each shot can carry a heap-made
// swarm on mUserPtr, so copying, assigning and destroying the boss have to duplicate or free
// these. The fly swarm effect is different: copies share its pointer, and nothing here frees it.
constexpr int kFaceUpdates = 100;
constexpr int kStreakUpdates = 2000;
constexpr int kAchievementBalls = 20;
constexpr int kEatenFlightSteps = 20;
constexpr int kChewRounds = 4;

}  // namespace

BossMosquito::BossMosquito(Level* theLevel) : BossShoot(theLevel) {
  mResGroup = "Boss4";
  mResPrefix = "IMAGE_BOSS_MOSQUITO_";
  mBossRadius = 50;
  mDeathImageXOff = -8;
  mHitRadiusExtra = 20;
  mCircleHitTest = false;
}

BossMosquito::BossMosquito(const BossMosquito& theOther) : BossShoot(theOther) {
  // The base copy has just taken over theOther's raw swarm pointers. They are dropped first
  // because the assignment below begins with FreeSwarms, which would delete swarms that theOther
  // still owns.
  for (BossBullet& aShot : mBullets) aShot.mUserPtr = nullptr;
  *this = theOther;
}

BossMosquito& BossMosquito::operator=(const BossMosquito& theOther) {
  if (this == &theOther) return *this;
  // Has to come before the base assignment, which overwrites mBullets and with it the pointers to
  // the old swarms.
  FreeSwarms();
  BossShoot::operator=(theOther);
  // The copied shots would share the other's swarms: each gets a copy of its own.
  for (BossBullet& aShot : mBullets)
    if (aShot.mUserPtr != nullptr)
      aShot.mUserPtr = new MosquitoBall(*static_cast<MosquitoBall*>(aShot.mUserPtr));
  mBallsEaten = theOther.mBallsEaten;
  mEatenResetTimer = theOther.mEatenResetTimer;
  mHitFaceTimer = theOther.mHitFaceTimer;
  mThrowFaceTimer = theOther.mThrowFaceTimer;
  mBlinkCel = theOther.mBlinkCel;
  mBlinking = theOther.mBlinking;
  mBlinkClosing = theOther.mBlinkClosing;
  mChewing = theOther.mChewing;
  mChewCel = theOther.mChewCel;
  mChewLoops = theOther.mChewLoops;
  mEatenColor = theOther.mEatenColor;
  mEatenSteps = theOther.mEatenSteps;
  mEatenCel = theOther.mEatenCel;
  mEatenScale = theOther.mEatenScale;
  mEatenX = theOther.mEatenX;
  mEatenY = theOther.mEatenY;
  mEatenVX = theOther.mEatenVX;
  mEatenVY = theOther.mEatenVY;
  mRocks = theOther.mRocks;
  mFlySwarm = theOther.mFlySwarm;
  mFlySwarmActive = theOther.mFlySwarmActive;
  return *this;
}

BossMosquito::~BossMosquito() { FreeSwarms(); }

void BossMosquito::FreeSwarms() {
  for (BossBullet& aShot : mBullets) {
    // The cast gives delete the real type, so the swarm's vector is freed too. Clearing the
    // pointer lets this run twice without a double delete.
    delete static_cast<MosquitoBall*>(aShot.mUserPtr);
    aShot.mUserPtr = nullptr;
  }
}

Boss* BossMosquito::Instantiate() {
  auto* aMosquito = new BossMosquito(mLevel);
  *aMosquito = *this;
  // A play copy starts without shots. The assignment above gave it swarms of its own, so dropping
  // them leaves this boss's swarms alone.
  aMosquito->DeleteAllBullets();
  return aMosquito;
}

void BossMosquito::Init(Level* theLevel) {
  mWidth = 139;
  mHeight = 149;
  BossShoot::Init(theLevel);
  mDeathImage = IMAGE_BOSS_MOSQUITO_BANDAGED;
  mFlySwarm = gApp != nullptr ? gApp->GetPIEffect("FlySwarm", false) : nullptr;
  if (mFlySwarm != nullptr) mFlySwarm->ResetAnim();
}

bool BossMosquito::DoHit(Bullet* theBullet, bool isProxBomb) {
  if (mHP <= 0) return false;  // dead already: no hit face either
  const bool isDamaged = BossShoot::DoHit(theBullet, isProxBomb);
  if (isProxBomb) {
    // A bomb shows the hit face even if the base reports no damage, and cuts a throwing pose
    // short.
    mHitFaceTimer = kFaceUpdates;
    mThrowFaceTimer = 0;
  }
  return isDamaged;
}

void BossMosquito::DidFire() {
  BossShoot::DidFire();
  // The hit face wins: a volley fired while it is up does not start the throwing pose.
  if (mHitFaceTimer == 0) mThrowFaceTimer = kFaceUpdates;
}

void BossMosquito::AppliedSlowTimer() {
  if (Gun* aFrog = Frog()) aFrog->DoPlaguedState();
  if (mFlySwarm != nullptr) mFlySwarm->ResetAnim();
  mFlySwarmActive = true;
}

void BossMosquito::BallEaten(Bullet* theBall) {
  ++mBallsEaten;
  // The first ball of a streak starts the clock and later ones do not extend it, so 20 balls must
  // be eaten within 2000 updates before Update sets the count back to zero.
  if (mEatenResetTimer <= 0) mEatenResetTimer = kStreakUpdates;
  if (mBallsEaten >= kAchievementBalls && gApp != nullptr) gApp->SetAchievement("foie_gras");
  mChewing = true;
  if (mChewCel < 0) mChewCel = 0;
  // A ball swallowed in mid-chew restarts the count of rounds but not the cel, so the jaw does not
  // jump.
  mChewLoops = 0;
  if (theBall != nullptr) {
    mEatenColor = theBall->GetColorType();
    mEatenScale = 1;
    mEatenSteps = kEatenFlightSteps;
    // The speed is the whole distance split over 20 updates: a ball 100 to the left of the mouth
    // moves 5 per update. The target is fixed now, so the flight does not follow a boss that moves
    // on.
    mEatenVX = (mX + 15 - theBall->GetX()) / float(kEatenFlightSteps);
    mEatenVY = (mY + 40 - theBall->GetY()) / float(kEatenFlightSteps);
    mEatenX = theBall->GetX();
    mEatenY = theBall->GetY();
    mEatenCel = theBall->mLastFrame;
  }
  if (gApp != nullptr && gApp->IsHardMode()) return;
  // Replaces whatever is being said, so balls eaten in quick succession do not queue up copies of
  // this line.
  mActiveTaunts.clear();
  TauntText aTaunt;
  aTaunt.mText = LocalizedFormat(122, L"You'll need something more explosive to hurt me!");
  aTaunt.mDelay = 500;
  mActiveTaunts.push_back(aTaunt);
}

void BossMosquito::Update(float theFrac) {
  BossShoot::Update(theFrac);
  UpdateFlySwarm();
  if (mEatenResetTimer > 0 && --mEatenResetTimer == 0) mBallsEaten = 0;
  if (mHitFaceTimer > 0) --mHitFaceTimer;
  if (mThrowFaceTimer > 0) --mThrowFaceTimer;
  UpdateChewing();
  UpdateRocks();
  UpdateEatenBall();
  UpdateSwarms();
  UpdateBlink();
}

// The effect follows the frog's current place, also while it hops between lily pads. A missing effect
// (a failed load) is neither updated nor drawn.
void BossMosquito::UpdateFlySwarm() {
  if (!mFlySwarmActive) return;
  if (mFlySwarm == nullptr) {
    mFlySwarmActive = false;
    return;
  }
  const Gun* aFrog = Frog();
  FaynTransform2D& aTransform = mFlySwarm->mDrawTransform;
  // Rebuilt from scratch on every update, or the scaling and the move would pile up on the
  // previous ones.
  aTransform = FaynTransform2D();
  if (!GameUsesHighResArt()) aTransform.Scale(0.5f, 0.5f);
  if (aFrog != nullptr)
    aTransform.Translate(float(Scaled(aFrog->GetCurX())), float(Scaled(aFrog->GetCurY())));
  mFlySwarm->Update();
  if (mFlySwarm->mFrameNum > float(mFlySwarm->mLastFrameNum) && !mFlySwarm->IsActive())
    mFlySwarmActive = false;
}

void BossMosquito::UpdateChewing() {
  if (!mChewing || mUpdateCount % 7 != 0) return;
  ++mChewCel;
  if (mChewCel < CelColumns(IMAGE_BOSS_MOSQUITO_CHEW)) return;
  SpitRocks();
  ++mChewLoops;
  // Later rounds restart at cel 1, so the opening cel 0 is not repeated. Four rounds of 10 crumbs
  // make 40 crumbs for one ball.
  mChewCel = 1;
  if (mChewLoops >= kChewRounds) mChewing = false;
}

// A missing crumb picture has no cel columns to choose among: every crumb takes cel 0.
void BossMosquito::SpitRocks() {
  const Image* aRock = IMAGE_BOSS_MOSQUITO_ROCK;
  const int aColumns = aRock != nullptr ? aRock->mColumns : 0;
  for (int i = 0; i < kCrumbsPerRound; ++i) {
    RockParticle& r = mRocks.emplace_back();
    r.mAlpha = 255;
    r.mCel = aColumns > 0 ? Rand() % aColumns : 0;
    r.mX = mX + float(BorlLib::IntRange(-30, 30));
    r.mY = mY + 10;
    r.mVX = BorlLib::FloatRange(-2.5f, 2.5f);
    r.mVY = BorlLib::FloatRange(1.5f, 2.5f);
  }
}

void BossMosquito::UpdateRocks() {
  for (RockParticle& r : mRocks) {
    // From 255 in steps of 6 a crumb is gone at its 43rd update, after 42 moves; at 1.5 to 2.5 per
    // move it falls 63 to 105.
    r.mAlpha -= 6;
    if (r.mAlpha <= 0) continue;
    r.mX += r.mVX;
    r.mY += r.mVY;
  }
  std::erase_if(mRocks, [](const RockParticle& r) { return r.mAlpha <= 0; });
}

void BossMosquito::UpdateEatenBall() {
  if (mEatenColor == -1) return;
  // A flight of no steps (only a damaged save makes one) ends at once.
  if (mEatenSteps <= 0) {
    mEatenColor = -1;
    return;
  }
  mEatenX += mEatenVX;
  mEatenY += mEatenVY;
  // mEatenSteps is the full length of the flight and is not counted down, so every update takes
  // off the same 1/20.
  mEatenScale -= 1.0f / float(mEatenSteps);
  // Twenty float subtractions of 0.05 need not land exactly on 0, hence the small tolerance.
  if (mEatenScale <= 1e-4f) mEatenColor = -1;
}

void BossMosquito::UpdateBlink() {
  // A hit face keeps a new blink from starting but does not stop one under way.
  if (mHitFaceTimer == 0 && !mBlinking && Rand() % 400 == 0) {
    mBlinking = true;
    mBlinkClosing = true;
  }
  if (!mBlinking || mUpdateCount % 5 != 0) return;
  if (mBlinkClosing) {
    // Each change takes 5 updates and the cels run 1, 2, 2, 1, 0, 0: the overshoot to 3 is put
    // back to 2, which holds the eye closed for one extra step before it opens.
    if (++mBlinkCel > 2) {
      mBlinkCel = 2;
      mBlinkClosing = false;
    }
  } else if (--mBlinkCel < 0) {
    mBlinkCel = 0;
    mBlinking = false;
  }
}

}  // namespace Fayn
