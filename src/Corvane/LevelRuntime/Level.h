// One level of the game. The level manager keeps one filled from each Level element of a level file as a
// definition, which never runs; the board plays a copy made from it, which carries the running state of
// the play: curves, holes, walls, torches, bosses, effects, the progress bar, timers and the final-boss
// scene. No class derives from it.
#pragma once

#include "Corvane/Chains/PowerType.h"
#include "Corvane/Effects/Torch.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "Corvane/LevelRuntime/Wall.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/SharedImage.h"

#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

namespace AELib {
class CompositionMgr;
}

namespace Fayn {

class Ball;
class Board;
class Boss;
class Bullet;
class ButtonWidget;
class CurveMgr;
class DataSync;
class Effect;
class FrogFlyOff;
class GameApp;
class GameStats;
class Graphics;
class Gun;
class HoleMgr;
class Image;
class PIEffect;
class Soundscape;
class SoundscapeMgr;

// Developer switch: every fruit roll succeeds while set.
extern bool gForceTreasure;

class Level {
 public:
  static constexpr int kMaxCurves = 4;
  static constexpr int kMaxGunPoints = 5;

  float mEndTextAlpha[3] = {};  // opacity 0-255 of the final-boss scene's three closing lines
  std::vector<DaisRock> mDaisRocks;
  std::vector<TorchLevelEgg> mTorchEggs;
  std::vector<Wall> mMovingWalls;  // templates of the walls spawned during play; they never collide
  std::vector<Effect*> mEffects;   // the effect manager's; not owned
  bool mAllCurvesAtRolloutPoint = false;
  bool mReachedCruisingSpeed = false;
  float mMultProgress = 0;                            // challenge: shown fraction towards the multiplier
  AELib::CompositionMgr* mCloakedBossComp = nullptr;  // owned
  float mCloakedBossX = -1;
  float mCloakedBossY = -1;
  float mCloakedBossTargetX = 0;
  float mCloakedBossTargetY = 0;
  float mCloakedBossVX = 0;
  float mCloakedBossVY = 0;
  float mCloakedBossScale = 1;
  int32_t mChallengePoints = 100;      // challenge score that passes the level
  int32_t mAceChallengePoints = 1000;  // challenge score that aces it
  int32_t mClapCel = -1;
  PIEffect* mCloakExplosion = nullptr;  // owned
  FrogFlyOff* mFrogFlyOff = nullptr;    // owned
  std::vector<PowerupRegion> mPowerupRegions;
  std::vector<Torch> mTorches;  // a level with torches is the final-boss level
  std::vector<std::string> mEffectNames;
  std::vector<EffectParams> mEffectParams;
  std::vector<TreasurePoint> mTreasurePoints;
  std::string mId;          // also the folder of the level's curve files
  FaynString mDisplayName;  // also given to the level's bosses
  FaynString mPopupText;
  std::string mBackground;
  std::string mSoundscapeName;
  CurveMgr* mCurveMgr[kMaxCurves] = {};  // owned; the first mNumCurves are set
  // Per curve, the skull hole's angle in radians; the largest finite float means not set.
  float mSkullAngle[kMaxCurves] = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
  HoleMgr* mHoleMgr = nullptr;  // owned
  std::vector<TunnelData> mTunnels;
  std::vector<Wall> mWalls;           // walls in play: the level's and the moving walls spawned
  Boss* mBoss = nullptr;              // the boss fought now: mPrimaryBoss or mSecondaryBoss
  Boss* mSecondaryBoss = nullptr;     // owned
  Boss* mPrimaryBoss = nullptr;       // owned
  Soundscape* mSoundscape = nullptr;  // the soundscape manager's
  Gun* mGun = nullptr;                // the frog; not owned
  Board* mBoard = nullptr;
  GameApp* mApp = nullptr;
  SharedImageRef mBossIntroBg;  // copies share it
  FaynString mNextLevelText;
  LillyPadImageInfo mLillyPadImages[kMaxGunPoints];
  bool mShowBoss = true;
  int32_t mFinalBossState = -1;  // -1: no final-boss scene
  int32_t mFinalBossTimer = 0;
  float mBlackoutAlpha = 0;  // 0-255, the closing scene's black overlay
  int32_t mDaisShake = 0;    // 0-4
  int32_t mEndSequence = -1;
  int32_t mIndex = -1;  // position of the definition in the level manager's list
  bool mOffscreenClearBonus = false;
  bool mNoBackground = false;
  bool mFinalLevel = false;
  bool mPsd = false;
  float mPotPct = 1;     // where the warning lights start, as a fraction of the danger point
  float mFireSpeed = 8;  // the frog's normal shot speed
  float mHurryAmt = 0;   // extra advance of the rear run before the start distance
  bool mFinalBossIntro = false;
  bool mFinalBossIntroDone = false;
  float mTauntFade = 0;
  bool mDrawCurve = false;
  bool mSuckMode = false;
  bool mEndless = false;
  bool mLoopAtEnd = false;  // balls past the last point start over and never die at the end
  bool mNoFlip = false;
  bool mEdgeRotate = false;
  bool mIronFrog = false;
  int32_t mNumCurves = 0;  // 0-4
  int32_t mNumGunPoints = 0;
  int32_t mCurGunPoint = 0;
  int32_t mGunPointX[kMaxGunPoints] = {320, 0, 0, 0, 0};
  int32_t mGunPointY[kMaxGunPoints] = {240, 0, 0, 0, 0};
  int32_t mGunMoveWidth = 0;    // track width of a frog moving sideways
  int32_t mGunMoveHeight = 0;   // track height of a frog moving up and down
  int32_t mTreasureFreq = 300;  // one-in-N chance of a fruit at each try
  int32_t mParTime = 0;
  int32_t mGunType = 0;  // 0 normal, 1 horizontal, 2 vertical
  int32_t mJumpSpeed = 25;
  int32_t mUpdateCount = 0;
  int32_t mTimeLeft = -1;  // frames left of a timed level, -1 none
  int32_t mTime = -1;      // time limit in frames, -1 none
  int32_t mGunPosDelay = 0;
  int32_t mInvertTime = 0;
  int32_t mSpeedUpTimer = 0;  // updates left of a temporary speed-up of the curves
  int32_t mBossFreeze = 300;
  int32_t mFrogShield = 300;
  int32_t mGauntletLevel = 1;  // starting challenge difficulty
  int32_t mTorchTime = 0;
  int32_t mFarthestBallPct = 0;
  // Challenge mode: the clock and the multiplier.
  int32_t mGauntletTime = 0;
  int32_t mNumBallsExploded = 0;
  int32_t mMultThreshold = 0;
  int32_t mMultTimer = 0;
  int32_t mMultDuration = 0;
  float mCountdownFlash = 0;
  int32_t mZone = -1;
  int32_t mNumInZone = -1;   // the largest int for a zone's boss level
  int32_t mPoisonTimer = 0;  // updates the frog stays poisoned
  // The speed-up period after the bar fills: the curves' speed increase and slow-factor decrease (fractions).
  int32_t mPvtTimer = 0;
  float mPvtSpeedAdd = 0;
  float mPvtSlowSub = 0;
  // The progress bar, 0-295 steps, and its animation.
  bool mVimuAchieved = false;
  int32_t mBarValue = 0;
  int32_t mBarTarget = 0;
  int32_t mGoldBallCel = 0;
  float mBarFlashAlpha = 0;
  int32_t mBarFlashDoneTick = 0;
  float mSlider1X = 231;
  float mSlider1VX = 0.5f;
  float mSlider2X = 530;
  float mSlider2VX = 0;
  float mSlider3X = 541;
  float mSlider3VX = 0;
  float mGoldBallScale = 0;
  int32_t mBarState = -1;
  float mGoldBallOffset = 0;

