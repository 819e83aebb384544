// The board's frame: what each game state draws and in which order, which overlay pass it asks for, the
// windows' texts, and the copy of the last presented frame at the display's own size.
#include "Support/HeadlessDevice.h"
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingRenderDevice.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Effects/ShadowCanopy1.h"
#include "Corvane/Effects/WaterEffect1.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/Credits.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Shell/DDInterface.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A level and a boss that mark, in the device's call log, where the frame reached their hooks: the
// playfield (its bottom layer), the heads-up display, the top layer, and the boss's death screen parts.
class MarkedLevel : public Fayn::Level {
 public:
  // Null means marks are dropped, so the level's hooks can still run once the recording device is
  // gone; TearDown relies on this.
  Support::RecordingRenderDevice* mDevice = nullptr;
  // Marks go into the same list as the device's own draw calls, so one list holds the true order
  // of hooks and image draws.
  void Mark(const char* theName, std::vector<double> theArgs = {}) {
    if (mDevice != nullptr) mDevice->mCalls.push_back({theName, std::move(theArgs)});
  }
  void DrawBottomLevel(Fayn::Graphics*) override { Mark("playfield"); }
  void DrawUI(Fayn::Graphics*) override { Mark("hud"); }
  void DrawToplevel(Fayn::Graphics*) override { Mark("top"); }
};

// Marks through the level rather than the device, so clearing the level's mDevice silences the
// boss as well.
class MarkedBoss : public Fayn::Boss {
 public:
  // The copy keeps the same mMarks pointer, so the level has to outlive any instance made here.
  Fayn::Boss* Instantiate() override { return new MarkedBoss(*this); }
  MarkedLevel* mMarks;
  explicit MarkedBoss(MarkedLevel* theLevel) : mMarks(theLevel) {}
  void Draw(Fayn::Graphics*) override { mMarks->Mark("boss"); }
  void DrawDeathBGTikis(Fayn::Graphics*) override { mMarks->Mark("tikis"); }
  // The alpha is kept as the call's only argument. DrawFrame prints it, which is how a case can
  // tell -1 from a real fade value such as 155.
  void DrawDeathText(Fayn::Graphics*, int theAlpha) override { mMarks->Mark("texts", {double(theAlpha)}); }
};

class BoardDrawTest : public PlayfieldTest {
 protected:
  // The base fixture comes first because everything below uses mGame. AttachBoard has to run
  // before mBoard is handed its level.
  void SetUp() override {
    PlayfieldTest::SetUp();
    m3D.emplace();  // on the game's own display
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    AttachBoard();
    struct Art {
      Fayn::ResourceId mId;
      const char* mName;
      int mWidth, mHeight;
    };
    const Art kArt[] = {{Fayn::IMAGE_GUI_LIVES_WINDOW_SCREEN_ID, "SCREEN", 90, 40},
                        {Fayn::IMAGE_GUI_LIVES_WINDOW_RIM_ID, "RIM", 94, 44},
                        {Fayn::IMAGE_GUI_FROGLIFE_ID, "FROGLIFE", 30, 24},
                        {Fayn::IMAGE_GUI_MENU_BAR_ID, "LEVEL_END", 200, 60}};
    for (const Art& anArt : kArt) {
      // The images are installed as 1 by 1 and their size fields are then overwritten, so the
      // layout sees realistic measures without real pixels. The windows test depends on FROGLIFE
      // being 30 wide: its text starts at 30 + 6 = 36.
      Fayn::Image* anImage = InstallImage(anArt.mId, 1, 1);
      anImage->mWidth = anArt.mWidth;
      anImage->mHeight = anArt.mHeight;
      mNames[anImage] = anArt.mName;
    }
    mIntroWater.mWidth = mIntroBkg.mWidth = 960;
    mIntroWater.mHeight = 100;
    mIntroBkg.mHeight = 600;
    mNames[&mIntroWater] = "INTRO_WATER";
    mNames[&mIntroBkg] = "INTRO_BKG";
    mMainFont = InstallFont(Fayn::FONT_MAIN22_ID);
    mBonusFont = InstallFont(Fayn::FONT_BONUS_TEXT_ID);
    mBigFont = InstallFont(Fayn::FONT_SHAG_55_ID);
    mSmallFont = InstallFont(Fayn::FONT_SHAG_25_ID);

    mLevel = new MarkedLevel();
    // Points into the optional's content, so it is valid only until m3D is reset.
    mLevel->mDevice = &m3D->mDevice;
    mLevel->mApp = mGame;
    mLevel->mBoard = mBoard;
    // Zone 2 and number 3 are what the windows test expects to read as "Level 13", which fits ten
    // levels to a zone.
    mLevel->mZone = 2;
    mLevel->mNumInZone = 3;
    mLevel->mParTime = 9000;
    mBoard->mLevel = mLevel;  // the board owns it
    // The plain 4:3 shape puts the windows at x 0 and 800; the wide cases replace it and expect
    // other edges.
    mGame->mDDInterface->mAspect = Fayn::Ratio(4, 3);
    mTarget.Create(800, 600);
    mTarget.AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  }
  void TearDown() override {
    // The credits are locals of the test bodies and are already destroyed here, so the pointer is
    // dropped before the base teardown can follow it.
    mGame->mCredits = nullptr;
    // The level is still alive at this point and its device pointer would dangle after the reset
    // below, so the pointer goes first.
    mLevel->mDevice = nullptr;
    m3D.reset();
    PlayfieldTest::TearDown();
  }

