/*
 * Copies a path and swaps one kind of separator for the other throughout, leaving the caller's
 * text and its length unchanged.
 */
#include "System/PathSeparators.h"

#include <algorithm>

namespace Halvorn {

std::string WithSlashes(std::string_view inPath) {
  std::string path(inPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string WithBackslashes(std::string_view inPath) {
  std::string path(inPath);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

}  // namespace Halvorn
