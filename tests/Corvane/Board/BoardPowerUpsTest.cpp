// The board's side of the power-ups and afflictions: texts, sounds and frog modes of each power, the
// accuracy held while another frog mode runs, the hallucination, the score multiplier, the challenge
// multiplier's end, the bomb on the treasure and the suck mode's clean-up.
#include "Support/PlayfieldFixture.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/LevelRuntime/LevelRecords.h"

#include <gtest/gtest.h>

namespace {

using Fayn::PowerType;

// Fixture for calling the board's power-up steps directly. No test here runs a full board update,
// so timers and counters hold what the last direct call or assignment left, and exact values can
// be compared.
class BoardPowerUpsTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    // With this size the middle of the board is (400, 300), the point the accuracy case relies on
    // when it passes -1 for both coordinates.
    mBoard->Resize(0, 0, 800, 600);
    InstallFont(Fayn::FONT_BONUS_TEXT_ID);
    PlayLevel();
    NewGun(400, 300, 0, 1);
    // The game gets a pointer to a member of this fixture, so the counters a test reads from
    // mProfile are the ones the board writes.
    mGame->mProfile = &mProfile;
  }
  void TearDown() override {
    // Cleared before the base class tears the game down, so that the game no longer points into
    // this fixture by then.
    mGame->mProfile = nullptr;
    ChainScenarioTest::TearDown();
  }

  // Plays what the sound player queued; how often theSound started so far.
  int Plays(int theSound) {
    // The update has to come before the count, or a sound queued by the call under test would be
    // missing from it. The count is cumulative, so a test that needs the plays of one call takes
    // the difference of two readings.
    mGame->mSoundPlayer->Update();
    return mSounds->PlaysOf(theSound);
  }

  // The texts on the board as "text@x,y" in layout units.
  std::vector<std::string> Texts() const {
    std::vector<std::string> aTexts;
    for (const Fayn::BonusTextElement& e : mBoard->mBonusTexts) {
      aTexts.push_back(Fayn::FaynStringToString(e.mText->GetString()) + "@" + std::to_string(e.mGivenX) +
                       "," + std::to_string(e.mGivenY));
    }
    return aTexts;
  }

  // A free-standing power ball of theType at (x, y); the test owns it.
  static std::unique_ptr<Fayn::Ball> PowerBall(PowerType theType, float x = 200, float y = 150,
                                               int theColor = 3) {
    auto aBall = std::make_unique<Fayn::Ball>();
    aBall->SetColorType(theColor);
    aBall->SetPowerType(theType, false);
    aBall->SetPos(x, y);
    return aBall;
  }

  // GoogleTest builds a new fixture for each test, so the counters start afresh per test but add
  // up across the steps within one.
  Fayn::UserProfile mProfile;
};

