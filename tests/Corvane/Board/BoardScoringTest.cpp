// The board's scoring: where points go in each mode, the challenge targets and time bonus, extra lives,
// the level-end bonuses, the floating texts' stacking and placing, and the sound throttles.
#include "Support/PlayfieldFixture.h"
#include "Support/PIEffectBuilder.h"
#include "Support/PlayingEffect.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/GauntletVals.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/LevelRuntime/LevelRecords.h"

#include "FaynAppFramework/Shell/DDInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

class BoardScoringTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    mFont = InstallFont(Fayn::FONT_BONUS_TEXT_ID);
    NewInitedBoard();
    StartBoardLevel("plain");
    mBoard->mGun->SetPos(320, 240);
    mBoard->mStateCount = 0;
    mLevelMgr = mGame->GetLevelMgr();
  }
  void TearDown() override {
    // The stand-in boss is no object: the level must not see it at its end.
    if (mBoard != nullptr && mBoard->mLevel != nullptr) mBoard->mLevel->mBoss = nullptr;
    PlayfieldTest::TearDown();
  }

  // A boss the scoring only tests for.
  static void StandInBoss(Fayn::Board& b) { b.mLevel->mBoss = reinterpret_cast<Fayn::Boss*>(&b); }
  static void ChallengeBoard(Fayn::Board& b) {
    b.mGauntletMode = true;
    b.mAdventureMode = false;
  }
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> aTexts;
    for (const Fayn::BonusTextElement& anElement : mBoard->mBonusTexts)
      aTexts.push_back(anElement.mText->GetString());
    return aTexts;
  }
  const Fayn::BonusTextElement& Text(size_t theIndex) const {
    auto it = mBoard->mBonusTexts.begin();
    std::advance(it, std::ptrdiff_t(theIndex));
    return *it;
  }
  // theUpdates of board time, with the sound player stepped alongside as the game steps it.
  void Advance(int theUpdates) {
    for (int i = 0; i < theUpdates; ++i) {
      ++mBoard->mStateCount;
      mGame->mSoundPlayer->Update();
    }
  }

  Support::FakeFont* mFont = nullptr;
  Fayn::LevelMgr* mLevelMgr = nullptr;
};

TEST_F(BoardScoringTest, PointsReachScoreRollerAndLivesByMode) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::Board&)> mSetup;
    std::function<void(Fayn::Board&)> mScore;
    int mBarScore;
    int mRoller;
    int mLives;  // change
  };
  const std::vector<Case> aCases = {
      {"ball points", [](Fayn::Board&) {}, [](Fayn::Board& b) { b.IncScore(50, true, true); }, 50, 50, 0},
      {"zero and negative points", [](Fayn::Board&) {},
       [](Fayn::Board& b) {
         b.IncScore(0, true, true);
         b.IncScore(-10, false, true);
       },
       0, 0, 0},
      {"ball points on a boss level", [](Fayn::Board& b) { StandInBoss(b); },
       [](Fayn::Board& b) { b.IncScore(50, true, true); }, 0, 0, 0},
      {"treasure on a boss level still scores", [](Fayn::Board& b) { StandInBoss(b); },
       [](Fayn::Board& b) { b.IncScore(50, false, true); }, 50, 50, 0},
      {"the final-boss level scores nothing", [](Fayn::Board& b) { b.mLevel->mTorches.emplace_back(); },
       [](Fayn::Board& b) { b.IncScore(50, false, true); }, 0, 0, 0},
      {"points that do not count reach only the roller", [](Fayn::Board&) {},
       [](Fayn::Board& b) { b.IncScore(50, false, false); }, 0, 50, 0},
      // Zone 1 with the default 1000 a zone; the bonus also buys a life in adventure mode.
      {"clear-curve bonus in adventure", [](Fayn::Board&) {}, [](Fayn::Board& b) { b.DoClearCurveBonus(0); },
       0, 1000, 1},
      {"clear-curve bonus in iron frog gives no life",
       [](Fayn::Board& b) {
         b.mAdventureMode = false;
         b.mLevel->mIronFrog = true;
       },
       [](Fayn::Board& b) { b.DoClearCurveBonus(0); }, 0, 1000, 0},
      {"clear-curve bonus on a boss level", [](Fayn::Board& b) { StandInBoss(b); },
       [](Fayn::Board& b) { b.DoClearCurveBonus(0); }, 0, 1000, 0},
      {"clear-curve bonus in challenge scores 1000", [](Fayn::Board& b) { ChallengeBoard(b); },
       [](Fayn::Board& b) { b.DoClearCurveBonus(0); }, 1000, 1000, 0},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    mBoard->mScore = 0;
    mBoard->mRollerScore->ForceScore(0);
    mBoard->mRollerScore->SetTargetScore(0);
    mBoard->mAdventureMode = true;
    mBoard->mGauntletMode = false;
    mBoard->mLevel->mIronFrog = false;
    mBoard->mLevel->mBoss = nullptr;
    mBoard->mLevel->mTorches.clear();
    mBoard->mPointsToNextLife = 1000000;
    c.mSetup(*mBoard);
    const int aLives = mBoard->mNumLives;
    c.mScore(*mBoard);
    EXPECT_EQ(mBoard->mScore, c.mBarScore);
    EXPECT_EQ(mBoard->mRollerScore->GetTargetScore(), c.mRoller);
    EXPECT_EQ(mBoard->mNumLives - aLives, c.mLives);
  }
}

