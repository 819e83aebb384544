// The thread start through which the program starts its worker threads. The threads are plain host
// threads, unknown to the platform layer's thread table, that nobody joins; at exit the process waits a
// moment for those still running, so none is half ended while the process goes.
#pragma once

#include <cstdint>

// Starts inStartAddress(inArgList) on a new thread. Returns a non-zero value identifying the thread, or
// (uintptr_t)-1 when no thread could be started. The stack size is left to the host.
uintptr_t _beginthread(void (*inStartAddress)(void*), unsigned inStackSize, void* inArgList);
