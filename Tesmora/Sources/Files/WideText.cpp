#include "Files/WideText.h"

#include <cstring>

namespace Halvorn {

namespace {

void AppendUtf8(std::string& ioOut, char32_t inCode) {
  if (inCode > 0x10FFFF || (inCode >= 0xD800 && inCode <= 0xDFFF)) inCode = 0xFFFD;
  if (inCode < 0x80) {
    ioOut += static_cast<char>(inCode);
  } else if (inCode < 0x800) {
    ioOut += static_cast<char>(0xC0 | (inCode >> 6));
    ioOut += static_cast<char>(0x80 | (inCode & 0x3F));
  } else if (inCode < 0x10000) {
    ioOut += static_cast<char>(0xE0 | (inCode >> 12));
    ioOut += static_cast<char>(0x80 | ((inCode >> 6) & 0x3F));
    ioOut += static_cast<char>(0x80 | (inCode & 0x3F));
  } else {
    ioOut += static_cast<char>(0xF0 | (inCode >> 18));
    ioOut += static_cast<char>(0x80 | ((inCode >> 12) & 0x3F));
    ioOut += static_cast<char>(0x80 | ((inCode >> 6) & 0x3F));
    ioOut += static_cast<char>(0x80 | (inCode & 0x3F));
  }
}

// Decodes UTF-8; a byte that does not start a valid sequence is taken as Latin-1, as host text is.
std::u32string DecodeUtf8(const char* inText) {
  std::u32string out;
  const auto* p = reinterpret_cast<const unsigned char*>(inText);
  while (*p) {
    unsigned char c = *p;
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t code = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0;
    for (int i = 1; ok && i < len; ++i) {
      if ((p[i] & 0xC0) != 0x80) ok = false;
      else code = (code << 6) | (p[i] & 0x3F);
    }
    if (ok && len > 1) {
      static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (code < kMin[len] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) ok = false;
    }
    if (!ok) {
      out += static_cast<char32_t>(c);
      ++p;
    } else {
      out += code;
      p += len;
    }
  }
  return out;
}

}  // namespace

std::string Utf8FromWide(const wchar_t* inText) {
  std::string out;
  if (inText == nullptr) return out;
  for (; *inText; ++inText) AppendUtf8(out, static_cast<char32_t>(*inText));
  return out;
}

std::string Utf8FromUtf16(const char16_t* inText) {
  std::string out;
  if (inText == nullptr) return out;
  for (; *inText; ++inText) {
    char32_t c = *inText;
    if (c >= 0xD800 && c <= 0xDBFF && inText[1] >= 0xDC00 && inText[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (inText[1] - 0xDC00);
      ++inText;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::wstring WideFromUtf8(const char* inText) {
  std::wstring out;
  if (inText == nullptr) return out;
  for (char32_t c : DecodeUtf8(inText)) out += static_cast<wchar_t>(c);
  return out;
}

std::u16string Utf16FromUtf8(const char* inText) {
  std::u16string out;
  if (inText == nullptr) return out;
  for (char32_t c : DecodeUtf8(inText)) {
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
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
