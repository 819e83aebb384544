// Hooks for tests of the layers above the Direct3D 9 device: failures GL never produces (a lost device, a
// failed creation or lock), call counters, and pixel read-back. Compiled in; each hooked call costs one
// test of an atomic when nothing is armed.
#pragma once

#include "Veltrix/Direct3D9.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltrix::TestHooks {

// Makes the next theCount calls of the named device or resource operation ("CreateTexture", "LockRect",
// "Clear", "DrawPrimitive", "CreateDevice", ...: the Direct3D 9 name) return theResult without doing
// anything. A count of 0 disarms the name.
void FailNext(const char* theCall, HRESULT theResult, int theCount = 1);
// Disarms every injected failure.
void ClearFailures();

struct Counters {
  uint64_t mDraws = 0;               // draw calls accepted
  uint64_t mDrawn = 0;               // draws that reached GL (kept draws reach it only where they changed)
  uint64_t mStateSets = 0;           // accepted render, stage, sampler and transform sets
  uint64_t mUploads = 0;             // texture uploads from a CPU copy
  uint64_t mPrograms = 0;            // stage programs generated and compiled
  uint64_t mQueuedReleases = 0;      // GL objects whose deletion was queued for the context's thread
  uint64_t mPartPresents = 0;        // presents that showed the window only where the picture changed
  uint64_t mCopiedDraws = 0;         // draws that reached GL as a copy of their texels
  uint64_t mDepthClears = 0;         // depth clears that reached GL
  uint64_t mDepthClearedPixels = 0;  // the pixels they cleared
  uint64_t mContextsMade = 0;        // GL contexts made (each loads and starts the driver)
};
Counters GetCounters();
void ResetCounters();

// Why the last Direct3DCreate9 got no OpenGL context (which step of making one failed); empty after one that
// did. A drawing test names it when it cannot run.
std::string ContextFailure();

// The surface's pixels, top row first, as 0xAARRGGBB words (alpha 0xFF for formats without alpha); empty
// for a depth surface, a locked surface or a call off the context's thread.
std::vector<uint32_t> ReadSurface(IDirect3DSurface9* theSurface);

}  // namespace Veltrix::TestHooks
