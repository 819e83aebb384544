// Counts and values read from a saved game are hostile. A count is taken only when it is within the
// stream's cap and that many elements of theBytes each fit in what remains (a file reader cannot tell what
// remains; its reads fail at the end of the data, and elements are then made one at a time). Positions,
// angles and speeds stay well inside what truncation and the turning loops handle; counters the game steps
// every update stay far from overflowing (a billion updates is about four months of play).
#pragma once

#include "OmbLib/DataReader.h"
#include "OmbLib/DataSync.h"

#include <cmath>
#include <cstdint>

namespace Fayn {

constexpr float kMaxSavedMagnitude = 100000.0f;
constexpr int32_t kMaxSavedCounter = 1000000000;

inline bool SavedFloatFits(float theValue) {
  return std::isfinite(theValue) && std::fabs(theValue) <= kMaxSavedMagnitude;
}

inline bool SavedCountFits(const DataSync& theSync, int64_t theCount, uint32_t theBytes) {
  if (theCount < 0 || theCount > DataSync::kMaxVectorCount) return false;
  const DataReader* aReader = theSync.GetReader();
  if (aReader == nullptr || (aReader->mMemoryHandle == nullptr && aReader->mFileHandle != nullptr))
    return true;
  const uint64_t aNeeded = static_cast<uint64_t>(theCount) * theBytes;
  return aNeeded <= aReader->mMemoryLength - aReader->mMemoryPosition;
}

}  // namespace Fayn
