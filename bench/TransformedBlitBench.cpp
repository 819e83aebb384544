// The memory image's transformed blits against pixman on the same pixel buffers, in source pixels per
// second: the rotated blit against bilinear OVER through an affine transform, the filtered stretch against
// pixman's separable box filter (shrinking) and bilinear scaling (enlarging), the nearest-sample stretch
// against nearest scaling. The triangulation of a sheet of cels is measured against the commit's alpha
// scan of the same pixels (an image marked volatile commits without triangulating). pixman reads
// premultiplied pixels, so it gets a premultiplied copy of the sprite, made once before any timing. The
// surface-bound image's rotated blit and fast stretch into locked surfaces are measured against pixman on
// the same surface memory and against the memory image's own, each repeated and reported by its fastest
// and median repetitions.
#include "Repeated.h"
#include "SpritePixels.h"
#include "SurfaceTarget.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/TriRepGenerator.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kScreen = 1024;
constexpr double kAngle = 0.3;

struct Scene {
  int mSize;
  Fayn::MemoryImage mSprite{nullptr};
  Fayn::MemoryImage mScreen{nullptr};
  uint32_t* mPremultipliedSprite = nullptr;
  pixman_image_t* mPixSprite = nullptr;
  pixman_image_t* mPixScreen = nullptr;

  explicit Scene(int theSize) : mSize(theSize) {
    const std::vector<uint32_t> aSprite = BenchSupport::SpritePixels(theSize);
    mSprite.SetBits(aSprite.data(), theSize, theSize, true);
    const std::vector<uint32_t> aScreen(size_t(kScreen) * kScreen, 0xFF203040u);
    mScreen.SetBits(aScreen.data(), kScreen, kScreen, true);
    // pixman reads premultiplied pixels: it gets its own premultiplied copy of the sprite.
    mPremultipliedSprite = BenchSupport::PremultipliedCopy(aSprite);
    mPixSprite =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, theSize, theSize, mPremultipliedSprite, theSize * 4);
    // The screen is opaque, so its straight pixels are valid premultiplied ones too: both sides draw on
    // the same memory.
    mPixScreen = pixman_image_create_bits(PIXMAN_a8r8g8b8, kScreen, kScreen, mScreen.GetBits(), kScreen * 4);
  }
  ~Scene() {
    pixman_image_unref(mPixSprite);
    pixman_image_unref(mPixScreen);
    std::free(mPremultipliedSprite);
  }
};

// Successive draws move across the screen so that no single destination block stays in cache.
int PosX(int64_t i, int theSize) { return int((i * 97) % (kScreen - theSize)); }
int PosY(int64_t i, int theSize) { return int((i * 61) % (kScreen - theSize)); }

void Finish(benchmark::State& state, int theSize) {
  state.SetItemsProcessed(state.iterations() * int64_t(theSize) * theSize);
}

constexpr int kRotated = 256;
// The turned sprite's bounding box at theAngle.
int RotatedBox(double theAngle) {
  return int(std::ceil(kRotated * (std::abs(std::cos(theAngle)) + std::abs(std::sin(theAngle)))));
}

// Our rotated blit of the sprite at theAngle about its centre onto theTarget (the scene's screen when
// null), box by box.
void RunRotated(benchmark::State& state, double theAngle, Fayn::MemoryImage* theTarget = nullptr) {
  Scene s(kRotated);
  Fayn::MemoryImage& aTarget = theTarget != nullptr ? *theTarget : s.mScreen;
  const int aBox = RotatedBox(theAngle);
  const Fayn::TRect<int> aRect(0, 0, kRotated, kRotated), aClip(0, 0, kScreen, kScreen);
  int64_t i = 0;
  for (auto _ : state) {
    aTarget.BltRotated(&s.mSprite, float(PosX(i, aBox)), float(PosY(i, aBox)), aRect, aClip,
                       Fayn::Color::White, 0, theAngle, kRotated / 2.0f, kRotated / 2.0f);
    ++i;
  }
  Finish(state, kRotated);
}

