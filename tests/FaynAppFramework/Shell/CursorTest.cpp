// Choosing the cursor: the system cursor of the id or its image as the software cursor, by custom cursors,
// the pointer's place and demo playback; the software cursor's place in full screen.
#include "Support/ShellTestApp.h"

#include "Cursor/CCursor.h"
#include "Cursor/Tesmora_cursor.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"

namespace {

using Fayn::DDInterface;

// The standard id of the current system cursor: 0 hidden, -1 one of the application's own.
int CurrentSystemCursor() {
  // On this host the handle is the address of a cursor object, which is why it can be cast and
  // asked for its id.
  HCURSOR aCursor = GetCursor();
  if (aCursor == nullptr) return 0;
  // A cursor built from the application's own bitmaps has resource id 0. It is reported as -1 to
  // keep it apart from the hidden cursor's 0.
  const uint32_t anId = reinterpret_cast<Halvorn::CCursor*>(aCursor)->GetResourceID();
  return anId != 0 ? int(anId) : -1;
}

// Gives the tests an app with a display, the pointer inside the window and one 32x32 image to
// serve as software cursor.
class CursorTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mAppRef = &MakeApp();
    mAppRef->mDDInterface = new DDInterface(mAppRef);
    // With the pointer outside, the arrow would be chosen whatever the id, as the "outside the
    // window" row shows.
    mAppRef->mMouseIn = true;
    mImage = std::make_unique<Fayn::MemoryImage>(mAppRef);
    mImage->Create(32, 32);
  }
  void TearDown() override {
    // Released while the app it was made with still exists.
    mImage.reset();
    // A global, so a full-screen test would otherwise change the tests after it.
    Fayn::FScreen = false;
    ShellTest::TearDown();
  }
  // What the display would draw as cursor; null when the system cursor does the work or nothing is
  // shown.
  Fayn::Image* SoftwareCursor() { return mAppRef->mDDInterface->mCursorImage; }

  ShellTestApp* mAppRef = nullptr;
  std::unique_ptr<Fayn::MemoryImage> mImage;
};

TEST_F(CursorTest, SystemCursorOrSoftwareCursor) {
  ShellTestApp& anApp = *mAppRef;
  struct Case {
    const char* mName;
    bool mCustom;
    int mId;
    bool mWithImage;
    bool mMouseIn;
    bool mPlaying;
    int mSystem;  // standard id, 0 hidden
    bool mSoftware;
  };
  // An image counts only with custom cursors on, except for id 12, which shows its image either
  // way. A shown image hides the system cursor, so that two are not seen at once; demo playback is
  // the exception and shows both. 32512, the arrow, is the fallback for a pointer outside the
  // window and for an id out of range.
  const Case kCases[] = {
      {"custom off, image ignored", false, 3, true, true, false, 32513, false},
      {"custom on, image shown", true, 3, true, true, false, 0, true},
      {"custom on, no image", true, 3, false, true, false, 32513, false},
      {"id 11 hides", false, 11, false, true, false, 0, false},
      {"id 12 shows its image with custom off", false, 12, true, true, false, 0, true},
      {"outside the window", true, 3, true, false, false, 32512, false},
      {"an id out of range", false, 40, false, true, false, 32512, false},
      {"size arrows", false, 8, false, true, false, 32642, false},
      // The pointer (at 0, 0 on the fake host) lies in the client area: the slashed circle shows.
      {"demo playing keeps a system cursor", false, 3, true, true, true, 32648, true},
  };
  for (const Case& c : kCases) {
    // The image, the pointer's place and the playback flag have to be set before the two calls
    // that choose the cursor from them.
    anApp.SetCursorImage(c.mId, c.mWithImage ? mImage.get() : nullptr);
    anApp.mMouseIn = c.mMouseIn;
    anApp.mPlayingDemoBuffer = c.mPlaying;
    anApp.mCustomCursorDirty = false;
    anApp.EnableCustomCursors(c.mCustom);
    anApp.__SetCursor(c.mId);
    EXPECT_EQ(CurrentSystemCursor(), c.mSystem) << c.mName;
    EXPECT_EQ(SoftwareCursor() != nullptr, c.mSoftware) << c.mName;
    // The id asked for is kept as given, even when it is out of range or another cursor is shown
    // in its place.
    EXPECT_EQ(anApp.WinGetCursor(), c.mId);
    // Empties the slot so the next row does not inherit the image.
    anApp.SetCursorImage(c.mId, nullptr);
  }
  anApp.mPlayingDemoBuffer = false;
}

TEST_F(CursorTest, HandsIdsOutOfRangeAndDirtiness) {
  ShellTestApp& anApp = *mAppRef;
  // The two masks lie one after the other in the data: 32 x 32 bits are 128 bytes, so the second
  // starts at offset 128.
  anApp.mHandCursor =
      CreateCursor(nullptr, 0, 0, 32, 32, Fayn::gFingerCursorData, Fayn::gFingerCursorData + 128);
  anApp.__SetCursor(Fayn::CURSOR_HAND);
  EXPECT_EQ(GetCursor(), anApp.mHandCursor);
  // Another cursor has to be current before the hand is destroyed, because a cursor in use must
  // not be.
  anApp.__SetCursor(Fayn::CURSOR_POINTER);
  DestroyCursor(anApp.mHandCursor);
  anApp.mHandCursor = nullptr;

  // One id past each end. The check over the whole array shows that neither was stored in some
  // other slot.
  anApp.SetCursorImage(13, mImage.get());
  anApp.SetCursorImage(-1, mImage.get());
  for (Fayn::Image* anImage : anApp.mCursorImages) EXPECT_EQ(anImage, nullptr);

  // Enabled first and the flag cleared after, so that only the image set next can raise it.
  anApp.EnableCustomCursors(true);
  anApp.mCustomCursorDirty = false;
  anApp.SetCursorImage(0, mImage.get());
  EXPECT_TRUE(anApp.mCustomCursorDirty);
  anApp.mCustomCursorDirty = false;
  anApp.EnforceCursor();
  EXPECT_FALSE(anApp.mCustomCursorDirty) << "the same image again is no change";
  // Over the sizing corner nothing changes.
  anApp.mInResizeCorner = true;
  // The slot is emptied, but the display goes on showing the old image while the pointer is over
  // the corner.
  anApp.SetCursorImage(0, nullptr);
  EXPECT_EQ(SoftwareCursor(), mImage.get());
  anApp.mInResizeCorner = false;
  // Leaving the corner does not update the cursor by itself; this call catches up with the emptied
  // slot.
  anApp.EnforceCursor();
  EXPECT_EQ(SoftwareCursor(), nullptr);
}

