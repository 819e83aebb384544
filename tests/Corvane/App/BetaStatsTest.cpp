// Play statistics: the events on the record and on its profile, the statistics file and damaged files.
#include "Corvane/App/UserProfile.h"
#include "PlayerFilesFixture.h"
#include "Support/PlayfieldFixture.h"

#include <functional>

namespace {

using Fayn::BetaStats;
using Fayn::UserProfile;

// Drives play statistics through their events and compares the resulting fields, bytes and files
// with expected values. A profile owns one record per game mode, and an event on such a record
// also updates the profile's own totals, so both sides are checked after the same calls. File
// names depend on the profile's id, so the tests that touch the disk set that id before they save
// or load. The later tests write good, damaged or mismatched files and check what a fresh profile
// makes of them.
class BetaStatsTest : public PlayerFilesTest {};

TEST_F(BetaStatsTest, EventsCountOnTheRecordAndTheProfile) {
  UserProfile p;
  // A reference, not a copy: events must reach the record that belongs to p, or the profile's
  // totals would not move.
  BetaStats& r = p.mAdvStats;
  struct Case {
    const char* what;
    std::function<void()> events;
    std::vector<int> record;   // the record's figures afterwards
    std::vector<int> profile;  // the profile's
    // The fields are read through functions because the table is built before any event has run;
    // plain values here would hold the figures from before the events.
    std::function<std::vector<int>()> recordFields;
    std::function<std::vector<int>()> profileFields;
  };
  // The cases share one record and one profile with no reset between them, so the expected figures
  // are running totals. A new case that raises a figure used by an earlier one must add to it. Gap
  // shots show the kinds of figure: scores 300, 300 and 500 give a count of 3, a largest of 500
  // and a sum of 1100.
  const Case kCases[] = {
      {"gap shots",
       [&] { r.GapShot(300, 1), r.GapShot(300, 1), r.GapShot(500, 2); },
       {3, 2, 500, 1100},
       {3, 2, 500, 1100},
       [&] {
         return std::vector<int>{r.mGapShots, r.mMostGapsInShot, r.mLargestGapScore, r.mGapShotPoints};
       },
       [&] {
         return std::vector<int>{p.mGapShots, p.mMostGapsInShot, p.mLargestGapScore, p.mGapShotPoints};
       }},
      {"chains",
       [&] { r.ChainShot(100, 8), r.ChainShot(50, 12); },
       {12, 100, 150},
       {12, 150},
       [&] {
         // Longest chain and largest score are separate maxima: the 12 comes from the second shot
         // and the 100 from the first, while the points add up to 150.
         return std::vector<int>{r.mLongestChain, r.mLargestChainScore, r.mChainBonusPoints};
       },
       [&] {
         return std::vector<int>{p.mLongestChain, p.mChainBonusPoints};
       }},
      {"combos",
       [&] { r.Combo(70, 3), r.Combo(20, 5); },
       {70, 5, 90},
       {5, 90},
       [&] {
         return std::vector<int>{r.mLargestComboScore, r.mLargestCombo, r.mComboBonusPoints};
       },
       [&] {
         return std::vector<int>{p.mLargestCombo, p.mComboBonusPoints};
       }},
      {"curves, fruit and lasers",
       [&] { r.ClearedCurve(10), r.ClearedCurve(5), r.HitFruit(30), r.CanceledLaser(); },
       {2, 15, 1, 30, 1},
       {2, 15, 1, 30, 1},
       [&] {
         return std::vector<int>{r.mCurvesCleared, r.mClearCurvePoints, r.mFruitsCollected, r.mFruitPoints,
                                 r.mLasersCancelled};
       },
       [&] {
         return std::vector<int>{p.mCurvesCleared, p.mClearCurvePoints, p.mFruitsCollected, p.mFruitPoints,
                                 p.mLasersCancelled};
       }},
      {"exploded by power-ups 0, 3, 7, 8, 9",
       [&] {
         // Type 9 comes twice, and the six calls together leave 50 points in the four figures read
         // below.
         for (int aType : {0, 3, 7, 8, 9, 9}) r.BallExplodedFromPowerup(aType);
       },
       {10, 10, 10, 20},
       {10, 10, 10, 20},
       [&] {
         return std::vector<int>{r.mBombPoints, r.mTriShotPoints, r.mLightningPoints, r.mLaserPoints};
       },
       [&] {
         return std::vector<int>{p.mBombPoints, p.mTriShotPoints, p.mLightningPoints, p.mLaserPoints};
       }},
      {"power-ups 3, 13 and the uncounted 14 and -1",
       [&] {
         // 14 and -1 lie just outside the tables' indexes 0 to 13, so they must be ignored rather
         // than written past either end.
         for (int aType : {3, 13, 14, -1, 3}) r.ActivatedPowerup(aType), r.SpawnedPowerup(aType);
       },
       {2, 1, 2, 1},
       {2, 1, 0},
       [&] {
         return std::vector<int>{r.mPowerupsActivated[3], r.mPowerupsActivated[13], r.mPowerupsSpawned[3],
                                 r.mPowerupsSpawned[13]};
       },
       [&] {
         // The last figure stays 0 although type 3 was spawned twice: spawns are counted on the
         // record but do not reach this profile table.
         return std::vector<int>{p.mPowerupsActivated[3], p.mPowerupsActivated[13], p.mPowerupTable2[3]};
       }},
      {"fruit multiplier",
       [&] { r.SetFruitMultiplier(3), r.SetFruitMultiplier(2); },
       {3},
       {},
       [&] { return std::vector<int>{r.mBestFruitMultiplier}; },
       [&] { return std::vector<int>{}; }},
      {"two deaths",
       [&] { r.DiedOnLevel(100, 5, 6, 2, 0, 0, 40), r.DiedOnLevel(200, 7, 8, 1, 0, 0, 30); },
       {2, 200, 7, 8, 1, 30, 1},
       {},
       [&] {
         // Only the deaths accumulate; the other figures come from the second call. The cast drops
         // the fraction, so the final 1 accepts a danger from 1 up to, but not including, 2.
         return std::vector<int>{r.mDeaths,   r.mLevelTime,  r.mLevelScore,        r.mTotalScore,
                                 r.mEndValue, r.mBossHealth, int(r.mDangerReached)};
       },
       [&] { return std::vector<int>{}; }},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.what);
    aCase.events();
    EXPECT_EQ(aCase.recordFields(), aCase.record);
    EXPECT_EQ(aCase.profileFields(), aCase.profile);
  }

