// Reading the stand-in tool's pictures in tests: a pixel's channels, a recipe drawn on its own, and the
// project's art table.
#pragma once

#include "StandinSet.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <cstdint>
#include <string>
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

// The rows of the project's own art table, data/standin-art.txt; false, with theError, when it cannot be
// read or parsed.
inline bool ReadProjectArtTable(std::vector<Standin::ArtRow>& theRows, std::string& theError) {
  const std::string aPath = std::string(PELLACORD_SOURCE_DIR) + "/data/standin-art.txt";
  std::string aText;
  if (!Standin::ReadText(aPath, aText)) {
    theError = "cannot read " + aPath;
    return false;
  }
  return Standin::ReadArtTable(aText, theRows, theError);
}

}  // namespace Support
