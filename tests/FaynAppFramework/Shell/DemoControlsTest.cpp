// Steering a playing demo: the playback keys, single steps and runs to a marker in the main loop, the
// jump dialog's text and the marker list's lines, the time-left readout, the sound switch and the
// developer dialogs' template memory.
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Fonts/SysFont.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/DemoTools.h"

#include "Memory/MemoryAllocator.h"
#include "Module/HostRecords.h"
#include "System/TimeFunctions.h"
#include "Window/MessageTypes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fayn::FaynAppBase;

constexpr UINT kWmCommand = 0x0111;

// The tests work in two ways. Playing() sets only the counters of a demo, for code that computes
// from them; PlayFillers() supplies a stream, for tests that run the main loop.
class DemoControlsTest : public ShellTest {
 protected:
  // A playing demo of theLength updates at theUpdate, its window attached.
  ShellTestApp& Playing(int theLength, int theUpdate) {
    ShellTestApp& anApp = MakeApp();
    // Type() sends its characters to this window, so it has to exist first.
    anApp.MakeWindow();
    anApp.mPlayingDemoBuffer = true;
    // With an update period of 10 ms, 100 updates are one second of demo.
    anApp.mDemoLength = theLength;
    anApp.mUpdateCount = theUpdate;
    return anApp;
  }
  // Goes through the window procedure, so the playback keys and the ordinary handling of
  // characters are both exercised. The cast keeps a char above 127 from turning into a huge
  // WPARAM.
  void Type(ShellTestApp& theApp, char theChar) {
    FaynAppBase::WindowProc(theApp.mHWnd, WM_CHAR, WPARAM(uint8_t(theChar)), 0);
  }
  // A display on the 3D path, which draws images in software here, presenting without a device; the
  // application deletes it.
  void GiveDisplay(ShellTestApp& theApp) {
    struct PresentingDisplay : Fayn::DDInterface {
      using Fayn::DDInterface::DDInterface;
      // Reports success without drawing to a device.
      bool Redraw(Fayn::TRect<int>*) override { return true; }
    };
    theApp.mDDInterface = new PresentingDisplay(&theApp);
    theApp.mDDInterface->mIs3D = true;
  }
};

