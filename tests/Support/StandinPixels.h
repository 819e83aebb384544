// Reading the stand-in tool's pictures in tests: a pixel's channels, and a recipe drawn on its own.
#pragma once

#include "StandinSet.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <cstdint>
#include <vector>

namespace Support {

inline int Red(uint32_t p) { return int(p >> 16 & 0xFF); }
inline int Green(uint32_t p) { return int(p >> 8 & 0xFF); }
inline int Blue(uint32_t p) { return int(p & 0xFF); }
inline int Alpha(uint32_t p) { return int(p >> 24); }

// The pixels of a w x h picture of one cel that theRecipe draws with theLabel, on a grey group colour.
inline std::vector<uint32_t> DrawRecipe(const char* theRecipe, const char* theLabel, int w, int h) {
  Standin::ArtRow aRow;
  aRow.mRecipe = theRecipe;
  aRow.mLabel = theLabel;
  Fayn::MemoryImage aPicture;
  Standin::DrawPicture(aPicture, w, h, aRow, 0xFF808080);
  return std::vector<uint32_t>(aPicture.GetBits(), aPicture.GetBits() + w * h);
}

}  // namespace Support
