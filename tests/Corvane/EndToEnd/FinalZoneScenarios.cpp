// The recorder's scenarios of the final zone, each from a player standing at its level (the folders
// "boss6part2-home" to "boss6part4-home"): the chicken-legged tiki and the fake credits, the stone head and
// the volcano, the dark frog and the adventure's end.
//   boss6-lame               the cloaked figure's opening, the tiki hurt once by the bot, a click during its
//                            surrender speech that fires nothing, its flag and run-off, the fake credits to
//                            their end with "boss6part3" started under them, close
//   shot-boss-lame           the tiki throwing at a frog that does not fire, held with its hearts open and an
//                            egg in flight
//   shot-fake-credits        held with GAME OVER and YOU WIN over the rising names
//   boss6-stonehead          the stone head and the volcano beaten, the melt and the dark-frog cut-scene, on
//                            into "boss6part4", close
//   shot-boss-stonehead      held with steam rising, chunks falling and an eye shot in flight
//   shot-boss-volcano        the stone head broken, held with a fireball dropping onto the frog's column
//   shot-darkfrog-cutscene   both beaten, the cut-scene held while the double's portrait speaks its lines
//   boss6-darkfrog           the dark frog beaten, its death texts clicked through, the vortex, the win door
//                            and its tally, its continue button, the credits left by their return button, the
//                            menu, close
//   shot-boss-darkfrog       a lava ball falling well clear of the mouth, its trail behind it; the frog's
//                            place noted as "dark frog at X Y"
//   shot-adventure-win       the win door up, its tally counted, the continue button in
//   final-zone               from "boss6part2-home" in one run: the steps of boss6-lame to the end of the
//   fake
//                            credits, of boss6-stonehead from the fight, of boss6-darkfrog from the fight,
//                            the credits held to their end before their return button, the menu, close
#include "Corvane/App/UserProfile.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossDarkFrog.h"
#include "Corvane/Bosses/BossLame.h"
#include "Corvane/Bosses/BossStoneHead.h"
#include "Corvane/Bosses/BossVolcano.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "RecorderScenarios.h"
#include "Support/ScriptedGameApp.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Recorder {
namespace {

using namespace Support;

// ---- The stone head and the volcano ----

// The bot fights the stone head until the hit that starts its transformation; the health it broke at is
// noted.
GameScriptStep FightStoneHeadStep(const std::shared_ptr<QueuedBot>& theBot, int theGiveUp) {
  return BotPlaysStep(
      "fight the stone head to 50",
      [](ScriptedGameApp& a) {
        const auto* aHead = dynamic_cast<const Fayn::BossStoneHead*>(BossInPlay(a));
        return aHead != nullptr && aHead->mTransforming;
      },
      [](ScriptedGameApp& a) {
        ScriptedGameApp::Note("the stone head transforms at " + std::to_string(int(BossInPlay(a)->GetHP())));
      },
      theGiveUp, theBot);
}

// How long a step of the stone head's and the volcano's fight may wait.
constexpr int kStoneHeadPlayUpdates = 30000;

// "boss6part3" in play: the bot fights the stone head down to 50, the head shakes, swells and breaks apart,
// the volcano takes over and the bot beats it; its death starts the melt and the dark-frog cut-scene (game
// state 10).
GameScript StoneHeadAndVolcanoBeatenSteps() {
  constexpr int kPlayUpdates = kStoneHeadPlayUpdates;
  auto aBot = std::make_shared<QueuedBot>();
  return {
      FightStoneHeadStep(aBot, kPlayUpdates),
      {"see the volcano take over",
       [](ScriptedGameApp& a) {
         const auto* aVolcano = dynamic_cast<const Fayn::BossVolcano*>(BossInPlay(a));
         return aVolcano != nullptr && !aVolcano->mHeld;
       },
       [](ScriptedGameApp& a) {
         ScriptedGameApp::Note("the volcano takes over at " + std::to_string(int(BossInPlay(a)->GetHP())));
       },
       0,
       {},
       kPlayUpdates},
      BotPlaysStep(
          "beat the volcano",
          [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mGameState == 10; },
          [](ScriptedGameApp&) { ScriptedGameApp::Note("the volcano died"); }, kPlayUpdates, aBot),
  };
}

// "boss6part3" from a player standing there: the stone head and the volcano beaten, the melt and the
// dark-frog cut-scene run on into "boss6part4"; close.
GameScript StoneHeadWinScript() {
  return Steps(IntoLevelSteps("boss6part3"), StoneHeadAndVolcanoBeatenSteps(),
               SeeLevelStep("boss6part4", kStoneHeadPlayUpdates), CloseStep(50));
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
GameScript StoneHeadShotScript() {
  constexpr int kPlayUpdates = 20000;
  auto aBot = std::make_shared<QueuedBot>();
  return HeldFightScript(
      "boss6part3", "end with steam, chunks and an eye shot in flight",
      [](ScriptedGameApp& a) {
        const auto* aHead = dynamic_cast<const Fayn::BossStoneHead*>(BossInPlay(a));
        return aHead != nullptr && !aHead->mTransforming && HasRisingSteamAndChunks(*aHead) &&
               HasEyeShotInFlight(*aHead);
      },
      kPlayUpdates,
      [aBot](ScriptedGameApp& a) {
        const auto* aHead = dynamic_cast<const Fayn::BossStoneHead*>(BossInPlay(a));
        if (aHead != nullptr && HasEyeShotInFlight(*aHead)) aBot->Act(a);
      });
}

// "boss6part3-home"'s stone head fought down to its break, then the volcano left to fire: held once a
// fireball drops onto the frog's column halfway down, the lava boiling behind.
GameScript VolcanoShotScript() {
  constexpr int kPlayUpdates = 30000;
  return Steps(
      IntoLevelSteps("boss6part3"), FightStoneHeadStep(std::make_shared<QueuedBot>(), kPlayUpdates),
      EndStep(
          "end with a fireball dropping",
          [](ScriptedGameApp& a) {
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
}

// ---- The final zone's chicken-legged tiki and the fake credits ----

// The tiki of the level in play; null for another boss or none.
const Fayn::BossLame* LameInPlay(const ScriptedGameApp& a) {
  return dynamic_cast<const Fayn::BossLame*>(BossInPlay(a));
}

// The adventure continued from the save into "boss6part2", then its opening: the cloaked figure descends,
// speaks, claps and bursts into the tiki, which the level then shows in play.
GameScript IntoLameSteps(int theGiveUp) {
  return Steps(IntoLevelSteps("boss6part2"),
               GameScriptStep(
                   "see the tiki",
                   [](ScriptedGameApp& a) {
                     return LameInPlay(a) != nullptr && a.mBoard->mLevel->mShowBoss &&
                            a.mBoard->mGameState == 1;
                   },
                   [](ScriptedGameApp&) { ScriptedGameApp::Note("the cloaked figure burst into the tiki"); },
                   0, {}, theGiveUp));
}

// The bot shoots until a ball hurts the tiki and its surrender starts; the health it gave up at is noted,
// with what the wound held.
GameScriptStep HurtLameStep(int theGiveUp) {
  return BotPlaysStep(
      "hurt the tiki",
      [](ScriptedGameApp& a) {
        const Fayn::BossLame* aLame = LameInPlay(a);
        return aLame != nullptr && aLame->mSurrenderState == 0;
      },
      [](ScriptedGameApp& a) {
        const Fayn::BossLame* aLame = LameInPlay(a);
        ScriptedGameApp::Note("the tiki gives up at " + std::to_string(int(aLame->GetHP())) +
                              (a.mBoard->mPlayHeld ? ", play held" : "") +
                              (a.mBoard->mContinueOnLoad ? ", the next level saved" : ""));
      },
      theGiveUp);
}

// How long a step of the tiki's fight and the fake credits may wait.
constexpr int kLamePlayUpdates = 20000;

// The tiki in play after its opening: the bot's first ball that hurts it starts its surrender; a click
// while its speech shows fires nothing; the flag waves, the tiki runs off and dies into the fake credits
// (game state 8), which start "boss6part3" under them once the idol has spoken (its boss placed where the
// idol stood) and end over it.
GameScript LameBeatenSteps() {
  constexpr int kPlayUpdates = kLamePlayUpdates;
  GameScript aSteps;
  aSteps.push_back(HurtLameStep(kPlayUpdates));
  // Once the hurting ball is gone, a click at the tiki while it speaks.
  auto aShotsBefore = std::make_shared<int>(0);
  aSteps.push_back({"click during the speech",
                    [](ScriptedGameApp& a) {
                      const Fayn::BossLame* aLame = LameInPlay(a);
                      return aLame != nullptr && aLame->mSurrenderTimer > 300 && a.mBoard->mBullets.empty();
                    },
                    [aShotsBefore](ScriptedGameApp& a) {
                      *aShotsBefore = a.mBoard->mLevelStats.mNumShotsFired;
                      const Fayn::BossLame* aLame = LameInPlay(a);
                      a.ClickOnBoard(int(aLame->mX), int(aLame->mY), false);
                    },
                    10});
  aSteps.push_back({"see the flag",
                    [](ScriptedGameApp& a) {
                      const Fayn::BossLame* aLame = LameInPlay(a);
                      return aLame != nullptr && aLame->mSurrenderState == 1;
                    },
                    [aShotsBefore](ScriptedGameApp& a) {
                      ScriptedGameApp::Note(
                          "shots fired during the speech: " +
                          std::to_string(a.mBoard->mLevelStats.mNumShotsFired - *aShotsBefore));
                    },
                    30,
                    {},
                    kPlayUpdates});
  aSteps.push_back({"see the credits",
                    [](ScriptedGameApp& a) {
                      return a.mBoard != nullptr && a.mBoard->mGameState == 8 &&
                             a.mBoard->mFakeCredits != nullptr;
                    },
                    [](ScriptedGameApp& a) {
                      const Fayn::Boss* aBoss = BossInPlay(a);
                      ScriptedGameApp::Note("the tiki ran off with " +
                                            std::to_string(aBoss != nullptr ? int(aBoss->GetHP()) : -1) +
                                            " hit points into the credits");
                    },
                    0,
                    {},
                    kPlayUpdates});
  aSteps.push_back({"see boss6part3 under the credits",
                    [](ScriptedGameApp& a) {
                      return a.mBoard != nullptr && a.mBoard->mFakeCredits != nullptr &&
                             a.mBoard->mLevel != nullptr && a.mBoard->mLevel->mId == "boss6part3";
                    },
                    [](ScriptedGameApp& a) {
                      const Fayn::Boss* aBoss = BossInPlay(a);
                      const Fayn::FakeCredits* aCredits = a.mBoard->mFakeCredits;
                      ScriptedGameApp::Note(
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
                    [](ScriptedGameApp& a) {
                      return a.mBoard != nullptr && a.mBoard->mFakeCredits == nullptr &&
                             LevelInPlay(a) == "boss6part3";
                    },
                    [](ScriptedGameApp& a) {
                      ScriptedGameApp::Note(std::string("after the credits: ") +
                                            (a.mBoard->mContinueOnLoad ? "the next level saved" : "in play"));
                    },
                    0,
                    {},
                    kPlayUpdates});
  return aSteps;
}

// "boss6part2" from a player standing there: the opening, the tiki beaten into the fake credits, which end
// over "boss6part3"; close.
GameScript LameWinScript() {
  return Steps(IntoLameSteps(kLamePlayUpdates), LameBeatenSteps(), CloseStep(50));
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
GameScript LameShotScript() {
  constexpr int kPlayUpdates = 12000;
  // Each change of the hearts shown is noted, with whether the chains had rolled out.
  auto aHearts = std::make_shared<int>(-2);
  GameScriptStep anEnd = EndStep(
      "end with an egg in flight",
      [](ScriptedGameApp& a) {
        const Fayn::BossLame* aLame = LameInPlay(a);
        const Fayn::Gun* aFrog = a.mBoard != nullptr ? a.mBoard->mGun : nullptr;
        return aLame != nullptr && aFrog != nullptr && aLame->mHeartsShown >= 5 &&
               HasEggInFlight(*aLame, float(aFrog->GetCenterY()) - 90);
      },
      0, kPlayUpdates);
  anEnd.mMeanwhile = [aHearts](ScriptedGameApp& a) {
    const Fayn::BossLame* aLame = LameInPlay(a);
    if (aLame == nullptr || aLame->mHeartsShown == *aHearts) return;
    *aHearts = aLame->mHeartsShown;
    ScriptedGameApp::Note("hearts " + std::to_string(*aHearts) + " at " +
                          std::to_string(a.mBoard->mStateCount) +
                          (a.mBoard->mLevel->AllCurvesAtRolloutPoint() ? ", rolled out" : ""));
  };
  return Steps(IntoLameSteps(kPlayUpdates), std::move(anEnd));
}

// "boss6part2-home"'s tiki hurt by the bot, then its surrender and the credits until GAME OVER and YOU WIN
// have fallen into place over the names rising a while.
GameScript FakeCreditsShotScript() {
  constexpr int kPlayUpdates = 20000;
  return Steps(
      IntoLameSteps(kPlayUpdates), HurtLameStep(kPlayUpdates),
      EndStep(
          "end with the headers over the rising names",
          [](ScriptedGameApp& a) {
            const Fayn::FakeCredits* aCredits = a.mBoard != nullptr ? a.mBoard->mFakeCredits : nullptr;
            return aCredits != nullptr && aCredits->mStage == 5 && aCredits->mCreditTexts[0].mY < 160;
          },
          0, kPlayUpdates));
}

// ---- The dark frog and the adventure's end ----

// The dark frog of "boss6part4-home"'s level; null before it is in play.
const Fayn::BossDarkFrog* DarkFrogInPlay(const ScriptedGameApp& a) {
  return dynamic_cast<const Fayn::BossDarkFrog*>(BossInPlay(a));
}

// The bot fights the dark frog until it dies (game state 4), from its first lava ball thrown on. That
// throw and the first ball to hit the frog are noted as they come.
GameScriptStep BeatDarkFrogStep(int theGiveUp) {
  auto aBot = std::make_shared<QueuedBot>();
  auto aSeen = std::make_shared<std::pair<bool, bool>>(false, false);
  return {"beat the dark frog",
          [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mGameState == 4; },
          [](ScriptedGameApp&) { ScriptedGameApp::Note("the dark frog died"); },
          0,
          [aBot, aSeen](ScriptedGameApp& a) {
            if (const Fayn::BossDarkFrog* aFrog = DarkFrogInPlay(a)) {
              for (const Fayn::DarkFrogBulletFX& aBall : aFrog->mBulletFX) {
                if (!aSeen->first) ScriptedGameApp::Note("a lava ball thrown");
                aSeen->first = true;
                if (aBall.mExploding && !aSeen->second) ScriptedGameApp::Note("a lava ball hit the frog");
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
GameScript DarkFrogBeatenSteps() {
  constexpr int kPlayUpdates = 30000;
  return {
      BeatDarkFrogStep(kPlayUpdates),
      ClickThroughDeathTextsStep(),
      WaitStep("see the vortex",
               [](ScriptedGameApp& a) {
                 return a.mBoard != nullptr && a.mBoard->mBossDeathClicked && a.mBoard->mVortexAlpha > 0;
               }),
      // The door slides up once the vortex has filled the screen and the win screen faded in; its continue
      // button then fades in and is made.
      {"see the win door open",
       [](ScriptedGameApp& a) {
         return a.mBoard != nullptr && a.mBoard->mBossDeathButton != nullptr &&
                a.mBoard->mBossDeathButton->mVisible;
       },
       [](ScriptedGameApp& a) {
         ScriptedGameApp::Note("win screen: score " + std::to_string(a.mBoard->mAdvWinScore) + " lives " +
                               std::to_string(a.mBoard->mAdvWinLives));
       },
       0},
  };
}

// The adventure continued into "boss6part4", the dark frog beaten, up to the win door.
GameScript DarkFrogDeathSteps() { return Steps(IntoLevelSteps("boss6part4"), DarkFrogBeatenSteps()); }

// The win door's continue button clicked as soon as it is in (a real click: the program replays it; the
// picture "adventure-win" waits for the tally), and the credits it opens.
GameScript WinDoorToCreditsSteps() {
  return {
      {"click the win door's continue button", &Always,
       [](ScriptedGameApp& a) {
         ScriptedGameApp::Note("win tally: " + std::to_string(a.mBoard->mAdvWinBonus));
         a.ClickOn(a.mBoard->mBossDeathButton);
       },
       10},
      {"see the credits", [](ScriptedGameApp& a) { return a.mCredits != nullptr; },
       [](ScriptedGameApp& a) {
         ScriptedGameApp::Note(std::string("adventure completed: ") +
                               (a.mProfile != nullptr && a.mProfile->mAdvCompleted ? "yes" : "no"));
       },
       0},
  };
}

// The credits left by their return button once it is in, the menu of a game ended, close.
GameScript CreditsToMenuSteps() {
  return {
      {"click the credits' return button",
       [](ScriptedGameApp& a) { return CreditsReturnButton(a) != nullptr; },
       [](ScriptedGameApp& a) { a.ClickOn(CreditsReturnButton(a)); }, 50},
      {"see the menu after the credits",
       [](ScriptedGameApp& a) { return a.mBoard == nullptr && MenuTakesPresses(a); },
       [](ScriptedGameApp& a) { ScriptedGameApp::Note("menu after the credits: " + a.CurrentPlayer()); }, 0},
      CloseStep(30),
  };
}

// "boss6part4" from a player standing there: the dark frog beaten by the bot, its death texts clicked
// through, the vortex, the win door, its continue button, the credits left by their return button once it
// is in (the menu's room and "final-zone" hold them to their end), the menu, close.
GameScript DarkFrogWinScript() {
  return Steps(DarkFrogDeathSteps(), WinDoorToCreditsSteps(), CreditsToMenuSteps());
}

// The final zone in one run, from "boss6part2-home": the tiki's opening, its wound and surrender, the fake
// credits over "boss6part3", the stone head and its break, the volcano, the melt and the dark-frog
// cut-scene into "boss6part4", the dark frog beaten, its death text clicked through, the vortex, the win
// door and its continue button, the credits held to their end, their return button, the menu, close.
GameScript FinalZoneScript() {
  return Steps(IntoLameSteps(kLamePlayUpdates), LameBeatenSteps(), StoneHeadAndVolcanoBeatenSteps(),
               SeeLevelStep("boss6part4", kStoneHeadPlayUpdates), DarkFrogBeatenSteps(),
               WinDoorToCreditsSteps(), CreditsHeldToTheirEndSteps(), CreditsToMenuSteps());
}

// "boss6part4-home"'s dark frog left to throw (a hit would stun it and hold its volley back), held once a
// lava ball thrown from its mouth falls well clear of it with its trail: far enough that the held frame,
// which may come a few updates before the recording's last, still shows the ball out.
GameScript DarkFrogShotScript() {
  constexpr int kPlayUpdates = 20000;
  return Steps(IntoLevelSteps("boss6part4"),
               GameScriptStep(
                   "end with a lava ball in flight",
                   [](ScriptedGameApp& a) {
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
                   [](ScriptedGameApp& a) {
                     const Fayn::BossDarkFrog* aFrog = DarkFrogInPlay(a);
                     ScriptedGameApp::Note("dark frog at " + std::to_string(int(aFrog->mX)) + " " +
                                           std::to_string(int(aFrog->mY)));
                     a.EndWithoutClose();
                   },
                   0, {}, kPlayUpdates));
}

// The adventure's end as the player sees it: the win door up, its tally counted and its continue button in.
GameScript AdventureWinShotScript() {
  return Steps(DarkFrogDeathSteps(), EndAfterStep("end with the tally counted", 420));
}

// "boss6part3-home"'s stone head and volcano beaten by the bot, then the dark-frog cut-scene held while
// its double's portrait speaks, all three lines in.
GameScript DarkFrogCutSceneShotScript() {
  return Steps(IntoLevelSteps("boss6part3"), StoneHeadAndVolcanoBeatenSteps(),
               EndStep(
                   "end with the portrait speaking",
                   [](ScriptedGameApp& a) {
                     const Fayn::DarkFrogSequence* aScene =
                         a.mBoard != nullptr ? a.mBoard->mDarkFrogSequence : nullptr;
                     return aScene != nullptr && aScene->mStage == Fayn::DarkFrogSequence::kDialogue &&
                            aScene->mTexts.size() == 3 && aScene->mTexts.back().mFadingIn &&
                            aScene->mTexts.back().mAlpha >= 200;
                   },
                   0, 30000));
}

}  // namespace

Scenarios FinalZoneScenarios() {
  return {
      {"boss6-lame", &LameWinScript},
      {"shot-boss-lame", &LameShotScript},
      {"shot-fake-credits", &FakeCreditsShotScript},
      {"boss6-stonehead", &StoneHeadWinScript},
      {"shot-boss-stonehead", &StoneHeadShotScript},
      {"shot-boss-volcano", &VolcanoShotScript},
      {"shot-darkfrog-cutscene", &DarkFrogCutSceneShotScript},
      {"boss6-darkfrog", &DarkFrogWinScript},
      {"shot-boss-darkfrog", &DarkFrogShotScript},
      {"shot-adventure-win", &AdventureWinShotScript},
      {"final-zone", &FinalZoneScript},
  };
}

}  // namespace Recorder