  MarkedBoss* AddBoss() {
    auto* aBoss = new MarkedBoss(mLevel);
    // Both fields hold the same object. Whoever replaces the boss must delete it through one of
    // them only and then clear both.
    mLevel->mPrimaryBoss = mLevel->mBoss = aBoss;  // the level owns it
    return aBoss;
  }

  // One frame: the marks, the images by name, black screen fills as "fill <alpha>", transforms; and the
  // overlay priorities the board asked for, in order.
  std::vector<std::string> DrawFrame() {
    // Overlays and calls pile up between frames, so all three lists are emptied first. The two
    // device lists must be cleared together, because the images are matched to their calls by
    // position.
    mGame->mWidgetManager->mDeferredOverlays.clear();
    m3D->mDevice.mCalls.clear();
    m3D->mDevice.mBltImages.clear();
    {
      // The inner scope ends the Graphics before the log is read, so anything it does on
      // destruction is already recorded.
      Fayn::Graphics g(&mTarget);
      mBoard->Draw(&g);
    }
    std::vector<std::string> aLog;
    // Position in mBltImages, which runs parallel to the image calls and not to the whole call
    // list.
    size_t anImage = 0;
    for (const Support::CallRecorder::Call& aCall : m3D->mDevice.mCalls) {
      const std::string& aName = aCall.mName;
      // Each call that adds an entry to mBltImages has to be named here. A kind left out would not
      // advance the index, and the images after it would be logged under the wrong names.
      if (aName == "Blt" || aName == "BltF" || aName == "BltStretched" || aName == "BltMatrix" ||
          aName == "BltRotated" || aName == "BltMirror" || aName == "BltTriangles") {
        // The index moves on even when the image has no name; otherwise one unnamed draw would
        // shift all that follow.
        Fayn::Image* anImg = m3D->mDevice.mBltImages[anImage++];
        auto anItr = mNames.find(anImg);
        // Images without a name are left out, so a case has to list only the art it cares about.
        if (anItr != mNames.end()) aLog.push_back(anItr->second);
      } else if (aName == "WinFillRect" && aCall.mArgs[2] >= 800 &&
                 (uint32_t(aCall.mArgs[4]) & 0xFFFFFF) == 0) {
        // Only fills at least 800 wide with zero colour bits get here, which leaves out small or
        // coloured rectangles. The top byte is the alpha: 0x64000000 is logged as "fill 100".
        aLog.push_back("fill " + std::to_string(uint32_t(aCall.mArgs[4]) >> 24));
      } else if (aName == "texts") {
        aLog.push_back("texts " + std::to_string(int(aCall.mArgs[0])));
      } else if (aName == "playfield" || aName == "hud" || aName == "top" || aName == "boss" ||
                 aName == "tikis" || aName == "PushTransform" || aName == "PopTransform") {
        // These go in as they are. The two transform calls are logged too, so a frame that pushed
        // one would fail a case that doesn't list it.
        aLog.push_back(aName);
      }
    }
    // Handed over in a member beside the returned log, so it describes the latest frame only and
    // must be read after DrawFrame returns.
    mOverlays.clear();
    // Other widgets may ask for overlays as well; only the board's own requests are kept.
    for (const auto& [aWidget, aPriority] : mGame->mWidgetManager->mDeferredOverlays)
      if (aWidget == mBoard) mOverlays.push_back(aPriority);
    return aLog;
  }

