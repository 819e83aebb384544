// Costs of the locks and waits the program uses every frame: an uncontended framework lock, a wait that
// needs no waiting (the object's own path and the pooled timed path), a clock read, and the profiler's
// sections while it is not recording (the state of the running program).
#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "Handle/KernelObject.h"
#include "System/RunLoop.h"
#include "System/TimeFunctions.h"
#include "Threads/SyncObject.h"

#include <benchmark/benchmark.h>

static void BM_AutoCritUncontended(benchmark::State& state) {
  Fayn::CritSect aCrit;
  for (auto _ : state) {
    Fayn::AutoCrit aGuard(aCrit);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AutoCritUncontended);

static void BM_WaitSignalledEvent(benchmark::State& state) {
  // Range 0: no time limit (the object's own wait); 1: a time-out (the pooled wait).
  const DWORD aTimeout = state.range(0) == 0 ? INFINITE : 1000;
  HANDLE anEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(WaitForSingleObject(anEvent, aTimeout));
  CloseHandle(anEvent);
}
BENCHMARK(BM_WaitSignalledEvent)->Arg(0)->Arg(1);

static void BM_WaitAnyOfFour(benchmark::State& state) {
  HANDLE aHandles[4];
  for (int i = 0; i < 4; ++i) aHandles[i] = CreateEventA(nullptr, TRUE, i == 3, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(WaitForMultipleObjects(4, aHandles, FALSE, 1000));
  for (HANDLE aHandle : aHandles) CloseHandle(aHandle);
}
BENCHMARK(BM_WaitAnyOfFour);

static void BM_TimeGetTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(timeGetTime());
}
BENCHMARK(BM_TimeGetTime);

static void BM_RunLoopPumpNothingDue(benchmark::State& state) {
  // The message pump calls this on every pass; with a window timer scheduled and nothing due.
  const Halvorn::RunLoopTimerId aTimer = Halvorn::RunLoopAddTimer(
      3600000000ull, 10000, [](Halvorn::RunLoopTimerId, void*) {}, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(Halvorn::RunLoopFireDueTimers());
  Halvorn::RunLoopRemoveTimer(aTimer);
}
BENCHMARK(BM_RunLoopPumpNothingDue);

static void BM_AutoPerfNotRecording(benchmark::State& state) {
  for (auto _ : state) {
    Fayn::FaynAutoPerf aPerf("Section");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AutoPerfNotRecording);
