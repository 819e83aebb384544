/*
 * Keeps one waiting result per operation name and hands it out once: FailNextDSoundCall stores it,
 * TakeDSoundFailure removes it. gFailureLock guards the map, and gPending is set to the map's size
 * after each change.
 */
#include "Veltrix/DSoundFailures.h"

#include "Veltrix/DirectSound.h"

#include <map>
#include <mutex>

namespace Veltrix {

namespace {
std::mutex gFailureLock;
std::map<std::string, HRESULT>& Failures() {
  static std::map<std::string, HRESULT> sFailures;
  return sFailures;
}
// Read without the lock first: the mixer's users call these on every play, and tests are rare.
std::atomic<int> gPending{0};
}  // namespace

void FailNextDSoundCall(const std::string& theOperation, HRESULT theResult) {
  std::lock_guard<std::mutex> aLock(gFailureLock);
  // A second request for the same name overwrites the first, so the size stays 1.
  Failures()[theOperation] = theResult;
  gPending = static_cast<int>(Failures().size());
}

void ClearDSoundFailures() {
  std::lock_guard<std::mutex> aLock(gFailureLock);
  Failures().clear();
  gPending = 0;
}

bool TakeDSoundFailure(const char* theOperation, HRESULT* theResult) {
  // Relaxed order is enough, since the map is only read under the lock.
  if (gPending.load(std::memory_order_relaxed) == 0) return false;
  std::lock_guard<std::mutex> aLock(gFailureLock);
  auto aIt = Failures().find(theOperation);
  if (aIt == Failures().end()) return false;
  *theResult = aIt->second;
  Failures().erase(aIt);
  gPending = static_cast<int>(Failures().size());
  return true;
}

}  // namespace Veltrix
