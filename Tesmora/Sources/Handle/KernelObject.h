// The base of every object whose address the layer hands out as a handle (events, mutexes, threads,
// memory blocks, processes, files, file mappings, device contexts), and the functions that check,
// duplicate and close such handles.
#pragma once

#include "System/Win32Types.h"

#include <atomic>

namespace Halvorn {

// The four-character code 'Hlvn' (first character in the most significant byte) that marks a live object.
inline constexpr uint32_t kKernelObjectTag = 0x486C766Eu;

class CKernelObject {
 public:
  CKernelObject();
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

 protected:
  // For the pseudo-handles (the current process, the current thread): handed out without a reference,
  // so Retain and Release leave them alone and closing them does nothing.
  void MakePermanent() { mPermanent = true; }

 private:
  // Atomic so that handles shared between threads may be retained and released from either side.
  std::atomic<int32_t> mRefCount;
  uint32_t mTag;
  bool mPermanent = false;
};

// True when the value is an object made by this layer and not yet destroyed. 0 and the all-ones values
// (32-bit and pointer-wide) are never handles.
bool IsHalvornObject(HANDLE inHandle);

}  // namespace Halvorn

bool _IsHalvornObject(HANDLE inHandle);
BOOL CloseHandle(HANDLE hObject);
int32_t _HlvnCloseHandle(HANDLE inPtr);
BOOL xDuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                      LPHANDLE lpTargetHandle, DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwOptions);
