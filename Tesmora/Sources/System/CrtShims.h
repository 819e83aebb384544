// Windows run-time library functions the host's C library lacks or names differently: narrow formatting,
// number conversions, string and multibyte-string helpers, checked copies, path splitting, environment,
// files, program path, dates and the multibyte/wide conversions. Multibyte text is single-byte here.
// Wide characters are 32-bit code points; conversions go through UTF-8.
#pragma once

#include "System/Win32Types.h"

#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>

using errno_t = int;

#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

namespace Halvorn {
// The multibyte limit: no byte is a lead byte.
extern int MSVCRT___mb_cur_max;
}  // namespace Halvorn

// Narrow formatting.
int _sprintf(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
int wsprintfA(LPSTR buffer, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
int _vsprintf(char* buffer, const char* format, va_list args);
int vsprintf_s(char* buffer, size_t size, const char* format, va_list args);
int sscanf_s(const char* text, const char* format, ...);

// Numbers to text.
char* _itoa(int value, int width);
errno_t _itoa_s(int value, char* buffer, size_t size, int radix);
wchar_t* _itow(int value, wchar_t* buffer, int radix);
wchar_t* _ltow(LONG value, wchar_t* buffer, int radix);
char* _ultoa(ULONG value, char* buffer, int radix);
char* _ui64toa(uint64_t value, char* buffer, int radix);
char* _i64toa(int64_t value, char* buffer, int radix);
char* _gcvt(double value, int digits, char* buffer);

// Text to numbers.
int _atoi(const char* text);
long _strtol(const char* text, char** end, int base);
unsigned long _strtoul(const char* text, char** end, int base);
int64_t _strtoi64(const char* text, char** end, int base);
double _strtod(const char* text, char** end);

// Narrow strings.
size_t _strlen(const char* text);
char* _strchr(const char* text, int c);
char* _strstr(const char* text, const char* pattern);
char* _mbsstr(const char* text, const char* pattern);
int _strncmp(const char* a, const char* b, size_t n);
char* _strcpy(char* target, const char* source);
char* _strncpy(char* target, const char* source, size_t n);
char* _strtok(char* text, const char* delimiters);
char* _mbstok(char* text, const char* delimiters);
char* _mbscpy(char* target, const char* source);
char* __strcpy(char* target, const char* source);
int _stricmp(const char* a, const char* b);
char* _strupr(char* text);
char* _strlwr(char* text);
char* _strinc(const char* position);
char* _strdup(const char* text);
char* _mbsdup(const char* text);
uint32_t _byteswap_ulong(uint32_t value);
int _finite(double x);
int _isnan(double x);

// Wide strings and checked copies.
wchar_t* __wcscpy(wchar_t* target, const wchar_t* source);
wchar_t* _wcsdup(const wchar_t* text);
errno_t wcscpy_s(wchar_t* destination, size_t size, const wchar_t* source);
errno_t strcpy_s(char* destination, size_t size, const char* source);
errno_t _mbscpy_s(char* destination, size_t size, const char* source);
errno_t memcpy_s(void* destination, size_t size, const void* source, size_t count);

// Multibyte strings (single-byte).
int MSVCRT_isleadbyte(int c);
size_t _mbclen(const unsigned char* c);
unsigned char* _mbsinc(const unsigned char* position);
unsigned int _mbsnextc(const unsigned char* position);
void _mbccpy(unsigned char* target, const unsigned char* source);
unsigned int _mbctoupper(unsigned int c);
unsigned int _mbctolower(unsigned int c);
unsigned char* _mbschr(const unsigned char* text, unsigned int c);
int _mbsncmp(const unsigned char* a, const unsigned char* b, size_t count);
unsigned char* _mbslwr(unsigned char* text);
unsigned char* _mbsupr(unsigned char* text);
unsigned char* _mbsnbcpy(unsigned char* target, const unsigned char* source, size_t count);

// Paths. Each output of the split holds at most its _MAX_ size, terminator included.
void _splitpath(const char* path, char* drive, char* folder, char* name, char* extension);
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* folder, wchar_t* name, wchar_t* extension);
// The output holds at most MAX_PATH characters, terminator included.
void _makepath(char* path, const char* drive, const char* folder, const char* name, const char* extension);
void _wmakepath(wchar_t* path, const wchar_t* drive, const wchar_t* folder, const wchar_t* name,
                const wchar_t* extension);
FILE* _fopen(const char* path, const char* mode);
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);

// Environment and files.
char* _getenv(const char* name);
int _putenv(const char* assignment);
int _unlink(const char* path);
int _rename(const char* from, const char* to);
int _wputenv(const wchar_t* assignment);
int _wunlink(const wchar_t* path);
int _wrename(const wchar_t* from, const wchar_t* to);
wchar_t* _wgetenv(const wchar_t* name);
errno_t getenv_s(size_t* outSize, char* buffer, size_t size, const char* name);
errno_t _wgetenv_s(size_t* outSize, wchar_t* buffer, size_t size, const wchar_t* name);
int _wstat(const wchar_t* path, struct stat* info);
errno_t tmpnam_s(char* buffer, size_t size);

// Program path: the out value points at a process-wide text.
errno_t _get_pgmptr(char** out);
errno_t _get_wpgmptr(wchar_t** out);

// Dates and times: "MM/dd/yy", "HH:mm:ss" (9 characters with the terminator).
char* _strdate(char* buffer);
wchar_t* _wstrdate(wchar_t* buffer);
wchar_t* _wstrtime(wchar_t* buffer);
wchar_t* _wctime(const time_t* time);

// Conversions through UTF-8.
size_t _mbstowcs(wchar_t* destination, const char* source, size_t count);
size_t _wcstombs(char* destination, const wchar_t* source, size_t count);
