// Conversions between narrow, wide and UTF-8 text, case mapping and trimming.
#include "FaynAppFramework/Foundation/Common.h"

#include "System/HostText.h"

#include <unicode/uchar.h>

#include <cstdint>

namespace Fayn {

// Maps each byte to the character of the same number, without decoding UTF-8. The cast through
// unsigned char keeps byte 0xE9 at 0xE9 where char is signed, instead of extending the sign.
std::wstring StringToWString(const std::string& theString) {
  std::wstring aResult;
  aResult.reserve(theString.size());
  for (char c : theString) aResult += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return aResult;
}

// Keeps the low 8 bits of each character, so 0x0141 becomes 0x41. Pass allNarrow to learn whether
// anything was lost: it ends false if some character was 256 or more, and true for empty text.
std::string WStringToString(const std::wstring& theString, bool* allNarrow) {
  if (allNarrow != nullptr) *allNarrow = true;
  std::string aResult;
  aResult.reserve(theString.size());
  for (wchar_t c : theString) {
    if (allNarrow != nullptr && static_cast<uint32_t>(c) >= 256) *allNarrow = false;
    aResult += static_cast<char>(static_cast<uint32_t>(c) & 0xFF);
  }
  return aResult;
}

// In this group of wrappers, conversions between narrow and wide use the byte mapping above; those
// that stay within one width return the text unchanged.
FaynString StringToFaynString(const std::string& theString) { return StringToWString(theString); }
std::string FaynStringToString(const FaynString& theString) { return WStringToString(theString); }
FaynString WStringToFaynString(const std::wstring& theString) { return theString; }
std::wstring FaynStringToWString(const FaynString& theString) { return theString; }
FaynString ToFaynString(const std::string& theString) { return StringToWString(theString); }
FaynString ToFaynString(const std::wstring& theString) { return theString; }
std::wstring ToWString(const std::string& theString) { return StringToWString(theString); }
std::wstring ToWString(const std::wstring& theString) { return theString; }
std::string ToString(const std::wstring& theString) { return WStringToString(theString); }
std::string ToString(const std::string& theString) { return theString; }

// Decodes one character and returns the number of bytes used. Empty, truncated or malformed input
// returns 0 and leaves both *theBuffer and *theChar untouched, so a caller must not loop on 0.
int GetNextUTF8CharFromStream(const char** theBuffer, int theLen, wchar_t* theChar) {
  static const uint16_t kMasks[5] = {0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

  if (theLen <= 0) return 0;
  const unsigned char* aStart = reinterpret_cast<const unsigned char*>(*theBuffer);
  const unsigned char aLead = aStart[0];
  if (aLead < 0x80) {
    *theChar = static_cast<wchar_t>(aLead);
    *theBuffer += 1;
    return 1;
  }
  // Bytes 0x80 to 0xBF can only continue a sequence, never begin one.
  if (aLead < 0xC0) return 0;

  int aLen = -1;
  for (int i = 0; i < 5; i++) {
    // Matches when the bits under the mask are all ones except the lowest. Lead 0xE2 fails the
    // first two masks, then 0xE2 & 0xF0 equals 0xE0, so aLen is 2, the number of continuation
    // bytes to follow.
    if ((aLead & kMasks[i]) == (kMasks[i] & (kMasks[i] << 1))) {
      aLen = i;
      break;
    }
  }
  if (aLen < 1) return 0;

  // Drops the length bits from the lead, then each following byte adds six bits: E2 82 AC goes
  // 0x2, 0x82, 0x20AC.
  uint32_t aValue = aLead & static_cast<uint32_t>(~kMasks[aLen] & 0xFF);
  int aUsed = 1;
  for (int i = 0; i < aLen; i++) {
    if (aUsed >= theLen) return 0;
    const unsigned char aByte = aStart[aUsed++];
    if ((aByte & 0xC0) != 0x80) return 0;
    aValue = (aValue << 6) | (aByte & 0x3F);
  }

  const unsigned char aSecond = aStart[1];
  // Refuses overlong forms, whose value would fit in a shorter sequence. C0 AF, for example, would
  // otherwise decode to 0x2F, a plain slash, giving one character two spellings.
  switch (aLen) {
    case 1:
      if ((aLead & 0x3E) == 0) return 0;
      break;
    case 2:
      if ((aLead & 0x1F) == 0 && (aSecond & 0x20) == 0) return 0;
      break;
    case 3:
      if ((aLead & 0x0F) == 0 && (aSecond & 0x30) == 0) return 0;
      break;
    case 4:
      if ((aLead & 0x07) == 0 && (aSecond & 0x38) == 0) return 0;
      break;
  }
  // Surrogate halves are not characters in UTF-8, and 0xFFFE and 0xFFFF are noncharacters.
  if ((aValue >= 0xD800 && aValue <= 0xDFFF) || aValue == 0xFFFE || aValue == 0xFFFF) return 0;

  *theChar = static_cast<wchar_t>(aValue);
  *theBuffer += aUsed;
  return aUsed;
}

std::wstring UTF8StringToWString(const std::string& theUTF8String) {
  // Sized for the worst case (one character per byte) and trimmed at the end; runs of ASCII, most of
  // any text, are copied without the decoder.
  std::wstring aResult(theUTF8String.size(), L'\0');
  wchar_t* const aFirst = aResult.data();
  wchar_t* anOut = aFirst;
  const char* aCursor = theUTF8String.data();
  int aLeft = static_cast<int>(theUTF8String.size());
  while (aLeft > 0) {
    if (static_cast<unsigned char>(*aCursor) < 0x80) {
      *anOut++ = static_cast<wchar_t>(*aCursor++);
      aLeft--;
      continue;
    }
    wchar_t aChar = 0;
    const int aUsed = GetNextUTF8CharFromStream(&aCursor, aLeft, &aChar);
    // The decoder did not advance, so going on would loop forever. The text decoded before the bad
    // sequence is kept and the rest is dropped.
    if (aUsed == 0) break;
    *anOut++ = aChar;
    aLeft -= aUsed;
  }
  aResult.resize(static_cast<size_t>(anOut - aFirst));
  return aResult;
}

void AppendUTF8Char(std::string& theBytes, wchar_t theChar) {
  uint32_t aValue = static_cast<uint32_t>(theChar);
  // The decoder above refuses these two values, so the replacement character is written in their
  // place and the output can be read back.
  if (aValue == 0xFFFE || aValue == 0xFFFF) aValue = 0xFFFD;
  Halvorn::AppendUtf8(theBytes, static_cast<char32_t>(aValue));
}

std::string WStringToUTF8String(const std::wstring& theString) {
  std::string aResult;
  aResult.reserve(theString.size());
  for (wchar_t c : theString) {
    // Values past the last Unicode code point are left out of the result; the unsigned cast puts
    // negative wchar_t values in that group too.
    if (static_cast<uint32_t>(c) <= 0x10FFFF) AppendUTF8Char(aResult, c);
  }
  return aResult;
}

// Narrow case mapping is the C locale's: only ASCII letters change, whatever the byte's sign.
static char AsciiUpper(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<char>(u - 'a' + 'A') : c;
}

static char AsciiLower(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<char>(u - 'A' + 'a') : c;
}

static bool AsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Wide case mapping goes through ICU so it does not depend on the process locale.
static wchar_t WideUpper(wchar_t c) {
  const uint32_t u = static_cast<uint32_t>(c);
  // Values outside the Unicode range are passed through unchanged and never reach ICU.
  if (u > 0x10FFFF) return c;
  return static_cast<wchar_t>(u_toupper(static_cast<UChar32>(u)));
}

static wchar_t WideLower(wchar_t c) {
  const uint32_t u = static_cast<uint32_t>(c);
  if (u > 0x10FFFF) return c;
  return static_cast<wchar_t>(u_tolower(static_cast<UChar32>(u)));
}

static bool WideSpace(wchar_t c) {
  const uint32_t u = static_cast<uint32_t>(c);
  if (u > 0x10FFFF) return false;
  // ICU's whitespace test leaves out no-break spaces, so the wide Trim keeps a 0x00A0 at either
  // end.
  return u_isWhitespace(static_cast<UChar32>(u));
}

std::string StringToUpper(const std::string& theString) {
  std::string aResult(theString);
  for (char& c : aResult) c = AsciiUpper(c);
  return aResult;
}

std::string StringToLower(const std::string& theString) {
  std::string aResult(theString);
  for (char& c : aResult) c = AsciiLower(c);
  return aResult;
}

// Maps one character to one character, so the length never changes, even where full Unicode casing
// would expand a letter.
std::wstring StringToUpper(const std::wstring& theString) {
  std::wstring aResult(theString);
  for (wchar_t& c : aResult) c = WideUpper(c);
  return aResult;
}

// Changes only A to Z, unlike the wide Lower below, which maps through ICU: an accented capital
// such as 0x00C9 stays as it is here but becomes 0x00E9 there.
std::wstring StringToLower(const std::wstring& theString) {
  std::wstring aResult(theString);
  for (wchar_t& c : aResult) {
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
  }
  return aResult;
}

std::string Upper(const std::string& theString) { return StringToUpper(theString); }
std::string Lower(const std::string& theString) { return StringToLower(theString); }
std::wstring Upper(const std::wstring& theString) { return StringToUpper(theString); }

std::wstring Lower(const std::wstring& theString) {
  std::wstring aResult(theString);
  for (wchar_t& c : aResult) c = WideLower(c);
  return aResult;
}

std::string Trim(const std::string& theString) {
  size_t aStart = 0;
  size_t anEnd = theString.size();
  while (aStart < anEnd && AsciiSpace(theString[aStart])) aStart++;
  while (anEnd > aStart && AsciiSpace(theString[anEnd - 1])) anEnd--;
  // For text that is all whitespace the first loop brings aStart up to anEnd, so the result is
  // empty.
  return theString.substr(aStart, anEnd - aStart);
}

std::wstring Trim(const std::wstring& theString) {
  size_t aStart = 0;
  size_t anEnd = theString.size();
  while (aStart < anEnd && WideSpace(theString[aStart])) aStart++;
  while (anEnd > aStart && WideSpace(theString[anEnd - 1])) anEnd--;
  return theString.substr(aStart, anEnd - aStart);
}

}  // namespace Fayn
