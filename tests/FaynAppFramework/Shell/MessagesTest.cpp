// The window procedure and the deferred messages: coalescing, answers given at once, one message per step,
// focus, the Alt keys, capture, the pointer leaving the window, and the input written into a demo.
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Window/MessageTypes.h"
#include "Window/ShellHost.h"
#include "Window/WindowFunctions.h"

namespace {

using Fayn::FaynAppBase;

// The tests hand messages straight to the application's window procedure and look at three things:
// the answer returned at once, the entries left in mDeferredMessages, and the state after
// ProcessDeferredMessages has worked through them. SetUp ties the window and the application
// together first, since the procedure finds its application through the window's user data. Some
// state changes when a message arrives and some only when it is processed, so the place of a check
// between Send and ProcessDeferredMessages matters. Passing true handles one entry, while false
// carries on through the list.
constexpr UINT kSysKeyDown = 260;
constexpr UINT kDisplayChange = 126;

class MessagesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mAppRef = &MakeApp();
    // The window is registered with DefWindowProcA, so messages the platform dispatches itself do
    // not reach the application's procedure. Send calls that directly.
    mWindow = Create(Register(DefWindowProcA), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
    ASSERT_NE(mWindow, nullptr);
    // Without this pointer the procedure has no application to defer to, as the test that sets it
    // to 0 shows.
    SetWindowLongA(mWindow, GWL_USERDATA, reinterpret_cast<LONG_PTR>(mAppRef));
    mAppRef->mHWnd = mWindow;
  }
  LRESULT Send(UINT theMsg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return FaynAppBase::WindowProc(mWindow, theMsg, wParam, lParam);
  }
  // Gives only the message numbers, in the order they wait, so that a test can compare the whole
  // list at once.
  std::vector<UINT> Deferred() const {
    std::vector<UINT> aList;
    for (const MSG& aMsg : mAppRef->mDeferredMessages) aList.push_back(aMsg.message);
    return aList;
  }

  ShellTestApp* mAppRef = nullptr;
  HWND mWindow = nullptr;
};

TEST_F(MessagesTest, CoalescingAndNothingAfterAClose) {
  Send(WM_TIMER, 100);
  Send(WM_TIMER, 100);
  for (int i = 0; i < 10; ++i) Send(kDisplayChange);
  Send(WM_PAINT);
  Send(WM_KEYDOWN, 'A');
  Send(WM_TIMER, 100);
  // Fifteen messages leave four entries. The repeated timers and the ten display changes each fold
  // into one, and the paint is not listed. The last timer comes after other entries and gets its
  // own, so it is not merged with the one further back.
  EXPECT_EQ(Deferred(), (std::vector<UINT>{WM_TIMER, kDisplayChange, WM_KEYDOWN, WM_TIMER}));
  EXPECT_EQ(Send(WM_CLOSE), 0);
  Send(WM_CLOSE);
  Send(WM_KEYDOWN, 'B');
  EXPECT_EQ(Deferred().back(), UINT(WM_CLOSE));
  // The four entries and the first close make five. The second close and the 'B' key are dropped.
  EXPECT_EQ(Deferred().size(), 5u);

  // One message per step, in order; the close shuts the application down.
  EXPECT_TRUE(mAppRef->ProcessDeferredMessages(true));
  EXPECT_EQ(Deferred().size(), 4u);
  // The timer went in the step before. This call runs through the display change, the key and the
  // second timer up to the close, which makes it return false.
  EXPECT_FALSE(mAppRef->ProcessDeferredMessages(false));
  EXPECT_TRUE(mAppRef->mShutdown);
}

