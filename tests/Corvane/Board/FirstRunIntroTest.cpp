// The first-run intro's overlay: the story (the cloaked boss after the burst, the story lines, the croak and
// the prompt), and after the click the zoom into the map with 3D, or the fades to and from black without.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/RecordingRenderDevice.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Map/MapScreen.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using Fayn::Board;
using Support::CallRecorder;

class FirstRunIntroTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    mTauntFont = InstallFont(Fayn::FONT_BOSS_TAUNT_ID);
    mPromptFont = InstallFont(Fayn::FONT_TEXT24_ID);
    mNames[InstallImage(Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_SHADOW_ID, 1, 1)] = "shadow";
    mNames[InstallImage(Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST_ID, 1, 1)] = "boss";
    mNames[InstallImage(Fayn::IMAGE_FROG_RIBBIT_ID, 1, 1)] = "ribbit";
    // The story picture covers the board and its side margins.
    Fayn::Image* aZoom = InstallImage(Fayn::IMAGE_UI_MAP_ZOOM_ID, 1, 1);
    aZoom->mWidth = 960;
    aZoom->mHeight = 600;
    mNames[aZoom] = "zoom";
    mNames[InstallImage(Fayn::IMAGE_UI_MAP_PIN_ID, 1, 1)] = "pin";
    mWas3D = Fayn::gIs3D;
    PrepareBoard();
  }
  void TearDown() override {
    Fayn::gIs3D = mWas3D;
    Fayn::gIntroRibbitTimer = 0;
    ChainScenarioTest::TearDown();
  }

  // A fresh board in its first-run intro: the frog leaping out from (300, 200), three story lines fully in.
  void PrepareBoard() {
    NewBoard();
    mBoard->Resize(0, 0, 800, 600);
    mBoard->mFirstRunIntro = true;
    mBoard->mFrogFlyOff = new Fayn::FrogFlyOff();
    mBoard->mFrogFlyOff->mJumpingOut = true;
    mBoard->mFrogFlyOff->mX = 300.7f;
    mBoard->mFrogFlyOff->mY = 200.2f;
    for (const wchar_t* aLine : {L"One", L"Two", L"Three"}) {
      mBoard->mIntroTexts.emplace_back(aLine);
      mBoard->mIntroTexts.back().mAlpha = 255;
    }
    Fayn::gIntroRibbitTimer = 0;
  }

  // The curves after the click, each held at a value: the input, then zoom-out scale, slide, map alpha,
  // pin, map scale, map slide, rotation, frog scale.
  void HoldCurves(const std::vector<double>& theValues) {
    for (size_t i = 0; i < theValues.size(); ++i) mBoard->mIntroCurve[i].SetConstant(theValues[i]);
  }

  // Each drawing call in order ("<image> x,y <colour> mode", "fill <colour> x,y,w,h", "push", "pop"), then
  // the texts ("<text> x,y <alpha>").
  template <typename Recorder>
  std::vector<std::string> Summary(const Recorder& theRecorder, const std::vector<Fayn::Image*>& theImages) {
    std::vector<std::string> aSummary;
    size_t anImage = 0;
    char aText[96];
    for (const CallRecorder::Call& aCall : theRecorder.mCalls) {
      const std::vector<double>& a = aCall.mArgs;
      if (aCall.mName == "Blt") {
        const std::string aName = anImage < theImages.size() ? mNames[theImages[anImage++]] : "image";
        std::snprintf(aText, sizeof aText, "%s %d,%d %08x %d", aName.c_str(), int(a[4]), int(a[5]),
                      unsigned(uint32_t(a[6])), int(a[7]));
        aSummary.push_back(aText);
      } else if (aCall.mName == "WinFillRect") {
        std::snprintf(aText, sizeof aText, "fill %08x %d,%d,%d,%d", unsigned(uint32_t(a[4])), int(a[0]),
                      int(a[1]), int(a[2]), int(a[3]));
        aSummary.push_back(aText);
      } else if (aCall.mName == "PushTransform") {
        aSummary.push_back("push");
      } else if (aCall.mName == "PopTransform") {
        aSummary.push_back("pop");
      }
    }
    for (Support::FakeFont* aFont : {mTauntFont, mPromptFont}) {
      for (const Support::FakeFont::Drawn& aDrawn : aFont->mDrawn) {
        std::snprintf(aText, sizeof aText, "%s %d,%d %d", Fayn::FaynStringToString(aDrawn.mText).c_str(),
                      aDrawn.mX, aDrawn.mY, aDrawn.mColor.mAlpha);
        aSummary.push_back(aText);
      }
      aFont->mDrawn.clear();
    }
    return aSummary;
  }

  // One overlay pass through the recording 3D device; the transforms pushed are kept.
  std::vector<std::string> Draw3D() {
    Support::Scoped3DDevice a3D;
    Support::RenderTargetImage aTarget;
    {
      Fayn::Graphics g(&aTarget);
      mBoard->DrawOverlay(&g, 1000);
    }
    mTransforms = a3D.mDevice.mPushedTransforms;
    return Summary(a3D.mDevice, a3D.mDevice.mBltImages);
  }

  // One overlay pass through the software path, without a 3D object.
  std::vector<std::string> DrawSoftware() {
    Support::RecordingImage aTarget(800, 600);
    aTarget.mForward = false;
    {
      Fayn::Graphics g(&aTarget);
      mBoard->DrawOverlay(&g, 1000);
    }
    return Summary(aTarget, {});
  }

  Support::FakeFont* mTauntFont = nullptr;
  Support::FakeFont* mPromptFont = nullptr;
  std::map<Fayn::Image*, std::string> mNames;
  std::vector<Fayn::FaynMatrix3> mTransforms;
  bool mWas3D = false;
};

