#include "Threads/Thread.h"

#include "System/LastError.h"
#include "System/WinError.h"
#include "Threads/HostThreadId.h"

#include <cerrno>
#include <map>
#include <memory>

namespace Halvorn {

namespace {

struct ThreadTable {
  std::mutex mLock;
  std::map<int, CThread*> mThreads;
};

ThreadTable& Table() {
  static ThreadTable* sTable = new ThreadTable;  // never destroyed: threads may end during exit
  return *sTable;
}

struct StartRecord {
  CThread::ThreadFunction mFunction;
  void* mArgument;
  CThread* mThread;
};

// Cancellation reaches a thread only inside its own function, never in the layer's bookkeeping.
struct CancelGuard {
  int mOld = 0;
  CancelGuard() { pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &mOld); }
  ~CancelGuard() { pthread_setcancelstate(mOld, nullptr); }
};

}  // namespace

int CThread::Create(size_t inStackSize, DWORD inFlags, ThreadFunction inFunction, void* inArgument,
                    CThread** outThread) {
  CThread* thread = new CThread;
  const int err = thread->Start(inStackSize, inFlags, inFunction, inArgument);
  if (err != 0) {
    thread->Release();
    *outThread = nullptr;
    return err;
  }
  *outThread = thread;
  return 0;
}

int CThread::Start(size_t inStackSize, DWORD inFlags, ThreadFunction inFunction, void* inArgument) {
  auto record = std::make_unique<StartRecord>(StartRecord{inFunction, inArgument, this});
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  size_t stack = 0;
  pthread_attr_getstacksize(&attr, &stack);
  if (stack < inStackSize) pthread_attr_setstacksize(&attr, inStackSize);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);

  // The running thread holds its own reference, so closing the last handle early cannot free it.
  mActive.store(true, std::memory_order_release);
  Retain();
  const int err = pthread_create(&mThread, &attr, &ThreadStartFunction, record.get());
  pthread_attr_destroy(&attr);
  if (err != 0) {
    mActive.store(false, std::memory_order_release);
    Release();
    return err;
  }
  record.release();  // the new thread owns it now

  // Wait until the thread has registered itself, so that it is known by id before it can end.
  std::unique_lock<std::mutex> lock(mGateLock);
  mGateCond.wait(lock, [this] { return mRegistered; });
  if (!(inFlags & CREATE_SUSPENDED)) mGateOpen = true;
  lock.unlock();
  mGateCond.notify_all();
  return 0;
}

void* CThread::ThreadStartFunction(void* inStartRecord) {
  std::unique_ptr<StartRecord> record(static_cast<StartRecord*>(inStartRecord));
  CThread* self = record->mThread;

  // Runs last, also when ExitThread or TerminateThread unwinds the thread: ends the object with the code
  // that was kept, then drops the thread's own reference.
  struct Finisher {
    CThread* mSelf;
    DWORD mCode = 0;
    ~Finisher() {
      CancelGuard noCancel;
      mSelf->Exit(mCode);
      mSelf->Release();
    }
  } finisher{self};

  {
    CancelGuard noCancel;
    self->mThreadId.store(CurrentHostThreadId(), std::memory_order_release);
    AddObject(self);
    std::unique_lock<std::mutex> lock(self->mGateLock);
    self->mRegistered = true;
    self->mGateCond.notify_all();
    self->mGateCond.wait(lock, [self] { return self->mGateOpen; });
  }
  finisher.mCode = record->mFunction(record->mArgument);
  return nullptr;
}

void CThread::OpenGate() {
  {
    std::lock_guard<std::mutex> guard(mGateLock);
    mGateOpen = true;
  }
  mGateCond.notify_all();
}

void CThread::AddObject(CThread* inThread) {
  ThreadTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mLock);
  table.mThreads.emplace(static_cast<int>(inThread->GetThreadId()), inThread);
}

void CThread::RemoveObject(CThread* inThread) {
  ThreadTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mLock);
  auto it = table.mThreads.find(static_cast<int>(inThread->GetThreadId()));
  if (it != table.mThreads.end() && it->second == inThread) table.mThreads.erase(it);
}

CThread* CThread::GetThreadObjectForID(DWORD inId) {
  ThreadTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mLock);
  auto it = table.mThreads.find(static_cast<int>(inId));
  return it == table.mThreads.end() ? nullptr : it->second;
}

CThread* CThread::OpenObjectForID(DWORD inId) {
  // Under the table's lock an entry cannot end and be freed between the lookup and the new reference.
  ThreadTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mLock);
  auto it = table.mThreads.find(static_cast<int>(inId));
  if (it == table.mThreads.end() || !it->second->RetainIfAlive()) return nullptr;
  return it->second;
}

CThread* CThread::GetCurrentThread() {
  return GetThreadObjectForID(static_cast<DWORD>(CurrentHostThreadId()));
}

void CThread::Exit(DWORD inCode) {
  if (mEnded.exchange(true, std::memory_order_acq_rel)) return;
  mExitCode.store(inCode, std::memory_order_release);
  mActive.store(false, std::memory_order_release);
  // Only now may a wait end: a waiter then reads the exit code it was given, never "still active".
  mExitKnown.store(true, std::memory_order_release);
  RemoveObject(this);
  Signal();
}

CThread* CThread::ExitFromCurrentThread(DWORD inCode) {
  CThread* self = GetCurrentThread();
  if (!self) return nullptr;
  self->Exit(inCode);
  pthread_exit(nullptr);  // unwinds to the thread's start, which drops its own reference
}

bool CThread::Terminate(DWORD inCode) {
  const bool running = !mEnded.load(std::memory_order_acquire);
  // End the object first: once cancelled, the thread's own unwinding would otherwise race to record
  // the code it had kept (0) before ours.
  Exit(inCode);
  if (running) {
    pthread_cancel(mThread);
    // A thread still waiting at its start gate leaves at once.
    OpenGate();
  }
  return true;
}

