// The version the player files (profile list, details, challenge high scores) and the saved games carry.
#pragma once

#include <cstdint>

namespace Fayn {

inline constexpr int32_t gSaveGameVersion = 197;

}  // namespace Fayn
