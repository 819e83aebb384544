#include "Files/PathConversion.h"
#include "Processes/Launch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

BOOL CreateProcessA(LPCSTR lpApplicationName, LPSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                    DWORD, LPVOID, LPCSTR, LPSTARTUPINFOA, LPPROCESS_INFORMATION) {
  // Only a Windows-style program path is taken; the command line is not used.
  if (!lpApplicationName || std::strchr(lpApplicationName, '/')) return FALSE;
  char posix[MAX_PATH];
  if (!Halvorn::ConvertWindowsToPosixPath(lpApplicationName, posix)) return FALSE;
  // The path is resolved once, against the working folder, and the file examined is the file started:
  // a bare name must never turn into a program of that name found on PATH.
  std::string path = posix;
  if (path[0] != '/') {
    char folder[4096];
    if (!::getcwd(folder, sizeof folder)) return FALSE;
    path = std::string(folder) + "/" + path;
  }
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(path.c_str(), X_OK) != 0)
    return FALSE;
  return Halvorn::Launcher().Launch({path}) > 0 ? TRUE : FALSE;
}
