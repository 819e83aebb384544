// SDL's events become the layer's host event records; nothing above the SDL backend reads SDL's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "Input/HostKeyCodes.h"
#include "Window/SDLHostEvent.h"

using Halvorn::HostEvent;
using Halvorn::HostEventFromSDL;
using Halvorn::HostEventType;
using Halvorn::HostMouseButton;
using Halvorn::HostWindowChange;

namespace {

// Builds a keyboard event on window 7, the id that KeysCarryTheModifierWordTheKeyLeaves expects
// back. Fields not named here stay zero. inModifiers goes into the event's own keysym.mod, which
// is separate from the modifier word handed to HostEventFromSDL as its second argument.
SDL_Event Key(Uint32 inType, SDL_Scancode inScancode, Uint16 inModifiers, bool inRepeat = false) {
  SDL_Event event{};
  event.type = inType;
  event.key.windowID = 7;
  event.key.repeat = inRepeat ? 1 : 0;
  event.key.keysym.scancode = inScancode;
  event.key.keysym.mod = inModifiers;
  return event;
}

}  // namespace

TEST(SDLHostEvent, EveryKindNamesItsWindow) {
  // SDL_Event is a union, so each id is written through the member that belongs to the event's
  // type. The drop event is the odd one: its windowID lies behind the file pointer, so a
  // conversion that read the id through another member would miss the 3.
  SDL_Event events[9]{};
  events[0].type = SDL_WINDOWEVENT;
  events[0].window.windowID = 3;
  events[1].type = SDL_KEYUP;
  events[1].key.windowID = 3;
  events[2].type = SDL_TEXTINPUT;
  events[2].text.windowID = 3;
  events[3].type = SDL_MOUSEMOTION;
  events[3].motion.windowID = 3;
  events[4].type = SDL_MOUSEBUTTONDOWN;
  events[4].button.windowID = 3;
  events[5].type = SDL_MOUSEWHEEL;
  events[5].wheel.windowID = 3;
  events[6].type = SDL_DROPBEGIN;
  events[6].drop.windowID = 3;
  events[7].type = SDL_USEREVENT + 5;
  events[7].user.windowID = 3;
  events[8].type = SDL_TEXTEDITING;
  events[8].edit.windowID = 3;
  for (SDL_Event& event : events) {
    // type and timestamp open every member of the union, so writing through common leaves the
    // window ids set above untouched.
    event.common.timestamp = 1234;
    const HostEvent record = HostEventFromSDL(event, KMOD_NONE);
    EXPECT_EQ(record.windowID, 3u) << event.type;
    EXPECT_EQ(record.timestamp, 1234u) << event.type;
  }
  // A type with no record kind of its own becomes kOther, yet the loop has shown that it still
  // carries its window id and timestamp.
  EXPECT_EQ(HostEventFromSDL(events[7], KMOD_NONE).type, HostEventType::kOther);
  // A quit belongs to no window, which the record states as id 0.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(HostEventFromSDL(quit, KMOD_NONE).type, HostEventType::kQuit);
  EXPECT_EQ(HostEventFromSDL(quit, KMOD_NONE).windowID, 0u);
}

TEST(SDLHostEvent, WindowChanges) {
  // One row for each window change the layer tells apart, RESIZED and SIZE_CHANGED included. The
  // last two rows stand for changes it does not distinguish: they become kOther as the change,
  // while the record's type remains kWindow.
  const std::pair<Uint8, HostWindowChange> table[] = {
      {SDL_WINDOWEVENT_SHOWN, HostWindowChange::kShown},
      {SDL_WINDOWEVENT_HIDDEN, HostWindowChange::kHidden},
      {SDL_WINDOWEVENT_EXPOSED, HostWindowChange::kExposed},
      {SDL_WINDOWEVENT_MOVED, HostWindowChange::kMoved},
      {SDL_WINDOWEVENT_RESIZED, HostWindowChange::kResized},
      {SDL_WINDOWEVENT_SIZE_CHANGED, HostWindowChange::kSizeChanged},
      {SDL_WINDOWEVENT_MINIMIZED, HostWindowChange::kMinimized},
      {SDL_WINDOWEVENT_RESTORED, HostWindowChange::kRestored},
      {SDL_WINDOWEVENT_FOCUS_GAINED, HostWindowChange::kFocusGained},
      {SDL_WINDOWEVENT_FOCUS_LOST, HostWindowChange::kFocusLost},
      {SDL_WINDOWEVENT_CLOSE, HostWindowChange::kClose},
      {SDL_WINDOWEVENT_ENTER, HostWindowChange::kOther},
      {SDL_WINDOWEVENT_MAXIMIZED, HostWindowChange::kOther},
  };
  for (const auto& [sdl, change] : table) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = sdl;
    const HostEvent record = HostEventFromSDL(event, KMOD_NONE);
    EXPECT_EQ(record.type, HostEventType::kWindow);
    // Uint8 would be printed as a character, so the cast makes a failing row show its number.
    EXPECT_EQ(record.change, change) << int(sdl);
  }
}

