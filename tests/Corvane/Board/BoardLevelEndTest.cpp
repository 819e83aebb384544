// A won level on the board: the beat-level bonus pays its bursts and cues the level transition, the
// transition closes the level's accounts and runs its two passes around the statistics screen, and the
// torch level fades to the next one.
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BonusTextElement.h"
#include "BorlLib/BonusText.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/LevelTransition.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class BoardLevelEndTest : public AdventureBoardTest {
 protected:
  void SetUp() override {
    AdventureBoardTest::SetUp();
    NewInitedBoard();
    mBoard->mAdventureMode = true;
    mPostcardSeen = true;
  }

  // A burst queued as the end checks queue them.
  Fayn::EndLevelExplosion* QueueExplosion(int theDelay, int x, int y) {
    auto* anExplosion = new Fayn::EndLevelExplosion();
    anExplosion->mDelay = theDelay;
    anExplosion->mX = x;
    anExplosion->mY = y;
    mBoard->mEndLevelExplosions.push_back(anExplosion);
    return anExplosion;
  }
};

TEST_F(BoardLevelEndTest, BurstsPayAHundredEachThenTheTransitionIsCued) {
  StartAt("jungle2");
  mBoard->mGameState = 12;
  for (int aDelay : {1, 6, 11}) QueueExplosion(aDelay, 100 + aDelay, 200);
  const int aStartScore = mBoard->mScore;
  std::vector<int> aPaidOn;
  int aCuedOn = 0;
  for (int n = 1; n <= 40 && aCuedOn == 0; ++n) {
    const int aBefore = mBoard->mScore;
    const size_t aTexts = mBoard->mBonusTexts.size();
    mBoard->UpdateBeatLevelBonus();
    mGame->mSoundPlayer->Update();
    if (mBoard->mLevelTransition != nullptr) {
      aCuedOn = n;
      break;
    }
    if (mBoard->mScore != aBefore) {
      aPaidOn.push_back(n);
      EXPECT_EQ(mBoard->mScore - aBefore, 100) << "update " << n;
      ASSERT_EQ(mBoard->mBonusTexts.size(), aTexts + 1);
      const Fayn::BonusTextElement& aText = mBoard->mBonusTexts.back();
      EXPECT_EQ(Fayn::FaynStringToString(aText.mText->mText), "+100");
    }
  }
  EXPECT_EQ(aPaidOn, (std::vector<int>{1, 6, 11}));
  // Bursts 5 updates apart fall within the sound's gap of 5: the second is not heard.
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_END_LEVEL_EXPLOSION), 2);
  // The last burst's effect runs out on a later update; the transition follows on that very update.
  EXPECT_GT(aCuedOn, 11);
  EXPECT_TRUE(mBoard->mEndLevelExplosions.empty());
  EXPECT_GE(mBoard->mScore, aStartScore + 300) << "and the level's bonuses";
  EXPECT_TRUE(mBoard->mLevelTransition->mRevealsStats);
}

TEST_F(BoardLevelEndTest, TheTallyCountsTheAceTimeBonusFirst) {
  struct Row {
    const char* mName;
    int mParTime;
    int mTimePlayed;
  };
  // On par the ace bonus is still paid, but there is no time to spare to count up.
  for (const Row& r : {Row{"beaten with time to spare", 6000, 1000}, Row{"on par", 1000, 1000},
                       Row{"a tiny bonus", 1001, 1000}, Row{"no par time", 0, 1000}}) {
    SCOPED_TRACE(r.mName);
    NewInitedBoard();
    mBoard->mAdventureMode = true;
    StartAt("jungle2");
    mBoard->mLevel->mParTime = r.mParTime;
    mBoard->mLevelStats.mTimePlayed = r.mTimePlayed;
    const int anAce = mBoard->GetAceTimeBonus();
    const int aPerfect = mBoard->GetPerfectBonus(-1, -1);
    const int aScore = mBoard->mScore;
    mBoard->CueLevelTransition(-1, false);
    ASSERT_NE(mBoard->mLevelTransition, nullptr);
    const bool hasAce = r.mParTime > r.mTimePlayed;
    EXPECT_EQ(mBoard->mTallyValue, 0);
    EXPECT_EQ(mBoard->mTallyTarget, hasAce ? anAce : 0);
    EXPECT_EQ(mBoard->mTallyStep, std::max(1, hasAce ? anAce / 200 : 0));
    EXPECT_EQ(mBoard->mTallyStage, 0);
    EXPECT_EQ(mBoard->mScore, aScore + anAce + aPerfect);
  }
}

