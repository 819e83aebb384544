// The thread start through which the program starts its worker threads. The threads are plain host
// threads, unknown to the platform layer's thread table, and run detached.
#pragma once

#include <cstdint>

// Starts inStartAddress(inArgList) on a new thread. Returns a non-zero value identifying the thread, or
// (uintptr_t)-1 when no thread could be started. The stack size is left to the host.
uintptr_t _beginthread(void (*inStartAddress)(void*), unsigned inStackSize, void* inArgList);
