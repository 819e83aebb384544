// The board's input: the frog's aiming, the click gates, swapping and firing, keys and the board's buttons.
#include "Support/PlayfieldFixture.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Bosses/BossRecords.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Map/LTSmokeParticle.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Screens/Credits.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Records the mouse calls that reach it.
class InputRecordingBoard : public Fayn::Board {
 public:
  using Fayn::Board::Board;
  // Neither mouse override calls the base class, so a recorded event leaves the frog and the
  // board's state alone. Moves and presses share one list, which lets a test compare their order
  // as well as their coordinates.
  void MouseMove(int x, int y) override {
    mCalls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseDown(int x, int y, int theClickCount) override {
    mCalls.push_back("down " + std::to_string(x) + "," + std::to_string(y) + " " +
                     std::to_string(theClickCount));
  }
  std::vector<std::string> mCalls;
};

// Two angles are the same direction.
bool SameDirection(float a, float b) { return std::fabs(std::remainder(a - b, 6.28318f)) < 1e-4f; }

// Playing() puts a new board behind mBoard, so a pointer or reference taken from Gun() or Level()
// must not be kept across it. The accessors read mBoard at every call and therefore follow the
// current board. Most state is then set directly on the board, the level and the frog, and the
// input is sent afterwards.
class BoardInputTest : public ChainScenarioTest {
 protected:
  // The hint ids are single bits, so the five together make 31. ShowTip relies on this when it
  // clears one hint with a mask.
  static constexpr int kAllHints = 1 | 2 | 4 | 8 | 16;

  void SetUp() override {
    ChainScenarioTest::SetUp();
    // The manager comes first because the profile is obtained from it.
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    // No tutorial tip unless a test puts one up.
    mGame->mProfile->mSeenHints = kAllHints;
  }

  // An inited board playing the fixture level, its chains rolling in, the frog on its first pad holding
  // a blue ball and a yellow one, past the updates in which clicks are ignored.
  Fayn::Board& Playing(const std::string& theId = "plain") {
    // The sound player forgets what the last case played.
    for (int i = 0; i < 10; ++i) mGame->mSoundPlayer->Update();
    // The order matters: the level needs an inited board, and the pad, the frog's place and the
    // loaded balls are set after the waiting updates, so nothing those updates do to them is left
    // when a test begins.
    NewInitedBoard();
    StartBoardLevel(theId);
    // Past the opening light, in which the frog shows off its pads.
    Level().SkipInitialPathHilite();
    mBoard->mGameState = 1;
    // With this flag false a click would only skip the opening and not fire, as the opening-skip
    // test below shows.
    Fayn::gAddBalls = true;
    UpdateUntilClicksTaken();
    // The pad index and the frog's position are set together: hopping and pointer tests compare
    // against pad 0, and a frog standing elsewhere would make their expected places wrong.
    Level().mCurGunPoint = 0;
    Gun().SetPos(Level().mGunPointX[0], Level().mGunPointY[0]);
    LoadFrog(0, 1);
    return *mBoard;
  }

  // After the frog is emptied, the first reload gives the ball to be fired and the second the one
  // waiting behind it. LoadFrog(0, 1) leaves LoadedColor() at 0 and the next bullet at 1, so a
  // swap shows up as LoadedColor() turning to 1.
  void LoadFrog(int theLoaded, int theNext) {
    Fayn::Gun& aGun = Gun();
    aGun.EmptyBullets(false);
    aGun.Reload(theLoaded, false, Fayn::PowerType_None);
    aGun.Reload(theNext, false, Fayn::PowerType_None);
  }

  Fayn::Gun& Gun() { return *mBoard->mGun; }
  Fayn::Level& Level() { return *mBoard->mLevel; }
  // The count belongs to the level's statistics and starts at zero with each board from Playing(),
  // which is why tests compare it with 0 or 1 directly and not with an earlier reading.
  int ShotsFired() const { return mBoard->mLevelStats.mNumShotsFired; }
  // An empty frog gives -1, since 0 is already a ball colour.
  int LoadedColor() { return Gun().GetBullet() != nullptr ? Gun().GetBullet()->GetColorType() : -1; }

  // A click-to-dismiss tip of the hint id in front, shown for theUpdates updates.
  Fayn::VimuTip* ShowTip(int theHintId, int theUpdates) {
    // The tip's age is written straight into its update counter, so no board update has to run.
    // The play hold and the unseen hint are set by hand too, so that a dismissal can be seen to
    // undo both. For hint 2 the seen bits become 31 & ~2 = 29.
    auto* aTip = new Fayn::VimuTip(L"tip", 0, 0, Fayn::TRect<int>(0, 0, 10, 10), theHintId);
    aTip->mUpdateCnt = theUpdates;
    mBoard->mTips.push_front(aTip);
    mBoard->mPlayHeld = true;
    mGame->mProfile->mSeenHints = kAllHints & ~theHintId;
    return aTip;
  }

  // The frog's aim set at once, as if it had turned there.
  void AimFrog(float theAngle) {
    Gun().mAngle = theAngle;
    Gun().mDestAngle = theAngle;
  }

