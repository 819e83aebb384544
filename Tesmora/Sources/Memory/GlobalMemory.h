// Win32 global and local memory over CMemoryAllocator handles, and the pointer-validity tests.
#pragma once

#include "System/Win32Types.h"

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GMEM_MODIFY 0x0080u
#define GMEM_DDESHARE 0x2000u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define LMEM_FIXED 0x0000u
#define LMEM_MOVEABLE 0x0002u
#define LMEM_ZEROINIT 0x0040u
#define LMEM_MODIFY 0x0080u
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// Null when the host has no memory (last error 8).
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
// Null when the host refuses (last error 8); the handle then keeps its old block.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
HLOCAL LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags);
// Destroys the handle at once, whatever its reference count; a block pointer stands for its handle. Null
// on success; the value back (last error 6) when it is neither.
HGLOBAL GlobalFree(HGLOBAL hMem);
HLOCAL LocalFree(HLOCAL hMem);
LPVOID GlobalLock(HGLOBAL hMem);
LPVOID LocalLock(HLOCAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
BOOL LocalUnlock(HLOCAL hMem);
HGLOBAL GlobalHandle(LPCVOID pMem);
HLOCAL LocalHandle(LPCVOID pMem);
SIZE_T GlobalSize(HGLOBAL hMem);
SIZE_T LocalSize(HLOCAL hMem);
UINT GlobalFlags(HGLOBAL hMem);
UINT LocalFlags(HLOCAL hMem);

// Only 0 and the all-ones values count as bad; nothing else can be checked without touching the memory.
BOOL IsBadCodePtr(const void* lpfn);
BOOL IsBadReadPtr(const void* lp, UINT_PTR ucb);
BOOL IsBadWritePtr(LPVOID lp, UINT_PTR ucb);
BOOL IsBadStringPtrA(LPCSTR lpsz, UINT_PTR ucchMax);

int _CrtSetDbgFlag(int newFlag);
