// Number parsing, case-insensitive search and the "%name%" substitution.
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>

namespace Fayn {

namespace {

// Reads a whole string as an integer, with an optional leading minus. A character that does not
// fit, including a space or a plus sign, makes it return false with 0 stored, so a partial value
// never gets out.
template <typename C>
bool ParseInt(const std::basic_string<C>& theString, int* theIntVal) {
  *theIntVal = 0;
  if (theString.empty()) return false;

  uint32_t aBase = 10;
  uint32_t aValue = 0;  // unsigned so that overlong input wraps instead of overflowing
  size_t i = 0;
  const bool isNeg = theString[0] == '-';
  if (isNeg) i = 1;

  for (; i < theString.size(); i++) {
    const uint32_t c = static_cast<uint32_t>(theString[i]);
    if (aBase == 10 && c >= '0' && c <= '9') {
      aValue = aValue * 10 + (c - '0');
    } else if (aBase == 16 && c >= '0' && c <= '9') {
      aValue = aValue * 16 + (c - '0');
    } else if (aBase == 16 && c >= 'A' && c <= 'F') {
      aValue = aValue * 16 + (c - 'A' + 10);
    } else if (aBase == 16 && c >= 'a' && c <= 'f') {
      aValue = aValue * 16 + (c - 'a' + 10);
    } else if ((c == 'x' || c == 'X') && i == 1 && aValue == 0) {
      aBase = 16;
    } else {
      *theIntVal = 0;
      return false;
    }
  }

  // Negating as unsigned also handles the lowest int, whose positive counterpart does not fit in
  // an int.
  if (isNeg) aValue = 0u - aValue;
  *theIntVal = static_cast<int>(aValue);
  return true;
}

template <typename C>
bool ParseDouble(const std::basic_string<C>& theString, double* theDoubleVal) {
  *theDoubleVal = 0.0;
  if (theString.empty()) return false;

  size_t i = 0;
  const bool isNeg = theString[0] == '-';
  if (isNeg) i = 1;

  double aValue = 0.0;
  bool inFraction = false;
  double aMult = 0.1;
  for (; i < theString.size(); i++) {
    const uint32_t c = static_cast<uint32_t>(theString[i]);
    if (c == '.' && !inFraction) {
      inFraction = true;
    } else if (c >= '0' && c <= '9') {
      if (inFraction) {
        // aMult is the weight of the next decimal place: "12.5" reaches 12, then adds 5 * 0.1 to
        // give 12.5.
        aValue += (c - '0') * aMult;
        aMult /= 10.0;
      } else {
        aValue = aValue * 10.0 + (c - '0');
      }
    } else {
      *theDoubleVal = 0.0;
      return false;
    }
  }
  *theDoubleVal = isNeg ? -aValue : aValue;
  return true;
}

int LowerByte(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? u - 'A' + 'a' : u;
}

}  // namespace

bool StringToInt(const std::string theString, int* theIntVal) { return ParseInt(theString, theIntVal); }
bool StringToInt(const std::wstring theString, int* theIntVal) { return ParseInt(theString, theIntVal); }

bool StringToDouble(const std::string theString, double* theDoubleVal) {
  return ParseDouble(theString, theDoubleVal);
}

bool StringToDouble(const std::wstring theString, double* theDoubleVal) {
  return ParseDouble(theString, theDoubleVal);
}

// Returns the index of the first match, or -1: "LL" in "Hello" gives 2. An empty theFind matches
// at 0, except in an empty theStr, where the loop never runs.
int StrFindNoCase(const char* theStr, const char* theFind) {
  for (int aStart = 0; theStr[aStart] != 0; aStart++) {
    int i = 0;
    while (theFind[i] != 0 && theStr[aStart + i] != 0 &&
           LowerByte(theStr[aStart + i]) == LowerByte(theFind[i]))
      i++;
    if (theFind[i] == 0) return aStart;
  }
  return -1;
}

// Compares at most maxLength characters, so a longer prefix still matches if that many agree; a
// maxLength of 0 is always true.
bool StrPrefixNoCase(const char* theStr, const char* thePrefix, int maxLength) {
  for (int i = 0; i < maxLength; i++) {
    // The prefix's end is tested first so that two strings of equal length match.
    if (thePrefix[i] == 0) return true;
    if (theStr[i] == 0) return false;
    if (LowerByte(theStr[i]) != LowerByte(thePrefix[i])) return false;
  }
  return true;
}

// A value that brings back its own token would expand forever; past this many substitutions the text is
// returned as it stands.
static const int kMaxSubstitutions = 1000;

// Replaces the leftmost "%name%" and searches again from the beginning, so a value may itself hold
// tokens. With x mapped to "%y%" and y to "1", "a%x%" becomes "a%y%" and then "a1". Unknown names
// are replaced by nothing, and a percent sign without a partner stays.
std::string Evaluate(const std::string& theString, const std::map<std::string, std::string>& theValues) {
  std::string aResult(theString);
  for (int aPass = 0; aPass < kMaxSubstitutions; aPass++) {
    const size_t aFirst = aResult.find('%');
    if (aFirst == std::string::npos) break;
    const size_t aSecond = aResult.find('%', aFirst + 1);
    if (aSecond == std::string::npos) break;
    const std::string aName = aResult.substr(aFirst + 1, aSecond - aFirst - 1);
    auto anItr = theValues.find(aName);
    const std::string aValue = anItr != theValues.end() ? anItr->second : std::string();
    aResult.replace(aFirst, aSecond - aFirst + 1, aValue);
  }
  return aResult;
}

}  // namespace Fayn
