// The recorder's per-user folder cases: the folders other scenarios start from, and a start over damaged
// player files.
//   <kind>-home      written without a game into XDG_DATA_HOME from the data set ($PELLACORD_DATA): the
//                    player "Tester" standing at the start of a level (kAdventureHomes)
//   rooms-home       (after a first start) the menu, the player given an adventure past zone 1, saved, close
//   cup-home         the same with challenge cup 1 complete
//   damaged-files    a start over damaged player files: each notice of what was set aside read and closed
//                    by its OK, the player list closed, the adventure continued from the map, close
#include "Corvane/App/UserProfile.h"
#include "Corvane/Map/VimuUserSelDlg.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "RecorderScenarios.h"
#include "SavedGameProbe.h"
#include "Support/ScriptedGameApp.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace Recorder {
namespace {

using namespace Support;

// A folder whose player stands at the start of a level, with mLives lives when positive, and whether the
// zone's boss was beaten once before (a boss fought again plays no entrance).
struct AdventureHome {
  const char* mScenario;
  const char* mLevel;
  int mLives;
  bool mHasBeatenZoneBoss;
};
constexpr AdventureHome kAdventureHomes[] = {
    // The road into the first boss level; "jungle10" won into "boss1".
    {"boss-road-home", "jungle10", 0, false},
    {"level-home", kLevelHomeLevel, 0, false},
    {"checkpoint-home", "jungle6", 0, false},  // a zone's checkpoint level
    {"last-life-home", "jungle7", 1, false},
    {"boss1-home", "boss1", 0, true},
    {"boss2-home", "boss2", 0, true},
    {"boss3-home", "boss3", 0, true},
    {"boss4-home", "boss4", 0, false},
    {"boss5-home", "boss5", 0, false},
    // The final zone: the chicken-legged tiki, the stone head and the dark frog.
    {"boss6part2-home", "boss6part2", 0, false},
    {"boss6part3-home", "boss6part3", 0, false},
    {"boss6part4-home", "boss6part4", 0, false},
};

// Writes theHome's folder in this process by the game's own classes.
int WriteAdventureHome(const AdventureHome& theHome) {
  const char* aHome = std::getenv("XDG_DATA_HOME");
  const char* aData = std::getenv("PELLACORD_DATA");
  if (aHome == nullptr || aData == nullptr) {
    std::fprintf(stderr, "a per-user folder needs XDG_DATA_HOME and PELLACORD_DATA\n");
    return 2;
  }
  return SavedGameProbe().WriteAdventureAt(aData, aHome, theHome.mLevel, L"Tester", theHome.mLives,
                                           theHome.mHasBeatenZoneBoss)
             ? 0
             : 1;
}

// ---- The menu's rooms ----

// Progress as a player who has beaten zone 1 and played two challenges would have it.
void GiveAdventurePastZoneOne(Fayn::UserProfile& theProfile) {
  theProfile.mFirstAdventure = false;
  theProfile.mSeenHints = 1 | 2 | 4 | 8 | 16;
  Fayn::AdvModeVars& anAdventure = theProfile.mAdvVars;
  anAdventure.mZonesBeaten = 1;
  anAdventure.mHighestLevel = 20;
  anAdventure.mBossWins[0] = 1;
  anAdventure.mZone = 2;
  anAdventure.mLevel = 1;
  // Cup 1 as zone 1's tenth level opens it, then two challenges played: one aced, one won.
  const int32_t aCup[10] = {4, 3, 2, 2, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < 10; ++i) theProfile.mChallengeStates[i] = aCup[i];
  int32_t* anAdvStats = theProfile.mAdvTempleStats.mStats;
  anAdvStats[0] = 11;
  anAdvStats[2] = 48250;
  anAdvStats[3] = 3;
  anAdvStats[4] = 2;
  anAdvStats[5] = 4;
  anAdvStats[6] = 2;  // boss 1
  const int32_t aDeaths[10] = {0, 1, 0, 2, 0, 1, 3, 0, 1, 2};
  for (int i = 0; i < 10; ++i) anAdvStats[12 + i] = aDeaths[i];
  anAdvStats[72] = 100 * (47 * 60 + 12);
  int32_t* aChallengeStats = theProfile.mChallengeTempleStats.mStats;
  aChallengeStats[0] = 15200;
  aChallengeStats[2] = 4;
  aChallengeStats[3] = 5;
  aChallengeStats[4] = 3;
  aChallengeStats[73] = 100 * (12 * 60 + 40);
  theProfile.mLongestChain = 41;
  theProfile.mLargestCombo = 6;
  theProfile.mLargestGapScore = 1200;
  theProfile.mGapShots = 37;
  theProfile.mDoubleGapShots = 5;
  theProfile.mTripleGapShots = 1;
  theProfile.mFruitsCollected = 9;
  theProfile.mBallsSwapped = 212;
  theProfile.mBallsFired = 1877;
  theProfile.mComboBonusPoints = 8400;
  theProfile.mChainBonusPoints = 5130;
  theProfile.mGapShotPoints = 11900;
  theProfile.mLaserPoints = 600;
  theProfile.mBombPoints = 1450;
  theProfile.mPowerupsActivated[0] = 7;  // bomb
  theProfile.mPowerupsActivated[9] = 3;  // laser
}

// The returning player of a first start given theProgress once the menu is up (the step theStep), saved
// by the game, and the window closes. A folder without the progress is no use to the scenarios that start
// from it: the run fails.
GameScript SavedProgressScript(const std::string& theStep,
                               std::function<void(Fayn::UserProfile&)> theProgress) {
  GameScript aSteps = ReturningPlayerScript();
  aSteps.insert(aSteps.end() - 1, {theStep, [](ScriptedGameApp& a) { return a.mProfile != nullptr; },
                                   [theProgress](ScriptedGameApp& a) {
                                     theProgress(*a.mProfile);
                                     if (!a.SaveProfile()) {
                                       ScriptedGameApp::Note("the player is not saved");
                                       ScriptedGameApp::sStuck = true;
                                     }
                                   },
                                   10});
  return aSteps;
}

// An adventure past zone 1: challenge cup 1 open with a crown and an ace crown, statistics for the
// temple's pages.
GameScript RoomsHomeScript() {
  return SavedProgressScript("give the player an adventure past zone 1", &GiveAdventurePastZoneOne);
}

// The player of "rooms-home" who has also beaten every level of challenge cup 1, two of them aced: the cup
// is complete and its trophy stands on the selector.
GameScript CupHomeScript() {
  return SavedProgressScript("give the player a complete cup 1", [](Fayn::UserProfile& theProfile) {
    GiveAdventurePastZoneOne(theProfile);
    const int32_t aCup[10] = {4, 3, 4, 3, 3, 3, 3, 3, 3, 3};
    for (int i = 0; i < 10; ++i) theProfile.mChallengeStates[i] = aCup[i];
  });
}

// ---- Damaged player files ----

// A notice of files set aside read ("notice: <its lines, joined by " / ">") and closed by its OK.
GameScriptStep ReadNoticeStep(const std::string& theName) {
  return {theName,
          [](ScriptedGameApp& a) {
            auto* aNotice = dynamic_cast<Fayn::Dialog*>(a.GetDialog(0));
            return !a.ShowingLoadingScreen() && aNotice != nullptr && aNotice->mFirstButton != nullptr &&
                   aNotice->mFirstButton->mVisible;
          },
          [](ScriptedGameApp& a) {
            auto* aNotice = dynamic_cast<Fayn::Dialog*>(a.GetDialog(0));
            std::string aText = Fayn::FaynStringToString(aNotice->mLinesText);
            for (size_t anAt = aText.find('\n'); anAt != std::string::npos; anAt = aText.find('\n', anAt))
              aText.replace(anAt, 1, " / ");
            ScriptedGameApp::Note("notice: " + aText);
            a.ClickOn(aNotice->mFirstButton);
          },
          40};
}

// A start over damaged player files, as a player meets it: the loading screen clicked, the notice of what
// was set aside read and closed, the player list the menu then offers closed by its OK, the adventure
// continued from the map's card, the notice of what that set aside read and closed over the level, close.
GameScript DamagedFilesScript() {
  // The rest of a continued adventure's road, from the menu's Adventure button.
  const GameScript aContinue = ContinueAdventureSteps();
  return Steps(ClickToContinueStep(), ReadNoticeStep("read the notice"),
               GameScriptStep(
                   "close the player list",
                   [](ScriptedGameApp& a) {
                     Fayn::Dialog* aList = a.mMainMenu != nullptr ? a.mMainMenu->mUserSelDlg : nullptr;
                     return a.GetDialog(0) == nullptr && aList != nullptr && aList->mFirstButton != nullptr &&
                            aList->mFirstButton->mVisible;
                   },
                   [](ScriptedGameApp& a) { a.ClickOn(a.mMainMenu->mUserSelDlg->mFirstButton); }, 40),
               GameScript(aContinue.begin() + 2, aContinue.end()),
               ReadNoticeStep("read the notice over the level"),
               GameScriptStep(
                   "close", [](ScriptedGameApp& a) { return a.GetDialog(0) == nullptr; },
                   [](ScriptedGameApp& a) { a.Close(); }, 30));
}

}  // namespace

Scenarios PlayerFolderScenarios() {
  Scenarios aScenarios = {
      {"rooms-home", &RoomsHomeScript},
      {"cup-home", &CupHomeScript},
      {"damaged-files", &DamagedFilesScript},
  };
  for (const AdventureHome& aHome : kAdventureHomes)
    aScenarios.push_back({aHome.mScenario, {}, [&aHome] { return WriteAdventureHome(aHome); }});
  return aScenarios;
}

}  // namespace Recorder