void BM_BltRotated(benchmark::State& state) { RunRotated(state, kAngle); }

// pixman's bilinear OVER of theSprite turned by theAngle about its centre onto theDest, box by box.
void RunPixmanRotated(benchmark::State& state, pixman_image_t* theSprite, pixman_image_t* theDest,
                      double theAngle) {
  const int aBox = RotatedBox(theAngle);
  // Destination box to sprite: about the box centre, turned back, onto the sprite centre.
  pixman_f_transform aForward;
  pixman_f_transform_init_translate(&aForward, -aBox / 2.0, -aBox / 2.0);
  pixman_f_transform_rotate(&aForward, nullptr, std::cos(theAngle), -std::sin(theAngle));
  pixman_f_transform_translate(&aForward, nullptr, kRotated / 2.0, kRotated / 2.0);
  pixman_transform aTransform;
  pixman_transform_from_pixman_f_transform(&aTransform, &aForward);
  pixman_image_set_transform(theSprite, &aTransform);
  pixman_image_set_filter(theSprite, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  int64_t i = 0;
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, theSprite, nullptr, theDest, 0, 0, 0, 0, PosX(i, aBox),
                             PosY(i, aBox), aBox, aBox);
    ++i;
  }
  pixman_image_set_transform(theSprite, nullptr);
  Finish(state, kRotated);
}

void BM_PixmanRotatedBilinear(benchmark::State& state) {
  Scene s(kRotated);
  RunPixmanRotated(state, s.mPixSprite, s.mPixScreen, kAngle);
}

// Our stretch of the whole sprite of side theFrom to side theTo.
void RunStretch(benchmark::State& state, int theFrom, int theTo, bool fastStretch) {
  Scene s(theFrom);
  const Fayn::TRect<int> aSrc(0, 0, theFrom, theFrom), aClip(0, 0, kScreen, kScreen);
  int64_t i = 0;
  for (auto _ : state) {
    s.mScreen.BltStretched(&s.mSprite, Fayn::TRect<int>(PosX(i, theTo), PosY(i, theTo), theTo, theTo), aSrc,
                           aClip, Fayn::Color::White, 0, fastStretch, false);
    ++i;
  }
  Finish(state, theFrom);
}

// pixman's scaled composite of the same stretch with the given filter, onto theDest (the scene's screen
// when null).
void RunPixmanStretch(benchmark::State& state, int theFrom, int theTo, pixman_filter_t theFilter,
                      pixman_image_t* theDest = nullptr) {
  Scene s(theFrom);
  pixman_image_t* aDest = theDest != nullptr ? theDest : s.mPixScreen;
  pixman_transform aTransform;
  const pixman_fixed_t aScale = pixman_double_to_fixed(double(theFrom) / theTo);
  pixman_transform_init_scale(&aTransform, aScale, aScale);
  pixman_image_set_transform(s.mPixSprite, &aTransform);
  pixman_fixed_t* aParams = nullptr;
  int aCount = 0;
  if (theFilter == PIXMAN_FILTER_SEPARABLE_CONVOLUTION)
    aParams = pixman_filter_create_separable_convolution(&aCount, aScale, aScale, PIXMAN_KERNEL_IMPULSE,
                                                         PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_BOX,
                                                         PIXMAN_KERNEL_BOX, 0, 0);
  pixman_image_set_filter(s.mPixSprite, theFilter, aParams, aCount);
  free(aParams);
  int64_t i = 0;
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, s.mPixSprite, nullptr, aDest, 0, 0, 0, 0, PosX(i, theTo),
                             PosY(i, theTo), theTo, theTo);
    ++i;
  }
  Finish(state, theFrom);
}