int CThread::Suspend() { return -1; }

int CThread::Resume() {
  OpenGate();
  return 0;
}

int CThread::Join() {
  HANDLE self = AsHandle();
  return WaitForObjects(1, &self, TRUE, INFINITE) == WAIT_OBJECT_0 ? 0 : EINVAL;
}

int CThread::SetPriority(int inPriority) {
  if (!IsActive()) return ESRCH;
  int policy = 0;
  sched_param param{};
  int err = pthread_getschedparam(mThread, &policy, &param);
  if (err != 0) return err;
  param.sched_priority = inPriority;
  return pthread_setschedparam(mThread, policy, &param);
}

int CThread::GetPriority(int* outPriority) {
  if (!IsActive()) return ESRCH;
  int policy = 0;
  sched_param param{};
  const int err = pthread_getschedparam(mThread, &policy, &param);
  if (err == 0 && outPriority) *outPriority = param.sched_priority;
  return err;
}

bool CThread::Aquire() { return mExitKnown.load(std::memory_order_acquire) || CGenericSyncObject::Aquire(); }

namespace {

class CCurrentThreadHandle : public CKernelObject {
 public:
  CCurrentThreadHandle() { MakePermanent(); }
};

}  // namespace

HANDLE CThread::CurrentThreadPseudoHandle() {
  static CCurrentThreadHandle* sHandle = new CCurrentThreadHandle;  // never destroyed, like the table
  return sHandle;
}

CThread* CThread::FromHandle(HANDLE inHandle) {
  if (inHandle != nullptr && inHandle == CurrentThreadPseudoHandle()) return GetCurrentThread();
  return dynamic_cast<CThread*>(CSyncObject::FromHandle(inHandle));
}

namespace {

struct BeginThreadRecord {
  void (*mFunction)(void*);
  void* mArgument;
};

DWORD BeginThreadTrampoline(void* inRecord) {
  std::unique_ptr<BeginThreadRecord> record(static_cast<BeginThreadRecord*>(inRecord));
  record->mFunction(record->mArgument);
  return 0;
}

}  // namespace

HANDLE _beginthread(void (*inStartAddress)(void*), unsigned inStackSize, void* inArgList) {
  auto record = std::make_unique<BeginThreadRecord>(BeginThreadRecord{inStartAddress, inArgList});
  CThread* thread = nullptr;
  if (!inStartAddress ||
      CThread::Create(inStackSize, 0, &BeginThreadTrampoline, record.get(), &thread) != 0) {
    SetLastError(ERROR_NO_MORE_THREADS);
    return nullptr;
  }
  record.release();
  // Nobody closes this handle: the running thread's own reference is the one that keeps the object, and
  // dropping it at the end frees the object.
  HANDLE handle = thread->AsHandle();
  thread->Release();
  SetLastError(ERROR_SUCCESS);
  return handle;
}

}  // namespace Halvorn

using Halvorn::CThread;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId) {
  CThread* thread = nullptr;
  if (!lpStartAddress ||
      CThread::Create(dwStackSize, dwCreationFlags, lpStartAddress, lpParameter, &thread) != 0) {
    SetLastError(ERROR_NO_MORE_THREADS);
    return nullptr;
  }
  if (lpThreadId) *lpThreadId = thread->GetThreadId();
  SetLastError(ERROR_SUCCESS);
  return thread->AsHandle();
}

HANDLE OpenThread(DWORD, BOOL, DWORD dwThreadId) {
  CThread* thread = CThread::OpenObjectForID(dwThreadId);
  return thread ? thread->AsHandle() : nullptr;
}

DWORD SuspendThread(HANDLE hThread) {
  CThread* thread = CThread::FromHandle(hThread);
  if (!thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0xFFFFFFFFu;
  }
  thread->Suspend();
  SetLastError(ERROR_NOT_SUPPORTED);
  return 0xFFFFFFFFu;
}

DWORD ResumeThread(HANDLE hThread) {
  if (!hThread) return 0;
  CThread* thread = CThread::FromHandle(hThread);
  if (!thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0xFFFFFFFFu;
  }
  thread->Resume();
  return 0;
}

void ExitThread(DWORD dwExitCode) { CThread::ExitFromCurrentThread(dwExitCode); }

BOOL TerminateThread(HANDLE hThread, DWORD dwExitCode) {
  CThread* thread = CThread::FromHandle(hThread);
  if (!thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return thread->Terminate(dwExitCode) ? TRUE : FALSE;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  CThread* thread = CThread::FromHandle(hThread);
  if (!thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (thread->IsActive()) return FALSE;
  if (lpExitCode) *lpExitCode = thread->GetExitCode();
  return TRUE;
}

BOOL GetThreadContext(HANDLE, LPCONTEXT) { return FALSE; }

BOOL SetThreadPriority(HANDLE, int) { return TRUE; }

int GetThreadPriority(HANDLE) { return 1; }

DWORD_PTR SetThreadAffinityMask(HANDLE, DWORD_PTR) { return 0; }

DWORD SetThreadIdealProcessor(HANDLE, DWORD) { return 0; }

BOOL AttachThreadInput(DWORD, DWORD, BOOL) { return FALSE; }

DWORD GetWindowThreadProcessId(HWND, LPDWORD) { return 0; }

// A layer thread gets the pseudo-handle, which CloseHandle ignores; the main thread and threads the layer
// did not start have no thread object, and get null.
HANDLE __GetCurrentThread() {
  return CThread::GetCurrentThread() != nullptr ? CThread::CurrentThreadPseudoHandle() : nullptr;
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(Halvorn::CurrentHostThreadId()); }