// A power's text appears 40 units above the given point: y 200 gives 160, y 90 gives 50, and the
// board's middle at 300 gives 260. Activated by type alone, the multiplier plays its sound but
// shows no text, and the unnamed value 5 does neither.
TEST_F(BoardPowerUpsTest, EachPowerShowsItsTextPlaysItsSoundAndSetsTheFrog) {
  struct Case {
    PowerType mType;
    int x, y;
    int mSound;  // -1 none
    std::vector<std::string> mTexts;
    std::function<void(Fayn::Board&)> mCheck;
  };
  const std::vector<Case> aCases = {
      {Fayn::PowerType_Slow, 120, 200, Fayn::SOUND_SLOWDOWN_BALL, {"SLOW!@120,160"}, {}},
      {Fayn::PowerType_Reverse, 120, 200, Fayn::SOUND_BACKWARDS_BALL, {"REVERSE!@120,160"}, {}},
      // -1 stands for the middle of the board widget.
      {Fayn::PowerType_Accuracy,
       -1,
       -1,
       Fayn::SOUND_ACCURACY_BALL,
       {"ACCURACY!@400,260"},
       [](Fayn::Board& b) {
         EXPECT_EQ(b.mAccuracyTimer, 2000);
         EXPECT_TRUE(b.mAccuracyOn && b.mGuideOn && b.mGuideDirty[0] && b.mGuideDirty[1]);
         EXPECT_EQ(b.GetGun()->mShotSpeed, 19.0f);
       }},
      {Fayn::PowerType_TriShot,
       50,
       90,
       -1,
       {"TRI-SHOT!@50,50"},
       [](Fayn::Board& b) {
         // The level file's three shots: the loaded ball and two more.
         EXPECT_TRUE(b.GetGun()->GetBullet()->GetIsCannon());
         EXPECT_EQ(b.GetGun()->mCannonShots, 2);
       }},
      {Fayn::PowerType_Laser,
       50,
       90,
       -1,
       {"LASER!@50,50"},
       [](Fayn::Board& b) {
         EXPECT_EQ(b.GetGun()->GetType(), Fayn::FrogType_Laser);
         // The laser's counter holds all three shots, while the tri-shot's above holds two because
         // its first shot is already loaded as the frog's ball.
         EXPECT_EQ(b.GetGun()->GetLazerCount(), 3);
       }},
      {Fayn::PowerType_Lightning,
       50,
       90,
       -1,
       {"LIGHTNING!@50,50"},
       [](Fayn::Board& b) { EXPECT_TRUE(b.GetGun()->LightningMode()); }},
      {Fayn::PowerType_Multiplier, 50, 90, Fayn::SOUND_MULT_ACTIVATED, {}, {}},
      {PowerType(5), 50, 90, -1, {}, {}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(int(c.mType));
    // A fresh frog for each case, since the tri-shot, laser and lightning modes would otherwise
    // carry over into the next one.
    NewGun(400, 300, 0, 1);
    mBoard->mBonusTexts.clear();
    const int aBefore = c.mSound >= 0 ? Plays(c.mSound) : 0;
    mBoard->ActivatePower(c.mType, 2, c.x, c.y);
    EXPECT_EQ(Texts(), c.mTexts);
    if (c.mSound >= 0) {
      EXPECT_EQ(Plays(c.mSound), aBefore + 1);
    }
    if (c.mCheck) c.mCheck(*mBoard);
    // Ends the accuracy before the next case. Left running with 2000 updates, it would be put
    // aside by the tri-shot that follows and blur what that case shows.
    mBoard->DoAccuracy(false);
  }
}

// A frog mode puts the accuracy aside only when more than 300 is left on its timer. With 1500
// left, 1500 is held, the running timer is cut to 300 and accuracy goes off; with exactly 300
// left, nothing is held and accuracy stays on. Slow is no frog mode and leaves 1500 untouched.
TEST_F(BoardPowerUpsTest, FrogModeTakesOverTheAccuracyAndKeepsItsTimeAside) {
  struct Case {
    PowerType mType;
    int mTimer;
    int mHeld, mTimerAfter;
    bool mAccuracyOn;
  };
  const std::vector<Case> aCases = {
      {Fayn::PowerType_TriShot, 301, 301, 300, false},   {Fayn::PowerType_Laser, 1500, 1500, 300, false},
      {Fayn::PowerType_Lightning, 301, 301, 300, false}, {Fayn::PowerType_TriShot, 300, 0, 300, true},
      {Fayn::PowerType_Slow, 1500, 0, 1500, true},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::to_string(int(c.mType)) + " with " + std::to_string(c.mTimer));
    NewGun(400, 300, 0, 1);
    mBoard->mHeldAccuracyTimer = 0;
    mBoard->mAccuracyTimer = 2000;
    mBoard->DoAccuracy(true);
    // Set after accuracy is switched on, so the case starts with accuracy truly running and just
    // this much time left.
    mBoard->mAccuracyTimer = c.mTimer;
    mBoard->ActivatePower(c.mType, 0, 100, 100);
    EXPECT_EQ(mBoard->mHeldAccuracyTimer, c.mHeld);
    EXPECT_EQ(mBoard->mAccuracyTimer, c.mTimerAfter);
    EXPECT_EQ(mBoard->mAccuracyOn, c.mAccuracyOn);
    mBoard->DoAccuracy(false);
  }

  // Accuracy taken while the laser frog has shots waits whole.
  NewGun(400, 300, 0, 1);
  // The loop's last DoAccuracy(false) has left the running timer at 0. The 0 expected below
  // therefore means that accuracy did not start, and the unchanged shot speed of 8 confirms it.
  mBoard->mHeldAccuracyTimer = 0;
  mBoard->ActivatePower(Fayn::PowerType_Laser, 0, 100, 100);
  mBoard->ActivatePower(Fayn::PowerType_Accuracy, 0, 100, 100);
  EXPECT_EQ(mBoard->mHeldAccuracyTimer, 2000);
  EXPECT_EQ(mBoard->mAccuracyTimer, 0);
  EXPECT_EQ(mBoard->GetGun()->mShotSpeed, 8.0f);
}

