// The loading and cursor threads, the safe-delete list, the image hooks and the small queries.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include "Module/HostStubs.h"
#include "System/TimeFunctions.h"
#include "Threads/Thread.h"
#include "Window/WindowFunctions.h"

#include <unistd.h>

#include <algorithm>

namespace Fayn {

namespace {

const uint32_t kLoadingWaitMs = 20;
const uint32_t kCursorPollMs = 10;

}  // namespace

bool FaynAppBase::BeginThread(void (*theProc)(void*)) {
  if (mBeginThread == nullptr) return false;
  return mBeginThread(theProc, 0, this) != static_cast<uintptr_t>(-1);
}

void FaynAppBase::RunLoadingThreadBody() {
  LoadingThreadProc();
  // A group it left unfinished (a shutdown asked for midway) decodes nothing more: no decoding thread
  // outlives the loading thread.
  if (mResourceManager != nullptr) mResourceManager->StopReadAhead();
  OutputDebugStrF("Resource Loading Time: %d\r\n", static_cast<int>(timeGetTime() - mTimeLoaded));
  mLoadingThreadCompleted.store(true, std::memory_order_release);
}

void FaynAppBase::LoadingThreadProcStub(void* theArg) {
  FaynAppBase* anApp = static_cast<FaynAppBase*>(theArg);
  anApp->mLoadingThreadId.store(GetCurrentThreadId(), std::memory_order_relaxed);
  anApp->RunLoadingThreadBody();
}

void FaynAppBase::StartLoadingThread() {
  if (mLoadingThreadStarted.load(std::memory_order_acquire)) return;
  mYieldMainThread.store(true, std::memory_order_release);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
  // Drawn here, on the main thread, so the seed is part of the main thread's recorded sequence.
  mLoadingThreadRand.SRand(static_cast<uint32_t>(Rand()));
  mLoadingThreadStarted.store(true, std::memory_order_release);
  if (!BeginThread(&FaynAppBase::LoadingThreadProcStub)) {
    // No thread: the work still has to be done, so do it here; nothing then waits for a thread that
    // never ran.
    RunLoadingThreadBody();
  }
}

bool FaynAppBase::IsLoadingThreadHere() const {
  const uint32_t aThread = GetCurrentThreadId();
  return aThread == mLoadingThreadId.load(std::memory_order_relaxed) && aThread != mPrimaryThreadId;
}

void FaynAppBase::WaitForLoadingThread() {
  while (mLoadingThreadStarted.load(std::memory_order_acquire) &&
         !mLoadingThreadCompleted.load(std::memory_order_acquire))
    SleepMs(kLoadingWaitMs);
}

void FaynAppBase::LoadingThreadProc() {}
void FaynAppBase::LoadingThreadCompleted() {}

double FaynAppBase::GetLoadingThreadProgress() {
  if (mLoaded.load(std::memory_order_acquire)) return 1.0;
  const int aTotal = mNumLoadingThreadTasks.load(std::memory_order_acquire);
  if (!mLoadingThreadStarted.load(std::memory_order_acquire) || aTotal == 0) return 0.0;
  const double aDone = mCompletedLoadingThreadTasks.load(std::memory_order_acquire);
  return std::min(aDone / aTotal, 1.0);
}

void FaynAppBase::CursorThreadProcStub(void* theArg) {
  CoInitialize(nullptr);
  static_cast<FaynAppBase*>(theArg)->CursorThreadProc();
}

void FaynAppBase::StartCursorThread() {
  if (mCursorThreadRunning.load(std::memory_order_acquire)) return;
  mCursorThreadRunning.store(true, std::memory_order_release);
  // Without a thread nothing would ever clear the flag, and Shutdown would wait for ever.
  if (!BeginThread(&FaynAppBase::CursorThreadProcStub))
    mCursorThreadRunning.store(false, std::memory_order_release);
}

// The cursor thread never calls the host's window or drawing services: it reads the pointer, writes
// plain positions and moves the software cursor through the display, which takes its own lock.
void FaynAppBase::CursorThreadProc() {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
  POINT aLastPoint{0, 0};
  while (!mShutdown.load(std::memory_order_acquire)) {
    DDInterface* aDisplay = mDDInterface;
    if (aDisplay != nullptr) {
      POINT aPoint{0, 0};
      if (mPlayingDemoBuffer) {
        aPoint.x = mDemoMouseX.load(std::memory_order_relaxed);
        aPoint.y = mDemoMouseY.load(std::memory_order_relaxed);
      } else {
        GetCursorPos(&aPoint);
        ScreenToClient(mHWnd, &aPoint);
      }
      if (mDrawCount.load(std::memory_order_relaxed) != 0) {
        aLastPoint.x = aDisplay->mCursorDrawnX;
        aLastPoint.y = aDisplay->mCursorDrawnY;
      }
      if (aPoint.x != aLastPoint.x || aPoint.y != aLastPoint.y) {
        const uint32_t aSinceNextDraw = timeGetTime() - mNextDrawTick.load(std::memory_order_relaxed);
        if (gIsFailing || aSinceNextDraw <= static_cast<uint32_t>(aDisplay->mMillisecondsPerFrame + 5)) {
          aDisplay->mCursorX = aPoint.x;
          aDisplay->mCursorY = aPoint.y;
        } else {
          aDisplay->SetCursorPos(aPoint.x, aPoint.y);
          aLastPoint = aPoint;
        }
      }
    }
    usleep(kCursorPollMs * 1000);
  }
  mCursorThreadRunning.store(false, std::memory_order_release);
}

void FaynAppBase::SafeDeleteWidget(Widget* theWidget) {
  // Queued twice, a widget would be deleted twice.
  for (const WidgetSafeDeleteInfo& anInfo : mSafeDeleteList)
    if (anInfo.mWidget == theWidget && theWidget != nullptr) return;
  mSafeDeleteList.push_back(WidgetSafeDeleteInfo{mUpdateAppDepth, theWidget});
}

void FaynAppBase::ProcessSafeDeleteList() {
  auto anItr = mSafeDeleteList.begin();
  while (anItr != mSafeDeleteList.end()) {
    // Queued by an outer update step that is still running: that step may still use it.
    if (anItr->mUpdateAppDepth < mUpdateAppDepth) {
      ++anItr;
      continue;
    }
    Widget* aWidget = anItr->mWidget;
    anItr = mSafeDeleteList.erase(anItr);
    delete aWidget;
  }
}

void FaynAppBase::ReInitImages() {
  if (mDDInterface == nullptr) return;
  AutoCrit aLock(mDDInterface->mCritSect);
  for (MemoryImage* anImage : mMemoryImageSet) anImage->ReInit();
}

void FaynAppBase::DeleteExtraImageData() {
  if (mDDInterface == nullptr) return;
  AutoCrit aLock(mDDInterface->mCritSect);
  for (MemoryImage* anImage : mMemoryImageSet) anImage->DeleteExtraBuffers();
}

void FaynAppBase::DeleteNativeImageData() {
  if (mDDInterface == nullptr) return;
  AutoCrit aLock(mDDInterface->mCritSect);
  for (MemoryImage* anImage : mMemoryImageSet) anImage->DeleteNativeData();
}

void FaynAppBase::SEHOccured() {
  SetMusicVolume(0.0);
  if (mHWnd != nullptr) __ShowWindow(mHWnd, SW_HIDE);
  mSEHOccured = true;
  EnforceCursor();
}

void FaynAppBase::GetSEHWebParams(std::map<std::string, std::string>* theDefinesMap) { (void)theDefinesMap; }
std::string FaynAppBase::NotifyCrashHook() { return ""; }
void FaynAppBase::CloseRequestAsync() {}
void FaynAppBase::Done3dTesting() {}
bool FaynAppBase::Is3DAccelerated() { return true; }
bool FaynAppBase::Is3DAccelerationSupported() { return true; }
bool FaynAppBase::Is3DAccelerationRecommended() { return true; }
bool FaynAppBase::IsScreenSaver() { return mIsScreenSaver; }
bool FaynAppBase::AppCanRestore() { return !mIsDisabled; }

}  // namespace Fayn
