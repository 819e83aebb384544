// The temple's five pages from a player's records: every row of every page from one fixture player, where
// the texts lie, the picks of the entry with the most (the first among equals), the time formats, and a
// new player or none at all.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/PowerType.h"
#include "Corvane/Screens/TikiTemple.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Fayn::TikiTemple;

// Builds temple pages for a single player and reads them as text, so a test can state a record and
// the line it should produce.
class TemplePagesTest : public ScreenPlayfieldTest {
 protected:
  void SetUp() override {
    ScreenPlayfieldTest::SetUp();
    // Installed before any temple is built, as each page is made from a fresh one.
    InstallTempleArt();
    UsePlayers({L"Ada"});
  }
  // The page's texts as "HEADER" and "label = value" lines, built as its button shows it.
  static std::vector<std::string> PageLines(int thePage) {
    // A new temple for each call, so the page reflects the records as they are now and nothing
    // carries over from an earlier page.
    TikiTemple aTemple;
    aTemple.ButtonDepress(thePage);
    std::vector<std::string> aLines;
    for (const Fayn::TempleText& aText : aTemple.mTexts) {
      // The temple may hold texts that the chosen page does not show; only visible ones count as
      // rows.
      if (!aText.mVisible) continue;
      std::string aLine = Fayn::FaynStringToString(aText.mText);
      // A header has no value and stays a bare line, which is how it differs from a row.
      if (!aText.mValue.empty()) aLine += " = " + Fayn::FaynStringToString(aText.mValue);
      aLines.push_back(aLine);
    }
    return aLines;
  }
  // The value of the page's row of theLabel; "?" when the page has no such row.
  static std::string Value(int thePage, const std::string& theLabel) {
    // The match includes the separator, so a label that is merely the beginning of a longer one is
    // not taken for it.
    for (const std::string& aLine : PageLines(thePage))
      if (aLine.rfind(theLabel + " = ", 0) == 0) return aLine.substr(theLabel.size() + 3);
    return "?";
  }
  Fayn::UserProfile& Player() { return *mGame->mProfile; }
};

// One player whose records fill every row, with ties for every pick.
void FillFixturePlayer(Fayn::UserProfile& p) {
  // The slots as the page reads them: 0 highest level, 1 best time, 2 best score, 3 levels aced, 4
  // perfect levels, 5 clear curve bonuses, 6 to 11 deaths by boss, 12 to 71 deaths by level, 72
  // time played. Times count 100 to the second.
  int32_t* a = p.mAdvTempleStats.mStats;
  a[0] = 37;
  a[1] = 372500;  // 1:02:05
  a[2] = 1234567;
  a[3] = 12;
  a[4] = 5;
  a[5] = 9;
  // A tie: the page must name boss 2, the earlier one. Boss deaths stay out of the number of
  // deaths.
  a[6 + 1] = a[6 + 3] = 4;                 // bosses 2 and 4
  a[12 + 4] = 3;                           // level slot 5
  // The number of deaths sums the level slots alone: 3 + 7 + 7 = 17. The tie goes to slot 21.
  a[12 + 20] = a[12 + 40] = 7;             // slots 21 and 41
  a[72] = 100 * (3 * 3600 + 25 * 60 + 9);  // 3:25:09
  p.mHeroicTempleStats.mStats[0] = 3;

  // Slot 0 is the highest score, 2 the highest multiplier, 3 to 72 the plays of the 70 challenges
  // and 73 the time played: 6000 is one minute.
  int32_t* c = p.mChallengeTempleStats.mStats;
  c[0] = 98765;
  c[2] = 6;
  c[3 + 12] = c[3 + 30] = 9;  // slots 13 and 31
  c[73] = 6000;
  // States of 3 and 4 both count as a challenge score, giving 10 + 10 + 5 = 25; only the ten 4s
  // count as aced. A cup needs its whole group of ten, so the half-finished third earns nothing
  // and the page reads 2 cups and 1 ace cup.
  for (int i = 0; i < 10; ++i) p.mChallengeStates[i] = 4;       // cup 1 aced
  for (int i = 10; i < 20; ++i) p.mChallengeStates[i] = 3;      // cup 2 beaten
  for (int i = 20; i < 25; ++i) p.mChallengeStates[i] = 3;      // half of cup 3
  for (int i = 25; i < 70; ++i) p.mChallengeStates[i] = i % 3;  // open, waiting or closed

  // Slots 0 and 1 are attempts and victories, 2 the best time, 4 the best score, 5 the highest
  // level, 6 to 15 deaths by level and 16 the time played, here one hour.
  int32_t* f = p.mIronFrogTempleStats.mStats;
  f[0] = 14;
  f[1] = 2;
  f[2] = 372500;
  f[3] = 999;  // the run in progress: shown nowhere
  f[4] = 45000;
  f[5] = 8;
  f[6 + 2] = f[6 + 6] = 5;  // levels 3 and 7
  f[16] = 360000;

  p.mLongestChain = 21;
  p.mLargestCombo = 6;
  p.mLargestGapScore = 1500;
  p.mGapShots = 40;
  p.mDoubleGapShots = 11;
  p.mTripleGapShots = 2;
  p.mFruitsCollected = 17;
  // Bomb and Slow tie at 8 so that the favourite has to be settled by order; the page names Bomb.
  p.mPowerupsActivated[Fayn::PowerType_Bomb] = 8;
  p.mPowerupsActivated[Fayn::PowerType_Slow] = 8;
  p.mPowerupsActivated[Fayn::PowerType_TriShot] = 2;
  p.mPowerupsActivated[Fayn::PowerType_Lightning] = 3;
  p.mPowerupsActivated[Fayn::PowerType_Laser] = 4;
  p.mPowerupsActivated[5] = p.mPowerupsActivated[11] = 50;  // retired powers never count
  p.mBallsSwapped = 300;
  p.mBallsFired = 5000;
  p.mComboBonusPoints = 12000;
  p.mChainBonusPoints = 3400;
  // Differs from the four powerup amounts below and is not part of their sum: 1000 + 2000 + 3000 +
  // 4000 = 10,000.
  p.mGapShotPoints = 999;
  p.mLaserPoints = 1000;
  p.mTriShotPoints = 2000;
  p.mLightningPoints = 3000;
  p.mBombPoints = 4000;
  p.mFruitBombed = 3;
  p.mBallsDiscarded = 44;
  p.mDeathsAfterVimu = 5;
}

