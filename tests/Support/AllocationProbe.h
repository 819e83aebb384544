// Measures what a piece of code allocates, to show that a reader's price for hostile input is bounded. In
// sanitizer builds the sanitizer's allocation hooks see malloc and new alike (the image libraries use
// malloc); in other builds the work runs in a child process whose address space is capped instead.
#pragma once

#include <cstddef>
#include <functional>

namespace TestSupport {

struct AllocationPeak {
  size_t mPeakBytes = 0;     // the most bytes allocated during the work and live at one time
  size_t mLargestBlock = 0;  // the largest single request
};

// True when MeasureAllocations can see allocations (a sanitizer build).
bool AllocationProbeAvailable();

// Runs theWork on this thread and reports its allocations. Only one measurement at a time.
AllocationPeak MeasureAllocations(const std::function<void()>& theWork);

// The most memory theWork held at one time: its allocations' peak where the probe sees them, otherwise how
// far the process's resident peak rose above its resident size before (the peak is reset first).
size_t PeakBytesOf(const std::function<void()>& theWork);

// True when theWork stays within theLimit bytes: measured with the probe when it is available, otherwise
// run in a child process whose address space may grow by theLimit at most (a failed allocation there
// counts as over). thePeak receives the measured peak, or 0 when only the child's verdict is known.
bool StaysWithin(const std::function<void()>& theWork, size_t theLimit, size_t* thePeak = nullptr);

}  // namespace TestSupport
