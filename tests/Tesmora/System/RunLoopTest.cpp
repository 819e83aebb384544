#include "Support/FakeClock.h"
#include "System/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Halvorn::RunLoopTimerId;

namespace {

struct Log {
  std::vector<std::string> fired;
};

struct Probe {
  Log* log;
  std::string name;
  // What the procedure does besides logging.
  RunLoopTimerId removeOther = 0;
  bool removeSelf = false;
  bool nestedPump = false;
  bool quit = false;
};

void Record(RunLoopTimerId id, void* data) {
  auto* p = static_cast<Probe*>(data);
  p->log->fired.push_back(p->name);
  if (p->removeOther) Halvorn::RunLoopRemoveTimer(p->removeOther);
  if (p->removeSelf) Halvorn::RunLoopRemoveTimer(id);
  if (p->nestedPump) Halvorn::RunLoopFireDueTimers();
  if (p->quit) Halvorn::RunLoopQuit();
}

}  // namespace

TEST(RunLoop, TimersFireInDueOrderAndPeriodicOnesOncePerPump) {
  FakeClock clock;
  Log log;
  Probe a{&log, "a"}, b{&log, "b"}, c{&log, "c"}, p{&log, "p"};
  const RunLoopTimerId ta = Halvorn::RunLoopAddTimer(30000, 0, &Record, &a);
  const RunLoopTimerId tb = Halvorn::RunLoopAddTimer(10000, 0, &Record, &b);
  const RunLoopTimerId tc = Halvorn::RunLoopAddTimer(20000, 0, &Record, &c);
  const RunLoopTimerId tp = Halvorn::RunLoopAddTimer(10000, 10000, &Record, &p);
  EXPECT_EQ(Halvorn::RunLoopAddTimer(0, 0, nullptr, nullptr), 0u);

  uint64_t until = 0;
  ASSERT_TRUE(Halvorn::RunLoopTimeUntilNextTimer(&until));
  EXPECT_EQ(until, 10000u);

  // A late pump: everything due fires once, in due order; the periodic timer does not catch up.
  clock.AdvanceMs(35);
  EXPECT_EQ(Halvorn::RunLoopFireDueTimers(), 4u);
  EXPECT_EQ(log.fired, (std::vector<std::string>{"b", "p", "c", "a"}));
  // It moved to its first due time after now (40 ms), keeping its phase.
  ASSERT_TRUE(Halvorn::RunLoopTimeUntilNextTimer(&until));
  EXPECT_EQ(until, 5000u);
  EXPECT_EQ(Halvorn::RunLoopFireDueTimers(), 0u);

  // Fired one-shot timers stay known until removed.
  EXPECT_EQ(Halvorn::RunLoopTimerCount(), 4u);
  for (RunLoopTimerId t : {ta, tb, tc, tp}) EXPECT_TRUE(Halvorn::RunLoopRemoveTimer(t));
  EXPECT_FALSE(Halvorn::RunLoopRemoveTimer(ta));
  EXPECT_FALSE(Halvorn::RunLoopTimeUntilNextTimer(&until));
}

TEST(RunLoop, ProceduresMayRemoveTimersAndPumpAgain) {
  FakeClock clock;
  Log log;
  Probe second{&log, "second"};
  Probe self{&log, "self", 0, true};
  Probe nested{&log, "nested", 0, false, true};
  Probe first{&log, "first"};
  // "first" removes "second", which was due in the same pump; "self" removes itself; "nested" runs a
  // nested pump (a modal loop inside a timer), which must not fire anything twice.
  const RunLoopTimerId tf = Halvorn::RunLoopAddTimer(1000, 0, &Record, &first);
  const RunLoopTimerId ts = Halvorn::RunLoopAddTimer(2000, 0, &Record, &second);
  first.removeOther = ts;
  Halvorn::RunLoopAddTimer(3000, 1000, &Record, &self);
  const RunLoopTimerId tn = Halvorn::RunLoopAddTimer(4000, 1000, &Record, &nested);
  Probe late{&log, "late"};
  const RunLoopTimerId tl = Halvorn::RunLoopAddTimer(5000, 0, &Record, &late);

  clock.AdvanceMs(5);
  Halvorn::RunLoopFireDueTimers();
  EXPECT_EQ(log.fired, (std::vector<std::string>{"first", "self", "nested", "late"}));
  EXPECT_EQ(Halvorn::RunLoopTimerCount(), 3u);  // first, nested, late

  // A timer added by a procedure waits for the next pump, even with no delay.
  log.fired.clear();
  struct Adder {
    static void Proc(RunLoopTimerId id, void* data) {
      auto* log = static_cast<Log*>(data);
      log->fired.push_back("adder");
      Halvorn::RunLoopAddTimer(0, 0, &Adder::Added, log);
      Halvorn::RunLoopRemoveTimer(id);
    }
    static void Added(RunLoopTimerId id, void* data) {
      static_cast<Log*>(data)->fired.push_back("added");
      Halvorn::RunLoopRemoveTimer(id);
    }
  };
  Halvorn::RunLoopRemoveTimer(tn);
  Halvorn::RunLoopAddTimer(0, 0, &Adder::Proc, &log);
  EXPECT_EQ(Halvorn::RunLoopFireDueTimers(), 1u);
  EXPECT_EQ(Halvorn::RunLoopFireDueTimers(), 1u);
  EXPECT_EQ(log.fired, (std::vector<std::string>{"adder", "added"}));

  Halvorn::RunLoopRemoveTimer(tf);
  Halvorn::RunLoopRemoveTimer(tl);
  EXPECT_EQ(Halvorn::RunLoopTimerCount(), 0u);
}

TEST(RunLoop, RunEndsOnQuitFromATimer) {
  Log log;
  Probe tick{&log, "tick"};
  Probe stop{&log, "stop", 0, false, false, true};
  const RunLoopTimerId tt = Halvorn::RunLoopAddTimer(0, 1000, &Record, &tick);
  const RunLoopTimerId ts = Halvorn::RunLoopAddTimer(3000, 0, &Record, &stop);
  Halvorn::RunLoopRun();
  ASSERT_FALSE(log.fired.empty());
  EXPECT_EQ(log.fired.front(), "tick");
  // Returning at all shows the quit worked. A late pass may still fire a tick due after "stop" in the same
  // pass, so only ask that "stop" fired once.
  EXPECT_EQ(std::count(log.fired.begin(), log.fired.end(), "stop"), 1);
  Halvorn::RunLoopRemoveTimer(tt);
  Halvorn::RunLoopRemoveTimer(ts);
}
