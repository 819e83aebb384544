// The game end to end, each run its own process on the X display: the recorder runs the real entry with a
// scripted application and records a demo; the real program replays it on a fresh copy of the per-user
// folder the recording started from and of the data set, and must reach the recorded close: status 0,
// no "Invalid demo file.", within the recording's time limit. A first start (the name dialog over the first
// level, "Tester", Return, close) leaves one player and the preferences of a first run; the start after it
// shows the menu with that player and no dialog. From a first start, "Main Menu" in the board's options ends
// the game into its save and brings the menu back with the player. A broken level file ends the start with
// status 1 and its error.
#include "Corvane/App/ProfileMgr.h"
#include "OmbLib/DataReader.h"
#include "OmbLib/DataSync.h"
#include "Registry/Registry.h"
#include "Support/ChildProcess.h"
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kRecordLimit = 240s;
// A replay runs at the recording's pace, so a loaded machine slows both alike.
constexpr auto kReplayLimit = kRecordLimit;

class GameEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* aDisplay = std::getenv("DISPLAY");
    if (aDisplay == nullptr || *aDisplay == '\0') {
      if (std::getenv("CI") != nullptr) FAIL() << "no X display: CI runs this test under xvfb-run";
      GTEST_SKIP() << "no X display (CTest runs this test under xvfb-run)";
    }
  }

  // A fresh copy of the built data set.
  std::string FreshData(const std::string& theName) {
    const fs::path aCopy = mFolder.Path() / theName;
    fs::copy(GAME_DATA_DIR, aCopy, fs::copy_options::recursive);
    return aCopy.string();
  }
  // A copy of a per-user folder as it is now, or a new empty one.
  std::string CopyHome(const std::optional<std::string>& theFrom, const std::string& theName) {
    const fs::path aCopy = mFolder.Path() / theName;
    if (theFrom) {
      fs::copy(*theFrom, aCopy, fs::copy_options::recursive);
    } else {
      fs::create_directories(aCopy);
    }
    return aCopy.string();
  }

  Support::ChildResult Run(std::vector<std::string> theArgs, const std::string& theHome,
                           const std::string& theData, std::chrono::seconds theLimit) {
    Support::ChildOptions anOptions;
    anOptions.mArgs = std::move(theArgs);
    anOptions.mEnv["XDG_DATA_HOME"] = theHome;
    anOptions.mEnv["PELLACORD_DATA"] = theData;
    anOptions.mTimeout = theLimit;
    return Support::RunChild(anOptions);
  }

  // Records the scenario on theHome (changed by the run) and replays it on a copy of theHome as it was.
  // Answers the recorder's output.
  std::string RecordAndReplay(const std::string& theScenario, const std::string& theHome) {
    const std::string aReplayHome = CopyHome(theHome, theScenario + "-replay-home");
    const std::string aDemo = (mFolder.Path() / (theScenario + ".dmo")).string();
    const auto aRecord = Run({GAME_RECORDER, theScenario, "-record", "-demofile=" + aDemo}, theHome,
                             FreshData(theScenario + "-record-data"), kRecordLimit);
    EXPECT_TRUE(aRecord.ExitedWith(0)) << "recording " << theScenario << ": " << aRecord.Describe();
    EXPECT_TRUE(fs::exists(aDemo)) << aDemo;
    if (!aRecord.ExitedWith(0) || !fs::exists(aDemo)) return aRecord.mStdout;

    const auto aReplay = Run({GAME_PROGRAM, "-play", "-demofile=" + aDemo}, aReplayHome,
                             FreshData(theScenario + "-replay-data"), kReplayLimit);
    EXPECT_TRUE(aReplay.ExitedWith(0)) << "replaying " << theScenario << ": " << aReplay.Describe();
    EXPECT_EQ(aReplay.mStderr.find("Invalid demo file."), std::string::npos) << aReplay.mStderr;
    return aRecord.mStdout;
  }

  // A value under the game's key in the preferences file of a per-user folder.
  static std::optional<Halvorn::PropertyListValue> Preference(const std::string& theHome,
                                                              const std::string& theName) {
    Halvorn::CRegistry aStore(theHome + Halvorn::kDefaultRegistryFileName);
    Halvorn::CRegistryNode* aNode = aStore.GetTopNode()->GetSubKeyNamed("HKEY_CURRENT_USER");
    for (const char* aPart : {"SOFTWARE", "Tavrin", "Pellacord"})
      aNode = aNode != nullptr ? aNode->GetSubKeyNamed(aPart) : nullptr;
    const Halvorn::PropertyListValue* aValue = aNode != nullptr ? aNode->GetValueNamed(theName) : nullptr;
    if (aValue == nullptr) return std::nullopt;
    return *aValue;
  }

  TestSupport::ScopedTempFolder mFolder{"game-e2e"};
};