TEST_F(BoardScoringTest, AdventureScoreFeedsTheSaveAndTheLifeCounter) {
  mBoard->mAdventureMode = true;
  mBoard->mPointsToNextLife = 100;
  mLevelMgr->mPointsForExtraLife = 1000;
  const int aLives = mBoard->mNumLives;
  // Lands exactly on the remainder: a life.
  mBoard->IncScore(100, true, true);
  EXPECT_EQ(mBoard->mNumLives, aLives + 1);
  EXPECT_EQ(mBoard->mPointsToNextLife, 1000);
  // One call can earn several.
  mBoard->IncScore(2500, false, false);
  EXPECT_EQ(mBoard->mNumLives, aLives + 3);
  EXPECT_EQ(mBoard->mPointsToNextLife, 500);
  EXPECT_EQ(mGame->mProfile->GetAdvModeVars()->mScore, 2600);
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"EXTRA LIFE!", L"EXTRA LIFE!", L"EXTRA LIFE!"}));
  EXPECT_EQ(Text(0).mGivenX, mBoard->mGun->GetCenterX());
  EXPECT_GE(mSounds->PlaysOf(Fayn::SOUND_NEW_EXTRA_LIFE), 1);
}

TEST_F(BoardScoringTest, ALifeStepOfZeroOrLessGivesNoLifeByPoints) {
  for (int aStep : {0, -5}) {
    SCOPED_TRACE(aStep);
    mBoard->mAdventureMode = true;
    mBoard->mPointsToNextLife = 0;
    mLevelMgr->mPointsForExtraLife = aStep;
    const int aLives = mBoard->mNumLives;
    mBoard->IncScore(500, true, true);
    EXPECT_EQ(mBoard->mNumLives, aLives);
    EXPECT_TRUE(mBoard->mBonusTexts.empty());
  }
}

TEST_F(BoardScoringTest, IronFrogKeepsThePreviousBest) {
  mBoard->mAdventureMode = false;
  mBoard->mLevel->mIronFrog = true;
  mGame->mProfile->mBestIronFrogScore = 120;
  mBoard->IncScore(100, true, true);
  EXPECT_EQ(mGame->mProfile->mBestIronFrogScore, 120);
  mBoard->IncScore(50, true, true);
  EXPECT_EQ(mGame->mProfile->mBestIronFrogScore, 150);
  EXPECT_EQ(mBoard->mIronFrogPrevBest, 120);
  mBoard->IncScore(10, true, true);
  EXPECT_EQ(mBoard->mIronFrogPrevBest, 150);
  EXPECT_EQ(mGame->mProfile->mBestIronFrogScore, 160);
}

