/*
 * Spreads a list of jobs over the calling thread and its helpers, which draw job numbers from one
 * shared counter until it passes the end.
 */
#include "StandinJobs.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>

namespace Standin {

namespace {

size_t UsableCores() {
  cpu_set_t aSet;
  CPU_ZERO(&aSet);
  if (sched_getaffinity(0, sizeof(aSet), &aSet) == 0 && CPU_COUNT(&aSet) > 0) return size_t(CPU_COUNT(&aSet));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

bool RunJobs(const std::vector<std::function<bool()>>& theJobs) {
  std::atomic<size_t> aNext{0};
  std::atomic<bool> allDone{true};
  const auto Work = [&] {
    // A failed job only clears the flag; the remaining jobs still run.
    for (size_t i = aNext.fetch_add(1); i < theJobs.size(); i = aNext.fetch_add(1))
      if (!theJobs[i]()) allDone.store(false);
  };
  // An empty list gives 0 here: no helper starts and the result is true.
  const size_t aThreads = std::min(UsableCores(), theJobs.size());
  std::vector<std::thread> aHelpers;
  for (size_t i = 1; i < aThreads; ++i) aHelpers.emplace_back(Work);
  Work();
  for (std::thread& aHelper : aHelpers) aHelper.join();
  return allDone.load();
}

}  // namespace Standin