TEST_F(TemplePagesTest, EveryRowOfEveryPageFromTheFixturePlayer) {
  FillFixturePlayer(Player());
  // Indexed by page number, header first and then the rows from top to bottom. The total time on
  // the last page is the sum over the modes: 3:25:09 + 0:00:00 + 0:01:00 + 1:00:00 = 4:26:09.
  // Points carry thousands separators, while plain counts such as 5000 balls do not.
  const std::vector<std::string> kPages[TikiTemple::kNumPages] = {
      {"ADVENTURE", "Highest Level Reached = 37", "Best Time = 01:02:05", "Best Score = 1,234,567",
       "Levels Aced = 12", "Number of Deaths = 17", "Perfect Levels = 5", "Clear Curve Bonuses = 9",
       "Deadliest Boss = Boss 2 (Died 4x)", "Deadliest Curve = 21 (Died 7x)", "Total Time Played = 03:25:09"},
      {"HEROIC FROG", "Highest Level Reached = 3", "Best Time = None", "Best Score = None", "Levels Aced = 0",
       "Number of Deaths = 0", "Perfect Levels = 0", "Clear Curve Bonuses = 0", "Deadliest Boss = None",
       "Deadliest Curve = None", "Total Time Played = 00:00:00"},
      {"CHALLENGE", "Highest Score = 98,765", "Ace Scores Achieved = 10 / 70",
       "Challenge Scores Achieved = 25 / 70", "Challenge Cups Earned = 2 / 7", "Ace Cups Earned = 1 / 7",
       "Highest Multiplier Bonus = x6", "Favorite Curve = 13 (Played 9x)", "Total Time Played = 00:01:00"},
      {"IRON FROG", "Number of Attempts = 14", "Number of Victories = 2", "Best Time = 62:05",
       "Best Score = 45,000", "Highest Level = 8", "Greatest Nemesis = Level 3 (Died 5x)",
       "Total Time Played = 01:00:00"},
      {"MORE STATS",
       "Longest Chain = 21",
       "Largest Combo = 6",
       "Largest Gap Score = 1500",
       "Gap Shots = 40",
       "Double Gap Shots = 11",
       "Triple Gap Shots = 2",
       "Fruits Collected = 17",
       "Bombs Detonated = 8",
       "Lasers Landed = 4",
       "Lightning Unleashed = 3",
       "Tri-Shots Tripped = 2",
       "Balls Swapped = 300",
       "Balls Fired = 5000",
       "Favorite Powerup = Bomb (8x)",
       "Combo Bonus Points = 12,000",
       "Chain Bonus Points = 3,400",
       "Gap Shot Points = 999",
       "Powerup Points = 10,000",
       "Total Time Played = 04:26:09",
       "Fruit Bombed = 3",
       "Balls Discarded = 44",
       "Deaths After Vimu = 5"},
  };
  for (int aPage = 0; aPage < TikiTemple::kNumPages; ++aPage) {
    SCOPED_TRACE(aPage);
    // Compares whole pages, so an extra, missing or reordered row fails as surely as a wrong
    // value.
    EXPECT_EQ(PageLines(aPage), kPages[aPage]);
  }
}

