/*
 * Turns the names of files moved aside into the text of one notice. Each name is matched against
 * the known forms of player file names; the id in it is looked up among the profiles to say whose
 * file it was, and a name of no known form gets a general sentence. The profiles are only read,
 * and should already be in their state after loading, since a rebuilt list supplies the player
 * names shown.
 */
#include "Corvane/App/SetAsideNotice.h"

#include "Corvane/App/ProfileMgr.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdlib>

namespace Fayn {

namespace {

constexpr const wchar_t* kWhere = L"users/damaged";
// The rebuilt list names this many players; more are counted.
constexpr size_t kNamesListed = 4;

// The id in "<thePrefix><digits><theSuffix>", or -1 when theName is not of that form.
long IdIn(const std::string& theName, const std::string& thePrefix, const std::string& theSuffix) {
  // An equal size is refused too, as no digit would be left between prefix and suffix: "user.dat"
  // gives -1.
  if (theName.size() <= thePrefix.size() + theSuffix.size() ||
      theName.compare(0, thePrefix.size(), thePrefix) ||
      theName.compare(theName.size() - theSuffix.size(), theSuffix.size(), theSuffix))
    return -1;
  const std::string aDigits =
      theName.substr(thePrefix.size(), theName.size() - thePrefix.size() - theSuffix.size());
  // Nine digits at most keep the value within a 32-bit long, and the digits-only test also refuses
  // signs and spaces, which strtol would accept.
  if (aDigits.size() > 9 || aDigits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::strtol(aDigits.c_str(), nullptr, 10);
}

FaynString PlayerCalled(long theId, const ProfileMgr* theProfiles) {
  if (theProfiles != nullptr) {
    // The map is keyed by name, so an id can only be found by walking through it.
    for (const auto& [aKey, aProfile] : theProfiles->mProfiles) {
      if (long(aProfile.mId) != theId) continue;
      // The player of a first start has no name yet.
      if (aProfile.mName == L"/temp") return L"The new player";
      return aProfile.mName;
    }
  }
  return L"user" + std::to_wstring(theId);
}

FaynString Possessive(const FaynString& theName) { return theName + L"'s"; }

FaynString ListLines(const ProfileMgr* theProfiles) {
  FaynString aText = StrFormat(L"The list of players could not be read.\nIt was moved aside to %s.", kWhere);
  std::vector<FaynString> aNames;
  if (theProfiles != nullptr)
    for (const auto& [aKey, aProfile] : theProfiles->mProfiles)
      if (aProfile.mName != L"/temp") aNames.push_back(aProfile.mName);
  // A null manager and a list holding just the temporary profile both end here.
  if (aNames.empty()) return aText + L"\nNo player's own files could be read.";
  FaynString aListed;
  // With six players the text is the first four, parted by commas, then " and 2 more"; with
  // exactly four nothing is added.
  for (size_t i = 0; i < aNames.size() && i < kNamesListed; ++i) aListed += (i > 0 ? L", " : L"") + aNames[i];
  if (aNames.size() > kNamesListed) aListed += StrFormat(L" and %d more", int(aNames.size() - kNamesListed));
  return aText + L"\nThe players were found again from their own\nfiles, named after them: " + aListed + L".";
}

// Knows the same words as the loop in FileLines that calls it; a word added there needs its text
// here, or the sentence lacks the mode.
FaynString StatisticsOf(const std::string& theWord) {
  if (theWord == "adv") return L"adventure";
  if (theWord == "hard_adv") return L"heroic adventure";
  if (theWord == "challenge") return L"challenge";
  if (theWord == "if") return L"iron frog";
  return FaynString();
}

FaynString FileLines(const std::string& theName, const ProfileMgr* theProfiles) {
  if (theName == "users.dat") return ListLines(theProfiles);
  if (theName == "hs.dat")
    return StrFormat(
        L"The challenge high scores could not be read.\nThey were moved aside to %s;\nthe players "
        L"and their games were kept.",
        kWhere);
  // Id 0 is valid, hence the test against -1 by sign. A statistics file such as
  // "user2_adv_stats.dat" also fits prefix and suffix, but "2_adv_stats" is not all digits, so it
  // goes on to the loop below.
  if (const long anId = IdIn(theName, "user", ".dat"); anId >= 0) {
    const FaynString aWho = PlayerCalled(anId, theProfiles);
    return StrFormat(
        L"%s progress could not be read.\nIt was moved aside to %s;\n%s saved games and "
        L"statistics were kept.",
        Possessive(aWho).c_str(), kWhere, Possessive(aWho).c_str());
  }
  for (const char* aWord : {"adv", "hard_adv", "challenge", "if"}) {
    // "user2_hard_adv_stats.dat" also ends in the suffix for "adv", but that leaves "2_hard",
    // which is refused; the pass for "hard_adv" then leaves "2".
    const long anId = IdIn(theName, "user", std::string("_") + aWord + "_stats.dat");
    if (anId < 0) continue;
    const FaynString aWho = PlayerCalled(anId, theProfiles);
    return StrFormat(
        L"%s %s statistics could not be read.\nThey were moved aside to %s;\n%s progress "
        L"was kept.",
        Possessive(aWho).c_str(), StatisticsOf(aWord).c_str(), kWhere, Possessive(aWho).c_str());
  }
  for (const char* aMode : {"adv", "heroic"}) {
    const long anId = IdIn(theName, std::string(aMode) + "_in_game", ".sav");
    if (anId < 0) continue;
    const FaynString aWho = PlayerCalled(anId, theProfiles);
    const wchar_t* aGame = std::string(aMode) == "adv" ? L"adventure" : L"heroic adventure";
    return StrFormat(L"%s saved %s could not be read.\nIt was moved aside to %s;\n%s progress was kept.",
                     Possessive(aWho).c_str(), aGame, kWhere, Possessive(aWho).c_str());
  }
  return StrFormat(L"The file %s could not be read.\nIt was moved aside to %s.",
                   StringToFaynString(theName).c_str(), kWhere);
}

}  // namespace

FaynString DescribeSetAsideFiles(const std::vector<std::string>& theNames, const ProfileMgr* theProfiles) {
  FaynString aText;
  for (const std::string& aName : theNames) {
    if (!aText.empty()) aText += L"\n\n";
    aText += FileLines(aName, theProfiles);
  }
  return aText;
}

}  // namespace Fayn
