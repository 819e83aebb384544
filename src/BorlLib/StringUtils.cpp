/*
 * Converts, compares, orders, splits and measures text, keeping no state between calls. Narrow and
 * wide overloads share templates where the work is the same: one compares ignoring case and also
 * serves the boolean parsing, the other gives the natural order behind three public functions. The
 * splitting functions append to the caller's list without clearing it. The two measuring functions
 * at the end take their widths from the given font, which must not be null.
 */
#include "BorlLib/StringUtils.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "System/NarrowString.h"
#include "System/WideString.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace BorlLib {

int StrToInt(const std::string& theString) { return std::atoi(theString.c_str()); }

int StrToInt(const std::wstring& theString) { return _wtoi(theString.c_str()); }

float StrToFloat(const std::string& theString) { return (float)std::atof(theString.c_str()); }

float StrToFloat(const std::wstring& theString) { return (float)_wtof(theString.c_str()); }

namespace {

// The C comparison stops at the first NUL, which would make "a\0b" equal "A". The texts are compared
// piece by piece between NULs instead; equal pieces end at the same place, so the lengths agree.
template <typename S, typename Compare>
bool EqualIgnoringCase(const S& theFirst, const S& theSecond, Compare theCompare) {
  // Texts of different length are never equal, and past this check an index valid in one text is
  // valid in the other.
  if (theFirst.size() != theSecond.size()) return false;
  size_t aStart = 0;
  for (;;) {
    if (theCompare(theFirst.c_str() + aStart, theSecond.c_str() + aStart) != 0) return false;
    // Searching the first text is enough, because the pieces just matched and so end at the same
    // index in both. For "a\0b" and "A\0B" the NUL is at 1, the next round compares "b" with "B"
    // from 2, and no further NUL means equal.
    const size_t aNul = theFirst.find(typename S::value_type(0), aStart);
    if (aNul == S::npos) return true;
    aStart = aNul + 1;
  }
}

}  // namespace

bool StrEquals(const std::string& theFirst, const std::string& theSecond, bool ignoreCase) {
  if (ignoreCase) return EqualIgnoringCase(theFirst, theSecond, stricmp);
  return theFirst == theSecond;
}

bool StrEquals(const std::string& theFirst, const char* theSecond, bool ignoreCase) {
  // A null pointer counts as an empty text, so it equals "" and nothing else.
  return StrEquals(theFirst, std::string(theSecond != nullptr ? theSecond : ""), ignoreCase);
}

bool StrEquals(const std::wstring& theFirst, const std::wstring& theSecond, bool ignoreCase) {
  if (ignoreCase) return EqualIgnoringCase(theFirst, theSecond, _wcsicmp);
  return theFirst == theSecond;
}

bool StrToBool(const std::string& theString) {
  return StrEquals(theString, "true", true) || theString == "1";
}

bool StrToBool(const std::wstring& theString) {
  return StrEquals(theString, L"true", true) || theString == L"1";
}

int StrToHex(const std::string& theString) {
  uint32_t aSum = 0;
  const size_t aLen = theString.size();
  for (size_t i = 0; i < aLen; ++i) {
    char c = theString[i];
    uint32_t aDigit = 0;
    if (c >= '0' && c <= '9')
      aDigit = c - '0';
    else if (c >= 'a' && c <= 'f')
      aDigit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      aDigit = c - 'A' + 10;
    // Digits are placed from the right: "1F" adds 1 << 4 and 15 << 0, giving 31. The mask keeps
    // the shift below the 32 bits of the sum, since a wider shift is undefined. Eight digits fill
    // the sum, so "FFFFFFFF" comes back as -1.
    aSum += aDigit << ((4 * (aLen - 1 - i)) & 31);
  }
  return (int)aSum;
}

int StrFindNoCase(const std::string& theString, const std::string& theFind) {
  if (theFind.empty()) return -1;
  const int aStart = Fayn::StrFindNoCase(theString.c_str(), theFind.c_str());
  // The helper gives the start of the match, turned here into its last character: "LL" in "hello"
  // starts at 2 and returns 2 + 2 - 1 = 3.
  return aStart < 0 ? -1 : aStart + static_cast<int>(theFind.size()) - 1;
}

