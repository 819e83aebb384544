#include "Processes/Process.h"

#include "System/LastError.h"
#include "System/HostAssert.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

namespace Halvorn {

namespace {

struct PriorityRow {
  DWORD priorityClass;
  int nice;
};

constexpr PriorityRow kPriorities[] = {
    {IDLE_PRIORITY_CLASS, 19},         {BELOW_NORMAL_PRIORITY_CLASS, 10}, {NORMAL_PRIORITY_CLASS, 0},
    {ABOVE_NORMAL_PRIORITY_CLASS, -5}, {HIGH_PRIORITY_CLASS, -10},        {REALTIME_PRIORITY_CLASS, -20},
};

}  // namespace

bool NiceValueForPriorityClass(DWORD inClass, int& outNice) {
  for (const PriorityRow& row : kPriorities) {
    if (row.priorityClass == inClass) {
      outNice = row.nice;
      return true;
    }
  }
  return false;
}

DWORD PriorityClassForNiceValue(int inNice) {
  // The class whose nice value is nearest; ties go to the lower priority.
  const PriorityRow* best = &kPriorities[0];
  for (const PriorityRow& row : kPriorities) {
    const int distance = inNice > row.nice ? inNice - row.nice : row.nice - inNice;
    const int bestDistance = inNice > best->nice ? inNice - best->nice : best->nice - inNice;
    if (distance < bestDistance) best = &row;
  }
  return best->priorityClass;
}

}  // namespace Halvorn

using Halvorn::CProcess;

namespace {

// The process objects by POSIX id. Its objects are never closed, and it is never destroyed, so a thread
// still asking during exit finds them.
struct ProcessTable {
  std::mutex mLock;
  std::map<pid_t, std::unique_ptr<CProcess>> mProcesses;
};

ProcessTable& Processes() {
  static ProcessTable* sTable = new ProcessTable;
  return *sTable;
}

}  // namespace

HANDLE WinGetCurrentProcess() {
  const pid_t pid = ::getpid();
  ProcessTable& table = Processes();
  std::lock_guard<std::mutex> guard(table.mLock);
  std::unique_ptr<CProcess>& entry = table.mProcesses[pid];
  if (!entry) {
    entry = std::make_unique<CProcess>();
    entry->SetPId(pid);
    entry->SetProcessId(static_cast<uint32_t>(pid));
    entry->MakePermanent();
  }
  return entry.get();
}

HANDLE OpenProcess(DWORD, BOOL, DWORD dwProcessId) {
  ProcessTable& table = Processes();
  std::lock_guard<std::mutex> guard(table.mLock);
  for (const auto& [pid, process] : table.mProcesses)
    if (static_cast<DWORD>(process->GetPId()) == dwProcessId) return process.get();
  return nullptr;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

int _getpid() { return static_cast<int>(::getpid()); }

BOOL SetPriorityClass(HANDLE inHProcess, DWORD dwPriorityClass) {
  HALVORN_ASSERT(inHProcess != NULL);
  auto* process = static_cast<CProcess*>(inHProcess);
  int nice = 0;
  if (!Halvorn::NiceValueForPriorityClass(dwPriorityClass, nice)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  process->SetProcessProirity(static_cast<int32_t>(dwPriorityClass));
  if (::setpriority(PRIO_PROCESS, static_cast<id_t>(process->GetPId()), nice) != 0) {
    SetLastError(errno == EACCES || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

DWORD GetPriorityClass(HANDLE inProcess) {
  HALVORN_ASSERT(inProcess != NULL);
  const auto* process = static_cast<CProcess*>(inProcess);
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(process->GetPId()));
  if (nice == -1 && errno != 0) return 0;
  return Halvorn::PriorityClassForNiceValue(nice);
}

BOOL SetProcessAffinityMask(HANDLE, DWORD_PTR) { return 0; }

BOOL SetProcessAffinityMask_wrap(HANDLE hProcess, DWORD_PTR dwProcessAffinityMask) {
  return SetProcessAffinityMask(hProcess, dwProcessAffinityMask);
}
