#include "Memory/VirtualMemory.h"

#include "System/LastError.h"
#include "System/HostAssert.h"

#include <sys/mman.h>

#include <cstring>
#include <map>
#include <mutex>

namespace {

// Sizes of the live allocations, so that a release with size 0 knows what to unmap.
struct Allocations {
  std::mutex mLock;
  std::map<uintptr_t, size_t> mSizes;
};

Allocations& Live() {
  static Allocations* sAllocations = new Allocations;
  return *sAllocations;
}

}  // namespace

LPVOID VirtualAlloc(LPVOID, SIZE_T dwSize, DWORD flAllocationType, DWORD) {
  if (dwSize == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  void* address = mmap(nullptr, dwSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (address == MAP_FAILED) address = nullptr;
  HALVORN_ASSERT(address);
  // Fresh anonymous pages are already zero; the reset flag only says the contents do not matter.
  (void)flAllocationType;
  Allocations& live = Live();
  std::lock_guard<std::mutex> guard(live.mLock);
  live.mSizes[reinterpret_cast<uintptr_t>(address)] = dwSize;
  return address;
}

BOOL VirtualFree(LPVOID lpAddress, SIZE_T dwSize, DWORD dwFreeType) {
  void* inMemAddress = lpAddress;
  HALVORN_ASSERT(NULL != inMemAddress);
  size_t inNumBytes = dwSize;
  Allocations& live = Live();
  std::lock_guard<std::mutex> guard(live.mLock);
  auto found = live.mSizes.find(reinterpret_cast<uintptr_t>(inMemAddress));
  if (inNumBytes == 0 && (dwFreeType & MEM_RELEASE) != 0 && found != live.mSizes.end()) {
    inNumBytes = found->second;
  }
  HALVORN_ASSERT(0 != inNumBytes);
  munmap(inMemAddress, inNumBytes);
  if (found != live.mSizes.end() && inNumBytes >= found->second) live.mSizes.erase(found);
  return TRUE;
}
