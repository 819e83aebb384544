// The wide run-time string functions on 32-bit code points. Case mapping and character classes are
// Unicode's simple ones, the same whatever the process locale.
#pragma once

#include "System/Win32Types.h"

#include <cwchar>

size_t _wcslen(const wchar_t* text);
int lstrlenW(LPCWSTR text);  // 0 for null
wchar_t* _wcscpy(wchar_t* target, const wchar_t* source);
LPWSTR lstrcpyW(LPWSTR target, LPCWSTR source);
// The run-time form: pads with zeros to n and writes no terminator when the text has n characters or more.
wchar_t* _wcsncpy(wchar_t* target, const wchar_t* source, size_t n);
// The Win32 form: copies at most n - 1 characters and always terminates (nothing written for n <= 0).
LPWSTR lstrcpynW(LPWSTR target, LPCWSTR source, int n);
wchar_t* _wcscat(wchar_t* target, const wchar_t* source);
LPWSTR lstrcatW(LPWSTR target, LPCWSTR source);
// The difference of the first differing units.
int _wcscmp(const wchar_t* a, const wchar_t* b);
int lstrcmpW(LPCWSTR a, LPCWSTR b);
int _wcsncmp(const wchar_t* a, const wchar_t* b, size_t n);
// The difference of the lower-case forms at the first mismatch.
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcscasecmp(const wchar_t* a, const wchar_t* b);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n);
wchar_t* _wcschr(const wchar_t* text, wchar_t ch);
wchar_t* _wcsrchr(const wchar_t* text, wchar_t ch);
// Null for an empty text, also with an empty pattern; an empty pattern in a non-empty text gives the text.
wchar_t* _wcsstr(const wchar_t* text, const wchar_t* pattern);
// The position is kept for the whole process, shared by every thread.
wchar_t* _wcstok(wchar_t* text, const wchar_t* delimiters);
wchar_t* _wcsupr(wchar_t* text);
wchar_t* _wcslwr(wchar_t* text);
wint_t _towlower(wint_t ch);
wint_t _towupper(wint_t ch);
int _iswalpha(wint_t ch);
int _iswdigit(wint_t ch);
int _iswspace(wint_t ch);
wchar_t* _wcsinc(const wchar_t* position);

// 32-bit results: out-of-range values give 0x7FFFFFFF or 0x80000000, and 0xFFFFFFFF unsigned. A base other
// than 0 or 2 to 36 gives 0 and leaves the end pointer alone.
LONG _wcstol(const wchar_t* text, wchar_t** end, int base);
ULONG _wcstoul(const wchar_t* text, wchar_t** end, int base);
// White space, one optional sign, ASCII digits; the value wraps on overflow.
int _wtoi(const wchar_t* text);
LONG _wtol(const wchar_t* text);
int64_t _wtoi64(const wchar_t* text);
int64_t _wcstoi64(const wchar_t* text, wchar_t** end, int base);  // end and base are not used
// Decimal digits with an optional fraction and an exponent after E, e, D or d; a "+" sign is not read.
double _wcstod(const wchar_t* text, wchar_t** end);
// _wcstod rounded to single precision.
double _wtof(const wchar_t* text);
