/*
 * Feeds made-up SDL events to a fake host and checks the Win32-style messages that reach the main
 * message queue. Helpers build events stamped with the test window's ID; Deliver pushes them, runs
 * the conversion and hands back what was queued. The input state is static and outlives one
 * delivery, so a press in one call affects the next, and several tests send the key-up just to
 * leave the key released. Setup and teardown both reset that state, which keeps one test's keys
 * and buttons out of the next.
 */
#include <SDL.h>

#include <cstring>
#include <vector>

#include "Support/FakeHostFixture.h"
#include "Events/HostEventConversion.h"
#include "Input/HostKeyCodes.h"
#include "Input/InputState.h"
#include "Input/tesmora_input.h"
#include "Window/CWindowsHooks.h"

using Halvorn::CHostEvents;
using Halvorn::CInputState;

namespace {

// Leaves each message to the default handling, so the queued messages are judged without any
// window behaviour of its own. One test swaps it for a procedure that answers hit tests.
LRESULT TestProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

// A titled window at (100, 122) with a 400 x 300 content, shown and focused on the fake host.
class HostEventTest : public FakeHostTest {
 protected:
  // The base setup runs first because the window and mHost used here rest on it. The window is
  // checked for null before HostOf is dereferenced for its ID.
  void SetUp() override {
    FakeHostTest::SetUp();
    CHostEvents::Reset();
    CInputState::Reset();
    // SDL keeps its modifier state globally, apart from CInputState, so it needs a reset of its
    // own; one test ends with KMOD_LGUI still set.
    SDL_SetModState(KMOD_NONE);
    mWindow = Create(Register(TestProc), WS_OVERLAPPEDWINDOW, 100, 122, 400, 300);
    ASSERT_NE(mWindow, nullptr);
    mID = HostOf(mWindow)->id;
    mHost.FocusHostWindow(GetWindowReference(mWindow));
    HostOf(mWindow)->shown = true;
  }
  // Undoes the setup with the base class last, so the resets still run while the fake host exists.
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    CInputState::Reset();
    CHostEvents::Reset();
    FakeHostTest::TearDown();
  }

  // Delivers the events and returns what was queued, emptying the queue.
  std::vector<MSG> Deliver(std::initializer_list<SDL_Event> inEvents) {
    // The whole list is pushed before any conversion, so a key-down can be paired with the text
    // event behind it. Sent in two Deliver calls, the pair would be split.
    for (const SDL_Event& event : inEvents) mHost.PushEvent(event);
    Halvorn::DeliverHostEvents();
    std::vector<MSG> messages;
    Halvorn::CMessageQueue* queue = Halvorn::CMessageQueue::GetMainMessageQueue();
    MSG msg;
    // GetMessageA reads by index and leaves the entry in place, so the loop ends at the first
    // index without a message and the queue must be cleared separately.
    for (size_t i = 0; queue->GetMessageA(i, msg); ++i) messages.push_back(msg);
    queue->Clear();
    return messages;
  }

  // The modifiers go into this event alone and leave SDL's global modifier state as it is; tests
  // that need the global state call SDL_SetModState.
  SDL_Event Key(Uint32 inType, SDL_Scancode inScancode, Uint16 inModifiers = KMOD_NONE,
                bool inRepeat = false) {
    SDL_Event event{};
    event.type = inType;
    event.key.windowID = mID;
    event.key.state = inType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = inRepeat ? 1 : 0;
    event.key.keysym.scancode = inScancode;
    event.key.keysym.mod = inModifiers;
    return event;
  }
  SDL_Event Text(const char* inText) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = mID;
    // Copying one byte less than the buffer holds keeps the final zero of the cleared event as
    // terminator, even for text that is too long.
    std::strncpy(event.text.text, inText, sizeof(event.text.text) - 1);
    return event;
  }
  // Coordinates count from the top left of the content, so the default (10, 20) becomes (110, 142)
  // on the screen.
  SDL_Event Button(bool inDown, Uint8 inButton, Uint8 inClicks = 1, int inX = 10, int inY = 20,
                   Uint32 inTime = 0) {
    SDL_Event event{};
    event.type = inDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = mID;
    event.button.timestamp = inTime;
    event.button.button = inButton;
    event.button.clicks = inClicks;
    event.button.x = inX;
    event.button.y = inY;
    return event;
  }
  // inState is the button mask carried by the event. It does not touch CInputState::mMouseState,
  // which tests set by hand when a drag should name a button.
  SDL_Event Motion(int inX, int inY, int inDX, int inDY, Uint32 inState = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = mID;
    event.motion.x = inX;
    event.motion.y = inY;
    event.motion.xrel = inDX;
    event.motion.yrel = inDY;
    event.motion.state = inState;
    return event;
  }
  // The pointer is fixed at (1, 2) in the content, which the wheel test expects back as (101,
  // 124). The vertical amount comes first in the parameter list.
  SDL_Event Wheel(int inY, int inX = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = mID;
    event.wheel.y = inY;
    event.wheel.x = inX;
    event.wheel.mouseX = 1;
    event.wheel.mouseY = 2;
    return event;
  }
  SDL_Event Window(Uint8 inKind, Uint32 inTime = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = mID;
    event.window.event = inKind;
    event.window.timestamp = inTime;
    return event;
  }

  HWND mWindow = nullptr;
  uint32_t mID = 0;
};

}  // namespace

