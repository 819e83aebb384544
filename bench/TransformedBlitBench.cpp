// The memory image's transformed blits against pixman on the same pixel buffers, in source pixels per
// second: the rotated blit against bilinear OVER through an affine transform, the filtered stretch against
// pixman's separable box filter (shrinking) and bilinear scaling (enlarging), the nearest-sample stretch
// against nearest scaling. The triangulation of a sheet of cels is measured against the commit's alpha
// scan of the same pixels (an image marked volatile commits without triangulating). pixman reads
// premultiplied pixels, so it gets a premultiplied copy of the sprite, made once before any timing.
#include "SpritePixels.h"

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
// The turned sprite's bounding box.
const int kRotatedBox = int(std::ceil(kRotated * (std::cos(kAngle) + std::sin(kAngle))));

void BM_BltRotated(benchmark::State& state) {
  Scene s(kRotated);
  const Fayn::TRect<int> aRect(0, 0, kRotated, kRotated), aClip(0, 0, kScreen, kScreen);
  int64_t i = 0;
  for (auto _ : state) {
    s.mScreen.BltRotated(&s.mSprite, float(PosX(i, kRotatedBox)), float(PosY(i, kRotatedBox)), aRect, aClip,
                         Fayn::Color::White, 0, kAngle, kRotated / 2.0f, kRotated / 2.0f);
    ++i;
  }
  Finish(state, kRotated);
}

void BM_PixmanRotatedBilinear(benchmark::State& state) {
  Scene s(kRotated);
  // Destination box to sprite: about the box centre, turned back, onto the sprite centre.
  pixman_f_transform aForward;
  pixman_f_transform_init_translate(&aForward, -kRotatedBox / 2.0, -kRotatedBox / 2.0);
  pixman_f_transform_rotate(&aForward, nullptr, std::cos(kAngle), -std::sin(kAngle));
  pixman_f_transform_translate(&aForward, nullptr, kRotated / 2.0, kRotated / 2.0);
  pixman_transform aTransform;
  pixman_transform_from_pixman_f_transform(&aTransform, &aForward);
  pixman_image_set_transform(s.mPixSprite, &aTransform);
  pixman_image_set_filter(s.mPixSprite, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  int64_t i = 0;
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, s.mPixSprite, nullptr, s.mPixScreen, 0, 0, 0, 0,
                             PosX(i, kRotatedBox), PosY(i, kRotatedBox), kRotatedBox, kRotatedBox);
    ++i;
  }
  Finish(state, kRotated);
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

// pixman's scaled composite of the same stretch with the given filter.
void RunPixmanStretch(benchmark::State& state, int theFrom, int theTo, pixman_filter_t theFilter) {
  Scene s(theFrom);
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
    pixman_image_composite32(PIXMAN_OP_OVER, s.mPixSprite, nullptr, s.mPixScreen, 0, 0, 0, 0, PosX(i, theTo),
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

}  // namespace
