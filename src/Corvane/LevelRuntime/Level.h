// One level of the game: a definition read from the level file, or the copy of one the board plays, which
// carries the running state of the play. So far what the chains ask of it: where it lies, its flags and
// tuning, its boss, frog, hole manager and curves, and the hooks the curves call.
#pragma once

#include <cstdint>
#include <string>

namespace Fayn {

class Ball;
class Board;
class Boss;
class CurveMgr;
class GameApp;
class Gun;
class HoleMgr;

class Level {
 public:
  static constexpr int kMaxCurves = 4;

  std::string mId;                       // also the folder of the level's curve files
  CurveMgr* mCurveMgr[kMaxCurves] = {};  // owned; the first mNumCurves are set
  HoleMgr* mHoleMgr;                     // owned
  Boss* mBoss = nullptr;                 // the boss the level fights now; null without one
  Boss* mPrimaryBoss = nullptr;          // owned
  Gun* mGun = nullptr;                   // the frog; not owned
  Board* mBoard;                         // not owned
  GameApp* mApp;
  bool mOffscreenClearBonus = false;
  float mPotPct = 1.0f;  // where the warning lights start, as a fraction of the danger point
  float mHurryAmt = 0;   // extra advance of the rear run before the start distance
  bool mSuckMode = false;
  bool mEndless = false;
  bool mLoopAtEnd = false;  // balls past the last point start over and never die at the end
  int32_t mNumCurves = 0;
  int32_t mSpeedUpTimer = 0;  // updates left of a temporary speed-up of the curves
  int32_t mZone = -1;
  int32_t mNumInZone = -1;
  // The bar-full speed increase and slow-factor decrease (fractions).
  float mPvtSpeedAdd = 0;
  float mPvtSlowSub = 0;

 public:
  Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;
  virtual ~Level();

  virtual int GetNumCurves() { return mNumCurves; }
  // "levels/" + the level's folder + "/" + the curve's file name, or "levels/" + the name alone when the
  // name holds a slash or backslash.
  std::string GetCurvePath(int theCurveNum) const;
  // The boss's answer, true without a boss.
  virtual bool CanAdvanceBalls();
  // The largest percentage of the curves' GetFarthestBallPercent; theCurve receives the first curve with
  // it, and is left alone while every value is 0 or less.
  virtual int GetFarthestBallPercent(int* theCurve, bool foremost);
  // A random number modulo n.
  virtual int GetRandomPendingBallColor(int n);
  // After a pending ball was made; nothing in the base level.
  virtual void BallCreatedCallback(Ball* theBall, int theCount);
  // The level with torches, whose goal is not to clear the curves; the torches are not built yet.
  bool IsFinalBossLevel() const { return false; }
};

}  // namespace Fayn
