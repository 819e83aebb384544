// The clock text of the helper library's timers.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

namespace BorlLib {

// Hundredths of a second as m:ss, or h:mm:ss with the hour part zero-padded (sign included) to
// theHourDigits characters. Minutes are not limited to 59 without hours.
Fayn::FaynString UpdateToTimeStr(int theHundredths, bool showHours, int theHourDigits);

}  // namespace BorlLib
