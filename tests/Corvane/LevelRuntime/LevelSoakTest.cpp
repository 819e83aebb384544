// A level of the stand-in data set started and run for 10,000 updates as the board runs it, headless:
// nothing crashes or reads out of bounds (the sanitizers watch), and the balls roll in.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Levels/LevelMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace {

class LevelSoakTest : public PlayfieldTest {};

TEST_F(LevelSoakTest, AStandinLevelRunsTenThousandUpdates) {
  mDataEnv.Set("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
  Halvorn::ResetResourceFolderCache();
  ASSERT_TRUE(mGame->mLevelMgr->LoadLevels("levels/levels.xml")) << mGame->mLevelMgr->GetErrorText();
  mBoard->mBarTargetScore = 5000;
  ASSERT_TRUE(mGame->mLevelMgr->GetLevelById("jungle1", &mBoard->mLevel, mBoard));
  Fayn::Level& aLevel = *mBoard->mLevel;
  delete mBoard->mGun;  // the board comes with a frog of its own
  mBoard->mGun = new Fayn::Gun(mBoard);
  aLevel.SetFrog(mBoard->mGun);
  if (Fayn::gDDS != nullptr) Fayn::gDDS->StartLevel(&aLevel);
  aLevel.StartLevel(nullptr, false, false);

  size_t aMostBalls = 0;
  int aFirstBall = -1;
  for (int anUpdate = 0; anUpdate < 10000; ++anUpdate) {
    aLevel.UpdatePlaying();
    aLevel.Update(1.0f);
    aLevel.UpdateUI();
    size_t aBalls = 0;
    bool isLosing = false;
    for (int i = 0; i < aLevel.mNumCurves; ++i) {
      aBalls += aLevel.mCurveMgr[i]->mBallList.size();
      isLosing = isLosing || aLevel.mCurveMgr[i]->IsLosing();
    }
    if (aBalls > 0 && aFirstBall < 0) aFirstBall = anUpdate;
    aMostBalls = std::max(aMostBalls, aBalls);
    // A chain at its hole ends the level as the board ends it: the curves pour out from then on.
    if (isLosing && mBoard->mGameState != 2) {
      mBoard->mGameState = 2;
      mBoard->mStateCount = 0;
      for (int i = 0; i < aLevel.mNumCurves; ++i) aLevel.mCurveMgr[i]->SetLosing();
    }
    ++mBoard->mStateCount;
    ++mBoard->mUpdateCount;
  }
  // The path light runs first; the balls enter once it has.
  EXPECT_GT(aFirstBall, 0);
  EXPECT_GT(aMostBalls, 10u);
}

}  // namespace
