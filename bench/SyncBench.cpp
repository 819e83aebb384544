// Costs of the locks and waits the program uses every frame: an uncontended framework lock, a wait that
// needs no waiting (the object's own path and the pooled timed path), a handoff between two threads
// through events against the same handoff written with a standard mutex and condition variable, a clock
// read, and the profiler's sections while it is not recording (the state of the running program).
#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "Handle/KernelObject.h"
#include "System/RunLoop.h"
#include "System/TimeFunctions.h"
#include "Threads/SyncObject.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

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

namespace {

// The anchor: an auto-reset flag under a standard mutex and condition variable.
struct PlainEvent {
  std::mutex mLock;
  std::condition_variable mCond;
  bool mSet = false;

  void Set() {
    {
      std::lock_guard<std::mutex> aGuard(mLock);
      mSet = true;
    }
    mCond.notify_one();
  }
  void Wait() {
    std::unique_lock<std::mutex> aLock(mLock);
    mCond.wait(aLock, [this] { return mSet; });
    mSet = false;
  }
};

}  // namespace

static void BM_HandoffMutexCondition(benchmark::State& state) {
  PlainEvent aPing;
  PlainEvent aPong;
  std::atomic<bool> aStop{false};
  std::thread aPartner([&] {
    for (;;) {
      aPing.Wait();
      if (aStop.load()) return;
      aPong.Set();
    }
  });
  for (auto _ : state) {
    aPing.Set();
    aPong.Wait();
  }
  aStop.store(true);
  aPing.Set();
  aPartner.join();
}
BENCHMARK(BM_HandoffMutexCondition)->UseRealTime();

static void BM_HandoffEvents(benchmark::State& state) {
  // Range 0: waits without a time limit (the object's own wait); 1: with one (the pooled wait).
  const DWORD aTimeout = state.range(0) == 0 ? INFINITE : 60000;
  HANDLE aPing = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE aPong = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  std::atomic<bool> aStop{false};
  std::thread aPartner([&] {
    for (;;) {
      WaitForSingleObject(aPing, aTimeout);
      if (aStop.load()) return;
      SetEvent(aPong);
    }
  });
  for (auto _ : state) {
    SetEvent(aPing);
    WaitForSingleObject(aPong, aTimeout);
  }
  aStop.store(true);
  SetEvent(aPing);
  aPartner.join();
  CloseHandle(aPing);
  CloseHandle(aPong);
}
BENCHMARK(BM_HandoffEvents)->Arg(0)->Arg(1)->UseRealTime();

// The same pairs without a second thread: the cost of the calls themselves, which a handoff between
// threads hides behind the scheduler's wake-up time.
static void BM_SetThenWaitMutexCondition(benchmark::State& state) {
  PlainEvent anEvent;
  for (auto _ : state) {
    anEvent.Set();
    anEvent.Wait();
  }
}
BENCHMARK(BM_SetThenWaitMutexCondition);

static void BM_SetThenWaitEvent(benchmark::State& state) {
  // Range 0: no time limit; 1: a time-out.
  const DWORD aTimeout = state.range(0) == 0 ? INFINITE : 60000;
  HANDLE anEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  for (auto _ : state) {
    SetEvent(anEvent);
    benchmark::DoNotOptimize(WaitForSingleObject(anEvent, aTimeout));
  }
  CloseHandle(anEvent);
}
BENCHMARK(BM_SetThenWaitEvent)->Arg(0)->Arg(1);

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
