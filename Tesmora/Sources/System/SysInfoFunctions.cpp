#include "System/SysInfo.h"

#include "System/LastError.h"
#include "System/CodePages.h"
#include "System/HostAssert.h"
#include "System/HostText.h"
#include "System/SysInfoHost.h"
#include "System/TextCopy.h"

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <type_traits>

using Halvorn::CSystem;
using Halvorn::SystemInfoHost;

namespace {

// Copies a name (narrow as it stands, wide decoded) with its terminator when the caller's room (in *ioSize,
// in characters) holds it; stores the length without terminator. When it does not fit, stores the room
// needed and fails with ERROR_BUFFER_OVERFLOW.
template <typename Char>
BOOL HandOutName(const std::optional<std::string>& inName, Char* outBuffer, LPDWORD ioSize) {
  if (!inName) return FALSE;
  std::basic_string<Char> name;
  if constexpr (std::is_same_v<Char, wchar_t>) {
    name = Halvorn::DecodeHostText(*inName);
  } else {
    name = *inName;
  }
  if (!ioSize || !Halvorn::CopyTextWhole(name, outBuffer, *ioSize)) {
    if (ioSize) *ioSize = static_cast<DWORD>(name.size() + 1);
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  *ioSize = static_cast<DWORD>(name.size());
  return TRUE;
}

// Mouse speed of each acceleration setting; any other setting is the middle speed 10.
int MouseSpeedFor(double inAcceleration) {
  static const struct {
    double acceleration;
    int speed;
  } kSpeeds[] = {{0, 1},      {0.125, 2}, {0.3125, 4}, {0.5, 6},  {0.6875, 8},
                 {0.875, 10}, {1.0, 12},  {1.5, 14},   {2.0, 16}, {3.0, 20}};
  for (const auto& row : kSpeeds)
    if (row.acceleration == inAcceleration) return row.speed;
  return 10;
}

}  // namespace

void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo) {
  HALVORN_ASSERT(lpSystemInfo != NULL);
  const int32_t processors = CSystem::GetNoOfProcessors();
  lpSystemInfo->u.s.wProcessorArchitecture = static_cast<WORD>(CSystem::GetSystemArchitecture());
  lpSystemInfo->dwPageSize = static_cast<DWORD>(CSystem::GetPageSize());
  lpSystemInfo->lpMinimumApplicationAddress = nullptr;
  lpSystemInfo->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(static_cast<uintptr_t>(0xFFFFFFFFu));
  lpSystemInfo->dwActiveProcessorMask = static_cast<DWORD_PTR>(processors);
  lpSystemInfo->dwNumberOfProcessors = static_cast<DWORD>(processors);
  lpSystemInfo->dwAllocationGranularity = 0x10000;
}

BOOL GetUserNameA(LPSTR inlpBuffer, LPDWORD pcbBuffer) {
  if (inlpBuffer == NULL) SetLastError(ERROR_BUFFER_OVERFLOW);
  HALVORN_ASSERT(inlpBuffer != NULL);
  return HandOutName(SystemInfoHost().UserName(), inlpBuffer, pcbBuffer);
}

BOOL GetUserNameW(LPWSTR inlpBuffer, LPDWORD pcbBuffer) {
  if (inlpBuffer == NULL) SetLastError(ERROR_BUFFER_OVERFLOW);
  HALVORN_ASSERT(inlpBuffer != NULL);
  return HandOutName(SystemInfoHost().UserName(), inlpBuffer, pcbBuffer);
}

BOOL GetComputerNameA(LPSTR inlpBuffer, LPDWORD nSize) {
  if (inlpBuffer == NULL) SetLastError(ERROR_BUFFER_OVERFLOW);
  HALVORN_ASSERT(inlpBuffer != NULL);
  return HandOutName(SystemInfoHost().MachineName(), inlpBuffer, nSize);
}

BOOL GetComputerNameW(LPWSTR inlpBuffer, LPDWORD nSize) {
  if (inlpBuffer == NULL) SetLastError(ERROR_BUFFER_OVERFLOW);
  HALVORN_ASSERT(inlpBuffer != NULL);
  return HandOutName(SystemInfoHost().MachineName(), inlpBuffer, nSize);
}

// The whole text, however long: a cut would end the text inside an option. An argument holding a space is
// quoted, as on a Windows command line, so that the program's path and such values stay one piece.
LPSTR GetCommandLineA() {
  static std::mutex sLock;
  static std::string sCommandLine;
  std::lock_guard<std::mutex> lock(sLock);
  sCommandLine.clear();
  for (int32_t i = 0; i < CSystem::GetCommandCount(); ++i) {
    const std::string& argument = (*CSystem::mCommandlineArguments)[static_cast<size_t>(i)];
    sCommandLine += argument.find(' ') != std::string::npos ? "\"" + argument + "\"" : argument;
    sCommandLine += ' ';
  }
  return sCommandLine.data();
}

