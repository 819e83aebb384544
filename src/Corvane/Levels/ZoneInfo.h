// What the level manager keeps besides the levels: one record per zone of the map, and the score tips.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <string>

namespace Fayn {

struct ZoneInfo {
  int32_t mNum = -1;
  int32_t mChallengePoints = 100;
  int32_t mAceChallengePoints = 1000;
  std::string mStartLevelId;
  std::string mBossName;
  std::string mFruit;
  FaynString mRating;
  FaynString mCup;
  FaynString mBossTaunts[10];
};

// A tip shown on the score screen once the player has reached mMinLevel.
struct ScoreTip {
  FaynString mText;
  int32_t mMinLevel = 0;

  ScoreTip(const FaynString& theText, int theMinLevel) : mText(theText), mMinLevel(theMinLevel) {}
};

}  // namespace Fayn
