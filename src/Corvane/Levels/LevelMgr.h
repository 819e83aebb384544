// The level manager: reads one level file (levels, zones, difficulty tiers, tips, map dots and the
// game-wide tuning of its Defaults element) and keeps the level definitions, from which every play gets a
// copy of its own. The application holds two: one for the normal file and one for the heroic file.
#pragma once

#include "Corvane/Levels/ZoneInfo.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Point.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fayn {

class Board;
class Boss;
class BossShoot;
class BossSkeleton;
class EffectManager;
class Level;
class Wall;
class XMLElement;
struct TreasurePoint;
class XMLParser;

// Boss elements read so far outside debug levels; one count for both managers. The loader and Reset set it
// to 0.
extern int gBossNum;

class LevelMgr {
 public:
  // The zone records: zone n (1 to 7) is record n - 1; zone 7 is the iron-frog set.
  static constexpr int kNumZones = 7;
  // Map dots are numbered 1 to this; a larger number would grow the dot list without bound.
  static constexpr int kMaxMapDots = 1000;

  std::vector<TPoint<int>> mMapDots;  // entry n - 1 belongs to dot n; (-1, -1) where no dot was given
  bool mHadError = false;
  bool mIsHardMode = false;  // reads the heroic file: curve names get "_hard"
  std::unique_ptr<EffectManager> mEffectManager;
  std::vector<FaynString> mTips;
  std::vector<ScoreTip> mScoreTips;
  std::string mFileName;  // the file the application loads; the developer reload loads it again

  // The game-wide tuning of the Defaults element.
  int32_t mGauntletSessionLength = 0;
  int32_t mNumForMultBase = 2;
  int32_t mNumForMultInc = 0;
  int32_t mChallengeTFreq = 1000;
  int32_t mMaxNumForMult = 0;
  int32_t mMultTimeAdd = 0;
  int32_t mPointTimeAdd = 0;
  int32_t mNumPointsForTimeAdd = 0;
  int32_t mMultiplierDuration = 100;
  int32_t mCannonCount = 3;
  int32_t mBossTauntChance = 0;
  int32_t mMultBallLife = 1000;
  int32_t mMultBallPoints = 100;
  int32_t mPointsForBronze = 5000;
  int32_t mPointsForSilver = 10000;
  int32_t mPointsForGold = 15000;
  float mPowerIncAtVimuPct = 1.0f;
  float mPowerInc = 0.0f;
  int32_t mClearCurvePoints = 1000;
  // Before any Defaults element: no change of speed, and the angle an absent key gives.
  float mClearCurveSpeedMult = 1.0f;
  float mClearCurveRolloutPct = 0.1f;
  float mCannonAngle = 30.0f * 3.14159f / 180.0f;  // radians
  float mMaxVimuPctForColorNuke = -1.0f;
  int32_t mLaserCount = 3;
  bool mCannonStack = true;
  bool mLaserStack = false;
  int32_t mPowerDelay = 1500;
  int32_t mPowerCooldown = 1000;
  int32_t mPowerSpawnDelay = 0;
  bool mColorNukeAfterVimu = true;
  int32_t mColorNukeTimeAfterVimu = -1;
  bool mUniquePowerupColor = false;
  bool mPowerupCapAffectsTriggered = true;
  int32_t mPVT = 0;
  float mPVTSpeedInc = 0.0f;
  float mPVTSlowInc = 0.0f;
  float mMinMultSpawnDist = 0.0f;
  int32_t mPointsForExtraLife = 10000;
  bool mBossesCanAttackAffectedFrog = true;
  int32_t mBossAttackDelayAfterHitFrog = 0;
  int32_t mBeatGamePointsForLife = 1000;

  // The difficulty tiers; each vector has mNumDDSTiers entries, entry t - 1 for tier t.
  int32_t mNumDDSTiers = 0;
  std::vector<float> mDDSPowerPct;
  std::vector<float> mDDSSpeedPct;
  std::vector<int32_t> mDDSSlowAdd;
  std::vector<float> mDDSVimuPct;
  std::string mErrorText;                 // the first error of the current load
  std::vector<Level*> mLevels;            // the definitions in file order; owned
  std::unique_ptr<XMLParser> mXMLParser;  // only while a file is read
  ZoneInfo mZones[kNumZones];
  int32_t mFirstIronFrogLevel = -1;
  int32_t mLastIronFrogLevel = -1;  // stays -1 with a single iron-frog level

 public:
  LevelMgr();
  LevelMgr(const LevelMgr&) = delete;
  LevelMgr& operator=(const LevelMgr&) = delete;
  virtual ~LevelMgr();

  // Reads the file; false with the first error in GetErrorText. Tiers, tips, dots, zones and the Defaults
  // values are kept from earlier loads: Reset first to read a file again.
  bool LoadLevels(const std::string& theFileName);
  // Records the first error of the load, with the reader's line and file; always false.
  bool Fail(const std::string& theText);
  // Ends the element loop on an element whose reader returned false: the load fails even when the reader
  // recorded no error. Always false.
  bool FailedElement(const XMLElement& theElement);
  std::string GetErrorText() const { return mErrorText; }
  bool HadError() const { return !mErrorText.empty(); }
  // Empties the manager for a reload; tips, score tips, dots, zones and most Defaults values stay.
  void Reset();
  int GetFirstIronFrogLevel() const { return mFirstIronFrogLevel; }
  int GetLastIronFrogLevel() const { return mLastIronFrogLevel; }

