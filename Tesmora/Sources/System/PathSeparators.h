// The one place where Windows-style separators meet host ones: names from data and game code use
// backslashes, the host wants slashes, and paths handed back to game code use backslashes again.
#pragma once

#include <string>
#include <string_view>

namespace Halvorn {

// The path with every backslash turned into a slash.
std::string WithSlashes(std::string_view inPath);

// The path with every slash turned into a backslash.
std::string WithBackslashes(std::string_view inPath);

}  // namespace Halvorn
