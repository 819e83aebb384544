/*
 * Gives the narrow, wide and multibyte string functions their bodies, mostly as thin calls into
 * the C library. Since each multibyte character is one byte, the multibyte functions step by one,
 * report no lead bytes, and share the narrow versions' work. The plain copies trust the caller for
 * room, while the checked ones test the size and report failure through their return value.
 */
#include "System/CrtShims.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cwchar>

int Halvorn::MSVCRT___mb_cur_max = 1;

size_t _strlen(const char* text) { return std::strlen(text); }
char* _strchr(const char* text, int c) { return const_cast<char*>(std::strchr(text, c)); }
char* _strstr(const char* text, const char* pattern) { return const_cast<char*>(std::strstr(text, pattern)); }
char* _mbsstr(const char* text, const char* pattern) { return const_cast<char*>(std::strstr(text, pattern)); }
int _strncmp(const char* a, const char* b, size_t n) { return std::strncmp(a, b, n); }
char* _strcpy(char* target, const char* source) { return std::strcpy(target, source); }
// No terminator is written when the source has n or more characters; a shorter one is padded with
// zeros up to n.
char* _strncpy(char* target, const char* source, size_t n) { return std::strncpy(target, source, n); }
char* _strtok(char* text, const char* delimiters) { return std::strtok(text, delimiters); }
// Shares its saved position with _strtok, so a scan begun by one is continued, or replaced, by a
// call to the other.
char* _mbstok(char* text, const char* delimiters) { return std::strtok(text, delimiters); }
char* _mbscpy(char* target, const char* source) { return std::strcpy(target, source); }

char* __strcpy(char* target, const char* source) {
  char* out = target;
  while ((*out++ = *source++) != '\0') {
  }
  return target;
}

int _stricmp(const char* a, const char* b) { return ::strcasecmp(a, b); }

char* _strupr(char* text) {
  // The cast to unsigned char matters: bytes above 0x7F can be negative as char, which
  // std::toupper does not accept. A null text skips the loop and is returned as null.
  for (char* p = text; p && *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return text;
}

char* _strlwr(char* text) {
  for (char* p = text; p && *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return text;
}

char* _strinc(const char* position) { return const_cast<char*>(position + 1); }

char* _strdup(const char* text) {
  if (!text) return nullptr;
  const size_t size = std::strlen(text) + 1;
  // The copy comes from malloc, so the caller releases it with free. It is null when memory runs
  // out.
  auto* copy = static_cast<char*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

char* _mbsdup(const char* text) { return _strdup(text); }

wchar_t* __wcscpy(wchar_t* target, const wchar_t* source) {
  wchar_t* out = target;
  while ((*out++ = *source++) != L'\0') {
  }
  return target;
}

wchar_t* _wcsdup(const wchar_t* text) {
  if (!text) return nullptr;
  // The size is in bytes: "ab" takes three wide characters with its terminator, 12 bytes at 4
  // bytes each.
  const size_t size = (std::wcslen(text) + 1) * sizeof(wchar_t);
  auto* copy = static_cast<wchar_t*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

errno_t wcscpy_s(wchar_t* destination, size_t size, const wchar_t* source) {
  // The size counts characters including the terminator, so a source of 4 needs at least 5. The
  // test comes before any write, so on failure the destination is unchanged.
  if (!destination || !source || size == 0 || std::wcslen(source) >= size) return 1;
  std::wcscpy(destination, source);
  return 0;
}

errno_t strcpy_s(char* destination, size_t size, const char* source) {
  if (!destination || !source || size == 0 || std::strlen(source) >= size) return 1;
  std::strcpy(destination, source);
  return 0;
}

errno_t _mbscpy_s(char* destination, size_t size, const char* source) {
  return strcpy_s(destination, size, source);
}

errno_t memcpy_s(void* destination, size_t size, const void* source, size_t count) {
  if (!destination || !source) return 22;
  // Too small a destination gets its own code, 34, and nothing is copied.
  if (size < count) return 34;
  // memmove allows the two ranges to overlap.
  std::memmove(destination, source, count);
  return 0;
}

int MSVCRT_isleadbyte(int) { return 0; }
size_t _mbclen(const unsigned char*) { return 1; }
unsigned char* _mbsinc(const unsigned char* position) { return const_cast<unsigned char*>(position + 1); }
unsigned int _mbsnextc(const unsigned char* position) { return *position; }
void _mbccpy(unsigned char* target, const unsigned char* source) { *target = *source; }
// A value beyond one byte is no single-byte character and is handed back unchanged.
unsigned int _mbctoupper(unsigned int c) {
  // std::toupper accepts only EOF and values that fit an unsigned char, so larger ones must not
  // reach it.
  return c > 0xFF ? c : static_cast<unsigned int>(std::toupper(static_cast<int>(c)));
}
unsigned int _mbctolower(unsigned int c) {
  return c > 0xFF ? c : static_cast<unsigned int>(std::tolower(static_cast<int>(c)));
}

unsigned char* _mbschr(const unsigned char* text, unsigned int c) {
  // Only the low byte is searched for: 0x141 finds 0x41. A zero byte finds the terminator.
  return reinterpret_cast<unsigned char*>(
      const_cast<char*>(std::strchr(reinterpret_cast<const char*>(text), static_cast<int>(c & 0xFF))));
}

int _mbsncmp(const unsigned char* a, const unsigned char* b, size_t count) {
  // With a count of zero neither pointer is read.
  if (count == 0) return 0;
  return std::strncmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b), count);
}

unsigned char* _mbslwr(unsigned char* text) {
  return text ? reinterpret_cast<unsigned char*>(_strlwr(reinterpret_cast<char*>(text))) : nullptr;
}

unsigned char* _mbsupr(unsigned char* text) {
  return text ? reinterpret_cast<unsigned char*>(_strupr(reinterpret_cast<char*>(text))) : nullptr;
}

unsigned char* _mbsnbcpy(unsigned char* target, const unsigned char* source, size_t count) {
  size_t i = 0;
  for (; i < count && source[i] != 0; ++i) target[i] = source[i];
  // Exactly count bytes are written: "ab" with a count of 4 becomes a, b, 0, 0. A source of count
  // or more bytes is left without a terminator.
  for (; i < count; ++i) target[i] = 0;
  return target;
}
