// The base of every object whose address the layer hands out as a handle (events, mutexes, threads,
// memory blocks, processes, files, file mappings, device contexts), and the functions that check,
// duplicate and close such handles.
#pragma once

#include "System/Win32Types.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Halvorn {

// The four-character code 'Hlvn' (first character in the most significant byte) that marks a live object.
inline constexpr uint32_t kKernelObjectTag = 0x486C766Eu;

// The class family of an object, fixed at construction, so a handle lookup can check what it found
// without a dynamic_cast. Every kind from kWaitable on is a waitable object.
enum class KernelObjectKind : uint8_t { kPlain, kWaitable, kAutoResetEvent, kManualResetEvent, kMutex };

class CKernelObject {
 public:
  CKernelObject() : CKernelObject(KernelObjectKind::kPlain) {}
  CKernelObject(const CKernelObject&) = delete;
  CKernelObject& operator=(const CKernelObject&) = delete;
  virtual ~CKernelObject();

  // Destroys the object through the virtual destructor; does nothing on null (an empty handle). Static, so
  // the null test is made on a pointer rather than on `this`, which is never null.
  static void Close(CKernelObject* inObject);

  CKernelObject* Retain();
  // Adds a reference unless the last one is already gone and the object is being destroyed; for lookups
  // that find objects while another thread may close them.
  bool RetainIfAlive();
  // Drops one reference; destroys the object when none is left. Returns the count left.
  int32_t Release();
  // Objects are never copied: a second handle is the same address with one more reference.
  CKernelObject* Clone() const { return nullptr; }

  int32_t GetRefCount() const { return mRefCount.load(std::memory_order_acquire); }
  uint32_t GetTag() const { return mTag; }
  bool IsPermanent() const { return mPermanent; }
  KernelObjectKind GetKind() const { return mKind; }
  bool IsWaitable() const { return mKind >= KernelObjectKind::kWaitable; }

 protected:
  explicit CKernelObject(KernelObjectKind inKind);
  // For the pseudo-handles (the current process, the current thread): handed out without a reference,
  // so Retain and Release leave them alone and closing them does nothing.
  void MakePermanent() { mPermanent = true; }

 private:
  // Atomic so that handles shared between threads may be retained and released from either side.
  std::atomic<int32_t> mRefCount;
  uint32_t mTag;
  bool mPermanent = false;
  KernelObjectKind mKind;
};

namespace LiveHandles {

// The handles a thread found live lately, valid while the generation they were found at is current.
// Every wait and signal checks its handle; answering the same few handles from here keeps them off the
// shared lock of the live objects, which every thread that signals or waits would contend for.
struct Recent {
  static constexpr size_t kSize = 8;
  uint64_t mGeneration;
  const void* mHandles[kSize];
  uint32_t mNext;
};
extern constinit thread_local Recent tRecent;
// Raised under the live objects' lock by every destruction. Starts at 1: an empty list holds 0.
extern constinit std::atomic<uint64_t> gGeneration;

// The lookup under the lock, for a handle this thread has not used since the last destruction.
bool IsLiveUnderLock(HANDLE inHandle);

}  // namespace LiveHandles

// True when the value is an object made by this layer and not yet destroyed. 0 and the all-ones values
// (32-bit and pointer-wide) are never handles.
inline bool IsHalvornObject(HANDLE inHandle) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(inHandle);
  if (value == 0 || value == 0xFFFFFFFFu || value == UINTPTR_MAX) return false;
  const LiveHandles::Recent& recent = LiveHandles::tRecent;
  if (recent.mGeneration == LiveHandles::gGeneration.load(std::memory_order_acquire)) {
    for (const void* handle : recent.mHandles) {
      if (handle == inHandle) return true;
    }
  }
  return LiveHandles::IsLiveUnderLock(inHandle);
}

}  // namespace Halvorn

bool _IsHalvornObject(HANDLE inHandle);
BOOL CloseHandle(HANDLE hObject);
int32_t _HlvnCloseHandle(HANDLE inPtr);
BOOL xDuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                      LPHANDLE lpTargetHandle, DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwOptions);