  // A horizontal track from x theLeft, theWidth wide, at y 500; the frog's centre at theFrogX on it.
  void UseHorizontalTrack(int theLeft, int theWidth, int theFrogX, bool theEdgeRotate) {
    // The track's left end is stored in pad 0 and its right end follows from the width: 100 and
    // 400 give a track from 100 to 500. Pad 0 must be the current one, and the frog is placed
    // last, at a spot that may differ from the pad.
    Level().mGunType = 1;
    Level().mGunPointX[0] = theLeft;
    Level().mGunPointY[0] = 500;
    Level().mCurGunPoint = 0;
    Level().mGunMoveWidth = theWidth;
    Level().mEdgeRotate = theEdgeRotate;
    Gun().SetPos(theFrogX, 500);
  }

  // Steps the frog until its hop or glide has arrived.
  void SettleFrog() {
    // Only the frog is stepped, so the board's update count and the chains stand still meanwhile.
    // The limit of 1000 steps ends the loop if the frog does not arrive.
    for (int i = 0; i < 1000 && Gun().IsMovingToDest(); ++i) Gun().Update();
  }

  // The characters go to whichever widget has the key focus, so FocusBoard() has to be called
  // first, and again after Playing() has built another board.
  void TypeText(const std::wstring& theText) {
    for (wchar_t c : theText) mGame->mWidgetManager->KeyChar(c);
  }

  // The board's key focus, as the widget manager routes typed keys.
  void FocusBoard() {
    AttachBoard();
    mGame->mWidgetManager->SetFocus(mBoard);
  }
};

TEST_F(BoardInputTest, FixtureRoutesMovesClicksAndUpdatesThroughTheManager) {
  // The board from the base set-up is replaced by hand, and the game's pointer and the fixture's
  // are changed together so that neither is left on the deleted one.
  delete mBoard;
  auto* aBoard = new InputRecordingBoard(mGame, -1);
  mGame->mBoard = mBoard = aBoard;
  // A click made this way is a move followed by a press at the same point, so the pointer's
  // position is known to the board before the press arrives. The count of -1, a right click,
  // passes through unchanged.
  ClickAt(120, 340, -1);
  EXPECT_EQ(aBoard->mCalls, (std::vector<std::string>{"move 120,340", "down 120,340 -1"}));
  UpdateUntilClicksTaken();
  // The ten updates are what lets a click through: the gate cases below have the ninth update
  // refused and the tenth accepted.
  EXPECT_EQ(aBoard->mUpdateCount, 10);
  UpdateBoard(2);
  EXPECT_EQ(aBoard->mUpdateCount, 12);
}

TEST_F(BoardInputTest, ClickGatesDecideWhetherALeftClickFires) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::Board&)> mSetUp;
    // 1 is a left click, 3 the middle button and -1 a right click.
    int mClickCount;
    bool mFires;
    // A click during a pause takes off one level, so a count of 2 becomes 1 and the game stays
    // paused.
    int mPauseAfter;
  };
  Fayn::Credits aCredits;
  const std::vector<Case> aCases = {
      {"tenth update: taken", [](Fayn::Board&) {}, 1, true, 0},
      {"ninth update: ignored", [](Fayn::Board& b) { b.mUpdateCount = 9; }, 1, false, 0},
      {"paused: resumes one level, no shot", [](Fayn::Board& b) { b.mPauseCount = 2; }, 1, false, 1},
      {"paused, already resumed this update",
       [](Fayn::Board& b) {
         // The pause was already lowered once in this update, so this click may not lower it
         // again: the count stays at 1.
         b.mPauseCount = 1;
         b.mLastUnpauseUpdateCnt = b.mUpdateCount;
       },
       1, false, 1},
      {"the update the pause ended in", [](Fayn::Board& b) { b.mUnpauseUpdateCnt = b.mUpdateCount; }, 1,
       false, 0},
      {"middle button", [](Fayn::Board&) {}, 3, false, 0},
      {"credits shown", [this, &aCredits](Fayn::Board&) { mGame->mCredits = &aCredits; }, 1, false, 0},
      {"outside play", [](Fayn::Board& b) { b.mGameState = 3; }, 1, false, 0},
      {"frog stunned", [](Fayn::Board& b) { b.mGun->mStunTimer = 50; }, 1, false, 0},
  };
  // Each case starts from a board that would fire and changes one condition, so a missing shot can
  // be put down to that condition alone. The first case changes nothing and shows that the
  // starting state does fire.
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    Playing();
    // The credits case leaves the address of the local object in the game, so it is taken out
    // before the next case is set up, and once more after the loop, before the object goes out of
    // scope.
    mGame->mCredits = nullptr;
    c.mSetUp(*mBoard);
    ClickAt(400, 100, c.mClickCount);
    EXPECT_EQ(ShotsFired(), c.mFires ? 1 : 0);
    EXPECT_EQ(Gun().IsFiring(), c.mFires);
    EXPECT_EQ(mBoard->mPauseCount, c.mPauseAfter);
  }
  mGame->mCredits = nullptr;
}

TEST_F(BoardInputTest, ClickThatEndsAPauseIsTheOnlyOneTakenInItsUpdate) {
  Playing();
  mBoard->Pause(true, false);
  ASSERT_TRUE(mBoard->IsPaused());
  ClickAt(400, 100);
  EXPECT_FALSE(mBoard->IsPaused());
  ClickAt(400, 100);  // same update: still the click that ended the pause
  EXPECT_EQ(ShotsFired(), 0);
  // One update carries the counter past the update in which the pause ended, and that alone makes
  // the next, identical click fire.
  UpdateBoard();
  ClickAt(400, 100);
  EXPECT_EQ(ShotsFired(), 1);
  EXPECT_EQ(PlaysOf(Fayn::SOUND_BALLFIRE), 1);
}