  // Optional so that SetUp can build it after the base fixture and TearDown can destroy it before
  // the base teardown.
  std::optional<Support::Scoped3DDevice> m3D;
  Fayn::MemoryImage mTarget;
  Fayn::Image mIntroWater, mIntroBkg;
  // Keyed by the image's address. Several images may share one name, as the canopy shadows do.
  std::map<Fayn::Image*, std::string> mNames;
  MarkedLevel* mLevel = nullptr;
  std::vector<int> mOverlays;
  // The fonts keep what they have drawn from frame to frame. DrawFrame doesn't clear them, so a
  // test either clears mDrawn itself or counts across frames.
  Support::FakeFont* mMainFont = nullptr;
  Support::FakeFont* mBonusFont = nullptr;
  Support::FakeFont* mBigFont = nullptr;
  Support::FakeFont* mSmallFont = nullptr;
};

using Log = std::vector<std::string>;
// The lives window at the left and the level window at the right.
const Log kWindows = {"SCREEN", "RIM", "FROGLIFE", "SCREEN", "RIM"};

// Lets a case spell out its layers and add the shared window entries at the end.
Log Concat(std::initializer_list<Log> theParts) {
  Log aLog;
  for (const Log& aPart : theParts) aLog.insert(aLog.end(), aPart.begin(), aPart.end());
  return aLog;
}

