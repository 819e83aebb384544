/*
 * Maps the Win32 event, mutex, semaphore and wait calls onto CSyncObject and its derived classes.
 * Create and open calls hand out handles; the set, reset, release and wait calls turn them back
 * into objects with FromHandle and fail when it gives null. The wide forms convert the name to
 * UTF-8 and call the narrow ones, so both share one set of names. A new object gets its initial
 * state before EnterName publishes it, because other threads can find it by name from then on.
 */
#include "Threads/SyncObject.h"

#include "System/LastError.h"
#include "System/HostAssert.h"
#include "System/HostText.h"
#include "System/WinError.h"

#include <cwchar>

using Halvorn::CEvent;
using Halvorn::CMannualResetEvent;
using Halvorn::CMutex;
using Halvorn::CSemaphore;
using Halvorn::CSyncObject;

namespace {

std::string NameFromWide(LPCWSTR inName) {
  return inName ? Halvorn::EncodeUtf8(inName, std::wcslen(inName)) : std::string();
}

}  // namespace

// ---- Events

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName) {
  if (lpName && *lpName) {
    // RetainNamed adds a reference, which the returned handle carries, so the branch for a wrong
    // kind must release it. For an existing event bManualReset and bInitialState have no effect.
    if (CSyncObject* existing = CSyncObject::RetainNamed(lpName)) {
      if (!dynamic_cast<CEvent*>(existing)) {
        existing->Release();
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      }
      SetLastError(ERROR_SUCCESS);
      return existing->AsHandle();
    }
  }
  CEvent* event = bManualReset ? new CMannualResetEvent(lpName) : new CEvent(lpName);
  if (bInitialState) event->Signal();
  event->EnterName();
  SetLastError(ERROR_SUCCESS);
  return event->AsHandle();
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                    LPCWSTR lpName) {
  const std::string name = NameFromWide(lpName);
  return CreateEventA(lpEventAttributes, bManualReset, bInitialState, lpName ? name.c_str() : nullptr);
}

HANDLE OpenEventA(DWORD, BOOL, LPCSTR lpName) {
  CSyncObject* existing = (lpName && *lpName) ? CSyncObject::RetainNamed(lpName) : nullptr;
  // A name held by another kind of object is reported as not found, whereas CreateEventA reports
  // an invalid handle for it.
  if (!existing || !dynamic_cast<CEvent*>(existing)) {
    if (existing) existing->Release();
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return existing->AsHandle();
}

HANDLE OpenEventW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName) {
  const std::string name = NameFromWide(lpName);
  return OpenEventA(dwDesiredAccess, bInheritHandle, lpName ? name.c_str() : nullptr);
}

BOOL SetEvent(HANDLE hEvent) {
  CSyncObject* object = CSyncObject::FromHandle(hEvent);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Signal would reach the same SetAndWake for this kind; calling it directly skips the detour.
  if (object->GetKind() == Halvorn::KernelObjectKind::kAutoResetEvent)
    static_cast<CEvent*>(object)->SetAndWake();
  else
    object->Signal();
  return TRUE;
}

BOOL ResetEvent(HANDLE hEvent) {
  if (!hEvent) {
    SetLastError(0xFFFFFFFFu);
    return FALSE;
  }
  CSyncObject* object = CSyncObject::FromHandle(hEvent);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->Reset();  // does nothing for objects that are not events
  return TRUE;
}

BOOL PulseEvent(HANDLE) { return FALSE; }

