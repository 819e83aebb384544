// The main menu's drawing and its speech-bubble texts: what each mode button says on mouse-over and how
// the texts cross-fade, the welcome line and the iron-frog records in their fonts, the panoramas and the
// black fade through the recording device, and the steps that animate the lava and the ambient effects.
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Screens/Credits.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Fayn::MainMenu;

// The per-update steps the menu's Update runs, reachable one by one.
class SteppedMenu : public MainMenu {
 public:
  using MainMenu::MainMenu;
  using MainMenu::UpdateAmbientEffects;
  using MainMenu::UpdateLavaPulse;
  using MainMenu::UpdateTexts;
};

// Builds the menu on the game the base fixture provides, with fake fonts that log each drawn
// string and images that have a size but no matching pixels. Tests set the menu's fields directly,
// call one step or DrawFrame, and then read the fonts' logs and the recording device's calls.
class MainMenuDrawingTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mWelcomeFont = InstallFont(Fayn::FONT_MM_44_ID);
    mBubbleFont = InstallFont(Fayn::FONT_MM_32_ID);
    mSubFont = InstallFont(Fayn::FONT_MM_26_ID);
    mRecordsFont = InstallFont(Fayn::FONT_CCBATTLECRY26_ID);
    for (Fayn::ResourceId anId :
         {Fayn::IMAGE_UI_MAIN_MENU_IF_MM_CS_DAYSKY_ID, Fayn::IMAGE_UI_MAIN_MENU_IF_MM_CH_NIGHTSKY_ID,
          Fayn::IMAGE_UI_MAIN_MENU_BG_MM_IRON_CH_ID})
      Sized(anId, 2880, 600);
    Sized(Fayn::IMAGE_UI_MAIN_MENU_MM_LAVA_ID, 200, 100);
    Sized(Fayn::IMAGE_UI_MAIN_MENU_MM_SPEECHBUBBLE_ID, 280, 180);
    Sized(Fayn::IMAGE_UI_CS_SCORE_CROWNICO_ID, 40, 40);
    mMenu = std::make_unique<SteppedMenu>(mGame);
    mMenu->mWidth = 800;
    mMenu->mHeight = 600;
    // Both globals outlive a test, so they are set here rather than assumed. With the pre-cache
    // flag left true, the first Draw would add its warm-up blits to the calls a test inspects;
    // TearDown puts the flag back to true.
    Fayn::gNeedsPreCache = false;
    Fayn::gScreenShake = 0;
  }
  void TearDown() override {
    // Most tests never add the menu to the widget manager, so mManager is null for them. Where it
    // was added, it has to come out before reset() destroys it, or the manager would keep a
    // pointer to a dead widget.
    if (mMenu && mMenu->mManager != nullptr) mGame->mWidgetManager->RemoveWidget(mMenu.get());
    mMenu.reset();
    Fayn::gNeedsPreCache = true;
    PlayfieldTest::TearDown();
  }

  // Installs a 1 x 1 image and then overwrites its reported size, so layout and clipping see the
  // full dimensions without the pixels being allocated. Nothing may read its pixels by those
  // dimensions.
  Fayn::Image* Sized(Fayn::ResourceId theId, int theWidth, int theHeight) {
    Fayn::Image* anImage = InstallImage(theId, 1, 1);
    anImage->mWidth = theWidth;
    anImage->mHeight = theHeight;
    return anImage;
  }
  // Mouse-over sounds heard so far; each check first lets the sound player pass the sound's gap.
  int HoverSounds() { return mSounds->PlaysOf(Fayn::SOUND_NEW_MENU_MOUSEOVER_ID); }
  // Without these updates a second mouse-over sound could fall inside the first one's gap and go
  // uncounted, which would look like a button that stays silent.
  void PassTheGap() {
    for (int i = 0; i < 6; ++i) mGame->mSoundPlayer->Update();
  }
  // Creates the manager and the profile on the first call and reuses them afterwards, but makes
  // the profile current on every call, because a test may have set mProfile back to null in
  // between.
  Fayn::UserProfile& Player() {
    if (mGame->mProfileMgr == nullptr) mGame->mProfileMgr = new Fayn::ProfileMgr();
    if (mPlayer == nullptr) mPlayer = mGame->mProfileMgr->AddProfile(L"Tester");
    mGame->mProfile = mPlayer;
    return *mPlayer;
  }
  // One frame of the menu into an 800 x 600 target through the recording device.
  std::vector<Support::CallRecorder::Call> DrawFrame(Support::Scoped3DDevice& the3D) {
    // Both lists are cleared together because Blits pairs them by position; clearing one alone
    // would attach images from an earlier frame to this frame's calls.
    the3D.mDevice.mCalls.clear();
    the3D.mDevice.mBltImages.clear();
    Fayn::Graphics g(&mTarget);
    mMenu->Draw(&g);
    return the3D.mDevice.mCalls;
  }
  // The image of each Blt the frame drew, with its destination.
  struct Blit {
    Fayn::Image* mImage;
    int mX;
    int mY;
    int mSrcX;
    uint32_t mColor;
  };
  // Reads the calls of the last DrawFrame. Each call whose name starts with "Blt" uses up one
  // entry of mBltImages, even a variant that is not returned, so the index must advance before the
  // exact name is tested. In a plain Blt, argument 0 is the source x, 4 and 5 the destination and
  // 6 the colour.
  static std::vector<Blit> Blits(Support::Scoped3DDevice& the3D) {
    std::vector<Blit> aBlits;
    size_t anImage = 0;
    for (const auto& aCall : the3D.mDevice.mCalls) {
      if (aCall.mName.rfind("Blt", 0) != 0) continue;
      Fayn::Image* aDrawn = the3D.mDevice.mBltImages[anImage++];
      if (aCall.mName == "Blt")
        aBlits.push_back({aDrawn, int(aCall.mArgs[4]), int(aCall.mArgs[5]), int(aCall.mArgs[0]),
                          uint32_t(aCall.mArgs[6])});
    }
    return aBlits;
  }

  std::unique_ptr<SteppedMenu> mMenu;
  Fayn::UserProfile* mPlayer = nullptr;
  Fayn::MemoryImage mTarget = MakeTarget();
  Support::FakeFont* mWelcomeFont = nullptr;
  Support::FakeFont* mBubbleFont = nullptr;
  Support::FakeFont* mSubFont = nullptr;
  Support::FakeFont* mRecordsFont = nullptr;

 private:
  static Fayn::MemoryImage MakeTarget() {
    Support::RenderTargetImage aTarget;
    return aTarget;
  }
};

