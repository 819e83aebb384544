// Records a scenario of the end-to-end test: runs the program's real entry with the scripted application.
// Usage: GameRecorder SCENARIO [the game's options, e.g. -record -demofile=/abs/path.dmo]
// Scenarios: "first-start" (the name dialog, "Tester", Return, close), "returning" (the menu, the flames
// above its torches noted from its first frame, close) and "options-to-menu" (a first start, then the
// board's options, "Main Menu", yes, the menu and its torches' flames from its first frame, close),
// "adventure-win" (a first start, "jungle1" played by the bot to a win, the statistics screen, "jungle2",
// close), "adventure-loss" (the menu, Adventure, the map, "jungle2" left alone until it is lost and
// started again, close) and "boss-road" (from a player at "jungle10": the menu, Adventure, the map,
// "jungle10" won by the bot, the statistics screen, the boss intro's picture, its click and banner,
// "boss1" in play, close); "boss1" (from a player at "boss1" who has not beaten the tiger: its entrance,
// the tiger beaten by the bot, the death texts clicked through, on into zone 2, close); "boss5" (the same
// from a player at "boss5" who has not beaten the squid, the pause of its first breached shield noted if it
// comes, on into zone 6); "damaged-files" (a
// start over damaged player files: each notice of what was set aside read and closed by its OK, the player
// list closed, the adventure continued from the map, close); "match-burst" (from "level-home": the level
// played by the bot until a ball burst flies clear of its colour, the share of that colour around it noted
// from the frames 10 and 150 updates after the match, close), replayed by this recorder with the same
// scenario and "-play". Per-user folders, written without a game: "boss-road-home" writes into XDG_DATA_HOME
// the player "Tester" standing at the start of "jungle10" of the data set ($PELLACORD_DATA), which the boss
// scenarios start from; "level-home" at "volcano2" (four chains of six colours), "checkpoint-home" at
// "jungle6" (a zone's checkpoint level), "last-life-home" at "jungle7" with one life left and "boss1-home" at
// "boss1" with the jungle boss beaten once before. The menu's rooms: "rooms-home" (after a first start: the
// menu, the player given the progress of an adventure past zone 1 and saved, close); "menu-rooms" (the menu,
// the credits fast-forwarded to their end and left by their return button, the temple's pages visited and
// left by its back button, close) opens the credits by a call, as no menu button does, so it is replayed by
// this recorder with the same scenario and
// "-play".
// The screenshots end without a close, on the screen to show: "shot-loading" (a start's loading screen,
// done, waiting for its click), "shot-name-dialog" (a first start's name dialog with "Tester" typed),
// "shot-intro" (the same name confirmed, held on the opening screen once a ripple shows); after
// a first start "shot-main-menu" (the menu, held), "shot-user-dialog" (its player list), "shot-options" (its
// options) and "shot-help" (the power-up help the options open); from "level-home" "shot-map" (the map
// with its continue card), "shot-level" (the level in play once all six colours roll), "shot-fps" (the
// level with the developer keys on and the frame-rate box shown), "dev-keys" (the same, then F10's
// screenshot, close) and "shot-console" (with "-console": the console opened over the level, "/help"
// entered, held); "full-screen" (a first start into the first level, full screen and back twice by the
// board's options, each mode's window and picture noted, close); "console-level" (a first start with
// "-console" into the first level, the console opened, "cl 3" entered, the third level played on a while,
// close); after a first start "reload" (the menu, the developer keys and F5, close); from "boss-road-home"
// "shot-transition" ("jungle10" won, the bamboo closing over it), "shot-stats" (its statistics screen) and
// "shot-boss-intro" (the road of "boss-road" until the banner is most of the way in); "shot-checkpoint" (from
// "checkpoint-home": the level's postcard), "shot-game-over" (from "last-life-home": the level left alone
// until the last life is lost and the restart card is up), "shot-skull" (from "level-home": the level left
// alone until a life is lost, held as the skull's jaw snaps shut over the frog), "shot-explosion" (from
// "level-home": the level played by the bot until a ball burst flies clear of its colour, held about ten
// updates after the match), "shot-power-burst" (from "level-home": the first chain's balls made bombs, the
// bot firing until one bursts, held 8 updates into the burst); from "boss1-home" "shot-boss-death" (the boss
// shot dead by the bot, held once its death texts and the prompt are in) and "shot-boss-tiger" (the tiger
// fought by the bot, held with a flaming skull in flight and the hearts partly empty); "boss4-home" at
// "boss4" (the mosquito), and from it "boss4" (the mosquito beaten by the bot's bombs, the death texts
// clicked through, on into zone 5, close) and "shot-boss-mosquito" (the mosquito fought by the bot, held with
// a swarm in flight and crumbs falling); "boss5-home" at "boss5" (the squid, not beaten before), and from it
// "shot-boss-squid" (the squid's first breach and outburst fought through by the bot, held with its shield
// whole again and a glob in flight at the frog) and "shot-boss-squid-ink" (the same outburst, then the frog
// holding its fire until a glob inks it, held with the glob's cloud in full over the inked frog); from
// "rooms-home" "shot-credits" (the roll under way, replayed like "menu-rooms"), "shot-credits-photos" (the
// roll on until a picture developing in its frame is in the middle of the screen, replayed alike),
// "shot-temple" (the temple's adventure page), "shot-challenge" (cup 1 of the challenge selector) and
// "shot-challenge-level" (its open level started, held on its help); "cup-home" (after a first start: the
// player of "rooms-home" with challenge cup 1 complete, saved, close) and from it "shot-flare" (cup 1's
// trophy flaring as the selector pages back to it). Exits with the entry's status, or 3 when the script got
// stuck. The bosses of zones 2 and 3: "boss2" (from a player at "boss2" who has not beaten the doctor: its
// introduction, the tikis shot and the shields dropped, the doctor beaten by the bot, the death texts clicked
// through, on into zone 3, close) and "boss3" (from a player at "boss3": a power orb freed from a mini
// skeleton, its cannon shot, the skeleton beaten, on into zone 4, close); per-user folders "boss2-home" and
// "boss3-home" at those levels with their zone's boss beaten once before, and from them the pictures
// "shot-boss-doctor" (both shields up, a staff raised and glowing, a rune flying free) and
// "shot-boss-skeleton" (a head trailing in flight, mini skeletons walking, one with an orb). The final zone's
// chicken-legged tiki: "boss6part2-home" at "boss6part2", and from it "boss6-lame" (the cloaked figure's
// opening, the tiki hurt once by the bot, a click during its surrender speech that fires nothing, its flag
// and run-off, the fake credits through to their end with "boss6part3" started under them, close),
// "shot-boss-lame" (the tiki throwing at a frog that does not fire, held with its hearts open and an egg in
// flight) and "shot-fake-credits" (held with GAME OVER and YOU WIN over the rising names). The adventure's
// end: "boss6part4-home" at the dark frog's level "boss6part4", and from it "boss6-darkfrog" (the dark frog
// beaten by the bot, its death texts clicked through, the vortex, the win door and its tally, its continue
// button clicked, the credits left by their return button once it is in, the menu, close),
// "shot-boss-darkfrog" (a lava ball falling well clear of the mouth, its trail behind it; the frog's place
// noted as "dark frog at X Y") and
// "shot-adventure-win" (the win door up, its tally counted, the continue button in); from "boss6part3-home"
// "shot-darkfrog-cutscene" (the stone head and the volcano beaten, the cut-scene held while the double's
// portrait speaks its three lines).
// The final zone in one run: "final-zone" from "boss6part2-home" (the steps of "boss6-lame" up to the end
// of the fake credits, of "boss6-stonehead" from the fight to "boss6part4", then of "boss6-darkfrog" from
// the fight, the credits held to their end as "menu-rooms" holds them before their return button, the
// menu, close).
#include "BorlLib/NewUserDialog.h"
#include "Corvane/App/GameMain.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Board/BonusTextElement.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossDarkFrog.h"
#include "Corvane/Bosses/BossDoctor.h"
#include "Corvane/Bosses/BossLame.h"
#include "Corvane/Bosses/BossMosquito.h"
#include "Corvane/Bosses/BossSkeleton.h"
#include "Corvane/Bosses/BossSquid.h"
#include "Corvane/Bosses/BossStoneHead.h"
#include "Corvane/Bosses/BossTiger.h"
#include "Corvane/Bosses/BossVolcano.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Bosses/MiniSkeleton.h"
#include "Corvane/Bosses/TigerSkull.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/Effects/ShadowCanopy1.h"
#include "Corvane/Effects/WaterEffect1.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/Checkpoint.h"
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Map/VimuUserSelDlg.h"
#include "Corvane/Resources/ResourceTable.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "SavedGameProbe.h"
#include "Support/ScriptedGameApp.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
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

// A per-user folder whose player stands at the start of theLevel (with theLives lives when positive),
// written in this process by the game's own classes.
int WriteAdventureHome(const std::string& theLevel, int theLives = 0, bool hasBeatenZoneBoss = false) {
  const char* aHome = std::getenv("XDG_DATA_HOME");
  const char* aData = std::getenv("PELLACORD_DATA");
  if (aHome == nullptr || aData == nullptr) {
    std::fprintf(stderr, "a per-user folder needs XDG_DATA_HOME and PELLACORD_DATA\n");
    return 2;
  }
  return Support::SavedGameProbe().WriteAdventureAt(aData, aHome, theLevel, L"Tester", theLives,
                                                    hasBeatenZoneBoss)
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

// The returning player of a first start given an adventure past zone 1 (challenge cup 1 open with a crown
// and an ace crown, statistics for the temple's pages) once the menu is up, saved by the game, and the
// window closes.
std::vector<Support::GameScriptStep> RoomsHomeScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::ReturningPlayerScript();
  aSteps.insert(aSteps.end() - 1, {"give the player an adventure past zone 1",
                                   [](Support::ScriptedGameApp& a) { return a.mProfile != nullptr; },
                                   [](Support::ScriptedGameApp& a) {
                                     GiveAdventurePastZoneOne(*a.mProfile);
                                     // A folder without the progress is no use to the scenarios
                                     // that start from it: the run fails.
                                     if (!a.SaveProfile()) {
                                       Support::ScriptedGameApp::Note("the player is not saved");
                                       Support::ScriptedGameApp::sStuck = true;
                                     }
                                   },
                                   10});
  return aSteps;
}

// The player of "rooms-home" who has also beaten every level of challenge cup 1, two of them aced: the cup
// is complete and its trophy stands on the selector. Saved by the game; the window closes.
std::vector<Support::GameScriptStep> CupHomeScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::ReturningPlayerScript();
  aSteps.insert(aSteps.end() - 1, {"give the player a complete cup 1",
                                   [](Support::ScriptedGameApp& a) { return a.mProfile != nullptr; },
                                   [](Support::ScriptedGameApp& a) {
                                     GiveAdventurePastZoneOne(*a.mProfile);
                                     const int32_t aCup[10] = {4, 3, 4, 3, 3, 3, 3, 3, 3, 3};
                                     for (int i = 0; i < 10; ++i) a.mProfile->mChallengeStates[i] = aCup[i];
                                     if (!a.SaveProfile()) {
                                       Support::ScriptedGameApp::Note("the player is not saved");
                                       Support::ScriptedGameApp::sStuck = true;
                                     }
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

// The roll under way until one of its pictures, developing in its instant-photo frame as it rises, is most
// of the way there in the middle of the screen; the recording ends there.
std::vector<Support::GameScriptStep> CreditsPhotosShotScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::MenuSettledSteps();
  for (Support::GameScriptStep& aStep : Support::CreditsOpenSteps()) aSteps.push_back(aStep);
  aSteps.push_back({"end with a picture developed in view",
                    [](Support::ScriptedGameApp& a) {
                      if (a.mCredits == nullptr) return false;
                      for (const Fayn::CreditEntry& anEntry : a.mCredits->mEntries) {
                        const float aTop = float(anEntry.mY) + a.mCredits->mScrollY;
                        // A picture develops as it rises: most of the way there in the middle.
                        if (anEntry.IsPicture() && anEntry.mPolaroid && anEntry.mAlpha >= 150 && aTop > 80 &&
                            aTop + float(anEntry.mImage->GetHeight()) < 520)
                          return true;
                      }
                      return false;
                    },
                    [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); },
                    0,
                    {},
                    30000});
  return aSteps;
}

// The challenge selector's open level started as a challenge game and left a while: its help over the
// challenge's bar with its clock and bonus meter; the recording ends there.
std::vector<Support::GameScriptStep> ChallengeLevelShotScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::MenuSettledSteps();
  for (Support::GameScriptStep& aStep : Support::ChallengeRoomSteps()) aSteps.push_back(aStep);
  aSteps.push_back({"end with the chains rolling in", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); }, 400});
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

// A complete cup's trophy flares once each time the selector shows the cup. Opened with the menu, that pass
// is over before the selector slides in: the selector pages to the next cup and back, and the recording
// ends a third of the way through the flare's pass.
std::vector<Support::GameScriptStep> FlareShotScript() {
  std::vector<Support::GameScriptStep> aSteps = ChallengeShotScript();
  const auto OnSelector = [](Support::ScriptedGameApp& a) {
    return a.mMainMenu != nullptr && a.mMainMenu->mMode == Fayn::MainMenu::MODE_CHALLENGE;
  };
  const auto Page = [](int theButton) {
    return [theButton](Support::ScriptedGameApp& a) { a.ClickOn(a.mMainMenu->GetButton(theButton)); };
  };
  aSteps.back() = {"page to cup 2", OnSelector, Page(Fayn::MainMenu::NEXT_CUP_BUTTON), 60};
  aSteps.push_back(
      {"page back to cup 1",
       [OnSelector](Support::ScriptedGameApp& a) { return OnSelector(a) && Fayn::gLastZone == 2; },
       Page(Fayn::MainMenu::PREV_CUP_BUTTON), 60});
  aSteps.push_back({"end with the trophy flaring",
                    [](Support::ScriptedGameApp& a) {
                      const Fayn::TavrinAnim* aFlare =
                          a.mMainMenu != nullptr ? a.mMainMenu->mTrophyFlare : nullptr;
                      return Fayn::gLastZone == 1 && aFlare != nullptr &&
                             3 * aFlare->GetMainFrameNum() >= aFlare->GetMainFrameCount();
                    },
                    [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); }, 0});
  return aSteps;
}

// ---- The main menu's torches ----

// Where the menu's two tiki torches burn on its main screen: each flame's emitter, in the large art's
// pixels, as the menu places them.
constexpr int kTorchPlaces[][2] = {{620, 850}, {970, 886}};

// The share of the pixels around a torch's top that show its flame, in per mille; -1 without a frame. The
// flame rises from its emitter (some 20 px at the small art) and its newest particles sit a little below
// it. A flame pixel is bright and warm, from the orange of its rim through yellow to its white-hot heart:
// red at least 192, green at least a third of it, blue no more than green. Behind the torches lie the
// volcano's dark brown and the sky's blue, neither of which passes.
int TorchFlameShare(Support::ScriptedGameApp& a, const std::vector<uint32_t>& theFrame, int theTorch) {
  if (theFrame.empty() || a.mMainMenu == nullptr) return -1;
  const int aScreenOffset = int(a.ScaleNum(960.0f - a.mMainMenu->mViewX));
  const int aTorchX = a.DownScaleNum(kTorchPlaces[theTorch][0]) + aScreenOffset;
  const int aTorchY = a.DownScaleNum(kTorchPlaces[theTorch][1]);
  const int aHalfWidth = a.DownScaleNum(32);
  long aFlame = 0;
  long anArea = 0;
  for (int y = std::max(0, aTorchY - a.DownScaleNum(64));
       y <= std::min(a.mHeight - 1, aTorchY + a.DownScaleNum(16)); ++y) {
    for (int x = std::max(0, aTorchX - aHalfWidth); x <= std::min(a.mWidth - 1, aTorchX + aHalfWidth); ++x) {
      const uint32_t aPixel = theFrame[size_t(y) * size_t(a.mWidth) + size_t(x)];
      const int r = int((aPixel >> 16) & 0xFF);
      const int g = int((aPixel >> 8) & 0xFF);
      const int b = int(aPixel & 0xFF);
      ++anArea;
      if (r >= 192 && g * 3 >= r && g <= r && b <= g) ++aFlame;
    }
  }
  return anArea > 0 ? int(aFlame * 1000 / anArea) : -1;
}

