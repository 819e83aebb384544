/*
 * Translates one SDL event into the layer's own event record. The timestamp and window ID are
 * filled in first for whatever type arrives, then a switch on the type adds the fields that type
 * has, with small lookup helpers turning SDL's codes into the layer's enums. Nothing is asked of
 * SDL on the way: key events bring their own modifier state, while mouse events use the state the
 * caller passes in.
 */
#include "Window/SDLHostEvent.h"

#include <SDL.h>

#include <cstring>

#include "Input/HostKeyCodes.h"
#include "Window/DisplayReconfiguration.h"

namespace Halvorn {

namespace {

// SDL_Event is a union, so the window ID must be read through the member that belongs to the
// event's type. 0 means the event names no window, as for SDL_QUIT; SDL gives no window that ID.
uint32_t EventWindowID(const SDL_Event& inEvent) {
  switch (inEvent.type) {
    case SDL_WINDOWEVENT:
      return inEvent.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return inEvent.key.windowID;
    case SDL_TEXTEDITING:
      return inEvent.edit.windowID;
    case SDL_TEXTINPUT:
      return inEvent.text.windowID;
    case SDL_MOUSEMOTION:
      return inEvent.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return inEvent.button.windowID;
    case SDL_MOUSEWHEEL:
      return inEvent.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
      return inEvent.drop.windowID;
    default:
      // User event numbers are handed out at run time by SDL_RegisterEvents, so they are tested as
      // a range instead of by case labels.
      if (inEvent.type >= SDL_USEREVENT && inEvent.type <= SDL_LASTEVENT) return inEvent.user.windowID;
      return 0;
  }
}

// SDL reports a resize by the user as both SIZE_CHANGED and RESIZED, but one made by the program
// as SIZE_CHANGED alone, so the two stay separate values. Changes without a case, such as pointer
// enter and leave, become kOther.
HostWindowChange ChangeOf(uint8_t inWindowEvent) {
  switch (inWindowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
      return HostWindowChange::kShown;
    case SDL_WINDOWEVENT_HIDDEN:
      return HostWindowChange::kHidden;
    case SDL_WINDOWEVENT_EXPOSED:
      return HostWindowChange::kExposed;
    case SDL_WINDOWEVENT_MOVED:
      return HostWindowChange::kMoved;
    case SDL_WINDOWEVENT_RESIZED:
      return HostWindowChange::kResized;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return HostWindowChange::kSizeChanged;
    case SDL_WINDOWEVENT_MINIMIZED:
      return HostWindowChange::kMinimized;
    case SDL_WINDOWEVENT_RESTORED:
      return HostWindowChange::kRestored;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return HostWindowChange::kFocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return HostWindowChange::kFocusLost;
    case SDL_WINDOWEVENT_CLOSE:
      return HostWindowChange::kClose;
    default:
      return HostWindowChange::kOther;
  }
}

// SDL numbers the middle button 2 and the right one 3.
HostMouseButton ButtonOf(uint8_t inButton) {
  switch (inButton) {
    case SDL_BUTTON_LEFT:
      return HostMouseButton::kLeft;
    case SDL_BUTTON_MIDDLE:
      return HostMouseButton::kMiddle;
    case SDL_BUTTON_RIGHT:
      return HostMouseButton::kRight;
    default:
      return HostMouseButton::kOther;
  }
}

// The SDL modifier flag a modifier key sets while it is down; 0 for Caps Lock, which is a lock.
uint16_t SDLFlagOfKey(SDL_Scancode inScancode) {
  switch (inScancode) {
    case SDL_SCANCODE_LSHIFT:
      return KMOD_LSHIFT;
    case SDL_SCANCODE_RSHIFT:
      return KMOD_RSHIFT;
    case SDL_SCANCODE_LCTRL:
      return KMOD_LCTRL;
    case SDL_SCANCODE_RCTRL:
      return KMOD_RCTRL;
    case SDL_SCANCODE_LALT:
      return KMOD_LALT;
    case SDL_SCANCODE_RALT:
      return KMOD_RALT;
    case SDL_SCANCODE_LGUI:
      return KMOD_LGUI;
    case SDL_SCANCODE_RGUI:
      return KMOD_RGUI;
    // Caps Lock and ordinary keys end here; a flag of 0 leaves the modifier word as SDL sent it.
    default:
      return 0;
  }
}

}  // namespace

HostEvent HostEventFromSDL(const SDL_Event& inEvent, uint16_t inModState) {
  HostEvent event;
  event.timestamp = inEvent.common.timestamp;
  event.windowID = EventWindowID(inEvent);
  switch (inEvent.type) {
    case SDL_WINDOWEVENT:
      event.type = HostEventType::kWindow;
      event.change = ChangeOf(inEvent.window.event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool up = inEvent.type == SDL_KEYUP;
      const SDL_Keysym& keysym = inEvent.key.keysym;
      event.type = up ? HostEventType::kKeyUp : HostEventType::kKeyDown;
      event.hostKey = SDLScancodeToHostKey(keysym.scancode);
      // SDL has no separate repeat event: a held key sends further key-downs with this field set.
      event.repeat = inEvent.key.repeat != 0;
      // A modifier key's own flag is set as it goes down and clear as it comes up, whatever SDL's state
      // says at that moment.
      const uint16_t flag = SDLFlagOfKey(keysym.scancode);
      // With both Shift keys held mod is 0x0003; the left one coming up clears its 0x0001 and
      // leaves 0x0002 for the right one.
      event.modifiers = HostModifiersFromSDL(up ? (keysym.mod & ~flag) : (keysym.mod | flag));
      break;
    }
    case SDL_TEXTINPUT:
      event.type = HostEventType::kText;
      // The copy takes the whole array, so a difference in size would make it run past the end of
      // one buffer.
      static_assert(sizeof(event.text) == sizeof(inEvent.text.text));
      std::memcpy(event.text, inEvent.text.text, sizeof(event.text));
      event.text[sizeof(event.text) - 1] = '\0';
      break;
    case SDL_MOUSEMOTION:
      event.type = HostEventType::kMouseMotion;
      event.x = inEvent.motion.x;
      event.y = inEvent.motion.y;
      event.dx = inEvent.motion.xrel;
      event.dy = inEvent.motion.yrel;
      event.buttonsHeld = inEvent.motion.state != 0;
      event.modifiers = HostModifiersFromSDL(inModState);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event.type = inEvent.type == SDL_MOUSEBUTTONDOWN ? HostEventType::kMouseDown : HostEventType::kMouseUp;
      event.x = inEvent.button.x;
      event.y = inEvent.button.y;
      event.button = ButtonOf(inEvent.button.button);
      event.clicks = inEvent.button.clicks;
      event.modifiers = HostModifiersFromSDL(inModState);
      break;
    case SDL_MOUSEWHEEL: {
      // With natural scrolling SDL marks the wheel as flipped and its values have the opposite
      // sign; the factor undoes that, so a flipped y of -1 becomes 1.
      const int32_t sign = inEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      event.type = HostEventType::kMouseWheel;
      event.x = inEvent.wheel.mouseX;
      event.y = inEvent.wheel.mouseY;
      event.wheelX = sign * inEvent.wheel.x;
      event.wheelY = sign * inEvent.wheel.y;
      event.modifiers = HostModifiersFromSDL(inModState);
      break;
    }
    case SDL_QUIT:
      event.type = HostEventType::kQuit;
      break;
    case SDL_DISPLAYEVENT:
      event.type = HostEventType::kDisplay;
      event.display = inEvent.display.display;
      event.displayChange = inEvent.display.event == SDL_DISPLAYEVENT_CONNECTED      ? kDisplayAdded
                            : inEvent.display.event == SDL_DISPLAYEVENT_DISCONNECTED ? kDisplayRemoved
                                                                                     : kDisplayChanged;
      break;
    // Types without a case, such as SDL_TEXTEDITING and the drop events, keep the record's initial
    // type but already carry their timestamp and window ID.
    default:
      break;
  }
  return event;
}

}  // namespace Halvorn
