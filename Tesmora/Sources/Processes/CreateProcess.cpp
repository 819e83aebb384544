#include "Files/PathConversion.h"
#include "Processes/Launch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

BOOL CreateProcessA(LPCSTR lpApplicationName, LPSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                    DWORD, LPVOID, LPCSTR, LPSTARTUPINFOA, LPPROCESS_INFORMATION) {
  // Only a Windows-style program path is taken; the command line is not used.
  if (!lpApplicationName || std::strchr(lpApplicationName, '/')) return FALSE;
  char posix[MAX_PATH];
  if (!Halvorn::ConvertWindowsToPosixPath(lpApplicationName, posix)) return FALSE;
  struct stat info;
  if (::stat(posix, &info) != 0 || !S_ISREG(info.st_mode) || ::access(posix, X_OK) != 0) return FALSE;
  return Halvorn::Launcher().Launch({posix}) > 0 ? TRUE : FALSE;
}