TEST_F(DemoControlsTest, PlaybackKeysSteerSpeedJumpsStepsAndPauseButNeverGoBack) {
  struct Case {
    char mKey;
    double mMultiplier;
    int mTarget;
    bool mStep;
    bool mToMarker;
    bool mPaused;
  };
  // A demo of 100000 updates (1000 s) at update 90000; the update period is 10 ms.
  const Case kCases[] = {
      {'+', 1.5, 0, false, false, false},     {'-', 1 / 1.5, 0, false, false, false},
      {'=', 1.0, 0, false, false, false},     {'0', 1.0, 100000, false, false, false},
      {'4', 1.0, 0, false, false, false},  // 2 minutes before the end lies behind
      {'5', 1.0, 91000, false, false, false}, {'6', 1.0, 94000, false, false, false},
      {'7', 1.0, 97000, false, false, false}, {'8', 1.0, 99000, false, false, false},
      {'9', 1.0, 99500, false, false, false}, {'n', 1.0, 90001, true, false, false},
      {'N', 1.0, 90001, true, false, false},  {'m', 1.0, 0, false, true, false},
      {'p', 1.0, 0, false, false, true},      {'P', 1.0, 0, false, false, true},
      {'x', 1.0, 0, false, false, false},     {'1', 1.0, 0, false, false, false},
  };
  // The digits jump to a time before the end: '5' is 90 s, 100000 - 9000 = 91000, then 60, 30, 10
  // and 5 s for '6' to '9', and '0' is the end itself. '4' would be 88000, behind update 90000, so
  // the target stays 0. A step aims at the very next update, 90001.
  ShellTestApp& anApp = Playing(100000, 90000);
  for (const Case& aCase : kCases) {
    // '=' sets the speed back to normal, which shows only from another speed.
    anApp.mUpdateMultiplier = aCase.mKey == '=' ? 3.0 : 1.0;
    anApp.mFastForwardToUpdateNum = 0;
    // One app serves all the rows. The pause key toggles, so a pause left over from 'p' would make
    // 'P' resume.
    anApp.mFastForwardStep = anApp.mFastForwardToMarker = anApp.mPaused = false;
    // A leftover time, and a clock moved on below, so that the pause row can tell a restarted loop
    // clock from an untouched one.
    anApp.mUpdateFTimeAcc = 50.0;
    mClock.AdvanceMs(7);
    anApp.mDeferredMessages.clear();
    Type(anApp, aCase.mKey);
    EXPECT_DOUBLE_EQ(anApp.mUpdateMultiplier, aCase.mMultiplier) << aCase.mKey;
    EXPECT_EQ(anApp.mFastForwardToUpdateNum, aCase.mTarget) << aCase.mKey;
    EXPECT_EQ(anApp.mFastForwardStep, aCase.mStep) << aCase.mKey;
    EXPECT_EQ(anApp.mFastForwardToMarker, aCase.mToMarker) << aCase.mKey;
    EXPECT_EQ(anApp.mPaused, aCase.mPaused) << aCase.mKey;
    // Pausing restarts the loop's clock, so the paused time is not caught up.
    if (aCase.mPaused) {
      EXPECT_EQ(anApp.mUpdateFTimeAcc, 0.0);
      EXPECT_EQ(anApp.mLastTimeCheck, timeGetTime());
    }
    EXPECT_EQ(anApp.mDeferredMessages.size(), 1u) << "the character is still deferred";
  }

  // Pausing twice resumes; a jump ahead replaces a pending one, one behind leaves it.
  Type(anApp, 'p');
  Type(anApp, 'p');
  EXPECT_FALSE(anApp.mPaused);
  Type(anApp, '5');
  Type(anApp, '4');
  EXPECT_EQ(anApp.mFastForwardToUpdateNum, 91000);

  // Without a playing demo the characters are ordinary input.
  anApp.mPlayingDemoBuffer = false;
  anApp.mUpdateMultiplier = 1.0;
  Type(anApp, '+');
  Type(anApp, '0');
  EXPECT_EQ(anApp.mUpdateMultiplier, 1.0);
  EXPECT_EQ(anApp.mFastForwardToUpdateNum, 91000);
}

TEST_F(DemoControlsTest, AStepWhilePausedRunsExactlyOneUpdateAndDrawsIt) {
  ShellTestApp& anApp = MakeApp();
  // A real stream is needed here, as the loop below plays updates from it.
  anApp.PlayFillers(8);
  anApp.mPaused = true;
  for (int aStep = 1; aStep <= 3; ++aStep) {
    Fayn::DemoPlaybackKey(&anApp, 'n');
    // Five passes of 100 ms would be enough for 50 updates at normal speed. Only the one asked for
    // may run, after which the pause holds again.
    for (int i = 0; i < 5; ++i) {
      mClock.AdvanceMs(100);
      anApp.Process(true);
    }
    EXPECT_EQ(anApp.mUpdateCount, aStep);
    EXPECT_EQ(anApp.mDrawDirtyCalls, aStep);
    // A single step must not leave the sound muted, unlike the run to a marker in the next test.
    EXPECT_FALSE(anApp.IsMuted());
  }
}

TEST_F(DemoControlsTest, RunningToAMarkerWithNoneAheadHoldsAtTheEndMutedAndStopsDrawing) {
  ShellTestApp& anApp = MakeApp();
  anApp.PlayFillers(8);  // 120 updates, ending on a byte boundary
  Fayn::DemoPlaybackKey(&anApp, 'M');
  // -1 until the end is reached.
  int aDrawsAtEnd = -1;
  for (int aStep = 0; aStep < 400; ++aStep) {
    mClock.AdvanceMs(100);
    anApp.UpdateAppStep(nullptr);
    // Taken once, in the first pass that reaches update 120, so a later draw would make the final
    // count differ.
    if (aDrawsAtEnd < 0 && anApp.mUpdateCount == 120) aDrawsAtEnd = anApp.mDrawDirtyCalls;
  }
  EXPECT_EQ(anApp.mUpdateCount, 120);
  // 40 s pass at the end without a draw.
  EXPECT_EQ(anApp.mDrawDirtyCalls, aDrawsAtEnd);
  // Reaching the end does not cancel the run: it still waits for a marker, and the mute stays with
  // it.
  EXPECT_TRUE(anApp.mFastForwardToMarker);
  EXPECT_TRUE(anApp.IsMuted());
  // While running ahead the loop never sleeps to keep the normal pace.
  EXPECT_TRUE(anApp.mSleeps.empty());
}

