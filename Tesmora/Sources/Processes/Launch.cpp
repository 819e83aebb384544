#include "Processes/Launch.h"

#include "System/LastError.h"
#include "System/Host.h"
#include "System/PathSeparators.h"
#include "System/SysInfo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace Halvorn {

namespace {

class CSpawnLauncher : public ILauncher {
 public:
  int Launch(const std::vector<std::string>& inArguments) override { return HostSpawn(inArguments); }
};

ILauncher* gInstalledLauncher = nullptr;

bool IsExecutableFile(const std::string& inPath) {
  struct stat info;
  return ::stat(inPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(inPath.c_str(), X_OK) == 0;
}

}  // namespace

ILauncher& Launcher() {
  static CSpawnLauncher sDefault;
  return gInstalledLauncher ? *gInstalledLauncher : sDefault;
}

void SetLauncher(ILauncher* inLauncher) { gInstalledLauncher = inLauncher; }

bool ConvertWindowsToPosixStyle(const char* inWindowsPath, char* outPosixPath) {
  outPosixPath[0] = '\0';
  if (!inWindowsPath) return false;
  std::string text = inWindowsPath;
  bool hasDrive = false;
  const size_t colon = text.find(':');
  if (colon != std::string::npos && colon > 0) {
    text.erase(0, colon + 1);
    hasDrive = true;
  }
  text = WithSlashes(text);
  // A folder path keeps no trailing separator, except the root itself.
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (text.size() + 1 > kPosixStyleBufferSize) return false;
  std::memcpy(outPosixPath, text.c_str(), text.size() + 1);
  return hasDrive;
}

std::string FileUrlForPath(const std::string& inPosixPath) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : inPosixPath) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::strchr("-._~/", c)) {
      url.push_back(static_cast<char>(c));
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 15]);
    }
  }
  return url;
}

int16_t CSystem::ExecuteProcessAtPath(const char* inPosixPath) {
  constexpr int16_t kFileNotFound = -43;
  struct stat info;
  if (!inPosixPath || ::stat(inPosixPath, &info) != 0) return kFileNotFound;
  // A program starts itself; anything else opens in the program the desktop chooses for it. The path is
  // made absolute, so the launcher runs the file examined here rather than a namesake on PATH, and a
  // document's address names it wherever the opener runs.
  std::string path = inPosixPath;
  if (path[0] != '/') {
    char folder[4096];
    if (!::getcwd(folder, sizeof folder)) return kFileNotFound;
    path = std::string(folder) + "/" + path;
  }
  const std::vector<std::string> arguments =
      IsExecutableFile(path) ? std::vector<std::string>{path}
                             : std::vector<std::string>{kDocumentOpener, FileUrlForPath(path)};
  return Launcher().Launch(arguments) > 0 ? 0 : kFileNotFound;
}

}  // namespace Halvorn

using Halvorn::ConvertWindowsToPosixStyle;

UINT WinExec(LPCSTR lpCmdLine, UINT) {
  char posix[Halvorn::kPosixStyleBufferSize];
  if (!lpCmdLine || !ConvertWindowsToPosixStyle(lpCmdLine, posix) ||
      Halvorn::CSystem::ExecuteProcessAtPath(posix) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return ERROR_FILE_NOT_FOUND;
  }
  return 32;
}

BOOL ShellExecuteExA(LPSHELLEXECUTEINFOA pExecInfo) {
  if (!pExecInfo || !pExecInfo->lpVerb || std::strcmp(pExecInfo->lpVerb, "open") != 0 || !pExecInfo->lpFile)
    return FALSE;
  std::string url;
  if (std::strncmp(pExecInfo->lpFile, "http", 4) == 0) {
    url = pExecInfo->lpFile;
  } else {
    char posix[Halvorn::kPosixStyleBufferSize];
    if (!ConvertWindowsToPosixStyle(pExecInfo->lpFile, posix)) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return FALSE;
    }
    url = Halvorn::FileUrlForPath(posix);
  }
  if (Halvorn::Launcher().Launch({Halvorn::kDocumentOpener, url}) <= 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                        INT nShowCmd) {
  SHELLEXECUTEINFOA record{};
  record.cbSize = sizeof record;
  record.hwnd = hwnd;
  record.lpVerb = lpOperation;
  record.lpFile = lpFile;
  record.lpParameters = lpParameters;
  record.lpDirectory = lpDirectory;
  record.nShow = nShowCmd;
  // As on Windows, a value above 32 tells success: callers that test it would otherwise take every opened
  // document or page for a failure.
  constexpr uintptr_t kOpened = 42;
  return ShellExecuteExA(&record) ? reinterpret_cast<HINSTANCE>(kOpened) : nullptr;
}

BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW) { return FALSE; }

HINSTANCE ShellExecuteW(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT) { return nullptr; }
