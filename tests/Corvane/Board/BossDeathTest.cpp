// A boss's death on the board: what BossDied records and which state follows, and the boss-death state's
// explosion, the frog's walk, the extra life, the poof and fly-off, the fade and the next level.
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"

#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Levels/ZoneInfo.h"

#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BossDeathTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    NewTesterProfile();
  }

  // An adventure board playing the fixture's boss level against a test boss with no hit points left,
  // in theZone with theTexts as its death texts.
  Support::TestBoss& BossLevel(int theZone, const std::vector<Fayn::FaynString>& theTexts) {
    // The sound player forgets what the last case played.
    for (int i = 0; i < 10; ++i) mGame->mSoundPlayer->Update();
    NewInitedBoard();
    StartBoardLevel("boss1");
    mBoard->mAdventureMode = true;
    mBoard->mGameState = 1;
    UpdateUntilClicksTaken();
    Level().mZone = theZone;
    Support::TestBoss* aBoss = Support::TestBoss::Replace(&Level());
    aBoss->SetDeathTexts(theTexts);
    aBoss->mBossNum = 3;
    aBoss->mX = 496;
    aBoss->mY = 160;
    return *aBoss;
  }

  Fayn::Level& Level() { return *mBoard->mLevel; }
  Fayn::AdvModeVars& Vars() { return *mGame->mProfile->GetAdvModeVars(); }
  int32_t* Temple() { return mGame->mProfile->mAdvTempleStats.mStats; }

  // The boss died and the player clicked through its texts: the frog's jump begins.
  void StartJump() {
    mBoard->mBossFrogJumping = true;
    mBoard->mBossFrogJumpCount = 0;
    mBoard->mBossDeathFade = 0;
  }
  // A poof the board owns that plays theLastFrame frames from theFrame.
  Fayn::PIEffect& GivePoof(float theFrame, int theLastFrame) {
    delete mBoard->mBossPoofFX;
    mBoard->mBossPoofFX = new Fayn::PIEffect();
    mBoard->mBossPoofFX->mFrameNum = theFrame;
    mBoard->mBossPoofFX->mLastFrameNum = theLastFrame;
    return *mBoard->mBossPoofFX;
  }
  void UpdateDeath(int theCount) {
    for (int i = 0; i < theCount; ++i) {
      ++mBoard->mStateCount;
      mBoard->UpdateBossDeath();
    }
  }
};