 public:
  Level();
  Level(const Level&) = delete;
  // A member-wise copy: vectors and strings are duplicated, pointers shared as they are.
  Level& operator=(const Level& theLevel);
  virtual ~Level();

  virtual int GetNumCurves() { return mNumCurves; }
  // Queries over the curves in use, kept or asked in curve order.
  bool AllCurvesAtRolloutPoint() const { return mAllCurvesAtRolloutPoint; }
  bool HasReachedCruisingSpeed() const { return mReachedCruisingSpeed; }
  // The ball counts of the curves' tuning, summed.
  int GetMaxBallsForLevel() const;
  // The first curve whose chain holds the ball, else -1.
  int GetOwningCurve(const Ball* theBall) const;
  // No shot in flight, the frog not firing, and every chain at rest.
  bool CurvesAtRest() const;
  void FadeInkSpots();
  // Challenge mode: every curve takes the difficulty object's colour count.
  void UpdateChallengeModeDifficulty();
  // Challenge mode: a bonus ball was shot; the threshold, the multiplier's time and the clock grow.
  void MultiplierActivated();
  // Whether a fruit appears now for the curve (-1 every curve); when it does, the board shows it.
  bool CheckFruitActivation(int theCurve);
  // "levels/" + the level's folder + "/" + the curve's file name, or "levels/" + the name alone when the
  // name holds a slash or backslash.
  std::string GetCurvePath(int theCurveNum) const;
  // The level with torches, whose goal is not to clear the curves.
  bool IsFinalBossLevel() const { return !mTorches.empty(); }
  // Appends a lit, visible torch with that rectangle.
  void AddTorch(int x, int y, int theWidth, int theHeight);
  // The first gun point within 56 pixels of (x, y), else -1.
  virtual int GetGunPointFromPos(int x, int y);
  virtual void Preload();
  virtual void StartLevel(SoundscapeMgr* theSoundscapes, bool thePassOn, bool theRestart);
  virtual void Reset(bool theResetEffects);
  virtual void ReInit();
  // Fills mEffects from mEffectNames through the effect manager, which may hand over thePrevious level's.
  void InitEffects(Level* thePrevious);
  virtual void AfterBoardAdded() {}
  // Whether the free shot hit a wall this update (the first one it overlaps loses a hit); a shot that no
  // wall stopped may put torches out.
  virtual bool CollidedWithWall(Bullet* theBullet);
  virtual void CopyEffectsFrom(const Level* theLevel);
  virtual FaynString GetStatsScreenText(const GameStats* theStats, int theLevelPoints);
  virtual void SkipInitialPathHilite();
  virtual bool DoingInitialPathHilite();
  virtual void SwitchToSecondaryBoss();
  virtual void Update(float theFrac);
  virtual void Draw(Graphics* g);
  virtual void DrawBottomLevel(Graphics* g);
  virtual void DrawToplevel(Graphics* g);
  virtual void DrawAboveBalls(Graphics* g);
  virtual void DrawUnderBackground(Graphics* g);
  virtual void DrawFullScene(Graphics* g);
  virtual void DrawFullSceneNoFrog(Graphics* g);
  virtual void DrawPriority(Graphics* g, int thePriority);
  // The shade over each quarter of the screen whose torch is dimmed (the first four torches).
  virtual void DrawTorchLighting(Graphics* g);
  virtual void DrawSkullPit(Graphics* g);
  virtual void DrawTunnel(Graphics* g, Image* theImage, int x, int y);
  virtual void UpdateUI();
  virtual void UpdatePlaying();
  // The active boss's update, when there is one.
  virtual void UpdateBossIntro();
  virtual void DrawUI(Graphics* g);
  virtual void DrawGunPoints(Graphics* g);

