// Records a scenario of the end-to-end test: runs the program's real entry with the scripted application.
// Usage: GameRecorder SCENARIO [the game's options, e.g. -record -demofile=/abs/path.dmo]
// Scenarios: "first-start" (the name dialog, "Tester", Return, close), "returning" (the menu, close) and
// "options-to-menu" (a first start, then the board's options, "Main Menu", yes, the menu, close),
// "adventure-win" (a first start, "jungle1" played by the bot to a win, the statistics screen, "jungle2",
// close), "adventure-loss" (the menu, Adventure, the map, "jungle2" left alone until it is lost and
// started again, close) and "boss-road" (from a player at "jungle10": the menu, Adventure, the map,
// "jungle10" won by the bot, the statistics screen, the boss intro's picture, its click and banner,
// "boss1" in play, close); the screenshots' "shot-menu" (after a first start: the menu, held),
// "shot-level" (a first start into "jungle1", played until a shot is on its way) and "shot-boss-intro"
// (the road of "boss-road" until the banner is most of the way in) end without a close. "boss-road-home"
// runs no game: it writes into the per-user folder (XDG_DATA_HOME) the player "Tester" standing at the
// start of "jungle10" of the data set ($PELLACORD_DATA), which the boss scenarios start from.
// Exits with the entry's status, or 3 when the script got stuck.
#include "Corvane/App/GameMain.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "SavedGameProbe.h"
#include "Support/ScriptedGameApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// About 100 updates a second: a step waits at most two minutes for its condition.
constexpr int kGiveUpUpdates = 12000;

// The menu as a later start shows it, given time to settle, then the end without a close.
std::vector<Support::GameScriptStep> MenuShotScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::ReturningPlayerScript();
  aSteps.back() = {"end without a close", [](Support::ScriptedGameApp&) { return true; },
                   [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); }, 200};
  return aSteps;
}

// A first start into "jungle1", played by the bot through its tips; once the chains have rolled in and a
// shot has flown clear of the frog, the recording ends with the shot on its way.
std::vector<Support::GameScriptStep> LevelShotScript() {
  // Updates for the chains to roll in; how far the shot has flown, in the board's units.
  constexpr int kRollInUpdates = 300;
  constexpr float kFlownUnits = 90;
  std::vector<Support::GameScriptStep> aSteps = Support::IntoFirstLevelSteps("Tester");
  auto aBot = std::make_shared<Support::QueuedBot>();
  aSteps.push_back({"end with a shot in flight",
                    [](Support::ScriptedGameApp& a) {
                      Fayn::Board* aBoard = a.mBoard;
                      if (aBoard == nullptr || aBoard->mGameState != 1 || aBoard->mGun == nullptr)
                        return false;
                      const float aGunX = float(aBoard->mGun->GetCenterX());
                      const float aGunY = float(aBoard->mGun->GetCenterY());
                      for (const Fayn::Bullet* aShot : aBoard->mBullets) {
                        if (std::hypot(aShot->GetX() - aGunX, aShot->GetY() - aGunY) >= kFlownUnits)
                          return true;
                      }
                      return false;
                    },
                    [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); }, kRollInUpdates,
                    [aBot](Support::ScriptedGameApp& a) { aBot->Act(a); }});
  return aSteps;
}

// The road into the boss level until the banner has taken 14 of its 20 steps in: the boss's picture still
// shows through the black, the two words most of the way to the middle. The recording ends there.
std::vector<Support::GameScriptStep> BossIntroShotScript() {
  constexpr int kStepsLeft = 6;
  std::vector<Support::GameScriptStep> aSteps = Support::BossIntroSteps();
  aSteps.back() = {"end with the banner coming in",
                   [](Support::ScriptedGameApp& a) {
                     const Fayn::Board* aBoard = a.mBoard;
                     return aBoard != nullptr && aBoard->mBossIntroActive && aBoard->mBossIntroStage == 1 &&
                            aBoard->mBossIntroSteps <= kStepsLeft;
                   },
                   [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); }, 0};
  return aSteps;
}

// The per-user folder of the boss scenarios, written in this process by the game's own classes.
int WriteBossRoadHome() {
  const char* aHome = std::getenv("XDG_DATA_HOME");
  const char* aData = std::getenv("PELLACORD_DATA");
  if (aHome == nullptr || aData == nullptr) {
    std::fprintf(stderr, "boss-road-home needs XDG_DATA_HOME and PELLACORD_DATA\n");
    return 2;
  }
  return Support::SavedGameProbe().WriteAdventureAt(aData, aHome, "jungle10", L"Tester") ? 0 : 1;
}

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
  } else if (aScenario == "shot-menu") {
    aSteps = MenuShotScript();
  } else if (aScenario == "shot-level") {
    aSteps = LevelShotScript();
  } else if (aScenario == "boss-road") {
    aSteps = Support::BossRoadScript();
  } else if (aScenario == "shot-boss-intro") {
    aSteps = BossIntroShotScript();
  } else if (aScenario == "boss-road-home") {
    return WriteBossRoadHome();
  } else {
    std::fprintf(stderr,
                 "usage: %s first-start|returning|options-to-menu|adventure-win|adventure-loss|boss-road|"
                 "shot-menu|shot-level|shot-boss-intro|boss-road-home [options]\n",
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
