// The game end to end, each run its own process on the X display: the recorder runs the real entry with a
// scripted application and records a demo; the real program replays it on a fresh copy of the per-user
// folder the recording started from, with the same copy of the data set, and must reach the recorded
// close: status 0, no "Invalid demo file.", within the recording's time limit. Both run unpaced (their
// updates back to back, a frame drawn every few updates); a demo replays alike at the clock's pace. A first
// start (the name dialog over the first level, "Tester", Return, close) leaves one player and the preferences
// of a first run; the start after it shows the menu with that player and no dialog. From a first start, "Main
// Menu" in the board's options ends the game into its save and brings the menu back with the player, its
// torches burning from the first frame it draws (read back, as when a later start shows the menu). A broken
// level file ends the start with status 1 and its error. An adventure: a new player wins "jungle1" with the
// bot and goes on to "jungle2"; the next start continues it from the map and loses it once. A player whose
// adventure stands at the start of "jungle10" (written by the game's own classes) continues it, wins the
// level with the bot and goes through the statistics screen and the boss intro into "boss1". The runs record
// the board's state changes (PELLACORD_DEMO_TRACE) and their replays must trace the same. The menu's rooms:
// from a returning player's menu the credits are held to their end and left by their return button, the
// temple's pages are visited and left by its back button, and the challenge selector starts a challenge
// level; each room draws over the menu, and the player's adventure stays where it was.
// Damaged player files (the list a FIFO, the saved game garbage) are set aside alone and told once in a
// notice; the players are found again from their files; the next start is clean. The saved games these
// runs leave, loaded and saved again at once, give the same bytes. In a level the developer keys show the
// frame-rate box and write a screenshot of it, and a match's burst shows its colour around it, then goes.
// The final zone plays through in one run, from the chicken-legged tiki to the end of the credits.
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "OmbLib/DataReader.h"
#include "OmbLib/DataSync.h"
#include "Registry/Registry.h"
#include "Support/ChildProcess.h"
#include "Support/FileContents.h"
#include "Support/PictureFile.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ZipReader.h"
#include "Support/SkipOutsideCI.h"
#include "SavedGameProbe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs record and replay unpaced (PELLACORD_UNPACED): their updates back to back, a frame drawn every
// kDrawPeriod updates and wherever an update is held. Updates are the game's only clock, so a run plays as
// it would at the clock's pace (kPaced), only faster.
constexpr int kDrawPeriod = 50;
constexpr int kPaced = 0;
// Limits against a run that hangs; unpaced, a scenario takes seconds, a level played out well under a
// minute.
constexpr auto kRecordLimit = 240s;
constexpr auto kAdventureLimit = 400s;
// The final zone's four fights and two credits in one run.
constexpr auto kFinalZoneLimit = 800s;
constexpr const char* kTracePrefix = "demo trace: ";
// A picture drawn for the first time, named by its resource id (PELLACORD_DRAWN_IMAGES).
constexpr const char* kDrawnImagePrefix = "drawn image: ";
// Runs a program under a virtual X server of its own, as CTest runs this test.
constexpr const char* kOwnDisplay = PELLACORD_SOURCE_DIR "/tests/FaynAppFramework/EndToEnd/run-under-xvfb.sh";

// The lines of a run's output that start with thePrefix, in order.
std::string NoteLines(const std::string& theNotes, const std::string& thePrefix) {
  std::istringstream aLines(theNotes);
  std::string aLine;
  std::string aFound;
  while (std::getline(aLines, aLine)) {
    if (aLine.rfind(thePrefix, 0) == 0) aFound += aLine + "\n";
  }
  return aFound;
}

// The number a recorder noted as "note: <theLabel>: N <theUnit>..."; -1 when missing (or "frames: none").
int NotedNumber(const std::string& theNotes, const std::string& theLabel, const std::string& theUnit) {
  const size_t anAt = theNotes.find("note: " + theLabel + ": ");
  int aNumber = -1;
  if (anAt == std::string::npos ||
      std::sscanf(theNotes.c_str() + anAt + theLabel.size() + 8, ("%d " + theUnit).c_str(), &aNumber) != 1)
    return -1;
  return aNumber;
}
// The per mille a recorder noted as "note: <theLabel>: N per mille ..."; -1 when missing.
int NotedPerMille(const std::string& theNotes, const std::string& theLabel) {
  return NotedNumber(theNotes, theLabel, "per mille");
}

// How a scenario is recorded and replayed: the recording's pace, then one replay at each of the replay
// paces (kDrawPeriod or kPaced for the clock's pace).
struct Paces {
  int mRecord = kDrawPeriod;
  std::vector<int> mReplays{kDrawPeriod};
  // The replays go on beside what the test does next and are checked when it ends: for a run whose replay
  // notes the test does not read.
  bool mReplayLater = false;
};

class GameEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* aDisplay = std::getenv("DISPLAY");
    if (aDisplay == nullptr || *aDisplay == '\0')
      SUPPORT_SKIP_OUTSIDE_CI("no X display (CTest runs this test under xvfb-run)");
  }

  // A fresh copy of the built data set.
  std::string FreshData(const std::string& theName) {
    const fs::path aCopy = mFolder.Path() / theName;
    fs::copy(GAME_DATA_DIR, aCopy, fs::copy_options::recursive);
    return aCopy.string();
  }
  // One copy of the built data set for this test's runs, made at the first call.
  std::string SharedData() {
    if (mSharedData.empty()) mSharedData = FreshData("data");
    return mSharedData;
  }
  // A copy of a per-user folder as it is now, or a new empty one. A FIFO (a damaged file set aside)
  // cannot be copied: another is made in its place.
  std::string CopyHome(const std::optional<std::string>& theFrom, const std::string& theName) {
    const fs::path aCopy = mFolder.Path() / theName;
    fs::create_directories(aCopy);
    if (!theFrom) return aCopy.string();
    for (const auto& anEntry : fs::recursive_directory_iterator(*theFrom)) {
      const fs::path aTarget = aCopy / fs::relative(anEntry.path(), *theFrom);
      if (anEntry.is_directory() && !anEntry.is_symlink())
        fs::create_directories(aTarget);
      else if (anEntry.is_fifo())
        EXPECT_EQ(mkfifo(aTarget.c_str(), 0644), 0) << aTarget;
      else
        fs::copy(anEntry.path(), aTarget, fs::copy_options::copy_symlinks);
    }
    return aCopy.string();
  }

  // A run of the recorder or the program; thePace is the unpaced run's draw period, or kPaced. With
  // isOwnDisplay the run has a virtual X server of its own, so that it can run beside another: two game
  // windows on one display would take the input focus from each other.
  Support::ChildResult Run(std::vector<std::string> theArgs, const std::string& theHome,
                           const std::string& theData, std::chrono::seconds theLimit,
                           int thePace = kDrawPeriod, bool isOwnDisplay = false) {
    Support::ChildOptions anOptions;
    if (isOwnDisplay) theArgs.insert(theArgs.begin(), kOwnDisplay);
    anOptions.mArgs = std::move(theArgs);
    anOptions.mEnv["XDG_DATA_HOME"] = theHome;
    anOptions.mEnv["PELLACORD_DATA"] = theData;
    anOptions.mEnv["PELLACORD_DEMO_TRACE"] = "1";
    anOptions.mEnv["PELLACORD_UNPACED"] = std::to_string(thePace);
    // Every run names the pictures it draws; none may be a labelled placeholder of the stand-in set.
    anOptions.mEnv["PELLACORD_DRAWN_IMAGES"] = "1";
    anOptions.mTimeout = theLimit;
    std::string aRun;
    for (const std::string& anArg : anOptions.mArgs) aRun += (aRun.empty() ? "" : " ") + anArg;
    Support::ChildResult aResult = Support::RunChild(anOptions);
    const std::string aPlaceholders = DrawnPlaceholders(aResult.mStderr);
    EXPECT_EQ(aPlaceholders, "") << "the run " << aRun << " drew labelled placeholders";
    return aResult;
  }
  // The labelled placeholders of the stand-in set (the list the tool leaves beside it) that a run's
  // standard error names as drawn, a line each. A missing list fails the test.
  static std::string DrawnPlaceholders(const std::string& theStderr) {
    static const std::string sList = [] {
      const fs::path aList = GAME_DATA_DIR "-placeholders.txt";
      EXPECT_TRUE(fs::exists(aList)) << aList << " is missing: the stand-in tool writes it";
      return fs::exists(aList) ? TestSupport::ReadFile(aList) : std::string();
    }();
    std::istringstream aListed(sList);
    std::set<std::string> aPlaceholders;
    for (std::string anId; std::getline(aListed, anId);) aPlaceholders.insert(anId);
    std::istringstream aLines(NoteLines(theStderr, kDrawnImagePrefix));
    std::string aDrawn;
    for (std::string aLine; std::getline(aLines, aLine);) {
      const std::string anId = aLine.substr(std::string(kDrawnImagePrefix).size());
      if (aPlaceholders.count(anId) != 0) aDrawn += anId + "\n";
    }
    return aDrawn;
  }

  // A copy of the per-user folder whose player stands at "level-home"'s level: CTest makes it once for the
  // entries that start from it (GAME_HOMES_DIR/level-home); a run without it has the recorder write one.
  // "" (and a failure) when it cannot be written.
  std::string LevelHome(const std::string& theName) {
    const fs::path aShared = fs::path(GAME_HOMES_DIR) / "level-home";
    const bool isShared = fs::is_directory(aShared);
    const std::string aHome =
        CopyHome(isShared ? std::optional<std::string>(aShared.string()) : std::nullopt, theName);
    if (isShared) return aHome;
    const auto aPrepared = Run({GAME_RECORDER, "level-home"}, aHome, SharedData(), kRecordLimit);
    EXPECT_TRUE(aPrepared.ExitedWith(0)) << aPrepared.Describe();
    return aPrepared.ExitedWith(0) ? aHome : std::string();
  }

  // The board's state-change lines of a run's standard error.
  static std::string DemoTrace(const std::string& theStderr) { return NoteLines(theStderr, kTracePrefix); }

  struct Recorded {
    std::string mNotes;         // the recorder's standard output
    std::string mErrors;        // the recorder's standard error
    std::string mTrace;         // its state-change lines, which the replay repeated
    std::string mReplayNotes;   // the replay's standard output (a scripted replay notes its steps again)
    std::string mReplayErrors;  // the first replay's standard error
  };
  // Records the scenario on theHome (changed by the run) and replays it on copies of theHome as it was,
  // both runs given theGameArgs;
  // each replay must trace what the recording did. A scenario whose script calls into the game
  // (isScriptedReplay) is replayed by the recorder running the same script, the real program otherwise.
  // theSpoil, when given, damages every folder once they are copied (a FIFO or an unreadable file cannot be
  // copied).
  Recorded RecordAndReplay(const std::string& theScenario, const std::string& theHome,
                           std::chrono::seconds theLimit = kRecordLimit, bool isScriptedReplay = false,
                           const Paces& thePaces = Paces(),
                           const std::function<void(const std::string&)>& theSpoil = {},
                           const std::vector<std::string>& theGameArgs = {}) {
    std::vector<std::string> aReplayHomes;
    const std::string aRun = theScenario + "-" + std::to_string(thePaces.mRecord);
    for (const int aPace : thePaces.mReplays)
      aReplayHomes.push_back(CopyHome(theHome, aRun + "-replay-home-" + std::to_string(aPace)));
    if (theSpoil) {
      theSpoil(theHome);
      for (const std::string& aReplayHome : aReplayHomes) theSpoil(aReplayHome);
    }
    const std::string aDemo = (mFolder.Path() / (aRun + ".dmo")).string();
    const std::string aData = SharedData();
    const auto aStart = std::chrono::steady_clock::now();
    std::vector<std::string> aRecordArgs{GAME_RECORDER, theScenario, "-record", "-demofile=" + aDemo};
    aRecordArgs.insert(aRecordArgs.end(), theGameArgs.begin(), theGameArgs.end());
    const auto aRecord = Run(aRecordArgs, theHome, aData, theLimit, thePaces.mRecord);
    std::printf("%s: recorded %s in %lld s\n", theScenario.c_str(), PaceName(thePaces.mRecord).c_str(),
                SecondsSince(aStart));
    EXPECT_TRUE(aRecord.ExitedWith(0)) << "recording " << theScenario << ": " << aRecord.Describe();
    EXPECT_TRUE(fs::exists(aDemo)) << aDemo;
    Recorded aResult{aRecord.mStdout, aRecord.mStderr, DemoTrace(aRecord.mStderr), {}, {}};
    if (!aRecord.ExitedWith(0) || !fs::exists(aDemo)) return aResult;

    std::vector<std::string> aReplayArgs{GAME_PROGRAM, "-play", "-demofile=" + aDemo};
    if (isScriptedReplay) aReplayArgs = {GAME_RECORDER, theScenario, "-play", "-demofile=" + aDemo};
    aReplayArgs.insert(aReplayArgs.end(), theGameArgs.begin(), theGameArgs.end());
    // The replays at their paces run side by side, each from its own copy of the folder; the first on this
    // test's display unless the test goes on beside it, the others each on a server of its own.
    auto aReplays = std::make_shared<std::vector<std::future<Support::ChildResult>>>();
    for (size_t i = 0; i < thePaces.mReplays.size(); ++i) {
      const bool isOwnDisplay = i > 0 || thePaces.mReplayLater;
      aReplays->push_back(std::async(std::launch::async, [=, this] {
        return Run(aReplayArgs, aReplayHomes[i], aData, theLimit, thePaces.mReplays[i], isOwnDisplay);
      }));
    }
    // Checks each replay against the recording; the first replay's standard output and error.
    std::function<std::pair<std::string, std::string>()> aCheck = [aReplays, theScenario, thePaces,
                                                                   aTrace = aResult.mTrace] {
      std::pair<std::string, std::string> aFirst;
      for (size_t i = 0; i < thePaces.mReplays.size(); ++i) {
        const int aPace = thePaces.mReplays[i];
        const auto aReplay = (*aReplays)[i].get();
        std::printf("%s: replayed %s in %.0f s\n", theScenario.c_str(), PaceName(aPace).c_str(),
                    aReplay.mWallSeconds);
        if (i == 0) aFirst = {aReplay.mStdout, aReplay.mStderr};
        const std::string aWhat = "replaying " + theScenario + " " + PaceName(aPace);
        EXPECT_TRUE(aReplay.ExitedWith(0)) << aWhat << ": " << aReplay.Describe();
        EXPECT_EQ(aReplay.mStderr.find("Invalid demo file."), std::string::npos) << aReplay.mStderr;
        EXPECT_EQ(DemoTrace(aReplay.mStderr), aTrace) << aWhat;
      }
      return aFirst;
    };
    if (thePaces.mReplayLater) {
      mLaterChecks.push_back([aCheck] { return aCheck().first; });
      return aResult;
    }
    std::tie(aResult.mReplayNotes, aResult.mReplayErrors) = aCheck();
    return aResult;
  }
  // A zone's boss beaten from its level into the next zone (the bosses of zones 2 and 3).
  std::string WinZoneBoss(const std::string& theLevel, int theZone, const std::string& theBoss);

  // A copy of the per-user folder whose player "Tester" stands at the final zone's theLevel: CTest makes
  // it once for the entries that start from it (GAME_HOMES_DIR/<theLevel>-home); a run without it writes
  // its own. "" (and a failure) when it cannot be written.
  std::string AdventureHomeAt(const std::string& theLevel) {
    const std::string aKind = theLevel + "-home";
    const fs::path aShared = fs::path(GAME_HOMES_DIR) / aKind;
    const bool isShared = fs::is_directory(aShared);
    const std::string aHome =
        CopyHome(isShared ? std::optional<std::string>(aShared.string()) : std::nullopt, aKind);
    if (isShared) return aHome;
    const bool isWritten =
        Support::SavedGameProbe().WriteAdventureAt(GAME_DATA_DIR, aHome, theLevel, L"Tester");
    EXPECT_TRUE(isWritten) << aKind;
    return isWritten ? aHome : std::string();
  }
  // The player of a details file has not finished the adventure nor beaten the final zone's boss.
  static void ExpectAdventureNotCompleted(const std::string& theDetailsPath) {
    const std::unique_ptr<Fayn::UserProfile> aPrepared = DetailsProfile(theDetailsPath);
    ASSERT_NE(aPrepared, nullptr) << theDetailsPath;
    EXPECT_EQ(aPrepared->mAdvVars.mBossWins[5], 0);
    EXPECT_FALSE(aPrepared->mAdvCompleted);
  }
  // The player's details count the finished adventure: the final zone's boss beaten, six zones, the
  // temple's record of a whole adventure (its time and its score); nothing of theGame was set aside as
  // damaged.
  static void ExpectAdventureCompleted(const std::string& theGame, const std::string& theDetailsPath) {
    const std::unique_ptr<Fayn::UserProfile> aDone = DetailsProfile(theDetailsPath);
    ASSERT_NE(aDone, nullptr) << theDetailsPath;
    EXPECT_EQ(aDone->mAdvVars.mBossWins[5], 1);
    EXPECT_EQ(aDone->mAdvVars.mZonesBeaten, 6);
    EXPECT_TRUE(aDone->mAdvCompleted);
    EXPECT_LT(aDone->mAdvTempleStats.mStats[1], std::numeric_limits<int32_t>::max());
    EXPECT_GT(aDone->mAdvTempleStats.mStats[1], 0);
    EXPECT_GT(aDone->mAdvTempleStats.mStats[2], 0);
    const fs::path aDamaged = theGame + "users/damaged";
    EXPECT_TRUE(!fs::exists(aDamaged) || fs::is_empty(aDamaged)) << "files moved aside into " << aDamaged;
  }
  // The board states a trace's lines went into, in order. With isSettled, only the state each update
  // ended in, a repeat of the one before dropped: a level started under the fake credits or the dark frog's
  // cut-scene sets play (1), and the sequence takes the board back within the same update.
  static std::vector<int> TracedStates(const std::string& theTrace, bool isSettled = false) {
    std::vector<std::pair<int, int>> aChanges;  // each change's update and state
    std::istringstream aTrace(theTrace);
    for (std::string aLine; std::getline(aTrace, aLine);) {
      int anUpdate = 0;
      int aState = 0;
      if (std::sscanf(aLine.c_str(), "demo trace: update %d state %d", &anUpdate, &aState) != 2) continue;
      if (isSettled && !aChanges.empty() && aChanges.back().first == anUpdate)
        aChanges.back().second = aState;
      else
        aChanges.emplace_back(anUpdate, aState);
    }
    std::vector<int> aStates;
    for (const auto& aChange : aChanges)
      if (!isSettled || aStates.empty() || aStates.back() != aChange.second)
        aStates.push_back(aChange.second);
    return aStates;
  }
  // The checks of the replays that went on beside the test, once they are done.
  void TearDown() override {
    for (const std::function<std::string()>& aCheck : mLaterChecks) aCheck();
    mLaterChecks.clear();
  }
  static std::string PaceName(int thePace) {
    return thePace == kPaced ? "at the clock's pace" : "unpaced, drawing every " + std::to_string(thePace);
  }
  static long long SecondsSince(std::chrono::steady_clock::time_point theStart) {
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - theStart)
            .count());
  }

  // The player list of a per-user game folder, read as the game reads it.
  static void ReadPlayerList(const std::string& theGame, Fayn::ProfileMgr* theProfiles) {
    const std::vector<uint8_t> aList = TestSupport::ReadFileBytes(theGame + "users/users.dat");
    Fayn::DataReader aReader;
    aReader.OpenMemory(aList.data(), uint32_t(aList.size()), false);
    Fayn::DataSync aSync(aReader);
    EXPECT_NO_THROW(theProfiles->SyncState(aSync));
  }
  // The players of a per-user game folder.
  static std::vector<Fayn::FaynString> PlayerNames(const std::string& theGame) {
    Fayn::ProfileMgr aProfiles;
    ReadPlayerList(theGame, &aProfiles);
    std::vector<Fayn::FaynString> aNames;
    aProfiles.GetListOfUserNames(&aNames);
    return aNames;
  }
  // The one player's details file, user<id>.dat (a second one fails the test); "" for none.
  static std::string DetailsFile(const std::string& theGame) {
    std::string aDetails;
    for (const auto& anEntry : fs::directory_iterator(theGame + "users")) {
      const std::string aName = anEntry.path().filename().string();
      if (aName.size() > 8 && aName.rfind("user", 0) == 0 && aName.find('_') == std::string::npos &&
          aName != "users.dat") {
        EXPECT_TRUE(aDetails.empty()) << "a second details file " << aName;
        aDetails = aName;
      }
    }
    return aDetails;
  }
  // The adventure's lost-level count in a player's details file, or -1 when it cannot be read.
  static int LevelLosses(const std::string& thePath) {
    const std::optional<Fayn::AdvModeVars> aVars = DetailsRecord(thePath);
    return aVars.has_value() ? aVars->mLevelLosses : -1;
  }
  // The adventure record of a player's details file (boss wins, level losses); none when it does not read.
  static std::optional<Fayn::AdvModeVars> DetailsRecord(const std::string& thePath) {
    const std::vector<uint8_t> aBytes = TestSupport::ReadFileBytes(thePath);
    Fayn::DataReader aReader;
    aReader.OpenMemory(aBytes.data(), uint32_t(aBytes.size()), false);
    Fayn::DataSync aSync(aReader);
    Fayn::UserProfile aProfile;
    bool isRead = false;
    EXPECT_NO_THROW(isRead = aProfile.SyncDetails(aSync));
    if (!isRead) return std::nullopt;
    return aProfile.mAdvVars;
  }
  // A player's details as the game reads them (its adventure, its temple statistics); null when they do
  // not read.
  static std::unique_ptr<Fayn::UserProfile> DetailsProfile(const std::string& thePath) {
    const std::vector<uint8_t> aBytes = TestSupport::ReadFileBytes(thePath);
    Fayn::DataReader aReader;
    aReader.OpenMemory(aBytes.data(), uint32_t(aBytes.size()), false);
    Fayn::DataSync aSync(aReader);
    auto aProfile = std::make_unique<Fayn::UserProfile>();
    bool isRead = false;
    EXPECT_NO_THROW(isRead = aProfile->SyncDetails(aSync));
    return isRead ? std::move(aProfile) : nullptr;
  }
  // A player's adventure record (zone and level reached) in the player list of a per-user game folder.
  static std::optional<Fayn::AdvModeVars> AdventureRecord(const std::string& theGame,
                                                          const Fayn::FaynString& theName) {
    Fayn::ProfileMgr aProfiles;
    ReadPlayerList(theGame, &aProfiles);
    // Read from the list itself: fetching the profile would load its details from this process's folder.
    const auto aProfile = aProfiles.mProfiles.find(theName);
    if (aProfile == aProfiles.mProfiles.end()) return std::nullopt;
    return aProfile->second.mAdvVars;
  }

  // The score and lives a recorder noted as "note: <theLabel>score S lives L"; -1 for what is missing.
  static std::pair<int, int> NotedScoreAndLives(const std::string& theNotes, const std::string& theLabel) {
    std::pair<int, int> aNoted{-1, -1};
    const size_t anAt = theNotes.find("note: " + theLabel);
    if (anAt != std::string::npos && std::sscanf(theNotes.c_str() + anAt + 6 + theLabel.size(),
                                                 "score %d lives %d", &aNoted.first, &aNoted.second) != 2)
      aNoted = {-1, -1};
    return aNoted;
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

  // The art set the game of a per-user folder ran with, as it recorded it.
  static bool HighResArt(const std::string& theHome) {
    const auto aValue = Preference(theHome, "HiRes");
    return aValue.has_value() && aValue->integer != 0;
  }

  // The menu's torches burn in the first frame the run read once the menu showed: each torch's box noted
  // at least kTorchFlameLeast per mille of flame. The replay, the recorder running the same script over
  // the demo, noted the same.
  static void ExpectTorchesBurn(const Recorded& theRun) {
    // A torch in full flame fills some 240 to 280 in a thousand of its box; one whose effect grows from
    // nothing shows none at its first update.
    constexpr int kTorchFlameLeast = 120;
    EXPECT_NE(theRun.mNotes.find("note: torch 2 flame: "), std::string::npos) << theRun.mNotes;
    EXPECT_EQ(NoteLines(theRun.mReplayNotes, "note: "), NoteLines(theRun.mNotes, "note: "))
        << theRun.mReplayNotes;
    for (const char* aTorch : {"torch 1 flame", "torch 2 flame"})
      EXPECT_GE(NotedPerMille(theRun.mNotes, aTorch), kTorchFlameLeast) << aTorch << "\n" << theRun.mNotes;
  }
  // Each torch's first update restored the start state its effect's file stores: its particles were
  // those of that state (a pre-roll, or an effect growing from nothing, shows others).
  static void ExpectTorchesStartFromTheirSavedState(const std::string& theNotes) {
    for (const char* aTorch : {"torch 1", "torch 2"}) {
      const std::string aPrefix = std::string("note: ") + aTorch + " at its first update: ";
      const size_t anAt = theNotes.find(aPrefix);
      ASSERT_NE(anAt, std::string::npos) << aTorch << "\n" << theNotes;
      const std::string aLine = theNotes.substr(anAt, theNotes.find('\n', anAt) - anAt);
      EXPECT_NE(aLine.find(" particles, those of its saved start state"), std::string::npos) << aLine;
      EXPECT_GE(std::atoi(aLine.c_str() + aPrefix.size()), 10) << aLine;
    }
  }

  TestSupport::ScopedTempFolder mFolder{"game-e2e"};
  std::string mSharedData;
  std::vector<std::function<std::string()>> mLaterChecks;
};

