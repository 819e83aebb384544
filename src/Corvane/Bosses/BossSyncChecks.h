// Reading a boss's saved record: a value that play could never have made marks the save as damaged. Every
// saved float and whole number goes through one of these, so that no later update, drawing or conversion
// to pixels runs out of range on a damaged record.
#pragma once

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Fayn {

// Positions, speeds, angles, scales, alphas and health: a saved float must be finite and within this of 0,
// so that it converts to an int of pixels and what play adds to it stays clear of the int range. Shots and
// parts that leave the playfield are dropped long before they get this far.
constexpr float kMaxSavedBossFloat = 1.0e6f;
// Timers, delays, counts, chances and whole-pixel places: within this of 0 either way. No fight lasts a day
// of updates, and 255 times it (an alpha's step) still fits an int.
constexpr int32_t kMaxSavedBossInt = 1 << 23;
// Update counts, which only grow: from 0, leaving room to count on for longer than any game is played.
constexpr int32_t kMaxSavedBossCount = 1 << 30;

// A float that must be finite and within kMaxSavedBossFloat; theWhat names the record in the error. A value
// refused is not kept: a boss whose load failed holds only values play can go on from (a restart reads its
// place).
inline void SyncBossFloat(DataSync& theSync, float& theValue, const char* theWhat = "Bad saved boss value") {
  float aValue = theValue;
  theSync.SyncFloat(aValue);
  if (theSync.GetReader() != nullptr && !(std::fabs(aValue) <= kMaxSavedBossFloat))
    throw DataReaderException(theWhat);
  theValue = aValue;
}

// The alpha of a piece that fades out and goes at 0 (a shell, a feather, a rock, a puff of steam): within
// 0..255, which also bounds how many updates its speeds act for.
inline void SyncBossAlpha(DataSync& theSync, float& theValue, const char* theWhat = "Bad saved boss value") {
  float aValue = theValue;
  theSync.SyncFloat(aValue);
  if (theSync.GetReader() != nullptr && !(aValue >= 0 && aValue <= 255)) throw DataReaderException(theWhat);
  theValue = aValue;
}

inline void SyncBossFloats(DataSync& theSync, std::initializer_list<float*> theValues,
                           const char* theWhat = "Bad saved boss value") {
  for (float* aValue : theValues) SyncBossFloat(theSync, *aValue, theWhat);
}

// A whole number that indexes art or a list, or counts within a range: outside [theMin, theMax] the save is
// damaged, and the value is not kept.
inline void SyncInRange(DataSync& theSync, int32_t& theValue, int32_t theMin, int32_t theMax,
                        const char* theWhat) {
  int32_t aValue = theValue;
  theSync.SyncLong(aValue);
  if (theSync.GetReader() != nullptr && (aValue < theMin || aValue > theMax))
    throw DataReaderException(theWhat);
  theValue = aValue;
}

// Timers, delays, counts, chances and places: within kMaxSavedBossInt either way.
inline void SyncBossInt(DataSync& theSync, int32_t& theValue, const char* theWhat = "Bad saved boss value") {
  SyncInRange(theSync, theValue, -kMaxSavedBossInt, kMaxSavedBossInt, theWhat);
}

inline void SyncBossInts(DataSync& theSync, std::initializer_list<int32_t*> theValues,
                         const char* theWhat = "Bad saved boss value") {
  for (int32_t* aValue : theValues) SyncBossInt(theSync, *aValue, theWhat);
}

// A count of updates: from 0 to kMaxSavedBossCount.
inline void SyncBossCount(DataSync& theSync, int32_t& theValue,
                          const char* theWhat = "Bad saved boss value") {
  SyncInRange(theSync, theValue, 0, kMaxSavedBossCount, theWhat);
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