TEST_F(BoardDrawTest, EachStateDrawsItsLayersInOrderAndAsksForItsOverlay) {
  // Declared outside the table because the setups capture it by reference and the game keeps its
  // address while a frame is drawn.
  Fayn::Credits aCredits;
  struct Case {
    const char* mName;
    // Runs on a board already put back to plain play, so a setup states only what differs from
    // that.
    std::function<void(Fayn::Board&)> mSetup;
    Log mExpected;
    std::vector<int> mOverlays;
  };
  const Case kCases[] = {
      {"playing", [](Fayn::Board&) {}, Concat({{"playfield", "hud", "top"}, kWindows}), {}},
      {"paused: the overlay draws the pause screen",
       [](Fayn::Board& b) { b.mPauseCount = 1; },
       Concat({{"playfield", "hud", "top"}, kWindows}),
       {1}},
      {"losing",
       [](Fayn::Board& b) { b.mGameState = 2; },
       Concat({{"playfield", "hud", "top"}, kWindows}),
       {}},
      {"boss death fading in: the playfield under the black",
       [this](Fayn::Board& b) {
         AddBoss();
         b.mGameState = 4;
         // Up to 254 the count is the alpha itself: 100 gives "fill 100", and the playfield still
         // shows through.
         b.mStateCount = 100;
       },
       {"playfield", "top", "fill 100", "tikis", "boss", "texts -1"},
       {}},
      {"boss death over 254: the playfield is gone",
       [this](Fayn::Board& b) {
         AddBoss();
         b.mGameState = 4;
         // The fill stops at 255 although the count is 300, and what lies under it is no longer
         // drawn.
         b.mStateCount = 300;
       },
       {"top", "fill 255", "tikis", "boss", "texts -1"},
       {}},
      {"boss death while the frog jumps: texts fade with the jump",
       [this](Fayn::Board& b) {
         AddBoss();
         b.mGameState = 4;
         b.mStateCount = 300;
         b.mBossDeathClicked = true;
         b.mBossFrogJumping = true;
         // Four steps into the jump the texts are at 155, 100 below opaque. Without a jump the
         // boss is passed -1 instead of an alpha.
         b.mBossFrogJumpCount = 4;
         mLevel->mShowBoss = true;
       },
       {"top", "fill 255", "tikis", "boss", "texts 155"},
       {}},
      {"boss death with the boss's fade: overlay 5",
       [this](Fayn::Board& b) {
         AddBoss();
         b.mGameState = 4;
         b.mStateCount = 300;
         // Same layers as without the fade; the only difference is the overlay request.
         b.mBossDeathFade = 40;
       },
       {"top", "fill 255", "tikis", "boss", "texts -1"},
       {5}},
      {"boss intro before the banner is opaque",
       [this](Fayn::Board& b) {
         AddBoss();
         b.mGameState = 11;
         // One below the limit: at 254 the playfield and boss are still drawn, at 255 only the top
         // layer is.
         b.mBossIntroMotion[0] = 254;
       },
       {"playfield", "boss", "top"},
       {}},
      {"boss intro with the banner at 255",
       [this](Fayn::Board& b) {
         AddBoss();
         b.mGameState = 11;
         b.mBossIntroMotion[0] = 255;
       },
       {"top"},
       {}},
      {"beat-level bonus: the level's end image over the playfield",
       [](Fayn::Board& b) {
         b.mGameState = 12;
         // This art is logged as LEVEL_END. It has to come after the top layer and before the
         // windows.
         b.mFwooshImages[2].mImage = Fayn::IMAGE_GUI_MENU_BAR;
         b.mFwooshImages[2].mAlpha = 255;
         b.mFwooshImages[2].mScale = 1;
       },
       Concat({{"playfield", "hud", "top", "LEVEL_END"}, kWindows}),
       {}},
      {"final-boss transition darkening",
       [](Fayn::Board& b) {
         b.mGameState = 7;
         b.mStateCount = 100;
       },
       Concat({{"playfield", "hud", "top", "fill 100"}, kWindows}),
       {}},
      {"final-boss transition lightening",
       [](Fayn::Board& b) {
         b.mGameState = 7;
         // The darkness rises with the count and then falls again: at 400 the expected alpha is
         // 510 - 400 = 110, while at 100 it was the count itself.
         b.mStateCount = 400;
       },
       Concat({{"playfield", "hud", "top", "fill 110"}, kWindows}),
       {}},
      {"covered by the credits: no layer, no overlay even when paused",
       [this, &aCredits](Fayn::Board& b) {
         aCredits.mFadeAlpha = 255;
         mGame->mCredits = &aCredits;
         // A pause alone asks for overlay 1, so the empty list shows that the covering credits
         // suppress it.
         b.mPauseCount = 1;
       },
       {},
       {}},
      {"credits still fading in",
       [this, &aCredits](Fayn::Board&) {
         // One below opaque, so the whole frame must still be drawn beneath the credits.
         aCredits.mFadeAlpha = 254;
         mGame->mCredits = &aCredits;
       },
       Concat({{"playfield", "hud", "top"}, kWindows}),
       {}},
      {"iron-frog win opaque: neither playfield nor windows",
       [this](Fayn::Board& b) {
         mLevel->mIronFrog = true;
         b.mShowingIronFrogWin = true;
         b.mIronFrogWinAlpha = 255;
       },
       {},
       {}},
      {"map intro: the overlay alone", [](Fayn::Board& b) { b.mDoingIntros = true; }, {}, {1}},
      {"first-run intro while the frog leaps out: the scene and the intro overlay only",
       [this](Fayn::Board& b) {
         b.mFirstRunIntro = true;
         b.mFrogFlyOff = new Fayn::FrogFlyOff();
         // This makes the frame stop after the intro scene. The next case keeps mFirstRunIntro but
         // has no fly-off, and there the ordinary layers and windows are back.
         b.mFrogFlyOff->mJumpingOut = true;
         b.mIntroCurve[0].SetConstant(0);
         b.mIntroWaterImage = &mIntroWater;
         b.mIntroBkgImage = &mIntroBkg;
       },
       {"INTRO_WATER", "INTRO_BKG"},
       {1000}},
      {"first-run intro after the leap: the frame goes on",
       [](Fayn::Board& b) { b.mFirstRunIntro = true; },
       Concat({{"playfield", "hud", "top"}, kWindows}),
       {1000}},
      {"level transition's curve running",
       [](Fayn::Board& b) {
         // The layers are those of plain play; setting this curve adds only the request for
         // overlay 0.
         b.mTransitionCurve[1].SetCurve("b+0,1,0.006667,1,####    r.-0S     /d_0g", nullptr);
       },
       Concat({{"playfield", "hud", "top"}, kWindows}),
       {0}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    // One board serves all the cases, so each field a setup may touch has to be reset below. A new
    // case that changes another field needs its reset here too.
    mGame->mCredits = nullptr;
    Fayn::Board* aBoard = mBoard;
    Fayn::Board& b = *aBoard;
    // Back to a plain level in play.
    delete b.mFrogFlyOff;
    // Cleared right after the delete, or the next pass would delete it a second time.
    b.mFrogFlyOff = nullptr;
    b.mFirstRunIntro = b.mDoingIntros = b.mShowingIronFrogWin = b.mBossDeathClicked = b.mBossFrogJumping =
        false;
    b.mGameState = 1;
    b.mStateCount = b.mPauseCount = b.mBossFrogJumpCount = 0;
    b.mBossDeathFade = b.mIronFrogWinAlpha = b.mBossIntroMotion[0] = 0;
    b.mFwooshImages[2].mImage = nullptr;
    b.mFwooshImages[2].mScale = 0;
    // A fresh value discards whatever curve an earlier case set.
    b.mTransitionCurve[1] = Fayn::CurvedVal();
    b.mIntroCurve[0] = Fayn::CurvedVal();
    b.mIntroWaterImage = b.mIntroBkgImage = nullptr;
    delete mLevel->mPrimaryBoss;
    // Both pointers named the one boss just deleted. On the first pass there is none, and deleting
    // null does nothing.
    mLevel->mPrimaryBoss = mLevel->mBoss = nullptr;
    mLevel->mIronFrog = false;
    mLevel->mShowBoss = true;
    aCase.mSetup(b);
    // Must come before the overlay check, since DrawFrame is what fills mOverlays.
    EXPECT_EQ(DrawFrame(), aCase.mExpected);
    EXPECT_EQ(mOverlays, aCase.mOverlays);
  }
}

// The opening screen's own effects, each right over its picture: the ripples on the water, the full
// canopy's five shadows over the jungle.
TEST_F(BoardDrawTest, TheOpeningScreensRipplesLieOnItsWaterAndItsCanopyOverItsJungle) {
  // Relies on the three shadow ids being consecutive. They share one name, so the log proves five
  // shadows were drawn but not which image each one used.
  for (int i = 0; i < 3; ++i)
    mNames[InstallImage(Fayn::ResourceId(Fayn::IMAGE_FX_JUNGLE_CANOPY_SHADOW1_ID + i), 1, 1)] = "CANOPY";
  Fayn::Image aRipple;
  aRipple.mWidth = 40;
  aRipple.mHeight = 10;
  mNames[&aRipple] = "RIPPLE";
  Fayn::Board& b = *mBoard;
  b.mFirstRunIntro = true;
  b.mFrogFlyOff = new Fayn::FrogFlyOff();
  b.mFrogFlyOff->mJumpingOut = true;
  b.mIntroCurve[0].SetConstant(0);
  b.mIntroWaterImage = &mIntroWater;
  b.mIntroBkgImage = &mIntroBkg;
  // The board may already hold one; it is deleted before its pointer is overwritten.
  delete b.mIntroCanopy;
  b.mIntroCanopy = new Fayn::ShadowCanopy1();
  b.mIntroCanopy->mFullCanopy = true;
  b.mIntroCanopy->Reset("");
  delete b.mIntroWater;
  b.mIntroWater = new Fayn::WaterEffect1();
  Fayn::Ripple aShown;
  aShown.mX = 100;
  aShown.mY = 500;
  aShown.mAlpha = 80;
  aShown.mImage = &aRipple;
  // Replaces the whole list, so exactly one ripple with a known image can appear in the log.
  b.mIntroWater->mRipples = {aShown};
  EXPECT_EQ(DrawFrame(),
            Log({"INTRO_WATER", "RIPPLE", "INTRO_BKG", "CANOPY", "CANOPY", "CANOPY", "CANOPY", "CANOPY"}));
  // The ripple points at the local aRipple, which dies with this test while the board lives on
  // into TearDown.
  b.mIntroWater->mRipples.clear();
}

TEST_F(BoardDrawTest, FloatingTextsStayWhileTheCreditsCoverAndHideWhilePaused) {
  mBoard->AddText(L"+100", 300, 200, 1.0f, -1, nullptr);
  Fayn::Credits aCredits;
  aCredits.mFadeAlpha = 255;
  mGame->mCredits = &aCredits;
  // With the credits at 255 no layer is drawn, yet the floating text is.
  DrawFrame();
  ASSERT_EQ(mBonusFont->mDrawn.size(), 1u);
  EXPECT_EQ(mBonusFont->mDrawn[0].mText, L"+100");
  mGame->mCredits = nullptr;
  mBoard->mPauseCount = 1;
  DrawFrame();
  // The font wasn't cleared after the first frame, so a count still at 1 means the paused frame
  // drew no text.
  EXPECT_EQ(mBonusFont->mDrawn.size(), 1u);
}

// The lives window counts the frog in the gun out; a wide screen moves both windows to the margins.
TEST_F(BoardDrawTest, WindowsShowTheSpareLivesAndTheLevelAtTheScreensEdges) {
  struct Case {
    // The text shows one less than this, kept between 0 and 99: 3 gives x2, 1 and 0 both give x0,
    // and 150 gives x99 rather than x149.
    int mLives;
    // The wide screen moves each window out by 80: the lives text goes from 36 to -44 and the
    // right edge from 800 to 880.
    bool mWide;
    const wchar_t* mLivesText;
    int mLivesX;  // the text; the level text ends at the right edge
    int mLevelRight;
  };
  // Fake font: 10 pixels a letter; the life image is 30 wide, the text 6 past it; "Level 13" is 80 wide.
  const Case kCases[] = {{3, false, L"x2", 36, 800},
                         {1, false, L"x0", 36, 800},
                         {0, false, L"x0", 36, 800},
                         {150, false, L"x99", 36, 800},
                         {3, true, L"x2", -80 + 36, 880}};
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(std::to_string(aCase.mLives) + (aCase.mWide ? " wide" : ""));
    mGame->mDDInterface->mAspect = aCase.mWide ? Fayn::Ratio(16, 9) : Fayn::Ratio(4, 3);
    mBoard->mNumLives = aCase.mLives;
    // Otherwise the texts of earlier cases would still be counted and would sit at index 0.
    mMainFont->mDrawn.clear();
    DrawFrame();
    // The lives text is drawn first and the level text second; the indexes below depend on that
    // order.
    ASSERT_EQ(mMainFont->mDrawn.size(), 2u);
    EXPECT_EQ(mMainFont->mDrawn[0].mText, aCase.mLivesText);
    EXPECT_EQ(mMainFont->mDrawn[0].mX, aCase.mLivesX);
    EXPECT_EQ(mMainFont->mDrawn[0].mY, 600 - 25 + 20);
    EXPECT_EQ(mMainFont->mDrawn[1].mText, L"Level 13");
    // 82 is the 80 of "Level 13" plus 2, so the text starts at 719, or at 799 on the wide screen.
    EXPECT_EQ(mMainFont->mDrawn[1].mX, aCase.mLevelRight - 82 + 1);
  }
}

