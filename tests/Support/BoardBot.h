// A scripted player for board tests. Each time it may act, it clicks on the nearest chain ball of the
// frog's loaded colour that it can see (no other ball or a wall first on the line from the frog); see
// ChooseTarget for the whole choice. Against a boss that may be shot it shoots the boss instead while the
// line to its hit circle is free (a shield quadrant on it is in the way, unless its shots may wear the
// shield down), else the tiki of the boss wall in the way. A boss whose balls pass under it is never shot:
// the bot makes the matches that set off bombs within the boss's reach. Against a shield that balls do not
// wear, standing in the way, it makes the matches whose bombs break it, and shoots through the gap. It acts
// only through the click it is given (the playfield fixture's ClickAt), so the board's own input gates decide
// what each click does, as for a player.
//
// Use: TestSupport::BoardBot aBot(*mBoard, [this](int x, int y, int n) { ClickAt(x, y, n); });
// then once per update aBot.Act() and the fixture's UpdateBoard(). Positions are the board's units, which
// are screen pixels without the high-resolution art (the fixture's setting).
#pragma once

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"

#include "FaynAppFramework/Foundation/FaynVector.h"

#include <cmath>
#include <functional>
#include <utility>

namespace TestSupport {

class BoardBot {
 public:
  // (x, y, clickCount): 1 a left click (fires), -1 a right click (swaps).
  using Click = std::function<void(int x, int y, int theClickCount)>;

  BoardBot(Fayn::Board& theBoard, Click theClick) : mBoard(theBoard), mClick(std::move(theClick)) {}

  // One update's turn: acts only while the level is played and the frog holds a ball and is not firing.
  // True when it clicked.
  bool Act() {
    Fayn::Gun* aGun = mBoard.mGun;
    if (mBoard.mGameState != 1 || mBoard.mLevel == nullptr || aGun == nullptr ||
        aGun->GetBullet() == nullptr || aGun->IsFiring() || aGun->IsMovingToDest())
      return false;
    const Target aTarget = ChooseTarget();
    if (!aTarget.mClick) return false;
    if (aTarget.mSwapFirst) {
      mClick(aTarget.mX, aTarget.mY, -1);
      ++mSwaps;
    }
    mClick(aTarget.mX, aTarget.mY, 1);
    ++mClicks;
    return true;
  }

  // No chain ball or level wall on the line from the frog to within theStop of (x, y): for a script's own
  // aim at something the bot does not choose.
  bool IsInSight(float x, float y, float theStop) const { return IsLineFree(x, y, theStop); }

  int Clicks() const { return mClicks; }
  int Swaps() const { return mSwaps; }