TEST_F(MainMenuDrawingTest, EachModeButtonSaysItsTextOnMouseOverWithAndWithoutAPlayer) {
  struct Case {
    int mId;
    bool mWithPlayer;
    const char* mText;  // null: no bubble
    int mYOffset;
    bool mCrown;
  };
  const Case kCases[] = {
      {0, false, "Continue your\nAdventure!", 0, false},
      {1, false, nullptr, 0, false},
      {1, true, "Win trophies in this fast-paced mode.", 0, true},
      {2, false, "A pulse-pounding\nreplay through\nAdventure mode!", 10, false},
      {3, true, "Customize the game\nto your liking.", 0, false},
      {4, true, "The tiki gods frown upon this option.", 0, false},
      {5, true, nullptr, 0, false},
      {6, true, "Behold your Vimuic accomplishments!", 0, false},
      {7, true, "Dare you enter the Vidu Redo Deridevu?!", 0, false},
      {8, true, nullptr, 0, false},
  };
  for (const Case& c : kCases) {
    // The trace number joins both keys: button 1 with a player shows as 11, without one as 10.
    SCOPED_TRACE(c.mId * 10 + c.mWithPlayer);
    mGame->mProfile = nullptr;
    if (c.mWithPlayer) {
      Fayn::UserProfile& aPlayer = Player();
      // Every challenge starts at state 2, then seven of them (0, 9, 18 up to 54) get 3 or 4 in
      // turn. The expected "Completed 7/70" therefore shows that 3 and 4 both count as completed
      // and 2 does not.
      std::fill(std::begin(aPlayer.mChallengeStates), std::end(aPlayer.mChallengeStates), 2);
      for (int i = 0; i < 7; ++i) aPlayer.mChallengeStates[i * 9] = i % 2 == 0 ? 3 : 4;
    }
    // A new text goes in front of those still fading, so leftovers from the previous case would
    // break the size check below.
    mMenu->mTexts.clear();
    PassTheGap();
    const int aBefore = HoverSounds();
    mMenu->ButtonMouseEnter(c.mId);
    // Every mode button sounds, whether or not it has something to say.
    EXPECT_EQ(HoverSounds(), aBefore + 1);
    if (c.mText == nullptr) {
      EXPECT_TRUE(mMenu->mTexts.empty());
      continue;
    }
    ASSERT_EQ(mMenu->mTexts.size(), 1u);
    const Fayn::MMText& aText = mMenu->mTexts[0];
    EXPECT_EQ(Fayn::FaynStringToString(aText.mText), c.mText);
    EXPECT_EQ(aText.mYOffset, c.mYOffset);
    EXPECT_EQ(aText.mShowCrown, c.mCrown);
    EXPECT_EQ(Fayn::FaynStringToString(aText.mSubText), c.mCrown ? "Completed 7/70" : "");
    // A text enters at zero opacity and gains it in UpdateTexts, which this test never calls.
    EXPECT_EQ(aText.mAlpha, 0);
    EXPECT_TRUE(aText.mFadingIn);
  }
}

