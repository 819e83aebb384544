/*
 * Builds critical sections on recursive pthread mutexes. InitializeCriticalSection must come
 * first: it stores a new lock object in the record, which the enter, try and leave calls reach
 * through Section until DeleteCriticalSection frees it. The record's other fields are only zeroed
 * here, so they tell nothing about the lock's state.
 */
#include "Threads/CriticalSection.h"

#include "System/HostAssert.h"

#include <ctime>

namespace Halvorn {

CCriticalSection::CCriticalSection() {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  const int res = pthread_mutex_init(&mRegion, &attr);
  pthread_mutexattr_destroy(&attr);
  HALVORN_ASSERT(res == 0);
}

CCriticalSection::~CCriticalSection() { pthread_mutex_destroy(&mRegion); }

bool CCriticalSection::Enter(DWORD inTimeout) {
  if (inTimeout == INFINITE) return pthread_mutex_lock(&mRegion) == 0;
  if (inTimeout == 0) return pthread_mutex_trylock(&mRegion) == 0;
  timespec deadline{};
  // The timed lock takes an absolute time, so the time-out is added to the monotonic clock, which
  // wall-clock changes do not move.
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += inTimeout / 1000;
  deadline.tv_nsec += static_cast<long>(inTimeout % 1000) * 1000000L;
  // tv_nsec must stay below one billion: 1500 ms from 0.7 s makes 1200000000, carried as one more
  // second and 200000000.
  if (deadline.tv_nsec > 999999999L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  return pthread_mutex_clocklock(&mRegion, CLOCK_MONOTONIC, &deadline) == 0;
}

void CCriticalSection::Exit() { pthread_mutex_unlock(&mRegion); }

}  // namespace Halvorn

namespace {

Halvorn::CCriticalSection* Section(LPCRITICAL_SECTION inRecord) {
  HALVORN_ASSERT(inRecord != nullptr && inRecord->LockSemaphore != nullptr);
  return static_cast<Halvorn::CCriticalSection*>(inRecord->LockSemaphore);
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  HALVORN_ASSERT(lpCriticalSection != nullptr);
  *lpCriticalSection = {};
  lpCriticalSection->LockSemaphore = new Halvorn::CCriticalSection;
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // Clearing the pointer below makes a second delete do nothing.
  if (!lpCriticalSection || !lpCriticalSection->LockSemaphore) return;
  delete static_cast<Halvorn::CCriticalSection*>(lpCriticalSection->LockSemaphore);
  lpCriticalSection->LockSemaphore = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  Section(lpCriticalSection)->Enter(INFINITE);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  return Section(lpCriticalSection)->Enter(0) ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) { Section(lpCriticalSection)->Exit(); }