// Notes "torch N flame: S per mille" (or "torch N flame: frames: none") for each torch of the menu, from the
// frame drawn now.
void NoteTorchFlames(Support::ScriptedGameApp& a) {
  const std::vector<uint32_t> aFrame = a.CaptureFrame();
  for (int aTorch = 0; aTorch < int(std::size(kTorchPlaces)); ++aTorch) {
    const int aShare = TorchFlameShare(a, aFrame, aTorch);
    Support::ScriptedGameApp::Note(
        "torch " + std::to_string(aTorch + 1) +
        " flame: " + (aShare < 0 ? std::string("frames: none") : std::to_string(aShare) + " per mille"));
  }
}

// The particles of an effect, each one's place in the effect, in its layers' and emitters' order.
std::vector<std::pair<float, float>> ParticlePlaces(const Fayn::PIEffect& theEffect) {
  std::vector<std::pair<float, float>> aPlaces;
  for (const Fayn::PILayer& aLayer : theEffect.mLayerVector)
    for (const Fayn::PIEmitterInstance& anEmitter : aLayer.mEmitterInstanceVector)
      for (const Fayn::PIParticleInstance* r = anEmitter.mParticleGroup.mHead; r != nullptr; r = r->mNext) {
        const Fayn::FaynTransform2D aPlace = r->mTransform.GetMatrix();
        aPlaces.emplace_back(aPlace.m[0][2], aPlace.m[1][2]);
      }
  return aPlaces;
}

// Notes, at each torch's first update, whether its particles are those of the start state stored in the
// torch effect's file ("torch N at its first update: P particles, those of its saved start state", or
// "..., not those of its saved start state (S there)"): only a restored state shows them, a pre-roll or an
// effect growing from nothing shows others. A torch first seen later than its first update is noted so.
class TorchStartWatch {
 public:
  void operator()(Support::ScriptedGameApp& a) {
    if (a.mMainMenu == nullptr) return;
    Fayn::PIEffect* const aTorches[] = {a.mMainMenu->mTorchFlame1, a.mMainMenu->mTorchFlame2};
    for (int i = 0; i < 2; ++i) {
      if (mNoted[i] || aTorches[i] == nullptr || aTorches[i]->mUpdateCnt < 1) continue;
      mNoted[i] = true;
      const std::string aTorch = "torch " + std::to_string(i + 1);
      if (aTorches[i]->mUpdateCnt > 1) {
        Support::ScriptedGameApp::Note(aTorch + " first seen at its update " +
                                       std::to_string(aTorches[i]->mUpdateCnt));
        continue;
      }
      const std::vector<std::pair<float, float>> aPlaces = ParticlePlaces(*aTorches[i]);
      std::vector<std::pair<float, float>> aSaved;
      if (Fayn::PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME != nullptr) {
        std::unique_ptr<Fayn::PIEffect> aStart(Fayn::PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME->Duplicate());
        aStart->mStartupState.SeekFront();
        if (aStart->mStartupState.GetDataLen() > 0 && aStart->LoadState(aStart->mStartupState, true))
          aSaved = ParticlePlaces(*aStart);
      }
      Support::ScriptedGameApp::Note(
          aTorch + " at its first update: " + std::to_string(aPlaces.size()) + " particles, " +
          (!aSaved.empty() && aPlaces == aSaved
               ? std::string("those of its saved start state")
               : "not those of its saved start state (" + std::to_string(aSaved.size()) + " there)"));
    }
  }

 private:
  bool mNoted[2] = {false, false};
};

// A later start: each torch's first update noted against the start state its effect's file stores, and
// the torches' flames from the first frame once the menu shows. The menu comes up behind the loading
// screen and runs while that fades out, so by then its torches have burnt for over a second however their
// effects start: only their first update tells a restored start from another.
std::vector<Support::GameScriptStep> ReturningScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::ReturningPlayerScript();
  auto aWatch = std::make_shared<TorchStartWatch>();
  for (size_t i : {size_t(0), size_t(1)})
    aSteps[i].mMeanwhile = [aWatch](Support::ScriptedGameApp& a) { (*aWatch)(a); };
  aSteps[1].mDo = [aWatch](Support::ScriptedGameApp& a) {
    (*aWatch)(a);
    NoteTorchFlames(a);
  };
  return aSteps;
}

// The first level's options to the menu, the torches' flames noted from the first frame the menu draws.
// Nothing covers the menu's start here: the frame is drawn after the torches' first update, so only
// effects stored in full swing show their flames in it.
std::vector<Support::GameScriptStep> OptionsToMenuScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::OptionsToMainMenuScript("Tester");
  Support::GameScriptStep& aMenu = *std::find_if(
      aSteps.begin(), aSteps.end(),
      [](const Support::GameScriptStep& theStep) { return theStep.mName == "see the menu again"; });
  aMenu.mAfterUpdates = 0;
  aMenu.mDo = [aNoteMenu = aMenu.mDo](Support::ScriptedGameApp& a) {
    NoteTorchFlames(a);
    aNoteMenu(a);
  };
  return aSteps;
}

// ---- Damaged player files ----

// A notice of files set aside read ("notice: <its lines, joined by " / ">") and closed by its OK.
Support::GameScriptStep ReadNoticeStep(const std::string& theName) {
  return {theName,
          [](Support::ScriptedGameApp& a) {
            auto* aNotice = dynamic_cast<Fayn::Dialog*>(a.GetDialog(0));
            return !a.ShowingLoadingScreen() && aNotice != nullptr && aNotice->mFirstButton != nullptr &&
                   aNotice->mFirstButton->mVisible;
          },
          [](Support::ScriptedGameApp& a) {
            auto* aNotice = dynamic_cast<Fayn::Dialog*>(a.GetDialog(0));
            std::string aText = Fayn::FaynStringToString(aNotice->mLinesText);
            for (size_t anAt = aText.find('\n'); anAt != std::string::npos; anAt = aText.find('\n', anAt))
              aText.replace(anAt, 1, " / ");
            Support::ScriptedGameApp::Note("notice: " + aText);
            a.ClickOn(aNotice->mFirstButton);
          },
          40};
}

// A start over damaged player files, as a player meets it: the loading screen clicked, the notice of what
// was set aside read and closed, the player list the menu then offers closed by its OK, the adventure
// continued from the map's card, the notice of what that set aside read and closed over the level, close.
std::vector<Support::GameScriptStep> DamagedFilesScript() {
  std::vector<Support::GameScriptStep> aSteps = {Support::ClickToContinueStep(),
                                                 ReadNoticeStep("read the notice")};
  aSteps.push_back({"close the player list",
                    [](Support::ScriptedGameApp& a) {
                      Fayn::Dialog* aList = a.mMainMenu != nullptr ? a.mMainMenu->mUserSelDlg : nullptr;
                      return a.GetDialog(0) == nullptr && aList != nullptr &&
                             aList->mFirstButton != nullptr && aList->mFirstButton->mVisible;
                    },
                    [](Support::ScriptedGameApp& a) { a.ClickOn(a.mMainMenu->mUserSelDlg->mFirstButton); },
                    40});
  // The rest of a continued adventure's road, from the menu's Adventure button.
  std::vector<Support::GameScriptStep> aContinue = Support::ContinueAdventureSteps();
  aSteps.insert(aSteps.end(), aContinue.begin() + 2, aContinue.end());
  aSteps.push_back(ReadNoticeStep("read the notice over the level"));
  aSteps.push_back({"close", [](Support::ScriptedGameApp& a) { return a.GetDialog(0) == nullptr; },
                    [](Support::ScriptedGameApp& a) { a.Close(); }, 30});
  return aSteps;
}

// ---- The gallery's other screens ----

// The level of "level-home": four chains, every colour rolling.
constexpr const char* kLevelShotLevel = "volcano2";
constexpr int kF8Key = 119;
constexpr int kF10Key = 121;

Support::GameScriptStep EndStep(const std::string& theName, Support::GameScriptStep::Condition theWhen,
                                int theAfterUpdates, int theGiveUpUpdates = 0) {
  return {
      theName, std::move(theWhen), [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); }, theAfterUpdates,
      {},      theGiveUpUpdates};
}

// The boss of the level in play; null when there is none.
const Fayn::Boss* BossInPlay(const Support::ScriptedGameApp& a) {
  return a.mBoard != nullptr && a.mBoard->mLevel != nullptr ? a.mBoard->mLevel->mBoss : nullptr;
}

// Waits until theLevel is in play; theGiveUp as a step's (0 for the script's limit).
Support::GameScriptStep SeeLevelStep(const std::string& theLevel, int theGiveUp = 0) {
  return {"see " + theLevel,
          [theLevel](Support::ScriptedGameApp& a) { return Support::LevelInPlay(a) == theLevel; },
          [](Support::ScriptedGameApp&) {},
          0,
          {},
          theGiveUp};
}

// The adventure continued from the save into theLevel.
std::vector<Support::GameScriptStep> IntoBossLevelSteps(const std::string& theLevel) {
  std::vector<Support::GameScriptStep> aSteps = Support::ContinueAdventureSteps();
  aSteps.push_back(SeeLevelStep(theLevel));
  return aSteps;
}

// The script's last step: the game closed once theAfterUpdates have passed.
Support::GameScriptStep CloseStep(int theAfterUpdates) {
  return {"close", [](Support::ScriptedGameApp&) { return true; },
          [](Support::ScriptedGameApp& a) { a.Close(); }, theAfterUpdates};
}

// The adventure continued from the save into "boss1".
std::vector<Support::GameScriptStep> IntoBossOneSteps() { return IntoBossLevelSteps("boss1"); }

// "boss1-home"'s boss shot dead by the bot (a minute of play at most), then held once every death text and
// the "(Click to continue)" prompt under the croaking frog are in.
std::vector<Support::GameScriptStep> BossDeathShotScript() {
  constexpr int kPlayUpdates = 12000;
  std::vector<Support::GameScriptStep> aSteps = IntoBossOneSteps();
  auto aBot = std::make_shared<Support::QueuedBot>();
  aSteps.push_back(
      {"shoot the boss dead",
       [](Support::ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mGameState == 4; },
       [](Support::ScriptedGameApp&) { Support::ScriptedGameApp::Note("the boss died"); }, 0,
       [aBot](Support::ScriptedGameApp& a) { aBot->Act(a); }, kPlayUpdates});
  aSteps.push_back(EndStep(
      "end with the death texts and the prompt",
      [](Support::ScriptedGameApp& a) {
        const Fayn::Boss* aBoss = BossInPlay(a);
        return aBoss != nullptr && !aBoss->mDeathText.empty() && aBoss->mDeathText.back().mAlpha >= 255;
      },
      0));
  return aSteps;
}

// A zone's boss level from the save: theBoss beaten by the bot (theWatch sees each update of the fight
// first, and the update that ends it, to note what it shows; when it answers true it has acted instead of
// the bot), its death texts clicked through, and on into theNextZone; close.
std::vector<Support::GameScriptStep> ZoneBossWinScript(
    const std::string& theLevel, const std::string& theBoss, int theNextZone,
    std::function<bool(Support::ScriptedGameApp&)> theWatch) {
  constexpr int kPlayUpdates = 30000;
  std::vector<Support::GameScriptStep> aSteps = IntoBossLevelSteps(theLevel);
  auto aBot = std::make_shared<Support::QueuedBot>();
  aSteps.push_back(
      {"beat the " + theBoss,
       [](Support::ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mGameState == 4; },
       // The watch sees the last update of the fight too: several bombs going off together can end it in
       // one update.
       [theBoss, theWatch](Support::ScriptedGameApp& a) {
         if (theWatch) theWatch(a);
         Support::ScriptedGameApp::Note("the " + theBoss + " died");
       },
       0,
       [aBot, theWatch](Support::ScriptedGameApp& a) {
         if (!theWatch || !theWatch(a)) aBot->Act(a);
       },
       kPlayUpdates});
  aSteps.push_back({"click through the death texts",
                    [](Support::ScriptedGameApp& a) {
                      const Fayn::Boss* aBoss = BossInPlay(a);
                      return aBoss != nullptr && !aBoss->mDeathTextHeld && !aBoss->mDeathText.empty() &&
                             aBoss->mDeathText.back().mAlpha >= 255;
                    },
                    [](Support::ScriptedGameApp& a) { a.ClickOnBoard(400, 300, false); }, 0});
  const std::string aZone = std::to_string(theNextZone);
  aSteps.push_back({"see zone " + aZone,
                    [theNextZone](Support::ScriptedGameApp& a) {
                      return a.mBoard != nullptr && a.mBoard->mLevel != nullptr &&
                             a.mBoard->mLevel->mZone == theNextZone;
                    },
                    [aZone](Support::ScriptedGameApp& a) {
                      Support::ScriptedGameApp::Note("zone " + aZone + " level: " + Support::LevelInPlay(a));
                    },
                    0});
  aSteps.push_back({"close", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) { a.Close(); }, 50});
  return aSteps;
}

// "boss1" from a player who has not beaten the tiger: its entrance played through by the bot (each entrance
// state noted as it comes), the tiger shot dead, its death texts clicked through, and on into zone 2; close.
// The tiki that guards the tiger's wall is noted once it has its figure, when a shot hits it and when its
// wall falls.
std::vector<Support::GameScriptStep> TigerWinScript() {
  auto aLastState = std::make_shared<int>(-1);
  auto aTikiNotes = std::make_shared<std::set<std::string>>();
  return ZoneBossWinScript("boss1", "tiger", 2, [aLastState, aTikiNotes](Support::ScriptedGameApp& a) {
    const auto* aTiger = dynamic_cast<const Fayn::BossTiger*>(BossInPlay(a));
    if (aTiger == nullptr) return false;
    if (aTiger->mIntroState != *aLastState) {
      *aLastState = aTiger->mIntroState;
      Support::ScriptedGameApp::Note("entrance state " + std::to_string(*aLastState));
    }
    auto NoteOnce = [&aTikiNotes](const std::string& theNote) {
      if (aTikiNotes->insert(theNote).second) Support::ScriptedGameApp::Note(theNote);
    };
    if (!aTiger->mTikis.empty() && aTiger->mTikis[0].mComposition != nullptr && aTiger->mTikis[0].mAlpha > 0)
      NoteOnce("the tiki shows");
    if (!aTiger->mTikis.empty() && aTiger->mTikis[0].mHit) NoteOnce("the tiki is hit");
    if (!aTiger->mWalls.empty() && aTiger->mWalls[0].mAlpha > 0) NoteOnce("the wall shows");
    if (!aTiger->mWalls.empty() && aTiger->mWalls[0].mState < 0) NoteOnce("the wall falls");
    return false;
  });
}

// The adventure continued from the save into the stone head's level "boss6part3".
std::vector<Support::GameScriptStep> IntoStoneHeadSteps() { return IntoBossLevelSteps("boss6part3"); }

