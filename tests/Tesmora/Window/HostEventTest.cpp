/*
 * Feeds made-up host events through the event conversion and compares the messages it queues with
 * the expected ones. The fixture's helpers build the events; Deliver pushes them to the fake host,
 * has them converted and returns copies of what landed in the main message queue. Conversion also
 * changes the static key, modifier and mouse state in CInputState, which later events of the same
 * test build on, so the fixture resets it before and after. The test of PeekMessageA goes without
 * Deliver, since it checks when the host is asked for input at all.
 */
#include <cstring>
#include <utility>
#include <vector>

#include "Support/FakeHostFixture.h"
#include "Window/HostEventConversion.h"
#include "Input/HostKeyCodes.h"
#include "Input/InputState.h"
#include "Input/tesmora_input.h"
#include "Window/CWindowsHooks.h"

using Halvorn::CHostEvents;
using Halvorn::CInputState;
using Halvorn::HostEvent;
using Halvorn::HostEventType;
using Halvorn::HostMouseButton;
using Halvorn::HostWindowChange;

namespace {

// Host keys of the keys the tests press.
enum HostKey : int32_t {
  // The values double as indexes into CInputState::mKeyboardState: a press of kKeyB sets entry 11.
  // Zero is a real key here, so it cannot stand for "no key".
  kKeyA = 0,
  kKeyB = 11,
  kKeyQ = 12,
  kKeyE = 14,
  kKey2 = 19,
  kKeyReturn = 36,
  kKeyBackspace = 51,
  kKeyEscape = 53,
  kKeyLeftShift = 56,
  kKeyRightOption = 61,
  kKeyRightControl = 62,
  kKeyF17 = 64,  // no row in the key table
  kKeyEnter = 76,
  kKeyF5 = 96,
  kKeyDelete = 117,
  kKeyPageDown = 121,
  kKeyLeft = 123,
  kKeyDown = 125,
};

constexpr uint32_t kNoModifiers = 0;
constexpr uint32_t kCommand = Halvorn::kHostCommandKey;
constexpr uint32_t kShift = Halvorn::kHostShiftKey;
constexpr uint32_t kControl = Halvorn::kHostControlKey;
constexpr uint32_t kRightControl = Halvorn::kHostRightControlKey;
constexpr uint32_t kRightOption = Halvorn::kHostRightOptionKey;

// Leaves all messages to DefWindowProcA, so a hit test gets the default answer unless a test
// installs CaptionProc instead.
LRESULT TestProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

// A titled window at (100, 122) with a 400 x 300 content, shown and focused on the fake host.
class HostEventTest : public FakeHostTest {
 protected:
  void SetUp() override {
    FakeHostTest::SetUp();
    // Both classes keep static state, so a key or button left down by one test would otherwise
    // still be down in the next.
    CHostEvents::Reset();
    CInputState::Reset();
    mModifiers = kNoModifiers;
    // Mouse events give positions relative to the content's corner, while the messages carry
    // screen positions: (10, 20) in an event becomes (110, 142).
    mWindow = Create(Register(TestProc), WS_OVERLAPPEDWINDOW, 100, 122, 400, 300);
    ASSERT_NE(mWindow, nullptr);
    mID = HostOf(mWindow)->id;
    mHost.FocusHostWindow(GetWindowReference(mWindow));
    HostOf(mWindow)->shown = true;
  }
  void TearDown() override {
    CInputState::Reset();
    CHostEvents::Reset();
    FakeHostTest::TearDown();
  }

  // Delivers the events and returns what was queued, emptying the queue.
  std::vector<MSG> Deliver(std::initializer_list<HostEvent> inEvents) {
    // All events are pushed before the conversion runs, so that it can pair a key press with the
    // text event behind it.
    for (const HostEvent& event : inEvents) mHost.PushEvent(event);
    Halvorn::DeliverHostEvents();
    std::vector<MSG> messages;
    Halvorn::CMessageQueue* queue = Halvorn::CMessageQueue::GetMainMessageQueue();
    MSG msg;
    // This is the queue's own method: it copies the message at an index without taking it out and
    // returns false past the end. Hence the Clear below, without which the next Deliver would
    // return these messages again.
    for (size_t i = 0; queue->GetMessageA(i, msg); ++i) messages.push_back(msg);
    queue->Clear();
    return messages;
  }

