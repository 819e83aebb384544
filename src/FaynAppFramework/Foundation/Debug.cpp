#include "FaynAppFramework/Foundation/Debug.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "Files/AtomicWrite.h"
#include "Module/HostStubs.h"
#include "System/TimeClock.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

namespace Fayn {

FILE* gTraceFile = nullptr;
int gTraceFileNum = 1;
int gTraceFileLen = 0;
bool gInAssert = false;
bool gFaynAllocMapValid = false;
bool gShowLeaks = false;
FaynAllocMap gFaynAllocMap;

namespace {

// The trace files are meant for one thread; the lock only keeps a stray second writer harmless.
std::mutex gTraceLock;

constexpr int kMemRandTableSize = 9111;
int gMemRandTable[kMemRandTableSize];
int gMemRandTablePos = -1;

void TraceWrite(const char* theText, bool theLineFeed) {
  std::lock_guard<std::mutex> aGuard(gTraceLock);
  if (gTraceFile == nullptr) {
    gTraceFileNum = (gTraceFileNum + 1) % 2;
    char aName[32];
    std::snprintf(aName, sizeof(aName), "trace%d.txt", gTraceFileNum + 1);
    // A running log rather than a user file, so it is written as it goes; close-on-exec like every file.
    gTraceFile = std::fopen(aName, "we");
    if (gTraceFile == nullptr) return;
  }
  std::fprintf(gTraceFile, theLineFeed ? "%s\n" : "%s", theText);
  std::fflush(gTraceFile);
  gTraceFileLen += static_cast<int>(std::strlen(theText));
  if (gTraceFileLen > 100000) {
    std::fclose(gTraceFile);
    gTraceFile = nullptr;
    gTraceFileLen = 0;
  }
}

int NextRandPos() {
  gMemRandTablePos = (gMemRandTablePos + 1) % kMemRandTableSize;
  return gMemRandTable[gMemRandTablePos];
}

}  // namespace

void FaynTrace(const char* theStr) { TraceWrite(theStr ? theStr : "", true); }

void FaynTraceFmt(const wchar_t* fmt, ...) {
  va_list anArgs;
  va_start(anArgs, fmt);
  const FaynString aText = vformat(fmt, anArgs);
  va_end(anArgs);
  TraceWrite(WStringToString(aText).c_str(), false);
}

void FaynMemRandomize(void* theAddress, int theSize) {
  if (gMemRandTablePos == -1) {
    for (int i = 0; i < kMemRandTableSize; ++i) gMemRandTable[i] = std::rand();
    gMemRandTablePos = 0;
  }
  unsigned char* aBytes = static_cast<unsigned char*>(theAddress);
  const bool anExtra = theSize % 4 == 0;
  for (int i = 0; i < theSize; ++i) {
    const int aValue = NextRandPos();
    aBytes[i] = (aValue & 1) ? static_cast<unsigned char>(NextRandPos() & 0xFF) : 0;
    if (anExtra) NextRandPos();
  }
}

FaynAllocMap::FaynAllocMap() { gFaynAllocMapValid = true; }

FaynAllocMap::~FaynAllocMap() {
  if (gShowLeaks) FaynDumpUnfreed();
  gFaynAllocMapValid = false;
}

void FaynMemAddTrack(void* theAddress, int theSize, const char* theFile, int theLine) {
  if (!gFaynAllocMapValid) return;
  AutoCrit aLock(gFaynAllocMap.mCrit);
  gShowLeaks = true;
  FAYN_ALLOC_INFO& anInfo = gFaynAllocMap.mMap[theAddress];
  anInfo.mSize = theSize;
  std::strncpy(anInfo.mFile, theFile ? theFile : "", sizeof(anInfo.mFile) - 1);
  anInfo.mFile[sizeof(anInfo.mFile) - 1] = '\0';
  anInfo.mLine = theLine;
}

void FaynMemRemoveTrack(void* theAddress) {
  if (!gFaynAllocMapValid) return;
  AutoCrit aLock(gFaynAllocMap.mCrit);
  gFaynAllocMap.mMap.erase(theAddress);
}

void FaynDumpUnfreed() {
  if (!gFaynAllocMapValid) return;
  AutoCrit aLock(gFaynAllocMap.mCrit);
  // The report is collected and replaces the file in one step, like every file the program writes.
  std::string aReport;
  auto aWrite = [&aReport](const std::string& theLine) {
    aReport += theLine;
    OutputDebugStringA(theLine.c_str());
  };

  const time_t aNow = static_cast<time_t>(Halvorn::CalendarNanoseconds() / 1000000000);
  struct tm aTm {};
  localtime_r(&aNow, &aTm);
  char aTimeText[64];
  asctime_r(&aTm, aTimeText);
  aWrite(StrFormat("Memory Leak Report for %s\n", aTimeText));

  long long aTotal = 0;
  for (const auto& anEntry : gFaynAllocMap.mMap) {
    const FAYN_ALLOC_INFO& anInfo = anEntry.second;
    aWrite(StrFormat("%s(%d) : Leak %d byte%s\n", anInfo.mFile, anInfo.mLine, anInfo.mSize,
                     anInfo.mSize > 1 ? "s" : ""));
    aTotal += anInfo.mSize;
  }
  aWrite(std::string(59, '-') + "\n");
  aWrite(StrFormat("Total Unfreed: %d bytes (%dKB)\n\n", static_cast<int>(aTotal),
                   static_cast<int>(aTotal / 1024)));
  Halvorn::WriteFileAtomically("mem_leaks.txt", aReport.data(), aReport.size());
}

}  // namespace Fayn
