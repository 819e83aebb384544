// A lost level on the board: the losing sequence runs its updates and decides what follows (the level
// again, the game-over postcard, the end of a challenge or of an iron-frog run), and the records a loss
// leaves in the profile.
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Board/RollerScore.h"
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

class BoardLosingTest : public AdventureBoardTest {
 protected:
  void SetUp() override {
    AdventureBoardTest::SetUp();
    mPostcardSeen = true;
  }

  // Full board updates until the losing state is left (or the postcard shows); the update that left it,
  // 0 when none did within theMax.
  int UpdateUntilLosingEnds(int theMax = 1000) {
    for (int n = 1; n <= theMax; ++n) {
      UpdateBoard();
      if (mBoard->mGameState != 2 || mBoard->mCheckpoint != nullptr) return n;
    }
    return 0;
  }

  bool ChainsEmpty() {
    for (int i = 0; i < mBoard->mLevel->mNumCurves; ++i)
      if (!mBoard->mLevel->mCurveMgr[i]->CanRestart()) return false;
    return true;
  }
};

TEST_F(BoardLosingTest, TheRestartRuleByLevelAndLives) {
  struct Row {
    const char* mLevel;
    int mLives;
    int mZoneProgress;
    int mLivesAfter;
    const char* mLevelAfter;  // null: the game-over postcard shows
  };
  const Row kRows[] = {
      {"jungle6", 2, 0, 3, "jungle6"},        // a checkpoint level refills to 3
      {"jungle6", 4, 0, 3, "jungle6"},        // ... and costs a life above 3
      {"jungle2", 2, 0, 1, "jungle2"},        // an ordinary level costs one
      {"jungleboss", 1, 0, 1, "jungleboss"},  // a boss level costs none
      {"jungle3", 1, 0, 3, "jungle1"},        // the last life early in a new adventure starts it again
      {"jungle3", 1, 1, 0, nullptr},          // ... but not once a zone was completed
      {"jungle7", 1, 0, 0, nullptr},          // level 7: the postcard
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(std::string(r.mLevel) + " with " + std::to_string(r.mLives) + " lives");
    NewInitedBoard();
    mBoard->mAdventureMode = true;
    Vars() = Fayn::AdvModeVars();
    Vars().mZonesBeaten = r.mZoneProgress;
    StartAt(r.mLevel);
    mBoard->mNumLives = r.mLives;
    mBoard->mScore = 500;
    mBoard->SetLosing(0);
    EXPECT_EQ(Vars().mLevelLosses, 1);
    EXPECT_EQ(mBoard->mNumLives, r.mLives) << "the life is taken at the end of the sequence";
    const int aTier = Vars().mDifficultyTier;

    EXPECT_GT(UpdateUntilLosingEnds(), 151) << "not before the 151st update, nor before the skull is done";
    EXPECT_EQ(mBoard->mNumLives, r.mLivesAfter);
    if (r.mLevelAfter == nullptr) {
      EXPECT_NE(mBoard->mCheckpoint, nullptr);
      EXPECT_EQ(mBoard->mLevel->mId, r.mLevel);
      continue;
    }
    EXPECT_EQ(mBoard->mCheckpoint, nullptr);
    EXPECT_EQ(mBoard->mGameState, 1);
    EXPECT_EQ(mBoard->mLevel->mId, r.mLevelAfter);
    EXPECT_EQ(mBoard->mScore, std::string(r.mLevelAfter) == "jungle1" ? 0 : 500);
    const bool isBoss = std::string(r.mLevel) == "jungleboss";
    EXPECT_EQ(Vars().mDifficultyTier, isBoss ? aTier : aTier + 1);
    if (isBoss) {
      // Back on its track point.
      EXPECT_EQ(mBoard->mGun->GetCenterX(),
                mBoard->mLevel->mGunPointX[0] + mBoard->mLevel->mGunMoveWidth / 2);
      EXPECT_EQ(mBoard->mGun->GetCenterY(), mBoard->mLevel->mGunPointY[0]);
    }
    Fayn::HoleInfo* aHole = mBoard->mLevel->mHoleMgr->GetHole(0);
    ASSERT_NE(aHole, nullptr);
    EXPECT_FALSE(aHole->mGray);
  }
}

