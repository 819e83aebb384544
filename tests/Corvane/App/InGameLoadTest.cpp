// The loading animation a mode start shows: the snapshot's size and picture, its repaint over the screen
// image, and each mode's indicator (text, dots, the iron-frog button, the turning balls) frame by frame.
#include "Support/HeadlessDisplay.h"
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/Map/VimuDialog.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/Dialog.h"

#include <string>
#include <vector>

namespace {

const Fayn::Color kOrange(250, 124, 0);

class InGameLoadTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    RemoveBoard();
    mDD = new Fayn::DDInterface(mGame);  // the application deletes it
    mGame->mDDInterface = mDD;
    mDD->mWidth = 800;
    mDD->mHeight = 600;
    mDD->mAspect = Fayn::Ratio(4, 3);
    mDD->mPresentationRect = Fayn::TRect<int>(0, 0, 1024, 768);
    mScreen.Create(800, 600);
    mScreen.mForward = false;  // the calls tell it all
    mGame->mWidgetManager->mScreenImage = &mScreen;
    mFont38 = InstallFont(Fayn::FONT_TEXT38_ID);
    mFont24 = InstallFont(Fayn::FONT_TEXT24_ID);
    mSavedFScreen = Fayn::FScreen;
  }
  void TearDown() override {
    Fayn::FScreen = mSavedFScreen;
    mGame->mWidgetManager->mScreenImage = nullptr;
    PlayfieldTest::TearDown();
  }

  // Draws the frame whose counter is theFrame.
  void DrawFrame(int theFrame) {
    mGame->mInGameLoadFrames = theFrame - 1;
    mGame->InGameLoadThread_DrawFunc();
  }
  Fayn::VimuDialog* AddPanel(int x, int y) {
    auto* aPanel = new Fayn::VimuDialog(99, false, L"", L"", L"", Fayn::Dialog::BUTTONS_NONE);
    aPanel->mCenterOnResize = false;  // as the application places its panel
    aPanel->Resize(x, y, 400, 200);
    mGame->mReturningToMenuDialog = aPanel;  // the application deletes it
    return aPanel;
  }

  Fayn::DDInterface* mDD = nullptr;
  Support::RecordingImage mScreen;
  Support::FakeFont* mFont38 = nullptr;
  Support::FakeFont* mFont24 = nullptr;
  bool mSavedFScreen = false;
};

// The dots follow the frame counter, one more every 10 frames, in a cycle of 40.
TEST_F(InGameLoadTest, DotsGrowEveryTenFramesAndStartAgainAtForty) {
  const struct {
    int mFrame;
    const wchar_t* mDots;
  } kCases[] = {{9, L""},    {10, L"."},   {19, L"."},   {20, L".."},
                {29, L".."}, {30, L"..."}, {39, L"..."}, {40, L""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mFrame);
    mGame->mGameMode = Fayn::GameApp::APP_MODE_ADVENTURE;
    DrawFrame(c.mFrame);
    ASSERT_FALSE(mFont38->mDrawn.empty());
    EXPECT_EQ(mFont38->mDrawn.back().mText, Fayn::FaynString(L"Loading") + c.mDots);
    mGame->mGameMode = Fayn::GameApp::APP_MODE_RETURN_TO_MENU;
    DrawFrame(c.mFrame);
    EXPECT_EQ(mFont38->mDrawn.back().mText, Fayn::FaynString(L"Returning to Menu") + c.mDots);
  }
  EXPECT_EQ(mGame->mInGameLoadFrames, 40) << "the frame counts itself";
}

