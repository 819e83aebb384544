// The host's key numbering on SDL2: SDL scancodes to host keys (0 to 127), SDL modifier state to the
// host modifier word, and the characters the current keyboard layout gives for a host key.
#pragma once

#include <cstdint>

namespace Halvorn {

// Bits of the host modifier word.
inline constexpr uint32_t kHostCommandKey = 0x0100;
inline constexpr uint32_t kHostShiftKey = 0x0200;
inline constexpr uint32_t kHostAlphaLock = 0x0400;
inline constexpr uint32_t kHostOptionKey = 0x0800;
inline constexpr uint32_t kHostControlKey = 0x1000;
inline constexpr uint32_t kHostRightShiftKey = 0x2000;
inline constexpr uint32_t kHostRightOptionKey = 0x4000;
inline constexpr uint32_t kHostRightControlKey = 0x8000;

// Host keys with a fixed meaning in the layer.
inline constexpr uint32_t kHostKeyCommand = 55;
inline constexpr uint32_t kHostKeyShift = 56;
inline constexpr uint32_t kHostKeyCapsLock = 57;
inline constexpr uint32_t kHostKeyOption = 58;
inline constexpr uint32_t kHostKeyControl = 59;
inline constexpr uint32_t kHostKeyRightShift = 60;
inline constexpr uint32_t kHostKeyRightOption = 61;
inline constexpr uint32_t kHostKeyRightControl = 62;

// The host key of an SDL scancode, -1 for a key the host numbering lacks.
int32_t SDLScancodeToHostKey(int inScancode);
// The SDL scancode of a host key, 0 (SDL_SCANCODE_UNKNOWN) when none.
int HostKeyToSDLScancode(uint32_t inHostKey);
// The modifier-word bit a modifier key stands for (Caps Lock: the lock bit), 0 for other keys.
uint32_t HostModifierBitOfKey(uint32_t inHostKey);
// The host modifier word of an SDL modifier state; left and right keys have their own bits, the
// Command bit stands for either GUI key.
uint32_t HostModifiersFromSDL(uint16_t inSDLModifiers);

// The control character the host gives a non-printing key (Return 0x0D, keypad Enter 0x03, arrows
// 0x1C to 0x1F, function keys 0x10, ...), 0 for printing keys.
uint8_t HostKeyControlCharacter(uint32_t inHostKey);

// The character (0 to 255) the current layout gives a host key with the given modifier bits (Shift,
// Caps Lock, Control apply); 0 when the key gives none. False when the layout cannot be read.
bool GetLayoutCharacter(uint32_t inHostKey, uint32_t inModifiers, uint8_t& outCharacter);

}  // namespace Halvorn
