// The memory image's software blits and fills against pixman on the same pixel buffers, in pixels per
// second: the normal blit's run-driven fast path against OVER, its tinted slow path against pixman tinting
// the sprite and then drawing it OVER through a solid mask of the tint's alpha (ours scales each channel by
// the tint's and blends every channel with one weight; pixman scales the channels with a SRC composite
// through a component-alpha mask of the tint's channels into a sprite-sized buffer, every iteration, then
// blends), the additive blit against ADD, and a translucent fill against OVER of a solid colour. pixman reads
// premultiplied pixels, so it gets premultiplied copies of the sprite, made once before any timing. The
// surface-bound image's translucent fill into a locked 32-bit and 5-6-5 surface is measured against pixman's
// OVER of a solid colour on the same surface memory, and its anti-aliased lines against the memory image's
// own anti-aliased lines. Its blits of the sprite into those surfaces (the alpha copy untinted and tinted,
// the fast copy of an opaque sprite, the additive blit) are measured against pixman's OVER (tinting first,
// as above, for the tinted copy), SRC and ADD on the same surface memory, and against the memory image's
// blits of the same sprite above. Every buffer is allocated once and shared by all the benchmarks; each is
// repeated and reported by its fastest and median repetitions.
#include "Repeated.h"
#include "SpritePixels.h"
#include "SurfaceTarget.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/MemorySurface.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSprite = 256;
constexpr int kScreen = 1024;
// The tinted blit's colour: each channel of the sprite scaled by its own factor, then blended at alpha 200.
const Fayn::Color kTint(200, 150, 100, 200);

// The sprite with every pixel made opaque: what the fast copy draws.
std::vector<uint32_t> OpaqueSpritePixels() {
  std::vector<uint32_t> aPixels = BenchSupport::SpritePixels(kSprite);
  for (uint32_t& p : aPixels) p |= 0xFF000000u;
  return aPixels;
}

struct Scene {
  Fayn::MemoryImage mSprite{nullptr};
  Fayn::MemoryImage mOpaqueSprite{nullptr};
  Fayn::MemoryImage mScreen{nullptr};
  uint32_t* mPremultipliedSprite = nullptr;
  std::vector<uint32_t> mOpaquePixels = OpaqueSpritePixels();
  // Where pixman tints the sprite before drawing it, and the tint's channels as a component-alpha mask.
  std::vector<uint32_t> mTintedPixels = std::vector<uint32_t>(size_t(kSprite) * kSprite);
  pixman_image_t* mPixSprite = nullptr;
  pixman_image_t* mPixTinted = nullptr;
  pixman_image_t* mPixTint = nullptr;
  pixman_image_t* mPixOpaqueSprite = nullptr;
  pixman_image_t* mPixScreen = nullptr;

  Scene() {
    const std::vector<uint32_t> aSprite = BenchSupport::SpritePixels(kSprite);
    mSprite.SetBits(aSprite.data(), kSprite, kSprite, true);
    mOpaqueSprite.SetBits(mOpaquePixels.data(), kSprite, kSprite, true);
    mPixOpaqueSprite =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, kSprite, kSprite, mOpaquePixels.data(), kSprite * 4);
    const std::vector<uint32_t> aScreen(size_t(kScreen) * kScreen, 0xFF203040u);
    mScreen.SetBits(aScreen.data(), kScreen, kScreen, true);
    mSprite.GetRLAlphaData();
    mPremultipliedSprite = BenchSupport::PremultipliedCopy(aSprite);
    mPixSprite =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, mPremultipliedSprite, kSprite * 4);
    mPixTinted =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, mTintedPixels.data(), kSprite * 4);
    const pixman_color_t aTint = {uint16_t(kTint.mRed * 257), uint16_t(kTint.mGreen * 257),
                                  uint16_t(kTint.mBlue * 257), 0xFFFF};
    mPixTint = pixman_image_create_solid_fill(&aTint);
    pixman_image_set_component_alpha(mPixTint, 1);
    // The screen is opaque, so its straight pixels are valid premultiplied ones too: both sides draw on
    // the same memory.
    mPixScreen = pixman_image_create_bits(PIXMAN_a8r8g8b8, kScreen, kScreen, mScreen.GetBits(), kScreen * 4);
  }
  ~Scene() {
    pixman_image_unref(mPixSprite);
    pixman_image_unref(mPixTinted);
    pixman_image_unref(mPixTint);
    pixman_image_unref(mPixOpaqueSprite);
    pixman_image_unref(mPixScreen);
    std::free(mPremultipliedSprite);
  }
};

