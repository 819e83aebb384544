// Posting a message and taking it back out, against the host library's own event queue doing the same
// (push, then poll) in the same run. Both sides move a batch of messages per iteration so the queue is
// exercised at a small and at a deeper fill. The host's video runs, as in a game (the layer's backend
// starts it and makes a window, on SDL's dummy driver unless SDL_VIDEODRIVER names another), so both
// PeekMessageA's host pump and the anchor's SDL_PollEvent pump the video driver.
#include "Window/HostBackend.h"
#include "Window/tesmora_events.h"
#include "System/RunLoop.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Started once for the whole run and kept: the backend lives for the process.
bool HostVideoRunning() {
  static const bool sRunning = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Halvorn::HostWindowSpec aSpec;
    aSpec.content = RECT{0, 0, 64, 64};
    return Halvorn::GetHostBackend().CreateHostWindow(aSpec) != nullptr;
  }();
  return sRunning;
}

// The anchor's own hold on the host queue (SDL counts the starts of each subsystem).
struct HostEvents {
  HostEvents() { mReady = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }
  ~HostEvents() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  bool mReady = false;
};

}  // namespace

static void BM_SDLPushPoll(benchmark::State& state) {
  HostEvents anEvents;
  if (!HostVideoRunning() || !anEvents.mReady) {
    state.SkipWithError("the host video could not start");
    return;
  }
  const Uint32 aType = SDL_RegisterEvents(1);
  const int64_t aBatch = state.range(0);
  SDL_Event anEvent{};
  for (auto _ : state) {
    for (int64_t i = 0; i < aBatch; ++i) {
      SDL_Event aPushed{};
      aPushed.user.type = aType;
      aPushed.user.code = static_cast<Sint32>(i);
      SDL_PushEvent(&aPushed);
    }
    for (int64_t i = 0; i < aBatch; ++i) benchmark::DoNotOptimize(SDL_PollEvent(&anEvent));
  }
  state.SetItemsProcessed(state.iterations() * aBatch);
}
BENCHMARK(BM_SDLPushPoll)->Arg(1)->Arg(32);

static void BM_PostPeekMessage(benchmark::State& state) {
  // Range 0: messages per batch; range 1: 1 with a window timer scheduled (not due), as a game runs.
  if (!HostVideoRunning()) {
    state.SkipWithError("the host video could not start");
    return;
  }
  const int64_t aBatch = state.range(0);
  const Halvorn::RunLoopTimerId aTimer =
      state.range(1) == 0 ? 0
                          : Halvorn::RunLoopAddTimer(
                                3600000000ull, 10000, [](Halvorn::RunLoopTimerId, void*) {}, nullptr);
  MSG aMessage{};
  for (auto _ : state) {
    for (int64_t i = 0; i < aBatch; ++i) PostMessageA(nullptr, WM_USER, static_cast<WPARAM>(i), 0);
    for (int64_t i = 0; i < aBatch; ++i)
      benchmark::DoNotOptimize(PeekMessageA(&aMessage, nullptr, 0, 0, PM_REMOVE));
  }
  if (aTimer != 0) Halvorn::RunLoopRemoveTimer(aTimer);
  state.SetItemsProcessed(state.iterations() * aBatch);
}
BENCHMARK(BM_PostPeekMessage)->Args({1, 0})->Args({32, 0})->Args({1, 1})->Args({32, 1});
