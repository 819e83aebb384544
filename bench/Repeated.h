// Benchmarks repeated nine times and reported by their fastest and median repetitions (and the mean and
// spread Google Benchmark adds). Header-only, shared by the benchmark programs of this folder.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace BenchSupport {

constexpr int kRepetitions = 9;

inline double Fastest(const std::vector<double>& theValues) {
  return *std::min_element(theValues.begin(), theValues.end());
}

}  // namespace BenchSupport

#define REPEATED_BENCHMARK(theFunction)                     \
  BENCHMARK(theFunction)                                    \
      ->Repetitions(BenchSupport::kRepetitions)             \
      ->ComputeStatistics("fastest", BenchSupport::Fastest) \
      ->ReportAggregatesOnly(true)
