// The first level of the fixture's adventure played to its end both ways through the board's own updates and
// input: left alone it is lost and played again with a life less; the scripted bot then wins it, the
// statistics screen follows the first pass of the transition, its continue button advances to the next level
// with a save, and a fresh board loads that save onto the next level.
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/LevelTransition.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "Support/BoardBot.h"
#include "Support/PlayfieldFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class BoardPlayThroughTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    // The screen the chains measure their way off it against.
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    // The saved game goes to a per-user folder of the test's own.
    UseOwnUserFolder("play-through-user");
    LoadFixtureLevels();
    NewTesterProfile();
  }
  void TearDown() override { PlayfieldTest::TearDown(); }
};

TEST_F(BoardPlayThroughTest, LostThenWonThenSavedAndLoadedOntoTheNextLevel) {
  mBoard->mAdventureMode = true;
  StartPracticeLevel("plain", 15, 300);
  ASSERT_EQ(mBoard->mNumLives, 3);

  // Left alone, the chain reaches its hole; the level is played again with one life less.
  ASSERT_GT(UpdateBoardUntil([this] { return mBoard->mGameState == 2; }, 6000), 0);
  const int aRestart = UpdateBoardUntil([this] { return mBoard->mGameState != 2; }, 2000);
  ASSERT_GT(aRestart, 150);
  EXPECT_EQ(mBoard->mGameState, 1);
  EXPECT_EQ(mBoard->mLevel->mId, "plain");
  EXPECT_EQ(mBoard->mNumLives, 2);
  EXPECT_EQ(mGame->mProfile->GetAdvModeVars()->mLevelLosses, 1);

  // The bot wins it; the bursts pay out and the transition's first pass reveals the statistics screen.
  UpdateUntilClicksTaken();
  TestSupport::BoardBot aBot(*mBoard, [this](int x, int y, int n) { ClickAt(x, y, n); });
  ASSERT_GT(UpdateBoardUntil([this] { return mBoard->mGameState == 12; }, 6000, [&aBot] { aBot.Act(); }), 0);
  ASSERT_GT(UpdateBoardUntil([this] { return mBoard->mStatsContinueButton != nullptr; }, 2000), 0);
  ASSERT_NE(mBoard->mLevelTransition, nullptr);
  EXPECT_TRUE(mBoard->mLevelTransition->mRevealsStats) << "the first pass";
  EXPECT_TRUE(mBoard->DisplayingEndOfLevelStats());
  EXPECT_FALSE(mBoard->mNoLevelDeaths) << "lost once before it was won";
  EXPECT_EQ(mGame->mProfile->mAdvTempleStats.mStats[4], 0) << "the temple counts no perfect level";
  EXPECT_EQ(mGame->mProfile->GetAdvModeVars()->mLevelLosses, 0);
  EXPECT_EQ(mBoard->mLevel->mId, "plain");
  const int aScore = mBoard->mScore;
  EXPECT_GT(aScore, 0);

  // Continue: the second pass starts the next level behind the bamboo, and the game is saved.
  const std::string aSavePath = mGame->mProfile->GetSaveGameName(false);
  // The players' folder exists in a running game (the profiles live there); the save goes beside them.
  std::filesystem::create_directories(std::filesystem::path(aSavePath).parent_path());
  std::filesystem::remove(aSavePath);
  mBoard->ButtonDepress(mBoard->mStatsContinueButton->mId);
  const int aLives = mBoard->mNumLives;  // the life lost and those the points bought
  EXPECT_FALSE(mBoard->mLevelTransition->mRevealsStats);
  EXPECT_EQ(mBoard->mLevel->mId, "timed");
  ASSERT_GT(UpdateBoardUntil([this] { return mBoard->mLevelTransition == nullptr; }, 2000), 0);
  EXPECT_EQ(mBoard->mGameState, 1);
  mGame->ProcessSafeDeleteList();

  // A fresh board loads the save onto the next level.
  ASSERT_TRUE(std::filesystem::exists(aSavePath)) << "the game is saved at the level advance";
  NewInitedBoard();
  mBoard->mAdventureMode = true;
  ASSERT_TRUE(mBoard->LoadGame(aSavePath));
  ASSERT_NE(mBoard->mLevel, nullptr);
  EXPECT_EQ(mBoard->mLevel->mId, "timed");
  EXPECT_EQ(mBoard->mNumLives, aLives);
  EXPECT_EQ(mBoard->mScore, aScore);
}

}  // namespace