TEST_F(MessagesTest, AnswersGivenAtOnce) {
  EXPECT_EQ(Send(kSysKeyDown, 'X'), 0) << "other Alt keys are swallowed";
  EXPECT_EQ(Send(20), 1) << "background erasing";
  EXPECT_EQ(Send(32), 1) << "cursor shape";
  mAppRef->mLoaded = false;
  // Windows keeps the low four bits of a system command for its own use, so 0xF173 has to be
  // recognised as the monitor power command 0xF170. An exact comparison would miss it.
  EXPECT_EQ(Send(WM_SYSCOMMAND, 0xF173), 0) << "no monitor power-down while loading";
  // This is the Windows value BROADCAST_QUERY_DENY. The system takes only this answer as a refusal
  // to suspend, so returning 0 would not do.
  EXPECT_EQ(Send(536, 0), 0x424D5144) << "no suspend while loading";
  EXPECT_TRUE(FaynAppBase::WindowProc(mWindow, 262, 'r', 0) == 0);
  // No application on the window: nothing is deferred.
  SetWindowLongA(mWindow, GWL_USERDATA, 0);
  // The count is taken here and not assumed to be zero, because the messages above may have left
  // entries.
  const size_t aBefore = mAppRef->mDeferredMessages.size();
  Send(WM_KEYDOWN, 'C');
  EXPECT_EQ(mAppRef->mDeferredMessages.size(), aBefore);
  // A popup up: nothing is deferred either.
  SetWindowLongA(mWindow, GWL_USERDATA, reinterpret_cast<LONG_PTR>(mAppRef));
  // The window has its application back by now, so only the popup can be the reason why the key is
  // not deferred.
  mAppRef->mInPopup = true;
  Send(WM_KEYDOWN, 'C');
  EXPECT_EQ(mAppRef->mDeferredMessages.size(), aBefore);
  mAppRef->mInPopup = false;
}

TEST_F(MessagesTest, AltEnterAndKeysOfferedToTheApplication) {
  ShellTestApp& anApp = *mAppRef;
  for (bool isBlocked : {true, false}) {
    anApp.mForceFullscreen = isBlocked;
    // Each pass starts windowed again. With mForceFullscreen set, Alt+Return leaves it so; without
    // it, the switch to full screen happens when the message is processed.
    anApp.mIsWindowed = true;
    anApp.mDisplayWidth = 1440;
    anApp.mDisplayHeight = 900;
    Send(kSysKeyDown, 13);
    anApp.ProcessDeferredMessages(false);
    EXPECT_EQ(anApp.mIsWindowed, isBlocked) << "Alt+Return blocked: " << isBlocked;
  }
  EXPECT_TRUE(anApp.KeyDown(112)) << "F1 is kept from the widgets";
  EXPECT_FALSE(anApp.KeyDown(116)) << "debug keys are off";
  anApp.mDebugKeysEnabled = true;
  EXPECT_TRUE(anApp.KeyDown(116));
  // Turning the debug keys on does not claim every function key: 116 is taken, while 117 still
  // goes on to the widgets.
  EXPECT_FALSE(anApp.KeyDown(117));
  EXPECT_TRUE(anApp.IsAltKeyUsed('S'));
  EXPECT_FALSE(anApp.IsAltKeyUsed('x'));
  // Control+Alt+D toggles the debug keys.
  anApp.mDebugKeysEnabled = false;
  // The held Control (17) and Alt (18) are written straight into the widget manager, so this
  // covers the shortcut alone. The next test sends the modifiers as real key messages.
  anApp.mWidgetManager->mKeyDown[17] = anApp.mWidgetManager->mKeyDown[18] = true;
  Send(WM_KEYDOWN, 68);
  anApp.ProcessDeferredMessages(false);
  EXPECT_TRUE(anApp.mDebugKeysEnabled);
}

