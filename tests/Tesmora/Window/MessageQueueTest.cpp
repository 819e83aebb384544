/*
 * Checks the message queue through the Win32-style calls that post, peek, translate, send and
 * dispatch, and directly through CMessageQueue. Fixture tests share the one main queue and the
 * fake host; a recording window procedure shows which messages reached a window. Posted messages
 * wait until a peek takes them, sent ones call the procedure at once, and a translated key puts
 * its character in front of the queue. The last test compares a queue of its own with a plain list
 * over many random steps.
 */
#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <random>

#include "Window/CMessageQueue.h"
#include "Support/FakeHostFixture.h"
#include "Threads/Thread.h"

namespace {

// Messages that reached Recorder, oldest first. SetUp empties it, because it outlives a single
// test.
std::vector<MSG> gDelivered;
LRESULT Recorder(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = hWnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  gDelivered.push_back(msg);
  // Doubling wParam gives the caller a result to check: 21 sent must come back as 42.
  return static_cast<LRESULT>(wParam) * 2;
}

class MessageQueueTest : public FakeHostTest {
 protected:
  void SetUp() override {
    FakeHostTest::SetUp();
    gDelivered.clear();
  }
};

// No window stands behind these handles. Tests queue and compare them but do not dispatch to them.
HWND FakeWindow(uintptr_t inValue) { return reinterpret_cast<HWND>(inValue); }

TEST_F(MessageQueueTest, PeekFiltersByWindowAndRangeAndQuitAlwaysMatches) {
  const HWND a = FakeWindow(0x1000);
  const HWND b = FakeWindow(0x2000);
  struct Posted {
    HWND window;
    UINT message;
  };
  // Each case's index points into this list. The filter for window a with the key range must pass
  // over entry 0, which has the wrong message, and entry 2, which has the wrong window, to reach
  // entry 3.
  const Posted queue[] = {{a, WM_MOUSEMOVE}, {nullptr, WM_USER}, {b, WM_KEYDOWN}, {a, WM_KEYDOWN}};
  struct Case {
    const char* name;
    HWND filter;
    UINT first;
    UINT last;
    bool found;
    size_t index;  // into queue
  } cases[] = {
      {"everything", nullptr, 0, 0, true, 0},
      {"one window", b, 0, 0, true, 2},
      {"only windowless", reinterpret_cast<HWND>(intptr_t{-1}), 0, 0, true, 1},
      {"key range", nullptr, WM_KEYDOWN, WM_KEYDOWN, true, 2},
      {"window and range", a, WM_KEYDOWN, WM_KEYUP, true, 3},
      {"no match", b, WM_MOUSEMOVE, WM_MOUSEWHEEL, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Halvorn::CMessageQueue::GetMainMessageQueue()->Clear();
    for (const Posted& p : queue) PostMessageA(p.window, p.message, 0, 0);
    MSG msg;
    // The fill pattern makes any write to the message visible when a peek finds nothing.
    std::memset(&msg, 0x5A, sizeof msg);
    const MSG untouched = msg;
    ASSERT_EQ(PeekMessageA(&msg, c.filter, c.first, c.last, PM_NOREMOVE), c.found ? 1 : 0);
    if (!c.found) {
      EXPECT_EQ(std::memcmp(&msg, &untouched, sizeof msg), 0);
      continue;
    }
    EXPECT_EQ(msg.hwnd, queue[c.index].window);
    EXPECT_EQ(msg.message, queue[c.index].message);
    // Without removal the same message comes again; with removal it goes and the rest keep their order.
    MSG again;
    ASSERT_TRUE(PeekMessageA(&again, c.filter, c.first, c.last, PM_REMOVE));
    EXPECT_EQ(std::memcmp(&again, &msg, sizeof msg), 0);
    EXPECT_EQ(QueueCount(), 3u);
  }

  // A quit message passes every filter, but an earlier match still comes first.
  Halvorn::CMessageQueue::GetMainMessageQueue()->Clear();
  PostMessageA(a, WM_USER, 0, 0);
  PostQuitMessage(3);
  PostMessageA(b, WM_USER, 0, 0);
  MSG msg;
  // Neither WM_USER message passes this filter for b and WM_PAINT, so the quit between them is
  // taken although it has no window.
  ASSERT_TRUE(PeekMessageA(&msg, b, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(msg.hwnd, nullptr);
  PostQuitMessage(0);
  ASSERT_TRUE(PeekMessageA(&msg, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER);
}

TEST_F(MessageQueueTest, GetMessageWaitsInTheHostAndEndsOnQuit) {
  // Nothing queued: GetMessage waits in the host (never spinning) until something arrives.
  int waits = 0;
  // The callback runs during a wait in the host. The third wait posts the message that ends
  // GetMessageA, so exactly three waits are expected.
  mHost.mOnWait = [&](uint32_t) {
    if (++waits == 3) PostMessageA(nullptr, WM_USER + 1, 9, 0);
  };
  MSG msg;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_USER + 1u);
  EXPECT_EQ(waits, 3);
  for (uint32_t wait : mHost.mWaits) {
    // A wait of 0 would make the loop spin; the upper bound limits how long one wait can hold up
    // the next look at the queue.
    EXPECT_GE(wait, 1u);
    EXPECT_LE(wait, 10u);
  }
  PostQuitMessage(4);
  // The return value 0 marks the quit, but the message is still filled in and taken off the queue.
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.wParam, 4u);
  EXPECT_EQ(QueueCount(), 0u);
}

TEST_F(MessageQueueTest, TranslateMessagePutsTheCharacterFirst) {
  const HWND window = FakeWindow(0x1000);
  // Queued before the key is translated, so finding WM_CHAR first proves that it was put at the
  // front.
  PostMessageA(window, WM_PAINT, 0, 0);
  MSG key{};
  key.hwnd = window;
  key.message = WM_KEYDOWN;
  key.wParam = 0x41;
  key.lParam = 0x001E0000;
  key.time = 77;
  key.pt = POINT{3, 4};
  key.character = 'a';
  key.keyModifiers = 0x0200;
  EXPECT_EQ(TranslateMessage(&key), 1);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CHAR);
  EXPECT_EQ(msg.wParam, WPARAM{'a'});
  EXPECT_EQ(msg.lParam, key.lParam);
  EXPECT_EQ(msg.time, 77u);
  EXPECT_EQ(msg.pt.y, 4);
  EXPECT_EQ(msg.character, 'a');
  EXPECT_EQ(msg.keyModifiers, 0x0200u);

  // Keys that make no character.
  for (WPARAM vk : {0x25, 0x21, 0x2E, 0x70, 0x87, 0x90, 0xA1, 0xA3, 0xA0, 0x14}) {
    key.wParam = vk;
    EXPECT_EQ(TranslateMessage(&key), 0) << vk;
  }
  key.message = WM_KEYUP;
  // A key release returns 1 without queueing a character, so the result does not tell whether a
  // WM_CHAR was made.
  EXPECT_EQ(TranslateMessage(&key), 1);
  key.message = WM_MOUSEMOVE;
  EXPECT_EQ(TranslateMessage(&key), 0);
  EXPECT_EQ(QueueCount(), 1u);  // only the paint message is left
}

BYTE gSeenShift, gSeenCaps, gSeenAlt;
// Stands in for the keyboard layout and notes the modifier bytes it was shown. Without Shift it
// adds 32, so 0x42 becomes 0x62, 'b'; with Shift it stays 'B'. Code 0xFF writes nothing and
// returns 0.
int Translator(UINT vk, UINT, const BYTE* keyState, WORD* out, UINT) {
  gSeenShift = keyState[0xA0];
  gSeenCaps = keyState[0x14];
  gSeenAlt = keyState[0xA4];
  if (vk == 0xFF) return 0;
  *out = static_cast<WORD>(keyState[0xA0] ? vk : vk + 32);
  return 1;
}

TEST_F(MessageQueueTest, TranslateMessageKeepsModifierStateForTheKeyboardTranslation) {
  // The translator is shared by all callers, so the previous one is kept and put back at the end.
  const Halvorn::KeyCharacterTranslator previous = Halvorn::SetKeyCharacterTranslator(Translator);
  // The character field is zero, which leaves the choice of character to the translator.
  MSG key{};
  key.message = WM_KEYDOWN;
  auto press = [&](UINT message, WPARAM vk) {
    key.message = message;
    key.wParam = vk;
    return TranslateMessage(&key);
  };
  MSG msg;
  EXPECT_EQ(press(WM_KEYDOWN, 0x42), 1);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, WPARAM{'b'});

  press(WM_KEYDOWN, 0xA0);
  press(WM_KEYDOWN, 0x14);
  EXPECT_EQ(press(WM_SYSKEYDOWN, 0xA4), 1);  // alt sets its flag and still makes a character
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  // These bytes were noted while Alt itself was being translated, so its flag must be set before
  // the translator is called.
  EXPECT_EQ(gSeenShift, 1);
  EXPECT_EQ(gSeenCaps, 1);
  EXPECT_EQ(gSeenAlt, 1);
  press(WM_KEYDOWN, 0x42);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, WPARAM{'B'});

