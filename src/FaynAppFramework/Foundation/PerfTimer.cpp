/*
 * Measures elapsed milliseconds with a stopwatch and builds a profile of named sections out of
 * start and stop records. StartTiming and StopTiming only append a timestamped record; once the
 * count of open sections falls to zero, the records are folded into a set with one entry per name.
 * BeginPerf clears that state, EndPerf folds what is left and turns counts into milliseconds, and
 * GetResults prints those figures, so the calls belong in that order. The stopwatch reads the
 * performance counter, whereas the profiler reads QueryCounters and scales by GetCPUSpeed.
 */
#include "FaynAppFramework/Foundation/PerfTimer.h"

#include "System/TimeClock.h"
#include "System/TimeFunctions.h"

#include <cstdio>
#include <set>
#include <strings.h>
#include <vector>

namespace Fayn {

// ---- Stopwatch

PerfTimer::PerfTimer() : mStart(0), mDuration(0), mRunning(false) {}

void PerfTimer::CalcDuration() {
  LARGE_INTEGER aNow, aFrequency;
  QueryPerformanceCounter(&aNow);
  QueryPerformanceFrequency(&aFrequency);
  // Scaling by 1000 before the floating-point division keeps fractions of a millisecond: 25000
  // ticks at 10000000 a second give 25000000 / 10000000 = 2.5.
  const int64_t aTicks = (aNow.QuadPart - mStart) * 1000;
  mDuration = static_cast<double>(aTicks) / static_cast<double>(aFrequency.QuadPart);
}

void PerfTimer::Start() {
  mRunning = true;
  LARGE_INTEGER aNow;
  QueryPerformanceCounter(&aNow);
  mStart = aNow.QuadPart;
}

// The first call after Start freezes the duration; further calls leave it alone because mRunning
// is already false.
void PerfTimer::Stop() {
  if (mRunning) {
    CalcDuration();
    mRunning = false;
  }
}

double PerfTimer::GetDuration() {
  if (mRunning) CalcDuration();
  return mDuration;
}

namespace {
int64_t gCPUSpeed = 0;
}

int64_t PerfTimer::GetCPUSpeed() {
  if (gCPUSpeed <= 0) {
    gCPUSpeed = CalcCPUSpeed();
    // A speed of 1 stands in for a useless result, so EndPerf can divide by it and the cache
    // counts as filled.
    if (gCPUSpeed <= 0) gCPUSpeed = 1;
  }
  return gCPUSpeed;
}

int PerfTimer::GetCPUSpeedMHz() { return static_cast<int>(gCPUSpeed / 1000000); }

// ---- Counters

int QueryCounters(int64_t* outCount) {
  *outCount = static_cast<int64_t>(Halvorn::MonotonicNanoseconds());
  return 1;
}

int DeltaCounters(int64_t* ioCount) {
  int64_t aNow = 0;
  QueryCounters(&aNow);
  *ioCount = aNow - *ioCount;
  return 1;
}

int64_t CalcCPUSpeed() {
  // The counters run on nanoseconds, so their speed is known without measuring.
  return 1000000000;
}

// ---- Section profiler

namespace {

struct PerfRecord {
  // Only the pointer is kept, so the text must stay valid until the record is collated, where
  // PerfInfo takes its own copy.
  const char* mName;
  int64_t mCounter;
  bool mStart;
};

struct PerfInfo {
  std::string mName;
  // Set elements are const, so the tallies are mutable; they may change in place because the
  // ordering looks at mName alone.
  mutable int64_t mStartTime = 0;
  mutable int64_t mTotalTime = 0;
  mutable double mTotalMs = 0;
  mutable double mLongestTime = 0;
  mutable int mStartCount = 0;
  mutable int mCallCount = 0;