// Each mode's text, font, colour and place on a 4:3 and a wide display, with the low-resolution art
// (DS(n) = n / 2). The fake font is 10 a character, 20 high, ascent 15: "Loading..." is 100 wide and
// "Returning to Menu..." 200.
TEST_F(InGameLoadTest, EachModePlacesItsTextWithTheWideOffsets) {
  AddPanel(150, 100);
  const struct {
    int mMode;
    bool mWide;
    Fayn::TRect<int> mRect;
    bool mBigFont;
    Fayn::Color mColor;
    int mX, mY;
    float mTranslateX, mTranslateY;
  } kCases[] = {
      // Adventure: its own box at (328, 348) 165 x 250; the rectangle is not used; wide adds DS(160).
      {0,
       false,
       {1, 2, 3, 4},
       true,
       Fayn::Color::White,
       328 + (165 - 100) / 2,
       348 + (250 - 20) / 2 + 15,
       0,
       0},
      {0, true, {1, 2, 3, 4}, true, Fayn::Color::White, 328 + 32 + 80, 478, 0, 0},
      // From a zone: centred on the card, 25 below its middle; wide adds DS(80).
      {1, false, {100, 200, 150, 60}, true, kOrange, 100 + 25, 200 + 20 + 25, 0, 0},
      {1, true, {100, 200, 150, 60}, true, kOrange, 100 + 25 + 40, 245, 0, 0},
      // Challenge: centred in the button's rectangle on the baseline; no offset of its own.
      {2, false, {300, 400, 200, 40}, false, kOrange, 350, 400 + 10 + 15, 0, 0},
      {2, true, {300, 400, 200, 40}, false, kOrange, 350, 425, 0, 0},
      // Returning to the menu: relative to the panel, 15 above the middle, 10 right of centre.
      {4,
       false,
       {150, 100, 500, 300},
       true,
       kOrange,
       (500 - 200) / 2 + 10,
       (300 - 20) / 2 - 15 + 15,
       150,
       100},
      {4, true, {150, 100, 500, 300}, true, kOrange, 160, 140, 150, 100},
  };
  Fayn::Image aHand;  // challenge frames keep the hand cursor up
  mGame->mCursorImages[1] = &aHand;
  mGame->mCustomCursorsEnabled = true;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mMode << (c.mWide ? " wide" : " 4:3"));
    mDD->mCursorImage = nullptr;
    mDD->mAspect = c.mWide ? Fayn::Ratio(16, 10) : Fayn::Ratio(4, 3);
    mGame->mGameMode = c.mMode;
    mGame->mInGameLoadRect = c.mRect;
    mFont38->mDrawn.clear();
    mFont24->mDrawn.clear();
    DrawFrame(45);
    Support::FakeFont* aUsed = c.mBigFont ? mFont38 : mFont24;
    Support::FakeFont* anOther = c.mBigFont ? mFont24 : mFont38;
    ASSERT_EQ(aUsed->mDrawn.size(), 1u);
    EXPECT_TRUE(anOther->mDrawn.empty());
    const Support::FakeFont::Drawn& d = aUsed->mDrawn[0];
    EXPECT_EQ(d.mText, c.mMode == 4 ? L"Returning to Menu" : L"Loading");
    EXPECT_EQ(d.mX, c.mX);
    EXPECT_EQ(d.mY, c.mY);
    EXPECT_EQ(d.mColor, c.mColor);
    EXPECT_EQ(d.mTranslateX, c.mTranslateX);
    EXPECT_EQ(d.mTranslateY, c.mTranslateY);
    EXPECT_EQ(mDD->mCursorImage, c.mMode == 2 ? &aHand : nullptr);
  }
  mDD->mCursorImage = nullptr;
  mGame->mCursorImages[1] = nullptr;
}

// The wide offsets come with the high-resolution art at full size: DS(160) and DS(80) are 160 and 80.
TEST_F(InGameLoadTest, HighResolutionArtUsesTheFullOffsets) {
  Fayn::SetGameUsesHighResArt(true);
  mDD->mAspect = Fayn::Ratio(16, 9);
  mGame->mGameMode = Fayn::GameApp::APP_MODE_ADVENTURE;
  DrawFrame(1);
  ASSERT_EQ(mFont38->mDrawn.size(), 1u);
  EXPECT_EQ(mFont38->mDrawn[0].mX, 656 + (330 - 100) / 2 + 160);
  EXPECT_EQ(mFont38->mDrawn[0].mY, 697 + (500 - 20) / 2 + 15);
  mGame->mGameMode = Fayn::GameApp::APP_MODE_ADVENTURE_ZONE;
  mGame->mInGameLoadRect = Fayn::TRect<int>(400, 300, 300, 100);
  DrawFrame(1);
  EXPECT_EQ(mFont38->mDrawn.back().mX, 400 + (300 - 100) / 2 + 80);
  EXPECT_EQ(mFont38->mDrawn.back().mY, 300 + (100 - 20) / 2 + 50);
}

