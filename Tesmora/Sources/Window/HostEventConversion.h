// Host events into queue messages. Every window hands the host events meant for it (and, as an
// application handler, those meant for no window of its own) to these conversions; each accepted event
// becomes one message record for the window, is offered to the keyboard or mouse hook and, unless a hook
// swallows it, appended to the back of the main queue. The input state the keyboard functions read is
// kept up to date on the way. Main thread only.
#pragma once

#include <cstdint>

#include "Window/MessageTypes.h"
#include "Window/HostBackend.h"
#include "Window/HostEvent.h"

namespace Halvorn {

class CWindow;

// Kinds of the host's keyboard events.
enum HostKeyEventKind : uint32_t {
  kHostKeyDown = 1,
  kHostKeyRepeat = 2,
  kHostKeyUp = 3,
  kHostModifiersChanged = 4,
};

// A button down this soon after the window gained the focus is the click that activated it.
inline constexpr uint32_t kActivationClickMilliseconds = 500;

class CHostEvents {
 public:
  // The window's own events (those naming its host window).
  static HostStatus HandleWindowEvent(CWindow& inWindow, const HostEvent& inEvent);
  // Events offered to every window as the application's handler: those naming no window of the layer.
  static HostStatus HandleApplicationEvent(CWindow& inWindow, const HostEvent& inEvent);

  // The single conversions; a non-zero result means not handled and no message. Each starts from the
  // record the common start made.
  static void GetMousePointAndTimeofMessage(CWindow& inWindow, const HostEvent* inEvent, tagMSG& outMsg);
  static int32_t ConvertWindowEventToMSG(CWindow& inWindow, const HostEvent& inEvent, tagMSG& ioMsg);
  static int32_t ConvertMouseEventToMSG(CWindow& inWindow, const HostEvent& inEvent, tagMSG& ioMsg);
  static int32_t ConvertKeyboardEventToMSG(uint32_t inKind, uint32_t inHostKey, uint8_t inCharacter,
                                           uint32_t inModifiers, tagMSG& ioMsg);
  // The modifiers-changed step: converts every modifier key whose bit changed; the record keeps the last.
  static void ConvertModifierKeys(uint32_t inModifiers, tagMSG& ioMsg);
  // True when the event names this window and its position lies inside the window's frame.
  static bool FindWindowFromEvent(CWindow& inWindow, const HostEvent& inEvent);

  // Forgets pending activation clicks and key characters (tests).
  static void Reset();
};

}  // namespace Halvorn
