// The demo command stream: timing blocks, synchronised values recorded and played back, the loading
// command, input commands recorded from window messages and replayed to the widget manager, and the end of
// the stream.
#include "Support/ShellTestApp.h"
#include "Support/WidgetProbe.h"

#include "Threads/SyncObject.h"
#include "Window/MessageTypes.h"
#include "Window/ShellHost.h"
#include "Window/WindowFunctions.h"

namespace {

// Reads headers the way playback does: delta, form bit, code.
struct Header {
  int mDelta;
  bool mShort;
  int mCode;
};

Header ReadHeader(const Fayn::Buffer& theStream) {
  Header aHeader;
  aHeader.mDelta = theStream.ReadNumBits(4, false);
  aHeader.mShort = theStream.ReadNumBits(1, false) == 1;
  aHeader.mCode = theStream.ReadNumBits(aHeader.mShort ? 1 : 5, false);
  return aHeader;
}

// Writes a header the way recording does.
void WriteHeader(Fayn::Buffer& theStream, int theDelta, bool theShort, int theCode) {
  theStream.WriteNumBits(theDelta, 4);
  theStream.WriteNumBits(theShort ? 1 : 0, 1);
  theStream.WriteNumBits(theCode, theShort ? 1 : 5);
}

class DemoStreamTest : public ShellTest {
 protected:
  // A player replaying a stream whose loading finished at update 2, followed by a filler (nothing more
  // until update 17), while its own loading finished long before.
  ShellTestApp& PlayerReplayingLoadingAtUpdate2() {
    ShellTestApp& aPlayer = MakeApp();
    WriteHeader(aPlayer.mDemoBuffer, 2, false, 9);
    WriteHeader(aPlayer.mDemoBuffer, 15, false, 31);
    aPlayer.mDemoBuffer.SeekFront();
    aPlayer.mPlayingDemoBuffer = true;
    aPlayer.mLoadingThreadStarted = true;
    aPlayer.mLoadingThreadCompleted = true;
    return aPlayer;
  }
};

TEST_F(DemoStreamTest, GapsAbove15UpdatesAreBridgedByFillers) {
  struct Case {
    int mGap;
    int mFillers;
    int mDelta;
  };
  const Case kCases[] = {{0, 0, 0}, {15, 0, 15}, {16, 1, 1}, {30, 1, 15}, {40, 2, 10}};
  ShellTestApp& anApp = MakeApp();
  for (const Case& aCase : kCases) {
    anApp.mDemoBuffer.Clear();
    anApp.mLastDemoUpdateCnt = 100;
    anApp.mUpdateCount = 100 + aCase.mGap;
    anApp.WriteDemoTimingBlock();
    anApp.mDemoBuffer.SeekFront();
    for (int i = 0; i < aCase.mFillers; ++i) {
      const Header aFiller = ReadHeader(anApp.mDemoBuffer);
      EXPECT_EQ(aFiller.mDelta, 15);
      EXPECT_FALSE(aFiller.mShort);
      EXPECT_EQ(aFiller.mCode, 31);
    }
    EXPECT_EQ(anApp.mDemoBuffer.ReadNumBits(4, false), aCase.mDelta) << "gap " << aCase.mGap;
    EXPECT_EQ(anApp.mDemoBuffer.GetDataLenBits(), aCase.mFillers * 10 + 4);
    EXPECT_EQ(anApp.mLastDemoUpdateCnt, anApp.mUpdateCount);
  }
}

TEST_F(DemoStreamTest, SynchronisedValuesComeBackFromTheStreamInPlayback) {
  ShellTestApp& aRecorder = MakeApp();
  aRecorder.mRecordingDemoBuffer = true;
  aRecorder.mUpdateCount = 10;
  int anInt = -123456;
  bool aBool = true;
  std::string aString = "seven";
  aRecorder.DemoSyncInt(&anInt);
  aRecorder.DemoSyncBool(&aBool);
  aRecorder.DemoSyncString(&aString);
  // Recording leaves the values as they are.
  EXPECT_EQ(anInt, -123456);
  EXPECT_TRUE(aBool);
  EXPECT_EQ(aString, "seven");
  const Fayn::Buffer aStream = aRecorder.mDemoBuffer;
  mApp.reset();

  ShellTestApp& aPlayer = MakeApp();
  aPlayer.mDemoBuffer = aStream;
  aPlayer.mDemoBuffer.SeekFront();
  aPlayer.mPlayingDemoBuffer = true;
  aPlayer.mUpdateCount = 10;  // inside the update that made the reads
  int aPlayedInt = 0;
  bool aPlayedBool = false;
  std::string aPlayedString = "live";
  aPlayer.DemoSyncInt(&aPlayedInt);
  aPlayer.DemoSyncBool(&aPlayedBool);
  aPlayer.DemoSyncString(&aPlayedString);
  EXPECT_EQ(aPlayedInt, -123456);
  EXPECT_TRUE(aPlayedBool);
  EXPECT_EQ(aPlayedString, "seven");
  EXPECT_EQ(aPlayer.mLastDemoUpdateCnt, 10);

  // Neither recording nor playing: the value stays.
  aPlayer.mPlayingDemoBuffer = false;
  int aLiveInt = 5;
  aPlayer.DemoSyncInt(&aLiveInt);
  EXPECT_EQ(aLiveInt, 5);
}

TEST_F(DemoStreamTest, ASyncLengthBeyondTheStreamEndsPlayback) {
  ShellTestApp& aPlayer = MakeApp();
  Fayn::Buffer& aStream = aPlayer.mDemoBuffer;
  WriteHeader(aStream, 0, false, 18);
  aStream.WriteLong(0x7FFFFFFF);
  aStream.WriteByte(0x41);
  aStream.SeekFront();
  aPlayer.mPlayingDemoBuffer = true;
  Fayn::Buffer aValue;
  aValue.WriteByte(7);
  ::testing::internal::CaptureStderr();
  aPlayer.DemoSyncBuffer(&aValue);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Invalid demo file.\n");
  ASSERT_EQ(aValue.GetDataLen(), 1);
  EXPECT_EQ(aValue.GetDataPtr()[0], 7);
  EXPECT_FALSE(aPlayer.mPlayingDemoBuffer);
  EXPECT_TRUE(aPlayer.mDemoBuffer.AtEnd());
}

TEST_F(DemoStreamTest, LoadingCompletionIsRecordedAsCommandNine) {
  ShellTestApp& anApp = MakeApp();
  anApp.mRecordingDemoBuffer = true;
  anApp.mUpdateCount = 3;
  anApp.mLoadingThreadStarted = true;
  anApp.mLoadingThreadCompleted = true;
  EXPECT_TRUE(anApp.DoUpdateFrames());
  EXPECT_TRUE(anApp.mLoaded);
  EXPECT_FALSE(anApp.mYieldMainThread);
  anApp.mDemoBuffer.SeekFront();
  const Header aHeader = ReadHeader(anApp.mDemoBuffer);
  EXPECT_EQ(aHeader.mDelta, 3);
  EXPECT_FALSE(aHeader.mShort);
  EXPECT_EQ(aHeader.mCode, 9);
}

TEST_F(DemoStreamTest, PlaybackHoldsUpdatesUntilLoadingIsReplayed) {
  ShellTestApp& aPlayer = PlayerReplayingLoadingAtUpdate2();
  aPlayer.ProcessDemo();
  EXPECT_TRUE(aPlayer.DoUpdateFrames());
  EXPECT_TRUE(aPlayer.DoUpdateFrames());
  EXPECT_FALSE(aPlayer.mLoaded);
  EXPECT_FALSE(aPlayer.DoUpdateFrames());  // command due at update 2
  aPlayer.ProcessDemo();
  EXPECT_TRUE(aPlayer.mDemoLoadingComplete);
  EXPECT_TRUE(aPlayer.DoUpdateFrames());
  EXPECT_TRUE(aPlayer.mLoaded);
  EXPECT_EQ(aPlayer.mUpdateCount, 3);
}

TEST_F(DemoStreamTest, TheLoopReplaysADueCommandWhileUpdatesAreOwedDuringLoading) {
  ShellTestApp& aPlayer = PlayerReplayingLoadingAtUpdate2();
  aPlayer.StartTiming();
  aPlayer.mLoaded = false;
  mClock.AdvanceMs(200);  // plenty of updates owed
  for (int aStep = 0; aStep < 200 && aPlayer.mUpdateCount < 5; ++aStep) aPlayer.UpdateAppStep(nullptr);
  EXPECT_TRUE(aPlayer.mLoaded);
  EXPECT_EQ(aPlayer.mUpdateCount, 5);
}

TEST_F(DemoStreamTest, InputCommandsReachTheWidgetManager) {
  ShellTestApp& aPlayer = MakeApp();
  Fayn::Buffer& aStream = aPlayer.mDemoBuffer;
  auto aLong = [&aStream](int theCode) { WriteHeader(aStream, 0, false, theCode); };
  auto aShort = [&aStream](int theCode) { WriteHeader(aStream, 0, true, theCode); };
  aLong(0);  // absolute move to (300, 200)
  aStream.WriteNumBits(300, 12);
  aStream.WriteNumBits(200, 12);
  aShort(0);  // relative move by (-5, 7)
  aStream.WriteNumBits(-5, 6);
  aStream.WriteNumBits(7, 6);
  aShort(1);  // right button down
  aStream.WriteNumBits(1, 1);
  aStream.WriteNumBits(-1, 3);
  aLong(3);  // key down: Shift
  aStream.WriteNumBits(0x10, 8);
  aLong(6);  // close
  aStream.SeekFront();
  aPlayer.mPlayingDemoBuffer = true;
  aPlayer.ProcessDemo();
  Fayn::WidgetManager& aManager = *aPlayer.mWidgetManager;
  EXPECT_EQ(aPlayer.mDemoMouseX, 295);
  EXPECT_EQ(aPlayer.mDemoMouseY, 207);
  EXPECT_EQ(aManager.mLastMouseX, 295);
  EXPECT_EQ(aManager.mLastMouseY, 207);
  EXPECT_EQ(aManager.mActualDownButtons, 2);
  EXPECT_TRUE(aManager.mKeyDown[0x10]);
  EXPECT_TRUE(aPlayer.mShutdown);
}

TEST_F(DemoStreamTest, RecordedInputReplaysToTheWidgets) {
  ShellTestApp& aRecorder = MakeApp();
  HWND aWindow = Create(Register(DefWindowProcA), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
  SetWindowLongA(aWindow, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&aRecorder));
  aRecorder.mHWnd = aWindow;
  aRecorder.mRecordingDemoBuffer = true;
  // The shell takes a mouse message's position from the host's pointer, as live: the pointer goes there and
  // the message itself says (0, 0), as a posted one does.
  auto Send = [&](UINT theMsg, WPARAM wParam, int x = 0, int y = 0) {
    POINT aPoint{x, y + int(Halvorn::GetTitleBarOffset(aWindow))};
    ClientToScreen(aWindow, &aPoint);
    SetCursorPos(int(aPoint.x), int(aPoint.y));
    Fayn::FaynAppBase::WindowProc(aWindow, theMsg, wParam, 0);
    aRecorder.ProcessDeferredMessages(false);
  };
  Send(WM_MOUSEMOVE, 0, 3, 5);      // short move
  Send(WM_MOUSEMOVE, 0, -10, -20);  // short move into negative coordinates: exact
  Send(WM_MOUSEMOVE, 0, -100, 50);  // long move: x comes back as 4096 - 100
  Send(WM_MOUSEMOVE, 0, -100, 50);  // unchanged: kept, as live, and the widgets see no move
  const UINT kButtons[] = {WM_LBUTTONDOWN,   WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,  WM_RBUTTONUP,
                           WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP,     WM_MBUTTONDBLCLK};
  for (UINT aButton : kButtons) Send(aButton, 0, -100, 50);
  Send(WM_MOUSEWHEEL, WPARAM(uint32_t(uint16_t(-360)) << 16));
  Send(WM_KEYDOWN, 0x41);
  Send(WM_KEYUP, 0x41);
  Send(WM_CHAR, 'a');
  Send(WM_CHAR, 0x263A);
  aRecorder.mRecordingDemoBuffer = false;
  const Fayn::Buffer aStream = aRecorder.mDemoBuffer;
  mApp.reset();

  ShellTestApp& aPlayer = MakeApp();
  Support::EventLog aLog;
  Support::ProbeWidget aProbe("w", &aLog, -5000, -5000, 10000, 10000);
  aPlayer.mWidgetManager->AddWidget(&aProbe);
  aPlayer.mWidgetManager->SetFocus(&aProbe);
  aLog.clear();
  aPlayer.PlayBack(aStream);
  aPlayer.ProcessDemo();
  const Support::EventLog aReplayed = aLog;
  aPlayer.mWidgetManager->RemoveWidget(&aProbe);
  // Widget coordinates are the screen's plus 5000; buttons reach widgets as 0 left, 1 right, 2 middle. As
  // live, each button message moves the pointer first, a drag while a button is held.
  const Support::EventLog kExpected = {"w Enter",
                                       "w Move 5003,5005",
                                       "w Move 4990,4980",
                                       "w Move 8996,5050",
                                       "w Down 8996,5050 b0 c1",
                                       "w Drag 8996,5050",
                                       "w Up 8996,5050 b0 c1",
                                       "w Down 8996,5050 b0 c2",
                                       "w Drag 8996,5050",
                                       "w Down 8996,5050 b1 c1",
                                       "w Drag 8996,5050",
                                       "w Up 8996,5050 b1 c1",
                                       "w Drag 8996,5050",
                                       "w Down 8996,5050 b1 c2",
                                       "w Drag 8996,5050",
                                       "w Down 8996,5050 b2 c1",
                                       "w Drag 8996,5050",
                                       "w Up 8996,5050 b2 c1",
                                       "w Wheel -3",
                                       "w KeyDown 65",
                                       "w KeyUp 65",
                                       "w KeyChar 97",
                                       "w KeyChar 9786"};
  EXPECT_EQ(aReplayed, kExpected);
  EXPECT_TRUE(aPlayer.IsDemoStreamUsedUp());
}

TEST_F(DemoStreamTest, ThePaddingOfTheLastByteGivesNoInput) {
  ShellTestApp& aPlayer = MakeApp();
  Support::EventLog aLog;
  Support::ProbeWidget aProbe("w", &aLog, 0, 0, 100, 100);
  aPlayer.mWidgetManager->AddWidget(&aProbe);
  Fayn::Buffer aStream;
  // A short move to (4, 4) at update 3: 18 bits, so the last byte has 6 unused bits.
  WriteHeader(aStream, 3, true, 0);
  aStream.WriteNumBits(4, 6);
  aStream.WriteNumBits(4, 6);
  aStream.mDataBitSize = aStream.GetDataLen() * 8;  // as read from a file
  aPlayer.PlayBack(aStream);
  for (int i = 0; i < 10; ++i) {
    aPlayer.ProcessDemo();
    aPlayer.DoUpdateFrames();
  }
  aPlayer.mWidgetManager->RemoveWidget(&aProbe);
  EXPECT_EQ(aPlayer.mUpdateCount, 3) << "playback holds at the last command";
  EXPECT_EQ(aPlayer.mDemoMouseX, 4);
  EXPECT_TRUE(aPlayer.IsDemoStreamUsedUp());
  EXPECT_EQ(std::count(aLog.begin(), aLog.end(), "w Move 4,4"), 1);
  EXPECT_EQ(
      std::count_if(aLog.begin(), aLog.end(), [](const std::string& e) { return e.find("Move") != e.npos; }),
      1);
}

// Two short moves and two fillers fill seven bytes whole: the last filler's header, read at the update
// of the one before, ends the stream, and the filler is still replayed when its update comes.
TEST_F(DemoStreamTest, AStreamEndingInAFillerOnAByteBoundaryIsUsedUpAtItsLastUpdate) {
  ShellTestApp& aPlayer = MakeApp();
  Fayn::Buffer aStream;
  for (int aDelta : {3, 1}) {
    WriteHeader(aStream, aDelta, true, 0);
    aStream.WriteNumBits(1, 6);
    aStream.WriteNumBits(1, 6);
  }
  for (int i = 0; i < 2; ++i) WriteHeader(aStream, 15, false, 31);
  ASSERT_EQ(aStream.GetDataLenBits(), 56);
  aStream.mDataBitSize = aStream.GetDataLen() * 8;  // as read from a file
  aPlayer.PlayBack(aStream);
  for (int i = 0; i < 60; ++i) {
    aPlayer.ProcessDemo();
    aPlayer.DoUpdateFrames();
  }
  EXPECT_EQ(aPlayer.mUpdateCount, 34) << "playback holds at the last filler";
  EXPECT_EQ(aPlayer.mDemoMouseX, 2);
  EXPECT_TRUE(aPlayer.IsDemoStreamUsedUp());
}

TEST_F(DemoStreamTest, CheckPointsAreSkippedInPlaybackAndAClosedWindowStopsEveryReader) {
  ShellTestApp& aRecorder = MakeApp();
  aRecorder.mRecordingDemoBuffer = true;
  aRecorder.DemoAssertIntEqual(-7);
  aRecorder.DemoAssertStringEqual("state");
  int aValue = 42;
  aRecorder.DemoSyncInt(&aValue);
  aRecorder.mRecordingDemoBuffer = false;
  const Fayn::Buffer aStream = aRecorder.mDemoBuffer;

  ShellTestApp& aPlayer = MakeApp();
  aPlayer.PlayBack(aStream);
  aPlayer.DemoAssertIntEqual(0);
  aPlayer.DemoAssertStringEqual("other");
  int aPlayed = 0;
  aPlayer.DemoSyncInt(&aPlayed);
  EXPECT_EQ(aPlayed, 42);
  EXPECT_TRUE(aPlayer.mPlayingDemoBuffer);

  // Once the window was closed no caller reads the stream any more.
  aPlayer.PlayBack(aStream);
  aPlayer.mDemoWindowClosed = true;
  HANDLE anEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  aPlayer.DemoRegisterHandle(anEvent);
  aPlayed = 5;
  aPlayer.DemoAssertIntEqual(0);
  aPlayer.DemoAssertStringEqual("");
  aPlayer.DemoSyncInt(&aPlayed);
  EXPECT_TRUE(aPlayer.DemoCheckHandle(anEvent)) << "answered live";
  EXPECT_EQ(aPlayed, 5);
  EXPECT_EQ(aPlayer.mDemoBuffer.mReadBitPos, 0);
  CloseHandle(anEvent);
}

TEST_F(DemoStreamTest, AStringLongerThanTheStreamEndsPlayback) {
  // A check point claiming 65534 bytes, and a sub-key list whose count fits but whose name does not.
  for (int aCode : {19, 10}) {
    ShellTestApp& aPlayer = MakeApp();
    aPlayer.mRegKey = "Tavrin\\DemoStream";
    Fayn::Buffer aStream;
    WriteHeader(aStream, 0, false, aCode);
    if (aCode == 19) {
      aStream.WriteShort(-2);
    } else {
      aStream.WriteNumBits(1, 1);
      aStream.WriteLong(1);
      aStream.WriteShort(1000);
    }
    aStream.WriteLong(0);
    aPlayer.PlayBack(aStream);
    Fayn::StringVector aSubKeys;
    ::testing::internal::CaptureStderr();
    if (aCode == 19)
      aPlayer.DemoAssertStringEqual("x");
    else
      EXPECT_FALSE(aPlayer.RegistryGetSubKeys("", &aSubKeys));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Invalid demo file.\n") << aCode;
    EXPECT_FALSE(aPlayer.mPlayingDemoBuffer);
  }
}

TEST_F(DemoStreamTest, HandlesSignalledInAnUpdateReplayInTheirOwnOrder) {
  HANDLE aFirst = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE aSecond = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE aWaited = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  ShellTestApp& aRecorder = MakeApp();
  aRecorder.mRecordingDemoBuffer = true;
  aRecorder.DemoRegisterHandle(aFirst);
  aRecorder.DemoRegisterHandle(aSecond);
  aRecorder.DemoRegisterHandle(aFirst);  // keeps its id
  aRecorder.DemoRegisterHandle(aWaited);
  aRecorder.mUpdateCount = 5;
  SetEvent(aSecond);
  EXPECT_FALSE(aRecorder.DemoCheckHandle(aFirst));
  EXPECT_TRUE(aRecorder.DemoCheckHandle(aSecond));
  aRecorder.DemoWaitForHandle(aWaited);
  aRecorder.mUpdateCount = 7;
  SetEvent(aFirst);
  EXPECT_TRUE(aRecorder.DemoCheckHandle(aFirst));
  EXPECT_TRUE(aRecorder.mHandleToIntMap.empty());
  aRecorder.mRecordingDemoBuffer = false;
  const Fayn::Buffer aStream = aRecorder.mDemoBuffer;

  // Live, both are signalled from the start; the replay follows the recorded moments.
  ShellTestApp& aPlayer = MakeApp();
  aPlayer.PlayBack(aStream);
  aPlayer.DemoRegisterHandle(aFirst);
  aPlayer.DemoRegisterHandle(aSecond);
  aPlayer.DemoRegisterHandle(aWaited);
  std::vector<bool> aChecks;
  // The checks run inside each update, the playback step between updates.
  for (int anUpdate = 1; anUpdate <= 7; ++anUpdate) {
    aPlayer.ProcessDemo();
    aPlayer.mUpdateCount = anUpdate;
    aChecks.push_back(aPlayer.DemoCheckHandle(aFirst));
    if (anUpdate == 5) {
      aChecks.push_back(aPlayer.DemoCheckHandle(aSecond));
      aPlayer.DemoWaitForHandle(aWaited);
    }
  }
  const std::vector<bool> kExpected = {false, false, false, false, false, true, false, true};
  EXPECT_EQ(aChecks, kExpected);
  EXPECT_TRUE(aPlayer.mHandleToIntMap.empty());
  for (HANDLE aHandle : {aFirst, aSecond, aWaited}) CloseHandle(aHandle);
}

}  // namespace