void BM_SlowStretchShrink(benchmark::State& state) { RunStretch(state, 512, 200, false); }
void BM_PixmanShrinkBox(benchmark::State& state) {
  RunPixmanStretch(state, 512, 200, PIXMAN_FILTER_SEPARABLE_CONVOLUTION);
}
void BM_SlowStretchEnlarge(benchmark::State& state) { RunStretch(state, 128, 400, false); }
void BM_PixmanEnlargeBilinear(benchmark::State& state) {
  RunPixmanStretch(state, 128, 400, PIXMAN_FILTER_BILINEAR);
}
void BM_FastStretchEnlarge(benchmark::State& state) { RunStretch(state, 128, 400, true); }
void BM_PixmanEnlargeNearest(benchmark::State& state) {
  RunPixmanStretch(state, 128, 400, PIXMAN_FILTER_NEAREST);
}

// The surface-bound image's transformed blits on a display without 3D, into a 1024 x 1024 X8R8G8B8 and
// 5-6-5 surface: the rotated blit of the sprite at 30 degrees against pixman's bilinear OVER through the
// same turn on the same surface memory and against the memory image's rotated blit at that angle; the fast
// stretch to 1.7 times its side against pixman's nearest scaling and the memory image's fast stretch.
const double kSurfaceAngle = std::acos(-1.0) / 6;
constexpr int kStretchFrom = 256;
constexpr int kStretchTo = 435;

BenchSupport::SurfaceTarget& Target32() {
  static BenchSupport::SurfaceTarget sTarget(TestSupport::MemorySurface::kX8R8G8B8, PIXMAN_x8r8g8b8, kScreen,
                                             0x203040u);
  return sTarget;
}
BenchSupport::SurfaceTarget& Target565() {
  static BenchSupport::SurfaceTarget sTarget(TestSupport::MemorySurface::kR5G6B5, PIXMAN_r5g6b5, kScreen,
                                             0x203040u);
  return sTarget;
}

void BM_SurfaceRotated32(benchmark::State& state) { RunRotated(state, kSurfaceAngle, &Target32().mImage); }
void BM_PixmanRotatedBilinearX8R8G8B8(benchmark::State& state) {
  Scene s(kRotated);
  RunPixmanRotated(state, s.mPixSprite, Target32().mPixSurface, kSurfaceAngle);
}
void BM_SurfaceRotated565(benchmark::State& state) { RunRotated(state, kSurfaceAngle, &Target565().mImage); }
void BM_PixmanRotatedBilinearR5G6B5(benchmark::State& state) {
  Scene s(kRotated);
  RunPixmanRotated(state, s.mPixSprite, Target565().mPixSurface, kSurfaceAngle);
}
void BM_MemoryImageRotated30(benchmark::State& state) { RunRotated(state, kSurfaceAngle); }

void RunSurfaceFastStretch(benchmark::State& state, BenchSupport::SurfaceTarget& theTarget) {
  Scene s(kStretchFrom);
  const Fayn::TRect<int> aSrc(0, 0, kStretchFrom, kStretchFrom), aClip(0, 0, kScreen, kScreen);
  // The sprite's native data for the surface's layout is built by the first draw, before any timing.
  theTarget.mImage.BltStretched(&s.mSprite, Fayn::TRect<int>(0, 0, kStretchTo, kStretchTo), aSrc, aClip,
                                Fayn::Color::White, 0, true, false);
  int64_t i = 0;
  for (auto _ : state) {
    theTarget.mImage.BltStretched(
        &s.mSprite, Fayn::TRect<int>(PosX(i, kStretchTo), PosY(i, kStretchTo), kStretchTo, kStretchTo), aSrc,
        aClip, Fayn::Color::White, 0, true, false);
    ++i;
  }
  Finish(state, kStretchFrom);
}

