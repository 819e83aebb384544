#include "Threads/HostThreadId.h"
#include "Threads/SyncObject.h"

#include <algorithm>

namespace Halvorn {

namespace {

// The mutexes the calling thread holds; whatever it still holds when it ends is abandoned.
struct HeldMutexes {
  std::vector<CMutex*> mHeld;
  ~HeldMutexes() {
    while (!mHeld.empty()) {
      CMutex* m = mHeld.back();
      mHeld.pop_back();
      m->Abandon();
    }
  }
};

thread_local HeldMutexes tHeld;

}  // namespace

// ---- Auto-reset event

DWORD CEvent::Wait() {
  // Dropped after the lock (destroyed last), also when the thread is cancelled in the wait.
  struct Held {
    CEvent* mEvent = nullptr;
    ~Held() {
      if (mEvent) mEvent->Release();
    }
  } held;
  std::unique_lock<std::mutex> lock(mLock);
  if (!mSet) {
    // Only a wait that blocks takes a reference of its own, so that closing the last handle meanwhile
    // cannot free the event under it; a set event is taken on the caller's reference.
    Retain();
    held.mEvent = this;
    struct Sleeping {
      uint32_t& mCount;
      explicit Sleeping(uint32_t& ioCount) : mCount(ioCount) { ++mCount; }
      ~Sleeping() { --mCount; }
    } sleeping(mSleepers);
    mCond.wait(lock, [this] { return mSet; });
  }
  mSet = false;
  return WAIT_OBJECT_0;
}

bool CEvent::Aquire() {
  std::lock_guard<std::mutex> guard(mLock);
  const bool was = mSet;
  mSet = false;
  return was;
}

void CEvent::SignalSelf() {
  {
    std::lock_guard<std::mutex> guard(mLock);
    mSet = true;
  }
  mCond.notify_one();
}

void CEvent::SetAndWake() {
  bool sleepers = false;
  bool poolWaiters = false;
  {
    std::lock_guard<std::mutex> guard(mLock);
    mSet = true;
    sleepers = mSleepers != 0;
    poolWaiters = HasPoolWaiters();
    // Nobody to wake: once the lock is released the event is not touched again, so a thread that takes
    // it and closes the last handle at once frees nothing in use. Otherwise the wake-ups below, outside
    // the lock so the woken do not block on it again, need the event kept alive.
    if (!sleepers && !poolWaiters) return;
    Retain();
  }
  if (sleepers) mCond.notify_one();
  if (poolWaiters) WakeWaiters();
  Release();
}

void CEvent::Reset() {
  std::lock_guard<std::mutex> guard(mLock);
  mSet = false;
}

// ---- Mutex

bool CMutex::TakeLocked(int inThread) {
  if (mCount == 0) {
    mOwner = inThread;
    mCount = 1;
    mTakeAbandoned = mAbandoned;
    mAbandoned = false;
    // A held mutex keeps a reference on itself until it is released or abandoned.
    Retain();
    tHeld.mHeld.push_back(this);
    return true;
  }
  if (mOwner == inThread) {
    ++mCount;
    mTakeAbandoned = false;
    return true;
  }
  return false;
}

DWORD CMutex::Wait() {
  const int self = CurrentHostThreadId();
  std::unique_lock<std::mutex> lock(mLock);
  mCond.wait(lock, [&] { return mCount == 0 || mOwner == self; });
  TakeLocked(self);
  return mTakeAbandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
}

bool CMutex::Aquire() {
  std::lock_guard<std::mutex> guard(mLock);
  return TakeLocked(CurrentHostThreadId());
}

void CMutex::SignalSelf() {
  const int self = CurrentHostThreadId();
  {
    std::lock_guard<std::mutex> guard(mLock);
    // Only the owner can release; another thread's release changes nothing.
    if (mCount == 0 || mOwner != self) return;
    if (--mCount > 0) return;
    mOwner = 0;
  }
  mCond.notify_all();
  auto& held = tHeld.mHeld;
  auto it = std::find(held.rbegin(), held.rend(), this);
  if (it != held.rend()) held.erase(std::next(it).base());
  Release();  // the reference taken with the mutex; Signal keeps the object alive until it is done
}

void CMutex::Abandon() {
  {
    std::lock_guard<std::mutex> guard(mLock);
    mOwner = 0;
    mCount = 0;
    mAbandoned = true;
  }
  mCond.notify_all();
  Retain();
  WakeWaiters();
  Release();
  Release();  // the reference taken with the mutex
}

// ---- Semaphore

DWORD CSemaphore::Wait() {
  std::unique_lock<std::mutex> lock(mLock);
  mCond.wait(lock, [this] { return mCount > 0; });
  --mCount;
  return WAIT_OBJECT_0;
}

bool CSemaphore::Aquire() {
  std::lock_guard<std::mutex> guard(mLock);
  if (mCount <= 0) return false;
  --mCount;
  return true;
}

void CSemaphore::SignalSelf() {
  {
    std::lock_guard<std::mutex> guard(mLock);
    if (mCount >= mMaximum) return;
    ++mCount;
  }
  mCond.notify_one();
}

LONG CSemaphore::GetCount() {
  std::lock_guard<std::mutex> guard(mLock);
  return mCount;
}

// ---- Generic object

bool CGenericSyncObject::Aquire() {
  int64_t count = mCount.load(std::memory_order_acquire);
  while (count > 0) {
    if (mCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel)) return true;
  }
  return false;
}

void CGenericSyncObject::SignalSelf() { mCount.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace Halvorn
