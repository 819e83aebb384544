// The shooting boss's two defences against the frog's balls: a turning ring of four quadrants that
// absorbs balls and breaks under them or under bombs, and the vampire colour that decides which balls
// hurt (or heal) the boss.
#include "Corvane/Bosses/BossShoot.h"

#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/GameHelpers.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "OmbLib/OmbCommon.h"

#include <algorithm>
#include <utility>

namespace Fayn {

namespace {

constexpr float kShieldPi = 3.14159f;
constexpr float kShieldTwoPi = 6.28318f;
constexpr float kShieldQuarterTurn = 1.570795f;
constexpr float kShieldTurnStep = 0.0628318f;  // a quarter turn in about 25 updates

}  // namespace

bool BossShoot::QuadrantCovers(int q, float x, float y) const {
  const float anAngle = BorlLib::AngleBetweenPoints(x, y, mX, mY) + kShieldPi;
  float aLow = float(q) * kShieldPi / 2 + mShieldAngle;
  float aHigh = float(q + 1) * kShieldPi / 2 + mShieldAngle;
  if (aLow > kShieldTwoPi && aHigh > kShieldTwoPi) {
    aLow = GetCanonicalAngleRad(aLow);
    aHigh = GetCanonicalAngleRad(aHigh);
  }
  if (aLow > aHigh) std::swap(aLow, aHigh);
  if (aLow <= anAngle && anAngle <= aHigh) return true;
  // A quadrant that crosses a full turn also covers the start of the next, so the ring stays closed.
  return aHigh > kShieldTwoPi && anAngle <= aHigh - kShieldTwoPi;
}

void BossShoot::UpdateShield() {
  if (mShieldPauseTime > 0) {
    if (mShieldPauseTimer > 0 && --mShieldPauseTimer == 0)
      mShieldTargetAngle = mShieldAngle + kShieldQuarterTurn;
    if (mShieldPauseTimer == 0 && mShieldAngle < mShieldTargetAngle) {
      mShieldAngle += kShieldTurnStep;
      if (mShieldAngle >= mShieldTargetAngle) {
        mShieldPauseTimer = mShieldPauseTime;
        mShieldAngle = GetCanonicalAngleRad(mShieldTargetAngle);
      }
    }
  } else {
    mShieldAngle += mShieldRotSpeed;
    // Folded either way, so a shield turning backwards keeps its quadrants where they are drawn.
    if (mShieldAngle > kShieldTwoPi || mShieldAngle < 0) mShieldAngle = GetCanonicalAngleRad(mShieldAngle);
  }
  if (mFreezeShieldRespawn) return;
  for (ShieldQuadrant& aQuadrant : mShieldQuadrants)
    if (aQuadrant.mRespawnTimer > 0) --aQuadrant.mRespawnTimer;
}

void BossShoot::PickVampColor(bool mayHelp) {
  Gun* aFrog = Frog();
  if (mayHelp && !mAvoidColor && mColorHelp > 0 && Rand() % 100 <= mColorHelp && aFrog != nullptr &&
      aFrog->GetNextBullet() != nullptr) {
    mVampColor = aFrog->GetNextBullet()->GetColorType();
  } else {
    const int anOld = mVampColor;
    do {
      mVampColor = Rand() % 4;
    } while (mVampColor == anOld);
  }
  mVampColorTimer = BorlLib::IntRange(mVampColorChangeMin, mVampColorChangeMax);
}

// Hit points back, and the hearts refilled from the last one forwards.
void BossShoot::HealFromVampireBall() {
  if (mVampHealthInc <= 0) return;
  mHP = std::min(mHP + float(mVampHealthInc), mMaxHP);
  int anAmount = mVampHeartCels;
  for (int i = kNumHearts - 1; i >= 0 && anAmount > 0; --i) {
    if (mHearts[i] <= 0) continue;
    const int aLeft = mHearts[i] - anAmount;
    if (aLeft >= 0) {
      mHearts[i] = aLeft;
      return;
    }
    anAmount -= mHearts[i];
    mHearts[i] = 0;
  }
}

bool BossShoot::Collides(Bullet* theBullet) {
  if (theBullet == nullptr) return false;
  if (mUseShield) {
    float ax = 0, ay = 0, bx = 0, by = 0;
    if (BorlLib::CircleCircleIntersection(mX, mY, float(mShieldRadius), theBullet->GetX(), theBullet->GetY(),
                                          float(theBullet->GetRadius()), &ax, &ay, &bx, &by)) {
      for (int q = 0; q < kNumQuadrants; ++q) {
        ShieldQuadrant& aQuadrant = mShieldQuadrants[q];
        if (!aQuadrant.IsPresent() || !(QuadrantCovers(q, ax, ay) || QuadrantCovers(q, bx, by))) continue;
        ShieldQuadrantHit(q);
        // One point a ball, whatever the damage says; a quadrant at its last point breaks.
        if (mBallShieldDamage > 0 && --aQuadrant.mHP <= 0) {
          aQuadrant.mRespawnTimer = mShieldRespawnTime;
          aQuadrant.mHP = mShieldHP;
          PlaySoundA(9);
        }
        return true;
      }
    }
  }
  if (mColorVampire && AllowFrogToFire() && BulletIntersectsBoss(theBullet)) {
    const bool isVampColor = theBullet->GetColorType() == mVampColor;
    if (mAvoidColor && isVampColor) {
      HealFromVampireBall();
      return true;
    }
    if (!mAvoidColor && !isVampColor) return true;
  }
  return Boss::Collides(theBullet);
}

void BossShoot::ProximityBombActivated(float x, float y, int theRadius) {
  float ax = 0, ay = 0, bx = 0, by = 0;
  if (mUseShield &&
      BorlLib::CircleCircleIntersection(mX, mY, float(mBallRadius), x, y,
                                        float(GetDefaultBallRadius() + theRadius), &ax, &ay, &bx, &by)) {
    // Quadrants present or about to come back break, several at once.
    for (int q = 0; q < kNumQuadrants; ++q) {
      ShieldQuadrant& aQuadrant = mShieldQuadrants[q];
      if (aQuadrant.mRespawnTimer > 50 || !(QuadrantCovers(q, ax, ay) || QuadrantCovers(q, bx, by))) continue;
      aQuadrant.mRespawnTimer = mShieldRespawnTime;
      aQuadrant.mHP = mShieldHP;
      QuadHitByProxBomb(q);
    }
  }
  Boss::ProximityBombActivated(x, y, theRadius);
}

}  // namespace Fayn
