/*
 * Turns the stat data of one host path into Win32 attribute bits and file times, and gives the
 * current folder in Windows form.
 */
#include "Files/FileInfo.h"

#include "Files/PathConversion.h"
#include "System/TimeFunctions.h"

#include <fcntl.h>
#include <unistd.h>

namespace Halvorn {

DWORD AttributesOf(const std::string& inPosixPath, const struct stat& inStat) {
  DWORD attributes = 0;
  if (S_ISDIR(inStat.st_mode)) attributes |= 0x10;
  if ((inStat.st_mode & S_IWUSR) == 0) attributes |= 0x01;
  // Trailing slashes go first so that the last part is the object's name: "/home/.cache/" gives
  // ".cache", which is hidden, while "." and ".." are not.
  std::string name = inPosixPath;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  std::string::size_type slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= 0x02;
  return attributes == 0 ? 0x80 : attributes;
}

void FileTimesOf(const std::string& inPosixPath, const struct stat& inStat, FILETIME* outCreation,
                 FILETIME* outAccess, FILETIME* outWrite) {
  auto convert = [](int64_t inUnix, FILETIME* outTime) {
    if (outTime) ConvertSecondsToFileTime(inUnix + kLayerToUnixSeconds, outTime);
  };
  int64_t created = inStat.st_mtim.tv_sec;
  struct statx sx {};
  // A successful statx may still lack the birth time; only the mask tells whether stx_btime was
  // filled.
  if (::statx(AT_FDCWD, inPosixPath.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME) != 0)
    created = sx.stx_btime.tv_sec;
  convert(created, outCreation);
  convert(inStat.st_atim.tv_sec, outAccess);
  convert(inStat.st_mtim.tv_sec, outWrite);
}

bool CurrentFolderWindows(char inDrive, std::string& outPath) {
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return false;
  char windows[MAX_PATH];
  if (!ConvertPosixToWindowsPath(cwd, windows, inDrive)) return false;
  // outPath is written only after both steps succeed.
  outPath = windows;
  return true;
}

}  // namespace Halvorn
