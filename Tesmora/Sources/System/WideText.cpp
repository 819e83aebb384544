/*
 * Converts zero-terminated text between wide, UTF-16 and UTF-8 forms, reading a null source as
 * empty text. The functions that return strings do the conversion; the two buffer functions call
 * them and then copy the result with its terminator, or deal with a result that is too long.
 */
#include "System/WideText.h"

#include "System/CStringEncoding.h"
#include "System/HostText.h"

#include <cstring>
#include <cwchar>

namespace Halvorn {

std::string Utf8FromWide(const wchar_t* inText) {
  return inText == nullptr ? std::string() : EncodeUtf8(inText, std::wcslen(inText));
}

std::string Utf8FromUtf16(const char16_t* inText) {
  std::string out;
  if (inText == nullptr) return out;
  for (; *inText; ++inText) {
    char32_t c = *inText;
    // A surrogate pair makes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600. On the last unit inText[1] is the terminator, which fails the range test, so an
    // unpaired half becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && inText[1] >= 0xDC00 && inText[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (inText[1] - 0xDC00);
      ++inText;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::wstring WideFromUtf8(const char* inText) {
  return inText == nullptr ? std::wstring() : DecodeHostText(inText, std::strlen(inText));
}

std::u16string Utf16FromUtf8(const char* inText) {
  const std::wstring wide = WideFromUtf8(inText);
  return WideToUtf16(wide.data(), wide.size());
}

bool WideToUtf8Buffer(const wchar_t* inText, char* outText, size_t inSize) {
  if (outText == nullptr || inSize == 0) return false;
  std::string s = Utf8FromWide(inText);
  if (s.size() + 1 > inSize) {
    outText[0] = '\0';
    return false;
  }
  std::memcpy(outText, s.c_str(), s.size() + 1);
  return true;
}

size_t Utf8ToWideBuffer(const char* inText, wchar_t* outText, size_t inUnits) {
  if (outText == nullptr || inUnits == 0) return 0;
  std::wstring w = WideFromUtf8(inText);
  if (w.size() + 1 > inUnits) {
    std::wmemcpy(outText, w.c_str(), inUnits - 1);
    outText[inUnits - 1] = L'\0';
    return 0;
  }
  std::wmemcpy(outText, w.c_str(), w.size() + 1);
  return w.size() + 1;
}

}  // namespace Halvorn
