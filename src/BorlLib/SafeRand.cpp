#include "BorlLib/SafeRand.h"

#include <cstdint>
#include <ctime>

#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "Threads/Thread.h"

namespace BorlLib {

namespace {

// The generator a ScopedThreadRand bound on this thread; null for none.
thread_local Fayn::MTRand* tBoundRand = nullptr;

}  // namespace

ScopedThreadRand::ScopedThreadRand(Fayn::MTRand* theRand) : mPrevious(tBoundRand) { tBoundRand = theRand; }

ScopedThreadRand::~ScopedThreadRand() { tBoundRand = mPrevious; }

int SafeRand() {
  if (tBoundRand != nullptr) return static_cast<int>(tBoundRand->Next());
  Fayn::FaynAppBase* app = Fayn::gFaynAppBase;
  if (app == nullptr || app->mPrimaryThreadId == 0 || GetCurrentThreadId() == app->mPrimaryThreadId)
    return Fayn::Rand();
  if (app->IsLoadingThreadHere()) return static_cast<int>(app->mLoadingThreadRand.Next());
  // Threads outside the demo's reach: a generator per thread, seeded from the clock.
  thread_local Fayn::MTRand sRand(static_cast<uint32_t>(std::time(nullptr)) ^ GetCurrentThreadId());
  return static_cast<int>(sRand.Next());
}

int IntRange(int low, int high) {
  if (low == high) return low;
  if (low > high) {
    int t = low;
    low = high;
    high = t;
  }
  // 64-bit so the full int range does not overflow the span.
  const int64_t span = static_cast<int64_t>(high) - low + 1;
  return static_cast<int>(low + SafeRand() % span);
}

}  // namespace BorlLib
