// The statistics temple as the application shows it over the menu: its opening and closing fades and
// zoom against the quoted curves, its buttons hit-tested on their masks, the page switch with its
// cross-fading texts, and what it draws.
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Screens/MainMenu.h"
#include "Corvane/Screens/TikiTemple.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/CurvedVal.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Fayn::TikiTemple;

constexpr const char* kOpeningFade = "b-0,1,0.02,1,####        n~### 3~###";
constexpr const char* kOpeningZoom = "b;1,1.5,0.02,1,~qft         ~####";
constexpr const char* kClosingFade = "b-0,1,0.02,1,~###         ~####";

class TikiTempleTest : public ScreenPlayfieldTest {
 protected:
  void SetUp() override {
    ScreenPlayfieldTest::SetUp();
    std::tie(mHeaderFont, mRowFont) = InstallTempleArt();
    UsePlayers({L"Ada"});
  }
  void TearDown() override {
    mGame->HideTikiTemple();
    ScreenPlayfieldTest::TearDown();
  }
  // The temple as the menu's button opens it, once the menu takes presses.
  TikiTemple& Open() {
    Fayn::MainMenu& aMenu = ShowMainMenu();
    UpdateScreens(10);
    aMenu.ButtonDepress(Fayn::MainMenu::TEMPLE_BUTTON);
    EXPECT_NE(mGame->mTikiTemple, nullptr);
    return *mGame->mTikiTemple;
  }
  // The temple once its opening has run: the fade's end is seen on the 51st update, and the buttons take
  // the mouse again from the next.
  TikiTemple& Opened() {
    TikiTemple& aTemple = Open();
    UpdateScreens(52);
    return aTemple;
  }
  // The headers of the texts still on the temple, visible ones first marked "+", leaving ones "-".
  static std::vector<std::string> Headers(const TikiTemple& theTemple) {
    std::vector<std::string> aHeaders;
    for (const Fayn::TempleText& aText : theTemple.mTexts)
      if (aText.mValue.empty())
        aHeaders.push_back((aText.mVisible ? "+" : "-") + Fayn::FaynStringToString(aText.mText));
    return aHeaders;
  }
  static float HeaderAlpha(const TikiTemple& theTemple, const std::wstring& theHeader) {
    for (const Fayn::TempleText& aText : theTemple.mTexts)
      if (aText.mValue.empty() && aText.mText == theHeader) return aText.mAlpha;
    return -1;
  }
  int Clicks() const { return mSounds->PlaysOf(Fayn::SOUND_NEW_LAMP_CLICK_ID); }
  int Hovers() const { return mSounds->PlaysOf(Fayn::SOUND_NEW_LANTERNMOUSEOVER_ID); }

  Support::FakeFont* mHeaderFont = nullptr;
  Support::FakeFont* mRowFont = nullptr;
};

TEST_F(TikiTempleTest, OpeningFollowsTheQuotedCurvesForFiftyUpdatesWithTheButtonsDisabled) {
  TikiTemple& aTemple = Open();
  EXPECT_EQ(aTemple.mPage, TikiTemple::ADVENTURE_PAGE);
  // The adventure page is there at once.
  EXPECT_EQ(HeaderAlpha(aTemple, L"ADVENTURE"), 255);
  Fayn::CurvedVal aFade;
  aFade.SetCurve(kOpeningFade);
  Fayn::CurvedVal aZoom;
  aZoom.SetCurve(kOpeningZoom);
  EXPECT_DOUBLE_EQ(aTemple.mZoom.GetOutVal(), 1.5);
  EXPECT_DOUBLE_EQ(aTemple.mFade.GetOutVal(), 0);
  for (int anUpdate = 1; anUpdate <= 50; ++anUpdate) {
    SCOPED_TRACE(anUpdate);
    // The menu under the fading temple is redrawn with it, buttons and all.
    Fayn::Widget* aMenuButton = mGame->mMainMenu->GetButton(Fayn::MainMenu::OPTIONS_BUTTON);
    aMenuButton->mDirty = false;
    UpdateScreens();
    EXPECT_TRUE(aMenuButton->mDirty);
    aFade.IncInVal();
    EXPECT_DOUBLE_EQ(aTemple.mFade.GetOutVal(), aFade.GetOutVal());
    EXPECT_DOUBLE_EQ(aTemple.mZoom.GetOutVal(), aZoom.GetOutVal());
    for (Fayn::Widget* aButton : aTemple.mButtons) EXPECT_TRUE(aButton->mDisabled);
  }
  // Both stand at their ends: the fade at 1, the zoom at exactly 1. The next step finds the fade's curve
  // over and holds its value; the buttons wake on the update after.
  EXPECT_DOUBLE_EQ(aTemple.mFade.GetOutVal(), 1);
  EXPECT_EQ(aTemple.mZoom.GetOutVal(), 1.0);
  UpdateScreens();
  EXPECT_NE(aTemple.mFade.mRamp, Fayn::CurvedVal::RAMP_CURVEDATA);
  EXPECT_FALSE(aTemple.mFadeStarting);
  for (Fayn::Widget* aButton : aTemple.mButtons) EXPECT_TRUE(aButton->mDisabled);
  UpdateScreens();
  for (Fayn::Widget* aButton : aTemple.mButtons) EXPECT_FALSE(aButton->mDisabled);
  UpdateScreens(100);
  EXPECT_DOUBLE_EQ(aTemple.mFade.GetOutVal(), 1);
  EXPECT_EQ(aTemple.mZoom.GetOutVal(), 1.0);
}

