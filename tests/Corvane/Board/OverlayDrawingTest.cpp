// The board's overlay: the pause screen by mode and state (or the tip in its place), the order of the layers
// with the developer panels, and the hole the level transition opens: its strip and passes on a recording
// device, when it is left out, and its pixels on the headless device.
#include "Support/HeadlessDisplay.h"
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"
#include "Support/ProjectDataFolder.h"
#include "Support/RecordingImage.h"
#include "Support/RecordingRenderDevice.h"
#include "Support/Scoped3DDevice.h"
#include "Support/SkipOutsideCI.h"

#include "BorlLib/TimeUtils.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/VimuTip.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Resources/HoleEffectData.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fayn::Board;
using Support::CallRecorder;

std::string Hex(double thePacked) {
  char aText[16];
  std::snprintf(aText, sizeof aText, "%08x", unsigned(uint32_t(thePacked)));
  return aText;
}

class OverlayDrawingTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    mGame->mScreenBounds = Fayn::TRect<int>(0, 0, 800, 600);
    mGame->mProfile = &mProfile;
    mFont = InstallFont(Fayn::FONT_BONUS_TEXT_ID);
    mPanelFont = InstallFont(Fayn::FONT_MAIN22_ID);
    mPaused = InstallImage(Fayn::IMAGE_PAUSED_ID, 1, 1);
    mPaused->mWidth = 200;
    mPaused->mHeight = 100;
    PrepareBoard();
  }
  void TearDown() override {
    mGame->mProfile = nullptr;
    mGame->mHelpDialog = nullptr;
    ChainScenarioTest::TearDown();
  }

  // A fresh board paused halfway into its dimming, on level 3 of zone 2 of an adventure, 5 seconds in.
  void PrepareBoard() {
    NewBoard();
    mBoard->Resize(0, 0, 800, 600);
    mGame->mHelpDialog = nullptr;
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mZone = 2;
    aLevel.mNumInZone = 3;
    aLevel.mDisplayName = L"Swamp";
    aLevel.mParTime = 6000;
    aLevel.mChallengePoints = 12000;
    aLevel.mAceChallengePoints = 1234567;
    mBoard->mAdventureMode = true;
    mBoard->mPauseCount = 1;
    mBoard->mPauseFadeCount = 50;
    mBoard->mStateCount = 700;
    mBoard->mPlayStartCount = 200;
    mProfile.GetAdvModeVars()->mLevelLosses = 2;
  }

  // One overlay pass through the recording 3D device onto a wide display whose board starts 80 pixels in,
  // summed up in order: fills ("fill <colour> x,y,w,h" on the display), the pause image ("paused x,y") and
  // other images ("image x,y") on the board, then the texts the fonts wrote ("<text> x,y <colour>" on the
  // board; empty runs left out).
  std::vector<std::string> DrawOverlay() {
    Support::Scoped3DDevice a3D;
    Support::RenderTargetImage aTarget(960, 600);
    for (auto& aFont : mFonts) aFont->mDrawn.clear();
    {
      Fayn::Graphics g(&aTarget);
      g.Translate(80, 0);
      mBoard->DrawOverlay(&g, 1);
    }
    std::vector<std::string> aSummary;
    size_t anImage = 0;
    for (const CallRecorder::Call& aCall : a3D.mDevice.mCalls) {
      const std::vector<double>& a = aCall.mArgs;
      if (aCall.mName == "WinFillRect")
        aSummary.push_back("fill " + Hex(a[4]) + " " + std::to_string(int(a[0])) + "," +
                           std::to_string(int(a[1])) + "," + std::to_string(int(a[2])) + "," +
                           std::to_string(int(a[3])));
      if (aCall.mName == "Blt")
        aSummary.push_back(std::string(a3D.mDevice.mBltImages[anImage++] == mPaused ? "paused " : "image ") +
                           std::to_string(int(a[4]) - 80) + "," + std::to_string(int(a[5])));
    }
    for (auto& aFont : mFonts)
      for (const Support::FakeFont::Drawn& aText : aFont->mDrawn)
        if (!aText.mText.empty())
          aSummary.push_back(Fayn::FaynStringToString(aText.mText) + " " + std::to_string(aText.mX) + "," +
                             std::to_string(aText.mY) + " " +
                             Hex(Support::CallRecorder::Packed(aText.mColor)));
    return aSummary;
  }

  static std::string Time(int theUpdates) {
    return Fayn::FaynStringToString(BorlLib::UpdateToTimeStr(theUpdates, false, 2));
  }

  Fayn::UserProfile mProfile;
  Support::FakeFont* mFont = nullptr;
  Support::FakeFont* mPanelFont = nullptr;
  Fayn::Image* mPaused = nullptr;
  Fayn::Widget mHelp;
};

