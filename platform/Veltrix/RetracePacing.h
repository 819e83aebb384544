// How long a present that waits for the retrace still has to wait after its swap came back, on a host
// whose swap does not wait (virtual displays, drivers that ignore the swap interval).
#pragma once

#include <cstdint>

namespace Veltrix {

// Whole milliseconds left of the display frame that began when the last such swap ended, rounded up so
// that presents never come faster than the display refreshes (rounded down, a 60 Hz display took up to 64
// frames a second, each drawn for nothing); 0 for the first (theLastSwapEnd 0), for a swap that already
// took a frame, and for a clock that went backwards. Counters in ticks of theFrequency per second; a
// refresh rate of 0 or less is taken as 60 Hz.
inline uint32_t RetraceWaitMs(uint64_t theLastSwapEnd, uint64_t theNow, uint64_t theFrequency,
                              int theRefresh) {
  if (theLastSwapEnd == 0 || theFrequency == 0 || theNow < theLastSwapEnd) return 0;
  const uint64_t aFrame = theFrequency / uint64_t(theRefresh > 0 ? theRefresh : 60);
  const uint64_t aSince = theNow - theLastSwapEnd;
  if (aSince >= aFrame) return 0;
  return uint32_t(((aFrame - aSince) * 1000 + theFrequency - 1) / theFrequency);
}

}  // namespace Veltrix
