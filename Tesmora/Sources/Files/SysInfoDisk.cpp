#include "Files/PathConversion.h"
#include "Files/SpecialFolders.h"
#include "System/HostAssert.h"
#include "System/SysInfoHost.h"

#include <sys/stat.h>

#include <string>

BOOL GetDiskFreeSpaceExA(LPCSTR inlpDirectoryName, PULARGE_INTEGER lpFreeBytesAvailableToCaller,
                         PULARGE_INTEGER lpTotalNumberOfBytes, PULARGE_INTEGER) {
  HALVORN_ASSERT(inlpDirectoryName != NULL);
  char posix[MAX_PATH];
  if (!Halvorn::ConvertWindowsToPosixPath(inlpDirectoryName, posix)) return FALSE;
  // The volume that holds the folder, or would hold it: the nearest folder above that exists.
  std::string path = posix;
  struct stat info;
  while (::stat(path.c_str(), &info) != 0) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
      path = ".";
      break;
    }
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
  const std::optional<Halvorn::SysVolumeSpace> space = Halvorn::SystemInfoHost().VolumeSpace(path);
  if (!space) return FALSE;
  if (lpFreeBytesAvailableToCaller) lpFreeBytesAvailableToCaller->QuadPart = space->freeBytes;
  if (lpTotalNumberOfBytes) lpTotalNumberOfBytes->QuadPart = space->totalBytes;
  return TRUE;
}
