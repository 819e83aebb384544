// The alpha facts every committed picture is scanned for (has it clear pixels, has it soft ones), over an
// opaque 800 x 600 picture, where the scan must read every pixel, against the plainest loop for the job.
#include "FaynAppFramework/Images/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::vector<uint32_t> OpaquePicture() {
  std::vector<uint32_t> aPixels(size_t(kWidth) * kHeight);
  for (size_t i = 0; i < aPixels.size(); ++i) aPixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  return aPixels;
}

void BM_CommitAlphaFacts(benchmark::State& state) {
  const std::vector<uint32_t> aPixels = OpaquePicture();
  Fayn::MemoryImage anImage(nullptr);
  anImage.SetBits(aPixels.data(), kWidth, kHeight);
  // No triangle representations: the scan alone.
  anImage.SetVolatile(true);
  for (auto _ : state) {
    anImage.mBitsChanged = true;
    anImage.CommitBits();
    benchmark::DoNotOptimize(anImage.mHasAlpha);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(aPixels.size()));
}
BENCHMARK(BM_CommitAlphaFacts)->Unit(benchmark::kMicrosecond);

void BM_CommitAlphaFactsAnchorPlainLoop(benchmark::State& state) {
  const std::vector<uint32_t> aPixels = OpaquePicture();
  for (auto _ : state) {
    bool hasTrans = false, hasAlpha = false;
    for (uint32_t aPixel : aPixels) {
      const uint32_t a = aPixel >> 24;
      if (a == 0)
        hasTrans = true;
      else if (a != 255)
        hasAlpha = true;
    }
    benchmark::DoNotOptimize(hasTrans);
    benchmark::DoNotOptimize(hasAlpha);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(aPixels.size()));
}
BENCHMARK(BM_CommitAlphaFactsAnchorPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
