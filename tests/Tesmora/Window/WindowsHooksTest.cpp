/*
 * Posts messages through PostMessagePrivate and checks what keyboard and mouse hooks do to them: a
 * nonzero hook result swallows the message and the post returns false, while zero lets it be
 * queued. The hook procedures note their runs in gHookCalls, which SetUp clears, so order and
 * count can be compared. FirstMouseHook chains through the global gFirst, which must hold its
 * handle before a mouse message is posted.
 */
#include "Support/FakeHostFixture.h"
#include "Window/CWindowsHooks.h"

namespace {

std::vector<std::string> gHookCalls;
HHOOK gFirst = nullptr;

LRESULT SwallowA(int, WPARAM wParam, LPARAM) {
  gHookCalls.push_back("keyboard");
  // With 0x41 this gives 1 and the message is swallowed; 0x42 gives 0 and is queued.
  return wParam == 0x41 ? 1 : 0;
}
LRESULT FirstMouseHook(int code, WPARAM wParam, LPARAM lParam) {
  gHookCalls.push_back("first");
  // The next hook's result becomes this one's, so the 7 from SecondMouseHook swallows the message
  // for the whole chain.
  return CallNextHookEx(gFirst, code, wParam, lParam);
}
LRESULT SecondMouseHook(int, WPARAM, LPARAM lParam) {
  // A mouse hook's lParam points to a record, not to the packed coordinates of the message.
  // MAKELPARAM(-3, 40) must arrive as -3 and 40, with the sign kept.
  const auto* record = reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(lParam);
  gHookCalls.push_back("second " + std::to_string(record->pt.x) + "," + std::to_string(record->pt.y));
  return 7;
}

class WindowsHooksTest : public FakeHostTest {
 protected:
  void SetUp() override {
    FakeHostTest::SetUp();
    gHookCalls.clear();
  }
  static tagMSG Message(HWND inWindow, UINT inMessage, WPARAM inWParam, LPARAM inLParam) {
    tagMSG msg{};
    msg.hwnd = inWindow;
    msg.message = inMessage;
    msg.wParam = inWParam;
    msg.lParam = inLParam;
    return msg;
  }
};

TEST_F(WindowsHooksTest, WithoutHooksEverythingIsQueued) {
  HWND window = Create("NoClass", 0, 0, 0, 10, 10);
  for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_PAINT})
    EXPECT_TRUE(Halvorn::CWindow::PostMessagePrivate(Message(window, message, 0x41, 0), nullptr));
  EXPECT_EQ(QueueCount(), 6u);
}

TEST_F(WindowsHooksTest, AKeyboardHookSeesKeyMessagesFirstAndMaySwallowThem) {
  HWND window = Create("NoClass", 0, 0, 0, 10, 10);
  HHOOK hook = SetWindowsHookExA(WH_KEYBOARD, SwallowA, nullptr, 0);
  EXPECT_FALSE(Halvorn::CWindow::PostMessagePrivate(Message(window, WM_KEYDOWN, 0x41, 0), nullptr));
  EXPECT_FALSE(Halvorn::CWindow::PostMessagePrivate(Message(window, WM_KEYUP, 0x41, 0), nullptr));
  EXPECT_TRUE(Halvorn::CWindow::PostMessagePrivate(Message(window, WM_KEYDOWN, 0x42, 0), nullptr));
  EXPECT_TRUE(Halvorn::CWindow::PostMessagePrivate(Message(window, WM_CHAR, 0x41, 0), nullptr));
  EXPECT_EQ(gHookCalls.size(), 3u);  // WM_CHAR is not a hooked message
  // The 0x42 key and the WM_CHAR are queued; both 0x41 key messages were swallowed.
  EXPECT_EQ(QueueCount(), 2u);

  EXPECT_EQ(UnhookWindowsHookEx(hook), 1);
  // A hook unhooked twice is ignored the second time, not freed again.
  EXPECT_EQ(UnhookWindowsHookEx(hook), 0);
  EXPECT_EQ(UnhookWindowsHookEx(nullptr), 0);
  EXPECT_TRUE(Halvorn::CWindow::PostMessagePrivate(Message(window, WM_KEYDOWN, 0x41, 0), nullptr));
}

TEST_F(WindowsHooksTest, HooksRunInInstallationOrderAndChain) {
  HWND window = Create("NoClass", 0, 0, 0, 10, 10);
  gFirst = SetWindowsHookExA(WH_MOUSE, FirstMouseHook, nullptr, 0);
  // Hooks installed through the A and W functions join the same chain.
  HHOOK second = SetWindowsHookExW(WH_MOUSE, SecondMouseHook, nullptr, 0);
  EXPECT_FALSE(
      Halvorn::CWindow::PostMessagePrivate(Message(window, WM_LBUTTONDOWN, 1, MAKELPARAM(-3, 40)), nullptr));
  EXPECT_EQ(gHookCalls, (std::vector<std::string>{"first", "second -3,40"}));
  EXPECT_EQ(CallNextHookEx(second, 0, 0, 0), 0);  // the last hook has no next

  ASSERT_EQ(UnhookWindowsHookEx(gFirst), 1);
  gHookCalls.clear();
  // InvokeHook hands back the hook's own 7, where a post tells only true or false. With the first
  // hook gone, the chain starts at the second.
  EXPECT_EQ(Halvorn::CWindowsHooks::InvokeHook(
                WH_MOUSE, 0, WM_MOUSEMOVE,
                reinterpret_cast<LPARAM>(&static_cast<const MOUSEHOOKSTRUCTEX&>(MOUSEHOOKSTRUCTEX{}))),
            7);
  EXPECT_EQ(gHookCalls.size(), 1u);
  EXPECT_EQ(CallNextHookEx(gFirst, 0, 0, 0), 0);  // no longer installed
  EXPECT_EQ(UnhookWindowsHookEx(second), 1);
  EXPECT_FALSE(Halvorn::CWindowsHooks::IsHookActive(WH_MOUSE));
}

TEST_F(WindowsHooksTest, HookTypesAboveTheLastStopTheProcess) {
  EXPECT_DEATH(SetWindowsHookExA(15, SwallowA, nullptr, 0), "hookType >= 0 && hookType <= WH_MAX");
}

}  // namespace
