/*
 * Drives SetTimer and KillTimer on a clock the tests move by hand, so no result depends on real
 * time. Advance moves the clock, and the next pump of the queue turns due timers into WM_TIMER
 * messages or calls to TimerProc. SetUp clears the recorded calls but leaves the clock where the
 * last test put it, so tests reckon in intervals and not from a fixed start.
 */
#include <atomic>

#include "Support/FakeHostFixture.h"
#include "Window/CTimer.h"
#include "System/LastError.h"
#include "System/TimeClock.h"

namespace {

std::atomic<uint64_t> gNow{1'000'000'000};
uint64_t FakeClock() { return gNow.load(); }
// The clock counts nanoseconds: Advance(20) adds 20,000,000.
void Advance(uint64_t inMilliseconds) { gNow += inMilliseconds * 1'000'000; }

struct TimerCall {
  HWND window;
  UINT message;
  UINT_PTR id;
};
std::vector<TimerCall> gTimerCalls;
void TimerProc(HWND window, UINT message, UINT_PTR id, DWORD) {
  gTimerCalls.push_back({window, message, id});
}

LRESULT QuietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

class WindowTimerTest : public FakeHostTest {
 protected:
  void SetUp() override {
    FakeHostTest::SetUp();
    mOldClock = Halvorn::SetMonotonicClock(FakeClock);
    gTimerCalls.clear();
  }
  void TearDown() override {
    // The fake clock stays in place until the base fixture is done, so its teardown still sees the
    // test's own time.
    FakeHostTest::TearDown();
    Halvorn::SetMonotonicClock(mOldClock);
  }
  // Pumps once and returns the WM_TIMER messages that were queued.
  std::vector<MSG> Pump() {
    std::vector<MSG> timers;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) timers.push_back(msg);
    return timers;
  }
  Halvorn::MonotonicClockFn mOldClock = nullptr;
};

TEST_F(WindowTimerTest, AWindowTimerQueuesTimerMessagesAsItsIntervalPasses) {
  HWND window = Create(Register(QuietProc), 0, 0, 0, 10, 10);
  EXPECT_EQ(SetTimer(window, 100, 20, nullptr), 100u);
  // At 19 of 20 ms nothing is due; one more millisecond reaches the interval exactly, which is
  // enough to fire.
  Advance(19);
  EXPECT_TRUE(Pump().empty());
  Advance(1);
  std::vector<MSG> fired = Pump();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].hwnd, window);
  EXPECT_EQ(fired[0].wParam, 100u);
  EXPECT_EQ(fired[0].lParam, 0);
  // A late pump fires once, not once for every interval missed.
  Advance(100);
  EXPECT_EQ(Pump().size(), 1u);
  EXPECT_EQ(KillTimer(window, 100), 1);
  EXPECT_EQ(KillTimer(window, 100), 0);
  Advance(40);
  EXPECT_TRUE(Pump().empty());
}

TEST_F(WindowTimerTest, ProceduresAndWindowlessTimers) {
  HWND window = Create(Register(QuietProc), 0, 0, 0, 10, 10);
  // With a window and a procedure the procedure is called and nothing is queued.
  SetTimer(window, 7, 10, TimerProc);
  // Without a window the identifier is the record, and the procedure travels in lParam.
  const UINT_PTR windowless = SetTimer(nullptr, 5, 10, TimerProc);
  EXPECT_NE(windowless, 5u);
  Advance(10);
  // One pump does both jobs: it calls TimerProc for the windowed timer and returns the windowless
  // timer's message.
  std::vector<MSG> queued = Pump();
  ASSERT_EQ(gTimerCalls.size(), 1u);
  EXPECT_EQ(gTimerCalls[0].window, window);
  EXPECT_EQ(gTimerCalls[0].message, WM_TIMER);
  EXPECT_EQ(gTimerCalls[0].id, 7u);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].hwnd, nullptr);
  EXPECT_EQ(queued[0].wParam, windowless);
  EXPECT_EQ(queued[0].lParam, reinterpret_cast<LPARAM>(&TimerProc));

  EXPECT_EQ(KillTimer(nullptr, 5), 0);
  EXPECT_EQ(KillTimer(nullptr, windowless), 1);
  // Without a window, a windowed timer's identifier matches too.
  EXPECT_EQ(KillTimer(nullptr, 7), 1);
  EXPECT_EQ(Halvorn::CTimer::GetTimerCount(), 0u);
}