TEST_F(BoardScoringTest, ChallengeTargetsAnnounceOneAtATime) {
  ChallengeBoard(*mBoard);
  mBoard->mLevel->mChallengePoints = 100;
  mBoard->mLevel->mAceChallengePoints = 200;
  EXPECT_EQ(mBoard->mLevel->mBarState, -1);
  // Crosses both targets: only the point target is announced.
  mBoard->IncScore(250, true, false);
  EXPECT_EQ(mBoard->mLevel->mBarState, 0);
  EXPECT_EQ(mBoard->mScore, 250);
  EXPECT_EQ(Texts(), std::vector<std::wstring>{L"POINT TARGET REACHED!"});
  EXPECT_EQ(Text(0).mGivenX, mGame->ScreenScaleNum(mBoard->mWidth / 2));
  EXPECT_FLOAT_EQ(Text(0).mGivenScale, 3.0f);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_CHALLENGE_SCORE_MET), 1);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_CHALLENGE_ACE_MET), 0);
  EXPECT_EQ(mGame->mProfile->mChallengeTempleStats.mStats[1], 1);
  EXPECT_EQ(mGame->mProfile->mChallengeTempleStats.mStats[0], 250);
  EXPECT_EQ(mBoard->mRollerScore->GetTargetScore(), 250);
  // The ace target was passed in that same score: no later score announces it.
  mBoard->IncScore(10, true, false);
  EXPECT_EQ(mBoard->mBonusTexts.size(), 1u);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_CHALLENGE_ACE_MET), 0);

  // Reached one after the other, each target is announced by the score that reaches it.
  mBoard->mBonusTexts.clear();
  mBoard->mLevel->mChallengePoints = 300;
  mBoard->mLevel->mAceChallengePoints = 400;
  mBoard->IncScore(50, true, false);
  mBoard->IncScore(100, true, false);
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"POINT TARGET REACHED!", L"ACE TARGET REACHED!"}));
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_CHALLENGE_ACE_MET), 1);
  EXPECT_EQ(mGame->mProfile->mChallengeTempleStats.mStats[1], 2);
}

TEST_F(BoardScoringTest, ChallengeMultiplierAndTimeBonus) {
  ChallengeBoard(*mBoard);
  Fayn::Gauntlet_Vals aRow;
  aRow.mIsTime = true;
  Fayn::gDDS->AddGauntletVals(aRow, mBoard->mLevel->mNumCurves);
  Fayn::gDDS->mMultiplierTime = 0;
  mLevelMgr->mNumPointsForTimeAdd = 300;
  mLevelMgr->mPointTimeAdd = 7;
  mBoard->mTimeBonusPoints = 100;
  // 1000 with 100 collected: time three times, 200 left collected.
  mBoard->IncScore(1000, true, true);
  EXPECT_EQ(Fayn::gDDS->mMultiplierTime, 21);
  EXPECT_EQ(mBoard->mTimeBonusPoints, 200);
  // The multiplier multiplies what every step sees.
  mBoard->mLevel->mMultTimer = 10;
  mBoard->mScoreMultiplier = 3;
  mBoard->IncScore(100, true, true);
  EXPECT_EQ(mBoard->mMultiplierPoints, 300);
  EXPECT_EQ(mBoard->mScore, 1300);
  EXPECT_EQ(Fayn::gDDS->mMultiplierTime, 28);
  EXPECT_EQ(mBoard->mTimeBonusPoints, 200);
  // A step of 0 or less adds no time and collects nothing.
  for (int aStep : {0, -300}) {
    mLevelMgr->mNumPointsForTimeAdd = aStep;
    mBoard->IncScore(500, true, true);
    EXPECT_EQ(Fayn::gDDS->mMultiplierTime, 28);
    EXPECT_EQ(mBoard->mTimeBonusPoints, 200);
  }
}

TEST_F(BoardScoringTest, ChallengeHighScoreSoundsOnce) {
  ChallengeBoard(*mBoard);
  mBoard->mLevel->mChallengePoints = mBoard->mLevel->mAceChallengePoints = 100000;
  mBoard->mGauntletTopScore = 100;
  Fayn::gNeedsGauntletHSSound = true;
  mBoard->IncScore(100, true, true);
  EXPECT_TRUE(Fayn::gNeedsGauntletHSSound);
  mBoard->IncScore(1, true, true);
  EXPECT_FALSE(Fayn::gNeedsGauntletHSSound);
  Advance(10);
  mBoard->IncScore(1, true, true);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_CHALLENGE_BEST_SCORE), 1);
  ASSERT_EQ(Texts(), std::vector<std::wstring>{L"New High Score!"});
  EXPECT_EQ(Text(0).mGivenX, mBoard->mGun->GetCenterX() - 60);
  EXPECT_EQ(Text(0).mGivenY, mBoard->mGun->GetCenterY() + 60);
  // No stored high score: nothing to beat.
  mBoard->mGauntletTopScore = 0;
  Fayn::gNeedsGauntletHSSound = true;
  mBoard->IncScore(1, true, true);
  EXPECT_TRUE(Fayn::gNeedsGauntletHSSound);
}

