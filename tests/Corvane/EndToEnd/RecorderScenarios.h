// The end-to-end recorder's scenarios, by what they exercise: each file of the recorder lists its own, and
// the recorder runs the one named on its command line. A scenario is a script the game runs (the steps of
// tests/Support/ScriptedGameApp.h) or, for a per-user folder written without the game, that folder's writer.
#pragma once

#include "Support/ScriptedGameApp.h"

#include <functional>
#include <string>
#include <vector>

namespace Recorder {

struct Scenario {
  std::string mName;  // as the end-to-end test and tools/screenshots.sh name it
  std::function<Support::GameScript()> mScript;
  std::function<int()> mWrite = {};  // instead of a script: writes the folder, its status the recorder's
};
using Scenarios = std::vector<Scenario>;

// The level of "level-home", which the level's pictures and the developer tools start from: four chains,
// every colour rolling.
constexpr const char* kLevelHomeLevel = "volcano2";

Scenarios FrontEndScenarios();
Scenarios MenuRoomScenarios();
Scenarios PlayerFolderScenarios();
Scenarios AdventureScenarios();
Scenarios LevelBurstScenarios();
Scenarios BossScenarios();
Scenarios FinalZoneScenarios();
Scenarios DeveloperToolScenarios();

}  // namespace Recorder
