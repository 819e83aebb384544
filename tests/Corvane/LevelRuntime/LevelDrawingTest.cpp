// A level's drawing: the heads-up display and its bar at both art sizes, the challenge panel, lily pads,
// the effect layers, tunnels and the skull pit, and the statistics text.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Effects/Effect.h"

#include "FaynAppFramework/Drawing/Graphics.h"

#include <cstdio>
#include <limits>

namespace {

// The images the display draws, each of its own height so that a drawing call shows which it was.
struct Art {
  Fayn::ResourceId mId;
  const char* mName;
  int mWidth;
  int mHeight;  // of the whole image
  int mRows = 1;
  int mColumns = 1;
};
const Art kArt[] = {
    {Fayn::IMAGE_GUI_MENU_BAR_ID, "MENU_BAR", 300, 20},
    {Fayn::IMAGE_GUI_BOSS_UI_ID, "BOSS_UI", 200, 21},
    {Fayn::IMAGE_GUI_PROGRESS_LIGHT_ID, "LIGHT", 264, 22},
    {Fayn::IMAGE_GUI_PROGRESS_TOP_ID, "TOP", 264, 23},
    {Fayn::IMAGE_GAUNTLET_MAIN_BAR_MENU_BUTTON_ID, "MENU_BUTTON", 50, 24},
    {Fayn::IMAGE_GUI_GINGER_A_ID, "GINGER_A", 10, 25},
    {Fayn::IMAGE_GUI_GINGER_B_ID, "GINGER_B", 10, 26},
    {Fayn::IMAGE_GUI_GINGER_C_ID, "GINGER_C", 10, 27},
    {Fayn::IMAGE_GUI_FRED_A_ID, "FRED_A", 10, 28},
    {Fayn::IMAGE_GUI_FRED_B_ID, "FRED_B", 10, 29},
    {Fayn::IMAGE_GUI_FRED_C_ID, "FRED_C", 10, 30},
    {Fayn::IMAGE_GUI_FRED_D_ID, "FRED_D", 10, 31},
    {Fayn::IMAGE_GUI_GOLD_BALL_ID, "GOLD_BALL", 80, 32, 1, 4},
    {Fayn::IMAGE_GAUNTLET_MAIN_BAR_BONUS_OFF_ID, "BONUS_OFF", 100, 33},
    {Fayn::IMAGE_GAUNTLET_MAIN_BAR_BONUS_ON_ID, "BONUS_ON", 100, 34},
    {Fayn::IMAGE_GAUNTLET_MAIN_BAR_FRAME_ID, "FRAME", 400, 35},
    {Fayn::IMAGE_GAUNTLET_MAIN_BAR_TIMER_FLASH_ID, "TIMER_FLASH", 60, 36},
    {Fayn::IMAGE_GAUNTLET_MAIN_BAR_WARNING_ID, "WARNING", 60, 37},
    {Fayn::IMAGE_LILLYPAD_ID, "PAD", 40, 76, 2, 1},
};

class LevelDrawingTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    for (const Art& anArt : kArt) {
      Fayn::Image* anImage = InstallImage(anArt.mId, anArt.mRows, anArt.mColumns);
      anImage->mWidth = anArt.mWidth;
      anImage->mHeight = anArt.mHeight;
    }
    mMainFont = InstallFont(Fayn::FONT_MAIN22_ID);
    mClockFont = InstallFont(Fayn::FONT_CCBATTLECRY40_ID);
    mLevel.mApp = mGame;
    mLevel.mBoard = mBoard;
  }
  void TearDown() override {
    // The level lets go of its effects and boss while the application still stands.
    mLevel.mEffects.clear();
    mLevel.mBoss = nullptr;
    mLevel.mApp = nullptr;
    mLevel.mBoard = nullptr;
    PlayfieldTest::TearDown();
  }

  // Each drawing call as "NAME x,y" with the source cut "[x,y,w]" when it is not the whole image, the
  // stretched size "->WxH", the colour "#AARRGGBB" when not opaque white, and "+" when additive.
  std::vector<std::string> Draw(const std::function<void(Fayn::Graphics*)>& theDraw) {
    Support::RecordingImage anImage(1600, 1200);
    anImage.mForward = false;
    {
      Fayn::Graphics g(&anImage);
      // Room on the left and top, so that nothing drawn at a negative position is cut.
      g.Translate(kLeft, kTop);
      theDraw(&g);
    }
    std::vector<std::string> aCalls;
    for (const auto& aCall : anImage.mCalls) {
      const std::vector<double>& a = aCall.mArgs;
      const bool isStretched = aCall.mName == "BltStretched";
      if (aCall.mName != "Blt" && !isStretched) {
        aCalls.push_back(aCall.mName);
        continue;
      }
      // Blt: source x, y, w, h, x, y, colour, mode; BltStretched: destination, source, colour, mode.
      const double* aSrc = isStretched ? &a[4] : &a[0];
      const double aColor = isStretched ? a[8] : a[6];
      const double aMode = isStretched ? a[9] : a[7];
      const Art* anArt = nullptr;
      for (const Art& aCandidate : kArt) {
        if (aCandidate.mHeight / aCandidate.mRows == int(aSrc[3])) anArt = &aCandidate;
      }
      std::string aText = anArt != nullptr ? anArt->mName : "?";
      char aBuffer[96];
      std::snprintf(aBuffer, sizeof(aBuffer), " %d,%d", int(isStretched ? a[0] : a[4]) - kLeft,
                    int(isStretched ? a[1] : a[5]) - kTop);
      aText += aBuffer;
      const bool isWhole = anArt != nullptr && int(aSrc[2]) == anArt->mWidth / anArt->mColumns;
      if (!isWhole && (anArt != nullptr || aSrc[0] != 0 || aSrc[1] != 0)) {
        std::snprintf(aBuffer, sizeof(aBuffer), " [%d,%d,%d]", int(aSrc[0]), int(aSrc[1]), int(aSrc[2]));
        aText += aBuffer;
      }
      if (isStretched) {
        std::snprintf(aBuffer, sizeof(aBuffer), " ->%dx%d", int(a[2]), int(a[3]));
        aText += aBuffer;
      }
      if (uint32_t(aColor) != 0xFFFFFFFFu) {
        std::snprintf(aBuffer, sizeof(aBuffer), " #%08X", uint32_t(aColor));
        aText += aBuffer;
      }
      if (aMode != 0) aText += " +";
      aCalls.push_back(aText);
    }
    return aCalls;
  }

  std::vector<std::string> DrawUI() {
    return Draw([this](Fayn::Graphics* g) { mLevel.DrawUI(g); });
  }

  static constexpr int kLeft = 300;
  static constexpr int kTop = 100;
  Fayn::Level mLevel;
  Support::FakeFont* mMainFont = nullptr;
  Support::FakeFont* mClockFont = nullptr;
};

