// The credits roll: its layout at both art sets, its rise to the end, fast-forward, the pictures
// developing, the return button for rolls of every length, a frame's drawing, and the whole roll on the
// stand-in data set from the menu and back.
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/App/CreditsHackWidget.h"
#include "Corvane/Screens/Credits.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Ratio.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

class CreditsTest : public ScreenPlayfieldTest {
 protected:
  void SetUp() override {
    ScreenPlayfieldTest::SetUp();
    RemoveBoard();
    mTitleFont = InstallFont(Fayn::FONT_TEXT36_2_ID);  // 20 high, ascent 15
    mNameFont = InstallFont(Fayn::FONT_MM_32_ID);
    mNameFont->mHeight = 30;
    mHintFont = InstallFont(Fayn::FONT_MM_26_ID);
    mPicture = InstallSizedImage(Fayn::IMAGE_CREDITS_IMAGES_1_ID, 200, 150);
    mPolaroid = InstallSizedImage(Fayn::IMAGE_CREDITS_IMAGES_POLAROID_ID, 260, 220);
  }
  // A credits file with the test's fonts as defaults and the scroll speed given.
  void WriteCredits(const std::string& theEntries, float theSpeed = 2) {
    WriteDataFile("properties/credits.xml",
                  "<Credits><Defaults TitleFont='FONT_TEXT36_2' NameFont='FONT_MM_32' ScrollSpeed='" +
                      std::to_string(theSpeed) + "'/>" + theEntries + "</Credits>");
  }
  static void Step(Fayn::Credits& theCredits, int theCount) {
    for (int i = 0; i < theCount; ++i) theCredits.Update();
  }
  // One frame of the credits through the recording device, into an 800 x 600 target widened by
  // theMargin on each side (the frame's origin moved right by it).
  void DrawFrame(Fayn::Credits& theCredits, Support::Scoped3DDevice& the3D, int theMargin = 0) {
    the3D.mDevice.mCalls.clear();
    the3D.mDevice.mBltImages.clear();
    for (Support::FakeFont* aFont : {mTitleFont, mNameFont, mHintFont}) aFont->mDrawn.clear();
    Fayn::MemoryImage aTarget;
    aTarget.Create(800 + 2 * theMargin, 600);
    aTarget.AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    Fayn::Graphics g(&aTarget);
    g.Translate(theMargin, 0);
    theCredits.Draw(&g);
  }
  // Where the frame drew theImage (x, y), by whichever blit, in order.
  static std::vector<std::pair<int, int>> PlacesOf(Support::Scoped3DDevice& the3D, Fayn::Image* theImage) {
    std::vector<std::pair<int, int>> aPlaces;
    size_t anImage = 0;
    for (const auto& aCall : the3D.mDevice.mCalls) {
      if (aCall.mName.rfind("Blt", 0) != 0) continue;
      if (the3D.mDevice.mBltImages[anImage++] == theImage &&
          (aCall.mName == "Blt" || aCall.mName == "BltMirror"))
        aPlaces.emplace_back(int(aCall.mArgs[4]), int(aCall.mArgs[5]));
    }
    return aPlaces;
  }

  Support::FakeFont* mTitleFont = nullptr;
  Support::FakeFont* mNameFont = nullptr;
  Support::FakeFont* mHintFont = nullptr;
  Fayn::Image* mPicture = nullptr;
  Fayn::Image* mPolaroid = nullptr;
};

// Each entry starts below the one before: its gap above, a title's and a name's height with their gaps,
// a picture's height with its gap; gaps are in 800 x 600 units, so they double with the large art.
TEST_F(CreditsTest, EntriesStackBelowTheScreen) {
  WriteCredits(
      "<Defaults SpaceAfterTitle='4' SpaceAfterName='6' SpaceAfterPic='8'/>"
      "<Text Title='t' Name='n' YOff='10'/><Text Name='only a name'/><Text Title='only a title' YOff='5'/>"
      "<Image resid='IMAGE_CREDITS_IMAGES_1' YOff='2'/><Text YOff='3'/>");
  struct Case {
    bool mLargeArt;
    std::vector<int> mTops;
  };
  for (const Case& aCase :
       {Case{false, {610, 670, 711, 737, 898}}, Case{true, {1220, 1290, 1342, 1374, 1546}}}) {
    SCOPED_TRACE(aCase.mLargeArt ? "1600 x 1200" : "800 x 600");
    Fayn::SetGameUsesHighResArt(aCase.mLargeArt);
    mGame->mWidth = aCase.mLargeArt ? 1600 : 800;
    mGame->mHeight = aCase.mLargeArt ? 1200 : 600;
    Fayn::Credits aCredits;
    aCredits.Init(true);
    std::vector<int> aTops;
    for (const Fayn::CreditEntry& anEntry : aCredits.mEntries) aTops.push_back(anEntry.mY);
    EXPECT_EQ(aTops, aCase.mTops);
  }
}

