/*
 * Keeps localised texts in two separate tables, one keyed by number and one by upper-cased name,
 * and expands tokens that refer to them. The name overloads pass the key through StringToUpper, so
 * lookups ignore case; a key put into mNameStrings in another form would not be found. Evaluate
 * draws on both tables through GetString and rescans what it inserts, so one text may refer to
 * another.
 */
#include "FaynAppFramework/Foundation/TavrinLoc.h"

namespace Fayn {

FaynString TavrinLoc::GetString(int theId, const FaynString& theDefault) const {
  auto anItr = mIdStrings.find(theId);
  return anItr != mIdStrings.end() ? anItr->second : theDefault;
}

FaynString TavrinLoc::GetString(const FaynString& theName, const FaynString& theDefault) const {
  auto anItr = mNameStrings.find(StringToUpper(theName));
  return anItr != mNameStrings.end() ? anItr->second : theDefault;
}

bool TavrinLoc::SetString(int theId, const FaynString& theText, bool theReplace) {
  if (theReplace) {
    mIdStrings[theId] = theText;
    return true;
  }
  return mIdStrings.emplace(theId, theText).second;
}

bool TavrinLoc::SetString(const FaynString& theName, const FaynString& theText, bool theReplace) {
  const FaynString aKey = StringToUpper(theName);
  if (theReplace) {
    mNameStrings[aKey] = theText;
    return true;
  }
  return mNameStrings.emplace(aKey, theText).second;
}

bool TavrinLoc::RemoveString(int theId) { return mIdStrings.erase(theId) != 0; }

bool TavrinLoc::RemoveString(const FaynString& theName) {
  return mNameStrings.erase(StringToUpper(theName)) != 0;
}

// A text that brings back its own token would expand forever; past this many substitutions the rest of
// the text is left as it stands.
static const int kMaxLocSubstitutions = 1000;

FaynString TavrinLoc::Evaluate(const FaynString& theText) const {
  FaynString aResult(theText);
  size_t aPos = 0;
  int aSubstitutions = 0;
  while (aResult.size() > aPos) {
    const size_t aFirst = aResult.find(L'%', aPos);
    if (aFirst == FaynString::npos) break;
    const size_t aSecond = aResult.find(L'%', aFirst + 1);
    if (aSecond == FaynString::npos) break;
    if (aSecond == aFirst + 1) {
      // Drops the second sign and steps past the first, so "50%% off" gives "50% off" and the sign
      // that stays cannot open a token.
      aResult.erase(aSecond, 1);
      aPos = aFirst + 1;
      continue;
    }
    if (aSubstitutions++ >= kMaxLocSubstitutions) break;
    const FaynString aToken = aResult.substr(aFirst + 1, aSecond - aFirst - 1);
    int anId = 0;
    FaynString aValue;
    // A numeric token is tried as an id, then as a name; a token found in neither table is
    // replaced by nothing.
    if (StringToInt(aToken, &anId))
      aValue = GetString(anId, GetString(aToken, FaynString()));
    else
      aValue = GetString(aToken, FaynString());
    aResult.replace(aFirst, aSecond - aFirst + 1, aValue);
    // Resumes at the start of the inserted text, so tokens inside it are expanded too.
    aPos = aFirst;
  }
  return aResult;
}

}  // namespace Fayn
