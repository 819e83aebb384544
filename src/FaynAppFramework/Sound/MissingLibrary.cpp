/*
 * Reports a missing library in a message box and on standard error, then exits, so callers need no
 * path for carrying on.
 */
#include "FaynAppFramework/Sound/MissingLibrary.h"

#include <cstdio>
#include <cstdlib>

#include "Module/HostStubs.h"

namespace Fayn {

void ExitForMissingLibrary(const char* theText) {
  MessageBoxA(nullptr, theText, "Error", MB_ICONERROR);
  std::fprintf(stderr, "Error: %s\n", theText);
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace Fayn