TEST_F(DemoControlsTest, JumpTextsAreTimesLeftInSecondsAndAreKeptBesideTheDemo) {
  // Every colon multiplies the sum so far by 60, however many there are: 1:2:3:4 is ((1 * 60 + 2)
  // * 60 + 3) * 60 + 4 = 223384. Reading a part stops at its first non-digit, so 12ab:3 is 12 * 60
  // + 3, and an empty part or -5 counts as 0. A number too large is held at 2 to the power of 40
  // instead of overflowing.
  const struct {
    const char* mText;
    int64_t mSeconds;
  } kParses[] = {
      {"90", 90}, {"1:30", 90}, {"0:01:30", 90},     {"0", 0},
      {"", 0},    {"1:", 60},   {" 2:05", 125},      {"12ab:3", 723},
      {"abc", 0}, {"-5", 0},    {"1:2:3:4", 223384}, {"99999999999999999999999", int64_t(1) << 40},
  };
  for (const auto& aCase : kParses)
    EXPECT_EQ(Fayn::ParseDemoJumpTime(aCase.mText), aCase.mSeconds) << aCase.mText;

  // Demo of 100000 updates at update 1000: the text is a time left, one second more.
  ShellTestApp& anApp = Playing(100000, 1000);
  // Keeps the stored text under a key of this test's own.
  anApp.mRegKey = "PellacordTests\\DemoControlsTest";
  // Some stream content, so that the checks below can show a jump leaves it alone.
  ShellTestApp::AppendDemoFillers(anApp.mDemoBuffer, 4);
  const struct {
    const char* mText;
    // With the extra second, "0" aims 100 updates before the end and "1:30" 91 s, 100000 - 9100 =
    // 90900. 999 hours lies before the current update, so the earlier target stays, yet the text
    // is still stored.
    int mTarget;
  } kJumps[] = {{"0", 99900}, {"1:30", 90900}, {"999:00:00", 90900}};
  for (const auto& aCase : kJumps) {
    Fayn::ApplyDemoJumpTime(&anApp, aCase.mText);
    EXPECT_EQ(anApp.mFastForwardToUpdateNum, aCase.mTarget) << aCase.mText;
    EXPECT_EQ(Fayn::ReadDemoJumpTime(&anApp), aCase.mText);
  }
  EXPECT_EQ(anApp.mDemoBuffer.mReadBitPos, 0) << "the stream is neither read nor written";
  EXPECT_EQ(anApp.mDemoBuffer.GetDataLen(), 5);

  // The dialog's Ok applies its field (empty on this host: a second before the end); other commands don't.
  anApp.mFastForwardToUpdateNum = 0;
  // The high word carries a notification code. With 1 there the message is not a plain press of Ok
  // and is left unhandled.
  EXPECT_EQ(Fayn::JumpToTimeDialogProc(nullptr, kWmCommand, MAKEWPARAM(IDOK, 1), 0), FALSE);
  // Cancel is handled, hence TRUE, but must not jump.
  EXPECT_EQ(Fayn::JumpToTimeDialogProc(nullptr, kWmCommand, IDCANCEL, 0), TRUE);
  EXPECT_EQ(anApp.mFastForwardToUpdateNum, 0);
  EXPECT_EQ(Fayn::JumpToTimeDialogProc(nullptr, kWmCommand, IDOK, 0), TRUE);
  EXPECT_EQ(anApp.mFastForwardToUpdateNum, 99900);
}