TEST_F(BoardLevelEndTest, ALevelLostOnceIsNotPerfectAndTheLossCountStartsOver) {
  StartAt("jungle2");
  Vars().mLevelLosses = 1;
  Vars().mBarFullCount = 2;
  mBoard->CueLevelTransition(-1, false);
  EXPECT_FALSE(mBoard->mNoLevelDeaths);
  EXPECT_EQ(mBoard->mLevelDeaths, 1);
  EXPECT_EQ(Vars().mLevelLosses, 0);
  EXPECT_EQ(Vars().mBarFullCount, 0);
}

TEST_F(BoardLevelEndTest, TheStatisticsShowByPassAndState) {
  StartAt("jungle2");
  EXPECT_FALSE(mBoard->DisplayingEndOfLevelStats()) << "no transition";
  mBoard->CueLevelTransition(-1, false);
  Fayn::LevelTransition& aTransition = *mBoard->mLevelTransition;
  const struct {
    bool mFirstPass;
    int mState;
    bool mShown;
  } kRows[] = {{true, 0, false}, {true, 1, true},  {true, 2, true},
               {false, 0, true}, {false, 1, true}, {false, 2, false}};
  for (const auto& r : kRows) {
    aTransition.mRevealsStats = r.mFirstPass;
    aTransition.mState = r.mState;
    EXPECT_EQ(mBoard->DisplayingEndOfLevelStats(), r.mShown) << r.mFirstPass << " " << r.mState;
  }
}

TEST_F(BoardLevelEndTest, TheContinueButtonStartsTheSecondPassOntoTheNextLevel) {
  StartAt("jungle2");
  mBoard->CueLevelTransition(-1, false);
  Fayn::LevelTransition* aTransition = mBoard->mLevelTransition;
  mBoard->SetupStatsScreen();
  ASSERT_NE(mBoard->mStatsContinueButton, nullptr);
  EXPECT_EQ(mBoard->mStatsContinueButton->mId, 2);
  EXPECT_EQ(mBoard->mStatsContinueButton->mParent, mBoard);
  EXPECT_TRUE(mBoard->mStatsContinueButton->mFingerCursor);

  mBoard->CueLevelTransition(-1, false);
  EXPECT_EQ(mBoard->mLevelTransition, aTransition) << "the same transition, on its second pass";
  EXPECT_FALSE(aTransition->mRevealsStats);
  EXPECT_EQ(aTransition->GetState(), 0);
  EXPECT_TRUE(aTransition->mDrawFrog);
  EXPECT_EQ(mBoard->mLevel->mId, "jungle3");
  EXPECT_EQ(mBoard->mGun->GetCenterX(), mBoard->mGun->mHopEndX);

  // Once the second pass has begun, a further call changes nothing.
  mBoard->CueLevelTransition(-1, false);
  EXPECT_EQ(mBoard->mLevel->mId, "jungle3");
  EXPECT_EQ(mBoard->mLevelTransition, aTransition);
  EXPECT_EQ(mBoard->mStatsContinueButton, nullptr) << "the next level's start let it go";
  mGame->ProcessSafeDeleteList();
}