// The cloaked boss stands at the board's middle less 77 and 20 down (the stand-in images' manifest offsets
// halved); the story lines are centred 32 apart from 270; the croak lies 60 left of and 120 above the frog.
TEST_F(FirstRunIntroTest, TheStoryShowsTheBossAfterTheBurstTheLinesInTurnThenTheCroakAndThePrompt) {
  auto Boss = [](const char* theAlpha) {
    const int x = 323 + Fayn::ImgXOfs(Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_SHADOW_ID) / 2;
    const int y = 20 + Fayn::ImgYOfs(Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_SHADOW_ID) / 2;
    const int bx = 323 + Fayn::ImgXOfs(Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST_ID) / 2;
    const int by = 20 + Fayn::ImgYOfs(Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST_ID) / 2;
    return std::vector<std::string>{
        "shadow " + std::to_string(x) + "," + std::to_string(y) + " " + theAlpha + " 0",
        "boss " + std::to_string(bx) + "," + std::to_string(by) + " " + theAlpha + " 0"};
  };
  const std::vector<std::string> kLines = {"One 385,270 255", "Two 385,302 255", "Three 375,334 255"};
  const std::string kRibbit = "ribbit 240,80 ffffffff 0";
  const std::string kPrompt = "(Click to continue) 305,585 255";
  struct Case {
    const char* mName;
    std::function<void(Board&)> mSetUp;
    std::vector<std::string> mExpected;
  };
  const std::vector<Case> kCases = {
      {"no burst: everything at once", [](Board&) {},
       Support::Joined({Boss("ffffffff"), {kRibbit}, kLines, {kPrompt}})},
      {"the burst before its frame 108 hides the boss",
       [](Board& b) {
         b.mIntroBurstFX = new Fayn::PIEffect();
         b.mIntroBurstFX->mFrameNum = 107.9f;
       },
       Support::Joined({{kRibbit}, kLines, {kPrompt}})},
      {"from frame 108 the boss shows, colourised while it fades in",
       [](Board& b) {
         b.mIntroBurstFX = new Fayn::PIEffect();
         b.mIntroBurstFX->mFrameNum = 108;
         b.mIntroFadeAlpha = 200;
       },
       Support::Joined({Boss("c8ffffff"), {kRibbit}, kLines, {kPrompt}})},
      {"a line at alpha 0 hides itself and the rest; no croak, no prompt",
       [](Board& b) {
         std::next(b.mIntroTexts.begin())->mAlpha = 128;
         b.mIntroTexts.back().mAlpha = 0;
       },
       Support::Joined({Boss("ffffffff"), {"One 385,270 255", "Two 385,302 128"}})},
      {"the croak's timer holds both back", [](Board&) { Fayn::gIntroRibbitTimer = 3; },
       Support::Joined({Boss("ffffffff"), kLines})},
      {"after the click neither shows", [](Board& b) { b.mIntroSkipped = true; },
       Support::Joined({Boss("ffffffff"), kLines})},
      {"without the frog's leap no story", [](Board& b) { b.mFrogFlyOff->mJumpingOut = false; }, {kPrompt}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    PrepareBoard();
    c.mSetUp(*mBoard);
    EXPECT_EQ(Draw3D(), c.mExpected);
  }
}

// With 3D the story picture turns, grows and slides about its pivot, the frog follows it, and the map zooms;
// the map's fade follows the map alpha and the pin's glow pulses only once the pin is fully lit.
TEST_F(FirstRunIntroTest, With3DThePictureTheFrogAndTheMapZoom) {
  Fayn::gIs3D = true;
  mBoard->mDoingIntros = true;
  mBoard->mFrogFlyOff->mJumpingOut = false;
  mBoard->mIntroTexts.clear();
  mBoard->mUpdateCount = 63;  // the glow's sine near its top: 128 + 32 × sin(1.575)
  const double c1 = 2, c2 = 100, c7 = -0.1, c8 = 0.5, c5 = 3, c6 = 0;
  HoldCurves({0.5, c1, c2, 0.25, 1, c5, c6, c7, c8});
  // The picture's left margin (from -80) lies off the 800-wide target.
  const std::vector<std::string> kExpected = {"push",
                                              "zoom 0,0 7fffffff 0",
                                              "pop",
                                              "push",
                                              "pop",
                                              "push",
                                              "pin 687,379 ffffffff 0",
                                              "pin 687,379 9fffffff 1",
                                              "pop"};
  EXPECT_EQ(Draw3D(), kExpected);
  EXPECT_DOUBLE_EQ(mBoard->mMapScreen->mAlpha.GetOutVal(), 0.25);

  ASSERT_EQ(mTransforms.size(), 3u);
  auto Near = [](const Fayn::FaynVector2& v, double x, double y) {
    return std::abs(v.x - x) < 1e-3 && std::abs(v.y - y) < 1e-3;
  };
  // The picture: its pivot only slides; a unit step along x turns by c7 and grows by c1.
  const Fayn::FaynMatrix3& aPicture = mTransforms[0];
  const Fayn::FaynVector2 aPivot = aPicture * Fayn::FaynVector2(469.5f, 382.5f);
  EXPECT_TRUE(Near(aPivot, 469.5 + c2, 382.5));
  const Fayn::FaynVector2 aStep = aPicture * Fayn::FaynVector2(470.5f, 382.5f);
  EXPECT_TRUE(Near(aStep, aPivot.x + c1 * std::cos(c7), aPivot.y - c1 * std::sin(c7)));
  // The frog: a unit step scales by c8 and a quarter of c1 and turns 0.265 more than the picture.
  const Fayn::FaynMatrix3& aFrog = mTransforms[1];
  const Fayn::FaynVector2 aFrom = aFrog * Fayn::FaynVector2(450, 500);
  const Fayn::FaynVector2 aTo = aFrog * Fayn::FaynVector2(451, 500);
  const double aFrogScale = c8 * c1 / 4, aFrogTurn = c7 + 0.265;
  EXPECT_TRUE(
      Near(aTo, aFrom.x + aFrogScale * std::cos(aFrogTurn), aFrom.y - aFrogScale * std::sin(aFrogTurn)));
  // The map: scaled by c5 about (710.75, 402.5).
  const Fayn::FaynMatrix3& aMap = mTransforms[2];
  EXPECT_TRUE(Near(aMap * Fayn::FaynVector2(710.75f, 402.5f), 710.75, 402.5));
  EXPECT_TRUE(Near(aMap * Fayn::FaynVector2(711.75f, 402.5f), 710.75 + c5, 402.5));

  // Before the pin is fully lit its glow is invisible.
  HoldCurves({0.5, c1, c2, 0.25, 0.99, c5, c6, c7, c8});
  const std::vector<std::string> aDim = Draw3D();
  ASSERT_EQ(aDim.size(), kExpected.size());
  EXPECT_EQ(aDim[6], "pin 687,379 fcffffff 0");
  EXPECT_EQ(aDim[7], "pin 687,379 00ffffff 1");
}

// Without 3D nothing zooms: the story fades to black as the input runs, and the map fades in from black
// once its alpha is above 0.
TEST_F(FirstRunIntroTest, Without3DTheStoryFadesToBlackAndTheMapFadesInFromBlack) {
  Fayn::gIs3D = false;
  mBoard->mDoingIntros = true;
  mBoard->mFrogFlyOff->mJumpingOut = false;
  mBoard->mIntroTexts.clear();
  struct Case {
    double c0, c3;
    std::vector<std::string> mExpected;
  };
  const std::vector<Case> kCases = {
      {0, 0, {}},
      {0.5, 0, {"fill 7f000000 0,0,800,600"}},
      {0.5,
       0.5,
       {"fill 7f000000 0,0,800,600", "fill ff000000 0,0,800,600", "image 687,379 ffffffff 0",
        "image 687,379 9fffffff 1"}},
      {1, 0.5, {"fill ff000000 0,0,800,600", "image 687,379 ffffffff 0", "image 687,379 9fffffff 1"}},
      {1, 1, {"image 687,379 ffffffff 0", "image 687,379 9fffffff 1"}},
  };
  mBoard->mUpdateCount = 63;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.c0) + " " + std::to_string(c.c3));
    HoldCurves({c.c0, 1, 0, c.c3, 1, 1, 0, 0, 1});
    EXPECT_EQ(DrawSoftware(), c.mExpected);
  }
}

}  // namespace
