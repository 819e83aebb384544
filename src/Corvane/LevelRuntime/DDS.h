// The difficulty object: how hard each curve of the running level is right now. So far it answers with
// the values of each curve's own tuning block; the player's tier and the challenge tables come later.
// One instance, gDDS, made and deleted by the game application.
#pragma once

#include <cstdint>

namespace Fayn {

class Board;
class CurveDesc;
class GameApp;

class DDS {
 public:
  GameApp* mApp;
  Board* mBoard = nullptr;  // the playfield in use; it sets and clears this itself

 public:
  DDS();
  DDS(const DDS&) = delete;
  DDS& operator=(const DDS&) = delete;

  // Curve is the curve's slot 0 to 3 in the running level. Without a board, level or curve in that slot
  // the answers are those of a fresh tuning block.
  float GetSpeed(int theCurve, bool useCurveValue) const;
  int GetStartDistance(int theCurve) const;
  int GetSlowDistance(int theCurve) const;
  float GetSlowFactor(int theCurve) const;
  int GetBallRepeat(int theCurve) const;
  int GetMaxClumps(int theCurve) const;
  int GetMaxSingles(int theCurve) const;
  int GetVimuBack(int theCurve) const;
  int GetVimuSlow(int theCurve) const;
  int GetVimuScore(int theCurve) const;
  int GetOverallPowerupChance(int theCurve) const;
  int GetPowerFreq(int theType, int theCurve) const;
  // The challenge hurry for a level of that many curves: the front run's distance in percent below which
  // a chain is hurried, and the most speed added. Without the challenge tables no chain is hurried.
  int GetGauntletHurryDist(int theNumCurves) const;
  float GetGauntletHurryMaxSpeed(int theNumCurves) const;
  // The progress percent past which a full bar rolls the chain back: the challenge table's, else -9999
  // (always rolled back).
  int GetRollbackPct(int theCurve) const;

 private:
  const CurveDesc& GetCurveDesc(int theCurve) const;
};

extern DDS* gDDS;

}  // namespace Fayn
