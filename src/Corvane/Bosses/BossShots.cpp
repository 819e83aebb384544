// The shooting boss's shots: volleys of each shot type, the retaliation volley, how shots move, bounce
// and home in, and what a shot that reaches the frog does to it.
#include "Corvane/Bosses/BossShoot.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/MTRand.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Fayn {

namespace {

// Callers must accept null, which they get when there is no application: MayAttack then ignores
// the frog's afflictions, and a hit brings no attack delay.
const LevelMgr* ShotRules() { return gApp != nullptr ? gApp->GetLevelMgr() : nullptr; }

void PlayRetaliateSound() {
  if (gApp != nullptr) gApp->PlaySample(SOUND_BOSS_RETALIATE, 5);
}

// A volley or retaliation of at most the list's reserved size: the counts come from the level file,
// difficulty ranges, enrages and saved games.
int VolleySize(int32_t theCount) { return std::clamp(theCount, 0, BossShoot::kMaxVolleyShots); }

}  // namespace

int32_t BossShoot::NextBulletId() { return ++gLastBulletId; }

void BossShoot::GetTargetedVelocity(float theSpeed, float fromX, float fromY, float* vx, float* vy) {
  // Screen y grows downwards, so y is negated here and the sine is negated again below. A frog 100
  // right and 100 below gives -45 degrees, and vy comes out positive, that is downwards.
  const float a = std::atan2(-(FrogCenterY() - fromY), FrogCenterX() - fromX);
  *vx = std::cos(a) * theSpeed;
  *vy = -std::sin(a) * theSpeed;
}

float BossShoot::FireBulletAtPlayer(BossBullet* theBullet, float theSpeed) {
  return FireBulletAtPlayer(theBullet, theSpeed, mX, mY);
}

float BossShoot::FireBulletAtPlayer(BossBullet* theBullet, float theSpeed, float fromX, float fromY) {
  const float a = std::atan2(-(FrogCenterY() - fromY), FrogCenterX() - fromX);
  theBullet->mVX = std::cos(a) * theSpeed;
  theBullet->mVY = -std::sin(a) * theSpeed;
  theBullet->mSine = false;
  theBullet->mLobAccel = 0;
  // Kept because UpdateBullet aims a homing shot afresh at this speed.
  theBullet->mSpeed = theSpeed;
  return a;
}

bool BossShoot::FireSinusoidalBullet(BossBullet* theBullet, bool isFlipped) {
  BossBullet& b = *theBullet;
  b.mVX = b.mVY = 0;
  if (!mSineShotsTargetPlayer) {
    b.mSine = true;
    // A negative amplitude mirrors the path, so flipped and unflipped shots sway to opposite
    // sides.
    b.mAmplitude = BorlLib::FloatRange(mMinAmp, mMaxAmp) * (isFlipped ? -1.0f : 1.0f);
    b.mFrequency = BorlLib::FloatRange(mMinFreq, mMaxFreq);
    // The steady travel is across the boss's patrol axis: down for a horizontal range, right for a
    // vertical one. UpdateBullet adds the sway on the other axis.
    if (mStartX > 0)
      b.mVY = BorlLib::FloatRange(mMinSineYInc, mMaxSineYInc);
    else
      b.mVX = BorlLib::FloatRange(mMinSineXInc, mMaxSineXInc);
    b.mLobAccel = 0;
    return true;
  }
  // A lob: the flight time T is shortened until the turning point stays 160 inside the screen.
  b.mSine = false;
  const bool isVertical = mStartY > 0;
  const float a = isVertical ? (isFlipped ? -0.04f : 0.04f) : (isFlipped ? 0.08f : -0.08f);
  b.mLobAccel = a;
  const float dx = FrogCenterX() - mX;
  const float dy = FrogCenterY() - mY;
  const float aFar = float(isVertical ? LayoutHeight() : LayoutWidth()) - 160.0f;
  int T = BorlLib::IntRange(mMinSineShotTime, mMaxSineShotTime);
  bool isRestarted = false;
  for (;;) {
    // A flight of no time fits nothing.
    if (T <= 0) return false;
    const float t2 = float(T) * float(T);
    // The start speed solves distance = v * T + a * T * T / 2. With dy 300, a 0.04 and T 200, the
    // acceleration alone gives 800, so v = (300 - 800) / 200 = -2.5: the shot first rises, then
    // falls onto the frog.
    if (isVertical) {
      b.mVX = dx / float(T);
      b.mVY = (dy - 0.5f * a * t2) / float(T);
    } else {
      b.mVY = dy / float(T);
      b.mVX = (dx - 0.5f * a * t2) / float(T);
    }
    const float v = isVertical ? b.mVY : b.mVX;
    // The speed is used up after |v / a| updates, which is where the path turns. With v -2.5 and a
    // 0.04 that is 62 updates, and the turning point lies about 78 above the boss.
    const float t = float(BorlLib::TruncToInt(std::fabs(v / a)));
    const float aTurn = (isVertical ? mY : mX) + v * t + 0.5f * a * t * t;
    const bool isOut = isVertical ? (aTurn < 160 && a > 0) || (aTurn > aFar && a < 0)
                                  : (aTurn < 160 && v < 0) || (aTurn > aFar && v > 0);
    if (!isOut || mMinSineShotTime >= T) break;
    // The first time is a random draw. If it misses, the search starts over from the longest time
    // and goes down by 5, so a maximum of 400 tries 395, then 390. The flag keeps this restart
    // from happening twice.
    if (!isRestarted) {
      T = mMaxSineShotTime;
      isRestarted = true;
    }
    T -= 5;
  }
  return T >= mMinSineShotTime;
}