  // The ball the bot aims at now, the point it clicks (where the shot meets that ball first, the chain's
  // movement allowed for) and whether it swaps first. Its choice, nearest first: a ball of the loaded
  // colour beside another of that colour (the shot clears them), any ball of the loaded colour, then the
  // same for the next ball's colour (swapping first). With none in sight while a chain is on the board
  // the ball is thrown away: the click is where the shot meets no ball (below, above, left or right of
  // the frog), mBall null. With no chain ball at all it does not click.
  struct Target {
    bool mClick = false;
    Fayn::Ball* mBall = nullptr;
    int mX = 0;
    int mY = 0;
    bool mSwapFirst = false;
  };
  Target ChooseTarget() const {
    if (Target aBombTarget = ChooseBombMatch(); aBombTarget.mClick) return aBombTarget;
    if (Target aBossTarget = ChooseBossTarget(); aBossTarget.mClick) return aBossTarget;
    Fayn::Gun* aGun = mBoard.mGun;
    const int aLoaded = aGun->GetBullet() != nullptr ? aGun->GetBullet()->GetColorType() : -1;
    const int aNext = aGun->GetNextBullet() != nullptr ? aGun->GetNextBullet()->GetColorType() : -1;
    enum { kLoadedPair, kLoaded, kNextPair, kNext, kNumChoices };
    Fayn::Ball* aBest[kNumChoices] = {};
    AimPoint anAim[kNumChoices] = {};
    float aDistance[kNumChoices] = {kFar, kFar, kFar, kFar};
    Fayn::Level* aLevel = mBoard.mLevel;
    bool aChainOnBoard = false;
    for (int i = 0; i < aLevel->mNumCurves; ++i) {
      Fayn::CurveMgr* aCurve = aLevel->mCurveMgr[i];
      for (Fayn::Ball* aBall : aCurve->mBallList) {
        const int aColor = aBall->GetColorType();
        if (aBall->GetIsExploding()) continue;
        aChainOnBoard = true;
        if (aColor != aLoaded && aColor != aNext) continue;
        const float d = DistanceTo(aBall->GetX(), aBall->GetY());
        const bool aPaired = SameColorNeighbour(aBall);
        const int aChoice =
            aColor == aLoaded ? (aPaired ? kLoadedPair : kLoaded) : (aPaired ? kNextPair : kNext);
        if (!(d < aDistance[aChoice])) continue;
        AimPoint aPoint;
        if (!FindAim(*aCurve, aBall, d, aPoint)) continue;
        aDistance[aChoice] = d;
        aBest[aChoice] = aBall;
        anAim[aChoice] = aPoint;
      }
    }
    Target aTarget;
    for (int c = 0; c < kNumChoices; ++c) {
      if (aBest[c] == nullptr) continue;
      aTarget.mClick = true;
      aTarget.mBall = aBest[c];
      aTarget.mSwapFirst = c >= kNextPair && aNext != aLoaded;
      aTarget.mX = int(std::lround(anAim[c].x));
      aTarget.mY = int(std::lround(anAim[c].y));
      return aTarget;
    }
    if (!aChainOnBoard) return aTarget;
    // Nothing to match: the ball is thrown where it meets no chain.
    aTarget.mClick = true;
    const int gx = mBoard.mGun->GetCenterX();
    const int gy = mBoard.mGun->GetCenterY();
    for (const AimPoint aDirection : {AimPoint{0, 1}, AimPoint{0, -1}, AimPoint{-1, 0}, AimPoint{1, 0}}) {
      const float x = float(gx) + 100 * aDirection.x;
      const float y = float(gy) + 100 * aDirection.y;
      if (FirstBallOnLine(x, y) == nullptr) {
        aTarget.mX = int(x);
        aTarget.mY = int(y);
        return aTarget;
      }
    }
    aTarget.mX = gx;
    aTarget.mY = gy + 100;
    return aTarget;
  }

 private:
  static constexpr float kFar = 1e9f;

  // The boss's centre when the line to it is free; else the first armed tiki whose wall is in the way and
  // to which the line is free. No click otherwise.
  Target ChooseBossTarget() const {
    Target aTarget;
    Fayn::Boss* aBoss = mBoard.mLevel->mBoss;
    if (aBoss == nullptr || aBoss->GetHP() <= 0 || !aBoss->AllowFrogToFire()) return aTarget;
    // A ball shot at a boss whose balls pass under is eaten: it only feeds the boss.
    if (aBoss->mNormalPassUnder) return aTarget;
    const float bx = aBoss->mX;
    const float by = aBoss->mY + float(aBoss->mBossRadiusYOff);
    const int aWall = BossWallOnLine(*aBoss, bx, by);
    if (aWall < 0) {
      if (!IsLineFree(bx, by, float(aBoss->mBossRadius))) return aTarget;
      if (ShieldInTheWay(*aBoss) && !CanWearShield(*aBoss)) return aTarget;
      aTarget.mClick = true;
      aTarget.mX = int(std::lround(bx));
      aTarget.mY = int(std::lround(by));
      return aTarget;
    }
    if (aBoss->mTikis.size() != aBoss->mWalls.size()) return aTarget;
    const Fayn::Tiki& aTiki = aBoss->mTikis[size_t(aWall)];
    if (aTiki.mHit || aTiki.mAlphaDir < 0) return aTarget;
    // Where the tiki will be when the shot arrives, roughly: its middle a few steps on.
    const float aShotSpeed = mBoard.mLevel->mFireSpeed > 0 ? mBoard.mLevel->mFireSpeed : 8.0f;
    const float tx = aTiki.mX + float(aTiki.mAnchor.mWidth) / 2;
    const float ty = aTiki.mY + float(aTiki.mAnchor.mHeight) / 2;
    const float aLead = aTiki.mXStep * DistanceTo(tx, ty) / aShotSpeed;
    if (BossWallOnLine(*aBoss, tx + aLead, ty) >= 0 || !IsLineFree(tx + aLead, ty, 0)) return aTarget;
    aTarget.mClick = true;
    aTarget.mX = int(std::lround(tx + aLead));
    aTarget.mY = int(std::lround(ty));
    return aTarget;
  }

