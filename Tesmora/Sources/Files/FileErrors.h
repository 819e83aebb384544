// The layer's one translation of host errno values into the Win32 error numbers that the file, folder
// and mapping functions store as the thread's last error.
#pragma once

#include "System/Win32Types.h"

namespace Halvorn {

// ENOENT 2, ENOTDIR 3, EACCES/EPERM 5, ENOSPC 112, EEXIST 80, EINVAL 87, ...; 0 gives 0 and an errno
// without an entry gives 1360 (the layer's "generic failure").
DWORD MapErrnoToWin32(int inErrno);

// Stores the mapped value of inErrno as the calling thread's last error and returns it.
DWORD SetLastErrorFromErrno(int inErrno);

}  // namespace Halvorn
