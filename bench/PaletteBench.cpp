// Exact palettisation of an 800 x 600 picture of 200 colours, the reduction every loaded picture of few
// colours goes through, against the plainest code for the job: a std::unordered_map from colour to index.
// Two pictures: runs of eight pixels of a colour (flat art), and a colour change at every pixel (dithered
// art, the worst case for the reducer's run shortcut).
#include "FaynAppFramework/Images/Quantize.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kColors = 200;

std::vector<uint32_t> Picture(int theRun) {
  std::vector<uint32_t> aPalette;
  for (int i = 0; i < kColors; ++i)
    aPalette.push_back(uint32_t(i * 255 / kColors) << 24 | uint32_t(i * 37 % 256) << 16 |
                       uint32_t(i * 91 % 256) << 8 | uint32_t(i * 13 % 256));
  std::vector<uint32_t> aPixels(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      aPixels[size_t(y) * kWidth + size_t(x)] = aPalette[size_t((x / theRun + y * 7) % kColors)];
  return aPixels;
}

void BM_Quantize8Bit(benchmark::State& state) {
  const std::vector<uint32_t> aPixels = Picture(int(state.range(0)));
  std::vector<uint8_t> anIndices(aPixels.size());
  uint32_t aTable[256];
  for (auto _ : state) {
    if (!Fayn::Quantize8Bit(aPixels.data(), kWidth, kHeight, anIndices.data(), aTable)) {
      state.SkipWithError("more than 256 colours");
      break;
    }
    benchmark::DoNotOptimize(anIndices.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(aPixels.size()));
}
BENCHMARK(BM_Quantize8Bit)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Quantize8BitAnchorUnorderedMap(benchmark::State& state) {
  const std::vector<uint32_t> aPixels = Picture(int(state.range(0)));
  std::vector<uint8_t> anIndices(aPixels.size());
  uint32_t aTable[256];
  for (auto _ : state) {
    std::unordered_map<uint32_t, uint8_t> anIndexOf;
    bool isExact = true;
    for (size_t i = 0; i < aPixels.size() && isExact; ++i) {
      auto [anAt, isNew] = anIndexOf.try_emplace(aPixels[i], uint8_t(anIndexOf.size()));
      if (isNew) {
        if (anIndexOf.size() > 256)
          isExact = false;
        else
          aTable[anAt->second] = aPixels[i];
      }
      anIndices[i] = anAt->second;
    }
    if (!isExact) {
      state.SkipWithError("more than 256 colours");
      break;
    }
    benchmark::DoNotOptimize(anIndices.data());
    benchmark::DoNotOptimize(aTable);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(aPixels.size()));
}
BENCHMARK(BM_Quantize8BitAnchorUnorderedMap)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
