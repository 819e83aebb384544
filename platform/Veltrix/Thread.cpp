#include "Veltrix/Thread.h"

#include <system_error>
#include <thread>

uintptr_t _beginthread(void (*inStartAddress)(void*), unsigned, void* inArgList) {
  if (!inStartAddress) return static_cast<uintptr_t>(-1);
  try {
    std::thread thread(inStartAddress, inArgList);
    const uintptr_t id = static_cast<uintptr_t>(thread.native_handle());
    thread.detach();
    return id;
  } catch (const std::system_error&) {
    return static_cast<uintptr_t>(-1);
  }
}