TEST_F(MainMenuDrawingTest, AMutedMouseOverIsSilentOnceAndNothingHappensOverCreditsOrHelp) {
  // The flag is used up by one mouse-over: button 3 makes no sound but still adds its text, and
  // button 4 sounds again.
  mMenu->mMuteNextHoverSound = true;
  mMenu->ButtonMouseEnter(3);
  EXPECT_EQ(HoverSounds(), 0);
  EXPECT_EQ(mMenu->mTexts.size(), 1u);
  mMenu->ButtonMouseEnter(4);
  EXPECT_EQ(HoverSounds(), 1);

  // The credits, then the help, cover the menu.
  Fayn::Credits aCredits;
  Fayn::Widget aHelp;
  for (bool isCredits : {true, false}) {
    mGame->mCredits = isCredits ? &aCredits : nullptr;
    mGame->mHelpDialog = isCredits ? nullptr : &aHelp;
    // With the gap passed, a missing sound can only come from the covering screen.
    PassTheGap();
    mMenu->ButtonMouseEnter(6);
    // The credits and the help widget are locals of this test, so the game must let go of them
    // before they are destroyed.
    mGame->mCredits = nullptr;
    mGame->mHelpDialog = nullptr;
  }
  EXPECT_EQ(HoverSounds(), 1);
  // The two texts are those of buttons 3 and 4; the covered mouse-overs of button 6 added none.
  EXPECT_EQ(mMenu->mTexts.size(), 2u);
}

TEST_F(MainMenuDrawingTest, AFullyOpaqueCreditsBackdropStopsTheMenuUpdatingAndDrawing) {
  Support::Scoped3DDevice a3D;
  Fayn::Credits aCredits;
  mGame->mCredits = &aCredits;
  // 254.9 sits just under the limit and shows that the menu keeps running until the backdrop is
  // completely opaque.
  for (float anAlpha : {255.0f, 254.9f}) {
    SCOPED_TRACE(anAlpha);
    aCredits.mFadeAlpha = anAlpha;
    const bool isCovered = anAlpha == 255.0f;
    const int aBefore = mMenu->mUpdateCount;
    mMenu->Update();
    EXPECT_EQ(mMenu->mUpdateCount, aBefore + (isCovered ? 0 : 1));
    DrawFrame(a3D);
    EXPECT_EQ(Blits(a3D).empty(), isCovered);
  }
  mGame->mCredits = nullptr;
}