  // inModifiers is the modifier word after the event, as the backend reports it.
  HostEvent Key(HostEventType inType, int32_t inKey, uint32_t inModifiers = kNoModifiers,
                bool inRepeat = false) {
    HostEvent event;
    event.type = inType;
    event.windowID = mID;
    event.hostKey = inKey;
    event.repeat = inRepeat;
    event.modifiers = inModifiers;
    return event;
  }
  HostEvent Text(const char* inText) {
    HostEvent event;
    event.type = HostEventType::kText;
    event.windowID = mID;
    // Writes at most the size minus one bytes and pads a shorter text with zeros; the buffer's
    // last byte is not touched. A longer text is cut, possibly inside a UTF-8 sequence.
    std::strncpy(event.text, inText, sizeof(event.text) - 1);
    return event;
  }
  // Mouse events carry the modifier word the host held when they were taken: mModifiers.
  HostEvent Mouse(HostEventType inType, int inX, int inY) {
    HostEvent event;
    event.type = inType;
    event.windowID = mID;
    event.x = inX;
    event.y = inY;
    event.modifiers = mModifiers;
    return event;
  }
  HostEvent Button(bool inDown, HostMouseButton inButton, uint8_t inClicks = 1, int inX = 10, int inY = 20,
                   uint32_t inTime = 0) {
    HostEvent event = Mouse(inDown ? HostEventType::kMouseDown : HostEventType::kMouseUp, inX, inY);
    // Only the activation test passes a time, because there the gap between gaining focus and the
    // press decides the outcome.
    event.timestamp = inTime;
    event.button = inButton;
    event.clicks = inClicks;
    return event;
  }
  HostEvent Motion(int inX, int inY, int inDX, int inDY, bool inButtonsHeld = false) {
    HostEvent event = Mouse(HostEventType::kMouseMotion, inX, inY);
    // The movement is given apart from the position and need not agree with it. Relative mouse
    // state is summed from these two values.
    event.dx = inDX;
    event.dy = inDY;
    event.buttonsHeld = inButtonsHeld;
    return event;
  }
  HostEvent Wheel(int inY, int inX = 0) {
    // The wheel is always turned at content position (1, 2), which the messages report as (101,
    // 124).
    HostEvent event = Mouse(HostEventType::kMouseWheel, 1, 2);
    event.wheelY = inY;
    event.wheelX = inX;
    return event;
  }
  HostEvent Window(HostWindowChange inChange, uint32_t inTime = 0) {
    HostEvent event;
    event.type = HostEventType::kWindow;
    event.windowID = mID;
    event.change = inChange;
    event.timestamp = inTime;
    return event;
  }

  HWND mWindow = nullptr;
  // Host id of mWindow, copied into the events so that they are delivered to that window.
  uint32_t mID = 0;
  // Mouse copies this word into the event it builds, so a test must set it before calling the
  // helpers. Key events take theirs as an argument instead.
  uint32_t mModifiers = kNoModifiers;
};

TEST_F(HostEventTest, KeyDownRepeatUpWithTheCharacterOfTheTextThatFollows) {
  auto messages = Deliver({Key(HostEventType::kKeyDown, kKeyA), Text("a")});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].hwnd, mWindow);
  EXPECT_EQ(messages[0].message, WM_KEYDOWN);
  EXPECT_EQ(messages[0].wParam, 0x41u);
  // The scan code 0x1E sits in bits 16 to 23. The low word is 0 for a first press.
  EXPECT_EQ(messages[0].lParam, LPARAM{0x001E0000});
  EXPECT_EQ(messages[0].character, 'a');
  EXPECT_EQ(CInputState::mKeyboardState[0], 1);

  messages = Deliver({Key(HostEventType::kKeyDown, kKeyA, kNoModifiers, true), Text("a"),
                      Key(HostEventType::kKeyUp, kKeyA)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_KEYDOWN);
  // A repeat sets bit 30, since the key was already down, and has 1 in the low word.
  EXPECT_EQ(messages[0].lParam, LPARAM{0x401E0001});
  EXPECT_EQ(messages[1].message, WM_KEYUP);
  EXPECT_EQ(messages[1].wParam, 0x41u);
  // A release sets bit 31 as well as bit 30, and the low word is back to 0.
  EXPECT_EQ(messages[1].lParam, LPARAM{0xC01E0000});
  EXPECT_EQ(messages[1].character, 'a');
  EXPECT_EQ(CInputState::mKeyboardState[0], 0);
}

