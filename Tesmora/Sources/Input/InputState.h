// The layer's live input state, kept by the host event conversion and read by the keyboard functions:
// which host keys are down, the mouse buttons and accumulated movement, the modifier keys last seen and
// the click count of the last mouse event. Written on the main thread; other threads read it unlocked.
#pragma once

#include <cstdint>

#include "System/Win32Types.h"

namespace Halvorn {

struct MouseState {
  float x;        // accumulated horizontal movement
  float y;        // accumulated vertical movement
  int32_t wheel;  // accumulated wheel, 120 a step
  uint8_t primary;
  uint8_t secondary;
  uint8_t tertiary;
};

class CInputState {
 public:
  static uint8_t mKeyboardState[256];  // 1 while the host key is down
  static MouseState mMouseState;
  static uint32_t keyboardModifiers;  // modifier bits as the last modifiers-changed event saw them
  static int32_t mClickCount;

  static void GetKeyboardState(uint8_t outState[256]);
  // Copies the mouse state; with reset the accumulators start again at 0. Unless relative, the
  // movement fields hold the global mouse position and the wheel 0.
  static void GetMouseState(MouseState* outState, bool inRelative, bool inReset);
  static MouseState GetGlobalMouseState(bool inReset);
  static bool GetGlobalMousePoint(POINT* outPoint);
  static int32_t GetClickCount() { return mClickCount; }
  // The global mouse position comes from the window layer, which sits above this one: it installs its
  // reader with its host backend. Until then the position is the origin.
  using MousePointSource = BOOL (*)(LPPOINT);
  static void SetMousePointSource(MousePointSource inSource);
  // Back to the start-up state (tests).
  static void Reset();
};

void CWindowGetMouseState(MouseState* outState, bool inRelative, bool inReset);

}  // namespace Halvorn