TEST_F(BoardScoringTest, ClearCurveBonusStacksItsTexts) {
  mBoard->mAdventureMode = true;
  mBoard->mLevel->mZone = 2;
  mLevelMgr->mClearCurvePoints = 750;
  mBoard->DoClearCurveBonus(0);
  ASSERT_EQ(Texts(), (std::vector<std::wstring>{L"CURVE CLEARED", L"+1500!", L"EXTRA LIFE!"}));
  EXPECT_EQ(Text(1).mParent, Text(0).mHandle);
  EXPECT_EQ(Text(2).mParent, Text(1).mHandle);
  EXPECT_EQ(Text(0).mChildren, std::vector<int32_t>{Text(1).mHandle});
  EXPECT_FLOAT_EQ(Text(1).mGivenScale, 1.55f);
  EXPECT_EQ(mGame->mProfile->mAdvStats.mCurvesCleared, 1);
  EXPECT_EQ(mGame->mProfile->mAdvStats.mClearCurvePoints, 1500);
}

TEST_F(BoardScoringTest, LevelEndBonuses) {
  struct AceCase {
    int mPar;
    int mTime;
    int mBonus;
  };
  // Par 0 is a level without a par time: no bonus rather than a division by zero.
  for (const AceCase& c : std::vector<AceCase>{{6000, 3000, 12600},
                                               {6000, 6000, 100},
                                               {6000, 6099, 100},
                                               {6000, 6100, 0},
                                               {6000, 0, 25100},
                                               {6000, 5999, 100},
                                               {0, 0, 0},
                                               {0, 50, 0},
                                               {std::numeric_limits<int>::max(), 5, 25100}}) {
    SCOPED_TRACE(testing::Message() << "par " << c.mPar << " time " << c.mTime);
    mBoard->mLevel->mParTime = c.mPar;
    mBoard->mLevelStats.mTimePlayed = c.mTime;
    EXPECT_EQ(mBoard->GetAceTimeBonus(), c.mBonus);
  }

  struct PerfectCase {
    int mZone;
    int mNumber;
    bool mNoDeaths;
    bool mIronFrog;
    int mBonus;
  };
  mBoard->mLevel->mZone = 3;
  mBoard->mLevel->mNumInZone = 4;
  for (const PerfectCase& c : std::vector<PerfectCase>{{2, 10, true, false, 2000},
                                                       {2, 11, true, false, 0},
                                                       {2, 5, false, false, 0},
                                                       {2, 5, true, true, 0},
                                                       {-1, -1, true, false, 3000}}) {
    SCOPED_TRACE(testing::Message() << "zone " << c.mZone << " number " << c.mNumber);
    mBoard->mNoLevelDeaths = c.mNoDeaths;
    mBoard->mAdventureMode = !c.mIronFrog;
    mBoard->mLevel->mIronFrog = c.mIronFrog;
    EXPECT_EQ(mBoard->GetPerfectBonus(c.mZone, c.mNumber), c.mBonus);
  }
}

TEST_F(BoardScoringTest, SoundThrottlesCountBoardTime) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::Board&)> mPlay;
    int mSound;
    int mGap;  // updates between the two calls
    int mPlays;
  };
  const std::vector<Case> aCases = {
      {"small explosions 100 ms apart", [](Fayn::Board& b) { b.PlaySmallExplosionSound(); },
       Fayn::SOUND_BALLDESTROYED3, 10, 1},
      {"small explosions 110 ms apart", [](Fayn::Board& b) { b.PlaySmallExplosionSound(); },
       Fayn::SOUND_BALLDESTROYED3, 11, 2},
      {"clicks 250 ms apart", [](Fayn::Board& b) { b.PlayBallClick(Fayn::SOUND_BALLCLICK1); },
       Fayn::SOUND_BALLCLICK1, 25, 2},
      {"clicks 240 ms apart", [](Fayn::Board& b) { b.PlayBallClick(Fayn::SOUND_BALLCLICK1); },
       Fayn::SOUND_BALLCLICK1, 24, 1},
      {"explosions 250 ms apart", [](Fayn::Board& b) { b.PlayExplosionSound(); }, Fayn::SOUND_EXPLODE, 25, 1},
      {"explosions 260 ms apart", [](Fayn::Board& b) { b.PlayExplosionSound(); }, Fayn::SOUND_EXPLODE, 26, 2},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    // A new state: the times stored in an earlier one lie ahead of the clock, so the first call plays.
    mBoard->mStateCount = 0;
    mBoard->mLastBallClickTime = mBoard->mLastSmallExplosionTime = mBoard->mLastExplosionTime = 5000;
    const int aBefore = mSounds->PlaysOf(c.mSound);
    c.mPlay(*mBoard);
    Advance(c.mGap);
    c.mPlay(*mBoard);
    EXPECT_EQ(mSounds->PlaysOf(c.mSound) - aBefore, c.mPlays);
    Advance(300);
  }
}

