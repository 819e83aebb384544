// The recorder's scenarios of the adventure's levels: levels won and lost, the road into a boss level, and
// the pictures of the map, a level in play, its end and a lost life.
//   adventure-win      a first start, "jungle1" played by the bot to a win, the statistics screen,
//                      "jungle2", close
//   adventure-loss     the menu, Adventure, the map, "jungle2" left alone until it is lost and started again,
//                      close
//   boss-road          (from "boss-road-home") "jungle10" won by the bot, the statistics screen, the boss
//                      intro's picture, its click and banner, "boss1" in play, close; shot-boss-intro: held
//                      once the banner is most of the way in
//   shot-transition    "jungle10" won, the bamboo closing over it; shot-stats: its statistics screen
//   shot-map           (from "level-home") the map with its continue card; shot-level: the level in play
//                      once all six colours roll; shot-skull: left alone until a life is lost, held as the
//                      skull's jaw snaps shut over the frog
//   shot-checkpoint    (from "checkpoint-home") the level's postcard
//   shot-game-over     (from "last-life-home") left alone until the last life is lost and the restart card
//                      is up
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/Checkpoint.h"
#include "Corvane/Map/LevelTransition.h"
#include "RecorderScenarios.h"
#include "Support/ScriptedGameApp.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Recorder {
namespace {

using namespace Support;

std::string ScoreAndLives(ScriptedGameApp& a) {
  return "score " + std::to_string(a.mBoard->mScore) + " lives " + std::to_string(a.mBoard->mNumLives);
}

// Waits until theLevel is in play, then notes "<theNote>: score S lives L".
GameScriptStep NoteLevelStep(const std::string& theName, const std::string& theLevel,
                             const std::string& theNote) {
  return {theName, [theLevel](ScriptedGameApp& a) { return LevelInPlay(a) == theLevel; },
          [theNote](ScriptedGameApp& a) { ScriptedGameApp::Note(theNote + ": " + ScoreAndLives(a)); }, 0};
}

// The level left alone, but for the shots its tips ask for, until theWhen holds; then theDo acts. Left
// alone, a chain reaches its hole in a minute or two; five are allowed.
GameScriptStep LeftAloneStep(std::string theName, GameScriptStep::Condition theWhen,
                             GameScriptStep::Action theDo) {
  constexpr int kIdleUpdates = 30000;
  auto aTaker = std::make_shared<TipShotTaker>();
  return {std::move(theName),
          std::move(theWhen),
          std::move(theDo),
          0,
          [aTaker](ScriptedGameApp& a) { aTaker->Act(a); },
          kIdleUpdates};
}

// The level in play won by the bot (noted "<theLevel> won: level L score S lives L"), the bamboo closing
// over it and opening on the statistics screen, and its continue button clicked.
GameScript WinAndContinueSteps(const std::string& theLevel) {
  // A bot win of a level takes about a minute of play; ten are allowed.
  constexpr int kPlayUpdates = 60000;
  return {
      BotPlaysStep(
          "win " + theLevel,
          [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mGameState == 12; },
          [theLevel](ScriptedGameApp& a) {
            ScriptedGameApp::Note(theLevel + " won: level " + a.mBoard->mLevel->mId + " " + ScoreAndLives(a));
          },
          kPlayUpdates),
      WaitStep("see the bamboo",
               [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mLevelTransition; }),
      {"click the statistics screen's continue button",
       [](ScriptedGameApp& a) {
         Fayn::Board* aBoard = a.mBoard;
         return aBoard != nullptr && aBoard->DisplayingEndOfLevelStats() &&
                aBoard->mStatsContinueButton != nullptr && aBoard->mStatsContinueButton->mVisible &&
                !aBoard->mStatsContinueButton->mDisabled && a.GetDialogCount() == 0;
       },
       [](ScriptedGameApp& a) { a.ClickOn(a.mBoard->mStatsContinueButton); }, 150},
  };
}

// A first start into "jungle1", played by the bot (through its tips) to a win; the bamboo closes over it
// and opens on the statistics screen, whose continue button brings "jungle2" in; once it is in play the
// window closes. Notes the win ("jungle1 won: score S lives L") and the next level
// ("jungle2 in play: score S lives L").
GameScript AdventureWinScript() {
  return Steps(IntoFirstLevelSteps("Tester"), WinAndContinueSteps("jungle1"),
               NoteLevelStep("see jungle2 in play", "jungle2", "jungle2 in play"), CloseStep(50));
}

// A returning player's adventure lost once: the menu with the player, Adventure, the map's continue card
// (a map without one goes on by itself: noted), the countdown to the start, "jungle2" from its saved start;
// then nothing but the shot its fruit tip asks for until a chain reaches its hole, the level lost and
// started again with one life fewer, and the window closes. Notes "jungle2 from the save: score S lives L",
// "losing: lives L" and "restarted: score S lives L".
GameScript AdventureLossScript() {
  return Steps(ContinueAdventureSteps(),
               NoteLevelStep("see jungle2 from the save", "jungle2", "jungle2 from the save"),
               LeftAloneStep(
                   "wait for the chain to reach its hole",
                   [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->IsLosing(); },
                   [](ScriptedGameApp& a) {
                     ScriptedGameApp::Note("losing: lives " + std::to_string(a.mBoard->mNumLives));
                   }),
               NoteLevelStep("see the restart", "jungle2", "restarted"), CloseStep(50));
}

// ---- The road into a boss level ----

// The statistics screen of a zone's tenth level continued into the boss intro: the boss's picture fades
// in; once it is half in, a click brings the banner ("BOSS BATTLE") over it.
bool BossIntroClickable(ScriptedGameApp& a) {
  Fayn::Board* aBoard = a.mBoard;
  return aBoard != nullptr && aBoard->mGameState == 11 && !aBoard->mBossIntroActive &&
         aBoard->mLevelTransition != nullptr && aBoard->mLevelTransition->IsDone() &&
         aBoard->mBossIntroColor.GetOutVal() >= 0.5 && a.GetDialogCount() == 0;
}

// A returning player whose adventure stands at "jungle10" continues it from the menu, the bot wins the
// level, the statistics screen's continue opens the boss intro, whose picture is clicked once half in,
// and the banner starts to come in. Notes "jungle10 from the save: score S lives L", "intro picture:
// state S" and "banner: level L".
GameScript BossIntroSteps() {
  return Steps(
      ContinueAdventureSteps(),
      NoteLevelStep("see jungle10 from the save", "jungle10", "jungle10 from the save"),
      WinAndContinueSteps("jungle10"),
      GameScriptStep(
          "click the boss's picture", &BossIntroClickable,
          [](ScriptedGameApp& a) {
            ScriptedGameApp::Note("intro picture: state " + std::to_string(a.mBoard->mGameState));
            a.ClickOn(a.mBoard);
          },
          0),
      GameScriptStep(
          "see the banner",
          [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mBossIntroActive; },
          [](ScriptedGameApp& a) { ScriptedGameApp::Note("banner: level " + a.mBoard->mLevel->mId); }, 0));
}

// The boss intro's road, then the banner turns with "boss1" loaded behind it and goes; once "boss1" is in
// play the window closes. Notes "boss1 in play: score S lives L".
GameScript BossRoadScript() {
  return Steps(BossIntroSteps(), NoteLevelStep("see boss1 in play", "boss1", "boss1 in play"), CloseStep(50));
}

// The road into the boss level until the banner has taken 14 of its 20 steps in: the boss's picture still
// shows through the black, the two words most of the way to the middle. The recording ends there.
GameScript BossIntroShotScript() {
  constexpr int kStepsLeft = 6;
  GameScript aSteps = BossIntroSteps();
  aSteps.back() = EndStep(
      "end with the banner coming in",
      [](ScriptedGameApp& a) {
        const Fayn::Board* aBoard = a.mBoard;
        return aBoard != nullptr && aBoard->mBossIntroActive && aBoard->mBossIntroStage == 1 &&
               aBoard->mBossIntroSteps <= kStepsLeft;
      },
      0);
  return aSteps;
}

// "jungle10" of "boss-road-home" continued and won by the bot, up to the bamboo.
GameScript WonLevelSteps() { return Steps(IntoLevelSteps("jungle10"), WinAndContinueSteps("jungle10")); }

// The bamboo's stalks more than half way down over the won level (their veil darkens as they slide), the
// frog leaping out above them.
GameScript TransitionShotScript() {
  constexpr float kHalfShut = 150;
  GameScript aSteps = WonLevelSteps();
  aSteps.back() = EndStep(  // instead of the statistics' continue
      "end with the bamboo closing",
      [](ScriptedGameApp& a) {
        const Fayn::LevelTransition* aBamboo = a.mBoard != nullptr ? a.mBoard->mLevelTransition : nullptr;
        return aBamboo != nullptr && aBamboo->GetState() == 0 && aBamboo->mFadeAlpha >= kHalfShut;
      },
      0);
  return aSteps;
}

// The won level's statistics screen with its continue button.
GameScript StatsShotScript() {
  GameScript aSteps = WonLevelSteps();
  aSteps.back().mName = "end on the statistics";
  aSteps.back().mDo = &EndHere;
  return aSteps;
}

// ---- The levels of the per-user folders ----

// A returning player's menu, Adventure, and the map once its continue card is up.
GameScript MapShotScript() {
  constexpr int kContinueCard = 1;
  GameScript aSteps = ContinueAdventureSteps();
  aSteps.erase(aSteps.begin() + 3, aSteps.end());  // up to Adventure clicked
  aSteps.push_back(EndStep(
      "end on the map", [](ScriptedGameApp& a) { return MapHostButton(a, kContinueCard) != nullptr; }, 60));
  return aSteps;
}

// How many of the six colours the balls out of the tunnels show.
int ColoursRolling(ScriptedGameApp& a) {
  const Fayn::Level* aLevel = a.mBoard != nullptr ? a.mBoard->mLevel : nullptr;
  if (aLevel == nullptr) return 0;
  bool isSeen[6] = {};
  for (int i = 0; i < aLevel->mNumCurves; ++i) {
    for (const Fayn::Ball* aBall : aLevel->mCurveMgr[i]->mBallList) {
      const int aColour = aBall->GetColorType();
      if (aColour >= 0 && aColour < 6 && !aBall->mInTunnel) isSeen[aColour] = true;
    }
  }
  return int(std::count(std::begin(isSeen), std::end(isSeen), true));
}

// The level of "level-home" continued from the map, in play until its chains have rolled in and show all
// six colours.
GameScript LevelShotScript() {
  return Steps(
      IntoLevelSteps(kLevelHomeLevel, "see the level in play"),
      EndStep(
          "end with six colours rolling",
          [](ScriptedGameApp& a) { return LevelInPlay(a) == kLevelHomeLevel && ColoursRolling(a) == 6; },
          300));
}

// The postcard of "checkpoint-home"'s level, zoomed in.
GameScript CheckpointShotScript() {
  return Steps(ContinueAdventureSteps(), EndStep(
                                             "end on the postcard",
                                             [](ScriptedGameApp& a) {
                                               const Fayn::Board* aBoard = a.mBoard;
                                               return aBoard != nullptr && aBoard->mCheckpoint != nullptr &&
                                                      !aBoard->mCheckpoint->mRestartMode &&
                                                      aBoard->mCheckpoint->mFadeDir == 0;
                                             },
                                             30));
}

// "last-life-home"'s level left alone (but for the shots its tips ask for) until the chain reaches its
// hole with the last life: the restart card, zoomed in.
GameScript GameOverShotScript() {
  return Steps(ContinueAdventureSteps(), NoteLevelStep("see jungle7", "jungle7", "jungle7"),
               LeftAloneStep(
                   "see the restart card",
                   [](ScriptedGameApp& a) {
                     const Fayn::Board* aBoard = a.mBoard;
                     return aBoard != nullptr && aBoard->mCheckpoint != nullptr &&
                            aBoard->mCheckpoint->mRestartMode && aBoard->mCheckpoint->mFadeDir == 0;
                   },
                   &DoNothing),
               EndAfterStep("end on the restart card", 30));
}

// "level-home"'s level left alone (but for the shots its tips ask for) until a chain reaches its hole:
// the skull risen over the frog, held just after its jaw has snapped shut.
GameScript SkullShotScript() {
  return Steps(IntoLevelSteps(kLevelHomeLevel, "see the level in play"),
               LeftAloneStep(
                   "end with the skull's jaw shut over the frog",
                   [](ScriptedGameApp& a) {
                     const Fayn::DeathSkull* aSkull = a.mBoard != nullptr ? a.mBoard->mDeathSkull : nullptr;
                     return aSkull != nullptr && aSkull->mReturning && aSkull->mDelay >= 20;
                   },
                   &EndHere));
}

}  // namespace

Scenarios AdventureScenarios() {
  return {
      {"adventure-win", &AdventureWinScript},
      {"adventure-loss", &AdventureLossScript},
      {"boss-road", &BossRoadScript},
      {"shot-boss-intro", &BossIntroShotScript},
      {"shot-transition", &TransitionShotScript},
      {"shot-stats", &StatsShotScript},
      {"shot-map", &MapShotScript},
      {"shot-level", &LevelShotScript},
      {"shot-checkpoint", &CheckpointShotScript},
      {"shot-game-over", &GameOverShotScript},
      {"shot-skull", &SkullShotScript},
  };
}

}  // namespace Recorder
