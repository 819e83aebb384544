// Waitable kernel objects: events, mutexes, semaphores and the generic object threads signal through,
// with the machinery for waiting on one or several of them with a time-out.
#pragma once

#include "Handle/KernelObject.h"
#include "System/Win32Types.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64

namespace Halvorn {

// The mutex and condition a timed or multiple wait sleeps on; the condition runs on CLOCK_MONOTONIC.
struct mutex_cond_t {
  pthread_mutex_t mutex;
  pthread_cond_t cond;
};

class CSyncObject : public CKernelObject {
 public:
  explicit CSyncObject(const char* inName, KernelObjectKind inKind = KernelObjectKind::kWaitable);
  ~CSyncObject() override;

  virtual bool IsValid() const { return true; }
  // Blocks until the object is taken. Returns WAIT_OBJECT_0, or WAIT_ABANDONED_0 for a mutex whose owner
  // ended while holding it.
  virtual DWORD Wait();
  // Takes the object when it can be taken now.
  virtual bool Aquire() = 0;
  virtual void SignalSelf() = 0;
  virtual void Reset() {}
  // True when the caller's latest take was of an abandoned mutex; only mutexes are ever abandoned.
  virtual bool TookAbandoned() const { return false; }

  // Signals the object and wakes every wait registered on it. Safe against the woken thread closing the
  // object's last handle as soon as it returns.
  void Signal();
  void Add(mutex_cond_t* inPair);
  void Remove(mutex_cond_t* inPair);

  static DWORD WaitForObjects(DWORD inCount, const HANDLE* inObjects, BOOL inWaitAll, DWORD inMilliseconds,
                              BOOL inAlertable = FALSE);

  const std::string& GetName() const { return mName; }

  // The object behind a handle, or null when the handle is not a live waitable object.
  static CSyncObject* FromHandle(HANDLE inHandle) {
    if (!IsHalvornObject(inHandle)) return nullptr;
    CKernelObject* object = static_cast<CKernelObject*>(inHandle);
    return object->IsWaitable() ? static_cast<CSyncObject*>(object) : nullptr;
  }
  HANDLE AsHandle() { return static_cast<HANDLE>(static_cast<CKernelObject*>(this)); }

  // The process's named objects (one name space for events, mutexes and semaphores). The object found
  // comes with a reference of its own, taken under the name table's lock, so a thread closing it at the
  // same time cannot free it under the caller; one already being destroyed is not found.
  static CSyncObject* RetainNamed(const std::string& inName);
  // Enters a named object in that table, unless the name is taken. The makers call it once the object is
  // whole and in its initial state, so no other thread can find it half built.
  void EnterName();

 protected:
  void WakeWaiters();
  // True when a timed or multiple wait is registered. A signaller that sets its state under a lock the
  // waiter's Aquire also takes may read this under that lock: a wait registered later sees the state.
  bool HasPoolWaiters() const { return mPoolWaiters.load(std::memory_order_relaxed) != 0; }

 private:
  std::string mName;
  std::vector<mutex_cond_t*> mWaiters;
  std::mutex mWaiterLock;
  std::atomic<uint32_t> mPoolWaiters{0};
};

// Auto-reset event: a successful wait clears it.
class CEvent : public CSyncObject {
 public:
  explicit CEvent(const char* inName, KernelObjectKind inKind = KernelObjectKind::kAutoResetEvent)
      : CSyncObject(inName, inKind) {}
  DWORD Wait() override;
  bool Aquire() override;
  void SignalSelf() override;
  void Reset() override;

  // Signal() of an auto-reset event: sets it, then wakes a blocked wait and the registered timed or
  // multiple waits, touching neither the waiter list nor the reference count when there are none.
  void SetAndWake();

 private:
  std::mutex mLock;
  std::condition_variable mCond;
  bool mSet = false;
  uint32_t mSleepers = 0;  // threads blocked in Wait, under mLock
};

// Manual-reset event: stays set, satisfying every wait, until Reset.
class CMannualResetEvent : public CEvent {
 public:
  explicit CMannualResetEvent(const char* inName) : CEvent(inName, KernelObjectKind::kManualResetEvent) {}
  DWORD Wait() override { return CSyncObject::Wait(); }
  bool Aquire() override { return mSignalled.load(std::memory_order_acquire); }
  void SignalSelf() override { mSignalled.store(true, std::memory_order_release); }
  void Reset() override { mSignalled.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> mSignalled{false};
};

// Recursive mutex owned by a thread. A mutex whose owner thread ends while holding it is abandoned: it
// becomes free, and the next take reports WAIT_ABANDONED. A held mutex keeps itself alive, so closing its
// last handle while it is held frees it only once it is released.
class CMutex : public CSyncObject {
 public:
  explicit CMutex(const char* inName) : CSyncObject(inName, KernelObjectKind::kMutex) {}
  DWORD Wait() override;
  bool Aquire() override;
  void SignalSelf() override;
  bool TookAbandoned() const override { return mTakeAbandoned; }

  // Called at the end of the owning thread.
  void Abandon();

 private:
  bool TakeLocked(int inThread);

  std::mutex mLock;
  std::condition_variable mCond;
  int mOwner = 0;  // host thread id, 0 when free
  uint32_t mCount = 0;
  bool mAbandoned = false;
  bool mTakeAbandoned = false;  // read by the owner only
};

// Counting semaphore with a maximum; units beyond it are refused.
class CSemaphore : public CSyncObject {
 public:
  CSemaphore(LONG inInitial, LONG inMaximum, const char* inName)
      : CSyncObject(inName), mCount(inInitial < 0 ? 0 : inInitial), mMaximum(inMaximum) {}
  DWORD Wait() override;
  bool Aquire() override;
  void SignalSelf() override;
  LONG GetCount();

 private:
  std::mutex mLock;
  std::condition_variable mCond;
  LONG mCount;
  LONG mMaximum;
};

// An object signalled through an unbounded counting semaphore that starts at 0.
class CGenericSyncObject : public CSyncObject {
 public:
  explicit CGenericSyncObject(const char* inName) : CSyncObject(inName) {}
  bool Aquire() override;
  void SignalSelf() override;

 private:
  std::atomic<int64_t> mCount{0};
};

// Number of wait pairs the process has made so far (the pool grows in steps of 16 and never shrinks).
size_t WaiterPoolSize();

}  // namespace Halvorn

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                    LPCSTR lpName);
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                    LPCWSTR lpName);
HANDLE OpenEventA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
HANDLE OpenEventW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
BOOL PulseEvent(HANDLE hEvent);

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName);
HANDLE OpenMutexA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
HANDLE OpenMutexW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
BOOL ReleaseMutex(HANDLE hMutex);

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
                        LPCSTR lpName);
HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
                        LPCWSTR lpName);
BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);
DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                DWORD dwWakeMask);