TEST_F(HostEventTest, KeyDownRepeatUpWithTheCharacterOfTheTextThatFollows) {
  auto messages = Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_A), Text("a")});
  // Two events make one message: the text is folded into the key-down as its character.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].hwnd, mWindow);
  EXPECT_EQ(messages[0].message, WM_KEYDOWN);
  EXPECT_EQ(messages[0].wParam, 0x41u);
  // The scan code 0x1E sits in bits 16 to 23, and the low word, the repeat count, is 0 for a first
  // press.
  EXPECT_EQ(messages[0].lParam, LPARAM{0x001E0000});
  EXPECT_EQ(messages[0].character, 'a');
  // The state array is indexed by host key code, not by virtual key: A is entry 0 here although
  // its wParam is 0x41.
  EXPECT_EQ(CInputState::mKeyboardState[0], 1);

  messages =
      Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, true), Text("a"), Key(SDL_KEYUP, SDL_SCANCODE_A)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_KEYDOWN);
  // A repeat sets bit 30, the key was already down, and counts 1 in the low word: 0x40000000 +
  // 0x001E0000 + 1.
  EXPECT_EQ(messages[0].lParam, LPARAM{0x401E0001});
  EXPECT_EQ(messages[1].message, WM_KEYUP);
  EXPECT_EQ(messages[1].wParam, 0x41u);
  // A release sets bits 31 and 30 over the same scan code. The braces forbid narrowing, so the
  // expected value is positive and the message's lParam must not be sign-extended.
  EXPECT_EQ(messages[1].lParam, LPARAM{0xC01E0000});
  // The release brings no text event, so its character has to be remembered from the press.
  EXPECT_EQ(messages[1].character, 'a');
  EXPECT_EQ(CInputState::mKeyboardState[0], 0);
}

TEST_F(HostEventTest, KeyCharacters) {
  // A null text means that no text event follows, so the character must come from the key itself.
  struct Case {
    SDL_Scancode key;
    const char* text;
    WORD character;
  } cases[] = {
      {SDL_SCANCODE_RETURN, nullptr, 0x0D},
      {SDL_SCANCODE_KP_ENTER, nullptr, 0x03},
      {SDL_SCANCODE_BACKSPACE, nullptr, 0x08},
      {SDL_SCANCODE_ESCAPE, nullptr, 0x1B},
      {SDL_SCANCODE_DELETE, nullptr, 0x7F},
      {SDL_SCANCODE_LEFT, nullptr, 0x1C},
      {SDL_SCANCODE_DOWN, nullptr, 0x1F},
      {SDL_SCANCODE_F5, nullptr, 0x10},
      {SDL_SCANCODE_PAGEDOWN, nullptr, 0x0C},
      {SDL_SCANCODE_E, "\xC3\xA9", 0xE9},   // e acute: a byte above 0x7F stays positive
      {SDL_SCANCODE_E, "\xE2\x82\xAC", 0},  // the euro sign has no byte
      {SDL_SCANCODE_2, "@", '@'},
  };
  for (const Case& c : cases) {
    auto messages =
        c.text ? Deliver({Key(SDL_KEYDOWN, c.key), Text(c.text)}) : Deliver({Key(SDL_KEYDOWN, c.key)});
    ASSERT_EQ(messages.size(), 1u) << c.key;
    EXPECT_EQ(messages[0].character, c.character) << c.key;
    // The key is let go before the next row; E stands in two rows running, and its second press
    // would otherwise find the key still down.
    Deliver({Key(SDL_KEYUP, c.key)});
  }
  // A key without a row in the key table still makes its messages.
  auto messages = Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_F17)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].wParam, 0xFFu);
  // Only the high word is compared, where every scan code and flag bit is set; the low word is
  // left open.
  EXPECT_EQ(static_cast<uint32_t>(messages[0].lParam) & 0xFFFF0000u, 0xFFFF0000u);
}

