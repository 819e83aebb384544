/*
 * Ties each window timer to a heap record whose address the run loop passes back on expiry. The
 * list of live records, under one lock, decides whether that address may still be read: removal
 * unlists a record first, then stops the host timer and frees the record. EventTimerCallback looks
 * the address up, copies the record and acts on the copy with the lock released, so a timer
 * procedure may add or remove timers itself.
 */
#include "Window/CTimer.h"

#include <algorithm>

#include "Window/tesmora_events.h"

namespace Halvorn {

std::vector<CTimer::Record*>& CTimer::Timers() {
  static auto* sTimers = new std::vector<Record*>();
  return *sTimers;
}

std::mutex& CTimer::Lock() {
  static auto* sLock = new std::mutex();
  return *sLock;
}

UINT_PTR CTimer::AddTimer(HWND inWindow, UINT_PTR inIdentifier, UINT inMilliseconds, TIMERPROC inProc) {
  auto* record = new (std::nothrow) Record{};
  if (!record) return 0;
  record->window = inWindow;
  // Without a window the given identifier is ignored, and the record's address serves as a unique
  // one.
  record->identifier = inWindow ? inIdentifier : reinterpret_cast<UINT_PTR>(record);
  record->procedure = inProc;
  // An interval of 0 is raised to 10 and becomes 10,000 for the run loop.
  const uint64_t interval = uint64_t{std::max(inMilliseconds, kMinimumTimerInterval)} * 1000u;
  // Listed before the run loop knows it, so an expiry always finds its record.
  std::unique_lock<std::mutex> lock(Lock());
  record->hostTimer = RunLoopAddTimer(interval, interval, EventTimerCallback, record);
  if (record->hostTimer == 0) {
    delete record;
    return 0;
  }
  Timers().push_back(record);
  return record->identifier;
}

BOOL CTimer::RemoveTimer(HWND inWindow, UINT_PTR inIdentifier) {
  Record* found = nullptr;
  {
    std::lock_guard<std::mutex> lock(Lock());
    auto& timers = Timers();
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Record* r) {
      return r->identifier == inIdentifier && (!inWindow || r->window == inWindow);
    });
    if (it == timers.end()) return 0;
    found = *it;
    timers.erase(it);
  }
  // Done after the lock is released; an expiry that takes the lock from here on no longer finds
  // the record and returns.
  const bool removed = RunLoopRemoveTimer(found->hostTimer);
  delete found;
  return removed ? 1 : 0;
}

size_t CTimer::RemoveWindowTimers(HWND inWindow) {
  std::vector<Record*> gone;
  {
    std::lock_guard<std::mutex> lock(Lock());
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end();) {
      // A null window here would select the timers made without one.
      if ((*it)->window == inWindow) {
        gone.push_back(*it);
        it = timers.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (Record* record : gone) {
    RunLoopRemoveTimer(record->hostTimer);
    delete record;
  }
  return gone.size();
}

size_t CTimer::GetTimerCount() {
  std::lock_guard<std::mutex> lock(Lock());
  return Timers().size();
}

void CTimer::EventTimerCallback(RunLoopTimerId, void* inRecord) {
  // Copied first: the procedure may kill its own timer, which frees the record.
  Record record;
  {
    std::lock_guard<std::mutex> lock(Lock());
    auto& timers = Timers();
    auto* live = static_cast<Record*>(inRecord);
    // Compares addresses only, because the record may already be freed and must not be read before
    // it is found.
    if (std::find(timers.begin(), timers.end(), live) == timers.end()) return;
    record = *live;
  }
  if (record.window && record.procedure) {
    record.procedure(record.window, WM_TIMER, record.identifier, 0);
  } else {
    // A windowless timer with a procedure also comes here; the procedure travels in the message's
    // LPARAM.
    PostMessageA(record.window, WM_TIMER, record.identifier, reinterpret_cast<LPARAM>(record.procedure));
  }
}

}  // namespace Halvorn