// The bot fights the stone head until the hit that starts its transformation; the health it broke at is
// noted.
Support::GameScriptStep FightStoneHeadStep(const std::shared_ptr<Support::QueuedBot>& theBot, int theGiveUp) {
  return {"fight the stone head to 50",
          [](Support::ScriptedGameApp& a) {
            const auto* aHead = dynamic_cast<const Fayn::BossStoneHead*>(BossInPlay(a));
            return aHead != nullptr && aHead->mTransforming;
          },
          [](Support::ScriptedGameApp& a) {
            Support::ScriptedGameApp::Note("the stone head transforms at " +
                                           std::to_string(int(BossInPlay(a)->GetHP())));
          },
          0,
          [theBot](Support::ScriptedGameApp& a) { theBot->Act(a); },
          theGiveUp};
}

// How long a step of the stone head's and the volcano's fight may wait.
constexpr int kStoneHeadPlayUpdates = 30000;

// "boss6part3" in play: the bot fights the stone head down to 50, the head shakes, swells and breaks apart,
// the volcano takes over and the bot beats it; its death starts the melt and the dark-frog cut-scene (game
// state 10).
std::vector<Support::GameScriptStep> StoneHeadAndVolcanoBeatenSteps() {
  constexpr int kPlayUpdates = kStoneHeadPlayUpdates;
  std::vector<Support::GameScriptStep> aSteps;
  auto aBot = std::make_shared<Support::QueuedBot>();
  aSteps.push_back(FightStoneHeadStep(aBot, kPlayUpdates));
  aSteps.push_back({"see the volcano take over",
                    [](Support::ScriptedGameApp& a) {
                      const auto* aVolcano = dynamic_cast<const Fayn::BossVolcano*>(BossInPlay(a));
                      return aVolcano != nullptr && !aVolcano->mHeld;
                    },
                    [](Support::ScriptedGameApp& a) {
                      Support::ScriptedGameApp::Note("the volcano takes over at " +
                                                     std::to_string(int(BossInPlay(a)->GetHP())));
                    },
                    0,
                    {},
                    kPlayUpdates});
  aSteps.push_back(
      {"beat the volcano",
       [](Support::ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mGameState == 10; },
       [](Support::ScriptedGameApp&) { Support::ScriptedGameApp::Note("the volcano died"); }, 0,
       [aBot](Support::ScriptedGameApp& a) { aBot->Act(a); }, kPlayUpdates});
  return aSteps;
}

// "boss6part3" from a player standing there: the stone head and the volcano beaten, the melt and the
// dark-frog cut-scene run on into "boss6part4"; close.
std::vector<Support::GameScriptStep> StoneHeadWinScript() {
  std::vector<Support::GameScriptStep> aSteps = IntoStoneHeadSteps();
  for (Support::GameScriptStep& aStep : StoneHeadAndVolcanoBeatenSteps()) aSteps.push_back(aStep);
  aSteps.push_back(SeeLevelStep("boss6part4", kStoneHeadPlayUpdates));
  aSteps.push_back(CloseStep(50));
  return aSteps;
}

// Whether the stone head has an eye shot in flight, fully lit. "boss6part3"'s shots are aimed at the frog,
// which do not bounce: the shot is on its way down.
bool HasEyeShotInFlight(const Fayn::BossStoneHead& theHead) {
  for (const Fayn::BossBullet& aShot : theHead.mBullets) {
    const Fayn::EyeBullet* anEye = Fayn::BossStoneHead::EyeOf(aShot);
    if (aShot.mUserInt1 != 0 && aShot.mFireDelay < 1 && !aShot.mDead && anEye != nullptr &&
        anEye->mAlpha >= 255)
      return true;
  }
  return false;
}

// Whether steam from a hit has risen long enough to be seen (a puff grown to a quarter of its picture)
// while the hit's rock chunks still fall.
bool HasRisingSteamAndChunks(const Fayn::BossStoneHead& theHead) {
  if (theHead.mRocks.empty()) return false;
  return std::any_of(theHead.mSteam.begin(), theHead.mSteam.end(),
                     [](const Fayn::Steam& aPuff) { return aPuff.mScale >= 0.25f; });
}

// "boss6part3-home"'s stone head, held once steam rises and chunks fall from a hit while an eye shot flies
// fully lit. The bot shoots only while an eye shot is in flight: left to itself it fires from the first
// moment it may and breaks the head within a few dozen updates, before the head's first volley, so a hit
// and a flying shot never meet.
std::vector<Support::GameScriptStep> StoneHeadShotScript() {
  constexpr int kPlayUpdates = 20000;
  std::vector<Support::GameScriptStep> aSteps = IntoStoneHeadSteps();
  auto aBot = std::make_shared<Support::QueuedBot>();
  aSteps.push_back(EndStep(
      "end with steam, chunks and an eye shot in flight",
      [](Support::ScriptedGameApp& a) {
        const auto* aHead = dynamic_cast<const Fayn::BossStoneHead*>(BossInPlay(a));
        return aHead != nullptr && !aHead->mTransforming && HasRisingSteamAndChunks(*aHead) &&
               HasEyeShotInFlight(*aHead);
      },
      0, kPlayUpdates));
  aSteps.back().mMeanwhile = [aBot](Support::ScriptedGameApp& a) {
    const auto* aHead = dynamic_cast<const Fayn::BossStoneHead*>(BossInPlay(a));
    if (aHead != nullptr && HasEyeShotInFlight(*aHead)) aBot->Act(a);
  };
  return aSteps;
}

// "boss6part3-home"'s stone head fought down to its break, then the volcano left to fire: held once a
// fireball drops onto the frog's column halfway down, the lava boiling behind.
std::vector<Support::GameScriptStep> VolcanoShotScript() {
  constexpr int kPlayUpdates = 30000;
  std::vector<Support::GameScriptStep> aSteps = IntoStoneHeadSteps();
  auto aBot = std::make_shared<Support::QueuedBot>();
  aSteps.push_back(FightStoneHeadStep(aBot, kPlayUpdates));
  aSteps.push_back(EndStep(
      "end with a fireball dropping",
      [](Support::ScriptedGameApp& a) {
        const auto* aVolcano = dynamic_cast<const Fayn::BossVolcano*>(BossInPlay(a));
        if (aVolcano == nullptr || aVolcano->mHeld || a.mBoard == nullptr || a.mBoard->mGun == nullptr)
          return false;
        const float aFrogY = float(a.mBoard->mGun->GetCenterY());
        for (const Fayn::BossBullet& aShot : aVolcano->mBullets) {
          if (aShot.mUserInt1 == Fayn::BossVolcano::kFlying && aShot.mOffscreenDelay <= 0 &&
              aShot.mY > aVolcano->mY + 60 && aShot.mY < aFrogY - 60)
            return true;
        }
        return false;
      },
      0, kPlayUpdates));
  return aSteps;
}

// ---- The final zone's chicken-legged tiki and the fake credits ----

// The tiki of the level in play; null for another boss or none.
const Fayn::BossLame* LameInPlay(const Support::ScriptedGameApp& a) {
  return dynamic_cast<const Fayn::BossLame*>(BossInPlay(a));
}

// The adventure continued from the save into "boss6part2", then its opening: the cloaked figure descends,
// speaks, claps and bursts into the tiki, which the level then shows in play.
std::vector<Support::GameScriptStep> IntoLameSteps(int theGiveUp) {
  std::vector<Support::GameScriptStep> aSteps = IntoBossLevelSteps("boss6part2");
  aSteps.push_back({"see the tiki",
                    [](Support::ScriptedGameApp& a) {
                      return LameInPlay(a) != nullptr && a.mBoard->mLevel->mShowBoss &&
                             a.mBoard->mGameState == 1;
                    },
                    [](Support::ScriptedGameApp&) {
                      Support::ScriptedGameApp::Note("the cloaked figure burst into the tiki");
                    },
                    0,
                    {},
                    theGiveUp});
  return aSteps;
}

// The bot shoots until a ball hurts the tiki and its surrender starts; the health it gave up at is noted,
// with what the wound held.
Support::GameScriptStep HurtLameStep(int theGiveUp) {
  auto aBot = std::make_shared<Support::QueuedBot>();
  return {"hurt the tiki",
          [](Support::ScriptedGameApp& a) {
            const Fayn::BossLame* aLame = LameInPlay(a);
            return aLame != nullptr && aLame->mSurrenderState == 0;
          },
          [](Support::ScriptedGameApp& a) {
            const Fayn::BossLame* aLame = LameInPlay(a);
            Support::ScriptedGameApp::Note("the tiki gives up at " + std::to_string(int(aLame->GetHP())) +
                                           (a.mBoard->mPlayHeld ? ", play held" : "") +
                                           (a.mBoard->mContinueOnLoad ? ", the next level saved" : ""));
          },
          0,
          [aBot](Support::ScriptedGameApp& a) { aBot->Act(a); },
          theGiveUp};
}

// How long a step of the tiki's fight and the fake credits may wait.
constexpr int kLamePlayUpdates = 20000;

// The tiki in play after its opening: the bot's first ball that hurts it starts its surrender; a click
// while its speech shows fires nothing; the flag waves, the tiki runs off and dies into the fake credits
// (game state 8), which start "boss6part3" under them once the idol has spoken (its boss placed where the
// idol stood) and end over it.
std::vector<Support::GameScriptStep> LameBeatenSteps() {
  constexpr int kPlayUpdates = kLamePlayUpdates;
  std::vector<Support::GameScriptStep> aSteps;
  aSteps.push_back(HurtLameStep(kPlayUpdates));
  // Once the hurting ball is gone, a click at the tiki while it speaks.
  auto aShotsBefore = std::make_shared<int>(0);
  aSteps.push_back({"click during the speech",
                    [](Support::ScriptedGameApp& a) {
                      const Fayn::BossLame* aLame = LameInPlay(a);
                      return aLame != nullptr && aLame->mSurrenderTimer > 300 && a.mBoard->mBullets.empty();
                    },
                    [aShotsBefore](Support::ScriptedGameApp& a) {
                      *aShotsBefore = a.mBoard->mLevelStats.mNumShotsFired;
                      const Fayn::BossLame* aLame = LameInPlay(a);
                      a.ClickOnBoard(int(aLame->mX), int(aLame->mY), false);
                    },
                    10});
  aSteps.push_back({"see the flag",
                    [](Support::ScriptedGameApp& a) {
                      const Fayn::BossLame* aLame = LameInPlay(a);
                      return aLame != nullptr && aLame->mSurrenderState == 1;
                    },
                    [aShotsBefore](Support::ScriptedGameApp& a) {
                      Support::ScriptedGameApp::Note(
                          "shots fired during the speech: " +
                          std::to_string(a.mBoard->mLevelStats.mNumShotsFired - *aShotsBefore));
                    },
                    30,
                    {},
                    kPlayUpdates});
  aSteps.push_back(
      {"see the credits",
       [](Support::ScriptedGameApp& a) {
         return a.mBoard != nullptr && a.mBoard->mGameState == 8 && a.mBoard->mFakeCredits != nullptr;
       },
       [](Support::ScriptedGameApp& a) {
         const Fayn::Boss* aBoss = BossInPlay(a);
         Support::ScriptedGameApp::Note("the tiki ran off with " +
                                        std::to_string(aBoss != nullptr ? int(aBoss->GetHP()) : -1) +
                                        " hit points into the credits");
       },
       0,
       {},
       kPlayUpdates});
  aSteps.push_back({"see boss6part3 under the credits",
                    [](Support::ScriptedGameApp& a) {
                      return a.mBoard != nullptr && a.mBoard->mFakeCredits != nullptr &&
                             a.mBoard->mLevel != nullptr && a.mBoard->mLevel->mId == "boss6part3";
                    },
                    [](Support::ScriptedGameApp& a) {
                      const Fayn::Boss* aBoss = BossInPlay(a);
                      const Fayn::FakeCredits* aCredits = a.mBoard->mFakeCredits;
                      Support::ScriptedGameApp::Note(
                          "the next boss at " + std::to_string(aBoss != nullptr ? int(aBoss->mX) : -1) +
                          ", the idol's place at " +
                          std::to_string(aCredits != nullptr
                                             ? int(a.ScreenScaleNum(float(aCredits->mStoneBossX)) + 60)
                                             : -1));
                    },
                    0,
                    {},
                    kPlayUpdates});
  aSteps.push_back({"see the credits end",
                    [](Support::ScriptedGameApp& a) {
                      return a.mBoard != nullptr && a.mBoard->mFakeCredits == nullptr &&
                             Support::LevelInPlay(a) == "boss6part3";
                    },
                    [](Support::ScriptedGameApp& a) {
                      Support::ScriptedGameApp::Note(
                          std::string("after the credits: ") +
                          (a.mBoard->mContinueOnLoad ? "the next level saved" : "in play"));
                    },
                    0,
                    {},
                    kPlayUpdates});
  return aSteps;
}

// "boss6part2" from a player standing there: the opening, the tiki beaten into the fake credits, which end
// over "boss6part3"; close.
std::vector<Support::GameScriptStep> LameWinScript() {
  std::vector<Support::GameScriptStep> aSteps = IntoLameSteps(kLamePlayUpdates);
  for (Support::GameScriptStep& aStep : LameBeatenSteps()) aSteps.push_back(aStep);
  aSteps.push_back(CloseStep(50));
  return aSteps;
}

// Whether the tiki has an egg thrown, clear of its legs and still above theLowest (the frog's picture
// would hide it).
bool HasEggInFlight(const Fayn::BossLame& theLame, float theLowest) {
  for (const Fayn::BossBullet& aShot : theLame.mBullets) {
    const Fayn::Egg* anEgg = Fayn::BossLame::EggOf(aShot);
    if (aShot.mUserInt1 >= 3 && anEgg != nullptr && anEgg->mScale >= 0.7f && aShot.mY > theLame.mY + 70 &&
        aShot.mY < theLowest)
      return true;
  }
  return false;
}

// "boss6part2-home"'s tiki left to throw at the frog, which does not fire (a ball that hurt it would end
// the fight; left alone, the chains take some 6000 updates to reach their skulls): held with all ten hearts
// open and an egg in flight.
std::vector<Support::GameScriptStep> LameShotScript() {
  constexpr int kPlayUpdates = 12000;
  std::vector<Support::GameScriptStep> aSteps = IntoLameSteps(kPlayUpdates);
  aSteps.push_back(EndStep(
      "end with an egg in flight",
      [](Support::ScriptedGameApp& a) {
        const Fayn::BossLame* aLame = LameInPlay(a);
        const Fayn::Gun* aFrog = a.mBoard != nullptr ? a.mBoard->mGun : nullptr;
        return aLame != nullptr && aFrog != nullptr && aLame->mHeartsShown >= 5 &&
               HasEggInFlight(*aLame, float(aFrog->GetCenterY()) - 90);
      },
      0, kPlayUpdates));
  // Each change of the hearts shown is noted, with whether the chains had rolled out.
  auto aHearts = std::make_shared<int>(-2);
  aSteps.back().mMeanwhile = [aHearts](Support::ScriptedGameApp& a) {
    const Fayn::BossLame* aLame = LameInPlay(a);
    if (aLame == nullptr || aLame->mHeartsShown == *aHearts) return;
    *aHearts = aLame->mHeartsShown;
    Support::ScriptedGameApp::Note("hearts " + std::to_string(*aHearts) + " at " +
                                   std::to_string(a.mBoard->mStateCount) +
                                   (a.mBoard->mLevel->AllCurvesAtRolloutPoint() ? ", rolled out" : ""));
  };
  return aSteps;
}

// "boss6part2-home"'s tiki hurt by the bot, then its surrender and the credits until GAME OVER and YOU WIN
// have fallen into place over the names rising a while.
std::vector<Support::GameScriptStep> FakeCreditsShotScript() {
  constexpr int kPlayUpdates = 20000;
  std::vector<Support::GameScriptStep> aSteps = IntoLameSteps(kPlayUpdates);
  aSteps.push_back(HurtLameStep(kPlayUpdates));
  aSteps.push_back(EndStep(
      "end with the headers over the rising names",
      [](Support::ScriptedGameApp& a) {
        const Fayn::FakeCredits* aCredits = a.mBoard != nullptr ? a.mBoard->mFakeCredits : nullptr;
        return aCredits != nullptr && aCredits->mStage == 5 && aCredits->mCreditTexts[0].mY < 160;
      },
      0, kPlayUpdates));
  return aSteps;
}