  // Against a boss whose balls pass under, only bombs hurt it; a shield that balls do not wear only bombs
  // break. The nearest ball of the loaded colour, else of the next (swapping first), whose shot completes a
  // match of three or more that holds a bomb ball the boss's blast test accepts where the bomb lies (and
  // whose blast reaches the shield). No click when there is none.
  Target ChooseBombMatch() const {
    Target aTarget;
    Fayn::Boss* aBoss = mBoard.mLevel->mBoss;
    if (aBoss == nullptr || aBoss->GetHP() <= 0 || !aBoss->AllowFrogToFire()) return aTarget;
    if (!aBoss->mNormalPassUnder && !(ShieldInTheWay(*aBoss) && !CanWearShield(*aBoss))) return aTarget;
    Fayn::Gun* aGun = mBoard.mGun;
    const int aLoaded = aGun->GetBullet() != nullptr ? aGun->GetBullet()->GetColorType() : -1;
    const int aNext = aGun->GetNextBullet() != nullptr ? aGun->GetNextBullet()->GetColorType() : -1;
    float aBest = kFar;
    Fayn::Level* aLevel = mBoard.mLevel;
    for (int pass = 0; pass < 2 && !aTarget.mClick; ++pass) {
      const int aColor = pass == 0 ? aLoaded : aNext;
      if (aColor < 0 || (pass == 1 && aNext == aLoaded)) continue;
      for (int i = 0; i < aLevel->mNumCurves; ++i) {
        Fayn::CurveMgr* aCurve = aLevel->mCurveMgr[i];
        for (Fayn::Ball* aBall : aCurve->mBallList) {
          if (aBall->GetIsExploding() || aBall->GetColorType() != aColor) continue;
          const float d = DistanceTo(aBall->GetX(), aBall->GetY());
          if (!(d < aBest) || !RunSetsOffBombAt(aBall, *aBoss)) continue;
          AimPoint aPoint;
          if (!FindAim(*aCurve, aBall, d, aPoint)) continue;
          aBest = d;
          aTarget.mClick = true;
          aTarget.mBall = aBall;
          aTarget.mSwapFirst = pass == 1;
          aTarget.mX = int(std::lround(aPoint.x));
          aTarget.mY = int(std::lround(aPoint.y));
        }
      }
    }
    return aTarget;
  }

  // Whether the same-coloured run of theBall makes a match with one more ball and holds a bomb ball whose
  // blast theBoss accepts.
  static bool RunSetsOffBombAt(Fayn::Ball* theBall, Fayn::Boss& theBoss) {
    const int aColor = theBall->GetColorType();
    int aLength = 1;
    bool hasBomb = IsBombFor(theBall, theBoss);
    for (const bool isNext : {true, false}) {
      for (Fayn::Ball* b = isNext ? theBall->GetNextBall(true) : theBall->GetPrevBall(true);
           b != nullptr && b->GetColorType() == aColor && !b->GetIsExploding();
           b = isNext ? b->GetNextBall(true) : b->GetPrevBall(true)) {
        ++aLength;
        hasBomb = hasBomb || IsBombFor(b, theBoss);
      }
    }
    return aLength >= 2 && hasBomb;
  }

  static bool IsBombFor(Fayn::Ball* theBall, Fayn::Boss& theBoss) {
    return theBall->GetPowerOrDestType() == Fayn::PowerType_Bomb &&
           theBoss.IsHitByExplosion(theBall->GetX(), theBall->GetY(), 0) &&
           (theBoss.mNormalPassUnder || BlastReachesShield(theBoss, theBall->GetX(), theBall->GetY()));
  }

  // Whether a bomb's blast at (x, y) crosses the circle on which a shielded boss's quadrants meet bombs: a
  // blast wholly inside it (right by the boss) or outside breaks none.
  static bool BlastReachesShield(const Fayn::Boss& theBoss, float x, float y) {
    const float aBlast = float(Fayn::GetDefaultBallRadius() + Fayn::CurveMgr::kBombReach);
    const float aRing = float(theBoss.mBallRadius);
    const float d = std::hypot(x - theBoss.mX, y - theBoss.mY);
    return d >= std::fabs(aRing - aBlast) && d <= aRing + aBlast;
  }

  // Whether balls wear the boss's shield down while its fight is on: the bot then breaches it with its own
  // shots. Before that (a first meeting's squid holding its fire) it plays the chain, whose bombs do.
  static bool CanWearShield(Fayn::Boss& theBoss) {
    auto* aShooter = dynamic_cast<Fayn::BossShoot*>(&theBoss);
    return aShooter != nullptr && aShooter->mBallShieldDamage > 0 && aShooter->CanFire();
  }