TEST_F(HostEventTest, CommandKeysAndModifierKeys) {
  // With Command held, A queues nothing, while Q still gives a key-down that carries the Command
  // flag.
  EXPECT_TRUE(Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LGUI)}).empty());
  auto messages = Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_LGUI)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].wParam, 0x51u);
  EXPECT_EQ(messages[0].keyModifiers, Halvorn::kHostCommandKey);

  // Cleared by hand so that the zero expected after the Shift pair does not depend on the Command
  // presses before it.
  CInputState::keyboardModifiers = 0;
  messages =
      Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT), Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_KEYDOWN);
  EXPECT_EQ(messages[0].wParam, 0xA0u);
  EXPECT_EQ(messages[1].message, WM_KEYUP);
  EXPECT_EQ(messages[1].wParam, 0xA0u);
  // The modifier is gone after the release even though the key-up event itself still carries
  // KMOD_LSHIFT.
  EXPECT_EQ(CInputState::keyboardModifiers, 0u);

  // The right Control key is extended; the right Option key sets the Alt bit.
  messages = Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL), Key(SDL_KEYDOWN, SDL_SCANCODE_RALT, KMOD_RCTRL)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].wParam, 0xA3u);
  // Scan code 157 is 0x9D, and bit 24 marks an extended key, so the value is 0x019D0000.
  EXPECT_EQ(static_cast<uint32_t>(messages[0].lParam), (157u << 16) | (1u << 24));
  EXPECT_EQ(messages[1].wParam, 0xA5u);
  EXPECT_NE(static_cast<uint32_t>(messages[1].lParam) & (1u << 29), 0u);
  // GetKeyState sets the top bit of a SHORT for a key that is down, which reads as -32768. Right
  // Control was pressed above and not released.
  EXPECT_EQ(GetKeyState(0xA3), static_cast<SHORT>(-32768));
}

// A second left press stays WM_LBUTTONDOWN and shows only in the click count, whereas the right
// and middle buttons turn into double-click messages.
TEST_F(HostEventTest, MouseButtonsAndClickCounts) {
  auto messages = Deliver({Button(true, SDL_BUTTON_LEFT), Button(false, SDL_BUTTON_LEFT),
                           Button(true, SDL_BUTTON_LEFT, 2), Button(false, SDL_BUTTON_LEFT, 2)});
  ASSERT_EQ(messages.size(), 4u);
  const UINT expected[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(messages[i].message, expected[i]);
  EXPECT_EQ(messages[0].wParam, WPARAM{MK_LBUTTON});
  // wParam gives the buttons held after the event, so the release of the only button leaves 0.
  EXPECT_EQ(messages[1].wParam, 0u);
  EXPECT_EQ(messages[0].pt.x, 110);
  EXPECT_EQ(messages[0].pt.y, 142);
  // lParam packs the same screen position as pt: 100 + 10 and 122 + 20.
  EXPECT_EQ(messages[0].lParam, MAKELPARAM(110, 142));
  EXPECT_EQ(CInputState::GetClickCount(), 2);

  struct Case {
    Uint8 button, clicks;
    UINT down, up;
    WPARAM downFlag;
  } cases[] = {
      {SDL_BUTTON_RIGHT, 1, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
      {SDL_BUTTON_RIGHT, 2, WM_RBUTTONDBLCLK, WM_RBUTTONUP, MK_RBUTTON},
      {SDL_BUTTON_MIDDLE, 1, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON},
      {SDL_BUTTON_MIDDLE, 2, WM_MBUTTONDBLCLK, WM_MBUTTONUP, MK_MBUTTON},
      {SDL_BUTTON_X1, 1, WM_NULL, WM_NULL, 0},
  };
  // The X1 button still queues one message for each event, a WM_NULL without flags, so the counts
  // hold for that row too.
  for (const Case& c : cases) {
    messages = Deliver({Button(true, c.button, c.clicks)});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, c.down) << int(c.button);
    EXPECT_EQ(messages[0].wParam, c.downFlag);
    // A held button reads negative, so the right and middle rows must be below 0. The X1 row has
    // no flag and only asks that the middle button read below 1.
    EXPECT_LT(GetKeyState(c.button == SDL_BUTTON_RIGHT ? 2 : 4), c.downFlag ? 0 : 1);
    messages = Deliver({Button(false, c.button, c.clicks)});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, c.up);
  }
}