bool BossShoot::MayAttack() const {
  const LevelMgr* aRules = ShotRules();
  const Gun* aFrog = Frog();
  const bool mayHitAffected = aRules == nullptr || aRules->mBossesCanAttackAffectedFrog;
  // The affliction test can be switched off by the level rules, but the wait after a hit holds in
  // either case.
  return (mayHitAffected || aFrog == nullptr || !aFrog->IsFuckedUp()) && mAttackDelayTimer == 0;
}

void BossShoot::FireVolley() {
  // A strafing or following boss gets its next wait up front, so it keeps that wait even when the
  // volley ends early below.
  if (mStrafe || mMoveMode != 0) mFireTimer = BorlLib::IntRange(mMinFire, mMaxFire);
  int aFirstDelay = -1;  // the fire delay of the volley's first shot; -1 while none was made
  bool isLastMade = false;
  if (mSubType == 0) {
    mBullets.push_back(CreateBossBullet());
    BossBullet& b = mBullets.back();
    b.mBoss = this;
    b.mX = mX;
    b.mY = mY;
    FireBulletAtPlayer(&b, BorlLib::FloatRange(mMinBullet, mMaxBullet));
    b.mId = NextBulletId();
    aFirstDelay = b.mFireDelay;
    isLastMade = true;
  } else {
    const int aCount = VolleySize(mMaxBullets);
    std::vector<int32_t> aPool;
    for (int k = 1; k <= aCount; ++k) {
      // Each shot of an any-type volley takes a type not yet taken; past five the pool starts afresh.
      if (aPool.empty()) {
        // A fixed type fills the pool with one entry for each shot still to come, so it is filled
        // only once. An any-type volley of 7 uses all five types, then two different ones from a
        // fresh pool.
        if (mShotType == kAnyShot)
          aPool = {kStraightShot, kAimedShot, kWaveShot, kHomingShot, kVolcanoShot};
        else
          aPool.assign(size_t(aCount - k + 1), mShotType);
      }
      const size_t aPick = size_t(Rand()) % aPool.size();
      const int32_t aType = aPool[aPick];
      aPool.erase(aPool.begin() + std::ptrdiff_t(aPick));
      mBullets.push_back(CreateBossBullet());
      // The reference is taken anew for each shot, since adding to the list may move its elements.
      BossBullet& b = mBullets.back();
      b.mBoss = this;
      b.mX = mX;
      b.mY = mY;
      b.mId = NextBulletId();
      // The shots leave one after another: a delay of 30 gives waits of 0, 30 and 60. The unsigned
      // product wraps instead of overflowing.
      b.mFireDelay = int32_t(uint32_t(k - 1) * uint32_t(mShotDelay));
      b.mShotType = aType;
      b.mBouncesLeft = mMaxBounces;
      isLastMade = true;
      switch (aType) {
        case kAimedShot:
        case kHomingShot:
          FireBulletAtPlayer(&b, BorlLib::FloatRange(mMinBullet, mMaxBullet));
          b.mHoming = aType == kHomingShot;
          // UpdateBullet pulls mVX towards mTargetVX, so an aimed shot that starts with both equal
          // holds its line.
          b.mTargetVX = b.mVX;
          b.mTargetVY = b.mVY;
          break;
        case kWaveShot:
          if (!FireSinusoidalBullet(&b, false)) {
            // After this b refers to a shot no longer in the list and must not be used; the test
            // of isLastMade after the switch sees to that.
            mBullets.pop_back();
            isLastMade = false;
          }
          break;
        case kStraightShot: {
          b.mSine = false;
          const float aSpeed = BorlLib::FloatRange(mMinBullet, mMaxBullet);
          // The shot flies straight across the patrol axis towards the side the frog is on,
          // without aiming at it.
          if (mStartY > 0) {
            b.mVX = mX > FrogCenterX() ? -aSpeed : aSpeed;
            b.mVY = 0;
          } else {
            b.mVX = 0;
            b.mVY = mY > FrogCenterY() ? -aSpeed : aSpeed;
          }
          break;
        }
        case kVolcanoShot:
          b.mVX = 0;
          // The shot rises until PreBulletUpdate holds it above the screen, then turns it round
          // over the frog.
          b.mVY = -mMinBullet;
          // A shot with no wait would rise for ever: it waits at least one update above the screen.
          b.mOffscreenDelay = std::max(mVolcanoOffscreenDelay, 1);
          b.mVolcano = true;
          break;
        default:
          break;
      }
      if (isLastMade && aFirstDelay < 0) aFirstDelay = b.mFireDelay;
    }
  }
  // A lob that did not fit as the last shot: the boss tries again next update.
  if (!isLastMade) return;
  mBullets.back().mUpdateCount = 0;
  mFireTimer = BorlLib::IntRange(mMinFire, mMaxFire);
  // Only a shot that leaves at once sounds here; a delayed one plays the same sound in
  // PreBulletUpdate when it is released.
  if (aFirstDelay == 0) PlaySoundA(2);
  DidFire();
}