TEST(SDLHostEvent, KeysCarryTheModifierWordTheKeyLeaves) {
  using namespace Halvorn;
  // hostKey 0 is a real key, the one for A, so an unknown scancode is reported as -1 and not as 0.
  // In the modifier words the key's own bit is added on press and removed on release: right Alt
  // pressed while SDL reports only right Control gives both right-hand bits, and left Shift
  // released while SDL still reports both Shifts leaves the right one alone.
  struct Case {
    SDL_Event event;
    HostEventType type;
    int32_t hostKey;
    uint32_t modifiers;
  } cases[] = {
      {Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LCTRL), HostEventType::kKeyDown, 0, kHostControlKey},
      // A modifier key's own bit follows the key, not SDL's state at that moment.
      {Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_NONE), HostEventType::kKeyDown, 56, kHostShiftKey},
      {Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT | KMOD_RSHIFT), HostEventType::kKeyUp, 56,
       kHostRightShiftKey},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_RALT, KMOD_RCTRL), HostEventType::kKeyDown, 61,
       kHostRightControlKey | kHostRightOptionKey},
      {Key(SDL_KEYUP, SDL_SCANCODE_LGUI, KMOD_LGUI), HostEventType::kKeyUp, 55, 0},
      // Caps Lock is a lock: SDL's state stands.
      {Key(SDL_KEYUP, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS), HostEventType::kKeyUp, 57, kHostAlphaLock},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE), HostEventType::kKeyDown, -1, 0},
  };
  for (const Case& c : cases) {
    // Only the right Alt row expects an option bit, so if this second argument leaked into key
    // records the other rows would fail.
    const HostEvent record = HostEventFromSDL(c.event, KMOD_RALT);  // the mouse's word, not the keys'
    EXPECT_EQ(record.type, c.type);
    EXPECT_EQ(record.windowID, 7u);
    EXPECT_EQ(record.hostKey, c.hostKey) << c.event.key.keysym.scancode;
    EXPECT_EQ(record.modifiers, c.modifiers) << c.event.key.keysym.scancode;
    EXPECT_FALSE(record.repeat);
  }
  EXPECT_TRUE(HostEventFromSDL(Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, true), KMOD_NONE).repeat);
}

// SDL's mouse events hold no modifier state, so for them the second argument of HostEventFromSDL
// is the source of the record's modifiers.
TEST(SDLHostEvent, TextAndMouse) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::memset(text.text.text, 'x', sizeof(text.text.text));  // unterminated: the record still ends
  HostEvent record = HostEventFromSDL(text, KMOD_NONE);
  EXPECT_EQ(record.type, HostEventType::kText);
  // Every input byte is 'x', so this length shows that the copy fills the record up to its last
  // byte and ends it there. The check holds only while the record's buffer is at most one byte
  // larger than SDL's.
  EXPECT_EQ(std::strlen(record.text), sizeof(record.text) - 1);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 5;
  motion.motion.y = -6;
  motion.motion.xrel = 3;
  motion.motion.yrel = -2;
  // state is a mask of all held buttons. The right button alone must be enough to set buttonsHeld,
  // and an empty mask further down clears it.
  motion.motion.state = SDL_BUTTON_RMASK;
  // The right GUI key yields the plain command bit, whereas right Shift, Control and Option have
  // bits of their own in the key cases.
  record = HostEventFromSDL(motion, KMOD_LCTRL | KMOD_RGUI);
  EXPECT_EQ(record.type, HostEventType::kMouseMotion);
  EXPECT_EQ(record.x, 5);
  EXPECT_EQ(record.y, -6);
  EXPECT_EQ(record.dx, 3);
  EXPECT_EQ(record.dy, -2);
  EXPECT_TRUE(record.buttonsHeld);
  EXPECT_EQ(record.modifiers, Halvorn::kHostControlKey | Halvorn::kHostCommandKey);
  motion.motion.state = 0;
  EXPECT_FALSE(HostEventFromSDL(motion, KMOD_NONE).buttonsHeld);

  // Buttons beyond the three named ones, such as X1, are still reported, as kOther.
  const std::pair<Uint8, HostMouseButton> buttons[] = {{SDL_BUTTON_LEFT, HostMouseButton::kLeft},
                                                       {SDL_BUTTON_MIDDLE, HostMouseButton::kMiddle},
                                                       {SDL_BUTTON_RIGHT, HostMouseButton::kRight},
                                                       {SDL_BUTTON_X1, HostMouseButton::kOther}};
  for (const auto& [sdl, button] : buttons) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONUP;
    press.button.button = sdl;
    press.button.clicks = 2;
    press.button.x = 10;
    press.button.y = -5;
    record = HostEventFromSDL(press, KMOD_LSHIFT);
    EXPECT_EQ(record.type, HostEventType::kMouseUp);
    EXPECT_EQ(record.button, button) << int(sdl);
    EXPECT_EQ(record.clicks, 2);
    // A position above the window's top edge stays negative and is not clamped to 0.
    EXPECT_EQ(record.y, -5);
    EXPECT_EQ(record.modifiers, Halvorn::kHostShiftKey);
  }

  // In a wheel event x and y are scroll amounts, and the pointer's place is in mouseX and mouseY.
  // The record keeps them apart as wheelX and wheelY against x and y.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.x = 2;
  wheel.wheel.y = -3;
  wheel.wheel.mouseX = 1;
  wheel.wheel.mouseY = 4;
  record = HostEventFromSDL(wheel, KMOD_NONE);
  EXPECT_EQ(record.type, HostEventType::kMouseWheel);
  EXPECT_EQ(record.wheelX, 2);
  EXPECT_EQ(record.wheelY, -3);
  EXPECT_EQ(record.x, 1);
  EXPECT_EQ(record.y, 4);
  // A "natural" wheel is turned back into the host's direction.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  record = HostEventFromSDL(wheel, KMOD_NONE);
  EXPECT_EQ(record.wheelX, -2);
  EXPECT_EQ(record.wheelY, 3);
}
