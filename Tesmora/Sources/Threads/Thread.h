// Win32 threads over POSIX threads, thread-local storage and sleeping. A layer thread is a waitable
// kernel object that records its exit code and stays signalled once it has ended.
#pragma once

#include "Threads/SyncObject.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#define CREATE_SUSPENDED 0x00000004u
#define STILL_ACTIVE 259u
#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID lpThreadParameter);

struct CONTEXT;
using LPCONTEXT = CONTEXT*;

namespace Halvorn {

class CThread : public CGenericSyncObject {
 public:
  using ThreadFunction = DWORD (*)(void*);

  // Makes and starts a thread; 0 and the thread in outThread on success, else the host's error number
  // (and null).
  static int Create(size_t inStackSize, DWORD inFlags, ThreadFunction inFunction, void* inArgument,
                    CThread** outThread);
  int Start(size_t inStackSize, DWORD inFlags, ThreadFunction inFunction, void* inArgument);

  // The running layer threads by host thread id. Lookups add no reference, except OpenObjectForID's,
  // which the caller closes.
  static void AddObject(CThread* inThread);
  static void RemoveObject(CThread* inThread);
  static CThread* GetThreadObjectForID(DWORD inId);
  static CThread* OpenObjectForID(DWORD inId);
  static CThread* GetCurrentThread();

  // Marks the thread ended with the code, takes it out of the table and signals it (once).
  void Exit(DWORD inCode);
  // Exit for the calling layer thread, then ends the host thread; null and nothing done for other threads.
  static CThread* ExitFromCurrentThread(DWORD inCode);
  // Cancels the host thread and marks it ended with the code.
  bool Terminate(DWORD inCode);
  // Another thread cannot be suspended on this host: Suspend returns -1. Resume opens the start gate of a
  // thread made suspended.
  int Suspend();
  int Resume();
  // Waits until the thread has ended.
  int Join();
  int SetPriority(int inPriority);
  int GetPriority(int* outPriority);

  bool IsActive() const { return mActive.load(std::memory_order_acquire); }
  DWORD GetThreadId() const { return static_cast<DWORD>(mThreadId.load(std::memory_order_acquire)); }
  DWORD GetExitCode() const { return mExitCode.load(std::memory_order_acquire); }

  // An ended thread satisfies every wait, not only the first.
  bool Aquire() override;

  // The thread object a handle names; the current-thread pseudo-handle names the caller's own.
  static CThread* FromHandle(HANDLE inHandle);
  // The pseudo-handle GetCurrentThread hands out on layer threads: one object for them all, ignored by
  // CloseHandle.
  static HANDLE CurrentThreadPseudoHandle();

 private:
  CThread() : CGenericSyncObject(nullptr) {}
  static void* ThreadStartFunction(void* inStartRecord);
  void OpenGate();

  pthread_t mThread{};
  std::atomic<int> mThreadId{0};
  std::atomic<DWORD> mExitCode{0};
  std::atomic<bool> mActive{false};
  std::atomic<bool> mEnded{false};      // set once, when the thread starts to end
  std::atomic<bool> mExitKnown{false};  // set after its exit code: from then on it satisfies waits

  std::mutex mGateLock;
  std::condition_variable mGateCond;
  bool mGateOpen = false;
  bool mRegistered = false;
};

// The layer's own thread start for functions without a result. The thread object goes away when the
// thread ends, so the handle is only good while it runs and is never closed.
HANDLE _beginthread(void (*inStartAddress)(void*), unsigned inStackSize, void* inArgList);

}  // namespace Halvorn

HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                    LPDWORD lpThreadId);
// A new handle to a running layer thread, for the caller to close; null for any other id.
HANDLE OpenThread(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwThreadId);
DWORD SuspendThread(HANDLE hThread);
DWORD ResumeThread(HANDLE hThread);
void ExitThread(DWORD dwExitCode);
BOOL TerminateThread(HANDLE hThread, DWORD dwExitCode);
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
BOOL GetThreadContext(HANDLE hThread, LPCONTEXT lpContext);
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
int GetThreadPriority(HANDLE hThread);
DWORD_PTR SetThreadAffinityMask(HANDLE hThread, DWORD_PTR dwThreadAffinityMask);
DWORD SetThreadIdealProcessor(HANDLE hThread, DWORD dwIdealProcessor);
BOOL AttachThreadInput(DWORD idAttach, DWORD idAttachTo, BOOL fAttach);
DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);
// The current thread as a pseudo-handle, on every thread: the thread functions read it as the caller's
// layer thread, and CloseHandle leaves it alone. Only a layer thread has an object behind it.
HANDLE __GetCurrentThread();
inline HANDLE GetCurrentThread() { return __GetCurrentThread(); }
DWORD GetCurrentThreadId();

// Slots are never 0, so 0 reports a refused allocation unambiguously.
DWORD TlsAlloc();
LPVOID TlsGetValue(DWORD dwTlsIndex);
BOOL TlsSetValue(DWORD dwTlsIndex, LPVOID lpTlsValue);
BOOL TlsFree(DWORD dwTlsIndex);

// INFINITE sleeps for good.
void Sleep(DWORD dwMilliseconds);
void __Sleep(DWORD dwMilliseconds);
DWORD SleepEx(DWORD dwMilliseconds, BOOL bAlertable);