TEST_F(GameEndToEndTest, AFirstStartNamesThePlayerAndTheNextStartShowsTheMenu) {
  const std::string aHome = CopyHome(std::nullopt, "home");

  // A: the first start; its replay goes on beside the next start.
  const std::string aFirst =
      RecordAndReplay("first-start", aHome, kRecordLimit, false, Paces{.mReplayLater = true}).mNotes;
  EXPECT_NE(aFirst.find("note: name dialog over the board: yes"), std::string::npos) << aFirst;
  if (HasFailure()) return;
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  EXPECT_EQ(PlayerNames(aGame), std::vector<Fayn::FaynString>{L"Tester"});
  const std::string aDetails = DetailsFile(aGame);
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

  // B: from A's folder, the menu with the player and no dialog, its torches started from their saved
  // state and burning once it shows.
  const Recorded aSecond = RecordAndReplay("returning", aHome, kRecordLimit, true);
  EXPECT_NE(aSecond.mNotes.find("note: menu player: Tester"), std::string::npos) << aSecond.mNotes;
  EXPECT_EQ(aSecond.mNotes.find("note: name dialog"), std::string::npos) << aSecond.mNotes;
  ExpectTorchesBurn(aSecond);
  ExpectTorchesStartFromTheirSavedState(aSecond.mNotes);
}