// The fake font writes 10 pixels a character with lines 20 high: labels end one pixel left of x = 436 and
// values start at 456; the title is centred across the 800-pixel board.
TEST_F(OverlayDrawingTest, PauseScreenShowsWhatTheModeAndStateCallFor) {
  const std::string kDim = "fill 7f000000 0,0,960,600";
  const std::string kTitle = "Level 13 - Swamp 320,325 fffcf49f";
  auto Row = [](const std::string& theLabel, const std::string& theValue, int y) {
    const int aLabelX = 435 - 10 * int(theLabel.size());
    return std::vector<std::string>{
        theLabel + " " + std::to_string(aLabelX) + "," + std::to_string(y) + " ff8683a5",
        theValue + " 456," + std::to_string(y) + " ff85e6c3"};
  };
  struct Case {
    const char* mName;
    std::function<void(Board&, Fayn::Level&)> mSetUp;
    std::vector<std::string> mExpected;
  };
  const std::vector<Case> kCases = {
      {"adventure", [](Board&, Fayn::Level&) {},
       Support::Joined({{kDim, "paused 300,75", kTitle},
                        Row("Time Elapsed:", Time(500), 345),
                        Row("Ace Time:", Time(6000), 365),
                        Row("Deaths This Level:", "2", 385),
                        Row("Lives Remaining:", "2", 405)})},
      {"losing: no elapsed time", [](Board& b, Fayn::Level&) { b.mGameState = 2; },
       Support::Joined({{kDim, "paused 300,75", kTitle},
                        Row("Ace Time:", Time(6000), 345),
                        Row("Deaths This Level:", "2", 385 - 20),
                        Row("Lives Remaining:", "2", 385)})},
      {"beat-level bonus: the time played",
       [](Board& b, Fayn::Level&) {
         b.mGameState = 12;
         b.mLevelStats.mTimePlayed = 1234;
       },
       Support::Joined({{kDim, "paused 300,75", kTitle},
                        Row("Time Elapsed:", Time(1234), 345),
                        Row("Ace Time:", Time(6000), 365),
                        Row("Deaths This Level:", "2", 385),
                        Row("Lives Remaining:", "2", 405)})},
      {"elapsed time never below zero; a level without a number has no title",
       [](Board& b, Fayn::Level& l) {
         b.mStateCount = 100;
         l.mNumInZone = Fayn::kBossNumber;
       },
       Support::Joined({{kDim, "paused 300,75"},
                        Row("Time Elapsed:", Time(0), 325),
                        Row("Ace Time:", Time(6000), 345),
                        Row("Deaths This Level:", "2", 365),
                        Row("Lives Remaining:", "2", 385)})},
      {"challenge",
       [](Board& b, Fayn::Level&) {
         b.mGauntletMode = true;
         b.mAdventureMode = false;
         b.mRollerScore->SetTargetScore(12345);
       },
       Support::Joined({{kDim, "paused 300,160", "Level 13 - Swamp 320,370 fffcf49f"},
                        Row("Score:", "12,345", 390),
                        Row("Challenge Target:", "12,000", 410),
                        Row("Ace Target:", "1,234,567", 430)})},
      {"an iron-frog level in challenge mode: its number in the zone",
       [](Board& b, Fayn::Level& l) {
         b.mGauntletMode = true;
         b.mAdventureMode = false;
         l.mIronFrog = true;
       },
       Support::Joined({{kDim, "paused 300,160", "Iron Frog 3 - Swamp 305,370 fffcf49f"},
                        Row("Score:", "0", 390),
                        Row("Challenge Target:", "12,000", 410),
                        Row("Ace Target:", "1,234,567", 430)})},
      {"boss level: the image alone, centred",
       [](Board&, Fayn::Level& l) { l.mBoss = l.mPrimaryBoss = new Support::TestBoss(); },
       {kDim, "paused 300,250"}},
      {"iron-frog mode: centred",
       [](Board& b, Fayn::Level& l) {
         b.mAdventureMode = false;
         l.mIronFrog = true;
       },
       {kDim, "paused 300,250"}},
      {"final-boss level: centred",
       [](Board&, Fayn::Level& l) { l.mTorches.emplace_back(); },
       {kDim, "paused 300,250"}},
      {"a pause for a dialog only dims", [](Board& b, Fayn::Level&) { b.mDialogPauseCount = 1; }, {kDim}},
      {"balls shown while paused: no dimming",
       [](Board& b, Fayn::Level& l) {
         b.mShowBallsWhilePaused = true;
         l.mBoss = l.mPrimaryBoss = new Support::TestBoss();
       },
       {"paused 300,250"}},
      {"a deferred end of the game shows it unpaused",
       [](Board& b, Fayn::Level& l) {
         b.mPauseCount = 0;
         b.mDeferredEndGame = true;
         l.mBoss = l.mPrimaryBoss = new Support::TestBoss();
       },
       {kDim, "paused 300,250"}},
      {"a tip instead of the pause screen",
       [](Board& b, Fayn::Level&) {
         b.mTips.push_back(new Fayn::VimuTip(L"tip", 100, 10, Fayn::TRect<int>(0, 0, 10, 10), 1));
         b.mTips.back()->PointAt(400, 300, 0);
       },
       {"tip 547,305 ffffdc87"}},  // the tip's text, in its box right of the point
      {"not paused", [](Board& b, Fayn::Level&) { b.mPauseCount = 0; }, {}},
      {"the help screen is open", [this](Board&, Fayn::Level&) { mGame->mHelpDialog = &mHelp; }, {}},
      {"a level transition runs",
       [](Board& b, Fayn::Level&) { b.mLevelTransition = new Fayn::LevelTransition(-1, false); },
       {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    PrepareBoard();
    c.mSetUp(*mBoard, PlayLevel());
    EXPECT_EQ(DrawOverlay(), c.mExpected);
  }
}

// The fades and panels lie in the overlay's order: the flash, the end-of-torch fade, the pause dimming or the
// boss-death fade, the difficulty panel at the bottom left, the boss panel at the bottom right, the first-run
// intro above them and the intro's black over everything.
TEST_F(OverlayDrawingTest, LayersFollowOneAnotherWithThePanelsBelowTheFirstRunIntro) {
  auto Set = [](Board& b) {
    b.mWhiteFlashAlpha = 100;
    b.mEndTorchFadeAlpha = 300;
    b.mDialogPauseCount = 1;
    b.mShowDifficultyDebug = true;
    b.mShowBossDebug = true;
    b.mIntroBlackAlpha = 64.9f;
  };
  auto Fills = [](const std::vector<std::string>& theSummary) {
    std::vector<std::string> aFills;
    for (const std::string& aLine : theSummary)
      if (aLine.rfind("fill", 0) == 0 || aLine.rfind("image", 0) == 0) aFills.push_back(aLine);
    return aFills;
  };
  Set(*mBoard);
  // The boss panel is the empty difficulty record's one line high plus a line.
  const std::vector<std::string> kPaused = {"fill 64ffffff 0,0,960,600",    "fill ff000000 0,0,960,600",
                                            "fill 7f000000 0,0,960,600",    "fill c80000ff 80,545,300,55",
                                            "fill c80000ff 630,560,250,40", "fill 40000000 0,0,960,600"};
  EXPECT_EQ(Fills(DrawOverlay()), kPaused);

  // The boss-death fade replaces the pause screen; the first-run intro's cloaked boss comes after the panels.
  PrepareBoard();
  Set(*mBoard);
  mBoard->mBossDeathFade = 1000;
  mBoard->mFirstRunIntro = true;
  mBoard->mFrogFlyOff = new Fayn::FrogFlyOff();
  mBoard->mFrogFlyOff->mJumpingOut = true;
  InstallImage(Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_SHADOW_ID, 1, 1);
  InstallImage(Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST_ID, 1, 1);
  const std::vector<std::string> aFills = Fills(DrawOverlay());
  ASSERT_EQ(aFills.size(), 8u);
  EXPECT_EQ(aFills[2], "fill ff000000 0,0,960,600");
  EXPECT_EQ(aFills[3], "fill c80000ff 80,545,300,55");
  EXPECT_EQ(aFills[4], "fill c80000ff 630,560,250,40");
  EXPECT_EQ(aFills[5].rfind("image", 0), 0u);
  EXPECT_EQ(aFills[6].rfind("image", 0), 0u);
  EXPECT_EQ(aFills[7], "fill 40000000 0,0,960,600");

  // The panels' texts: the difficulty record, with the challenge's tier in challenge mode (a taller panel).
  PrepareBoard();
  mBoard->mPauseCount = 0;
  mBoard->mShowDifficultyDebug = true;
  mBoard->mGauntletMode = true;
  Fayn::gDDS->mGauntletIdx = 2;
  Fayn::gDDS->mCurGauntletVals.mThreshold = 7;
  const std::vector<std::string> aChallenge = DrawOverlay();
  EXPECT_EQ(aChallenge.front(), "fill c80000ff 80,520,300,80");
  // The record's text (empty without a curve) and the tier line, wrapped at the panel's width from x = 5.
  ASSERT_EQ(aChallenge.size(), 3u);
  EXPECT_EQ(aChallenge[1].rfind("Gauntlet Difficulty Tier: 3", 0), 0u);
  EXPECT_EQ(aChallenge[1].substr(aChallenge[1].size() - 15), " 5,570 ffffffff");
  EXPECT_EQ(aChallenge[2], "(t=7) 5,590 ffffffff");
  Fayn::gDDS->mGauntletIdx = -1;
  Fayn::gDDS->mCurGauntletVals.mThreshold = 0;
}

// The level transition's hole: progress 0 to 1 over 150 updates and scale 1 to 1.5 over 200, as the level's
// end starts them, on a wide display whose 4:3 area starts 80 pixels in.
class HoleEffectTest : public OverlayDrawingTest {
 protected:
  void PrepareHole(Board& b, double theProgressIn, double theScaleIn, int theCaptureSize = 8) {
    b.mPauseCount = 0;
    b.mTransitionCurve[1].SetCurve("b+0,1,0.006667,1,####    r.-0S     /d_0g");
    b.mTransitionCurve[2].SetCurve("b+1,1.5,0.005,1,####   T####      L~_T6");
    b.mTransitionCurve[1].SetInVal(theProgressIn);
    b.mTransitionCurve[2].SetInVal(theScaleIn);
    b.mTransitionPos = Fayn::TPoint<int>(300, 200);
    mCapture = new Fayn::MemoryImage();
    mCapture->Create(theCaptureSize, theCaptureSize);
    b.mScreenCapture = mCapture;
  }
  Fayn::MemoryImage* mCapture = nullptr;  // the board's
};

TEST_F(HoleEffectTest, TheStripCentresTheHoleImageOnTheHoleAndTheCaptureFillsTheMask) {
  mGame->mScreenBounds = Fayn::TRect<int>(80, 0, 800, 600);
  InstallImage(Fayn::IMAGE_TRANSPARENT_HOLE_ID, 1, 1);
  PrepareHole(*mBoard, 0.3, 0.5);
  const float p = float(mBoard->mTransitionCurve[1].GetOutVal());
  const float s = float(mBoard->mTransitionCurve[2].GetOutVal());
  ASSERT_GT(p, 0);
  ASSERT_GT(s, 1);

  Support::Scoped3DDevice a3D;
  mGame->mDDInterface->mDisplayWidth = 960;
  mGame->mDDInterface->mDisplayHeight = 600;
  Support::RenderTargetImage aTarget(960, 600);
  {
    Fayn::Graphics g(&aTarget);
    g.Translate(80, 0);
    mBoard->DrawOverlay(&g, 0);
  }
  std::vector<std::string> aCalls;
  for (const CallRecorder::Call& aCall : a3D.mDevice.mCalls) {
    const std::vector<double>& a = aCall.mArgs;
    const std::string& aName = aCall.mName;
    if (aName.rfind("SetTexture", 0) == 0)
      aCalls.push_back(aName + " " + std::to_string(int(a[0])) + " " + std::to_string(int(a[1])));
    else if (aName == "DrawPrimitiveEx")
      aCalls.push_back(aName + " " + std::to_string(int(a[0])) + " " + std::to_string(int(a[1])) + " " +
                       std::to_string(int(a[2])) + " " + Hex(a[3]) + " " + std::to_string(int(a[4])));
    else if (aName == "BltStretched")
      aCalls.push_back(aName + " " + std::to_string(int(a[0])) + " " + std::to_string(int(a[1])) + " " +
                       std::to_string(int(a[2])) + " " + std::to_string(int(a[3])));
    else if (aName == "PushTransform" || aName == "PopTransform" || aName == "GetEffect" ||
             aName == "ClearDepthBuffer" || aName.rfind("Blt", 0) == 0)
      aCalls.push_back(aName);
  }
  // The strip (format 0x2C4 = 708, triangle strip, two triangles, opaque white) masks, the capture is drawn
  // over the whole display at the board's left edge, and the strip is added on top.
  const std::vector<std::string> kExpected = {
      "PushTransform",
      "GetEffect",
      "SetTextureWrap 0 0",
      "SetTextureWrap 1 0",
      "SetTexture 0 1",
      "SetTexture 1 1",
      "SetTextureLinearFilter 0 1",
      "SetTextureLinearFilter 1 1",
      "ClearDepthBuffer",
      "DrawPrimitiveEx 708 5 2 ffffffff 0",
      "BltStretched 0 0 960 600",
      "SetTexture 0 1",
      "DrawPrimitiveEx 708 5 2 ffffffff 1",
      "SetTexture 1 0",
      "PopTransform",
  };
  EXPECT_EQ(aCalls, kExpected);
  EXPECT_EQ(a3D.mDevice.mBltImages, std::vector<Fayn::Image*>{mCapture});

  // The transform scales by s about the hole's screen position.
  ASSERT_EQ(a3D.mDevice.mPushedTransforms.size(), 1u);
  const Fayn::FaynMatrix3& m = a3D.mDevice.mPushedTransforms[0];
  const Fayn::FaynVector2 aCentre = m * Fayn::FaynVector2(380, 200);
  const Fayn::FaynVector2 aAside = m * Fayn::FaynVector2(390, 210);
  EXPECT_NEAR(aCentre.x, 380, 1e-3);
  EXPECT_NEAR(aCentre.y, 200, 1e-3);
  EXPECT_NEAR(aAside.x - 380, 10 * s, 1e-3);
  EXPECT_NEAR(aAside.y - 200, 10 * s, 1e-3);

  // The strip covers the screen bounds; the hole image's centre (0.5, 0.5) lies on the hole (300 + the
  // context's 80, 200), both axes take the width's scale so the hole stays round, and the capture maps one
  // to one with half a texel's offset.
  ASSERT_EQ(a3D.mDevice.mPrimitiveBytes.size(), 4 * sizeof(Fayn::FaynVertex2DDT));
  const auto* v = reinterpret_cast<const Fayn::FaynVertex2DDT*>(a3D.mDevice.mPrimitiveBytes.data());
  const float kCorners[4][2] = {{0, 0}, {800, 0}, {0, 600}, {800, 600}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, kCorners[i][0]);
    EXPECT_EQ(v[i].y, kCorners[i][1]);
    EXPECT_FLOAT_EQ(v[i].u2, (kCorners[i][0] + 0.5f) / 800);
    EXPECT_FLOAT_EQ(v[i].v2, (kCorners[i][1] + 0.5f) / 600);
  }
  const float aPerPixelU = (v[1].u - v[0].u) / 800;
  const float aPerPixelV = (v[2].v - v[0].v) / 600;
  EXPECT_NEAR(aPerPixelU, aPerPixelV, 1e-6);
  EXPECT_NEAR(v[0].u + aPerPixelU * 380, 0.5f, 1e-4);
  EXPECT_NEAR(v[0].v + aPerPixelV * 200, 0.5f, 1e-4);
  const float k = float(0.01 + 0.4 / (double(p) + 0.001));
  EXPECT_NEAR(aPerPixelU, k / 800, 1e-6);
}

TEST_F(HoleEffectTest, NothingIsDrawnWithoutTheOpeningHoleA3DDeviceOrACapture) {
  InstallImage(Fayn::IMAGE_TRANSPARENT_HOLE_ID, 1, 1);
  struct Case {
    const char* mName;
    std::function<void(Board&)> mChange;
    bool m3D = true;
  };
  const Case kCases[] = {
      {"no 3D device", [](Board&) {}, false},
      {"no capture",
       [](Board& b) {
         delete b.mScreenCapture;
         b.mScreenCapture = nullptr;
       }},
      {"no curve", [](Board& b) { b.mTransitionCurve[1] = Fayn::CurvedVal(); }},
      {"a constant", [](Board& b) { b.mTransitionCurve[1].SetConstant(0.5); }},
      {"the hole has opened",
       [](Board& b) {
         while (b.mTransitionCurve[1].IncInVal()) {
         }
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    PrepareBoard();
    PrepareHole(*mBoard, 0.3, 0.5);
    c.mChange(*mBoard);
    if (c.m3D) {
      Support::Scoped3DDevice a3D;
      Support::RenderTargetImage aTarget;
      {
        Fayn::Graphics g(&aTarget);
        mBoard->DrawOverlay(&g, 0);
      }
      EXPECT_TRUE(a3D.mDevice.mPushedTransforms.empty());
      EXPECT_TRUE(a3D.mDevice.CallsNamed("DrawPrimitiveEx").empty());
      EXPECT_TRUE(a3D.mDevice.mBltImages.empty());
    } else {
      Support::RecordingImage aTarget(800, 600);
      aTarget.mForward = false;
      Fayn::Graphics g(&aTarget);
      mBoard->DrawOverlay(&g, 0);
      EXPECT_TRUE(aTarget.mCalls.empty());
    }
  }
}

// On the real device: the hole image is a round opaque disc a quarter of its width across on a clear
// ground. Inside the disc, scaled about the hole, the captured frame shows (through the hole effect's own
// blend: the capture drawn in the mask, then the strip added); outside it the frame drawn now stays.
TEST_F(HoleEffectTest, OnTheDeviceTheCaptureShowsInsideTheScaledHoleAndTheNewFrameOutside) {
  constexpr int kW = 160, kH = 120;
  // The depth buffer (the back buffer's) serves a render target no larger than itself.
  Support::OwnHeadlessDevice aDevice(256, 256);
  if (!aDevice.Ok()) SUPPORT_SKIP_OUTSIDE_CI(aDevice.Missing());
  Support::HeadlessDisplay aDisplay;
  aDisplay.Start(mGame, Fayn::CreateD3D9Interface(), aDevice.mDevice, aDevice.mBackBuffer, 256, 256);
  aDisplay.mDisplay->mDisplayWidth = kW;
  aDisplay.mDisplay->mDisplayHeight = kH;
  mGame->mScreenBounds = Fayn::TRect<int>(0, 0, kW, kH);
  Support::ScopedProjectDataFolder aData;
  Fayn::RenderEffectDefinition* const aPreviousEffect = Fayn::EFFECT_HOLE;
  Fayn::EFFECT_HOLE = aDisplay.mDisplay->CreateRenderEffectDefinition(
      Fayn::EFFECT_HOLE_DATA[0], Fayn::EFFECT_HOLE_DATA + 1, "effects/hole.fx");
  ASSERT_NE(Fayn::EFFECT_HOLE, nullptr);

  // A 32-texel hole image with an opaque black disc of radius 8 texels.
  auto aHole = std::make_unique<Fayn::MemoryImage>();
  aHole->Create(32, 32);
  uint32_t* aHoleBits = aHole->GetBits();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      aHoleBits[y * 32 + x] = std::hypot(x + 0.5 - 16, y + 0.5 - 16) < 8 ? 0xFF000000u : 0x00000000u;
  aHole->BitsChanged();
  Fayn::Image*& aHoleGlobal = Fayn::GetImageRefById(Fayn::IMAGE_TRANSPARENT_HOLE_ID);
  Fayn::Image* const aPreviousHole = aHoleGlobal;
  aHoleGlobal = aHole.get();

  constexpr uint32_t kCapture = 0xFF301020u;  // the capture inside the mask, three times over with the blend
  constexpr uint32_t kInside = 0xFF903060u;
  constexpr uint32_t kNewFrame = 0xFF00C000u;
  // Progress pinned where k is 1: the hole image spans the screen's width, its disc 40 pixels in radius
  // (60 scaled by 1.5).
  const float kProgress = 0.4f / 0.99f - 0.001f;
  for (const float aScale : {1.0f, 1.5f}) {
    SCOPED_TRACE(aScale);
    PrepareBoard();
    PrepareHole(*mBoard, 0.5, 0.5, kW);
    mBoard->mTransitionPos = Fayn::TPoint<int>(80, 60);
    for (auto [aCurve, aValue] : {std::pair{&mBoard->mTransitionCurve[1], kProgress},
                                  std::pair{&mBoard->mTransitionCurve[2], aScale}}) {
      aCurve->SetOutRange(aValue, aValue);
      ASSERT_NEAR(aCurve->GetOutVal(), aValue, 1e-6);
    }
    mCapture->Create(kW, kH);
    std::fill(mCapture->GetBits(), mCapture->GetBits() + kW * kH, kCapture);
    mCapture->BitsChanged();

    auto aTarget = std::make_unique<Fayn::DDImage>(aDisplay.mDisplay.get());
    aTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    aTarget->Create(kW, kH);
    // Drawn twice: on the first frame a fresh device draws, the mask does not hold yet (the renderer's to
    // mend); the game draws every frame.
    for (int aFrame = 0; aFrame < 2; ++aFrame) {
      Fayn::Graphics g(aTarget.get());
      g.SetColor(Fayn::Color(int(kNewFrame & 0xFFFFFF), 255));
      g.WinFillRect(0, 0, kW, kH);
      mBoard->DrawOverlay(&g, 0);
    }
    aDisplay.mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
    const uint32_t* aBits = aTarget->GetBits();
    ASSERT_NE(aBits, nullptr);
    auto Pixel = [&](int x, int y) { return aBits[size_t(y) * kW + size_t(x)] | 0xFF000000u; };
    EXPECT_TRUE(Support::ChannelsNear(Pixel(80, 60), kInside, 3)) << "the hole's centre";
    EXPECT_TRUE(Support::ChannelsNear(Pixel(80, 30), kInside, 3)) << "30 above the centre";
    EXPECT_TRUE(Support::ChannelsNear(Pixel(5, 5), kNewFrame, 2)) << "a corner";
    EXPECT_TRUE(Support::ChannelsNear(Pixel(130, 60), aScale > 1 ? kInside : kNewFrame, 3))
        << "50 right of the centre";
  }
  aHoleGlobal = aPreviousHole;
  Fayn::EFFECT_HOLE = aPreviousEffect;
  PrepareBoard();
}

}  // namespace