  // The releases must clear the stored flags; the sum at the end shows that the next translation
  // saw all three as 0.
  press(WM_KEYUP, 0xA0);
  press(WM_KEYUP, 0x14);
  press(WM_KEYUP, 0xA4);
  press(WM_KEYDOWN, 0xFF);  // the translation gives no character: wParam stays 0
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(gSeenShift + gSeenCaps + gSeenAlt, 0);
  Halvorn::SetKeyCharacterTranslator(previous);
}

TEST_F(MessageQueueTest, SendCallsTheProcedureAtOnceAndDispatchDelivers) {
  HWND window = Create(Register(Recorder), 0, 0, 0, 10, 10);
  EXPECT_EQ(SendMessageA(window, WM_USER, 21, 5), 42);
  EXPECT_EQ(SendMessageW(window, WM_USER, 1, 0), 2);
  EXPECT_EQ(gDelivered.size(), 2u);
  EXPECT_EQ(QueueCount(), 0u);

  // A broadcast waits in the queue and reaches no procedure.
  EXPECT_EQ(SendMessageA(HWND_BROADCAST, WM_USER + 2, 0, 0), 1);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, HWND_BROADCAST);
  EXPECT_EQ(DispatchMessageA(&msg), 0);

  PostMessageA(window, WM_USER + 3, 4, 0);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  // A posted message carries time 0.
  EXPECT_EQ(msg.time, 0u);
  EXPECT_EQ(DispatchMessageW(&msg), 8);
  EXPECT_EQ(gDelivered.back().message, WM_USER + 3u);
  PostThreadMessageA(0, WM_USER + 4, 0, 0);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(DispatchMessageA(&msg), 0);  // no window
  // Two sends and one dispatch. The broadcast and the message without a window added nothing.
  EXPECT_EQ(gDelivered.size(), 3u);
  EXPECT_EQ(CallWindowProcA(Recorder, window, WM_USER, 3, 0), 6);

  // The failing call runs in a child process, so its abort does not end the test run; the pattern
  // is matched against what it prints.
  EXPECT_DEATH(SendMessageA(nullptr, WM_USER, 0, 0), "hWnd != NULL");
}

