// The per-thread last error of the layer's Win32 functions, and the mapping of host file-system error
// numbers to the Win32 values the file functions store.
#pragma once

#include "System/WinError.h"

#include <pthread.h>

namespace Halvorn {

extern pthread_key_t sErrorKey;
extern pthread_once_t sErrorInitControl;

// Creates the thread-specific slot of the last error; runs once, from the first GetLastError or
// SetLastError of the process.
void InitError();
void ErrorKeyDestructor(void* inValue);

// Turns a host file-system error number (the 16-bit codes -33 to -61, -5000 and 0) into its Win32 value;
// any other number gives 1360.
DWORD GetMappedError(int16_t inHostError);

}  // namespace Halvorn

DWORD GetLastError();
void SetLastError(DWORD dwErrCode);