TEST_F(TemplePagesTest, HeadersAreCentredAndRowsStandInTheirColumns) {
  // The fake fonts: 10 pixels a character, 20 high; rows 23 apart.
  struct Case {
    int mPage;
    int mHeaderX;
    std::vector<int> mColumns;  // the label column of each row
  };
  // Ten rows in the single column that the first four pages share; the shorter pages below use the
  // same 416 with fewer rows.
  const std::vector<int> kOne(10, 416);
  std::vector<int> aMore(11, 305);
  // The last page has 22 rows, split evenly into two columns of 11.
  aMore.insert(aMore.end(), 11, 525);
  // A header is centred on the 800-pixel width by its text length: ADVENTURE has 9 characters, 90
  // pixels, so it starts at (800 - 90) / 2 = 355.
  for (const Case& c : {Case{TikiTemple::ADVENTURE_PAGE, (800 - 90) / 2, kOne},
                        Case{TikiTemple::HEROIC_PAGE, (800 - 110) / 2, kOne},
                        Case{TikiTemple::CHALLENGE_PAGE, (800 - 90) / 2, std::vector<int>(8, 416)},
                        Case{TikiTemple::IRON_FROG_PAGE, (800 - 90) / 2, std::vector<int>(7, 416)},
                        Case{TikiTemple::MORE_STATS_PAGE, (800 - 100) / 2, aMore}}) {
    SCOPED_TRACE(c.mPage);
    TikiTemple aTemple;
    aTemple.ButtonDepress(c.mPage);
    std::vector<const Fayn::TempleText*> aShown;
    for (const Fayn::TempleText& aText : aTemple.mTexts)
      if (aText.mVisible) aShown.push_back(&aText);
    // One more than the rows, for the header. Fatal on failure, because the loop below indexes the
    // columns by the number of shown texts.
    ASSERT_EQ(aShown.size(), c.mColumns.size() + 1);
    EXPECT_EQ(aShown[0]->mX, c.mHeaderX);
    EXPECT_EQ(aShown[0]->mY, 157);
    int aRow = 0;
    for (size_t i = 1; i < aShown.size(); ++i) {
      // The second column starts again at the first row's height.
      if (i > 1 && c.mColumns[i - 1] != c.mColumns[i - 2]) aRow = 0;
      EXPECT_EQ(aShown[i]->mX, c.mColumns[i - 1]) << i;
      // The eleventh row of a column lies at 208 + 23 * 10 = 438.
      EXPECT_EQ(aShown[i]->mY, 208 + 23 * aRow) << i;
      // Page 0 is opaque from the start; the texts of the other pages begin fully transparent
      // right after the press.
      EXPECT_EQ(aShown[i]->mAlpha, c.mPage == 0 ? 255 : 0) << i;
      ++aRow;
    }
  }
}

