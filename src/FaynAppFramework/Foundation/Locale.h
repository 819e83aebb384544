// The process-wide locale name and a few locale-dependent text helpers.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

namespace Fayn {

extern std::string gLocaleString;  // "English_United States" until SetLocale replaces it

namespace Locale {

void SetLocale(const FaynString& theLocale);
// Decimal digits with "," between groups of three; a negative value gives the empty string.
FaynString CommaSeparate(int theValue);
std::string StringToUpper(const std::string& theString);
std::wstring StringToUpper(const std::wstring& theString);
std::string StringToLower(const std::string& theString);
std::wstring StringToLower(const std::wstring& theString);
bool isalnum(char theChar);
bool isalnum(wchar_t theChar);

}  // namespace Locale

}  // namespace Fayn
