#include "System/HostAssert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Halvorn {

void AssertFailed(const char* inCondition, const char* inFile, int inLine) {
  // Report the path from the layer's root, so the line reads the same wherever the tree was checked out.
  const char* path = std::strstr(inFile, "Tesmora/Sources/");
  std::fprintf(stderr, "%s:%d: Assertion failed: %s\n", path ? path : inFile, inLine, inCondition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace Halvorn
