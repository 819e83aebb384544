// The memory image's software blits and fills against pixman on the same pixel buffers, in pixels per
// second: the normal blit's run-driven fast path and its tinted slow path against OVER (with a solid mask
// for the tint), the additive blit against ADD, and a translucent fill against OVER of a solid colour.
#include "FaynAppFramework/Images/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kSprite = 256;
constexpr int kScreen = 1024;

// A sprite with opaque, clear and soft runs in every row.
std::vector<uint32_t> SpritePixels() {
  std::vector<uint32_t> aPixels(size_t(kSprite) * kSprite);
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) {
      const int aBand = (x + y / 4) % 64;
      const uint32_t aColor = 0x00406080u + uint32_t(x * 0x010101 % 0x3F3F3F);
      const uint32_t anAlpha = aBand < 24 ? 255u : aBand < 40 ? 0u : uint32_t(32 + (aBand - 40) * 8);
      aPixels[size_t(y) * kSprite + size_t(x)] = (anAlpha << 24) | aColor;
    }
  return aPixels;
}

struct Scene {
  Fayn::MemoryImage mSprite{nullptr};
  Fayn::MemoryImage mScreen{nullptr};
  pixman_image_t* mPixSprite = nullptr;
  pixman_image_t* mPixScreen = nullptr;

  Scene() {
    const std::vector<uint32_t> aSprite = SpritePixels();
    mSprite.SetBits(aSprite.data(), kSprite, kSprite, true);
    const std::vector<uint32_t> aScreen(size_t(kScreen) * kScreen, 0xFF203040u);
    mScreen.SetBits(aScreen.data(), kScreen, kScreen, true);
    mSprite.GetRLAlphaData();
    mPixSprite = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, mSprite.GetBits(), kSprite * 4);
    mPixScreen = pixman_image_create_bits(PIXMAN_a8r8g8b8, kScreen, kScreen, mScreen.GetBits(), kScreen * 4);
  }
  ~Scene() {
    pixman_image_unref(mPixSprite);
    pixman_image_unref(mPixScreen);
  }
};

// Successive draws move across the screen so that no single destination block stays in cache.
int PosX(int64_t i) { return int((i * 97) % (kScreen - kSprite)); }
int PosY(int64_t i) { return int((i * 61) % (kScreen - kSprite)); }

void Finish(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kSprite * kSprite); }

// Our blit of the whole sprite in the given colour and draw mode, once per iteration.
void RunBlt(benchmark::State& state, const Fayn::Color& theColor, int theDrawMode) {
  Scene s;
  const Fayn::TRect<int> aRect(0, 0, kSprite, kSprite);
  int64_t i = 0;
  for (auto _ : state) s.mScreen.Blt(&s.mSprite, PosX(i), PosY(i), aRect, theColor, theDrawMode), ++i;
  Finish(state);
}

// pixman's composite of a sprite-sized source (the sprite unless a solid source is given) onto the screen.
void RunComposite(benchmark::State& state, pixman_op_t theOp, const pixman_color_t* theMask,
                  const pixman_color_t* theSolidSource = nullptr) {
  Scene s;
  pixman_image_t* aMask = theMask ? pixman_image_create_solid_fill(theMask) : nullptr;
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

void BM_NormalBltTinted(benchmark::State& state) { RunBlt(state, Fayn::Color(200, 150, 100, 200), 0); }
void BM_PixmanOverSolidMask(benchmark::State& state) {
  const pixman_color_t aTint = {0xC8C8, 0x9696, 0x6464, 0xC8C8};
  RunComposite(state, PIXMAN_OP_OVER, &aTint);
}

void BM_AdditiveBlt(benchmark::State& state) { RunBlt(state, Fayn::Color::White, 1); }
void BM_PixmanAdd(benchmark::State& state) { RunComposite(state, PIXMAN_OP_ADD, nullptr); }

void BM_WinFillRectTranslucent(benchmark::State& state) {
  Scene s;
  const Fayn::Color aFill(30, 120, 220, 128);
  int64_t i = 0;
  for (auto _ : state)
    s.mScreen.WinFillRect(Fayn::TRect<int>(PosX(i), PosY(i), kSprite, kSprite), aFill, 0), ++i;
  Finish(state);
}
void BM_PixmanOverSolidFill(benchmark::State& state) {
  const pixman_color_t aFill = {0x0F0F, 0x3C3C, 0x6E6E, 0x8080};
  RunComposite(state, PIXMAN_OP_OVER, nullptr, &aFill);
}

BENCHMARK(BM_NormalBltFast);
BENCHMARK(BM_PixmanOver);
BENCHMARK(BM_NormalBltTinted);
BENCHMARK(BM_PixmanOverSolidMask);
BENCHMARK(BM_AdditiveBlt);
BENCHMARK(BM_PixmanAdd);
BENCHMARK(BM_WinFillRectTranslucent);
BENCHMARK(BM_PixmanOverSolidFill);

}  // namespace
