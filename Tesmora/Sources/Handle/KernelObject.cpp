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

}  // namespace

CKernelObject::CKernelObject() : mRefCount(1), mTag(kKernelObjectTag) {
  LiveObjects& live = Live();
  std::lock_guard<std::mutex> guard(live.mLock);
  live.mObjects.insert(this);
}

CKernelObject::~CKernelObject() {
  LiveObjects& live = Live();
  std::lock_guard<std::mutex> guard(live.mLock);
  live.mObjects.erase(this);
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

bool IsHalvornObject(HANDLE inHandle) {
  uintptr_t value = reinterpret_cast<uintptr_t>(inHandle);
  if (value == 0 || value == 0xFFFFFFFFu || value == UINTPTR_MAX) {
    return false;
  }
  LiveObjects& live = Live();
  std::lock_guard<std::mutex> guard(live.mLock);
  if (live.mObjects.count(inHandle) == 0) {
    return false;
  }
  return static_cast<const CKernelObject*>(inHandle)->GetTag() == kKernelObjectTag;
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
