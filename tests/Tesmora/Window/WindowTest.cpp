/*
 * Tests the window calls against the fixture's fake host, mHost, so no real window is opened. A
 * test makes windows, acts on them through the Win32-style calls and then checks both the answers
 * and what the host recorded, found through HostOf. Messages that reach a window procedure are
 * collected in gCalls, which is emptied before each test. Events from the host are pushed into
 * mHost and then pumped with PeekMessageA before their effect is checked. Some tests add a second
 * thread, since cursor positions and coordinate conversions may be asked for away from the main
 * thread.
 */
#include <atomic>
#include <thread>

#include "Input/InputState.h"
#include "Support/FakeHostFixture.h"
#include "System/LastError.h"
#include "Window/ShellHost.h"

namespace {

struct Call {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Has no lock, so the recording procedures must run on the test's own thread; the threads started
// below only ask for positions and conversions.
std::vector<Call> gCalls;

// Answers 42 so that a test can tell a result passed back from the procedure from the 0 or 1 of
// the layer itself. It does not call DefWindowProcA, so no default action follows a message.
LRESULT RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  gCalls.push_back(Call{hWnd, message, wParam, lParam});
  return 42;
}

// Records before passing the message on, because the default action may destroy the window, as it
// does for WM_CLOSE.
LRESULT DefaultProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  gCalls.push_back(Call{hWnd, message, wParam, lParam});
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

class WindowTest : public FakeHostTest {
 protected:
  void SetUp() override {
    FakeHostTest::SetUp();
    // gCalls outlives a single test, so calls left by the one before would spoil the counts.
    gCalls.clear();
  }
};

TEST_F(WindowTest, CreationPicksTheHostWindowKindAndStoresNoStyle) {
  const std::string name = Register(RecordingProc);
  // A caption or a system menu gives a titled window, unless the window is a child or has one of
  // the extended styles tried here: WS_CAPTION with WS_EX_TOPMOST comes out plain and topmost.
  struct Case {
    DWORD style;
    DWORD exStyle;
    Halvorn::HostWindowKind kind;
    bool topmost;
  } cases[] = {
      {0, 0, Halvorn::HostWindowKind::kPlain, false},
      {WS_CAPTION, 0, Halvorn::HostWindowKind::kTitled, false},
      {WS_SYSMENU, 0, Halvorn::HostWindowKind::kTitled, false},  // a system menu implies a caption
      {WS_CHILD | WS_SYSMENU, 0, Halvorn::HostWindowKind::kPlain, false},
      {WS_CAPTION, WS_EX_TOPMOST, Halvorn::HostWindowKind::kPlain, true},
      {WS_CAPTION, WS_EX_WINDOWEDGE, Halvorn::HostWindowKind::kPlain, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND window = Create(name, c.style, 10, 20, 300, 200, c.exStyle);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(HostOf(window)->spec.kind, c.kind);
    EXPECT_EQ(HostOf(window)->spec.topmost, c.topmost);
    EXPECT_FALSE(HostOf(window)->shown);
    // The style only guides creation. Reading it back gives 0 whatever was passed, so code cannot
    // learn from GWL_STYLE whether a window has a title bar.
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), 0);
    EXPECT_EQ(HostOf(window)->title, "Test");
    DestroyWindow(window);
  }
  EXPECT_EQ(mHost.LiveWindowCount(), 0u);
  EXPECT_TRUE(gCalls.empty());  // creation sends nothing
}

TEST_F(WindowTest, UnknownClassAndHostFailure) {
  // An unknown class does not stop creation: the window exists, the error is set, and having no
  // procedure it answers every message below with 0.
  HWND orphan = Create("NoSuchClass", 0, 0, 0, 50, 50);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  EXPECT_EQ(GetWindowLongA(orphan, GWL_WNDPROC), 0);
  EXPECT_EQ(SendMessageA(orphan, WM_USER, 0, 0), 0);
  MSG msg{};
  msg.hwnd = orphan;
  msg.message = WM_USER;
  EXPECT_EQ(DispatchMessageA(&msg), 0);

  // The class is unknown here too, but the host's failure is the error that remains, and no window
  // is returned.
  mHost.mFailCreate = true;
  EXPECT_EQ(Create("NoSuchClass", 0, 0, 0, 50, 50), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CREATE_FAILED);
}

