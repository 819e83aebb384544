// Conversions between the narrow encodings the layer's string class speaks and its UTF-16 text.
// Encodings are named by the host encoding numbers the callers pass: UTF-8, Mac Roman, Latin-1, ASCII.
#pragma once

#include <cstdint>
#include <string>

namespace Halvorn {

constexpr unsigned long kEncodingMacRoman = 0;
constexpr unsigned long kEncodingISOLatin1 = 0x0201;
constexpr unsigned long kEncodingASCII = 0x0600;
constexpr unsigned long kEncodingUTF8 = 0x08000100;

// Decodes inLength bytes in the encoding. False for an unknown encoding or bytes the encoding rejects
// (malformed UTF-8, bytes above 0x7F in ASCII).
bool DecodeNarrow(const char* inText, size_t inLength, unsigned long inEncoding, std::u16string& outText);

// Encodes UTF-16 text; a character the encoding cannot hold becomes "?". False for an unknown encoding.
bool EncodeNarrow(const std::u16string& inText, unsigned long inEncoding, std::string& outText);

// UTF-16 and the host's 32-bit wide characters; lone surrogates pass through unchanged.
std::u16string WideToUtf16(const wchar_t* inText, size_t inLength);

}  // namespace Halvorn