TEST_F(BoardScoringTest, TextsStackBulgeAndStayOnScreen) {
  // A display only for its aspect ratio; the application gets its own back however the test ends.
  Fayn::DDInterface aDisplay(mGame);
  std::unique_ptr<Fayn::DDInterface*, void (*)(Fayn::DDInterface**)> aRestore(
      new Fayn::DDInterface*(mGame->mDDInterface), [](Fayn::DDInterface** thePrevious) {
        Fayn::gFaynAppBase->mDDInterface = *thePrevious;
        delete thePrevious;
      });
  mGame->mDDInterface = &aDisplay;
  aDisplay.mAspect = Fayn::Ratio(4, 3);
  mBoard->Resize(0, 0, 800, 600);
  const int aRight = mBoard->mWidth;
  // A lone text past the bottom and the right edge moves in.
  Fayn::BonusTextElement* aLone = mBoard->AddText(L"ABCDE", aRight - 20, mBoard->mHeight - 5, 1.0f, -1);
  ASSERT_NE(aLone, nullptr);
  EXPECT_FLOAT_EQ(aLone->mText->GetX(), float(aRight - 50));
  EXPECT_FLOAT_EQ(aLone->mText->GetY(), float(mBoard->mHeight - 20));

  // A parent at the right edge: the child stacked under it is centred on it, and both move left together.
  Fayn::BonusTextElement* aParent = mBoard->AddText(L"ABCD", aRight - 40, 100, 1.0f, -1);
  ASSERT_NE(aParent, nullptr);
  EXPECT_FLOAT_EQ(aParent->mText->GetX(), float(aRight - 40));
  Fayn::BonusTextElement* aChild = mBoard->AddText(L"ABCDEFGH", 0, 0, 1.5f, aParent->mHandle);
  ASSERT_NE(aChild, nullptr);
  // The group starts at the child's left edge, 20 left of the parent, and is as wide as the child (80):
  // its right edge lies 20 past the bound, so both move 20 left.
  EXPECT_FLOAT_EQ(aParent->mText->GetX(), float(aRight - 60));
  EXPECT_FLOAT_EQ(aChild->mText->GetX(), float(aRight - 80));
  EXPECT_FLOAT_EQ(aChild->mText->GetY(), 120.0f);
  EXPECT_EQ(aParent->mChildren, std::vector<int32_t>{aChild->mHandle});
  // Scale 1.5 bulges the new text and its parent over two turns, by a tenth of the growth an update.
  for (const Fayn::BonusTextElement* anElement : {aParent, aChild}) {
    EXPECT_FLOAT_EQ(anElement->mText->mBulgeMax, 1.5f);
    EXPECT_FLOAT_EQ(anElement->mText->mBulgeStep, 0.05f);
    EXPECT_FLOAT_EQ(anElement->mText->mBulgeShrink, 0.25f);
  }
  // A second child goes one line under the first.
  Fayn::BonusTextElement* aSecond = mBoard->AddText(L"AB", 0, 0, 1.0f, aParent->mHandle);
  ASSERT_NE(aSecond, nullptr);
  EXPECT_FLOAT_EQ(aSecond->mText->GetY(), 140.0f);
  EXPECT_EQ(aSecond->mHandle, aChild->mHandle + 1);

  // Wider displays let texts into the margins.
  aDisplay.mAspect = Fayn::Ratio(16, 10);
  Fayn::BonusTextElement* aWide = mBoard->AddText(L"ABCDE", aRight + 60, 300, 5.0f, -1);
  ASSERT_NE(aWide, nullptr);
  EXPECT_FLOAT_EQ(aWide->mText->GetX(), float(aRight + 80 - 50));
  EXPECT_FLOAT_EQ(aWide->mText->mBulgeMax, 3.0f);
  EXPECT_FLOAT_EQ(aWide->mText->mBulgeShrink, 2.0f / 3.0f);

  // No texts at all on a boss level.
  StandInBoss(*mBoard);
  EXPECT_EQ(mBoard->AddText(L"X", 0, 0, 1.0f, -1), nullptr);
}