TEST_F(TemplePagesTest, PicksTakeTheFirstAmongTheMostAndNoneWithoutACountAboveZero) {
  struct Case {
    const char* mName;
    int mPage;
    const char* mLabel;
    std::function<void(Fayn::UserProfile&)> mRecord;
    std::string mValue;
  };
  // Writes the counts over consecutive slots and leaves the rest alone. There is no bound check,
  // so the list must fit the range that starts at the given slot.
  auto Counts = [](int32_t* theFirst, std::vector<int32_t> theCounts) {
    for (size_t i = 0; i < theCounts.size(); ++i) theFirst[i] = theCounts[i];
  };
  const Case kCases[] = {
      {"bosses tied", 0, "Deadliest Boss",
       [&](Fayn::UserProfile& p) {
         Counts(p.mAdvTempleStats.mStats + 6, {0, 0, 3, 1, 3, 0});
       },
       "Boss 3 (Died 3x)"},
      {"last boss", 0, "Deadliest Boss",
       [&](Fayn::UserProfile& p) {
         Counts(p.mAdvTempleStats.mStats + 6, {0, 0, 0, 0, 0, 2});
       },
       "Boss 6 (Died 2x)"},
      {"no boss above zero", 0, "Deadliest Boss",
       [&](Fayn::UserProfile& p) {
         // A negative count must not win over zeros, nor be reported: a pick needs a count above
         // zero.
         Counts(p.mAdvTempleStats.mStats + 6, {0, -4, 0, 0, 0, 0});
       },
       "None"},
      {"heroic curves tied", 1, "Deadliest Curve",
       [](Fayn::UserProfile& p) {
         // Slots 60 and 8 tie. The lower one wins although it is assigned in the same statement,
         // so slot order decides and the page shows index 7 as 8.
         p.mHeroicTempleStats.mStats[12 + 59] = p.mHeroicTempleStats.mStats[12 + 7] = 2;
       },
       "8 (Died 2x)"},
      {"iron frog tied", 3, "Greatest Nemesis",
       [](Fayn::UserProfile& p) {
         // Level 1 is the first slot of the range, so this also covers a winner at index 0.
         p.mIronFrogTempleStats.mStats[6 + 9] = p.mIronFrogTempleStats.mStats[6] = 1;
       },
       "Level 1 (Died 1x)"},
      {"no iron-frog death", 3, "Greatest Nemesis", [](Fayn::UserProfile&) {}, "None"},
      {"challenge slots tied", 2, "Favorite Curve",
       [](Fayn::UserProfile& p) {
         // The last two of the 70 slots, at indices 68 and 69; the earlier one is shown as 69.
         p.mChallengeTempleStats.mStats[3 + 69] = p.mChallengeTempleStats.mStats[3 + 68] = 4;
       },
       "69 (Played 4x)"},
      {"no challenge played", 2, "Favorite Curve", [](Fayn::UserProfile&) {}, "0 (Played 0x)"},
      {"retired powers never win", 4, "Favorite Powerup",
       [](Fayn::UserProfile& p) {
         // Counts grow with the type, so the retired types above Lightning hold larger counts and
         // would win if they were considered.
         for (int aType = 0; aType < Fayn::kNumPowerTypes; ++aType) p.mPowerupsActivated[aType] = 100 + aType;
         // Multiplier and Laser are emptied, which leaves Lightning, type 8 with 100 + 8 = 108,
         // the highest count among the powers in use.
         p.mPowerupsActivated[Fayn::PowerType_Multiplier] = 0;
         p.mPowerupsActivated[Fayn::PowerType_Laser] = 0;
       },
       "Lightning (108x)"},
      {"only retired powers", 4, "Favorite Powerup",
       [](Fayn::UserProfile& p) {
         // These six types are the retired ones; with counts in them alone the page has no
         // favourite.
         for (int aType : {4, 5, 6, 10, 11, 12}) p.mPowerupsActivated[aType] = 9;
       },
       "None"},
      {"powers tied", 4, "Favorite Powerup",
       [](Fayn::UserProfile& p) {
         // Reverse wins the tie, so it comes before Multiplier in the order the powers are
         // compared.
         p.mPowerupsActivated[Fayn::PowerType_Multiplier] = p.mPowerupsActivated[Fayn::PowerType_Reverse] = 3;
       },
       "Reverse (3x)"},
  };
  // A copy of the player before any record is set.
  const Fayn::UserProfile aBlank = Player();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    // Restored for each case, so counts from an earlier one cannot take part in the next pick.
    Player() = aBlank;
    c.mRecord(Player());
    EXPECT_EQ(Value(c.mPage, c.mLabel), c.mValue);
  }
}