TEST_F(MainMenuDrawingTest, TextsCrossFadeByTenAnUpdateAndLeavingFadesAllOut) {
  mMenu->ButtonMouseEnter(0);
  for (int i = 0; i < 30; ++i) mMenu->UpdateTexts();
  ASSERT_EQ(mMenu->mTexts.size(), 1u);
  EXPECT_EQ(mMenu->mTexts[0].mAlpha, 255);  // 10 a step, held at 255

  // The next button's text comes in front at 0 while the old one fades out and is dropped at 0.
  mMenu->ButtonMouseEnter(2);
  ASSERT_EQ(mMenu->mTexts.size(), 2u);
  EXPECT_FALSE(mMenu->mTexts[1].mFadingIn);
  mMenu->UpdateTexts();
  EXPECT_EQ(mMenu->mTexts[0].mAlpha, 10);
  EXPECT_EQ(mMenu->mTexts[1].mAlpha, 245);
  // With the step above this makes 25, so the old text stands at 255 - 250 = 5 and is still
  // listed. The 26th step takes it to zero and removes it.
  for (int i = 0; i < 24; ++i) mMenu->UpdateTexts();
  ASSERT_EQ(mMenu->mTexts.size(), 2u);
  EXPECT_EQ(mMenu->mTexts[1].mAlpha, 5);
  mMenu->UpdateTexts();
  ASSERT_EQ(mMenu->mTexts.size(), 1u);
  EXPECT_EQ(Fayn::FaynStringToString(mMenu->mTexts[0].mText).substr(0, 7), "A pulse");

  mMenu->ButtonMouseLeave(2);
  // The remaining text has had 26 steps and is at 255, so it needs 26 more to go: 25 bring it to 5
  // and the last one drops it.
  for (int i = 0; i < 26; ++i) mMenu->UpdateTexts();
  EXPECT_TRUE(mMenu->mTexts.empty());
}

TEST_F(MainMenuDrawingTest, WelcomeLineAndBubbleTextLandWhereTheyBelong) {
  Support::Scoped3DDevice a3D;
  DrawFrame(a3D);
  ASSERT_EQ(mWelcomeFont->mDrawn.size(), 1u);
  EXPECT_EQ(Fayn::FaynStringToString(mWelcomeFont->mDrawn[0].mText), "Welcome to Pellacord!");

  Player().mName = L"Ada";
  mMenu->ButtonMouseEnter(1);
  // Set by hand instead of running the fade. 200 is 0xC8, the alpha expected in the bubble's
  // colour, and it also marks the lines really drawn among those the font logs while measuring.
  mMenu->mTexts[0].mAlpha = 200;
  // The fake font keeps adding to its log across frames, so the first frame's greeting has to go.
  mWelcomeFont->mDrawn.clear();
  DrawFrame(a3D);
  ASSERT_EQ(mWelcomeFont->mDrawn.size(), 1u);
  const Support::FakeFont::Drawn& aWelcome = mWelcomeFont->mDrawn[0];
  EXPECT_EQ(Fayn::FaynStringToString(aWelcome.mText), "Welcome back, Ada!");
  // Centred across the menu's width: 18 characters of 10 pixels.
  EXPECT_EQ(aWelcome.mX, (800 - 180) / 2);
  EXPECT_EQ(aWelcome.mY, 30);

  // The bubble at (325, 75) and its text in it, at the text's opacity; the crown's line under it.
  bool isBubbleDrawn = false;
  for (const Blit& aBlit : Blits(a3D))
    if (aBlit.mImage == Fayn::IMAGE_UI_MAIN_MENU_MM_SPEECHBUBBLE) {
      isBubbleDrawn = true;
      EXPECT_EQ(aBlit.mX, 325);
      EXPECT_EQ(aBlit.mY, 75);
      EXPECT_EQ(aBlit.mColor, 0xC8FFFFFFu);
    }
  EXPECT_TRUE(isBubbleDrawn);
  // Wrapped in the bubble less its padding (x 330, 263 wide), centred line by line, 20 apart, the block
  // centred in the bubble's height from 15 above the padding (the crown's line): the lines drawn at the
  // text's opacity (the font also sees the height being measured, in the measuring context's black).
  std::vector<std::vector<int>> aLines;
  for (const auto& aLine : mBubbleFont->mDrawn)
    if (aLine.mColor.mAlpha == 200) aLines.push_back({aLine.mX, aLine.mY});
  // The text wraps to "Win trophies in this" (20 characters, 200 pixels) and "fast-paced mode."
  // (16 characters, 160 pixels). Centred in 263 they start (263 - 200) / 2 = 31 and (263 - 160) /
  // 2 = 51 in from x 330, giving 361 and 381.
  EXPECT_EQ(aLines, (std::vector<std::vector<int>>{{361, 145}, {381, 165}}));
  // The second line and the crown after it share the bubble's width: (263 - 28 - 140 - 26) / 2 = 34 in.
  ASSERT_EQ(mSubFont->mDrawn.size(), 1u);
  EXPECT_EQ(Fayn::FaynStringToString(mSubFont->mDrawn[0].mText), "Completed 0/70");
  EXPECT_EQ(mSubFont->mDrawn[0].mX, 330 + 34);
  EXPECT_EQ(mSubFont->mDrawn[0].mY, 130 + 85);
}