// The platform layer names the modifier keys by their side (left Control 0xA2, left Alt 0xA4, right ones
// 0xA3 and 0xA5, Shift 0xA0 and 0xA1): the shell takes each as the modifier itself, so Control+Alt+D as the
// keyboard gives it switches the developer keys on and off, and the widgets see Shift, Control and Alt held.
TEST_F(MessagesTest, ControlAltDFromEitherSideSwitchesTheDeveloperKeys) {
  ShellTestApp& anApp = *mAppRef;
  Fayn::WidgetManager& aWidgets = *anApp.mWidgetManager;
  struct Case {
    const char* mName;
    WPARAM mControl;
    WPARAM mAlt;
  };
  const Case kCases[] = {
      {"left keys", 0xA2, 0xA4}, {"right keys", 0xA3, 0xA5}, {"the modifiers' own", 17, 18}};
  bool isOn = anApp.mDebugKeysEnabled;
  for (const Case& c : kCases) {
    // The WPARAM cast gives all three pairs the same type, which the braced list needs for its
    // element type to be deduced.
    for (const auto& [aMessage, aKey] : {std::pair{WM_KEYDOWN, c.mControl}, std::pair{WM_KEYDOWN, c.mAlt},
                                         std::pair{WM_KEYDOWN, WPARAM('D')}})
      Send(aMessage, aKey);
    // Both flags are already set on arrival, before any entry is processed. The developer keys and
    // the widgets' key states are checked only after the list has been worked off.
    EXPECT_TRUE(anApp.mCtrlDown) << c.mName;
    EXPECT_TRUE(anApp.mAltDown) << c.mName;
    while (anApp.ProcessDeferredMessages(true)) {
    }
    // The shortcut is a toggle, so the expected value flips with each case from whatever it was at
    // the start.
    isOn = !isOn;
    EXPECT_EQ(anApp.mDebugKeysEnabled, isOn) << c.mName;
    EXPECT_TRUE(aWidgets.mKeyDown[17] && aWidgets.mKeyDown[18]) << c.mName;
    // As Windows defines it for a key release, the value holds a repeat count of 1 and has the top
    // two bits set: the key was down before and is now going up.
    Send(WM_KEYUP, c.mAlt, LPARAM(0xC0000001u));
    Send(WM_KEYUP, c.mControl, LPARAM(0xC0000001u));
    while (anApp.ProcessDeferredMessages(true)) {
    }
    EXPECT_FALSE(anApp.mCtrlDown || anApp.mAltDown) << c.mName;
    EXPECT_FALSE(aWidgets.mKeyDown[17] || aWidgets.mKeyDown[18]) << c.mName;
  }
  // Shift from the right, as Shift+F8 reads it.
  Send(WM_KEYDOWN, 0xA1);
  while (anApp.ProcessDeferredMessages(true)) {
  }
  EXPECT_TRUE(aWidgets.mKeyDown[16]);
}

TEST_F(MessagesTest, FocusFollowsActivationAndMinimising) {
  ShellTestApp& anApp = *mAppRef;
  anApp.mHasFocus = true;
  anApp.mWidgetManager->mKeyDown[65] = true;
  Send(WM_ACTIVATEAPP, 0);
  // WM_ACTIVATEAPP works in two stages: mActive changes on arrival, but mHasFocus only when the
  // deferred message is processed.
  EXPECT_FALSE(anApp.mActive) << "noted at arrival";
  anApp.ProcessDeferredMessages(false);
  EXPECT_FALSE(anApp.mHasFocus);
  EXPECT_TRUE(anApp.mDeactivatedWindowed);
  Send(WM_ACTIVATEAPP, 1);
  Send(WM_SIZE, 1);
  // Minimising is split in the same way, with mPhysMinimized set on arrival and mMinimized during
  // processing. Focus needs the application to be both active and not minimised.
  EXPECT_TRUE(anApp.mPhysMinimized);
  anApp.ProcessDeferredMessages(false);
  EXPECT_TRUE(anApp.mMinimized);
  EXPECT_FALSE(anApp.mHasFocus) << "active but minimised";
  // WM_SIZE packs the height into the high word and the width into the low word, so this is 120
  // wide and 80 high.
  Send(WM_SIZE, 0, (80 << 16) | 120);
  anApp.ProcessDeferredMessages(false);
  EXPECT_TRUE(anApp.mHasFocus);
  EXPECT_EQ(anApp.mPreferredWidth, 120);
  EXPECT_EQ(anApp.mPreferredHeight, 80);
}

