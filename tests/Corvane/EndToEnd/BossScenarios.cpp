// The recorder's scenarios of the bosses of zones 1 to 5: each fight won by the bot on into the next zone,
// from a player at its level who has not beaten the boss, and the pictures of each fight, each from its
// level's folder of kAdventureHomes ("boss1-home" to "boss5-home").
//   boss1               the tiger's entrance, the tiger beaten, its death texts clicked through, zone 2,
//                       close; shot-boss-death: the boss shot dead, held once its death texts and prompt
//                       are in; shot-boss-tiger: the tiger fought, held with a flaming skull in flight and
//                       the hearts partly empty
//   boss2               the doctor's introduction, its shields dropped by their tikis, the doctor beaten,
//                       zone 3, close; shot-boss-doctor: both shields up, a staff raised and glowing, a rune
//                       flying free
//   boss3               a power orb freed from a mini skeleton, its cannon shot, the skeleton beaten, zone 4,
//                       close; shot-boss-skeleton: a head trailing in flight, mini skeletons walking, one
//                       with an orb
//   boss4               the mosquito beaten with bombs, zone 5, close; shot-boss-mosquito: held with a swarm
//                       in flight and crumbs falling
//   boss5               the squid beaten, the pause of its first breached shield noted, zone 6, close;
//                       shot-boss-squid: its first breach and outburst fought through, held with its shield
//                       whole again and a glob in flight at the frog; shot-boss-squid-ink: the same
//                       outburst, then the frog holding its fire until a glob inks it, held with the glob's
//                       cloud in full over the inked frog
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossDoctor.h"
#include "Corvane/Bosses/BossMosquito.h"
#include "Corvane/Bosses/BossSkeleton.h"
#include "Corvane/Bosses/BossSquid.h"
#include "Corvane/Bosses/BossTiger.h"
#include "Corvane/Bosses/MiniSkeleton.h"
#include "Corvane/Bosses/TigerSkull.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "RecorderScenarios.h"
#include "Support/BoardBot.h"
#include "Support/ScriptedGameApp.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Recorder {
namespace {

using namespace Support;

// ---- The tiger, zone 1's boss ----

// "boss1-home"'s boss shot dead by the bot (a minute of play at most), then held once every death text and
// the "(Click to continue)" prompt under the croaking frog are in.
GameScript BossDeathShotScript() {
  constexpr int kPlayUpdates = 12000;
  return Steps(IntoLevelSteps("boss1"),
               BotPlaysStep(
                   "shoot the boss dead",
                   [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mGameState == 4; },
                   [](ScriptedGameApp&) { ScriptedGameApp::Note("the boss died"); }, kPlayUpdates),
               EndStep(
                   "end with the death texts and the prompt",
                   [](ScriptedGameApp& a) {
                     const Fayn::Boss* aBoss = BossInPlay(a);
                     return aBoss != nullptr && !aBoss->mDeathText.empty() &&
                            aBoss->mDeathText.back().mAlpha >= 255;
                   },
                   0));
}

// A zone's boss level from the save: theBoss beaten by the bot (theWatch sees each update of the fight
// first, and the update that ends it, to note what it shows; when it answers true it has acted instead of
// the bot), its death texts clicked through, and on into theNextZone; close.
GameScript ZoneBossWinScript(const std::string& theLevel, const std::string& theBoss, int theNextZone,
                             std::function<bool(ScriptedGameApp&)> theWatch) {
  constexpr int kPlayUpdates = 30000;
  auto aBot = std::make_shared<QueuedBot>();
  const std::string aZone = std::to_string(theNextZone);
  return Steps(IntoLevelSteps(theLevel),
               GameScriptStep(
                   "beat the " + theBoss,
                   [](ScriptedGameApp& a) { return a.mBoard != nullptr && a.mBoard->mGameState == 4; },
                   // The watch sees the last update of the fight too: several bombs going off together can
                   // end it in one update.
                   [theBoss, theWatch](ScriptedGameApp& a) {
                     if (theWatch) theWatch(a);
                     ScriptedGameApp::Note("the " + theBoss + " died");
                   },
                   0,
                   [aBot, theWatch](ScriptedGameApp& a) {
                     if (!theWatch || !theWatch(a)) aBot->Act(a);
                   },
                   kPlayUpdates),
               ClickThroughDeathTextsStep(),
               GameScriptStep(
                   "see zone " + aZone,
                   [theNextZone](ScriptedGameApp& a) {
                     return a.mBoard != nullptr && a.mBoard->mLevel != nullptr &&
                            a.mBoard->mLevel->mZone == theNextZone;
                   },
                   [aZone](ScriptedGameApp& a) {
                     ScriptedGameApp::Note("zone " + aZone + " level: " + LevelInPlay(a));
                   },
                   0),
               CloseStep(50));
}

// "boss1" from a player who has not beaten the tiger: its entrance played through by the bot (each entrance
// state noted as it comes), the tiger shot dead, its death texts clicked through, and on into zone 2; close.
// The tiki that guards the tiger's wall is noted once it has its figure, when a shot hits it and when its
// wall falls.
GameScript TigerWinScript() {
  auto aLastState = std::make_shared<int>(-1);
  auto aTikiNotes = std::make_shared<std::set<std::string>>();
  return ZoneBossWinScript("boss1", "tiger", 2, [aLastState, aTikiNotes](ScriptedGameApp& a) {
    const auto* aTiger = dynamic_cast<const Fayn::BossTiger*>(BossInPlay(a));
    if (aTiger == nullptr) return false;
    if (aTiger->mIntroState != *aLastState) {
      *aLastState = aTiger->mIntroState;
      ScriptedGameApp::Note("entrance state " + std::to_string(*aLastState));
    }
    auto NoteOnce = [&aTikiNotes](const std::string& theNote) {
      if (aTikiNotes->insert(theNote).second) ScriptedGameApp::Note(theNote);
    };
    if (!aTiger->mTikis.empty() && aTiger->mTikis[0].mComposition != nullptr && aTiger->mTikis[0].mAlpha > 0)
      NoteOnce("the tiki shows");
    if (!aTiger->mTikis.empty() && aTiger->mTikis[0].mHit) NoteOnce("the tiki is hit");
    if (!aTiger->mWalls.empty() && aTiger->mWalls[0].mAlpha > 0) NoteOnce("the wall shows");
    if (!aTiger->mWalls.empty() && aTiger->mWalls[0].mState < 0) NoteOnce("the wall falls");
    return false;
  });
}

// "boss1-home"'s tiger fought by the bot, held once it has lost some hit points and a skull it threw flies
// fully aglow well below it.
GameScript TigerFightShotScript() {
  constexpr int kPlayUpdates = 12000;
  return Steps(IntoLevelSteps("boss1"),
               BotPlaysStep(
                   "end with a skull in flight",
                   [](ScriptedGameApp& a) {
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
                   &EndHere, kPlayUpdates));
}

// ---- The squid, zone 5's boss ----

// "boss5" from a player who has not beaten the squid: the bot fights it (the pause a bomb's first breach of
// its shield starts noted as it starts and ends, and its first throw), shoots it dead, clicks through its
// death texts and goes on into zone 6; close.
GameScript SquidWinScript() {
  auto aLastArmState = std::make_shared<int>(0);
  return ZoneBossWinScript("boss5", "squid", 6, [aLastArmState](ScriptedGameApp& a) {
    const auto* aSquid = dynamic_cast<const Fayn::BossSquid*>(BossInPlay(a));
    const bool isPaused = aSquid != nullptr && aSquid->mArmState == Fayn::BossSquid::kBreachPause;
    if (isPaused != (*aLastArmState == Fayn::BossSquid::kBreachPause)) {
      const int aHealth = aSquid != nullptr ? int(aSquid->GetHP()) : 0;
      ScriptedGameApp::Note(isPaused ? std::string("breach pause")
                                     : "breach pause over at health " + std::to_string(aHealth));
      *aLastArmState = isPaused ? Fayn::BossSquid::kBreachPause : 0;
    }
    if (aSquid != nullptr && !aSquid->mBullets.empty() && *aLastArmState >= 0) {
      ScriptedGameApp::Note("the squid threw");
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
const Fayn::BossSquid* SquidFightingSilently(ScriptedGameApp& a) {
  const auto* aSquid = dynamic_cast<const Fayn::BossSquid*>(BossInPlay(a));
  if (aSquid == nullptr || aSquid->GetHP() <= 0 || aSquid->mArmState == Fayn::BossSquid::kBreachPause ||
      !aSquid->mActiveTaunts.empty())
    return nullptr;
  return aSquid;
}

// Whether the squid's first breach and the pause it started are over (its shield breached, no pause).
bool SquidPastItsOutburst(ScriptedGameApp& a) {
  const auto* aSquid = dynamic_cast<const Fayn::BossSquid*>(BossInPlay(a));
  return aSquid != nullptr && aSquid->mShieldBreached && aSquid->mArmState != Fayn::BossSquid::kBreachPause;
}

// "boss5-home"'s squid fought, theMeanwhile acting each update, until theHeld holds of the squid fighting
// silently (SquidFightingSilently) and the frog; the recording ends there (theEnd).
GameScript HeldSquidFightScript(std::string theEnd,
                                std::function<bool(const Fayn::BossSquid&, const Fayn::Gun&)> theHeld,
                                GameScriptStep::Action theMeanwhile) {
  constexpr int kPlayUpdates = 20000;
  return HeldFightScript(
      "boss5", std::move(theEnd),
      [theHeld](ScriptedGameApp& a) {
        const Fayn::BossSquid* aSquid = SquidFightingSilently(a);
        const Fayn::Gun* aFrog = a.mBoard != nullptr ? a.mBoard->mGun : nullptr;
        return aSquid != nullptr && aFrog != nullptr && theHeld(*aSquid, *aFrog);
      },
      kPlayUpdates, std::move(theMeanwhile));
}

// "boss5-home"'s squid fought by the bot: its first breach and outburst, then held once, its shield back
// whole and turning, a glob it threw flies well below it towards the frog, no ink cloud is up and no word
// bubble covers it. Once the outburst's pause is over the bot holds its fire while the squid speaks, so the
// fight is still on when its lines have gone.
GameScript SquidFightShotScript() {
  constexpr float kLeftAloneHP = 50;
  auto aBot = std::make_shared<QueuedBot>();
  return HeldSquidFightScript(
      "end with a glob in flight",
      [](const Fayn::BossSquid& theSquid, const Fayn::Gun& theFrog) {
        int aWhole = 0;
        for (const Fayn::ShieldQuadrant& q : theSquid.mShieldQuadrants)
          aWhole += q.mRespawnTimer <= 0 ? 1 : 0;
        return aWhole >= 3 && HasGlobInFlight(theSquid, theFrog);
      },
      [aBot](ScriptedGameApp& a) {
        const auto* aSquid = dynamic_cast<const Fayn::BossSquid*>(BossInPlay(a));
        if (SquidPastItsOutburst(a) && !aSquid->mActiveTaunts.empty()) return;
        // Worn down to half, the squid is left alone: shot on, it can die before it throws again behind a
        // whole shield (some fights go that way within 3,000 updates).
        if (aSquid != nullptr && aSquid->GetHP() <= kLeftAloneHP) return;
        aBot->Act(a);
      });
}

// "boss5-home"'s squid fought by the bot through its first breach and outburst; then the frog holds its
// fire and the squid's globs fly at it. Held as the cloud of the glob that reached the frog has come in
// full over the inked frog, no word bubble up; the frog's place noted as "inked frog at X Y".
GameScript SquidInkShotScript() {
  auto aBot = std::make_shared<QueuedBot>();
  return HeldSquidFightScript(
      "end with the ink cloud over the inked frog",
      [](const Fayn::BossSquid& theSquid, const Fayn::Gun& theFrog) {
        if (!theFrog.IsInked()) return false;
        for (const Fayn::InkCloud& aCloud : theSquid.mInkClouds) {
          if (aCloud.mFadingIn || aCloud.mAlpha < 255) continue;
          ScriptedGameApp::Note("inked frog at " + std::to_string(theFrog.GetCenterX()) + " " +
                                std::to_string(theFrog.GetCenterY()));
          return true;
        }
        return false;
      },
      [aBot](ScriptedGameApp& a) {
        if (!SquidPastItsOutburst(a)) aBot->Act(a);
      });
}

// ---- The bosses of zones 2 and 3 ----

// "boss2" from a player who has not beaten the doctor: its introduction (each phase noted as it comes),
// the tikis shot to drop the shields (each shield noted as it falls), the doctor shot dead, its death texts
// clicked through, and on into zone 3; close.
GameScript DoctorWinScript() {
  auto aLastPhase = std::make_shared<int>(-1);
  auto aShieldsUp = std::make_shared<std::vector<bool>>();
  return ZoneBossWinScript("boss2", "doctor", 3, [aLastPhase, aShieldsUp](ScriptedGameApp& a) {
    const auto* aDoctor = dynamic_cast<const Fayn::BossDoctor*>(BossInPlay(a));
    if (aDoctor == nullptr) return false;
    if (aDoctor->mIntroPhase != *aLastPhase) {
      *aLastPhase = aDoctor->mIntroPhase;
      ScriptedGameApp::Note("doctor phase " + std::to_string(*aLastPhase));
    }
    aShieldsUp->resize(aDoctor->mWalls.size(), false);
    for (size_t i = 0; i < aDoctor->mWalls.size(); ++i) {
      const bool isUp = aDoctor->mWalls[i].mState != -1 && aDoctor->mWalls[i].mAlpha >= 255;
      if ((*aShieldsUp)[i] && aDoctor->mWalls[i].mState == -1)
        ScriptedGameApp::Note("shield " + std::to_string(i) + " down");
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
  bool Act(ScriptedGameApp& a) {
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
        ScriptedGameApp::Note("orb carrier walking");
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
  static bool CarrierWalking(ScriptedGameApp& a) {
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
GameScript SkeletonWinScript() {
  auto anOrbs = std::make_shared<size_t>(0);
  auto aShooter = std::make_shared<OrbShooter>();
  auto aFlash = std::make_shared<float>(0.0f);
  auto aFreed = std::make_shared<bool>(false);
  return ZoneBossWinScript("boss3", "skeleton", 4, [anOrbs, aShooter, aFlash, aFreed](ScriptedGameApp& a) {
    const auto* aSkeleton = dynamic_cast<const Fayn::BossSkeleton*>(BossInPlay(a));
    if (aSkeleton == nullptr || a.mBoard->mGun == nullptr) return false;
    const size_t aNow = a.mBoard->mGun->mPowerOrbs.size();
    if (aNow > *anOrbs) {
      ScriptedGameApp::Note("orb freed");
      *aFreed = true;
    }
    *anOrbs = aNow;
    // A cannon ball's hit flashes the skeleton white from full.
    if (aSkeleton->mHitFlash > *aFlash) ScriptedGameApp::Note("cannon hit");
    *aFlash = aSkeleton->mHitFlash;
    if (*aFreed) return false;
    // Until an orb is freed the bot holds its fire while a carrier walks, so it
    // cannot win the fight before the shooter gets its shot.
    return aShooter->Act(a) || OrbShooter::CarrierWalking(a);
  });
}

// "boss2-home"'s doctor left alone until both shields stand, a staff is raised and glowing and a rune it
// shot flies free of it.
GameScript DoctorShotScript() {
  constexpr int kWaitUpdates = 12000;
  return HeldFightScript(
      "boss2", "end with runes in flight",
      [](ScriptedGameApp& a) {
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
      kWaitUpdates);
}

// "boss3-home"'s skeleton left alone until a head it threw trails in flight while at least two mini
// skeletons walk the playfield, one of them carrying an orb.
GameScript SkeletonShotScript() {
  constexpr int kWaitUpdates = 12000;
  return HeldFightScript(
      "boss3", "end with a head in flight and an orb walking",
      [](ScriptedGameApp& a) {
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
      kWaitUpdates);
}

// ---- The mosquito, zone 4's boss ----

// "boss4" from a player standing at it: the bot sets off bombs by the mosquito (every loss of health noted)
// until it dies, clicks through its death texts and goes on into zone 5; close.
GameScript MosquitoWinScript() {
  auto aLastHP = std::make_shared<int>(-1);
  return ZoneBossWinScript("boss4", "mosquito", 5, [aLastHP](ScriptedGameApp& a) {
    const auto* aMosquito = dynamic_cast<const Fayn::BossMosquito*>(BossInPlay(a));
    if (aMosquito != nullptr && int(aMosquito->GetHP()) != *aLastHP) {
      *aLastHP = int(aMosquito->GetHP());
      ScriptedGameApp::Note("mosquito health " + std::to_string(*aLastHP) +
                            (aMosquito->mHitFaceTimer > 0 ? " by a bomb" : ""));
    }
    return false;
  });
}

// "boss4-home"'s mosquito fought by the bot, which feeds it a ball whenever it has nothing to chew; held
// with a swarm flying well below it and crumbs falling from its mouth. Worn down to half, the mosquito is
// only fed: two more bombs kill it, and some fights went so before the moment came.
GameScript MosquitoFightShotScript() {
  constexpr int kPlayUpdates = 12000;
  constexpr float kLeftAloneHP = 50;
  auto aBot = std::make_shared<QueuedBot>();
  auto aFedAt = std::make_shared<int>(-1000);
  return HeldFightScript(
      "boss4", "end with a swarm in flight and crumbs falling",
      [](ScriptedGameApp& a) {
        const auto* aMosquito = dynamic_cast<const Fayn::BossMosquito*>(BossInPlay(a));
        if (aMosquito == nullptr || aMosquito->mRocks.size() < 10 || aMosquito->GetHP() <= 0) return false;
        for (const Fayn::BossBullet& aShot : aMosquito->mBullets)
          if (aShot.mUserPtr != nullptr && aShot.mFireDelay < 1 && aShot.mY > aMosquito->mY + 80 &&
              aShot.mY < 420)
            return true;
        return false;
      },
      kPlayUpdates,
      [aBot, aFedAt](ScriptedGameApp& a) {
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
      });
}

}  // namespace

Scenarios BossScenarios() {
  return {
      {"boss1", &TigerWinScript},
      {"shot-boss-death", &BossDeathShotScript},
      {"shot-boss-tiger", &TigerFightShotScript},
      {"boss2", &DoctorWinScript},
      {"boss3", &SkeletonWinScript},
      {"shot-boss-doctor", &DoctorShotScript},
      {"shot-boss-skeleton", &SkeletonShotScript},
      {"boss4", &MosquitoWinScript},
      {"shot-boss-mosquito", &MosquitoFightShotScript},
      {"boss5", &SquidWinScript},
      {"shot-boss-squid", &SquidFightShotScript},
      {"shot-boss-squid-ink", &SquidInkShotScript},
  };
}

}  // namespace Recorder
