// Window timers on the layer's main-thread run loop: every expiry calls the timer's procedure or queues
// a WM_TIMER message.
#pragma once

#include <mutex>
#include <vector>

#include "Window/MessageTypes.h"
#include "System/RunLoop.h"

namespace Halvorn {

class CTimer {
 public:
  struct Record {
    UINT_PTR identifier;  // the caller's identifier, or the record's address for a timer without a window
    HWND window;
    RunLoopTimerId hostTimer;
    TIMERPROC procedure;
  };

  // Returns the identifier to kill the timer with, or 0 when it could not be made.
  static UINT_PTR AddTimer(HWND inWindow, UINT_PTR inIdentifier, UINT inMilliseconds, TIMERPROC inProc);
  // With a window: that window's timer of that identifier; without: the first timer whose identifier
  // (a windowless timer's address, or a windowed timer's identifier) matches.
  static BOOL RemoveTimer(HWND inWindow, UINT_PTR inIdentifier);
  // Stops every timer of a window, as the window is destroyed.
  static size_t RemoveWindowTimers(HWND inWindow);
  static size_t GetTimerCount();

 private:
  static void EventTimerCallback(RunLoopTimerId inHostTimer, void* inRecord);
  static std::vector<Record*>& Timers();
  static std::mutex& Lock();
};

// Shortest interval a timer runs at, as on Win32: a 0 interval would otherwise fire on every pump.
inline constexpr UINT kMinimumTimerInterval = 10;

}  // namespace Halvorn