// "boss5" from a player who has not beaten the squid: the bot fights it (the pause a bomb's first breach of
// its shield starts noted as it starts and ends, and its first throw), shoots it dead, clicks through its
// death texts and goes on into zone 6; close.
std::vector<Support::GameScriptStep> SquidWinScript() {
  auto aLastArmState = std::make_shared<int>(0);
  return ZoneBossWinScript("boss5", "squid", 6, [aLastArmState](Support::ScriptedGameApp& a) {
    const auto* aSquid = dynamic_cast<const Fayn::BossSquid*>(BossInPlay(a));
    const bool isPaused = aSquid != nullptr && aSquid->mArmState == Fayn::BossSquid::kBreachPause;
    if (isPaused != (*aLastArmState == Fayn::BossSquid::kBreachPause)) {
      const int aHealth = aSquid != nullptr ? int(aSquid->GetHP()) : 0;
      Support::ScriptedGameApp::Note(isPaused ? std::string("breach pause")
                                              : "breach pause over at health " + std::to_string(aHealth));
      *aLastArmState = isPaused ? Fayn::BossSquid::kBreachPause : 0;
    }
    if (aSquid != nullptr && !aSquid->mBullets.empty() && *aLastArmState >= 0) {
      Support::ScriptedGameApp::Note("the squid threw");
      *aLastArmState = -1;
    }
    return false;
  });
}

// Whether the squid has an ink glob in flight, grown to its full size below the hands and not yet over the
// frog it flies at, with no ink cloud on the screen to hide it. (A glob thrown across the squid's body
// stands out on it; below the shield the frog is near.)
bool HasGlobInFlight(const Fayn::BossSquid& theSquid, const Fayn::Gun& theFrog) {
  if (!theSquid.mInkClouds.empty()) return false;
  for (const Fayn::BossBullet& aShot : theSquid.mBullets) {
    const Fayn::InkParticle* aGlob = Fayn::BossSquid::GlobOf(aShot);
    if (aGlob != nullptr && aGlob->mScaleY >= 0.79f && aShot.mY > theSquid.mY + 40 &&
        std::hypot(aShot.mX - float(theFrog.GetCenterX()), aShot.mY - float(theFrog.GetCenterY())) > 60)
      return true;
  }
  return false;
}

// The squid in play, alive, past its outburst's pause and with no word bubble up; null otherwise.
const Fayn::BossSquid* SquidFightingSilently(Support::ScriptedGameApp& a) {
  const auto* aSquid = dynamic_cast<const Fayn::BossSquid*>(BossInPlay(a));
  if (aSquid == nullptr || aSquid->GetHP() <= 0 || aSquid->mArmState == Fayn::BossSquid::kBreachPause ||
      !aSquid->mActiveTaunts.empty())
    return nullptr;
  return aSquid;
}

// Whether the squid's first breach and the pause it started are over (its shield breached, no pause).
bool SquidPastItsOutburst(Support::ScriptedGameApp& a) {
  const auto* aSquid = dynamic_cast<const Fayn::BossSquid*>(BossInPlay(a));
  return aSquid != nullptr && aSquid->mShieldBreached && aSquid->mArmState != Fayn::BossSquid::kBreachPause;
}

// "boss5-home"'s squid fought by the bot: its first breach and outburst, then held once, its shield back
// whole and turning, a glob it threw flies well below it towards the frog, no ink cloud is up and no word
// bubble covers it. Once the outburst's
// pause is over the bot holds its fire while the squid speaks, so the fight is still on when its lines
// have gone.
std::vector<Support::GameScriptStep> SquidFightShotScript() {
  constexpr int kPlayUpdates = 20000;
  constexpr float kLeftAloneHP = 50;
  std::vector<Support::GameScriptStep> aSteps = IntoBossLevelSteps("boss5");
  auto aBot = std::make_shared<Support::QueuedBot>();
  aSteps.push_back(EndStep(
      "end with a glob in flight",
      [](Support::ScriptedGameApp& a) {
        const Fayn::BossSquid* aSquid = SquidFightingSilently(a);
        const Fayn::Gun* aFrog = a.mBoard != nullptr ? a.mBoard->mGun : nullptr;
        if (aSquid == nullptr || aFrog == nullptr) return false;
        int aWhole = 0;
        for (const Fayn::ShieldQuadrant& q : aSquid->mShieldQuadrants) aWhole += q.mRespawnTimer <= 0 ? 1 : 0;
        return aWhole >= 3 && HasGlobInFlight(*aSquid, *aFrog);
      },
      0, kPlayUpdates));
  aSteps.back().mMeanwhile = [aBot](Support::ScriptedGameApp& a) {
    const auto* aSquid = dynamic_cast<const Fayn::BossSquid*>(BossInPlay(a));
    if (SquidPastItsOutburst(a) && !aSquid->mActiveTaunts.empty()) return;
    // Worn down to half, the squid is left alone: shot on, it can die before it throws again behind a
    // whole shield (some fights go that way within 3,000 updates).
    if (aSquid != nullptr && aSquid->GetHP() <= kLeftAloneHP) return;
    aBot->Act(a);
  };
  return aSteps;
}

// "boss5-home"'s squid fought by the bot through its first breach and outburst; then the frog holds its
// fire and the squid's globs fly at it. Held as the cloud of the glob that reached the frog has come in
// full over the inked frog, no word bubble up; the frog's place noted as "inked frog at X Y".
std::vector<Support::GameScriptStep> SquidInkShotScript() {
  constexpr int kPlayUpdates = 20000;
  std::vector<Support::GameScriptStep> aSteps = IntoBossLevelSteps("boss5");
  auto aBot = std::make_shared<Support::QueuedBot>();
  aSteps.push_back(EndStep(
      "end with the ink cloud over the inked frog",
      [](Support::ScriptedGameApp& a) {
        const Fayn::BossSquid* aSquid = SquidFightingSilently(a);
        const Fayn::Gun* aFrog = a.mBoard != nullptr ? a.mBoard->mGun : nullptr;
        if (aSquid == nullptr || aFrog == nullptr || !aFrog->IsInked()) return false;
        for (const Fayn::InkCloud& aCloud : aSquid->mInkClouds) {
          if (aCloud.mFadingIn || aCloud.mAlpha < 255) continue;
          Support::ScriptedGameApp::Note("inked frog at " + std::to_string(aFrog->GetCenterX()) + " " +
                                         std::to_string(aFrog->GetCenterY()));
          return true;
        }
        return false;
      },
      0, kPlayUpdates));
  aSteps.back().mMeanwhile = [aBot](Support::ScriptedGameApp& a) {
    if (!SquidPastItsOutburst(a)) aBot->Act(a);
  };
  return aSteps;
}

// "boss1-home"'s tiger fought by the bot, held once it has lost some hit points and a skull it threw flies
// fully aglow well below it.
std::vector<Support::GameScriptStep> TigerFightShotScript() {
  constexpr int kPlayUpdates = 12000;
  std::vector<Support::GameScriptStep> aSteps = IntoBossOneSteps();
  auto aBot = std::make_shared<Support::QueuedBot>();
  aSteps.push_back(EndStep(
      "end with a skull in flight",
      [](Support::ScriptedGameApp& a) {
        const auto* aTiger = dynamic_cast<const Fayn::BossTiger*>(BossInPlay(a));
        if (aTiger == nullptr || aTiger->GetHP() >= 100 || aTiger->GetHP() <= 0) return false;
        for (const Fayn::BossBullet& aShot : aTiger->mBullets) {
          const auto* aSkull = static_cast<const Fayn::Skull*>(aShot.mUserPtr);
          if (aShot.mUserInt1 == 2 && aSkull != nullptr && aSkull->mAlpha >= 255 &&
              aShot.mY > aTiger->mY + 80)
            return true;
        }
        return false;
      },
      0, kPlayUpdates));
  aSteps.back().mMeanwhile = [aBot](Support::ScriptedGameApp& a) { aBot->Act(a); };
  return aSteps;
}

// ---- The dark frog and the adventure's end ----

// The dark frog of "boss6part4-home"'s level; null before it is in play.
const Fayn::BossDarkFrog* DarkFrogInPlay(const Support::ScriptedGameApp& a) {
  return dynamic_cast<const Fayn::BossDarkFrog*>(BossInPlay(a));
}

// The bot fights the dark frog until it dies (game state 4), from its first lava ball thrown on. That
// throw and the first ball to hit the frog are noted as they come.
Support::GameScriptStep BeatDarkFrogStep(int theGiveUp) {
  auto aBot = std::make_shared<Support::QueuedBot>();
  auto aSeen = std::make_shared<std::pair<bool, bool>>(false, false);
  return {"beat the dark frog",
          [](Support::ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mGameState == 4; },
          [](Support::ScriptedGameApp&) { Support::ScriptedGameApp::Note("the dark frog died"); },
          0,
          [aBot, aSeen](Support::ScriptedGameApp& a) {
            if (const Fayn::BossDarkFrog* aFrog = DarkFrogInPlay(a)) {
              for (const Fayn::DarkFrogBulletFX& aBall : aFrog->mBulletFX) {
                if (!aSeen->first) Support::ScriptedGameApp::Note("a lava ball thrown");
                aSeen->first = true;
                if (aBall.mExploding && !aSeen->second)
                  Support::ScriptedGameApp::Note("a lava ball hit the frog");
                aSeen->second = aSeen->second || aBall.mExploding;
              }
            }
            // A hit stuns the dark frog, which holds its volley back: the bot waits for the first throw.
            if (aSeen->first) aBot->Act(a);
          },
          theGiveUp};
}

// "boss6part4" in play: the dark frog beaten by the bot and its death texts clicked through; the vortex
// opens over the level and gives way to the win door.
std::vector<Support::GameScriptStep> DarkFrogBeatenSteps() {
  constexpr int kPlayUpdates = 30000;
  std::vector<Support::GameScriptStep> aSteps;
  aSteps.push_back(BeatDarkFrogStep(kPlayUpdates));
  aSteps.push_back({"click through the death texts",
                    [](Support::ScriptedGameApp& a) {
                      const Fayn::Boss* aBoss = BossInPlay(a);
                      return aBoss != nullptr && !aBoss->mDeathTextHeld && !aBoss->mDeathText.empty() &&
                             aBoss->mDeathText.back().mAlpha >= 255;
                    },
                    [](Support::ScriptedGameApp& a) { a.ClickOnBoard(400, 300, false); }, 0});
  aSteps.push_back({"see the vortex",
                    [](Support::ScriptedGameApp& a) {
                      return a.mBoard != nullptr && a.mBoard->mBossDeathClicked && a.mBoard->mVortexAlpha > 0;
                    },
                    [](Support::ScriptedGameApp&) {}, 0});
  // The door slides up once the vortex has filled the screen and the win screen faded in; its continue
  // button then fades in and is made.
  aSteps.push_back({"see the win door open",
                    [](Support::ScriptedGameApp& a) {
                      return a.mBoard != nullptr && a.mBoard->mBossDeathButton != nullptr &&
                             a.mBoard->mBossDeathButton->mVisible;
                    },
                    [](Support::ScriptedGameApp& a) {
                      Support::ScriptedGameApp::Note("win screen: score " +
                                                     std::to_string(a.mBoard->mAdvWinScore) + " lives " +
                                                     std::to_string(a.mBoard->mAdvWinLives));
                    },
                    0});
  return aSteps;
}

// The adventure continued into "boss6part4", the dark frog beaten, up to the win door.
std::vector<Support::GameScriptStep> DarkFrogDeathSteps() {
  std::vector<Support::GameScriptStep> aSteps = IntoBossLevelSteps("boss6part4");
  for (Support::GameScriptStep& aStep : DarkFrogBeatenSteps()) aSteps.push_back(aStep);
  return aSteps;
}

// The win door's continue button clicked as soon as it is in (a real click: the program replays it; the
// picture "adventure-win" waits for the tally), and the credits it opens.
std::vector<Support::GameScriptStep> WinDoorToCreditsSteps() {
  std::vector<Support::GameScriptStep> aSteps;
  aSteps.push_back({"click the win door's continue button", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) {
                      Support::ScriptedGameApp::Note("win tally: " + std::to_string(a.mBoard->mAdvWinBonus));
                      a.ClickOn(a.mBoard->mBossDeathButton);
                    },
                    10});
  aSteps.push_back({"see the credits", [](Support::ScriptedGameApp& a) { return a.mCredits != nullptr; },
                    [](Support::ScriptedGameApp& a) {
                      Support::ScriptedGameApp::Note(
                          std::string("adventure completed: ") +
                          (a.mProfile != nullptr && a.mProfile->mAdvCompleted ? "yes" : "no"));
                    },
                    0});
  return aSteps;
}

// The credits left by their return button once it is in, the menu of a game ended, close.
std::vector<Support::GameScriptStep> CreditsToMenuSteps() {
  std::vector<Support::GameScriptStep> aSteps;
  aSteps.push_back({"click the credits' return button",
                    [](Support::ScriptedGameApp& a) { return Support::CreditsReturnButton(a) != nullptr; },
                    [](Support::ScriptedGameApp& a) { a.ClickOn(Support::CreditsReturnButton(a)); }, 50});
  aSteps.push_back(
      {"see the menu after the credits",
       [](Support::ScriptedGameApp& a) { return a.mBoard == nullptr && Support::MenuTakesPresses(a); },
       [](Support::ScriptedGameApp& a) {
         Support::ScriptedGameApp::Note("menu after the credits: " + a.CurrentPlayer());
       },
       0});
  aSteps.push_back(CloseStep(30));
  return aSteps;
}

// "boss6part4" from a player standing there: the dark frog beaten by the bot, its death texts clicked
// through, the vortex, the win door, its continue button, the credits left by their return button once it
// is in (the menu's room and "final-zone" hold them to their end), the menu, close.
std::vector<Support::GameScriptStep> DarkFrogWinScript() {
  std::vector<Support::GameScriptStep> aSteps = DarkFrogDeathSteps();
  for (auto aPart : {WinDoorToCreditsSteps(), CreditsToMenuSteps()})
    for (Support::GameScriptStep& aStep : aPart) aSteps.push_back(aStep);
  return aSteps;
}

// The final zone in one run, from "boss6part2-home": the tiki's opening, its wound and surrender, the fake
// credits over "boss6part3", the stone head and its break, the volcano, the melt and the dark-frog
// cut-scene into "boss6part4", the dark frog beaten, its death text clicked through, the vortex, the win
// door and its continue button, the credits held to their end, their return button, the menu, close.
std::vector<Support::GameScriptStep> FinalZoneScript() {
  std::vector<Support::GameScriptStep> aSteps = IntoLameSteps(kLamePlayUpdates);
  for (auto aPart : {LameBeatenSteps(), StoneHeadAndVolcanoBeatenSteps(),
                     std::vector<Support::GameScriptStep>{SeeLevelStep("boss6part4", kStoneHeadPlayUpdates)},
                     DarkFrogBeatenSteps(), WinDoorToCreditsSteps(), Support::CreditsHeldToTheirEndSteps(),
                     CreditsToMenuSteps()})
    for (Support::GameScriptStep& aStep : aPart) aSteps.push_back(aStep);
  return aSteps;
}

