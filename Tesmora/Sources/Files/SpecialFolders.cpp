#include "Files/SpecialFolders.h"

#include "Files/FileErrors.h"
#include "Files/PathConversion.h"
#include "System/WideText.h"
#include "System/LastError.h"
#include "System/PathSeparators.h"
#include "System/HostAssert.h"
#include "System/TextCopy.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mntent.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? home : "";
}

std::string XdgFolder(const char* inVariable, const char* inBelowHome) {
  const char* value = std::getenv(inVariable);
  if (value != nullptr && value[0] == '/') return value;
  std::string home = Home();
  return home.empty() ? "" : home + "/" + inBelowHome;
}

std::string FolderFor(int inCode) {
  switch (inCode) {
    case 28:
      return XdgFolder("XDG_CONFIG_HOME", ".config");
    case 37:
      return "/usr/lib";
    case 38:
      return "/usr/share/applications";
    case 39:
      return XdgFolder("XDG_PICTURES_DIR", "Pictures");
    case 46:
      return "/usr/share/info";
    default:
      return XdgFolder("XDG_DOCUMENTS_DIR", "Documents");
  }
}

bool MakeFolders(const std::string& inPath) {
  for (size_t slash = inPath.find('/', 1);; slash = inPath.find('/', slash + 1)) {
    std::string prefix = inPath.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

std::string ExecutableWindowsPath() {
  std::vector<char> buffer(4096);
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "";
  return Halvorn::WithBackslashes(std::string_view(buffer.data(), static_cast<size_t>(n)));
}

std::vector<std::string> MountedVolumes() {
  std::vector<std::string> volumes;
  FILE* mounts = ::setmntent("/proc/self/mounts", "r");
  if (mounts == nullptr) return volumes;
  struct mntent entry;
  char text[4096];
  while (::getmntent_r(mounts, &entry, text, sizeof text) != nullptr) volumes.emplace_back(entry.mnt_dir);
  ::endmntent(mounts);
  return volumes;
}

// GetModuleFileName's answer for a path: its length with theExtra added, or with a buffer too small for it a
// cut copy and the buffer's size (nothing for a size of 0), with error 122.
template <typename Char>
DWORD HandOutModulePath(const std::basic_string<Char>& inPath, Char* outBuffer, DWORD inSize, DWORD inExtra) {
  if (inSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (!Halvorn::CopyTextWhole(inPath, outBuffer, inSize)) {
    Halvorn::CopyTextCut(inPath, outBuffer, inSize);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return inSize;
  }
  return static_cast<DWORD>(inPath.size() + inExtra);
}

}  // namespace

HRESULT SHGetFolderPathA(HWND /*hwnd*/, int csidl, HANDLE /*hToken*/, DWORD /*dwFlags*/, LPSTR pszPath) {
  HALVORN_ASSERT(NULL != pszPath);
  std::string folder = FolderFor(csidl & 0xFF);
  if (folder.empty() || folder.size() + 1 > 256) return 2;
  if ((csidl & CSIDL_FLAG_CREATE) != 0 && !MakeFolders(folder)) return 2;
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 2;
  std::memcpy(pszPath, folder.c_str(), folder.size() + 1);
  return 0;
}

DWORD GetModuleFileNameA(HMODULE /*hModule*/, LPSTR lpFilename, DWORD nSize) {
  HALVORN_ASSERT(NULL != lpFilename);
  return HandOutModulePath(ExecutableWindowsPath(), lpFilename, nSize, 0);
}

DWORD GetModuleFileNameW(HMODULE /*hModule*/, LPWSTR lpFilename, DWORD nSize) {
  HALVORN_ASSERT(NULL != lpFilename);
  return HandOutModulePath(Halvorn::WideFromUtf8(ExecutableWindowsPath().c_str()), lpFilename, nSize, 1);
}

DWORD GetLogicalDriveStringsA(DWORD nBufferLength, LPSTR lpBuffer) {
  DWORD total = 0;
  for (const std::string& name : MountedVolumes()) {
    DWORD next = total + static_cast<DWORD>(name.size()) + 1;
    // The final zero must fit as well.
    if (lpBuffer == nullptr || next + 1 > nBufferLength) return next + 1;
    std::memcpy(lpBuffer + total, name.c_str(), name.size() + 1);
    total = next;
  }
  if (lpBuffer != nullptr && total < nBufferLength) lpBuffer[total] = '\0';
  return total;
}

DWORD GetLogicalDriveStringsW(DWORD nBufferLength, LPWSTR lpBuffer) {
  DWORD total = 0;
  for (const std::string& name : MountedVolumes()) {
    std::wstring wide = Halvorn::WideFromUtf8(name.c_str());
    DWORD next = total + static_cast<DWORD>(wide.size()) + 1;
    if (lpBuffer == nullptr || next + 1 > nBufferLength) return next + 1;
    std::wmemcpy(lpBuffer + total, wide.c_str(), wide.size() + 1);
    total = next;
  }
  if (lpBuffer != nullptr && total < nBufferLength) lpBuffer[total] = L'\0';
  return total;
}

BOOL GetDiskFreeSpaceA(LPCSTR lpRootPathName, LPDWORD lpSectorsPerCluster, LPDWORD lpBytesPerSector,
                       LPDWORD lpNumberOfFreeClusters, LPDWORD lpTotalNumberOfClusters) {
  char posix[MAX_PATH];
  if (lpRootPathName == nullptr || lpRootPathName[0] == '\0') {
    std::strcpy(posix, ".");
  } else if (!Halvorn::ConvertWindowsToPosixPath(lpRootPathName, posix)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct statvfs vfs;
  if (::statvfs(posix, &vfs) != 0) {
    Halvorn::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  auto clamp = [](unsigned long long inValue) {
    return static_cast<DWORD>(inValue > 0xFFFFFFFFull ? 0xFFFFFFFFull : inValue);
  };
  if (lpSectorsPerCluster) *lpSectorsPerCluster = 1;
  if (lpBytesPerSector) *lpBytesPerSector = clamp(vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize);
  if (lpNumberOfFreeClusters) *lpNumberOfFreeClusters = clamp(vfs.f_bavail);
  if (lpTotalNumberOfClusters) *lpTotalNumberOfClusters = clamp(vfs.f_blocks);
  return TRUE;
}

UINT GetDriveTypeA(LPCSTR) { return 0; }
UINT GetDriveTypeW(LPCWSTR) { return 0; }
DWORD GetLogicalDrives() { return 0; }
BOOL GetVolumeInformationA(LPCSTR, LPSTR, DWORD, LPDWORD, LPDWORD, LPDWORD, LPSTR, DWORD) { return FALSE; }
BOOL GetVolumeInformationW(LPCWSTR, LPWSTR, DWORD, LPDWORD, LPDWORD, LPDWORD, LPWSTR, DWORD) { return FALSE; }

BOOL GetFileVersionInfoA(LPCSTR, DWORD, DWORD, LPVOID) { return FALSE; }
BOOL GetFileVersionInfoW(LPCWSTR, DWORD, DWORD, LPVOID) { return FALSE; }
DWORD GetFileVersionInfoSizeA(LPCSTR, LPDWORD) { return 0; }
DWORD GetFileVersionInfoSizeW(LPCWSTR, LPDWORD) { return 0; }
BOOL VerQueryValueA(LPCVOID, LPCSTR, LPVOID*, UINT*) { return FALSE; }
BOOL VerQueryValueW(LPCVOID, LPCWSTR, LPVOID*, UINT*) { return FALSE; }
