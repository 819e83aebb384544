// A profile's details file: its size, the field orders that are easy to get wrong, load counts, copies,
// the profile's small rules, and a damaged details file set aside.
#include "Corvane/App/UserProfile.h"
#include "PlayerFilesFixture.h"

#include <functional>

namespace {

using Fayn::AdvModeVars;
using Fayn::UserProfile;

// Checks that a profile's details survive a save and a load field by field, and what the profile
// does when they are damaged, missing or older than the list's record. Two views of the file back
// each other up: FillDistinct and DetailsOf compare whole files written by the code, while a
// hand-built file pins single fields to their offsets. A matching mistake in the saving and
// loading code would pass the first check but not the second. The file's path comes from mId, so a
// test sets that before it saves or loads.
class UserProfileTest : public PlayerFilesTest {
 protected:
  // Gives every stored field a value of its own, counting up from theFirst.
  static void FillDistinct(UserProfile& theProfile, int32_t theFirst) {
    // Distinct numbers make two swapped fields show up as a difference. The name, id, stamp,
    // lives, score, level and zone are left alone: they belong to the profile list's record.
    int32_t aNext = theFirst;
    bool aFlag = false;
    auto anInt = [&aNext](int32_t& theField) { theField = aNext++; };
    // Flags alternate, beginning with true. Each adventure takes seven of them, an odd number, so
    // every flag gets the opposite value in the other adventure: the first zone flag is true in
    // the normal one and false in the heroic one.
    auto aBool = [&aFlag](bool& theField) { theField = (aFlag = !aFlag); };
    UserProfile& p = theProfile;
    for (bool* aField : {&p.mShowChallengeHelp, &p.mFirstAdventure, &p.mSparkleShown[0], &p.mSparkleShown[1],
                         &p.mSparkleShown[2], &p.mBossLevelComplete, &p.mReservedFlag, &p.mAdvCompleted,
                         &p.mHeroicCompleted, &p.mIronFrogCompleted, &p.mNewCupUnlocked})
      aBool(*aField);
    // The load count comes first and so takes theFirst itself, for example 1000. A new stored
    // number must be added to one of these lists, or a mix-up involving it goes unnoticed.
    for (int32_t* aField : {&p.mLoadCount,
                            &p.mBossIntroTaunts,
                            &p.mBestAdvLevelScore,
                            &p.mBestAdvLevelScoreZone,
                            &p.mBestAdvLevelScoreLevel,
                            &p.mSeenHints,
                            &p.mMostGapsInShot,
                            &p.mLargestGapScore,
                            &p.mGapShots,
                            &p.mLongestChain,
                            &p.mLargestCombo,
                            &p.mCurvesCleared,
                            &p.mClearCurvePoints,
                            &p.mGapShotPoints,
                            &p.mComboBonusPoints,
                            &p.mChainBonusPoints,
                            &p.mFruitsCollected,
                            &p.mFruitPoints,
                            &p.mLasersCancelled,
                            &p.mLaserPoints,
                            &p.mTriShotPoints,
                            &p.mLightningPoints,
                            &p.mBombPoints,
                            &p.mDoubleGapShots,
                            &p.mTripleGapShots,
                            &p.mMatches,
                            &p.mExplosions,
                            &p.mBallsSwapped,
                            &p.mBallsFired,
                            &p.mFruitBombed,
                            &p.mBallsDiscarded,
                            &p.mDeathsAfterVimu})
      anInt(*aField);
    for (int i = 0; i < 14; ++i) {
      anInt(p.mPowerupsActivated[i]);
      anInt(p.mPowerupTable2[i]);
    }
    // Both adventures are filled in one running count, so a value read into the wrong adventure
    // differs as well.
    for (AdvModeVars* aVars : {&p.mAdvVars, &p.mHeroicVars}) {
      for (int32_t* aField : {&aVars->mZonesBeaten, &aVars->mHighestLevel, &aVars->mLevelLosses,
                              &aVars->mBarFullCount, &aVars->mDifficultyTier, &aVars->mDifficultyTierStep})
        anInt(*aField);
      aBool(aVars->mBossFlag);
      for (int i = 0; i < 6; ++i) {
        aBool(aVars->mZoneFlags[i]);
        anInt(aVars->mBossWins[i]);
        for (int32_t& aScore : aVars->mCheckpoints[i].mScores) anInt(aScore);
      }
      for (int32_t& aTime : aVars->mBestTimes) anInt(aTime);
    }
    for (int32_t& aValue : p.mAdvTempleStats.mStats) anInt(aValue);
    for (int32_t& aValue : p.mHeroicTempleStats.mStats) anInt(aValue);
    for (int32_t& aValue : p.mIronFrogTempleStats.mStats) anInt(aValue);
    for (int32_t& aValue : p.mChallengeTempleStats.mStats) anInt(aValue);
    for (int32_t& aValue : p.mChallengeStates) anInt(aValue);
  }

