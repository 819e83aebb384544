// The layer's own text class: one mutable UTF-16 text with conversions to and from narrow encodings,
// comparison and search, printf-style formatting and a message formatter with numbered inserts.
// Lengths and indexes count UTF-16 code units.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "System/CStringEncoding.h"

namespace Halvorn {

using UniChar = uint16_t;

// A found range of code units.
struct CStringRange {
  long location;
  long length;
};

// Search options, as the host's comparison flags.
constexpr unsigned long kCStringCompareCaseInsensitive = 1;
constexpr unsigned long kCStringCompareBackwards = 4;
constexpr unsigned long kCStringCompareAnchored = 8;

// The arguments of one message, fetched in order before any insert is made.
struct CStringMessageArg {
  enum Kind { kPointer, kInt, kLong, kLongLong, kDouble } kind = kPointer;
  long long integer = 0;
  double real = 0.0;
  const void* pointer = nullptr;
};

class CString {
 public:
  CString() = default;
  CString(const char* text, long length = -1, unsigned long encoding = kEncodingUTF8);
  CString(const unsigned short* text, long length = -1);
  CString(const char16_t* text, long length = -1);
  // Wide text holds code points here; each becomes one or two UTF-16 units.
  CString(const wchar_t* text, long length = -1);
  explicit CString(char c);
  CString(const CString& other) = default;
  CString& operator=(const CString& other) = default;
  virtual ~CString() = default;

  // The host string object is the UTF-16 text itself on this host.
  const std::u16string& GetCFString() const { return mText; }
  void SetCFString(const std::u16string* text) { mText = text ? *text : std::u16string(); }

  long GetLength() const { return static_cast<long>(mText.size()); }
  UniChar GetAt(long index) const;
  UniChar operator[](long index) const { return GetAt(index); }
  int32_t GetSInt32Value() const;
  long GetSizeForEncoding(unsigned long encoding) const;
  void GetNarrowInBuffer(char* buffer, long size, unsigned long encoding = kEncodingUTF8) const;
  // A new block from malloc the caller frees, or the shared empty text (IsSharedEmptyText), never freed.
  char* GetNarrow(unsigned long encoding = kEncodingUTF8) const;
  char* GetMacRoman() const { return GetNarrow(kEncodingMacRoman); }
  static bool IsSharedEmptyText(const char* text);
  void StringTouched() {}

  int Compare(const CString& other) const;
  bool operator==(const CString& other) const { return Compare(other) == 0; }
  bool operator!=(const CString& other) const { return Compare(other) != 0; }
  bool operator<(const CString& other) const { return Compare(other) < 0; }
  bool FindWithOptions(const CString& other, long start, unsigned long options, CStringRange* outRange) const;
  long Find(const CString& other, long start = 0) const;

  void Replace(long start, long length, const CString& other);
  CString& operator+=(const CString& other);
  CString operator+(const CString& other) const;

  // printf-style formatting; the format is UTF-8. A null format formats as empty.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Format(const std::u16string* format, ...);
  void VFormat(const CString& format, va_list args);

  // Message formatting with numbered inserts (%1, %1!d!, %n, %%, ...); see VFormatMessage.
  void FormatMessageA(const char* format, ...);
  void FormatMessageA(const std::u16string* format, ...);
  void VFormatMessage(const CString& format, va_list args);
  // Replaces the insert whose "%" stands at inPosition; returns the position just after the inserted text.
  long ReplaceFormatArg(long inPosition, const std::vector<CStringMessageArg>& inArgs);

 private:
  std::u16string mText;
};

}  // namespace Halvorn
