// Failure injection and counters behind Veltrix/TestHooks.h.
#include "Veltrix/TestHooks.h"

#include "Veltrix/D3DObjects.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Veltrix {
namespace Hooks {

// Counts the call names in the table, not the failures left: FailNext with a count of 3 adds 1
// here, which goes away when the third failure is taken. It changes only with sLock held, and
// being atomic it can be read without the lock.
std::atomic<int> gArmed{0};

namespace {
struct Armed {
  HRESULT mResult;
  // Failures still to hand out. An entry in the table has at least 1, since FailNext stores no
  // smaller count and TakeFailure erases the entry that reaches 0.
  int mCount;
};
std::mutex sLock;
// The map is built on first use, so a call made during static initialisation still finds it
// constructed. Callers must hold sLock for as long as they use the reference.
std::unordered_map<std::string, Armed>& Table() {
  static std::unordered_map<std::string, Armed> sTable;
  return sTable;
}
std::atomic<uint64_t> sDraws{0}, sDrawn{0}, sStateSets{0}, sUploads{0}, sPrograms{0}, sQueuedReleases{0},
    sPartPresents{0}, sCopiedDraws{0}, sDepthClears{0}, sDepthClearedPixels{0}, sContextsMade{0};
}  // namespace

// Armed with a count of 2, the first call lowers it to 1, the second reaches 0 and erases the
// entry, and the third returns false with outResult untouched.
bool TakeFailure(const char* theCall, HRESULT& outResult) {
  std::lock_guard aGuard(sLock);
  auto anIt = Table().find(theCall);
  if (anIt == Table().end()) return false;
  // Copied before the erase below, which invalidates anIt.
  outResult = anIt->second.mResult;
  if (--anIt->second.mCount <= 0) {
    Table().erase(anIt);
    gArmed.fetch_sub(1);
  }
  return true;
}

void CountDraw() { sDraws.fetch_add(1, std::memory_order_relaxed); }
void CountDrawn() { sDrawn.fetch_add(1, std::memory_order_relaxed); }
void CountStateSet() { sStateSets.fetch_add(1, std::memory_order_relaxed); }
void CountUpload() { sUploads.fetch_add(1, std::memory_order_relaxed); }
void CountProgram() { sPrograms.fetch_add(1, std::memory_order_relaxed); }
void CountQueuedRelease() { sQueuedReleases.fetch_add(1, std::memory_order_relaxed); }
void CountContextMade() { sContextsMade.fetch_add(1, std::memory_order_relaxed); }
void CountPartPresent() { sPartPresents.fetch_add(1, std::memory_order_relaxed); }
void CountCopiedDraw() { sCopiedDraws.fetch_add(1, std::memory_order_relaxed); }
void CountDepthClear(uint64_t thePixels) {
  sDepthClears.fetch_add(1, std::memory_order_relaxed);
  sDepthClearedPixels.fetch_add(thePixels, std::memory_order_relaxed);
}

}  // namespace Hooks

namespace TestHooks {

// Replaces whatever was armed for the same name instead of adding to it. A count of zero or less
// only disarms the name.
void FailNext(const char* theCall, HRESULT theResult, int theCount) {
  std::lock_guard aGuard(Hooks::sLock);
  auto& aTable = Hooks::Table();
  const bool aWasArmed = aTable.erase(theCall) > 0;
  if (aWasArmed) Hooks::gArmed.fetch_sub(1);
  if (theCount <= 0) return;
  aTable[theCall] = {theResult, theCount};
  Hooks::gArmed.fetch_add(1);
}

void ClearFailures() {
  std::lock_guard aGuard(Hooks::sLock);
  Hooks::Table().clear();
  Hooks::gArmed.store(0);
}

// The counters are loaded one after another, so calls running on other threads can show in one
// counter and not yet in a related one.
Counters GetCounters() {
  Counters aCounters;
  aCounters.mDraws = Hooks::sDraws.load();
  aCounters.mDrawn = Hooks::sDrawn.load();
  aCounters.mStateSets = Hooks::sStateSets.load();
  aCounters.mUploads = Hooks::sUploads.load();
  aCounters.mPrograms = Hooks::sPrograms.load();
  aCounters.mQueuedReleases = Hooks::sQueuedReleases.load();
  aCounters.mPartPresents = Hooks::sPartPresents.load();
  aCounters.mCopiedDraws = Hooks::sCopiedDraws.load();
  aCounters.mDepthClears = Hooks::sDepthClears.load();
  aCounters.mDepthClearedPixels = Hooks::sDepthClearedPixels.load();
  aCounters.mContextsMade = Hooks::sContextsMade.load();
  return aCounters;
}

void ResetCounters() {
  Hooks::sDraws = 0;
  Hooks::sDrawn = 0;
  Hooks::sStateSets = 0;
  Hooks::sUploads = 0;
  Hooks::sPartPresents = 0;
  Hooks::sCopiedDraws = 0;
  Hooks::sDepthClears = 0;
  Hooks::sDepthClearedPixels = 0;
  Hooks::sPrograms = 0;
  Hooks::sQueuedReleases = 0;
  Hooks::sContextsMade = 0;
}

std::string ContextFailure() { return GLContext::Failure(); }

// An empty result stands for a null or foreign surface, a depth surface, or a failed read.
std::vector<uint32_t> ReadSurface(IDirect3DSurface9* theSurface) {
  std::vector<uint32_t> aPixels;
  auto* aSurface = dynamic_cast<Surface*>(theSurface);
  if (!aSurface || aSurface->IsDepth()) return aPixels;
  // Without a copy in memory the pixels have to come from GL, which needs the thread that holds
  // the context.
  if (aSurface->mData->KeepsCpuCopy() == false && !GLContext::OnContextThread()) return aPixels;
  int aFace = 0;
  if (!aSurface->mData->Read(aFace, aPixels)) aPixels.clear();
  return aPixels;
}

}  // namespace TestHooks
}  // namespace Veltrix