TEST_F(TemplePagesTest, TimesReadAsHoursMinutesAndSecondsOrMinutesAndSecondsAndNoneWithout) {
  // One stored time and its three readings. The iron frog's best time has no hours and lets the
  // minutes run on, so 372500 updates, or 3725 seconds, read 62:05 there and 01:02:05 elsewhere.
  struct Case {
    int32_t mUpdates;
    std::string mAdventure;  // the adventure's best time
    std::string mIronFrog;   // the iron frog's best time
    std::string mPlayed;     // the adventure's time played
  };
  // The edges differ by row. Zero reads None only for the best times; -1 and the largest 32-bit
  // value read None for the adventure's best time but are still formatted by the other two. The
  // largest value is 21474836 whole seconds, or 357913 minutes and 56 seconds. Fractions of a
  // second are dropped.
  const Case kCases[] = {
      {0, "None", "None", "00:00:00"},
      {4500, "00:00:45", "0:45", "00:00:45"},
      {70500, "00:11:45", "11:45", "00:11:45"},
      {372500, "01:02:05", "62:05", "01:02:05"},
      {100 * 3600 * 100, "100:00:00", "6000:00", "100:00:00"},
      {-1, "None", "-0:00", "-0:00:00"},
      {2147483647, "None", "357913:56", "5965:13:56"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mUpdates);
    // The same number goes into all three records, so each case compares the formats on one input.
    Player().mAdvTempleStats.mStats[1] = c.mUpdates;
    Player().mAdvTempleStats.mStats[72] = c.mUpdates;
    Player().mIronFrogTempleStats.mStats[2] = c.mUpdates;
    EXPECT_EQ(Value(TikiTemple::ADVENTURE_PAGE, "Best Time"), c.mAdventure);
    EXPECT_EQ(Value(TikiTemple::IRON_FROG_PAGE, "Best Time"), c.mIronFrog);
    EXPECT_EQ(Value(TikiTemple::ADVENTURE_PAGE, "Total Time Played"), c.mPlayed);
  }
}

TEST_F(TemplePagesTest, ANewPlayerOrNoneReadsNoneAndZeros) {
  for (const bool hasPlayer : {true, false}) {
    SCOPED_TRACE(hasPlayer);
    // Kept so that the player can be put back after the pass without one.
    Fayn::UserProfile* aPlayer = mGame->mProfile;
    // The pages must read the same without a profile as with an empty one, so both passes share
    // the expectations below.
    if (!hasPlayer) mGame->mProfile = nullptr;
    EXPECT_EQ(PageLines(TikiTemple::ADVENTURE_PAGE),
              (std::vector<std::string>{
                  "ADVENTURE", "Highest Level Reached = 0", "Best Time = None", "Best Score = None",
                  "Levels Aced = 0", "Number of Deaths = 0", "Perfect Levels = 0", "Clear Curve Bonuses = 0",
                  "Deadliest Boss = None", "Deadliest Curve = None", "Total Time Played = 00:00:00"}));
    EXPECT_EQ(Value(TikiTemple::CHALLENGE_PAGE, "Highest Score"), "0");
    EXPECT_EQ(Value(TikiTemple::CHALLENGE_PAGE, "Favorite Curve"), "0 (Played 0x)");
    // Unlike the adventure's best score, which reads None, an iron frog score of zero is shown as
    // a number.
    EXPECT_EQ(Value(TikiTemple::IRON_FROG_PAGE, "Best Score"), "0");
    EXPECT_EQ(Value(TikiTemple::MORE_STATS_PAGE, "Favorite Powerup"), "None");
    // Put back before the test ends, so that the fixture has its player again.
    mGame->mProfile = aPlayer;
  }
}

TEST_F(TemplePagesTest, SumsOfHugeRecordsStayInRange) {
  // The sum would be 4294967294, beyond a 32-bit int. The page shows the largest such value
  // instead of a wrapped, negative one.
  Player().mAdvTempleStats.mStats[12] = Player().mAdvTempleStats.mStats[13] = 2147483647;
  // 4,000,000,000 is likewise held at the limit, and the thousands separators still apply.
  Player().mLaserPoints = Player().mBombPoints = 2000000000;
  EXPECT_EQ(Value(TikiTemple::ADVENTURE_PAGE, "Number of Deaths"), "2147483647");
  EXPECT_EQ(Value(TikiTemple::MORE_STATS_PAGE, "Powerup Points"), "2,147,483,647");
}

}  // namespace
