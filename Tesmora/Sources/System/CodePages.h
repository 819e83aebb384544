// Conversions between code-page text and wide text. Wide text is 32-bit code points on this host, also in
// the output of MultiByteToWideChar. The host's own code page (CP_ACP and its kin) reads narrow text as
// UTF-8 when it is valid and as Latin-1 otherwise, and writes UTF-8.
#pragma once

#include "System/Win32Types.h"

#define CP_ACP 0u
#define CP_OEMCP 1u
#define CP_THREAD_ACP 3u
#define CP_UTF8 65001u
#define CP_LATIN1 28591u
#define CP_WINDOWS_WESTERN 1252u
#define CP_US_ASCII 20127u

#define MB_PRECOMPOSED 0x00000001u
#define MB_ERR_INVALID_CHARS 0x00000008u
#define WC_NO_BEST_FIT_CHARS 0x00000400u

// The process's code page as GetACP reports it.
extern UINT gScriptFormat;

// A length of -1 converts the terminated text with its terminator; any other length converts exactly
// that many bytes and adds no terminator. An out size of 0 asks for the count needed. Returns the count
// written (or needed); 0 with last error 87 (bad arguments, unknown code page), 122 (output too small)
// or 1359 (bytes not valid in the code page).
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
// The same rules the other way. A character the code page cannot hold becomes the default character
// ("?" unless one is given) and sets *lpUsedDefaultChar.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

BOOL IsDBCSLeadByte(BYTE TestChar);
UINT GetACP();