TEST_F(MessageQueueTest, RegisteredMessages) {
  EXPECT_EQ(RegisterWindowMessageA("MSWHEEL_ROLLMSG"), 522u);
  EXPECT_EQ(RegisterWindowMessageA("MSWHEEL_ROLLMSG"), 522u);
  EXPECT_EQ(RegisterWindowMessageA("MSH_WHEELSUPPORT_MSG"), 1u);
  EXPECT_EQ(RegisterWindowMessageA("MSH_SCROLL_LINES_MSG"), 105u);
  // The later numbers are checked relative to this one, so the test does not depend on where the
  // numbering starts.
  const UINT a = RegisterWindowMessageA("A");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA("B"), a + 1);
  EXPECT_EQ(RegisterWindowMessageA("A"), a + 2);  // names are not looked up
}

TEST_F(MessageQueueTest, MessagePositionAndTimeComeFromTheNewestMessage) {
  EXPECT_EQ(GetMessageTime(), 0);
  EXPECT_EQ(GetMessagePos(), 0u);
  tagMSG msg{};
  msg.time = 1234;
  msg.pt = POINT{-2, 300};
  Halvorn::CMessageQueue::GetMainMessageQueue()->AddMessage(msg);
  msg.time = 99;
  Halvorn::CMessageQueue::GetMainMessageQueue()->AddMessageFront(msg);
  // The message at the back counts as the newest; the one added in front with time 99 is ignored.
  EXPECT_EQ(GetMessageTime(), 1234);
  // The high word holds y, 300 = 0x012C, and the low word x, where -2 is 0xFFFE.
  EXPECT_EQ(GetMessagePos(), 0x012CFFFEu);
  EXPECT_EQ(GetMessageExtraInfo(), 0);
  EXPECT_EQ(SetMessageExtraInfo(5), 0);
}

TEST_F(MessageQueueTest, DoubleClickTimeMapsHostTicks) {
  // Tick values map one by one: 30 gives 340, but 31 falls back to 600, as 0 does.
  const std::pair<uint32_t, UINT> table[] = {{9, 200},   {30, 340}, {108, 690},
                                             {300, 900}, {31, 600}, {0, 600}};
  for (const auto& [ticks, ms] : table) {
    mHost.mDoubleClickTicks = ticks;
    EXPECT_EQ(GetDoubleClickTime(), ms) << ticks;
  }
}