// Without a text event the character comes from the key itself, such as 0x0D for Return. With one
// it is the text's code point, if that fits in a byte: C3 A9 is U+00E9 and gives 0xE9, while E2 82
// AC is U+20AC and gives 0.
TEST_F(HostEventTest, KeyCharacters) {
  struct Case {
    int32_t key;
    const char* text;
    WORD character;
  } cases[] = {
      {kKeyReturn, nullptr, 0x0D}, {kKeyEnter, nullptr, 0x03},  {kKeyBackspace, nullptr, 0x08},
      {kKeyEscape, nullptr, 0x1B}, {kKeyDelete, nullptr, 0x7F}, {kKeyLeft, nullptr, 0x1C},
      {kKeyDown, nullptr, 0x1F},   {kKeyF5, nullptr, 0x10},     {kKeyPageDown, nullptr, 0x0C},
      {kKeyE, "\xC3\xA9", 0xE9},   // e acute: a byte above 0x7F stays positive
      {kKeyE, "\xE2\x82\xAC", 0},  // the euro sign has no byte
      {kKey2, "@", '@'},
  };
  for (const Case& c : cases) {
    auto messages = c.text ? Deliver({Key(HostEventType::kKeyDown, c.key), Text(c.text)})
                           : Deliver({Key(HostEventType::kKeyDown, c.key)});
    ASSERT_EQ(messages.size(), 1u) << c.key;
    EXPECT_EQ(messages[0].character, c.character) << c.key;
    // The release makes the next case start from a fresh press; kKeyE is in the table twice.
    Deliver({Key(HostEventType::kKeyUp, c.key)});
  }
  // A key without a row in the key table still makes its messages.
  auto messages = Deliver({Key(HostEventType::kKeyDown, kKeyF17)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].wParam, 0xFFu);
  EXPECT_EQ(static_cast<uint32_t>(messages[0].lParam) & 0xFFFF0000u, 0xFFFF0000u);
}

