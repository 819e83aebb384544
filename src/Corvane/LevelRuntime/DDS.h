// The difficulty object: how hard each curve of the running level is right now. In the adventures the
// curves' own tuning scaled by the player's tier; in challenge mode the challenge tables, chosen by time or
// score; on boss levels the value ranges of the boss's tunables. One instance, gDDS, made and deleted by
// the game application.
#pragma once

#include "Corvane/Chains/PowerType.h"
#include "Corvane/LevelRuntime/BossDifficulty.h"
#include "Corvane/LevelRuntime/GauntletVals.h"

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Fayn {

class Board;
class CurveDesc;
class GameApp;
class Level;
class UserProfile;

// The values a level start fixes for one curve slot: the curve's tuning, scaled by the tier where it is
// scaled. A slot no level has filled holds a fresh tuning block's values.
struct DDSCurveVals {
  int32_t mSlowDistance = 200;
  int32_t mPowerFreq[kNumPowerTypes] = {};
  int32_t mBallRepeat = 50;
  int32_t mStartDistance = 50;
  int32_t mVimuBack = 300;
  int32_t mVimuSlow = 1100;
  float mSpeed = 0.5f;
};

// The player's tier as it scales the curves; the neutral values change nothing.
struct DDSTierScale {
  int32_t mSlowAdd = 0;
  float mSpeedFactor = 1.0f;
  float mPowerFactor = 0.0f;
  float mBarFactor = 0.0f;
};

class DDS {
 public:
  static constexpr int kNumCurveSlots = 4;
  // The difficulty at which boss ranges are evaluated.
  static constexpr float kBossDifficulty = 0.5f;

  GameApp* mApp;
  Board* mBoard = nullptr;          // the playfield in use; it sets and clears this itself
  UserProfile* mProfile = nullptr;  // receives the boss-level marks
  int32_t mGauntletIdx = -1;        // the challenge entry last selected
  int32_t mGauntletTime = -1;       // the challenge clock last given, without multiplier time; -1 never
  int32_t mMultiplierTime = 0;      // challenge time granted by score multipliers
  Gauntlet_Vals mCurGauntletVals;   // the challenge values in force
  DDSCurveVals mCurveVals[kNumCurveSlots];
  // Table k serves levels of k + 1 curves, entries in level-file order.
  std::vector<Gauntlet_Vals> mGauntletTables[kNumCurveSlots];
  std::map<FaynString, Boss_DDS_Vals> mBossVals;  // by level id

 public:
  DDS();
  DDS(const DDS&) = delete;
  DDS& operator=(const DDS&) = delete;
  ~DDS() = default;

  // Empties the challenge tables and the boss ranges before the level files are read again; the
  // selection and the values in force stay.
  void Reset();
  // Appends a copy to the table for that curve count; a count outside 1 to 4 is ignored.
  void AddGauntletVals(const Gauntlet_Vals& theVals, int theNumCurves);
  void ChangeProfile(UserProfile* theProfile) { mProfile = theProfile; }
  void BossLevelComplete();
  void UserLostBossLevel(float) {}

  // Fixes the per-slot values for a new level and, in challenge mode, blends the challenge entries at the
  // clock.
  void StartLevel(Level* theLevel);
  // Select the challenge entry by score or by clock (plus multiplier time); true when the selected entry
  // changed. A table of the other kind, or none for the running level's curve count, changes nothing.
  bool SetGauntletPoints(int thePoints);
  bool SetGauntletTime(int theTime);
  bool AddMultiplierTime(int theTime);
  // Blends the two challenge entries around the clock into the values in force.
  void GetLERPedValues();

  // Curve is the curve's slot 0 to 3 in the running level. A slot outside 0-3 answers 0; a slot without a
  // curve (or no board or level) answers its stored values, and 0 where the curve's tuning is read.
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
  // The progress percent past which a full bar rolls the chain back: the challenge entry's, else -9999
  // (always rolled back).
  int GetRollbackPct(int theCurve) const;
  int GetGauntletDiffLevel() const { return mCurGauntletVals.mThreshold; }
  int GetNumGauntletBalls(int) const { return mCurGauntletVals.mColors; }
  // The challenge hurry for a level of that many curves: the front run's distance in percent below which
  // a chain is hurried, and the most speed added. 0 without a table for that count.
  int GetGauntletHurryDist(int theNumCurves) const;
  float GetGauntletHurryMaxSpeed(int theNumCurves) const;
  // "DDS Tier: ..., Slow dist: ..., Speed: ...\nPowerup chance: ..., Vimu score: ..." for the first
  // curve; empty without one.
  std::string GetStatsString(bool) const;

  // Boss tunables, filed by level id; looked up under the running level's active boss's key.
  void AddBossParam(const FaynString& theKey, const FaynString& theParam, float theMin, float theMax,
                    float theDDSMin, float theDDSMax);
  bool HasBossParam(const FaynString& theParam) const;
  // The value at difficulty 0.5; 0 when the running boss has no range for it.
  float GetBossParam(const FaynString& theParam) const;
  // One "name: value" line per parameter of the running level, or "No Boss DDS defined".
  void GetBossDebugString(std::string& theOut, bool colored) const;

  // The tier in force: the current profile's, capped at the level file's last tier.
  DDSTierScale GetTierScale() const;

 private:
  bool InGauntletMode() const;
  Level* GetRunningLevel() const;
  // The curve's tuning in that slot of the running level, or null.
  const CurveDesc* GetCurveDesc(int theCurve) const;
  // The table for the running level's curve count, or null when there is none or it is empty.
  const std::vector<Gauntlet_Vals>* GetCurrentTable() const;
  const std::vector<Gauntlet_Vals>* GetTable(int theNumCurves) const;
  const Boss_DDS_Vals* GetRunningBossVals() const;
};

// a + (b - a) / span × t and t × ((b - a) / span) + a, in single precision; the int form truncates.
int LERPint(int a, int b, int t, int theSpan);
float LERPfloat(float a, float b, int t, int theSpan);

extern DDS* gDDS;

}  // namespace Fayn
