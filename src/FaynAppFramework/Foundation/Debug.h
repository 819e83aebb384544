// Debugging aids: a rotating pair of trace files, a memory scrambler, and a table of live heap
// allocations that writes a leak report when the program ends (only when something was tracked).
#pragma once

#include "FaynAppFramework/Foundation/CritSect.h"

#include <cstdio>
#include <map>

namespace Fayn {

struct FAYN_ALLOC_INFO {
  int mSize;
  char mFile[260];
  int mLine;
};

class FaynAllocMap {
 public:
  FaynAllocMap();
  ~FaynAllocMap();

  std::map<void*, FAYN_ALLOC_INFO> mMap;
  CritSect mCrit;
};

extern FILE* gTraceFile;
extern int gTraceFileNum;
extern int gTraceFileLen;
extern bool gInAssert;
extern FaynAllocMap gFaynAllocMap;
extern bool gFaynAllocMapValid;
extern bool gShowLeaks;

// Appends the text and a line feed to the current trace file ("trace1.txt" or "trace2.txt" in the current
// folder); after about 100000 characters the other file is started afresh.
void FaynTrace(const char* theStr);
// Formats with the framework's wide formatter and appends the result as narrow text, no line feed added.
void FaynTraceFmt(const wchar_t* fmt, ...);

// Fills the bytes with pseudo-random content.
void FaynMemRandomize(void* theAddress, int theSize);

void FaynMemAddTrack(void* theAddress, int theSize, const char* theFile, int theLine);
void FaynMemRemoveTrack(void* theAddress);
// Writes "mem_leaks.txt" in the current folder, listing every tracked allocation.
void FaynDumpUnfreed();

}  // namespace Fayn
