// The temple's five pages: their headers and rows, built from the player's records.
#include "Corvane/Screens/TikiTemple.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/TempleStats.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Chains/PowerType.h"
#include "Corvane/LevelRuntime/GameHelpers.h"

#include "BorlLib/TimeUtils.h"
#include "FaynAppFramework/Drawing/Font.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>

namespace Fayn {

namespace {

// Where each figure lies in the records (see TempleStats.h).
constexpr int kAdvHighestLevel = 0;
constexpr int kAdvBestTime = 1;
constexpr int kAdvBestScore = 2;
constexpr int kAdvLevelsAced = 3;
constexpr int kAdvPerfectLevels = 4;
constexpr int kAdvClearCurveBonuses = 5;
// Six entries, 6 to 11, one for each boss; the level deaths start right after them.
constexpr int kAdvBossDeaths = 6;
constexpr int kNumBosses = 6;
// Sixty entries, 12 to 71, so the time played follows at 72. Changing a count here means moving
// every index behind it.
constexpr int kAdvLevelDeaths = 12;
constexpr int kNumAdvLevels = 60;
constexpr int kAdvTimePlayed = 72;
// The largest 32-bit integer, which the adventure and heroic pages show as no best time, just like
// 0 or less.
constexpr int kNoAdvTime = 2147483647;

constexpr int kIronFrogAttempts = 0;
constexpr int kIronFrogVictories = 1;
constexpr int kIronFrogBestScore = 4;
constexpr int kIronFrogHighestLevel = 5;
// Ten entries, 6 to 15, with the time played next at 16.
constexpr int kIronFrogDeaths = 6;
constexpr int kNumIronFrogLevels = 10;
constexpr int kIronFrogTimePlayed = 16;

constexpr int kChallengeHighestScore = 0;
constexpr int kChallengeHighestMultiplier = 2;
// One play count for each challenge, starting here; the time played at 73 leaves room for 70 of
// them, 3 to 72.
constexpr int kChallengePlays = 3;
constexpr int kChallengeTimePlayed = 73;

constexpr int kNumCups = 7;
// The two states are compared for equality, not as a threshold, so a challenge in state 4 has to
// be counted as beaten explicitly.
constexpr int kBeatenState = 3;
constexpr int kAcedState = 4;

// The entry with the most, the first among equals; -1 when none is above 0.
int MostIndex(const int32_t* theCounts, int theCount, bool (*theSkip)(int) = nullptr) {
  int aBest = -1;
  int32_t aMost = 0;
  for (int i = 0; i < theCount; ++i) {
    // Entries the caller rules out are passed over before their count is looked at, so a high
    // count there cannot win.
    if (theSkip != nullptr && theSkip(i)) continue;
    // Being strictly greater keeps the first of equals, and starting from 0 shuts out zero and
    // negative counts: 0, 4, 4 gives 1, and 0, 0 gives -1.
    if (theCounts[i] > aMost) {
      aMost = theCounts[i];
      aBest = i;
    }
  }
  return aBest;
}

// The entry with the most deaths, numbered from 1 with its count by theFormat; theNone when none has any.
FaynString MostDeathsText(const int32_t* theCounts, int theCount, int theNoneId, const wchar_t* theNone,
                          int theFormatId, const wchar_t* theFormat) {
  // This is a position, not a count. For counts 0, 2, 5 it is 2, and the boss format then reads
  // "Boss 3 (Died 5x)".
  const int aMost = MostIndex(theCounts, theCount);
  return aMost < 0 ? LocalizedText(theNoneId, theNone)
                   : StrFormat(LocalizedFormat(theFormatId, theFormat).c_str(), aMost + 1, theCounts[aMost]);
}

// Sums of records read from the player's files, which may hold anything: kept in range rather than
// wrapped.
int32_t ClampedSum(std::initializer_list<int64_t> theValues) {
  // Adding in 64 bits leaves room for the handful of 32-bit figures passed in; only the total is
  // cut back. For instance 2147483647 + 1 stays 2147483647, where a 32-bit sum would overflow.
  int64_t aSum = 0;
  for (int64_t aValue : theValues) aSum += aValue;
  return int32_t(std::clamp<int64_t>(aSum, INT32_MIN, INT32_MAX));
}
// The same for a run of neighbouring entries, such as the 60 level deaths.
int32_t ClampedSum(const int32_t* theValues, int theCount) {
  int64_t aSum = 0;
  for (int i = 0; i < theCount; ++i) aSum += theValues[i];
  return int32_t(std::clamp<int64_t>(aSum, INT32_MIN, INT32_MAX));
}

FaynString Number(int theValue) { return StrFormat(L"%d", theValue); }
FaynString LongTime(int theUpdates) { return BorlLib::UpdateToTimeStr(theUpdates, true, 2); }
FaynString ShortTime(int theUpdates) { return BorlLib::UpdateToTimeStr(theUpdates, false, 2); }

}  // namespace

// Returns a reference, not a copy. The page builders turn its figures into strings straight away,
// so a page already built does not follow later changes to the profile until it is built again.
const UserProfile& TikiTemple::PageProfile() {
  if (gApp != nullptr && gApp->mProfile != nullptr) return *gApp->mProfile;
  // Without a player the pages read as a new player's.
  if (mBlankProfile == nullptr) mBlankProfile = std::make_unique<UserProfile>();
  // Made once and kept by the temple, so the reference stays good after the call returns.
  return *mBlankProfile;
}

// Must come before the page's first AddRow, since it also sets where the rows start. The value is
// left empty, which is how Draw tells a header from a row.
void TikiTemple::AddHeader(const FaynString& theText, int theLabelColumn) {
  const int aScreenWidth = gApp != nullptr ? gApp->mWidth : 800;
  const int aWidth = mHeaderFont != nullptr ? mHeaderFont->StringWidth(theText) : 0;
  TempleText aHeader;
  aHeader.mText = theText;
  // A header 200 wide on a screen of 800 starts at 300. Without a font the width counts as 0 and
  // the text would start at the middle.
  aHeader.mX = (aScreenWidth - aWidth) / 2;
  aHeader.mY = gApp != nullptr ? gApp->DownScaleNum(314) : 157;
  mTexts.push_back(aHeader);
  StartColumn(theLabelColumn);
}

void TikiTemple::StartColumn(int theLabelColumn) {
  // Columns are given in the large art's units. Without the application they are simply halved, so
  // 832 becomes 416, and the top of 416 becomes 208.
  mRowX = gApp != nullptr ? gApp->DownScaleNum(theLabelColumn) : theLabelColumn / 2;
  mRowY = gApp != nullptr ? gApp->DownScaleNum(416) : 208;
}

// Rows stack in the order they are added, each moving mRowY down for the next. The value must not
// be empty, or Draw takes the row for a header.
void TikiTemple::AddRow(const FaynString& theLabel, const FaynString& theValue) {
  TempleText aRow;
  aRow.mText = theLabel;
  aRow.mValue = theValue;
  aRow.mX = mRowX;
  aRow.mY = mRowY;
  mTexts.push_back(aRow);
  const int aFontHeight = mRowFont != nullptr ? mRowFont->GetHeight() : 0;
  // With a font 20 high and no application, the rows start at 208, 231 and 254.
  mRowY += aFontHeight + (gApp != nullptr ? gApp->DownScaleNum(6) : 3);
}

// Adventure and heroic records share one layout, so the same indices serve both and only the
// source array, the header and the lit button differ.
void TikiTemple::SetupAdventureText(bool heroic) {
  LightButton(heroic ? HEROIC_PAGE : ADVENTURE_PAGE);
  const UserProfile& aProfile = PageProfile();
  const int32_t* s = heroic ? aProfile.mHeroicTempleStats.mStats : aProfile.mAdvTempleStats.mStats;

  AddHeader(heroic ? LocalizedText(419, L"HEROIC FROG") : LocalizedText(420, L"ADVENTURE"), 832);
  AddRow(LocalizedText(421, L"Highest Level Reached"), Number(s[kAdvHighestLevel]));
  const int32_t aBestTime = s[kAdvBestTime];
  AddRow(LocalizedText(422, L"Best Time"),
         aBestTime <= 0 || aBestTime == kNoAdvTime ? LocalizedText(423, L"None") : LongTime(aBestTime));
  AddRow(LocalizedText(424, L"Best Score"),
         s[kAdvBestScore] > 0 ? CommaSeperate(s[kAdvBestScore]) : LocalizedText(425, L"None"));
  AddRow(LocalizedText(426, L"Levels Aced"), Number(s[kAdvLevelsAced]));
  // Sums entries 12 to 71 only; the boss deaths in 6 to 11 are a separate record and are not
  // added.
  AddRow(LocalizedText(427, L"Number of Deaths"), Number(ClampedSum(s + kAdvLevelDeaths, kNumAdvLevels)));
  AddRow(LocalizedText(428, L"Perfect Levels"), Number(s[kAdvPerfectLevels]));
  AddRow(LocalizedText(429, L"Clear Curve Bonuses"), Number(s[kAdvClearCurveBonuses]));
  AddRow(LocalizedText(430, L"Deadliest Boss"),
         MostDeathsText(s + kAdvBossDeaths, kNumBosses, 431, L"None", 432, L"Boss %d (Died %dx)"));
  AddRow(LocalizedText(433, L"Deadliest Curve"),
         MostDeathsText(s + kAdvLevelDeaths, kNumAdvLevels, 434, L"None", 435, L"%d (Died %dx)"));
  AddRow(LocalizedText(436, L"Total Time Played"), LongTime(s[kAdvTimePlayed]));
}

// The figures come from three places: the challenge records, the state of each challenge, and the
// cups worked out by the profile.
void TikiTemple::SetupChallengeText() {
  LightButton(CHALLENGE_PAGE);
  const UserProfile& aProfile = PageProfile();
  const int32_t* s = aProfile.mChallengeTempleStats.mStats;
  int anAced = 0;
  int aBeaten = 0;
  for (int32_t aState : aProfile.mChallengeStates) {
    anAced += aState == kAcedState;
    // An aced challenge counts as beaten too: states 0, 3 and 4 give 2 beaten and 1 aced.
    aBeaten += aState == kBeatenState || aState == kAcedState;
  }
  int aCups = 0;
  int anAcedCups = 0;
  // Cups are numbered from 1, not 0. A result of 2 counts both as earned and as aced, a result of
  // 1 only as earned.
  for (int aCup = 1; aCup <= kNumCups; ++aCup) {
    const int aComplete = aProfile.ChallengeCupComplete(aCup);
    aCups += aComplete == 1 || aComplete == 2;
    anAcedCups += aComplete == 2;
  }

  AddHeader(LocalizedText(406, L"CHALLENGE"), 832);
  AddRow(LocalizedText(407, L"Highest Score"), CommaSeperate(s[kChallengeHighestScore]));
  // The 70 is part of the text here and in the next row, not taken from the number of states, so a
  // change in the number of challenges has to be made here as well.
  AddRow(LocalizedText(408, L"Ace Scores Achieved"), StrFormat(L"%d / 70", anAced));
  AddRow(LocalizedText(409, L"Challenge Scores Achieved"), StrFormat(L"%d / 70", aBeaten));
  AddRow(LocalizedText(410, L"Challenge Cups Earned"),
         StrFormat(LocalizedFormat(411, L"%d / 7").c_str(), aCups));
  AddRow(LocalizedText(412, L"Ace Cups Earned"),
         StrFormat(LocalizedFormat(413, L"%d / 7").c_str(), anAcedCups));
  AddRow(LocalizedText(414, L"Highest Multiplier Bonus"),
         StrFormat(LocalizedFormat(415, L"x%d").c_str(), s[kChallengeHighestMultiplier]));
  // With no plays at all this is -1, and the row reads "0 (Played 0x)". The test for a negative
  // index matters, because kChallengePlays - 1 is entry 2, the highest multiplier.
  const int aFavourite = MostIndex(s + kChallengePlays, UserProfileFields::kNumChallengeStates);
  AddRow(LocalizedText(416, L"Favorite Curve"),
         StrFormat(LocalizedFormat(417, L"%d (Played %dx)").c_str(), aFavourite + 1,
                   aFavourite < 0 ? 0 : s[kChallengePlays + aFavourite]));
  AddRow(LocalizedText(418, L"Total Time Played"), LongTime(s[kChallengeTimePlayed]));
}

// The records have their own layout here, so the adventure indices must not be used on them.
void TikiTemple::SetupIronFrogText() {
  LightButton(IRON_FROG_PAGE);
  const int32_t* s = PageProfile().mIronFrogTempleStats.mStats;

  AddHeader(LocalizedText(368, L"IRON FROG"), 832);
  AddRow(LocalizedText(369, L"Number of Attempts"),
         StrFormat(LocalizedFormat(370, L"%d").c_str(), s[kIronFrogAttempts]));
  AddRow(LocalizedText(371, L"Number of Victories"),
         StrFormat(LocalizedFormat(372, L"%d").c_str(), s[kIronFrogVictories]));
  AddRow(LocalizedText(373, L"Best Time"),
         s[kIronFrogBestTime] != 0 ? ShortTime(s[kIronFrogBestTime]) : LocalizedText(374, L"None"));
  AddRow(LocalizedText(375, L"Best Score"), CommaSeperate(s[kIronFrogBestScore]));
  AddRow(LocalizedText(376, L"Highest Level"), Number(s[kIronFrogHighestLevel]));
  // Passing the address of the first death count makes position 0 level 1, so the last entry, 15,
  // reads as level 10.
  AddRow(LocalizedText(377, L"Greatest Nemesis"),
         MostDeathsText(s + kIronFrogDeaths, kNumIronFrogLevels, 378, L"None", 379, L"Level %d (Died %dx)"));
  AddRow(LocalizedText(380, L"Total Time Played"), LongTime(s[kIronFrogTimePlayed]));
}

// The one page with two columns: its first label column ends further left, at 610 rather than 832,
// to leave room for the second.
void TikiTemple::SetupMiscText() {
  LightButton(MORE_STATS_PAGE);
  const UserProfile& p = PageProfile();
  const int32_t* aPowers = p.mPowerupsActivated;

  AddHeader(LocalizedText(381, L"MORE STATS"), 610);
  AddRow(LocalizedText(382, L"Longest Chain"), Number(p.mLongestChain));
  AddRow(LocalizedText(383, L"Largest Combo"), Number(p.mLargestCombo));
  AddRow(LocalizedText(384, L"Largest Gap Score"), Number(p.mLargestGapScore));
  AddRow(LocalizedText(385, L"Gap Shots"), Number(p.mGapShots));
  AddRow(LocalizedText(386, L"Double Gap Shots"), Number(p.mDoubleGapShots));
  AddRow(LocalizedText(387, L"Triple Gap Shots"), Number(p.mTripleGapShots));
  AddRow(LocalizedText(388, L"Fruits Collected"), Number(p.mFruitsCollected));
  AddRow(LocalizedText(389, L"Bombs Detonated"), Number(aPowers[PowerType_Bomb]));
  AddRow(LocalizedText(390, L"Lasers Landed"), Number(aPowers[PowerType_Laser]));
  AddRow(LocalizedText(391, L"Lightning Unleashed"), Number(aPowers[PowerType_Lightning]));
  AddRow(LocalizedText(392, L"Tri-Shots Tripped"), Number(aPowers[PowerType_TriShot]));

  // Sends the row position back to the top, so every row added from here on lands in the second
  // column.
  StartColumn(1050);
  AddRow(LocalizedText(393, L"Balls Swapped"), Number(p.mBallsSwapped));
  AddRow(LocalizedText(394, L"Balls Fired"), Number(p.mBallsFired));
  // Deprecated powers are left out of the contest, so an old count for one of them is never shown
  // as the favourite. The index found is also the PowerType.
  const int aFavourite = MostIndex(aPowers, kNumPowerTypes, IsDeprecatedPowerUp);
  AddRow(LocalizedText(395, L"Favorite Powerup"),
         aFavourite < 0 ? LocalizedText(396, L"None")
                        : StrFormat(LocalizedFormat(397, L"%s (%dx)").c_str(),
                                    PowerupToStr(PowerType(aFavourite), false).c_str(), aPowers[aFavourite]));
  AddRow(LocalizedText(398, L"Combo Bonus Points"), CommaSeperate(p.mComboBonusPoints));
  AddRow(LocalizedText(399, L"Chain Bonus Points"), CommaSeperate(p.mChainBonusPoints));
  AddRow(LocalizedText(400, L"Gap Shot Points"), CommaSeperate(p.mGapShotPoints));
  // The braces widen each figure to 64 bits before anything is added, so the sum cannot overflow
  // on the way to the clamp.
  AddRow(LocalizedText(401, L"Powerup Points"),
         CommaSeperate(ClampedSum({p.mLaserPoints, p.mTriShotPoints, p.mLightningPoints, p.mBombPoints})));
  // Adds the time from all four modes, each read at its own index: 72 for adventure and heroic, 16
  // for iron frog and 73 for challenge.
  AddRow(LocalizedText(402, L"Total Time Played"),
         LongTime(ClampedSum({p.mAdvTempleStats.mStats[kAdvTimePlayed],
                              p.mHeroicTempleStats.mStats[kAdvTimePlayed],
                              p.mIronFrogTempleStats.mStats[kIronFrogTimePlayed],
                              p.mChallengeTempleStats.mStats[kChallengeTimePlayed]})));
  AddRow(LocalizedText(403, L"Fruit Bombed"), Number(p.mFruitBombed));
  AddRow(LocalizedText(404, L"Balls Discarded"), Number(p.mBallsDiscarded));
  AddRow(LocalizedText(405, L"Deaths After Vimu"), Number(p.mDeathsAfterVimu));
}

}  // namespace Fayn
