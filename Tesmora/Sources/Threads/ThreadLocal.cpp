/*
 * Maps thread-local slots straight onto pthread keys, numbered one higher, and routes the sleep
 * calls through one function.
 */
#include "Threads/Thread.h"

#include "System/LastError.h"
#include "System/WinError.h"

#include <pthread.h>

#include <chrono>
#include <thread>

namespace {

// Slot values run clean-up on nothing: the values belong to the program.
void Destructor(void*) {}

}  // namespace

DWORD TlsAlloc() {
  pthread_key_t key;
  if (pthread_key_create(&key, &Destructor) != 0) return 0;
  // Key 0 is a valid pthread key, so it becomes slot 1; the other functions subtract 1 again.
  return static_cast<DWORD>(key) + 1;
}

LPVOID TlsGetValue(DWORD dwTlsIndex) {
  if (dwTlsIndex == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return pthread_getspecific(static_cast<pthread_key_t>(dwTlsIndex - 1));
}

BOOL TlsSetValue(DWORD dwTlsIndex, LPVOID lpTlsValue) {
  if (dwTlsIndex == 0) return FALSE;
  return pthread_setspecific(static_cast<pthread_key_t>(dwTlsIndex - 1), lpTlsValue) == 0 ? TRUE : FALSE;
}

BOOL TlsFree(DWORD dwTlsIndex) {
  if (dwTlsIndex == 0) return FALSE;
  return pthread_key_delete(static_cast<pthread_key_t>(dwTlsIndex - 1)) == 0 ? TRUE : FALSE;
}

void Sleep(DWORD dwMilliseconds) {
  // Taken as a plain count, INFINITE would end after about 49.7 days.
  if (dwMilliseconds == INFINITE) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  // Widened before multiplying: 5,000,000 ms makes 5,000,000,000 µs, more than 32 bits hold.
  std::this_thread::sleep_for(std::chrono::microseconds(static_cast<uint64_t>(dwMilliseconds) * 1000u));
}

void __Sleep(DWORD dwMilliseconds) { Sleep(dwMilliseconds); }

// The alertable flag is ignored, so the result is 0 after the full sleep.
DWORD SleepEx(DWORD dwMilliseconds, BOOL) {
  Sleep(dwMilliseconds);
  return 0;
}