  // A new level clears the record, not the profile; a record without a profile changes only itself.
  r.LevelStarted("spiral", 2, 3, true, false);
  EXPECT_EQ(r.mGapShots, 0);
  EXPECT_EQ(r.mLevelZone, 2);
  EXPECT_TRUE(r.mLevelStartFlag1);
  EXPECT_EQ(p.mGapShots, 3);
  BetaStats aLoose;
  aLoose.GapShot(10, 1);
  aLoose.ActivatedPowerup(2);
  EXPECT_EQ(aLoose.mGapShots, 1);
  EXPECT_EQ(aLoose.mPowerupsActivated[2], 1);
}

TEST_F(BetaStatsTest, TheFileStoresDangerAsTextAndReadsBack) {
  UserProfile p;
  p.mId = 12;
  EXPECT_EQ(p.mHeroicStats.GetDATFileName(), mFolder + "users/user12_hard_adv_stats.dat");
  EXPECT_EQ(p.mChallengeStats.GetDATFileName(), mFolder + "users/user12_challenge_stats.dat");
  EXPECT_EQ(p.mIronFrogStats.GetCSVFileName(), mFolder + "IRON FROG STATS DO NOT DELETE.csv");
  // A record outside a profile has no mode to name a table after, so it gets the fallback name.
  BetaStats aNoMode;
  EXPECT_EQ(aNoMode.GetCSVFileName(), "ERROR.csv");

  BetaStats& r = p.mHeroicStats;
  r.LevelStarted("lvl", 4, 5, false, true);
  r.GapShot(300, 2);
  r.ActivatedPowerup(13);
  r.SpawnedPowerup(0);
  r.BeatLevel(1000, 900, 50, 60, 0.5f, 700, 8000, 3);
  Fayn::Buffer aBuffer;
  r.Serialize(&aBuffer);
  const std::string aBytes(aBuffer.mData.begin(), aBuffer.mData.end());
  // Version, mode, deaths, the id "lvl", ten numbers, then the danger as text.
  EXPECT_EQ(aBytes.substr(0, 12), Bytes().I32(101).I32(3).I32(0).mData);
  // The offset is 12 bytes of header, 5 for the id (a two-byte length and three letters) and 40
  // for ten numbers: 57. The danger takes 12 more, a two-byte length and ten characters.
  EXPECT_EQ(aBytes.substr(57, 12), Bytes().Str("0.50000000").mData);
  // The closing 112 bytes are the two power-up tables, 14 four-byte counts each.
  EXPECT_EQ(aBytes.size(), 69u + 40 + 2 + 28 + 112);

  ASSERT_TRUE(r.SaveData());
  UserProfile aLoaded;
  // The id must match the saved profile's before loading, since the file name is built from it.
  aLoaded.mId = 12;
  aLoaded.mHeroicStats.LoadData();
  const BetaStats& l = aLoaded.mHeroicStats;
  EXPECT_EQ(l.mLevelId, "lvl");
  EXPECT_EQ(l.mLevelNum, 5);
  EXPECT_FLOAT_EQ(l.mDangerReached, 0.5f);
  EXPECT_EQ(l.mLargestGapScore, 300);
  EXPECT_EQ(l.mMostGapsInShot, 0);  // not stored
  EXPECT_TRUE(l.mLevelStartFlag2);
  EXPECT_EQ(l.mTotalScore, 8000);
  EXPECT_EQ(l.mPowerupsActivated[13], 1);
  EXPECT_EQ(l.mPowerupsSpawned[0], 1);
  EXPECT_EQ(l.mMode, 3);
}

