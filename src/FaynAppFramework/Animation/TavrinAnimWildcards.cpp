/*
 * Matches names against star patterns and rewrites them by finding the region of the name that the
 * pattern's literal part covers. Both matching and replacing go through one region finder, and the
 * expander then joins the text before or after that region with the replacement's literal. Plain
 * patterns bypass the region finder and compare whole names.
 */
#include "FaynAppFramework/Animation/TavrinAnimWildcards.h"

#include <strings.h>

namespace Fayn {

namespace {

bool StarFirst(const std::string& theText) { return !theText.empty() && theText.front() == '*'; }
bool StarLast(const std::string& theText) { return !theText.empty() && theText.back() == '*'; }

// The pattern without the "*" at its ends.
std::string Literal(const std::string& thePattern) {
  // A lone star counts as both first and last, so the code below would take start 1 and end 0, and
  // the unsigned length would wrap.
  if (thePattern == "*") return std::string();
  const size_t aStart = StarFirst(thePattern) ? 1 : 0;
  const size_t anEnd = thePattern.size() - (StarLast(thePattern) ? 1 : 0);
  return thePattern.substr(aStart, anEnd - aStart);
}

bool EqualNoCase(const std::string& theName, size_t theAt, const std::string& theLiteral) {
  return strncasecmp(theName.c_str() + theAt, theLiteral.c_str(), theLiteral.size()) == 0;
}

// Where a pattern with a "*" at an end matches the name: [theStart, theEnd); false when it does not.
bool MatchedRegion(const std::string& theName, const std::string& thePattern, size_t& theStart,
                   size_t& theEnd) {
  const std::string aLiteral = Literal(thePattern);
  if (thePattern == "*") {
    theStart = 0;
    theEnd = theName.size();
    return true;
  }
  // Keeps the unsigned subtraction for a leading star from wrapping, and the comparison inside the
  // name.
  if (theName.size() < aLiteral.size()) return false;
  if (StarFirst(thePattern) && StarLast(thePattern)) {
    // The leftmost occurrence wins: "*arm*" on "Left_ARM_arm" gives [5, 8).
    for (size_t anAt = 0; anAt + aLiteral.size() <= theName.size(); ++anAt) {
      if (!EqualNoCase(theName, anAt, aLiteral)) continue;
      theStart = anAt;
      theEnd = anAt + aLiteral.size();
      return true;
    }
    return false;
  }
  const size_t anAt = StarFirst(thePattern) ? theName.size() - aLiteral.size() : 0;
  if (!EqualNoCase(theName, anAt, aLiteral)) return false;
  theStart = anAt;
  theEnd = anAt + aLiteral.size();
  return true;
}

}  // namespace

bool WildcardMatches(const std::string& theName, const std::string& thePattern) {
  if (thePattern.empty()) return false;
  if (!StarFirst(thePattern) && !StarLast(thePattern)) return theName == thePattern;
  size_t aStart = 0;
  size_t anEnd = 0;
  return MatchedRegion(theName, thePattern, aStart, anEnd);
}

bool WildcardReplace(const std::string& theName, const std::string& thePattern,
                     const std::string& theReplacement, std::string& theResult) {
  if (thePattern.empty()) return false;
  if (!StarFirst(thePattern) && !StarLast(thePattern)) {
    // strcasecmp stops at a null character, so the sizes must agree too.
    if (strcasecmp(theName.c_str(), thePattern.c_str()) != 0 || theName.size() != thePattern.size())
      return false;
    if (theReplacement.empty())
      theResult.clear();
    else if (StarFirst(theReplacement))
      theResult = theName + theReplacement.substr(1);
    else if (StarLast(theReplacement))
      theResult = theReplacement.substr(0, theReplacement.size() - 1) + theName;
    else
      theResult = theReplacement;
    return true;
  }
  size_t aStart = 0;
  size_t anEnd = 0;
  // On a failed match theResult keeps its old value.
  if (!MatchedRegion(theName, thePattern, aStart, anEnd)) return false;
  theResult = WildcardExpand(theName, aStart, anEnd, theReplacement);
  return true;
}

std::string WildcardExpand(const std::string& theName, size_t theStart, size_t theEnd,
                           const std::string& theReplacement) {
  // An empty replacement empties the whole name, whereas "*" removes just the matched region:
  // "arm_old" under "*_old" becomes "arm".
  if (theReplacement.empty()) return std::string();
  const std::string aBefore = theName.substr(0, theStart);
  const std::string anAfter = theName.substr(theEnd);
  if (theReplacement == "*") return aBefore + anAfter;
  const std::string aLiteral = Literal(theReplacement);
  // With "left_arm_01" matched by "*arm*", "*leg*" gives "left_leg_01", "*leg" gives "left_leg"
  // and "leg*" gives "leg_01".
  if (StarFirst(theReplacement) && StarLast(theReplacement)) return aBefore + aLiteral + anAfter;
  if (StarFirst(theReplacement)) return aBefore + aLiteral;
  if (StarLast(theReplacement)) return aLiteral + anAfter;
  return theReplacement;
}

}  // namespace Fayn