  // The final-boss level: its opening and closing scene and its torches.
  // Starts the opening scene: the cloaked boss comes down to the dais and play is held.
  void InitFinalBossLevel();
  // Every torch is out while the scene is at play (state 6); never on a level without torches.
  bool AllTorchesOut() const;
  // One update of the scene: falling rocks, then the current scene state. Update calls it every frame.
  void UpdateFinalBossScene();
  // The rocks shed by the dais, each turning as it fades; colourising stays on after the last.
  void DrawDaisRocks(Graphics* g);
  // The scene's part of DrawGunPoints: blackout, dais, rocks, the frog or the cloaked boss and its eggs.
  void DrawFinalBossScene(Graphics* g);
  // The scene's part of DrawToplevel: the torch taunt and the closing figures and texts.
  void DrawFinalBossToplevel(Graphics* g);
  virtual void SetupMenuButtonImages(ButtonWidget* theButton);
  // The largest percentage of the curves' GetFarthestBallPercent; theCurve receives the first curve with
  // it, and is left alone while every value is 0 or less.
  virtual int GetFarthestBallPercent(int* theCurve, bool foremost);
  virtual void NukeEffects();
  virtual void BulletFired(Bullet* theBullet);
  virtual void BulletHit(Bullet* theBullet);
  // Effect hand-over, each effect in list order: its update, the player's death, and (at the start) its
  // resources loaded and its reset for this level, one effect after the other.
  void UpdateEffects();
  void UserDied();
  void ResetEffects();
  // The challenge panel: bonus bar, warning flash and clock; the board draws it in its overlay pass.
  void DrawGauntletUI(Graphics* g);
  // Every wall of the id (every wall for -1) gets its full strength back.
  virtual void ReactivateWalls(int theId);
  // Whether the point lies in a wall that is not broken, vanished or not; the aiming guide stops there.
  bool PointIntersectsWall(float x, float y) const;
  virtual bool CompactCurves();
  virtual bool CanCompactCurves();
  virtual void SetupHiddenHoles();
  virtual void PlayerLostLevel() {}
  // A random number modulo n.
  virtual int GetRandomPendingBallColor(int n);
  // The weight of each of theCount candidate colours for the frog's next ball.
  virtual float GetRandomFrogBulletColor(int theCount, int theColor);
  // The first chain ball, curve by curve from the entry, under the point; pending balls are not searched.
  virtual Ball* GetBallAtXY(int x, int y) const;
  // The first ball of the id in the curves' chains, then their pending balls; null when none has it.
  Ball* GetBallById(int theId);
  // The balls of every curve's chain and pending list together.
  int GetTotalBallsOnLevel() const;
  // The playfield's fruit appears at once at treasure point theIndex (the first level's tutorial).
  void ForceTreasure(int theIndex);
  // False while the final-boss scene keeps the frog off the screen.
  bool CanDrawFrog() const;
  // The loader hands over every Level attribute it does not know.
  virtual void ParseUnknownAttribute(const std::string& theName, const std::string& theValue);
  // Binds each hole to this level's curve of its number and the level to the application and its board.
  virtual void CopyFrom(const Level* theLevel);
  virtual void MadeCombo(int) {}
  virtual void MadeGapShot(int) {}
  virtual void MadeConsecutiveClear(int) {}
  virtual void ClearedInARowBonus() {}
  virtual void AllBallsDestroyed() {}
  virtual void BallExploded(int) {}
  virtual bool ShouldUpdateVimuBar() { return true; }
  virtual bool AllowPointsFromBalls() { return true; }
  // Counts one explosion for the profile; in challenge mode every mMultThreshold balls queue a bonus ball
  // on a random curve.
  virtual void IncNumBallsExploded(int n);
  // The bar's fill as a fraction; 0 while the bar has no target.
  virtual float GetBarPercent() const;