TEST_F(BoardPowerUpsTest, AccuracyOffDropsTheGuideBallAndRestoresTheShotSpeed) {
  // A speed other than the 8 seen in the test above, so the value restored at the end has to come
  // from the level and not from a fixed default.
  PlayLevel().mFireSpeed = 11.0f;
  mBoard->mAccuracyTimer = 2000;
  mBoard->DoAccuracy(true);
  Fayn::Ball aGuide;
  aGuide.mIsGuideBall = true;
  // The board only points at this local ball. Switching accuracy off must clear both the ball's
  // flag and the board's pointer, which would otherwise dangle once the test returns.
  mBoard->mGuideBall = &aGuide;
  mBoard->DoAccuracy(false);
  EXPECT_FALSE(aGuide.mIsGuideBall);
  EXPECT_EQ(mBoard->mGuideBall, nullptr);
  EXPECT_EQ(mBoard->mAccuracyTimer, 0);
  EXPECT_FALSE(mBoard->mGuideOn || mBoard->mAccuracyOn || mBoard->mGuideDirty[0] || mBoard->mGuideDirty[1]);
  EXPECT_EQ(mBoard->GetGun()->mShotSpeed, 11.0f);
}

TEST_F(BoardPowerUpsTest, SecondDazedNeitherRestartsNorExtendsTheFirst) {
  Fayn::Gun& aGun = *mBoard->GetGun();
  mBoard->SetHallucinateTimer(500);
  EXPECT_EQ(mBoard->GetHallucinateTimer(), 500);
  EXPECT_EQ(Fayn::FaynStringToString(aGun.mHallucinationText.GetString()), "Dazed!");
  // The text sits 30 left of and 70 above the frog: (400, 300) gives (370, 230). Its rise speed
  // and fade rate are zero, so it neither drifts nor fades by itself.
  EXPECT_EQ(aGun.mHallucinationText.GetX(), 370.0f);
  EXPECT_EQ(aGun.mHallucinationText.GetY(), 230.0f);
  EXPECT_EQ(aGun.mHallucinationText.mRiseSpeed, 0.0f);
  EXPECT_EQ(aGun.mHallucinationText.mAlphaDecRate, 0.0f);
  EXPECT_EQ(Plays(Fayn::SOUND_MINDWARP1), 1);

  // Moving the frog makes a restart visible: a text placed anew would be at x 70, not 370, and the
  // timer would read 900 instead of 120.
  aGun.SetPos(100, 100);
  mBoard->mHallucinateTimer = 120;  // partly run
  mBoard->SetHallucinateTimer(900);
  EXPECT_EQ(mBoard->GetHallucinateTimer(), 120);
  EXPECT_EQ(aGun.mHallucinationText.GetX(), 370.0f);
  EXPECT_EQ(Plays(Fayn::SOUND_MINDWARP1), 1);

  // A boss's death ends it; the next one starts afresh where the frog is.
  mBoard->SetHallucinateTimer(0);
  EXPECT_EQ(mBoard->GetHallucinateTimer(), 0);
  mBoard->SetHallucinateTimer(300);
  EXPECT_EQ(mBoard->GetHallucinateTimer(), 300);
  EXPECT_EQ(aGun.mHallucinationText.GetX(), 70.0f);
}