TEST_F(WindowTest, WindowLongsArePointerSizedAndExtraBytesAreBounded) {
  const std::string name = Register(RecordingProc, 8);
  HWND window = Create(name, 0, 0, 0, 10, 10);
  int object = 0;
  const auto pointer = reinterpret_cast<LONG_PTR>(&object);
  // SetWindowLongA answers the previous value. Both the old and the new value are whole pointers,
  // so storage narrower than LONG_PTR would lose their upper half on a 64-bit build.
  EXPECT_EQ(SetWindowLongA(window, GWL_USERDATA, pointer), 0);
  EXPECT_EQ(SetWindowLongA(window, GWL_USERDATA, pointer + 8), pointer);
  EXPECT_EQ(GetWindowLongA(window, GWL_USERDATA), pointer + 8);
  EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
  SetWindowLongA(window, GWL_ID, 7);
  EXPECT_EQ(GetWindowLongW(window, GWL_ID), 7);
  // An unknown negative index is ignored: nothing is stored, and reading it gives 0.
  EXPECT_EQ(SetWindowLongA(window, -100, 5), 0);
  EXPECT_EQ(GetWindowLongA(window, -100), 0);

  // With 8 extra bytes, offset 4 is the last cell that fits, as it covers bytes 4 to 7.
  EXPECT_EQ(SetWindowLongA(window, 4, 99), 0);
  EXPECT_EQ(GetWindowLongA(window, 4), 99);
  EXPECT_EQ(SetWindowLongA(window, 5, 1), 0);  // would run past the 8 bytes
  EXPECT_EQ(GetWindowLongA(window, 5), 0);

  EXPECT_EQ(GetWindowLongA(nullptr, GWL_ID), 0);
}

TEST_F(WindowTest, HiddenWindowsCannotMoveAndFramesAre16Bit) {
  const std::string name = Register(RecordingProc);
  // Position and size passed at creation describe the content. A title bar of 22 goes on top, so
  // the frame runs from 122 - 22 = 100 to 122 + 480 = 602.
  HWND window = Create(name, WS_CAPTION, 100, 122, 640, 480);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect.top, 100);  // the title bar lies above the content
  EXPECT_EQ(rect.bottom, 602);

  EXPECT_EQ(__MoveWindow(window, 5, 5, 100, 100, TRUE), 0);
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 100);

  EXPECT_EQ(__ShowWindow(window, SW_SHOW), 1);
  EXPECT_TRUE(HostOf(window)->shown);
  EXPECT_EQ(__IsWindowVisible(window), 1);
  // Here the numbers describe the frame, and they are taken as signed 16-bit values: 65514 is
  // 65536 - 22, so the top is -22. With a height of 622 the bottom is at 600, and below the title
  // bar the content fills 0 to 600.
  EXPECT_EQ(SetWindowPos(window, HWND_TOPMOST, 0, 65514, 800, 622, SWP_SHOWWINDOW), 1);
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.top, -22);
  EXPECT_EQ(rect.bottom, 600);
  GetClientRect(window, &rect);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 800);
  EXPECT_EQ(HostOf(window)->content.top, 0);
  EXPECT_EQ(HostOf(window)->content.bottom, 600);
  // The same frame again is refused.
  EXPECT_EQ(SetWindowPos(window, nullptr, 0, 65514, 800, 622, 0), 0);
}

