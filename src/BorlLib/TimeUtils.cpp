/*
 * Turns a signed count of hundredths of a second into clock text, dropping the fraction below a
 * full second.
 */
#include "BorlLib/TimeUtils.h"

#include <string>

namespace BorlLib {

namespace {

Fayn::FaynString TwoDigits(long long theValue) {
  return (theValue > 9 ? L"" : L"0") + std::to_wstring(theValue);
}

}  // namespace

Fayn::FaynString UpdateToTimeStr(int theHundredths, bool showHours, int theHourDigits) {
  // Widened before the sign is removed, because the smallest int has no positive counterpart of
  // its own type.
  long long aValue = theHundredths;
  const Fayn::FaynString aSign = aValue < 0 ? L"-" : L"";
  if (aValue < 0) aValue = -aValue;

  const long long aSeconds = (aValue / 100) % 60;
  long long aMinutes = aValue / 6000;

  // For 366100 this gives "61:01"; with hours and two hour digits the same value gives "01:01:01".
  if (!showHours) return aSign + std::to_wstring(aMinutes) + L":" + TwoDigits(aSeconds);

  const long long anHours = aMinutes / 60;
  aMinutes %= 60;
  Fayn::FaynString aHourText = aSign + std::to_wstring(anHours);
  if (theHourDigits > (int)aHourText.size())
    aHourText.insert(0, (size_t)theHourDigits - aHourText.size(), L'0');
  return aHourText + L":" + TwoDigits(aMinutes) + L":" + TwoDigits(aSeconds);
}

}  // namespace BorlLib