void BossShoot::Retaliate() {
  const int aCount = VolleySize(mRetaliation);
  int aMade = 0;
  for (int k = 0; k < aCount; ++k) {
    mBullets.emplace_back();
    BossBullet& b = mBullets.back();
    b.mX = mX;
    b.mY = mY;
    b.mId = NextBulletId();
    b.mFireDelay = int32_t(uint32_t(mRetalShotDelay) * uint32_t(k));
    if (mSineRetaliation) {
      // A lone wave is mirrored by a coin; in a larger retaliation every second one is, starting
      // with the second.
      const bool isFlipped = aCount == 1 ? Rand() % 100 <= 49 : k % 2 == 1;
      if (!FireSinusoidalBullet(&b, isFlipped)) {
        // A lob that does not fit is skipped but its time slot is not closed up, since the delay
        // depends on k. The count given to DidRetaliate may therefore be below mRetaliation, or
        // even 0.
        mBullets.pop_back();
        continue;
      }
    } else {
      FireBulletAtPlayer(&b, BorlLib::FloatRange(mRetalSpeedMin, mRetalSpeedMax));
    }
    b.mTargetVX = b.mVX;
    b.mTargetVY = b.mVY;
    ++aMade;
    PlayRetaliateSound();
  }
  PlaySoundA(2);
  DidRetaliate(aMade);
}

bool BossShoot::PreBulletUpdate(BossBullet& theBullet, int) {
  if (theBullet.mFireDelay > 0) {
    // The shot leaves from where the boss is now, not from where it stood when the volley was
    // made. This update still returns true, so with a delay of 3 the shot first moves on the
    // fourth update.
    if (--theBullet.mFireDelay == 0) {
      theBullet.mX = mX;
      theBullet.mY = mY;
      PlaySoundA(2);
    }
    return true;
  }
  // The wait runs only above -305 and the shot stands still meanwhile. At its end the shot comes
  // down at the speed it rose with, over the frog's x at that moment.
  if (theBullet.mOffscreenDelay > 0 && theBullet.mY < -305.0f) {
    if (--theBullet.mOffscreenDelay == 0) {
      theBullet.mVY = -theBullet.mVY;
      theBullet.mX = FrogCenterX();
    }
    return true;
  }
  return false;
}

