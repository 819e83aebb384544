// The level files of the built stand-in data set: both load without an error, and every level copies with
// its own curves, read from their files (none falls back to the stand-in curve), and with its gun, tunnels,
// walls, torches, treasure points and bosses; the normal file fills the challenge tables. The frog sits
// clear of every curve of its level.
#include "LevelFileFixture.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every place the frog sits on: each pad of a jumping frog, each step of a sliding frog's track.
std::vector<std::pair<int, int>> FrogSeats(const Fayn::Level& theLevel) {
  const int x = theLevel.mGunPointX[0];
  const int y = theLevel.mGunPointY[0];
  std::vector<std::pair<int, int>> aSeats;
  if (theLevel.mGunType == 1 || theLevel.mGunType == 2) {
    const int aLength = theLevel.mGunType == 1 ? theLevel.mGunMoveWidth : theLevel.mGunMoveHeight;
    for (int d = 0; d <= aLength; d += std::max(1, std::min(10, aLength - d)))
      aSeats.emplace_back(theLevel.mGunType == 1 ? x + d : x, theLevel.mGunType == 2 ? y + d : y);
    return aSeats;
  }
  for (int i = 0; i < std::min(theLevel.mNumGunPoints, int(Fayn::Level::kMaxGunPoints)); ++i)
    aSeats.emplace_back(theLevel.mGunPointX[i], theLevel.mGunPointY[i]);
  return aSeats;
}