// (Capture itself is not observable on this platform: the layer's capture is the focus.)
TEST_F(MessagesTest, ButtonsReachTheWidgetsInOrder) {
  ShellTestApp& anApp = *mAppRef;
  Send(WM_LBUTTONDOWN);
  Send(WM_RBUTTONDOWN);
  anApp.ProcessDeferredMessages(false);
  // The buttons are kept as bits, left 1 and right 2, so both held give 3 and releasing the right
  // one leaves 1.
  EXPECT_EQ(anApp.mWidgetManager->mDownButtons, 3);
  Send(WM_RBUTTONUP);
  anApp.ProcessDeferredMessages(false);
  EXPECT_EQ(anApp.mWidgetManager->mDownButtons, 1);
  Send(WM_LBUTTONUP);
  anApp.ProcessDeferredMessages(false);
  EXPECT_EQ(anApp.mWidgetManager->mDownButtons, 0);
  EXPECT_TRUE(anApp.mMouseIn);
}

TEST_F(MessagesTest, TheTimerNoticesThePointerLeaving) {
  ShellTestApp& anApp = *mAppRef;
  anApp.mRunning = true;
  HWND anOther = Create(Register(DefWindowProcA), WS_OVERLAPPEDWINDOW, 0, 0, 300, 300);
  struct Case {
    const char* mName;
    POINT mPointer;
    HWND mFront;
    bool mInside;
  };
  // The window's client area is (10, 10) to (210, 110) on the screen.
  const Case kCases[] = {
      {"outside the window", {0, 0}, mWindow, false},
      {"over the client area", {50, 50}, mWindow, true},
      {"over it, another window in front", {50, 50}, anOther, false},
  };
  for (const Case& c : kCases) {
    SetForegroundWindow(c.mFront);
    mHost.mMouse = c.mPointer;
    // The flag starts at the opposite of the expected value, so a timer that does nothing fails in
    // every case. The widgets' flag starts at true, so it can turn false only if the exit is
    // passed on.
    anApp.mMouseIn = !c.mInside;
    anApp.mWidgetManager->mMouseIn = true;
    Send(WM_TIMER, 100);
    anApp.ProcessDeferredMessages(false);
    EXPECT_EQ(anApp.mMouseIn, c.mInside) << c.mName;
    EXPECT_EQ(anApp.mWidgetManager->mMouseIn, c.mInside) << c.mName << ": MouseExit reached the widgets";
  }
}

TEST_F(MessagesTest, SizeLimitsFollowTheLogicalScreen) {
  ShellTestApp& anApp = *mAppRef;
  anApp.mWidgetManager->Resize(Fayn::TRect<int>(0, 0, 800, 600), Fayn::TRect<int>(0, 0, 800, 600));
  anApp.mWindowAspect = Fayn::Ratio(16, 10);
  anApp.mDDInterface = new Fayn::DDInterface(&anApp);
  anApp.mDDInterface->mInitialized = true;
  // gIs3D is global to the whole test program, so its value is saved here and put back at the end.
  // Otherwise later tests would run with the last case's setting.
  const bool was3D = Fayn::gIs3D;
  struct Case {
    bool mFixedAspect;
    bool m3D;
    POINT mMax;
    POINT mMinTrack;  // (1, 1): left alone
  };
  // With the fixed aspect the height of 600 stays and the width becomes 600 * 16 / 10 = 960. In 2D
  // the same size is also the smallest allowed; in 3D the minimum is not touched.
  for (const Case& c :
       {Case{false, true, {800, 600}, {1, 1}}, Case{true, true, {960, 600}, {1, 1}},
        Case{false, false, {800, 600}, {800, 600}}, Case{true, false, {960, 600}, {960, 600}}}) {
    anApp.mFixedWindowAspect = c.mFixedAspect;
    Fayn::gIs3D = c.m3D;
    MINMAXINFO anInfo{};
    anInfo.ptMinTrackSize = POINT{1, 1};
    EXPECT_EQ(Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&anInfo)), 0);
    const std::string aName =
        std::string(c.mFixedAspect ? "fixed aspect" : "free") + (c.m3D ? ", 3D" : ", 2D");
    EXPECT_EQ(anInfo.ptMaxSize.x, c.mMax.x) << aName;
    EXPECT_EQ(anInfo.ptMaxSize.y, c.mMax.y) << aName;
    EXPECT_EQ(anInfo.ptMaxTrackSize.x, c.mMax.x) << aName;
    EXPECT_EQ(anInfo.ptMaxTrackSize.y, c.mMax.y) << aName;
    EXPECT_EQ(anInfo.ptMinTrackSize.x, c.mMinTrack.x) << aName;
    EXPECT_EQ(anInfo.ptMinTrackSize.y, c.mMinTrack.y) << aName;
  }
  // Without the 2D display started the window may still shrink.
  anApp.mDDInterface->mInitialized = false;
  MINMAXINFO anInfo{};
  Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&anInfo));
  // gIs3D is still false from the last case, so only mInitialized differs. The structure was
  // zeroed, and a minimum still at 0 shows that it was not written.
  EXPECT_EQ(anInfo.ptMinTrackSize.x, 0);
  Fayn::gIs3D = was3D;
  EXPECT_TRUE(Deferred().empty()) << "answered at once, never deferred";
}