TEST_F(HostEventTest, ControlClickIsTheSecondaryButton) {
  // Both Control entries are set as if the keys were down, so that the click can be seen to clear
  // them: the window gets a plain right click without Control.
  CInputState::mKeyboardState[Halvorn::kHostKeyControl] = 1;
  CInputState::mKeyboardState[Halvorn::kHostKeyRightControl] = 1;
  // SDL's mouse button events have no modifier field, so Control has to be supplied through the
  // global state.
  SDL_SetModState(KMOD_LCTRL);
  auto messages = Deliver({Button(true, SDL_BUTTON_LEFT), Button(false, SDL_BUTTON_LEFT)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_RBUTTONDOWN);
  EXPECT_EQ(messages[0].wParam, WPARAM{MK_RBUTTON});
  // The release must be turned into the right button as well, or the window would see a right
  // press that does not end.
  EXPECT_EQ(messages[1].message, WM_RBUTTONUP);
  EXPECT_EQ(CInputState::mKeyboardState[Halvorn::kHostKeyControl], 0);
  EXPECT_EQ(CInputState::mKeyboardState[Halvorn::kHostKeyRightControl], 0);

  SDL_SetModState(KMOD_LGUI);
  messages = Deliver({Motion(5, 5, 1, 1)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].wParam, 0x0020u);
}

TEST_F(HostEventTest, MovementDraggingAndWheelSteps) {
  // The second motion has the left button in its event mask, but mMouseState holds no button, so
  // its wParam stays 0.
  auto messages = Deliver({Motion(5, 6, 3, -2), Motion(7, 8, 2, 1, SDL_BUTTON_LMASK)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(messages[0].wParam, 0u);
  EXPECT_EQ(messages[0].pt.x, 105);
  EXPECT_EQ(messages[0].pt.y, 128);
  // A drag names the first button held in the mouse state.
  EXPECT_EQ(messages[1].wParam, 0u);
  CInputState::mMouseState.secondary = 1;
  messages = Deliver({Motion(7, 8, 0, 0, SDL_BUTTON_RMASK)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].wParam, WPARAM{MK_RBUTTON});
  CInputState::mMouseState.secondary = 0;
  Halvorn::MouseState state;
  CInputState::GetMouseState(&state, true, true);
  // The state adds up the relative motions, not the positions: 3 + 2 + 0 = 5 across and -2 + 1 + 0
  // = -1 down.
  EXPECT_FLOAT_EQ(state.x, 5.0f);
  EXPECT_FLOAT_EQ(state.y, -1.0f);

  // A move outside the window is the host's.
  EXPECT_TRUE(Deliver({Motion(900, 900, 1, 1)}).empty());

  // The delta does not grow in line with the amount: 1 gives one step of 120, 5 gives two and 100
  // gives three. A vertical amount of 0 gives +120, with or without a horizontal one.
  struct Case {
    int y, x;
    int delta;
  } cases[] = {{1, 0, 120},   {5, 0, 240}, {100, 0, 360}, {-4, 0, -240},
               {-1, 0, -120}, {0, 2, 120}, {0, 0, 120}};
  for (const Case& c : cases) {
    messages = Deliver({Wheel(c.y, c.x)});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_MOUSEWHEEL);
    // The high word is cast to SHORT because backward steps are negative and would otherwise read
    // as large positive numbers.
    EXPECT_EQ(static_cast<SHORT>(HIWORD(messages[0].wParam)), c.delta) << c.y << "," << c.x;
    EXPECT_EQ(messages[0].lParam, MAKELPARAM(101, 124));
  }
  CInputState::GetMouseState(&state, true, false);
  // The state gathers the signed steps of all seven rows, 600 in total.
  EXPECT_EQ(state.wheel, 120 + 240 + 360 - 240 - 120 + 120 + 120);
}

TEST_F(HostEventTest, TheClickThatActivatesTheWindowIsSwallowed) {
  auto messages = Deliver(
      {Window(SDL_WINDOWEVENT_FOCUS_GAINED, 1000), Button(true, SDL_BUTTON_LEFT, 1, 10, 20, 1100),
       Button(false, SDL_BUTTON_LEFT, 1, 10, 20, 1150), Button(true, SDL_BUTTON_LEFT, 1, 10, 20, 1300)});
  // The press 100 ms after the focus is missing, but its release is still queued; the press 300 ms
  // after the focus goes through.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].message, WM_ACTIVATEAPP);
  EXPECT_EQ(messages[0].wParam, 1u);
  EXPECT_EQ(messages[1].message, WM_ACTIVATE);
  EXPECT_EQ(messages[1].wParam, 1u);
  EXPECT_EQ(messages[1].lParam, reinterpret_cast<LPARAM>(mWindow));
  EXPECT_EQ(messages[2].message, WM_LBUTTONUP);
  EXPECT_EQ(messages[3].message, WM_LBUTTONDOWN);
  // Focus that came long before a click does not swallow it.
  messages = Deliver({Window(SDL_WINDOWEVENT_FOCUS_LOST, 2000), Window(SDL_WINDOWEVENT_FOCUS_GAINED, 3000),
                      Button(true, SDL_BUTTON_LEFT, 1, 10, 20, 9000)});
  ASSERT_EQ(messages.size(), 5u);
  // Losing focus reverses the order seen on gaining it: the window is deactivated first, then the
  // application. The two messages of the new focus and the click make up the five.
  EXPECT_EQ(messages[0].message, WM_ACTIVATE);
  EXPECT_EQ(messages[0].wParam, 0u);
  EXPECT_EQ(messages[1].message, WM_ACTIVATEAPP);
  EXPECT_EQ(messages[1].wParam, 0u);
  EXPECT_EQ(messages[4].message, WM_LBUTTONDOWN);
}

TEST_F(HostEventTest, WindowAndApplicationEvents) {
  struct Case {
    Uint8 kind;
    UINT message;
    WPARAM wParam;
  } cases[] = {
      {SDL_WINDOWEVENT_EXPOSED, WM_PAINT, 0},    {SDL_WINDOWEVENT_CLOSE, WM_CLOSE, 274},
      {SDL_WINDOWEVENT_MINIMIZED, WM_SIZE, 1},   {SDL_WINDOWEVENT_RESTORED, WM_SIZE, 2},
      {SDL_WINDOWEVENT_SHOWN, WM_SHOWWINDOW, 1}, {SDL_WINDOWEVENT_HIDDEN, WM_SHOWWINDOW, 0},
  };
  for (const Case& c : cases) {
    auto messages = Deliver({Window(c.kind)});
    ASSERT_EQ(messages.size(), 1u) << int(c.kind);
    EXPECT_EQ(messages[0].hwnd, mWindow);
    EXPECT_EQ(messages[0].message, c.message);
    EXPECT_EQ(messages[0].wParam, c.wParam);
    EXPECT_EQ(messages[0].lParam, 0);
  }
  // Some window events have no counterpart and queue nothing.
  EXPECT_TRUE(Deliver({Window(SDL_WINDOWEVENT_ENTER)}).empty());

  // The MOVED event built here carries no coordinates, so the new position has to come from the
  // host window's content rectangle.
  HostOf(mWindow)->content = RECT{300, 322, 700, 622};
  auto messages = Deliver({Window(SDL_WINDOWEVENT_MOVED)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_WINDOWPOSCHANGED);
  // lParam points to the structure, which is read after Deliver has cleared the queue, so it must
  // outlive the queue entry.
  const auto* position = reinterpret_cast<const WINDOWPOS*>(messages[0].lParam);
  EXPECT_EQ(position->hwnd, mWindow);
  EXPECT_EQ(position->x, 300);
  // The frame starts 22 above the content: 322 - 22 = 300, and the height grows to match, 622 -
  // 300 = 322.
  EXPECT_EQ(position->y, 300);
  EXPECT_EQ(position->cx, 400);
  EXPECT_EQ(position->cy, 322);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  messages = Deliver({quit});
  ASSERT_EQ(messages.size(), 1u);
  // The quit event names no window, yet the message reaches the test window and looks the same as
  // that of its close event.
  EXPECT_EQ(messages[0].hwnd, mWindow);
  EXPECT_EQ(messages[0].message, WM_CLOSE);
  EXPECT_EQ(messages[0].wParam, 274u);
}

namespace {
// A nonzero result from a keyboard hook means the message is consumed.
LRESULT SwallowKeys(int, WPARAM, LPARAM) { return 1; }
}  // namespace

TEST_F(HostEventTest, HooksMaySwallowKeyMessages) {
  HHOOK hook = SetWindowsHookExA(WH_KEYBOARD, SwallowKeys, nullptr, 0);
  EXPECT_TRUE(Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_B), Text("b")}).empty());
  EXPECT_EQ(CInputState::mKeyboardState[11], 1);  // the key state follows the key all the same
  // The hook goes before the key is released, so the key-up takes the normal path.
  UnhookWindowsHookEx(hook);
  Deliver({Key(SDL_KEYUP, SDL_SCANCODE_B)});
}

