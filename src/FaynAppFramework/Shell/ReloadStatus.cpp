/*
 * Passes reload progress between threads: writers change one snapshot under the status's mutex,
 * and Get returns a copy that stays usable after the lock is gone. Count calls belong before the
 * first Step, since a later one changes the totals midway.
 */
#include "FaynAppFramework/Shell/ReloadStatus.h"

#include "FaynAppFramework/Foundation/Common.h"

namespace Fayn {

void ReloadStatus::Reset() {
  std::lock_guard<std::mutex> aLock(mLock);
  mShown = Snapshot();
}

void ReloadStatus::SetState(const std::string& theState) {
  std::lock_guard<std::mutex> aLock(mLock);
  mShown.mState = theState;
}

void ReloadStatus::SetDetail(const std::string& theDetail) {
  std::lock_guard<std::mutex> aLock(mLock);
  mShown.mDetail = theDetail;
}

ReloadStatus::Snapshot ReloadStatus::Get() const {
  std::lock_guard<std::mutex> aLock(mLock);
  return mShown;
}

void ReloadCounter::Count(const std::string& theKind) {
  ++mKindTotal[theKind];
  ++mTotal;
}

void ReloadCounter::Step(const std::string& theKind, ReloadStatus& theStatus) {
  int32_t& aKindDone = mKindDone[theKind];
  const int32_t aKindTotal = mKindTotal[theKind];
  {
    // One lock spans all three fields, so a reader never sees two steps mixed; SetState here would
    // lock the same non-recursive mutex again.
    std::lock_guard<std::mutex> aLock(theStatus.mLock);
    theStatus.mShown.mState = StrFormat("Loading %ss...", theKind.c_str());
    theStatus.mShown.mDetail = StrFormat("%s %d of %d", theKind.c_str(), aKindDone, aKindTotal);
    // With 4 items the shares run 0, 0.25, 0.5, 0.75.
    theStatus.mShown.mProgress = mTotal > 0 ? static_cast<float>(mDone) / static_cast<float>(mTotal) : 0.0f;
  }
  ++mDone;
  ++aKindDone;
}

}  // namespace Fayn