  bool operator<(const PerfInfo& theOther) const {
    return strcasecmp(mName.c_str(), theOther.mName.c_str()) < 0;
  }
};

bool gPerfOn = false;
std::set<PerfInfo> gPerfInfoSet;
std::vector<PerfRecord> gPerfRecordVector;
size_t gPerfRecordTop = 0;
int gStartCount = 0;
int64_t gStartTime = 0;
int64_t gCollateTime = 0;
double gDuration = 0;

// Slots below the vector's size are overwritten before it grows, so the storage from earlier
// batches is reused.
void PushPerfRecord(const PerfRecord& theRecord) {
  if (gPerfRecordTop >= gPerfRecordVector.size())
    gPerfRecordVector.push_back(theRecord);
  else
    gPerfRecordVector[gPerfRecordTop] = theRecord;
  ++gPerfRecordTop;
}

// Replays one record. Starts of one name at 100 and 150 with stops at 180 and 300 give two calls,
// a total of 200 and a longest of 200. A stop with no open start is ignored.
void InsertPerfRecord(const PerfRecord& theRecord) {
  PerfInfo aKey;
  aKey.mName = theRecord.mName;
  if (theRecord.mStart) {
    const PerfInfo& anInfo = *gPerfInfoSet.insert(aKey).first;
    ++anInfo.mCallCount;
    if (anInfo.mStartCount++ == 0) anInfo.mStartTime = theRecord.mCounter;
    return;
  }
  auto anItr = gPerfInfoSet.find(aKey);
  if (anItr == gPerfInfoSet.end()) return;
  const PerfInfo& anInfo = *anItr;
  if (anInfo.mStartCount <= 0) return;
  // Nested sections of one name count every call but time only the outermost.
  if (--anInfo.mStartCount == 0) {
    const int64_t aDuration = theRecord.mCounter - anInfo.mStartTime;
    anInfo.mTotalTime += aDuration;
    if (static_cast<double>(aDuration) > anInfo.mLongestTime)
      anInfo.mLongestTime = static_cast<double>(aDuration);
  }
}

void CollatePerfRecords() {
  int64_t aStart = 0;
  QueryCounters(&aStart);
  for (size_t i = 0; i < gPerfRecordTop; ++i) InsertPerfRecord(gPerfRecordVector[i]);
  gPerfRecordTop = 0;
  // The time spent collating is left out of the profile.
  DeltaCounters(&aStart);
  gCollateTime += aStart;
}

}  // namespace

void FaynPerf::BeginPerf(bool inDontStart) {
  gPerfInfoSet.clear();
  gPerfRecordTop = 0;
  gStartCount = 0;
  gCollateTime = 0;
  if (!inDontStart) gPerfOn = true;
  QueryCounters(&gStartTime);
}

void FaynPerf::EndPerf() {
  int64_t anEnd = 0;
  QueryCounters(&anEnd);
  CollatePerfRecords();
  gPerfOn = false;
  const double aSpeed = static_cast<double>(PerfTimer::GetCPUSpeed());
  // Counts times 1000 over counts per second gives milliseconds: 2500000 counts at 1000000000 a
  // second are 2.5.
  gDuration = static_cast<double>(anEnd - gStartTime - gCollateTime) * 1000 / aSpeed;
  for (const PerfInfo& anInfo : gPerfInfoSet) {
    anInfo.mTotalMs = static_cast<double>(anInfo.mTotalTime) * 1000 / aSpeed;
    // The longest time changes unit in place, from counts to milliseconds, so one EndPerf belongs
    // to one BeginPerf.
    anInfo.mLongestTime = anInfo.mLongestTime * 1000 / aSpeed;
  }
}

void FaynPerf::StartTiming(const char* theName) {
  if (!gPerfOn) return;
  ++gStartCount;
  PerfRecord aRecord{theName, 0, true};
  QueryCounters(&aRecord.mCounter);
  PushPerfRecord(aRecord);
}

void FaynPerf::StopTiming(const char* theName) {
  if (!gPerfOn) return;
  PerfRecord aRecord{theName, 0, false};
  QueryCounters(&aRecord.mCounter);
  PushPerfRecord(aRecord);
  // The depth is shared by all names, so folding waits until no section is open and its cost does
  // not land inside a running one.
  if (--gStartCount <= 0) {
    gStartCount = 0;
    CollatePerfRecords();
  }
}

std::string FaynPerf::GetResults() {
  char aLine[1024];
  std::snprintf(aLine, sizeof(aLine), "Total Time: %.2f\n", gDuration);
  std::string aResult = aLine;
  for (const PerfInfo& anInfo : gPerfInfoSet) {
    const double anAvg = anInfo.mCallCount > 0 ? anInfo.mTotalMs / anInfo.mCallCount : 0;
    const double aPercent = gDuration > 0 ? anInfo.mTotalMs / gDuration * 100 : 0;
    // Values under 0.01 get six decimals so that short sections do not print as zero.
    auto aPrecision = [](double theValue) { return theValue < 0.01 ? 6 : 3; };
    std::snprintf(aLine, sizeof(aLine), "%s (%d calls, %.2f%% time): %.*f (%.*f avg, %.*f longest)\n",
                  anInfo.mName.c_str(), anInfo.mCallCount, aPercent, aPrecision(anInfo.mTotalMs),
                  anInfo.mTotalMs, aPrecision(anAvg), anAvg, aPrecision(anInfo.mLongestTime),
                  anInfo.mLongestTime);
    aResult += aLine;
  }
  return aResult;
}

bool FaynPerf::IsPerfOn() { return gPerfOn; }

// ---- Scope

FaynAutoPerf::FaynAutoPerf(const char* theName) : mName(theName), mIsStarted(true) {
  FaynPerf::StartTiming(mName);
}

FaynAutoPerf::~FaynAutoPerf() { Stop(); }

// The flag lets a section be closed early: the destructor calls this again and must not record a
// second stop.
void FaynAutoPerf::Stop() {
  if (mIsStarted) {
    FaynPerf::StopTiming(mName);
    mIsStarted = false;
  }
}

}  // namespace Fayn