TEST_F(MainMenuDrawingTest, IronFrogRecordsShowTheBestsOrNoneAndOnlyLeftOfTheMainScreen) {
  Fayn::UserProfile& aPlayer = Player();
  struct Case {
    int mScore;
    int mLevel;
    int mTime;
    std::vector<std::string> mLines;
  };
  // A zero level or time reads "None", while a zero score is printed as a number. Time is kept in
  // hundredths of a second: 6000 is 60 seconds, shown as 0:01:00.
  const Case kCases[] = {
      {0, 0, 0, {"Your Best:", "Score: 0", "Level: None", "Time: None"}},
      {1234567, 7, 6000, {"Your Best:", "Score: 1,234,567", "Level: 7", "Time: 0:01:00"}},
  };
  Support::Scoped3DDevice a3D;
  mMenu->mViewX = 0;
  mMenu->mMode = MainMenu::MODE_IRON_FROG;
  for (const Case& c : kCases) {
    aPlayer.mBestIronFrogScore = c.mScore;
    aPlayer.mBestIronFrogLevel = c.mLevel;
    aPlayer.mIronFrogTempleStats.mStats[2] = c.mTime;
    mRecordsFont->mDrawn.clear();
    DrawFrame(a3D);
    std::vector<std::string> aLines;
    for (const auto& aLine : mRecordsFont->mDrawn) {
      aLines.push_back(Fayn::FaynStringToString(aLine.mText));
      EXPECT_EQ(aLine.mColor, Fayn::Color(77, 9, 6));
    }
    EXPECT_EQ(aLines, c.mLines);
    ASSERT_EQ(mRecordsFont->mDrawn.size(), 4u);
    // The same positions hold for both cases although "Score: 0" and "Score: 1,234,567" differ in
    // length, so the lines are placed by their left edge and not centred on their text.
    const int kXs[] = {83, 60, 65, 71};
    const int kYs[] = {455, 495, 520, 545};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(mRecordsFont->mDrawn[i].mX, kXs[i]) << i;
      EXPECT_EQ(mRecordsFont->mDrawn[i].mY, kYs[i]) << i;
    }
  }
  // At the main screen, and on the challenge side, the records are not drawn.
  for (float aView : {960.0f, 1500.0f}) {
    // The mode stays MODE_IRON_FROG here, so it is the view's position that hides the records.
    mMenu->mViewX = aView;
    mRecordsFont->mDrawn.clear();
    DrawFrame(a3D);
    EXPECT_TRUE(mRecordsFont->mDrawn.empty()) << aView;
  }
}