namespace {

// Lowers the low eight bits of a character; the higher bits of a wide one do not take part in the
// ordering. The cast to unsigned char is needed because std::tolower is undefined for negative
// values other than EOF.
template <typename C>
unsigned char LowByte(C theChar) {
  return (unsigned char)std::tolower((unsigned char)((uint32_t)theChar & 0xFF));
}

// The conversion stops by itself at the first character that is not a digit, so the run need not
// be cut out first.
int RunValue(const std::string& theString, size_t thePos) { return std::atoi(theString.c_str() + thePos); }

int RunValue(const std::wstring& theString, size_t thePos) { return _wtoi(theString.c_str() + thePos); }

// Walks both texts together, comparing digit runs as numbers and other characters one by one.
// "file2" and "file10" agree up to the digits, then 2 < 10 puts "file2" first.
template <typename S>
bool NumericOrderLess(const S& theFirst, const S& theSecond) {
  size_t i = 0;
  size_t j = 0;
  while (i < theFirst.size() && j < theSecond.size()) {
    const unsigned char a = LowByte(theFirst[i]);
    const unsigned char b = LowByte(theSecond[j]);
    const bool aDigit = a >= '0' && a <= '9';
    const bool bDigit = b >= '0' && b <= '9';

    if (aDigit && bDigit) {
      const size_t aRunStart = i;
      const size_t bRunStart = j;
      // The index stops on the last digit of the run; the increments after the comparison step
      // past it. Runs of equal value may differ in length, as "01" and "1" do, which is why each
      // text has its own index.
      while (i + 1 < theFirst.size() && LowByte(theFirst[i + 1]) >= '0' && LowByte(theFirst[i + 1]) <= '9')
        ++i;
      while (j + 1 < theSecond.size() && LowByte(theSecond[j + 1]) >= '0' && LowByte(theSecond[j + 1]) <= '9')
        ++j;
      const int aNumber = RunValue(theFirst, aRunStart);
      const int bNumber = RunValue(theSecond, bRunStart);
      if (aNumber != bNumber) return aNumber < bNumber;
      ++i;
      ++j;
    } else if (!aDigit && !bDigit && a == b) {
      ++i;
      ++j;
    } else {
      // Compared as signed bytes, so values from 128 up are negative and order before all ASCII
      // characters.
      return (signed char)a < (signed char)b;
    }
  }
  // Reached when one text ran out without a difference: "file" orders before "file2", and "a1"
  // before "a01". Equal texts give false both ways, as sorting requires.
  return theFirst.size() < theSecond.size();
}

}  // namespace

bool StrCompareNumericOrderNoCase(const std::string& theFirst, const std::string& theSecond) {
  return NumericOrderLess(theFirst, theSecond);
}

bool WStrCompareNumericOrderNoCase(const std::wstring& theFirst, const std::wstring& theSecond) {
  return NumericOrderLess(theFirst, theSecond);
}

bool FaynStrCompareNumericOrderNoCase(const Fayn::FaynString& theFirst, const Fayn::FaynString& theSecond) {
  return NumericOrderLess(theFirst, theSecond);
}

bool RightClick(int theClickCount) { return theClickCount == -1 || theClickCount == -2; }

// Only the very first character is raised and every later one is lowered, also after a space:
// "hELLO wORLD" becomes "Hello world". Characters outside A to Z stay as they are.
std::string CapitalizeFirst(const std::string& theString) {
  std::string aResult = theString;
  for (size_t i = 0; i < aResult.size(); ++i) {
    char& c = aResult[i];
    if (i == 0 && c >= 'a' && c <= 'z')
      c = (char)(c - 'a' + 'A');
    else if (i != 0 && c >= 'A' && c <= 'Z')
      c = (char)(c - 'A' + 'a');
  }
  return aResult;
}

std::string ReplaceString(const std::string& theString, const std::string& theFind,
                          const std::string& theReplacement) {
  // An empty text is found at every position without moving the search on, so the loop would never
  // end.
  if (theFind.empty()) return theString;

  std::string aResult;
  size_t aPos = 0;
  for (;;) {
    size_t aFound = theString.find(theFind, aPos);
    if (aFound == std::string::npos) break;
    aResult.append(theString, aPos, aFound - aPos);
    aResult += theReplacement;
    // The search goes on behind the match in the source, never in the inserted text, so replacing
    // "a" with "aa" in "aba" ends with "aabaa".
    aPos = aFound + theFind.size();
  }
  aResult.append(theString, aPos, std::string::npos);
  return aResult;
}