std::string Join(const std::vector<std::string>& theCalls) {
  std::string aText;
  for (const std::string& aCall : theCalls) aText += aCall + "\n";
  return aText;
}

// A level effect that logs every hook it is asked, under its name.
class LoggingEffect : public Fayn::Effect {
 public:
  LoggingEffect(std::vector<std::string>& theLog, std::string theName)
      : mLog(theLog), mName(std::move(theName)) {}
  void Update() override { Log("Update"); }
  void UserDied() override { Log("UserDied"); }
  void BulletFired(Fayn::Bullet*) override { Log("BulletFired"); }
  void BulletHit(Fayn::Bullet*) override { Log("BulletHit"); }
  void LoadResources() override { Log("LoadResources"); }
  void Reset(const std::string& theId) override { Log("Reset " + theId); }
  std::string GetName() const override { return mName; }
  void CopyFrom(Fayn::Effect* theOther) override { Log("CopyFrom " + theOther->GetName()); }
  void DrawUnderBalls(Fayn::Graphics*) override { Log("DrawUnderBalls"); }
  void DrawAboveBalls(Fayn::Graphics*) override { Log("DrawAboveBalls"); }
  void DrawUnderBackground(Fayn::Graphics*) override { Log("DrawUnderBackground"); }
  void DrawFullScene(Fayn::Graphics*) override { Log("DrawFullScene"); }
  void DrawFullSceneNoFrog(Fayn::Graphics*) override { Log("DrawFullSceneNoFrog"); }
  void DrawPriority(Fayn::Graphics*, int thePriority) override {
    Log("DrawPriority " + std::to_string(thePriority));
  }
  bool DrawTunnel(Fayn::Graphics*, Fayn::Image*, int, int) override {
    Log("DrawTunnel");
    return mLetTunnelDraw;
  }
  bool DrawSkullPit(Fayn::Graphics*, Fayn::HoleMgr*) override {
    Log("DrawSkullPit");
    return mDrewPit;
  }