TEST_F(BoardInputTest, TipIsDismissedOnlyAfterFiftyUpdates) {
  // The two ages on either side of the limit: at 49 the tip stays and play remains held, at 50 the
  // click closes it, releases play and records the hint.
  for (int aShown : {49, 50}) {
    SCOPED_TRACE(aShown);
    Playing();
    Fayn::VimuTip* aTip = ShowTip(2, aShown);
    ClickAt(400, 100);
    const bool isDismissed = aShown >= 50;
    // The pointer is only compared and not followed, because a dismissed tip may be gone, and the
    // empty check guards front().
    EXPECT_EQ(!mBoard->mTips.empty() && mBoard->mTips.front() == aTip, !isDismissed);
    EXPECT_EQ(mBoard->mPlayHeld, !isDismissed);
    EXPECT_EQ(mGame->mProfile->HasSeenHint(2), isDismissed);
    // The dismissing click does nothing else.
    EXPECT_EQ(ShotsFired(), 0);
  }
}

TEST_F(BoardInputTest, TheFruitTipTakesALeftClickWhoseShotWouldMeetTheFruit) {
  // The fruit's cel is 40 x 40; its centre lies 150 right of and 100 above the frog's centre.
  Fayn::MemoryImage aFruit;
  // The cel gives the fruit a half-width of 20, so a line passing 18 from its centre still meets
  // it and one passing 60 away does not.
  aFruit.Create(40, 40);
  struct Case {
    const char* mName;
    float mAlong;  // where the click lies along the line from the frog through the fruit's centre
    int mAcross;   // and how far beside that line
    int mClickCount;
    bool mTaken;
  };
  const Case kCases[] = {
      {"on the fruit", 1.0f, 0, 1, true},
      {"on the fruit's rim", 1.0f, 18, 1, true},
      {"beyond the fruit, on its line", 1.8f, 0, 1, true},
      {"short of the fruit, on its line", 0.4f, 0, 1, true},
      {"beside the fruit", 1.0f, 60, 1, false},
      {"away from the fruit", -1.0f, 0, 1, false},
      {"a right click on the fruit", 1.0f, 0, -1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Playing();
    // The tip holds the chains back: their rolling has not started.
    mBoard->mRollingSoundOn = false;
    // The flag and the loop are both put out beforehand, so finding them on afterwards shows that
    // the click released the chains.
    mGame->mSoundPlayer->Stop(Fayn::SOUND_ROLLING);
    // At 60 updates the tip is past the fifty-update limit, so the clicks that leave it open do so
    // because of where they point or which button they use, not because of its age.
    ShowTip(16, 60);
    // Angle 0 points down the screen while the fruit lies up and to the right. A shot that meets
    // it must therefore take its line from the click and not from the aim the frog already had.
    AimFrog(0.0f);
    // The spot is set half a scaled cel left of and above the wanted place, which brings the
    // fruit's centre to 150 right of and 100 above the frog's.
    const int aHalf = mGame->ScreenScaleNum(40) / 2;
    const int aFrogX = Gun().GetCenterX();
    const int aFrogY = Gun().GetCenterY();
    Fayn::TreasurePoint aSpot;
    aSpot.mX = aFrogX + 150 - aHalf;
    aSpot.mY = aFrogY - 100 - aHalf;
    mBoard->mTreasurePoint = &aSpot;
    mBoard->mTreasureImage = &aFruit;
    mBoard->mTreasureWobble = 0;
    // The line's unit normal is (100, 150) / 180.3.
    const int x = aFrogX + int(std::lround(150 * c.mAlong + c.mAcross * 100 / 180.3));
    // On the rim, with 1.0 along and 18 across, the offsets are 150 + 10 = 160 and -100 + 15 = -85
    // from the frog, which is 18 from the fruit's centre.
    const int y = aFrogY + int(std::lround(-100 * c.mAlong + c.mAcross * 150 / 180.3));
    // The press is sent without a move before it, unlike ClickAt, so the frog has not been turned
    // towards the pointer when the press arrives.
    mGame->mWidgetManager->MouseDown(x, y, c.mClickCount);
    mGame->mWidgetManager->MouseUp(x, y, c.mClickCount);
    EXPECT_EQ(mBoard->mTips.empty(), c.mTaken);
    EXPECT_EQ(mBoard->mRollingSoundOn, c.mTaken);
    EXPECT_EQ(mGame->mSoundPlayer->HasLoopingSound(Fayn::SOUND_ROLLING), c.mTaken);
    EXPECT_EQ(mGame->mProfile->HasSeenHint(16), c.mTaken);
    // The click that clears the tip fires; the right click neither swaps nor fires.
    EXPECT_EQ(ShotsFired(), c.mTaken ? 1 : 0);
    // Where the tip was cleared the loaded ball has been fired, so its colour says nothing.
    // Otherwise it must still be 0, which rules out a swap by the right click.
    if (!c.mTaken) {
      EXPECT_EQ(LoadedColor(), 0);
    }
    // The spot is local to this pass of the loop and the board holds its address, so the pointer
    // is cleared before the spot goes out of scope.
    mBoard->mTreasurePoint = nullptr;
    mBoard->mTreasureImage = nullptr;
  }
}

TEST_F(BoardInputTest, OpeningSkipFiresOnlyWhenTheFirstShotTipAsksForIt) {
  struct Case {
    const char* mName;
    bool mBallsEntering;  // the chains have begun to enter
    bool mHintOneTip;     // a first-shot tip that clicks do not close
    bool mFires;
  };
  const Case kCases[] = {
      {"chains entering: an ordinary shot", true, false, true},
      {"opening: the click only skips it", false, false, false},
      {"opening with the first-shot tip: skips and fires", false, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Playing();
    // This has to follow Playing(), which sets the flag to true.
    Fayn::gAddBalls = c.mBallsEntering;
    BorlLib::FwooshImage& aTitle = mBoard->mFwooshImages[0];
    aTitle.mImage = new Fayn::Image();  // the board's
    aTitle.mAlpha = 255;
    aTitle.mHoldTime = 80;
    if (c.mHintOneTip) {
      // With click-to-close off, the click is not used up by dismissing the tip and reaches the
      // opening's skip and the shot.
      ShowTip(1, 100)->mClickToClose = false;
      mGame->mProfile->mSeenHints = kAllHints;  // the level itself lets the shot go
    }
    ClickAt(400, 100);
    EXPECT_EQ(ShotsFired(), c.mFires ? 1 : 0);
    // Skipping the opening cuts the title's remaining hold from 80 to 1. An ordinary shot leaves
    // it at 80.
    EXPECT_EQ(aTitle.mHoldTime, c.mBallsEntering ? 80 : 1);
    // A shot clears the first-shot tip.
    EXPECT_TRUE(mBoard->mTips.empty());
  }
}

TEST_F(BoardInputTest, RightClickSwapsDifferentColoursAndCancelsTheLaser) {
  Playing();
  ClickAt(400, 100, -1);
  EXPECT_EQ(LoadedColor(), 1);
  EXPECT_EQ(mGame->mProfile->mBallsSwapped, 1);

  // With two balls of the same colour the loaded colour reads 2 whether or not they were swapped,
  // so the unchanged swap count of 1 is what shows that nothing happened.
  LoadFrog(2, 2);
  ClickAt(400, 100, -1);
  EXPECT_EQ(LoadedColor(), 2);
  EXPECT_EQ(mGame->mProfile->mBallsSwapped, 1);

  LoadFrog(0, 1);
  Gun().DoLazerFrog(3, false);
  // Laser mode needs a strength above zero. It is set by hand here because no frog update runs in
  // which it could rise.
  Gun().mLaserStrength = 1;
  mBoard->mGuideOn = true;
  ASSERT_TRUE(Gun().LaserMode());
  ClickAt(400, 100, -1);
  EXPECT_FALSE(Gun().LaserMode());
  EXPECT_FALSE(mBoard->mGuideOn);
  EXPECT_EQ(LoadedColor(), 0);  // cancelling is all a right click does in laser mode
  EXPECT_EQ(ShotsFired(), 0);
}

TEST_F(BoardInputTest, LilyPadUnderThePointerShowsTheHandAndAClickHopsThere) {
  Playing();
  MoveMouseTo(320, 240);  // the frog's own pad
  EXPECT_EQ(mBoard->mHoverLilyPad, -1);
  EXPECT_EQ(mGame->WinGetCursor(), Fayn::CURSOR_POINTER);
  // The pointer is 10 off the pad's centre at (200, 240) in both directions, so the pad answers to
  // an area and not just to its point.
  MoveMouseTo(210, 250);  // the second pad of the fixture level
  EXPECT_EQ(mBoard->mHoverLilyPad, 1);
  EXPECT_EQ(mGame->WinGetCursor(), Fayn::CURSOR_HAND);

  ClickAt(200, 240);
  // The current pad changes at the click itself, while the frog is still in the air, so the index
  // tells where the frog is going and not where it is.
  EXPECT_EQ(Level().mCurGunPoint, 1);
  EXPECT_TRUE(Gun().IsHopping());
  EXPECT_EQ(Gun().mHopEndX, 200);
  EXPECT_TRUE(mGame->mProfile->HasSeenHint(8));
  EXPECT_EQ(ShotsFired(), 0);
}

TEST_F(BoardInputTest, KeyJAlternatesBetweenTheFirstTwoPads) {
  Playing();
  FocusBoard();
  // The third pad is added only to start from: a frog on neither of the first two goes to pad 0,
  // and from there the key alternates between 1 and 0.
  Level().mNumGunPoints = 3;
  Level().mGunPointX[2] = 500;
  Level().mGunPointY[2] = 240;
  Level().mCurGunPoint = 2;
  std::vector<int> aPads;
  for (wchar_t c : std::wstring(L"jJjj")) {
    mGame->mWidgetManager->KeyChar(c);
    aPads.push_back(Level().mCurGunPoint);
    // A hop under way takes no further key.
    mGame->mWidgetManager->KeyChar(L'j');
    EXPECT_EQ(Level().mCurGunPoint, aPads.back());
    SettleFrog();
  }
  EXPECT_EQ(aPads, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(Gun().GetCenterX(), 200);

  // The frog now rests on pad 1, so a key that got through would take it to pad 0.
  ShowTip(8, 0);
  mGame->mWidgetManager->KeyChar(L'j');
  EXPECT_EQ(Level().mCurGunPoint, 1);  // not while a tip is shown
}

TEST_F(BoardInputTest, HiddenWordAndTheOtherTypedKeys) {
  struct Case {
    const char* mName;
    std::wstring mTyped;
    bool mShaders;
    int mDialogPauses;
    std::vector<std::string> mAchievements;
    std::vector<std::string> mScreens;
    bool mShowTargets;
  };
  // In the repeated-m case the second m breaks the word and does not count as a new first letter.
  // If it did, the rest of the typing would complete the word. In the broken case the t is still
  // obeyed as a key of its own, so the targets come on.
  const std::vector<Case> aCases = {
      {"the word", L"mumu", true, 0, {"mumu"}, {}, false},
      {"either case", L"MuMu", true, 0, {"mumu"}, {}, false},
      {"a further u does not repeat it", L"mumuu", true, 0, {"mumu"}, {}, false},
      {"a repeated m starts nothing", L"mmumu", true, 0, {}, {}, false},
      {"another letter breaks it", L"mutmu", true, 0, {}, {}, true},
      {"no shaders: the notice",
       L"mumu",
       false,
       0,
       {"mumu"},
       {"dialog: Vael Orvash suggests a video card upgrade."},
       false},
      {"not while a dialog holds the game", L"mumu", true, 1, {}, {}, false},
      {"t toggles the targets", L"tTt", true, 0, {}, {}, true},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    // The notice of an earlier case holds the game until it is closed.
    mGame->KillDialog(0);
    mGame->ProcessSafeDeleteList();
    Playing();
    FocusBoard();
    // The records are emptied after the board is built, so the comparisons see what the typing
    // caused and nothing from the start of the level.
    mGame->mAchievements.clear();
    mGame->mScreens.clear();
    mGame->mShaders = c.mShaders;
    mBoard->mDialogPauseCount = c.mDialogPauses;
    TypeText(c.mTyped);
    EXPECT_EQ(mGame->mAchievements, c.mAchievements);
    EXPECT_EQ(mGame->mScreens, c.mScreens);
    EXPECT_EQ(mBoard->mShowTargets, c.mShowTargets);
  }
}

TEST_F(BoardInputTest, SpaceTogglesThePauseAndEscapeOpensTheOptions) {
  Playing();
  FocusBoard();
  mGame->mWidgetManager->KeyChar(L' ');
  EXPECT_TRUE(mBoard->IsPaused());
  // The pause key leaves the update it was pressed in behind, in addition to the pause itself.
  EXPECT_EQ(mBoard->mPauseKeyUpdateCnt, mBoard->mUpdateCount);
  TypeText(L"tj");  // only the space bar is taken while paused
  EXPECT_FALSE(mBoard->mShowTargets);
  EXPECT_EQ(Level().mCurGunPoint, 0);
  mGame->mWidgetManager->KeyChar(L' ');
  EXPECT_FALSE(mBoard->IsPaused());

  mGame->mWidgetManager->KeyDown(Fayn::KEYCODE_ESCAPE);
  EXPECT_EQ(mGame->mScreens, (std::vector<std::string>{"options"}));
  EXPECT_EQ(mBoard->mDialogPauseCount, 1);
}

TEST_F(BoardInputTest, CreditsRollingOverTheLevelLeaveTheFrogDeafToEveryInput) {
  Playing();
  FocusBoard();
  // The aim is set to a known angle that the pointer at (100, 500) would change, so both the
  // ignored move and the later accepted one can be told from it.
  AimFrog(1.0f);
  Fayn::Credits aCredits;
  mGame->mCredits = &aCredits;
  EXPECT_TRUE(mBoard->ShouldBlockInput());
  MoveMouseTo(100, 500);
  ClickAt(400, 100, -1);  // the swap
  ClickAt(400, 100);
  // The three characters ask for a hop, a pause and the targets. The pad index, the pause and the
  // target flag are checked for each of them below.
  TypeText(L"j t");
  mGame->mWidgetManager->KeyDown(Fayn::KEYCODE_ESCAPE);
  EXPECT_EQ(LoadedColor(), 0);
  EXPECT_EQ(Gun().GetNextBullet()->GetColorType(), 1);
  EXPECT_FLOAT_EQ(Gun().GetDestAngle(), 1.0f);
  EXPECT_EQ(ShotsFired(), 0);
  EXPECT_EQ(Level().mCurGunPoint, 0);
  EXPECT_FALSE(mBoard->IsPaused());
  EXPECT_FALSE(mBoard->mShowTargets);
  EXPECT_TRUE(mGame->mScreens.empty());

  // Once the credits have gone the same move aims again.
  mGame->mCredits = nullptr;
  EXPECT_FALSE(mBoard->ShouldBlockInput());
  MoveMouseTo(100, 500);
  EXPECT_FALSE(SameDirection(Gun().GetDestAngle(), 1.0f));
}

TEST_F(BoardInputTest, HorizontalTrackWithEdgeRotate) {
  struct Case {
    const char* mName;
    int mFrogX;
    bool mEdgeRotate;
    int mPointerX, mPointerY;
    float mAngle;  // 99: at the pointer
    int mFrogDestX;
  };
  // The frog counts as being at the end of the track when 5 away from it but not when 11 away: 105
  // and 495 aim at the pointer, 111 and 489 fire straight up. In both situations the destination
  // stops at the track's end, 100 or 500.
  const Case kCases[] = {
      {"left of the track, frog at its end: aims at the pointer", 105, true, 50, 300, 99, 100},
      {"left of the track, frog away from its end: up", 111, true, 50, 300, -3.14159f, 100},
      {"pointer below the frog: down", 200, true, 50, 550, 0, 100},
      {"right of the track, frog at its end", 495, true, 600, 300, 99, 500},
      {"right of the track, frog away from its end", 489, true, 600, 300, -3.14159f, 500},
      {"without edgerotate", 105, false, 50, 300, -3.14159f, 100},
      {"on the track: the frog slides under the pointer", 300, true, 250, 100, -3.14159f, 250},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Playing();
    UseHorizontalTrack(100, 400, c.mFrogX, c.mEdgeRotate);
    MoveMouseTo(c.mPointerX, c.mPointerY);
    // Screen y grows downwards, so it is negated for atan2f, and the quarter turn makes 0 point
    // down. For the frog at (105, 500) and the pointer at (50, 300) this is atan2(200, -55) =
    // 1.84, plus 1.57, which gives 3.41: just past straight up.
    const float anExpected = c.mAngle == 99
                                 ? atan2f(float(500 - c.mPointerY), float(c.mPointerX - c.mFrogX)) + 1.570795f
                                 : c.mAngle;
    // Angles are compared as directions because straight up may come out as either -3.14159 or
    // 3.14159, a full turn apart.
    EXPECT_TRUE(SameDirection(Gun().GetDestAngle(), anExpected)) << Gun().GetDestAngle() << " " << anExpected;
    EXPECT_TRUE(Gun().IsMovingToDest());
    EXPECT_EQ(Gun().mHopEndX, c.mFrogDestX);
    EXPECT_EQ(Gun().mHopEndY, 500);
  }
}

TEST_F(BoardInputTest, PoisonAndTheBossMoveModeMirrorTheTrack) {
  struct Case {
    const char* mName;
    int mWidth;
    bool mPoisoned;
    int mMoveMode;  // -1 no boss
    int mFrogDestX;
    float mBossDestX;
  };
  // The mirrored place is left end + right end - pointer: 100 + 500 - 150 = 450. On the track
  // without width that would be 100 + 100 - 150 = 50, which is off the track, so the frog stays at
  // 100. With a boss, the frog and the boss go to opposite places.
  const Case kCases[] = {
      {"poisoned: the mirrored place", 400, true, -1, 450, 0},
      {"poisoned on a track without width: its left end", 0, true, -1, 100, 0},
      {"boss in mode 2 takes the mirrored place", 400, false, 2, 150, 450},
      {"poisoned with a boss in mode 1: the boss under the pointer", 400, true, 1, 450, 150},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Playing(c.mMoveMode == -1 ? "plain" : "boss1");
    auto* aBoss = dynamic_cast<Fayn::BossShoot*>(Level().mBoss);
    if (c.mMoveMode != -1) {
      ASSERT_NE(aBoss, nullptr);
      aBoss->mMoveMode = c.mMoveMode;
      aBoss->mAlpha = 255;
    }
    UseHorizontalTrack(100, c.mWidth, 300, false);
    Level().mPoisonTimer = c.mPoisoned ? 100 : 0;
    MoveMouseTo(150, 100);
    EXPECT_EQ(Gun().mHopEndX, c.mFrogDestX);
    if (aBoss != nullptr) {
      EXPECT_FLOAT_EQ(aBoss->mPendingDestX, c.mBossDestX);
    }
  }

  // Off a track a poisoned frog aims at the negated angle.
  Playing();
  // The frog stands at (320, 240) and the pointer is level with it on the right, which normally
  // gives +1.570795. The poison turns only the sign.
  Level().mPoisonTimer = 100;
  MoveMouseTo(420, 240);
  EXPECT_TRUE(SameDirection(Gun().GetDestAngle(), -1.570795f));
}

TEST_F(BoardInputTest, EachButtonReachesItsCallee) {
  struct Case {
    const char* mName;
    // The slot is returned by reference, so the loop can put a button into an empty one and the
    // checks can see whether the board has cleared it.
    std::function<Fayn::ButtonWidget*&(Fayn::Board&)> mButton;
    std::function<void(Fayn::Board&)> mSetUp;
    std::vector<std::string> mScreens;
    std::function<void(Fayn::Board&)> mCheck;
  };
  const std::vector<Case> aCases = {
      {"menu",
       [](Fayn::Board& b) -> Fayn::ButtonWidget*& { return b.mMenuButton; },
       nullptr,
       {"options"},
       [](Fayn::Board& b) { EXPECT_TRUE(b.IsPaused()); }},
      {"iron-frog win",
       [](Fayn::Board& b) -> Fayn::ButtonWidget*& {
         return reinterpret_cast<Fayn::ButtonWidget*&>(b.mIronFrogWinButton);
       },
       nullptr,
       {"deferred end"},
       nullptr},
      {"boss death",
       [](Fayn::Board& b) -> Fayn::ButtonWidget*& { return b.mBossDeathButton; },
       [](Fayn::Board& b) {
         // The lives and the score start away from the 3 and 0 expected afterwards, so the check
         // proves a reset and not a value that was there before.
         b.mNumLives = 1;
         b.mScore = 5000;
       },
       {"credits"},
       [this](Fayn::Board& b) {
         EXPECT_EQ(b.mBossDeathButton, nullptr);
         EXPECT_EQ(b.mGameState, 3);
         EXPECT_EQ(b.mLevelNum, 0);
         EXPECT_EQ(b.mNumLives, 3);
         EXPECT_EQ(b.mScore, 0);
         EXPECT_TRUE(b.mBypassFinalSequence);
         EXPECT_EQ(b.mPointsToNextLife, mGame->mLevelMgr->mPointsForExtraLife);
         EXPECT_TRUE(mGame->mProfile->mAdvCompleted);
         EXPECT_EQ(mGame->mProfile->GetAdvModeVars()->mZonesBeaten, 6);
       }},
      {"statistics continue on a zone's tenth level",
       [](Fayn::Board& b) -> Fayn::ButtonWidget*& { return b.mStatsContinueButton; },
       [](Fayn::Board& b) { b.mLevel->mNumInZone = 10; },
       {},
       [this](Fayn::Board& b) {
         EXPECT_EQ(b.mGameState, 11);
         EXPECT_EQ(b.mIntroSmoke.size(), 40u);
         EXPECT_FLOAT_EQ(b.mIntroSmoke.front()->mX, 230);
         EXPECT_FLOAT_EQ(b.mIntroSmoke.back()->mX, 575);
         EXPECT_EQ(b.mStatsContinueButton, nullptr);
         EXPECT_TRUE(b.mContinueOnLoad);
         EXPECT_TRUE(Fayn::gNeedBossIntroSound);
         EXPECT_EQ(b.mTallyStage, 2);
         EXPECT_EQ(PlaysOf(Fayn::SOUND_FIGHT), 1);
       }},
      {"challenge retry",
       [](Fayn::Board& b) -> Fayn::ButtonWidget*& { return b.mGauntletEndButton1; },
       [](Fayn::Board& b) {
         // Each value differs from the one the retry has to restore, including the grey hole and
         // the disabled menu button.
         b.mScore = 900;
         b.mScoreMultiplier = 4;
         b.mTreasureMultiplier = 3;
         b.mRollingSoundOn = true;
         b.SetMenuBtnEnabled(false);
         b.mLevel->mHoleMgr->GetHole(0)->mGray = true;
       },
       {},
       [](Fayn::Board& b) {
         EXPECT_EQ(b.mScore, 0);
         EXPECT_EQ(b.mScoreMultiplier, 1);
         EXPECT_EQ(b.mTreasureMultiplier, 1);
         EXPECT_FALSE(b.mRollingSoundOn);
         EXPECT_EQ(b.mGauntletEndButton1, nullptr);
         EXPECT_FALSE(b.mMenuButton->mDisabled);
         EXPECT_FALSE(b.mLevel->mHoleMgr->GetHole(0)->mGray);
         EXPECT_EQ(Fayn::gTuneNum, 1);
       }},
      {"challenge selector",
       [](Fayn::Board& b) -> Fayn::ButtonWidget*& { return b.mGauntletEndButton2; },
       nullptr,
       {"end game", "challenge selector"},
       nullptr},
  };
  // The menu the selector returns to is not built here: its resource group is the menu tests' part.
  mGame->mMenuDefaults = [](bool) {};
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    Playing();
    mGame->mScreens.clear();
    Fayn::ButtonWidget*& aSlot = c.mButton(*mBoard);
    // A button the board does not have at this point is made here. Its id is 100 plus the case's
    // index, so the boss-death case, the third, gets 102.
    if (aSlot == nullptr) {
      aSlot = new Fayn::ButtonWidget(100 + int(&c - aCases.data()), mBoard);
      mBoard->AddWidget(aSlot);
    }
    // The id is read before the press because the handler may clear the slot, as the boss-death,
    // statistics and retry cases expect.
    const int anId = aSlot->mId;
    if (c.mSetUp) c.mSetUp(*mBoard);
    // The click sound is counted as a difference, so that earlier plays do not matter.
    const int aClicks = PlaysOf(Fayn::SOUND_BUTTON1);
    mBoard->ButtonPress(anId);
    EXPECT_EQ(PlaysOf(Fayn::SOUND_BUTTON1), aClicks + 1);
    mBoard->ButtonDepress(anId);
    EXPECT_EQ(mGame->mScreens, c.mScreens);
    if (c.mCheck) c.mCheck(*mBoard);
    // The checks above come first because they still use the board. The fixture's pointer is then
    // dropped before the deferred deletion runs, so it is not left on a deleted board.
    if (mGame->mBoard == nullptr) {
      // The game was ended: the board goes with the application's deferred deletion.
      mBoard = nullptr;
      mGame->ProcessSafeDeleteList();
    }
  }
}

TEST_F(BoardInputTest, ClicksStartTheBossIntroBannerAndAdvanceTheBossDeath) {
  const Fayn::Image* aText = InstallImage(Fayn::IMAGE_BOSS_INTRO_BOSS_TEXT_ID, 2, 1);
  struct Case {
    const char* mName;
    int mTallyStage;
    double mColor;
    bool mBanner;
  };
  // The first case has the picture at 0.5 as well, enough for the banner, yet the banner stays
  // off: the click that ends the tally does nothing more. The other two cases lie on either side
  // of the 0.5 limit.
  const Case kCases[] = {
      {"tally running: it jumps to its end", 1, 0.5, false},
      {"picture still fading in", 2, 0.49, false},
      {"picture half in: the banner starts", 2, 0.5, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Playing();
    mBoard->mLevelTransition = new Fayn::LevelTransition(-1, false);
    mBoard->mLevelTransition->mDone = true;
    mBoard->mGameState = 11;
    mBoard->mTallyStage = c.mTallyStage;
    mBoard->mBossIntroColor.SetConstant(c.mColor);
    ClickAt(400, 300);
    EXPECT_EQ(mBoard->mTallyStage, 2);
    EXPECT_EQ(mBoard->mBossIntroActive, c.mBanner);
    if (!c.mBanner) continue;
    EXPECT_EQ(mBoard->mBossIntroSteps, 20);
    EXPECT_EQ(mBoard->mBossIntroStage, 1);
    EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[1], 12.75f);
    // 20 steps bring the first text's lower edge and the second text's upper edge to the middle.
    const float aHeight = float(aText->GetHeight());
    EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[2] + 20 * mBoard->mBossIntroMotion[4] + aHeight, 300);
    EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[3] + 20 * mBoard->mBossIntroMotion[5], 300);
    EXPECT_DOUBLE_EQ(mBoard->mStatsCurve[0].GetOutVal(), 1.0);
  }

  // Both passes are alike up to the second click. The first click brings the texts to full
  // strength and moves the state count from 120 to 399; the second makes the frog jump after an
  // ordinary boss, or opens the vortex on the final level.
  for (bool isFinalLevel : {false, true}) {
    SCOPED_TRACE(isFinalLevel ? "final level" : "boss level");
    Playing("boss1");
    Fayn::Boss& aBoss = *Level().mBoss;
    Level().mFinalLevel = isFinalLevel;
    aBoss.mDeathText.assign(2, Fayn::BossText(L"Argh"));
    aBoss.mDeathTextHeld = false;
    mBoard->mGameState = 4;
    mBoard->mStateCount = 120;
    // The first click shows the texts still fading in.
    ClickAt(400, 300);
    EXPECT_FLOAT_EQ(aBoss.mDeathText.front().mAlpha, 255);
    EXPECT_FLOAT_EQ(aBoss.mDeathText.back().mAlpha, 255);
    EXPECT_EQ(mBoard->mStateCount, 399);
    EXPECT_FALSE(mBoard->mBossFrogJumping || mBoard->mBossDeathClicked);
    // An update separates the clicks, so the second one meets the death sequence with its texts
    // already shown.
    UpdateBoard();
    ClickAt(400, 300);
    EXPECT_EQ(mBoard->mBossFrogJumping, !isFinalLevel);
    EXPECT_EQ(mBoard->mBossDeathClicked, isFinalLevel);
    EXPECT_EQ(mBoard->mVortexOpening, isFinalLevel);
    if (isFinalLevel) {
      EXPECT_FLOAT_EQ(mBoard->mWinDoorDelay, 50);
      EXPECT_TRUE(mBoard->mMenuButton->mDisabled);
      // On the final level the click also puts the profile's adventure back to level 1 of zone 1.
      EXPECT_EQ(mGame->mProfile->GetAdvModeVars()->mLevel, 1);
      EXPECT_EQ(mGame->mProfile->GetAdvModeVars()->mZone, 1);
    }
  }
}