// At 1600 x 1200 an "x" of 100 puts the picture's left edge at 200.
TEST_F(CreditsTest, APicturesPlaceScalesWithTheArt) {
  Fayn::SetGameUsesHighResArt(true);
  mGame->mWidth = 1600;
  mGame->mHeight = 1200;
  WriteCredits("<Image resid='IMAGE_CREDITS_IMAGES_1' x='100'/>");
  Fayn::Credits aCredits;
  aCredits.Init(true);
  ASSERT_EQ(aCredits.mEntries.size(), 1u);
  EXPECT_EQ(1600 / 2 + aCredits.mEntries[0].mX, 200);
}

// The backdrop is opaque after 32 updates, the roll rises from the 132nd, the hint and the button come from
// the 332nd, and the roll stops on the update its last entry reaches the middle: there it stays frozen,
// drawn at its place, while the hint fades out and the button comes on in.
TEST_F(CreditsTest, ALongRollRisesUntilItsLastEntryIsInTheMiddle) {
  // The last entry's top starts at 940 and stops at 300 - 20 / 2: 650 pixels, 325 updates at 2.
  WriteCredits("<Text Title='a'/><Text Title='b' YOff='200'/><Text Title='last' YOff='100'/>");
  Fayn::Credits aCredits;
  aCredits.Init(true);
  Fayn::ButtonWidget aButton(1, nullptr);
  aButton.Resize(-200, 543, 120, 40);
  aCredits.mMenuButton = &aButton;
  ASSERT_EQ(aCredits.EndPosition(), 290);

  Step(aCredits, 32);
  EXPECT_EQ(aCredits.mFadeAlpha, 255);
  Step(aCredits, 99);
  EXPECT_EQ(aCredits.mScrollY, 0);
  Step(aCredits, 1);
  EXPECT_EQ(aCredits.mScrollY, -2);
  Step(aCredits, 199);
  EXPECT_EQ(aCredits.mHintAlpha, 0);
  EXPECT_EQ(aButton.mX, -200);
  Step(aCredits, 1);
  EXPECT_EQ(aCredits.mHintAlpha, 2);
  EXPECT_EQ(aButton.mX, -190);
  Step(aCredits, 123);
  EXPECT_FALSE(aCredits.AtEnd());
  Step(aCredits, 1);
  ASSERT_TRUE(aCredits.AtEnd());
  EXPECT_EQ(aCredits.mScrollY, -650);
  EXPECT_EQ(aCredits.mHintAlpha, 248);

  Step(aCredits, 10);
  EXPECT_EQ(aCredits.mScrollY, -650);
  EXPECT_EQ(aCredits.mHintAlpha, 228);
  Step(aCredits, 200);
  EXPECT_EQ(aCredits.mHintAlpha, 0);
  EXPECT_EQ(aButton.mX, 351);

  Support::Scoped3DDevice a3D;
  DrawFrame(aCredits, a3D);
  EXPECT_NE(FindDrawn(*mTitleFont, L"last", 290 + 15), nullptr);
}

// Holding the mouse rises the roll and fades the hint in four times as fast; letting go slows both again.
TEST_F(CreditsTest, FastForwardRisesFourTimesAsFast) {
  WriteCredits("<Text Title='a'/><Text Title='last' YOff='3000'/>", 1.5f);
  Fayn::Credits aCredits;
  aCredits.Init(true);
  Fayn::ButtonWidget aButton(1, nullptr);
  aCredits.mMenuButton = &aButton;
  Step(aCredits, 32 + 300);
  struct Case {
    bool mFastForward;
    float mRise;
    float mHint;
  };
  for (const Case& aCase : {Case{true, 6, 8}, Case{false, 1.5f, 2}, Case{true, 6, 8}}) {
    aCredits.mFastForward = aCase.mFastForward;
    const float aScrollY = aCredits.mScrollY;
    const float aHint = aCredits.mHintAlpha;
    Step(aCredits, 1);
    EXPECT_EQ(aScrollY - aCredits.mScrollY, aCase.mRise) << aCase.mFastForward;
    EXPECT_EQ(aCredits.mHintAlpha - aHint, aCase.mHint) << aCase.mFastForward;
  }
}

