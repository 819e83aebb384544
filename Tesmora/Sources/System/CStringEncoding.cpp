/*
 * Converts narrow bytes in four encodings to UTF-16 text and back. Decoding UTF-8 goes through
 * 32-bit wide text, which WideToUtf16 turns into UTF-16 one code point at a time, while encoding
 * joins surrogate pairs itself before writing UTF-8. Mac Roman uses one table both ways, by index
 * when decoding and by search when encoding. Both directions clear the output first, so a false
 * result leaves it empty.
 */
#include "System/CStringEncoding.h"

#include "System/HostText.h"

namespace Halvorn {

namespace {

// Code points of Mac Roman bytes 0x80 to 0xFF.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// Splits a code point above 0xFFFF into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
// upper bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00. A value beyond 0x10FFFF,
// which includes a negative wide character after the cast, becomes U+FFFD.
void AppendUtf16(std::u16string& ioText, char32_t inCode) {
  if (inCode >= 0x10000 && inCode <= 0x10FFFF) {
    inCode -= 0x10000;
    ioText.push_back(static_cast<char16_t>(0xD800 + (inCode >> 10)));
    ioText.push_back(static_cast<char16_t>(0xDC00 + (inCode & 0x3FF)));
  } else if (inCode > 0x10FFFF) {
    ioText.push_back(u'\uFFFD');
  } else {
    ioText.push_back(static_cast<char16_t>(inCode));
  }
}

}  // namespace

bool DecodeNarrow(const char* inText, size_t inLength, unsigned long inEncoding, std::u16string& outText) {
  outText.clear();
  // The unsigned view matters where plain char is signed: a byte such as 0x8A would compare as
  // negative, pass the test for below 0x80 and miss the table.
  const auto* bytes = reinterpret_cast<const unsigned char*>(inText);
  switch (inEncoding) {
    case kEncodingUTF8: {
      const std::optional<std::wstring> wide = DecodeUtf8(inText, inLength);
      if (!wide) return false;
      outText = WideToUtf16(wide->data(), wide->size());
      return true;
    }
    case kEncodingMacRoman:
      for (size_t i = 0; i < inLength; ++i)
        outText.push_back(bytes[i] < 0x80 ? char16_t(bytes[i]) : kMacRomanHigh[bytes[i] - 0x80]);
      return true;
    case kEncodingISOLatin1:
      // Latin-1 byte values equal their code points, so widening each byte is the whole
      // conversion.
      for (size_t i = 0; i < inLength; ++i) outText.push_back(char16_t(bytes[i]));
      return true;
    case kEncodingASCII:
      for (size_t i = 0; i < inLength; ++i) {
        if (bytes[i] >= 0x80) {
          // Drops the characters already appended, so a rejected text does not leave its valid
          // beginning behind.
          outText.clear();
          return false;
        }
        outText.push_back(char16_t(bytes[i]));
      }
      return true;
    default:
      return false;
  }
}

bool EncodeNarrow(const std::u16string& inText, unsigned long inEncoding, std::string& outText) {
  outText.clear();
  switch (inEncoding) {
    case kEncodingUTF8:
      for (size_t i = 0; i < inText.size(); ++i) {
        char32_t code = inText[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < inText.size() && inText[i + 1] >= 0xDC00 &&
            inText[i + 1] <= 0xDFFF) {
          // Reverses the split in AppendUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
          // 0x1F600. The extra step of i skips the low half, which would otherwise be written
          // again as a "?".
          code = 0x10000 + ((code - 0xD800) << 10) + (inText[i + 1] - 0xDC00);
          ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
          // A surrogate without its partner has no valid UTF-8 form.
          outText.push_back('?');
          continue;
        }
        AppendUtf8(outText, code);
      }
      return true;
    case kEncodingMacRoman:
      // Works on single units, so a character held as a surrogate pair comes out as two question
      // marks.
      for (char16_t unit : inText) {
        if (unit < 0x80) {
          outText.push_back(static_cast<char>(unit));
          continue;
        }
        char byte = '?';
        for (int i = 0; i < 128; ++i) {
          if (kMacRomanHigh[i] == unit) {
            byte = static_cast<char>(0x80 + i);
            break;
          }
        }
        outText.push_back(byte);
      }
      return true;
    case kEncodingISOLatin1:
    case kEncodingASCII: {
      // The limit is exclusive: 0xE9 stays one byte in Latin-1 but becomes "?" in ASCII.
      const char16_t limit = inEncoding == kEncodingASCII ? 0x80 : 0x100;
      for (char16_t unit : inText) outText.push_back(unit < limit ? static_cast<char>(unit) : '?');
      return true;
    }
    default:
      return false;
  }
}

std::u16string WideToUtf16(const wchar_t* inText, size_t inLength) {
  std::u16string result;
  for (size_t i = 0; i < inLength; ++i) AppendUtf16(result, static_cast<char32_t>(inText[i]));
  return result;
}

}  // namespace Halvorn