  // Readers of the top-level elements.
  bool DoParseDefaults(XMLElement& theElement);
  bool DoParseDDS(XMLElement& theElement);
  // A challenge table: its Difficulty entries go to the difficulty object's table for its curve count.
  bool DoParseGauntletMode(XMLElement& theElement);
  // The Boss element of a level and its children; the boss reader stands after the end tag on return.
  bool DoParseBoss(XMLElement& theElement, Level* theLevel);
  bool DoParseBossDDS(XMLElement& theElement, const std::string& theLevelId, Level* theLevel);
  bool DoParseBossBerserk(XMLElement& theElement, Boss* theBoss);
  bool DoParseBossHintText(XMLElement& theElement, Boss* theBoss);
  bool DoParseHula(XMLElement& theElement, Boss* theBoss);
  // Fails unless the boss is a skeleton boss (null when it is not).
  bool DoParseBossSkeletonEmitter(XMLElement& theElement, BossSkeleton* theBoss);
  // Creates curve slot N - 1 of the level for an attribute "curveN"; the file is read by CopyLevel.
  bool SetupCurveInfoFromXML(std::string theName, std::string theValue, Level* theLevel);

  // Zone tables.
  std::string GetZoneFruitId(int theZone) const;  // empty below zone 1; zone 6's fruit from zone 7 on
  std::string GetZoneStartId(int theZone) const;  // empty outside zones 1 to 6
  FaynString GetZoneName(int theZone) const;
  std::string GetTerseZoneName(int theZone) const;
  // A score tip from index 7 on allowed at the level number, 0 when none is.
  int GetScoreTipIdx(int theLevel) const;

  // Lookups; ids are compared ignoring case and the first in file order is found.
  Level* GetLevelById(const std::string& theId) const;
  Level* GetLevelByIndex(int theIndex) const;
  int GetLevelIndex(const std::string& theId) const;
  // The list position of the checkpoint of the level at theIndex, number theNumInZone in its zone: the
  // zone's level 1 for numbers 1 to 5, its level 6 from there on; -1 when that lies outside the list.
  int GetCheckpointIndex(int theIndex, int theNumInZone) const;
  std::string GetLevelId(int theIndex) const;
  bool GetLevelStrData(int theIndex, FaynString* theId, FaynString* theName) const;
  void GetZoneInfo(const std::string& theId, int* theZone, int* theNumber) const;
  Level* GetLevelByZone(int theZone, int theNumber) const;
  int GetStartingGauntletLevel(const std::string& theId) const;

  // A playable copy of a definition for the board, with curves, bosses and holes of its own and its curve
  // files read; the caller owns it.
  void CopyLevel(const Level* theDefinition, Level** theCopy, Board* theBoard);
  // Copies of the definition of that id or list position; false (the target untouched) when none.
  bool GetLevelById(const std::string& theId, Level** theCopy, Board* theBoard);
  bool GetLevelByIndex(int theIndex, Level** theCopy, Board* theBoard);

 protected:
  // What the element loop carries from one element to the next.
  struct ParseState {
    bool mInLevel = false;
    int mCurveData = -1;   // the open level's shared-curve slot, 0-based; -1 none
    int mZoneCursor = -1;  // zone record of the levels being numbered
    int mZoneCount = 0;    // levels numbered in it so far
  };

  // One top-level or in-level element by name; false ends the loop. Virtual so that a test can stand in a
  // reader that fails without recording why.
  virtual bool DispatchStartTag(XMLElement& theElement, ParseState& theState);

 private:
  bool DoParseLevels();
  void DeleteLevels();
  void NumberIronFrogLevels();
  // The Level element: attributes and zone placement when it opens, the end processing when it closes.
  bool OpenLevel(XMLElement& theElement, ParseState& theState);
  void PlaceInZone(Level* theLevel, ParseState& theState);
  bool CloseLevel(ParseState& theState);
  bool DoParseZone(XMLElement& theElement);
  bool DoParseTip(XMLElement& theElement);
  bool DoParseScoreTip(XMLElement& theElement);
  bool DoParseDot(XMLElement& theElement);
  bool ReadBossChildren(Level* theLevel, BossShoot* theBoss);
  bool DoParseDeathText(XMLElement& theElement, Boss* theBoss);

  // Readers of the elements inside a Level element, with the definition being built.
  bool DoParseGun(XMLElement& theElement, Level* theLevel);
  bool DoParseWall(XMLElement& theElement, Level* theLevel);
  bool DoParseMovingWall(XMLElement& theElement, Level* theLevel);
  // What Wall and MovingWall share; the rectangle is written only when all four of its values are there.
  bool ParseWallAttributes(XMLElement& theElement, Wall& theWall);
  bool DoParseTorch(XMLElement& theElement, Level* theLevel);
  // Appends a zeroed treasure point and reads the element into it.
  bool AddTreasurePoint(XMLElement& theElement, Level* theLevel);
  bool DoParseTreasure(XMLElement& theElement, TreasurePoint& thePoint);
  bool DoParseTunnel(XMLElement& theElement, Level* theLevel);
  bool DoParsePowerupRegion(XMLElement& theElement, Level* theLevel);
  bool DoParseSetEffectParams(XMLElement& theElement, Level* theLevel);
};

}  // namespace Fayn
