// Message formatting. There is no message table on this host: a system or module message is its source
// name and number, "System (5)"; a string message is used as a printf-style format.
#pragma once

#include "System/Win32Types.h"

#include <cstdarg>

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_STRING 0x00000400u
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000u
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FFu

// Writes at most nSize bytes with the terminator and returns the length written, 0 when nothing fits
// (last error 122). With FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer is really an LPSTR* that receives text
// in a LocalAlloc block (at least nSize bytes), which the caller frees with LocalFree on that pointer.
// With FORMAT_MESSAGE_ARGUMENT_ARRAY the message is handed out as it stands, without inserts.
DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                     DWORD nSize, va_list* Arguments);