TRect<int> BossShoot::GetBulletRect(BossBullet& theBullet) const {
  return TRect<int>(int(theBullet.mX) - 15, int(theBullet.mY) - 15, 30, 30);
}

TRect<int> BossShoot::GetFrogRect() const {
  return TRect<int>(int(FrogCenterX()) - 1, int(FrogCenterY()) - 1, 2, 2);
}

bool BossShoot::CheckBulletHitPlayer(BossBullet& theBullet) {
  // In a boss with bouncing shots, one that has used up its bounces can no longer hurt the frog.
  if (mMaxBounces > 0 && theBullet.mBouncesLeft <= 0) return false;
  if (!theBullet.mCanHitPlayer) return false;
  const TRect<int> r = GetBulletRect(theBullet);
  if (!mCircleHitTest) return r.Intersects(GetFrogRect());
  const float cx = float(r.mX) + float(r.mWidth) / 2.0f;
  const float cy = float(r.mY) + float(r.mHeight) / 2.0f;
  // Only the centre of the shot's box counts here, against a distance of 40 plus mHitRadiusExtra;
  // the box's size matters only in the rectangle test above.
  return BorlLib::CirclesIntersect(FrogCenterX() + 2.0f, FrogCenterY() - 5.0f, cx, cy,
                                   float(mHitRadiusExtra + 40));
}

void BossShoot::RemoveBullet(int theIndex) {
  // The first hook still finds the shot in the list, while BulletErased runs after the later shots
  // have moved down one place. References to shots from this index on are invalid afterwards.
  BossBulletDestroyed(&mBullets[size_t(theIndex)]);
  mBullets.erase(mBullets.begin() + theIndex);
  BulletErased(theIndex);
}

// Only the first affliction the boss has is given.
void BossShoot::HitFrog() {
  Gun* aFrog = Frog();
  // A missing frog does not pass the hit on to a later affliction: the branch is chosen by the
  // boss's settings alone.
  if (mFrogStun > 0) {
    if (aFrog != nullptr) aFrog->Stun(mFrogStun);
  } else if (mFrogPoison > 0) {
    if (aFrog != nullptr) aFrog->Poison(mFrogPoison);
  } else if (mFrogHallucinate > 0) {
    if (mLevel != nullptr && mLevel->mBoard != nullptr) mLevel->mBoard->SetHallucinateTimer(mFrogHallucinate);
  } else if (mSlowShot > 0) {
    if (aFrog != nullptr) aFrog->SetSlowTimer(mSlowShot);
    AppliedSlowTimer();
  } else if (mMinInkNum > 0 && mMaxInkNum > 0 && mMinInkRad > 0 && mMaxInkRad > 0 && mLevel != nullptr) {
    for (int i = 0; i < std::min(mLevel->mNumCurves, Level::kMaxCurves); ++i) {
      if (mLevel->mCurveMgr[i] == nullptr) continue;
      mLevel->mCurveMgr[i]->AddInkSpots(BorlLib::IntRange(mMinInkNum, mMaxInkNum), float(mMinInkRad),
                                        float(mMaxInkRad), mMinInkFade, mMaxInkFade, mInkFadeDelay,
                                        mInkTarget);
    }
  }
}