TEST_F(MainMenuDrawingTest, PanoramasAreCutToTheViewAndTheNightSkyFadesInTowardTheSelector) {
  Support::Scoped3DDevice a3D;
  struct Case {
    int mMode;
    int mPrevMode;
    float mVelocity;
    float mViewX;
    float mRemaining;
    bool mDay;
    int mNightAlpha;  // -1: no night sky
  };
  // The night sky's opacity follows the distance from the main screen at 960 toward the selector
  // at 1920. At view 1200 that is 240 of 960, a quarter of 255, cut to 63, whether the slide is
  // leaving (720 remaining) or returning (240 remaining). Left of 960 there is no night sky, and
  // at the selector it is opaque and the day sky is not drawn.
  const Case kCases[] = {
      {MainMenu::MODE_MAIN, 1, 0, 960, 0, true, -1},
      {MainMenu::MODE_SLIDING, MainMenu::MODE_MAIN, 15, 1200, 720, true, 63},
      {MainMenu::MODE_SLIDING, MainMenu::MODE_CHALLENGE, -15, 1200, 240, true, 63},
      {MainMenu::MODE_SLIDING, MainMenu::MODE_MAIN, -15, 700, 700, true, -1},
      {MainMenu::MODE_CHALLENGE, 1, 15, 1920, 0, false, 255},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mViewX);
    mMenu->mMode = c.mMode;
    mMenu->mPrevMode = c.mPrevMode;
    mMenu->mSlideVelocity = c.mVelocity;
    mMenu->mViewX = c.mViewX;
    mMenu->mSlideRemaining = c.mRemaining;
    DrawFrame(a3D);
    int aDay = 0;
    int aNight = -1;
    int aLand = 0;
    for (const Blit& aBlit : Blits(a3D)) {
      const bool isPanorama = aBlit.mImage == Fayn::IMAGE_UI_MAIN_MENU_IF_MM_CS_DAYSKY ||
                              aBlit.mImage == Fayn::IMAGE_UI_MAIN_MENU_IF_MM_CH_NIGHTSKY ||
                              aBlit.mImage == Fayn::IMAGE_UI_MAIN_MENU_BG_MM_IRON_CH;
      if (!isPanorama) continue;
      // Drawn from 80 left of the screen, the source starting at the view: the screen shows view + 80.
      EXPECT_EQ(aBlit.mSrcX - aBlit.mX, int(c.mViewX) + 80);
      // Day sky and land are counted rather than flagged, so drawing one twice in a frame fails
      // too.
      aDay += aBlit.mImage == Fayn::IMAGE_UI_MAIN_MENU_IF_MM_CS_DAYSKY;
      aLand += aBlit.mImage == Fayn::IMAGE_UI_MAIN_MENU_BG_MM_IRON_CH;
      if (aBlit.mImage == Fayn::IMAGE_UI_MAIN_MENU_IF_MM_CH_NIGHTSKY) aNight = int(aBlit.mColor >> 24);
    }
    EXPECT_EQ(aDay, c.mDay ? 1 : 0);
    EXPECT_EQ(aNight, c.mNightAlpha);
    EXPECT_EQ(aLand, 1);
  }
}

TEST_F(MainMenuDrawingTest, TheBlackFadeIsRequestedOnTopAndDrawnByBothOverlays) {
  // Draw files its overlay requests with the widget manager, so the menu has to belong to it
  // before they can be read back.
  mGame->mWidgetManager->AddWidget(mMenu.get());
  Support::Scoped3DDevice a3D;
  Fayn::Graphics g(&mTarget);
  mMenu->Draw(&g);
  std::vector<int> aPriorities;
  for (const auto& [aWidget, aPriority] : mGame->mWidgetManager->mDeferredOverlays)
    if (aWidget == mMenu.get()) aPriorities.push_back(aPriority);
  EXPECT_EQ(aPriorities, std::vector<int>{10});
  mGame->mWidgetManager->mDeferredOverlays.clear();

  mMenu->mFadeToBlack = 100;
  mMenu->Draw(&g);
  aPriorities.clear();
  for (const auto& [aWidget, aPriority] : mGame->mWidgetManager->mDeferredOverlays)
    if (aWidget == mMenu.get()) aPriorities.push_back(aPriority);
  EXPECT_EQ(aPriorities, (std::vector<int>{10000, 10}));
  mGame->mWidgetManager->mDeferredOverlays.clear();

  a3D.mDevice.mCalls.clear();
  // The overlays are run by hand, once per requested priority. Each must fill the screen once with
  // black at the fade's value, 100 or 0x64 in the alpha byte.
  mMenu->DrawOverlay(&g, 10);
  mMenu->DrawOverlay(&g, 10000);
  std::vector<std::vector<double>> aFills;
  for (const auto& aCall : a3D.mDevice.CallsNamed("WinFillRect")) aFills.push_back(aCall.mArgs);
  ASSERT_EQ(aFills.size(), 2u);
  for (const auto& aFill : aFills)
    EXPECT_EQ(aFill, (std::vector<double>{0, 0, 800, 600, double(0x64000000u), 0}));  // clipped to the target
}