// A framed picture develops by 0.5 an update from the update after it reached the 450 line; one without
// its frame is opaque from the start.
TEST_F(CreditsTest, FramedPicturesDevelopAsTheyRise) {
  WriteCredits(
      "<Image resid='IMAGE_CREDITS_IMAGES_1'/><Image resid='IMAGE_CREDITS_IMAGES_1' polaroid='false'/>"
      "<Text Title='last' YOff='2000'/>",
      3);
  Fayn::Credits aCredits;
  aCredits.Init(true);
  const Fayn::CreditEntry& aFramed = aCredits.mEntries[0];
  Step(aCredits, 32 + 99 + 50);
  ASSERT_EQ(int(aCredits.mScrollY + aFramed.mY), 450);
  EXPECT_EQ(aFramed.mAlpha, 0);
  Step(aCredits, 1);
  EXPECT_EQ(aFramed.mAlpha, 0.5f);
  Step(aCredits, 600);
  EXPECT_EQ(aFramed.mAlpha, 255);
  EXPECT_EQ(aCredits.mEntries[1].mAlpha, 255);
}

// Empty rolls and rolls that end before the button's wait are at their end at once or early; the button
// still comes in on the 300th update after the backdrop and takes the player back.
TEST_F(CreditsTest, TheReturnButtonComesForRollsOfEveryLength) {
  InstallImage(Fayn::IMAGE_CREDITS_MENU_BUTTON_ID, 1, 3);
  struct Case {
    const char* mName;
    const char* mFile;  // null: none
    bool mAtEndAtOnce;
  };
  const Case kCases[] = {
      {"no file", nullptr, true},
      {"an empty file", "", true},
      {"everything filtered out", "<Credits><Text mode='adventure' Title='a'/></Credits>", true},
      {"a short roll",
       "<Credits><Defaults TitleFont='FONT_TEXT36_2' ScrollSpeed='20'/><Text Title='last'/></Credits>",
       false},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    std::filesystem::remove(mDataFolder.Path() / "properties/credits.xml");
    if (aCase.mFile != nullptr) WriteDataFile("properties/credits.xml", aCase.mFile);
    // Without a game the heroic roll shows.
    mGame->DoCredits();
    Fayn::Credits& aCredits = *mGame->mCredits;
    Fayn::ButtonWidget& aButton = *Fayn::gCreditsHackWidget->mMenuButton;
    EXPECT_EQ(aCredits.AtEnd(), aCase.mAtEndAtOnce);
    const int aStartX = aButton.mX;
    UpdateWidgets(32 + 299);
    EXPECT_TRUE(aCredits.AtEnd());
    EXPECT_EQ(aButton.mX, aStartX);
    UpdateWidgets(1);
    EXPECT_EQ(aButton.mX, aStartX + 10);
    UpdateWidgets(60);
    EXPECT_EQ(aButton.mX, 351);
    EXPECT_EQ(aCredits.mHintAlpha, 0);
    Support::Scoped3DDevice a3D;
    DrawFrame(aCredits, a3D);

    ClickWidgetsAt(aButton.mX + 2, aButton.mY + 2);
    EXPECT_EQ(mGame->mCredits, nullptr);
    EXPECT_EQ(Fayn::gCreditsHackWidget, nullptr);
    mGame->ProcessSafeDeleteList();
  }
}

// A frame: each text centred in its screen-wide box with its baseline below the entry's top, the picture
// in its instant-photo frame (moved 6 pixels right when mirrored), and the hint at half its opacity.
TEST_F(CreditsTest, AFrameDrawsTextsPicturesAndTheHint) {
  WriteCredits(
      "<Text Title='Title' Name='Name' TitleColor='102030' NameColor='405060' SpaceAfterTitle='5' "
      "XCenterOff='20'/>"
      "<Image resid='IMAGE_CREDITS_IMAGES_1' x='100'/><Image resid='IMAGE_CREDITS_IMAGES_1' x='100' "
      "xflip='1'/><Image resid='IMAGE_CREDITS_IMAGES_1' x='100' polaroid='0'/>",
      0);
  Fayn::Credits aCredits;
  aCredits.Init(true);
  aCredits.mScrollY = -500;
  aCredits.mHintAlpha = 200;
  aCredits.mEntries[1].mAlpha = aCredits.mEntries[2].mAlpha = 128;
  Support::Scoped3DDevice a3D;
  DrawFrame(aCredits, a3D);

  // The title's top is 600 - 500; "Title" is 50 wide, centred in 800 from 20.
  const Support::FakeFont::Drawn* aTitle = FindDrawn(*mTitleFont, L"Title");
  ASSERT_NE(aTitle, nullptr);
  EXPECT_EQ(aTitle->mX, 20 + (800 - 50) / 2);
  EXPECT_EQ(aTitle->mY, 100 + 15);
  EXPECT_EQ(aTitle->mColor, Fayn::Color(0x10, 0x20, 0x30));
  const Support::FakeFont::Drawn* aName = FindDrawn(*mNameFont, L"Name");
  ASSERT_NE(aName, nullptr);
  EXPECT_EQ(aName->mY, 100 + 20 + 5 + 15);
  EXPECT_EQ(aName->mColor, Fayn::Color(0x40, 0x50, 0x60));

  // The pictures' tops: 600 + 20 + 5 + 30 - 500, then 150 further each.
  EXPECT_EQ(PlacesOf(a3D, mPolaroid), (std::vector<std::pair<int, int>>{{70, 137}, {76, 287}}));
  EXPECT_EQ(PlacesOf(a3D, mPicture), (std::vector<std::pair<int, int>>{{100, 155}, {100, 305}, {100, 455}}));

  const Support::FakeFont::Drawn* aHint = FindDrawn(*mHintFont, L"(Click to fast forward)", 588);
  ASSERT_NE(aHint, nullptr);
  EXPECT_EQ(aHint->mX, 485);
  EXPECT_EQ(aHint->mColor, Fayn::Color(255, 255, 255, 100));
}

