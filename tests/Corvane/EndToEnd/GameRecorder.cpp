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
// The menu's rooms: "rooms-home" (after a first start: the menu, the player given the progress of an
// adventure past zone 1 and saved, close); "menu-rooms" (the menu, the credits fast-forwarded to their end
// and left by their return button, the temple's pages visited and left by its back button, close) opens the
// credits by a call, as no menu button does, so it is replayed by this recorder with the same scenario and
// "-play"; the screenshots' "shot-credits" (the roll under way, replayed the same way), "shot-temple" (the
// temple's adventure page) and "shot-challenge" (cup 1 of the challenge selector) end without a close. Exits
// with the entry's status, or 3 when the script got stuck.
#include "Corvane/App/GameMain.h"
#include "Corvane/App/UserProfile.h"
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

// The returning player of a first start given an adventure past zone 1 (challenge cup 1 open with a crown
// and an ace crown, statistics for the temple's pages) once the menu is up, saved by the game, and the
// window closes.
std::vector<Support::GameScriptStep> RoomsHomeScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::ReturningPlayerScript();
  aSteps.insert(aSteps.end() - 1, {"give the player an adventure past zone 1",
                                   [](Support::ScriptedGameApp& a) { return a.mProfile != nullptr; },
                                   [](Support::ScriptedGameApp& a) {
                                     GiveAdventurePastZoneOne(*a.mProfile);
                                     if (!a.SaveProfile())
                                       Support::ScriptedGameApp::Note("the player is not saved");
                                   },
                                   10});
  return aSteps;
}

// The menu, the credits opened and their roll under way at its own pace, its hint and return button in;
// the recording ends there.
std::vector<Support::GameScriptStep> CreditsShotScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::MenuSettledSteps();
  for (Support::GameScriptStep& aStep : Support::CreditsOpenSteps()) aSteps.push_back(aStep);
  aSteps.push_back({"end with the roll under way",
                    [](Support::ScriptedGameApp& a) {
                      return a.mCredits != nullptr && a.mCredits->mHintAlpha >= 255 &&
                             Support::CreditsReturnButton(a) != nullptr;
                    },
                    [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); }, 0});
  return aSteps;
}

// The menu, then the temple's first page; the recording ends there.
std::vector<Support::GameScriptStep> TempleShotScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::MenuSettledSteps();
  for (Support::GameScriptStep& aStep : Support::TempleOpenSteps()) aSteps.push_back(aStep);
  aSteps.push_back({"end on the temple", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); }, 100});
  return aSteps;
}

// The menu, then the challenge button slides the strip to the selector, which shows cup 1; once it has
// settled the recording ends.
std::vector<Support::GameScriptStep> ChallengeShotScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::MenuSettledSteps();
  aSteps.push_back({"click the challenge button",
                    [](Support::ScriptedGameApp& a) { return Support::MenuTakesPresses(a); },
                    [](Support::ScriptedGameApp& a) {
                      a.ClickOn(a.mMainMenu->GetButton(Fayn::MainMenu::CHALLENGE_BUTTON));
                    },
                    10});
  aSteps.push_back({"end on the selector",
                    [](Support::ScriptedGameApp& a) {
                      return a.mMainMenu != nullptr && a.mMainMenu->mMode == Fayn::MainMenu::MODE_CHALLENGE;
                    },
                    [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); }, 200});
  return aSteps;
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
  } else if (aScenario == "rooms-home") {
    aSteps = RoomsHomeScript();
  } else if (aScenario == "menu-rooms") {
    aSteps = Support::MenuRoomsScript();
  } else if (aScenario == "shot-credits") {
    aSteps = CreditsShotScript();
  } else if (aScenario == "shot-temple") {
    aSteps = TempleShotScript();
  } else if (aScenario == "shot-challenge") {
    aSteps = ChallengeShotScript();
  } else {
    std::fprintf(stderr,
                 "usage: %s first-start|returning|options-to-menu|adventure-win|adventure-loss|boss-road|"
                 "shot-menu|shot-level|shot-boss-intro|boss-road-home|rooms-home|menu-rooms|shot-credits|"
                 "shot-temple|shot-challenge [options]\n",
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
