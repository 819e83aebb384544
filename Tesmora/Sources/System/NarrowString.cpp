/*
 * Implements the narrow string calls on top of the C library, adding the null handling and fixed
 * result values that the library functions lack. The lstr functions test their pointers first,
 * while the plain compares pass theirs straight on. Case conversion works in place and returns the
 * pointer it was given, except that the narrow Char functions also accept a single character
 * passed as the pointer value.
 */
#include "System/NarrowString.h"

#include <strings.h>

#include <cctype>
#include <cstring>

int lstrlenA(LPCSTR lpString) { return lpString ? static_cast<int>(std::strlen(lpString)) : 0; }

LPSTR lstrcpyA(LPSTR lpString1, LPCSTR lpString2) {
  if (lpString1 == nullptr || lpString2 == nullptr) return nullptr;
  lpString1[0] = '\0';
  std::memmove(lpString1, lpString2, std::strlen(lpString2) + 1);
  return lpString1;
}

LPSTR lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
  if (lpString1 == nullptr) return nullptr;
  if (iMaxLength <= 0) return lpString1;
  lpString1[0] = '\0';
  if (lpString2 == nullptr) return lpString1;
  // One byte is held back for the terminator: with a maximum of 4, "abcdef" is stored as "abc" and
  // the zero goes to index 3.
  size_t limit = static_cast<size_t>(iMaxLength) - 1;
  size_t length = strnlen(lpString2, limit);
  std::memmove(lpString1, lpString2, length);
  lpString1[length] = '\0';
  return lpString1;
}

LPSTR lstrcatA(LPSTR lpString1, LPCSTR lpString2) {
  if (lpString1 == nullptr || lpString2 == nullptr) return nullptr;
  return std::strcat(lpString1, lpString2);
}

namespace {
// strcmp and strcasecmp promise only the sign of their result, so it is reduced here to exactly
// -1, 0 or 1.
int Sign(int inValue) { return inValue < 0 ? -1 : (inValue > 0 ? 1 : 0); }
}  // namespace

int lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) {
  if (lpString1 == nullptr) return -1;
  if (lpString2 == nullptr) return 1;
  return Sign(std::strcmp(lpString1, lpString2));
}

int lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) {
  if (lpString1 == nullptr) return -1;
  if (lpString2 == nullptr) return 1;
  return Sign(strcasecmp(lpString1, lpString2));
}

// These three return the library's value unreduced, so callers may rely only on its sign; both
// texts must be non-null.
int stricmp(const char* a, const char* b) { return strcasecmp(a, b); }
int _strnicmp(const char* a, const char* b, size_t n) { return strncasecmp(a, b, n); }
int strnicmp(const char* a, const char* b, size_t n) { return strncasecmp(a, b, n); }

LPSTR CharLowerA(LPSTR lpsz) {
  uintptr_t value = reinterpret_cast<uintptr_t>(lpsz);
  // Null also takes this branch and comes back as null. Only the low byte is converted, so 0x41
  // returns as 0x61 and higher bits are dropped.
  if (value < 0x10000)
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(std::tolower(static_cast<int>(value & 0xFF))));
  // tolower is defined only for EOF and unsigned char values, so a negative char has to be cast
  // first.
  for (char* p = lpsz; *p != '\0'; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return lpsz;
}

LPSTR CharUpperA(LPSTR lpsz) {
  uintptr_t value = reinterpret_cast<uintptr_t>(lpsz);
  if (value < 0x10000)
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(std::toupper(static_cast<int>(value & 0xFF))));
  for (char* p = lpsz; *p != '\0'; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return lpsz;
}

char* strupr(char* text) {
  if (text == nullptr) return nullptr;
  for (char* p = text; *p != '\0'; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return text;
}

LPWSTR CharUpperW(LPWSTR lpsz) {
  if (lpsz == nullptr) return nullptr;
  for (wchar_t* p = lpsz; *p != L'\0'; ++p) {
    // The plain range test keeps the result independent of the locale, unlike the narrow versions,
    // which use toupper and tolower.
    if (*p >= L'a' && *p <= L'z') *p = static_cast<wchar_t>(*p - L'a' + L'A');
  }
  return lpsz;
}

LPWSTR CharLowerW(LPWSTR lpsz) {
  if (lpsz == nullptr) return nullptr;
  for (wchar_t* p = lpsz; *p != L'\0'; ++p) {
    if (*p >= L'A' && *p <= L'Z') *p = static_cast<wchar_t>(*p - L'A' + L'a');
  }
  return lpsz;
}