TEST_F(BoardScoringTest, RunsOfClears) {
  mBoard->IncNumClearsInARow(19);
  EXPECT_TRUE(mGame->mAchievements.empty());
  mBoard->IncNumClearsInARow(1);
  EXPECT_EQ(mGame->mAchievements, std::vector<std::string>{"chain_20x"});
  mBoard->IncCurInARowBonus(900);
  mBoard->ResetInARowBonus();
  EXPECT_EQ(mBoard->mLevelStats.mMaxInARow, 20);
  EXPECT_EQ(mBoard->mLevelStats.mMaxInARowScore, 900);
  // A shorter run leaves the best alone.
  mBoard->SetNumClearsInARow(3);
  mBoard->IncCurInARowBonus(50);
  mBoard->ResetInARowBonus();
  EXPECT_EQ(mBoard->mLevelStats.mMaxInARow, 20);
  EXPECT_EQ(mBoard->mLevelStats.mMaxInARowScore, 900);
  EXPECT_EQ(mBoard->GetNumClearsInARow(), 0);
}

TEST_F(BoardScoringTest, BallBurstsAndTheMultiplierText) {
  Fayn::Ball aBall;
  aBall.SetPos(123.7f, 45.2f);
  mBoard->AddBallExplosionParticleEffect(&aBall, 0, -1);
  ASSERT_EQ(mBoard->mBallExplosions.size(), 1u);
  // Without the effect's art the burst is over at once.
  EXPECT_TRUE(mBoard->mBallExplosions.front()->Update());

  Support::FakeFont* aFont = InstallFont(Fayn::FONT_MAIN22_ID);
  mBoard->mMultiplierPoints = 12345;
  int x = 0, y = 0, aWidth = 0;
  Fayn::FaynString aText;
  mBoard->GetMultTextXY(&x, &y, &aWidth, &aText);
  EXPECT_EQ(aText, L"12,345");
  EXPECT_EQ(aWidth, aFont->StringWidth(L"12,345"));
  EXPECT_EQ(x, mBoard->mGun->GetCenterX() - aWidth / 2);
  EXPECT_EQ(y, mBoard->mGun->GetCenterY() + 30 + mBoard->mGun->GetHeight() / 2);
  int x2 = 0, y2 = 0;
  mBoard->GetMultTextXY(&x2, &y2, nullptr, nullptr);
  EXPECT_EQ(std::make_pair(x2, y2), std::make_pair(x, y));
}

TEST_F(BoardScoringTest, ABallBurstAimsTheFragmentsOfItsColoursLayer) {
  // The explosion effect as the stand-in set makes it: a cannon layer and one layer a ball colour.
  Fayn::PIEffect anEffect;
  Fayn::PIEffectBuilder aBuilder(anEffect);
  const int aType = aBuilder.AddEmitter("Fragments", {});
  for (const char* aName : {"Cannon", "1", "2", "3", "4", "5", "6"}) {
    const int aLayer = aBuilder.AddLayer(aName);
    for (const char* anEmitter : {"Large fragments", "Small fragments"}) {
      Fayn::PIEmitterInstanceDef& aDef = aBuilder.AddEmitterInstance(aLayer, anEmitter, aType);
      aDef.mValues[Fayn::EMITTER_EMISSION_ANGLE] = Fayn::MakeLinearValue({{0, 0}, {10, 5}});
      aDef.mValues[Fayn::EMITTER_EMISSION_RANGE] = Fayn::MakeLinearValue({{0, 360}});
    }
  }
  aBuilder.Finish();
  Fayn::PIEffect* const aSaved = Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE;
  Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE = &anEffect;

  Fayn::Ball aBall;
  aBall.SetColorType(2);  // red shows on layer 4
  mBoard->AddBallExplosionParticleEffect(&aBall, 30, 45);
  mBoard->AddBallExplosionParticleEffect(&aBall, 50, -1);  // no spread: no aim
  Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE = aSaved;

  ASSERT_EQ(mBoard->mBallExplosions.size(), 2u);
  Fayn::PIEffect* aBurst = mBoard->mBallExplosions.front()->mEffect;
  for (const char* aName : {"Large fragments", "Small fragments"}) {
    Fayn::PIEmitterInstance* anEmitter = aBurst->GetLayer("4")->GetEmitter(aName);
    ASSERT_NE(anEmitter, nullptr);
    Fayn::PIEmitterInstanceDef& aDef = *anEmitter->mEmitterInstanceDef;
    EXPECT_EQ(aDef.mValues[Fayn::EMITTER_EMISSION_ANGLE].GetValueAt(0), 30) << aName;
    EXPECT_EQ(aDef.mValues[Fayn::EMITTER_EMISSION_ANGLE].mValuePointVector[1].mValue, 5)
        << "only the first key";
    EXPECT_EQ(aDef.mValues[Fayn::EMITTER_EMISSION_RANGE].GetValueAt(0), 45) << aName;
    EXPECT_EQ(anEmitter->mNumberScale, 1.0f);
  }
  EXPECT_TRUE(aBurst->GetLayer("4")->mVisible);
  EXPECT_FALSE(aBurst->GetLayer("Cannon")->mVisible);
  const Fayn::PIEmitterInstanceDef& anOther =
      *anEffect.GetLayer("3")->GetEmitter("Large fragments")->mEmitterInstanceDef;
  EXPECT_EQ(anOther.mValues[Fayn::EMITTER_EMISSION_RANGE].mValuePointVector[0].mValue, 360)
      << "other layers untouched";
  EXPECT_EQ(mBoard->mBallExplosionAims.size(), 2u);
}

