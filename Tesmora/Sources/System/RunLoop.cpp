#include "System/RunLoop.h"

#include "System/TimeClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Halvorn {

namespace {

struct Timer {
  uint64_t mDue = 0;       // microseconds on the monotonic clock
  uint64_t mInterval = 0;  // 0: one-shot
  bool mScheduled = false;
  RunLoopTimerProc mProc = nullptr;
  void* mUserData = nullptr;
};

constexpr uint64_t kNothingDue = UINT64_MAX;

struct RunLoopState {
  std::mutex mLock;
  std::unordered_map<RunLoopTimerId, Timer> mTimers;
  // Due order; ties keep the order the timers were made in, because ids only grow.
  std::set<std::pair<uint64_t, RunLoopTimerId>> mQueue;
  // The due time at the front of mQueue (kNothingDue when empty), written under mLock whenever the
  // front may have changed. The message pump reads it without the lock on every pass, and reads the
  // clock only when some timer is scheduled.
  std::atomic<uint64_t> mEarliestDue{kNothingDue};
  RunLoopTimerId mNextId = 1;
  std::atomic<RunLoopHostPump> mPump{nullptr};
  std::atomic<int> mQuitRequests{0};
};

RunLoopState& State() {
  static RunLoopState* sState = new RunLoopState;  // never destroyed: timers may be touched at exit
  return *sState;
}

// Called with mLock held after every change of mQueue.
void NoteEarliestDue(RunLoopState& s) {
  s.mEarliestDue.store(s.mQueue.empty() ? kNothingDue : s.mQueue.begin()->first, std::memory_order_release);
}

}  // namespace

RunLoopTimerId RunLoopAddTimer(uint64_t inDelayMicroseconds, uint64_t inIntervalMicroseconds,
                               RunLoopTimerProc inProc, void* inUserData) {
  if (!inProc) return 0;
  RunLoopState& s = State();
  const uint64_t now = MonotonicMicroseconds();
  std::lock_guard<std::mutex> guard(s.mLock);
  const RunLoopTimerId id = s.mNextId++;
  Timer& t = s.mTimers[id];
  t.mDue = now + inDelayMicroseconds;
  t.mInterval = inIntervalMicroseconds;
  t.mScheduled = true;
  t.mProc = inProc;
  t.mUserData = inUserData;
  s.mQueue.emplace(t.mDue, id);
  NoteEarliestDue(s);
  return id;
}

bool RunLoopRemoveTimer(RunLoopTimerId inTimer) {
  RunLoopState& s = State();
  std::lock_guard<std::mutex> guard(s.mLock);
  auto it = s.mTimers.find(inTimer);
  if (it == s.mTimers.end()) return false;
  if (it->second.mScheduled) s.mQueue.erase({it->second.mDue, inTimer});
  s.mTimers.erase(it);
  NoteEarliestDue(s);
  return true;
}

size_t RunLoopFireDueTimers() {
  RunLoopState& s = State();
  // Most passes find nothing due: answer those without the lock, and without the clock when no timer
  // is scheduled at all.
  const uint64_t earliest = s.mEarliestDue.load(std::memory_order_acquire);
  if (earliest == kNothingDue) return 0;
  const uint64_t now = MonotonicMicroseconds();
  if (now < earliest) return 0;
  std::vector<RunLoopTimerId> due;
  {
    std::lock_guard<std::mutex> guard(s.mLock);
    for (auto it = s.mQueue.begin(); it != s.mQueue.end() && it->first <= now; ++it)
      due.push_back(it->second);
  }
  size_t fired = 0;
  for (RunLoopTimerId id : due) {
    RunLoopTimerProc proc = nullptr;
    void* userData = nullptr;
    {
      std::lock_guard<std::mutex> guard(s.mLock);
      auto it = s.mTimers.find(id);
      // Removed, or already fired by a nested pump, since the list was taken.
      if (it == s.mTimers.end() || !it->second.mScheduled || it->second.mDue > now) continue;
      Timer& t = it->second;
      s.mQueue.erase({t.mDue, id});
      if (t.mInterval == 0) {
        t.mScheduled = false;
      } else {
        const uint64_t periods = (now - t.mDue) / t.mInterval + 1;
        t.mDue += periods * t.mInterval;
        s.mQueue.emplace(t.mDue, id);
      }
      NoteEarliestDue(s);
      proc = t.mProc;
      userData = t.mUserData;
    }
    proc(id, userData);
    ++fired;
  }
  return fired;
}

bool RunLoopTimeUntilNextTimer(uint64_t* outMicroseconds) {
  RunLoopState& s = State();
  const uint64_t now = MonotonicMicroseconds();
  std::lock_guard<std::mutex> guard(s.mLock);
  if (s.mQueue.empty()) return false;
  const uint64_t due = s.mQueue.begin()->first;
  if (outMicroseconds) *outMicroseconds = due > now ? due - now : 0;
  return true;
}

void RunLoopRun() {
  RunLoopState& s = State();
  for (;;) {
    RunLoopFireDueTimers();
    if (RunLoopHostPump pump = s.mPump.load()) pump();
    // Each quit request ends one (the innermost) running loop.
    int pending = s.mQuitRequests.load();
    while (pending > 0 && !s.mQuitRequests.compare_exchange_weak(pending, pending - 1)) {
    }
    if (pending > 0) return;
    uint64_t wait = 10000;
    uint64_t untilNext = 0;
    if (RunLoopTimeUntilNextTimer(&untilNext)) wait = std::min(wait, untilNext);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
  }
}

void RunLoopQuit() { State().mQuitRequests.fetch_add(1); }

void RunLoopSetHostPump(RunLoopHostPump inPump) { State().mPump.store(inPump); }

size_t RunLoopTimerCount() {
  RunLoopState& s = State();
  std::lock_guard<std::mutex> guard(s.mLock);
  return s.mTimers.size();
}

}  // namespace Halvorn