  bool mLetTunnelDraw = true;
  bool mDrewPit = false;

 private:
  void Log(const std::string& theWhat) { mLog.push_back(mName + ": " + theWhat); }
  std::vector<std::string>& mLog;
  std::string mName;
};

// A boss that logs its drawing hooks.
class LoggingBoss : public Fayn::Boss {
 public:
  explicit LoggingBoss(std::vector<std::string>& theLog) : mLog(theLog) {}
  Fayn::Boss* Instantiate() override { return new LoggingBoss(*this); }
  void DrawBottomLevel(Fayn::Graphics*) override { mLog.push_back("boss: DrawBottomLevel"); }
  void DrawBelowBalls(Fayn::Graphics*) override { mLog.push_back("boss: DrawBelowBalls"); }
  void DrawTopLevel(Fayn::Graphics*) override { mLog.push_back("boss: DrawTopLevel"); }

 private:
  std::vector<std::string>& mLog;
};

TEST_F(LevelDrawingTest, ProgressBarAndDecorationsByBarState) {
  struct Case {
    const char* mName;
    bool mHighRes;
    int32_t mState;
    int32_t mValue;
    float mFlashAlpha;
    float mGoldBallScale;
    std::vector<std::string> mCalls;
  };
  // The display always starts with the menu bar and the bar decorations end it.
  const std::vector<std::string> kSliders = {"GINGER_C 243,0", "GINGER_B 231,5", "FRED_D 513,0",
                                             "FRED_C 530,4", "FRED_B 541,10"};
  const std::vector<std::string> kTops = {"GINGER_A 201,0", "FRED_A 542,0"};
  const Case kCases[] = {
      // Not lit yet: no bar, but the gold ball shows at the bar's start.
      {"state 1", false, 1, 0, 0, 1, {"GOLD_BALL 206,7 ->20x32"}},
      // A full run of 295 steps: 8 + (264 - 32).
      {"state 3 full",
       false,
       3,
       295,
       0,
       0.5f,
       {"LIGHT 252,11 [0,0,240]", "TOP 252,11 [0,0,240]", "GOLD_BALL 438,14 ->10x16"}},
      {"state 3 past the stop",
       false,
       3,
       295,
       0,
       1,
       {"LIGHT 252,11 [0,0,240]", "TOP 252,11 [0,0,240]", "GOLD_BALL 438,7 ->20x32"}},
      {"state 7",
       false,
       7,
       10,
       0,
       1,
       {"LIGHT 252,11 [0,0,253]", "TOP 252,11 [0,0,253]", "GOLD_BALL 451,7 ->20x32"}},
      // Full: the whole image and no gold ball.
      {"state 8", false, 8, 0, 0, 1, {"LIGHT 252,11", "TOP 252,11"}},
      {"state 13 flashing",
       false,
       13,
       0,
       100.7f,
       1,
       {"LIGHT 252,11", "LIGHT 252,11 #64FFFFFF +", "TOP 252,11", "TOP 252,11 #64FFFFFF +"}},
      {"state 12 without flash", false, 12, 0, 0, 1, {"LIGHT 252,11", "TOP 252,11"}},
      {"state 14 glowing",
       false,
       14,
       0,
       50,
       1,
       {"LIGHT 252,11", "PushState", "LIGHT 252,11 #28FFFFFF +", "PopState", "TOP 252,11"}},
      // Twice the layout: 16 + (264 - 64) x 100 / 295 = 83.
      {"high-res state 3",
       true,
       3,
       100,
       0,
       1,
       {"LIGHT 504,22 [0,0,83]", "TOP 504,22 [0,0,83]", "GOLD_BALL 519,18 ->20x32"}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    Fayn::SetGameUsesHighResArt(aCase.mHighRes);
    mLevel.mBarState = aCase.mState;
    mLevel.mBarValue = aCase.mValue;
    mLevel.mBarFlashAlpha = aCase.mFlashAlpha;
    mLevel.mGoldBallScale = aCase.mGoldBallScale;
    mLevel.mUpdateCount = 120;
    mLevel.mBarFlashDoneTick = 100;  // 20 updates into the glow: alpha 40
    std::vector<std::string> anExpected = {aCase.mHighRes ? "MENU_BAR -160,0" : "MENU_BAR -80,0"};
    std::vector<std::string> aBar = aCase.mCalls;
    std::vector<std::string> aGold;
    if (!aBar.empty() && aBar.back().rfind("GOLD_BALL", 0) == 0) {
      aGold.push_back(aBar.back());
      aBar.pop_back();
    }
    anExpected.insert(anExpected.end(), aBar.begin(), aBar.end());
    if (aCase.mHighRes) {
      anExpected.insert(anExpected.end(), {"GINGER_C 486,0", "GINGER_B 462,10", "FRED_D 1026,0",
                                           "FRED_C 1060,8", "FRED_B 1082,20"});
    } else {
      anExpected.insert(anExpected.end(), kSliders.begin(), kSliders.end());
    }
    anExpected.insert(anExpected.end(), aGold.begin(), aGold.end());
    if (aCase.mHighRes)
      anExpected.insert(anExpected.end(), {"GINGER_A 402,0", "FRED_A 1084,0"});
    else
      anExpected.insert(anExpected.end(), kTops.begin(), kTops.end());
    EXPECT_EQ(Join(DrawUI()), Join(anExpected));
  }
}

TEST_F(LevelDrawingTest, NoBarOnBossTimedAndChallengeLevels) {
  std::vector<std::string> aLog;
  LoggingBoss aBoss(aLog);
  mLevel.mBarState = 8;
  mLevel.mGoldBallScale = 1;
  struct Case {
    const char* mName;
    std::function<void()> mSetUp;
    std::vector<std::string> mCalls;
  };
  const Case kCases[] = {
      {"boss", [&] { mLevel.mBoss = &aBoss; }, {"BOSS_UI 680,0"}},
      {"final-boss level", [&] { mLevel.AddTorch(1, 2, 3, 4); }, {"BOSS_UI 680,0"}},
      // A timed level keeps its decorations but shows no bar and no gold ball.
      {"timed",
       [&] { mLevel.mTimeLeft = 500; },
       {"MENU_BAR -80,0", "GINGER_C 243,0", "GINGER_B 231,5", "FRED_D 513,0", "FRED_C 530,4", "FRED_B 541,10",
        "GINGER_A 201,0", "FRED_A 542,0"}},
      {"challenge", [&] { mBoard->mGauntletMode = true; }, {"MENU_BUTTON -80,0"}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    mLevel.mBoss = nullptr;
    mLevel.mTorches.clear();
    mLevel.mTimeLeft = -1;
    mBoard->mGauntletMode = false;
    aCase.mSetUp();
    EXPECT_EQ(Join(DrawUI()), Join(aCase.mCalls));
  }
  // The display leaves its font and yellow set for what the board writes next.
  Draw([this](Fayn::Graphics* g) {
    mLevel.DrawUI(g);
    EXPECT_EQ(g->GetFont(), mMainFont);
    EXPECT_EQ(g->GetColor(), Fayn::Color(255, 255, 0));
  });
}

TEST_F(LevelDrawingTest, ChallengePanelFlashAndClock) {
  mGame->mLevelMgr->mGauntletSessionLength = 30000;  // five minutes
  struct Case {
    float mFlash;
    int32_t mTime;
    float mProgress;
    std::vector<std::string> mCalls;
    const wchar_t* mClock;
    int mRedAlpha;  // of the clock written again in red; -1 when it is not
  };
  const Case kCases[] = {
      {0, 0, 0.5f, {"BONUS_OFF -80,0", "BONUS_ON -80,0 [0,0,50]", "FRAME -80,0"}, L"5:00", -1},
      // Rising to full strength at 128 (256 limited), then falling: (255 - 200) x 2.
      {128,
       100,
       1,
       {"BONUS_OFF -80,0", "BONUS_ON -80,0", "FRAME -80,0", "TIMER_FLASH -80,0", "WARNING -80,0"},
       L"4:59",
       255},
      {200,
       29999,
       0,
       {"BONUS_OFF -80,0", "FRAME -80,0", "TIMER_FLASH -80,0 #6EFFFFFF", "WARNING -80,0 #6EFFFFFF"},
       L"0:00",
       110},
      // Under one: the flash images are drawn invisible and the red clock not at all; past the limit 0:00.
      {0.5f,
       40000,
       0,
       {"BONUS_OFF -80,0", "FRAME -80,0", "TIMER_FLASH -80,0 #00FFFFFF", "WARNING -80,0 #00FFFFFF"},
       L"0:00",
       -1},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mFlash);
    mLevel.mCountdownFlash = aCase.mFlash;
    mLevel.mGauntletTime = aCase.mTime;
    mLevel.mMultProgress = aCase.mProgress;
    mClockFont->mDrawn.clear();
    // At 128 the white is opaque, which the record leaves out.
    EXPECT_EQ(Join(Draw([this](Fayn::Graphics* g) { mLevel.DrawGauntletUI(g); })), Join(aCase.mCalls));
    ASSERT_EQ(mClockFont->mDrawn.size(), aCase.mRedAlpha >= 0 ? 2u : 1u);
    EXPECT_EQ(mClockFont->mDrawn[0].mText, aCase.mClock);
    EXPECT_EQ(mClockFont->mDrawn[0].mColor, Fayn::Color(192, 230, 99));
    // Centred in the 70-pixel box at 38, (17 - 20) / 2 below 39.
    EXPECT_EQ(mClockFont->mDrawn[0].mX, 38 + (70 - 10 * int(wcslen(aCase.mClock))) / 2);
    EXPECT_EQ(mClockFont->mDrawn[0].mY, 38);
    if (aCase.mRedAlpha >= 0) {
      EXPECT_EQ(mClockFont->mDrawn[1].mColor, Fayn::Color(255, 0, 0, aCase.mRedAlpha));
    }
  }
}

TEST_F(LevelDrawingTest, ValuesFarOutOfRangeDrawWithinBounds) {
  // As a corrupt saved game could leave them: nothing overflows, the bar stays within its image.
  mLevel.mBarState = 14;
  mLevel.mBarValue = INT_MAX;
  mLevel.mUpdateCount = INT_MAX;
  mLevel.mBarFlashDoneTick = INT_MIN;
  mLevel.mSlider1X = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::string> aCalls = DrawUI();
  ASSERT_GE(aCalls.size(), 6u);
  EXPECT_EQ(aCalls[1], "LIGHT 252,11");
  EXPECT_EQ(aCalls[5], "TOP 252,11");
  EXPECT_EQ(aCalls[7], "GINGER_B 0,5");
  mLevel.mCountdownFlash = 1e30f;
  mLevel.mGauntletTime = INT_MIN;
  const std::vector<std::string> aPanel = Draw([this](Fayn::Graphics* g) { mLevel.DrawGauntletUI(g); });
  EXPECT_EQ(aPanel.back(), "WARNING -80,0 #00FFFFFF");
}

TEST_F(LevelDrawingTest, LilyPads) {
  // A pad image of the level's own, 4 x 8 in two rows.
  Fayn::Image anOwnImage;
  anOwnImage.mRows = 2;
  anOwnImage.mWidth = 4;
  anOwnImage.mHeight = 8;
  Fayn::Image* anOwnPad = &anOwnImage;
  mLevel.mNumGunPoints = 1;
  mLevel.mGunPointX[0] = 100;
  mLevel.mGunPointY[0] = 200;
  auto aDraw = [this] { return Join(Draw([this](Fayn::Graphics* g) { mLevel.DrawGunPoints(g); })); };
  EXPECT_EQ(aDraw(), "");  // a single gun point has no pad

  mLevel.mNumGunPoints = 3;
  mLevel.mGunPointX[1] = 300;
  mLevel.mGunPointY[1] = 250;
  mLevel.mGunPointX[2] = 500;
  mLevel.mGunPointY[2] = 260;
  mLevel.mCurGunPoint = 1;
  mLevel.mLillyPadImages[2].mImage = anOwnPad;
  Fayn::gScreenShakeX = 5;
  Fayn::gScreenShakeY = -3;
  // Pads of 40 x 38 centred on their points, shadow 3 down and right; the frog's pad glows; a pad of its
  // own shows its second row while the frog sits on it and follows the screen's shake.
  EXPECT_EQ(aDraw(), Join({"PAD 83,184 #80000000", "PAD 80,181", "PAD 283,234 #80000000", "PAD 280,231",
                           "PAD 280,231 #FF808080 +", "? 503,255"}));
  mLevel.mCurGunPoint = 2;
  EXPECT_EQ(aDraw(), Join({"PAD 83,184 #80000000", "PAD 80,181", "PAD 283,234 #80000000", "PAD 280,231",
                           "? 503,255 [0,4,4]"}));
  mLevel.mLillyPadImages[2].mImage = nullptr;
  Fayn::gScreenShakeX = Fayn::gScreenShakeY = 0;
}

TEST_F(LevelDrawingTest, EffectsGetEveryLayerInListOrder) {
  std::vector<std::string> aLog;
  LoggingEffect aWater(aLog, "Water");
  LoggingEffect aFog(aLog, "Fog");
  LoggingBoss aBoss(aLog);
  mLevel.mEffects = {&aWater, &aFog};
  mLevel.mBoss = &aBoss;
  mLevel.mId = "spiral";
  Draw([this](Fayn::Graphics* g) {
    mLevel.DrawUnderBackground(g);
    mLevel.DrawBottomLevel(g);
    mLevel.Draw(g);
    mLevel.DrawPriority(g, 2);
    mLevel.DrawFullSceneNoFrog(g);
    mLevel.DrawAboveBalls(g);
    mLevel.DrawFullScene(g);
    mLevel.DrawToplevel(g);
  });
  mLevel.UpdateEffects();
  mLevel.UserDied();
  mLevel.BulletFired(nullptr);
  mLevel.BulletHit(nullptr);
  mLevel.ResetEffects();
  const std::vector<std::string> kExpected = {
      "Water: DrawUnderBackground", "Fog: DrawUnderBackground", "boss: DrawBottomLevel",
      "Water: DrawUnderBalls", "Fog: DrawUnderBalls", "boss: DrawBelowBalls", "Water: DrawPriority 2",
      "Fog: DrawPriority 2", "Water: DrawFullSceneNoFrog", "Fog: DrawFullSceneNoFrog",
      "Water: DrawAboveBalls", "Fog: DrawAboveBalls", "Water: DrawFullScene", "Fog: DrawFullScene",
      "boss: DrawTopLevel", "Water: Update", "Fog: Update", "Water: UserDied", "Fog: UserDied",
      "Water: BulletFired", "Fog: BulletFired", "Water: BulletHit", "Fog: BulletHit",
      // Each effect loads and resets before the next one starts.
      "Water: LoadResources", "Water: Reset spiral", "Fog: LoadResources", "Fog: Reset spiral"};
  EXPECT_EQ(Join(aLog), Join(kExpected));

  // A hidden boss draws nothing.
  aLog.clear();
  mLevel.mEffects.clear();
  mLevel.mShowBoss = false;
  Draw([this](Fayn::Graphics* g) {
    mLevel.DrawBottomLevel(g);
    mLevel.Draw(g);
    mLevel.DrawToplevel(g);
  });
  EXPECT_TRUE(aLog.empty());
}

TEST_F(LevelDrawingTest, TunnelsAndSkullPit) {
  std::vector<std::string> aLog;
  LoggingEffect aFirst(aLog, "A");
  LoggingEffect aSecond(aLog, "B");
  LoggingEffect aThird(aLog, "C");
  Fayn::Image* aTunnel = Fayn::GetImageById(Fayn::IMAGE_GUI_FRED_A_ID);
  auto aDrawTunnel = [&] {
    return Join(Draw([&](Fayn::Graphics* g) { mLevel.DrawTunnel(g, aTunnel, 40, 50); }));
  };
  struct Case {
    const char* mName;
    std::vector<LoggingEffect*> mEffects;
    bool mSecondDraws;  // the second effect handles the picture itself
    bool mZone4Boss;
    std::string mAsked;
    bool mDrawn;
  };
  LoggingBoss aBoss(aLog);
  const Case kCases[] = {
      {"no effects", {}, false, false, "", true},
      {"all let it draw",
       {&aFirst, &aSecond, &aThird},
       false,
       false,
       "A: DrawTunnel\nB: DrawTunnel\nC: DrawTunnel\n",
       true},
      {"the second takes it",
       {&aFirst, &aSecond, &aThird},
       true,
       false,
       "A: DrawTunnel\nB: DrawTunnel\n",
       false},
      {"zone 4 boss", {&aFirst, &aSecond}, true, true, "", true},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    aLog.clear();
    mLevel.mEffects.assign(aCase.mEffects.begin(), aCase.mEffects.end());
    aSecond.mLetTunnelDraw = !aCase.mSecondDraws;
    mLevel.mZone = aCase.mZone4Boss ? 4 : 1;
    mLevel.mNumInZone = aCase.mZone4Boss ? INT_MAX : 2;
    mLevel.mBoss = aCase.mZone4Boss ? &aBoss : nullptr;
    EXPECT_EQ(aDrawTunnel(), aCase.mDrawn ? "FRED_A 40,50\n" : "");
    EXPECT_EQ(Join(aLog), aCase.mAsked);
  }
  mLevel.mBoss = nullptr;

  // The pit: the first effect that draws it ends the hook; without one the holes draw themselves.
  aLog.clear();
  mLevel.mEffects = {&aFirst, &aSecond, &aThird};
  aSecond.mDrewPit = true;
  Draw([this](Fayn::Graphics* g) { mLevel.DrawSkullPit(g); });
  EXPECT_EQ(Join(aLog), "A: DrawSkullPit\nB: DrawSkullPit\n");
  aSecond.mDrewPit = false;
  aLog.clear();
  Draw([this](Fayn::Graphics* g) { mLevel.DrawSkullPit(g); });  // no hole manager: nothing more
  EXPECT_EQ(aLog.size(), 3u);
}

TEST_F(LevelDrawingTest, CopyEffectsFromNamesakes) {
  std::vector<std::string> aLog;
  LoggingEffect aWater(aLog, "Water");
  LoggingEffect aFog(aLog, "Fog");
  LoggingEffect anOtherWater(aLog, "WATER");
  LoggingEffect anOtherRain(aLog, "Rain");
  Fayn::Level anOther;
  anOther.mEffects = {&anOtherRain, &anOtherWater};
  mLevel.mEffects = {&aWater, &aFog};
  mLevel.CopyEffectsFrom(&anOther);
  mLevel.CopyEffectsFrom(nullptr);
  EXPECT_EQ(Join(aLog), "Water: CopyFrom WATER\n");
  anOther.mEffects.clear();
}

TEST_F(LevelDrawingTest, StatisticsText) {
  Fayn::GameStats aStats;
  aStats.mTimePlayed = 12345;  // 2:03
  aStats.mNumBallsCleared = 1;
  aStats.mNumCoins = 2;
  aStats.mNumGaps = 3;
  aStats.mNumCombos = 4;
  aStats.mMaxCombo = 5;
  aStats.mMaxComboScore = 6;
  aStats.mMaxInARow = 7;
  aStats.mMaxInARowScore = 8;
  mLevel.mFarthestBallPct = 93;
  EXPECT_EQ(mLevel.GetStatsScreenText(&aStats, 4500),
            L"Time played: 2:03\nNum balls cleared: 1\nNum coins cleared: 2\nNum gaps: 3\nNum combos: 4\n"
            L"Max combo: 5\nMax combo score: 6\nMax in a row: 7\nMax in a row score: 8\n"
            L"Points for this level alone: 4500\n"
            L"Farthest % of curve a ball rolled out to (if level was beaten): 93\n");
}

TEST_F(LevelDrawingTest, PowerupRegionDebugMarks) {
  mLevel.mNumCurves = 1;
  mLevel.mCurveMgr[0] = new Fayn::CurveMgr(mBoard, 0);
  SetCurvePoints(*mLevel.mCurveMgr[0]->mWayPointMgr, CurveRun(100, 50, 1, 0, 101));
  Fayn::PowerupRegion aRegion;
  aRegion.mDebugDraw = true;
  aRegion.mStart = 0.25f;
  aRegion.mEnd = 1.5f;  // past the end: the last point
  mLevel.mPowerupRegions = {aRegion};
  aRegion.mCurve = 3;  // a curve the level lacks
  mLevel.mPowerupRegions.push_back(aRegion);
  aRegion.mCurve = 0;
  aRegion.mDebugDraw = false;
  mLevel.mPowerupRegions.push_back(aRegion);
  Support::RecordingImage anImage(800, 600);
  {
    Fayn::Graphics g(&anImage);
    mLevel.DrawToplevel(&g);
  }
  const auto aFills = anImage.CallsNamed("WinFillRect");
  ASSERT_EQ(aFills.size(), 2u);
  EXPECT_EQ(aFills[0].mArgs, (std::vector<double>{123, 48, 4, 4, double(0xFFFF0000u), 0}));
  EXPECT_EQ(aFills[1].mArgs, (std::vector<double>{198, 48, 4, 4, double(0xFF00FF00u), 0}));
}

}  // namespace
