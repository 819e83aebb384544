// The helper library's text and number helpers: parsing of attribute values, case-insensitive equality
// and search, splitting and replacing, and a natural ("file2 before file10") ordering.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

namespace Fayn {
class Font;
}  // namespace Fayn

#include <string>
#include <utility>
#include <vector>

namespace BorlLib {

// atoi / _wtoi: leading white space, an optional sign, decimal digits; 0 when there are none.
int StrToInt(const std::string& theString);
int StrToInt(const std::wstring& theString);
float StrToFloat(const std::string& theString);
float StrToFloat(const std::wstring& theString);

bool StrEquals(const std::string& theFirst, const std::string& theSecond, bool ignoreCase);
bool StrEquals(const std::string& theFirst, const char* theSecond, bool ignoreCase);
bool StrEquals(const std::wstring& theFirst, const std::wstring& theSecond, bool ignoreCase);

// True for "true" or "1" in any letter case.
bool StrToBool(const std::string& theString);
bool StrToBool(const std::wstring& theString);

// Hexadecimal digits without prefix or sign; a character that is not a digit counts as 0, and only the
// last eight digits place correctly.
int StrToHex(const std::string& theString);

// Index of the last character of the first case-insensitive match, or -1 (also for empty texts).
int StrFindNoCase(const std::string& theString, const std::string& theFind);

// Natural order, ignoring case: true when theFirst orders before theSecond.
bool StrCompareNumericOrderNoCase(const std::string& theFirst, const std::string& theSecond);
bool WStrCompareNumericOrderNoCase(const std::wstring& theFirst, const std::wstring& theSecond);
bool FaynStrCompareNumericOrderNoCase(const Fayn::FaynString& theFirst, const Fayn::FaynString& theSecond);

// The right-button clicks of the widget toolkit's mouse events.
bool RightClick(int theClickCount);

std::string CapitalizeFirst(const std::string& theString);
// Every occurrence, left to right without overlaps; an empty find text leaves the text as it is.
std::string ReplaceString(const std::string& theString, const std::string& theFind,
                          const std::string& theReplacement);
// Appends every piece between commas (untrimmed); an empty text appends one empty piece.
void GetCommaSeparatedList(const std::string& theString, std::vector<std::string>& theList);
// Splits at theDelimiter, which toggles between outside and inside; each non-empty piece comes with
// whether it lay inside a delimiter pair. False (last piece and theJoined untouched) for an odd count.
bool BreakupString(const std::string& theString, char theDelimiter,
                   std::vector<std::pair<std::string, bool>>& theList, std::string* theJoined);
// Removes every two-character sequence backslash, n.
std::string StripFakeNewlines(const std::string& theString);

// The widest line and the font height times the number of lines; lines end at line feeds, or at the
// two-character sequence backslash, n when realNewlines is false.
void StringDimensions(const Fayn::FaynString& theString, Fayn::Font* theFont, int* theWidth, int* theHeight,
                      bool realNewlines);
// The text when it fits; otherwise as many leading characters as fit before "...", then "...".
Fayn::FaynString TruncateStr(const Fayn::FaynString& theString, Fayn::Font* theFont, int theMaxWidth);

}  // namespace BorlLib
