// A surface-bound image on no display (so never in 3D mode), bound to a square surface in memory of the
// given layout filled with one colour, and pixman's view of the same surface memory: the target the surface
// blitters' benchmarks draw on and their pixman anchors composite onto. Header-only, shared by the benchmark
// programs of this folder.
#pragma once

#include "FaynAppFramework/Blitters/DDImage.h"
#include "Support/MemorySurface.h"

#include <pixman.h>

#include <cstdint>
#include <vector>

namespace BenchSupport {

struct SurfaceTarget {
  Fayn::DDImage mImage{static_cast<Fayn::DDInterface*>(nullptr)};
  TestSupport::MemorySurface* mSurface;
  pixman_image_t* mPixSurface;

  SurfaceTarget(const TestSupport::MemorySurface::Layout& theLayout, pixman_format_code_t theFormat,
                int theSize, uint32_t theColor) {
    const std::vector<uint32_t> anOpaque(size_t(theSize) * theSize, theColor | 0xFF000000u);
    mImage.SetBits(anOpaque.data(), theSize, theSize, true);
    mSurface = new TestSupport::MemorySurface(theSize, theSize, theLayout);
    mSurface->Fill(mSurface->FromRgb(theColor & 0xFFFFFFu));
    // Benchmarks lock millions of times.
    mSurface->mLogCalls = false;
    mImage.mSurface = mSurface;
    mPixSurface = pixman_image_create_bits(theFormat, theSize, theSize,
                                           reinterpret_cast<uint32_t*>(mSurface->Bytes()), mSurface->Pitch());
  }
  SurfaceTarget(const SurfaceTarget&) = delete;
  SurfaceTarget& operator=(const SurfaceTarget&) = delete;
  ~SurfaceTarget() { pixman_image_unref(mPixSurface); }
};

}  // namespace BenchSupport