TEST_F(LevelFileTest, BothStandinFilesLoadAndEveryLevelCopies) {
  mDataEnv.Set("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
  Halvorn::ResetResourceFolderCache();
  Fayn::LevelMgr aHard;
  aHard.mIsHardMode = true;
  ASSERT_TRUE(mMgr->LoadLevels("levels/levels.xml")) << mMgr->GetErrorText();
  ASSERT_TRUE(aHard.LoadLevels("levels/levels_hard.xml")) << aHard.GetErrorText();
  std::set<int> aCurveCounts;
  // Only the normal file holds challenge tables, one for each curve count.
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(Fayn::gDDS->mGauntletTables[n - 1].empty()) << n;
  for (Fayn::LevelMgr* aMgr : {mMgr.get(), &aHard}) {
    int aGunTypes[3] = {};
    size_t aWalls = 0;
    size_t aMovingWalls = 0;
    size_t aRegions = 0;
    EXPECT_EQ(aMgr->mLevels.size(), 79u);
    EXPECT_EQ(aMgr->mNumDDSTiers, 5);
    EXPECT_GE(aMgr->mScoreTips.size(), 10u);
    // The map's path: every dot of the six zones given.
    EXPECT_EQ(aMgr->mMapDots.size(), 175u);
    EXPECT_EQ(std::count(aMgr->mMapDots.begin(), aMgr->mMapDots.end(), Fayn::TPoint<int>(-1, -1)), 0);
    EXPECT_EQ(aMgr->GetFirstIronFrogLevel(), 69);
    EXPECT_EQ(aMgr->GetLastIronFrogLevel(), 78);
    // Points earn lives, challenge time and the clear-curve bonus.
    EXPECT_GT(aMgr->mPointsForExtraLife, 0);
    EXPECT_GT(aMgr->mNumPointsForTimeAdd, 0);
    EXPECT_GT(aMgr->mClearCurvePoints, 0);
    for (int aZone = 1; aZone <= 6; ++aZone) {
      // The board shows each zone's fruit from its image.
      const std::string aFruit = "IMAGE_FRUIT_" + Fayn::Upper(aMgr->GetZoneFruitId(aZone));
      EXPECT_NE(Fayn::GetIdByStringId(aFruit.c_str()), Fayn::RESOURCE_ID_COUNT) << aFruit;
      EXPECT_EQ(aMgr->mZones[aZone - 1].mStartLevelId, aMgr->GetZoneStartId(aZone));
      ASSERT_NE(aMgr->GetLevelByZone(aZone, 1), nullptr) << aZone;
      EXPECT_EQ(aMgr->GetLevelByZone(aZone, 1)->mId, aMgr->GetZoneStartId(aZone));
      EXPECT_NE(aMgr->GetLevelByZone(aZone, 10), nullptr) << aZone;
      EXPECT_NE(aMgr->GetLevelByZone(aZone, INT_MAX), nullptr) << aZone;
    }
    for (int i = 0; i < int(aMgr->mLevels.size()); ++i) {
      Fayn::Level* aCopy = nullptr;
      ASSERT_TRUE(aMgr->GetLevelByIndex(i, &aCopy, mBoard));
      // Every level but the final zone's last three is "psd": its background is its resource; those three
      // load a picture from their own folder.
      const bool isFinalChain = aCopy->mId.size() == 10 && aCopy->mId.rfind("boss6part", 0) == 0 &&
                                aCopy->mId[9] >= '2' && aCopy->mId[9] <= '4';
      EXPECT_EQ(aCopy->mPsd, !isFinalChain) << aCopy->mId;
      if (isFinalChain) {
        const std::string aTail = "levels/" + aCopy->mId + "/" + aCopy->mId;
        EXPECT_EQ(aCopy->mBackground.substr(aCopy->mBackground.size() -
                                            std::min(aCopy->mBackground.size(), aTail.size())),
                  aTail);
        EXPECT_TRUE(
            std::filesystem::exists(std::string(PELLACORD_STANDIN_DATA) + "/" + aCopy->mBackground + ".jpg"))
            << aCopy->mId;
      } else {
        const std::string aBackground = "IMAGE_LEVELS_" + Fayn::Upper(aCopy->mId) + "_BKGRND";
        EXPECT_NE(Fayn::GetIdByStringId(aBackground.c_str()), Fayn::RESOURCE_ID_COUNT) << aBackground;
      }
      EXPECT_GE(aCopy->mNumCurves, 1) << aCopy->mId;
      // The level's objects: pads or a sliding frog, tunnels of its own art, treasure on adventure levels.
      const Fayn::Level* aDefinition = aMgr->mLevels[i];
      ASSERT_GE(aCopy->mGunType, 0);
      ASSERT_LE(aCopy->mGunType, 2);
      ++aGunTypes[aCopy->mGunType];
      EXPECT_GE(aCopy->mNumGunPoints, 1) << aCopy->mId;
      EXPECT_LE(aCopy->mNumGunPoints, Fayn::Level::kMaxGunPoints) << aCopy->mId;
      EXPECT_EQ(aCopy->mTunnels.size(), aDefinition->mTunnels.size()) << aCopy->mId;
      for (const Fayn::TunnelData& aTunnel : aCopy->mTunnels)
        EXPECT_NE(Fayn::GetIdByStringId(aTunnel.mResId.c_str()), Fayn::RESOURCE_ID_COUNT) << aTunnel.mResId;
      for (const Fayn::LillyPadImageInfo& aPad : aCopy->mLillyPadImages) {
        if (!aPad.mResName.empty()) {
          EXPECT_NE(Fayn::GetIdByStringId(aPad.mResName.c_str()), Fayn::RESOURCE_ID_COUNT) << aPad.mResName;
        }
      }
      EXPECT_EQ(aCopy->mTreasurePoints.empty(), aCopy->mIronFrog) << aCopy->mId;
      // The ten levels of each zone have a par time for the ace bonus.
      const bool isZoneLevel = aCopy->mZone <= 6 && aCopy->mNumInZone <= 10;
      EXPECT_EQ(aCopy->mParTime > 0, isZoneLevel) << aCopy->mId;
      EXPECT_EQ(aCopy->mTorches.size(), aCopy->mId == "boss6part1" ? 4u : 0u) << aCopy->mId;
      // Only the dark frog's level ends the adventure: on any other level a "finallevel" flag would end a
      // win without the bamboo transition to the next level.
      EXPECT_EQ(aCopy->mFinalLevel, aCopy->mId == "boss6part4") << aCopy->mId;
      // boss1 to boss5 fight one boss each, numbered in file order, with its hints and death texts.
      const bool hasBoss = aCopy->mId.size() == 5 && aCopy->mId.rfind("boss", 0) == 0;
      EXPECT_EQ(aCopy->mBoss != nullptr, hasBoss || isFinalChain) << aCopy->mId;
      if (hasBoss && aCopy->mBoss != nullptr) {
        EXPECT_EQ(aCopy->mBoss->mBossNum, aCopy->mId[4] - '0');
        // boss1 adds a dare to its two hints.
        EXPECT_EQ(aCopy->mBoss->mHints.size(), aCopy->mId == "boss1" ? 3u : 2u) << aCopy->mId;
        EXPECT_EQ(aCopy->mBoss->mDeathText.size(), 2u);
        EXPECT_EQ(aCopy->mBoss->mBerserkTiers.size(), 1u);
      }
      aWalls += aCopy->mWalls.size();
      aMovingWalls += aCopy->mMovingWalls.size();
      aRegions += aCopy->mPowerupRegions.size();
      aCurveCounts.insert(aCopy->mNumCurves);
      for (int c = 0; c < aCopy->mNumCurves; ++c) {
        EXPECT_TRUE(aCopy->mCurveMgr[c]->mCurveLoaded) << aCopy->mId;
        EXPECT_GT(aCopy->mCurveMgr[c]->mWayPointMgr->GetNumPoints(), 400) << aCopy->mId;
        const std::string aPath = aCopy->mCurveMgr[c]->GetPath();
        EXPECT_EQ(aPath.size() > 5 && aPath.compare(aPath.size() - 5, 5, "_hard") == 0, aMgr == &aHard)
            << aCopy->mId;
      }
      delete aCopy;
    }
    EXPECT_EQ(aGunTypes[1], 1);
    EXPECT_EQ(aGunTypes[2], 1);
    EXPECT_GE(aWalls, 3u);
    EXPECT_EQ(aMovingWalls, 1u);
    EXPECT_EQ(aRegions, 1u);
    const Fayn::Level* anIronFrog3 = aMgr->GetLevelById("ironfrog3");
    ASSERT_NE(anIronFrog3, nullptr);
    EXPECT_EQ(anIronFrog3->mLillyPadImages[0].mResName, "IMAGE_LEVELS_IRONFROG3_IRONFROG3PADLEFT");
    EXPECT_EQ(anIronFrog3->mLillyPadImages[1].mResName, "IMAGE_LEVELS_IRONFROG3_IRONFROG3PADRIGHT");
    // The final zone's chain follows the torch level in order, each ending in its own sequence.
    const Fayn::Level* aTorchLevel = aMgr->GetLevelById("boss6part1");
    ASSERT_NE(aTorchLevel, nullptr);
    const std::pair<const char*, int> kChain[] = {{"boss6part2", 2}, {"boss6part3", 3}, {"boss6part4", 5}};
    for (int i = 0; i < 3; ++i) {
      const Fayn::Level* aLevel = aMgr->GetLevelById(kChain[i].first);
      ASSERT_NE(aLevel, nullptr) << kChain[i].first;
      EXPECT_EQ(aLevel->mIndex, aTorchLevel->mIndex + 1 + i) << kChain[i].first;
      EXPECT_EQ(aLevel->mEndSequence, kChain[i].second) << kChain[i].first;
      EXPECT_EQ(aLevel->mZone, 6) << kChain[i].first;
      EXPECT_NE(aLevel->mBoss, nullptr) << kChain[i].first;
    }
  }
  EXPECT_EQ(aCurveCounts, (std::set<int>{1, 2, 3, 4}));
  EXPECT_TRUE(mGame->mMessageBoxes.empty()) << mGame->mMessageBoxes.front();
}

// A frog seated where a chain rolls would sit on its balls: every seat of every level keeps the frog's body
// (about 50 units about its middle) and a ball's radius clear of each point of the level's curves.
TEST_F(LevelFileTest, EveryFrogSeatLiesClearOfItsLevelsCurves) {
  mDataEnv.Set("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
  Halvorn::ResetResourceFolderCache();
  ASSERT_TRUE(mMgr->LoadLevels("levels/levels.xml")) << mMgr->GetErrorText();
  constexpr double kFrogRadius = 50;
  const double aClearance = kFrogRadius + Fayn::GetDefaultBallRadius();
  for (int i = 0; i < int(mMgr->mLevels.size()); ++i) {
    Fayn::Level* aCopy = nullptr;
    ASSERT_TRUE(mMgr->GetLevelByIndex(i, &aCopy, mBoard));
    const std::unique_ptr<Fayn::Level> aLevel(aCopy);
    for (const auto& [x, y] : FrogSeats(*aLevel)) {
      for (int c = 0; c < aLevel->mNumCurves; ++c) {
        double aNearest = 1e9;
        for (const Fayn::WayPoint& aPoint : aLevel->mCurveMgr[c]->mWayPointMgr->GetWayPointList())
          aNearest = std::min(aNearest, std::hypot(double(aPoint.mX) - x, double(aPoint.mY) - y));
        EXPECT_GE(aNearest, aClearance)
            << aLevel->mId << ": the frog at (" << x << ", " << y << ") meets curve " << c + 1;
      }
    }
  }
}

}  // namespace
