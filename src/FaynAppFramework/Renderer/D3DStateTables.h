// The registered device states and their defaults, as the state cache builds them.
#pragma once

#include <cstdint>

namespace Fayn::D3DStateTables {

struct RenderStateRow {
  uint32_t mNumber;
  const char* mName;
  uint32_t mDefault;  // a float's bit pattern when mIsFloat
  bool mIsFloat;
  bool mHasContextDefault;
  uint32_t mContextDefault;
};

// The 102 registered render states, by number.
extern const RenderStateRow kRenderStates[];
extern const int kRenderStateCount;

}  // namespace Fayn::D3DStateTables
