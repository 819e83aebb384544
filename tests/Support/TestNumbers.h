// Numbers several test files compare against, written once so that the files can share a compile unit.
#pragma once

#include <cstdint>

namespace TestSupport {

// Pi and half pi as the game's float angles are written.
inline constexpr float kPi = 3.14159265f;
inline constexpr float kHalfPi = 1.5707963f;
// Opaque white as a 32-bit colour word, in the double the recording devices note colours in.
inline constexpr double kWhite = double(0xFFFFFFFFu);
// Opaque black as a 32-bit colour word.
inline constexpr uint32_t kBlack = 0xFF000000u;

}  // namespace TestSupport
