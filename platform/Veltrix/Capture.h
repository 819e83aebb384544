// The last picture a Direct3D 9 device presented, as the player saw it: the back buffer after Present's
// scaling into the window (black bars included), for snapshots that must not read GL themselves.
#pragma once

#include "System/Win32Types.h"

#include <cstdint>

namespace Veltrix {

// Fills theWidth x theHeight words, top row first, 0xFFRRGGBB, from the last Present of the live device
// that presented last; a request larger than the picture reads the overlap and zeroes the rest. False
// (and all zero) when no live device has presented, or off the GL context's thread.
bool CaptureLastPresent(UINT theWidth, UINT theHeight, uint32_t* outPixels);

}  // namespace Veltrix
