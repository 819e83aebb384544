/*
 * Finds an element's attributes and turns their text into numbers and flags. The numeric readers
 * skip leading blanks, take the longest numeric start and ignore the rest, so "12px" reads as 12.
 * Text without a number gives 0, except in LevelAttrToLeadingInt, which reports it. They also
 * differ on overflow: LevelAttrToInt wraps, the others stop at the end of their range.
 */
#include "Corvane/Levels/LevelAttributes.h"

#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdlib>

namespace Fayn {

namespace {

bool IsSpaceChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Names match without regard to case, and the first match wins. On a miss theValue is untouched,
// so a reused string still holds the previous attribute's text.
bool GetAttribute(XMLElement& theElement, FaynString theName, FaynString& theValue) {
  for (const auto& [aName, aValue] : theElement.mAttributes) {
    if (BorlLib::StrEquals(aName, theName, true)) {
      theValue = aValue;
      return true;
    }
  }
  return false;
}

int LevelAttrToInt(const FaynString& theValue) { return LevelAttrToInt(ToString(theValue)); }

int LevelAttrToInt(const std::string& aText) {
  size_t i = 0;
  while (i < aText.size() && IsSpaceChar(aText[i])) ++i;
  bool isNegative = false;
  if (i < aText.size() && (aText[i] == '-' || aText[i] == '+')) isNegative = aText[i++] == '-';
  // Unsigned arithmetic makes overflow wrap instead of being undefined: "4294967297" gives 1.
  uint32_t aValue = 0;
  for (; i < aText.size() && IsDigitChar(aText[i]); ++i) aValue = aValue * 10u + uint32_t(aText[i] - '0');
  return int32_t(isNegative ? 0u - aValue : aValue);
}

// Without a digit after the optional sign it returns false and leaves theResult alone.
bool LevelAttrToLeadingInt(const FaynString& theValue, int32_t& theResult) {
  const std::string aText = ToString(theValue);
  size_t i = 0;
  while (i < aText.size() && IsSpaceChar(aText[i])) ++i;
  bool isNegative = false;
  if (i < aText.size() && (aText[i] == '-' || aText[i] == '+')) isNegative = aText[i++] == '-';
  if (i >= aText.size() || !IsDigitChar(aText[i])) return false;
  // Past the 32-bit range the value stays at its end; the magnitude never grows beyond that.
  constexpr int64_t kLimit = int64_t(INT32_MAX) + 1;
  // The cap is the magnitude of INT32_MIN, so "-2147483648" is exact while "2147483648" ends as
  // 2147483647.
  int64_t aValue = 0;
  for (; i < aText.size() && IsDigitChar(aText[i]); ++i)
    aValue = std::min<int64_t>(aValue * 10 + (aText[i] - '0'), kLimit);
  theResult =
      int32_t(isNegative ? std::max<int64_t>(-aValue, INT32_MIN) : std::min<int64_t>(aValue, INT32_MAX));
  return true;
}

// The number is delimited by hand before strtod sees it, which keeps out the hex, infinity and NaN
// forms strtod accepts: "0x10" gives 0.
double LevelAttrToDouble(const FaynString& theValue) {
  const std::string aText = ToString(theValue);
  size_t i = 0;
  while (i < aText.size() && IsSpaceChar(aText[i])) ++i;
  const size_t aStart = i;
  if (i < aText.size() && (aText[i] == '-' || aText[i] == '+')) ++i;
  // Digits on both sides of the point count together, so ".5" and "5." are numbers and "." is not.
  size_t aDigits = 0;
  for (; i < aText.size() && IsDigitChar(aText[i]); ++i) ++aDigits;
  if (i < aText.size() && aText[i] == '.')
    for (++i; i < aText.size() && IsDigitChar(aText[i]); ++i) ++aDigits;
  if (aDigits == 0) return 0.0;
  size_t anEnd = i;
  // An exponent counts only with a digit in it: "2e3" is 2000, "2e+" is 2.
  if (i < aText.size() && (aText[i] == 'e' || aText[i] == 'E')) {
    size_t j = i + 1;
    if (j < aText.size() && (aText[j] == '-' || aText[j] == '+')) ++j;
    if (j < aText.size() && IsDigitChar(aText[j])) {
      while (j < aText.size() && IsDigitChar(aText[j])) ++j;
      anEnd = j;
    }
  }
  const double aValue = std::strtod(aText.substr(aStart, anEnd - aStart).c_str(), nullptr);
  // Overflow in strtod gives infinity, which becomes the largest finite double.
  if (aValue > DBL_MAX) return DBL_MAX;
  if (aValue < -DBL_MAX) return -DBL_MAX;
  return aValue;
}

// The clamp comes before the cast, as converting a double outside float's range is undefined.
float LevelAttrToFloat(const FaynString& theValue) {
  const double aValue = LevelAttrToDouble(theValue);
  if (aValue > FLT_MAX) return FLT_MAX;
  if (aValue < -FLT_MAX) return -FLT_MAX;
  return float(aValue);
}

bool LevelAttrToBool(const FaynString& theValue) { return BorlLib::StrToBool(theValue); }

}  // namespace Fayn
