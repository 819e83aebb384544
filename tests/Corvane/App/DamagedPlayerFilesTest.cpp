// The one rule for damaged player files, over each file a player has (the list, a profile's details, its
// statistics, the high scores, a saved game) times the ways disks and people damage them: the start goes
// through the players as the game's start does (the list and scores loaded, the last player chosen, the
// notice shown), sets that file alone aside into users/damaged/ under its time, loads every other file,
// names the file in its notice once, and the next start finds nothing more to set aside.
#include "Support/PlayfieldFixture.h"
#include "Support/ScopedFileRightsEnforced.h"

#include "Corvane/App/PlayerFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Fayn::FaynString;

enum class Damage { kUnreadable, kFolder, kFifo, kLink, kEmpty, kTruncated, kGarbage };

const char* Name(Damage theDamage) {
  switch (theDamage) {
    case Damage::kUnreadable:
      return "unreadable";
    case Damage::kFolder:
      return "a folder";
    case Damage::kFifo:
      return "a FIFO";
    case Damage::kLink:
      return "a link to a good copy";
    case Damage::kEmpty:
      return "empty";
    case Damage::kTruncated:
      return "cut short";
    case Damage::kGarbage:
      return "garbage";
  }
  return "";
}

struct PlayerFile {
  const char* mName;        // in the users folder
  const char* mWhose;       // the player the start chooses ("Ann", or the list's rebuilt "user1")
  const char* mNoticeLine;  // the notice's first line
  size_t mCutTo;            // a cut-short copy keeps this many bytes
};

// Ann (id 1) has every file; Bob (id 2) has his details; both are in the list with a challenge score.
const PlayerFile kFiles[] = {
    {"users.dat", "user1", "The list of players could not be read.", 20},
    {"user1.dat", "Ann", "Ann's progress could not be read.", 1000},
    {"user1_adv_stats.dat", "Ann", "Ann's adventure statistics could not be read.", 10},
    {"hs.dat", "Ann", "The challenge high scores could not be read.", 12},
    {"adv_in_game1.sav", "Ann", "Ann's saved adventure could not be read.", 3},
};

class DamagedPlayerFilesTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mRegKey = "Tavrin\\DamagedPlayerFilesTest";
    UseDialogScreen();
    StartGameLoop();
    CloseNoticesWithOk();
    UsePlayers({});
  }
  void TearDown() override {
    mGame->mOnAppStep = nullptr;
    mGame->mProfile = nullptr;
    Fayn::gDDS->ChangeProfile(nullptr);
    PlayfieldTest::TearDown();
  }

  static std::string Users(const std::string& theName = "") { return Fayn::GetUsersFolder() + theName; }

  // Ann's and Bob's files as the game writes them, Ann with progress, statistics, a score and a save.
  void WritePlayers() {
    fs::remove_all(Users());
    Fayn::ProfileMgr aPlayers;
    Fayn::UserProfile* anAnn = aPlayers.AddProfile(L"Ann");
    Fayn::UserProfile* aBob = aPlayers.AddProfile(L"Bob");
    anAnn->mFirstAdventure = false;
    anAnn->mBombPoints = 1450;
    anAnn->mAdvVars.mZone = 2;
    anAnn->mAdvVars.mLevel = 3;
    anAnn->mAdvStats.mLevelScore = 777;
    aBob->mBombPoints = 12;
    aPlayers.AddGauntletHighScore(1, 50000, L"Ann");
    ASSERT_TRUE(aPlayers.Save());
    ASSERT_TRUE(anAnn->SaveDetails());
    ASSERT_TRUE(aBob->SaveDetails());
    ASSERT_TRUE(TestSupport::WriteFile(anAnn->GetSaveGameName(false), std::string("\xC5\0\0\0game", 8)));
  }

  void Spoil(const PlayerFile& theFile, Damage theDamage) {
    const std::string aPath = Users(theFile.mName);
    const std::string aBytes = TestSupport::ReadFile(aPath);
    switch (theDamage) {
      case Damage::kUnreadable:
        ASSERT_EQ(chmod(aPath.c_str(), 0), 0);
        break;
      case Damage::kFolder:
        fs::remove(aPath);
        fs::create_directory(aPath);
        TestSupport::WriteFile(aPath + "/inside", "x");
        break;
      case Damage::kFifo:
        fs::remove(aPath);
        ASSERT_EQ(mkfifo(aPath.c_str(), 0644), 0);
        break;
      case Damage::kLink:
        // A good copy elsewhere: what stands at the name is still no file of the game's own.
        TestSupport::WriteFile(mElsewhere.Path() / "copy", aBytes);
        fs::remove(aPath);
        fs::create_symlink(mElsewhere.Path() / "copy", aPath);
        break;
      case Damage::kEmpty:
        TestSupport::WriteFile(aPath, "");
        break;
      case Damage::kTruncated:
        TestSupport::WriteFile(aPath, aBytes.substr(0, theFile.mCutTo));
        break;
      case Damage::kGarbage:
        TestSupport::WriteFile(aPath, std::string(300, '\xA5'));
        break;
    }
  }

  // Every entry of the users folder but the damaged folder, with its bytes (or its kind).
  static std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> aFiles;
    for (const auto& anEntry : fs::directory_iterator(Users())) {
      const std::string aName = anEntry.path().filename().string();
      if (aName == "damaged") continue;
      aFiles[aName] = anEntry.is_regular_file() && !anEntry.is_symlink()
                          ? TestSupport::ReadFile(anEntry.path())
                          : "(no file)";
    }
    return aFiles;
  }
  static std::vector<std::string> SetAside() {
    std::vector<std::string> aNames;
    if (!fs::exists(Users("damaged"))) return aNames;
    for (const auto& anEntry : fs::directory_iterator(Users("damaged")))
      aNames.push_back(anEntry.path().filename().string());
    return aNames;
  }

  // What the game's start does with the players' files: a new run, the list and scores loaded (on the
  // loading thread; a list made again is saved there), the player chosen (as the menu chooses the last
  // one), the notice of what was set aside. The notices shown, by text.
  std::vector<std::string> Start(const char* theWhose) {
    Fayn::ForgetSetAsideFiles();
    mGame->mProfile = nullptr;
    Fayn::gDDS->ChangeProfile(nullptr);
    delete mGame->mProfileMgr;
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    // A list made again from the players' files is saved at once, as the loading thread does.
    if (!mGame->mProfileMgr->Load() && mGame->mProfileMgr->GetNumProfiles() > 0) mGame->mProfileMgr->Save();
    mGame->mScreens.clear();
    EXPECT_TRUE(mGame->ChangeUser(Fayn::StringToFaynString(theWhose))) << theWhose;
    mGame->ShowSetAsideNotice();
    std::vector<std::string> aNotices;
    for (const std::string& aScreen : mGame->mScreens)
      if (aScreen.rfind("dialog: ", 0) == 0) aNotices.push_back(aScreen.substr(8));
    // The player reads it and closes it.
    mGame->KillDialog(0);
    mGame->ProcessSafeDeleteList();
    return aNotices;
  }

  TestSupport::ScopedTempFolder mElsewhere{"elsewhere"};
};

