#include "Memory/GlobalMemory.h"

#include "System/LastError.h"
#include "Memory/MemoryAllocator.h"

#include <new>

using Halvorn::CMemoryAllocator;

namespace {

// The memory handle behind a value, or null (last error 6) when it is not one.
CMemoryAllocator* AsMemoryHandle(HANDLE inHandle) {
  if (!_IsHalvornObject(inHandle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto* memory = dynamic_cast<CMemoryAllocator*>(static_cast<Halvorn::CKernelObject*>(inHandle));
  if (memory == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return memory;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  if (dwBytes > 0xFFFFFFFFu) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* handle = new (std::nothrow) CMemoryAllocator();
  if (handle == nullptr || !handle->AllocateMemory(uFlags, static_cast<uint32_t>(dwBytes))) {
    delete handle;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return static_cast<Halvorn::CKernelObject*>(handle);
}

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) { return GlobalAlloc(uFlags, uBytes); }

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  CMemoryAllocator* handle = AsMemoryHandle(hMem);
  if (handle == nullptr) return nullptr;
  if ((uFlags & GMEM_MODIFY) != 0) {
    handle->SetMemFlags(uFlags & ~GMEM_MODIFY);
    return hMem;
  }
  if (dwBytes > 0xFFFFFFFFu || !handle->ReallocateMemory(uFlags, static_cast<uint32_t>(dwBytes))) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return hMem;
}

HLOCAL LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags) { return GlobalReAlloc(hMem, uBytes, uFlags); }

HGLOBAL GlobalFree(HGLOBAL hMem) {
  if (hMem == nullptr) return nullptr;
  // Text handed out by the allocating message formatter is freed through its pointer, as on Win32.
  if (!_IsHalvornObject(hMem)) {
    if (CMemoryAllocator* owner = CMemoryAllocator::FromPointer(hMem))
      hMem = static_cast<Halvorn::CKernelObject*>(owner);
  }
  CMemoryAllocator* handle = AsMemoryHandle(hMem);
  if (handle == nullptr) return hMem;
  handle->ReleaseMemory();
  Halvorn::CKernelObject::Close(handle);
  return nullptr;
}

HLOCAL LocalFree(HLOCAL hMem) { return GlobalFree(hMem); }

LPVOID GlobalLock(HGLOBAL hMem) {
  CMemoryAllocator* handle = AsMemoryHandle(hMem);
  return handle ? handle->GetMemHandle() : nullptr;
}

LPVOID LocalLock(HLOCAL hMem) { return GlobalLock(hMem); }
BOOL GlobalUnlock(HGLOBAL) { return TRUE; }
BOOL LocalUnlock(HLOCAL) { return TRUE; }

HGLOBAL GlobalHandle(LPCVOID pMem) {
  CMemoryAllocator* owner = CMemoryAllocator::FromPointer(pMem);
  if (owner == nullptr) return nullptr;
  return static_cast<Halvorn::CKernelObject*>(owner);
}

HLOCAL LocalHandle(LPCVOID pMem) { return GlobalHandle(pMem); }

SIZE_T GlobalSize(HGLOBAL hMem) {
  CMemoryAllocator* handle = AsMemoryHandle(hMem);
  return handle ? handle->TotalMemoryInBytes() : 0;
}

SIZE_T LocalSize(HLOCAL hMem) { return GlobalSize(hMem); }

UINT GlobalFlags(HGLOBAL hMem) {
  CMemoryAllocator* handle = AsMemoryHandle(hMem);
  return handle ? handle->GetMemFlags() : 0;
}

UINT LocalFlags(HLOCAL hMem) { return GlobalFlags(hMem); }

namespace {
BOOL IsBadValue(const void* inPointer) {
  uintptr_t value = reinterpret_cast<uintptr_t>(inPointer);
  return (value == 0 || value == 0xFFFFFFFFu || value == UINTPTR_MAX) ? TRUE : FALSE;
}
}  // namespace

BOOL IsBadCodePtr(const void* lpfn) { return IsBadValue(lpfn); }
BOOL IsBadReadPtr(const void* lp, UINT_PTR) { return IsBadValue(lp); }
BOOL IsBadWritePtr(LPVOID lp, UINT_PTR) { return IsBadValue(lp); }
BOOL IsBadStringPtrA(LPCSTR lpsz, UINT_PTR) { return IsBadValue(lpsz); }

int _CrtSetDbgFlag(int) { return 0; }
