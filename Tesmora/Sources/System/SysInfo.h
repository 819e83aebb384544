// The Win32 questions about the machine and the user (processors, names, the command line, environment,
// system parameters, version, language, folders, disk space) and a few process-wide actions. Answers come
// from the host through Halvorn::CSystem, whose facts come from SystemInfoHost().
#pragma once

#include "System/Win32Types.h"

#include <cstdint>
#include <string>
#include <vector>

struct SYSTEM_INFO {
  union {
    DWORD dwOemId;
    struct {
      WORD wProcessorArchitecture;
      WORD wReserved;
    } s;
  } u;
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};
using LPSYSTEM_INFO = SYSTEM_INFO*;

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
using LPOSVERSIONINFOA = OSVERSIONINFOA*;

struct HW_PROFILE_INFOA {
  DWORD dwDockInfo;
  CHAR szHwProfileGuid[39];
  CHAR szHwProfileName[80];
};
using LPHW_PROFILE_INFOA = HW_PROFILE_INFOA*;

using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct CHOOSECOLORA {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;
  COLORREF* lpCustColors;
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
using LPCHOOSECOLORA = CHOOSECOLORA*;

#define PROCESSOR_ARCHITECTURE_INTEL 0
#define PROCESSOR_ARCHITECTURE_PPC 3
#define SPI_SETSCREENSAVEACTIVE 0x0011u
#define SPI_GETSCREENSAVEACTIVE 0x0010u
#define SPI_GETWORKAREA 0x0030u
#define SPI_GETMOUSESPEED 0x0070u
#define LOCALE_ILANGUAGE 0x00000001u
#define LOCALE_USER_DEFAULT 0x0400u
#define CC_RGBINIT 0x00000001u
#define SEM_FAILCRITICALERRORS 0x0001u
#define UNLEN 256
#define MAX_COMPUTERNAME_LENGTH 15

using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(void*);

namespace Halvorn {

// One row of the language-name table: a host language name and the layer's language number.
struct SISOLanguageInfo {
  const char* name;
  int32_t number;
};
extern const SISOLanguageInfo kISOLanguageInfo[150];

struct SMacToWinLanguage {
  int32_t primary;
  int32_t subLanguage;
  int32_t number;
};

// Buffer limit of the names the host hands out, terminator included.
constexpr size_t kSystemNameBufferSize = 512;

class CSystem {
 public:
  static bool IsRunningOnX();
  static int32_t GetNoOfProcessors();
  static int32_t GetPageSize();
  static int32_t GetSystemArchitecture();
  // The user's full name / the computer's name, terminated, in at most inSize bytes; false when the host
  // cannot tell or it does not fit.
  static bool GetCurrentUserName(char* outBuffer, size_t inSize = kSystemNameBufferSize);
  static bool GetMachineName(char* outBuffer, size_t inSize = kSystemNameBufferSize);
  // The root folder of the system disk (at most 256 bytes); the buffer is left alone when unknown.
  static void GetRootDirectory(char* outBuffer);
  static void DisplayAlertPanel(const char* inText);
  static bool ShowColorPanel(const uint16_t inInitial[3], uint16_t outColor[3]);
  // The language numbers of the user's preferred languages, in order.
  static std::vector<int32_t> GetTheWindowsLanguageCodes();

  // The argument list.
  static void AddArgument(const char* inText);
  static void AddMultipleArguments(const char* inText);
  static void AddArgumentsFromParameters(int inCount, const char* const* inTexts);
  static void addApplicationNameAsArgument();
  static void RemoveAllArguments();
  static int32_t GetCommandCount();
  // Every argument followed by one space; empty when there are none.
  static std::string GetArguments();
  static bool HasArgument(const char* inText);
  static int32_t GetTheIndexOfArgument(const char* inText);
  // For an argument "--name=value" (or "--name value" as two arguments), the value; null when absent.
  static const char* GetFlagValueAsString(const char* inName);
  static int32_t GetValueAsInteger(const char* inName);

  // Mouse.
  static int32_t GetNumberOfButtonsinMouse();
  static bool IsMiddleMouseButtonEnabled();

  // Starts the program at the POSIX path, or opens the document there; 0 on success, a negative host
  // status otherwise.
  static int16_t ExecuteProcessAtPath(const char* inPosixPath);

  // Forgets the cached system version (for tests that change the host).
  static void ResetCachedFacts();

  static uint32_t mSystemVersion;
  static std::vector<std::string>* mCommandlineArguments;
};

}  // namespace Halvorn

extern const Halvorn::SMacToWinLanguage gMacToWinLanguageMap[10];

void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo);
BOOL GetUserNameA(LPSTR inlpBuffer, LPDWORD pcbBuffer);
BOOL GetUserNameW(LPWSTR inlpBuffer, LPDWORD pcbBuffer);
BOOL GetComputerNameA(LPSTR inlpBuffer, LPDWORD nSize);
BOOL GetComputerNameW(LPWSTR inlpBuffer, LPDWORD nSize);
// The argument list as one text: each argument (in double quotes when it holds a space) and a space.
LPSTR GetCommandLineA();
DWORD GetEnvironmentVariableA(LPCSTR inEnvName, LPSTR lpBuffer, DWORD nSize);
BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
BOOL SystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
BOOL GetVersionExA(LPOSVERSIONINFOA inlpVersionInfo);
int GetLocaleInfoA(LCID Locale, DWORD LCType, LPSTR inBuf, int cchData);
int GetLocaleInfoW(LCID Locale, DWORD LCType, LPWSTR lpLCData, int cchData);
UINT GetSystemDirectoryA(LPSTR lpBuffer, UINT uSize);
UINT GetWindowsDirectoryA(LPSTR inlpBuffer, UINT uSize);
BOOL GetCurrentHwProfileA(LPHW_PROFILE_INFOA lpHwProfileInfo);
DWORD GetSysColor(int nIndex);
UINT SetErrorMode(UINT uMode);
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(
    LPTOP_LEVEL_EXCEPTION_FILTER lpTopLevelExceptionFilter);
void RaiseException(DWORD dwExceptionCode, DWORD dwExceptionFlags, DWORD nNumberOfArguments,
                    const ULONG_PTR* lpArguments);
void DebugBreak();
[[noreturn]] void FatalAppExitA(UINT uAction, LPCSTR lpMessageText);
[[noreturn]] void ExitProcess(UINT uExitCode);
BOOL ChooseColorA(LPCHOOSECOLORA lpcc);
