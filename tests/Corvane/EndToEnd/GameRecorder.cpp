// Records a scenario of the end-to-end test or of the gallery's screenshots: runs the program's real entry
// with the scripted application.
// Usage: GameRecorder SCENARIO [the game's options, e.g. -record -demofile=/abs/path.dmo]
// The scenarios, each file of the recorder with its own (the list at its top says what each does):
//   FrontEndScenarios.cpp        a first start and the next, the menu's torches, the screens before play
//   MenuRoomScenarios.cpp        the credits, the temple and the challenge selector
//   PlayerFolderScenarios.cpp    the per-user folders other scenarios start from, damaged player files
//   AdventureScenarios.cpp       levels won and lost, the road into a boss level, a level's screens
//   LevelBurstScenarios.cpp      a match's burst read from the frames it draws
//   BossScenarios.cpp            the bosses of zones 1 to 5
//   FinalZoneScenarios.cpp       the final zone's four fights and the adventure's end
//   DeveloperToolScenarios.cpp   the developer keys, the full-screen switch, the console, the reload
// The pictures' scenarios ("shot-...") end without a close, on the screen to show: a replay holds there.
// Exits with the entry's status (a folder's writer: its own), 2 for an unknown scenario, or 3 when the
// script got stuck.
#include "Corvane/App/GameMain.h"
#include "RecorderScenarios.h"
#include "Support/ScriptedGameApp.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// About 100 updates a second: a step waits at most two minutes for its condition.
constexpr int kGiveUpUpdates = 12000;

Recorder::Scenarios AllScenarios() {
  Recorder::Scenarios anAll;
  for (Recorder::Scenarios (*aList)() :
       {&Recorder::FrontEndScenarios, &Recorder::MenuRoomScenarios, &Recorder::PlayerFolderScenarios,
        &Recorder::AdventureScenarios, &Recorder::LevelBurstScenarios, &Recorder::BossScenarios,
        &Recorder::FinalZoneScenarios, &Recorder::DeveloperToolScenarios}) {
    Recorder::Scenarios aPart = aList();
    anAll.insert(anAll.end(), aPart.begin(), aPart.end());
  }
  return anAll;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string aName = argc > 1 ? argv[1] : "";
  const Recorder::Scenarios aScenarios = AllScenarios();
  const auto aScenario = std::find_if(aScenarios.begin(), aScenarios.end(),
                                      [&aName](const Recorder::Scenario& s) { return s.mName == aName; });
  if (aScenario == aScenarios.end()) {
    std::string aNames;
    for (const Recorder::Scenario& s : aScenarios) aNames += (aNames.empty() ? "" : "|") + s.mName;
    std::fprintf(stderr, "usage: %s %s [options]\n", argv[0], aNames.c_str());
    return 2;
  }
  if (aScenario->mWrite) return aScenario->mWrite();
  const std::vector<Support::GameScriptStep> aSteps = aScenario->mScript();
  // The game sees its own options only.
  std::vector<char*> anArgs{argv[0]};
  for (int i = 2; i < argc; ++i) anArgs.push_back(argv[i]);
  anArgs.push_back(nullptr);
  const int aStatus = Fayn::GameMain(int(anArgs.size()) - 1, anArgs.data(), [&aSteps] {
    return new Support::ScriptedGameApp(false, aSteps, kGiveUpUpdates);
  });
  return Support::ScriptedGameApp::sStuck ? 3 : aStatus;
}