TEST_F(HostEventTest, CommandKeysAndModifierKeys) {
  // Command with A queues nothing, while Command with Q comes through with the Command bit in
  // keyModifiers.
  EXPECT_TRUE(Deliver({Key(HostEventType::kKeyDown, kKeyA, kCommand)}).empty());
  auto messages = Deliver({Key(HostEventType::kKeyDown, kKeyQ, kCommand)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].wParam, 0x51u);
  EXPECT_EQ(messages[0].keyModifiers, Halvorn::kHostCommandKey);

  // No event above reported Command as released, so the word is cleared by hand to let the Shift
  // press start from no modifiers.
  CInputState::keyboardModifiers = 0;
  messages = Deliver(
      {Key(HostEventType::kKeyDown, kKeyLeftShift, kShift), Key(HostEventType::kKeyUp, kKeyLeftShift)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_KEYDOWN);
  // Shift is reported as the left-hand key 0xA0, not as the general Shift code.
  EXPECT_EQ(messages[0].wParam, 0xA0u);
  EXPECT_EQ(messages[1].message, WM_KEYUP);
  EXPECT_EQ(messages[1].wParam, 0xA0u);
  EXPECT_EQ(CInputState::keyboardModifiers, 0u);

  // The right Control key is extended; the right Option key sets the Alt bit.
  messages = Deliver({Key(HostEventType::kKeyDown, kKeyRightControl, kRightControl),
                      Key(HostEventType::kKeyDown, kKeyRightOption, kRightControl | kRightOption)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].wParam, 0xA3u);
  // Scan code 157 is 0x9D, which with the extended-key bit 24 makes 0x019D0000. The exact
  // comparison also shows that the Alt bit, 29, is still clear.
  EXPECT_EQ(static_cast<uint32_t>(messages[0].lParam), (157u << 16) | (1u << 24));
  EXPECT_EQ(messages[1].wParam, 0xA5u);
  EXPECT_NE(static_cast<uint32_t>(messages[1].lParam) & (1u << 29), 0u);
  // As a 16-bit value -32768 is 0x8000: the high bit says the key is down, and the low toggle bit
  // is clear.
  EXPECT_EQ(GetKeyState(0xA3), static_cast<SHORT>(-32768));
}

// A second left click stays a plain WM_LBUTTONDOWN and its count is read from GetClickCount. For
// the right and middle buttons a count of 2 turns the press into a double-click message.
TEST_F(HostEventTest, MouseButtonsAndClickCounts) {
  auto messages =
      Deliver({Button(true, HostMouseButton::kLeft), Button(false, HostMouseButton::kLeft),
               Button(true, HostMouseButton::kLeft, 2), Button(false, HostMouseButton::kLeft, 2)});
  ASSERT_EQ(messages.size(), 4u);
  const UINT expected[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(messages[i].message, expected[i]);
  EXPECT_EQ(messages[0].wParam, WPARAM{MK_LBUTTON});
  EXPECT_EQ(messages[1].wParam, 0u);
  EXPECT_EQ(messages[0].pt.x, 110);
  EXPECT_EQ(messages[0].pt.y, 142);
  EXPECT_EQ(messages[0].lParam, MAKELPARAM(110, 142));
  EXPECT_EQ(CInputState::GetClickCount(), 2);

  struct Case {
    HostMouseButton button;
    uint8_t clicks;
    UINT down, up;
    WPARAM downFlag;
  } cases[] = {
      {HostMouseButton::kRight, 1, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
      {HostMouseButton::kRight, 2, WM_RBUTTONDBLCLK, WM_RBUTTONUP, MK_RBUTTON},
      {HostMouseButton::kMiddle, 1, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON},
      {HostMouseButton::kMiddle, 2, WM_MBUTTONDBLCLK, WM_MBUTTONUP, MK_MBUTTON},
      {HostMouseButton::kOther, 1, WM_NULL, WM_NULL, 0},
  };
  // The button without messages of its own still queues a WM_NULL for the press and one for the
  // release, so the size checks hold for it too.
  for (const Case& c : cases) {
    messages = Deliver({Button(true, c.button, c.clicks)});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, c.down) << int(c.button);
    EXPECT_EQ(messages[0].wParam, c.downFlag);
    // A held button makes GetKeyState negative, so the right and middle presses must read below 0.
    // For kOther the code read is 4, the middle button, which has been released by then and must
    // read below 1.
    EXPECT_LT(GetKeyState(c.button == HostMouseButton::kRight ? 2 : 4), c.downFlag ? 0 : 1);
    messages = Deliver({Button(false, c.button, c.clicks)});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, c.up);
  }
}

TEST_F(HostEventTest, PeekPumpsWhenNothingQueuedMatchesOrTheTickMovesKeepingTheOrder) {
  MSG msg;
  mHost.mHostTicks = 1000;
  // Empties the queue and lets the pump run at tick 1000, so the calls that follow at 1000 do not
  // count as a new tick.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  // The message id, and for posted ones their number.
  auto Next = [&](UINT inFirst = 0, UINT inLast = 0) {
    MSG m{};
    EXPECT_TRUE(PeekMessageA(&m, nullptr, inFirst, inLast, PM_REMOVE));
    // Only WM_USER keeps its wParam, so a button message equals kDown whatever button flags it
    // carries.
    return std::make_pair(m.message, m.message == WM_USER ? m.wParam : WPARAM{0});
  };
  using Taken = std::pair<UINT, WPARAM>;
  const Taken kDown{WM_LBUTTONDOWN, 0}, kUp{WM_LBUTTONUP, 0};

  // Within one tick a queued message is handed out without asking the host; once the queue is empty the
  // next call pumps, so the input is not held back.
  PostMessageA(mWindow, WM_USER, 1, 0);
  mHost.PushEvent(Button(true, HostMouseButton::kLeft));
  EXPECT_EQ(Next(), Taken(WM_USER, 1));
  EXPECT_EQ(mHost.PendingEventCount(), 1u);
  EXPECT_EQ(Next(), kDown);
  EXPECT_EQ(mHost.PendingEventCount(), 0u);

  // When the tick has moved the pump comes first: input goes behind what was queued before it and ahead
  // of what is posted after.
  PostMessageA(mWindow, WM_USER, 2, 0);
  mHost.PushEvent(Button(false, HostMouseButton::kLeft));
  mHost.mHostTicks = 1001;
  EXPECT_EQ(Next(), Taken(WM_USER, 2));
  EXPECT_EQ(mHost.PendingEventCount(), 0u);
  PostMessageA(mWindow, WM_USER, 3, 0);
  EXPECT_EQ(Next(), kUp);
  EXPECT_EQ(Next(), Taken(WM_USER, 3));

  // A queue that never empties (each message taken posts the next) still lets input in once per tick.
  PostMessageA(mWindow, WM_USER, 10, 0);
  mHost.PushEvent(Button(true, HostMouseButton::kLeft));
  // Four turns take 10 to 13 and leave 14 queued. The queue never runs dry and the tick stays at
  // 1001, so the press is still waiting in the host afterwards.
  for (WPARAM i = 10; i < 14; ++i) {
    EXPECT_EQ(Next(), Taken(WM_USER, i));
    PostMessageA(mWindow, WM_USER, i + 1, 0);
  }
  EXPECT_EQ(mHost.PendingEventCount(), 1u);
  mHost.mHostTicks = 1002;
  // The pump ran before 14 was taken, which puts the press behind 14 but ahead of the 15 posted
  // next.
  EXPECT_EQ(Next(), Taken(WM_USER, 14));
  PostMessageA(mWindow, WM_USER, 15, 0);
  EXPECT_EQ(Next(), kDown);
  EXPECT_EQ(Next(), Taken(WM_USER, 15));

  // A filter that nothing queued matches pumps at once; what it skips keeps its place.
  PostMessageA(mWindow, WM_USER, 20, 0);
  mHost.PushEvent(Button(false, HostMouseButton::kLeft));
  EXPECT_EQ(Next(WM_LBUTTONUP, WM_LBUTTONUP), kUp);
  EXPECT_EQ(Next(), Taken(WM_USER, 20));
  EXPECT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE), 0);
}

