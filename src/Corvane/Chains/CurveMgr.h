// One curve of a level with its ball chain: the tuning block and way points, the chain, the balls waiting
// to enter, the shots merging into it, the warning lights, the light trail's sparkles and the ink blots,
// with the timers and counters of feeding, movement and power-ups. A level definition holds curves without
// a board; every play copies them (Copy) into curves of the playing level.
#pragma once

#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/InkBlot.h"
#include "Corvane/Chains/PathSparkle.h"
#include "Corvane/Chains/PowerType.h"
#include "Corvane/Chains/WarningLight.h"
#include "Corvane/LevelRuntime/GameHelpers.h"

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynVector.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Fayn {

class BallDrawer;
class Board;
class Bullet;
class CurveDesc;
class DataSync;
class GameApp;
class Graphics;
class Level;
class WayPointMgr;

// Set by StartLevel: a ball reaching the end of its curve loses the level.
extern bool gDieAtEnd;
// Curves feed new balls while set.
extern bool gAddBalls;

class CurveMgr {
 public:
  // How far a bomb reaches beyond its own and another ball's radius (a boss is told the same reach).
  static constexpr int kBombReach = 56;

  GameApp* mApp;
  Board* mBoard;              // the playfield; null in a level definition's curve
  WayPointMgr* mWayPointMgr;  // owned
  Level* mLevel = nullptr;    // the level holding the curve
  CurveDesc* mCurveDesc;      // owned
  float mSpeedScale = 1.0f;   // multiplier of the difficulty speed
  bool mCurveLoaded = false;
  Color mLastScoreColor;
  std::vector<PathSparkle> mPathSparkles;
  std::vector<WarningLight> mWarningLights;
  std::list<Bullet*> mMergingBullets;  // owned
  BallList mBallList;                  // the chain, rearmost (at the entry) first; owned
  BallList mPendingBalls;              // waiting to enter, next first; owned
  // While above 0 the chain's balls flash instead of blinking their power fade.
  int32_t mBarFilledCountdown = 0;
  int32_t mLastPowerUpTime = 0;
  int32_t mPowerLastSpawnTime[kNumPowerTypes] = {};
  // Board time at which each power last exploded or expired.
  int32_t mPowerLastTriggerTime[kNumPowerTypes] = {};
  int32_t mPowerSpawnCount[kNumPowerTypes] = {};
  int32_t mPowerTriggerCount[kNumPowerTypes] = {};
  // Chain balls of each colour that carry a power.
  int32_t mColorPowerCount[kNumBallColors] = {};
  int32_t mNumBallsCreated = 0;
  int32_t mCurveNum;
  int32_t mHoldTimer = 0;           // updates in which the rearmost ball stays put
  int32_t mBossBombCountdown = -1;  // balls until the next boss bomb; -1 off
  int32_t mSlowTimer = 0;
  int32_t mReverseTimer = 0;
  int32_t mTotalBalls = 0;
  float mCurSpeed = 0;  // advance of the rearmost ball, points per update
  float mSkullPathAlpha = 0;
  float mSkullPathAlphaDelta = 0;
  int32_t mPushFrontPoint = 0;  // front of the rearmost connected run
  bool mMovingBackwards = false;
  bool mAnyExploding = false;
  bool mRollInAfterClear = false;
  bool mPathHilite = false;  // the light trail runs on this curve
  int32_t mPathHilitePoint = 0;
  int32_t mPathHilitePitch = 0;
  int32_t mDangerPoint = 0;  // where the danger zone begins
  int32_t mLastWarningStateCount = 0;
  int32_t mLastExplodedPoint = 0;
  float mExtraSpeed = -1.0f;  // extra advance per update while not negative
  bool mPowerActivatedInSet = false;
  bool mStopAddingBalls = false;
  bool mInDanger = false;
  bool mCruisingSpeed = false;
  bool mReachedRolloutPoint = false;
  bool mHurryReady = false;
  uint32_t mLastWarningTick = 0;
  int32_t mPendingBonusBalls = 0;
  std::vector<InkBlot> mInkBlots;
  bool mReserved = false;  // saved and cleared by Reset; nothing else reads it

 public:
  CurveMgr(Board* theBoard, int theCurveNum);
  CurveMgr(const CurveMgr&) = delete;
  virtual ~CurveMgr();
  // Copies every member as it stands, pointers and lists included; only Copy uses it.
  CurveMgr& operator=(const CurveMgr& theOther);

  // Becomes a playing curve of theLevel on theBoard from a definition curve: its own tuning block and way
  // points, copied from theDef's, and empty ball and shot lists.
  void Copy(const CurveMgr* theDef, Level* theLevel, Board* theBoard);
  // Takes other's tuning block, keeping this curve's file name.
  void CopyCurveDataFrom(const CurveMgr* theOther);
  void SetPath(const std::string& thePath);
  const std::string& GetPath() const;

  // Loads the curve file the level names, places the hole, the danger point and the warning lights.
  bool LoadCurve(MirrorType theMirror);
  void Reset();
  // Boss bombs, timers, the first pending balls and the roll-in.
  void StartLevel(bool keepBombCountdown);
  // Saves or loads the curve's part of a saved game. A loaded section that is corrupt throws
  // DataReaderException and leaves the curve without balls.
  void SyncState(DataSync& theSync);

  // Deletes every merging shot, chain ball and pending ball.
  void DeleteBalls();
  // Deletes a ball already out of the chain.
  void DeleteBall(Ball* theBall);
  // Unlinks and deletes a chain ball; false when it is exploding, has a merging shot or is not in the chain.
  bool RemoveBall(Ball* theBall);

  bool IsInDanger() const { return mInDanger; }
  void StopAddingBalls() { mStopAddingBalls = true; }
  bool HasReachedCruisingSpeed() const { return mCruisingSpeed; }
  bool HasReachedRolloutPoint() const { return mReachedRolloutPoint; }
  int GetCurveLength() const;
  int GetTotalBalls() const;
  // Chain and pending list empty, and the level has no boss.
  bool IsWinning() const;
  bool CanRestart() const { return mBallList.empty(); }
  bool HasBall(const Ball* theBall) const;
  // The first chain ball from the rear containing the point's position; null when none.
  Ball* GetBallFromWaypoint(int thePoint);
  // False, outputs unchanged, for an index outside the curve.
  bool GetXYFromWaypoint(int thePoint, float* x, float* y) const;
  // The first of the points 1, 2 + stride, 3 + 2 stride, ... within the squared distance, with its
  // tunnel flag when asked; -1 when none.
  int GetWaypointFromXY(float x, float y, bool* theInTunnel, int theStride, int theMaxDistSq) const;
  // Truncated position and layer of a point; the index is clamped to the curve.
  void GetPoint(int thePoint, int* x, int* y, int* thePriority) const;
  // The rearmost / foremost ball's position; both -2147483648.0 for an empty chain.
  void GetNearestBallXY(float* x, float* y) const;
  void GetFarthestBallXY(float* x, float* y) const;
  int GetNearestBallPercent() const;
  // The foremost ball's place in percent of the curve, or (not foremost) the front of the rear run's.
  int GetFarthestBallPercent(bool foremost) const;
  bool IsStationary() const;
  bool AtRest() const;
  bool CanCompact() const;
  // Marks each ball before a gap (or, with after, the ball beyond it) to be pulled back.
  void CompactCurve(bool after);
  int GetDangerDistance() const;
  // The colour of the pending ball at a random index below n, limited to the last one; -1 when none wait.
  int GetRandomPendingBallColor(int n) const;
  bool HasPendingBallOfType(int theColor, int n) const;

  // A ball of the colour gained (theHasPowerup) or lost a power; colours outside 0..5 are ignored, as a
  // ball that is not drawn (colour -1) may carry one.
  void SetColorHasPowerup(int theColor, bool theHasPowerup);
  // A ball's power expired unused: its type counts as triggered now. Types outside 0..13 are ignored.
  void PowerupExpired(PowerType theType);

  // Drawing. The balls go into the drawer by the priority of their way points; the decorations draw in
  // the layer the drawer asks for.
  void DrawBalls(BallDrawer& theDrawer);
  // The trail sparkles of the layer; theFlag is not used.
  void DrawMisc(Graphics* g, int theLayer, bool theFlag);
  // The skull path's warning lights of the layer.
  void DrawSkullPathShit(Graphics* g, int theLayer);
  // The chain's above-balls pass, unless the board is paused.
  void DrawAboveBalls(Graphics* g);
  void DrawUnderBalls(Graphics* g);
  // The ink blots.
  void DrawTopLevel(Graphics* g);
  // The path in red, for the cached background of developers.
  void DrawCurve(Graphics* g);
  void DrawTunnel(Graphics* g, int theLayer);

  // Power-ups on the chain: spawning, the powers that act on the chain, and the ink blots.
  // Once per update after the sets: may queue bonus balls or spawn one random power-up.
  void UpdatePowerUps();
  bool CanSpawnPowerUp(PowerType theType);
  // The ball given the power, or null.
  Ball* AddPowerUp(PowerType theType);
  // A power ball of any curve of the level started exploding.
  void ActivatePower(Ball* theBall);
  // Explodes the balls of this chain within reach of the bomb ball (of any curve).
  void ActivateProximityBomb(Ball* theBomb);
  void DoSlowdown();
  void DoBackwards();
  // Destroys every chain ball of the colour (-1 every colour) that is not exploding: scored, as cleared
  // balls whose powers go off; else silently, uncounted.
  void DetonateBalls(int theColor, bool theLightning, bool theScored);
  // The laser destroys the ball; false, nothing changed, when it receives a shot, is exploding or is not
  // in this chain.
  bool DoLazerExplosion(Ball* theBall);
  // Every chain and pending ball of the colour (-1 every colour) that is not exploding.
  void ElectrifyBalls(int theColor, bool theOn);
  bool HasPowerup(PowerType theType);
  // Placement 0: random curve points; 1: over the chain's balls, one blot a ball, then curve points;
  // 2: anywhere on the screen. Sizes are in art pixels.
  void AddInkSpots(int theCount, float theMinSize, float theMaxSize, float theMinFade, float theMaxFade,
                   int theHoldTime, int thePlacement);
  void QuicklyFadeInkSpots();

  // Feeding and movement.
  // Makes the next ball, coloured by the curve's colour rule, at the back of the pending list.
  void AddPendingBall();
  // Appends the ball to the pending list as it is.
  void AddPendingBall(Ball* theBall);
  // Rolls the next pending ball onto the curve's start, behind the chain, once there is room for it.
  void AddBall();
  // The length of the newest run: of the newest pending ball's colour, or without pending balls of the
  // rearmost chain ball's.
  int GetNumPendingMatches();
  // Balls of the colour from the newest pending ball back, or without pending balls from the chain's rear.
  int GetNumPendingSingles(int theLimit);
  int GetNumPendingMatches(int theColor);

  // One update of a playing curve; true in the update in which the start-of-level light trail reaches the
  // end of the curve.
  bool UpdatePlaying();
  // The speed the chain starts with, so that slowing down it covers the start distance.
  void RollBallsIn(bool theUnused);
  void AdvanceBalls();
  void UpdateBalls();
  void RemoveBallsAtFront();
  void RemoveBallsAtEnd();
  // Opens the skull by how far into the danger zone thePoint lies.
  void SetFarthestBall(int thePoint);
  bool CanFire() const;
  // Points left before the end while in danger; else -1.
  int GetDistanceToDeath() const;
  // The foremost ball has reached the end and nothing could still pull the chain back.
  bool IsLosing() const;
  void SetLosing();
  // Each update while losing: the chain pours into the hole, faster and faster.
  void UpdateLosing();

  // Matches, explosions, pull-back and scoring.
  // The length of the run of touching balls of theColor through theBall (0 when it has another colour);
  // its front and rear balls go to the pointers that are not null. Exploding balls count.
  int GetNumInARow(Ball* theBall, int theColor, Ball** theFront, Ball** theRear);
  // Explodes and scores the run through theBall when it holds three or more; true then.
  bool CheckSet(Ball* theBall);
  // Counted: the ball counts as cleared. A ball carrying a power sets it off.
  void StartExploding(Ball* theBall, bool theElectric, bool theCounted);
  // Points, texts, statistics and sounds of one cleared set.
  void DoScoring(Ball* theBall, int theNumCleared, int theCombo, int theGapBonus, int theNumGaps);
  // The level's bar filled (on) : the chain rolls back, slows and, outside challenge mode, stops feeding.
  void VimuAchieved(bool on);

  // Shots. The board moves each free shot a step, then asks every curve whether it hit the chain, and when
  // none took it whether it flew through a gap.
  // True when the shot joined this curve's merging shots (a cannon ball destroys what it touches and
  // flies on: always false). The flag is not used.
  bool CheckCollision(Bullet* theBullet, bool theUnused = false);
  // True when a gap of this chain not yet recorded on the shot lies under it.
  bool CheckGapShot(Bullet* theBullet);
  // The nearest chain ball outside tunnels that the ray hits at 0 < t < theT (theT then becomes its t);
  // null, theT unchanged, when none.
  Ball* CheckBallIntersection(const FaynVector3& theOrigin, const FaynVector3& theDirection, float& theT,
                              bool skipExploding);
  // One merge step of the shot at theItr; theItr moves on, past the entry when the merge completed.
  void AdvanceMergingBullet(std::list<Bullet*>::iterator& theItr);
  void DoMerge(Bullet* theBullet);
  // Erases the shot from the merging shots when it is there, and deletes it.
  void DeleteBullet(Bullet* theBullet);
  // After a saved game's pointer fix-up: every chain ball's shot is one of this curve's merging shots
  // whose hit ball is that ball, and every merging shot's hit ball is a chain ball linked back to it;
  // else the curve is left without balls and DataReaderException is thrown.
  void CheckLinks();
  int GetStartPoint() const;  // the start distance as a point index: where the chain's front rolls out to

 private:
  void UpdateForwardSuckingBalls();
  // Clears the pull-back marks from theBall backwards, ending the run of clears for each.
  void ClearPendingSucks(Ball* theBall);
  // A ball moved by a pull-back takes its merging shot along.
  void ReplaceMergingBullet(Ball* theBall);
  void PlaySound(int theId);

  void SyncFields(DataSync& theSync);
  // The colour count the rule uses: the tuning's, clamped to the six ball colours.
  int GetFedColorCount() const;
  int DrawFedColor(int theNumColors);
  bool IsTutorialFeeding() const;
  bool IsLooping() const;
  bool IsBoardFrozen() const;
  float GetTargetSpeed();
  // Pushes each ball that overlaps the one ahead; the front of the rear run, null when all touch.
  Ball* PushBalls(bool theLoop);
  void WarnOfDanger();
  void CheckClearCurve();
  bool IsCurveCleared();
  void UpdateInkBlots();
  bool UpdatePathHilite();
  void UpdateSparkles();
  void UpdateSkullPathGlow();
  void UpdateWarningLights();
  void AddBubbles();
  // The shots' steps of the update.
  void AdvanceBullets();
  void UpdateSuckingBalls();
  void AdvanceBackwardBalls();
  void UpdateSets();

  // The parts of a merge and a cannon hit that reach the matches, scoring and the board's counters.
  void DestroyByCannon(Ball* theBall);
  void CountMergingColor(int theColor);
  // True when the new ball completed a set.
  bool CheckSetAfterMerge(Ball* theBall);
  void BreakClearRun();
};

}  // namespace Fayn