// "boss6part4-home"'s dark frog left to throw (a hit would stun it and hold its volley back), held once a
// lava ball thrown from its mouth falls well clear of it with its trail: far enough that the held frame,
// which may come a few updates before the recording's last, still shows the ball out.
std::vector<Support::GameScriptStep> DarkFrogShotScript() {
  constexpr int kPlayUpdates = 20000;
  std::vector<Support::GameScriptStep> aSteps = IntoBossLevelSteps("boss6part4");
  aSteps.push_back(Support::GameScriptStep(
      "end with a lava ball in flight",
      [](Support::ScriptedGameApp& a) {
        const Fayn::BossDarkFrog* aFrog = DarkFrogInPlay(a);
        if (aFrog == nullptr || aFrog->GetHP() <= 0) return false;
        for (const Fayn::BossBullet& aShot : aFrog->mBullets) {
          if (aShot.mUserInt1 != Fayn::BossDarkFrog::kBallThrown || aShot.mY < aFrog->mY + 130 ||
              aShot.mY > aFrog->mY + 260)
            continue;
          for (const Fayn::DarkFrogBulletFX& aBall : aFrog->mBulletFX)
            if (aBall.mBulletId == aShot.mId && aBall.mBallFX != nullptr) return true;
        }
        return false;
      },
      // Where the frog stands, for the picture that shows it close up.
      [](Support::ScriptedGameApp& a) {
        const Fayn::BossDarkFrog* aFrog = DarkFrogInPlay(a);
        Support::ScriptedGameApp::Note("dark frog at " + std::to_string(int(aFrog->mX)) + " " +
                                       std::to_string(int(aFrog->mY)));
        a.EndWithoutClose();
      },
      0, {}, kPlayUpdates));
  return aSteps;
}

// The adventure's end as the player sees it: the win door up, its tally counted and its continue button in.
std::vector<Support::GameScriptStep> AdventureWinShotScript() {
  std::vector<Support::GameScriptStep> aSteps = DarkFrogDeathSteps();
  aSteps.push_back(EndStep(
      "end with the tally counted", [](Support::ScriptedGameApp&) { return true; }, 420));
  return aSteps;
}

// "boss6part3-home"'s stone head and volcano beaten by the bot, then the dark-frog cut-scene held while
// its double's portrait speaks, all three lines in.
std::vector<Support::GameScriptStep> DarkFrogCutSceneShotScript() {
  std::vector<Support::GameScriptStep> aSteps = IntoStoneHeadSteps();
  for (Support::GameScriptStep& aStep : StoneHeadAndVolcanoBeatenSteps()) aSteps.push_back(aStep);
  aSteps.push_back(EndStep(
      "end with the portrait speaking",
      [](Support::ScriptedGameApp& a) {
        const Fayn::DarkFrogSequence* aScene = a.mBoard != nullptr ? a.mBoard->mDarkFrogSequence : nullptr;
        return aScene != nullptr && aScene->mStage == Fayn::DarkFrogSequence::kDialogue &&
               aScene->mTexts.size() == 3 && aScene->mTexts.back().mFadingIn &&
               aScene->mTexts.back().mAlpha >= 200;
      },
      0, 30000));
  return aSteps;
}

// ---- The bosses of zones 2 and 3 ----

// "boss2" from a player who has not beaten the doctor: its introduction (each phase noted as it comes),
// the tikis shot to drop the shields (each shield noted as it falls), the doctor shot dead, its death texts
// clicked through, and on into zone 3; close.
std::vector<Support::GameScriptStep> DoctorWinScript() {
  auto aLastPhase = std::make_shared<int>(-1);
  auto aShieldsUp = std::make_shared<std::vector<bool>>();
  return ZoneBossWinScript("boss2", "doctor", 3, [aLastPhase, aShieldsUp](Support::ScriptedGameApp& a) {
    const auto* aDoctor = dynamic_cast<const Fayn::BossDoctor*>(BossInPlay(a));
    if (aDoctor == nullptr) return false;
    if (aDoctor->mIntroPhase != *aLastPhase) {
      *aLastPhase = aDoctor->mIntroPhase;
      Support::ScriptedGameApp::Note("doctor phase " + std::to_string(*aLastPhase));
    }
    aShieldsUp->resize(aDoctor->mWalls.size(), false);
    for (size_t i = 0; i < aDoctor->mWalls.size(); ++i) {
      const bool isUp = aDoctor->mWalls[i].mState != -1 && aDoctor->mWalls[i].mAlpha >= 255;
      if ((*aShieldsUp)[i] && aDoctor->mWalls[i].mState == -1)
        Support::ScriptedGameApp::Note("shield " + std::to_string(i) + " down");
      if (isUp || aDoctor->mWalls[i].mState == -1) (*aShieldsUp)[i] = isUp;
    }
    return false;
  });
}

// Breaks a mini skeleton carrying a power orb when one walks in sight, as a player would for the cannon
// shot; the board bot does the rest. Notes the first carrier it sees. True when it clicked or waits after
// its click.
class OrbShooter {
 public:
  bool Act(Support::ScriptedGameApp& a) {
    if (mWait > 0) return --mWait, true;
    const auto* aSkeleton = dynamic_cast<const Fayn::BossSkeleton*>(BossInPlay(a));
    Fayn::Board* aBoard = a.mBoard;
    if (aSkeleton == nullptr || aBoard == nullptr || aBoard->mGun == nullptr) return false;
    Fayn::Gun& aGun = *aBoard->mGun;
    if (aBoard != mBoardSeen) {
      mBoardSeen = aBoard;
      mSight = std::make_unique<TestSupport::BoardBot>(*aBoard, [](int, int, int) {});
    }
    if (aBoard->mGameState != 1 || aGun.CannonMode() || aGun.GetBullet() == nullptr || aGun.IsFiring() ||
        aGun.IsMovingToDest())
      return false;
    const float ox = float(aGun.GetCenterX());
    const float oy = float(aGun.GetCenterY());
    const float aShotSpeed = aBoard->mLevel->mFireSpeed > 0 ? aBoard->mLevel->mFireSpeed : 8.0f;
    for (const auto& aMini : aSkeleton->mSkeletons) {
      if (!aMini->mHasPowerOrb || aMini->mHit || aMini->mDelay > 0) continue;
      if (!mSeenCarrier) {
        mSeenCarrier = true;
        Support::ScriptedGameApp::Note("orb carrier walking");
      }
      const float x = aMini->mX + kBodyX;
      const float y = aMini->mY + kBodyY;
      const float aLead = aMini->mVX * std::hypot(x - ox, y - oy) / aShotSpeed;
      const float tx = x + aLead;
      if (tx < kLeftmost || tx > kRightmost || std::hypot(tx - ox, y - oy) < kNearest ||
          !mSight->IsInSight(tx, y, 0))
        continue;
      a.ClickOnBoard(int(std::lround(tx)), int(std::lround(y)), false);
      mWait = kWaitAfterClick;
      return true;
    }
    return false;
  }
  // True while a mini skeleton carrying an orb walks unbroken.
  static bool CarrierWalking(Support::ScriptedGameApp& a) {
    const auto* aSkeleton = dynamic_cast<const Fayn::BossSkeleton*>(BossInPlay(a));
    if (aSkeleton == nullptr) return false;
    for (const auto& aMini : aSkeleton->mSkeletons)
      if (aMini->mHasPowerOrb && !aMini->mHit && aMini->mDelay <= 0) return true;
    return false;
  }

 private:
  // The middle of a mini skeleton's breakable body from its top left, and where it is worth a shot.
  static constexpr float kBodyX = 54;
  static constexpr float kBodyY = 50;
  static constexpr float kLeftmost = 40;
  static constexpr float kRightmost = 600;
  static constexpr float kNearest = 50;
  static constexpr int kWaitAfterClick = 40;
  Fayn::Board* mBoardSeen = nullptr;
  std::unique_ptr<TestSupport::BoardBot> mSight;
  bool mSeenCarrier = false;
  int mWait = 0;
};

// "boss3": a power orb freed from a mini skeleton and the cannon shot that follows (each noted as it
// comes), the skeleton shot dead, its death texts clicked through, and on into zone 4; close.
std::vector<Support::GameScriptStep> SkeletonWinScript() {
  auto anOrbs = std::make_shared<size_t>(0);
  auto aShooter = std::make_shared<OrbShooter>();
  auto aFlash = std::make_shared<float>(0.0f);
  auto aFreed = std::make_shared<bool>(false);
  return ZoneBossWinScript("boss3", "skeleton", 4,
                           [anOrbs, aShooter, aFlash, aFreed](Support::ScriptedGameApp& a) {
                             const auto* aSkeleton = dynamic_cast<const Fayn::BossSkeleton*>(BossInPlay(a));
                             if (aSkeleton == nullptr || a.mBoard->mGun == nullptr) return false;
                             const size_t aNow = a.mBoard->mGun->mPowerOrbs.size();
                             if (aNow > *anOrbs) {
                               Support::ScriptedGameApp::Note("orb freed");
                               *aFreed = true;
                             }
                             *anOrbs = aNow;
                             // A cannon ball's hit flashes the skeleton white from full.
                             if (aSkeleton->mHitFlash > *aFlash) Support::ScriptedGameApp::Note("cannon hit");
                             *aFlash = aSkeleton->mHitFlash;
                             if (*aFreed) return false;
                             // Until an orb is freed the bot holds its fire while a carrier walks, so it
                             // cannot win the fight before the shooter gets its shot.
                             return aShooter->Act(a) || OrbShooter::CarrierWalking(a);
                           });
}

// "boss2-home"'s doctor left alone until both shields stand, a staff is raised and glowing and a rune it
// shot flies free of it.
std::vector<Support::GameScriptStep> DoctorShotScript() {
  constexpr int kWaitUpdates = 12000;
  std::vector<Support::GameScriptStep> aSteps = IntoBossLevelSteps("boss2");
  aSteps.push_back(EndStep(
      "end with runes in flight",
      [](Support::ScriptedGameApp& a) {
        const auto* aDoctor = dynamic_cast<const Fayn::BossDoctor*>(BossInPlay(a));
        if (aDoctor == nullptr || aDoctor->mWalls.size() < 2) return false;
        for (const Fayn::BossWall& aWall : aDoctor->mWalls)
          if (aWall.mState == -1 || aWall.mAlpha < 255) return false;
        const bool isGlowing =
            std::any_of(std::begin(aDoctor->mStaffs), std::end(aDoctor->mStaffs),
                        [](const Fayn::DoctorStaff& s) { return s.mRaise <= -40 && s.mGlowAlpha >= 200; });
        const bool isFlying = std::any_of(
            aDoctor->mBulletSystems.begin(), aDoctor->mBulletSystems.end(),
            [](const Fayn::BossBulletParticleSystem& s) { return s.mStaff == -1 && s.mBulletId >= 0; });
        return isGlowing && isFlying;
      },
      0, kWaitUpdates));
  return aSteps;
}

// "boss3-home"'s skeleton left alone until a head it threw trails in flight while at least two mini
// skeletons walk the playfield, one of them carrying an orb.
std::vector<Support::GameScriptStep> SkeletonShotScript() {
  constexpr int kWaitUpdates = 12000;
  std::vector<Support::GameScriptStep> aSteps = IntoBossLevelSteps("boss3");
  aSteps.push_back(EndStep(
      "end with a head in flight and an orb walking",
      [](Support::ScriptedGameApp& a) {
        const auto* aSkeleton = dynamic_cast<const Fayn::BossSkeleton*>(BossInPlay(a));
        if (aSkeleton == nullptr) return false;
        int aWalking = 0;
        bool hasOrb = false;
        for (const auto& aMini : aSkeleton->mSkeletons) {
          if (aMini->mDelay > 0 || aMini->mHit || aMini->mX < 20 || aMini->mX > 520) continue;
          ++aWalking;
          hasOrb = hasOrb || aMini->mHasPowerOrb;
        }
        if (aWalking < 2 || !hasOrb) return false;
        for (const Fayn::BossBullet& aShot : aSkeleton->mBullets) {
          if (aShot.mUserInt1 != Fayn::BossSkeleton::kHeadThrown || aShot.mY < aSkeleton->mY + 60) continue;
          for (const auto& aTrail : aSkeleton->mShotTrails)
            if (aTrail.second == aShot.mId && aTrail.first != nullptr) return true;
        }
        return false;
      },
      0, kWaitUpdates));
  return aSteps;
}

// ---- The mosquito, zone 4's boss ----

// The adventure continued from the save into "boss4".
std::vector<Support::GameScriptStep> IntoBossFourSteps() { return IntoBossLevelSteps("boss4"); }

// "boss4" from a player standing at it: the bot sets off bombs by the mosquito (every loss of health noted)
// until it dies, clicks through its death texts and goes on into zone 5; close.
std::vector<Support::GameScriptStep> MosquitoWinScript() {
  auto aLastHP = std::make_shared<int>(-1);
  return ZoneBossWinScript("boss4", "mosquito", 5, [aLastHP](Support::ScriptedGameApp& a) {
    const auto* aMosquito = dynamic_cast<const Fayn::BossMosquito*>(BossInPlay(a));
    if (aMosquito != nullptr && int(aMosquito->GetHP()) != *aLastHP) {
      *aLastHP = int(aMosquito->GetHP());
      Support::ScriptedGameApp::Note("mosquito health " + std::to_string(*aLastHP) +
                                     (aMosquito->mHitFaceTimer > 0 ? " by a bomb" : ""));
    }
    return false;
  });
}

// "boss4-home"'s mosquito fought by the bot, which feeds it a ball whenever it has nothing to chew; held
// with a swarm flying well below it and crumbs falling from its mouth. Worn down to half, the mosquito is
// only fed: two more bombs kill it, and some fights went so before the moment came.
std::vector<Support::GameScriptStep> MosquitoFightShotScript() {
  constexpr int kPlayUpdates = 12000;
  constexpr float kLeftAloneHP = 50;
  std::vector<Support::GameScriptStep> aSteps = IntoBossFourSteps();
  auto aBot = std::make_shared<Support::QueuedBot>();
  auto aFedAt = std::make_shared<int>(-1000);
  aSteps.push_back(EndStep(
      "end with a swarm in flight and crumbs falling",
      [](Support::ScriptedGameApp& a) {
        const auto* aMosquito = dynamic_cast<const Fayn::BossMosquito*>(BossInPlay(a));
        if (aMosquito == nullptr || aMosquito->mRocks.size() < 10 || aMosquito->GetHP() <= 0) return false;
        for (const Fayn::BossBullet& aShot : aMosquito->mBullets)
          if (aShot.mUserPtr != nullptr && aShot.mFireDelay < 1 && aShot.mY > aMosquito->mY + 80 &&
              aShot.mY < 420)
            return true;
        return false;
      },
      0, kPlayUpdates));
  aSteps.back().mMeanwhile = [aBot, aFedAt](Support::ScriptedGameApp& a) {
    const auto* aMosquito = dynamic_cast<const Fayn::BossMosquito*>(BossInPlay(a));
    Fayn::Gun* aFrog = a.mBoard != nullptr ? a.mBoard->mGun : nullptr;
    const int aNow = a.mBoard != nullptr ? a.mBoard->mStateCount : 0;
    if (aMosquito != nullptr && aFrog != nullptr && !aMosquito->mChewing && aMosquito->mRocks.empty() &&
        aNow - *aFedAt > 100 && aFrog->GetBullet() != nullptr && !aFrog->IsFiring()) {
      *aFedAt = aNow;
      a.ClickOnBoard(int(aMosquito->mX), int(aMosquito->mY), false);
      return;
    }
    if (aMosquito != nullptr && aMosquito->GetHP() <= kLeftAloneHP) return;
    aBot->Act(a);
  };
  return aSteps;
}

