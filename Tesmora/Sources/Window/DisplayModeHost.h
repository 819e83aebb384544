// The host's full-screen service: the main display's modes, full screen for a window, the system UI
// around it and window borders. The default host is SDL2, whose desktop full screen covers the display
// without switching its real mode; tests install their own.
#pragma once

#include <cstdint>

#include "Window/HostBackend.h"

namespace Halvorn {

struct HostDisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 0;
  int32_t refresh = 0;
};

class IDisplayModeHost {
 public:
  virtual ~IDisplayModeHost() = default;
  // The main display's mode now; false when the host cannot tell.
  virtual bool GetCurrentMode(HostDisplayMode& outMode) = 0;
  // The main display's mode that best matches; the request itself when the host knows none better.
  virtual HostDisplayMode FindBestMode(int32_t inDepth, int32_t inWidth, int32_t inHeight) = 0;
  // Puts the display in the mode with the window (may be null) covering it; 0 on success, else the
  // host's refusal.
  virtual int32_t EnterFullScreen(HostWindowRef inWindow, const HostDisplayMode& inMode) = 0;
  // Back to the desktop in the saved mode.
  virtual void LeaveFullScreen(HostWindowRef inWindow, const HostDisplayMode& inSaved) = 0;
  // Hides or shows the desktop's own bars (menu bar, panels) where the host can.
  virtual void SetSystemUIHidden(bool inHidden) = 0;
  virtual void SetBorderless(HostWindowRef inWindow, bool inBorderless) = 0;
};

IDisplayModeHost& GetDisplayModeHost();
// Installs a full-screen host (tests); null returns to the SDL2 one. The caller keeps ownership.
void SetDisplayModeHost(IDisplayModeHost* inHost);

}  // namespace Halvorn
