// The patterns that animation mod files rename and match names with: "*" alone matches every name,
// "*X*" names holding X, "*X" names ending in X, "X*" names starting with X (all without regard to case),
// and a plain pattern the name itself. In a replacement a "*" at an end stands for the part of the name
// that the pattern's "*" on the same side covered.
#pragma once

#include <string>

namespace Fayn {

// Whether the pattern matches the name; a plain pattern only the exact name, case included.
bool WildcardMatches(const std::string& theName, const std::string& thePattern);
// The name renamed by the rule when the pattern matches it (a plain pattern without regard to case).
bool WildcardReplace(const std::string& theName, const std::string& thePattern,
                     const std::string& theReplacement, std::string& theResult);
// The replacement for the region [theStart, theEnd) of the name the pattern matched.
std::string WildcardExpand(const std::string& theName, size_t theStart, size_t theEnd,
                           const std::string& theReplacement);

}  // namespace Fayn
