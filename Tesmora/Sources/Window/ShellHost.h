// The few host services the application shell needs beyond the Win32 calls: the main display's size, the
// height by which a window's screen coordinates include its title bar, showing and hiding the host
// pointer, the host tick, desktop full screen of the main window, centring and raising it.
#pragma once

#include "System/Win32Types.h"

#include <cstdint>

namespace Halvorn {

// The main display's size in pixels; false (sizes untouched) when the host cannot say.
bool GetMainDisplaySize(int32_t& outWidth, int32_t& outHeight);
// 22 for a window with a title bar (its screen coordinates include the bar), 0 otherwise or for no window.
int32_t GetTitleBarOffset(HWND inWindow);
// Shows the pointer with the current cursor, or hides it.
void ShowHostPointer();
void HideHostPointer();
// Monotonic time in sixtieths of a second.
uint32_t GetHostTickCount();
// Presentation modes: mode 0 is normal (the window leaves full screen), any other mode puts the window
// into desktop full screen. The display mode never changes.
void SetHostPresentationMode(HWND inWindow, uint32_t inMode, uint32_t inOptions);
constexpr uint32_t kUIModeAllHidden = 3;
constexpr uint32_t kUIOptionAllowSwitch = 0;
constexpr uint32_t kUIOptionDisableProcessSwitch = 8;
// Centres the window on the main display.
void CentreWindowOnMainDisplay(HWND inWindow);
// Raises the window and gives it the focus.
void BringWindowToFront(HWND inWindow);
// The modifiers held now: the GUI key is 0x100, Alt 0x800.
uint32_t GetHostKeyModifiers();
inline constexpr uint32_t kHostModifierCommand = 0x100;
inline constexpr uint32_t kHostModifierOption = 0x800;

}  // namespace Halvorn