// Starts at 10 so that the first ball reaches 11, which reports the achievement, and the second
// reaches 12, which must not report it again.
TEST_F(BoardPowerUpsTest, MultiplierBallRaisesTheMultiplierAndReportsElevenOnce) {
  mBoard->mScoreMultiplier = 10;
  auto aFirst = PowerBall(Fayn::PowerType_Multiplier);
  auto aSecond = PowerBall(Fayn::PowerType_Multiplier);
  mBoard->MultiplierBallAdded(aFirst.get());
  ASSERT_EQ(mBoard->mMultiplierBallEffects.size(), 1u);
  // A value other than 0, so that the 0 expected after the activation proves the timer was reset.
  mBoard->mMultTextTimer = 40;

  mBoard->ActivatePower(aFirst.get());
  EXPECT_EQ(mBoard->mScoreMultiplier, 11);
  EXPECT_EQ(mGame->mAchievements, std::vector<std::string>({"score_mult_11x"}));
  // The effect made when the ball spawned is the one that bursts, and it lets go of the ball.
  ASSERT_EQ(mBoard->mMultiplierBallEffects.size(), 1u);
  EXPECT_NE(mBoard->mMultiplierBallEffects.front()->mTriggered, nullptr);
  EXPECT_EQ(mBoard->mMultiplierBallEffects.front()->GetBall(), nullptr);
  EXPECT_EQ(mBoard->mScore, 100);  // the level file's "MultBallPoints"
  EXPECT_EQ(mBoard->mMultTextTimer, 0);
  EXPECT_EQ(mBoard->mGauntletTimeLeftAlpha, 255.0f);
  EXPECT_EQ(Texts(), std::vector<std::string>({"11x MULTIPLIER ACTIVE!@400,300"}));
  EXPECT_EQ(mBoard->mBonusTexts.front().mGivenScale, 2.0f);
  EXPECT_TRUE(mGame->mSoundPlayer->HasLoopingSound(Fayn::SOUND_NEW_MULT_LOOP));

  // A ball the board was not told of gets its own effect.
  mBoard->ActivatePower(aSecond.get());
  EXPECT_EQ(mBoard->mScoreMultiplier, 12);
  EXPECT_EQ(mGame->mAchievements.size(), 1u);
  EXPECT_EQ(mBoard->mMultiplierBallEffects.size(), 2u);
  // Each ball adds a flat 100: the multiplier, by now 11 and then 12, is not applied to these
  // points.
  EXPECT_EQ(mBoard->mScore, 200);
}

TEST_F(BoardPowerUpsTest, ActivatedPowersAreCountedButNotMultipliers) {
  for (PowerType aType : {Fayn::PowerType_Slow, Fayn::PowerType_Bomb, Fayn::PowerType_Multiplier}) {
    auto aBall = PowerBall(aType);
    mBoard->ActivatePower(aBall.get());
  }
  // The counters are indexed by the power type itself, so the multiplier has an entry too, and it
  // has to stay at 0.
  EXPECT_EQ(mProfile.mAdvStats.mPowerupsActivated[Fayn::PowerType_Slow], 1);
  EXPECT_EQ(mProfile.mAdvStats.mPowerupsActivated[Fayn::PowerType_Bomb], 1);
  EXPECT_EQ(mProfile.mAdvStats.mPowerupsActivated[Fayn::PowerType_Multiplier], 0);
}

TEST_F(BoardPowerUpsTest, BombOnTheTreasureCountsAndReportsFromTheEighthHit) {
  Fayn::TreasurePoint aSpot;
  aSpot.mX = 300;
  aSpot.mY = 200;
  mBoard->mTreasurePoint = &aSpot;
  // Five earlier hits put the threshold within reach: the two hits below make 7 and report
  // nothing, and the next two make 8 and 9 and report once each.
  mProfile.mFruitBombed = 5;
  // 107.99 units away hits; 108 does not.
  mBoard->ActivatePower(Fayn::PowerType_Bomb, 0, 300 + 108, 200);
  EXPECT_EQ(mProfile.mFruitBombed, 5);
  mBoard->ActivatePower(Fayn::PowerType_Bomb, 0, 300 + 107, 200);
  // The same distance along the other axis, so the reach is checked vertically as well as
  // horizontally.
  mBoard->ActivatePower(Fayn::PowerType_Bomb, 0, 300, 200 - 107);
  EXPECT_EQ(mProfile.mFruitBombed, 7);
  EXPECT_TRUE(mGame->mAchievements.empty());
  // Still bursting from an earlier hit makes no difference.
  mBoard->mTreasureHit = true;
  mBoard->ActivatePower(Fayn::PowerType_Bomb, 0, 290, 210);
  mBoard->ActivatePower(Fayn::PowerType_Bomb, 0, 290, 210);
  EXPECT_EQ(mProfile.mFruitBombed, 9);
  EXPECT_EQ(mGame->mAchievements, std::vector<std::string>({"fruit_bomb_8x", "fruit_bomb_8x"}));
  // The only texts are the treasure's own, one a hit, at the spot.
  const std::vector<std::string> aTexts = Texts();
  // Four hits, four texts: the miss at 108 adds none, and the bomb has no text of its own.
  EXPECT_EQ(aTexts.size(), 4u);
  for (const std::string& aText : aTexts) {
    EXPECT_EQ(aText.rfind("BONUS! +", 0), 0u) << aText;
    EXPECT_TRUE(aText.ends_with("@300,200")) << aText;
  }

  // Without a treasure point a bomb on the same spot counts nothing. This also drops the board's
  // pointer to the local aSpot before it goes out of scope.
  mBoard->mTreasurePoint = nullptr;
  mBoard->ActivatePower(Fayn::PowerType_Bomb, 0, 300, 200);
  EXPECT_EQ(mProfile.mFruitBombed, 9);
}

