// Keys as widgets receive them: Win32 virtual-key codes. Only the codes the shell's input handling names
// are listed; any other code passes through as its number.
#pragma once

namespace Fayn {

enum KeyCode {
  KEYCODE_UNKNOWN = 0x00,
  KEYCODE_BACK = 0x08,
  KEYCODE_TAB = 0x09,
  KEYCODE_RETURN = 0x0D,
  KEYCODE_SHIFT = 0x10,
  KEYCODE_CONTROL = 0x11,
  KEYCODE_MENU = 0x12,  // Alt
  KEYCODE_PAUSE = 0x13,
  KEYCODE_ESCAPE = 0x1B,
  KEYCODE_SPACE = 0x20,
  KEYCODE_LEFT = 0x25,
  KEYCODE_UP = 0x26,
  KEYCODE_RIGHT = 0x27,
  KEYCODE_DOWN = 0x28,
  KEYCODE_F1 = 0x70,
  // Keys 0 to 254 have held-state flags in the widget manager.
  KEYCODE_COUNT = 0xFF
};

}  // namespace Fayn
