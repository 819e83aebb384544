#include "Handle/KernelObject.h"

#include "System/HostAssert.h"

#include <mutex>
#include <unordered_set>

namespace Halvorn {

namespace {

// Addresses of the live objects. Checking a handle against this set instead of reading its tag keeps a
// stale or wild handle from being dereferenced.
struct LiveObjects {
  std::mutex mLock;
  std::unordered_set<const void*> mObjects;
};

// Raised (under the live objects' lock) by every destruction, so a handle a thread found live at one
// generation is still live while the generation is unchanged. Starts at 1: a thread's empty list holds
// 0. Constant-initialised, so reading it needs no first-use guard.
constinit std::atomic<uint64_t> sLiveGeneration{1};

LiveObjects& Live() {
  static LiveObjects* sLive = new LiveObjects;  // never destroyed: objects may outlive static destructors
  return *sLive;
}

// The handles this thread found live lately. Waits and signals look up the same few handles over and
// over from several threads; answering those from here keeps them off the shared lock, which would
// otherwise be contended by every thread that signals or waits.
struct RecentHandles {
  static constexpr size_t kSize = 8;
  uint64_t mGeneration;
  const void* mHandles[kSize];
  uint32_t mNext;
};

thread_local RecentHandles tRecent;

bool IsRecent(const void* inHandle, uint64_t inGeneration) {
  if (tRecent.mGeneration != inGeneration) return false;
  for (const void* handle : tRecent.mHandles) {
    if (handle == inHandle) return true;
  }
  return false;
}

void RememberLive(const void* inHandle, uint64_t inGeneration) {
  if (tRecent.mGeneration != inGeneration) {
    tRecent = RecentHandles{};
    tRecent.mGeneration = inGeneration;
  }
  tRecent.mHandles[tRecent.mNext] = inHandle;
  tRecent.mNext = (tRecent.mNext + 1) % RecentHandles::kSize;
}

}  // namespace

CKernelObject::CKernelObject(KernelObjectKind inKind) : mRefCount(1), mTag(kKernelObjectTag), mKind(inKind) {
  LiveObjects& live = Live();
  std::lock_guard<std::mutex> guard(live.mLock);
  live.mObjects.insert(this);
}

CKernelObject::~CKernelObject() {
  LiveObjects& live = Live();
  std::lock_guard<std::mutex> guard(live.mLock);
  live.mObjects.erase(this);
  sLiveGeneration.fetch_add(1, std::memory_order_release);
}

void CKernelObject::Close() {
  // A null object is tolerated; calling through a null pointer is what callers do with an empty handle.
  CKernelObject* self = this;
  if (self != nullptr) {
    delete self;
  }
}

CKernelObject* CKernelObject::Retain() {
  mRefCount.fetch_add(1, std::memory_order_relaxed);
  return this;
}

bool CKernelObject::RetainIfAlive() {
  int32_t count = mRefCount.load(std::memory_order_relaxed);
  while (count > 0) {
    if (mRefCount.compare_exchange_weak(count, count + 1, std::memory_order_acquire,
                                        std::memory_order_relaxed))
      return true;
  }
  return false;
}

int32_t CKernelObject::Release() {
  int32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) {
    Close();
  }
  return left;
}

bool IsHalvornObject(HANDLE inHandle) {
  uintptr_t value = reinterpret_cast<uintptr_t>(inHandle);
  if (value == 0 || value == 0xFFFFFFFFu || value == UINTPTR_MAX) {
    return false;
  }
  if (IsRecent(inHandle, sLiveGeneration.load(std::memory_order_acquire))) return true;
  uint64_t generation = 0;
  {
    LiveObjects& live = Live();
    std::lock_guard<std::mutex> guard(live.mLock);
    if (live.mObjects.count(inHandle) == 0) {
      return false;
    }
    if (static_cast<const CKernelObject*>(inHandle)->GetTag() != kKernelObjectTag) return false;
    generation = sLiveGeneration.load(std::memory_order_relaxed);
  }
  RememberLive(inHandle, generation);
  return true;
}

}  // namespace Halvorn

bool _IsHalvornObject(HANDLE inHandle) { return Halvorn::IsHalvornObject(inHandle); }

BOOL CloseHandle(HANDLE hObject) {
  HALVORN_ASSERT(_IsHalvornObject(hObject));
  static_cast<Halvorn::CKernelObject*>(hObject)->Release();
  return TRUE;
}

int32_t _HlvnCloseHandle(HANDLE inPtr) {
  HALVORN_ASSERT(_IsHalvornObject(inPtr));
  return static_cast<Halvorn::CKernelObject*>(inPtr)->Release();
}

BOOL xDuplicateHandle(HANDLE, HANDLE hSourceHandle, HANDLE, LPHANDLE lpTargetHandle, DWORD, BOOL, DWORD) {
  static_cast<Halvorn::CKernelObject*>(hSourceHandle)->Retain();
  *lpTargetHandle = hSourceHandle;
  return TRUE;
}
