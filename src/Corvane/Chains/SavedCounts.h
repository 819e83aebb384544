// Counts read from a saved game are hostile: a count is taken only when it is within the stream's cap and
// that many elements of theBytes each fit in what remains. A file reader cannot tell what remains; its
// reads fail at the end of the data, and elements are then made one at a time.
#pragma once

#include "OmbLib/DataReader.h"
#include "OmbLib/DataSync.h"

#include <cstdint>

namespace Fayn {

inline bool SavedCountFits(const DataSync& theSync, int64_t theCount, uint32_t theBytes) {
  if (theCount < 0 || theCount > DataSync::kMaxVectorCount) return false;
  const DataReader* aReader = theSync.GetReader();
  if (aReader == nullptr || (aReader->mMemoryHandle == nullptr && aReader->mFileHandle != nullptr))
    return true;
  const uint64_t aNeeded = static_cast<uint64_t>(theCount) * theBytes;
  return aNeeded <= aReader->mMemoryLength - aReader->mMemoryPosition;
}

}  // namespace Fayn