TEST_F(MessagesTest, SizingKeepsTheAspectOnTheScreen) {
  ShellTestApp& anApp = *mAppRef;
  anApp.mWidth = 800;
  anApp.mHeight = 600;
  anApp.mWindowAspect = Fayn::Ratio(16, 10);
  RECT aClient{};
  RECT aFrame{};
  ASSERT_TRUE(GetClientRect(mWindow, &aClient));
  ASSERT_TRUE(GetWindowRect(mWindow, &aFrame));
  // The frame's extra size over the client area.
  const int aFrameWidth = int((aFrame.right - aFrame.left) - (aClient.right - aClient.left));
  const int aFrameHeight = int((aFrame.bottom - aFrame.top) - (aClient.bottom - aClient.top));
  struct Case {
    const char* mName;
    bool mResizable;
    bool mFixedAspect;
    RECT mScreen;
    int mDragWidth, mDragHeight;  // the client size the user drags to
    int mWidth, mHeight;          // the client size kept
  };
  // Without the fixed aspect the ratio is mWidth to mHeight, 800:600. A drag to 300 by 100 gets
  // the height 300 * 3 / 4 = 225, and one to 100 by 300 gets the width 300 * 4 / 3 = 400. On the
  // 1440 by 900 screen the width is first cut to 1440, which would need a height of 1080, so the
  // height is cut to 900 and the width becomes 1200.
  const Case kCases[] = {
      {"wider than 4:3 grows down", true, false, {0, 0, 1024, 768}, 300, 100, 300, 225},
      {"taller than 4:3 grows right", true, false, {0, 0, 1024, 768}, 100, 300, 400, 300},
      {"the fixed aspect", true, true, {0, 0, 1024, 768}, 320, 100, 320, 200},
      {"clamped to the screen's width", true, false, {0, 0, 1024, 768}, 5000, 100, 1024, 768},
      {"then to its height", true, false, {0, 0, 1440, 900}, 5000, 100, 1200, 900},
      {"not resizable: left alone", false, false, {0, 0, 1024, 768}, 300, 100, 300, 100},
  };
  for (const Case& c : kCases) {
    mHost.mDisplay = c.mScreen;
    anApp.mEnableWindowResize = c.mResizable;
    anApp.mFixedWindowAspect = c.mFixedAspect;
    // The frame's extra size is added because WM_SIZING carries the outer rectangle, while the
    // cases give client sizes.
    RECT aDragged{aFrame.left, aFrame.top, aFrame.left + c.mDragWidth + aFrameWidth,
                  aFrame.top + c.mDragHeight + aFrameHeight};
    Send(WM_SIZING, 8, reinterpret_cast<LPARAM>(&aDragged));
    EXPECT_EQ(aDragged.left, aFrame.left) << c.mName;
    EXPECT_EQ(aDragged.top, aFrame.top) << c.mName;
    EXPECT_EQ(int(aDragged.right - aDragged.left) - aFrameWidth, c.mWidth) << c.mName;
    EXPECT_EQ(int(aDragged.bottom - aDragged.top) - aFrameHeight, c.mHeight) << c.mName;
  }
  // Nothing is processed in the loop, so all six entries remain. WM_SIZING is not merged as
  // repeated timers are, and it is deferred even when the window is not resizable.
  EXPECT_EQ(Deferred(), std::vector<UINT>(std::size(kCases), WM_SIZING));
}

