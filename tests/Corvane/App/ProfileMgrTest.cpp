// The profile manager: adding, fetching, renaming and deleting profiles with their ids, stamps and files,
// the profile list file, and the recovery from a damaged list from the players' own files.
#include "Corvane/App/ProfileMgr.h"
#include "PlayerFilesFixture.h"

#include <functional>

namespace {

using Fayn::ProfileMgr;
using Fayn::UserProfile;

// Checks which profiles a manager holds, and which files it leaves on disk, after adds, renames,
// deletions, saves and loads. The stamp and id checks read the manager's map and counters directly
// where they can, because GetProfile renews a profile's use stamp and would change what is being
// measured. The list file's cases write hand-built bytes under Users(), load them and compare the
// profiles, the written bytes or the whole folder with what is expected. The base fixture empties
// the folder before each test, so the files found there are the test's own.
class ProfileMgrTest : public PlayerFilesTest {
 protected:
  // These are the map's keys, which can differ from mName: after Ann is renamed to ANN the list
  // still gives Ann.
  static std::vector<std::wstring> Keys(ProfileMgr& theMgr) {
    std::vector<std::wstring> aNames;
    theMgr.GetListOfUserNames(&aNames);
    return aNames;
  }
  // One profile's summary record, fields in file order.
  static Bytes& Summary(Bytes& theBytes, const std::string& theName, uint32_t theStamp, uint32_t theId,
                        int theBase) {
    // A record takes 42 bytes plus the name. A base of 200 gives the adventure's lives, score,
    // level and zone 200 to 203 and the heroic ones 204 to 207, so a swapped pair of fields shows.
    theBytes.Str(theName).I32(theStamp).I32(theId);
    for (int i = 0; i < 8; ++i) theBytes.I32(theBase + i);
    return theBytes;
  }
  // Ann (id 3, stamp 9) and Zoë (id 5, stamp 4), in key order.
  static std::string TwoProfiles() {
    Bytes aFile;
    // Version and count take 6 bytes, Ann's record 45 and the second 46, 97 in all. The last
    // letter of the second name is two bytes in UTF-8, so its length prefix is 4.
    aFile.I32(197).U16(2);
    Summary(aFile, "Ann", 9, 3, 100);
    Summary(aFile, "Zo\xC3\xAB", 4, 5, 200);
    return aFile.mData;
  }
};

TEST_F(ProfileMgrTest, OperationsKeepKeysIdsStampsAndFiles) {
  ProfileMgr aMgr;
  // The scores are entered before any profile exists: they belong to a name, and deleting the
  // profile of that name later is what removes them.
  aMgr.AddGauntletHighScore(11, 50000, L"cArL");
  aMgr.AddGauntletHighScore(12, 100, L"Ann");
  struct Step {
    const char* what;
    std::function<bool(ProfileMgr&)> op;
    bool result;
    std::vector<std::wstring> keys;
  };
  // The steps share one manager and each builds on the one before, so their order matters. A name
  // that differs only in letter case counts as taken, except by the profile being renamed.
  const Step kSteps[] = {
      {"add Ann", [](ProfileMgr& m) { return m.AddProfile(L"Ann") != nullptr; }, true, {L"Ann"}},
      {"add ann", [](ProfileMgr& m) { return m.AddProfile(L"ann") != nullptr; }, false, {L"Ann"}},
      {"add Bob", [](ProfileMgr& m) { return m.AddProfile(L"Bob") != nullptr; }, true, {L"Ann", L"Bob"}},
      {"Ann to ANN", [](ProfileMgr& m) { return m.RenameProfile(L"Ann", L"ANN"); }, true, {L"Ann", L"Bob"}},
      {"Bob onto ann",
       [](ProfileMgr& m) { return m.RenameProfile(L"Bob", L"ann"); },
       false,
       {L"Ann", L"Bob"}},
      {"bob to Carl",
       [](ProfileMgr& m) { return m.RenameProfile(L"bob", L"Carl"); },
       true,
       {L"Ann", L"Carl"}},
      {"rename nobody",
       [](ProfileMgr& m) { return m.RenameProfile(L"Nobody", L"X"); },
       false,
       {L"Ann", L"Carl"}},
      {"delete nobody", [](ProfileMgr& m) { return m.DeleteProfile(L"Nobody"); }, false, {L"Ann", L"Carl"}},
      {"save", [](ProfileMgr& m) { return m.Save(); }, true, {L"Ann", L"Carl"}},
      {"delete CARL", [](ProfileMgr& m) { return m.DeleteProfile(L"CARL"); }, true, {L"Ann"}},
  };
  for (const Step& aStep : kSteps) {
    SCOPED_TRACE(aStep.what);
    EXPECT_EQ(aStep.op(aMgr), aStep.result);
    EXPECT_EQ(Keys(aMgr), aStep.keys);
  }
  UserProfile* anAnn = aMgr.GetProfile(L"aNN");
  ASSERT_NE(anAnn, nullptr);
  EXPECT_EQ(anAnn->mName, L"ANN");
  EXPECT_EQ(anAnn->mId, 1u);
  // Ann was stamped 1 when added, Bob 2; this fetch gives 3, the next 4.
  EXPECT_EQ(anAnn->mUseStamp, 3u);
  EXPECT_EQ(aMgr.GetAnyProfile()->mUseStamp, 4u);
  // Only the two successful adds took an id; the refused add and the renames used none.
  EXPECT_EQ(aMgr.mNextProfileId, 3);

  // Carl's scores went in any letter case, Ann's stay.
  EXPECT_EQ(aMgr.mHighScores[11].size(), 5u);
  EXPECT_EQ(aMgr.mHighScores[12].size(), 6u);

  // Deleting the last profile erases both list files; the scores stay in memory until the next save.
  ASSERT_TRUE(aMgr.Save());
  anAnn->SaveDetails();
  ASSERT_TRUE(std::filesystem::exists(Users("user1.dat")));
  EXPECT_TRUE(aMgr.DeleteProfile(L"ann"));
  EXPECT_EQ(aMgr.GetNumProfiles(), 0);
  // The empty snapshot covers the details and statistics files of player 1 too, not just the list
  // files.
  EXPECT_EQ(Snapshot(Users()), (std::map<std::string, std::string>{}));
  EXPECT_EQ(aMgr.mHighScores[11].size(), 5u);
  EXPECT_EQ(aMgr.mHighScores[12].size(), 5u);  // Ann's own score went with her
  EXPECT_EQ(aMgr.GetProfile(L"Ann"), nullptr);
}

TEST_F(ProfileMgrTest, TheTemporaryProfileTakesTheNewName) {
  ProfileMgr aMgr;
  EXPECT_FALSE(aMgr.HasTempProfile());
  ASSERT_NE(aMgr.AddProfile(L"/temp"), nullptr);
  EXPECT_TRUE(aMgr.HasTempProfile());
  UserProfile* aProfile = aMgr.RenameTempProfile(L"Dana");
  ASSERT_NE(aProfile, nullptr);
  // The temporary profile had id 1, so taking the real name also gives the player a fresh id.
  EXPECT_EQ(aProfile->mId, 2u);
  EXPECT_FALSE(aMgr.HasTempProfile());
  EXPECT_EQ(Keys(aMgr), std::vector<std::wstring>{L"Dana"});
}

TEST_F(ProfileMgrTest, The201stProfileEvictsTheOldestWithItsFiles) {
  ProfileMgr aMgr;
  // Key order differs from id order: the oldest is not the first key.
  for (int i = 0; i < 200; ++i) ASSERT_NE(aMgr.AddProfile(L"p" + std::to_wstring(199 - i)), nullptr);
  // This fetch renews the stamp of p199 to 201, the highest so far, yet it is still the one
  // evicted below: the oldest is the profile with the lowest id, not the one unused for longest.
  UserProfile* anOldest = aMgr.GetProfile(L"p199");
  ASSERT_EQ(anOldest->mId, 1u);
  ASSERT_TRUE(anOldest->SaveDetails());
  TestSupport::WriteFile(Users("adv_in_game1.sav"), "saved");
  ASSERT_TRUE(aMgr.GetProfile(L"p198")->SaveDetails());

  UserProfile* aNewest = aMgr.AddProfile(L"p200");
  ASSERT_NE(aNewest, nullptr);
  // The evicted profile's id 1 is not handed out again, so the newcomer cannot pick up files named
  // after it.
  EXPECT_EQ(aNewest->mId, 201u);
  EXPECT_EQ(aMgr.GetNumProfiles(), 200);
  EXPECT_EQ(aMgr.GetProfile(L"p199"), nullptr);
  std::map<std::string, std::string> aFiles = Snapshot(Users());
  EXPECT_EQ(
      aFiles.count("user1.dat") + aFiles.count("adv_in_game1.sav") + aFiles.count("user1_adv_stats.dat"), 0u);
  EXPECT_EQ(aFiles.count("user2.dat"), 1u);
}

TEST_F(ProfileMgrTest, StampsAndIdsSurviveSaveAndLoad) {
  ProfileMgr aMgr;
  aMgr.AddProfile(L"Ann");
  aMgr.AddProfile(L"Bob");
  aMgr.GetProfile(L"Ann");
  aMgr.GetProfile(L"Ann");
  aMgr.DeleteProfile(L"Bob");
  // Cy gets id 3 and stamp 5; the deleted Bob's id 2 stays unused.
  aMgr.AddProfile(L"Cy");
  ASSERT_TRUE(aMgr.Save());

  ProfileMgr aLoaded;
  ASSERT_TRUE(aLoaded.Load());
  EXPECT_EQ(Keys(aLoaded), (std::vector<std::wstring>{L"Ann", L"Cy"}));
  EXPECT_EQ(aLoaded.mProfiles.at(L"Ann").mUseStamp, 4u);
  EXPECT_EQ(aLoaded.mProfiles.at(L"Cy").mId, 3u);
  // The list holds no counters. Loading sets each to one more than the highest value in the
  // records: stamp 5 gives 6, id 3 gives 4.
  EXPECT_EQ(aLoaded.mNextUseStamp, 6);
  EXPECT_EQ(aLoaded.mNextProfileId, 4);
  EXPECT_EQ(aLoaded.GetProfile(L"cy")->mUseStamp, 6u);
  // A missing list is no error and changes nothing.
  std::filesystem::remove(Users("users.dat"));
  EXPECT_TRUE(aLoaded.Load());
  EXPECT_EQ(aLoaded.GetNumProfiles(), 2);
}

TEST_F(ProfileMgrTest, AHandBuiltListReadsRightAndWritesBackTheSameBytes) {
  TestSupport::WriteFile(Users("users.dat"), TwoProfiles());
  ProfileMgr aMgr;
  ASSERT_TRUE(aMgr.Load());
  ASSERT_EQ(Keys(aMgr), (std::vector<std::wstring>{L"Ann", L"Zo\u00EB"}));
  // The lookup ignores letter case beyond ASCII too, and reading the map directly leaves the stamp
  // at 4.
  const UserProfile& aZoe = aMgr.mProfiles.at(L"ZO\u00CB");
  EXPECT_EQ(aZoe.mUseStamp, 4u);
  EXPECT_EQ(aZoe.mId, 5u);
  EXPECT_EQ(aZoe.mAdvVars.mLives, 200);
  EXPECT_EQ(aZoe.mAdvVars.mScore, 201);
  EXPECT_EQ(aZoe.mAdvVars.mLevel, 202);
  EXPECT_EQ(aZoe.mAdvVars.mZone, 203);
  EXPECT_EQ(aZoe.mHeroicVars.mLives, 204);
  EXPECT_EQ(aZoe.mHeroicVars.mZone, 207);
  EXPECT_EQ(aMgr.mNextProfileId, 6);
  EXPECT_EQ(aMgr.mNextUseStamp, 10);
  // No profile was fetched through GetProfile since the load; a fetch would have changed a stamp
  // and with it the bytes.
  ASSERT_TRUE(aMgr.Save());
  EXPECT_EQ(TestSupport::ReadFile(Users("users.dat")), TwoProfiles());

  // Two names equal but for letter case: the later record wins. A name that is no UTF-8 reads as Latin-1.
  Bytes aFile;
  aFile.I32(197).U16(3);
  Summary(aFile, "ann", 1, 1, 0);
  Summary(aFile, "ANN", 2, 2, 0);
  Summary(aFile, "Jos\xE9", 3, 3, 0);
  TestSupport::WriteFile(Users("users.dat"), aFile.mData);
  ASSERT_TRUE(aMgr.Load());
  // The key keeps the first record's spelling while the profile under it is the second record's.
  // The players of the previous load are gone.
  EXPECT_EQ(Keys(aMgr), (std::vector<std::wstring>{L"ann", L"Jos\u00E9"}));
  EXPECT_EQ(aMgr.mProfiles.at(L"Ann").mId, 2u);
  EXPECT_EQ(aMgr.mProfiles.at(L"Ann").mName, L"ANN");
}

TEST_F(ProfileMgrTest, ADamagedListAloneIsSetAsideAndThePlayersAreFoundFromTheirFiles) {
  const std::string aGood = TwoProfiles();
  std::vector<std::pair<std::string, std::string>> aCases = {
      {"version 196", Bytes().I32(196).mData + aGood.substr(4)},
      {"version 198", Bytes().I32(198).mData + aGood.substr(4)},
      {"a count beyond the data", Bytes().I32(197).U16(65535).mData + aGood.substr(6)},
  };
  // Tries every proper prefix, from the empty file to 96 of the 97 bytes; the full length is left
  // out because it reads.
  for (size_t aLength = 0; aLength < aGood.size(); ++aLength)
    aCases.emplace_back("cut at " + std::to_string(aLength), aGood.substr(0, aLength));
  // Player 3 has a details file that reads, player 5 one that does not; 12 has only a saved game.
  UserProfile aThree;
  // This profile is saved only to obtain real file bytes; they are read into memory before the
  // loop wipes the folder.
  aThree.mId = 3;
  aThree.mBombPoints = 77;
  ASSERT_TRUE(aThree.SaveDetails());
  const std::map<std::string, std::string> kPlayerFiles = {
      {"hs.dat", Bytes().I32(197).I32(0).mData},
      {"user3.dat", TestSupport::ReadFile(Users("user3.dat"))},
      {"user3_adv_stats.dat", TestSupport::ReadFile(Users("user3_adv_stats.dat"))},
      {"adv_in_game3.sav", "game"},
      {"heroic_in_game12.sav", "heroic game"},
  };
  for (const auto& [aWhat, aList] : aCases) {
    SCOPED_TRACE(aWhat);
    std::filesystem::remove_all(mFolder);
    // A file set aside is treated as missing for the rest of the run, so without this the second
    // case would not read its users.dat at all.
    Fayn::ForgetSetAsideFiles();
    std::map<std::string, std::string> aFiles = kPlayerFiles;
    aFiles["users.dat"] = aList;
    aFiles["user5.dat"] = "details";
    for (const auto& [aName, aBytes] : aFiles) TestSupport::WriteFile(Users(aName), aBytes);
    TestSupport::WriteFile(Users("notes.txt"), "not a player file");
    ::testing::internal::CaptureStderr();

    ProfileMgr aMgr;
    // A profile already in memory must not survive the recovery.
    aMgr.AddProfile(L"Earlier");
    EXPECT_FALSE(aMgr.Load());
    // The real name was stored only in the list, so the recovered player is named after the
    // details file. Player 12's saved game alone makes no profile.
    EXPECT_EQ(Keys(aMgr), std::vector<std::wstring>{L"user3"});
    EXPECT_EQ(aMgr.mProfiles.at(L"user3").mId, 3u);
    EXPECT_EQ(aMgr.mProfiles.at(L"user3").mBombPoints, 77);
    // One past the recovered player 3; the numbers 5 and 12 do not count.
    EXPECT_EQ(aMgr.mNextProfileId, 4);
    const std::string aMessages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(aMessages.find("users.dat"), std::string::npos);
    EXPECT_EQ(Fayn::TakeSetAsideFiles(), (std::vector<std::string>{"users.dat", "user5.dat"}));

    // Only the list and the details that did not read went aside; nothing was erased.
    std::map<std::string, std::string> anExpected = aFiles;
    anExpected["notes.txt"] = "not a player file";
    anExpected["damaged/users.dat"] = anExpected["users.dat"];
    anExpected["damaged/user5.dat"] = anExpected["user5.dat"];
    anExpected.erase("users.dat");
    anExpected.erase("user5.dat");
    EXPECT_EQ(UntimedSnapshot(Users()), anExpected);
  }
}

}  // namespace
