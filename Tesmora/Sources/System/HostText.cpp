/*
 * Converts text between narrow host bytes and wide strings of 32-bit code points. Decoding tries
 * strict UTF-8 first, and a single malformed sequence rejects the whole input, so the Latin-1
 * fallback reads the text again from its first byte and the two readings never mix. Encoding goes
 * one code point at a time through AppendUtf8, which replaces bad values instead of failing.
 */
#include "System/HostText.h"

#include <cstdint>

namespace Halvorn {

std::optional<std::wstring> DecodeUtf8(const char* inText, size_t inLength) {
  std::wstring out;
  out.reserve(inLength);
  const auto* s = reinterpret_cast<const unsigned char*>(inText);
  size_t i = 0;
  while (i < inLength) {
    unsigned char lead = s[i];
    if (lead < 0x80) {
      out.push_back(static_cast<wchar_t>(lead));
      ++i;
      continue;
    }
    size_t extra;
    char32_t value;
    char32_t minimum;
    // C0 and C1 could only begin overlong two-byte forms, so they are refused along with stray
    // continuation bytes. For C3 A9 the lead leaves 3, and the loop below makes (3 << 6) | 0x29 =
    // 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      value = lead & 0x1F;
      minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      value = lead & 0x0F;
      minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      value = lead & 0x07;
      minimum = 0x10000;
    } else {
      return std::nullopt;
    }
    // The lead and its continuation bytes must all fit in what is left; this check keeps s[i + k]
    // inside the input.
    if (inLength - i <= extra) return std::nullopt;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char next = s[i + k];
      if ((next & 0xC0) != 0x80) return std::nullopt;
      value = (value << 6) | (next & 0x3F);
    }
    // Catches what the lead byte alone can't show: E0 80 AF has a valid shape but yields 0x2F,
    // below the three-byte minimum of 0x800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    out.push_back(static_cast<wchar_t>(value));
    i += extra + 1;
  }
  return out;
}

std::wstring DecodeLatin1(const char* inText, size_t inLength) {
  std::wstring out;
  out.reserve(inLength);
  for (size_t i = 0; i < inLength; ++i) {
    // Going through unsigned char keeps bytes from 0x80 up positive where char is signed, so 0xE9
    // becomes U+00E9.
    out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(inText[i])));
  }
  return out;
}

std::wstring DecodeHostText(const char* inText, size_t inLength) {
  if (std::optional<std::wstring> utf8 = DecodeUtf8(inText, inLength)) return std::move(*utf8);
  return DecodeLatin1(inText, inLength);
}

std::wstring DecodeHostText(const std::string& inText) {
  return DecodeHostText(inText.data(), inText.size());
}

void AppendUtf8(std::string& ioText, char32_t inCodePoint) {
  if (inCodePoint > 0x10FFFF || (inCodePoint >= 0xD800 && inCodePoint <= 0xDFFF)) inCodePoint = 0xFFFD;
  if (inCodePoint < 0x80) {
    ioText.push_back(static_cast<char>(inCodePoint));
  } else if (inCodePoint < 0x800) {
    ioText.push_back(static_cast<char>(0xC0 | (inCodePoint >> 6)));
    ioText.push_back(static_cast<char>(0x80 | (inCodePoint & 0x3F)));
  } else if (inCodePoint < 0x10000) {
    ioText.push_back(static_cast<char>(0xE0 | (inCodePoint >> 12)));
    ioText.push_back(static_cast<char>(0x80 | ((inCodePoint >> 6) & 0x3F)));
    ioText.push_back(static_cast<char>(0x80 | (inCodePoint & 0x3F)));
  } else {
    ioText.push_back(static_cast<char>(0xF0 | (inCodePoint >> 18)));
    ioText.push_back(static_cast<char>(0x80 | ((inCodePoint >> 12) & 0x3F)));
    ioText.push_back(static_cast<char>(0x80 | ((inCodePoint >> 6) & 0x3F)));
    ioText.push_back(static_cast<char>(0x80 | (inCodePoint & 0x3F)));
  }
}

std::string EncodeUtf8(const wchar_t* inText, size_t inLength) {
  std::string out;
  out.reserve(inLength);
  for (size_t i = 0; i < inLength; ++i)
    AppendUtf8(out, static_cast<char32_t>(static_cast<uint32_t>(inText[i])));
  return out;
}

std::string EncodeUtf8(const std::wstring& inText) { return EncodeUtf8(inText.data(), inText.size()); }

}  // namespace Halvorn