  // Whether a quadrant of a shielded boss stands, or will stand by the time the shot gets there, where a
  // shot at the boss's centre meets the shield: the chain is played (its bombs breach the shield) until a
  // gap turns to the frog. The shot's own width and the shield's turn during its flight are allowed for.
  bool ShieldInTheWay(const Fayn::Boss& theBoss) const {
    const auto* aShooter = dynamic_cast<const Fayn::BossShoot*>(&theBoss);
    if (aShooter == nullptr || !aShooter->mUseShield) return false;
    const float R = float(aShooter->mShieldRadius);
    const float d = DistanceTo(aShooter->mX, aShooter->mY);
    if (d <= R) return false;
    const float aShotSpeed = mBoard.mLevel->mFireSpeed > 0 ? mBoard.mLevel->mFireSpeed : 8.0f;
    const float aFlight = (d - R) / aShotSpeed;
    // A shield that pauses turns a quarter in about 25 updates once its pause runs out.
    float aTurnRate = std::fabs(aShooter->mShieldRotSpeed);
    if (aShooter->mShieldPauseTime > 0)
      aTurnRate = float(aShooter->mShieldPauseTimer) <= aFlight ? 0.063f : 0;
    const float aSpread = aTurnRate * aFlight + 0.3f;
    const float aBase = std::atan2(float(mBoard.mGun->GetCenterY()) - aShooter->mY,
                                   float(mBoard.mGun->GetCenterX()) - aShooter->mX);
    for (float a = -aSpread; a <= aSpread; a += 0.05f) {
      const float px = aShooter->mX + R * std::cos(aBase + a);
      const float py = aShooter->mY + R * std::sin(aBase + a);
      for (int q = 0; q < Fayn::BossShoot::kNumQuadrants; ++q)
        if (float(aShooter->mShieldQuadrants[q].mRespawnTimer) <= aFlight &&
            aShooter->QuadrantCovers(q, px, py))
          return true;
    }
    return false;
  }

  // No chain ball or level wall on the line from the frog to within theStop of (x, y).
  bool IsLineFree(float x, float y, float theStop) const {
    const float aLength = DistanceTo(x, y);
    if (aLength < 1) return false;
    const float ox = float(mBoard.mGun->GetCenterX());
    const float oy = float(mBoard.mGun->GetCenterY());
    const Fayn::FaynVector3 anOrigin(ox, oy, 0);
    const Fayn::FaynVector3 aDirection((x - ox) / aLength, (y - oy) / aLength, 0);
    Fayn::Level* aLevel = mBoard.mLevel;
    float t = kFar;
    for (int i = 0; i < aLevel->mNumCurves; ++i)
      aLevel->mCurveMgr[i]->CheckBallIntersection(anOrigin, aDirection, t, true);
    const float anEnd = aLength - theStop;
    if (t < anEnd) return false;
    for (float s = 0; s < anEnd; s += 4)
      if (aLevel->PointIntersectsWall(ox + aDirection.x * s, oy + aDirection.y * s)) return false;
    return true;
  }

  // The index of the first standing boss wall the line from the frog to (x, y) crosses; -1 for none.
  int BossWallOnLine(const Fayn::Boss& theBoss, float x, float y) const {
    const float ox = float(mBoard.mGun->GetCenterX());
    const float oy = float(mBoard.mGun->GetCenterY());
    const float aLength = DistanceTo(x, y);
    for (float s = 0; s < aLength; s += 4) {
      const float px = ox + (x - ox) * s / aLength;
      const float py = oy + (y - oy) * s / aLength;
      for (size_t i = 0; i < theBoss.mWalls.size(); ++i) {
        const Fayn::BossWall& w = theBoss.mWalls[i];
        if (w.mState >= 0 && px >= float(w.mX) && px < float(w.mX + w.mWidth) && py >= float(w.mY) &&
            py < float(w.mY + w.mHeight))
          return int(i);
      }
    }
    return -1;
  }

  float DistanceTo(float x, float y) const {
    const float dx = x - float(mBoard.mGun->GetCenterX());
    const float dy = y - float(mBoard.mGun->GetCenterY());
    return std::sqrt(dx * dx + dy * dy);
  }