// Centring moves the frame to the middle of the main display and keeps its size; the layer's SetWindowPos
// reads no flags, so a move asked for with no size once left a window of one pixel.
TEST_F(WindowTest, CentringOnTheMainDisplayKeepsTheWindowsSize) {
  mHost.mDisplay = RECT{0, 0, 1024, 768};
  HWND window = Create(Register(RecordingProc), WS_CAPTION, 64, 86, 768, 576);
  // The window must be shown first, as a hidden one refuses to move and centring would change
  // nothing.
  __ShowWindow(window, SW_SHOW);
  Halvorn::CentreWindowOnMainDisplay(window);
  RECT frame;
  ASSERT_TRUE(GetWindowRect(window, &frame));
  // (1024 - 768) / 2; the width has no border to count.
  EXPECT_EQ(frame.left, 128);
  EXPECT_EQ(frame.top, 85);  // the frame, title bar included, is centred: (768 - 598) / 2
  EXPECT_EQ(frame.right - frame.left, 768);
  EXPECT_EQ(frame.bottom - frame.top, 598);
  EXPECT_EQ(HostOf(window)->content.right - HostOf(window)->content.left, 768);
  EXPECT_EQ(HostOf(window)->content.bottom - HostOf(window)->content.top, 576);
}

TEST_F(WindowTest, ShowCommands) {
  const std::string name = Register(RecordingProc);
  HWND window = Create(name, 0, 10, 10, 100, 100);
  // Maximising a hidden window only shows it: it cannot move while hidden.
  EXPECT_EQ(__ShowWindow(window, SW_MAXIMIZE), 1);
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 10);
  EXPECT_TRUE(HostOf(window)->shown);
  EXPECT_EQ(__ShowWindow(window, SW_MAXIMIZE), 1);
  GetWindowRect(window, &rect);
  // The expected size is that of the fake host's display, which this test leaves at its default.
  EXPECT_EQ(rect.right, 1024);
  EXPECT_EQ(rect.bottom, 768);

  // A command number without a branch of its own still succeeds: it is remembered and comes back
  // as showCmd, and the window stays visible.
  EXPECT_EQ(__ShowWindow(window, 12), 1);
  WINDOWPLACEMENT placement{};
  ASSERT_TRUE(GetWindowPlacement(window, &placement));
  EXPECT_EQ(placement.length, 60u);
  EXPECT_EQ(placement.showCmd, 12u);
  EXPECT_EQ(placement.flags, 1u);
  // The normal position is the maximised frame; the 10 to 110 the window covered before is not
  // kept.
  EXPECT_EQ(placement.rcNormalPosition.right, 1024);
  EXPECT_TRUE(HostOf(window)->shown);

  EXPECT_EQ(__ShowWindow(window, SW_HIDE), 1);
  EXPECT_FALSE(HostOf(window)->shown);
  EXPECT_EQ(__IsWindowVisible(window), 0);
  EXPECT_EQ(__ShowWindow(nullptr, SW_SHOW), 0);
}

TEST_F(WindowTest, ClientScreenConversionCountsTheTitleBar) {
  const std::string name = Register(RecordingProc);
  // Both windows get the same content rectangle, so any difference in the conversions comes from
  // the title bar alone.
  HWND titled = Create(name, WS_CAPTION, 100, 122, 200, 100);
  HWND plain = Create(name, 0, 100, 122, 200, 100);
  RECT client;
  GetClientRect(titled, &client);
  // GetClientRect answers in screen coordinates, not from 0, 0.
  EXPECT_EQ(client.left, 100);
  EXPECT_EQ(client.top, 122);

  // Client points count from the corner of the frame, not of the content. For the titled window
  // the frame starts at 122 - 22 = 100, so the content's own corner is client point 5, 22 less the
  // 5, and that row lands on 105, 122.
  struct Case {
    HWND window;
    POINT client;
    POINT screen;
  } cases[] = {
      {titled, {0, 0}, {100, 100}},
      {titled, {5, 22}, {105, 122}},
      {plain, {0, 0}, {100, 122}},
      {plain, {-3, 7}, {97, 129}},
  };
  for (const Case& c : cases) {
    POINT p = c.client;
    ASSERT_TRUE(ClientToScreen(c.window, &p));
    EXPECT_EQ(p.x, c.screen.x);
    EXPECT_EQ(p.y, c.screen.y);
    ASSERT_TRUE(ScreenToClient(c.window, &p));
    EXPECT_EQ(p.x, c.client.x);
    EXPECT_EQ(p.y, c.client.y);
  }
  POINT p{0, 0};
  EXPECT_EQ(ClientToScreen(nullptr, &p), 0);
  EXPECT_EQ(ScreenToClient(titled, nullptr), 0);

  // A move by the user reaches the window through its host's event.
  HostOf(titled)->content = RECT{300, 322, 500, 422};
  // The event carries no position: the host's rectangle was changed first, and the window picks up
  // the new place when the event is pumped. Its content top of 322 less the 22 of the title bar
  // gives the 300 below.
  Halvorn::HostEvent moved;
  moved.type = Halvorn::HostEventType::kWindow;
  moved.change = Halvorn::HostWindowChange::kMoved;
  moved.windowID = HostOf(titled)->id;
  mHost.PushEvent(moved);
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
  p = POINT{0, 0};
  ClientToScreen(titled, &p);
  EXPECT_EQ(p.x, 300);
  EXPECT_EQ(p.y, 300);
}