TEST_F(BoardLosingTest, TheSequenceWaitsForTheChainsThenTheSkull) {
  NewInitedBoard();
  mBoard->mAdventureMode = true;
  StartAt("jungle2");
  UpdateBoard(400);  // the chain has rolled in
  ASSERT_EQ(mBoard->mGameState, 1);
  ASSERT_FALSE(ChainsEmpty());
  mBoard->SetLosing(0);
  ASSERT_NE(mBoard->mDeathSkull, nullptr);
  EXPECT_TRUE(mBoard->mLevel->mHoleMgr->GetHole(0)->mGray);

  int anEmptied = 0;
  int aSkullDone = 0;
  int anEnd = 0;
  for (int n = 1; n <= 2000 && anEnd == 0; ++n) {
    UpdateBoard();
    if (anEmptied == 0 && ChainsEmpty()) anEmptied = n;
    if (aSkullDone == 0 && mBoard->mDeathSkull == nullptr) aSkullDone = n;
    if (mBoard->mGameState != 2) anEnd = n;
  }
  // The skull runs only once the last chain has emptied, here past the 151st update, and the level
  // restarts on the skull's last update, once the new frog has landed.
  ASSERT_GT(anEmptied, 0);
  EXPECT_GT(aSkullDone, anEmptied + 300) << "rise, chomp, return, text and leap";
  EXPECT_EQ(anEnd, aSkullDone);
  EXPECT_EQ(mBoard->mNumLives, 2);
}

TEST_F(BoardLosingTest, AChallengeEndsTwentyUpdatesAfterTheSkull) {
  NewInitedBoard();
  StartAt("jungle2");
  mBoard->mGauntletMode = true;
  mBoard->mAdventureMode = false;
  mBoard->mLevel->mMultTimer = 100000;
  mGame->mSongs.clear();
  mGame->mProfileSaves = 0;
  mBoard->SetLosing(0);
  EXPECT_EQ(mBoard->mGauntletTimeLeftAlpha, 700.0f);
  EXPECT_TRUE(mGame->mSongs.empty()) << "a challenge keeps its music";
  EXPECT_EQ(mGame->mProfileSaves, 1);

  int aDrain[3] = {};
  for (int& d : aDrain) {
    const int aBefore = mBoard->mLevel->mMultTimer;
    UpdateBoard();
    d = aBefore - mBoard->mLevel->mMultTimer;
  }
  EXPECT_EQ(aDrain[0], 1);
  EXPECT_EQ(aDrain[1], 2);
  EXPECT_EQ(aDrain[2], 3);
  // Chains empty from the start; a challenge's skull ends on its return without text, and the 20th
  // update from there ends the challenge.
  int aSkullDone = 3;
  while (mBoard->mDeathSkull != nullptr && aSkullDone < 1000) {
    UpdateBoard();
    ++aSkullDone;
  }
  ASSERT_GT(aSkullDone, 151);
  UpdateBoard(18);
  EXPECT_FALSE(mBoard->mGauntletEnded);
  UpdateBoard();
  EXPECT_TRUE(mBoard->mGauntletEnded);
  EXPECT_EQ(mBoard->mNumLives, 3);
}

TEST_F(BoardLosingTest, AnIronFrogRunEndsWithItsResultDialog) {
  struct Row {
    int mNumber;
    int mPrevBest;
    int mFinalScore;
    std::vector<std::string> mLines;
  };
  const Row kRows[] = {
      {1, 0, 0, {"You didn't clear any levels.", "Final Score: 0", "Your Best Score: None"}},
      {4, 5000, 3000, {"You cleared 3 of 10 levels.", "Final Score: 3,000", "Your Best Score: 5,000"}},
      {4, 5000, 7000, {"You cleared 3 of 10 levels.", "Final Score: 7,000", "A new high score!"}},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE("level " + std::to_string(r.mNumber) + ", final score " + std::to_string(r.mFinalScore));
    NewInitedBoard();
    mGame->mScreens.clear();
    StartAt("jungle2");
    mBoard->mLevel->mIronFrog = true;
    mBoard->mLevel->mNumInZone = r.mNumber;
    mBoard->mIronFrogPrevBest = r.mPrevBest;
    mBoard->mScore = r.mFinalScore;
    mBoard->mRollerScore->SetTargetScore(r.mFinalScore);
    mBoard->SetLosing(-1);

    // The player reads the dialog and presses OK.
    std::vector<std::string> aLines;
    Fayn::TRect<int> aPlace;
    mGame->mOnAppStep = [&] {
      auto* aDialog = dynamic_cast<Fayn::VimuDialog*>(mGame->GetDialog(0));
      if (aDialog == nullptr) return false;
      for (const Fayn::VimuDialogLine& aLine : aDialog->mLines)
        aLines.push_back(Fayn::FaynStringToString(aLine.mText));
      aPlace = Fayn::TRect<int>(aDialog->mX, aDialog->mY, aDialog->mWidth, aDialog->mHeight);
      aDialog->ButtonDepress(Fayn::Dialog::ID_OK);
      return true;
    };
    const auto anEnded = [this] {
      return std::find(mGame->mScreens.begin(), mGame->mScreens.end(), "deferred end") !=
             mGame->mScreens.end();
    };
    int n = 0;
    for (; n < 200 && !anEnded(); ++n) UpdateBoard();
    mGame->mOnAppStep = nullptr;
    EXPECT_EQ(n, 151);
    EXPECT_EQ(mGame->mScreens.front(), "dialog: Your run has ended.");
    EXPECT_EQ(aLines, r.mLines);
    EXPECT_EQ(aPlace, Fayn::TRect<int>((800 - 350) / 2, (600 - 380) / 2, 350, 380));
    EXPECT_EQ(mGame->GetDialog(0), nullptr) << "closed and removed";
    EXPECT_EQ(mBoard->mNumLives, 3) << "an iron-frog run has no lives to lose";
    mGame->ProcessSafeDeleteList();
  }
}

