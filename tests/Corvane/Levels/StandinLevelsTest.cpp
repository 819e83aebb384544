// The level files of the built stand-in data set: both load without an error, and every level copies with
// its own curves, read from their files (none falls back to the stand-in curve).
#include "LevelFileFixture.h"

#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST_F(LevelFileTest, BothStandinFilesLoadAndEveryLevelCopies) {
  mDataEnv.Set("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
  Halvorn::ResetResourceFolderCache();
  Fayn::LevelMgr aHard;
  aHard.mIsHardMode = true;
  ASSERT_TRUE(mMgr->LoadLevels("levels/levels.xml")) << mMgr->GetErrorText();
  ASSERT_TRUE(aHard.LoadLevels("levels/levels_hard.xml")) << aHard.GetErrorText();
  std::set<int> aCurveCounts;
  for (Fayn::LevelMgr* aMgr : {mMgr.get(), &aHard}) {
    EXPECT_EQ(aMgr->mLevels.size(), 76u);
    EXPECT_EQ(aMgr->mNumDDSTiers, 5);
    EXPECT_GE(aMgr->mScoreTips.size(), 10u);
    EXPECT_FALSE(aMgr->mMapDots.empty());
    EXPECT_EQ(aMgr->GetFirstIronFrogLevel(), 66);
    EXPECT_EQ(aMgr->GetLastIronFrogLevel(), 75);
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
      // Every level is "psd": its background is its resource.
      EXPECT_TRUE(aCopy->mPsd) << aCopy->mId;
      const std::string aBackground = "IMAGE_LEVELS_" + Fayn::Upper(aCopy->mId) + "_BKGRND";
      EXPECT_NE(Fayn::GetIdByStringId(aBackground.c_str()), Fayn::RESOURCE_ID_COUNT) << aBackground;
      EXPECT_GE(aCopy->mNumCurves, 1) << aCopy->mId;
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
  }
  EXPECT_EQ(aCurveCounts, (std::set<int>{1, 2, 3, 4}));
  EXPECT_TRUE(mGame->mMessageBoxes.empty()) << mGame->mMessageBoxes.front();
}

}  // namespace
