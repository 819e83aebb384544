#include "Threads/SyncObject.h"

#include "System/LastError.h"
#include "System/HostAssert.h"
#include "System/WinError.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <memory>

namespace Halvorn {

namespace {

// The process's named synchronisation objects.
struct NamedObjects {
  std::mutex mLock;
  std::map<std::string, CSyncObject*> mObjects;
};

NamedObjects& Named() {
  static NamedObjects* sNamed = new NamedObjects;  // never destroyed: objects may outlive static destructors
  return *sNamed;
}

// Pairs for timed and multiple waits. Each pair is allocated once and keeps its address for the life of
// the process, so the pool may grow while pairs are in use.
struct WaiterPool {
  std::mutex mLock;
  std::vector<std::unique_ptr<mutex_cond_t>> mPairs;  // the first mFree entries are free
  size_t mFree = 0;
};

WaiterPool& Pool() {
  static WaiterPool* sPool = new WaiterPool;
  return *sPool;
}

constexpr size_t kPoolGrowth = 16;

mutex_cond_t* BorrowPair() {
  WaiterPool& pool = Pool();
  std::lock_guard<std::mutex> guard(pool.mLock);
  if (pool.mFree == 0) {
    // Every pair is in use (or none exists yet): add a batch in front of the used ones.
    std::vector<std::unique_ptr<mutex_cond_t>> grown;
    grown.reserve(pool.mPairs.size() + kPoolGrowth);
    for (size_t i = 0; i < kPoolGrowth; ++i) {
      auto pair = std::make_unique<mutex_cond_t>();
      int res = pthread_mutex_init(&pair->mutex, nullptr);
      HALVORN_ASSERT(res == 0);
      pthread_condattr_t attr;
      pthread_condattr_init(&attr);
      pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
      res = pthread_cond_init(&pair->cond, &attr);
      pthread_condattr_destroy(&attr);
      HALVORN_ASSERT(res == 0);
      grown.push_back(std::move(pair));
    }
    for (auto& used : pool.mPairs) grown.push_back(std::move(used));
    pool.mPairs = std::move(grown);
    pool.mFree = kPoolGrowth;
  }
  --pool.mFree;
  return pool.mPairs[pool.mFree].get();
}

void ReturnPair(mutex_cond_t* inPair) {
  WaiterPool& pool = Pool();
  std::lock_guard<std::mutex> guard(pool.mLock);
  // The pair goes into the first used slot; the pair that was there moves to where this one was taken
  // from, so the free entries stay in front.
  for (size_t i = pool.mFree; i < pool.mPairs.size(); ++i) {
    if (pool.mPairs[i].get() == inPair) {
      std::swap(pool.mPairs[i], pool.mPairs[pool.mFree]);
      ++pool.mFree;
      return;
    }
  }
}

// The pair a thread keeps between its timed or multiple waits. A thread is in one wait at a time, so after
// its first such wait it needs the shared pool (and its lock, which every waiting thread would contend
// for) no more; the pair goes back to the pool when the thread ends.
struct ThreadPair {
  mutex_cond_t* mPair = nullptr;
  ~ThreadPair() {
    if (mPair) ReturnPair(mPair);
  }
};

thread_local ThreadPair tPair;

mutex_cond_t* ThreadsPair() {
  if (!tPair.mPair) tPair.mPair = BorrowPair();
  return tPair.mPair;
}

struct WaitRecord {
  CSyncObject* mObject;
  bool mTaken;
};

// One pass over the records not yet taken, in index order, taking what can be taken now; a wait-any
// pass ends at the first object taken. Returns whether the wait is satisfied.
bool TakePass(WaitRecord* records, DWORD inCount, BOOL inWaitAll, DWORD& ioMissing) {
  bool takenThisPass = false;
  for (DWORD i = 0; i < inCount; ++i) {
    if (records[i].mTaken) continue;
    if (records[i].mObject->Aquire()) {
      records[i].mTaken = true;
      --ioMissing;
      takenThisPass = true;
      if (!inWaitAll) break;
    }
  }
  return inWaitAll ? ioMissing == 0 : takenThisPass;
}

// Gives back what a failed wait-all took while it waited for the rest.
void GiveBack(WaitRecord* records, DWORD inCount) {
  for (DWORD i = 0; i < inCount; ++i) {
    if (records[i].mTaken) records[i].mObject->Signal();
  }
}

DWORD SatisfiedResult(const WaitRecord* records, DWORD inCount, BOOL inWaitAll) {
  for (DWORD i = 0; i < inCount; ++i) {
    if (records[i].mTaken && records[i].mObject->TookAbandoned()) return WAIT_ABANDONED_0 + i;
    if (records[i].mTaken && !inWaitAll) return WAIT_OBJECT_0 + i;
  }
  return WAIT_OBJECT_0;
}

DWORD WaitOnRecords(WaitRecord* records, DWORD inCount, BOOL inWaitAll, DWORD inMilliseconds,
                    DWORD inMissing);

}  // namespace

size_t WaiterPoolSize() {
  WaiterPool& pool = Pool();
  std::lock_guard<std::mutex> guard(pool.mLock);
  return pool.mPairs.size();
}

CSyncObject::CSyncObject(const char* inName, KernelObjectKind inKind)
    : CKernelObject(inKind), mName(inName ? inName : "") {}

void CSyncObject::EnterName() {
  if (!mName.empty()) {
    NamedObjects& named = Named();
    std::lock_guard<std::mutex> guard(named.mLock);
    named.mObjects.emplace(mName, this);  // an earlier object keeps the name
  }
}

CSyncObject::~CSyncObject() {
  if (!mName.empty()) {
    NamedObjects& named = Named();
    std::lock_guard<std::mutex> guard(named.mLock);
    named.mObjects.erase(mName);
  }
}

CSyncObject* CSyncObject::RetainNamed(const std::string& inName) {
  NamedObjects& named = Named();
  std::lock_guard<std::mutex> guard(named.mLock);
  auto it = named.mObjects.find(inName);
  return it != named.mObjects.end() && it->second->RetainIfAlive() ? it->second : nullptr;
}

void CSyncObject::Signal() {
  if (GetKind() == KernelObjectKind::kAutoResetEvent) {
    static_cast<CEvent*>(this)->SetAndWake();
    return;
  }
  // Signalling may release the last reference a held mutex keeps on itself, and a woken waiter may
  // close the last handle at once; stay alive until done.
  Retain();
  SignalSelf();
  WakeWaiters();
  Release();
}

void CSyncObject::WakeWaiters() {
  // The pairs are woken outside the waiter lock, so a woken wait that unregisters does not block on it.
  // Pairs are never freed; one whose wait ended meanwhile gets a spurious wake-up, which every wait
  // tolerates.
  constexpr size_t kInline = 8;
  mutex_cond_t* inlinePairs[kInline];
  std::vector<mutex_cond_t*> manyPairs;
  mutex_cond_t** pairs = inlinePairs;
  size_t count = 0;
  {
    std::lock_guard<std::mutex> guard(mWaiterLock);
    count = mWaiters.size();
    if (count > kInline) {
      manyPairs = mWaiters;
      pairs = manyPairs.data();
    } else {
      std::copy(mWaiters.begin(), mWaiters.end(), inlinePairs);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    // Passing through the waiter's mutex orders this after its check of the object; the signal comes
    // after the unlock so the woken waiter does not block on the mutex again at once.
    pthread_mutex_lock(&pairs[i]->mutex);
    pthread_mutex_unlock(&pairs[i]->mutex);
    pthread_cond_signal(&pairs[i]->cond);
  }
}

void CSyncObject::Add(mutex_cond_t* inPair) {
  std::lock_guard<std::mutex> guard(mWaiterLock);
  mWaiters.push_back(inPair);
  mPoolWaiters.fetch_add(1, std::memory_order_relaxed);
}

void CSyncObject::Remove(mutex_cond_t* inPair) {
  std::lock_guard<std::mutex> guard(mWaiterLock);
  for (auto it = mWaiters.begin(); it != mWaiters.end(); ++it) {
    if (*it == inPair) {
      mWaiters.erase(it);
      mPoolWaiters.fetch_sub(1, std::memory_order_relaxed);
      return;
    }
  }
}

DWORD CSyncObject::Wait() {
  HANDLE self = AsHandle();
  return WaitForObjects(1, &self, TRUE, INFINITE);
}

DWORD CSyncObject::WaitForObjects(DWORD inCount, const HANDLE* inObjects, BOOL inWaitAll,
                                  DWORD inMilliseconds, BOOL) {
  if (inCount > MAXIMUM_WAIT_OBJECTS || (inCount > 0 && !inObjects) || (inCount == 0 && !inWaitAll)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  WaitRecord records[MAXIMUM_WAIT_OBJECTS];
  for (DWORD i = 0; i < inCount; ++i) {
    records[i].mObject = FromHandle(inObjects[i]);
    records[i].mTaken = false;
    if (!records[i].mObject) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
  }
  if (inCount == 0) return WAIT_OBJECT_0;
  // What can be taken at once is taken without the pool, the registration or a reference of the wait's
  // own: the call does not block, and the caller's handles keep the objects alive meanwhile.
  DWORD missing = inCount;
  if (TakePass(records, inCount, inWaitAll, missing)) return SatisfiedResult(records, inCount, inWaitAll);
  if (inMilliseconds == 0) {
    GiveBack(records, inCount);
    return WAIT_TIMEOUT;
  }
  // Closing a handle while another thread waits on it must not free the object under the wait. The
  // references are dropped by a destructor, so a thread cancelled in the wait drops them too.
  struct Retained {
    WaitRecord* mRecords;
    DWORD mCount;
    ~Retained() {
      for (DWORD i = 0; i < mCount; ++i) mRecords[i].mObject->Release();
    }
  };
  for (DWORD i = 0; i < inCount; ++i) records[i].mObject->Retain();
  Retained retained{records, inCount};
  return WaitOnRecords(records, inCount, inWaitAll, inMilliseconds, missing);
}

namespace {

DWORD WaitOnRecords(WaitRecord* records, DWORD inCount, BOOL inWaitAll, DWORD inMilliseconds,
                    DWORD inMissing) {
  timespec deadline{};
  if (inMilliseconds != INFINITE) {
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += inMilliseconds / 1000;
    deadline.tv_nsec += static_cast<long>(inMilliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec > 999999999L) {
      deadline.tv_sec += 1;
      deadline.tv_nsec -= 1000000000L;
    }
  }

  // Unlocks and unregisters the pair however the wait ends, also when the thread is cancelled inside the
  // condition wait (which unwinds with the pair's mutex held).
  struct PairGuard {
    WaitRecord* mRecords;
    DWORD mCount;
    mutex_cond_t* mPair;
    bool mLocked = false;
    ~PairGuard() {
      if (mLocked) pthread_mutex_unlock(&mPair->mutex);
      for (DWORD i = 0; i < mCount; ++i) mRecords[i].mObject->Remove(mPair);
    }
  };

  mutex_cond_t* pair = ThreadsPair();
  int error = 0;
  {
    PairGuard guard{records, inCount, pair};
    for (DWORD i = 0; i < inCount; ++i) records[i].mObject->Add(pair);

    pthread_mutex_lock(&pair->mutex);
    guard.mLocked = true;
    DWORD missing = inMissing;
    // Objects taken before registering stay taken; a signal that came since is seen by this pass.
    while (!TakePass(records, inCount, inWaitAll, missing)) {
      error = inMilliseconds == INFINITE ? pthread_cond_wait(&pair->cond, &pair->mutex)
                                         : pthread_cond_timedwait(&pair->cond, &pair->mutex, &deadline);
      if (error != 0) break;
    }
  }

  if (error != 0) {
    GiveBack(records, inCount);
    return error == ETIMEDOUT ? WAIT_TIMEOUT : WAIT_FAILED;
  }
  return SatisfiedResult(records, inCount, inWaitAll);
}

}  // namespace

}  // namespace Halvorn