TEST_F(BoardDrawTest, ChallengeOpensWithItsTargetAndEndsWithTheBonusSlidingIn) {
  mBoard->mGauntletMode = true;
  mLevel->mChallengePoints = 12000;
  // Late enough for the title to be fading: alpha 100 fits 2 per update with 50 updates left.
  mBoard->mStateCount = 250;
  DrawFrame();
  ASSERT_EQ(mBigFont->mDrawn.size(), 1u);
  EXPECT_EQ(mBigFont->mDrawn[0].mText, L"CHALLENGE!");
  EXPECT_EQ(mBigFont->mDrawn[0].mY, 300 - 125);
  EXPECT_EQ(mBigFont->mDrawn[0].mColor.mAlpha, 100);  // fading over its last 127 updates
  ASSERT_EQ(mSmallFont->mDrawn.size(), 1u);
  EXPECT_EQ(mSmallFont->mDrawn[0].mText, L"Score 12,000 points");
  EXPECT_EQ(mSmallFont->mDrawn[0].mY, 300 - 125 + 20 - 40);

  mBoard->mGameState = 2;  // not while losing
  mBigFont->mDrawn.clear();
  DrawFrame();
  EXPECT_TRUE(mBigFont->mDrawn.empty());

  // The end: 340 updates past its start every line is in place.
  mBoard->mGameState = 1;
  // Far past the opening, so the title is gone and the big font should hold only the closing line.
  mBoard->mStateCount = 5000;
  mBoard->mGauntletEnded = true;
  mBoard->mGauntletTimeLeftAlpha = 0;
  // Counts down. With 10 left the closing lines are already leaving, which is why "TIME!" is
  // expected at 51 and not at full alpha.
  mBoard->mGauntletEndDelay = 10;
  mBoard->mScore = 20000;
  // Used as a percentage of the score: 5% of 20,000 gives the +1,000 in the second line.
  mBoard->mScoreMultiplier = 5;
  mBigFont->mDrawn.clear();
  mSmallFont->mDrawn.clear();
  DrawFrame();
  ASSERT_EQ(mBigFont->mDrawn.size(), 1u);
  EXPECT_EQ(mBigFont->mDrawn[0].mText, L"TIME!");
  // Five letters of 10 pixels make 50, so the centred text starts at 375.
  EXPECT_EQ(mBigFont->mDrawn[0].mX, (800 - 50) / 2);
  EXPECT_EQ(mBigFont->mDrawn[0].mColor.mAlpha, 51);
  ASSERT_EQ(mSmallFont->mDrawn.size(), 2u);
  EXPECT_EQ(mSmallFont->mDrawn[0].mText, L"MULTIPLIER BONUS: +5%");
  EXPECT_EQ(mSmallFont->mDrawn[1].mText, L"+1,000 points");
  // Risen to its line, then lifted 40 a step for the last 20 updates.
  EXPECT_EQ(mSmallFont->mDrawn[1].mY, 250 + 50 + 20 - 10 * 40);
}

