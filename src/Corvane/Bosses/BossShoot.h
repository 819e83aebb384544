// The boss that shoots: every boss class derives from it. Holds the shot, movement, shield, ink and
// colour-vampire settings the level file gives, and the table of named tunables through which difficulty
// ranges and berserk modifiers reach those settings.
#pragma once

#include "Corvane/Bosses/Boss.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Fayn {

class BossShoot : public Boss {
 public:
  int32_t mMaxBounces = 0;
  int32_t mShieldPauseTime = 0;
  float mShieldRotSpeed = 0.0f;  // radians per update
  bool mUseShield = false;
  int32_t mShieldRespawnTime = 0;
  int32_t mShieldHP = 1;
  int32_t mBallShieldDamage = 0;
  int32_t mTeleportMinTime = 0;
  int32_t mTeleportMaxTime = 0;
  int32_t mEnrageDelay = 0;
  int32_t mBombDelay = 0;
  int32_t mShotDelay = 0;
  int32_t mRetalShotDelay = 0;
  int32_t mShotType = 5;
  int32_t mStartX = 0;
  int32_t mStartY = 0;
  int32_t mEndX = 0;
  int32_t mEndY = 0;
  int32_t mMinHover = 0;
  int32_t mMaxHover = 0;
  int32_t mMinFire = 0;
  int32_t mMaxFire = 0;
  int32_t mFrogStun = 0;
  int32_t mFrogPoison = 0;
  int32_t mFrogHallucinate = 0;
  int32_t mDecMinHover = 0;
  int32_t mDecMaxHover = 0;
  int32_t mDecMinFire = 0;
  int32_t mDecMaxFire = 0;
  int32_t mSubType = 0;
  int32_t mMaxBullets = 1;
  int32_t mRetaliation = 0;
  int32_t mMinSineShotTime = 200;
  int32_t mMaxSineShotTime = 400;
  int32_t mVampColorChangeMin = 0;
  int32_t mVampColorChangeMax = 0;
  int32_t mVampHealthInc = 0;
  int32_t mEnrageAmt = 0;
  int32_t mRetalEnrageAmt = 0;
  int32_t mSlowShot = 0;
  int32_t mVolcanoOffscreenDelay = 0;
  int32_t mMoveDelay = 0;
  int32_t mMoveMode = 0;
  float mPendingDestX = 0;  // the x the frog's track gives a following boss; its movement comes later
  float mAccel = 999999.0f;
  int32_t mMinInkNum = 0;
  int32_t mMaxInkNum = 0;
  int32_t mMinInkRad = 0;
  int32_t mMaxInkRad = 0;
  float mMinInkFade = 0.0f;
  float mMaxInkFade = 0.0f;
  int32_t mInkTarget = 0;  // 1 on balls, 2 anywhere on the screen
  int32_t mInkFadeDelay = 0;
  float mFlightSpeed = 0.0f;
  float mHomingSpeed = 0.05f;
  int32_t mMinFlightDist = 100;
  int32_t mColorHelp = 0;
  bool mSineRetaliation = false;
  bool mSineShotsTargetPlayer = false;
  bool mEndHoverOnHit = false;
  bool mColorVampire = false;
  bool mAvoidColor = false;
  bool mStrafe = false;
  bool mEnrageShieldRestore = false;
  float mMinBullet = 0.0f;
  float mMaxBullet = 0.0f;
  float mRetalSpeedMin = 0.0f;
  float mRetalSpeedMax = 0.0f;
  float mBaseMoveSpeed = 0.0f;
  float mMoveSpeed = 0.0f;
  float mMinAmp = 2.0f;
  float mMaxAmp = 4.0f;
  float mMinSineYInc = 2.0f;
  float mMaxSineYInc = 4.0f;
  float mMinSineXInc = 2.0f;
  float mMaxSineXInc = 4.0f;
  float mMinFreq = 0.04f;
  float mMaxFreq = 0.04f;
  std::vector<std::pair<int32_t, int32_t>> mWarpPoints;
  std::vector<BossBerserkMovement> mBerserkMovements;

 public:
  explicit BossShoot(Level* theLevel = nullptr) : Boss(theLevel) {}

  // The hearts, the dancers, then the tikis, walls, texts and death explosions; each boss's own art comes
  // with its fight.
  void Draw(Graphics* g) override {
    DrawHearts(g);
    Boss::Draw(g);
    DrawMisc(g);
  }

  virtual void AddBerserkMovement(const BossBerserkMovement& theMovement) {
    mBerserkMovements.push_back(theMovement);
  }

  // The x to move to, given as the frog moves along a horizontal track.
  virtual void SetDestX(float x) { mPendingDestX = x; }

  // The tunable of that name (ignoring case) and type; null when the boss has none.
  float* FindFloatTunable(const FaynString& theName);
  int32_t* FindIntTunable(const FaynString& theName);
  bool* FindBoolTunable(const FaynString& theName);
};

}  // namespace Fayn
