// Reading a boss's saved record: a value that play could never have made marks the save as damaged.
#pragma once

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>
#include <cstdint>

namespace Fayn {

// A float that must be finite; theWhat names the record in the error.
inline void SyncFiniteFloat(DataSync& theSync, float& theValue,
                            const char* theWhat = "Bad saved boss value") {
  theSync.SyncFloat(theValue);
  if (theSync.GetReader() != nullptr && !std::isfinite(theValue)) throw DataReaderException(theWhat);
}

// A whole number that indexes art or a list, or counts within a range: outside [theMin, theMax] the save is
// damaged.
inline void SyncInRange(DataSync& theSync, int32_t& theValue, int32_t theMin, int32_t theMax,
                        const char* theWhat) {
  theSync.SyncLong(theValue);
  if (theSync.GetReader() != nullptr && (theValue < theMin || theValue > theMax))
    throw DataReaderException(theWhat);
}

}  // namespace Fayn