TEST_F(WindowTimerTest, TwoTimersOfOneIdentifierAreIndependent) {
  HWND window = Create(Register(QuietProc), 0, 0, 0, 10, 10);
  SetTimer(window, 3, 10, nullptr);
  // The same window and identifier again adds a second timer, where Win32 documents that the first
  // is replaced. Each KillTimer below therefore removes just one.
  SetTimer(window, 3, 10, nullptr);
  Advance(10);
  EXPECT_EQ(Pump().size(), 2u);
  EXPECT_EQ(KillTimer(window, 3), 1);
  Advance(10);
  EXPECT_EQ(Pump().size(), 1u);
  EXPECT_EQ(KillTimer(window, 3), 1);
}

TEST_F(WindowTimerTest, ADestroyedWindowsTimersStopAndItsTimerMessagesGo) {
  HWND window = Create(Register(QuietProc), 0, 0, 0, 10, 10);
  HWND other = Create(Register(QuietProc), 0, 0, 0, 10, 10);
  SetTimer(window, 100, 10, nullptr);
  SetTimer(window, 101, 10, TimerProc);
  SetTimer(other, 100, 10, nullptr);
  Advance(10);
  MSG msg;
  // The WM_PAINT filter leaves both timer messages queued, one for timer 100 of each window. Timer
  // 101 has a procedure, so it queues nothing.
  PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE);  // pump: two timer messages wait
  EXPECT_EQ(QueueCount(), 2u);
  gTimerCalls.clear();
  DestroyWindow(window);
  EXPECT_EQ(QueueCount(), 1u);
  EXPECT_EQ(Halvorn::CTimer::GetTimerCount(), 1u);
  Advance(10);
  std::vector<MSG> fired = Pump();
  // One message was still waiting from the first interval and the second interval adds another.
  ASSERT_EQ(fired.size(), 2u);
  for (const MSG& m : fired) EXPECT_EQ(m.hwnd, other);
  EXPECT_TRUE(gTimerCalls.empty());

  // Nor can a timer be started for the window once it is gone.
  SetLastError(0);
  EXPECT_EQ(SetTimer(window, 102, 10, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(Halvorn::CTimer::GetTimerCount(), 1u);
}

TEST_F(WindowTimerTest, GetMessageSleepsNoLongerThanTheNextTimer) {
  HWND window = Create(Register(QuietProc), 0, 0, 0, 10, 10);
  SetTimer(window, 1, 25, nullptr);
  // The wait moves the clock by the time asked for, so GetMessageA's own sleeping brings the timer
  // due.
  mHost.mOnWait = [](uint32_t inMilliseconds) { Advance(inMilliseconds); };
  MSG msg;
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_TIMER);
  // The 25 ms are slept as 10 + 10 + 5: the last wait is cut to what remains.
  EXPECT_EQ(mHost.mWaits, (std::vector<uint32_t>{10, 10, 5}));
}

TEST_F(WindowTimerTest, IdentifierZeroStopsTheProcess) {
  // EXPECT_DEATH runs the call in a child process and matches the text against its error output,
  // so the test run itself goes on.
  EXPECT_DEATH(SetTimer(nullptr, 0, 10, nullptr), "0 != inIDEvent");
  EXPECT_DEATH(KillTimer(nullptr, 0), "0 != inUIDEvent");
}

}  // namespace
