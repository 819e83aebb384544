// The local time zone changed for the length of a scope (a TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3"),
// told to the C library at both ends so that the conversions in between see it.
#pragma once

#include "Support/ScopedEnv.h"

#include <ctime>

namespace TestSupport {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* theZone) : mZone("TZ", theZone) { tzset(); }
  ~ScopedTimeZone() {
    mZone.Restore();
    tzset();
  }

 private:
  ScopedEnv mZone;
};

}  // namespace TestSupport
