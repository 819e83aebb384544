// The layer's own record of a host event. A backend turns its host's events into these, so everything
// above the backend (the message conversion, the pump, the tests on the fake backend) is free of the host
// library. Only the fields of the event's type are meaningful; the rest stay at their defaults.
#pragma once

#include <cstdint>

namespace Halvorn {

enum class HostEventType : uint8_t {
  kOther,  // an event the layer makes no message of; it may still name a window
  kWindow,
  kKeyDown,
  kKeyUp,
  kText,
  kMouseMotion,
  kMouseDown,
  kMouseUp,
  kMouseWheel,
  kQuit,
  kDisplay,  // a display was added, removed or changed; names no window
};

// What happened to a window (kWindow events).
enum class HostWindowChange : uint8_t {
  kOther,  // pointer crossings, maximising and the like
  kShown,
  kHidden,
  kExposed,
  kMoved,
  kResized,      // by the user; a size-changed event follows
  kSizeChanged,  // by the user or the program
  kMinimized,
  kRestored,
  kFocusGained,
  kFocusLost,
  kClose,
};

enum class HostMouseButton : uint8_t { kOther, kLeft, kMiddle, kRight };

inline constexpr int kHostEventTextBytes = 32;

struct HostEvent {
  HostEventType type = HostEventType::kOther;
  uint32_t timestamp = 0;  // host milliseconds, as IHostBackend::GetHostTicks counts them
  uint32_t windowID = 0;   // the host window the event names, 0 for none

  HostWindowChange change = HostWindowChange::kOther;

  // Keys: the host key (-1 for a key the host numbering lacks) and the host modifier word after the event
  // (a modifier key's own bit is set as it goes down and clear as it comes up). Mouse events carry the
  // modifier word at the time they were taken from the host.
  int32_t hostKey = -1;
  bool repeat = false;
  uint32_t modifiers = 0;

  char text[kHostEventTextBytes] = {};  // kText: UTF-8, terminated

  // Mouse: the position relative to the window's content, the motion since the last motion event, whether
  // any button was held during a motion, the button and click count of a press, the wheel's steps (the
  // host's "natural" direction already undone).
  int32_t x = 0;
  int32_t y = 0;
  int32_t dx = 0;
  int32_t dy = 0;
  bool buttonsHeld = false;
  HostMouseButton button = HostMouseButton::kOther;
  uint8_t clicks = 0;
  int32_t wheelX = 0;
  int32_t wheelY = 0;

  // kDisplay: the host's index of the display and what happened to it (the display notices' flags,
  // Window/DisplayReconfiguration.h).
  uint32_t display = 0;
  uint32_t displayChange = 0;
};

}  // namespace Halvorn
