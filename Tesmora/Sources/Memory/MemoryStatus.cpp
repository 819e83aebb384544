/*
 * Turns the host's memory figures into the wide Win32 record and, for older callers, cuts that
 * record down to the narrow one. Both entry points take the same path, so the narrow answer is the
 * wide one with each figure capped.
 */
#include "Memory/MemoryStatus.h"

#include "System/HostAssert.h"

namespace Halvorn {

void FillMemoryStatus(const HostMemoryInfo& inInfo, MEMORYSTATUSEX& outStatus) {
  const uint64_t total = inInfo.mTotalPhysical;
  // Capping at the total keeps the subtraction below from wrapping round.
  const uint64_t available = inInfo.mAvailablePhysical < total ? inInfo.mAvailablePhysical : total;
  const uint64_t used = total - available;
  // Whole percent, rounded down: 3 used of 8 gives 37. A total of 0 would divide by zero, so it
  // reports 0.
  outStatus.dwMemoryLoad = total == 0 ? 0 : static_cast<DWORD>((used * 100u) / total);
  outStatus.ullTotalPhys = total;
  outStatus.ullAvailPhys = available;
  outStatus.ullTotalPageFile = inInfo.mSwapTotal;
  outStatus.ullAvailPageFile = inInfo.mSwapFree;
  // The address space is reported as the 32-bit one the callers were written for.
  outStatus.ullTotalVirtual = 0xFFFFFFFFu;
  // With 0x40000000 bytes used this gives 0xBFFFFFFF; from 0xFFFFFFFF used upward it stays 0.
  outStatus.ullAvailVirtual = used < 0xFFFFFFFFu ? 0xFFFFFFFFu - used : 0;
  outStatus.ullAvailExtendedVirtual = 0;
}

void NarrowMemoryStatus(const MEMORYSTATUSEX& inStatus, MEMORYSTATUS& outStatus) {
  auto saturate = [](ULONGLONG value) {
    // A plain cast would turn 0x200000000 into 0.
    return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(value);
  };
  outStatus.dwMemoryLoad = inStatus.dwMemoryLoad;
  outStatus.dwTotalPhys = saturate(inStatus.ullTotalPhys);
  outStatus.dwAvailPhys = saturate(inStatus.ullAvailPhys);
  outStatus.dwTotalPageFile = saturate(inStatus.ullTotalPageFile);
  outStatus.dwAvailPageFile = saturate(inStatus.ullAvailPageFile);
  outStatus.dwTotalVirtual = saturate(inStatus.ullTotalVirtual);
  outStatus.dwAvailVirtual = saturate(inStatus.ullAvailVirtual);
}

}  // namespace Halvorn

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer) {
  if (lpBuffer == nullptr) return FALSE;
  Halvorn::FillMemoryStatus(Halvorn::HostQueryMemory(), *lpBuffer);
  return TRUE;
}

void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer) {
  LPMEMORYSTATUS ioMemStatusStruct = lpBuffer;
  HALVORN_ASSERT(NULL != ioMemStatusStruct);
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  GlobalMemoryStatusEx(&status);
  Halvorn::NarrowMemoryStatus(status, *ioMemStatusStruct);
}