TEST_F(BoardLevelEndTest, WithThreeDTheFrogGlidesBackFromItsPipOnTheStatisticsScreen) {
  const bool aWas3D = Fayn::gIs3D;
  Fayn::gIs3D = true;
  // The frog's pip on the screen's row: 35 apart from the first, the tenth level's one place closer.
  for (const auto& [aNumber, anOffset] : {std::pair{2, 35 - 63 + 35}, std::pair{10, 9 * 35 - 63}}) {
    SCOPED_TRACE(aNumber);
    NewInitedBoard();
    mBoard->mAdventureMode = true;
    StartAt("jungle2");
    mBoard->mLevel->mNumInZone = aNumber;
    mBoard->CueLevelTransition(-1, false);
    mBoard->SetupStatsScreen();
    Fayn::LevelTransition* aTransition = mBoard->mLevelTransition;
    mBoard->CueLevelTransition(-1, false);
    EXPECT_TRUE(mBoard->mTransitionSliding);
    EXPECT_TRUE(aTransition->mMuteClose) << "the bamboo closes silently over the snapshot";
    EXPECT_EQ(mBoard->mTransitionPos.mX,
              Fayn::ImgXOfs(Fayn::IMAGE_UI_ADVENTURE_STATS_FROG_ID) / 2 + anOffset);
    EXPECT_EQ(mBoard->mTransitionPos.mY, Fayn::ImgYOfs(Fayn::IMAGE_UI_ADVENTURE_STATS_FROG_ID) / 2 + 20);
    // No display here to take a snapshot of.
    EXPECT_EQ(mBoard->mTransitionSnapshot, nullptr);
    EXPECT_EQ(mBoard->mLevel->mId, "jungle3");
    mGame->ProcessSafeDeleteList();
  }
  Fayn::gIs3D = aWas3D;
}

TEST_F(BoardLevelEndTest, TheTorchLevelSwitchesLevelsInTheDark) {
  LoadFixtureLevels();
  NewInitedBoard();
  mBoard->mAdventureMode = true;
  ASSERT_TRUE(mBoard->StartLevel("temple1", false, false, false, nullptr));
  mBoard->InitEndOfTorchLevel();
  EXPECT_TRUE(mBoard->mContinueOnLoad);
  EXPECT_EQ(mBoard->mLevel->mFinalBossState, 7);
  mBoard->mGameState = 6;
  // The level's own scene carries the torch state on; from 9 the board's fade runs.
  mBoard->mLevel->mFinalBossState = 9;
  mBoard->mStateCount = 1000;  // the level switch starts the count over
  std::vector<int> anAlphas;
  int aSwitchedOn = 0;
  for (int n = 1; n <= 400 && mBoard->mEndTorchFadeStep != 0; ++n) {
    mBoard->UpdateFinalBossPart1Finished();
    anAlphas.push_back(mBoard->mEndTorchFadeAlpha);
    if (aSwitchedOn == 0 && mBoard->mStateCount == 0) aSwitchedOn = n;
  }
  ASSERT_EQ(aSwitchedOn, 128) << "2 a step up to 256";
  EXPECT_EQ(anAlphas[0], 2);
  EXPECT_EQ(anAlphas[126], 254);
  EXPECT_EQ(anAlphas[127], 305);
  EXPECT_EQ(mBoard->mGameState, 6) << "the reset inside the switch does not end the sequence";
  EXPECT_FALSE(mBoard->mContinueOnLoad);
  int aBlack = 0;
  for (size_t i = 128; i < anAlphas.size(); ++i) aBlack += std::min(anAlphas[i], 255) == 255;
  EXPECT_EQ(aBlack, 25);
  EXPECT_EQ(anAlphas.back(), 0);
  // The fade-in over, the frog jumps in.
  EXPECT_EQ(mBoard->mLevel->mFinalBossState, 10);
  EXPECT_NE(mBoard->mLevel->mFrogFlyOff, nullptr);
  mBoard->mLevel->mFinalBossState = 13;
  mBoard->UpdateFinalBossPart1Finished();
  EXPECT_EQ(mBoard->mGameState, 1);
}

}  // namespace