TEST_F(TikiTempleTest, BackFadesOutOnTheClosingCurveAndTheApplicationHidesTheTempleAtZero) {
  TikiTemple& aTemple = Opened();
  aTemple.ButtonDepress(TikiTemple::BACK_BUTTON);
  Fayn::CurvedVal aFade;
  aFade.SetCurve(kClosingFade);
  EXPECT_DOUBLE_EQ(aTemple.mFade.GetOutVal(), 1);
  for (int anUpdate = 1; anUpdate <= 50; ++anUpdate) {
    UpdateScreens();
    aFade.IncInVal();
    ASSERT_EQ(mGame->mTikiTemple, &aTemple) << anUpdate;
    EXPECT_DOUBLE_EQ(aTemple.mFade.GetOutVal(), aFade.GetOutVal()) << anUpdate;
    EXPECT_TRUE(aTemple.mButtons[0]->mDisabled);
  }
  EXPECT_DOUBLE_EQ(aTemple.mFade.GetOutVal(), 0);
  // The step that finds the curve over at 0 hides the temple.
  UpdateScreens();
  EXPECT_EQ(mGame->mTikiTemple, nullptr);
  mGame->ProcessSafeDeleteList();
}

TEST_F(TikiTempleTest, ZoomIsAppliedAboutTheCentreUnlessItStandsAtExactlyOneOrThereIsNo3D) {
  TikiTemple& aTemple = Opened();
  struct Case {
    double mZoom;
    bool m3D;
    bool mPushed;
  };
  for (const Case& c : {Case{1.0, true, false}, Case{1.5, true, true}, Case{1.0000001, true, true},
                        Case{0.9999999, true, true}, Case{1.5, false, false}}) {
    SCOPED_TRACE(c.mZoom);
    Support::Scoped3DDevice a3D;
    aTemple.mZoom.SetConstant(c.mZoom);
    aTemple.mFade.SetConstant(0.5);
    Fayn::MemoryImage aTarget;
    aTarget.Create(800, 600);
    if (c.m3D) aTarget.AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    Fayn::Graphics g(&aTarget);
    Fayn::ModalFlags aFlags;
    aFlags.mOverFlags = aFlags.mUnderFlags = Fayn::WIDGET_FLAG_DRAW;
    aTemple.DrawAll(&aFlags, &g);
    ASSERT_EQ(a3D.mDevice.mPushedTransforms.size(), c.mPushed ? 1u : 0u);
    if (c.mPushed) {
      // A scale about (400, 300): the centre stays where it is.
      const Fayn::FaynMatrix3& m = a3D.mDevice.mPushedTransforms[0];
      EXPECT_FLOAT_EQ(float(m.m[0][0]), float(c.mZoom));
      EXPECT_FLOAT_EQ(float(m.m[1][1]), float(c.mZoom));
      EXPECT_NEAR(m.m[0][0] * 400 + m.m[0][2], 400, 1e-3);
      EXPECT_NEAR(m.m[1][1] * 300 + m.m[1][2], 300, 1e-3);
    }
  }
}