// The capture reads the last present at the display's real size, however large (a fixed buffer of a
// smaller display would be overrun); before any present there is nothing to show.
TEST_F(BoardDrawTest, CaptureTakesTheLastPresentAtTheDisplaysSize) {
  constexpr UINT kWidth = 2560, kHeight = 1440;
  // The display size is set apart from the game's own 800 by 600, so a capture that used the
  // game's size would fail the checks below.
  mGame->mDDInterface->mDisplayWidth = int(kWidth);
  mGame->mDDInterface->mDisplayHeight = int(kHeight);
  D3DPRESENT_PARAMETERS aParameters = Support::HeadlessParameters(kWidth, kHeight);
  IDirect3DDevice9* aDevice = nullptr;
  ASSERT_EQ(Support::HeadlessDeviceEnvironment::Direct3D()->CreateDevice(
                D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0x140, &aParameters, &aDevice),
            D3D_OK);

  mBoard->GetScreenCapture();
  EXPECT_EQ(mBoard->mScreenCapture, nullptr) << "nothing presented yet";

  // Blue, with an orange strip down the right edge (a clear keeps to the viewport).
  ASSERT_EQ(aDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF2040C0u, 1.0f, 0), D3D_OK);
  // The strip starts at x 2460 and runs the full height, so the first and last pixels of the
  // display differ in colour.
  const D3DVIEWPORT9 aRight{kWidth - 100, 0, 100, kHeight, 0.0f, 1.0f};
  ASSERT_EQ(aDevice->SetViewport(&aRight), D3D_OK);
  ASSERT_EQ(aDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFE0A010u, 1.0f, 0), D3D_OK);
  ASSERT_EQ(aDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  mBoard->GetScreenCapture();
  ASSERT_NE(mBoard->mScreenCapture, nullptr);
  EXPECT_EQ(mBoard->mScreenCapture->mWidth, int(kWidth));
  EXPECT_EQ(mBoard->mScreenCapture->mHeight, int(kHeight));
  // The board exposes the capture as a plain Image; the cast holds only as long as
  // GetScreenCapture makes a MemoryImage.
  auto* anImage = static_cast<Fayn::MemoryImage*>(mBoard->mScreenCapture);
  const uint32_t* aBits = anImage->GetBits();
  ASSERT_NE(aBits, nullptr);
  EXPECT_EQ(aBits[0], 0xFF2040C0u);
  // Index 1439 * 2560 + 2559 = 3,686,399, the last pixel of the buffer. Its orange shows that rows
  // and columns were both read to the end.
  EXPECT_EQ(aBits[size_t(kHeight - 1) * kWidth + kWidth - 1], 0xFFE0A010u) << "the far corner of the display";

  // A present that can no longer be read: the old picture goes and none replaces it.
  EXPECT_EQ(aDevice->Release(), 0u);
  mBoard->GetScreenCapture();
  EXPECT_EQ(mBoard->mScreenCapture, nullptr);
}

}  // namespace
