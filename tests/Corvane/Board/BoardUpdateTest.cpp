// The board's frame update: the gates that hold the game, the pause, the power effects it retires, the
// level transition's look-ahead and the tutorial hints.
#include "Support/PlayfieldFixture.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuTip.h"

#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <gtest/gtest.h>

namespace {

// Records the aiming calls a pause's end makes.
class MouseRecordingBoard : public Fayn::Board {
 public:
  using Fayn::Board::Board;
  // Only the coordinates are kept. The base handler is not called, so a test can count the aiming
  // calls without the board reacting to them.
  void MouseMove(int x, int y) override { mMoves.emplace_back(x, y); }
  std::vector<std::pair<int, int>> mMoves;
};

// An effect that finishes after a set number of updates.
class CountedEffect : public Fayn::PowerEffect {
 public:
  // The count lives in an int owned by the test, not in the effect, so it can still be read after
  // the board has dropped the effect from its list.
  CountedEffect(int theLife, int* theUpdates) : PowerEffect(0, 0), mLife(theLife), mUpdates(theUpdates) {}
  void Update() override { ++*mUpdates; }
  bool IsDone() const override { return *mUpdates >= mLife; }
  int mLife;
  int* mUpdates;
};

class BoardUpdateTest : public PlayfieldTest {
 protected:
  // An inited board playing the fixture's first level.
  Fayn::Board& PlayingBoard() {
    Fayn::Board& b = NewInitedBoard();
    Fayn::Level& aLevel = CopyFixtureLevel("plain");
    aLevel.StartLevel(b.mSoundscapeMgr, false, false);
    b.mGameState = 1;
    // Cleared after StartLevel so that the expected counts in the tests start from zero.
    b.mStateCount = 0;
    return b;
  }
};

TEST_F(BoardUpdateTest, GatesDecideWhatRuns) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::Board&)> mSetup;
    int mStateCount;  // after three updates
    int mFramesPlayed;
    int mPauseFade;
  };
  // Declared outside the case loop because the map cases store its address in the application. It
  // has to outlive every update made with it.
  Fayn::MapScreen aMap;
  const std::vector<Case> aCases = {
      {"playing", [](Fayn::Board&) {}, 3, 3, 0},
      {"paused: only the fade counts, up to 51",
       [](Fayn::Board& b) {
         b.mPauseCount = 1;
         // Three updates from 49 would reach 52, so an expected 51 shows the cap and not just the
         // counting.
         b.mPauseFadeCount = 49;
       },
       0, 0, 51},
      {"blocking tip",
       [](Fayn::Board& b) {
         b.mTips.push_back(new Fayn::VimuTip(L"t", 0, 0, Fayn::TRect<int>(0, 0, 9, 9), 1));
       },
       0, 0, 0},
      {"non-blocking tip",
       [](Fayn::Board& b) {
         b.mTips.push_back(new Fayn::VimuTip(L"t", 0, 0, Fayn::TRect<int>(0, 0, 9, 9), 8));
         b.mTips.back()->mPausesPlay = false;
       },
       3, 3, 0},
      {"challenge help shown",
       [](Fayn::Board& b) { b.mChallengeHelp = reinterpret_cast<Fayn::ChallengeHelp*>(&b); }, 0, 0, 0},
      {"draws owed before the deferred end", [](Fayn::Board& b) { b.mDeferredEndGameDraws = 2; }, 0, 0, 0},
      {"boss intro holds the state count", [](Fayn::Board& b) { b.mGameState = 11; }, 0, 3, 0},
      {"the application's map standing still over the game",
       [this, &aMap](Fayn::Board&) {
         aMap.mDirty = false;
         mGame->mMapScreen = &aMap;
       },
       0, 0, 0},
      {"the application's map moving this update",
       [this, &aMap](Fayn::Board&) {
         aMap.mDirty = true;
         mGame->mMapScreen = &aMap;
       },
       3, 3, 0},
  };
  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mName);
    Fayn::Board& b = PlayingBoard();
    // This counter belongs to the application, not to the board, so it would carry over from the
    // previous case.
    mGame->mFramesPlayed = 0;
    aCase.mSetup(b);
    for (int i = 0; i < 3; ++i) b.Update();
    EXPECT_EQ(b.mStateCount, aCase.mStateCount);
    EXPECT_EQ(mGame->mFramesPlayed, aCase.mFramesPlayed);
    EXPECT_EQ(b.mPauseFadeCount, aCase.mPauseFade);
    // A tip is updated on each of the three frames even when it blocks the game. The play-start
    // count follows the state count: 0 under a blocking tip, 3 under one that lets play go on.
    if (!b.mTips.empty()) {
      EXPECT_EQ(b.mTips.front()->mUpdateCnt, 3);
      EXPECT_EQ(b.mPlayStartCount, aCase.mStateCount);
    }
    // The help pointer is really the board's own address and only has to be non-null. It must be
    // cleared before anything treats it as a real object, and the map pointer is dropped so the
    // next case starts without one.
    b.mChallengeHelp = nullptr;
    mGame->mMapScreen = nullptr;
  }
}

