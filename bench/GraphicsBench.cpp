// The drawing context's overhead over the software device it draws through, each against an anchor in the
// same run: DrawImage of 32 x 32 sprites into an 800 x 600 memory image against the image's own Blt with
// the clipped rectangles worked out beforehand, and PolyFill of a 36-point circle of radius 100 against
// FillScanLines of the spans it produces.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 800, kHeight = 600, kSprite = 32;

struct SpriteScene {
  Fayn::MemoryImage mScreen{nullptr};
  Fayn::MemoryImage mSprite{nullptr};
  // Positions on a grid that also runs off every edge, so clipping is exercised.
  std::vector<Fayn::TPoint<int>> mPositions;
  struct Clipped {
    int mX, mY;
    Fayn::TRect<int> mSrc;
  };
  std::vector<Clipped> mClipped;

  SpriteScene() {
    std::vector<uint32_t> aPixels(size_t(kSprite) * kSprite);
    for (int i = 0; i < kSprite * kSprite; ++i)
      aPixels[size_t(i)] = (i % 3 == 0 ? 0x80000000u : 0xFF000000u) | uint32_t(i);
    mSprite.SetBits(aPixels.data(), kSprite, kSprite, true);
    const std::vector<uint32_t> aScreen(size_t(kWidth) * kHeight, 0xFF203040u);
    mScreen.SetBits(aScreen.data(), kWidth, kHeight, true);
    for (int y = -16; y < kHeight; y += 40)
      for (int x = -16; x < kWidth; x += 40) mPositions.push_back({x, y});
    const Fayn::TRect<int> aClip(0, 0, kWidth, kHeight);
    for (const auto& p : mPositions) {
      const Fayn::TRect<int> d = Fayn::TRect<int>(p.mX, p.mY, kSprite, kSprite).Intersection(aClip);
      if (d.mWidth > 0 && d.mHeight > 0)
        mClipped.push_back({d.mX, d.mY, Fayn::TRect<int>(d.mX - p.mX, d.mY - p.mY, d.mWidth, d.mHeight)});
    }
  }
};

void BM_DrawImageSprites(benchmark::State& theState) {
  SpriteScene aScene;
  Fayn::Graphics g(&aScene.mScreen);
  for (auto _ : theState) {
    for (const auto& p : aScene.mPositions) g.DrawImage(&aScene.mSprite, p.mX, p.mY);
    benchmark::ClobberMemory();
  }
  theState.SetItemsProcessed(int64_t(theState.iterations()) * int64_t(aScene.mPositions.size()));
}
BENCHMARK(BM_DrawImageSprites);

void BM_Anchor_BltPrecomputed(benchmark::State& theState) {
  SpriteScene aScene;
  for (auto _ : theState) {
    for (const auto& c : aScene.mClipped)
      aScene.mScreen.Blt(&aScene.mSprite, c.mX, c.mY, c.mSrc, Fayn::Color::White, 0);
    benchmark::ClobberMemory();
  }
  theState.SetItemsProcessed(int64_t(theState.iterations()) * int64_t(aScene.mPositions.size()));
}
BENCHMARK(BM_Anchor_BltPrecomputed);

std::vector<Fayn::TPoint<int>> Circle() {
  std::vector<Fayn::TPoint<int>> aPoints;
  for (int i = 0; i < 36; ++i) {
    const double a = i * 2 * 3.14159265358979 / 36;
    aPoints.push_back({int(400 + 100 * std::cos(a)), int(300 + 100 * std::sin(a))});
  }
  return aPoints;
}

// Captures the spans a fill produces, to give the anchor the same work.
struct SpanCatcher : Fayn::MemoryImage {
  std::vector<Span> mSpans;
  SpanCatcher() : MemoryImage(nullptr) { Create(kWidth, kHeight); }
  void FillScanLines(Span* theSpans, int theCount, const Fayn::Color&, int) override {
    mSpans.assign(theSpans, theSpans + theCount);
  }
};

void BM_PolyFillCircle(benchmark::State& theState) {
  Fayn::MemoryImage aScreen(nullptr);
  aScreen.Create(kWidth, kHeight);
  Fayn::Graphics g(&aScreen);
  g.SetColor(Fayn::Color(200, 100, 50, 128));
  const std::vector<Fayn::TPoint<int>> aPoints = Circle();
  for (auto _ : theState) {
    g.PolyFill(aPoints.data(), int(aPoints.size()), false);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PolyFillCircle);

void BM_Anchor_FillScanLinesPrecomputed(benchmark::State& theState) {
  SpanCatcher aCatcher;
  {
    Fayn::Graphics g(&aCatcher);
    const std::vector<Fayn::TPoint<int>> aPoints = Circle();
    g.PolyFill(aPoints.data(), int(aPoints.size()), false);
  }
  Fayn::MemoryImage aScreen(nullptr);
  aScreen.Create(kWidth, kHeight);
  const Fayn::Color aColor(200, 100, 50, 128);
  for (auto _ : theState) {
    aScreen.FillScanLines(aCatcher.mSpans.data(), int(aCatcher.mSpans.size()), aColor, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Anchor_FillScanLinesPrecomputed);

}  // namespace
