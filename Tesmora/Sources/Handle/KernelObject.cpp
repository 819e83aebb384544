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

LiveObjects& Live() {
  static LiveObjects* sLive = new LiveObjects;  // never destroyed: objects may outlive static destructors
  return *sLive;
}

void RememberLive(const void* inHandle, uint64_t inGeneration) {
  LiveHandles::Recent& recent = LiveHandles::tRecent;
  if (recent.mGeneration != inGeneration) {
    recent = LiveHandles::Recent{};
    recent.mGeneration = inGeneration;
  }
  recent.mHandles[recent.mNext] = inHandle;
  recent.mNext = (recent.mNext + 1) % LiveHandles::Recent::kSize;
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
  LiveHandles::gGeneration.fetch_add(1, std::memory_order_release);
}

void CKernelObject::Close(CKernelObject* inObject) {
  if (inObject != nullptr) delete inObject;
}

CKernelObject* CKernelObject::Retain() {
  if (mPermanent) return this;
  mRefCount.fetch_add(1, std::memory_order_relaxed);
  return this;
}

bool CKernelObject::RetainIfAlive() {
  if (mPermanent) return true;
  int32_t count = mRefCount.load(std::memory_order_relaxed);
  while (count > 0) {
    if (mRefCount.compare_exchange_weak(count, count + 1, std::memory_order_acquire,
                                        std::memory_order_relaxed))
      return true;
  }
  return false;
}

int32_t CKernelObject::Release() {
  if (mPermanent) return mRefCount.load(std::memory_order_relaxed);
  int32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) {
    Close(this);
  }
  return left;
}

namespace LiveHandles {

constinit thread_local Recent tRecent{};
constinit std::atomic<uint64_t> gGeneration{1};

bool IsLiveUnderLock(HANDLE inHandle) {
  uint64_t generation = 0;
  {
    LiveObjects& live = Live();
    std::lock_guard<std::mutex> guard(live.mLock);
    if (live.mObjects.count(inHandle) == 0) {
      return false;
    }
    if (static_cast<const CKernelObject*>(inHandle)->GetTag() != kKernelObjectTag) return false;
    generation = gGeneration.load(std::memory_order_relaxed);
  }
  RememberLive(inHandle, generation);
  return true;
}

}  // namespace LiveHandles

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