// The loading screen once loading is done and its click to continue has faded in (about five seconds
// later).
std::vector<Support::GameScriptStep> LoadingShotScript() {
  Support::GameScriptStep aLoaded = Support::ClickToContinueStep();
  aLoaded.mName = "see the loading done";
  aLoaded.mDo = [](Support::ScriptedGameApp&) {};
  return {aLoaded, EndStep(
                       "end on the loading screen",
                       [](Support::ScriptedGameApp& a) {
                         return a.ShowingLoadingScreen() && a.mLoadingScreen->mClickAlpha >= 255;
                       },
                       0)};
}

// A first start's name dialog with the name typed, not yet confirmed, once it has zoomed in whole (the
// welcome's zoom takes about 200 updates).
std::vector<Support::GameScriptStep> NameDialogShotScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::FirstStartScript("Tester");
  aSteps.erase(aSteps.begin() + 3, aSteps.end());  // up to the typed name
  aSteps.push_back(EndStep(
      "end with the name typed",
      [](Support::ScriptedGameApp& a) {
        BorlLib::NewUserDialog* aDialog = a.mNewUserDialog;
        return a.NameDialogShown() && aDialog != nullptr &&
               aDialog->mScaleCurve.GetInVal() >= aDialog->mScaleCurve.mInMax;
      },
      30));
  return aSteps;
}

// A first start's opening screen: the name typed and confirmed, held once the fade from black is over and
// a ripple on the water has come well into sight (the ripples only move while the board runs, which it
// does not under the name dialog), under the canopy's swaying shadows while they are dark enough to see.
std::vector<Support::GameScriptStep> IntroShotScript() {
  constexpr float kShownCanopyAlpha = 0.22f;
  std::vector<Support::GameScriptStep> aSteps = Support::FirstStartScript("Tester");
  aSteps.pop_back();  // no close
  aSteps.push_back(EndStep(
      "end with the opening screen's ripples in sight",
      [](Support::ScriptedGameApp& a) {
        const Fayn::Board* aBoard = a.mBoard;
        if (a.NameDialogShown() || a.GetDialogCount() != 0 || aBoard == nullptr || !aBoard->mFirstRunIntro ||
            aBoard->mDoingIntros || aBoard->mIntroBlackAlpha > 0 || aBoard->mIntroWater == nullptr)
          return false;
        // The shadows fade between a tenth and a third of full strength: held while they show.
        if (aBoard->mIntroCanopy == nullptr || aBoard->mIntroCanopy->mShadowAlpha < kShownCanopyAlpha)
          return false;
        for (const Fayn::Ripple& aRipple : aBoard->mIntroWater->mRipples)
          if (aRipple.mDelay == 0 && aRipple.mAlpha >= 150 && aRipple.mX >= 0) return true;
        return false;
      },
      0));
  return aSteps;
}

// The settled menu, then theButton clicked; the recording ends once theShown has held for a while (the
// dialogs zoom in over about 30 updates).
std::vector<Support::GameScriptStep> MenuDialogShotScript(int theButton,
                                                          Support::GameScriptStep::Condition theShown,
                                                          const std::string& theWhat) {
  std::vector<Support::GameScriptStep> aSteps = Support::MenuSettledSteps();
  aSteps.push_back({"click the menu's button " + std::to_string(theButton),
                    [](Support::ScriptedGameApp& a) { return Support::MenuTakesPresses(a); },
                    [theButton](Support::ScriptedGameApp& a) {
                      if (!Support::ClickOnVisiblePoint(a, a.mMainMenu->GetButton(theButton)))
                        Support::ScriptedGameApp::Note("the menu's button takes no clicks");
                    },
                    10});
  aSteps.push_back({"see " + theWhat, theShown, [](Support::ScriptedGameApp&) {}, 0});
  aSteps.push_back(EndStep(
      "end on " + theWhat, [](Support::ScriptedGameApp&) { return true; }, 80));
  return aSteps;
}

Fayn::OptionsDialog* OptionsShown(Support::ScriptedGameApp& a) {
  return dynamic_cast<Fayn::OptionsDialog*>(a.GetDialog(2));
}

std::vector<Support::GameScriptStep> UserDialogShotScript() {
  return MenuDialogShotScript(
      Fayn::MainMenu::CHANGE_USER_BUTTON,
      [](Support::ScriptedGameApp& a) {
        return a.mMainMenu != nullptr && a.mMainMenu->mUserSelDlg != nullptr;
      },
      "the player list");
}

std::vector<Support::GameScriptStep> OptionsShotScript() {
  return MenuDialogShotScript(
      Fayn::MainMenu::OPTIONS_BUTTON, [](Support::ScriptedGameApp& a) { return OptionsShown(a) != nullptr; },
      "the options");
}

// The menu's options, then their Help button: the power-up help.
std::vector<Support::GameScriptStep> HelpShotScript() {
  std::vector<Support::GameScriptStep> aSteps = OptionsShotScript();
  aSteps.back() = {"click Help",
                   [](Support::ScriptedGameApp& a) {
                     Fayn::OptionsDialog* aDialog = OptionsShown(a);
                     return aDialog != nullptr && aDialog->mHelpButton->mVisible;
                   },
                   [](Support::ScriptedGameApp& a) { a.ClickOn(OptionsShown(a)->mHelpButton); }, 60};
  aSteps.push_back({"see the help", [](Support::ScriptedGameApp& a) { return a.mHelpDialog != nullptr; },
                    [](Support::ScriptedGameApp&) {}, 0});
  aSteps.push_back(EndStep(
      "end on the help", [](Support::ScriptedGameApp&) { return true; }, 80));
  return aSteps;
}

// A returning player's menu, Adventure, and the map once its continue card is up.
std::vector<Support::GameScriptStep> MapShotScript() {
  constexpr int kContinueCard = 1;
  std::vector<Support::GameScriptStep> aSteps = Support::ContinueAdventureSteps();
  aSteps.erase(aSteps.begin() + 3, aSteps.end());  // up to Adventure clicked
  aSteps.push_back(EndStep(
      "end on the map",
      [](Support::ScriptedGameApp& a) { return Support::MapHostButton(a, kContinueCard) != nullptr; }, 60));
  return aSteps;
}

// How many of the six colours the balls out of the tunnels show.
int ColoursRolling(Support::ScriptedGameApp& a) {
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
std::vector<Support::GameScriptStep> LevelShotScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::ContinueAdventureSteps();
  aSteps.push_back({"see the level in play",
                    [](Support::ScriptedGameApp& a) { return Support::LevelInPlay(a) == kLevelShotLevel; },
                    [](Support::ScriptedGameApp&) {}, 0});
  aSteps.push_back(EndStep(
      "end with six colours rolling",
      [](Support::ScriptedGameApp& a) {
        return Support::LevelInPlay(a) == kLevelShotLevel && ColoursRolling(a) == 6;
      },
      300));
  return aSteps;
}

// Ctrl+Alt+D turns the developer keys on, then theKey is pressed.
void DevKeysThen(Support::ScriptedGameApp& a, int theKey) {
  constexpr int kCtrl = 17;
  constexpr int kAlt = 18;
  a.Post(WM_KEYDOWN, WPARAM(kCtrl), 1);
  a.Post(WM_KEYDOWN, WPARAM(kAlt), 1);
  a.Press('D');
  a.Post(WM_KEYUP, WPARAM(kAlt), LPARAM(0xC0000001u));
  a.Post(WM_KEYUP, WPARAM(kCtrl), LPARAM(0xC0000001u));
  a.Press(theKey);
}
// The developer keys, then F8 shows the frame-rate box.
void ShowFrameRate(Support::ScriptedGameApp& a) { DevKeysThen(a, kF8Key); }

// The level of "level-home" in play with the frame-rate box shown for a few drawn frames.
std::vector<Support::GameScriptStep> FrameRateSteps() {
  std::vector<Support::GameScriptStep> aSteps = Support::ContinueAdventureSteps();
  aSteps.push_back({"see the level in play",
                    [](Support::ScriptedGameApp& a) { return Support::LevelInPlay(a) == kLevelShotLevel; },
                    [](Support::ScriptedGameApp&) {}, 0});
  aSteps.push_back(
      {"show the frame rate", [](Support::ScriptedGameApp&) { return true; }, &ShowFrameRate, 100});
  return aSteps;
}

// The frame-rate box over the level, held.
std::vector<Support::GameScriptStep> FrameRateShotScript() {
  std::vector<Support::GameScriptStep> aSteps = FrameRateSteps();
  aSteps.push_back(EndStep(
      "end with the frame rate shown", [](Support::ScriptedGameApp&) { return true; }, 200));
  return aSteps;
}

// The frame-rate box shown, then F10 takes a screenshot of it, close.
std::vector<Support::GameScriptStep> DevKeysScript() {
  std::vector<Support::GameScriptStep> aSteps = FrameRateSteps();
  aSteps.push_back({"take a screenshot", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) { a.Press(kF10Key); }, 200});
  aSteps.push_back({"close", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) { a.Close(); }, 50});
  return aSteps;
}

// Full screen and back through the board's options: each mode's window and where its picture lies in it
// (the first and last rows and columns not black), read from a frame drawn once the mode is in, noted as
// "note: <theMode>: window WxH, display WxH, picture L,T to R,B".
void NoteScreen(Support::ScriptedGameApp& a, const std::string& theMode) {
  RECT aClient{};
  GetClientRect(a.mHWnd, &aClient);
  const int aWidth = int(aClient.right - aClient.left), aHeight = int(aClient.bottom - aClient.top);
  int32_t aDisplayWidth = 0, aDisplayHeight = 0;
  Halvorn::GetMainDisplaySize(aDisplayWidth, aDisplayHeight);
  a.mWidgetManager->MarkAllDirty();
  a.DrawDirtyStuff();
  std::vector<uint32_t> aPixels(size_t(std::max(aWidth, 0)) * size_t(std::max(aHeight, 0)));
  if (aPixels.empty() || !Veltrix::CaptureLastPresent(UINT(aWidth), UINT(aHeight), aPixels.data())) {
    Support::ScriptedGameApp::Note(theMode + ": frames: none");
    return;
  }
  int aLeft = aWidth, aTop = aHeight, aRight = 0, aBottom = 0;
  for (int y = 0; y < aHeight; ++y)
    for (int x = 0; x < aWidth; ++x)
      if ((aPixels[size_t(y) * size_t(aWidth) + size_t(x)] & 0xFFFFFFu) != 0) {
        aLeft = std::min(aLeft, x);
        aTop = std::min(aTop, y);
        aRight = std::max(aRight, x + 1);
        aBottom = std::max(aBottom, y + 1);
      }
  char aText[160];
  std::snprintf(aText, sizeof aText, "%s: window %dx%d, display %dx%d, picture %d,%d to %d,%d",
                theMode.c_str(), aWidth, aHeight, int(aDisplayWidth), int(aDisplayHeight), aLeft, aTop,
                aRight, aBottom);
  Support::ScriptedGameApp::Note(aText);
}

// The board's options opened, their Fullscreen box set to isFullScreen and Back To Game clicked; once the
// mode is in and some frames went by, the screen is noted as theMode.
void SwitchByOptions(std::vector<Support::GameScriptStep>& theSteps, bool isFullScreen,
                     const std::string& theMode) {
  theSteps.push_back({"open the options for " + theMode,
                      [](Support::ScriptedGameApp& a) {
                        Fayn::Board* aBoard = a.mBoard;
                        return aBoard != nullptr && aBoard->mMenuButton != nullptr &&
                               aBoard->mMenuButton->mVisible && !aBoard->mMenuButton->mDisabled &&
                               a.GetDialogCount() == 0;
                      },
                      [](Support::ScriptedGameApp& a) { a.ClickOn(a.mBoard->mMenuButton); }, 50});
  theSteps.push_back({"click Fullscreen",
                      [isFullScreen](Support::ScriptedGameApp& a) {
                        return OptionsShown(a) != nullptr &&
                               OptionsShown(a)->mFullscreenBox->IsChecked() != isFullScreen;
                      },
                      [](Support::ScriptedGameApp& a) { a.ClickOn(OptionsShown(a)->mFullscreenBox); }, 30});
  theSteps.push_back({"click Back To Game",
                      [isFullScreen](Support::ScriptedGameApp& a) {
                        return OptionsShown(a) != nullptr &&
                               OptionsShown(a)->mFullscreenBox->IsChecked() == isFullScreen;
                      },
                      [](Support::ScriptedGameApp& a) { a.ClickOn(OptionsShown(a)->mBackButton); }, 20});
  theSteps.push_back({"see " + theMode,
                      [isFullScreen](Support::ScriptedGameApp& a) {
                        return a.mIsWindowed != isFullScreen && a.GetDialogCount() == 0;
                      },
                      [theMode](Support::ScriptedGameApp& a) { NoteScreen(a, theMode); }, 100});
}

// A first start into the first level, full screen and back twice by the board's options, close.
std::vector<Support::GameScriptStep> FullScreenScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::IntoFirstLevelSteps("Tester");
  for (const char* aRound : {"1", "2"}) {
    SwitchByOptions(aSteps, true, std::string("full screen ") + aRound);
    SwitchByOptions(aSteps, false, std::string("windowed ") + aRound);
  }
  aSteps.push_back({"close", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) { a.Close(); }, 100});
  return aSteps;
}

// The developer console's key: opens and closes it when the game runs with "-console".
constexpr int kConsoleKey = 0xC0;

// Opens the console over the level, types theLine into its edit line and presses Return.
void EnterConsoleLine(std::vector<Support::GameScriptStep>& theSteps, const std::string& theLine) {
  theSteps.push_back({"open the console", [](Support::ScriptedGameApp&) { return true; },
                      [](Support::ScriptedGameApp& a) { a.Press(kConsoleKey); }, 30});
  theSteps.push_back({"type " + theLine, [](Support::ScriptedGameApp& a) { return a.IsCommandConsoleOpen(); },
                      [theLine](Support::ScriptedGameApp& a) { a.Type(theLine); }, 20});
  theSteps.push_back({"press Return", [](Support::ScriptedGameApp&) { return true; },
                      [](Support::ScriptedGameApp& a) { a.Press(VK_RETURN); }, 20});
}

// A first start into the first level with "-console": the console opened, "cl 3" entered, the third
// level of zone 1 played on for a while, close.
std::vector<Support::GameScriptStep> ConsoleLevelScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::IntoFirstLevelSteps("Tester");
  EnterConsoleLine(aSteps, "cl 3");
  aSteps.push_back({"see jungle3 in play",
                    [](Support::ScriptedGameApp& a) {
                      return !a.IsCommandConsoleOpen() && Support::LevelInPlay(a) == "jungle3";
                    },
                    [](Support::ScriptedGameApp&) { Support::ScriptedGameApp::Note("jungle3 in play"); }, 0});
  aSteps.push_back({"close", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) { a.Close(); }, 200});
  return aSteps;
}

// "level-home"'s level in play with the console open over it, showing the help and the board's commands.
std::vector<Support::GameScriptStep> ConsoleShotScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::ContinueAdventureSteps();
  aSteps.push_back({"see the level in play",
                    [](Support::ScriptedGameApp& a) { return Support::LevelInPlay(a) == kLevelShotLevel; },
                    [](Support::ScriptedGameApp&) {}, 0});
  EnterConsoleLine(aSteps, "/help");
  aSteps.push_back(EndStep(
      "end with the help shown", [](Support::ScriptedGameApp& a) { return a.IsCommandConsoleOpen(); }, 30));
  return aSteps;
}

