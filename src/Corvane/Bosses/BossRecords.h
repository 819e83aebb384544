// The small records a boss keeps from the level file: walls (and the tikis that drop them), hula-dancer
// waves, berserk tiers with their modifiers and movements, death-text lines and hints.
#pragma once

#include "Corvane/Effects/Tiki.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Fayn {

class DataSync;

struct BossWall {
  int32_t mX = 0;
  int32_t mY = 0;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  int32_t mIndex = 0;  // 1-based
  int32_t mState = 1;  // 1 rising or standing, 0 standing after its rise, -1 down
  int32_t mAlpha = 0;  // 0..255
};

// Effect kinds of a coconut that hits the frog.
enum HulaEffect : int32_t {
  kHulaNone = 0,
  kHulaStun = 1,
  kHulaPoison = 2,
  kHulaHallucinate = 3,
  kHulaSlow = 4
};

struct HulaEntry {
  int32_t mBerserk = 0;  // the tier limit that switches these settings on; above 99: from the start
  int32_t mAmnesty = 0;
  float mVX = 0.0f;
  float mProjVY = 0.0f;
  int32_t mSpawnY = 0;
  int32_t mSpawn = 0;
  int32_t mProjChance = 0;
  int32_t mEffect = kHulaNone;
  int32_t mEffectDuration = 0;
  int32_t mProjRange = 0;
};

// One change of a named tunable; a bound is in force only when its text is not empty. The texts are bound
// to a tunable of the play copy when the boss starts; an unbound modifier does nothing.
struct BerserkModifier {
  enum Kind : int32_t { kUnbound = -1, kInt = 0, kFloat = 1, kBool = 2 };

  FaynString mName;
  std::string mAmount;
  std::string mMin;
  bool mHasMin = false;
  std::string mMax;
  bool mHasMax = false;
  bool mOverride = false;
  int32_t mKind = kUnbound;
  void* mTarget = nullptr;  // the bound tunable, of mKind's type; not owned
  int32_t mIntAmount = 0;
  float mFloatAmount = 0.0f;
  bool mBoolAmount = false;
  int32_t mIntMin = 0;
  int32_t mIntMax = 0;
  float mFloatMin = 0.0f;
  float mFloatMax = 0.0f;

  void AddPointer(float* theTarget);
  void AddPointer(int32_t* theTarget);
  void AddPointer(bool* theTarget);
  // Applies the change to the bound tunable: an override sets it, else the amount is added and the bounds
  // hold the result.
  void ModifyVariable() const;
};

struct BerserkTier {
  int32_t mHealthLimit = 0;
  std::vector<BerserkModifier> mModifiers;
};

struct BossBerserkMovement {
  static constexpr int32_t kNotGiven = std::numeric_limits<int32_t>::max();
  int32_t mStartX = 0;
  int32_t mEndX = 0;
  int32_t mStartY = 0;
  int32_t mEndY = 0;
  int32_t mX = kNotGiven;
  int32_t mY = kNotGiven;
  int32_t mHealthLimit = -1;
  std::vector<std::pair<int32_t, int32_t>> mWarpPoints;
};

struct BossText {
  FaynString mText;
  float mAlpha = 0;  // 255 when fully shown
  Color mColor = Color(0, 0, 0, 255);
  explicit BossText(FaynString theText = FaynString()) : mText(std::move(theText)) {}
};

// A line the boss says during the fight.
struct TauntText {
  FaynString mText;
  int32_t mDeaths = -1;     // negative: at any death count
  int32_t mDelay = 100;     // updates it stays shown
  int32_t mCondition = -1;  // 0 may open the fight, 1 only at full health
  int32_t mMinTime = 0;     // chosen at random only once the boss has run longer
  int32_t mTimer = 0;       // updates on show

  void SyncState(DataSync& theSync);
};

}  // namespace Fayn