void GetCommaSeparatedList(const std::string& theString, std::vector<std::string>& theList) {
  size_t aStart = 0;
  for (;;) {
    size_t aComma = theString.find(',', aStart);
    if (aComma == std::string::npos) break;
    theList.push_back(theString.substr(aStart, aComma - aStart));
    aStart = aComma + 1;
  }
  // The rest after the last comma is a piece even when empty: "a,,b," gives "a", "", "b" and "".
  theList.push_back(theString.substr(aStart));
}

bool BreakupString(const std::string& theString, char theDelimiter,
                   std::vector<std::pair<std::string, bool>>& theList, std::string* theJoined) {
  bool inside = false;
  size_t aStart = 0;
  std::string aJoined;
  for (size_t i = 0; i < theString.size(); ++i) {
    if (theString[i] != theDelimiter) continue;
    std::string aPiece = theString.substr(aStart, i - aStart);
    if (!aPiece.empty()) {
      theList.emplace_back(aPiece, inside);
      aJoined += aPiece;
    }
    // Toggled for empty pieces too, otherwise two adjacent delimiters would swap inside and
    // outside for the rest of the text.
    inside = !inside;
    aStart = i + 1;
  }

  // An unclosed delimiter is known only here, so the pieces found before it are already in the
  // caller's list.
  if (inside) return false;

  std::string aPiece = theString.substr(aStart);
  if (!aPiece.empty()) {
    theList.emplace_back(aPiece, inside);
    aJoined += aPiece;
  }
  if (theJoined != nullptr) *theJoined = aJoined;
  return true;
}

std::string StripFakeNewlines(const std::string& theString) {
  std::string aResult;
  for (size_t i = 0; i < theString.size(); ++i) {
    if (theString[i] == '\\' && i + 1 < theString.size() && theString[i + 1] == 'n') {
      ++i;
      continue;
    }
    aResult += theString[i];
  }
  return aResult;
}

void StringDimensions(const Fayn::FaynString& theString, Fayn::Font* theFont, int* theWidth, int* theHeight,
                      bool realNewlines) {
  *theWidth = 0;
  *theHeight = 0;
  const Fayn::FaynString aBreak = realNewlines ? Fayn::FaynString(L"\n") : Fayn::FaynString(L"\\n");
  std::vector<Fayn::FaynString> aLines;
  size_t aStart = 0;
  for (size_t aPos = theString.find(aBreak); aPos != Fayn::FaynString::npos;
       aPos = theString.find(aBreak, aStart)) {
    aLines.push_back(theString.substr(aStart, aPos - aStart));
    aStart = aPos + aBreak.size();
  }
  if (aStart < theString.size()) aLines.push_back(theString.substr(aStart));
  // Happens only for an empty text, which thus still measures one line high. A break at the very
  // end adds no line, while one in the middle can leave an empty line that counts.
  if (aLines.empty()) aLines.push_back(theString);
  *theHeight = theFont->GetHeight() * int(aLines.size());
  for (const Fayn::FaynString& aLine : aLines) *theWidth = std::max(*theWidth, theFont->StringWidth(aLine));
}

Fayn::FaynString TruncateStr(const Fayn::FaynString& theString, Fayn::Font* theFont, int theMaxWidth) {
  if (theFont->StringWidth(theString) <= theMaxWidth) return theString;
  int aWidth = theFont->StringWidth(L"...");
  Fayn::FaynString aResult;
  for (wchar_t c : theString) {
    const int aCharWidth = theFont->StringWidth(Fayn::FaynString(1, c));
    // The width starts with the dots already counted. With dots of 12, characters of 10 and a
    // maximum of 100, eight characters reach 92 and the ninth would make 102. Dots wider than the
    // maximum are still returned alone.
    if (aWidth + aCharWidth >= theMaxWidth) break;
    aWidth += aCharWidth;
    aResult += c;
  }
  return aResult + L"...";
}

}  // namespace BorlLib