TEST_F(MessagesTest, InputIsRecordedBitExact) {
  ShellTestApp& anApp = *mAppRef;
  anApp.mRecordingDemoBuffer = true;
  Send(WM_MOUSEWHEEL, WPARAM(uint32_t(119) << 16));
  // The wheel movement is a signed number in the high word and one notch is 120. So -240 is
  // recorded as -2 notches, while 119 gives 0.
  Send(WM_MOUSEWHEEL, WPARAM(uint32_t(uint16_t(-240)) << 16));
  // The key is recorded in eight bits, so 0x141 comes back as 0x41.
  Send(WM_KEYDOWN, 0x141);
  Send(WM_CHAR, 0x263A);
  // A mouse message is recorded where the host's pointer is, as the widgets are given it.
  POINT aPoint{3, 5 + int(Halvorn::GetTitleBarOffset(mWindow))};
  ClientToScreen(mWindow, &aPoint);
  SetCursorPos(int(aPoint.x), int(aPoint.y));
  // The coordinates in the message are 0, 0, yet the stream holds 3, 5. The position therefore
  // comes from the host's pointer, with the title bar's offset taken off.
  Send(WM_MOUSEMOVE, 0, 0);
  Send(WM_LBUTTONDOWN, 0, 0);
  anApp.ProcessDeferredMessages(false);
  Fayn::Buffer& aStream = anApp.mDemoBuffer;
  aStream.SeekFront();
  // Entries are packed without padding: this head takes ten bits and the short one six. The reads
  // below have to follow the recorded order and widths exactly, since one wrong width shifts
  // everything after it.
  auto Long = [&](int theCode) {
    EXPECT_EQ(aStream.ReadNumBits(4, false), 0);
    EXPECT_EQ(aStream.ReadNumBits(1, false), 0);
    EXPECT_EQ(aStream.ReadNumBits(5, false), theCode);
  };
  auto Short = [&](int theCode) {
    EXPECT_EQ(aStream.ReadNumBits(4, false), 0);
    EXPECT_EQ(aStream.ReadNumBits(1, false), 1);
    EXPECT_EQ(aStream.ReadNumBits(1, false), theCode);
  };
  Long(21);
  EXPECT_EQ(aStream.ReadNumBits(8, true), 0) << "119 is no notch";
  Long(21);
  EXPECT_EQ(aStream.ReadNumBits(8, true), -2);
  Long(3);
  EXPECT_EQ(aStream.ReadNumBits(8, false), 0x41);
  Long(5);
  // The set bit announces a 16-bit character, which 0x263A needs because it does not fit in eight
  // bits.
  EXPECT_EQ(aStream.ReadNumBits(1, false), 1);
  EXPECT_EQ(aStream.ReadNumBits(16, false), 0x263A);
  Short(0);
  EXPECT_EQ(aStream.ReadNumBits(6, true), 3);
  EXPECT_EQ(aStream.ReadNumBits(6, true), 5);
  Long(7);  // the pointer entered the window
  Short(1);
  EXPECT_EQ(aStream.ReadNumBits(1, false), 1);
  EXPECT_EQ(aStream.ReadNumBits(3, true), 1);
  anApp.mRecordingDemoBuffer = false;
}

}  // namespace