TEST_F(TikiTempleTest, ButtonsHoverAndTakeClicksOnlyWhereTheirMaskIsNotTheExactColour) {
  TikiTemple& aTemple = Opened();
  Fayn::WidgetManager& aManager = *mGame->mWidgetManager;
  // Page button 2 lies at (240, 20), 100 x 40; its mask's left quarter is off the button.
  aManager.MouseMove(245, 30);
  EXPECT_FALSE(aTemple.mButtons[2]->mIsOver);
  EXPECT_EQ(Hovers(), 0);
  aManager.MouseMove(300, 30);
  EXPECT_TRUE(aTemple.mButtons[2]->mIsOver);
  EXPECT_EQ(Hovers(), 1);
  // A click on the masked part does nothing; on the button it switches the page with a click sound.
  ClickWidgetsAt(245, 30);
  EXPECT_EQ(aTemple.mPage, TikiTemple::ADVENTURE_PAGE);
  EXPECT_EQ(Clicks(), 0);
  ClickWidgetsAt(300, 30);
  EXPECT_EQ(aTemple.mPage, TikiTemple::CHALLENGE_PAGE);
  EXPECT_EQ(Clicks(), 1);
  // Past the click sound's shortest gap.
  UpdateScreens(6);
  // The back button draws nothing at rest, yet takes clicks wherever its mask allows.
  ClickWidgetsAt(352, 550);
  EXPECT_FALSE(aTemple.mFadeStarting);
  ClickWidgetsAt(420, 550);
  EXPECT_TRUE(aTemple.mFadeStarting);
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(TikiTempleTest, SwitchingPagesCrossFadesTheTextsAndLightsTheButton) {
  TikiTemple& aTemple = Opened();
  auto NormalCel = [&](int theButton) {
    const Fayn::TikiTempleButtonWidget* aButton = aTemple.mButtons[theButton];
    return aButton->mNormalRect == aButton->mButtonImage->GetCelRect(1) ? 1 : 0;
  };
  EXPECT_EQ(NormalCel(0), 1);
  EXPECT_EQ(NormalCel(3), 0);

  aTemple.ButtonDepress(TikiTemple::IRON_FROG_PAGE);
  EXPECT_EQ(Headers(aTemple), (std::vector<std::string>{"-ADVENTURE", "+IRON FROG"}));
  EXPECT_EQ(NormalCel(0), 0);
  EXPECT_EQ(NormalCel(3), 1);
  UpdateScreens(5);
  EXPECT_EQ(HeaderAlpha(aTemple, L"ADVENTURE"), 205);
  EXPECT_EQ(HeaderAlpha(aTemple, L"IRON FROG"), 50);
  // Switching again soon: both earlier pages fade out together while the newest comes in.
  aTemple.ButtonDepress(TikiTemple::MORE_STATS_PAGE);
  EXPECT_EQ(Headers(aTemple), (std::vector<std::string>{"-ADVENTURE", "-IRON FROG", "+MORE STATS"}));
  UpdateScreens(4);
  EXPECT_EQ(Headers(aTemple), (std::vector<std::string>{"-ADVENTURE", "-IRON FROG", "+MORE STATS"}));
  UpdateScreens();
  EXPECT_EQ(Headers(aTemple), (std::vector<std::string>{"-ADVENTURE", "+MORE STATS"}));
  UpdateScreens(15);
  EXPECT_EQ(Headers(aTemple), (std::vector<std::string>{"-ADVENTURE", "+MORE STATS"}));
  UpdateScreens();
  EXPECT_EQ(Headers(aTemple), (std::vector<std::string>{"+MORE STATS"}));
  EXPECT_EQ(HeaderAlpha(aTemple, L"MORE STATS"), 210);
  UpdateScreens(5);
  EXPECT_EQ(HeaderAlpha(aTemple, L"MORE STATS"), 255);
  for (const Fayn::TempleText& aText : aTemple.mTexts) EXPECT_EQ(aText.mAlpha, 255);

  // The shown page's button: the click sounds, nothing else happens.
  const size_t aCount = aTemple.mTexts.size();
  aTemple.ButtonPress(TikiTemple::MORE_STATS_PAGE);
  aTemple.ButtonDepress(TikiTemple::MORE_STATS_PAGE);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(aTemple.mTexts.size(), aCount);
  EXPECT_EQ(Headers(aTemple), (std::vector<std::string>{"+MORE STATS"}));
}

TEST_F(TikiTempleTest, PressesBetweenAFadesStartAndTheNextUpdateAreIgnored) {
  TikiTemple& aTemple = Opened();
  aTemple.ButtonDepress(TikiTemple::BACK_BUTTON);
  aTemple.ButtonPress(TikiTemple::HEROIC_PAGE);
  aTemple.ButtonDepress(TikiTemple::HEROIC_PAGE);
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(aTemple.mPage, TikiTemple::ADVENTURE_PAGE);
  // The hover sound is not held back.
  aTemple.ButtonMouseEnter(TikiTemple::HEROIC_PAGE);
  EXPECT_EQ(Hovers(), 1);
  UpdateScreens();
  EXPECT_FALSE(aTemple.mFadeStarting);
  EXPECT_TRUE(aTemple.mButtons[TikiTemple::HEROIC_PAGE]->mDisabled);
}

TEST_F(TikiTempleTest, DrawsTheTextsInTheirColoursAtTheirOwnAndTheTemplesOpacity) {
  mGame->mProfile->mIronFrogTempleStats.mStats[0] = 7;
  TikiTemple& aTemple = Opened();
  aTemple.ButtonDepress(TikiTemple::IRON_FROG_PAGE);
  UpdateScreens(5);
  aTemple.mFade.SetConstant(0.5);
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget;
  Fayn::Graphics g(&aTarget);
  Fayn::ModalFlags aFlags;
  aFlags.mOverFlags = aFlags.mUnderFlags = Fayn::WIDGET_FLAG_DRAW;
  mHeaderFont->mDrawn.clear();
  mRowFont->mDrawn.clear();
  aTemple.DrawAll(&aFlags, &g);

  // The leaving page at 255 - 50, the new one at 50, both halved by the temple's fade.
  const auto* anOld = FindDrawn(*mHeaderFont, L"ADVENTURE");
  const auto* aNew = FindDrawn(*mHeaderFont, L"IRON FROG");
  ASSERT_NE(anOld, nullptr);
  ASSERT_NE(aNew, nullptr);
  EXPECT_EQ(anOld->mColor, Fayn::Color(255, 249, 161, 102));
  EXPECT_EQ(aNew->mColor, Fayn::Color(255, 249, 161, 25));
  // Centred: "IRON FROG" is 90 wide in the fake font; the baseline is the top plus the ascent.
  EXPECT_EQ(aNew->mX, 355);
  EXPECT_EQ(aNew->mY, 157 + 15);
  // The first row: its label ends at 416, its value starts 10 beyond.
  const auto* aLabel = FindDrawn(*mRowFont, L"Number of Attempts");
  const auto* aValue = FindDrawn(*mRowFont, L"7", 208 + 15);
  ASSERT_NE(aLabel, nullptr);
  ASSERT_NE(aValue, nullptr);
  EXPECT_EQ(aLabel->mX + 180, 416);
  EXPECT_EQ(aLabel->mY, 208 + 15);
  EXPECT_EQ(aLabel->mColor, Fayn::Color(166, 158, 255, 25));
  EXPECT_EQ(aValue->mX, 426);
  EXPECT_EQ(aValue->mColor, Fayn::Color(89, 187, 149, 25));
  // The temple and its buttons are drawn colourised at the fade's opacity.
  int aFaded = 0;
  for (size_t i = 0; i < a3D.mDevice.mCalls.size(); ++i)
    if (const auto& aCall = a3D.mDevice.mCalls[i]; aCall.mName.rfind("Blt", 0) == 0 && aCall.mArgs.size() > 6)
      aFaded += uint32_t(aCall.mArgs[6]) >> 24 == 127;
  EXPECT_GE(aFaded, 6) << "the background and the five page buttons";
}

}  // namespace
