/*
 * Tests the stopwatch and the named-section profiler on a fake clock that moves when a test
 * advances it, which makes durations and the report text exact. The fixture installs the clock
 * before each test and removes it afterwards.
 */
#include "FaynAppFramework/Foundation/PerfTimer.h"

#include "System/TimeClock.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Current fake time in nanoseconds; AdvanceUs takes microseconds and multiplies by 1000.
std::atomic<uint64_t> sNow{0};
uint64_t FakeNow() { return sNow.load(); }

class PerfTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sNow = 1000000000ull;
    Halvorn::SetMonotonicClock(&FakeNow);
  }
  // Without this, later tests in the same process would keep reading the frozen counter.
  void TearDown() override { Halvorn::SetMonotonicClock(nullptr); }
  static void AdvanceUs(uint64_t theUs) { sNow += theUs * 1000; }
};

TEST_F(PerfTimerTest, StopwatchRunsBetweenStartAndStop) {
  Fayn::PerfTimer aTimer;
  EXPECT_EQ(aTimer.GetDuration(), 0.0);
  // Stopping a timer that was not started is harmless and leaves the duration at 0.
  aTimer.Stop();
  EXPECT_FALSE(aTimer.IsRunning());
  EXPECT_EQ(aTimer.GetDuration(), 0.0);

  aTimer.Start();
  AdvanceUs(5000);
  // Durations are in milliseconds, so 5000 microseconds read as 5.0.
  EXPECT_DOUBLE_EQ(aTimer.GetDuration(), 5.0);
  AdvanceUs(250);
  EXPECT_DOUBLE_EQ(aTimer.GetDuration(), 5.25);  // still running: the time so far
  aTimer.Stop();
  AdvanceUs(1000);
  EXPECT_DOUBLE_EQ(aTimer.GetDuration(), 5.25);
  EXPECT_EQ(Fayn::PerfTimer::GetCPUSpeed(), 1000000000);
  EXPECT_EQ(Fayn::PerfTimer::GetCPUSpeedMHz(), 1000);
}

TEST_F(PerfTimerTest, ProfilerTimesOutermostSectionsAndReportsInNameOrder) {
  using Fayn::FaynPerf;
  // Nothing is recorded outside a profile, nor in one begun without recording.
  FaynPerf::StartTiming("ignored");
  FaynPerf::BeginPerf(true);
  EXPECT_FALSE(FaynPerf::IsPerfOn());

  FaynPerf::BeginPerf();
  ASSERT_TRUE(FaynPerf::IsPerfOn());
  {
    Fayn::FaynAutoPerf anOuter("Update");
    AdvanceUs(2000);
    {
      // The nested section adds a call but no time of its own: the outer one lasts 2 + 1 + 7 = 10
      // ms, averaged over two calls to 5.
      Fayn::FaynAutoPerf anInner("Update");
      AdvanceUs(1000);
      anInner.Stop();  // the destructor must not stop it a second time
    }
    AdvanceUs(7000);
  }
  FaynPerf::StartTiming("alpha");
  AdvanceUs(8);
  FaynPerf::StopTiming("alpha");
  FaynPerf::StopTiming("never started");
  // Brings the total to 10 + 0.008 + 9.992 = 20 ms, of which alpha's 0.008 is 0.04%.
  AdvanceUs(9992);
  FaynPerf::EndPerf();
  EXPECT_FALSE(FaynPerf::IsPerfOn());

  // The name order ignores case, since plain byte order would put "Update" before "alpha". The
  // section that was stopped without a start gets no line.
  EXPECT_EQ(FaynPerf::GetResults(),
            "Total Time: 20.00\n"
            "alpha (1 calls, 0.04% time): 0.008000 (0.008000 avg, 0.008000 longest)\n"
            "Update (2 calls, 50.00% time): 10.000 (5.000 avg, 10.000 longest)\n");
}

}  // namespace
