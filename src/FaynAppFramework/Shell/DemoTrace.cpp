/*
 * Reads the trace switch from the environment at the first call; unset, empty and "0" mean off.
 */
#include "FaynAppFramework/Shell/DemoTrace.h"

#include <cstdlib>
#include <cstring>

namespace Fayn {

bool DemoTraceOn() {
  static const bool sOn = [] {
    const char* aValue = std::getenv("PELLACORD_DEMO_TRACE");
    return aValue != nullptr && aValue[0] != 0 && std::strcmp(aValue, "0") != 0;
  }();
  return sOn;
}

}  // namespace Fayn