// The button's cel moves on once every 16 frames, through all its cels and round; it carries on from the
// cel the last start left, and sits at the rectangle's corner.
TEST_F(InGameLoadTest, IronFrogButtonChangesItsCelEvery16Frames) {
  Fayn::Image* aButton = InstallImage(Fayn::IMAGE_UI_IF_LOADING_BUTTON_ANIM_ID, 2, 3);
  mGame->mGameMode = Fayn::GameApp::APP_MODE_IRON_FROG;
  mGame->mInGameLoadRect = Fayn::TRect<int>(120, 80, 10, 10);
  mGame->mIronFrogLoadCel = 4;
  mGame->mInGameLoadFrames = 0;
  std::vector<int> aChanges;
  for (int aFrame = 1; aFrame <= 100; ++aFrame) {
    const int aBefore = mGame->mIronFrogLoadCel;
    mScreen.mCalls.clear();
    mGame->InGameLoadThread_DrawFunc();
    if (mGame->mIronFrogLoadCel != aBefore) aChanges.push_back(aFrame);
    const std::vector<Support::CallRecorder::Call> aBlts = mScreen.CallsNamed("Blt");
    ASSERT_EQ(aBlts.size(), 1u);
    EXPECT_EQ(aBlts[0].mArgs,
              Support::CallRecorder::Rect(aButton->GetCelRect(mGame->mIronFrogLoadCel),
                                          {120, 80, Support::CallRecorder::Packed(Fayn::Color::White), 0}));
  }
  EXPECT_EQ(aChanges, (std::vector<int>{16, 32, 48, 64, 80, 96}));
  EXPECT_EQ(mGame->mIronFrogLoadCel, (4 + 6) % 6);
  EXPECT_TRUE(mFont38->mDrawn.empty() && mFont24->mDrawn.empty()) << "no text";
}

// The start cels are drawn once, from the main sequence; the frames themselves draw no random number, so a
// menu worker running beside them leaves the main sequence alone. Each ball turns a quarter left, spread
// over the panel at DS(400).
TEST_F(InGameLoadTest, ReturnToMenuBallsStartFromCelsDrawnOnceAndFramesDrawNoRandomNumbers) {
  Fayn::SRand(77);
  int anExpected[4];
  for (int& aCel : anExpected) aCel = Fayn::Rand(50);
  const int aFifth = Fayn::Rand();
  Fayn::SRand(77);
  mGame->DrawReturnToMenuStartCels();
  mGame->DrawReturnToMenuStartCels();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mGame->mReturnToMenuStartCels[i], anExpected[i]);

  AddPanel(150, 100);
  mGame->mGameMode = Fayn::GameApp::APP_MODE_RETURN_TO_MENU;
  mGame->mInGameLoadRect = Fayn::TRect<int>(150, 100, 500, 300);
  for (int aFrame : {1, 37, 49, 50}) {
    SCOPED_TRACE(aFrame);
    mScreen.mCalls.clear();
    DrawFrame(aFrame);
    const std::vector<Support::CallRecorder::Call> aBalls = mScreen.CallsNamed("BltRotated");
    ASSERT_EQ(aBalls.size(), 4u);
    // Ball cels 4 wide: span 500 - 16 + 50, a quarter of it apart.
    const int aStep = (500 - 16 + 50) / 4;
    for (int i = 0; i < 4; ++i) {
      const std::vector<double>& a = aBalls[size_t(i)].mArgs;
      ASSERT_GE(a.size(), 9u);
      const int aCel = (anExpected[i] + aFrame) % 50;
      EXPECT_EQ(a[1], 4.0 * aCel) << "ball " << i << ": the cel's row of its strip";
      EXPECT_EQ(a[4], 150.0 + aStep * (i + 1));
      EXPECT_EQ(a[5], 100.0 + 200);
      EXPECT_EQ(a[8], double(3.14159265358979323846f / -2.0f));
    }
  }
  EXPECT_EQ(Fayn::Rand(), aFifth) << "no frame drew from the main sequence";
}

