// The Win32 memory status queries over the host's memory figures.
#pragma once

#include "System/Host.h"
#include "System/Win32Types.h"

struct MEMORYSTATUSEX {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  ULONGLONG ullTotalPhys;
  ULONGLONG ullAvailPhys;
  ULONGLONG ullTotalPageFile;
  ULONGLONG ullAvailPageFile;
  ULONGLONG ullTotalVirtual;
  ULONGLONG ullAvailVirtual;
  ULONGLONG ullAvailExtendedVirtual;
};
using LPMEMORYSTATUSEX = MEMORYSTATUSEX*;

// The narrow record: every figure 32 bits, saturated at 0xFFFFFFFF.
struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  DWORD dwTotalPhys;
  DWORD dwAvailPhys;
  DWORD dwTotalPageFile;
  DWORD dwAvailPageFile;
  DWORD dwTotalVirtual;
  DWORD dwAvailVirtual;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;

namespace Halvorn {
// Fills the figures of the extended record (not its length) from the host figures given.
void FillMemoryStatus(const HostMemoryInfo& inInfo, MEMORYSTATUSEX& outStatus);
// Copies the extended figures into the narrow record, saturating each; the length stays as it was.
void NarrowMemoryStatus(const MEMORYSTATUSEX& inStatus, MEMORYSTATUS& outStatus);
}  // namespace Halvorn

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer);
void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer);