TEST_F(HostEventTest, ControlClickIsTheSecondaryButton) {
  // Both Control entries are set by hand to show that the converted click clears them, so the
  // receiver sees a plain right click and not Control with a right click. The release is converted
  // too, which keeps the pair matched.
  CInputState::mKeyboardState[Halvorn::kHostKeyControl] = 1;
  CInputState::mKeyboardState[Halvorn::kHostKeyRightControl] = 1;
  mModifiers = kControl;
  auto messages = Deliver({Button(true, HostMouseButton::kLeft), Button(false, HostMouseButton::kLeft)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_RBUTTONDOWN);
  EXPECT_EQ(messages[0].wParam, WPARAM{MK_RBUTTON});
  EXPECT_EQ(messages[1].message, WM_RBUTTONUP);
  EXPECT_EQ(CInputState::mKeyboardState[Halvorn::kHostKeyControl], 0);
  EXPECT_EQ(CInputState::mKeyboardState[Halvorn::kHostKeyRightControl], 0);

  mModifiers = kCommand;
  messages = Deliver({Motion(5, 5, 1, 1)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].wParam, 0x0020u);
}

TEST_F(HostEventTest, MovementDraggingAndWheelSteps) {
  auto messages = Deliver({Motion(5, 6, 3, -2), Motion(7, 8, 2, 1, true)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(messages[0].wParam, 0u);
  EXPECT_EQ(messages[0].pt.x, 105);
  EXPECT_EQ(messages[0].pt.y, 128);
  // A drag names the first button held in the mouse state.
  EXPECT_EQ(messages[1].wParam, 0u);
  // The event only says that some button is held; which one comes from mMouseState. That is why
  // the drag above had wParam 0 and this one has MK_RBUTTON.
  CInputState::mMouseState.secondary = 1;
  messages = Deliver({Motion(7, 8, 0, 0, true)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].wParam, WPARAM{MK_RBUTTON});
  CInputState::mMouseState.secondary = 0;
  Halvorn::MouseState state;
  CInputState::GetMouseState(&state, true, true);
  // These are the summed movements, 3 + 2 + 0 and -2 + 1 + 0, not the pointer's position.
  EXPECT_FLOAT_EQ(state.x, 5.0f);
  EXPECT_FLOAT_EQ(state.y, -1.0f);

  // A move outside the window is the host's.
  EXPECT_TRUE(Deliver({Motion(900, 900, 1, 1)}).empty());

  struct Case {
    int y, x;
    int delta;
  } cases[] = {{1, 0, 120},   {5, 0, 240}, {100, 0, 360}, {-4, 0, -240},
               {-1, 0, -120}, {0, 2, 120}, {0, 0, 120}};
  // The delta grows in steps and not in proportion: 1 gives 120, 4 or 5 give 240 and 100 gives
  // 360, with the sign kept. A purely sideways turn gives 120, and so does an event with no
  // movement.
  for (const Case& c : cases) {
    messages = Deliver({Wheel(c.y, c.x)});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_MOUSEWHEEL);
    // The delta is a signed 16-bit value in the high word; without the cast -240 would read as
    // 65296.
    EXPECT_EQ(static_cast<SHORT>(HIWORD(messages[0].wParam)), c.delta) << c.y << "," << c.x;
    EXPECT_EQ(messages[0].lParam, MAKELPARAM(101, 124));
  }
  CInputState::GetMouseState(&state, true, false);
  // The state adds up the signed deltas over separate deliveries, 600 in all.
  EXPECT_EQ(state.wheel, 120 + 240 + 360 - 240 - 120 + 120 + 120);
}

TEST_F(HostEventTest, TheClickThatActivatesTheWindowIsSwallowed) {
  auto messages = Deliver({Window(HostWindowChange::kFocusGained, 1000),
                           Button(true, HostMouseButton::kLeft, 1, 10, 20, 1100),
                           Button(false, HostMouseButton::kLeft, 1, 10, 20, 1150),
                           Button(true, HostMouseButton::kLeft, 1, 10, 20, 1300)});
  // Focus comes at 1000. The press at 1100 is dropped but its release at 1150 is still queued, so
  // a receiver can get WM_LBUTTONUP with no press before it. The press at 1300 goes through.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].message, WM_ACTIVATEAPP);
  EXPECT_EQ(messages[0].wParam, 1u);
  EXPECT_EQ(messages[1].message, WM_ACTIVATE);
  EXPECT_EQ(messages[1].wParam, 1u);
  EXPECT_EQ(messages[1].lParam, reinterpret_cast<LPARAM>(mWindow));
  EXPECT_EQ(messages[2].message, WM_LBUTTONUP);
  EXPECT_EQ(messages[3].message, WM_LBUTTONDOWN);
  // Focus that came long before a click does not swallow it.
  messages =
      Deliver({Window(HostWindowChange::kFocusLost, 2000), Window(HostWindowChange::kFocusGained, 3000),
               Button(true, HostMouseButton::kLeft, 1, 10, 20, 9000)});
  // Two messages for the loss, two for the gain, then the press 6000 ticks later. Losing focus
  // sends WM_ACTIVATE before WM_ACTIVATEAPP, the reverse of gaining it.
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0].message, WM_ACTIVATE);
  EXPECT_EQ(messages[0].wParam, 0u);
  EXPECT_EQ(messages[1].message, WM_ACTIVATEAPP);
  EXPECT_EQ(messages[1].wParam, 0u);
  EXPECT_EQ(messages[4].message, WM_LBUTTONDOWN);
}