// A returning player's menu, settled, its animation held (the menu and its buttons left out of the widget
// tree's updates, so its torches, candles, smoke and sparkles stand still); the developer keys switched on
// and F5 pressed, which reloads every resource while the menu waits. Notes how the reload ended ("reload:
// <its last step>") and how many pixels of the whole frame differ from the one before the reload ("menu
// after the reload: pixels differing N"; the reload's box is drawn over the screen and taken away again),
// then lets the menu move on and closes.
std::vector<Support::GameScriptStep> ReloadScript() {
  constexpr int kF5Key = 116;
  const auto HoldMenu = [](Support::ScriptedGameApp& a, bool isHeld) {
    int& aRemoved = a.mMainMenu->mFlagsMod.mRemoveFlags;
    aRemoved = isHeld ? aRemoved | Fayn::WIDGET_FLAG_UPDATE : aRemoved & ~Fayn::WIDGET_FLAG_UPDATE;
  };
  std::vector<Support::GameScriptStep> aSteps = Support::MenuSettledSteps();
  aSteps.push_back({"hold the menu's animation", [](Support::ScriptedGameApp&) { return true; },
                    [HoldMenu](Support::ScriptedGameApp& a) { HoldMenu(a, true); }, 2});
  aSteps.push_back({"reload every resource", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) {
                      a.mSavedFrame = a.CaptureFrame();
                      DevKeysThen(a, kF5Key);
                    },
                    2});
  aSteps.push_back(
      {"see the menu after the reload",
       [](Support::ScriptedGameApp& a) { return !a.mReloadRunning && !a.mReloadStatus.Get().mState.empty(); },
       [HoldMenu](Support::ScriptedGameApp& a) {
         Support::ScriptedGameApp::Note("reload: " + a.mReloadStatus.Get().mState);
         const long aDiffering = Support::ScriptedGameApp::DifferingPixels(a.mSavedFrame, a.CaptureFrame());
         Support::ScriptedGameApp::Note("menu after the reload: " +
                                        (aDiffering < 0 ? std::string("frames: none")
                                                        : "pixels differing " + std::to_string(aDiffering)));
         HoldMenu(a, false);
       },
       0});
  aSteps.push_back({"close", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) { a.Close(); }, 10});
  return aSteps;
}

// "jungle10" of "boss-road-home" continued and won by the bot, up to the bamboo.
std::vector<Support::GameScriptStep> WonLevelSteps() {
  std::vector<Support::GameScriptStep> aSteps = Support::ContinueAdventureSteps();
  aSteps.push_back({"see jungle10",
                    [](Support::ScriptedGameApp& a) { return Support::LevelInPlay(a) == "jungle10"; },
                    [](Support::ScriptedGameApp&) {}, 0});
  Support::WinAndContinueSteps(aSteps, "jungle10");
  return aSteps;
}

// The bamboo's stalks more than half way down over the won level (their veil darkens as they slide), the
// frog leaping out above them.
std::vector<Support::GameScriptStep> TransitionShotScript() {
  constexpr float kHalfShut = 150;
  std::vector<Support::GameScriptStep> aSteps = WonLevelSteps();
  aSteps.pop_back();  // the statistics' continue
  aSteps.push_back(EndStep(
      "end with the bamboo closing",
      [](Support::ScriptedGameApp& a) {
        const Fayn::LevelTransition* aBamboo = a.mBoard != nullptr ? a.mBoard->mLevelTransition : nullptr;
        return aBamboo != nullptr && aBamboo->GetState() == 0 && aBamboo->mFadeAlpha >= kHalfShut;
      },
      0));
  return aSteps;
}

// The won level's statistics screen with its continue button.
std::vector<Support::GameScriptStep> StatsShotScript() {
  std::vector<Support::GameScriptStep> aSteps = WonLevelSteps();
  aSteps.back().mName = "end on the statistics";
  aSteps.back().mDo = [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); };
  return aSteps;
}

// The postcard of "checkpoint-home"'s level, zoomed in.
std::vector<Support::GameScriptStep> CheckpointShotScript() {
  std::vector<Support::GameScriptStep> aSteps = Support::ContinueAdventureSteps();
  aSteps.push_back(EndStep(
      "end on the postcard",
      [](Support::ScriptedGameApp& a) {
        const Fayn::Board* aBoard = a.mBoard;
        return aBoard != nullptr && aBoard->mCheckpoint != nullptr && !aBoard->mCheckpoint->mRestartMode &&
               aBoard->mCheckpoint->mFadeDir == 0;
      },
      30));
  return aSteps;
}

// "last-life-home"'s level left alone (but for the shots its tips ask for) until the chain reaches its
// hole with the last life: the restart card, zoomed in.
std::vector<Support::GameScriptStep> GameOverShotScript() {
  // Left alone, the chain reaches its hole in a minute or two; five are allowed.
  constexpr int kIdleUpdates = 30000;
  auto aTaker = std::make_shared<Support::TipShotTaker>();
  std::vector<Support::GameScriptStep> aSteps = Support::ContinueAdventureSteps();
  aSteps.push_back({"see jungle7",
                    [](Support::ScriptedGameApp& a) { return Support::LevelInPlay(a) == "jungle7"; },
                    [](Support::ScriptedGameApp& a) {
                      Support::ScriptedGameApp::Note("jungle7: " + Support::ScoreAndLives(a));
                    },
                    0});
  aSteps.push_back({"see the restart card",
                    [](Support::ScriptedGameApp& a) {
                      const Fayn::Board* aBoard = a.mBoard;
                      return aBoard != nullptr && aBoard->mCheckpoint != nullptr &&
                             aBoard->mCheckpoint->mRestartMode && aBoard->mCheckpoint->mFadeDir == 0;
                    },
                    [](Support::ScriptedGameApp&) {}, 0,
                    [aTaker](Support::ScriptedGameApp& a) { aTaker->Act(a); }, kIdleUpdates});
  aSteps.push_back(EndStep(
      "end on the restart card", [](Support::ScriptedGameApp&) { return true; }, 30));
  return aSteps;
}

// "level-home"'s level left alone (but for the shots its tips ask for) until a chain reaches its hole:
// the skull risen over the frog, held just after its jaw has snapped shut.
std::vector<Support::GameScriptStep> SkullShotScript() {
  constexpr int kIdleUpdates = 30000;
  auto aTaker = std::make_shared<Support::TipShotTaker>();
  std::vector<Support::GameScriptStep> aSteps = Support::ContinueAdventureSteps();
  aSteps.push_back({"see the level in play",
                    [](Support::ScriptedGameApp& a) { return Support::LevelInPlay(a) == kLevelShotLevel; },
                    [](Support::ScriptedGameApp&) {}, 0});
  aSteps.push_back({"end with the skull's jaw shut over the frog",
                    [](Support::ScriptedGameApp& a) {
                      const Fayn::DeathSkull* aSkull = a.mBoard != nullptr ? a.mBoard->mDeathSkull : nullptr;
                      return aSkull != nullptr && aSkull->mReturning && aSkull->mDelay >= 20;
                    },
                    [](Support::ScriptedGameApp& a) { a.EndWithoutClose(); }, 0,
                    [aTaker](Support::ScriptedGameApp& a) { aTaker->Act(a); }, kIdleUpdates});
  return aSteps;
}

// A ball burst of "level-home"'s level in flight, about ten updates after its match, where nothing else on
// the board has its colour within kBurstClearance px: no ball of a chain, no shot in flight and not the
// frog, which holds balls of every colour. Only blue, yellow and purple bursts are shown: elsewhere on
// this level red is the ground, green the frog and white the balls' highlights. Noted "burst colour C at
// X Y" (C the ball colour: 0 blue, 1 yellow, 4 purple; X, Y in the board's drawing), which the
// screenshot's check reads.
constexpr float kBurstClearance = 110;
// How far from the frog's centre the balls it holds reach.
constexpr float kFrogHolds = 60;

struct BurstSeen {
  int mColour = -1;
  float mX = 0;
  float mY = 0;
  const Fayn::BallExplosion* mExplosion = nullptr;  // the board's, while it lives
};

bool ColourNear(Support::ScriptedGameApp& a, int theColour, float theX, float theY) {
  const Fayn::Board& aBoard = *a.mBoard;
  const auto isNear = [&](const Fayn::Ball& theBall) {
    // A ball bursting is not drawn.
    const bool isDrawn = !theBall.GetIsExploding() || theBall.mDrawWhileExploding;
    return isDrawn && theBall.GetColorType() == theColour &&
           std::hypot(a.ScaleNum(theBall.GetX()) - theX, a.ScaleNum(theBall.GetY()) - theY) < kBurstClearance;
  };
  for (int i = 0; i < aBoard.mLevel->mNumCurves; ++i)
    for (const Fayn::Ball* aBall : aBoard.mLevel->mCurveMgr[i]->mBallList)
      if (isNear(*aBall)) return true;
  for (const Fayn::Bullet* aBullet : aBoard.mBullets)
    if (isNear(*aBullet)) return true;
  const Fayn::Gun* aGun = aBoard.GetGun();
  return aGun != nullptr &&
         std::hypot(a.ScaleNum(float(aGun->GetCenterX())) - theX,
                    a.ScaleNum(float(aGun->GetCenterY())) - theY) < kBurstClearance + kFrogHolds;
}

// The burst to show, if one is in flight now theFramesIn frames after its match (0.3 frames an update).
BurstSeen BurstToShow(Support::ScriptedGameApp& a, float theFramesIn = 3) {
  if (Support::LevelInPlay(a) != kLevelShotLevel) return {};
  for (Fayn::BallExplosion* anExplosion : a.mBoard->mBallExplosions) {
    Fayn::PIEffect* anEffect = anExplosion->mEffect;
    if (anEffect == nullptr || anEffect->mFrameNum < theFramesIn || anEffect->mFrameNum > theFramesIn + 0.5f)
      continue;
    BurstSeen aBurst;
    for (int aLayer = 1; aLayer <= 6; ++aLayer) {
      const Fayn::PILayer* aFound = anEffect->GetLayer(aLayer);
      if (aFound != nullptr && aFound->mVisible) aBurst.mColour = 6 - aLayer;
    }
    // Blue, yellow and purple: the volcano's ground is red, the frog and its lily pad green.
    constexpr int kBlue = 0, kYellow = 1, kPurple = 4;
    if (aBurst.mColour != kBlue && aBurst.mColour != kYellow && aBurst.mColour != kPurple) continue;
    // Where its fragments are: the mean of their places in the board's drawing.
    double aSumX = 0, aSumY = 0;
    int aCount = 0;
    for (Fayn::PILayer& aLayer : anEffect->mLayerVector) {
      if (!aLayer.mVisible) continue;
      for (Fayn::PIEmitterInstance& anEmitter : aLayer.mEmitterInstanceVector) {
        for (Fayn::PIParticleInstance* r = anEmitter.mParticleGroup.mHead; r != nullptr; r = r->mNext) {
          const Fayn::FaynTransform2D aPlace = anEffect->mDrawTransform * r->mTransform.GetMatrix();
          aSumX += aPlace.m[0][2];
          aSumY += aPlace.m[1][2];
          ++aCount;
        }
      }
    }
    constexpr int kLeastFragments = 20;
    if (aCount < kLeastFragments) continue;
    aBurst.mX = float(aSumX / aCount);
    aBurst.mY = float(aSumY / aCount);
    aBurst.mExplosion = anExplosion;
    if (!ColourNear(a, aBurst.mColour, aBurst.mX, aBurst.mY)) return aBurst;
  }
  return {};
}

// Notes "burst colour C at X Y", which the screenshot's check reads.
void NoteBurst(const BurstSeen& theBurst) {
  Support::ScriptedGameApp::Note("burst colour " + std::to_string(theBurst.mColour) + " at " +
                                 std::to_string(int(std::lround(theBurst.mX))) + " " +
                                 std::to_string(int(std::lround(theBurst.mY))));
}

// The level of "level-home" in play, played by the bot until a burst can be shown on its own.
std::vector<Support::GameScriptStep> ExplosionShotScript() {
  constexpr int kPlayUpdates = 30000;
  auto aBot = std::make_shared<Support::QueuedBot>();
  std::vector<Support::GameScriptStep> aSteps = LevelShotScript();
  aSteps.pop_back();
  aSteps.push_back({"end with a burst in flight",
                    [](Support::ScriptedGameApp& a) { return BurstToShow(a).mColour >= 0; },
                    [](Support::ScriptedGameApp& a) {
                      NoteBurst(BurstToShow(a));
                      a.EndWithoutClose();
                    },
                    0, [aBot](Support::ScriptedGameApp& a) { aBot->Act(a); }, kPlayUpdates});
  return aSteps;
}

// The colours of a burst's fragments (0xRRGGBB) by ball colour: blue, yellow, red, green, purple.
constexpr uint32_t kFragmentColours[] = {0x2060F0, 0xF0D020, 0xE02020, 0x20C040, 0xA030D0};

// What a burst draws within theRadius px of (theX, theY), read from the frame drawn with it and the same
// update drawn without it, in per mille of that disc: where it changes the frame, and of those pixels
// where it brings the colour closer to its own fragments' colour than to any other ball colour's, or to
// another's. What the level draws there itself (its wisps, its fog over the track, the heads-up display's
// gold) is alike in both frames, whatever its colour. -1 throughout when a frame is missing.
struct BurstDrawing {
  int mDrawn = -1;
  int mOwnColour = -1;
  int mOtherColour = -1;
};
BurstDrawing DrawnByBurst(Support::ScriptedGameApp& a, const std::vector<uint32_t>& theWith,
                          const std::vector<uint32_t>& theWithout, int theColour, float theX, float theY,
                          float theRadius) {
  if (theWith.empty() || theWith.size() != theWithout.size() || theColour < 0 ||
      theColour >= int(std::size(kFragmentColours)))
    return {};
  // How far a pixel must come towards a colour (in RGB steps) to count as brought towards it.
  constexpr float kLeastGain = 8;
  const auto Distance = [](uint32_t theA, uint32_t theB) {
    float aSum = 0;
    for (const int aShift : {16, 8, 0}) {
      const float d = float(int((theA >> aShift) & 0xFF) - int((theB >> aShift) & 0xFF));
      aSum += d * d;
    }
    return std::sqrt(aSum);
  };
  long anArea = 0, aDrawn = 0, anOwn = 0, anOther = 0;
  for (int y = std::max(0, int(theY - theRadius)); y <= std::min(a.mHeight - 1, int(theY + theRadius)); ++y) {
    for (int x = std::max(0, int(theX - theRadius)); x <= std::min(a.mWidth - 1, int(theX + theRadius));
         ++x) {
      if (std::hypot(float(x) - theX, float(y) - theY) > theRadius) continue;
      ++anArea;
      const size_t anAt = size_t(y) * size_t(a.mWidth) + size_t(x);
      if (theWith[anAt] == theWithout[anAt]) continue;
      ++aDrawn;
      int aNearest = -1;
      float aMostGain = kLeastGain;
      for (int c = 0; c < int(std::size(kFragmentColours)); ++c) {
        const float aGain =
            Distance(theWithout[anAt], kFragmentColours[c]) - Distance(theWith[anAt], kFragmentColours[c]);
        if (aGain > aMostGain) {
          aMostGain = aGain;
          aNearest = c;
        }
      }
      if (aNearest == theColour) ++anOwn;
      if (aNearest >= 0 && aNearest != theColour) ++anOther;
    }
  }
  if (anArea == 0) return {};
  return {int(aDrawn * 1000 / anArea), int(anOwn * 1000 / anArea), int(anOther * 1000 / anArea)};
}

// The frame of this update drawn twice, with the burst and without it (taken off the board's list for the
// second drawing and put back where it was): what differs is what the burst draws. Without the burst on
// the board (null: its effect over and deleted) the two frames are alike. Either frame is empty when none
// could be drawn and read.
std::pair<std::vector<uint32_t>, std::vector<uint32_t>> FramesWithAndWithout(
    Support::ScriptedGameApp& a, const Fayn::BallExplosion* theExplosion) {
  std::pair<std::vector<uint32_t>, std::vector<uint32_t>> aFrames;
  aFrames.first = a.CaptureFrame();
  std::list<Fayn::BallExplosion*>& aList = a.mBoard->mBallExplosions;
  const auto anAt = std::find(aList.begin(), aList.end(), theExplosion);
  if (theExplosion == nullptr || anAt == aList.end()) {
    aFrames.second = a.CaptureFrame();
    return aFrames;
  }
  std::list<Fayn::BallExplosion*> aHeld;
  const auto aNext = std::next(anAt);
  aHeld.splice(aHeld.begin(), aList, anAt);
  aFrames.second = a.CaptureFrame();
  aList.splice(aNext, aHeld);
  return aFrames;
}