// The mended lightning shot: spent only on the chain that holds the ball it marks; with no chain holding
// that ball nothing is detonated and the frog keeps the shot.
TEST_F(BoardInputTest, LightningShotNeedsTheChainOfItsMarkedBall) {
  for (bool isOnChain : {true, false}) {
    SCOPED_TRACE(isOnChain);
    Playing();
    Fayn::CurveMgr& aCurve = *Level().mCurveMgr[0];
    // Balls 0, 2 and 5 have the marked ball's colour and do not touch each other, so the expected
    // count of 3 shows that the shot takes the colour along the whole chain and not just a
    // neighbouring group.
    PlaceChain(aCurve, 100, 6, float(2 * Fayn::GetDefaultBallRadius()), {2, 3, 2, 3, 3, 2});
    auto aStray = std::make_unique<Fayn::Ball>();
    // The stray ball has a colour that is present on the chain, so matching by colour alone would
    // set off three balls. The expected zero shows that the marked ball itself must be on the
    // chain.
    aStray->SetColorType(2);
    Gun().DoLightningFrog(true);
    ASSERT_TRUE(Gun().LightningMode());
    mBoard->mGuideBall = isOnChain ? BallAt(aCurve, 0) : aStray.get();
    mBoard->mGuideOn = true;
    const int aFired = PlaysOf(Fayn::SOUND_LIGHTNING_FIRED);
    ClickAt(400, 100);
    int anExploding = 0;
    for (Fayn::Ball* aBall : aCurve.mBallList) anExploding += aBall->GetIsExploding() ? 1 : 0;
    EXPECT_EQ(anExploding, isOnChain ? 3 : 0);
    EXPECT_EQ(Gun().LightningMode(), !isOnChain);
    EXPECT_EQ(mBoard->mGuideOn, !isOnChain);
    EXPECT_EQ(ShotsFired(), isOnChain ? 1 : 0);
    EXPECT_EQ(PlaysOf(Fayn::SOUND_LIGHTNING_FIRED) - aFired, isOnChain ? 1 : 0);
    // The stray ball is deleted at the end of this pass, so the board must not keep its address.
    mBoard->mGuideBall = nullptr;
  }
}

}  // namespace
