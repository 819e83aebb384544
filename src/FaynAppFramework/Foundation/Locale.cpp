/*
 * Stores the locale name and offers number and case helpers that do not consult it. SetLocale only
 * replaces the string, so the comma grouping and the character tests stay the same under every
 * name.
 */
#include "FaynAppFramework/Foundation/Locale.h"

#include <unicode/uchar.h>

#include <cstdint>

namespace Fayn {

std::string gLocaleString = "English_United States";

namespace Locale {

void SetLocale(const FaynString& theLocale) { gLocaleString = WStringToString(theLocale); }

FaynString CommaSeparate(int theValue) {
  if (theValue == 0) return L"0";
  FaynString aResult;
  int aDigits = 0;
  while (theValue > 0) {
    // Digits go in from the right, so a comma is due before the 4th, 7th and 10th: 1234567 passes
    // through "567" and "4,567" to "1,234,567".
    if (aDigits != 0 && aDigits % 3 == 0) aResult.insert(aResult.begin(), L',');
    aResult.insert(aResult.begin(), static_cast<wchar_t>(L'0' + theValue % 10));
    theValue /= 10;
    aDigits++;
  }
  return aResult;
}

// These map like the framework's own case functions, independent of the process locale.
std::string StringToUpper(const std::string& theString) { return Fayn::StringToUpper(theString); }
std::wstring StringToUpper(const std::wstring& theString) { return Fayn::Upper(theString); }
std::string StringToLower(const std::string& theString) { return Fayn::StringToLower(theString); }
std::wstring StringToLower(const std::wstring& theString) { return Fayn::Lower(theString); }

// Only ASCII letters and digits count, so the bytes of a multi-byte UTF-8 character give false.
bool isalnum(char theChar) {
  const unsigned char c = static_cast<unsigned char>(theChar);
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isalnum(wchar_t theChar) {
  const uint32_t c = static_cast<uint32_t>(theChar);
  // The range test comes first, so ICU is asked only about values within Unicode.
  return c <= 0x10FFFF && u_isalnum(static_cast<UChar32>(c));
}

}  // namespace Locale

}  // namespace Fayn
