// Text as the host gives and takes it. Wide text is 32-bit code points; narrow text from the host is read
// as UTF-8 when it is valid UTF-8 and as Latin-1 otherwise, and narrow text handed to the host is UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Halvorn {

// Strict UTF-8 decoding: overlong forms, surrogates, values above 0x10FFFF and cut-off sequences fail.
std::optional<std::wstring> DecodeUtf8(const char* inText, size_t inLength);
std::wstring DecodeLatin1(const char* inText, size_t inLength);
// UTF-8 when valid, else Latin-1.
std::wstring DecodeHostText(const char* inText, size_t inLength);
std::wstring DecodeHostText(const std::string& inText);

// Encodes code points as UTF-8; a value that is no Unicode scalar value becomes U+FFFD.
std::string EncodeUtf8(const wchar_t* inText, size_t inLength);
std::string EncodeUtf8(const std::wstring& inText);
// Zero-terminated wide text; null gives "".
inline std::string EncodeUtf8OrEmpty(const wchar_t* inText) {
  size_t aLength = 0;
  if (inText != nullptr)
    while (inText[aLength] != 0) ++aLength;
  return inText != nullptr ? EncodeUtf8(inText, aLength) : std::string();
}
void AppendUtf8(std::string& ioText, char32_t inCodePoint);

}  // namespace Halvorn