TEST_F(DemoControlsTest, TimeTextsAndMarkerLinesShowTheTimeLeft) {
  // Milliseconds are cut off, hours may grow past two digits, and a negative time shows as zero.
  const struct {
    int64_t mMilliseconds;
    const char* mText;
  } kTimes[] = {{0, "00:00:00"},       {59999, "00:00:59"},      {61000, "00:01:01"}, {3599999, "00:59:59"},
                {3600000, "01:00:00"}, {360000000, "100:00:00"}, {-500, "00:00:00"}};
  for (const auto& aCase : kTimes) EXPECT_EQ(Fayn::DemoTimeText(aCase.mMilliseconds), aCase.mText);

  ShellTestApp& anApp = Playing(400000, 100);
  // Only markers strictly ahead are listed, so "start" and "now" drop out, and the rest keep the
  // list's order, not the order of their updates. The time runs from the marker to the demo's end:
  // 400000 - 360100 = 39900 updates, which is 399 s or 00:06:39.
  anApp.mDemoMarkerList = {{"start", 50}, {"now", 100}, {"boss", 360100}, {"end", 1000}};
  const std::vector<std::pair<std::string, int>> anExpected = {{"boss (00:06:39)", 360100},
                                                               {"end (01:06:30)", 1000}};
  EXPECT_EQ(Fayn::DemoMarkerEntries(&anApp), anExpected);
}

TEST_F(DemoControlsTest, TheTimeLeftReadoutRedrawsOnceASecondOfDemoTime) {
  ShellTestApp& anApp = Playing(1000, 0);
  GiveDisplay(anApp);
  // The first call makes the image and draws it; the steps below measure from that moment.
  Fayn::CalculateDemoTimeLeft();
  Fayn::DDImage* anImage = Fayn::gDemoTimeLeftImage;
  ASSERT_NE(anImage, nullptr);
  // Two lines of the font and a margin.
  EXPECT_EQ(anImage->GetWidth(), 74);
  EXPECT_EQ(anImage->GetHeight(), 2 * Fayn::SysFont(&anApp, "Tahoma", 8, 0).GetHeight() + 2);
  EXPECT_FALSE(anImage->mHasAlpha);
  EXPECT_FALSE(anImage->mHasTrans);
  // The corner pixel is opaque black background, which fits an image without alpha or
  // transparency.
  EXPECT_EQ(anImage->GetBits()[0], 0xFF000000u);
  // Demo time is clock time multiplied by the speed. At double speed 500 ms make up a second, at
  // half speed 2000 ms. The steps add up from the last redraw, so 499 ms does nothing and 1 ms
  // more redraws.
  const struct {
    int mAdvanceMs;
    double mMultiplier;
    bool mRedraws;
  } kSteps[] = {{999, 1.0, false}, {1, 1.0, true},  {500, 2.0, true},   {499, 2.0, false},
                {1, 2.0, true},    {0, 0.5, false}, {1999, 0.5, false}, {1, 0.5, true}};
  for (const auto& aStep : kSteps) {
    mClock.AdvanceMs(aStep.mAdvanceMs);
    anApp.mUpdateMultiplier = aStep.mMultiplier;
    // The count of changes to the image's bits shows whether it was drawn again.
    const int32_t aBefore = anImage->mBitsChangedCount;
    Fayn::CalculateDemoTimeLeft();
    EXPECT_EQ(anImage->mBitsChangedCount != aBefore, aStep.mRedraws) << aStep.mAdvanceMs;
    EXPECT_EQ(Fayn::gDemoTimeLeftImage, anImage) << "made once";
  }
}