TEST_F(HostEventTest, TranslatedCharactersReachTheCharacterMessage) {
  // A Latin-1 letter from the text event arrives whole, not sign-extended.
  auto messages = Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_E), Text("\xC3\xA9")});
  ASSERT_EQ(messages.size(), 1u);
  // Deliver has already emptied the queue and returned copies, so the WM_CHAR made here is the
  // only message the peek can find.
  EXPECT_EQ(TranslateMessage(&messages[0]), 1);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CHAR);
  EXPECT_EQ(msg.wParam, 0xE9u);
  // A key without text takes its character from the keyboard layout.
  messages = Deliver({Key(SDL_KEYUP, SDL_SCANCODE_E), Key(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_LCTRL)});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].character, 0);
  EXPECT_EQ(TranslateMessage(&messages[1]), 1);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CHAR);
  // Control does not turn the letter into a control code here: the character is a plain 'b'.
  EXPECT_EQ(msg.wParam, WPARAM{'b'});
  // Text that is not valid UTF-8 (here an overlong "q") gives the key no character.
  messages = Deliver(
      {Key(SDL_KEYUP, SDL_SCANCODE_B, KMOD_LCTRL), Key(SDL_KEYDOWN, SDL_SCANCODE_Q), Text("\xC1\xB1")});
  // Decoded without the overlong check, the bytes 0xC1 0xB1 would give 0x40 + 0x31 = 0x71, a 'q',
  // so a zero character shows that they were refused.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].message, WM_KEYDOWN);
  EXPECT_EQ(messages[1].character, 0);
  Deliver({Key(SDL_KEYUP, SDL_SCANCODE_Q)});
}

