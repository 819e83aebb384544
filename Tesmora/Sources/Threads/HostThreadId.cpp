/*
 * Asks the kernel for the thread id once per thread and keeps it.
 */
#include "Threads/HostThreadId.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace Halvorn {

int CurrentHostThreadId() {
  thread_local const int sId = static_cast<int>(syscall(SYS_gettid));
  return sId;
}

}  // namespace Halvorn
