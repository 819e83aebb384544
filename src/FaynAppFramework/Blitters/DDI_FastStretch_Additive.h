// The stretched surface blit's additive blends: the additive blit's sums, with every value of exactly 0
// skipped (a tint of any alpha still writes the others).
#pragma once

#include "FaynAppFramework/Blitters/DDI_Additive.h"

#include <cstdint>

namespace Fayn::DDI {

template <typename Add>
struct StretchAdd {
  Add mAdd;
  bool Skips(uint32_t n) const { return n == 0; }
  uint32_t Blend(uint32_t d, uint32_t n) const { return mAdd.Blend(d, n); }
};

}  // namespace Fayn::DDI