TEST_F(MainMenuDrawingTest, TheFirstDrawWarmsTheEffectImagesInvisiblyOnce) {
  Support::Scoped3DDevice a3D;
  for (int anId = 538; anId <= 574; ++anId) InstallImage(Fayn::ResourceId(anId), 1, 1);
  InstallImage(Fayn::IMAGE_PARTICLE_CLOUD_ID, 1, 1);
  // Undoes what SetUp did, so that this Draw is the one that warms the images.
  Fayn::gNeedsPreCache = true;
  DrawFrame(a3D);
  EXPECT_FALSE(Fayn::gNeedsPreCache);
  const auto aBlends = a3D.mDevice.CallsNamed("SetBlend");
  ASSERT_EQ(aBlends.size(), 2u);
  EXPECT_EQ(aBlends[0].mArgs, (std::vector<double>{1, 2}));
  EXPECT_EQ(aBlends[1].mArgs, (std::vector<double>{0xFFFF, 0xFFFF}));
  // Between the two blend calls: the particle image and ids 538 to 574, each at (0, 0).
  int aWarmed = 0;
  bool isBetween = false;
  size_t anImage = 0;
  for (const auto& aCall : a3D.mDevice.mCalls) {
    // Toggling works because exactly two SetBlend calls were asserted above: the first opens the
    // span and the second closes it.
    if (aCall.mName == "SetBlend") isBetween = !isBetween;
    if (aCall.mName.rfind("Blt", 0) != 0) continue;
    ++anImage;
    if (!isBetween) continue;
    ++aWarmed;
    EXPECT_EQ(aCall.mArgs[4], 0);
    EXPECT_EQ(aCall.mArgs[5], 0);
  }
  EXPECT_EQ(aWarmed, 1 + 37);
  // Confirms that the recorder stores one image per call named "Blt...", the pairing Blits relies
  // on.
  EXPECT_EQ(anImage, a3D.mDevice.mBltImages.size());

  DrawFrame(a3D);
  EXPECT_TRUE(a3D.mDevice.CallsNamed("SetBlend").empty());
}

TEST_F(MainMenuDrawingTest, TheLavaPulsesBetweenZeroAndFullAndIsDrawnAdditivelyAtThePulse) {
  std::vector<float> aSeen;
  // The pulse moves by 2 a step and entry i is the value after i + 1 steps, so entry 126 is 127 x
  // 2 = 254. Each clamp turns the direction: from 255 it falls through odd values to 1, and from 0
  // it climbs through even ones again.
  for (int i = 0; i < 260; ++i) {
    mMenu->UpdateLavaPulse();
    aSeen.push_back(mMenu->mPulseAlpha);
  }
  EXPECT_EQ(aSeen[126], 254);
  EXPECT_EQ(aSeen[127], 255);  // 256 clamps to full
  EXPECT_EQ(aSeen[128], 253);
  EXPECT_EQ(aSeen[254], 1);
  EXPECT_EQ(aSeen[255], 0);  // -1 clamps to none
  EXPECT_EQ(aSeen[256], 2);

  Support::Scoped3DDevice a3D;
  mMenu->mPulseAlpha = 90;
  DrawFrame(a3D);
  std::vector<Blit> aLava;
  for (const Blit& aBlit : Blits(a3D))
    if (aBlit.mImage == Fayn::IMAGE_UI_MAIN_MENU_MM_LAVA) aLava.push_back(aBlit);
  ASSERT_EQ(aLava.size(), 2u);
  for (const Blit& aBlit : aLava) {
    EXPECT_EQ(aBlit.mX, 298);
    EXPECT_EQ(aBlit.mY, 113);
  }
  // The lava is drawn twice at the same place, first at full opacity and then at the pulse's,
  // where 90 is 0x5A.
  EXPECT_EQ(aLava[0].mColor, 0xFFFFFFFFu);
  EXPECT_EQ(aLava[1].mColor, 0x5AFFFFFFu);
}

}  // namespace
