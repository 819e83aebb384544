// Multimedia timers, fired on the main thread by the run loop (System/RunLoop.h). They live beside the
// events because a timer may set one instead of calling back.
#pragma once

#include "System/TimeFunctions.h"

MMRESULT timeSetEvent(UINT uDelay, UINT uResolution, LPTIMECALLBACK lpTimeProc, DWORD_PTR dwUser,
                      UINT fuEvent);
MMRESULT timeKillEvent(UINT uTimerID);
