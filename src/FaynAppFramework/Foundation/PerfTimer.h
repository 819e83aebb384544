// The framework's stopwatch over the platform's high-resolution counter, and the section profiler that
// gathers named timing sections between BeginPerf and EndPerf. The profiler's counters are monotonic
// nanoseconds (a speed of 1e9 counts a second).
#pragma once

#include <cstdint>
#include <string>

namespace Fayn {

class PerfTimer {
 public:
  PerfTimer();

  void Start();
  void Stop();
  // Milliseconds between Start and now (while running) or Stop.
  double GetDuration();
  bool IsRunning() const { return mRunning; }

  // Counts per second of the profiler's counters; measured once.
  static int64_t GetCPUSpeed();
  static int GetCPUSpeedMHz();

 protected:
  void CalcDuration();

  int64_t mStart;
  double mDuration;
  bool mRunning;
};

// The profiler's counters: QueryCounters stores the counter, DeltaCounters turns a stored start value
// into the counts since then. Both return 1.
int QueryCounters(int64_t* outCount);
int DeltaCounters(int64_t* ioCount);
int64_t CalcCPUSpeed();

class FaynPerf {
 public:
  // Starts a profile; recording stays off when inDontStart is true.
  static void BeginPerf(bool inDontStart = false);
  static void EndPerf();
  static void StartTiming(const char* theName);
  static void StopTiming(const char* theName);
  // "Total Time" and one line per section in name order, ignoring case.
  static std::string GetResults();
  static bool IsPerfOn();
};

// Times a section for the length of a scope, or until Stop.
class FaynAutoPerf {
 public:
  explicit FaynAutoPerf(const char* theName);
  ~FaynAutoPerf();
  void Stop();

 private:
  const char* mName;
  bool mIsStarted;
};

}  // namespace Fayn