struct MatchBurstWatch {
  BurstSeen mBurst;
  float mFramesIn = 0;  // its effect's frame when last seen: a later burst in its place in memory is younger
  int mUpdates = -1;    // since the match; -1 while the bot plays
  BurstDrawing mSeen;
  int mPixelsGone = -1;
  bool mDone = false;
};

// "level-home"'s level played by the bot until a burst flies clear of its colour (as the explosion's
// picture has it) away from the level's fog. Each frame read is drawn twice, with the burst and without it:
// 10 updates after the match, what the burst draws in the disc of kMatchReach px about it and in which
// colour; 150 updates after it, when it is over, how many pixels of the whole frame it still draws. At the
// burst the bot stops and the pointer (the aim cursor, of the loaded ball's colour) goes to the far corner.
std::vector<Support::GameScriptStep> MatchBurstScript() {
  constexpr int kPlayUpdates = 30000;
  constexpr float kMatchReach = 80;
  // Seen 8 updates after the match, 2.4 frames in, so the pointer is gone by the 10th.
  constexpr float kSeenFramesIn = 2.4f;
  constexpr int kSeenAt = 8;
  constexpr int kBurstSeenAt = 10;
  constexpr int kBurstGoneAt = 150;
  // The level's fog lies along the screen's edges, 50 px deep, and washes out what is drawn under it: a
  // burst nearer an edge than that and a margin shows no colour to read.
  constexpr float kFogDepth = 60;
  auto aBot = std::make_shared<Support::QueuedBot>();
  auto aWatch = std::make_shared<MatchBurstWatch>();
  const auto aWatchBurst = [aBot, aWatch](Support::ScriptedGameApp& a) {
    MatchBurstWatch& w = *aWatch;
    if (w.mUpdates < 0) {
      w.mBurst = BurstToShow(a, kSeenFramesIn);
      if (w.mBurst.mColour < 0 || std::min({w.mBurst.mX, w.mBurst.mY, float(a.mWidth) - w.mBurst.mX,
                                            float(a.mHeight) - w.mBurst.mY}) < kFogDepth) {
        aBot->Act(a);
        return;
      }
      w.mUpdates = kSeenAt;
      w.mFramesIn = w.mBurst.mExplosion->mEffect->mFrameNum;
      a.PointAt(w.mBurst.mX < a.mWidth / 2 ? a.mWidth - 1 : 0,
                w.mBurst.mY < a.mHeight / 2 ? a.mHeight - 1 : 0);
      return;
    }
    ++w.mUpdates;
    // Followed each update: once the board has let go of it, it is gone for good.
    const std::list<Fayn::BallExplosion*>& aList = a.mBoard->mBallExplosions;
    if (std::find(aList.begin(), aList.end(), w.mBurst.mExplosion) == aList.end() ||
        w.mBurst.mExplosion->mEffect == nullptr || w.mBurst.mExplosion->mEffect->mFrameNum < w.mFramesIn)
      w.mBurst.mExplosion = nullptr;
    if (w.mBurst.mExplosion != nullptr) w.mFramesIn = w.mBurst.mExplosion->mEffect->mFrameNum;
    if (w.mUpdates == kBurstSeenAt) {
      const auto [aWith, aWithout] = FramesWithAndWithout(a, w.mBurst.mExplosion);
      w.mSeen = DrawnByBurst(a, aWith, aWithout, w.mBurst.mColour, w.mBurst.mX, w.mBurst.mY, kMatchReach);
    }
    if (w.mUpdates < kBurstGoneAt) return;
    const auto [aWith, aWithout] = FramesWithAndWithout(a, w.mBurst.mExplosion);
    w.mPixelsGone = int(Support::ScriptedGameApp::DifferingPixels(aWith, aWithout));
    w.mDone = true;
  };
  std::vector<Support::GameScriptStep> aSteps = LevelShotScript();
  aSteps.pop_back();
  aSteps.push_back({"see a burst come and go", [aWatch](Support::ScriptedGameApp&) { return aWatch->mDone; },
                    [aWatch](Support::ScriptedGameApp&) {
                      NoteBurst(aWatch->mBurst);
                      const BurstDrawing& aSeen = aWatch->mSeen;
                      const int aGone = aWatch->mPixelsGone;
                      Support::ScriptedGameApp::Note(
                          "burst " + std::to_string(kBurstSeenAt) + " updates after the match: " +
                          (aSeen.mDrawn < 0 ? std::string("frames: none")
                                            : std::to_string(aSeen.mDrawn) + " per mille drawn, " +
                                                  std::to_string(aSeen.mOwnColour) + " towards its colour, " +
                                                  std::to_string(aSeen.mOtherColour) + " towards another"));
                      Support::ScriptedGameApp::Note("burst " + std::to_string(kBurstGoneAt) +
                                                     " updates after the match: " +
                                                     (aGone < 0 ? std::string("frames: none")
                                                                : std::to_string(aGone) + " pixels drawn"));
                    },
                    0, aWatchBurst, kPlayUpdates});
  aSteps.push_back({"close", [](Support::ScriptedGameApp&) { return true; },
                    [](Support::ScriptedGameApp& a) { a.Close(); }});
  return aSteps;
}

// "level-home"'s level once it rolls, every ball of its first chain given the bomb power by a call, then
// played by the bot until one of them explodes: held 8 updates into the burst.
std::vector<Support::GameScriptStep> PowerBurstShotScript() {
  auto aBot = std::make_shared<Support::QueuedBot>();
  std::vector<Support::GameScriptStep> aSteps = Support::ContinueAdventureSteps();
  aSteps.push_back({"give the first chain bombs",
                    [](Support::ScriptedGameApp& a) {
                      return Support::LevelInPlay(a) == kLevelShotLevel && a.mBoard->mLevel != nullptr &&
                             a.mBoard->mLevel->mNumCurves > 0 &&
                             a.mBoard->mLevel->mCurveMgr[0]->mBallList.size() >= 10;
                    },
                    [](Support::ScriptedGameApp& a) {
                      for (Fayn::Ball* aBall : a.mBoard->mLevel->mCurveMgr[0]->mBallList)
                        aBall->SetPowerType(Fayn::PowerType_Bomb, false);
                    },
                    0});
  aSteps.push_back(
      {"fire until a bomb bursts",
       // A bomb's burst (kind 0): another chain's power ball may burst first, without the explosion.
       [](Support::ScriptedGameApp& a) {
         if (a.mBoard == nullptr) return false;
         for (const Fayn::PowerEffect* anEffect : a.mBoard->mPowerEffects)
           if (anEffect->GetType() == 0) return true;
         return false;
       },
       [](Support::ScriptedGameApp&) {}, 0, [aBot](Support::ScriptedGameApp& a) { aBot->Act(a); }, 30000});
  aSteps.push_back(EndStep(
      "end 8 updates into the burst", [](Support::ScriptedGameApp&) { return true; }, 8));
  return aSteps;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string aScenario = argc > 1 ? argv[1] : "";
  std::vector<Support::GameScriptStep> aSteps;
  if (aScenario == "first-start") {
    aSteps = Support::FirstStartScript("Tester");
  } else if (aScenario == "returning") {
    aSteps = ReturningScript();
  } else if (aScenario == "options-to-menu") {
    aSteps = OptionsToMenuScript();
  } else if (aScenario == "adventure-win") {
    aSteps = Support::AdventureWinScript("Tester");
  } else if (aScenario == "adventure-loss") {
    aSteps = Support::AdventureLossScript();
  } else if (aScenario == "damaged-files") {
    aSteps = DamagedFilesScript();
  } else if (aScenario == "shot-main-menu") {
    aSteps = MenuShotScript();
  } else if (aScenario == "shot-level") {
    aSteps = LevelShotScript();
  } else if (aScenario == "shot-fps") {
    aSteps = FrameRateShotScript();
  } else if (aScenario == "dev-keys") {
    aSteps = DevKeysScript();
  } else if (aScenario == "full-screen") {
    aSteps = FullScreenScript();
  } else if (aScenario == "console-level") {
    aSteps = ConsoleLevelScript();
  } else if (aScenario == "shot-console") {
    aSteps = ConsoleShotScript();
  } else if (aScenario == "reload") {
    aSteps = ReloadScript();
  } else if (aScenario == "boss-road") {
    aSteps = Support::BossRoadScript();
  } else if (aScenario == "shot-boss-intro") {
    aSteps = BossIntroShotScript();
  } else if (aScenario == "boss-road-home") {
    return WriteAdventureHome("jungle10");
  } else if (aScenario == "boss1-home") {
    return WriteAdventureHome("boss1", 0, true);
  } else if (aScenario == "shot-boss-death") {
    aSteps = BossDeathShotScript();
  } else if (aScenario == "boss1") {
    aSteps = TigerWinScript();
  } else if (aScenario == "boss6part3-home") {
    return WriteAdventureHome("boss6part3");
  } else if (aScenario == "boss6-stonehead") {
    aSteps = StoneHeadWinScript();
  } else if (aScenario == "shot-boss-stonehead") {
    aSteps = StoneHeadShotScript();
  } else if (aScenario == "shot-boss-volcano") {
    aSteps = VolcanoShotScript();
  } else if (aScenario == "boss6part2-home") {
    return WriteAdventureHome("boss6part2");
  } else if (aScenario == "boss6-lame") {
    aSteps = LameWinScript();
  } else if (aScenario == "shot-boss-lame") {
    aSteps = LameShotScript();
  } else if (aScenario == "shot-fake-credits") {
    aSteps = FakeCreditsShotScript();
  } else if (aScenario == "boss6part4-home") {
    return WriteAdventureHome("boss6part4");
  } else if (aScenario == "boss6-darkfrog") {
    aSteps = DarkFrogWinScript();
  } else if (aScenario == "final-zone") {
    aSteps = FinalZoneScript();
  } else if (aScenario == "shot-boss-darkfrog") {
    aSteps = DarkFrogShotScript();
  } else if (aScenario == "shot-adventure-win") {
    aSteps = AdventureWinShotScript();
  } else if (aScenario == "shot-darkfrog-cutscene") {
    aSteps = DarkFrogCutSceneShotScript();
  } else if (aScenario == "shot-boss-tiger") {
    aSteps = TigerFightShotScript();
  } else if (aScenario == "boss5") {
    aSteps = SquidWinScript();
  } else if (aScenario == "boss5-home") {
    return WriteAdventureHome("boss5");
  } else if (aScenario == "shot-boss-squid") {
    aSteps = SquidFightShotScript();
  } else if (aScenario == "shot-boss-squid-ink") {
    aSteps = SquidInkShotScript();
  } else if (aScenario == "boss2") {
    aSteps = DoctorWinScript();
  } else if (aScenario == "boss3") {
    aSteps = SkeletonWinScript();
  } else if (aScenario == "boss2-home") {
    return WriteAdventureHome("boss2", 0, true);
  } else if (aScenario == "boss3-home") {
    return WriteAdventureHome("boss3", 0, true);
  } else if (aScenario == "shot-boss-doctor") {
    aSteps = DoctorShotScript();
  } else if (aScenario == "shot-boss-skeleton") {
    aSteps = SkeletonShotScript();
  } else if (aScenario == "boss4-home") {
    return WriteAdventureHome("boss4");
  } else if (aScenario == "boss4") {
    aSteps = MosquitoWinScript();
  } else if (aScenario == "shot-boss-mosquito") {
    aSteps = MosquitoFightShotScript();
  } else if (aScenario == "level-home") {
    return WriteAdventureHome(kLevelShotLevel);
  } else if (aScenario == "checkpoint-home") {
    return WriteAdventureHome("jungle6");
  } else if (aScenario == "last-life-home") {
    return WriteAdventureHome("jungle7", 1);
  } else if (aScenario == "shot-loading") {
    aSteps = LoadingShotScript();
  } else if (aScenario == "shot-name-dialog") {
    aSteps = NameDialogShotScript();
  } else if (aScenario == "shot-intro") {
    aSteps = IntroShotScript();
  } else if (aScenario == "shot-user-dialog") {
    aSteps = UserDialogShotScript();
  } else if (aScenario == "shot-options") {
    aSteps = OptionsShotScript();
  } else if (aScenario == "shot-help") {
    aSteps = HelpShotScript();
  } else if (aScenario == "shot-map") {
    aSteps = MapShotScript();
  } else if (aScenario == "shot-transition") {
    aSteps = TransitionShotScript();
  } else if (aScenario == "shot-stats") {
    aSteps = StatsShotScript();
  } else if (aScenario == "shot-checkpoint") {
    aSteps = CheckpointShotScript();
  } else if (aScenario == "shot-game-over") {
    aSteps = GameOverShotScript();
  } else if (aScenario == "shot-skull") {
    aSteps = SkullShotScript();
  } else if (aScenario == "shot-explosion") {
    aSteps = ExplosionShotScript();
  } else if (aScenario == "match-burst") {
    aSteps = MatchBurstScript();
  } else if (aScenario == "shot-power-burst") {
    aSteps = PowerBurstShotScript();
  } else if (aScenario == "rooms-home") {
    aSteps = RoomsHomeScript();
  } else if (aScenario == "menu-rooms") {
    aSteps = Support::MenuRoomsScript();
  } else if (aScenario == "shot-credits") {
    aSteps = CreditsShotScript();
  } else if (aScenario == "shot-credits-photos") {
    aSteps = CreditsPhotosShotScript();
  } else if (aScenario == "shot-challenge-level") {
    aSteps = ChallengeLevelShotScript();
  } else if (aScenario == "shot-temple") {
    aSteps = TempleShotScript();
  } else if (aScenario == "shot-challenge") {
    aSteps = ChallengeShotScript();
  } else if (aScenario == "cup-home") {
    aSteps = CupHomeScript();
  } else if (aScenario == "shot-flare") {
    aSteps = FlareShotScript();
  } else {
    std::fprintf(
        stderr,
        "usage: %s "
        "first-start|returning|options-to-menu|adventure-win|adventure-loss|boss-road|boss1|damaged-files|"
        "dev-keys|full-screen|match-burst|console-level|shot-console|reload|"
        "rooms-home|cup-home|menu-rooms|boss-road-home|boss1-home|level-home|checkpoint-home|last-life-home|"
        "shot-loading|shot-name-dialog|shot-intro|shot-main-menu|shot-user-dialog|shot-options|shot-help|"
        "shot-map|shot-level|shot-fps|shot-transition|shot-stats|shot-checkpoint|shot-game-over|shot-skull|"
        "shot-explosion|shot-power-burst|shot-boss-intro|shot-boss-death|shot-boss-tiger|"
        "boss2|boss3|boss2-home|boss3-home|shot-boss-doctor|shot-boss-skeleton|"
        "boss4|boss4-home|shot-boss-mosquito|boss5|boss5-home|shot-boss-squid|shot-boss-squid-ink|"
        "boss6part3-home|boss6-stonehead|shot-boss-stonehead|"
        "shot-boss-volcano|"
        "boss6part2-home|boss6-lame|shot-boss-lame|shot-fake-credits|"
        "boss6part4-home|boss6-darkfrog|shot-boss-darkfrog|shot-adventure-win|shot-darkfrog-cutscene|"
        "final-zone|"
        "shot-credits|shot-credits-photos|shot-temple|shot-challenge|shot-challenge-level|shot-flare "
        "[options]\n",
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
