// The host desktop under the window layer: windows, focus, the display, the mouse and the event stream.
// The layer speaks only to this interface, so tests run on the fake backend without a display; the
// default backend is SDL2, started on first use (never from a static initialiser).
#pragma once

#include <cstdint>

#include "System/Win32Types.h"
#include "Window/HostEvent.h"

namespace Halvorn {

struct HostWindow;  // opaque to the layer
using HostWindowRef = HostWindow*;

// A titled window has a title bar and close box; a plain one is borderless.
enum class HostWindowKind { kPlain, kTitled };

struct HostWindowSpec {
  RECT content;  // content bounds in global screen pixels
  HostWindowKind kind = HostWindowKind::kPlain;
  bool resizable = false;
  bool topmost = false;
};

// What a handler answers for a host event. Only a failure ends the current pump early.
enum class HostStatus { kHandled, kNotHandled, kFailed };

class IHostBackend {
 public:
  virtual ~IHostBackend() = default;

  // Windows. A new window is hidden. Bounds are content bounds in global screen pixels.
  virtual HostWindowRef CreateHostWindow(const HostWindowSpec& inSpec) = 0;
  virtual void DestroyHostWindow(HostWindowRef inWindow) = 0;
  virtual bool IsHostWindowValid(HostWindowRef inWindow) = 0;
  virtual void SetHostWindowOwner(HostWindowRef inWindow, void* inOwner) = 0;
  virtual void* GetHostWindowOwner(HostWindowRef inWindow) = 0;
  virtual uint32_t GetHostWindowID(HostWindowRef inWindow) = 0;
  virtual HostWindowRef GetHostWindowFromID(uint32_t inID) = 0;
  virtual void ShowHostWindow(HostWindowRef inWindow, bool inShow) = 0;
  virtual bool IsHostWindowShown(HostWindowRef inWindow) = 0;
  virtual RECT GetContentBounds(HostWindowRef inWindow) = 0;
  virtual void SetContentBounds(HostWindowRef inWindow, const RECT& inBounds) = 0;
  virtual void SetHostWindowTitle(HostWindowRef inWindow, const char* inUTF8) = 0;
  virtual void CollapseHostWindow(HostWindowRef inWindow, bool inCollapse) = 0;
  virtual bool IsHostWindowCollapsed(HostWindowRef inWindow) = 0;
  // Asks the host to send an update (expose) event for the window.
  virtual bool InvalidateHostWindow(HostWindowRef inWindow, const RECT& inRect) = 0;

  // Focus: the window that receives the keyboard, or null.
  virtual bool FocusHostWindow(HostWindowRef inWindow) = 0;
  virtual HostWindowRef GetFocusHostWindow() = 0;

  // The display, the mouse and user settings.
  virtual RECT GetMainDisplayBounds() = 0;
  virtual bool GetGlobalMousePosition(POINT& outPoint) = 0;
  // Moves the pointer on the display; false when the host cannot.
  virtual bool SetGlobalMousePosition(const POINT& inPoint) = 0;
  virtual uint32_t GetDoubleClickTicks() = 0;  // in ticks of 1/60 s
  virtual int GetMouseButtonCount() = 0;
  virtual bool IsMiddleButtonEnabled() = 0;

  // The event stream: takes the next pending event without waiting; false when there is none.
  virtual bool PollHostEvent(HostEvent& outEvent) = 0;
  // Blocks until an event is pending or the time has passed.
  virtual void WaitForHostEvent(uint32_t inMilliseconds) = 0;
  // The host's millisecond count, the clock of event timestamps.
  virtual uint32_t GetHostTicks() = 0;
};

// The backend in use; the SDL2 backend is made on the first call when none was installed.
IHostBackend& GetHostBackend();
// True once a backend exists; callers on other threads use this to avoid starting the host.
bool HasHostBackend();
// Installs a backend (tests install the fake one); null returns to the lazily made SDL2 backend.
// The caller keeps ownership and must outlive its use.
void SetHostBackend(IHostBackend* inBackend);
// True on the thread that made or installed the backend: the only thread that may call the host.
bool IsHostThread();

}  // namespace Halvorn