TEST_F(CursorTest, FullScreenCursorSpaceFollowsTheDisplayShape) {
  DDInterface& aDisplay = *mAppRef->mDDInterface;
  aDisplay.SetCursorImage(mImage.get());
  // The full-screen mapping is set up with both the display's own flag and the global one.
  aDisplay.mIsWindowed = false;
  Fayn::FScreen = true;
  struct Case {
    int mWidth;
    int mHeight;
    int mPointerX;
    int mPointerY;
    int mSpaceWidth;
    float mX;
    float mY;
  };
  // The image's top-left is the mapped pointer less 16 (half the 64 cell, plus half its 32-pixel margin).
  for (const Case& c :
       {Case{1280, 800, 640, 400, 1920, 944, 584}, Case{1024, 768, 512, 384, 1600, 784, 584}}) {
    // The cursor space is 1200 high and as wide as the display's shape makes it: 1200 * 1280 / 800
    // = 1920. The pointer scales along: 640 * 1920 / 1280 = 960, less 16 is 944, and 400 * 1200 /
    // 800 = 600, less 16 is 584. For 1024x768 the width is 1600 and x is 800 - 16 = 784.
    mDisplay.mMode.width = c.mWidth;
    mDisplay.mMode.height = c.mHeight;
    float aX = 0;
    float aY = 0;
    int aSpaceWidth = 0;
    int aSpaceHeight = 0;
    ASSERT_TRUE(aDisplay.CursorPlacement(c.mPointerX, c.mPointerY, aX, aY, aSpaceWidth, aSpaceHeight));
    EXPECT_EQ(aSpaceWidth, c.mSpaceWidth);
    EXPECT_EQ(aSpaceHeight, 1200);
    EXPECT_EQ(aX, c.mX) << c.mWidth;
    EXPECT_EQ(aY, c.mY) << c.mWidth;
  }
  // Scaling by a width of 0 would divide by zero, so the placement has to be refused.
  mDisplay.mMode.width = 0;
  float aX = 0;
  float aY = 0;
  int aW = 0;
  int aH = 0;
  EXPECT_FALSE(aDisplay.CursorPlacement(10, 10, aX, aY, aW, aH)) << "a display of no size draws nothing";
  // The display lets go of the image before TearDown frees it.
  aDisplay.SetCursorImage(nullptr);
}

TEST_F(CursorTest, TheSoftwareCursorFollowsThePointerAsTheMessagesMeasureIt) {
  DDInterface& aDisplay = *mAppRef->mDDInterface;
  // A titled window whose client area starts at (10, 10); its screen coordinates include the title bar.
  mAppRef->mHWnd = Create(Register(DefWindowProcA), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
  RECT aFrame{};
  GetWindowRect(mAppRef->mHWnd, &aFrame);
  // Unlike the live pointer set below, so the result tells which of the two was used.
  aDisplay.mMouseX = 5;
  aDisplay.mMouseY = 6;
  mHost.mMouse = POINT{50, 60};
  int aX = 0;
  int aY = 0;
  aDisplay.CursorPointer(aX, aY);
  EXPECT_EQ(aX, 5) << "the last mouse message's position";
  EXPECT_EQ(aY, 6);
  // This global switches from the last message's position to the live pointer. It is reset right
  // after the call, before a check can fail.
  Fayn::gIsInvalidatedRect = true;
  aDisplay.CursorPointer(aX, aY);
  Fayn::gIsInvalidatedRect = false;
  EXPECT_EQ(aX, 50 - int(aFrame.left));
  // With the client area at y 10 and a title bar of 22 the frame's top is -12, so 60 + 12 - 22 =
  // 50.
  EXPECT_EQ(aY, 60 - int(aFrame.top) - 22) << "the live pointer less the title bar, as messages take it";
  EXPECT_EQ(aY, 50) << "client coordinates";
}

TEST_F(CursorTest, TheCursorThreadsPositionMarksTheCursorDirtyOnARunningDevice) {
  DDInterface& aDisplay = *mAppRef->mDDInterface;
  aDisplay.SetCursorPos(5, 6);
  EXPECT_EQ(aDisplay.mCursorDrawnX, 5) << "without a device the position counts as drawn";
  EXPECT_FALSE(mAppRef->mCustomCursorDirty);
  // Only the flag is set; there is no real device behind it.
  aDisplay.mD3DReady = true;
  aDisplay.SetCursorPos(7, 8);
  EXPECT_EQ(aDisplay.mCursorX, 7);
  // The drawn position stays at the old place until the cursor is really drawn, and the dirty flag
  // asks for that.
  EXPECT_EQ(aDisplay.mCursorDrawnX, 5);
  EXPECT_TRUE(mAppRef->mCustomCursorDirty);
  // Taken back so that teardown does not find a device marked ready.
  aDisplay.mD3DReady = false;
}

}  // namespace
