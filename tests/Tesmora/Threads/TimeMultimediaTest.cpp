/*
 * Checks multimedia timers against a fake clock, so their time moves when the test advances it.
 * Setting a timer only books it: a due timer fires when RunLoopFireDueTimers runs. The user value
 * carries the address of a counter record, which the callback fills and the test reads back.
 */
#include "Support/FakeClock.h"
#include "System/LastError.h"
#include "System/RunLoop.h"
#include "Threads/SyncObject.h"
#include "Threads/TimeMultimedia.h"

#include <gtest/gtest.h>

namespace {

struct MmCalls {
  int count = 0;
  UINT lastId = 0;
  DWORD_PTR lastUser = 0;
};

void CALLBACK CountingTimer(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* calls = reinterpret_cast<MmCalls*>(user);
  ++calls->count;
  calls->lastId = id;
  calls->lastUser = user;
}

}  // namespace

TEST(TimeMultimedia, TimersFireFromTheRunLoop) {
  FakeClock clock;
  SetLastError(0);
  EXPECT_EQ(timeSetEvent(10, 1, nullptr, 0, TIME_PERIODIC), 0u);
  EXPECT_EQ(GetLastError(), 87u);
  MmCalls calls;
  EXPECT_EQ(timeSetEvent(10, 1, &CountingTimer, 0, TIME_CALLBACK_EVENT_PULSE), 8u);

  const MMRESULT periodic =
      timeSetEvent(10, 1, &CountingTimer, reinterpret_cast<DWORD_PTR>(&calls), TIME_PERIODIC);
  ASSERT_GE(periodic, 8u);
  // Nothing is due before the clock moves, so this pass leaves the count at 0; two steps of 10 ms
  // then bring it to 2.
  Halvorn::RunLoopFireDueTimers();
  EXPECT_EQ(calls.count, 0);
  clock.AdvanceMs(10);
  Halvorn::RunLoopFireDueTimers();
  clock.AdvanceMs(10);
  Halvorn::RunLoopFireDueTimers();
  EXPECT_EQ(calls.count, 2);
  EXPECT_EQ(calls.lastId, periodic);
  EXPECT_EQ(calls.lastUser, reinterpret_cast<DWORD_PTR>(&calls));
  EXPECT_EQ(timeKillEvent(periodic), 0u);
  clock.AdvanceMs(50);
  Halvorn::RunLoopFireDueTimers();
  EXPECT_EQ(calls.count, 2);
  EXPECT_EQ(timeKillEvent(periodic), 97u);  // already gone

  // A one-shot event timer sets its event once.
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  const MMRESULT oneShot =
      timeSetEvent(5, 1, reinterpret_cast<LPTIMECALLBACK>(event), 0, TIME_ONESHOT | TIME_CALLBACK_EVENT_SET);
  ASSERT_GE(oneShot, 8u);
  clock.AdvanceMs(5);
  EXPECT_EQ(Halvorn::RunLoopFireDueTimers(), 1u);
  // The event is auto-reset, so this wait also uses up the signal.
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  clock.AdvanceMs(5);
  EXPECT_EQ(Halvorn::RunLoopFireDueTimers(), 0u);
  // Killing a one-shot that has already fired still answers 0, unlike a second kill of the
  // periodic id, which answers 97.
  EXPECT_EQ(timeKillEvent(oneShot), 0u);
  CloseHandle(event);
  EXPECT_EQ(Halvorn::RunLoopTimerCount(), 0u);
}
