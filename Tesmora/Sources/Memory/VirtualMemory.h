// Win32 virtual memory over the host's anonymous mappings.
#pragma once

#include "System/Win32Types.h"

#define MEM_COMMIT 0x00001000u
#define MEM_RESERVE 0x00002000u
#define MEM_DECOMMIT 0x00004000u
#define MEM_RELEASE 0x00008000u
#define MEM_RESET 0x00080000u
#define PAGE_NOACCESS 0x01u
#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define PAGE_EXECUTE_READWRITE 0x40u

// Read-write pages anywhere in the address space, zero-filled (the address and protection are ignored).
// Null with last error 87 for a size of 0; a host refusal stops the process.
LPVOID VirtualAlloc(LPVOID lpAddress, SIZE_T dwSize, DWORD flAllocationType, DWORD flProtect);
// Gives the range back. With MEM_RELEASE a size of 0 releases the whole allocation, as Win32 requires.
BOOL VirtualFree(LPVOID lpAddress, SIZE_T dwSize, DWORD dwFreeType);
