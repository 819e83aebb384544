/*
 * Maps host errno values to Win32 error numbers with one switch and can store the result as the
 * last error.
 */
#include "Files/FileErrors.h"

#include "System/LastError.h"

#include <cerrno>

namespace Halvorn {

DWORD MapErrnoToWin32(int inErrno) {
  // Several errno values share one number, so a result can't be turned back: EACCES, EPERM and
  // EISDIR give 5, ENOTDIR and ELOOP give 3.
  switch (inErrno) {
    case 0:
      return 0;
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
      return 5;
    case EBADF:
      return 6;
    case ENOMEM:
      return 8;
    case EXDEV:
      return 17;
    case EROFS:
      return 19;
    case ETXTBSY:
      return 32;
    case EAGAIN:
      return 33;
    case EEXIST:
      return 80;
    case EINVAL:
      return 87;
    case ENOSPC:
    case EDQUOT:
      return 112;
    case ENOTEMPTY:
      return 145;
    case EBUSY:
      return 170;
    case ENAMETOOLONG:
      return 206;
    case EFBIG:
      return 223;
    case EIO:
      return 1117;
    case ESPIPE:
      return 1392;
    default:
      return 1360;
  }
}

// An inErrno of 0 stores 0 too, which clears the last error.
DWORD SetLastErrorFromErrno(int inErrno) {
  DWORD code = MapErrnoToWin32(inErrno);
  SetLastError(code);
  return code;
}

}  // namespace Halvorn