TEST_F(BoardLosingTest, ALossIsRecordedWhereTheProfileHasRoomForIt) {
  Fayn::UserProfile& aProfile = *mGame->mProfile;
  struct Row {
    const char* mName;
    const char* mLevel;
    bool mIronFrog;
    int mNumber;  // replaces the level's number in its zone; 0 keeps it
    int mHole;
    int mIronFrogEntry;  // -1: no iron-frog loss count written
    int mTempleEntry;    // -1: no adventure temple count written
    bool mSkull;
  };
  const Row kRows[] = {
      {"adventure level 2", "jungle2", false, 0, 0, -1, 13, true},
      {"boss", "jungleboss", false, 0, 0, -1, 6, true},
      {"iron frog level 4", "jungle4", true, 0, 0, 9, -1, true},
      {"iron frog level 11", "jungle4", true, 11, 0, -1, -1, true},
      {"a level numbered past the record", "jungle2", false, 61, 0, -1, -1, true},
      {"time ran out", "jungle2", false, 0, -1, -1, 13, false},
      {"a hole the level lacks", "jungle2", false, 0, 7, -1, 13, false},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.mName);
    NewInitedBoard();
    mBoard->mAdventureMode = !r.mIronFrog;
    aProfile.mIronFrogTempleStats = Fayn::IronFrogTempleStats();
    aProfile.mAdvTempleStats = Fayn::AdvModeTempleStats();
    StartAt(r.mLevel);
    mBoard->mLevel->mIronFrog = r.mIronFrog;
    if (r.mNumber != 0) mBoard->mLevel->mNumInZone = r.mNumber;
    const Fayn::IronFrogTempleStats anIronBefore = aProfile.mIronFrogTempleStats;
    const Fayn::AdvModeTempleStats aTempleBefore = aProfile.mAdvTempleStats;
    mBoard->SetLosing(r.mHole);
    EXPECT_EQ(mBoard->mDeathSkull != nullptr, r.mSkull);
    for (int i = 0; i < Fayn::IronFrogTempleStats::kCount; ++i)
      EXPECT_EQ(aProfile.mIronFrogTempleStats.mStats[i], anIronBefore.mStats[i] + (i == r.mIronFrogEntry))
          << "iron-frog entry " << i;
    if (r.mIronFrog) continue;  // the adventure temple counts at the sequence's end
    // Without a skull the sequence waits for its 151 updates alone.
    if (r.mSkull)
      EXPECT_GT(UpdateUntilLosingEnds(), 151);
    else
      EXPECT_EQ(UpdateUntilLosingEnds(), 151);
    // The loss counts of the adventure's temple record (per boss from 6, per level from 12 to 71), as the
    // board's mode finds it.
    const int32_t* aTemple = mBoard->GetAdvModeTempleStats();
    ASSERT_NE(aTemple, nullptr);
    for (int i = 6; i <= 71; ++i)
      EXPECT_EQ(aTemple[i], aTempleBefore.mStats[i] + (i == r.mTempleEntry)) << "temple entry " << i;
  }
}

}  // namespace