TEST_F(HostEventTest, WindowAndApplicationEvents) {
  struct Case {
    HostWindowChange kind;
    UINT message;
    WPARAM wParam;
  } cases[] = {
      {HostWindowChange::kExposed, WM_PAINT, 0},    {HostWindowChange::kClose, WM_CLOSE, 274},
      {HostWindowChange::kMinimized, WM_SIZE, 1},   {HostWindowChange::kRestored, WM_SIZE, 2},
      {HostWindowChange::kShown, WM_SHOWWINDOW, 1}, {HostWindowChange::kHidden, WM_SHOWWINDOW, 0},
  };
  for (const Case& c : cases) {
    auto messages = Deliver({Window(c.kind)});
    ASSERT_EQ(messages.size(), 1u) << int(c.kind);
    EXPECT_EQ(messages[0].hwnd, mWindow);
    EXPECT_EQ(messages[0].message, c.message);
    EXPECT_EQ(messages[0].wParam, c.wParam);
    EXPECT_EQ(messages[0].lParam, 0);
  }
  EXPECT_TRUE(Deliver({Window(HostWindowChange::kOther)}).empty());

  // The event carries no rectangle, so the new one must be in the host window before delivery.
  HostOf(mWindow)->content = RECT{300, 322, 700, 622};
  auto messages = Deliver({Window(HostWindowChange::kMoved)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_WINDOWPOSCHANGED);
  // The structure is read after Deliver has cleared the queue, so it has to outlive its message.
  const auto* position = reinterpret_cast<const WINDOWPOS*>(messages[0].lParam);
  EXPECT_EQ(position->hwnd, mWindow);
  EXPECT_EQ(position->x, 300);
  // Position and size are those of the whole window. The title bar takes 22 above the content, so
  // the top is 322 - 22 = 300 and the height 300 + 22 = 322.
  EXPECT_EQ(position->y, 300);
  EXPECT_EQ(position->cx, 400);
  EXPECT_EQ(position->cy, 322);

  // No window id is set here, yet the resulting WM_CLOSE is addressed to mWindow.
  HostEvent quit;
  quit.type = HostEventType::kQuit;
  messages = Deliver({quit});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].hwnd, mWindow);
  EXPECT_EQ(messages[0].message, WM_CLOSE);
  EXPECT_EQ(messages[0].wParam, 274u);
}