TEST_F(GameEndToEndTest, AFirstStartNamesThePlayerAndTheNextStartShowsTheMenu) {
  const std::string aHome = CopyHome(std::nullopt, "home");

  // A: the first start.
  const std::string aFirst = RecordAndReplay("first-start", aHome);
  EXPECT_NE(aFirst.find("note: name dialog over the board: yes"), std::string::npos) << aFirst;
  if (HasFailure()) return;
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  std::string aDetails;
  {
    // The profile list as the game reads it; a player's details file is named by the player's id.
    const std::vector<uint8_t> aList = TestSupport::ReadFileBytes(aGame + "users/users.dat");
    Fayn::ProfileMgr aProfiles;
    Fayn::DataReader aReader;
    aReader.OpenMemory(aList.data(), uint32_t(aList.size()), false);
    Fayn::DataSync aSync(aReader);
    EXPECT_NO_THROW(aProfiles.SyncState(aSync));
    std::vector<Fayn::FaynString> aNames;
    aProfiles.GetListOfUserNames(&aNames);
    EXPECT_EQ(aNames, std::vector<Fayn::FaynString>{L"Tester"});
    // One details file, user<id>.dat.
    for (const auto& anEntry : fs::directory_iterator(aGame + "users")) {
      const std::string aName = anEntry.path().filename().string();
      if (aName.size() > 8 && aName.rfind("user", 0) == 0 && aName.find('_') == std::string::npos &&
          aName != "users.dat") {
        EXPECT_TRUE(aDetails.empty()) << "a second details file " << aName;
        aDetails = aName;
      }
    }
  }
  // The first level was played by the temporary player (id 1); naming it drops that one and adds the
  // player under the next id.
  EXPECT_EQ(aDetails, "user2.dat");
  ASSERT_FALSE(aDetails.empty());
  EXPECT_EQ(fs::file_size(aGame + "users/" + aDetails), 2225u);
  const auto aLastUser = Preference(aHome, "LastUser");
  ASSERT_TRUE(aLastUser.has_value());
  EXPECT_EQ(aLastUser->text, "Tester");
  const auto aFirstTime = Preference(aHome, "FirstTime");
  ASSERT_TRUE(aFirstTime.has_value());
  EXPECT_EQ(aFirstTime->integer, 0);
  const auto aShutdownOK = Preference(aHome, "LastShutdownOK");
  ASSERT_TRUE(aShutdownOK.has_value());
  EXPECT_EQ(aShutdownOK->integer, 1);

  // B: from A's folder, the menu with the player and no dialog.
  const std::string aSecond = RecordAndReplay("returning", aHome);
  EXPECT_NE(aSecond.find("note: menu player: Tester"), std::string::npos) << aSecond;
  EXPECT_EQ(aSecond.find("note: name dialog"), std::string::npos) << aSecond;
}

TEST_F(GameEndToEndTest, MainMenuFromTheFirstLevelSavesTheGameAndShowsTheMenu) {
  const std::string aHome = CopyHome(std::nullopt, "options-home");
  const std::string aRun = RecordAndReplay("options-to-menu", aHome);
  // The intro's map waits for its click; without it the board's menu button stays hidden.
  EXPECT_EQ(aRun.find("note: intro map offers no click"), std::string::npos) << aRun;
  EXPECT_NE(aRun.find("note: step: click the board's menu button"), std::string::npos) << aRun;
  EXPECT_NE(aRun.find("note: step: answer yes"), std::string::npos) << aRun;
  EXPECT_NE(aRun.find("note: menu after the game: Tester"), std::string::npos) << aRun;
  // The menu took the game's place on the screen (when the display lets frames be read back).
  const size_t aFrames = aRun.find("note: frames differing: ");
  if (aFrames != std::string::npos) {
    const int aPercent = std::atoi(aRun.c_str() + aFrames + std::string("note: frames differing: ").size());
    EXPECT_GE(aPercent, 30) << aRun;
  } else {
    EXPECT_NE(aRun.find("note: frames: none"), std::string::npos) << aRun;
  }
  // The game left for the menu was saved for the player (id 2, as in the first start).
  const fs::path aSave = fs::path(aHome) / "Tavrin/Pellacord/users/adv_in_game2.sav";
  EXPECT_TRUE(fs::exists(aSave)) << aSave;
  if (fs::exists(aSave)) {
    EXPECT_GT(fs::file_size(aSave), 0u);
  }
  const auto aShutdownOK = Preference(aHome, "LastShutdownOK");
  ASSERT_TRUE(aShutdownOK.has_value());
  EXPECT_EQ(aShutdownOK->integer, 1);
}

TEST_F(GameEndToEndTest, ABrokenLevelFileEndsTheStartWithItsError) {
  const std::string aData = FreshData("broken-data");
  const std::string aLevels = aData + "/levels/levels.xml";
  std::string aText = TestSupport::ReadFile(aLevels);
  ASSERT_GT(aText.size(), 200u);
  // Cut in the middle of an element: the file can no longer be read.
  aText.resize(aText.size() / 2);
  aText += "<Level id=\"broken\" <<";
  ASSERT_TRUE(TestSupport::WriteFile(aLevels, aText));

  const auto aRun = Run({GAME_PROGRAM}, CopyHome(std::nullopt, "broken-home"), aData, kRecordLimit);
  EXPECT_TRUE(aRun.ExitedWith(1)) << aRun.Describe();
  EXPECT_NE(aRun.mStderr.find("levels.xml"), std::string::npos) << aRun.mStderr;
}

}  // namespace
