// The memory image's software blits and fills against pixman on the same pixel buffers, in pixels per
// second: the normal blit's run-driven fast path against OVER, its tinted slow path against OVER through
// a component-alpha mask (the same per-channel work), the additive blit against ADD, and a translucent
// fill against OVER of a solid colour. pixman reads premultiplied pixels, so it gets a premultiplied copy
// of the sprite, made once before any timing. Every buffer is allocated once and shared by all the
// benchmarks; each is repeated and reported by its fastest and median repetitions.
#include "SpritePixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSprite = 256;
constexpr int kScreen = 1024;
constexpr int kRepetitions = 9;

struct Scene {
  Fayn::MemoryImage mSprite{nullptr};
  Fayn::MemoryImage mScreen{nullptr};
  uint32_t* mPremultipliedSprite = nullptr;
  pixman_image_t* mPixSprite = nullptr;
  pixman_image_t* mPixScreen = nullptr;

  Scene() {
    const std::vector<uint32_t> aSprite = BenchSupport::SpritePixels(kSprite);
    mSprite.SetBits(aSprite.data(), kSprite, kSprite, true);
    const std::vector<uint32_t> aScreen(size_t(kScreen) * kScreen, 0xFF203040u);
    mScreen.SetBits(aScreen.data(), kScreen, kScreen, true);
    mSprite.GetRLAlphaData();
    mPremultipliedSprite = BenchSupport::PremultipliedCopy(aSprite);
    mPixSprite =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, mPremultipliedSprite, kSprite * 4);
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

// One scene for the whole program: the same buffers at the same addresses for every benchmark.
Scene& TheScene() {
  static Scene sScene;
  return sScene;
}

// Successive draws move across the screen so that no single destination block stays in cache.
int PosX(int64_t i) { return int((i * 97) % (kScreen - kSprite)); }
int PosY(int64_t i) { return int((i * 61) % (kScreen - kSprite)); }

void Finish(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kSprite * kSprite); }

// Our blit of the whole sprite in the given colour and draw mode, once per iteration.
void RunBlt(benchmark::State& state, const Fayn::Color& theColor, int theDrawMode) {
  Scene& s = TheScene();
  const Fayn::TRect<int> aRect(0, 0, kSprite, kSprite);
  int64_t i = 0;
  for (auto _ : state) s.mScreen.Blt(&s.mSprite, PosX(i), PosY(i), aRect, theColor, theDrawMode), ++i;
  Finish(state);
}

// pixman's composite of a sprite-sized source (the sprite unless a solid source is given) onto the screen.
void RunComposite(benchmark::State& state, pixman_op_t theOp, const pixman_color_t* theMask,
                  bool theComponentAlpha = false, const pixman_color_t* theSolidSource = nullptr) {
  Scene& s = TheScene();
  pixman_image_t* aMask = theMask ? pixman_image_create_solid_fill(theMask) : nullptr;
  if (aMask && theComponentAlpha) pixman_image_set_component_alpha(aMask, 1);
  pixman_image_t* aSource = theSolidSource ? pixman_image_create_solid_fill(theSolidSource) : s.mPixSprite;
  int64_t i = 0;
  for (auto _ : state)
    pixman_image_composite32(theOp, aSource, aMask, s.mPixScreen, 0, 0, 0, 0, PosX(i), PosY(i), kSprite,
                             kSprite),
        ++i;
  if (aMask) pixman_image_unref(aMask);
  if (theSolidSource) pixman_image_unref(aSource);
  Finish(state);
}

void BM_NormalBltFast(benchmark::State& state) { RunBlt(state, Fayn::Color::White, 0); }
void BM_PixmanOver(benchmark::State& state) { RunComposite(state, PIXMAN_OP_OVER, nullptr); }

// The tint (200, 150, 100) at alpha 200 scales each channel of the source by its own weight.
void BM_NormalBltTinted(benchmark::State& state) { RunBlt(state, Fayn::Color(200, 150, 100, 200), 0); }
void BM_PixmanOverComponentMask(benchmark::State& state) {
  const pixman_color_t aTint = {uint16_t(200 * 200 * 257 / 255), uint16_t(150 * 200 * 257 / 255),
                                uint16_t(100 * 200 * 257 / 255), 0xC8C8};
  RunComposite(state, PIXMAN_OP_OVER, &aTint, true);
}

void BM_AdditiveBlt(benchmark::State& state) { RunBlt(state, Fayn::Color::White, 1); }
void BM_PixmanAdd(benchmark::State& state) { RunComposite(state, PIXMAN_OP_ADD, nullptr); }

void BM_WinFillRectTranslucent(benchmark::State& state) {
  Scene& s = TheScene();
  const Fayn::Color aFill(30, 120, 220, 128);
  int64_t i = 0;
  for (auto _ : state)
    s.mScreen.WinFillRect(Fayn::TRect<int>(PosX(i), PosY(i), kSprite, kSprite), aFill, 0), ++i;
  Finish(state);
}
// The same colour premultiplied by its alpha of 128.
void BM_PixmanOverSolidFill(benchmark::State& state) {
  const pixman_color_t aFill = {0x0F0F, 0x3C3C, 0x6E6E, 0x8080};
  RunComposite(state, PIXMAN_OP_OVER, nullptr, false, &aFill);
}

double Fastest(const std::vector<double>& theValues) {
  return *std::min_element(theValues.begin(), theValues.end());
}

#define SOFTWARE_BLIT_BENCHMARK(theFunction)  \
  BENCHMARK(theFunction)                      \
      ->Repetitions(kRepetitions)             \
      ->ComputeStatistics("fastest", Fastest) \
      ->ReportAggregatesOnly(true)

SOFTWARE_BLIT_BENCHMARK(BM_NormalBltFast);
SOFTWARE_BLIT_BENCHMARK(BM_PixmanOver);
SOFTWARE_BLIT_BENCHMARK(BM_NormalBltTinted);
SOFTWARE_BLIT_BENCHMARK(BM_PixmanOverComponentMask);
SOFTWARE_BLIT_BENCHMARK(BM_AdditiveBlt);
SOFTWARE_BLIT_BENCHMARK(BM_PixmanAdd);
SOFTWARE_BLIT_BENCHMARK(BM_WinFillRectTranslucent);
SOFTWARE_BLIT_BENCHMARK(BM_PixmanOverSolidFill);

}  // namespace
