// Reading a boss's saved record: a value that play could never have made marks the save as damaged.
#pragma once

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>
#include <cstdint>
#include <vector>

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

// A list of records, each syncing itself: its count first, read as at most 100000 and no more than the
// bytes left could hold.
template <typename T>
void SyncRecordList(DataSync& theSync, std::vector<T>& theList) {
  if (theSync.GetReader() == nullptr) {
    theSync.GetWriter()->WriteLong(uint32_t(theList.size()));
    for (T& anItem : theList) anItem.SyncState(theSync);
    return;
  }
  theList.clear();
  const int aCount = DataSync_ReadCount(theSync, true);
  if (uint64_t(aCount) > theSync.GetReader()->GetBytesLeft()) throw DataReaderException("Bad saved count");
  for (int i = 0; i < aCount; ++i) theList.emplace_back().SyncState(theSync);
}

}  // namespace Fayn