// ---- Mutexes

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName) {
  if (lpName && *lpName) {
    // An existing mutex is returned without being acquired, whatever bInitialOwner says, so the
    // caller still has to wait for it.
    if (CSyncObject* existing = CSyncObject::RetainNamed(lpName)) {
      if (!dynamic_cast<CMutex*>(existing)) {
        existing->Release();
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      }
      // Names live in this process only, so "already exists" is never reported.
      return existing->AsHandle();
    }
  }
  CMutex* mutex = new CMutex(lpName);
  // Nobody else knows the new mutex yet, so it is free to take. After EnterName another thread
  // could open it by name and take it first.
  if (bInitialOwner) mutex->Aquire();
  mutex->EnterName();
  SetLastError(ERROR_SUCCESS);
  return mutex->AsHandle();
}

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName) {
  const std::string name = NameFromWide(lpName);
  return CreateMutexA(lpMutexAttributes, bInitialOwner, lpName ? name.c_str() : nullptr);
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR lpName) {
  CSyncObject* existing = (lpName && *lpName) ? CSyncObject::RetainNamed(lpName) : nullptr;
  if (!existing || !dynamic_cast<CMutex*>(existing)) {
    if (existing) existing->Release();
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return existing->AsHandle();
}

HANDLE OpenMutexW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName) {
  const std::string name = NameFromWide(lpName);
  return OpenMutexA(dwDesiredAccess, bInheritHandle, lpName ? name.c_str() : nullptr);
}

BOOL ReleaseMutex(HANDLE hMutex) {
  CSyncObject* object = CSyncObject::FromHandle(hMutex);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->Signal();
  return TRUE;
}

// ---- Semaphores

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCSTR lpName) {
  CSemaphore* semaphore = new CSemaphore(lInitialCount, lMaximumCount, lpName);
  semaphore->EnterName();
  return semaphore->AsHandle();
}

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
                        LPCWSTR lpName) {
  const std::string name = NameFromWide(lpName);
  return CreateSemaphoreA(lpSemaphoreAttributes, lInitialCount, lMaximumCount,
                          lpName ? name.c_str() : nullptr);
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount) {
  CSyncObject* sem = CSyncObject::FromHandle(hSemaphore);
  if (!sem) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  HALVORN_ASSERT(sem->IsValid());
  // Zero is accepted: nothing is signalled, and the call only reports the count.
  if (lReleaseCount < 0) return FALSE;
  // The count has to be read before the loop: with 2 available and 3 released, the caller gets 2,
  // not 5.
  if (lpPreviousCount) {
    if (CSemaphore* counted = dynamic_cast<CSemaphore*>(sem)) *lpPreviousCount = counted->GetCount();
  }
  for (LONG i = 0; i < lReleaseCount; ++i) sem->Signal();
  return TRUE;
}

// ---- Waits

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  CSyncObject* object = CSyncObject::FromHandle(hHandle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  // The qualified CEvent:: calls below skip virtual dispatch, so a class that overrides Wait or
  // Aquire must not report this kind.
  if (object->GetKind() == Halvorn::KernelObjectKind::kAutoResetEvent) {
    CEvent* event = static_cast<CEvent*>(object);
    // Without a limit the event's own wait serves; it keeps the event alive only while it blocks.
    if (dwMilliseconds == INFINITE) return event->CEvent::Wait();
    // A set event is taken at once, on the caller's reference and without the pool.
    if (event->CEvent::Aquire()) return WAIT_OBJECT_0;
  }
  // With a single handle, wait-all and wait-any mean the same. A time-out of 0 makes one attempt
  // and returns WAIT_TIMEOUT without blocking.
  if (dwMilliseconds != INFINITE) return CSyncObject::WaitForObjects(1, &hHandle, TRUE, dwMilliseconds);
  // Without a limit the object's own blocking wait serves, bypassing the waiter pool. The reference is
  // dropped by a destructor, so a thread cancelled in the wait drops it too.
  struct Retained {
    CSyncObject* mObject;
    ~Retained() { mObject->Release(); }
  };
  // The reference is taken before the guard exists, so each Release has its Retain. The guard is
  // destroyed only after Wait has produced its result, which keeps the object alive throughout,
  // even if another thread closes the handle.
  object->Retain();
  Retained retained{object};
  return object->Wait();
}

// A wait-any takes the first available object in index order: with handle 0 unset and handles 1
// and 2 set, the result is WAIT_OBJECT_0 + 1 and handle 2 is left untouched. A wait-all may take
// objects one by one while it waits for the rest, and signals them again if it times out.
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
  return CSyncObject::WaitForObjects(nCount, lpHandles, bWaitAll, dwMilliseconds);
}

DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                DWORD) {
  return CSyncObject::WaitForObjects(nCount, pHandles, fWaitAll, dwMilliseconds);
}
