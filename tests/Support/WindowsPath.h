// The Windows form of a full POSIX name ("/tmp/a" becomes "C:\tmp\a"), as the program hands names to the
// platform layer.
#pragma once

#include <string>

namespace TestSupport {

inline std::string WindowsPathOf(const std::string& thePosixPath) {
  std::string aPath = "C:" + thePosixPath;
  for (char& c : aPath)
    if (c == '/') c = '\\';
  return aPath;
}

}  // namespace TestSupport
