// Process handles: the current process as a kernel object kept in a table by POSIX process id, and the
// Win32 process and priority functions.
#pragma once

#include "Handle/KernelObject.h"
#include "System/Win32Types.h"

#include <sys/types.h>

#define IDLE_PRIORITY_CLASS 0x00000040u
#define BELOW_NORMAL_PRIORITY_CLASS 0x00004000u
#define NORMAL_PRIORITY_CLASS 0x00000020u
#define ABOVE_NORMAL_PRIORITY_CLASS 0x00008000u
#define HIGH_PRIORITY_CLASS 0x00000080u
#define REALTIME_PRIORITY_CLASS 0x00000100u
#define PROCESS_ALL_ACCESS 0x001FFFFFu

namespace Halvorn {

class CProcess : public CKernelObject {
 public:
  CProcess() = default;
  // The current process's object is a pseudo-handle: closing it does nothing.
  using CKernelObject::MakePermanent;

  void SetProcessId(uint32_t inId) { mProcessId = inId; }
  uint32_t GetProcessId() const { return mProcessId; }
  void SetPId(pid_t inPid) { mPid = inPid; }
  pid_t GetPId() const { return mPid; }
  void SetProcessProirity(int32_t inPriority) { mPriority = inPriority; }
  int32_t GetProcessPriority() const { return mPriority; }

 private:
  uint32_t mProcessId = 0;
  pid_t mPid = 0;
  int32_t mPriority = 0;
};

// The host scheduling priority (nice value) of a Win32 priority class; false for an unknown class.
bool NiceValueForPriorityClass(DWORD inClass, int& outNice);
// The Win32 priority class that a host scheduling priority falls in.
DWORD PriorityClassForNiceValue(int inNice);

}  // namespace Halvorn

// The current process as a pseudo-handle: the same object every time, which CloseHandle leaves alone.
HANDLE WinGetCurrentProcess();
inline HANDLE GetCurrentProcess() { return WinGetCurrentProcess(); }
HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId);
DWORD GetCurrentProcessId();
int _getpid();
BOOL SetPriorityClass(HANDLE inHProcess, DWORD dwPriorityClass);
DWORD GetPriorityClass(HANDLE inProcess);
BOOL SetProcessAffinityMask(HANDLE hProcess, DWORD_PTR dwProcessAffinityMask);
BOOL SetProcessAffinityMask_wrap(HANDLE hProcess, DWORD_PTR dwProcessAffinityMask);