  std::string DetailsOf(UserProfile& theProfile) {
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. Note that the
    // call overwrites the details file of the profile's id.
    EXPECT_TRUE(theProfile.SaveDetails());
    return TestSupport::ReadFile(Fayn::GetUserDatFileName(static_cast<int>(theProfile.mId)));
  }
};

TEST_F(UserProfileTest, ADetailsFileHoldsEveryStoredFieldIn2225Bytes) {
  UserProfile aProfile;
  aProfile.mId = 4;
  FillDistinct(aProfile, 1000);
  const std::string aSaved = DetailsOf(aProfile);
  EXPECT_EQ(aSaved.size(), 2225u);

  UserProfile aLoaded;
  aLoaded.mId = 4;
  ASSERT_TRUE(aLoaded.LoadDetails());
  // Loading counts itself: 1000 in the file becomes 1001 in memory. The count is taken back before
  // the second save, or the bytes would differ there.
  EXPECT_EQ(aLoaded.mLoadCount, aProfile.mLoadCount + 1);
  aLoaded.mLoadCount--;
  EXPECT_EQ(DetailsOf(aLoaded), aSaved);
  // Equal bytes would also result from a value that is neither written nor read; comparing the
  // last elements directly rules that out for the ends of these arrays.
  EXPECT_EQ(aLoaded.mHeroicVars.mBestTimes[59], aProfile.mHeroicVars.mBestTimes[59]);
  EXPECT_EQ(aLoaded.mChallengeStates[69], aProfile.mChallengeStates[69]);
}

// Offsets from the layout: item 7 at 26, 10 at 42, 22 at 459, 23 at 507, then the raw blocks at 988,
// 1284, 1580, 1648 and 1944, the last flag at 2224.
TEST_F(UserProfileTest, AHandBuiltDetailsFileReadsIntoTheRightFields) {
  Bytes aFile;
  // Four bytes of version and 2221 zeros make the full 2225. The puts below replace bytes in
  // place, so the length stays right.
  aFile.I32(197).Zeros(2221);
  aFile.PutI32(6, 5);   // load count
  aFile.mData[26] = 1;  // sparkle 1, then 0, then 2
  aFile.mData[28] = 1;
  aFile.PutI32(42, 302).PutI32(46, 301).PutI32(50, 300);  // zone 0: normal checkpoints [2], [1], [0]
  aFile.PutI32(54, 312);                                  // then the heroic [2]
  aFile.PutI32(459, 41).PutI32(463, 42);                  // boss wins of zone 0: heroic, then normal
  aFile.PutI32(507, 51).PutI32(511, 52);                  // best times of level 0: heroic, then normal
  // The block holds 74 numbers of 4 bytes, 988 + 74 * 4 = 1284, so its last one, index 73, lies at
  // 1280.
  aFile.PutI32(988, 61).PutI32(1284 - 4, 62);             // normal temple stats: first and last
  // The challenge states start at 1944, and 1944 + 69 * 4 = 2220 is the last of the 70.
  aFile.PutI32(1284, 63).PutI32(1580, 64).PutI32(1648, 65).PutI32(1944, 66).PutI32(2220, 67);
  aFile.mData[2224] = 1;
  TestSupport::WriteFile(Fayn::GetUserDatFileName(9), aFile.mData);

  UserProfile aProfile;
  aProfile.mId = 9;
  ASSERT_TRUE(aProfile.LoadDetails());
  EXPECT_EQ(aProfile.mLoadCount, 6);
  EXPECT_TRUE(aProfile.mSparkleShown[1]);
  EXPECT_FALSE(aProfile.mSparkleShown[0]);
  EXPECT_TRUE(aProfile.mSparkleShown[2]);
  EXPECT_EQ(aProfile.mAdvVars.mCheckpoints[0].mScores[0], 300);
  EXPECT_EQ(aProfile.mAdvVars.mCheckpoints[0].mScores[1], 301);
  EXPECT_EQ(aProfile.mAdvVars.mCheckpoints[0].mScores[2], 302);
  EXPECT_EQ(aProfile.mHeroicVars.mCheckpoints[0].mScores[2], 312);
  EXPECT_EQ(aProfile.mHeroicVars.mBossWins[0], 41);
  EXPECT_EQ(aProfile.mAdvVars.mBossWins[0], 42);
  EXPECT_EQ(aProfile.mHeroicVars.mBestTimes[0], 51);
  EXPECT_EQ(aProfile.mAdvVars.mBestTimes[0], 52);
  EXPECT_EQ(aProfile.mAdvTempleStats.mStats[0], 61);
  EXPECT_EQ(aProfile.mAdvTempleStats.mStats[73], 62);
  EXPECT_EQ(aProfile.mHeroicTempleStats.mStats[0], 63);
  EXPECT_EQ(aProfile.mIronFrogTempleStats.mStats[0], 64);
  EXPECT_EQ(aProfile.mChallengeTempleStats.mStats[0], 65);
  EXPECT_EQ(aProfile.mChallengeStates[0], 66);
  EXPECT_EQ(aProfile.mChallengeStates[69], 67);
  EXPECT_TRUE(aProfile.mNewCupUnlocked);

  // Undoes the load's own increment from 5 to 6. Writing back the same bytes then also shows that
  // the fields left at zero were read as zero.
  aProfile.mLoadCount = 5;
  EXPECT_EQ(DetailsOf(aProfile), aFile.mData);
}

TEST_F(UserProfileTest, ACopyCountsOneMoreLoadAndStartsItsStatisticsOver) {
  UserProfile aProfile;
  EXPECT_EQ(aProfile.mLoadCount, 1);
  EXPECT_EQ(aProfile.mHeroicStats.mMode, 3);
  EXPECT_EQ(aProfile.mHeroicStats.mOwnerProfile, &aProfile);
  aProfile.mLoadCount = 7;
  aProfile.mName = L"Ann";
  // The statistics pass the shot on to the profile that owns them, so both the profile's mGapShots
  // and the statistics' own count become 1.
  aProfile.mAdvStats.GapShot(300, 1);
  UserProfile aCopy(aProfile);
  EXPECT_EQ(aCopy.mLoadCount, 8);
  EXPECT_EQ(aCopy.mName, L"Ann");
  EXPECT_EQ(aCopy.mGapShots, 1);
  // The profile's total is copied, but the statistics of the copy begin again at zero.
  EXPECT_EQ(aCopy.mAdvStats.mGapShots, 0);
  // Were the original's pointer kept, shots counted in the copy would be added to the original
  // profile.
  EXPECT_EQ(aCopy.mAdvStats.mOwnerProfile, &aCopy);
  EXPECT_EQ(aCopy.mAdvStats.mProfileLoadCount, 8);
  EXPECT_EQ(aCopy.mIronFrogStats.mMode, 1);
  // Assigning a profile to itself must not count as another copy, which would give 9.
  aCopy = aCopy;
  EXPECT_EQ(aCopy.mLoadCount, 8);
}

TEST_F(UserProfileTest, SmallRules) {
  UserProfile p;
  // Cups count from 1 and own ten states each: cup 1 has indexes 0 to 9, cup 7 has 60 to 69. Cups
  // 0 and 8 are asked for directly below, because this helper would write outside the 70 states
  // for them.
  auto aCup = [&p](int theCup, std::initializer_list<int> theStates) {
    int i = (theCup - 1) * 10;
    for (int aState : theStates) p.mChallengeStates[i++] = aState;
    return p.ChallengeCupComplete(theCup);
  };
  struct Case {
    const char* what;
    std::function<int()> value;
    int expected;
  };
  // All cases work on the same profile in this order. Hint 2 is still marked when hint 4 is added,
  // and hint 6 counts as seen only after both. The result is 2 when all ten states are 4, 1 when
  // the lowest is 3, and 0 when one is below that.
  const Case kCases[] = {
      {"cup 1, nine aced and one beaten",
       [&] {
         return aCup(1, {4, 4, 4, 4, 4, 4, 4, 4, 4, 3});
       },
       1},
      {"cup 1, all aced",
       [&] {
         return aCup(1, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
       },
       2},
      {"cup 1, one open",
       [&] {
         return aCup(1, {4, 4, 4, 4, 4, 4, 4, 4, 4, 2});
       },
       0},
      {"cup 7, all aced",
       [&] {
         return aCup(7, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
       },
       2},
      {"cup 0", [&] { return p.ChallengeCupComplete(0); }, 0},
      {"cup 8", [&] { return p.ChallengeCupComplete(8); }, 0},
      {"hint 6 after 2", [&] { return p.MarkHintAsSeen(2), int(p.HasSeenHint(6)); }, 0},
      {"hint 6 after 2 and 4", [&] { return p.MarkHintAsSeen(4), int(p.HasSeenHint(6)); }, 1},
      {"boss level started", [&] { return p.BossLevelStarted(), int(p.mBossLevelComplete); }, 0},
      {"boss level complete", [&] { return p.BossLevelComplete(), int(p.mBossLevelComplete); }, 1},
  };
  for (const Case& aCase : kCases) EXPECT_EQ(aCase.value(), aCase.expected) << aCase.what;

  // Clearing closes the challenge and resets the adventure's position, keeping what was achieved.
  p.mAdvTempleStats.mStats[2] = 9;
  // Five achievements of different kinds, counting the temple statistic, are set to 9, so the sum
  // after clearing is 45 only if all of them were kept.
  p.mAdvVars.mBestTimes[3] = 9;
  p.mHeroicVars.mBossWins[1] = 9;
  p.mAdvVars.mZonesBeaten = 9;
  p.mHeroicVars.mHighestLevel = 9;
  p.mHeroicVars.mZone = 4;
  p.mAdvVars.mLives = 1;
  p.mAdvVars.mZoneFlags[2] = false;
  p.mNoticeCupAced = true;
  p.ClearAdventureModeDetails();
  EXPECT_EQ(p.mAdvTempleStats.mStats[2] + p.mAdvVars.mBestTimes[3] + p.mHeroicVars.mBossWins[1] +
                p.mAdvVars.mZonesBeaten + p.mHeroicVars.mHighestLevel,
            45);
  // The cup was fully aced by the cases above, so this drops from 2 to 0.
  EXPECT_EQ(p.ChallengeCupComplete(7), 0);
  EXPECT_EQ(p.mSeenHints, 0);
  EXPECT_EQ(p.mHeroicVars.mZone, 1);
  EXPECT_EQ(p.mAdvVars.mLives, 3);
  EXPECT_TRUE(p.mAdvVars.mZoneFlags[2]);
  EXPECT_FALSE(p.mNoticeCupAced);

  p.mId = 7;
  EXPECT_EQ(p.GetSaveGameName(true), mFolder + "users/heroic_in_game7.sav");
  EXPECT_EQ(p.GetSaveGameName(false), mFolder + "users/adv_in_game7.sav");
  EXPECT_EQ(Fayn::GetUserDatFileName(7), mFolder + "users/user7.dat");
}

// A kill between the profile list's write and the details' leaves the list's record (the adventure's zone
// and level) a save ahead of the details, or of no details file at all: the bosses before the record's
// zone count as beaten, and details that are ahead keep theirs.
TEST_F(UserProfileTest, ADetailsFileOlderThanTheListsRecordKeepsTheZonesReached) {
  struct Case {
    const char* mWhat;
    int32_t mZone;         // the list's record
    bool mHasDetails;      // written by an earlier save
    int32_t mSavedBeaten;  // the details'
    int32_t mSavedHighest;
    int32_t mBeaten;  // after the load
    int32_t mHighest;
  };
  // The zones beaten become the larger of the saved number and the record's zone less one, the
  // highest level the larger of the saved one and ten times that. Zone 3 gives 2 and 20. Zones
  // outside 1 to 6 are brought into that range: 9 acts as 6 and gives 5 and 50, -4 acts as 1 and
  // raises nothing.
  const Case kCases[] = {
      {"two zones behind", 3, true, 0, 4, 2, 20},       {"the details ahead", 2, true, 5, 47, 5, 47},
      {"the first zone", 1, true, 0, 3, 0, 3},          {"a zone beyond the last", 9, true, 1, 10, 5, 50},
      {"a zone below the first", -4, true, 0, 3, 0, 3}, {"no details file", 4, false, 0, 0, 3, 30},
  };
  uint32_t anId = 6;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mWhat);
    // Each case has an id of its own, since the folder is not emptied in between; the last one
    // must find no details file.
    ++anId;
    if (c.mHasDetails) {
      UserProfile aSaved;
      aSaved.mId = anId;
      aSaved.mHeroicVars.mZonesBeaten = c.mSavedBeaten;
      aSaved.mHeroicVars.mHighestLevel = c.mSavedHighest;
      ASSERT_TRUE(aSaved.SaveDetails());
    }
    UserProfile aLoaded;
    aLoaded.mId = anId;
    // Set before the load, as it would be after reading the profile list: LoadDetails compares the
    // details with it.
    aLoaded.mHeroicVars.mZone = c.mZone;
    // A missing file gives false, yet the zones reached are still raised from the record.
    EXPECT_EQ(aLoaded.LoadDetails(), c.mHasDetails);
    EXPECT_EQ(aLoaded.mHeroicVars.mZonesBeaten, c.mBeaten);
    EXPECT_EQ(aLoaded.mHeroicVars.mHighestLevel, c.mHighest);
    EXPECT_EQ(aLoaded.mAdvVars.mZonesBeaten, 0) << "the other adventure is in its first zone";
  }
}

TEST_F(UserProfileTest, ADamagedDetailsFileIsSetAsideAndChangesNothing) {
  UserProfile aSaved;
  aSaved.mId = 3;
  FillDistinct(aSaved, 500);
  const std::string aFull = DetailsOf(aSaved);
  std::vector<std::pair<std::string, std::string>> aCases = {
      {"another version", Bytes().I32(198).mData + aFull.substr(4)}};
  // The cuts fall inside the version, right after it, within the fields and one byte short of the
  // end.
  for (size_t aLength : {size_t(0), size_t(3), size_t(4), size_t(100), size_t(1000), aFull.size() - 1})
    aCases.emplace_back("cut at " + std::to_string(aLength), aFull.substr(0, aLength));
  for (const auto& [aWhat, aBytes] : aCases) {
    SCOPED_TRACE(aWhat);
    UserProfile aProfile;
    aProfile.mId = 3;
    // Numbers far from the file's, which start at 500, so that any field taken from the damaged
    // file before it is given up would show.
    FillDistinct(aProfile, 7000);
    const int aLoads = aProfile.mLoadCount;
    UserProfile anExpectedProfile(aProfile);
    anExpectedProfile.mLoadCount = aLoads + 1;
    // Getting the expected bytes writes files for real, so the folder is emptied before the
    // damaged file is put there.
    const std::string anExpected = DetailsOf(anExpectedProfile);
    std::filesystem::remove_all(Users());
    Fayn::ForgetSetAsideFiles();
    // The statistics are files of their own: they are still read.
    UserProfile aStats;
    aStats.mId = 3;
    aStats.mAdvStats.mDeaths = 4;
    // Written under the same id but to a separate file, before the profile loads.
    ASSERT_TRUE(aStats.mAdvStats.SaveData());
    TestSupport::WriteFile(Fayn::GetUserDatFileName(3), aBytes);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(aProfile.LoadDetails());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("user3.dat"), std::string::npos);
    // The load is counted although the details did not read: 7000 becomes 7001.
    EXPECT_EQ(aProfile.mLoadCount, aLoads + 1);
    EXPECT_EQ(aProfile.mAdvStats.mDeaths, 4);
    EXPECT_EQ(UntimedSnapshot(Users()).at("damaged/user3.dat"), aBytes);
    // Equal bytes show that the failed load left every stored field but the load count alone. This
    // also writes a good user3.dat, which matters for the second load below.
    EXPECT_EQ(DetailsOf(aProfile), anExpected);
    EXPECT_EQ(Fayn::TakeSetAsideFiles(), std::vector<std::string>{"user3.dat"});
    // This run reads it as missing from now on: false, nothing changed, nothing more set aside.
    EXPECT_FALSE(aProfile.LoadDetails());
    // A readable file now lies at the path, but the run still ignores it, and a load that finds
    // the file missing is not counted. Taking the list of names does not end this;
    // ForgetSetAsideFiles does.
    EXPECT_EQ(aProfile.mLoadCount, aLoads + 1);
    EXPECT_TRUE(Fayn::TakeSetAsideFiles().empty());
  }

  // A profile whose details went but whose list record or saved game shows the adventure begun is not
  // offered the story again.
  struct Begun {
    const char* mName;
    int mLevel;
    bool mSave;
    bool mFirstAdventure;
  };
  // With no details file to read, mFirstAdventure stays true only when the level is 1 and there is
  // no saved game; either sign alone turns it off.
  for (const Begun& c :
       {Begun{"nothing begun", 1, false, true}, Begun{"a level past the first", 2, false, false},
        Begun{"a saved game", 1, true, false}}) {
    SCOPED_TRACE(c.mName);
    std::filesystem::remove_all(Users());
    UserProfile aProfile;
    aProfile.mId = 3;
    aProfile.mAdvVars.mLevel = c.mLevel;
    // The saved game must exist before LoadDetails runs, which looks for it.
    if (c.mSave) TestSupport::WriteFile(aProfile.GetSaveGameName(false), "game");
    EXPECT_FALSE(aProfile.LoadDetails());
    EXPECT_EQ(aProfile.mFirstAdventure, c.mFirstAdventure);
  }
}

}  // namespace
