// Starting programs and opening documents and web addresses. Nothing goes through a shell: paths and
// addresses come from data, so each is handed to the launcher as one argument. Programs start directly;
// documents and addresses open with the desktop's opener, xdg-open.
#pragma once

#include "System/Win32Types.h"

#include <string>
#include <vector>

struct SHELLEXECUTEINFOA {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCSTR lpVerb;
  LPCSTR lpFile;
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  void* lpIDList;
  LPCSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIconOrMonitor;
  HANDLE hProcess;
};
using LPSHELLEXECUTEINFOA = SHELLEXECUTEINFOA*;

struct SHELLEXECUTEINFOW {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  void* lpIDList;
  LPCWSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIconOrMonitor;
  HANDLE hProcess;
};
using LPSHELLEXECUTEINFOW = SHELLEXECUTEINFOW*;

struct STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput, hStdOutput, hStdError;
};
using LPSTARTUPINFOA = STARTUPINFOA*;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

namespace Halvorn {

// Starts argv[0] with the arguments, without a shell and without waiting for it: a path is started
// exactly, only a bare name (the desktop opener) is looked up on PATH.
class ILauncher {
 public:
  virtual ~ILauncher() = default;
  // The child's process id, or -1 when it could not be started.
  virtual int Launch(const std::vector<std::string>& inArguments) = 0;
};

ILauncher& Launcher();
// Installs a launcher (null restores the default). The caller keeps ownership.
void SetLauncher(ILauncher* inLauncher);

// The desktop's opener of documents and addresses.
inline constexpr const char* kDocumentOpener = "xdg-open";
// Buffer size of ConvertWindowsToPosixStyle's output.
constexpr size_t kPosixStyleBufferSize = 512;

// A drive-prefixed Windows path ("C:\docs\a.txt") as a POSIX path ("/docs/a.txt") into a buffer of
// kPosixStyleBufferSize bytes. Returns whether a drive prefix was found; a path without one is still
// converted. An output that does not fit is left empty and reported as false.
bool ConvertWindowsToPosixStyle(const char* inWindowsPath, char* outPosixPath);

// The "file://" address of a POSIX path, its bytes outside the unreserved set percent-encoded.
std::string FileUrlForPath(const std::string& inPosixPath);

}  // namespace Halvorn

// Starts the program at a Windows-style path as a new instance, without arguments. The process record
// is not filled.
BOOL CreateProcessA(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                    LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                    LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFOA lpStartupInfo,
                    LPPROCESS_INFORMATION lpProcessInformation);
UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow);
BOOL ShellExecuteExA(LPSHELLEXECUTEINFOA pExecInfo);
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                        INT nShowCmd);
BOOL ShellExecuteExW(LPSHELLEXECUTEINFOW pExecInfo);
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, INT nShowCmd);
