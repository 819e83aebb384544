// The layer's main-thread timer run loop, standing in for the host event loop's timers. Timers are kept
// in due order and fire on the thread that pumps them: the message pump calls RunLoopFireDueTimers on
// every pass, and RunLoopRun is the application loop the program's entry runs until RunLoopQuit.
// Times come from the monotonic clock hook (System/TimeClock.h), so tests can step time by hand.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Halvorn {

using RunLoopTimerId = uint64_t;  // 0 is never a timer
using RunLoopTimerProc = void (*)(RunLoopTimerId inTimer, void* inUserData);

// Installs a timer that first fires inDelayMicroseconds from now and then every inIntervalMicroseconds
// (0: once only). A one-shot timer stays known after it fired, until RunLoopRemoveTimer.
// Returns 0 when inProc is null. Any thread may add or remove timers.
RunLoopTimerId RunLoopAddTimer(uint64_t inDelayMicroseconds, uint64_t inIntervalMicroseconds,
                               RunLoopTimerProc inProc, void* inUserData);
// Stops and forgets a timer; false when the id is unknown. A timer may remove itself from its procedure.
bool RunLoopRemoveTimer(RunLoopTimerId inTimer);

// Fires, in due order, every timer that is due now. Each timer fires at most once per call; a periodic
// timer is moved to its first due time after now before its procedure runs, so a late pump never
// produces a burst. Timers added by a procedure wait for the next call. Safe to call again from inside a
// timer procedure (a procedure that runs a nested message loop). Returns the number of timers fired.
size_t RunLoopFireDueTimers();

// Microseconds until the earliest scheduled timer is due (0 when one is due already); false when no timer
// is scheduled.
bool RunLoopTimeUntilNextTimer(uint64_t* outMicroseconds);

// The application loop: fires due timers, calls the host pump (when one is installed) and sleeps until
// the next timer, at most 10 ms a turn, until RunLoopQuit is called. RunLoopQuit may be called from a
// timer procedure or from any thread; it ends the innermost running RunLoopRun.
void RunLoopRun();
void RunLoopQuit();

// A function RunLoopRun calls every turn to deliver host events; null for none.
using RunLoopHostPump = void (*)();
void RunLoopSetHostPump(RunLoopHostPump inPump);

// Number of timers known (scheduled or one-shot timers that already fired); for diagnostics and tests.
size_t RunLoopTimerCount();

}  // namespace Halvorn
