/*
 * Provides wide string functions under their Windows and C runtime names: copying, comparing,
 * searching, case changes, character tests and number parsing. Many pass straight to the standard
 * library; the others add null handling, ICU case mapping or 32-bit results. Case-insensitive
 * comparison and the case changers share Lower and Upper, and the integer parsers other than
 * _wcstol share ReadSign. The only state kept between calls is the position in _wcstok, so one
 * text must be split to its end before another is begun.
 */
#include "System/WideString.h"

#include <unicode/uchar.h>

#include <climits>
#include <cmath>
#include <cwchar>
#include <mutex>

namespace {

// ICU's simple mappings turn one character into one character whatever the locale, which lets
// _wcsupr and _wcslwr work in place without changing the length.
wchar_t Lower(wchar_t ch) { return static_cast<wchar_t>(u_tolower(static_cast<UChar32>(ch))); }
wchar_t Upper(wchar_t ch) { return static_cast<wchar_t>(u_toupper(static_cast<UChar32>(ch))); }

// The control characters from tab to carriage return and the space are tested first; ICU adds
// Unicode spaces such as the no-break space.
bool IsSpace(wchar_t ch) { return ch == L' ' || (ch >= L'\t' && ch <= L'\r') || u_isUWhiteSpace(ch); }

}  // namespace

size_t _wcslen(const wchar_t* text) { return std::wcslen(text); }
int lstrlenW(LPCWSTR text) { return text ? static_cast<int>(std::wcslen(text)) : 0; }
wchar_t* _wcscpy(wchar_t* target, const wchar_t* source) { return std::wcscpy(target, source); }
LPWSTR lstrcpyW(LPWSTR target, LPCWSTR source) {
  if (target == nullptr || source == nullptr) return nullptr;
  return std::wcscpy(target, source);
}
// Pads with zeros up to n, but writes no terminator when the source has n or more characters;
// lstrcpynW below terminates whenever n is positive.
wchar_t* _wcsncpy(wchar_t* target, const wchar_t* source, size_t n) {
  return std::wcsncpy(target, source, n);
}

LPWSTR lstrcpynW(LPWSTR target, LPCWSTR source, int n) {
  if (target == nullptr) return nullptr;
  if (n <= 0) return target;
  // Looks at no more than n - 1 characters, so the source may lack a terminator within that range.
  // With n = 4, "abcdef" gives "abc". A null source gives an empty text, and the move allows
  // overlapping buffers.
  size_t length = source ? wcsnlen(source, static_cast<size_t>(n) - 1) : 0;
  if (length > 0) std::wmemmove(target, source, length);
  target[length] = L'\0';
  return target;
}

wchar_t* _wcscat(wchar_t* target, const wchar_t* source) { return std::wcscat(target, source); }
LPWSTR lstrcatW(LPWSTR target, LPCWSTR source) {
  if (target == nullptr || source == nullptr) return nullptr;
  return std::wcscat(target, source);
}

// Returns the difference of the first unequal characters, not just a sign: "abc" against "abe"
// gives -2. Neither text may be null.
int _wcscmp(const wchar_t* a, const wchar_t* b) {
  while (*a != L'\0' && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<int>(*a) - static_cast<int>(*b);
}
int lstrcmpW(LPCWSTR a, LPCWSTR b) { return _wcscmp(a, b); }
int _wcsncmp(const wchar_t* a, const wchar_t* b, size_t n) { return std::wcsncmp(a, b, n); }

int _wcsicmp(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    wchar_t la = Lower(*a);
    wchar_t lb = Lower(*b);
    // Testing only the end of a is enough: if b ends first, the lowered characters already differ.
    if (la != lb || *a == L'\0') return static_cast<int>(la) - static_cast<int>(lb);
  }
}
int _wcscasecmp(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
int lstrcmpiW(LPCWSTR a, LPCWSTR b) { return _wcsicmp(a, b); }

int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    wchar_t la = Lower(a[i]);
    wchar_t lb = Lower(b[i]);
    if (la != lb || a[i] == L'\0') return static_cast<int>(la) - static_cast<int>(lb);
  }
  return 0;
}

wchar_t* _wcschr(const wchar_t* text, wchar_t ch) { return const_cast<wchar_t*>(std::wcschr(text, ch)); }
wchar_t* _wcsrchr(const wchar_t* text, wchar_t ch) { return const_cast<wchar_t*>(std::wcsrchr(text, ch)); }

wchar_t* _wcsstr(const wchar_t* text, const wchar_t* pattern) {
  // An empty text finds nothing, even for an empty pattern, where wcsstr alone would return the
  // text.
  if (text == nullptr || *text == L'\0') return nullptr;
  return const_cast<wchar_t*>(std::wcsstr(text, pattern));
}

// A non-null text starts a new split, and null continues from the saved position. Delimiters are
// overwritten in the caller's buffer, which must stay alive until the split is done.
wchar_t* _wcstok(wchar_t* text, const wchar_t* delimiters) {
  static std::mutex sLock;
  static wchar_t* sNext = nullptr;
  std::lock_guard<std::mutex> guard(sLock);
  return std::wcstok(text, delimiters, &sNext);
}