TEST_F(BoardPowerUpsTest, MultiplierEndFliesTheTextToTheScore) {
  struct Case {
    int mGameState;
    int mEndDelay;
    int mDelay;
  };
  // The text waits 1 update in normal play, but 75 when the level is being lost (state 2) or an
  // end delay is set. The flight adds 35, so from state count 40 it ends at 76 or at 150.
  for (const Case& c : std::vector<Case>{{1, 0, 1}, {2, 0, 75}, {1, 350, 75}}) {
    SCOPED_TRACE(c.mGameState * 1000 + c.mEndDelay);
    // The frog stands left of the middle, so the starting x of 100 expected below can only be the
    // frog's and not the board's centre.
    NewGun(100, 300, 0, 1);
    mBoard->mGameState = c.mGameState;
    mBoard->mGauntletEndDelay = c.mEndDelay;
    mBoard->mStateCount = 40;
    mBoard->mMultBlink = false;
    mBoard->GauntletMultiplierEnded();
    EXPECT_TRUE(mBoard->mMultBlink);
    EXPECT_EQ(mBoard->mMultTextTimer, c.mDelay);
    EXPECT_EQ(mBoard->mMultTextEndCount, 40 + c.mDelay + 35);
    EXPECT_EQ(mBoard->mMultTextX, 100);
    EXPECT_EQ(mBoard->mMultTextY, 300);
    // Steps truncated as integers: (370 - 100) / 35 and -300 / 35.
    EXPECT_EQ(mBoard->mMultTextDX, 7.0f);
    // Truncation makes the flight fall short: 35 steps of 7 and -8 cover 245 and -280, which takes
    // the text from (100, 300) to (345, 20) rather than to (370, 0).
    EXPECT_EQ(mBoard->mMultTextDY, -8.0f);
  }

  // The multiplier's loop fades out.
  auto aBall = PowerBall(Fayn::PowerType_Multiplier);
  mBoard->ActivatePower(aBall.get());
  mBoard->GauntletMultiplierEnded();
  EXPECT_TRUE(mGame->mSoundPlayer->IsFadingOut(Fayn::SOUND_NEW_MULT_LOOP));
  // A new multiplier fades it back in.
  mBoard->ActivatePower(aBall.get());
  EXPECT_FALSE(mGame->mSoundPlayer->IsFadingOut(Fayn::SOUND_NEW_MULT_LOOP));
}

TEST_F(BoardPowerUpsTest, SuckModeEmptiesTheFrog) {
  Fayn::Gun& aGun = *mBoard->GetGun();
  // Puts the frog into cannon mode first, so the test shows that suck mode ends that mode as well
  // as removing both balls.
  aGun.SetCannonCount(3, false, 0, -100.0f);
  mBoard->SetSuckMode(true);
  EXPECT_TRUE(Fayn::gSuckMode);
  EXPECT_EQ(aGun.GetBullet(), nullptr);
  EXPECT_EQ(aGun.GetNextBullet(), nullptr);
  EXPECT_FALSE(aGun.CannonMode());
  // The flag is a global that outlives the board, so the test has to switch it back off for those
  // that follow.
  mBoard->SetSuckMode(false);
  EXPECT_FALSE(Fayn::gSuckMode);
}

