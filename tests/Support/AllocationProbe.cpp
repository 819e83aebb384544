/*
 * Measures how much memory a piece of work needs at its peak, or tells whether it stays within a
 * limit. In a sanitizer build, allocator hooks add up live bytes in shared atomic counters while
 * gMeasuring is set. In other builds PeakBytesOf compares resident sizes from /proc, and
 * StaysWithin runs the work in a forked child whose address space is capped. The counters serve
 * one measurement at a time, so calls must not nest or overlap.
 */
#include "Support/AllocationProbe.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PELLACORD_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Nested in an #if of its own, because a preprocessor without __has_feature could not parse the
// call.
#define PELLACORD_ALLOCATION_HOOKS 1
#endif
#endif

#ifdef PELLACORD_ALLOCATION_HOOKS
// The sanitizer runtimes' allocator interface (its header ships with clang only).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*theMalloc)(const volatile void*, size_t),
                                              void (*theFree)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* thePointer);
}
#endif

namespace TestSupport {

namespace {

#ifdef PELLACORD_ALLOCATION_HOOKS
std::atomic<bool> gMeasuring{false};
// Signed, because freeing a block made before the measurement takes it below zero: to -100 for a
// block of 100 bytes.
std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gPeak{0};
std::atomic<size_t> gLargest{0};

void OnMalloc(const volatile void*, size_t theSize) {
  if (!gMeasuring.load(std::memory_order_relaxed)) return;
  const int64_t aLive = gLive.fetch_add(int64_t(theSize)) + int64_t(theSize);
  int64_t aPeak = gPeak.load();
  // A failed exchange reloads aPeak, so the loop ends once this value is stored or another thread
  // has stored one at least as high.
  while (aLive > aPeak && !gPeak.compare_exchange_weak(aPeak, aLive)) {
  }
  size_t aLargest = gLargest.load();
  while (theSize > aLargest && !gLargest.compare_exchange_weak(aLargest, theSize)) {
  }
}

void OnFree(const volatile void* thePointer) {
  if (!gMeasuring.load(std::memory_order_relaxed) || thePointer == nullptr) return;
  // The hook gets no size, so the allocator is asked for it.
  gLive.fetch_sub(int64_t(__sanitizer_get_allocated_size(thePointer)));
}

bool InstallHooks() {
  // The static makes the installation happen once. The hooks then stay in place, and gMeasuring
  // decides whether they count.
  static const bool sInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  return sInstalled;
}
#endif

// The process's address space now, from /proc.
size_t AddressSpaceBytes() {
  FILE* aFile = std::fopen("/proc/self/statm", "r");
  if (aFile == nullptr) return 0;
  unsigned long aPages = 0;
  const int aRead = std::fscanf(aFile, "%lu", &aPages);
  std::fclose(aFile);
  return aRead == 1 ? size_t(aPages) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

// A "Vm...:" line of /proc/self/status in bytes; 0 when missing.
size_t StatusBytes(const char* theField) {
  FILE* aFile = std::fopen("/proc/self/status", "r");
  if (aFile == nullptr) return 0;
  char aLine[256];
  size_t aKiB = 0;
  const size_t aLength = std::strlen(theField);
  while (std::fgets(aLine, sizeof aLine, aFile) != nullptr)
    if (std::strncmp(aLine, theField, aLength) == 0) aKiB = std::strtoull(aLine + aLength, nullptr, 10);
  std::fclose(aFile);
  // The kernel gives these lines in kB: 2048 there becomes 2097152 bytes.
  return aKiB * 1024;
}

// Sets the resident peak back to the resident size (Linux: "5" to clear_refs).
void ResetResidentPeak() {
  FILE* aFile = std::fopen("/proc/self/clear_refs", "w");
  if (aFile == nullptr) return;
  std::fputs("5", aFile);
  std::fclose(aFile);
}

}  // namespace

bool AllocationProbeAvailable() {
#ifdef PELLACORD_ALLOCATION_HOOKS
  return InstallHooks();
#else
  return false;
#endif
}

AllocationPeak MeasureAllocations(const std::function<void()>& theWork) {
  AllocationPeak aResult;
#ifdef PELLACORD_ALLOCATION_HOOKS
  if (!InstallHooks()) {
    theWork();
    return aResult;
  }
  gLive = 0;
  gPeak = 0;
  gLargest = 0;
  // Switched on only after the counters are zeroed, so nothing from an earlier measurement is
  // mixed in.
  gMeasuring = true;
  theWork();
  gMeasuring = false;
  aResult.mPeakBytes = size_t(std::max<int64_t>(gPeak.load(), 0));
  aResult.mLargestBlock = gLargest.load();
#else
  theWork();
#endif
  return aResult;
}

size_t PeakBytesOf(const std::function<void()>& theWork) {
  if (AllocationProbeAvailable()) return MeasureAllocations(theWork).mPeakBytes;
  ResetResidentPeak();
  // Read after the reset and before the work. From 50 MiB here to a peak of 80 MiB, the result is
  // 30 MiB.
  const size_t aBefore = StatusBytes("VmRSS:");
  theWork();
  const size_t aPeak = StatusBytes("VmHWM:");
  return aPeak > aBefore ? aPeak - aBefore : 0;
}

bool StaysWithin(const std::function<void()>& theWork, size_t theLimit, size_t* thePeak) {
  if (thePeak != nullptr) *thePeak = 0;
  if (AllocationProbeAvailable()) {
    const AllocationPeak aPeak = MeasureAllocations(theWork);
    if (thePeak != nullptr) *thePeak = aPeak.mPeakBytes;
    return aPeak.mPeakBytes <= theLimit;
  }
  // Output still buffered would be copied into the child by fork and could be written twice.
  std::fflush(nullptr);
  const pid_t aChild = fork();
  if (aChild < 0) return false;
  if (aChild == 0) {
    // The limit applies to the whole address space, so what the process already uses is added to
    // the allowance.
    const rlim_t aCap = rlim_t(AddressSpaceBytes() + theLimit);
    const rlimit aLimit{aCap, aCap};
    if (setrlimit(RLIMIT_AS, &aLimit) != 0) _exit(2);
    // Runs in the child, so its changes do not reach the caller, and thePeak stays 0 on this path.
    theWork();
    // _exit skips the exit handlers and stream flushing, which belong to the parent.
    _exit(0);
  }
  int aStatus = 0;
  // waitpid also returns -1 when a signal interrupts it, so the wait is repeated.
  while (waitpid(aChild, &aStatus, 0) < 0) {
  }
  // A child that dies by a signal, as after an uncaught std::bad_alloc, did not exit normally and
  // counts as over the limit.
  return WIFEXITED(aStatus) && WEXITSTATUS(aStatus) == 0;
}

}  // namespace TestSupport
