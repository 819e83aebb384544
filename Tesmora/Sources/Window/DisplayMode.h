// Switching between the desktop and full screen (ChangeDisplaySettingsA). Full screen covers the main
// display with the front window, borderless; leaving it gives the window back its title bar and a
// 700 x 700 frame at (100, 100). Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "Window/DisplayModeHost.h"
#include "Window/WindowTypes.h"

#define CDS_UPDATEREGISTRY 0x00000001u
#define CDS_TEST 0x00000002u
#define CDS_FULLSCREEN 0x00000004u
#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_RESTART 1
#define DISP_CHANGE_FAILED (-1)

namespace Halvorn {

class CWindow;

class CModule {
 public:
  // Enters full screen; 0 on success (also when already in full screen), else the host's refusal, with
  // the display, the window and the state left as they were.
  static int32_t BeginFScreen(int32_t inWidth, int32_t inHeight, int32_t inDepth);
  // Leaves full screen; false when the display was not in full screen.
  static bool endFScreen();

  static bool IsFullScreen() { return mFullScreen; }
  // The size the program asked for while in full screen: the logical size of the display it draws on.
  static bool GetFullScreenSize(int32_t& outWidth, int32_t& outHeight);
  // The window full screen acts on: the focused window of the layer, else the newest shown one, else
  // the newest; null without windows.
  static CWindow* GetFrontWindow();

  static bool mFullScreen;
  static std::optional<HostDisplayMode> mPrevDisplayMode;

 private:
  static HostDisplayMode mRequestedMode;
};

}  // namespace Halvorn

LONG ChangeDisplaySettingsA(LPDEVMODEA lpDevMode, DWORD dwFlags);
// There is one display mode list: the current mode. Clears the record but for its size and fails.
BOOL EnumDisplaySettingsA(LPCSTR lpszDeviceName, DWORD iModeNum, LPDEVMODEA lpDevMode);
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
