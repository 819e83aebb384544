// A fixed 128-bit digest of a file's bytes: the stamp that ties a font cache file to the exact content of
// the descriptor it was made from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Fayn {

using FontStamp = std::array<uint8_t, 16>;

// 128-bit FNV-1a, bytes in order; the result little-endian.
FontStamp MakeFontStamp(const uint8_t* theBytes, size_t theCount);

}  // namespace Fayn