TEST_F(BetaStatsTest, AFileOfAnotherVersionOrModeOrCutShortIsKeptAside) {
  UserProfile aSaved;
  aSaved.mId = 2;
  aSaved.mAdvStats.LevelStarted("lvl", 1, 1, false, false);
  Fayn::Buffer aBuffer;
  aSaved.mAdvStats.Serialize(&aBuffer);
  const std::string aGood(aBuffer.mData.begin(), aBuffer.mData.end());
  // Each entry spoils one thing in an otherwise good file. The last ends right after a length of
  // 65535, with no characters behind it.
  const std::pair<const char*, std::string> kFiles[] = {
      {"version 100", Bytes().I32(100).mData + aGood.substr(4)},
      {"the heroic mode", aGood.substr(0, 4) + Bytes().I32(3).mData + aGood.substr(8)},
      {"cut short", aGood.substr(0, aGood.size() - 1)},
      {"a level id past the end", aGood.substr(0, 12) + Bytes().U16(0xFFFF).mData},
  };
  for (const auto& [aWhat, aBytes] : kFiles) {
    SCOPED_TRACE(aWhat);
    // Without a clean folder, the exact snapshot at the end of a pass would also see the files of
    // the pass before.
    std::filesystem::remove_all(mFolder);
    Fayn::ForgetSetAsideFiles();
    UserProfile p;
    p.mId = 2;
    TestSupport::WriteFile(p.mAdvStats.GetDATFileName(), aBytes);
    TestSupport::WriteFile(p.mAdvStats.GetCSVFileName(), "csv");
    // A marker set before the load: if it survives, the failed read changed nothing in the record,
    // even where the damage comes late in the file.
    p.mAdvStats.mLevelId = "before";
    ::testing::internal::CaptureStderr();
    p.mAdvStats.LoadData();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("user2_adv_stats.dat"), std::string::npos);
    EXPECT_EQ(p.mAdvStats.mLevelId, "before");
    // The file that claims mode 3 must not switch this record from its own mode, 2.
    EXPECT_EQ(p.mAdvStats.mMode, 2);
    // The file alone goes aside; the mode's table, which every player shares, stays.
    EXPECT_EQ(UntimedSnapshot(mFolder),
              (std::map<std::string, std::string>{{"users/damaged/user2_adv_stats.dat", aBytes},
                                                  {"ADVENTURE STATS DO NOT DELETE.csv", "csv"}}));
  }
}

