// Records a scenario of the end-to-end test: runs the program's real entry with the scripted application.
// Usage: GameRecorder SCENARIO [the game's options, e.g. -record -demofile=/abs/path.dmo]
// Scenarios: "first-start" (the name dialog, "Tester", Return, close), "returning" (the menu, close) and
// "options-to-menu" (a first start, then the board's options, "Main Menu", yes, the menu, close),
// "adventure-win" (a first start, "jungle1" played by the bot to a win, the statistics screen, "jungle2",
// close) and "adventure-loss" (the menu, Adventure, the map, "jungle2" left alone until it is lost and
// started again, close).
// Exits with the entry's status, or 3 when the script got stuck.
#include "Corvane/App/GameMain.h"
#include "Support/ScriptedGameApp.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// About 100 updates a second: a step waits at most two minutes for its condition.
constexpr int kGiveUpUpdates = 12000;

}  // namespace

int main(int argc, char* argv[]) {
  const std::string aScenario = argc > 1 ? argv[1] : "";
  std::vector<Support::GameScriptStep> aSteps;
  if (aScenario == "first-start") {
    aSteps = Support::FirstStartScript("Tester");
  } else if (aScenario == "returning") {
    aSteps = Support::ReturningPlayerScript();
  } else if (aScenario == "options-to-menu") {
    aSteps = Support::OptionsToMainMenuScript("Tester");
  } else if (aScenario == "adventure-win") {
    aSteps = Support::AdventureWinScript("Tester");
  } else if (aScenario == "adventure-loss") {
    aSteps = Support::AdventureLossScript();
  } else {
    std::fprintf(stderr,
                 "usage: %s first-start|returning|options-to-menu|adventure-win|adventure-loss [options]\n",
                 argv[0]);
    return 2;
  }
  // The game sees its own options only.
  std::vector<char*> anArgs{argv[0]};
  for (int i = 2; i < argc; ++i) anArgs.push_back(argv[i]);
  anArgs.push_back(nullptr);
  const int aStatus = Fayn::GameMain(int(anArgs.size()) - 1, anArgs.data(), [&aSteps] {
    return new Support::ScriptedGameApp(false, aSteps, kGiveUpUpdates);
  });
  return Support::ScriptedGameApp::sStuck ? 3 : aStatus;
}
