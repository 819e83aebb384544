// The main loop: wall-clock time becomes fixed updates of mFrameTime milliseconds, with catch-up, a limit
// on updates between draws, sleeping the rest of each step, and demo fast-forward; a test's unpaced run
// takes its updates back to back.
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "FaynAppFramework/Shell/DemoCommands.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Shell/InputWait.h"
#include "FaynAppFramework/Sound/MusicInterface.h"
#include "FaynAppFramework/Sound/SoundManager.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "System/TimeFunctions.h"
#include "Threads/Thread.h"
#include "Window/tesmora_events.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

InputWaitFunc gWaitForInput = nullptr;

namespace {

// At most this much elapsed time is owed to updates, so a stall is followed by at most 20 catch-up updates.
const double kMaxUpdateBacklogMs = 200.0;
// While the loading thread runs the main thread sleeps up to this much more a pass.
const int kMaxLoadingYieldMs = 250;

}  // namespace

void FaynAppBase::SleepMs(uint32_t theMilliseconds) {
  if (mSleep) mSleep(theMilliseconds);
}

void FaynAppBase::DoMainLoop() {
  while (!mShutdown) {
    if (mExitToTop) mExitToTop = false;
    UpdateApp();
  }
}

bool FaynAppBase::UpdateApp() {
  for (;;) {
    bool updated = false;
    if (!UpdateAppStep(&updated)) return false;
    if (updated) return true;
  }
}

bool FaynAppBase::UpdateAppStep(bool* updated) {
  if (updated != nullptr) *updated = false;
  // Unwinds nested loops after a shutdown request.
  if (mExitToTop) return false;
  if (mUpdateAppState == 3) mUpdateAppState = 0;
  ++mUpdateAppDepth;

  if (mUpdateAppState == 0) {
    MSG aMsg;
    while (!mShutdown && PeekMessageA(&aMsg, nullptr, 0, 0, PM_REMOVE)) {
      // A message taken off the queue as the shutdown begins is dropped.
      if (mShutdown) break;
      TranslateMessage(&aMsg);
      DispatchMessageA(&aMsg);
    }
    ProcessDemo();
    if (!ProcessDeferredMessages(true) && mUpdateAppState == 0) mUpdateAppState = 1;
  } else {
    const int anOldCount = mUpdateCount;
    Process(true);
    if (updated != nullptr) *updated = mUpdateCount != anOldCount;
  }

  --mUpdateAppDepth;
  return true;
}

bool FaynAppBase::Process(bool allowSleep) {
  if (mLoadingFailed.load(std::memory_order_acquire)) Shutdown();

  const double aStepMs = mFrameTime / mUpdateMultiplier;

  if (mPlayingDemoBuffer) {
    while (mUpdateCount < mFastForwardToUpdateNum || mFastForwardToMarker) {
      if (!mFastForwardMuted && !mFastForwardStep) {
        mFastForwardMuted = true;
        Mute(true);
      }
      if (!mHasFastForwardDrawTick) {
        mHasFastForwardDrawTick = true;
        mLastFastForwardDrawTick = GetTickCount();
      }
      ClearUpdateBacklog(false);
      // Commands due before this update are replayed first; without this a held update would be held
      // for ever, since the loop does not get back to the message step in between.
      ProcessDemo();
      const int anOldCount = mUpdateCount;
      if (DoUpdateFrames()) {
        ProcessSafeDeleteList();
        DoUpdateFramesF(1.0f);
        ProcessSafeDeleteList();
      }
      // The demo holds the update back until its commands have been replayed.
      if (mUpdateCount == anOldCount) return true;
      const uint32_t aNow = GetTickCount();
      if (mFastForwardStep || aNow - mLastFastForwardDrawTick > 999) {
        mFastForwardStep = false;
        mLastFastForwardDrawTick = aNow;
        DrawDirtyStuff();
        return true;
      }
    }
  }
  if (mFastForwardMuted) {
    mFastForwardMuted = false;
    if (mSoundManager != nullptr) mSoundManager->StopAllSounds();
    Unmute(true);
  }

  if (!mPaused && mUpdateMultiplier > 0.0) {
    const uint32_t aNow = timeGetTime();
    int aSlept = 0;
    // Unpaced, an update is always due and a draw follows every aDrawPeriod updates. A run that is not
    // replaying waits for its loading thread at the clock's pace: updates taken back to back would only
    // pile up while it loads (a replay holds at the update its stream says loading completed). While the
    // thread itself waits for the main thread's updates, nothing loads: those go back to back.
    const bool isLoading = mLoadingThreadStarted.load(std::memory_order_acquire) &&
                           !mLoadingThreadCompleted.load(std::memory_order_acquire) &&
                           !mLoadingThreadWaiting.load(std::memory_order_acquire);
    const int aDrawPeriod = mPlayingDemoBuffer || !isLoading ? mUnpacedDrawPeriod : 0;
    if (aDrawPeriod > 0) {
      mUpdateFTimeAcc = aStepMs;
    } else {
      UpdateFTimeAcc();
    }
    bool didProgress = false;

    if (mUpdateAppState == 1) {
      ++mNonDrawCount;
      const int aMaxNonDraw =
          aDrawPeriod > 0 ? aDrawPeriod + 1 : static_cast<int>(std::ceil(10.0 * mUpdateMultiplier));
      const bool canUpdate =
          mNonDrawCount < aMaxNonDraw || (aDrawPeriod == 0 && !mLoaded.load(std::memory_order_acquire));
      if (canUpdate && mUpdateFTimeAcc >= aStepMs) {
        if (aDrawPeriod == 0) mHasPendingDraw = true;
        // An update held back (a demo command is due first) ends the pass: staying in this state would
        // never get back to the message step, where the due commands are replayed, and before loading
        // has completed no draw limit would break the loop either.
        if (DoUpdateFrames()) {
          mUpdateAppState = 2;
          didProgress = true;
          mHasPendingDraw = true;
          mUnpacedHeld = false;
        } else if (aDrawPeriod > 0 && !mUnpacedHeld) {
          // Unpaced, the first held pass goes back to the message step, where a due command lets the
          // update go on; only an update still held after it is waiting (the demo's end, another thread).
          mUnpacedHeld = true;
          --mNonDrawCount;
          mUpdateAppState = 3;
          ProcessSafeDeleteList();
          return true;
        }
      }
    } else if (mUpdateAppState == 2) {
      mUpdateAppState = 3;
      ProcessSafeDeleteList();
      DoUpdateFramesF(1.0f);
      ProcessSafeDeleteList();
      mUpdateFTimeAcc -= aStepMs;
      if (mRelaxUpdateBacklogCount > 0) mUpdateFTimeAcc = 0.0;
      didProgress = true;
    }

    if (!didProgress) {
      mUpdateAppState = 3;
      mNonDrawCount = 0;
      if (mHasPendingDraw) {
        DrawDirtyStuff();
      } else if (aDrawPeriod > 0) {
        // The update is held (the demo's end, another thread's hand-over): wait without spinning.
        if (!allowSleep) return false;
        ++mSleepCount;
        SleepMs(1);
        aSlept += 1;
      } else {
        const int aWait = static_cast<int>(aStepMs - mUpdateFTimeAcc);
        if (aWait > 0) {
          if (!allowSleep) return false;
          ++mSleepCount;
          // Input ends the wait early: the next pass takes it off the queue and the clock decides again.
          if (gWaitForInput != nullptr)
            gWaitForInput(static_cast<uint32_t>(aWait));
          else
            SleepMs(static_cast<uint32_t>(aWait));
          aSlept += aWait;
        }
      }
    }

    // Unpaced, the loading thread has cores of its own: a replay takes its updates back to back.
    if (aDrawPeriod == 0 && mYieldMainThread.load(std::memory_order_acquire)) {
      const int aWorked = static_cast<int>(timeGetTime() - aNow) - aSlept;
      const int anExtra = std::min(kMaxLoadingYieldMs, 2 * aWorked - aSlept);
      if (anExtra >= 0) {
        if (!allowSleep) return false;
        SleepMs(static_cast<uint32_t>(anExtra));
      }
    }
  }

  ProcessSafeDeleteList();
  return true;
}