// One scene for the whole program: the same buffers at the same addresses for every benchmark.
Scene& TheScene() {
  static Scene sScene;
  return sScene;
}

// pixman's tinted draw of the sprite at (x, y) on theDest: the sprite's channels scaled by the tint's into
// the tinted buffer, then that OVER theDest through a solid mask of the tint's alpha.
void PixmanTintedOver(pixman_image_t* theDest, pixman_image_t* theAlphaMask, int x, int y) {
  Scene& s = TheScene();
  pixman_image_composite32(PIXMAN_OP_SRC, s.mPixSprite, s.mPixTint, s.mPixTinted, 0, 0, 0, 0, 0, 0, kSprite,
                           kSprite);
  pixman_image_composite32(PIXMAN_OP_OVER, s.mPixTinted, theAlphaMask, theDest, 0, 0, 0, 0, x, y, kSprite,
                           kSprite);
}

// A solid mask of the tint's alpha.
pixman_image_t* TintAlphaMask() {
  const uint16_t anAlpha = uint16_t(kTint.mAlpha * 257);
  const pixman_color_t aMask = {anAlpha, anAlpha, anAlpha, anAlpha};
  return pixman_image_create_solid_fill(&aMask);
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

// pixman's composite of a sprite-sized source onto the screen: theSource (the sprite unless given), or a
// solid source, through a solid mask (one weight per pixel) when one is given.
void RunComposite(benchmark::State& state, pixman_op_t theOp, const pixman_color_t* theMask,
                  pixman_image_t* theSource = nullptr, const pixman_color_t* theSolidSource = nullptr) {
  Scene& s = TheScene();
  pixman_image_t* aMask = theMask ? pixman_image_create_solid_fill(theMask) : nullptr;
  pixman_image_t* aSource = theSolidSource ? pixman_image_create_solid_fill(theSolidSource)
                            : theSource    ? theSource
                                           : s.mPixSprite;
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

// Ours scales each channel of the source by the tint's and blends every channel with one weight, the
// source's alpha times the tint's; pixman tints the sprite and draws it through a solid mask of the tint's
// alpha (not blended through a component-alpha mask, whose per-channel weights would blend each channel
// differently).
void BM_NormalBltTinted(benchmark::State& state) { RunBlt(state, kTint, 0); }
void BM_PixmanOverTintedAlphaMask(benchmark::State& state) {
  Scene& s = TheScene();
  pixman_image_t* aMask = TintAlphaMask();
  int64_t i = 0;
  for (auto _ : state) PixmanTintedOver(s.mPixScreen, aMask, PosX(i), PosY(i)), ++i;
  pixman_image_unref(aMask);
  Finish(state);
}

void BM_AdditiveBlt(benchmark::State& state) { RunBlt(state, Fayn::Color::White, 1); }

void BM_NormalBltOpaque(benchmark::State& state) {
  Scene& s = TheScene();
  const Fayn::TRect<int> aRect(0, 0, kSprite, kSprite);
  int64_t i = 0;
  for (auto _ : state) s.mScreen.Blt(&s.mOpaqueSprite, PosX(i), PosY(i), aRect, Fayn::Color::White, 0), ++i;
  Finish(state);
}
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
  RunComposite(state, PIXMAN_OP_OVER, nullptr, nullptr, &aFill);
}

// A surface-bound image on a display without 3D, bound to a 1024 x 1024 surface in memory of the given
// layout, and pixman's view of the same surface memory. It has its own copies of the sprites, whose
// native data is built for its layout once, before any timing.
struct SurfaceScene {
  BenchSupport::SurfaceTarget mTarget;
  Fayn::DDImage& mImage = mTarget.mImage;
  pixman_image_t* mPixSurface = mTarget.mPixSurface;
  Fayn::MemoryImage mSprite{nullptr};
  Fayn::MemoryImage mOpaqueSprite{nullptr};

  SurfaceScene(const TestSupport::MemorySurface::Layout& theLayout, pixman_format_code_t theFormat)
      : mTarget(theLayout, theFormat, kScreen, 0x203040u) {
    const std::vector<uint32_t> aSprite = BenchSupport::SpritePixels(kSprite);
    mSprite.SetBits(aSprite.data(), kSprite, kSprite, true);
    mOpaqueSprite.SetBits(OpaqueSpritePixels().data(), kSprite, kSprite, true);
    const Fayn::TRect<int> aRect(0, 0, kSprite, kSprite);
    mImage.Blt(&mSprite, 0, 0, aRect, Fayn::Color::White, 0);
    mImage.Blt(&mSprite, 0, 0, aRect, Fayn::Color::White, 1);
    mImage.Blt(&mOpaqueSprite, 0, 0, aRect, Fayn::Color::White, 0);
  }
};

SurfaceScene& Surface32() {
  static SurfaceScene sScene(TestSupport::MemorySurface::kX8R8G8B8, PIXMAN_x8r8g8b8);
  return sScene;
}
SurfaceScene& Surface565() {
  static SurfaceScene sScene(TestSupport::MemorySurface::kR5G6B5, PIXMAN_r5g6b5);
  return sScene;
}

void RunSurfaceFill(benchmark::State& state, SurfaceScene& theScene) {
  const Fayn::Color aFill(30, 120, 220, 128);
  int64_t i = 0;
  for (auto _ : state)
    theScene.mImage.WinFillRect(Fayn::TRect<int>(PosX(i), PosY(i), kSprite, kSprite), aFill, 0), ++i;
  Finish(state);
}

// The same colour premultiplied by its alpha of 128, OVER the surface.
void RunPixmanSurfaceFill(benchmark::State& state, SurfaceScene& theScene) {
  const pixman_color_t aColor = {0x0F0F, 0x3C3C, 0x6E6E, 0x8080};
  pixman_image_t* aSolid = pixman_image_create_solid_fill(&aColor);
  int64_t i = 0;
  for (auto _ : state)
    pixman_image_composite32(PIXMAN_OP_OVER, aSolid, nullptr, theScene.mPixSurface, 0, 0, 0, 0, PosX(i),
                             PosY(i), kSprite, kSprite),
        ++i;
  pixman_image_unref(aSolid);
  Finish(state);
}

void BM_SurfaceFillTranslucent32(benchmark::State& state) { RunSurfaceFill(state, Surface32()); }
void BM_PixmanOverSolidX8R8G8B8(benchmark::State& state) { RunPixmanSurfaceFill(state, Surface32()); }
void BM_SurfaceFillTranslucent565(benchmark::State& state) { RunSurfaceFill(state, Surface565()); }
void BM_PixmanOverSolidR5G6B5(benchmark::State& state) { RunPixmanSurfaceFill(state, Surface565()); }

// The surface's blit of its sprite (or of the opaque one) in the given colour and draw mode.
void RunSurfaceBlt(benchmark::State& state, SurfaceScene& theScene, bool isOpaque,
                   const Fayn::Color& theColor, int theDrawMode) {
  Fayn::MemoryImage& aSprite = isOpaque ? theScene.mOpaqueSprite : theScene.mSprite;
  const Fayn::TRect<int> aRect(0, 0, kSprite, kSprite);
  int64_t i = 0;
  for (auto _ : state) theScene.mImage.Blt(&aSprite, PosX(i), PosY(i), aRect, theColor, theDrawMode), ++i;
  Finish(state);
}

// pixman's composite of the premultiplied sprite (or the opaque one) onto the surface's memory, or
// (isTinted) its tinted draw of the sprite there.
void RunPixmanSurfaceBlt(benchmark::State& state, SurfaceScene& theScene, pixman_op_t theOp, bool isOpaque,
                         bool isTinted = false) {
  Scene& s = TheScene();
  pixman_image_t* aSource = isOpaque ? s.mPixOpaqueSprite : s.mPixSprite;
  pixman_image_t* aMask = isTinted ? TintAlphaMask() : nullptr;
  int64_t i = 0;
  for (auto _ : state) {
    if (isTinted)
      PixmanTintedOver(theScene.mPixSurface, aMask, PosX(i), PosY(i));
    else
      pixman_image_composite32(theOp, aSource, nullptr, theScene.mPixSurface, 0, 0, 0, 0, PosX(i), PosY(i),
                               kSprite, kSprite);
    ++i;
  }
  if (aMask) pixman_image_unref(aMask);
  Finish(state);
}

void BM_SurfaceAlphaBlt32(benchmark::State& state) {
  RunSurfaceBlt(state, Surface32(), false, Fayn::Color::White, 0);
}
void BM_PixmanOverX8R8G8B8(benchmark::State& state) {
  RunPixmanSurfaceBlt(state, Surface32(), PIXMAN_OP_OVER, false);
}
void BM_SurfaceAlphaBlt565(benchmark::State& state) {
  RunSurfaceBlt(state, Surface565(), false, Fayn::Color::White, 0);
}
void BM_PixmanOverR5G6B5(benchmark::State& state) {
  RunPixmanSurfaceBlt(state, Surface565(), PIXMAN_OP_OVER, false);
}
void BM_SurfaceAlphaBltTinted32(benchmark::State& state) {
  RunSurfaceBlt(state, Surface32(), false, kTint, 0);
}
void BM_PixmanOverMaskX8R8G8B8(benchmark::State& state) {
  RunPixmanSurfaceBlt(state, Surface32(), PIXMAN_OP_OVER, false, true);
}
void BM_SurfaceAlphaBltTinted565(benchmark::State& state) {
  RunSurfaceBlt(state, Surface565(), false, kTint, 0);
}
void BM_PixmanOverMaskR5G6B5(benchmark::State& state) {
  RunPixmanSurfaceBlt(state, Surface565(), PIXMAN_OP_OVER, false, true);
}
void BM_SurfaceFastBlt32(benchmark::State& state) {
  RunSurfaceBlt(state, Surface32(), true, Fayn::Color::White, 0);
}
void BM_PixmanSrcX8R8G8B8(benchmark::State& state) {
  RunPixmanSurfaceBlt(state, Surface32(), PIXMAN_OP_SRC, true);
}
void BM_SurfaceFastBlt565(benchmark::State& state) {
  RunSurfaceBlt(state, Surface565(), true, Fayn::Color::White, 0);
}
void BM_PixmanSrcR5G6B5(benchmark::State& state) {
  RunPixmanSurfaceBlt(state, Surface565(), PIXMAN_OP_SRC, true);
}
void BM_SurfaceAdditiveBlt32(benchmark::State& state) {
  RunSurfaceBlt(state, Surface32(), false, Fayn::Color::White, 1);
}
void BM_PixmanAddX8R8G8B8(benchmark::State& state) {
  RunPixmanSurfaceBlt(state, Surface32(), PIXMAN_OP_ADD, false);
}
void BM_SurfaceAdditiveBlt565(benchmark::State& state) {
  RunSurfaceBlt(state, Surface565(), false, Fayn::Color::White, 1);
}
void BM_PixmanAddR5G6B5(benchmark::State& state) {
  RunPixmanSurfaceBlt(state, Surface565(), PIXMAN_OP_ADD, false);
}

// 1000 sloped lines of every length and direction across the screen, the same for every drawer.
struct LineEnds {
  double x1, y1, x2, y2;
};
const std::vector<LineEnds>& Lines() {
  static const std::vector<LineEnds> sLines = [] {
    std::vector<LineEnds> aLines;
    uint32_t aSeed = 109;
    auto aNext = [&aSeed] { return (aSeed = aSeed * 1664525u + 1013904223u) >> 8; };
    while (aLines.size() < 1000) {
      const LineEnds l{(aNext() % (kScreen * 4)) / 4.0, (aNext() % (kScreen * 4)) / 4.0,
                       (aNext() % (kScreen * 4)) / 4.0, (aNext() % (kScreen * 4)) / 4.0};
      if (l.x1 != l.x2 && l.y1 != l.y2) aLines.push_back(l);
    }
    return aLines;
  }();
  return sLines;
}

void RunLinesAA(benchmark::State& state, Fayn::MemoryImage& theImage) {
  const Fayn::Color aColor(255, 220, 90, 200);
  for (auto _ : state)
    for (const LineEnds& l : Lines()) theImage.DrawLine(l.x1, l.y1, l.x2, l.y2, aColor, 0, true);
  state.SetItemsProcessed(state.iterations() * int64_t(Lines().size()));
}

void BM_SurfaceLinesAA32(benchmark::State& state) { RunLinesAA(state, Surface32().mImage); }
void BM_SurfaceLinesAA565(benchmark::State& state) { RunLinesAA(state, Surface565().mImage); }
void BM_MemoryImageLinesAA(benchmark::State& state) { RunLinesAA(state, TheScene().mScreen); }

REPEATED_BENCHMARK(BM_NormalBltFast);
REPEATED_BENCHMARK(BM_PixmanOver);
REPEATED_BENCHMARK(BM_NormalBltTinted);
REPEATED_BENCHMARK(BM_PixmanOverTintedAlphaMask);
REPEATED_BENCHMARK(BM_AdditiveBlt);
REPEATED_BENCHMARK(BM_PixmanAdd);
REPEATED_BENCHMARK(BM_WinFillRectTranslucent);
REPEATED_BENCHMARK(BM_PixmanOverSolidFill);
REPEATED_BENCHMARK(BM_SurfaceFillTranslucent32);
REPEATED_BENCHMARK(BM_PixmanOverSolidX8R8G8B8);
REPEATED_BENCHMARK(BM_SurfaceFillTranslucent565);
REPEATED_BENCHMARK(BM_PixmanOverSolidR5G6B5);
REPEATED_BENCHMARK(BM_NormalBltOpaque);
REPEATED_BENCHMARK(BM_SurfaceAlphaBlt32);
REPEATED_BENCHMARK(BM_PixmanOverX8R8G8B8);
REPEATED_BENCHMARK(BM_SurfaceAlphaBlt565);
REPEATED_BENCHMARK(BM_PixmanOverR5G6B5);
REPEATED_BENCHMARK(BM_SurfaceAlphaBltTinted32);
REPEATED_BENCHMARK(BM_PixmanOverMaskX8R8G8B8);
REPEATED_BENCHMARK(BM_SurfaceAlphaBltTinted565);
REPEATED_BENCHMARK(BM_PixmanOverMaskR5G6B5);
REPEATED_BENCHMARK(BM_SurfaceFastBlt32);
REPEATED_BENCHMARK(BM_PixmanSrcX8R8G8B8);
REPEATED_BENCHMARK(BM_SurfaceFastBlt565);
REPEATED_BENCHMARK(BM_PixmanSrcR5G6B5);
REPEATED_BENCHMARK(BM_SurfaceAdditiveBlt32);
REPEATED_BENCHMARK(BM_PixmanAddX8R8G8B8);
REPEATED_BENCHMARK(BM_SurfaceAdditiveBlt565);
REPEATED_BENCHMARK(BM_PixmanAddR5G6B5);
REPEATED_BENCHMARK(BM_SurfaceLinesAA32);
REPEATED_BENCHMARK(BM_SurfaceLinesAA565);
REPEATED_BENCHMARK(BM_MemoryImageLinesAA);

}  // namespace