TEST_F(DemoControlsTest, TheReadoutIsDrawnAboveTheFrameRateOverlayOnlyWhileItIsOn) {
  const struct {
    bool mShowFPS;
    bool mPlaying;
    int mFPSHeight;
    int mBottom;  // -1: not drawn
  } kCases[] = {
      {true, true, 0, 480 - 15}, {true, true, 20, 480 - 20 - 15}, {false, true, 0, -1}, {true, false, 0, -1}};
  for (const auto& aCase : kCases) {
    ShellTestApp& anApp = Playing(1000, 0);
    GiveDisplay(anApp);
    anApp.mPlayingDemoBuffer = aCase.mPlaying;
    anApp.mShowFPS = aCase.mShowFPS;
    // Stands in for the overlay; only its height moves the readout. With height 0 no overlay image
    // is made, and the readout sits 15 above the screen's bottom.
    if (aCase.mFPSHeight > 0) {
      Fayn::gFPSImage = new Fayn::DDImage(anApp.mDDInterface);
      Fayn::gFPSImage->Create(74, aCase.mFPSHeight);
    }
    auto aScreenImage = std::make_unique<Fayn::MemoryImage>(&anApp);
    Fayn::MemoryImage& aScreen = *aScreenImage;
    aScreen.Create(anApp.mWidth, anApp.mHeight);
    // White, so that black pixels can only come from drawing.
    std::fill(aScreen.GetBits(), aScreen.GetBits() + 640 * 480, 0xFFFFFFFFu);
    // The widget manager draws into this image. It is taken away again after the draw, because the
    // manager must not keep a pointer to an image about to be freed.
    anApp.mWidgetManager->mScreenImage = &aScreen;
    anApp.MarkScreenDirty();
    anApp.mLastDrawTick = timeGetTime() - 1000;  // a frame since the last present
    EXPECT_TRUE(anApp.DrawDirtyStuff());
    anApp.mWidgetManager->mScreenImage = nullptr;

    // The readout, a black box 74 wide, 10 from the right and 15 above the overlay.
    std::vector<int> aBlackRows;
    // The box's left edge is 640 - 10 - 74 = 556. That column shows the full height of the box.
    for (int y = 0; y < 480; ++y)
      if (aScreen.GetBits()[y * 640 + 556] == 0xFF000000u) aBlackRows.push_back(y);
    if (aCase.mBottom < 0) {
      EXPECT_TRUE(aBlackRows.empty());
    } else {
      ASSERT_NE(Fayn::gDemoTimeLeftImage, nullptr);
      const int aTop = aCase.mBottom - Fayn::gDemoTimeLeftImage->GetHeight();
      ASSERT_FALSE(aBlackRows.empty());
      EXPECT_EQ(aBlackRows.front(), aTop);
      EXPECT_EQ(aBlackRows.back(), aCase.mBottom - 1);
      // The neighbours of the box stay white: it covers columns 556 to 629.
      EXPECT_EQ(aScreen.GetBits()[aTop * 640 + 555], 0xFFFFFFFFu);
      EXPECT_EQ(aScreen.GetBits()[aTop * 640 + 629], 0xFF000000u);
      EXPECT_EQ(aScreen.GetBits()[aTop * 640 + 630], 0xFFFFFFFFu);
    }
    aScreenImage.reset();
    // Destroying the app has to release both global images, so the next row starts without them.
    mApp.reset();
    EXPECT_EQ(Fayn::gFPSImage, nullptr);
    EXPECT_EQ(Fayn::gDemoTimeLeftImage, nullptr);
  }
}

// The volumes the preference writer is handed at shutdown.
class VolumeWriterApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  // No real volume, so a writer that was never called shows up in the checks.
  double mWrittenMusic = -1;
  double mWrittenSfx = -1;
  // Records the volumes in force at the moment of the call and writes nothing.
  void WriteToRegistry() override {
    mWrittenMusic = GetMusicVolume();
    mWrittenSfx = GetSfxVolume();
  }
};