void BM_SurfaceFastStretch32(benchmark::State& state) { RunSurfaceFastStretch(state, Target32()); }
void BM_PixmanNearestX8R8G8B8(benchmark::State& state) {
  RunPixmanStretch(state, kStretchFrom, kStretchTo, PIXMAN_FILTER_NEAREST, Target32().mPixSurface);
}
void BM_SurfaceFastStretch565(benchmark::State& state) { RunSurfaceFastStretch(state, Target565()); }
void BM_PixmanNearestR5G6B5(benchmark::State& state) {
  RunPixmanStretch(state, kStretchFrom, kStretchTo, PIXMAN_FILTER_NEAREST, Target565().mPixSurface);
}
void BM_MemoryImageFastStretch17(benchmark::State& state) {
  RunStretch(state, kStretchFrom, kStretchTo, true);
}

// A 1024 by 1024 sheet of 8 by 8 cels, each a soft disc on a clear ground.
constexpr int kSheet = 1024;
constexpr int kCels = 8;

std::vector<uint32_t> SheetPixels() {
  std::vector<uint32_t> aPixels(size_t(kSheet) * kSheet);
  const int aCel = kSheet / kCels;
  for (int y = 0; y < kSheet; ++y)
    for (int x = 0; x < kSheet; ++x) {
      const int cx = x % aCel - aCel / 2, cy = y % aCel - aCel / 2, r = 20 + (x / aCel + y / aCel) * 3;
      aPixels[size_t(y) * kSheet + size_t(x)] = cx * cx + cy * cy < r * r ? 0xC0A08060u : 0u;
    }
  return aPixels;
}

void BM_GenerateLevel(benchmark::State& state) {
  const std::vector<uint32_t> aPixels = SheetPixels();
  Fayn::MemoryImage anImage(nullptr);
  anImage.mColumns = anImage.mRows = kCels;
  anImage.SetBits(aPixels.data(), kSheet, kSheet, true);
  for (auto _ : state) {
    Fayn::TriRep::Level aLevel;
    benchmark::DoNotOptimize(Fayn::TriRepGenerator::GenerateLevel(&aLevel, &anImage, 16, 16, false));
  }
  Finish(state, kSheet);
}

void BM_CommitAlphaScan(benchmark::State& state) {
  const std::vector<uint32_t> aPixels = SheetPixels();
  Fayn::MemoryImage anImage(nullptr);
  anImage.SetVolatile(true);
  anImage.SetBits(aPixels.data(), kSheet, kSheet, true);
  for (auto _ : state) {
    anImage.mBitsChanged = true;
    anImage.CommitBits();
    benchmark::DoNotOptimize(anImage.mHasAlpha);
  }
  Finish(state, kSheet);
}

BENCHMARK(BM_BltRotated);
BENCHMARK(BM_PixmanRotatedBilinear);
BENCHMARK(BM_SlowStretchShrink);
BENCHMARK(BM_PixmanShrinkBox);
BENCHMARK(BM_SlowStretchEnlarge);
BENCHMARK(BM_PixmanEnlargeBilinear);
BENCHMARK(BM_FastStretchEnlarge);
BENCHMARK(BM_PixmanEnlargeNearest);
BENCHMARK(BM_GenerateLevel);
BENCHMARK(BM_CommitAlphaScan);
REPEATED_BENCHMARK(BM_SurfaceRotated32);
REPEATED_BENCHMARK(BM_PixmanRotatedBilinearX8R8G8B8);
REPEATED_BENCHMARK(BM_SurfaceRotated565);
REPEATED_BENCHMARK(BM_PixmanRotatedBilinearR5G6B5);
REPEATED_BENCHMARK(BM_MemoryImageRotated30);
REPEATED_BENCHMARK(BM_SurfaceFastStretch32);
REPEATED_BENCHMARK(BM_PixmanNearestX8R8G8B8);
REPEATED_BENCHMARK(BM_SurfaceFastStretch565);
REPEATED_BENCHMARK(BM_PixmanNearestR5G6B5);
REPEATED_BENCHMARK(BM_MemoryImageFastStretch17);

}  // namespace