// The frame fills the screen on a 4:3 display and reaches 80 pixels beyond each side on any other.
TEST_F(CreditsTest, TheFrameCoversTheMarginsOfAWideDisplay) {
  Fayn::Image* aFrame = InstallSizedImage(Fayn::IMAGE_CREDITS_FRAME_ID, 120, 120);
  Fayn::Credits aCredits;
  aCredits.Init(true);
  Support::Scoped3DDevice a3D;
  struct Case {
    int mNumerator, mDenominator;
    int mLeft;          // in the wide target
    int mRightCornerX;  // where the top right corner (40 wide) goes
  };
  // Drawn 80 pixels right into a target 160 wider, so that the margins show.
  for (const Case& aCase :
       {Case{4, 3, 80, 840}, Case{16, 9, 0, 920}, Case{5, 4, 0, 920}, Case{8, 3, 80, 840}}) {
    SCOPED_TRACE(std::to_string(aCase.mNumerator) + ":" + std::to_string(aCase.mDenominator));
    mGame->mDDInterface->mAspect = Fayn::Ratio(aCase.mNumerator, aCase.mDenominator);
    DrawFrame(aCredits, a3D, 80);
    const std::vector<std::pair<int, int>> aPlaces = PlacesOf(a3D, aFrame);
    ASSERT_GE(aPlaces.size(), 4u);
    EXPECT_EQ(aPlaces[0], std::make_pair(aCase.mLeft, 0));
    EXPECT_EQ(aPlaces[1], std::make_pair(aCase.mRightCornerX, 0));
  }
}

// The roll on the stand-in data set from the menu: it rises, fast-forwarded, to its last entry, and the
// return button brings the menu back.
class CreditsGameTest : public GameStartTest {};

TEST_F(CreditsGameTest, FromTheMenuTheRollRisesToItsEndAndTheButtonReturns) {
  ASSERT_TRUE(ReachMenuAs(L"Ann"));
  Fayn::MainMenu* aMenu = mGame->mMainMenu;
  mGame->DoCredits();
  ASSERT_NE(mGame->mCredits, nullptr);
  const Fayn::Credits& aCredits = *mGame->mCredits;
  int aPictures = 0;
  for (const Fayn::CreditEntry& anEntry : aCredits.mEntries) aPictures += anEntry.IsPicture() ? 1 : 0;
  EXPECT_EQ(aPictures, 5);
  ASSERT_GT(aCredits.mEntries.size(), 20u);
  EXPECT_EQ(aCredits.mEntries.back().mTitle, L"Thank you, hero of the frogs!");

  Fayn::WidgetManager& aManager = *mGame->mWidgetManager;
  aManager.MouseMove(400, 300);
  aManager.MouseDown(400, 300, 1);
  ASSERT_TRUE(RunUntil([&] { return aCredits.AtEnd(); }));
  aManager.MouseUp(400, 300, 1);
  Fayn::ButtonWidget& aButton = *Fayn::gCreditsHackWidget->mMenuButton;
  ASSERT_TRUE(RunUntil([&] { return aButton.mX == mGame->DownScaleNum(702); }));

  aManager.MouseMove(aButton.mX + aButton.mWidth / 2, aButton.mY + aButton.mHeight / 2);
  aManager.MouseDown(aButton.mX + aButton.mWidth / 2, aButton.mY + aButton.mHeight / 2, 1);
  aManager.MouseUp(aButton.mX + aButton.mWidth / 2, aButton.mY + aButton.mHeight / 2, 1);
  EXPECT_EQ(mGame->mCredits, nullptr);
  EXPECT_EQ(Fayn::gCreditsHackWidget, nullptr);
  EXPECT_EQ(mGame->mMainMenu, aMenu);
  EXPECT_EQ(aMenu->mManager, mGame->mWidgetManager);
  mGame->ProcessSafeDeleteList();
}

}  // namespace