  // Power-ups: what the curves ask of the level when they spawn or trigger them.
  // The shooting boss's bomb spacing; 0 while the level has no shooting boss.
  int GetBossBombDelay() const;
  // Some curve of the level has a ball with the power (or fading in).
  bool HasPowerup(PowerType theType);
  // Switches the electric overlay off on every curve's balls.
  void DeactivateLightningEffects();
  // A proximity bomb went off at (x, y): the boss hit by it is told.
  void ProximityBombActivated(float x, float y, int theRadius);
  // The fraction by which a full enough bar lowers the power-up chance.
  float GetPowerIncPct() const;
  // The active boss decides; true without one.
  virtual bool CanAdvanceBalls();
  virtual bool BeatLevelOverride() { return false; }
  virtual void TemporarilySpeedUpCurves(float theSpeed, int theFrames);
  // After a pending ball was made; nothing in the base level.
  virtual void BallCreatedCallback(Ball* theBall, int theCount);
  virtual void MouseDown(int, int, int) {}
  virtual void ChangedPad(int) {}
  virtual int GetFrogReloadType();
  // Tells the active boss, when there is one.
  virtual void PlayerStartedFiring();
  virtual bool CanUpdate() { return true; }
  virtual bool CanRotateFrog();
  virtual bool CanFireBall() const;
  virtual bool CanUseKeyboard() { return true; }
  virtual bool CanSwapBalls() { return true; }
  // A new level that is a member-wise copy of this one: it shares this level's curves, hole manager and
  // bosses until its maker gives it its own, so it is only used after that.
  virtual Level* Instantiate();
  virtual void SetFrog(Gun* theGun);
  virtual void SyncState(DataSync& theSync);

 private:
  // The start and restart's shared steps: the bar for a boss or a time limit, the level file's effect
  // parameters, and a play boss made from a definition's.
  void SetUpBar();
  void ApplyEffectParams();
  Boss* NewBossFrom(Boss* theDefinition);
  // The progress bar's steps of UpdateUI.
  void UpdateBarAnimation(bool isChallenge);
  void StartBarFull();
  void UpdateColorNuke();
  void UpdateChallengeClock();
};

}  // namespace Fayn