TEST_F(BoardScoringTest, ABallBurstPlaysOnlyItsColoursLayerAndLeavesTheListWhenDone) {
  // A burst that plays: a cannon layer and one layer a ball colour, each emitting for a tenth of a second
  // particles that live a second.
  TestSupport::PlayingEffect aSource;
  aSource.LayerDef().mName = "Cannon";
  for (const char* aName : {"1", "2", "3", "4", "5", "6"}) aSource.AddLayer(aName);
  aSource.SetRate(100);
  aSource.mEffect.mLastFrameNum = 3;
  Fayn::PIEffect* const aSaved = std::exchange(Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE, &aSource.mEffect);
  Fayn::Ball aBall;
  aBall.SetColorType(2);  // red shows on layer 4
  aBall.SetPos(100, 80);
  mBoard->AddBallExplosionParticleEffect(&aBall, 0, -1);
  Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE = aSaved;
  ASSERT_EQ(mBoard->mBallExplosions.size(), 1u);
  Fayn::PIEffect* aBurst = mBoard->mBallExplosions.front()->mEffect;

  int aMostShown = 0;
  bool anOtherLayerPlayed = false;
  int aUpdates = 0;
  while (!mBoard->mBallExplosions.empty() && aUpdates < 1000) {
    mBoard->UpdatePlayingFX();
    ++aUpdates;
    if (mBoard->mBallExplosions.empty()) break;
    for (int aLayer = 0; aLayer <= 6; ++aLayer) {
      const int aCount = aBurst->GetLayer(aLayer)->mEmitterInstanceVector[0].mParticleGroup.mCount;
      if (aLayer == 4)
        aMostShown = std::max(aMostShown, aCount);
      else if (aCount > 0)
        anOtherLayerPlayed = true;
    }
  }
  EXPECT_GT(aMostShown, 0);
  EXPECT_FALSE(anOtherLayerPlayed);
  // A tenth of a second of emission, then the last fragment's second of life.
  EXPECT_TRUE(mBoard->mBallExplosions.empty());
  EXPECT_GT(aUpdates, 100);
  EXPECT_LT(aUpdates, 115);
}

TEST_F(BoardScoringTest, AThinnedEffectSpawnsFewerParticlesFromTheSameSeed) {
  TestSupport::PlayingEffect aSource;
  aSource.SetRate(1000);
  std::vector<int> aCounts;
  for (float aScale : {1.0f, 0.3f}) {
    std::unique_ptr<Fayn::PIEffect> anEffect(aSource.mEffect.Duplicate());
    Fayn::SetFXNumScale(anEffect.get(), aScale);
    for (int i = 0; i < 20; ++i) anEffect->Update();
    aCounts.push_back(anEffect->mCurNumParticles);
  }
  // Ten particles an update at full count, none old enough to die yet.
  EXPECT_EQ(aCounts[0], 200);
  EXPECT_NEAR(aCounts[1], 60, 1);
}

}  // namespace
