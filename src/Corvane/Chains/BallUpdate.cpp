// A ball's powers, glow and electric overlays, its per-update step and its explosion.
#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Effects/CannonPowerEffect.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/Effects/ReversePowerEffect.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>

namespace Fayn {

using BorlLib::Component;
using BorlLib::GetComponentValue;
using BorlLib::UpdateComponentVec;
using namespace BallSupport;

namespace {}  // namespace

// The power in force wins, then one that has just run out, then the one still fading in. A bomb
// whose count ends keeps mPowerType for the 100 updates of its fade, and mExpiredPowerType answers
// for about 50 more.
PowerType Ball::GetPowerOrDestType(bool) {
  if (mPowerType != PowerType_None) return mPowerType;
  if (mExpiredPowerTimer > 0 && mExpiredPowerType != PowerType_None) return mExpiredPowerType;
  return mDestPowerType;
}

// With theFade the power in force stays in mPowerType, and theType waits in mDestPowerType until
// Update has counted mPowerFadeTimer down to 0. Without it the change is immediate.
void Ball::SetPowerType(PowerType theType, bool theFade) {
  mBlink = false;
  if (theType == mPowerType) return;
  mPulseStage = mPulseTimer = 0;
  mPulseIconCel = -1;
  // Only a real power wipes the expired one. Update fills in the expired pair just before it calls
  // this with PowerType_None, and the pair has to survive that call.
  if (theType != PowerType_None) {
    mExpiredPowerTimer = 0;
    mExpiredPowerType = PowerType_None;
  }
  if (theFade) {
    mDestPowerType = theType;
    mPowerFadeTimer = theType == PowerType_None && mPowerType == PowerType_Multiplier ? 300 : 100;
    mPulseIconCel = PowerColumn(theType);
    if (theType != PowerType_None) {
      PlaySample(theType == PowerType_Multiplier ? SOUND_MULT_APPEAR : SOUND_POWERUP_APPEARS, 5);
    } else {
      // mPowerType has not changed yet, so this still finds the power that is going away.
      const PowerType aLeaving = GetPowerOrDestType();
      if (aLeaving != PowerType_None) {
        PlaySample(aLeaving == PowerType_Multiplier ? SOUND_MULT_DISAPPEAR : SOUND_POWERUP_DISAPPEARS, 5);
      }
    }
    mPowerFadeScale = 5;
    // The scale shrinks from 5 to 1 over the whole fade: 4 / 100 = 0.04 an update, or 4 / 300 for
    // a multiplier that is leaving.
    mPowerFadeStep = (5.0f - 1.0f) / static_cast<float>(mPowerFadeTimer);
  } else {
    mDestPowerType = PowerType_None;
    mPowerType = theType;
  }
  if (theType != PowerType_None && mCurve != nullptr) mCurve->SetColorHasPowerup(mColorType, true);
  SetupDefaultOverlayPulse();
}

bool Ball::HasOverlays() {
  return mPowerType != PowerType_None || !mElectricOverlay.empty() || !mElectricExplode.mAlpha3.empty() ||
         mMultOverlay != nullptr;
}

bool Ball::HasUnderlays() { return (mLaserTarget && !mIsExploding) || mMultOverlay != nullptr; }

// The value is read before the track is cleared, so the new track starts at the brightness now
// shown and the glow does not jump. From the resting level of 128, at update 1000, it climbs to
// 178 by 1050 and 255 by 1060, and is back at 128 by 1080. From another level it first takes 10
// updates to reach 128, and the next call starts the full pulse.
void Ball::SetupDefaultOverlayPulse() {
  const int n = mUpdateCount;
  const int v = TrackValue(mOverlayPulse, 0, n);
  mOverlayPulse.clear();
  if (v == 128) {
    mOverlayPulse.emplace_back(128, 178, n, n + 50);
    mOverlayPulse.emplace_back(178, 255, n + 51, n + 60);
    mOverlayPulse.emplace_back(255, 128, n + 61, n + 80);
  } else {
    mOverlayPulse.emplace_back(static_cast<float>(v), 128, n, n + 10);
  }
}

// Works like the default pulse but faster: up to 255 and back to 128 in 41 updates. theStop lets
// the glow sink to 0 in 20 updates instead, and leaves the track alone if it already shows 0.
void Ball::SetupElectricOverlayPulse(bool theStop) {
  const int n = mUpdateCount;
  const int v = TrackValue(mOverlayPulse, 0, n);
  if (theStop) {
    if (v == 0) return;
    mOverlayPulse.clear();
    mOverlayPulse.emplace_back(static_cast<float>(v), 0, n, n + 20);
    return;
  }
  mOverlayPulse.clear();
  if (v == 128) {
    mOverlayPulse.emplace_back(128, 255, n, n + 20);
    mOverlayPulse.emplace_back(255, 128, n + 21, n + 41);
  } else {
    mOverlayPulse.emplace_back(static_cast<float>(v), 128, n, n + 20);
  }
}

void Ball::DoElectricOverlay(bool theOn) {
  const int n = mUpdateCount;
  if (mElectricOverlay.empty()) {
    if (theOn) {
      mElectricOverlay.emplace_back(0, 255, n, n + 10);
      mElectricCel = BorlLib::SafeRand() % ImageRows(IMAGE_ELECTROFY_OVERLAY1_ID);
    } else {
      SetupDefaultOverlayPulse();
    }
    return;
  }
  const int v = TrackValue(mElectricOverlay, 0, n);
  // Already fully lit, so repeated calls must not restart the track or the pulse.
  if (theOn && v == 255) return;
  // The factor is 10 / 255, so the length follows the present value: 128 gives 5 updates. A value
  // of 10 would give 0, which is raised to 1.
  const int d = std::max(1, BorlLib::TruncToInt(static_cast<float>(v) * 0.03921569f));
  mElectricOverlay.clear();
  mElectricOverlay.emplace_back(static_cast<float>(v), theOn ? 255.0f : 0.0f, n, n + d);
  if (theOn) {
    SetupElectricOverlayPulse(false);
  } else {
    SetupDefaultOverlayPulse();
  }
}

void Ball::Update() {
  // All tracks of the ball are keyed by this count, so it moves first and the tracks set up below
  // start at the current update.
  const int n = ++mUpdateCount;

  // Balls die and update outside play too (level definitions): no board, no hallucination. The board is
  // looked up only on the updates that may change the colour.
  if (n % 25 == 0) {
    Board* aBoard = GameBoard();
    if (aBoard != nullptr && aBoard->GetHallucinateTimer() > 0) mHallucinateColor = BorlLib::SafeRand() % 6;
  }

  // While mBlink stays set the timer is loaded again each time it reaches 0, a cycle of 21
  // updates.
  if (mBlink && mBlinkTimer == 0) {
    mBlinkTimer = 20;
  } else if (mBlinkTimer > 0) {
    --mBlinkTimer;
  }

  // Colour-blind marks on green and purple balls stand still.
  if (n % 6 == 0 && !(Colorblind() && (mColorType == 3 || mColorType == 4))) {
    const int aCels = ImageCels(IMAGE_MULTIPLIER_BALL_BLUE_ID);
    mMultFrame1 = (mMultFrame1 + 1) % aCels;
    mMultFrame2 = (mMultFrame2 + 1) % aCels;
  }

  if (mPowerFadeTimer > 0) {
    mPowerFadeScale = std::max(1.0f, mPowerFadeScale - mPowerFadeStep);
    // The last 50 updates of a leaving multiplier take 5 off the alpha each, 250 in all, so the
    // overlay is nearly invisible when it is removed.
    if (mPowerType == PowerType_Multiplier && mDestPowerType == PowerType_None && mPowerFadeTimer <= 50) {
      mMultOverlayAlpha = std::max(0, mMultOverlayAlpha - 5);
    }
    // Here the awaited power takes over. mDestPowerType is emptied only after it has been copied
    // and the multiplier's overlay made or dropped.
    if (--mPowerFadeTimer == 0) {
      mPowerType = mDestPowerType;
      if (mPowerType == PowerType_Multiplier) {
        static const char* const kOverlayNames[6] = {"BPI", "YPI", "RPI", "GPI", "PPI", "WPI"};
        // A ball that is not drawn may have colour -1, which must not index the table.
        const int aColor = std::clamp(mColorType, 0, 5);
        const char* aName = Colorblind() && (aColor == 3 || aColor == 4) ? "WPI" : kOverlayNames[aColor];
        CleanUpMultiplierOverlays();
        mMultOverlay = gApp != nullptr ? gApp->GetPIEffect(aName, true) : nullptr;
        if (mMultOverlay != nullptr) mMultOverlay->mEmitAfterTimeline = true;
        mMultOverlayAlpha = 0;
      } else if (mPowerType == PowerType_None) {
        CleanUpMultiplierOverlays();
      }
      mPulseIconCel = -1;
      mDestPowerType = PowerType_None;
      // A power that comes without a running count lasts 2000 updates; one that already has a
      // count keeps it.
      if (mPowerType != PowerType_None && mPowerCount < 1) mPowerCount = 2000;
    }
  }

  if (mMultOverlay != nullptr) {
    FaynTransform2D& aTransform = mMultOverlay->mDrawTransform;
    // Rebuilt from the identity on each update, or the scale and the turn would pile up. The move
    // comes last, so that the overlay is scaled and turned about its own origin.
    aTransform.LoadIdentity();
    if (!GameUsesHighResArt()) aTransform.Scale(0.5f, 0.5f);
    aTransform.RotateRad(mRotation);
    aTransform.Translate(gApp != nullptr ? gApp->ScaleNum(mX) : mX,
                         gApp != nullptr ? gApp->ScaleNum(mY) : mY);
    mMultOverlay->mColor.mAlpha = mMultOverlayAlpha;
    mMultOverlay->Update();

    // Held still during the last 50 updates of a fade to no power, where adding 3 would work
    // against the 5 taken off above. Otherwise the overlay dims in a tunnel and brightens outside
    // it, from 0 to 255 in 85 updates.
    if (mDestPowerType != PowerType_None || mPowerFadeTimer > 50 || mPowerFadeTimer == 0) {
      if (mInTunnel) {
        if (mMultOverlayAlpha > 0) mMultOverlayAlpha -= 3;
      } else if (mMultOverlayAlpha <= 254) {
        mMultOverlayAlpha += 3;
      }
    }
  }
  // Steps of 3 can overshoot: 254 becomes 257 and is brought back to 255, and 1 becomes -2 and is
  // brought back to 0.
  mMultOverlayAlpha = std::clamp(mMultOverlayAlpha, 0, 255);

  if (mLaserTarget && n % 4 == 0) mLaserAnimCel = (mLaserAnimCel + 1) % ImageColumns(IMAGE_LAZER_BURN_ID);

  if (mPowerCount > 0 && !mIsExploding) {
    if (--mPowerCount <= 0) {
      mExpiredPowerTimer = 150;
      // Must be read before SetPowerType below, which starts the fade to no power.
      mExpiredPowerType = GetPowerOrDestType();
      if (mCurve != nullptr) {
        mCurve->PowerupExpired(mExpiredPowerType);
        mCurve->SetColorHasPowerup(mColorType, false);
      }
      SetPowerType(PowerType_None, true);
    }
  }

  if (mExpiredPowerTimer > 0 && --mExpiredPowerTimer == 0) mExpiredPowerType = PowerType_None;

  if (!mElectricOverlay.empty()) {
    if (n % 7 == 0) mElectricCel = (mElectricCel + 1) % ImageRows(IMAGE_ELECTROFY_OVERLAY1_ID);
    // The overlay is dropped only when its track has run out at 0. One that ended at 255 stays lit
    // until DoElectricOverlay or Explode replaces its track.
    if (UpdateComponentVec(mElectricOverlay, n) &&
        BorlLib::_eq(GetComponentValue(mElectricOverlay, 0, n), 0, 0.0001f)) {
      mElectricOverlay.clear();
    }
  }

  ElectricExplodeOverlay& anExplode = mElectricExplode;
  // The clock first: the overlay's vectors lie past the lines a quiet ball's update reads.
  if (n % 7 == 0 && !anExplode.mAlpha3.empty()) {
    anExplode.mCel3 = (anExplode.mCel3 + 1) % ImageRows(IMAGE_ELECTROFY_OVERLAY3_ID);
    anExplode.mCel2 = (anExplode.mCel2 + 1) % ImageRows(IMAGE_ELECTROFY_OVERLAY2_ID);
  }

  if (mIsExploding && !anExplode.mAlpha3.empty()) {
    UpdateComponentVec(anExplode.mAlpha2, n);
    UpdateComponentVec(anExplode.mScale3, n);
    // mAlpha3 is the clock of the electric explosion: each time its track runs out the next stage
    // begins. After the 41 updates set up by Explode come 30 at full strength and 20 of fading.
    // Stage 3 clears the tracks, which also ends this block, and UpdateExplosion takes that stage
    // as the sign to remove the ball.
    if (UpdateComponentVec(anExplode.mAlpha3, n)) {
      ++anExplode.mStage;
      if (anExplode.mStage == 1) {
        anExplode.mAlpha3 = {Component(255, 255, n, n + 30)};
      } else if (anExplode.mStage == 2) {
        anExplode.mAlpha3 = {Component(255, 0, n, n + 20)};
        anExplode.mAlpha2 = {Component(255, 0, n, n + 20)};
        anExplode.mScale3 = {Component(1, 1, n, n + 4), Component(1, 0.2f, n + 5, n + 20)};
      } else if (anExplode.mStage == 3) {
        anExplode.mAlpha3.clear();
        anExplode.mAlpha2.clear();
        anExplode.mScale3.clear();
      }
    }
  }

  // A power keeps the glow pulsing, in the electric rhythm while the electric overlay is on. With
  // only the overlay the electric pulse repeats, and with neither the last track runs out and is
  // cleared.
  if (mPowerType != PowerType_None) {
    if (UpdateComponentVec(mOverlayPulse, n)) {
      if (mElectricOverlay.empty()) {
        SetupDefaultOverlayPulse();
      } else {
        SetupElectricOverlayPulse(false);
      }
    }
    if (!mIsExploding) {
      ++mPulseTimer;
      // The stages last 30, 128 and 25 updates, so the cycle repeats after 183.
      if ((mPulseStage == 0 && mPulseTimer >= 30) || (mPulseStage == 1 && mPulseTimer > 127) ||
          (mPulseStage == 2 && mPulseTimer > 24)) {
        mPulseStage = mPulseStage == 2 ? 0 : mPulseStage + 1;
        mPulseTimer = 0;
      }
    }
  } else if (!mElectricOverlay.empty()) {
    if (UpdateComponentVec(mOverlayPulse, n)) SetupElectricOverlayPulse(false);
  } else if (!mOverlayPulse.empty() && UpdateComponentVec(mOverlayPulse, n)) {
    mOverlayPulse.clear();
  }

  UpdateRotation();

  if (mPowerType == PowerType_Reverse && n % 4 == 0) {
    // Steps backwards through the columns, from 0 to the last one.
    mPowerAnimCel =
        mPowerAnimCel <= 0 ? ImageColumns(IMAGE_POWERUP_REVERSE_ANYCOLOR_ID) - 1 : mPowerAnimCel - 1;
  } else if (mPowerType == PowerType_Laser && n % 4 == 0) {
    mPowerAnimCel = (mPowerAnimCel + 1) % ImageRows(IMAGE_POWERUP_LAZER_ANYCOLOR_ID);
  }
}

// Starts the explosion once; later calls do nothing. The power is taken from GetPowerOrDestType,
// so one that has just expired or is still fading in also has its effect.
void Ball::Explode(bool inLayer, bool theElectric) {
  if (mIsExploding) return;
  mIsExploding = true;
  mInLayerExplosion = inLayer;
  Board* aBoard = GameBoard();
  if (!inLayer && aBoard != nullptr) aBoard->AddBallExplosionParticleEffect(this, 0, -1);

  const PowerType aPower = GetPowerOrDestType();
  PowerEffect* anEffect = nullptr;
  int aKind = -1;
  // Without a board nobody would own or show the effect.
  if (aBoard != nullptr) {
    switch (aPower) {
      case PowerType_Bomb:
        anEffect = new PowerEffect(mX, mY);
        aKind = 0;
        aBoard->AddProxBombExplosion(mX, mY);
        break;
      case PowerType_Accuracy:
        anEffect = new PowerEffect(mX, mY);
        aKind = 1;
        break;
      case PowerType_Reverse:
        anEffect = new ReversePowerEffect(mX, mY, this);
        aKind = 2;
        break;
      case PowerType_Slow:
        anEffect = new PowerEffect(mX, mY);
        aKind = 3;
        break;
      case PowerType_TriShot:
        anEffect = new CannonPowerEffect(this);
        aKind = 4;
        break;
      case PowerType_Laser:
        anEffect = new PowerEffect(mX, mY);
        aKind = 5;
        break;
      default:
        break;
    }
  }
  // An effect exists only if there is a board, so aBoard needs no check here. The board takes the
  // effect over.
  if (anEffect != nullptr) {
    anEffect->AddDefaultEffectType(aKind, mColorType, mRotation);
    aBoard->AddPowerEffect(anEffect);
  }
  if (aPower == PowerType_Multiplier) CleanUpMultiplierOverlays();
  if (aPower != PowerType_None && mCurve != nullptr) mCurve->SetColorHasPowerup(mColorType, false);

  const int n = mUpdateCount;
  ElectricExplodeOverlay& anExplode = mElectricExplode;
  if (theElectric) {
    mElectricExplosion = true;
    mElectricOverlay = {Component(255, 0, n, n + 10)};
    // The third image stays invisible for 20 updates while the second brightens, then grows from
    // half size as it fades in.
    anExplode.mAlpha3 = {Component(0, 0, n, n + 20), Component(25, 255, n + 21, n + 41)};
    anExplode.mScale3 = {Component(0.5f, 1, n + 21, n + 41)};
    anExplode.mAlpha2 = {Component(25, 255, n, n + 20)};
    anExplode.mStage = 0;
    anExplode.mCel2 = BorlLib::SafeRand() % ImageRows(IMAGE_ELECTROFY_OVERLAY2_ID);
    anExplode.mCel3 = BorlLib::SafeRand() % ImageRows(IMAGE_ELECTROFY_OVERLAY3_ID);
  } else if (!mElectricOverlay.empty()) {
    mElectricOverlay = {Component(255, 0, n, n + 5)};
  }
}

// Relies on Update to advance mUpdateCount and the electric stage. A plain explosion counts every
// second update and ends at 20, after about 40 updates. An electric one leaves that timer alone
// and ends at stage 3.
void Ball::UpdateExplosion() {
  if (!mIsExploding) return;
  if (!mElectricExplosion && mUpdateCount % 2 == 0) ++mExplosionTimer;
  if (mExplosionTimer > 19 || mElectricExplode.mStage > 2) mShouldRemove = true;
}

}  // namespace Fayn
