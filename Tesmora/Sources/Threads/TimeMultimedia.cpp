/*
 * Keeps each multimedia timer in a record that the run loop passes back to TimerProc on expiry and
 * that the timer's id finds through a map. timeSetEvent takes a record, lists it under a fresh id
 * and then starts the host timer; timeKillEvent unlists it, stops the host timer and then puts the
 * record on the free list. One lock guards the free list, the map and the id counter, and it is
 * not held during calls into the run loop.
 */
#include "Threads/TimeMultimedia.h"

#include "System/LastError.h"
#include "System/RunLoop.h"
#include "System/WinError.h"
#include "Threads/SyncObject.h"

#include <mutex>
#include <new>
#include <unordered_map>

namespace {

// One multimedia timer. Records are recycled through a free list and never given back.
struct TimerRecord {
  LPTIMECALLBACK mCallback = nullptr;  // or the event to set
  DWORD_PTR mUser = 0;
  UINT mKind = TIME_CALLBACK_FUNCTION;
  Halvorn::RunLoopTimerId mHostTimer = 0;
  bool mOneShot = true;
  UINT mId = 0;
  TimerRecord* mNext = nullptr;
};

struct TimerState {
  std::mutex mLock;
  TimerRecord* mFree = nullptr;
  // Win32 timer ids are 32 bits, too narrow for a record address here: ids are handed out from a counter
  // that never yields the error numbers below 8.
  std::unordered_map<UINT, TimerRecord*> mLive;
  UINT mNextId = 16;
};

TimerState& State() {
  static TimerState* sState = new TimerState;
  return *sState;
}

TimerRecord* TakeRecord() {
  TimerState& s = State();
  std::lock_guard<std::mutex> guard(s.mLock);
  if (TimerRecord* r = s.mFree) {
    s.mFree = r->mNext;
    *r = TimerRecord{};
    return r;
  }
  return new (std::nothrow) TimerRecord;
}

void GiveBackRecord(TimerRecord* inRecord) {
  TimerState& s = State();
  std::lock_guard<std::mutex> guard(s.mLock);
  inRecord->mNext = s.mFree;
  s.mFree = inRecord;
}

void TimerProc(Halvorn::RunLoopTimerId, void* inData) {
  auto* record = static_cast<TimerRecord*>(inData);
  if (record->mKind == TIME_CALLBACK_EVENT_SET)
    SetEvent(reinterpret_cast<HANDLE>(record->mCallback));
  else
    record->mCallback(record->mId, 0, record->mUser, 0, 0);
}

}  // namespace

MMRESULT timeSetEvent(UINT uDelay, UINT, LPTIMECALLBACK lpTimeProc, DWORD_PTR dwUser, UINT fuEvent) {
  if (!lpTimeProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (fuEvent & TIME_CALLBACK_EVENT_PULSE) return MMSYSERR_NOTSUPPORTED;
  TimerRecord* record = TakeRecord();
  if (!record) return MMSYSERR_NOMEM;
  record->mCallback = lpTimeProc;
  record->mUser = dwUser;
  record->mKind = fuEvent & TIME_CALLBACK_EVENT_SET;
  record->mOneShot = !(fuEvent & TIME_PERIODIC);

  TimerState& s = State();
  {
    std::lock_guard<std::mutex> guard(s.mLock);
    do {
      // The counter can wrap at 32 bits; ids 0 to 15 are then passed over, and so is an id that a
      // listed timer still holds.
      record->mId = s.mNextId++;
    } while (record->mId < 16 || s.mLive.count(record->mId));
    s.mLive[record->mId] = record;
  }
  // Widened before the multiplication, so a long delay does not overflow 32 bits: 5,000,000
  // becomes 5,000,000,000.
  const uint64_t delay = static_cast<uint64_t>(uDelay) * 1000u;
  // A period of 0 stands for a one-shot, so a periodic timer with no delay gets 1000 instead. A
  // periodic delay of 20 gives 20,000 for both values.
  record->mHostTimer =
      Halvorn::RunLoopAddTimer(delay, record->mOneShot ? 0 : (delay ? delay : 1000u), &TimerProc, record);
  if (record->mHostTimer == 0) {
    {
      std::lock_guard<std::mutex> guard(s.mLock);
      s.mLive.erase(record->mId);
    }
    GiveBackRecord(record);
    return MMSYSERR_ERROR;
  }
  return record->mId;
}

MMRESULT timeKillEvent(UINT uTimerID) {
  TimerState& s = State();
  TimerRecord* record = nullptr;
  {
    std::lock_guard<std::mutex> guard(s.mLock);
    auto it = s.mLive.find(uTimerID);
    if (it == s.mLive.end()) return TIMERR_NOCANDO;
    record = it->second;
    // Unlisted under the lock, so of two kills of one id only the first gets the record.
    s.mLive.erase(it);
  }
  // The host timer holds the record's address and must be gone before the record can be reused.
  Halvorn::RunLoopRemoveTimer(record->mHostTimer);
  GiveBackRecord(record);
  return TIMERR_NOERROR;
}