TEST_F(BoardUpdateTest, DeferredEndGameHandsTheBoardOver) {
  Fayn::Board& b = PlayingBoard();
  b.mDeferredEndGame = true;
  b.Update();
  // The board can still be read here, although the application has already let go of it, because
  // its deletion waits for the safe-delete list.
  EXPECT_FALSE(b.mDeferredEndGame);
  EXPECT_TRUE(b.mShutdownSaveDone);
  EXPECT_EQ(mGame->mBoard, nullptr);
  // The application's deferred deletion frees it.
  mGame->ProcessSafeDeleteList();
  // The board is freed by now, so the fixture must not keep a pointer to it.
  mBoard = nullptr;
}

TEST_F(BoardUpdateTest, ChallengeEndDrainsTheMultiplierFasterEachUpdate) {
  Fayn::Board& b = PlayingBoard();
  b.mGauntletMode = true;
  b.mGauntletEnded = true;
  b.mGauntletEndDelay = 5;
  b.mGauntletTimeLeftAlpha = 600;
  // Far more than the 1 + 2 + 3 + 4 = 10 drained below, so the timer never reaches zero and cuts a
  // step short.
  b.mLevel->mMultTimer = 1000;
  b.mGameState = 2;
  std::vector<int> aDrains;
  for (int i = 0; i < 4; ++i) {
    const int aBefore = b.mLevel->mMultTimer;
    b.Update();
    aDrains.push_back(aBefore - b.mLevel->mMultTimer);
  }
  EXPECT_EQ(aDrains, (std::vector<int>{1, 2, 3, 4}));
  // The losing handler did not run: the state count moved, the state stands.
  EXPECT_EQ(b.mGameState, 2);
}

TEST_F(BoardUpdateTest, NestedPauseMutesUntilTheLastUnpauseThenAimsOnce) {
  auto* b = new MouseRecordingBoard(mGame, -1);
  delete mGame->mBoard;
  // The application and the fixture both point at the board, so both must be switched to the
  // replacement after the old one is deleted.
  mGame->mBoard = mBoard = b;
  mGame->mWidgetManager->mLastMouseX = 123;
  mGame->mWidgetManager->mLastMouseY = 45;
  mGame->mSoundPlayer->Loop(Fayn::SOUND_ROLLING, 1.0f);
  // Stops the test here if no sound started, since back() on an empty list is undefined.
  ASSERT_FALSE(mSounds->mInstances.empty());
  Fayn::SoundInstance& aLoop = *mSounds->mInstances.back();

  // Pauses nest: two pauses and one unpause leave one outstanding, so the board stays paused, the
  // loop stays silent and no aiming call is made yet.
  b->Pause(true, false);
  b->Pause(true, false);
  b->Pause(false, false);
  EXPECT_TRUE(b->IsPaused());
  EXPECT_EQ(aLoop.GetVolume(), 0.0);
  EXPECT_TRUE(b->mMoves.empty());

  b->Pause(false, false);
  EXPECT_FALSE(b->IsPaused());
  EXPECT_EQ(aLoop.GetVolume(), 1.0);
  // Exactly one call, carrying the widget manager's last mouse position.
  EXPECT_EQ(b->mMoves, (std::vector<std::pair<int, int>>{{123, 45}}));

  // An unpause with nothing to match leaves the counts at 0; a pause while a tip waits is refused.
  b->Pause(false, true);
  EXPECT_EQ(b->mPauseCount, 0);
  EXPECT_EQ(b->mDialogPauseCount, 0);
  b->mTips.push_back(new Fayn::VimuTip(L"t", 0, 0, Fayn::TRect<int>(0, 0, 9, 9), 1));
  b->Pause(true, true);
  EXPECT_FALSE(b->IsPaused());
  EXPECT_EQ(b->mDialogPauseCount, 0);
}