wchar_t* _wcsupr(wchar_t* text) {
  for (wchar_t* p = text; p && *p; ++p) *p = Upper(*p);
  return text;
}
wchar_t* _wcslwr(wchar_t* text) {
  for (wchar_t* p = text; p && *p; ++p) *p = Lower(*p);
  return text;
}
wint_t _towlower(wint_t ch) { return static_cast<wint_t>(Lower(static_cast<wchar_t>(ch))); }
wint_t _towupper(wint_t ch) { return static_cast<wint_t>(Upper(static_cast<wchar_t>(ch))); }
int _iswalpha(wint_t ch) { return u_isalpha(static_cast<UChar32>(ch)) ? 1 : 0; }
// Accepts only "0" to "9", unlike _iswalpha, which follows Unicode.
int _iswdigit(wint_t ch) { return ch >= L'0' && ch <= L'9' ? 1 : 0; }
int _iswspace(wint_t ch) { return IsSpace(static_cast<wchar_t>(ch)) ? 1 : 0; }
wchar_t* _wcsinc(const wchar_t* position) { return const_cast<wchar_t*>(position + 1); }

namespace {

// Skips white space and reads one sign; true for "-".
bool ReadSign(const wchar_t*& ioText) {
  while (IsSpace(*ioText)) ++ioText;
  bool negative = *ioText == L'-';
  if (*ioText == L'-' || *ioText == L'+') ++ioText;
  return negative;
}

}  // namespace

LONG _wcstol(const wchar_t* text, wchar_t** end, int base) {
  if (base != 0 && (base < 2 || base > 36)) return 0;
  // Parsing in 64 bits lets the result be clamped to 32: "3000000000" gives 2147483647.
  long long value = std::wcstoll(text, end, base);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<LONG>(value);
}

ULONG _wcstoul(const wchar_t* text, wchar_t** end, int base) {
  if (base != 0 && (base < 2 || base > 36)) return 0;
  const wchar_t* p = text;
  bool negative = ReadSign(p);
  // wcstoull would itself skip spaces and take another sign, so "+-5" and "- 5" must be turned
  // away here. They give 0, with the end set to the start of the text.
  if (*p == L'-' || *p == L'+' || IsSpace(*p)) {
    if (end) *end = const_cast<wchar_t*>(text);
    return 0;
  }
  wchar_t* digitsEnd = nullptr;
  unsigned long long value = std::wcstoull(p, &digitsEnd, base);
  if (digitsEnd == p) {
    if (end) *end = const_cast<wchar_t*>(text);
    return 0;
  }
  if (end) *end = digitsEnd;
  // A value too large gives the maximum whatever its sign; within range, a minus wraps, so "-1"
  // gives 0xFFFFFFFF.
  if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  ULONG result = static_cast<ULONG>(value);
  return negative ? static_cast<ULONG>(0u - result) : result;
}

int64_t _wtoi64(const wchar_t* text) {
  bool negative = ReadSign(text);
  // Unsigned arithmetic makes an overflow wrap instead of being undefined. _wtoi does the same in
  // 32 bits, where "4294967297" gives 1. Without digits the result is 0.
  uint64_t value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) value = value * 10u + static_cast<uint64_t>(*text - L'0');
  return static_cast<int64_t>(negative ? 0u - value : value);
}

int _wtoi(const wchar_t* text) {
  bool negative = ReadSign(text);
  uint32_t value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) value = value * 10u + static_cast<uint32_t>(*text - L'0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

LONG _wtol(const wchar_t* text) { return _wtoi(text); }

int64_t _wcstoi64(const wchar_t* text, wchar_t**, int) { return _wtoi64(text); }

double _wcstod(const wchar_t* text, wchar_t** end) {
  const wchar_t* p = text;
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == L'-') {
    negative = true;
    ++p;
  }
  double value = 0.0;
  // At least one digit, before or after the point, makes a number: "5." and ".5" count, "." does
  // not.
  bool anyDigit = false;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    value = value * 10.0 + static_cast<double>(*p - L'0');
    anyDigit = true;
  }
  if (*p == L'.') {
    ++p;
    double divisor = 10.0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
      value += static_cast<double>(*p - L'0') / divisor;
      divisor *= 10.0;
      anyDigit = true;
    }
  }
  // The letter D marks an exponent just as E does: "1.5D2" gives 150.
  if (anyDigit && (*p == L'E' || *p == L'e' || *p == L'D' || *p == L'd')) {
    const wchar_t* exponentStart = p;
    ++p;
    bool negativeExponent = false;
    if (*p == L'-') {
      negativeExponent = true;
      ++p;
    }
    if (*p >= L'0' && *p <= L'9') {
      int power = 0;
      for (; *p >= L'0' && *p <= L'9'; ++p) {
        // The cap keeps a long run of exponent digits from overflowing the int while still
        // consuming them.
        if (power < 100000) power = power * 10 + (*p - L'0');
      }
      if (power != 0) {
        double scale = std::pow(10.0, power);
        value = negativeExponent ? value / scale : value * scale;
      }
    } else {
      p = exponentStart;  // a lone exponent letter is not part of the number
    }
  }
  // Without any digit the end goes back to the start of the text, before the skipped spaces and
  // sign.
  if (end != nullptr) *end = const_cast<wchar_t*>(anyDigit ? p : text);
  return negative ? -value : value;
}

// The value is rounded to single precision before it is returned, so "0.1" gives the float nearest
// to 0.1, not the double.
double _wtof(const wchar_t* text) { return static_cast<float>(_wcstod(text, nullptr)); }