TEST_F(GameEndToEndTest, MainMenuFromTheFirstLevelSavesTheGameAndShowsTheMenu) {
  const std::string aHome = CopyHome(std::nullopt, "options-home");
  const Recorded aRecorded = RecordAndReplay("options-to-menu", aHome, kRecordLimit, true);
  const std::string& aRun = aRecorded.mNotes;
  // The torches burn from the menu's first frame: their effects start in full swing.
  ExpectTorchesBurn(aRecorded);
  // The intro's map waits for its click; without it the board's menu button stays hidden.
  EXPECT_EQ(aRun.find("note: intro map offers no click"), std::string::npos) << aRun;
  EXPECT_NE(aRun.find("note: step: click the board's menu button"), std::string::npos) << aRun;
  EXPECT_NE(aRun.find("note: step: answer yes"), std::string::npos) << aRun;
  EXPECT_NE(aRun.find("note: menu after the game: Tester"), std::string::npos) << aRun;
  // The menu took the game's place on the screen.
  const size_t aFrames = aRun.find("note: frames differing: ");
  ASSERT_NE(aFrames, std::string::npos) << aRun;
  EXPECT_GE(std::atoi(aRun.c_str() + aFrames + std::string("note: frames differing: ").size()), 30) << aRun;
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

// The pace changes nothing a demo holds: recorded unpaced, the board's options to the menu replay alike at
// the clock's pace, unpaced drawing every update and unpaced drawing every kDrawPeriod updates (the end of
// the game waits for drawn frames), the three side by side.
TEST_F(GameEndToEndTest, ADemoRecordedUnpacedReplaysAlikeAtTheClocksPaceAndDrawingEveryUpdate) {
  const Recorded anUnpaced = RecordAndReplay("options-to-menu", CopyHome(std::nullopt, "unpaced-home"),
                                             kAdventureLimit, false, {kDrawPeriod, {kPaced, 1, kDrawPeriod}});
  EXPECT_NE(anUnpaced.mNotes.find("note: menu after the game: Tester"), std::string::npos)
      << anUnpaced.mNotes;
  EXPECT_NE(anUnpaced.mTrace.find(" state "), std::string::npos) << anUnpaced.mTrace;
}

// And the reverse: recorded at the clock's pace, the same script replays alike unpaced.
TEST_F(GameEndToEndTest, ADemoRecordedAtTheClocksPaceReplaysAlikeUnpaced) {
  const Recorded aPaced = RecordAndReplay("options-to-menu", CopyHome(std::nullopt, "paced-home"),
                                          kAdventureLimit, false, {kPaced, {kDrawPeriod}});
  EXPECT_NE(aPaced.mNotes.find("note: menu after the game: Tester"), std::string::npos) << aPaced.mNotes;
  EXPECT_NE(aPaced.mTrace.find(" state "), std::string::npos) << aPaced.mTrace;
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

TEST_F(GameEndToEndTest, AnAdventureLevelIsWonThenTheNextIsLostOnce) {
  const std::string aHome = CopyHome(std::nullopt, "adventure-home");
  const std::string aGame = aHome + "/Tavrin/Pellacord/";

  // Run 1: a new player wins "jungle1" and goes on to "jungle2".
  const Recorded aWin =
      RecordAndReplay("adventure-win", aHome, kAdventureLimit, false, Paces{.mReplayLater = true});
  for (const char* aStep : {"click the map", "win jungle1", "see the bamboo",
                            "click the statistics screen's continue button", "see jungle2 in play"})
    EXPECT_NE(aWin.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aWin.mNotes;
  EXPECT_NE(aWin.mTrace.find(" state 12 "), std::string::npos) << "the win's state\n" << aWin.mTrace;
  // Lives: 3 to begin with, and one more for each curve cleared.
  const auto [aScore, aLives] = NotedScoreAndLives(aWin.mNotes, "jungle2 in play: ");
  EXPECT_GT(aScore, 0) << aWin.mNotes;
  EXPECT_GE(aLives, 3) << aWin.mNotes;
  if (HasFailure()) return;
  EXPECT_EQ(PlayerNames(aGame), std::vector<Fayn::FaynString>{L"Tester"});
  // The first level was begun by the temporary player (id 1): the named player has the next id.
  const std::string aDetails = DetailsFile(aGame);
  ASSERT_EQ(aDetails, "user2.dat");
  const std::string aDetailsPath = aGame + "users/" + aDetails;
  EXPECT_EQ(fs::file_size(aDetailsPath), 2225u);
  const auto aRecord = AdventureRecord(aGame, L"Tester");
  ASSERT_TRUE(aRecord.has_value());
  EXPECT_EQ(aRecord->mZone, 1);
  EXPECT_EQ(aRecord->mLevel, 2);
  const std::string aSavePath = aGame + "users/adv_in_game2.sav";
  const std::string aData = SharedData();
  const Support::LoadedGame aWonGame = Support::SavedGameProbe().Load(aData, aSavePath, HighResArt(aHome));
  ASSERT_TRUE(aWonGame.mLoaded) << aSavePath;
  EXPECT_EQ(aWonGame.mLevel, "jungle2");
  EXPECT_EQ(aWonGame.mScore, aScore);
  EXPECT_EQ(aWonGame.mLives, aLives);
  EXPECT_EQ(aWonGame.mLevelDeaths, 0);
  EXPECT_TRUE(aWonGame.mResavesTheSameBytes) << aSavePath << ": " << aWonGame.mResaveDifference;
  EXPECT_EQ(LevelLosses(aDetailsPath), 0);
  const std::string aStatsPath = aGame + "users/user2_adv_stats.dat";
  ASSERT_TRUE(fs::exists(aStatsPath));
  const std::vector<uint8_t> aWonStats = TestSupport::ReadFileBytes(aStatsPath);
  EXPECT_FALSE(aWonStats.empty());
  const std::vector<uint8_t> aWonDetails = TestSupport::ReadFileBytes(aDetailsPath);
  const auto aLastUser = Preference(aHome, "LastUser");
  ASSERT_TRUE(aLastUser.has_value());
  EXPECT_EQ(aLastUser->text, "Tester");

  // Run 2: the next start continues from the map and loses "jungle2" once.
  const Recorded aLoss = RecordAndReplay("adventure-loss", aHome, kAdventureLimit);
  EXPECT_NE(aLoss.mNotes.find("note: menu player: Tester"), std::string::npos) << aLoss.mNotes;
  EXPECT_EQ(NotedScoreAndLives(aLoss.mNotes, "jungle2 from the save: "), std::make_pair(aScore, aLives))
      << aLoss.mNotes;
  EXPECT_NE(aLoss.mNotes.find("note: losing: lives " + std::to_string(aLives) + "\n"), std::string::npos)
      << aLoss.mNotes;
  // The fruit tip was answered by a shot at the fruit as it is drawn; the shot scores, and the level lost
  // keeps the score.
  EXPECT_NE(aLoss.mNotes.find("note: tip 16: a shot at the fruit"), std::string::npos) << aLoss.mNotes;
  const auto [aRestartScore, aRestartLives] = NotedScoreAndLives(aLoss.mNotes, "restarted: ");
  EXPECT_GE(aRestartScore, aScore) << aLoss.mNotes;
  EXPECT_EQ(aRestartLives, aLives - 1) << aLoss.mNotes;
  EXPECT_NE(aLoss.mTrace.find(" state 2 "), std::string::npos) << "the loss's state\n" << aLoss.mTrace;
  if (HasFailure()) return;
  const Support::LoadedGame aLostGame = Support::SavedGameProbe().Load(aData, aSavePath, HighResArt(aHome));
  ASSERT_TRUE(aLostGame.mLoaded) << aSavePath;
  EXPECT_EQ(aLostGame.mLevel, "jungle2");
  EXPECT_EQ(aLostGame.mScore, aRestartScore);
  EXPECT_EQ(aLostGame.mLives, aLives - 1);
  EXPECT_TRUE(aLostGame.mResavesTheSameBytes) << aSavePath << ": " << aLostGame.mResaveDifference;
  // The level's deaths are counted in the player's details until the level is won.
  EXPECT_NE(TestSupport::ReadFileBytes(aDetailsPath), aWonDetails) << "the details file was not updated";
  EXPECT_EQ(LevelLosses(aDetailsPath), 1);
  // A loss writes no statistics: the file is as the won level left it.
  EXPECT_EQ(TestSupport::ReadFileBytes(aStatsPath), aWonStats);
  EXPECT_EQ(PlayerNames(aGame), std::vector<Fayn::FaynString>{L"Tester"});
  const fs::path aDamaged = aGame + "users/damaged";
  EXPECT_TRUE(!fs::exists(aDamaged) || fs::is_empty(aDamaged)) << "files moved aside into " << aDamaged;
}

TEST_F(GameEndToEndTest, AZonesTenthLevelIsWonIntoTheBossIntroAndTheBossLevel) {
  const std::string aHome = CopyHome(std::nullopt, "boss-home");
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  ASSERT_TRUE(Support::SavedGameProbe().WriteAdventureAt(GAME_DATA_DIR, aHome, "jungle10", L"Tester"));
  const std::string aDetails = DetailsFile(aGame);
  ASSERT_EQ(aDetails, "user1.dat");
  const std::string aSavePath = aGame + "users/adv_in_game1.sav";
  const std::string aData = SharedData();
  const Support::LoadedGame aPrepared = Support::SavedGameProbe().Load(aData, aSavePath, HighResArt(aHome));
  ASSERT_TRUE(aPrepared.mLoaded) << aSavePath;
  ASSERT_EQ(aPrepared.mLevel, "jungle10");
  const auto aPreparedRecord = AdventureRecord(aGame, L"Tester");
  ASSERT_TRUE(aPreparedRecord.has_value());
  ASSERT_EQ(std::make_pair(aPreparedRecord->mZone, aPreparedRecord->mLevel), std::make_pair(1, 10));

  const Recorded aRun = RecordAndReplay("boss-road", aHome, kAdventureLimit);
  EXPECT_NE(aRun.mNotes.find("note: menu player: Tester"), std::string::npos) << aRun.mNotes;
  for (const char* aStep : {"see jungle10 from the save", "win jungle10", "see the bamboo",
                            "click the statistics screen's continue button", "click the boss's picture",
                            "see the banner", "see boss1 in play", "close"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aRun.mNotes;
  EXPECT_NE(aRun.mNotes.find("note: intro picture: state 11"), std::string::npos) << aRun.mNotes;
  // The banner comes in over the tenth level's statistics; the boss level is loaded behind it.
  EXPECT_NE(aRun.mNotes.find("note: banner: level jungle10"), std::string::npos) << aRun.mNotes;
  // The win, then the intro, then play again once the banner has gone.
  const size_t aWon = aRun.mTrace.find(" state 12 ");
  const size_t anIntro = aRun.mTrace.find(" state 11 ", aWon == std::string::npos ? 0 : aWon);
  const size_t aPlay = aRun.mTrace.find(" state 1 ", anIntro == std::string::npos ? 0 : anIntro);
  EXPECT_NE(aWon, std::string::npos) << aRun.mTrace;
  EXPECT_NE(anIntro, std::string::npos) << aRun.mTrace;
  EXPECT_NE(aPlay, std::string::npos) << aRun.mTrace;
  const auto [aScore, aLives] = NotedScoreAndLives(aRun.mNotes, "boss1 in play: ");
  EXPECT_GT(aScore, 0) << aRun.mNotes;
  EXPECT_GE(aLives, 3) << aRun.mNotes;
  if (HasFailure()) return;

  // The game is saved on the boss level, and the adventure record stands there: a zone's boss level is
  // numbered as its closing level.
  const Support::LoadedGame aBossGame = Support::SavedGameProbe().Load(aData, aSavePath, HighResArt(aHome));
  ASSERT_TRUE(aBossGame.mLoaded) << aSavePath;
  EXPECT_EQ(aBossGame.mLevel, "boss1");
  EXPECT_EQ(aBossGame.mScore, aScore);
  EXPECT_EQ(aBossGame.mLives, aLives);
  EXPECT_TRUE(aBossGame.mResavesTheSameBytes) << aSavePath << ": " << aBossGame.mResaveDifference;
  const auto aRecord = AdventureRecord(aGame, L"Tester");
  ASSERT_TRUE(aRecord.has_value());
  EXPECT_EQ(aRecord->mZone, 1);
  EXPECT_EQ(aRecord->mLevel, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PlayerNames(aGame), std::vector<Fayn::FaynString>{L"Tester"});
  const fs::path aDamaged = aGame + "users/damaged";
  EXPECT_TRUE(!fs::exists(aDamaged) || fs::is_empty(aDamaged)) << "files moved aside into " << aDamaged;
}

TEST_F(GameEndToEndTest, TheTigersEntranceAndFightAreWonIntoZoneTwo) {
  const std::string aHome = CopyHome(std::nullopt, "boss1-first-home");
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  ASSERT_TRUE(Support::SavedGameProbe().WriteAdventureAt(GAME_DATA_DIR, aHome, "boss1", L"Tester"));
  const auto aPrepared = DetailsRecord(aGame + "users/" + DetailsFile(aGame));
  ASSERT_TRUE(aPrepared.has_value());
  ASSERT_EQ(aPrepared->mBossWins[0], 0);

  const Recorded aRun = RecordAndReplay("boss1", aHome, kAdventureLimit);
  for (const char* aStep :
       {"see boss1", "beat the tiger", "click through the death texts", "see zone 2", "close"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aRun.mNotes;
  // The whole entrance, in order, before the fight.
  size_t aFrom = 0;
  for (const char* aState : {"1", "2", "3", "4", "5", "0"}) {
    aFrom = aRun.mNotes.find(std::string("note: entrance state ") + aState + "\n", aFrom);
    EXPECT_NE(aFrom, std::string::npos) << "entrance state " << aState << "\n" << aRun.mNotes;
    if (aFrom == std::string::npos) break;
  }
  EXPECT_NE(aRun.mNotes.find("note: the tiger died"), std::string::npos) << aRun.mNotes;
  // The wall its hint names stands and its tiki shows; a shot at the tiki brings the wall down.
  for (const char* aShown : {"the wall shows", "the tiki shows"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: ") + aShown + "\n"), std::string::npos) << aShown;
  aFrom = aRun.mNotes.find("note: the tiki shows\n");
  for (const char* aTiki : {"the tiki is hit", "the wall falls"}) {
    aFrom = aRun.mNotes.find(std::string("note: ") + aTiki + "\n", aFrom);
    EXPECT_NE(aFrom, std::string::npos) << aTiki << "\n" << aRun.mNotes;
    if (aFrom == std::string::npos) break;
  }
  if (HasFailure()) return;
  const auto aRecord = AdventureRecord(aGame, L"Tester");
  ASSERT_TRUE(aRecord.has_value());
  EXPECT_EQ(aRecord->mZone, 2);
  // The win is counted in the player's details.
  const auto aDetails = DetailsRecord(aGame + "users/" + DetailsFile(aGame));
  ASSERT_TRUE(aDetails.has_value());
  EXPECT_EQ(aDetails->mBossWins[0], 1);
}

// ---- The bosses of zones 2 and 3 ----

// A player at theLevel, zone theZone's boss level, who has not beaten its boss: the recorder's scenario of
// the same name beats it with the bot, clicks through its death texts and goes on into the next zone. Checks
// the steps and that the next zone and the win are saved; returns the recording's notes (empty after a
// failure). theBoss names it in the notes.
std::string GameEndToEndTest::WinZoneBoss(const std::string& theLevel, int theZone,
                                          const std::string& theBoss) {
  const std::string aHome = CopyHome(std::nullopt, theLevel + "-first-home");
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  EXPECT_TRUE(Support::SavedGameProbe().WriteAdventureAt(GAME_DATA_DIR, aHome, theLevel, L"Tester"));
  const auto aPrepared = DetailsRecord(aGame + "users/" + DetailsFile(aGame));
  EXPECT_TRUE(aPrepared.has_value() && aPrepared->mBossWins[theZone - 1] == 0);
  if (HasFailure()) return {};

  const Recorded aRun = RecordAndReplay(theLevel, aHome, kAdventureLimit);
  const std::string aNextZone = "see zone " + std::to_string(theZone + 1);
  for (const std::string& aStep :
       {"see " + theLevel, "beat the " + theBoss, std::string("click through the death texts"), aNextZone,
        std::string("close")})
    EXPECT_NE(aRun.mNotes.find("note: step: " + aStep), std::string::npos) << aRun.mNotes;
  EXPECT_NE(aRun.mNotes.find("note: the " + theBoss + " died"), std::string::npos) << aRun.mNotes;
  if (HasFailure()) return {};
  const auto aRecord = AdventureRecord(aGame, L"Tester");
  EXPECT_TRUE(aRecord.has_value() && aRecord->mZone == theZone + 1) << "the next zone is not saved";
  // The win is counted in the player's details.
  const auto aDetails = DetailsRecord(aGame + "users/" + DetailsFile(aGame));
  EXPECT_TRUE(aDetails.has_value() && aDetails->mBossWins[theZone - 1] == 1) << "the win is not counted";
  return aRun.mNotes;
}

// The doctor's introduction on a first meeting (its first hit raises shields and tikis, then the fight), a
// shield dropped by shooting its tiki, the doctor beaten.
TEST_F(GameEndToEndTest, TheDoctorsShieldsFallToTheirTikisAndItIsWonIntoZoneThree) {
  const std::string aNotes = WinZoneBoss("boss2", 2, "doctor");
  if (aNotes.empty()) return;
  size_t aFrom = 0;
  for (const char* aPhase : {"1", "2", "0"}) {
    aFrom = aNotes.find(std::string("note: doctor phase ") + aPhase + "\n", aFrom);
    ASSERT_NE(aFrom, std::string::npos) << "doctor phase " << aPhase << "\n" << aNotes;
  }
  EXPECT_NE(aNotes.find(" down\n", aFrom), std::string::npos) << "no shield fell in the fight\n" << aNotes;
}

// The skeleton: a mini skeleton's power orb freed, its cannon shot hitting the boss, the skeleton beaten.
TEST_F(GameEndToEndTest, TheSkeletonsOrbGivesTheCannonShotAndItIsWonIntoZoneFour) {
  const std::string aNotes = WinZoneBoss("boss3", 3, "skeleton");
  if (aNotes.empty()) return;
  const size_t anOrb = aNotes.find("note: orb freed\n");
  ASSERT_NE(anOrb, std::string::npos) << aNotes;
  EXPECT_NE(aNotes.find("note: cannon hit\n", anOrb), std::string::npos) << aNotes;
}

// The mosquito eats the balls shot at it: the bot wins with the bombs its chains bring, set off within its
// reach, and the win is counted for zone 4.
TEST_F(GameEndToEndTest, TheMosquitoIsBeatenWithBombsIntoZoneFive) {
  const std::string aHome = CopyHome(std::nullopt, "boss4-home");
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  ASSERT_TRUE(Support::SavedGameProbe().WriteAdventureAt(GAME_DATA_DIR, aHome, "boss4", L"Tester"));
  const auto aPrepared = DetailsRecord(aGame + "users/" + DetailsFile(aGame));
  ASSERT_TRUE(aPrepared.has_value());
  const int aWinsBefore = aPrepared->mBossWins[3];

  const Recorded aRun = RecordAndReplay("boss4", aHome, kAdventureLimit);
  for (const char* aStep :
       {"see boss4", "beat the mosquito", "click through the death texts", "see zone 5", "close"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aRun.mNotes;
  // Every loss of health after the first note (the full health) came from a bomb.
  std::istringstream aHealth(NoteLines(aRun.mNotes, "note: mosquito health "));
  int aNotes = 0;
  for (std::string aLine; std::getline(aHealth, aLine);)
    if (aNotes++ > 0) {
      EXPECT_NE(aLine.find(" by a bomb"), std::string::npos) << aLine;
    }
  EXPECT_GE(aNotes, 2) << aRun.mNotes;
  if (HasFailure()) return;
  const auto aRecord = AdventureRecord(aGame, L"Tester");
  ASSERT_TRUE(aRecord.has_value());
  EXPECT_EQ(aRecord->mZone, 5);
  const auto aDetails = DetailsRecord(aGame + "users/" + DetailsFile(aGame));
  ASSERT_TRUE(aDetails.has_value());
  EXPECT_EQ(aDetails->mBossWins[3], aWinsBefore + 1);
}

// ---- The squid, zone 5's boss ----

// On a first meeting the squid holds its fire: the bot's bombs break its shield, which stops the game for
// the squid's outburst until the bot's ball through the gap hurts it; the squid then fights on and is
// beaten, and the win is counted for zone 5.
TEST_F(GameEndToEndTest, TheSquidsBreachPauseEndsOnABallAndItIsWonIntoZoneSix) {
  const std::string aNotes = WinZoneBoss("boss5", 5, "squid");
  if (aNotes.empty()) return;
  const size_t aPause = aNotes.find("note: breach pause\n");
  ASSERT_NE(aPause, std::string::npos) << aNotes;
  const size_t anEnd = aNotes.find("note: breach pause over at health ", aPause);
  ASSERT_NE(anEnd, std::string::npos) << aNotes;
  const size_t aThrow = aNotes.find("note: the squid threw\n");
  EXPECT_TRUE(aThrow == std::string::npos || aThrow > anEnd) << "it threw before its pause was over\n"
                                                             << aNotes;
  // The outburst is the first meeting's only one, ended by a ball that took health, before the death.
  EXPECT_EQ(aNotes.find("note: breach pause\n", anEnd), std::string::npos) << aNotes;
  EXPECT_LT(anEnd, aNotes.find("note: the squid died")) << aNotes;
}

// ---- The final zone ----

// The stone head fought down to 50 breaks into the volcano, which takes over with its health; the volcano
// beaten, the melt and the dark frog's cut-scene lead on into "boss6part4", where a save resumes.
TEST_F(GameEndToEndTest, TheStoneHeadBreaksIntoTheVolcanoWhoseDeathLeadsToTheDarkFrog) {
  const std::string aHome = CopyHome(std::nullopt, "boss6part3-home");
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  ASSERT_TRUE(Support::SavedGameProbe().WriteAdventureAt(GAME_DATA_DIR, aHome, "boss6part3", L"Tester"));
  const std::string aSavePath = aGame + "users/adv_in_game1.sav";

  const Recorded aRun = RecordAndReplay("boss6-stonehead", aHome, kAdventureLimit);
  for (const char* aStep : {"see boss6part3", "fight the stone head to 50", "see the volcano take over",
                            "beat the volcano", "see boss6part4", "close"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aRun.mNotes;
  // The volcano takes over with the health the head had when it broke.
  const size_t aBroke = aRun.mNotes.find("note: the stone head transforms at ");
  const size_t aTook = aRun.mNotes.find("note: the volcano takes over at ");
  ASSERT_NE(aBroke, std::string::npos) << aRun.mNotes;
  ASSERT_NE(aTook, std::string::npos) << aRun.mNotes;
  const int aBrokeAt = std::stoi(aRun.mNotes.substr(aBroke + 35));
  EXPECT_LE(aBrokeAt, 50);
  EXPECT_EQ(std::stoi(aRun.mNotes.substr(aTook + 32)), aBrokeAt);
  EXPECT_NE(aRun.mNotes.find("note: the volcano died"), std::string::npos) << aRun.mNotes;
  if (HasFailure()) return;
  // Saved after the volcano's death, the game resumes on the dark frog's level.
  const Support::LoadedGame aSaved =
      Support::SavedGameProbe().Load(SharedData(), aSavePath, HighResArt(aHome));
  ASSERT_TRUE(aSaved.mLoaded) << aSavePath;
  EXPECT_EQ(aSaved.mLevel, "boss6part4");
  const fs::path aDamaged = aGame + "users/damaged";
  EXPECT_TRUE(!fs::exists(aDamaged) || fs::is_empty(aDamaged)) << "files moved aside into " << aDamaged;
}

// The chicken-legged tiki gives up at the first ball that hurts it: play is held and a save would go on
// with the next level; the frog may not fire while it speaks; it runs off and dies into the fake credits
// (state 8), under which the stone head's level starts with its boss where the idol stood, and play resumes
// (state 1) once they end. A save then resumes on the stone head's level.
TEST_F(GameEndToEndTest, TheTikiGivesUpAtItsFirstWoundAndTheFakeCreditsLeadToTheStoneHead) {
  const std::string aHome = CopyHome(std::nullopt, "boss6part2-home");
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  ASSERT_TRUE(Support::SavedGameProbe().WriteAdventureAt(GAME_DATA_DIR, aHome, "boss6part2", L"Tester"));
  const std::string aSavePath = aGame + "users/adv_in_game1.sav";

  const Recorded aRun = RecordAndReplay("boss6-lame", aHome, kAdventureLimit);
  for (const char* aStep :
       {"see boss6part2", "see the tiki", "hurt the tiki", "click during the speech", "see the flag",
        "see the credits", "see boss6part3 under the credits", "see the credits end", "close"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aRun.mNotes;
  for (const char* aNote : {"the cloaked figure burst into the tiki\n", ", play held, the next level saved\n",
                            "shots fired during the speech: 0\n", "the tiki ran off with 0 hit points",
                            "after the credits: in play\n"})
    EXPECT_NE(aRun.mNotes.find(aNote), std::string::npos) << aNote << "\n" << aRun.mNotes;
  // The next level's boss stands where the credits showed the idol.
  const size_t aPlaced = aRun.mNotes.find("note: the next boss at ");
  ASSERT_NE(aPlaced, std::string::npos) << aRun.mNotes;
  int aBossX = -1;
  int anIdolX = -2;
  ASSERT_EQ(std::sscanf(aRun.mNotes.c_str() + aPlaced, "note: the next boss at %d, the idol's place at %d",
                        &aBossX, &anIdolX),
            2);
  EXPECT_NEAR(aBossX, anIdolX, 1);
  // The states the board went through: the fight (1), the credits (8), play on the next level (1).
  const std::vector<int> aStates = TracedStates(aRun.mTrace);
  const auto aFight = std::find(aStates.begin(), aStates.end(), 1);
  const auto aCredits = std::find(aFight, aStates.end(), 8);
  EXPECT_NE(aCredits, aStates.end()) << aRun.mTrace;
  ASSERT_FALSE(aStates.empty());
  EXPECT_EQ(aStates.back(), 1) << aRun.mTrace;
  if (HasFailure()) return;
  // Saved after the credits, the game resumes on the stone head's level.
  const Support::LoadedGame aSaved =
      Support::SavedGameProbe().Load(SharedData(), aSavePath, HighResArt(aHome));
  ASSERT_TRUE(aSaved.mLoaded) << aSavePath;
  EXPECT_EQ(aSaved.mLevel, "boss6part3");
  const fs::path aDamaged = aGame + "users/damaged";
  EXPECT_TRUE(!fs::exists(aDamaged) || fs::is_empty(aDamaged)) << "files moved aside into " << aDamaged;
}

// The dark frog beaten from its level: the bot wins the fight (a lava ball thrown on the way), the death
// texts are clicked through, the vortex opens onto the win door, whose continue button (a real click the
// program replays) opens the credits, left by their return button for the menu. The trace goes from play
// to the boss's death and on to the game's end; the player's details count the finished adventure.
TEST_F(GameEndToEndTest, TheDarkFrogFallsAndTheWinDoorsContinueOpensTheCredits) {
  const std::string aHome = AdventureHomeAt("boss6part4");
  ASSERT_FALSE(aHome.empty());
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  const std::string aDetailsPath = aGame + "users/" + DetailsFile(aGame);
  ExpectAdventureNotCompleted(aDetailsPath);
  if (HasFailure()) return;

  const Recorded aRun = RecordAndReplay("boss6-darkfrog", aHome, kAdventureLimit);
  for (const char* aStep :
       {"see boss6part4", "beat the dark frog", "click through the death texts", "see the vortex",
        "see the win door open", "click the win door's continue button", "see the credits",
        "click the credits' return button", "see the menu after the credits", "close"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aRun.mNotes;
  for (const char* aNote : {"a lava ball thrown", "the dark frog died", "adventure completed: yes",
                            "menu after the credits: Tester"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: ") + aNote), std::string::npos) << aRun.mNotes;
  // Play, the boss's death (which the vortex and the win door follow), then the game's end.
  size_t aFrom = 0;
  for (const char* aState : {" state 1 ", " state 4 ", " state 3 "}) {
    aFrom = aRun.mTrace.find(aState, aFrom);
    ASSERT_NE(aFrom, std::string::npos) << aState << "\n" << aRun.mTrace;
  }
  if (HasFailure()) return;
  ExpectAdventureCompleted(aGame, aDetailsPath);
}

// The final zone in one run, from the chicken-legged tiki's level: the tiki hurt once and its surrender,
// the fake credits with the stone head's level started under them, the stone head broken into the volcano,
// the volcano beaten, the melt and the dark frog's cut-scene into its level, the dark frog beaten, its
// death text clicked through, the vortex and the win door, whose continue button opens the credits; held to
// their end, they are left by their return button for the menu. The real program replays it all with the
// same trace; the player's details count the finished adventure.
TEST_F(GameEndToEndTest, TheFinalZoneIsWonFromTheTikiThroughTheDarkFrogToTheCreditsEnd) {
  const std::string aHome = AdventureHomeAt("boss6part2");
  ASSERT_FALSE(aHome.empty());
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  const std::string aDetailsPath = aGame + "users/" + DetailsFile(aGame);
  ExpectAdventureNotCompleted(aDetailsPath);
  if (HasFailure()) return;

  const Recorded aRun = RecordAndReplay("final-zone", aHome, kFinalZoneLimit);
  // Every step from the level on (the menu's continue before it), in order, each once.
  const std::vector<std::string> aSteps{"see boss6part2",
                                        "see the tiki",
                                        "hurt the tiki",
                                        "click during the speech",
                                        "see the flag",
                                        "see the credits",
                                        "see boss6part3 under the credits",
                                        "see the credits end",
                                        "fight the stone head to 50",
                                        "see the volcano take over",
                                        "beat the volcano",
                                        "see boss6part4",
                                        "beat the dark frog",
                                        "click through the death texts",
                                        "see the vortex",
                                        "see the win door open",
                                        "click the win door's continue button",
                                        "see the credits",
                                        "hold the mouse on the credits",
                                        "see the credits at their end",
                                        "click the credits' return button",
                                        "see the menu after the credits",
                                        "close"};
  std::string anExpected;
  for (const std::string& aStep : aSteps) anExpected += "note: step: " + aStep + "\n";
  const std::string aTaken = NoteLines(aRun.mNotes, "note: step: ");
  const size_t aLevelStep = aTaken.find("note: step: see boss6part2\n");
  EXPECT_EQ(aLevelStep == std::string::npos ? aTaken : aTaken.substr(aLevelStep), anExpected) << aRun.mNotes;
  for (const char* aNote :
       {"shots fired during the speech: 0", "after the credits: in play", "the volcano died",
        "a lava ball thrown", "the dark frog died", "adventure completed: yes", "credits fast-forward: on",
        "menu after the credits: Tester"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: ") + aNote + "\n"), std::string::npos) << aNote << "\n"
                                                                                         << aRun.mNotes;
  // The board's states: the tiki's fight (1), the fake credits (8), the stone head and the volcano (1),
  // the melt and the cut-scene (10), the dark frog (1), its death (4), the game's end (3). The bot races
  // each boss against its chains and now and then a chain wins: the level is lost (2) and played again
  // (1), as a player's would be; such a replayed fight leaves the rest of the road as it was.
  std::vector<int> aStates = TracedStates(aRun.mTrace, true);
  for (size_t i = 1; i + 1 < aStates.size();) {
    if (aStates[i - 1] == 1 && aStates[i] == 2 && aStates[i + 1] == 1)
      aStates.erase(aStates.begin() + std::ptrdiff_t(i), aStates.begin() + std::ptrdiff_t(i + 2));
    else
      ++i;
  }
  EXPECT_EQ(aStates, (std::vector<int>{1, 8, 1, 10, 1, 4, 3})) << aRun.mTrace << aRun.mNotes;
  if (HasFailure()) return;
  ExpectAdventureCompleted(aGame, aDetailsPath);
}

// ---- The menu's rooms ----

// The "step: " lines of a script's notes, in order.
std::string ScriptSteps(const std::string& theNotes) { return NoteLines(theNotes, "note: step: "); }

// The percentage a recorder noted as "note: <theLabel>: frames differing P%" or "note: <theLabel>: P%";
// -1 when missing (a display whose frames cannot be read back notes "frames: none").
int NotedPercent(const std::string& theNotes, const std::string& theLabel) {
  const std::string aPrefix = "note: " + theLabel + ": ";
  for (size_t anAt = theNotes.find(aPrefix); anAt != std::string::npos;
       anAt = theNotes.find(aPrefix, anAt + 1)) {
    const char* aText = theNotes.c_str() + anAt + aPrefix.size();
    if (std::string(aText).rfind("frames differing ", 0) == 0)
      aText += std::string("frames differing ").size();
    int aPercent = -1;
    if (std::sscanf(aText, "%d%%", &aPercent) == 1) return aPercent;
  }
  return -1;
}

// Full screen and back, twice, by the board's options in the first level: the recording and its replay
// run to their close, each mode's frame is drawn at its window's size (full screen: the display's, the
// picture filling its width or height with its shape kept between black bars; windowed: a window smaller
// than the display), and no present failed (the settings hold no runtime error of the 3D device).
TEST_F(GameEndToEndTest, FullScreenAndBackShowTheWholePictureAndNoPresentFails) {
  const std::string aHome = CopyHome(std::nullopt, "full-screen-home");
  const Recorded aRun = RecordAndReplay("full-screen", aHome);
  for (const char* aMode : {"full screen 1", "windowed 1", "full screen 2", "windowed 2"}) {
    SCOPED_TRACE(aMode);
    const size_t anAt = aRun.mNotes.find(std::string("note: ") + aMode + ": window ");
    ASSERT_NE(anAt, std::string::npos) << aRun.mNotes;
    int aWidth = 0, aHeight = 0, aDisplayWidth = 0, aDisplayHeight = 0, aLeft = 0, aTop = 0, aRight = 0,
        aBottom = 0;
    ASSERT_EQ(std::sscanf(aRun.mNotes.c_str() + anAt + std::strlen(aMode) + 6,
                          ": window %dx%d, display %dx%d, picture %d,%d to %d,%d", &aWidth, &aHeight,
                          &aDisplayWidth, &aDisplayHeight, &aLeft, &aTop, &aRight, &aBottom),
              8)
        << aRun.mNotes;
    const int aPictureWidth = aRight - aLeft, aPictureHeight = aBottom - aTop;
    ASSERT_GT(aPictureWidth, 0);
    ASSERT_GT(aPictureHeight, 0);
    if (std::string(aMode).rfind("full", 0) == 0) {
      EXPECT_EQ(aWidth, aDisplayWidth);
      EXPECT_EQ(aHeight, aDisplayHeight);
      EXPECT_TRUE(aPictureWidth == aWidth || aPictureHeight == aHeight) << "the picture fills the display";
      // Centred, in the shape of the draw buffer: 4:3, or 8:5 on a display wider than 4:3.
      EXPECT_LE(std::abs(aLeft - (aWidth - aRight)), 1);
      EXPECT_LE(std::abs(aTop - (aHeight - aBottom)), 1);
      const bool isWide = aDisplayHeight * 4 < aDisplayWidth * 3;
      EXPECT_NEAR(double(aPictureWidth) / aPictureHeight, isWide ? 1.6 : 4.0 / 3.0, 0.01);
    } else {
      EXPECT_LT(aWidth, aDisplayWidth);
      EXPECT_LE(aRight, aWidth);
      EXPECT_LE(aBottom, aHeight);
    }
  }
  Halvorn::CRegistry aStore(aHome + Halvorn::kDefaultRegistryFileName);
  Halvorn::CRegistryNode* aNode = aStore.GetTopNode()->GetSubKeyNamed("HKEY_CURRENT_USER");
  for (const char* aPart : {"SOFTWARE", "Tavrin", "Pellacord", "Test3D"})
    aNode = aNode != nullptr ? aNode->GetSubKeyNamed(aPart) : nullptr;
  const Halvorn::PropertyListValue* anError =
      aNode != nullptr ? aNode->GetValueNamed("RuntimeError") : nullptr;
  EXPECT_EQ(anError, nullptr) << (anError != nullptr ? anError->text : std::string());
  const auto anInProgress = Preference(aHome, "InProgress");
  ASSERT_TRUE(anInProgress.has_value());
  EXPECT_EQ(anInProgress->integer, 0) << "the game ended as it should";
}

// The developer keys in a level: Ctrl+Alt+D, F8 shows the frame-rate box, F10 writes one screenshot into
// the per-user folder, whose bottom-right corner shows the box: mostly its black, with its white text.
// Recorded at the clock's pace, where every update is drawn and the box has a virtual rate to show (an
// unpaced run draws one update in 50, which the box rightly shows as a stall, "VirtFPS: -").
TEST_F(GameEndToEndTest, TheDeveloperKeysShowTheFrameRateAndTakeAScreenshot) {
  const std::string aHome = LevelHome("dev-keys-home");
  ASSERT_FALSE(aHome.empty());
  const std::string aShots = aHome + "/Tavrin/Pellacord/_screenshots";
  RecordAndReplay("dev-keys", aHome, kRecordLimit, false, {kPaced, {kDrawPeriod}});

  std::vector<fs::path> aPictures;
  if (fs::is_directory(aShots))
    for (const auto& anEntry : fs::directory_iterator(aShots)) aPictures.push_back(anEntry.path());
  ASSERT_EQ(aPictures.size(), 1u) << aShots;
  EXPECT_EQ(aPictures[0].filename(), "image1.png");
  const std::unique_ptr<ImageLib::Image> aPicture = TestSupport::ReadPictureFile(aPictures[0]);
  ASSERT_NE(aPicture, nullptr);
  // The box's lower right part, 6 pixels from the edges: inside its two lines (about 90 x 30 pixels) and
  // wide enough to take in some of both lines' characters.
  int aBlack = 0;
  int aWhite = 0;
  constexpr int kPatchWidth = 80;
  constexpr int kPatchHeight = 24;
  for (int y = aPicture->mHeight - 6 - kPatchHeight; y < aPicture->mHeight - 6; ++y) {
    for (int x = aPicture->mWidth - 6 - kPatchWidth; x < aPicture->mWidth - 6; ++x) {
      const uint32_t aPixel = aPicture->mBits[size_t(y) * size_t(aPicture->mWidth) + size_t(x)] & 0xFFFFFFu;
      if (aPixel == 0) ++aBlack;
      if ((aPixel & 0xF0F0F0u) == 0xF0F0F0u) ++aWhite;
    }
  }
  EXPECT_GT(aBlack, kPatchWidth * kPatchHeight / 2) << "the box's black";
  EXPECT_GT(aWhite, 20) << "the box's text";
}

// The developer console on a first start with "-console": opened in the first level with its key, "cl 3"
// typed and entered, play goes on in the third level of zone 1, which the game saved at the close names.
TEST_F(GameEndToEndTest, TheConsoleChangesTheLevelAndTheGameSavesTheNewOne) {
  const std::string aHome = CopyHome(std::nullopt, "console-home");
  const auto aStart = std::chrono::steady_clock::now();
  const Recorded aRun =
      RecordAndReplay("console-level", aHome, kRecordLimit, false, Paces(), {}, {"-console"});
  std::printf("console-level: %lld s in all\n", SecondsSince(aStart));
  for (const char* aStep : {"open the console", "press Return", "see jungle3 in play", "close"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aRun.mNotes;
  const std::string aSavePath = aHome + "/Tavrin/Pellacord/users/adv_in_game2.sav";
  const Support::LoadedGame aGame =
      Support::SavedGameProbe().Load(SharedData(), aSavePath, HighResArt(aHome));
  ASSERT_TRUE(aGame.mLoaded) << aSavePath;
  EXPECT_EQ(aGame.mLevel, "jungle3");
}

// F5 under the developer keys reloads every resource over the menu, its animation held, recorded and
// replayed: nothing fails to reload (a failure says "Reload Error" on standard error), and once the box is
// gone the frame is the one from before the reload, pixel for pixel.
TEST_F(GameEndToEndTest, TheDeveloperReloadLeavesTheMenuAsItWas) {
  const fs::path aShared = fs::path(GAME_HOMES_DIR) / "rooms";
  const bool isShared = fs::is_directory(aShared);
  const std::string aHome =
      CopyHome(isShared ? std::optional<std::string>(aShared.string()) : std::nullopt, "reload-home");
  if (!isShared) {
    const auto aFirst = Run({GAME_RECORDER, "first-start"}, aHome, SharedData(), kRecordLimit);
    ASSERT_TRUE(aFirst.ExitedWith(0)) << aFirst.Describe();
  }
  const Recorded aRun = RecordAndReplay("reload", aHome);
  for (const char* aStep :
       {"hold the menu's animation", "reload every resource", "see the menu after the reload", "close"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aRun.mNotes;
  EXPECT_NE(aRun.mNotes.find("note: reload: Reload finished\n"), std::string::npos) << aRun.mNotes;
  EXPECT_NE(aRun.mNotes.find("note: menu after the reload: pixels differing 0\n"), std::string::npos)
      << aRun.mNotes;
  for (const std::string* anErrors : {&aRun.mErrors, &aRun.mReplayErrors})
    EXPECT_EQ(anErrors->find("Reload Error"), std::string::npos) << *anErrors;
}

// A match in a level bursts into fragments of its balls' colour, read back from the drawn frames around
// the match, each drawn with the burst and without it: 10 updates after it the burst draws about the match,
// mostly bringing the pixels towards its own colour, 150 updates after it the burst draws not one pixel.
// The recorder's bot plays until a burst flies clear of other balls of its colour, then stops; the replay,
// running the same script over the demo, notes the same. A run whose frames could not be read fails.
TEST_F(GameEndToEndTest, ABurstShowsItsColourNearTheMatchAndIsGoneLater) {
  const std::string aHome = LevelHome("match-burst-home");
  ASSERT_FALSE(aHome.empty());
  const Recorded aRun = RecordAndReplay("match-burst", aHome, kRecordLimit, true);
  for (const char* aStep : {"see a burst come and go", "close"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aRun.mNotes;
  EXPECT_NE(aRun.mNotes.find("note: burst colour "), std::string::npos) << aRun.mNotes;
  EXPECT_EQ(NoteLines(aRun.mReplayNotes, "note: "), NoteLines(aRun.mNotes, "note: ")) << aRun.mReplayNotes;
  // The fragments change some 40 in a thousand of the disc's pixels at first, 3 to 20 of them towards
  // their colour and far fewer towards another; 2 in a thousand is some 40 pixels.
  int aDrawn = -1, anOwn = -1, anOther = -1;
  const std::string aSeenNote = "note: burst 10 updates after the match: ";
  const size_t aSeen = aRun.mNotes.find(aSeenNote);
  ASSERT_NE(aSeen, std::string::npos) << aRun.mNotes;
  ASSERT_EQ(std::sscanf(aRun.mNotes.c_str() + aSeen + aSeenNote.size(),
                        "%d per mille drawn, %d towards its colour, %d", &aDrawn, &anOwn, &anOther),
            3)
      << aRun.mNotes;
  EXPECT_GE(aDrawn, 10) << aRun.mNotes;
  EXPECT_GE(anOwn, 2) << aRun.mNotes;
  EXPECT_GT(anOwn, anOther) << aRun.mNotes;
  EXPECT_EQ(NotedNumber(aRun.mNotes, "burst 150 updates after the match", "pixels drawn"), 0) << aRun.mNotes;
}

// The developer tools run from the command line once the data set is loaded, write into the per-user
// folder, say what they wrote and exit with their status; an unknown tool exits 1.
TEST_F(GameEndToEndTest, TheDeveloperToolsWriteTheirFilesAndExitWithTheirStatus) {
  // The tools do not depend on each other: each runs at once from an empty per-user folder of its own, the
  // first on this test's display, the others each on a virtual server of its own.
  const std::string aData = SharedData();
  const std::vector<std::string> aTools{"convertresources", "thumbnails", "convertlevels", "nonsense"};
  std::map<std::string, std::string> aHomes;
  std::map<std::string, std::future<Support::ChildResult>> aRuns;
  for (const std::string& aTool : aTools) {
    aHomes[aTool] = CopyHome(std::nullopt, aTool + "-home");
    aRuns[aTool] = std::async(std::launch::async, [this, aTool, aHome = aHomes[aTool], aData, &aTools] {
      return Run({GAME_PROGRAM, "-devtool=" + aTool}, aHome, aData, kRecordLimit, kDrawPeriod,
                 aTool != aTools.front());
    });
  }
  const auto aRunTool = [&](const std::string& theTool) { return aRuns.at(theTool).get(); };
  const auto aGameOf = [&](const std::string& theTool) { return aHomes.at(theTool) + "/Tavrin/Pellacord/"; };

  const auto aResources = aRunTool("convertresources");
  EXPECT_TRUE(aResources.ExitedWith(0)) << aResources.Describe();
  EXPECT_NE(aResources.mStdout.find("resprops/resprops2.txt"), std::string::npos) << aResources.mStdout;
  const std::string aProps = TestSupport::ReadFile(aGameOf("convertresources") + "resprops/resprops2.txt");
  EXPECT_EQ(aProps.rfind("ShaderDefaults * PSEntry=main VSEntry=main;\n\n\nImageDefaults * Group=", 0), 0u);
  EXPECT_NE(aProps.find("\nImage "), std::string::npos);
  EXPECT_NE(aProps.find("\nSound "), std::string::npos);

  const auto aThumbs = aRunTool("thumbnails");
  EXPECT_TRUE(aThumbs.ExitedWith(0)) << aThumbs.Describe();
  // The art set follows the display; its thumbnails have their own folder.
  const std::string aThumbsGame = aGameOf("thumbnails");
  const bool isLarge = fs::is_directory(aThumbsGame + "levelthumbs1200");
  const fs::path aThumb = aThumbsGame + (isLarge ? "levelthumbs1200/" : "levelthumbs600/") + "jungle1.jpg";
  const std::unique_ptr<ImageLib::Image> aPicture = TestSupport::ReadPictureFile(aThumb);
  ASSERT_NE(aPicture, nullptr) << aThumb << "\n" << aThumbs.mStdout;
  EXPECT_EQ(aPicture->mWidth, isLarge ? 266 : 133);
  EXPECT_EQ(aPicture->mHeight, isLarge ? 200 : 100);
  // Drawn from the level's background, not the plain teal of a level without one.
  const uint32_t aCentre =
      aPicture
          ->mBits[size_t(aPicture->mHeight / 2) * size_t(aPicture->mWidth) + size_t(aPicture->mWidth / 2)];
  EXPECT_GT(std::abs(int((aCentre >> 16) & 0xFF) - 0) + std::abs(int((aCentre >> 8) & 0xFF) - 128) +
                std::abs(int(aCentre & 0xFF) - 128),
            24)
      << std::hex << aCentre;

  // The stand-in levels' art is generated: backgrounds and tunnels come from the resources.
  const auto aLevels = aRunTool("convertlevels");
  EXPECT_TRUE(aLevels.ExitedWith(0)) << aLevels.Describe();
  const std::unique_ptr<ImageLib::Image> aBackground =
      TestSupport::ReadPictureFile(aGameOf("convertlevels") + "level_images/levels/jungle1/jungle1.png");
  ASSERT_NE(aBackground, nullptr) << aLevels.mStdout;
  EXPECT_GT(aBackground->mWidth, 0);
  EXPECT_NE(aLevels.mStdout.find("level_images/levels/jungle1/image_levels_jungle1_chute1.png"),
            std::string::npos)
      << aLevels.mStdout;

  const auto anUnknown = aRunTool("nonsense");
  EXPECT_TRUE(anUnknown.ExitedWith(1)) << anUnknown.Describe();
  EXPECT_NE(anUnknown.mStderr.find("unknown developer tool: nonsense"), std::string::npos);
}

TEST_F(GameEndToEndTest, TheCreditsAndTheTempleOpenFromTheMenuAndReturn) {
  // A first start names the player; the next start gives it an adventure past zone 1 and saves it (the
  // recorder fails when it cannot). CTest makes that folder once for the entries that start from it
  // (GAME_HOMES_DIR/rooms); a run without it makes its own.
  const fs::path aShared = fs::path(GAME_HOMES_DIR) / "rooms";
  const bool isShared = fs::is_directory(aShared);
  const std::string aHome =
      CopyHome(isShared ? std::optional<std::string>(aShared.string()) : std::nullopt, "rooms-home");
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  if (!isShared) {
    const auto aFirst = Run({GAME_RECORDER, "first-start"}, aHome, SharedData(), kRecordLimit);
    ASSERT_TRUE(aFirst.ExitedWith(0)) << aFirst.Describe();
    const auto aPrepared = Run({GAME_RECORDER, "rooms-home"}, aHome, SharedData(), kRecordLimit);
    ASSERT_TRUE(aPrepared.ExitedWith(0)) << aPrepared.Describe();
    ASSERT_NE(aPrepared.mStdout.find("note: step: give the player an adventure past zone 1"),
              std::string::npos)
        << aPrepared.mStdout;
  }
  const std::string aDetails = DetailsFile(aGame);
  ASSERT_FALSE(aDetails.empty());
  const auto aRecordBefore = AdventureRecord(aGame, L"Tester");
  ASSERT_TRUE(aRecordBefore.has_value());

  const Recorded aRun = RecordAndReplay("menu-rooms", aHome, kRecordLimit, true);
  EXPECT_NE(aRun.mNotes.find("note: menu player: Tester"), std::string::npos) << aRun.mNotes;
  for (const char* aStep :
       {"hold the mouse on the credits", "see the credits at their end", "click the credits' return button",
        "see the menu after the credits", "click the temple's button", "see the temple",
        "see the temple's first page", "see the temple's page 4", "click the temple's back button",
        "see the menu after the temple", "click the challenge button", "see the challenge selector",
        "click an open challenge level", "see the challenge level in play", "close"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: step: ") + aStep), std::string::npos) << aRun.mNotes;
  EXPECT_EQ(aRun.mNotes.find("takes no clicks"), std::string::npos) << aRun.mNotes;
  // Held, the roll ran fast to its end; the return button led back to the menu with the player.
  EXPECT_NE(aRun.mNotes.find("note: credits fast-forward: on"), std::string::npos) << aRun.mNotes;
  EXPECT_NE(aRun.mNotes.find("note: menu after the credits: Tester"), std::string::npos) << aRun.mNotes;
  EXPECT_NE(aRun.mNotes.find("note: menu after the temple: Tester"), std::string::npos) << aRun.mNotes;
  // The selector showed cup 1 as the player left it (one level aced, one won, two more open, the rest
  // locked), and its first open level without a crown started as a challenge game.
  EXPECT_NE(aRun.mNotes.find("note: challenge selector: cup 1, open 4, locked 6"), std::string::npos)
      << aRun.mNotes;
  const std::string aChosen = "note: challenge level chosen: ";
  const size_t aChosenAt = aRun.mNotes.find(aChosen);
  ASSERT_NE(aChosenAt, std::string::npos) << aRun.mNotes;
  const size_t aChosenEnd = aRun.mNotes.find('\n', aChosenAt);
  const std::string aLevel =
      aRun.mNotes.substr(aChosenAt + aChosen.size(), aChosenEnd - aChosenAt - aChosen.size());
  EXPECT_NE(aRun.mNotes.find("note: challenge in play: " + aLevel + "\n"), std::string::npos) << aRun.mNotes;
  // Each page button showed its page.
  for (const char* aHeader :
       {"1: header HEROIC FROG", "2: header CHALLENGE", "3: header IRON FROG", "4: header MORE STATS"})
    EXPECT_NE(aRun.mNotes.find(std::string("note: temple page ") + aHeader + "\n"), std::string::npos)
        << aRun.mNotes;
  // The replay took the same steps at the same updates as the recording.
  EXPECT_EQ(ScriptSteps(aRun.mReplayNotes), ScriptSteps(aRun.mNotes)) << aRun.mReplayNotes;
  // What each room drew, from frames read back: each room took the screen from the one before it, the
  // credits mostly black; a page changed the temple's texts only.
  for (const char* aChange : {"credits at their end", "menu after the credits", "temple",
                              "menu after the temple", "challenge selector"})
    EXPECT_GE(NotedPercent(aRun.mNotes, aChange), 30) << aChange << "\n" << aRun.mNotes;
  EXPECT_GE(NotedPercent(aRun.mNotes, "credits black"), 50) << aRun.mNotes;
  const long aScreen = 800L * 600L;
  for (int aPage = 1; aPage <= 4; ++aPage) {
    const std::string aLabel = "note: temple page " + std::to_string(aPage) + ": pixels changed ";
    const size_t anAt = aRun.mNotes.find(aLabel);
    ASSERT_NE(anAt, std::string::npos) << aRun.mNotes;
    const long aChanged = std::atol(aRun.mNotes.c_str() + anAt + aLabel.size());
    EXPECT_GT(aChanged, 1000L) << aLabel << "\n" << aRun.mNotes;
    EXPECT_LT(aChanged, aScreen * 3 / 10) << aLabel << "\n" << aRun.mNotes;
  }

  if (HasFailure()) return;

  // The rooms and a challenge game leave the player's adventure where it stood (the challenge start counts
  // itself in the player's records, so the files themselves change).
  EXPECT_EQ(PlayerNames(aGame), std::vector<Fayn::FaynString>{L"Tester"});
  EXPECT_EQ(DetailsFile(aGame), aDetails);
  const auto aRecordAfter = AdventureRecord(aGame, L"Tester");
  ASSERT_TRUE(aRecordAfter.has_value());
  EXPECT_EQ(std::make_tuple(aRecordAfter->mZone, aRecordAfter->mLevel, aRecordAfter->mHighestLevel,
                            aRecordAfter->mZonesBeaten),
            std::make_tuple(aRecordBefore->mZone, aRecordBefore->mLevel, aRecordBefore->mHighestLevel,
                            aRecordBefore->mZonesBeaten));
  const fs::path aDamaged = aGame + "users/damaged";
  EXPECT_TRUE(!fs::exists(aDamaged) || fs::is_empty(aDamaged)) << "files moved aside into " << aDamaged;
  const auto aShutdownOK = Preference(aHome, "LastShutdownOK");
  ASSERT_TRUE(aShutdownOK.has_value());
  EXPECT_EQ(aShutdownOK->integer, 1);
}

// ---- Damaged player files ----

// The damages that cost most before they were set aside alone, through the real program: the player list a
// FIFO (the start waited on it for ever) and the saved game garbage (it cost the whole player).
TEST_F(GameEndToEndTest, DamagedPlayerFilesAreSetAsideAloneAndToldOnce) {
  const std::string aHome = CopyHome(std::nullopt, "damaged-home");
  const std::string aUsers = aHome + "/Tavrin/Pellacord/users/";
  ASSERT_TRUE(Support::SavedGameProbe().WriteAdventureAt(GAME_DATA_DIR, aHome, "jungle2", L"Tester"));
  ASSERT_EQ(DetailsFile(aHome + "/Tavrin/Pellacord/"), "user1.dat");
  const std::string aGarbage(500, '\x5A');
  const auto aSpoil = [&aGarbage](const std::string& theHome) {
    const std::string aFolder = theHome + "/Tavrin/Pellacord/users/";
    fs::remove(aFolder + "users.dat");
    ASSERT_EQ(mkfifo((aFolder + "users.dat").c_str(), 0644), 0);
    ASSERT_TRUE(TestSupport::WriteFile(aFolder + "adv_in_game1.sav", aGarbage));
  };

  // The start finishes; each notice names its file and what was kept; the player plays on.
  const Recorded aRun =
      RecordAndReplay("damaged-files", aHome, kRecordLimit, false, Paces{.mReplayLater = true}, aSpoil);
  EXPECT_NE(
      aRun.mNotes.find("note: notice: The list of players could not be read. / It was moved aside to "
                       "users/damaged. / The players were found again from their own / files, named after "
                       "them: user1."),
      std::string::npos)
      << aRun.mNotes;
  EXPECT_NE(
      aRun.mNotes.find("note: notice: user1's saved adventure could not be read. / It was moved aside to "
                       "users/damaged; / user1's progress was kept."),
      std::string::npos)
      << aRun.mNotes;
  EXPECT_NE(aRun.mNotes.find("note: step: close"), std::string::npos) << aRun.mNotes;
  if (HasFailure()) return;

  // Those two alone went aside, under their time; the player's own files stayed; the list was made again.
  std::vector<std::string> aSetAside;
  for (const auto& anEntry : fs::directory_iterator(aUsers + "damaged"))
    aSetAside.push_back(anEntry.path().filename().string());
  std::sort(aSetAside.begin(), aSetAside.end());
  ASSERT_EQ(aSetAside.size(), 2u);
  EXPECT_EQ(aSetAside[0].rfind("adv_in_game1-", 0), 0u) << aSetAside[0];
  EXPECT_EQ(TestSupport::ReadFile(aUsers + "damaged/" + aSetAside[0]), aGarbage);
  EXPECT_EQ(aSetAside[1].rfind("users-", 0), 0u) << aSetAside[1];
  EXPECT_TRUE(fs::is_fifo(aUsers + "damaged/" + aSetAside[1]));
  for (const char* aKept : {"user1.dat", "user1_adv_stats.dat", "hs.dat"})
    EXPECT_TRUE(fs::is_regular_file(aUsers + aKept)) << aKept;
  EXPECT_EQ(PlayerNames(aHome + "/Tavrin/Pellacord/"), std::vector<Fayn::FaynString>{L"user1"});

  // The next start is clean: the menu with the player, nothing more set aside.
  const Recorded anAgain = RecordAndReplay("returning", aHome);
  EXPECT_NE(anAgain.mNotes.find("note: menu player: user1"), std::string::npos) << anAgain.mNotes;
  EXPECT_EQ(std::distance(fs::directory_iterator(aUsers + "damaged"), fs::directory_iterator()), 2);
}

// A crash: the program ended by its fault leaves its report (the program's account and the trace) in the
// per-user folder; the next start packs it with the player files into the crash archive and tells of it.
TEST_F(GameEndToEndTest, ACrashLeavesAnArchiveThatTheNextStartPacksAndTells) {
  const std::string aHome = CopyHome(std::nullopt, "crash-home");
  const std::string aGame = aHome + "/Tavrin/Pellacord/";
  const auto aStart = std::chrono::steady_clock::now();
  const std::string aDemo = (mFolder.Path() / "crash-first-start.dmo").string();
  const auto aFirst =
      Run({GAME_RECORDER, "first-start", "-record", "-demofile=" + aDemo}, aHome, SharedData(), kRecordLimit);
  ASSERT_TRUE(aFirst.ExitedWith(0)) << aFirst.Describe();

  const auto aCrash = Run({GAME_PROGRAM, "-crash"}, aHome, SharedData(), kRecordLimit);
  std::printf("crash-archive: crashed in %lld s\n", SecondsSince(aStart));
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's handler, installed first, reports the fault after the game's and ends the process.
  EXPECT_TRUE(aCrash.mSignal == SIGSEGV ||
              (aCrash.mExitStatus > 0 && aCrash.mStderr.find("SEGV") != std::string::npos))
      << aCrash.Describe();
#else
  EXPECT_EQ(aCrash.mSignal, SIGSEGV) << aCrash.Describe();
#endif
  const std::string aReport = TestSupport::ReadFile(aGame + "crash.txt");
  EXPECT_EQ(aReport.rfind("Fatal signal 11 (SIGSEGV)\r\nProduct: Pellacord\r\n", 0), 0u) << aReport;
  EXPECT_NE(aReport.find("HandleCmdLineParam"), std::string::npos) << aReport;
  if (HasFailure()) return;

  const Recorded aNext = RecordAndReplay("returning", aHome);
  std::printf("crash-archive: done in %lld s\n", SecondsSince(aStart));
  const std::string anArchive = aGame + "Vimu2 Crash Data SUBMIT THIS FILE ASAP 0.zip";
  EXPECT_NE(aNext.mErrors.find("Information about a crash of the game was saved."), std::string::npos)
      << aNext.mErrors;
  EXPECT_NE(aNext.mErrors.find(anArchive), std::string::npos) << aNext.mErrors;
  EXPECT_FALSE(fs::exists(aGame + "crash.txt"));
  const auto anEntries = Support::ReadZip(TestSupport::ReadFile(anArchive));
  Support::ExpectZipIntact(anEntries);
  const Support::ZipReadEntry* aPacked = Support::FindZipEntry(anEntries, "crash.txt");
  ASSERT_NE(aPacked, nullptr);
  EXPECT_EQ(aPacked->mData.rfind(aReport, 0), 0u);
  EXPECT_NE(aPacked->mData.find("LAST USER NAME WAS Tester"), std::string::npos) << aPacked->mData;
  EXPECT_NE(Support::FindZipEntry(anEntries, "users/users.dat"), nullptr);
  EXPECT_NE(Support::FindZipEntry(anEntries, "users/user2.dat"), nullptr);
}

}  // namespace