TEST_F(WindowTest, DefaultWindowProcedure) {
  const std::string name = Register(DefaultProc);
  HWND window = Create(name, WS_CAPTION, 100, 122, 200, 100);
  // The point is in screen coordinates, packed as two 16-bit halves. The content spans 100 to 300
  // across and 122 to 222 down, and only points inside it count as client area.
  EXPECT_EQ(DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTCLIENT);
  EXPECT_EQ(DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(150, 110)), 0);  // title bar
  EXPECT_EQ(DefWindowProcA(window, WM_NCHITTEST, 0, MAKELPARAM(-5, 150)), 0);

  EXPECT_EQ(DefWindowProcA(window, WM_ACTIVATE, 1, 0), 0);
  EXPECT_EQ(GetFocus(), window);
  MSG msg;
  // The focus message is queued and not sent to the procedure. It is taken out here without being
  // dispatched, which is why gCalls holds only WM_CLOSE below.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, window);
  EXPECT_EQ(msg.message, WM_SETFOCUS);

  // SC_CLOSE sends WM_CLOSE through the window's procedure, whose default destroys the window.
  EXPECT_EQ(DefWindowProcA(window, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].message, WM_CLOSE);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(GetFocus(), nullptr);

  // The pattern repeats the asserted condition, its odd spacing included, so the two must be
  // changed together.
  EXPECT_DEATH(DefWindowProcA(nullptr, WM_CLOSE, 0, 0), "window !=NULL");
}

TEST_F(WindowTest, FocusAndTheWindowsItFinds) {
  const std::string name = Register(RecordingProc);
  HWND first = Create(name, 0, 0, 0, 100, 100);
  HWND second =
      CreateWindowExA(0, name.c_str(), "Second", 0, 200, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SetFocus(first), nullptr);
  // Focus, active window and foreground window are one and the same state here, so this answers
  // the window that SetFocus chose.
  EXPECT_EQ(SetActiveWindow(second), first);
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetForegroundWindow(), second);
  EXPECT_EQ(WindowFromPoint(POINT{250, 50}), second);
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), nullptr);  // only the focused window is considered
  EXPECT_EQ(FindWindowA(name.c_str(), "Second"), second);
  // The first window has this class and the title "Test", yet it is not found while the second has
  // the focus. The next check shows that a title without a class name finds nothing either.
  EXPECT_EQ(FindWindowA(name.c_str(), "Test"), nullptr);
  EXPECT_EQ(FindWindowA(nullptr, "Second"), nullptr);
  EXPECT_EQ(SetForegroundWindow(first), 1);
  EXPECT_EQ(GetFocus(), first);
}

TEST_F(WindowTest, DestroyedWindowsLeaveNothingBehind) {
  const std::string name = Register(RecordingProc);
  HWND window = Create(name, 0, 0, 0, 100, 100);
  HWND other = Create(name, 0, 0, 0, 100, 100);
  PostMessageA(window, WM_USER, 1, 0);
  PostMessageA(other, WM_USER, 2, 0);
  PostMessageA(window, WM_USER, 3, 0);
  MSG stale;
  // PM_NOREMOVE copies the first message and leaves it queued, so destruction has to deal with
  // both the queue entry and the copy the test holds.
  ASSERT_TRUE(PeekMessageA(&stale, window, 0, 0, PM_NOREMOVE));
  SetFocus(window);

  EXPECT_TRUE(IsWindow(window));
  // Destroying also drops the focus and the window's queued messages: 1 and 3 go, while 2 belongs
  // to the other window and stays.
  EXPECT_EQ(DestroyWindow(window), 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(DestroyWindow(window), 0);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), 0);
  EXPECT_EQ(QueueCount(), 1u);  // only the other window's message is left
  // A copy taken before the window went is dropped, not delivered to freed memory.
  EXPECT_EQ(DispatchMessageA(&stale), 0);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
  EXPECT_EQ(mHost.LiveWindowCount(), 1u);
}