// Without a snapshot the repaint draws nothing; with one it is stretched over the whole screen image before
// the indicator, in each mode.
TEST_F(InGameLoadTest, FramesRepaintTheSnapshotOverTheWholeScreenFirst) {
  mGame->RefreshBackground();
  EXPECT_TRUE(mScreen.mCalls.empty());
  mGame->GetScreenImage();
  ASSERT_NE(mGame->mScreenImage, nullptr);
  for (int aMode = 0; aMode <= 4; ++aMode) {
    SCOPED_TRACE(aMode);
    mScreen.mCalls.clear();
    Fayn::gIsInvalidatedRect = false;
    mGame->mGameMode = aMode;
    DrawFrame(3);
    ASSERT_FALSE(mScreen.mCalls.empty());
    EXPECT_EQ(mScreen.mCalls[0].mName, "BltStretched");
    const std::vector<double> aWhole{0, 0, 800, 600, 0, 0, 1024, 768};
    EXPECT_EQ(std::vector<double>(mScreen.mCalls[0].mArgs.begin(), mScreen.mCalls[0].mArgs.begin() + 8),
              aWhole);
    EXPECT_TRUE(Fayn::gIsInvalidatedRect) << "the cursor follows the live pointer";
  }
  Fayn::gIsInvalidatedRect = false;
  delete mGame->mScreenImage;
  mGame->mScreenImage = nullptr;
}

// The snapshot has the presentation size, but the main display's whole size when that is 1920 wide and the
// game runs full screen; it is kept as a 32-bit texture, shows the pointer again and, with custom cursors,
// puts back the arrow. Nothing presented yet: black, not see-through.
TEST_F(InGameLoadTest, SnapshotSizeFollowsThePresentationUnlessFullScreenOnA1920Display) {
  const struct {
    int mMainWidth, mMainHeight;
    bool mFullScreen;
    int mWidth, mHeight;
  } kCases[] = {{1920, 1200, true, 1920, 1200},
                {1920, 1080, true, 1920, 1080},
                {1920, 1200, false, 1024, 768},
                {2560, 1440, true, 1024, 768},
                {1680, 1050, true, 1024, 768}};
  Fayn::Image anArrow;
  mGame->mCursorImages[0] = &anArrow;
  mGame->mCustomCursorsEnabled = true;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mMainWidth << "x" << c.mMainHeight
                                    << (c.mFullScreen ? " full" : ""));
    mDisplay.mMode.width = c.mMainWidth;  // the main display
    mDisplay.mMode.height = c.mMainHeight;
    Fayn::FScreen = c.mFullScreen;
    mGame->mHideCursorUntilSnapshot = true;
    mDD->SetCursorImage(nullptr);
    mGame->GetScreenImage();
    Fayn::DDImage* aShot = mGame->mScreenImage;
    ASSERT_NE(aShot, nullptr);
    EXPECT_EQ(aShot->mWidth, c.mWidth);
    EXPECT_EQ(aShot->mHeight, c.mHeight);
    EXPECT_TRUE(aShot->HasImageFlag(Fayn::IMAGE_FLAG_TEX_8888));
    EXPECT_EQ(aShot->GetBits()[0], 0xFF000000u);
    EXPECT_FALSE(mGame->mHideCursorUntilSnapshot);
    EXPECT_EQ(mDD->mCursorImage, &anArrow);
  }
  // A second snapshot replaces the first.
  mGame->GetScreenImage();
  delete mGame->mScreenImage;
  mGame->mScreenImage = nullptr;
  mGame->mCursorImages[0] = nullptr;
  mDD->mCursorImage = nullptr;
}

// The picture is the last presented frame, as the player saw it.
TEST_F(InGameLoadTest, SnapshotHoldsTheLastPresentedFrame) {
  Support::OwnHeadlessDevice aDevice(320, 240);
  if (!aDevice.Ok()) SUPPORT_SKIP_OUTSIDE_CI(aDevice.Missing());
  ASSERT_EQ(aDevice.mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF2040C0u, 1.0f, 0), D3D_OK);
  const D3DVIEWPORT9 aRight{220, 0, 100, 240, 0.0f, 1.0f};
  ASSERT_EQ(aDevice.mDevice->SetViewport(&aRight), D3D_OK);
  ASSERT_EQ(aDevice.mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFE0A010u, 1.0f, 0), D3D_OK);
  ASSERT_EQ(aDevice.mDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  mDD->mPresentationRect = Fayn::TRect<int>(0, 0, 320, 240);
  mGame->GetScreenImage();
  ASSERT_NE(mGame->mScreenImage, nullptr);
  const uint32_t* aBits = mGame->mScreenImage->GetBits();
  ASSERT_NE(aBits, nullptr);
  EXPECT_EQ(aBits[0], 0xFF2040C0u);
  EXPECT_EQ(aBits[239 * 320 + 319], 0xFFE0A010u);
  delete mGame->mScreenImage;
  mGame->mScreenImage = nullptr;
}

}  // namespace
