// The video memory the GL driver reports, for choosing a resolution before any device exists.
#pragma once

#include <cstdint>

namespace Veltrix {

// Bytes of video memory from the context's memory-information extension, or 0 when it offers none (as
// software rasterisers do) or no context can be made on this thread.
uint64_t QueryVideoMemoryBytes();

// True when every GL device the machine lists is the software rasteriser; found without loading a driver.
bool OnlySoftwareGLDevices();

}  // namespace Veltrix