TEST_F(MessageQueueTest, ThePumpGivesHostEventsToTheirWindowsAndKeepsGoing) {
  HWND window = Create(Register(Recorder), 0, 0, 0, 10, 10);
  // No window has this id. The pump must get past the event to reach the resize behind it.
  Halvorn::HostEvent unknown;
  unknown.windowID = 999;
  Halvorn::HostEvent resized;
  resized.type = Halvorn::HostEventType::kWindow;
  resized.change = Halvorn::HostWindowChange::kResized;
  resized.windowID = HostOf(window)->id;
  mHost.PushEvent(unknown);
  mHost.PushEvent(resized);
  // The event carries no size, so the client size checked below has to come from the host window.
  HostOf(window)->content = RECT{0, 0, 64, 32};
  MSG msg;
  EXPECT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE), 0);
  EXPECT_EQ(mHost.PendingEventCount(), 0u);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 64);
  EXPECT_EQ(client.bottom, 32);
}

TEST_F(MessageQueueTest, AThreadMessageGoesToTheOneQueueAndStartsASuspendedThread) {
  std::atomic<bool> ran{false};
  DWORD id = 0;
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](LPVOID flag) -> DWORD {
        static_cast<std::atomic<bool>*>(flag)->store(true);
        return 0;
      },
      &ran, CREATE_SUSPENDED, &id);
  ASSERT_NE(thread, nullptr);
  // There is no ResumeThread call: if posting did not start the thread, the wait below would time
  // out.
  EXPECT_EQ(PostThreadMessageA(id, WM_USER + 9, 1, 2), 1);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(ran.load());
  CloseHandle(thread);
  MSG msg;
  // The filter value -1 picks messages without a window, which is how the thread's message sits in
  // the main queue.
  ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(intptr_t{-1}), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 9u);
  EXPECT_EQ(msg.hwnd, nullptr);
}

TEST(MessageQueueOrder, MatchesAPlainListThroughGrowthAndWrapping) {
  // Random adds at both ends and removals anywhere, against a plain list; the fill crosses the queue's
  // first size several times and its front wraps around.
  Halvorn::CMessageQueue queue;
  std::deque<UINT> model;
  // The fixed seed repeats the same steps in each run, so a failure can be reproduced.
  std::mt19937 rng(7);
  UINT next = WM_USER;  // above WM_QUIT, which every filter accepts
  for (int step = 0; step < 20000; ++step) {
    // Out of ten values, 0 to 3 add at the back, 4 adds in front, 5 to 7 remove the front, 8
    // removes anywhere and 9 takes by filter.
    const unsigned choice = rng() % 10;
    MSG msg{};
    // An empty list forces an add, which also keeps the modulo by the list's size below from
    // dividing by zero.
    if (choice < 4 || model.empty()) {
      msg.message = next++;
      queue.AddMessage(msg);
      model.push_back(msg.message);
    } else if (choice < 5) {
      msg.message = next++;
      queue.AddMessageFront(msg);
      model.push_front(msg.message);
    } else if (choice < 9) {
      // Mostly the front, as the pump takes them, sometimes from anywhere.
      const size_t index = choice < 8 ? 0 : rng() % model.size();
      ASSERT_TRUE(queue.RemoveMessage(index));
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
      // A filtered take: the first message in a random range, as PeekMessageA looks for it.
      Halvorn::MessageFilter filter;
      filter.mRange = true;
      // Ids only count up, so the range starts among the last 50 handed out, where matches are
      // likely. With next at WM_USER + 60 and a draw of 49 it runs from WM_USER + 10 to WM_USER +
      // 20.
      filter.mFirst = next > WM_USER + 50 ? next - 1 - rng() % 50 : WM_USER;
      filter.mLast = filter.mFirst + 10;
      auto it = std::find_if(model.begin(), model.end(),
                             [&](UINT m) { return filter.mFirst <= m && m <= filter.mLast; });
      MSG found{};
      // The true argument takes the message out as well, so the list drops its own match.
      ASSERT_EQ(queue.FindFirst(filter, true, found), it != model.end());
      if (it != model.end()) {
        EXPECT_EQ(found.message, *it);
        model.erase(it);
      }
    }
    ASSERT_EQ(queue.GetMessageCount(), model.size());
    // The count is compared at each step, the full order only at intervals to keep the run short.
    if (step % 97 == 0) {
      for (size_t i = 0; i < model.size(); ++i) {
        ASSERT_TRUE(queue.GetMessageA(i, msg));
        ASSERT_EQ(msg.message, model[i]) << "step " << step << " index " << i;
      }
    }
  }
}

}  // namespace