namespace {
// Answers hit tests as if every point lay in the title bar and passes on the rest.
LRESULT CaptionProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) return 2;  // the caption
  return DefWindowProcA(hWnd, message, wParam, lParam);
}
}  // namespace

TEST_F(HostEventTest, TitleBarClicksAndDragsOutsideTheFrame) {
  // The title bar lies above the content: the host moves the window, nothing is queued.
  EXPECT_TRUE(
      Deliver({Button(true, SDL_BUTTON_LEFT, 1, 10, -5), Button(false, SDL_BUTTON_LEFT, 1, 10, -5)}).empty());
  // A drag beyond the frame asks the window what lies there; a non-client answer makes it non-client.
  SetWindowLongA(mWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(CaptionProc));
  // The drag names its button from this state, not from the event's mask, so it is set by hand.
  CInputState::mMouseState.primary = 1;
  // x = -50 is screen x 50, left of the window's edge at 100. With a button held the move is still
  // queued, unlike the plain move outside the window in the movement test.
  auto messages = Deliver({Motion(-50, 10, -1, 0, SDL_BUTTON_LMASK)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_NCMOUSEMOVE);
  // With the default answer to the hit test the same drag becomes an ordinary client move.
  SetWindowLongA(mWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(TestProc));
  messages = Deliver({Motion(-50, 10, -1, 0, SDL_BUTTON_LMASK)});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(messages[0].wParam, WPARAM{MK_LBUTTON});
}