// A kill between the two writes of a profile's save leaves its details of one save and a statistics file
// of the next (or a details file that failed to write beside statistics that did). The record is read as
// it is, but none of the figures it shares with the profile claims more than the profile's own.
TEST_F(BetaStatsTest, AStatisticsFileNewerThanItsProfileClaimsNoMoreThanTheProfile) {
  UserProfile aPlayed;
  aPlayed.mId = 4;
  BetaStats& r = aPlayed.mAdvStats;
  r.LevelStarted("lvl", 1, 2, false, false);
  r.GapShot(300, 2);
  r.HitFruit(50);
  ASSERT_TRUE(aPlayed.SaveDetails());
  // The next save: more play, the statistics written, the details not.
  const std::string aDetails = TestSupport::ReadFile(Fayn::GetUserDatFileName(4));
  r.GapShot(700, 3);
  r.Combo(900, 5);
  r.ActivatedPowerup(0);
  r.CanceledLaser();
  // Set directly, because this figure has no counterpart on the profile and must come through the
  // load unchanged.
  r.mLevelScore = 1234;
  ASSERT_TRUE(aPlayed.SaveDetails());
  // Puts the first save's details back beside the second save's statistics, the state an
  // interrupted save leaves.
  TestSupport::WriteFile(Fayn::GetUserDatFileName(4), aDetails);

  UserProfile aLoaded;
  aLoaded.mId = 4;
  ASSERT_TRUE(aLoaded.LoadDetails());
  const BetaStats& l = aLoaded.mAdvStats;
  EXPECT_EQ(aLoaded.mGapShots, 1);
  // The statistics file holds 2 shots, a largest of 700 and 1000 points; the older profile holds
  // 1, 300 and 300, and the lower figures win. Most gaps is 0 because the file does not store it.
  EXPECT_EQ(std::vector<int>({l.mGapShots, l.mMostGapsInShot, l.mLargestGapScore, l.mGapShotPoints}),
            std::vector<int>({1, 0, 300, 300}));
  // These events all came after the first save, so the profile has 0 for each and the file's
  // figures drop to 0.
  EXPECT_EQ(
      std::vector<int>({l.mLargestCombo, l.mComboBonusPoints, l.mLasersCancelled, l.mPowerupsActivated[0]}),
      std::vector<int>({0, 0, 0, 0}));
  // The fruit was hit before the first save, so both files agree and nothing is lowered.
  EXPECT_EQ(std::vector<int>({l.mFruitsCollected, l.mFruitPoints}), std::vector<int>({1, 50}));
  // What the profile does not count stays the file's.
  EXPECT_EQ(l.mLevelScore, 1234);
  // Stays at 900 although the combo length beside it fell to 0, because the profile keeps no
  // largest combo score to limit it.
  EXPECT_EQ(l.mLargestComboScore, 900);
  EXPECT_EQ(l.mLevelNum, 2);
}

}  // namespace

namespace {

using GameHooksTest = PlayfieldTest;

// The request is made on the second curve and again on the third, so two entries are expected
// after three curves. The count is the record's: after a new level starts, the next curve is a
// first one again and adds nothing, though the profile's total keeps growing.
TEST_F(GameHooksTest, TheSecondClearedCurveOfALevelAsksForTheAchievement) {
  Fayn::UserProfile p;
  p.mAdvStats.ClearedCurve(10);
  EXPECT_TRUE(mGame->mAchievements.empty());
  p.mAdvStats.ClearedCurve(10);
  p.mAdvStats.ClearedCurve(10);
  EXPECT_EQ(mGame->mAchievements, (std::vector<std::string>{"clear_2x", "clear_2x"}));
  p.mAdvStats.LevelStarted("next", 1, 2, false, false);
  p.mAdvStats.ClearedCurve(10);
  EXPECT_EQ(mGame->mAchievements.size(), 2u);
}

TEST_F(GameHooksTest, TheAdventureVarsFollowTheHardMode) {
  Fayn::UserProfile p;
  // Addresses are compared, so the call must return the profile's own set and not an equal copy.
  EXPECT_EQ(p.GetAdvModeVars(), &p.mAdvVars);
  // Only the board changes, not the profile: the choice is made from the board's flag at each
  // call.
  mBoard->mHardMode = true;  // the board of a heroic game
  EXPECT_EQ(p.GetAdvModeVars(), &p.mHeroicVars);
}

}  // namespace