TEST_F(BossDeathTest, BossDiedChoosesTheStateFromHitPointsTextsZoneAndEndSequence) {
  struct Case {
    const char* mName;
    float mHP;
    bool mTexts;
    int mZone;
    int mEndSequence;
    int mState;
  };
  const Case kCases[] = {{"alive", 10, true, 1, -1, 1},           {"death texts", 0, true, 1, -1, 4},
                         {"fake credits", 0, false, 6, 2, 8},     {"dark frog", 0, false, 6, 3, 10},
                         {"final transition", 0, false, 6, 0, 7}, {"plain boss", 0, false, 2, -1, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Support::TestBoss& aBoss = BossLevel(
        c.mZone, c.mTexts ? std::vector<Fayn::FaynString>{L"Argh"} : std::vector<Fayn::FaynString>{});
    Level().mEndSequence = c.mEndSequence;
    // Eight tips: the first seven are never chosen, so the eighth is the one.
    Fayn::LevelMgr& aMgr = *mGame->mLevelMgr;
    aMgr.mScoreTips.assign(8, Fayn::ScoreTip(L"tip", 0));
    mBoard->mScoreTipIdx = 0;
    Vars().mBossFlag = false;
    Vars().mHighestLevel = 0;
    mBoard->mStateCount = 77;
    aBoss.mHP = c.mHP;
    mBoard->BossDied();

    EXPECT_EQ(mBoard->mGameState, c.mState);
    const bool isDead = c.mHP <= 0;
    EXPECT_EQ(Vars().mBossFlag, isDead);
    EXPECT_EQ(Vars().mHighestLevel, isDead ? c.mZone * 10 : 0);
    EXPECT_EQ(aBoss.mDying, c.mState == 4);
    EXPECT_EQ(mBoard->mScoreTipIdx, c.mState == 3 ? 7 : 0);
    if (c.mState == 4 || c.mState >= 7) {
      EXPECT_EQ(mBoard->mStateCount, 0);
    }
    if (c.mState != 4) continue;
    // The boss and the frog make for their places; the menu button goes.
    EXPECT_FLOAT_EQ(aBoss.mDeathX, 400);
    EXPECT_FLOAT_EQ(aBoss.mDeathY, 100);
    EXPECT_FLOAT_EQ(mBoard->mGun->mDeathMoveTargetX, 396);
    EXPECT_FLOAT_EQ(mBoard->mGun->mDeathMoveTargetY, 460);
    EXPECT_FALSE(mBoard->mMenuButton->mVisible);
  }
}

// The zone's boss counter and the highest zone go up for zones 1 to 5 only (zone 6's entry counts finished
// adventures, zone 7's is the difficulty tier), and never on a practice level.
TEST_F(BossDeathTest, OnlyZoneBossesOfRealLevelsCount) {
  struct Case {
    const char* mId;
    int mZone;
    bool mCounts;
  };
  for (const Case& c : {Case{"boss1", 1, true}, Case{"boss1", 5, true}, Case{"MyDeBuGBoss", 1, false},
                        Case{"boss1", 6, false}, Case{"boss1", 7, false}}) {
    SCOPED_TRACE(std::string(c.mId) + " zone " + std::to_string(c.mZone));
    Support::TestBoss& aBoss = BossLevel(c.mZone, {L"Argh"});
    Level().mId = c.mId;
    Fayn::AdvModeVars aBefore = Vars();
    aBoss.Kill(*mBoard);
    EXPECT_EQ(mBoard->mGameState, 4);
    for (int i = 0; i < Fayn::AdvModeVars::kNumZones; ++i)
      EXPECT_EQ(Vars().mBossWins[i], aBefore.mBossWins[i] + (c.mCounts && i == c.mZone - 1 ? 1 : 0)) << i;
    EXPECT_EQ(Vars().mDifficultyTier, aBefore.mDifficultyTier);
    const bool isPractice = std::string(c.mId) != "boss1";
    EXPECT_EQ(Vars().mZonesBeaten, isPractice ? aBefore.mZonesBeaten : 3);
  }
}

// Completing the adventure keeps the run's figures for the win screen and starts the next run afresh;
// on a board without the temple record (not an adventure board) that record is left alone.
TEST_F(BossDeathTest, TheLastBossRecordsTheAdventuresEnd) {
  for (bool isAdventure : {true, false}) {
    SCOPED_TRACE(isAdventure ? "adventure" : "challenge board");
    Support::TestBoss& aBoss = BossLevel(6, {L"Argh"});
    Level().mEndSequence = 5;
    mBoard->mAdventureMode = isAdventure;
    mGame->mProfile->mAdvTempleStats = Fayn::AdvModeTempleStats();
    Temple()[73] = 5000;
    Temple()[1] = 9000;
    Temple()[2] = 100;
    mGame->mLevelMgr->mBeatGamePointsForLife = 1000;
    mGame->mLevelMgr->mPointsForExtraLife = 7000;
    mGame->mProfile->mChallengeStates[60] = 1;
    const int aCompletions = Vars().mBossWins[5];
    mBoard->mNumLives = 4;
    mBoard->mScore = 12345;
    mBoard->mLevelNum = 9;
    mGame->mAchievements.clear();
    aBoss.Kill(*mBoard);

    EXPECT_EQ(mBoard->mGameState, 4);
    EXPECT_EQ(mBoard->mAdvWinTime, isAdventure ? 5000 : 0);
    EXPECT_EQ(Temple()[1], isAdventure ? 5000 : 9000);
    EXPECT_EQ(Temple()[73], isAdventure ? 0 : 5000);
    EXPECT_EQ(Temple()[2], isAdventure ? 12345 + 4 * 1000 : 100);
    EXPECT_EQ(mBoard->mAdvWinLives, 3);
    EXPECT_EQ(mBoard->mAdvWinScore, 12345);
    EXPECT_EQ(mBoard->mAdvWinBonus, 0);
    EXPECT_TRUE(mBoard->mBypassFinalSequence);
    EXPECT_EQ(mBoard->mLevelNum, 0);
    EXPECT_EQ(mGame->mProfile->mChallengeStates[60], 2);
    EXPECT_EQ(Vars().mZonesBeaten, 6);
    EXPECT_EQ(mGame->mAchievements, std::vector<std::string>{"beat_adventure"});
    EXPECT_TRUE(mGame->mProfile->mAdvCompleted);
    EXPECT_EQ(mBoard->mNumLives, 3);
    EXPECT_EQ(mBoard->mScore, 0);
    EXPECT_EQ(mBoard->mPointsToNextLife, 7000);
    EXPECT_EQ(Vars().mScore, 0);
    EXPECT_EQ(Vars().mBossWins[5], aCompletions + 1);
  }
}

TEST_F(BossDeathTest, TheBossExplodesFor400UpdatesThenReleasesItsTexts) {
  Support::TestBoss& aBoss = BossLevel(1, {L"Argh", L"No!"});
  aBoss.Kill(*mBoard);
  UpdateBoard(399);
  EXPECT_EQ(aBoss.mUpdates, 399);
  EXPECT_TRUE(aBoss.mDying);
  EXPECT_TRUE(aBoss.mDeathTextHeld);
  UpdateBoard();
  EXPECT_FALSE(aBoss.mDying);
  EXPECT_FALSE(aBoss.mDeathTextHeld);
  EXPECT_EQ(Fayn::END_BOSS_FROG_JUMP_TIME, 50);
}

// The frog walks from its place to the boss in 50 updates (each step truncated), then stands.
TEST_F(BossDeathTest, TheFrogWalksToTheBossFor50Updates) {
  BossLevel(1, {L"Argh"});
  mBoard->mStateCount = 500;
  mBoard->mGun->ForceX(396);
  mBoard->mGun->ForceY(460);
  GivePoof(0, 100);
  StartJump();
  UpdateDeath(1);
  EXPECT_EQ(mBoard->mGun->GetCenterX(), 398);
  EXPECT_EQ(mBoard->mGun->GetCenterY(), 454);  // 460 - 5.6, truncated
  UpdateDeath(49);
  EXPECT_EQ(mBoard->mGun->GetCenterX(), 496);
  EXPECT_EQ(mBoard->mGun->GetCenterY(), 160);
  UpdateDeath(5);
  EXPECT_EQ(mBoard->mGun->GetCenterX(), 496);
  EXPECT_EQ(mBoard->mGun->GetCenterY(), 160);
}

TEST_F(BossDeathTest, TheLeapGivesOneExtraLifeOutsideZone6) {
  for (int aZone : {1, 5, 6}) {
    SCOPED_TRACE(aZone);
    BossLevel(aZone, {L"Argh"});
    mBoard->mStateCount = 500;
    GivePoof(0, 100);
    StartJump();
    const int aLives = mBoard->mNumLives;
    const int aStomps = PlaysOf(Fayn::SOUND_NEW_STOMP);
    UpdateDeath(50);
    EXPECT_EQ(mBoard->mNumLives, aLives);
    UpdateDeath(20);
    EXPECT_EQ(mBoard->mNumLives, aLives + (aZone == 6 ? 0 : 1));
    EXPECT_EQ(PlaysOf(Fayn::SOUND_NEW_STOMP) - aStomps, aZone == 6 ? 0 : 1);
    EXPECT_FALSE(mBoard->mBossExtraLifePending);
  }
}

// The frog leaps off once the poof reaches frame 79, at once without a poof, or once a shorter poof has
// played out.
TEST_F(BossDeathTest, ThePoofStartsThe200UpdateFlyOff) {
  BossLevel(1, {L"Argh"});
  mBoard->mStateCount = 500;
  Fayn::PIEffect& aPoof = GivePoof(0, 100);
  StartJump();
  UpdateDeath(60);
  EXPECT_EQ(mBoard->mFrogFlyOff, nullptr);
  aPoof.mFrameNum = 79;
  UpdateDeath(1);
  ASSERT_NE(mBoard->mFrogFlyOff, nullptr);
  EXPECT_EQ(mBoard->mFrogFlyOff->mNumFrames, 200);
  EXPECT_TRUE(mBoard->mFrogFlyOff->mJumpingOut);
  EXPECT_EQ(mBoard->mFrogFlyOff->mFrame, 1);

  for (bool hasPoof : {false, true}) {
    SCOPED_TRACE(hasPoof ? "short poof" : "no poof");
    BossLevel(1, {L"Argh"});
    mBoard->mStateCount = 500;
    delete mBoard->mBossPoofFX;
    mBoard->mBossPoofFX = nullptr;
    if (hasPoof) GivePoof(30, 30);
    StartJump();
    UpdateDeath(50);
    EXPECT_EQ(mBoard->mFrogFlyOff, nullptr);
    UpdateDeath(1);
    EXPECT_NE(mBoard->mFrogFlyOff, nullptr);
  }
}

// 40 updates into the fly-off the screen fades 5 an update; at 265 it is held at 255, the next level
// starts and, after zones 1 to 5, the map opens.
TEST_F(BossDeathTest, TheFadeEndsInTheNextLevelAndTheMap) {
  for (int aZone : {1, 5, 6}) {
    SCOPED_TRACE(aZone);
    BossLevel(aZone, {L"Argh"});
    mBoard->mStateCount = 500;
    mBoard->mGameState = 4;
    delete mBoard->mBossPoofFX;
    mBoard->mBossPoofFX = nullptr;
    StartJump();
    UpdateDeath(51);
    ASSERT_NE(mBoard->mFrogFlyOff, nullptr);
    UpdateDeath(39);
    EXPECT_EQ(mBoard->mFrogFlyOff->mFrame, 40);
    EXPECT_EQ(mBoard->mBossDeathFade, 0);
    std::vector<float> aFades;
    while (mBoard->mBossFrogJumping && aFades.size() < 100) {
      UpdateDeath(1);
      aFades.push_back(mBoard->mBossDeathFade);
    }
    ASSERT_EQ(aFades.size(), 53u);
    for (size_t i = 0; i + 1 < aFades.size(); ++i) EXPECT_EQ(aFades[i], 5.0f * float(i + 1));
    EXPECT_EQ(aFades.back(), 255.0f);
    EXPECT_EQ(mBoard->mFrogFlyOff, nullptr);
    EXPECT_EQ(mBoard->mGameState, 1);
    EXPECT_EQ(mBoard->mDoingIntros, aZone <= 5);
  }
}

}  // namespace