void FaynAppBase::DoneLoading() {
  mLoaded.store(true, std::memory_order_release);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
  mYieldMainThread.store(false, std::memory_order_release);
  LoadingThreadCompleted();
}

bool FaynAppBase::DoUpdateFrames() {
  if (gScreenSaverActive) return false;

  const bool isLoadingDone = mLoadingThreadCompleted.load(std::memory_order_acquire);
  if (mPlayingDemoBuffer) {
    if (isLoadingDone && !mLoaded && mDemoLoadingComplete) DoneLoading();
    if (mLoaded != mDemoLoadingComplete || mUpdateCount == mLastDemoUpdateCnt) return false;
  } else if (isLoadingDone && !mLoaded) {
    DoneLoading();
    if (mRecordingDemoBuffer) {
      WriteDemoCommand(DEMO_LOADING_COMPLETE);
    }
  }

  UpdateFrames();
  return true;
}

void FaynAppBase::DoUpdateFramesF(float theFrac) { (void)theFrac; }

void FaynAppBase::UpdateFrames() {
  ++mUpdateCount;
  // The count advances while minimised; only the widget tree waits.
  if (!mMinimized && mWidgetManager != nullptr) {
    // Timed for the frame-rate overlay's virtual rate while it shows the rate.
    const bool isTimed = gDevScreens.TimesFrames(this);
    PerfTimer anUpdateTimer;
    if (isTimed) anUpdateTimer.Start();
    mWidgetManager->UpdateFrame();
    if (isTimed) {
      gDevScreens.mFPSUpdateTime += anUpdateTimer.GetDuration();
      ++gDevScreens.mFPSUpdateCount;
    }
  }
  if (mMusicInterface != nullptr) mMusicInterface->Update();
  CleanSharedImages();
}

void FaynAppBase::UpdateFTimeAcc() {
  const uint32_t aNow = timeGetTime();
  if (mLastTimeCheck != 0) {
    const int aDelta = static_cast<int>(aNow - mLastTimeCheck);
    mUpdateFTimeAcc = std::min(mUpdateFTimeAcc + aDelta, kMaxUpdateBacklogMs);
    if (mRelaxUpdateBacklogCount > 0)
      mRelaxUpdateBacklogCount = std::max(mRelaxUpdateBacklogCount - aDelta, 0);
  }
  mLastTimeCheck = aNow;
}

void FaynAppBase::ClearUpdateBacklog(bool relaxForASecond) {
  mLastTimeCheck = timeGetTime();
  mUpdateFTimeAcc = 0.0;
  if (relaxForASecond) mRelaxUpdateBacklogCount = 1000;
}

}  // namespace Fayn