// A nonzero result from the keyboard hook keeps the message out of the queue.
LRESULT SwallowKeys(int, WPARAM, LPARAM) { return 1; }

TEST_F(HostEventTest, HooksMaySwallowKeyMessages) {
  HHOOK hook = SetWindowsHookExA(WH_KEYBOARD, SwallowKeys, nullptr, 0);
  EXPECT_TRUE(Deliver({Key(HostEventType::kKeyDown, kKeyB), Text("b")}).empty());
  EXPECT_EQ(CInputState::mKeyboardState[11], 1);  // the key state follows the key all the same
  UnhookWindowsHookEx(hook);
  Deliver({Key(HostEventType::kKeyUp, kKeyB)});
}

TEST_F(HostEventTest, TranslatedCharactersReachTheCharacterMessage) {
  // A Latin-1 letter from the text event arrives whole, not sign-extended.
  auto messages = Deliver({Key(HostEventType::kKeyDown, kKeyE), Text("\xC3\xA9")});
  ASSERT_EQ(messages.size(), 1u);
  // The message is a copy and the queue is already empty, so the WM_CHAR found next comes from
  // this call.
  EXPECT_EQ(TranslateMessage(&messages[0]), 1);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CHAR);
  EXPECT_EQ(msg.wParam, 0xE9u);
  // A key without text takes its character from the keyboard layout.
  messages = Deliver({Key(HostEventType::kKeyUp, kKeyE), Key(HostEventType::kKeyDown, kKeyB, kControl)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].character, 0);
  EXPECT_EQ(TranslateMessage(&messages[1]), 1);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CHAR);
  EXPECT_EQ(msg.wParam, WPARAM{'b'});
  // Text that is not valid UTF-8 (here an overlong "q") gives the key no character.
  messages = Deliver(
      {Key(HostEventType::kKeyUp, kKeyB, kControl), Key(HostEventType::kKeyDown, kKeyQ), Text("\xC1\xB1")});
  // Decoded without a check for overlong forms, C1 B1 would give (1 << 6) + 0x31 = 0x71, the
  // letter q. The first message is the release of B.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].message, WM_KEYDOWN);
  EXPECT_EQ(messages[1].character, 0);
  Deliver({Key(HostEventType::kKeyUp, kKeyQ)});
}

LRESULT CaptionProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) return 2;  // the caption
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

// The clicks at y -5 land at 117 on screen, between the frame's top at 100 and the content's top
// at 122.
TEST_F(HostEventTest, TitleBarClicksAndDragsOutsideTheFrame) {
  // The title bar lies above the content: the host moves the window, nothing is queued.
  EXPECT_TRUE(Deliver({Button(true, HostMouseButton::kLeft, 1, 10, -5),
                       Button(false, HostMouseButton::kLeft, 1, 10, -5)})
                  .empty());
  // A drag beyond the frame asks the window what lies there; a non-client answer makes it non-client.
  SetWindowLongA(mWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(CaptionProc));
  CInputState::mMouseState.primary = 1;
  // Content position (-50, 10) is (50, 132) on screen, left of the window. It is reported because
  // a button is held; a move outside without one queues nothing.
  auto messages = Deliver({Motion(-50, 10, -1, 0, true)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_NCMOUSEMOVE);
  SetWindowLongA(mWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(TestProc));
  messages = Deliver({Motion(-50, 10, -1, 0, true)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(messages[0].wParam, WPARAM{MK_LBUTTON});
}

}  // namespace
