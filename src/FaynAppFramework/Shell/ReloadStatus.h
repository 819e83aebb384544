// What the developer reload shows while it runs: the step, the item count of the kind being reloaded and
// the progress. The reload thread writes them and the main thread draws them, so they are exchanged under
// a lock of their own; the counts of items to do and done stay on the reload thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Fayn {

class ReloadStatus {
 public:
  struct Snapshot {
    std::string mState;
    std::string mDetail;
    float mProgress = 0.0f;
  };

  // No step, no detail, progress 0.
  void Reset();
  void SetState(const std::string& theState);
  void SetDetail(const std::string& theDetail);
  Snapshot Get() const;

 private:
  friend class ReloadCounter;
  mutable std::mutex mLock;
  Snapshot mShown;
};

// The reload thread's counts: items of each kind to reload and reloaded so far, and all of them.
class ReloadCounter {
 public:
  void Count(const std::string& theKind);
  // Before an item of theKind is reloaded: shows "Loading <kind>s...", "<kind> <done> of <total>" and the
  // share of all items done, then counts the item done. The bar never reaches the end.
  void Step(const std::string& theKind, ReloadStatus& theStatus);
  int32_t Total() const { return mTotal; }

 private:
  std::map<std::string, int32_t> mKindTotal;
  std::map<std::string, int32_t> mKindDone;
  int32_t mTotal = 0;
  int32_t mDone = 0;
};

}  // namespace Fayn