TEST_F(DamagedPlayerFilesTest, EachDamagedFileAloneIsSetAsideAndToldOnce) {
  for (const PlayerFile& aFile : kFiles) {
    for (Damage aDamage : {Damage::kUnreadable, Damage::kFolder, Damage::kFifo, Damage::kLink, Damage::kEmpty,
                           Damage::kTruncated, Damage::kGarbage}) {
      SCOPED_TRACE(std::string(aFile.mName) + " " + Name(aDamage));
      WritePlayers();
      const std::map<std::string, std::string> aGood = Files();
      Spoil(aFile, aDamage);
      std::vector<std::string> aNotices;
      {
        // Root reads any file; the player this test stands for reads only what the file's mode lets him.
        TestSupport::ScopedFileRightsEnforced aRights;
        aNotices = Start(aFile.mWhose);
      }

      // That file alone went, under its name and the time it was set aside; nothing was erased.
      const std::string aStem = fs::path(aFile.mName).stem().string();
      const std::string anExtension = fs::path(aFile.mName).extension().string();
      const std::vector<std::string> aSetAside = SetAside();
      ASSERT_EQ(aSetAside.size(), 1u);
      EXPECT_TRUE(std::regex_match(aSetAside[0], std::regex(aStem + "-[0-9]{8}-[0-9]{6}\\" + anExtension)))
          << aSetAside[0];
      std::map<std::string, std::string> anOthers = aGood;
      anOthers.erase(aFile.mName);
      std::map<std::string, std::string> aNow = Files();
      const bool isList = aFile.mName == std::string("users.dat");
      if (isList) {
        // The list made again from the players' files, saved in its place.
        EXPECT_EQ(aNow.count("users.dat"), 1u);
        aNow.erase("users.dat");
      }
      EXPECT_EQ(aNow, anOthers);
      if (aDamage == Damage::kLink) {
        EXPECT_EQ(TestSupport::ReadFile(mElsewhere.Path() / "copy"), aGood.at(aFile.mName)) << "not followed";
      }

      // The others were read: both players, Ann's progress and statistics, the score, where not set aside.
      Fayn::ProfileMgr& aPlayers = *mGame->mProfileMgr;
      EXPECT_EQ(aPlayers.GetNumProfiles(), 2);
      Fayn::UserProfile* anAnn = mGame->mProfile;
      ASSERT_NE(anAnn, nullptr);
      EXPECT_EQ(anAnn->mId, 1u);
      const bool isDetails = aFile.mName == std::string("user1.dat");
      EXPECT_EQ(anAnn->mBombPoints, isDetails ? 0 : 1450);
      EXPECT_EQ(anAnn->mAdvStats.mLevelScore, aFile.mName == std::string("user1_adv_stats.dat") ? 0 : 777);
      // Set aside or not, the details never offer an adventure begun from its story again.
      EXPECT_FALSE(anAnn->mFirstAdventure);
      if (!isList) {
        EXPECT_EQ(anAnn->mAdvVars.mZone, 2);
      }
      const bool isScores = aFile.mName == std::string("hs.dat");
      EXPECT_EQ(aPlayers.mHighScores.count(1), isScores ? 0u : 1u);

      // One notice, naming the file and where it went.
      ASSERT_EQ(aNotices.size(), 1u);
      EXPECT_EQ(aNotices[0].rfind(aFile.mNoticeLine, 0), 0u) << aNotices[0];
      EXPECT_NE(aNotices[0].find("users/damaged"), std::string::npos) << aNotices[0];
      if (isList) {
        EXPECT_NE(aNotices[0].find("user1, user2"), std::string::npos) << aNotices[0];
      }

      // The next start finds nothing to set aside and says nothing.
      const std::map<std::string, std::string> aLeft = Files();
      EXPECT_TRUE(Start(aFile.mWhose).empty());
      EXPECT_EQ(SetAside().size(), 1u);
      EXPECT_EQ(Files(), aLeft);
    }
  }
}

}  // namespace
