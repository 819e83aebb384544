// Balls drawn without 3D acceleration: 300 balls a frame from their pre-blended quarter-pixel copies onto
// the software screen, against the plain whole-pixel draw of the ball's middle cel they replace (the same
// number of image draws, at the same positions). The screen is what the game draws on without a graphics
// card: a surface-bound image over an opaque 32-bit surface in memory. (A clear memory image instead
// would weigh the screen's alpha at every pixel, which the game never does, and each run's cost would
// hang on the alpha the other run left.) The copies are built once, before any timing, as the game's
// cache builds them on first use. Repeated and reported by the fastest and median repetitions.
#include "Repeated.h"
#include "SpritePixels.h"
#include "SurfaceTarget.h"

#include "Corvane/Effects/BlendedImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kBalls = 300;
constexpr int kCel = 36;  // a ball cel at the standard art size
constexpr int kRows = 8;  // cels of the ball's rolling strip
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr uint32_t kBackground = 0x203848u;

struct Scene {
  Fayn::MemoryImage mStrip{nullptr};
  BenchSupport::SurfaceTarget mScreen{TestSupport::MemorySurface::kX8R8G8B8, PIXMAN_x8r8g8b8, kWidth,
                                      kBackground};
  std::vector<float> mX;
  std::vector<float> mY;
  Fayn::BlendedImage* mBlended = nullptr;

  Scene() {
    const std::vector<uint32_t> aPixels = BenchSupport::SpritePixels(kCel);
    std::vector<uint32_t> aStrip;
    for (int r = 0; r < kRows; ++r) aStrip.insert(aStrip.end(), aPixels.begin(), aPixels.end());
    mStrip.SetBits(aStrip.data(), kCel, kCel * kRows);
    mStrip.mRows = kRows;
    // Spread over the screen at every quarter of a pixel, as chains rolling along curves are.
    for (int i = 0; i < kBalls; ++i) {
      mX.push_back(std::fmod(37.3f * float(i) + 0.25f * float(i % 4), float(kWidth - kCel - 4)));
      mY.push_back(std::fmod(23.7f * float(i) + 0.25f * float(i / 4 % 4), float(kHeight - kCel - 4)));
    }
    mBlended = new Fayn::BlendedImage(&mStrip, mStrip.GetCelRect(kRows / 2), false);
  }
  ~Scene() { delete mBlended; }
};

Scene& TheScene() {
  static Scene aScene;
  return aScene;
}

void BM_PreBlendedBalls(benchmark::State& theState) {
  Scene& s = TheScene();
  Fayn::Graphics g(&s.mScreen.mImage);
  for (auto _ : theState) {
    for (int i = 0; i < kBalls; ++i) s.mBlended->Draw(&g, s.mX[size_t(i)], s.mY[size_t(i)]);
    benchmark::ClobberMemory();
  }
  theState.SetItemsProcessed(theState.iterations() * kBalls);
}
REPEATED_BENCHMARK(BM_PreBlendedBalls);

void BM_PlainMiddleCelBalls(benchmark::State& theState) {
  Scene& s = TheScene();
  Fayn::Graphics g(&s.mScreen.mImage);
  const Fayn::TRect<int> aCel = s.mStrip.GetCelRect(kRows / 2);
  for (auto _ : theState) {
    for (int i = 0; i < kBalls; ++i) g.DrawImage(&s.mStrip, int(s.mX[size_t(i)]), int(s.mY[size_t(i)]), aCel);
    benchmark::ClobberMemory();
  }
  theState.SetItemsProcessed(theState.iterations() * kBalls);
}
REPEATED_BENCHMARK(BM_PlainMiddleCelBalls);

}  // namespace