TEST_F(DemoControlsTest, TheSoundSwitchSilencesAndGivesBackAndShutdownKeepsThePlayersVolumes) {
  // An odd number of toggles leaves silence, an even number the volumes from before. A music
  // volume that was 0 to begin with must come back as 0, while the effects return to 0.5.
  const struct {
    double mMusic;
    double mSfx;
    int mToggles;
    double mMusicAfter;
    double mSfxAfter;
  } kCases[] = {
      {0.6, 0.4, 0, 0.6, 0.4}, {0.6, 0.4, 1, 0.0, 0.0}, {0.6, 0.4, 2, 0.6, 0.4},
      {0.6, 0.4, 3, 0.0, 0.0}, {0.0, 0.5, 1, 0.0, 0.0}, {0.0, 0.5, 2, 0.0, 0.5},
  };
  for (const auto& aCase : kCases) {
    VolumeWriterApp& anApp = MakeApp<VolumeWriterApp>();
    anApp.mPlayingDemoBuffer = true;
    anApp.SetMusicVolume(aCase.mMusic);
    anApp.SetSfxVolume(aCase.mSfx);
    // Upper and lower case take turns to show that they work the same switch.
    for (int i = 0; i < aCase.mToggles; ++i) Fayn::DemoPlaybackKey(&anApp, i % 2 == 0 ? 's' : 'S');
    EXPECT_EQ(anApp.GetMusicVolume(), aCase.mMusicAfter) << aCase.mToggles;
    EXPECT_EQ(anApp.GetSfxVolume(), aCase.mSfxAfter) << aCase.mToggles;
    // Shutdown hands the writer what the player had, whether or not the switch was used.
    anApp.mReadFromRegistry = true;
    anApp.Shutdown();
    // After one toggle the current volume is 0, yet the writer has to see 0.6: shutdown gives the
    // volumes back before it writes them.
    EXPECT_EQ(anApp.mWrittenMusic, aCase.mMusic) << aCase.mToggles;
    EXPECT_EQ(anApp.mWrittenSfx, aCase.mSfx) << aCase.mToggles;
    mApp.reset();
  }
}

// Counts the host heap's zeroed blocks and frees, and keeps the bytes of the last block freed.
struct HeapProbe {
  // Static, because the heap hooks are plain functions that are handed no object.
  static inline int sAllocations = 0;
  static inline int sFrees = 0;
  static inline bool sFails = false;
  static inline std::vector<uint8_t> sLastFreed;
  static void* AllocateZeroed(size_t theCount, size_t theSize) {
    // Plays a heap that has run out of memory; such a request is not counted.
    if (sFails) return nullptr;
    ++sAllocations;
    void* aBlock = std::calloc(theCount, theSize);
    // Remembered here because Free is given only the address and needs the size to copy the bytes.
    sSizes.push_back({aBlock, theCount * theSize});
    return aBlock;
  }
  static void Free(void* theBlock) {
    for (const auto& aSize : sSizes)
      if (aSize.first == theBlock) {
        // The allocator puts its own header before the caller's bytes. It is skipped, and the copy
        // is made before the block is gone.
        const uint8_t* aBytes = static_cast<const uint8_t*>(theBlock) + Halvorn::kMemoryBlockHeader;
        sLastFreed.assign(aBytes, aBytes + aSize.second - Halvorn::kMemoryBlockHeader);
        ++sFrees;
      }
    std::free(theBlock);
  }
  static inline std::vector<std::pair<void*, size_t>> sSizes;
};

uint16_t WordAt(const std::vector<uint8_t>& theBytes, size_t theOffset) {
  uint16_t aWord = 0;
  // Copied byte by byte, as the offset need not be aligned for a 16-bit read.
  std::memcpy(&aWord, theBytes.data() + theOffset, sizeof aWord);
  return aWord;
}

// Reads 16-bit characters up to a zero and leaves the offset behind that zero, at the next field.
// Narrowing to char is enough for the plain ASCII texts used here.
std::string TextAt(const std::vector<uint8_t>& theBytes, size_t* theOffset) {
  std::string aText;
  for (uint16_t c; (c = WordAt(theBytes, *theOffset)) != 0; *theOffset += 2) aText += char(c);
  *theOffset += 2;
  return aText;
}