  static bool SameColorNeighbour(Fayn::Ball* theBall) {
    const Fayn::Ball* aNext = theBall->GetNextBall(true);
    const Fayn::Ball* aPrev = theBall->GetPrevBall(true);
    return (aNext != nullptr && aNext->GetColorType() == theBall->GetColorType()) ||
           (aPrev != nullptr && aPrev->GetColorType() == theBall->GetColorType());
  }

  struct AimPoint {
    float x = 0;
    float y = 0;
  };

  // A point to click so that the shot meets theBall before any other ball and no wall is in the way: the
  // ball's place when the shot arrives (the chain moves on meanwhile), or a little to either side of it
  // along the curve, since a ray through the centre of a packed ball can graze its neighbour first.
  bool FindAim(const Fayn::CurveMgr& theCurve, Fayn::Ball* theBall, float theDistance,
               AimPoint& theAim) const {
    const float aShotSpeed = mBoard.mLevel->mFireSpeed > 0 ? mBoard.mLevel->mFireSpeed : 8.0f;
    const float aPoint = theBall->GetWayPoint() + theCurve.mCurSpeed * (theDistance / aShotSpeed);
    const float r = float(theBall->GetRadius());
    for (const float anOffset : {0.0f, -0.5f * r, 0.5f * r, -0.8f * r, 0.8f * r}) {
      float x = 0;
      float y = 0;
      if (!theCurve.GetXYFromWaypoint(int(aPoint + anOffset), &x, &y)) continue;
      if (FirstInSight(x, y) == theBall) {
        theAim = {x, y};
        return true;
      }
    }
    return false;
  }

  // The first chain ball on the line from the frog's centre through (x, y), or null when there is none or
  // a wall or a standing shield quadrant of the boss (which would take the shot) stands before it.
  Fayn::Ball* FirstInSight(float x, float y) const {
    Fayn::Ball* aBall = FirstBallOnLine(x, y, true);
    return aBall != nullptr && !ShieldOnLine(aBall->GetX(), aBall->GetY()) ? aBall : nullptr;
  }

  // Whether a standing quadrant of the boss's shield meets a shot on the line from the frog to (x, y).
  bool ShieldOnLine(float x, float y) const {
    const auto* aShooter = dynamic_cast<const Fayn::BossShoot*>(mBoard.mLevel->mBoss);
    if (aShooter == nullptr || !aShooter->mUseShield || aShooter->GetHP() <= 0) return false;
    const float ox = float(mBoard.mGun->GetCenterX());
    const float oy = float(mBoard.mGun->GetCenterY());
    const float aLength = DistanceTo(x, y);
    const float aReach = float(Fayn::GetDefaultBallRadius());
    const float R = float(aShooter->mShieldRadius);
    for (float s = 0; s < aLength; s += 4) {
      const float px = ox + (x - ox) * s / aLength;
      const float py = oy + (y - oy) * s / aLength;
      if (std::fabs(std::hypot(px - aShooter->mX, py - aShooter->mY) - R) > aReach) continue;
      for (int q = 0; q < Fayn::BossShoot::kNumQuadrants; ++q)
        if (aShooter->mShieldQuadrants[q].mRespawnTimer <= 0 && aShooter->QuadrantCovers(q, px, py))
          return true;
    }
    return false;
  }

  Fayn::Ball* FirstBallOnLine(float x, float y, bool theWallsBlock = false) const {
    const float ox = float(mBoard.mGun->GetCenterX());
    const float oy = float(mBoard.mGun->GetCenterY());
    const float aLength = DistanceTo(x, y);
    if (aLength < 1) return nullptr;
    const Fayn::FaynVector3 anOrigin(ox, oy, 0);
    const Fayn::FaynVector3 aDirection((x - ox) / aLength, (y - oy) / aLength, 0);
    float t = kFar;
    Fayn::Ball* aFirst = nullptr;
    Fayn::Level* aLevel = mBoard.mLevel;
    for (int i = 0; i < aLevel->mNumCurves; ++i) {
      if (Fayn::Ball* aHit = aLevel->mCurveMgr[i]->CheckBallIntersection(anOrigin, aDirection, t, true))
        aFirst = aHit;
    }
    if (aFirst == nullptr || !theWallsBlock) return aFirst;
    for (float s = 0; s < t; s += 4) {
      if (aLevel->PointIntersectsWall(ox + aDirection.x * s, oy + aDirection.y * s)) return nullptr;
    }
    return aFirst;
  }

  Fayn::Board& mBoard;
  Click mClick;
  int mClicks = 0;
  int mSwaps = 0;
};

}  // namespace TestSupport