TEST_F(BoardUpdateTest, FinishedPowerEffectsGoWithoutSkippingTheNext) {
  Fayn::Board& b = PlayingBoard();
  int aFirst = 0, aSecond = 0, aThird = 0;
  b.mPowerEffects.push_back(new CountedEffect(1, &aFirst));
  b.mPowerEffects.push_back(new CountedEffect(1, &aSecond));
  b.mPowerEffects.push_back(new CountedEffect(3, &aThird));
  // The first two effects are neighbours and finish in the same update. If removing one stepped
  // over the next, the second count would stay 0 and two effects would remain.
  b.Update();
  EXPECT_EQ(aFirst, 1);
  EXPECT_EQ(aSecond, 1);
  EXPECT_EQ(aThird, 1);
  ASSERT_EQ(b.mPowerEffects.size(), 1u);
  b.Update();
  b.Update();
  EXPECT_EQ(aThird, 3);
  EXPECT_TRUE(b.mPowerEffects.empty());
}

TEST_F(BoardUpdateTest, TransitionPreloadsTheNextLevelOnlyWhenThereIsOne) {
  for (const bool aLast : {false, true}) {
    SCOPED_TRACE(aLast ? "after the last level" : "a level follows");
    Fayn::Board& b = PlayingBoard();
    // The number works as the zero-based index of the level to come: 1 has to preload the level at
    // index 1, while the size of the list is one past its end.
    b.mLevelNum = aLast ? int(mGame->mLevelMgr->mLevels.size()) : 1;
    Fayn::Image* aBkg = b.mLevelBkg;
    b.mLevelTransition = new Fayn::LevelTransition(-1, false);
    // Until the bamboo has covered the screen and begun to open.
    for (int n = 0; n < 1000 && b.mLevelTransition->GetState() < 2; ++n) b.Update();
    // The loop above gives up after 1000 updates, so a transition that never opens fails here
    // instead of hanging the test.
    ASSERT_EQ(b.mLevelTransition->GetState(), 2);
    if (aLast) {
      EXPECT_EQ(b.mNextLevel, nullptr);
      EXPECT_EQ(b.mLevelBkg, aBkg);
    } else {
      ASSERT_NE(b.mNextLevel, nullptr);
      EXPECT_EQ(b.mNextLevel->mId, mGame->mLevelMgr->GetLevelId(1));
    }
  }
}

TEST_F(BoardUpdateTest, TutorialHintsNeedTheirHoleAndFruitPoint) {
  Fayn::UserProfile aProfile;
  // The application holds a plain pointer to this local, so it is reset at the end of the test,
  // before the profile goes out of scope.
  mGame->mProfile = &aProfile;
  struct Case {
    const char* mName;
    int mNumInZone;
    int mLosses;
    bool mPoint;
    int mHint;  // queued, 0 none
  };
  for (const Case& aCase : {Case{"fruit without a point", 2, 0, false, 0}, Case{"fruit", 2, 0, true, 16},
                            Case{"skull pit without a hole", 3, 1, false, 0}}) {
    SCOPED_TRACE(aCase.mName);
    Fayn::Board& b = PlayingBoard();
    Fayn::Level& aLevel = *b.mLevel;
    aLevel.mZone = 1;
    aLevel.mNumInZone = aCase.mNumInZone;
    aLevel.mNumGunPoints = 1;
    aLevel.SkipInitialPathHilite();
    aLevel.mTreasurePoints.clear();
    if (aCase.mPoint) aLevel.mTreasurePoints.push_back(Fayn::TreasurePoint{300, 200, {}});
    // Every case runs without holes, which is what keeps the skull pit hint back. The fruit hint
    // needs only its point.
    if (aLevel.mHoleMgr != nullptr) aLevel.mHoleMgr->mNumHoles = 0;
    // The profile is shared by all the cases, so the losses are written each time, zero included.
    aProfile.GetAdvModeVars()->mLevelLosses = aCase.mLosses;
    b.Update();
    if (aCase.mHint == 0) {
      EXPECT_TRUE(b.mTips.empty());
    } else {
      ASSERT_EQ(b.mTips.size(), 1u);
      EXPECT_EQ(b.mTips.front()->mHintId, aCase.mHint);
      // The hint does not pause the game as a blocking tip does, yet the board still marks play as
      // held.
      EXPECT_FALSE(b.mTips.front()->mPausesPlay);
      EXPECT_TRUE(b.mPlayHeld);
    }
  }
  mGame->mProfile = nullptr;
}

}  // namespace