TEST_F(WindowTest, TitlesAndHostReferences) {
  const std::string name = Register(RecordingProc);
  HWND window = Create(name, 0, 0, 0, 10, 10);
  EXPECT_EQ(SetWindowTextA(window, "Caf\xE9"), 1);  // Latin-1 reaches the host as UTF-8
  EXPECT_EQ(HostOf(window)->title, "Caf\xC3\xA9");
  // The wide title takes its own path to UTF-8: U+00FC becomes C3 BC and U+00DF becomes C3 9F.
  EXPECT_EQ(SetWindowTextW(window, L"Gr\u00FC\u00DF"), 1);
  EXPECT_EQ(HostOf(window)->title, "Gr\xC3\xBC\xC3\x9F");
  EXPECT_EQ(SetWindowTextA(window, nullptr), 0);
  EXPECT_EQ(xGetWindowHandle(GetWindowReference(window)), window);
  EXPECT_EQ(GetWindowReference(nullptr), nullptr);

  // The name is widened character by character, which works for plain ASCII names. The wide call
  // must find the class that was registered under the narrow name.
  HWND wide = CreateWindowExW(0, std::wstring(name.begin(), name.end()).c_str(), L"W", 0, 0, 0, 5, 5, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(GetWindowLongA(wide, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
}

TEST_F(WindowTest, UpdateAndInvalidate) {
  const std::string name = Register(RecordingProc);
  HWND window = Create(name, 0, 10, 10, 100, 50);
  // WM_PAINT goes straight to the procedure without passing through the queue, and its 42 is
  // handed back.
  EXPECT_EQ(UpdateWindow(window), 42);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].message, WM_PAINT);
  EXPECT_EQ(InvalidateRect(window, nullptr, TRUE), 1);
  ASSERT_EQ(HostOf(window)->invalidated.size(), 1u);
  // A null rectangle stands for the whole window, given to the host in screen coordinates: 10 +
  // 100 = 110.
  EXPECT_EQ(HostOf(window)->invalidated[0].right, 110);
  EXPECT_EQ(InvalidateRect(nullptr, nullptr, TRUE), 0);
}

TEST_F(WindowTest, SystemMetricsAndTheDesktopWindow) {
  mHost.mDisplay = RECT{0, 0, 1600, 1200};
  EXPECT_EQ(xGetSystemMetrics(SM_CXSCREEN), 1600);
  EXPECT_EQ(xGetSystemMetrics(SM_CYVIRTUALSCREEN), 1200);
  EXPECT_EQ(xGetSystemMetrics(2), 16);
  EXPECT_EQ(xGetSystemMetrics(SM_CMONITORS), 1);
  EXPECT_EQ(xGetSystemMetrics(1000), 0);
  // At most three buttons are counted, and the third only while the middle one is enabled. The
  // wheel is inferred from the host reporting three or more buttons, so three with the middle one
  // disabled count as 2 but still give a wheel.
  struct Case {
    int buttons;
    bool middle;
    int count;
    int wheel;
  } cases[] = {{2, true, 2, 0}, {3, true, 3, 1}, {3, false, 2, 1}, {5, true, 3, 1}};
  for (const Case& c : cases) {
    mHost.mMouseButtons = c.buttons;
    mHost.mMiddleButtonEnabled = c.middle;
    EXPECT_EQ(xGetSystemMetrics(SM_CMOUSEBUTTONS), c.count);
    EXPECT_EQ(xGetSystemMetrics(SM_MOUSEWHEELPRESENT), c.wheel);
  }

  HWND desktop = GetDesktopWindow();
  ASSERT_NE(desktop, nullptr);
  // The desktop window is made on first request and kept in gDesktopWindow. Destroying it must
  // clear that pointer, or the next request would return a dead handle.
  EXPECT_EQ(GetDesktopWindow(), desktop);
  EXPECT_TRUE(HostOf(desktop)->spec.topmost);
  DestroyWindow(desktop);
  EXPECT_EQ(gDesktopWindow, nullptr);
  EXPECT_NE(GetDesktopWindow(), nullptr);  // made again after it went
}

TEST_F(WindowTest, CursorPositionIsTheHostsAndOtherThreadsReadTheLastOneSeen) {
  mHost.mMouse = POINT{321, 123};
  POINT p{};
  ASSERT_EQ(GetCursorPos(&p), 1);
  EXPECT_EQ(p.x, 321);
  EXPECT_EQ(p.y, 123);
  EXPECT_EQ(GetCursorPos(nullptr), 0);
  // The input state below the window layer reads the same position.
  Halvorn::MouseState state{};
  Halvorn::CInputState::GetMouseState(&state, false, false);
  EXPECT_EQ(state.x, 321.0f);
  EXPECT_EQ(state.y, 123.0f);

  // Only the fake host's pointer moves here. The main thread has neither asked for it nor pumped
  // an event, so the other thread still gets the 321 remembered from the earlier call.
  mHost.mMouse = POINT{5, 6};
  POINT seen{};
  std::thread([&] { GetCursorPos(&seen); }).join();
  EXPECT_EQ(seen.x, 321);  // the cursor thread never calls the host

  // The motion is given no coordinates: pumping it makes the main thread take the position from
  // the host, and 5, 6 becomes visible to other threads.
  Halvorn::HostEvent motion;
  motion.type = Halvorn::HostEventType::kMouseMotion;
  mHost.PushEvent(motion);
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
  std::thread([&] { GetCursorPos(&seen); }).join();
  EXPECT_EQ(seen.x, 5);
  EXPECT_EQ(seen.y, 6);
}

TEST_F(WindowTest, SetCursorPosMovesTheHostsPointerAndOtherThreadsSeeIt) {
  ASSERT_EQ(SetCursorPos(40, 70), 1);
  EXPECT_EQ(mHost.mMouse.x, 40);
  EXPECT_EQ(mHost.mMouse.y, 70);
  POINT seen{};
  // No event is pumped in between, so SetCursorPos itself has to update the remembered position.
  std::thread([&] { GetCursorPos(&seen); }).join();
  EXPECT_EQ(seen.x, 40);
  EXPECT_EQ(seen.y, 70);
}

TEST_F(WindowTest, CoordinateConversionOnAnotherThreadSurvivesTheWindowGoing) {
  const std::string name = Register(RecordingProc);
  HWND window = Create(name, WS_CAPTION, 100, 122, 200, 100);
  std::atomic<bool> stop{false};
  std::atomic<HWND> target{window};
  std::atomic<int> converted{0};
  // The cursor thread converts while the main thread destroys and remakes the window, as the shell does
  // when it changes the screen mode; a dead handle answers 0 instead of reading freed memory.
  std::thread cursor([&] {
    while (!stop.load()) {
      POINT p{150, 150};
      // The frame starts at 100, 100, so 150, 150 becomes 50, 50. A handle already destroyed but
      // not yet replaced answers 0 and is not counted.
      if (ScreenToClient(target.load(), &p)) {
        EXPECT_EQ(p.x, 50);
        EXPECT_EQ(p.y, 50);
        ++converted;
      }
    }
  });
  for (int i = 0; i < 200; ++i) {
    DestroyWindow(target.load());
    // Each new window has to repeat the first one's geometry, since the thread expects 50, 50 from
    // whichever window it meets.
    target.store(Create(name, WS_CAPTION, 100, 122, 200, 100));
  }
  while (converted.load() == 0) std::this_thread::yield();
  // Set only after at least one conversion has succeeded, since otherwise the test could pass
  // without having converted anything. The last window made is still alive, so that wait can end.
  stop.store(true);
  cursor.join();
}

}  // namespace