TEST_F(DemoControlsTest, TheDialogTemplatesAreBuiltInGlobalMemoryThatIsAlwaysFreed) {
  const struct {
    char mKey;
    const char* mCaption;
    int mItems;
    int mHeight;
    uint16_t mFirstItemClass;
  } kCases[] = {{'j', "Jump To Time", 3, 50, 0x0081}, {'L', "Marker List", 1, 200, 0x0083}};
  ShellTestApp& anApp = Playing(1000, 0);
  // Puts the heap's functions back even when an ASSERT leaves the test early. It has to be created
  // before the hooks are replaced, since it saves them on construction.
  struct RestoreHeap {
    Halvorn::HostHeap mSaved = Halvorn::gHostHeap;
    ~RestoreHeap() { Halvorn::gHostHeap = mSaved; }
  } aRestore;
  Halvorn::gHostHeap.mAllocateZeroed = HeapProbe::AllocateZeroed;
  Halvorn::gHostHeap.mFree = HeapProbe::Free;
  for (const auto& aCase : kCases) {
    // The failing pass comes second. It frees nothing, so sLastFreed still holds the template of
    // the pass that worked.
    for (bool isFailing : {false, true}) {
      HeapProbe::sAllocations = HeapProbe::sFrees = 0;
      HeapProbe::sFails = isFailing;
      HeapProbe::sSizes.clear();
      // The result is the same with and without memory: no dialog has run.
      EXPECT_EQ(aCase.mKey == 'j' ? Fayn::DemoJumpToTime() : Fayn::ListDemoMarkers(), -1);
      // The key counts as handled even when its dialog could not be built.
      EXPECT_TRUE(Fayn::DemoPlaybackKey(&anApp, aCase.mKey));
      // One block for the direct call and one for the key.
      EXPECT_EQ(HeapProbe::sAllocations, isFailing ? 0 : 2) << aCase.mCaption;
      EXPECT_EQ(HeapProbe::sFrees, HeapProbe::sAllocations) << aCase.mCaption;
    }
    // The last template freed: a pop-up with caption, system menu and font, at (10, 10), 200 wide.
    const std::vector<uint8_t>& aBytes = HeapProbe::sLastFreed;
    ASSERT_EQ(aBytes.size(), 1024u);
    uint32_t aStyle = 0;
    std::memcpy(&aStyle, aBytes.data(), sizeof aStyle);
    // The bits are pop-up 0x80000000, caption 0x00C00000, system menu 0x00080000, modal frame 0x80
    // and font 0x40.
    EXPECT_EQ(aStyle, 0x80C800C0u);
    // The header is two 32-bit styles followed by 16-bit words: item count at 8, position at 10
    // and 12, size at 14 and 16.
    EXPECT_EQ(WordAt(aBytes, 8), aCase.mItems);
    EXPECT_EQ(WordAt(aBytes, 10), 10);
    EXPECT_EQ(WordAt(aBytes, 12), 10);
    EXPECT_EQ(WordAt(aBytes, 14), 200);
    EXPECT_EQ(WordAt(aBytes, 16), aCase.mHeight);
    // The menu and class words at 18 and 20 come first, so the caption begins at 22.
    size_t anOffset = 22;
    EXPECT_EQ(TextAt(aBytes, &anOffset), aCase.mCaption);
    // The font's point size, present because the style has the font bit; the face name follows.
    EXPECT_EQ(WordAt(aBytes, anOffset), 8);
    anOffset += 2;
    EXPECT_EQ(TextAt(aBytes, &anOffset), "Tahoma");
    // Items begin on a 4-byte boundary. For "Marker List" the texts end at 62, so the first item
    // is at 64.
    anOffset = (anOffset + 3) & ~size_t(3);
    EXPECT_EQ(WordAt(aBytes, anOffset + 8), 5) << "first item's x";
    EXPECT_EQ(WordAt(aBytes, anOffset + 16), 100) << "first item's id";
    // 0xFFFF announces a predefined window class, given by the next word: 0x0081 is an edit field
    // and 0x0083 a list box.
    EXPECT_EQ(WordAt(aBytes, anOffset + 18), 0xFFFF);
    EXPECT_EQ(WordAt(aBytes, anOffset + 20), aCase.mFirstItemClass);
  }
}

}  // namespace
