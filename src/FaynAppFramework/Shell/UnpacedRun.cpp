#include "FaynAppFramework/Shell/UnpacedRun.h"

#include <cerrno>
#include <cstdlib>

namespace Fayn {

int ParseUnpacedDrawPeriod(const char* theValue) {
  if (theValue == nullptr || *theValue < '0' || *theValue > '9') return 0;
  char* anEnd = nullptr;
  errno = 0;
  const long aPeriod = std::strtol(theValue, &anEnd, 10);
  // A period past a few thousand updates would never draw a frame a check could see.
  constexpr long kMaxPeriod = 100000;
  if (errno != 0 || *anEnd != '\0' || aPeriod < 1 || aPeriod > kMaxPeriod) return 0;
  return static_cast<int>(aPeriod);
}

int UnpacedDrawPeriod() {
  static const int sPeriod = ParseUnpacedDrawPeriod(std::getenv("PELLACORD_UNPACED"));
  return sPeriod;
}

}  // namespace Fayn