// One play update as far as the clean-up sees it: the colours counted afresh, the frog's balls added,
// then the clean-up step.
TEST_F(BoardPowerUpsTest, SuckModeCleanUpExplodesTheBalls48UpdatesAfterItIsFirstSeen) {
  // The clean-up starts only when no colour has three balls, counting chain and frog together.
  // Chain {0, 1, 1} with frog {0, 2} gives 2, 2 and 1, so the balls explode 48 updates after the
  // bar is full: 1 + 48 = 49, or 10 + 48 = 58. Frog {1, 2} makes three of colour 1, a match is
  // still possible, and nothing explodes.
  struct Case {
    const char* mName;
    bool mSuckMode;
    bool mEndless;
    std::vector<int> mFrog;  // the frog's two colours
    int mBarFullAt;          // the update at which the bar fills
    int mExplodeAt;          // -1 never
  };
  // On the board: one blue, two yellow.
  const std::vector<Case> aCases = {
      {"frog's balls make two blue", true, false, {0, 2}, 1, 49},
      {"seen once the bar fills", true, false, {0, 2}, 10, 58},
      {"frog's balls make a third yellow", true, false, {1, 2}, 1, -1},
      {"endless level", true, true, {0, 2}, 1, -1},
      {"no suck mode", false, false, {0, 2}, 1, -1},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    // A new board for each case, so neither a started countdown nor exploding balls carry over.
    NewBoard();
    mBoard->Resize(0, 0, 800, 600);
    Fayn::CurveMgr& aCurve = AddCurve(PlainTuning(), ScreenPath(1000));
    StartCurves();
    PlaceChain(aCurve, 400, 3, 32, {0, 1, 1});
    NewGun(400, 300, 0, 1);
    mBoard->SetSuckMode(c.mSuckMode);
    mBoard->mEndless = c.mEndless;
    Fayn::Gun& aGun = *mBoard->GetGun();
    // A frog that needs balls gets the case's two colours instead of drawn ones, because those
    // colours decide whether a match remains.
    if (aGun.NeedsReload()) {
      aGun.EmptyBullets(false);
      aGun.Reload(c.mFrog[0], false, Fayn::PowerType_None);
      aGun.Reload(c.mFrog[1], false, Fayn::PowerType_None);
    }
    int anExplodedAt = -1;
    int anExplosions = 0;
    // 150 updates leave room for a second countdown after the first burst at 49 or 58, so a
    // clean-up that wrongly repeated would be noticed.
    for (int anUpdate = 1; anUpdate <= 150; ++anUpdate) {
      PlayLevel().mVimuAchieved = anUpdate >= c.mBarFullAt;
      // The order matters: the map is emptied, the chain counted, the frog's balls added by
      // CheckReload, and only then read by UpdateSuckMode. Without the reset the counts would pile
      // up, and the two yellow balls would read as four on the second update.
      mBoard->ResetBallColorMap();
      for (Fayn::Ball* aBall : aCurve.mBallList) ++mBoard->mBallColorMap[aBall->GetColorType()];
      mBoard->CheckReload();
      // Read just before the step, so only an explosion started by UpdateSuckMode itself is
      // counted for this update.
      const int aBefore = Plays(Fayn::SOUND_EXPLODE);
      mBoard->UpdateSuckMode();
      if (Plays(Fayn::SOUND_EXPLODE) > aBefore) {
        ++anExplosions;
        if (anExplodedAt == -1) anExplodedAt = anUpdate;
      }
    }
    EXPECT_EQ(anExplodedAt, c.mExplodeAt);
    EXPECT_EQ(anExplosions, c.mExplodeAt == -1 ? 0 : 1);
    if (c.mExplodeAt != -1) {
      // The curve is not updated here, so the balls are still in its list and each can be checked
      // for having been set off.
      for (Fayn::Ball* aBall : aCurve.mBallList) EXPECT_TRUE(aBall->GetIsExploding());
    }
  }
}

}  // namespace