// False when the shot was removed.
bool BossShoot::UpdateBullet(BossBullet& b, int theIndex) {
  if (b.mDead) {
    RemoveBullet(theIndex);
    return false;
  }
  if (PreBulletUpdate(b, theIndex)) return true;
  b.mUpdateCount = WrappedSum(b.mUpdateCount, 1);
  if (mStartY > 0)
    b.mVY += b.mLobAccel;
  else
    b.mVX += b.mLobAccel;
  if (!b.mSine) {
    // A bounce needs the old position to lie inside the edge and the new one on or past it. With a
    // height of 600 and no offset, a shot at 595 moving 10 would reach 605; it is put back at 595
    // and sent up.
    const float anOldX = b.mX;
    const float anOldY = b.mY;
    b.mX += b.mVX;
    b.mY += b.mVY;
    if (mMaxBounces > 0) {
      int dx = 0;
      int dy = 0;
      GetShotBounceOffs(b, &dx, &dy);
      const float W = float(LayoutWidth());
      const float H = float(LayoutHeight());
      const float aTop = DownScaled(-50.0f);
      const float aLeft = DownScaled(-40.0f);
      bool hasBounced = false;
      if (anOldY + float(dy) < H && b.mY + float(dy) >= H && b.mVY > 0) {
        b.mVY = -std::fabs(b.mVY);
        b.mY = anOldY;
        hasBounced = true;
      } else if (anOldY > aTop && b.mY <= aTop && b.mVY < 0) {
        b.mVY = std::fabs(b.mVY);
        b.mY = anOldY;
        hasBounced = true;
      }
      // Tested apart from the vertical edges, so a shot in a corner can turn on both axes in one
      // update, which costs it a single bounce.
      if (anOldX + float(dx) < W && b.mX + float(dx) >= W && b.mVX > 0) {
        b.mVX = -std::fabs(b.mVX);
        b.mX = anOldX;
        hasBounced = true;
      } else if (anOldX > aLeft && b.mX <= aLeft && b.mVX < 0) {
        b.mVX = std::fabs(b.mVX);
        b.mX = anOldX;
        hasBounced = true;
      }
      // A shot whose bounces are used up flies on unsteered until its boss ends it.
      if (b.mBouncesLeft <= 0) return true;
      if (hasBounced) {
        // The steering target must turn with the shot, or the pull towards mTargetVX below would
        // work against the bounce.
        b.mTargetVX = b.mVX;
        b.mTargetVY = b.mVY;
        --b.mBouncesLeft;
        ShotBounced(b);
        if (b.mBouncesLeft <= 0) return true;
      }
    }
  } else {
    // The sway is added to the position on each update, so the path's width is about amplitude /
    // frequency: 4 and 0.04 swing the shot some 100 to each side.
    const float aSway = b.mAmplitude * std::cos(b.mFrequency * float(b.mUpdateCount));
    if (mStartX > 0) {
      b.mX += aSway;
      b.mY += b.mVY;
    } else {
      b.mY += aSway;
      b.mX += b.mVX;
    }
  }
  // Homing stops once the shot is level with the frog's first gun point. Only the x target is
  // taken; vy is thrown away, so the shot's vertical speed is not steered.
  if (b.mHoming && mLevel != nullptr && b.mY < float(mLevel->mGunPointY[0])) {
    float vy = 0;
    GetTargetedVelocity(b.mSpeed, b.mX, b.mY, &b.mTargetVX, &vy);
  }
  if (!BorlLib::_eq(b.mVX, b.mTargetVX)) {
    // The speed changes by at most mHomingSpeed per update, and the min and max stop it at the
    // target: at 0.05, going from 1 to 2 takes about 20 updates.
    if (b.mVX < b.mTargetVX)
      b.mVX = std::min(b.mVX + mHomingSpeed, b.mTargetVX);
    else
      b.mVX = std::max(b.mVX - mHomingSpeed, b.mTargetVX);
  }
  const TRect<int> r = GetBulletRect(b);
  if (CheckBulletHitPlayer(b)) {
    const LevelMgr* aRules = ShotRules();
    const int32_t aDelay = aRules != nullptr ? aRules->mBossAttackDelayAfterHitFrog : 0;
    // This wait makes MayAttack refuse volleys, and UpdateMovement counts it down only while the
    // boss hovers, strafes or follows.
    mAttackDelayTimer = aDelay;
    mHulaSpawnDelay = aDelay;
    HitFrog();
    // The hook needs the shot, so it must run before RemoveBullet makes b invalid.
    BulletHitPlayer(b);
    RemoveBullet(theIndex);
    return false;
  }
  const int aTall = gApp != nullptr ? gApp->ScreenScaleNum(gApp->mHeight + 200) : 800;
  const bool isOff = !r.Intersects(TRect<int>(0, 0, LayoutWidth(), aTall));
  // Volcano shots must survive above the screen, so they go only when 300 below it. Other shots of
  // a boss with bounces are not removed here even when off the screen.
  if ((isOff && !b.mVolcano && mMaxBounces == 0) || (b.mVolcano && b.mY > float(LayoutHeight() + 300))) {
    RemoveBullet(theIndex);
    return false;
  }
  return true;
}

void BossShoot::UpdateBullets() {
  // The index moves on only when the shot was kept: after a removal the next shot has slid into
  // the same place and would otherwise miss its update.
  for (int i = 0; i < int(mBullets.size());)
    if (UpdateBullet(mBullets[size_t(i)], i)) ++i;
}

}  // namespace Fayn