DWORD GetEnvironmentVariableA(LPCSTR inEnvName, LPSTR lpBuffer, DWORD nSize) {
  HALVORN_ASSERT(inEnvName != NULL);
  const char* value = std::getenv(inEnvName);
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  if (!Halvorn::CopyTextWhole(value, lpBuffer, nSize)) {
    if (lpBuffer && nSize > 0) lpBuffer[0] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return 1;
}

BOOL SystemParametersInfoA(UINT uiAction, UINT, PVOID pvParam, UINT) {
  switch (uiAction) {
    case SPI_GETWORKAREA: {
      RECT bounds;
      if (pvParam && SystemInfoHost().MainDisplayBounds(bounds)) *static_cast<RECT*>(pvParam) = bounds;
      return TRUE;
    }
    case SPI_GETMOUSESPEED: {
      if (pvParam) *static_cast<int*>(pvParam) = 10;
      const std::optional<double> acceleration = SystemInfoHost().MouseAcceleration();
      if (!acceleration) return FALSE;
      if (pvParam) *static_cast<int*>(pvParam) = MouseSpeedFor(*acceleration);
      return TRUE;
    }
    case SPI_GETSCREENSAVEACTIVE:
      if (pvParam) *static_cast<BOOL*>(pvParam) = FALSE;
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL SystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni) {
  return SystemParametersInfoA(uiAction, uiParam, pvParam, fWinIni);
}

BOOL GetVersionExA(LPOSVERSIONINFOA inlpVersionInfo) {
  HALVORN_ASSERT(inlpVersionInfo != NULL);
  int major = 0, minor = 0, patch = 0;
  SystemInfoHost().SystemVersion(major, minor, patch);
  inlpVersionInfo->dwMajorVersion = static_cast<DWORD>(major);
  inlpVersionInfo->dwMinorVersion = static_cast<DWORD>(minor);
  inlpVersionInfo->dwBuildNumber = static_cast<DWORD>(patch);
  return 0;
}

int GetLocaleInfoA(LCID, DWORD LCType, LPSTR inBuf, int cchData) {
  HALVORN_ASSERT(inBuf != NULL);
  if (LCType != LOCALE_ILANGUAGE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (const int32_t number : CSystem::GetTheWindowsLanguageCodes()) {
    for (const auto& row : gMacToWinLanguageMap) {
      if (row.number != number) continue;
      char text[16];
      const int length = std::snprintf(text, sizeof text, "%d", row.subLanguage * 1024 + row.primary);
      if (length < 0 || cchData <= 0 ||
          !Halvorn::CopyTextWhole(std::string_view(text, static_cast<size_t>(length)), inBuf,
                                  static_cast<size_t>(cchData))) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
      }
      return 1;
    }
  }
  return 0;
}

int GetLocaleInfoW(LCID Locale, DWORD LCType, LPWSTR lpLCData, int cchData) {
  char narrow[MAX_PATH];
  if (GetLocaleInfoA(Locale, LCType, narrow, sizeof narrow) == 0) return 0;
  if (!lpLCData) return 0;
  return MultiByteToWideChar(CP_UTF8, 0, narrow, -1, lpLCData, cchData) > 0 ? 1 : 0;
}

UINT GetSystemDirectoryA(LPSTR lpBuffer, UINT uSize) {
  HALVORN_ASSERT(NULL != lpBuffer);
  const std::string path = SystemInfoHost().PreferencesFolder() + "/" + SystemInfoHost().ApplicationName();
  if (path.size() >= MAX_PATH || uSize < path.size() + 1) return 0;
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    // The preferences folder itself may not exist yet on a fresh account.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
      ::mkdir(path.substr(0, slash).c_str(), 0755);
    if (::mkdir(path.c_str(), 0755) != 0) return 0;
  }
  std::memcpy(lpBuffer, path.c_str(), path.size() + 1);
  return 1;
}

UINT GetWindowsDirectoryA(LPSTR inlpBuffer, UINT uSize) {
  HALVORN_ASSERT(inlpBuffer != NULL);
  if (uSize < 2) return 0;
  std::strcpy(inlpBuffer, "/");
  return 1;
}

BOOL GetCurrentHwProfileA(LPHW_PROFILE_INFOA) { return 0; }

DWORD GetSysColor(int) { return 0; }

UINT SetErrorMode(UINT) { return 0; }

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER) { return nullptr; }

void RaiseException(DWORD, DWORD, DWORD, const ULONG_PTR*) {}

void DebugBreak() { std::raise(SIGTRAP); }

void FatalAppExitA(UINT, LPCSTR lpMessageText) {
  CSystem::DisplayAlertPanel(lpMessageText);
  std::exit(EXIT_FAILURE);
}

void ExitProcess(UINT uExitCode) { std::exit(static_cast<int>(uExitCode)); }

BOOL ChooseColorA(LPCHOOSECOLORA lpcc) {
  HALVORN_ASSERT(lpcc != NULL);
  uint16_t initial[3] = {0, 0, 0};
  if (lpcc->Flags & CC_RGBINIT) {
    initial[0] = static_cast<uint16_t>((lpcc->rgbResult & 0xFF) * 257);
    initial[1] = static_cast<uint16_t>(((lpcc->rgbResult >> 8) & 0xFF) * 257);
    initial[2] = static_cast<uint16_t>(((lpcc->rgbResult >> 16) & 0xFF) * 257);
  }
  uint16_t chosen[3];
  if (!CSystem::ShowColorPanel(initial, chosen)) return 0;
  lpcc->rgbResult = RGB(chosen[0] / 257, chosen[1] / 257, chosen[2] / 257);
  return 1;
}
