/*
 * Answers Win32 calls with fixed results, so that callers run their ordinary failure paths.
 * Outputs are cleared before the failure is returned, which keeps a caller that ignores the result
 * from reading stale data, and some calls also set the last error. Records that carry their own
 * size get it back after clearing. The string, scaling, folder and clock functions do real work
 * and depend on their bounds checks coming before any write.
 */
#include "Module/HostStubs.h"

#include "System/HostText.h"
#include "System/LastError.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <ctime>

namespace {

// Zeroes sizeof(T) bytes, so the pointer must have the record's real type and T must be plain
// data. Null is accepted, which spares the callers a check.
template <typename T>
void Clear(T* outRecord) {
  if (outRecord != nullptr) std::memset(static_cast<void*>(outRecord), 0, sizeof(T));
}

// Ends the text at its first byte and leaves the rest of the buffer as it was.
void ClearText(char* outText, int inSize) {
  if (outText != nullptr && inSize > 0) outText[0] = '\0';
}

}  // namespace

BOOL EnumDisplayDevicesA(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD) { return FALSE; }
HRSRC FindResourceA(HMODULE, LPCSTR, LPCSTR) { return nullptr; }

HANDLE OpenFileMappingA(DWORD, BOOL, LPCSTR) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

HRESULT StringCchCopy(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc) {
  if (pszDest == nullptr || cchDest == 0 || cchDest > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  // A null source counts as empty text, so the call succeeds and leaves an empty destination.
  if (pszSrc == nullptr) pszSrc = "";
  // The scan stops at cchDest, so a long source is not read to its end. With cchDest 4, "abc"
  // gives 3 and is copied with its terminator, while "abcd" gives 4 and is cut to "abc".
  size_t length = strnlen(pszSrc, cchDest);
  if (length >= cchDest) {
    std::memmove(pszDest, pszSrc, cchDest - 1);
    pszDest[cchDest - 1] = '\0';
    return STRSAFE_E_INSUFFICIENT_BUFFER;
  }
  std::memmove(pszDest, pszSrc, length + 1);
  return S_OK;
}

HRESULT StringCchCat(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc) {
  if (pszDest == nullptr || cchDest == 0 || cchDest > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  size_t used = strnlen(pszDest, cchDest);
  // No terminator within the count means there is no end to append to. Past this check at least
  // one character of room is left, so the copy does not refuse the remaining count: "abc" in a
  // buffer of 8 leaves 5.
  if (used == cchDest) return STRSAFE_E_INVALID_PARAMETER;
  return StringCchCopy(pszDest + used, cchDest - used, pszSrc);
}

HRESULT StringCchPrintf(LPSTR pszDest, size_t cchDest, LPCSTR pszFormat, ...) {
  if (pszDest == nullptr || cchDest == 0 || cchDest > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  if (pszFormat == nullptr) {
    pszDest[0] = '\0';
    return STRSAFE_E_INVALID_PARAMETER;
  }
  va_list args;
  va_start(args, pszFormat);
  int length = std::vsnprintf(pszDest, cchDest, pszFormat, args);
  va_end(args);
  if (length < 0) {
    pszDest[0] = '\0';
    return STRSAFE_E_INVALID_PARAMETER;
  }
  // vsnprintf returns the length the full text would have had, so a length equal to cchDest
  // already means the last character was cut for the terminator.
  return static_cast<size_t>(length) >= cchDest ? STRSAFE_E_INSUFFICIENT_BUFFER : S_OK;
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA lpofn) {
  // Only whether there is room matters. Passing 1 rather than the capacity avoids a DWORD above
  // 0x7FFFFFFF turning negative in the cast and skipping the clear.
  if (lpofn != nullptr) ClearText(lpofn->lpstrFile, static_cast<int>(lpofn->nMaxFile > 0 ? 1 : 0));
  return FALSE;
}

BOOL GetOpenFileNameA(LPOPENFILENAMEA lpofn) { return GetSaveFileNameA(lpofn); }

BOOL LocalFileTimeToFileTime(const FILETIME*, LPFILETIME lpFileTime) {
  Clear(lpFileTime);
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

HWND GetParent(HWND) { return nullptr; }
HGDIOBJ SelectObject(HDC, HGDIOBJ) { return nullptr; }

BOOL ReadProcessMemory(HANDLE, LPCVOID, LPVOID, SIZE_T, SIZE_T* lpNumberOfBytesRead) {
  if (lpNumberOfBytesRead != nullptr) *lpNumberOfBytesRead = 0;
  return FALSE;
}

BOOL PlaySoundA(LPCSTR, HMODULE, DWORD) { return FALSE; }
BOOL ShowCaret(HWND) { return FALSE; }
BOOL HideCaret(HWND) { return FALSE; }
BOOL SetCaretPos(int, int) { return FALSE; }
BOOL CreateCaret(HWND, HBITMAP, int, int) { return FALSE; }
BOOL DestroyCaret() { return FALSE; }

BOOL VirtualProtect(LPVOID, SIZE_T, DWORD, PDWORD lpflOldProtect) {
  if (lpflOldProtect != nullptr) *lpflOldProtect = 0;
  return FALSE;
}

SIZE_T VirtualQuery(LPCVOID, PMEMORY_BASIC_INFORMATION lpBuffer, SIZE_T dwLength) {
  // A buffer smaller than the record is left untouched, since clearing would write past its end.
  if (lpBuffer != nullptr && dwLength >= sizeof(MEMORY_BASIC_INFORMATION)) Clear(lpBuffer);
  return 0;
}

BOOL EndDialog(HWND, INT_PTR) { return FALSE; }
// For a dialog box -1 means it could not be created, which callers can tell from a result passed
// to EndDialog such as IDOK.
INT_PTR DialogBoxIndirectParamA(HINSTANCE, LPCDLGTEMPLATEA, HWND, DLGPROC, LPARAM) { return -1; }
HWND GetDlgItem(HWND, int) { return nullptr; }

MMRESULT mixerOpen(HMIXER* phmx, UINT, DWORD_PTR, DWORD_PTR, DWORD) {
  if (phmx != nullptr) *phmx = nullptr;
  return MMSYSERR_NODRIVER;
}

MMRESULT mixerClose(HMIXER) { return MMSYSERR_INVALHANDLE; }

MMRESULT mixerGetDevCapsA(UINT_PTR, LPMIXERCAPSA pmxcaps, UINT cbmxcaps) {
  // Clears no more than the caller says it has, and no more than the record holds.
  if (pmxcaps != nullptr)
    std::memset(pmxcaps, 0, cbmxcaps < sizeof(MIXERCAPSA) ? cbmxcaps : sizeof(MIXERCAPSA));
  return MMSYSERR_NODRIVER;
}

MMRESULT mixerGetLineInfoA(HMIXEROBJ, LPMIXERLINEA pmxl, DWORD) {
  if (pmxl != nullptr) {
    // Saved first because Clear wipes the whole record, the size included.
    DWORD size = pmxl->cbStruct;
    Clear(pmxl);
    pmxl->cbStruct = size;
  }
  return MMSYSERR_NODRIVER;
}

MMRESULT mixerGetLineControlsA(HMIXEROBJ, LPMIXERLINECONTROLSA pmxlc, DWORD) {
  // The loop steps by sizeof(MIXERCONTROLA), so it runs only when the caller's element size
  // agrees. The array must really hold cControls elements.
  if (pmxlc != nullptr && pmxlc->pamxctrl != nullptr && pmxlc->cbmxctrl == sizeof(MIXERCONTROLA)) {
    for (DWORD i = 0; i < pmxlc->cControls; ++i) Clear(&pmxlc->pamxctrl[i]);
  }
  return MMSYSERR_NODRIVER;
}

MMRESULT mixerGetControlDetailsA(HMIXEROBJ, LPMIXERCONTROLDETAILS pmxcd, DWORD) {
  if (pmxcd != nullptr && pmxcd->paDetails != nullptr) {
    // A count of 0 is taken as 1, so at least one item is cleared. With 2 channels, 0 items and 4
    // bytes each, 2 * 1 * 4 = 8 bytes are zeroed. The product is worked out in size_t, not in
    // DWORD.
    DWORD channels = pmxcd->cChannels > 0 ? pmxcd->cChannels : 1;
    DWORD items = pmxcd->cMultipleItems > 0 ? pmxcd->cMultipleItems : 1;
    std::memset(pmxcd->paDetails, 0, static_cast<size_t>(channels) * items * pmxcd->cbDetails);
  }
  return MMSYSERR_NODRIVER;
}

HGDIOBJ GetStockObject(int) { return nullptr; }
HBRUSH GetSysColorBrush(int) { return nullptr; }
HANDLE SetClipboardData(UINT, HANDLE) { return nullptr; }
HANDLE GetClipboardData(UINT) { return nullptr; }
BOOL OpenClipboard(HWND) { return FALSE; }
BOOL CloseClipboard() { return FALSE; }
BOOL EmptyClipboard() { return FALSE; }

BOOL GetFileInformationByHandle(HANDLE, LPBY_HANDLE_FILE_INFORMATION lpFileInformation) {
  Clear(lpFileInformation);
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

BOOL StretchBlt(HDC, int, int, int, int, HDC, int, int, int, int, DWORD) { return FALSE; }
BOOL BitBlt(HDC, int, int, int, int, HDC, int, int, DWORD) { return FALSE; }
COLORREF SetTextColor(HDC, COLORREF) { return CLR_INVALID; }
int SetBkMode(HDC, int) { return 0; }

BOOL GetTextMetricsA(HDC, LPTEXTMETRICA lptm) {
  Clear(lptm);
  return FALSE;
}

BOOL GetTextExtentPoint32A(HDC, LPCSTR, int, LPSIZE psizl) {
  Clear(psizl);
  return FALSE;
}

BOOL GetTextExtentPoint32W(HDC, LPCWSTR, int, LPSIZE psizl) {
  Clear(psizl);
  return FALSE;
}

BOOL TextOutA(HDC, int, int, LPCSTR, int) { return FALSE; }
BOOL TextOutW(HDC, int, int, LPCWSTR, int) { return FALSE; }
int DrawTextA(HDC, LPCSTR, int, LPRECT, UINT) { return 0; }
int DrawTextExA(HDC, LPSTR, int, LPRECT, UINT, void*) { return 0; }
int WinFillRect(HDC, const RECT*, HBRUSH) { return 0; }
BOOL Rectangle(HDC, int, int, int, int) { return FALSE; }
// Succeeds because no drawing is ever queued here, so there is nothing left to flush.
BOOL GdiFlush() { return TRUE; }

HFONT CreateFontA(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, LPCSTR) {
  return nullptr;
}

HFONT CreateFontIndirectA(const LOGFONTA*) { return nullptr; }
HDC CreateCompatibleDC(HDC) { return nullptr; }

HBITMAP CreateDIBSection(HDC, const BITMAPINFO*, UINT, void** ppvBits, HANDLE, DWORD) {
  if (ppvBits != nullptr) *ppvBits = nullptr;
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ) { return FALSE; }

int GetObjectA(HANDLE, int c, LPVOID pv) {
  // The kind of object is unknown here, so the caller's byte count decides how much is cleared; pv
  // must have room for c bytes.
  if (pv != nullptr && c > 0) std::memset(pv, 0, static_cast<size_t>(c));
  return 0;
}

BOOL IsIconic(HWND) { return FALSE; }

int GetWindowTextA(HWND, LPSTR lpString, int nMaxCount) {
  ClearText(lpString, nMaxCount);
  return 0;
}

BOOL GetWindowInfo(HWND, PWINDOWINFO pwi) {
  if (pwi != nullptr) {
    DWORD size = pwi->cbSize;
    Clear(pwi);
    pwi->cbSize = size;
  }
  return FALSE;
}

int GetClassNameA(HWND, LPSTR lpClassName, int nMaxCount) {
  ClearText(lpClassName, nMaxCount);
  return 0;
}

// Reports a completed enumeration that found no windows: the callback is not called.
BOOL EnumWindows(WNDENUMPROC, LPARAM) { return TRUE; }
BOOL EnumChildWindows(HWND, WNDENUMPROC, LPARAM) { return TRUE; }

LPVOID LockResource(HGLOBAL) { return nullptr; }
HGLOBAL WinLoadResource(HMODULE, HRSRC) { return nullptr; }
DWORD SizeofResource(HMODULE, HRSRC) { return 0; }

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  if (lpModuleName == nullptr) {
    // A static object gives a non-null address that stays the same for the whole run, so handles
    // from separate calls compare equal.
    static HINSTANCE__ sProgram{};
    return &sProgram;
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

HMODULE LoadLibraryA(LPCSTR) {
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

HMODULE LoadLibraryW(LPCWSTR) {
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE, LPCSTR) {
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE) { return FALSE; }

BOOL GetExitCodeProcess(HANDLE, LPDWORD lpExitCode) {
  // An exit code of 0 also reads as success, so callers have to check the returned FALSE first.
  if (lpExitCode != nullptr) *lpExitCode = 0;
  return FALSE;
}

// No box is shown on this host; the text goes to standard error so that a terminal still sees it.
int MessageBoxA(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT) {
  std::fprintf(stderr, "%s: %s\n", lpCaption ? lpCaption : "", lpText ? lpText : "");
  // The box type is ignored, so a question with a Cancel button is answered with OK as well.
  return IDOK;
}
int MessageBoxW(HWND, LPCWSTR lpText, LPCWSTR lpCaption, UINT) {
  // Null is tested before wcslen, which would read through it. Converting to UTF-8 lets the wide
  // version print through the same byte stream as the narrow one.
  const std::string text = lpText ? Halvorn::EncodeUtf8(lpText, std::wcslen(lpText)) : std::string();
  const std::string caption =
      lpCaption ? Halvorn::EncodeUtf8(lpCaption, std::wcslen(lpCaption)) : std::string();
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return IDOK;
}
void OutputDebugStringA(LPCSTR) {}
void OutputDebugStringW(LPCWSTR) {}
HRESULT CoInitialize(LPVOID) { return S_OK; }

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  // Two 32-bit factors always fit in a 64-bit product, so only the final quotient can be out of
  // range.
  int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
  // The division works on unsigned magnitudes, with the sign put back at the end, so that halves
  // round away from zero on both sides.
  uint64_t magnitude = product < 0 ? 0u - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
  uint64_t divisor = nDenominator < 0 ? 0u - static_cast<uint64_t>(static_cast<int64_t>(nDenominator))
                                      : static_cast<uint64_t>(nDenominator);
  // Adding half the divisor rounds to nearest: -7 * 1 / 2 has magnitude 7, (7 + 1) / 2 = 4, and
  // the result is -4.
  uint64_t quotient = (magnitude + divisor / 2) / divisor;
  bool negative = (product < 0) != (nDenominator < 0);
  // The negative side reaches one further, to -2147483648. A true result of -1 looks the same as
  // this failure value.
  if (quotient > (negative ? uint64_t{0x80000000u} : uint64_t{0x7FFFFFFFu})) return -1;
  return negative ? static_cast<int>(0 - static_cast<int64_t>(quotient)) : static_cast<int>(quotient);
}

BOOL HttpQueryInfoA(HINTERNET, DWORD, LPVOID lpBuffer, LPDWORD lpdwBufferLength, LPDWORD) {
  // The length is read here before it is set to 0 below; the other order would leave the buffer
  // uncleared.
  if (lpBuffer != nullptr && lpdwBufferLength != nullptr && *lpdwBufferLength > 0) {
    static_cast<char*>(lpBuffer)[0] = '\0';
  }
  if (lpdwBufferLength != nullptr) *lpdwBufferLength = 0;
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

// Registry functions return their error directly, with 0 for success, so any nonzero value tells
// the caller that nothing was stored.
LONG _RegSetValueExW(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD) { return 1011; }

// The second argument selects the POSIX function, so this does not call itself. The process umask
// then removes bits from 0777.
int mkdir(const char* path) { return ::mkdir(path, 0777); }

int _chdir(const char*) {
  // The current folder never changes: relative names keep meaning the same folder for every thread.
  errno = ENOSYS;
  return -1;
}

namespace {

int FormatNow(char* buffer, size_t sizeInBytes, const char* inPicture) {
  if (buffer == nullptr) return EINVAL;
  // Both pictures give exactly 8 characters, as in "23:59:07", plus the terminator. A longer
  // picture would need a higher limit here.
  if (sizeInBytes < 9) {
    if (sizeInBytes > 0) buffer[0] = '\0';
    return ERANGE;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's own record, unlike localtime, whose shared buffer another thread could
  // overwrite.
  localtime_r(&now, &local);
  std::strftime(buffer, sizeInBytes, inPicture, &local);
  return 0;
}

}  // namespace

int _strtime_s(char* buffer, size_t sizeInBytes) { return FormatNow(buffer, sizeInBytes, "%H:%M:%S"); }
int _strdate_s(char* buffer, size_t sizeInBytes) { return FormatNow(buffer, sizeInBytes, "%m/%d/%y"); }
