// The playfield: the widget on which every level is played, from the first-run intro to the end of a game.
// It holds the running level and the frog, the shots, the score, lives and statistics, the floating texts
// and the effects, and runs the game-state machine. Every member is declared here with its start value;
// the operations live in one file per concern beside this one (drawing in Drawing/).
#pragma once

#include "Corvane/Board/BonusTextElement.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Board/CursorBloom.h"
#include "Corvane/Board/GameStats.h"
#include "Corvane/Board/ScoreLetterEffect.h"
#include "Corvane/Board/SimpleFadeText.h"
#include "Corvane/Board/Tunnel.h"
#include "Corvane/Board/VortexBeam.h"
#include "Corvane/Board/VortexFace.h"
#include "Corvane/Chains/PowerType.h"

#include "BorlLib/Bouncy.h"
#include "BorlLib/FwooshImage.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/CurvedVal.h"
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Renderer/SharedRenderTarget.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <cfloat>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace AELib {
class Composition;
}

namespace BorlLib {
class ExtraFaynButton;
class QRand;
}  // namespace BorlLib

namespace Fayn {

class Ball;
class BallExplosion;
class BetaStats;
class Buffer;
class Bullet;
class ButtonWidget;
class ChallengeHelp;
class CurveMgr;
class Checkpoint;
class DarkFrogSequence;
class DataSync;
class DataWriter;
class DeathSkull;
class EndLevelExplosion;
class FakeCredits;
class Font;
class FrogFlyOff;
class FruitExplode;
class GameApp;
class Graphics;
class Gun;
class Image;
class Level;
class LevelTransition;
class LTSmokeParticle;
class MapScreen;
class MultiplierBallEffect;
class PIEffect;
class PowerEffect;
class RollerScore;
class ShadowCanopy1;
class SoundscapeMgr;
class VimuTip;
class WaterEffect1;
class WidgetManager;
struct TreasurePoint;

class Board : public Widget, public ButtonListener {
 public:
  // Links and owned objects.
  GameApp* mApp;
  Level* mLevel = nullptr;                      // the running copy of the level; owned
  Level* mNextLevel = nullptr;                  // the next level prepared during the transition; owned
  Gun* mGun = nullptr;                          // the frog; owned
  RollerScore* mRollerScore = nullptr;          // owned
  BorlLib::QRand* mBallColorRand = nullptr;     // source of the colours offered to the frog; owned
  SoundscapeMgr* mSoundscapeMgr = nullptr;      // made by Init; owned
  MapScreen* mMapScreen = nullptr;              // the adventure map shown during intros; owned
  FruitExplode* mFruitExplode = nullptr;        // the treasure's burst; owned
  FrogFlyOff* mFrogFlyOff = nullptr;            // the frog's leap out of or into the gun; owned
  LevelTransition* mLevelTransition = nullptr;  // while it runs; owned
  Checkpoint* mCheckpoint = nullptr;            // the postcard while shown; a child widget
  ChallengeHelp* mChallengeHelp = nullptr;      // the help screen while shown; a child widget
  ButtonWidget* mMenuButton = nullptr;          // the in-game menu button; a child widget
  Image* mCachedBkg = nullptr;                  // owned
  // A resource image (released through the resource manager) or one the board owns.
  Image* mLevelBkg = nullptr;
  Image* mScreenCapture = nullptr;  // owned
  std::list<Tunnel> mTunnels[5];    // the level's tunnel pieces by drawing priority
  // Balls whose proximity bomb went off; filled by the curves; not owned.
  std::list<Ball*> mProxBombBalls;

  // Game state, modes and counters.
  int32_t mGameState = 1;       // 1 playing, 2 losing, 3 transition, 4 boss death, ... 12 beat-level bonus
  int32_t mStateCount = 0;      // updates spent in the current game state
  int32_t mPlayStartCount = 0;  // of those, updates spent while a tip or the path highlight held play
  int32_t mLevelNum = 1;        // the running level's 1-based place in the level order
  int32_t mChallengeLevel = -1;
  bool mGauntletMode = false;  // challenge mode
  bool mAdventureMode = false;
  bool mHardMode = false;  // the heroic variant
  bool mEndless = false;
  bool mDestroyAll = true;  // filling the bar destroys all balls
  bool mLoading = false;    // a saved game is being read
  bool mDoingIntros = false;
  bool mFirstRunIntro = false;
  bool mRestarting = false;
  // Play is held (no shot or chain movement) while a tutorial tip or the checkpoint postcard is pending.
  bool mPlayHeld = false;
  bool mContinueNextUpdate = false;
  bool mShowMapAfterStats = false;
  bool mDeferredEndGame = false;
  int32_t mDeferredEndGameDraws = 0;
  int32_t mFocusRegainedDelay = 0;  // extra redraws while paused
  bool mShutdownSaveDone = false;

  // Score, lives and statistics.
  int32_t mScore = 0;
  int32_t mLevelBeginScore = 0;
  int32_t mBarTargetScore = 0;  // the score that fills the level's bar
  int32_t mNumLives = 3;
  int32_t mPointsToNextLife = 0;
  int32_t mLivesAtLevelStart = 3;
  int32_t mNumClearsInARow = 0;
  int32_t mCurInARowBonus = 0;
  int32_t mCurComboScore = 0;
  int32_t mCurComboCount = 0;
  int32_t mNumCleared = 0;  // balls cleared in the current set
  GameStats mLevelStats;
  GameStats mGameStats;
  GameStats mLevelEndStats;  // the level's statistics as they stood at its end
  int32_t mAceTimeBonus = 0;
  int32_t mStatsLevelIdx = 0;  // absolute index of the finished level
  int32_t mStatsAceTime = 0;
  FaynString mStatsLevelName;
  int32_t mScoreTipIdx = 0;
  bool mNoLevelDeaths = true;  // won without losing it first
  int32_t mLevelDeaths = 0;
  int32_t mLevelPoints = 0;
  int32_t mIronFrogPrevBest = 0;
  // The level's bar end: balls on the level when it filled, and the state count at which two or fewer
  // colours remained after it (0 = not yet).
  int32_t mBallsAtBarFull = 0;
  float mMaxBarPercent = 0;
  int32_t mFewColorsStartCount = 0;
  int32_t mWhiteFlashAlpha = 0;

  // Shots, aiming and colours.
  std::list<Bullet*> mBullets;               // free shots in flight; owned
  int32_t mBallColorMap[6] = {};             // balls of each colour on the board, counted afresh each update
  int32_t mNewColorHoldTimer[2] = {-1, -1};  // challenge mode, colours 4 and 5
  Ball* mGuideBall = nullptr;                // not owned
  FaynVector3 mGuideTarget;                  // the wall point that stops the guide line
  FaynVector3 mGuideCenter[2];               // the end of guide 0 (accuracy) and guide 1 (laser, lightning)
  TPoint<int> mGuidePoints[2][4];            // the corners of each guide's polygon
  float mGuideLength = 2000.0f;              // -1 when no wall stops the line
  bool mAccuracyOn = false;
  bool mGuideOn = false;
  bool mGuideDirty[2] = {};
  bool mGuideBlocked = false;  // the laser line hits the treasure
  int32_t mAccuracyTimer = 0;
  int32_t mHeldAccuracyTimer = 0;
  int32_t mHoverLilyPad = -1;
  int32_t mIntroHopIdx = 0;
  int32_t mIntroHopTimer = 99999;
  int32_t mIntroHopCount = 0;
  bool mInDangerZone = false;  // a chain rolls in its danger zone this update
  int32_t mSuckModeStarted = 0;
  int32_t mHallucinateTimer = 0;
  bool mLevelJustStarted = false;  // a level has just started and its chains are still rolling in

  // Pause, input and small switches.
  std::list<VimuTip*> mTips;  // tutorial tips queued, the first one shown; owned
  int32_t mPauseCount = 0;
  int32_t mDialogPauseCount = 0;
  int32_t mPauseKeyUpdateCnt = 0;
  int32_t mUnpauseUpdateCnt = 0;
  int32_t mLastUnpauseUpdateCnt = 0;
  int32_t mPauseFadeCount = 0;
  bool mShowBallsWhilePaused = false;
  Image* mTransitionSnapshot = nullptr;  // not owned
  char mCheatKeys[4] = {};
  bool mShowTargets = false;
  bool mRushToDanger = false;
  bool mShowDifficultyDebug = false;
  bool mShowBossDebug = false;

  // Effects and floating texts.
  std::list<BallExplosion*> mBallExplosions;                // owned
  std::list<PIEffect*> mLaserBlasts;                        // owned
  std::list<EndLevelExplosion*> mEndLevelExplosions;        // owned
  std::list<PowerEffect*> mPowerEffects;                    // owned
  std::list<MultiplierBallEffect*> mMultiplierBallEffects;  // owned
  // The floating texts; a list so the records AddText hands out stay put.
  std::list<BonusTextElement> mBonusTexts;
  std::list<ScoreLetterEffect> mScoreLetters;
  PIEffect* mLaserBeamFX[2] = {};    // the laser frog's beams, left eye then right; owned
  PIEffect* mLaserBurnFX = nullptr;  // owned
  PIEffect* mBossPoofFX = nullptr;   // owned
  CursorBloom mCursorBloom[2];
  int32_t mShakeTime = 0;
  int32_t mShakeAmountX = 0;
  int32_t mShakeAmountY = 0;

  // Treasure.
  TreasurePoint* mTreasurePoint = nullptr;  // a point of the level's; null when none
  int32_t mTreasurePointIdx = -1;
  bool mTreasureHit = false;
  int32_t mTreasureMultiplier = 1;
  // The two bob marks; the largest float = not recorded.
  float mTreasureDist1 = FLT_MAX;
  float mTreasureDist2 = FLT_MAX;
  BorlLib::Bouncy mTreasureBounce;
  Image* mTreasureImage = nullptr;      // not owned
  Image* mTreasureGlowImage = nullptr;  // not owned
  int32_t mTreasureFrame = 0;
  int32_t mTreasureSize = 0;
  int32_t mTreasureAlpha = 255;
  int32_t mNextTreasureCount = 0;
  int32_t mTreasureCel = 0;
  float mTreasureTime = 0;
  float mTreasureWobble = 0;
  float mTreasureWobbleSpeed = 0.25f;
  float mTreasureWobbleMax = 0.25f;
  float mTreasureWobbleAccel = -0.01f;

  // Level end, level transition and statistics screen.
  std::string mPendingLevelId;
  // A game saved now resumes with the next level (the torch level's end, a tenth level's boss intro).
  bool mContinueOnLoad = false;
  int32_t mContinueOnLoadLevel = -1;
  SharedRenderTarget mTransitionTarget;
  CurvedVal mTransitionCurve[6];
  TPoint<int> mTransitionPos;
  bool mTransitionSliding = false;
  int32_t mTransitionHue = 0;
  int32_t mTallyValue = 0;
  int32_t mTallyTarget = 0;
  int32_t mTallyStep = 0;
  int32_t mTallyStage = -1;
  int32_t mTallyPause = 0;
  CurvedVal mStatsCurve[3];
  int32_t mStatsAnimCounter = 0;
  ButtonWidget* mStatsContinueButton = nullptr;  // a child widget
  PIEffect* mAreaStatFX = nullptr;               // not owned
  // The first two name the level, the third ends it, the last two end a challenge.
  BorlLib::FwooshImage mFwooshImages[5];
  int32_t mBeatLevelBonusDelay = 0;

  // Checkpoint.
  bool mCheckpointRequested = false;
  bool mCheckpointShown = false;
  bool mLoadedAtCheckpoint = false;

  // Challenge mode.
  int32_t mScoreMultiplier = 1;
  int32_t mTimeBonusPoints = 0;
  int32_t mMultiplierPoints = 0;
  int32_t mGauntletTopScore = 0;
  float mGauntletTimeLeftAlpha = 255;
  bool mGauntletEnded = false;  // the challenge has been ended
  int32_t mGauntletEndDelay = 0;
  int32_t mGauntletScoreMark = 0;
  int32_t mMultTextX = 0;
  int32_t mMultTextY = 0;
  float mMultTextDX = 0;
  float mMultTextDY = 0;
  int32_t mMultTextTimer = 0;
  int32_t mMultTextEndCount = 0;
  bool mMultBlink = true;
  float mGauntletEndFade = 0;
  float mGauntletEndAlpha = 0;
  ButtonWidget* mGauntletEndButton1 = nullptr;  // child widgets
  ButtonWidget* mGauntletEndButton2 = nullptr;
  bool mGauntletNewTopScore = false;
  int32_t mGauntletHSRank = 0;
  float mGauntletHSAnimPos = 5.0f;
  FaynString mGauntletHSNameText;
  FaynString mGauntletHSScoreText;
  TPoint<int> mGauntletHSTextPos[2];
  int32_t mGauntletHSNameWidth = 0;
  int32_t mNumMultipliersEnded = 0;  // challenge multipliers that ran out

  // Boss intro, boss death and the final-boss sequences.
  bool mBossIntroActive = false;
  float mBossIntroMotion[6] = {};
  int32_t mBossIntroStage = 0;
  int32_t mBossIntroSteps = 0;
  int32_t mBossIntroTimer = 0;
  CurvedVal mBossIntroColor;
  std::list<LTSmokeParticle*> mIntroSmoke;  // owned
  float mBossDeathFade = 0;
  bool mBossDeathClicked = false;
  bool mBossFrogJumping = false;
  int32_t mBossFrogJumpCount = 0;
  bool mBossExtraLifePending = true;
  ButtonWidget* mBossDeathButton = nullptr;  // a child widget
  std::list<VortexFace> mVortexFaces;
  std::list<VortexBeam> mVortexBeams;
  bool mVortexOpening = false;
  float mVortexAlpha = 0;
  float mVortexRadius = 0;
  float mVortexAngle = 0;
  float mVortexScale = 0;
  bool mVortexGrowing = false;
  int32_t mAdvWinTime = 0;
  int32_t mAdvWinBonus = 0;
  int32_t mAdvWinLives = 0;
  int32_t mAdvWinScore = 0;
  float mWinFadeAlpha = 0;
  float mWinDoorY = 0;
  float mWinButtonAlpha = 0;
  float mWinDoorDelay = 0;
  bool mBypassFinalSequence = false;  // a saved game leaves the boss out, skipping the final sequence
  // The end of the torch level: the black fade and its step per update; the step is negative while the
  // next level fades in and the dais still sheds rocks.
  int32_t mEndTorchFadeAlpha = 0;
  int32_t mEndTorchFadeStep = 0;
  AELib::Composition* mStoneBurstComp = nullptr;   // owned
  AELib::Composition* mVolcanoMeltComp = nullptr;  // owned
  std::list<SimpleFadeText> mStoneBurstTexts;
  PIEffect* mVolcanoFX[3] = {};                   // owned
  FakeCredits* mFakeCredits = nullptr;            // owned
  DarkFrogSequence* mDarkFrogSequence = nullptr;  // owned
  DeathSkull* mDeathSkull = nullptr;              // the life-lost sequence; owned
  float mDarkFrogMove[4] = {};
  float mDarkFrogScaleX = 0;
  float mDarkFrogScaleY = 0;
  int32_t mDarkFrogCounter = 0;
  int32_t mDarkFrogTimer = 0;
  float mIronFrogWinAlpha = 0;
  BorlLib::ExtraFaynButton* mIronFrogWinButton = nullptr;  // a child widget
  bool mShowingIronFrogWin = false;

  // The first-run intro, prepared by Init.
  PIEffect* mIntroBurstFX = nullptr;  // owned
  int32_t mIntroFadeAlpha = 255;
  float mIntroBlackAlpha = 0;
  Image* mIntroBkgImage = nullptr;        // not owned
  Image* mIntroWaterImage = nullptr;      // not owned
  ShadowCanopy1* mIntroCanopy = nullptr;  // owned
  WaterEffect1* mIntroWater = nullptr;    // owned
  std::list<SimpleFadeText> mIntroTexts;
  int32_t mIntroClapFrames = 0;
  CurvedVal mIntroCurve[9];
  bool mIntroSkipped = false;

  // Sound throttles, in board time.
  uint32_t mLastBallClickTime = 0;
  uint32_t mLastSmallExplosionTime = 0;
  uint32_t mLastExplosionTime = 0;
  bool mRollingSoundOn = false;

  // Held only for their places in the saved game.
  bool mReservedFlag1 = false;
  bool mReservedFlag2 = false;

  // What the board was told of so far and keeps for its later effects: ball bursts asked for (each one's
  // direction and spread in degrees), where proximity bombs went off, the clear-curve bonuses paid (curve
  // numbers), the balls whose power was activated and the bonus balls made, in order.
  int32_t mNumBallExplosions = 0;
  std::vector<TPoint<float>> mBallExplosionAims;
  std::vector<int32_t> mClearCurveBonuses;
  std::vector<Ball*> mActivatedPowerBalls;
  std::vector<Ball*> mMultiplierBalls;
  // Set as teardown begins: the ball callbacks then do nothing, since the lists they walk are going.
  bool mTearingDown = false;

 private:
  // The first-run intro's scene, texts and the frog's leap out of the gun.
  void SetupFirstRunIntro();
  // From the 800 by 600 layout to screen units.
  int ScaleNum(int n) const;

 public:
  // theChallengeLevel: -1 for adventure and iron-frog boards, else the starting challenge level (challenge
  // mode when above 0; the roller takes its challenge style whenever it is not -1).
  Board(GameApp* theApp, int theChallengeLevel);
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;
  ~Board() override;

  // One-time set-up after construction; false when the soundscape file cannot be read, and then nothing
  // else is prepared.
  bool Init(bool theFirstRunIntro);
  void AddedToManager(WidgetManager* theManager) override;
  // (Re)creates the in-game menu button.
  void MakeUIWidgets();
  // The developer console's board commands (BoardConsole.cpp): registered by Init in context 1 when the
  // application has a console, all run by ConsoleCallback, the console closed afterwards unless the command
  // keeps it open.
  void RegisterConsoleCommands();
  // Takes the board's commands off the console, when they are this board's, and makes sure the console
  // does not hand the focus back to this board.
  void UnregisterConsoleCommands();
  void ConsoleCallback(const FaynString& theCommand, const std::vector<FaynString>& theArgs);
  // Reads the level files again and restarts the running level on a fresh copy.
  void DoReload();
  // Mouse-cheat mode's keys over the ball under the pointer: 0-5 recolour it, Delete removes it. True
  // when the key was taken.
  bool MouseCheatKey(int theKey, wchar_t theChar);
  // The console's closing after a command: closed, one pause released, the open notice told to give the
  // focus back to the board.
  void CloseConsoleAfterCommand();
  // changelevel and cl; true when the console stays open (the two errors).
  bool ChangeLevelCommand(const std::vector<FaynString>& theArgs);
  // soundres: the sounds of another manifest of the properties folder; a manifest that fails to load is
  // reported in the console and the game's own is loaded again.
  void SoundResCommand(const std::vector<FaynString>& theArgs);

  int GetGameState() const { return mGameState; }
  // Every game-state change goes through here. Each becomes a demo marker, and a trace line when the
  // test-only PELLACORD_DEMO_TRACE is set (playback drops the check points' values, so replays compare these
  // lines), at the board's next update: a board built off the main thread marks on it, at an update the
  // demo fixes.
  void SetGameState(int32_t theState);
  void MarkGameStateChanges();
  std::vector<int32_t> mUnmarkedStates;
  bool DoingBossIntro() const { return mGameState == 11; }
  bool DoingIntros() const { return mDoingIntros; }
  bool DoingLevelTransition() const { return mLevelTransition != nullptr; }
  bool DisplayingTip() const { return !mTips.empty(); }
  bool IsPaused() const { return mPauseCount != 0; }
  // The chains are pouring into their holes: power-ups stop.
  bool IsLosing() const { return mGameState == 2; }
  bool IsLoading() const { return mLoading; }
  Level* GetLevel() { return mLevel; }
  Gun* GetGun() const { return mGun; }
  int GetNumLives() const { return mNumLives; }
  bool GauntletMode() const { return mGauntletMode; }
  // The level is an iron-frog level and the board plays neither a challenge nor the adventure.
  bool IronFrogMode() const;
  // The heroic adventure: the application's hard mode.
  bool IsHardAdventureMode() const;
  bool IsEndless() const { return mEndless; }
  bool DestroyAll() const { return mDestroyAll; }
  // The score has reached the bar's target; never in challenge mode.
  bool HasAchievedVimu() const { return mScore >= mBarTargetScore && !mGauntletMode; }
  int GetStateCount() const { return mStateCount; }
  // Board time in milliseconds at 100 updates a second; back to 0 whenever the state count is.
  int GetTickCount() const { return GetStateCount() * 10; }
  int GetLevelBeginScore() const { return mLevelBeginScore; }
  int GetHallucinateTimer() const { return mHallucinateTimer; }
  Ball* GetGuideBall() { return mGuideBall; }
  bool HasFiredBullets() const { return !mBullets.empty(); }
  GameStats* GetLevelStats() { return &mLevelStats; }
  bool HasDarkFrogSequence() const { return mDarkFrogSequence != nullptr; }
  // The dark-frog sequence is past its start delay and neither fading in, done nor fading out.
  bool DoingMainDarkFrogSequence() const;
  // Not while a level transition covers it (unless sliding, or iron frog's transition opening), nor
  // during the fake credits, nor in the dark-frog sequence unless it fades back or has not started.
  bool CanDrawFrog() const;

  // How many of the six colours have balls on the board.
  int GetNumBallColors() const;
  // Ends the challenge level once: statistics, the profile's targets, cups and opened levels; a lost
  // level shows its results at once, a survived one after its bonus tally.
  void EndGauntletMode(bool theSurvived);
  // Aims the frog at (x, y) (-1: the mouse's last position), first setting it on its pad when
  // theMoveToPad is set; on a horizontal or vertical track while playing it slides along the track too,
  // gliding after the mouse and jumping to a given point.
  void UpdateGunPos(bool theMoveToPad, int x, int y);
  // The level's challenge multiplier ran out.
  void GauntletMultiplierEnded();
  // Starts a hallucination of theUpdates updates unless one runs; 0 stops it.
  void SetHallucinateTimer(int theUpdates);
  // Per-update upkeep of the board's effects: texts, explosions, laser effects and banners.
  void UpdatePlayingFX();

  // The aim guide's target point: guide 1's (laser and lightning) when theSecond is set, else guide 0's.
  void GetGuideTargetCenter(int* x, int* y, bool theSecond) const;
  // The level has a boss and lies in zone 3.
  bool LevelIsSkeletonBoss() const;
  // The frog turns to face up the screen.
  void ForceFlipFrog();
  void CannonDisabled() { mGuideOn = false; }
  // The guide ball is being destroyed: the guide forgets it.
  void GuideBallInvalidated();
  // A ball is being deleted: the guide forgets it when it pointed at it and is rebuilt next update.
  void CheckShouldClearGuideBall(Ball* theBall);

  // A ball is being destroyed.
  void BallDeleted(Ball* theBall);
  // The tunnel pictures the ball drawer interleaves with the layers: the depth mask of the tunnels of a
  // layer, and the tunnels of a layer whose above-shadows flag differs from theFlag.
  virtual void DrawTunnelMasks(Graphics* g, int theLayer);
  virtual void DrawTunnels(Graphics* g, int theLayer, bool theFlag);
  // The accuracy power's aim guide: a strip in the loaded ball's colour from the frog along its aim, once
  // a frame, fading over the power's last 300 updates.
  virtual void DrawGuide(Graphics* g);
  // The dark-frog sequence's background alpha while it fades to the level, else -1.
  int GetDarkFrogLevelFadeInAlpha() const;
  // The heads-up display's score counter; the level's heads-up display calls it.
  void DrawRollerScore(Graphics* g);
  // A burst at the ball's position; direction and spread in degrees (spread below 0: the effect's own).
  void AddBallExplosionParticleEffect(Ball* theBall, float theDirection, float theSpread);
  void AddProxBombExplosion(float x, float y);
  // The board owns the effect from now on.
  void AddPowerEffect(PowerEffect* theEffect);

  // Points: none for 0 or less, nor ball points on a boss level or the final-boss level; they count
  // towards the score when theCountsToScore is set.
  void IncScore(int thePoints, bool fromBalls, bool theCountsToScore);
  void DoClearCurveBonus(int theCurveNum);
  void SetRollingInDangerZone() { mInDangerZone = true; }
  // Plays the click unless one played within the last 250 ms of board time.
  void PlayBallClick(int theSoundId);
  // Plays the small explosion unless one played within the last 101 ms of board time.
  void PlaySmallExplosionSound();

  // The ball's power goes off: on the frog and the board (ActivatePower by type) and on every curve of the
  // level; a score-multiplier ball raises the multiplier.
  void ActivatePower(Ball* theBall);
  // A bonus ball was made.
  void MultiplierBallAdded(Ball* theBall);

  // A rising text at (x, y) in logical units, scale capped at 3, stacked one line under the text of handle
  // theStackUnder (-1 alone) and centred on it; the board's bonus font when theFont is null. Null in a
  // boss level and the final-boss level.
  BonusTextElement* AddText(const FaynString& theText, int x, int y, float theScale, int theStackUnder,
                            Font* theFont = nullptr);
  BonusTextElement* FindText(int theHandle);

  int GetNumClearsInARow() const { return mNumClearsInARow; }
  void SetNumClearsInARow(int n);
  void IncNumClearsInARow(int n);
  // Ends the run of consecutive clears, keeping the level's best run.
  void ResetInARowBonus();
  void IncCurInARowBonus(int n) { mCurInARowBonus += n; }
  int GetCurComboCount() const { return mCurComboCount; }
  void SetCurComboCount(int n) { mCurComboCount = n; }
  int GetCurComboScore() const { return mCurComboScore; }
  void SetCurComboScore(int n) { mCurComboScore = n; }
  void IncCurComboScore(int n) { mCurComboScore += n; }
  int GetNumCleared() const { return mNumCleared; }
  void SetNumCleared(int n) { mNumCleared = n; }
  // Also counts the balls for the level.
  void IncNumCleared(int n);
  // The current profile's statistics record for the board's mode; null without a profile.
  BetaStats* GetBetaStats();

  // Level start, restart and advance.
  // Starts the level of that id on the board's own copy (theLevel: a copy the caller holds, or null).
  // False when no level has that id: the board stays on the level it had.
  bool StartLevel(const std::string& theId, bool fromSave, bool fromCheckpoint, bool fromZone,
                  Level* theLevel);
  // theIndex is 1-based in the level manager's list; false, nothing changed, when no level is there.
  bool StartLevel(int theIndex, bool fromSave, bool fromCheckpoint, bool fromZone);
  // Brings the per-level state back to its initial values before a new or repeated level.
  void Reset(bool theRestart, bool keepGun, bool newGame, bool unloadBackground);
  // Plays the level again: after a lost life, or from the last checkpoint after a game over. False when
  // the level could not be started (the board stays on the level it had).
  bool RestartLevel(bool fromCheckpoint, Level* theLevel);
  bool RestartFromZone(int theZone);
  // theIndex -1: the following level.
  void ContinueToNextLevel(int theIndex, bool statsAlreadyAdded);
  void SetupTunnels(Level* theLevel);
  void EraseTunnels();
  void LoadLevelBkg(Level* theLevel, bool previousIsResource, const std::string& thePreviousName);
  // The background resource of a level drawn from layers: "IMAGE_LEVELS_<ID>_BKGRND".
  static std::string LevelBkgResName(const Level* theLevel);
  // Lets the level background go: a resource image back to the resource manager by its name, else the
  // board's own image.
  void ReleaseLevelBkg(bool isResource, const std::string& theName);
  // The pop-in texts of the level number and name.
  void SetupLevelText();
  bool IsCheckpointLevel() const;
  bool ShouldShowCheckpointPostcard() const;
  int GetCheckpointScore() const;
  // The definition of the checkpoint level the running level belongs to; null when none.
  Level* GetCheckpointLevel() const;
  bool IsAboutToDoCheckpointEffect() const;
  void DoCheckpointEffect(bool gameOver);

  // The frame update: once per update on the main thread, in a fixed order of gates, sequences and the
  // handler of the game state.
  void Update() override;
  // The tail of every full update: the roller, the accuracy countdown and the white flash.
  void UpdateMiscStuff();
  // Nested pause; forDialog marks pauses taken for dialogs and menus. A pause refused (during the map's
  // intro, or while a tip is queued) must not be matched by an unpause.
  void Pause(bool thePause, bool forDialog);
  // True while a sequence owns the screen; the input handlers then refuse mouse and keys.
  bool ShouldBlockInput();
  // Deletes every end-of-level explosion, ball explosion and laser blast.
  void ClearPIEffects();
  // The level has two pads or more, the profile has not seen the pad hint and the game is playing.
  bool NeedsLillyPadHint();
  void UpdateHole();
  // Shows and enables the menu button, or hides and disables it, without asking for a repaint.
  void SetMenuBtnEnabled(bool enabled);
  void MouseLeave() override;
  void MouseDrag(int x, int y) override;
  using Widget::MouseUp;
  void MouseUp(int x, int y, int theClickCount) override;

  // The handlers of play: game states, input, scoring, saved games, level end, power-ups, modes, drawing
  // and the boss sequences.
  // Shots in flight:
  void UpdatePlaying();                    // one update of game state 1 (playing)
  void AddFiredBullet(Bullet* theBullet);  // takes a shot the frog fired; the board owns it
  void DeleteBullets();                    // deletes every free shot
  // Input and aiming:
  using Widget::MouseDown;
  void KeyChar(wchar_t theChar) override;                    // typed keys: hidden word, pause, t, j
  void KeyDown(KeyCode theKey) override;                     // Escape opens the options dialog
  void MouseMove(int x, int y) override;                     // aims the frog, hovers lily pads
  void MouseDown(int x, int y, int theClickCount) override;  // shoots, swaps, hops, clicks through
  using ButtonListener::ButtonPress;
  void ButtonPress(int theId) override;    // the board's own buttons: menu, continue, retry, ...
  void ButtonDepress(int theId) override;  // a button of the board released
  // Scoring:
  int GetAceTimeBonus();                           // points for a level beaten under its par time
  int GetPerfectBonus(int theZone, int theLevel);  // points for a level beaten without a loss
  // Scoring, bonuses and floating texts:
  void CheckIfGotExtraLife(int thePoints);  // adventure extra lives earned by points just scored
  void PlayExplosionSound();  // throttled: at most one explosion sample per 250 ms of board time
  // Where the challenge multiplier-points text goes and what it says; null pointers allowed.
  void GetMultTextXY(int* x, int* y, int* theWidth, FaynString* theText);
  // Moves a new text, with the texts stacked with it, back inside the board's bounds.
  void KeepTextGroupOnScreen(BonusTextElement& theText, BonusTextElement* theParent, int theFontHeight);
  // Saved games:
  // Writes the game: with a null writer to the file at thePath (atomically; false, one line printed and
  // the old file kept when it cannot be written), else into theWriter, opened afresh. Nothing on a
  // challenge or iron-frog board (true).
  bool SaveGame(const std::string& thePath, DataWriter* theWriter);
  // False on a challenge board, on an iron-frog board that has a level, or when the file cannot be read
  // (the board untouched); else as LoadGame(Buffer).
  bool LoadGame(const std::string& thePath);
  // True when the game was restored or its final sequence bypassed. A save of another version or one
  // that is short or corrupt gives false, and the board then starts level 1 afresh.
  bool LoadGame(const Buffer& theBuffer);
  void SyncState(DataSync& theSync);  // the body of a saved game, in the stream's direction
  void DoShutdownSaveGame();          // the save made when a game ends or the board goes
  bool NeedSaveGame();                // the application saves the game as it closes
  // A game saved now skips the final sequence: the final level's boss is dying and its vortex opened.
  bool ShouldBypassFinalSequenceOnLoad() const;
  // Losing and level end:
  void UpdateLosing();                                  // one update of game state 2
  void CueLevelTransition(int theLevel, bool theFlag);  // starts a pass of the level transition
  void UpdateBeatLevelBonus();                          // one update of game state 12
  void SetupStatsScreen();                              // builds the end-of-level statistics screen
  bool DisplayingEndOfLevelStats() const;               // the statistics screen is shown
  void ContinueFromStatsScreen();                       // the statistics screen hands over to the next level
  void UpdateFinalBossPart1Finished();                  // one update of game state 6
  // Power-ups:
  void DoAccuracy(bool on);   // switches the accuracy power on or off
  void SetSuckMode(bool on);  // the level's suck mode
  // Power-ups and the frog's colours:
  // The power's board side at a point (-1 for x or y: the middle of the board): text, sound, frog mode.
  void ActivatePower(PowerType theType, int theColor, int x, int y);
  // Once per play update of a suck-mode level: a board that can no longer make matches after the bar
  // filled is cleared.
  void UpdateSuckMode();
  void DestroyAllBalls();  // explodes every ball of every chain
  // A colour 0..5 for a frog ball among those on the board; -1 when none can be given.
  int GetGoodBallColor();
  void CheckReload();        // keeps the frog's two balls to colours on the board and fills empty places
  void ResetBallColorMap();  // zeroes the per-update colour counts
  // Aim guide:
  void UpdateGuide(bool theLaserGuide);  // recomputes the laser guide (true) or the accuracy guide
  // The aim guide's treasure test: the ray theOrigin + s * theDirection meets the shown treasure at
  // 0 < s < theT (theT then becomes s). The caller makes sure a treasure is shown.
  bool LazerHitTreasure(const FaynVector3& theOrigin, const FaynVector3& theDirection, float& theT);
  // Game modes:
  void SetupMapScreen(bool theFirst, bool theSecond);  // opens the adventure map of the intros
  void SetupEndOfGauntletTransition(bool theFlag);     // builds the challenge results screen
  int32_t* GetAdvModeTempleStats();  // the adventure temple statistics; null off an adventure board
  // The mode hand-overs: the challenge help screen and what the application calls once a mode started.
  void ShowChallengeHelpScreen();    // opens the challenge help over the board and releases every pause
  void ChallengeHelpClosed();        // the help screen closed: removed, its "don't show" choice kept
  void GauntletModeSetupComplete();  // a challenge started: the help when the profile asks
  void AdventureModeSetupComplete(bool theFlag);  // an adventure started: the frog of a loaded boss death
  // Drawing:
  void Draw(Graphics* g) override;  // the frame
  using Widget::DrawOverlay;
  void DrawOverlay(Graphics* g, int thePriority) override;  // the layers over every widget
  void MakeCachedBackground();                              // rebuilds the cached level background
  void UpdateBossIntro();                                   // one update of game state 11
  void UpdateBossDeath();                                   // one update of game state 4
  void UpdateBoss6Transition();                             // one update of game state 7
  void UpdateBoss6FakeCredits();                            // one update of game state 8
  void UpdateBoss6StoneHeadBurst();                         // one update of game state 9
  void UpdateBoss6DarkFrog();                               // one update of game state 10
  bool MakeBoss6VolcanoMeltComp();                          // loads the final boss's melt composition
  bool MakeBoss6StoneBurstComp();  // loads the stone head's burst composition (an old one is the caller's)
  void UpdateVolcanoBossEssenceShit();  // the essence's two explosions
  // The boss of the level has no hit points left: statistics, the adventure record and what comes next.
  void BossDied();
  // A zone-6 boss without death texts: the fake credits, the dark frog or the plain transition.
  void StartFinalBossSequence();
  // The screen shakes for theTime updates by up to the amounts each way.
  void ShakeScreen(int theTime, int theAmountX, int theAmountY);
  void InitBossIntroState();  // enters the boss intro (state 11)
  void UpdateVortex(bool theFlag);

  // The boss death's steps: the win screen after the vortex, its continue button, the frog's leap off the
  // screen, and one new beam of the vortex.
  void UpdateAdventureWin();
  void MakeAdventureWinButton();
  void UpdateDeathFrogJump();
  void AddVortexBeam();

  // Shots in flight and the end checks.
  void UpdateBullets();  // moves every free shot once and resolves what it hits
  // Moves the shot at theIt and leaves theIt on the next one (the entry goes when the shot leaves the list).
  void AdvanceFreeBullet(std::list<Bullet*>::iterator& theIt);
  void CheckEndConditions();  // decides won (state 12), lost (SetLosing) or the torch level's end (state 6)
  // The first curve whose chain or pending balls hold theBall; null when none or without a level.
  CurveMgr* GetCurve(const Ball* theBall) const;
  // Of the curves in danger, the one whose chain is nearest its hole (the first of equals); null when none.
  CurveMgr* GetNearestDangerCurve() const;

  // Later playfield work the playing update calls; first slices until it comes.
  void SetLosing(int theHole);  // the level is lost (theHole: the curve whose chain reached its end, -1 time)
  void InitEndOfTorchLevel();   // the final-boss torch level was won
  void UpdateEndOfTorchLevel();  // one update of the torch level's end: the fade to the next level
  void UpdateTreasure();         // shows and expires the treasure
  void UpdateTreasureAnim();     // animates the treasure
  void DoHitTreasure();          // the treasure shown was hit
  void UpdateTrackBPM(int theDistance, int theDangerDistance);  // the danger music's tempo

 private:
  // The level's end: the iron-frog result dialog at the end of a run, and the screen image the second
  // pass of the level transition opens from.
  void ShowIronFrogResult();
  void TakeTransitionSnapshot();

  // The steps of Update.
  void UpdateTransitionCurves();
  void UpdateFirstRunIntro();
  void UpdatePowerEffects();
  // False when the update ends with the level transition.
  bool UpdateLevelTransition();
  void PreloadNextLevel();
  void UpdateBonusTexts();
  void GlideFrogBack();
  void UpdateTally();
  void UpdateMapIntro();
  void UpdateCheckpointPostcard();
  void RemoveCheckpoint();
  void UpdateGauntletResults();
  void DropScoreLetters();
  bool UpdateTutorialHints();
  VimuTip* AddTip(const FaynString& theText, const TRect<int>& theCutout, int theHintId);
  void UpdateRollingSound();
  void UpdateFrog();
  void UpdateCheckpointRequest();
  void UpdateGauntletEnd();
  void UpdateIronFrogWin();
  void DispatchGameState();
  void UpdateAimGuides();
  // The steps of the playing update and its end checks.
  void UpdateCursorBloom(int theMouseX, int theMouseY);
  void UpdateFirstLevelTips();
  void CheckLoss();
  void WinLevel();
  void RecordAdventureWin(int theZone, int theNumber);
  void AddEndLevelExplosions();

  // Game modes: releases every pause the board holds.
  void ReleaseAllPauses();

  // Input and aiming: the steps the click, key and button handlers share.
  // A screen position in layout units.
  int ToLayout(int n) const;
  // The level's gun point under a screen position other than the current one, else -1.
  int GetOtherLilyPadAt(int x, int y);
  // Hops the frog to thePad: the sound, the level's current pad and the glide there.
  void HopToLilyPad(int thePad);
  // A click on another pad hops there (the level is told, the pad hint is seen); false when none.
  bool HopToClickedLilyPad(int x, int y, int theClickCount);
  void MarkHintSeen(int theHint);
  // The first-run intro takes the click: the map's closing click, or the zoom from the story to the map.
  void HandleFirstRunIntroClick();
  // The map of the intros takes the click; true when it chose a zone (the click ends there).
  bool HandleMapIntroClick(int x, int y);
  // The click-to-dismiss tip's gate; true when the click ends there. theViaHint16 is set when a hint-16
  // tip was dismissed: that click may fire.
  bool HandleTipClick(int x, int y, int theClickCount, bool& theViaHint16);
  // Whether a shot fired now would meet the fruit as it is drawn: the fruit tip takes such a shot only.
  bool ShotWouldHitTreasure() const;
  void HandleBossDeathClick();
  // A right click: swaps the frog's balls, or cancels the laser.
  void SwapOrCancelLaser();
  // A left click: takes the guide ball in suck mode, else fires.
  void FireFromClick(bool theViaHint16);
  void UseLaserShot();
  // The laser's blast at a ball's position, with bubbles under water.
  void AddLaserBlast(float x, float y);
  void StartBossIntroBanner();
  // The boss intro's turn: the boss level loads behind the full banner, which then starts out.
  void TurnBossIntroBanner();
  // Keys are taken: the level allows them and no sequence, intro or held screen image owns the screen.
  bool CanTakeKeys();
  // The statistics screen's continue button.
  void ContinueFromStatsButton();
  // The challenge results' retry button.
  void RetryGauntlet();
  // The final boss's death button: the credits and the adventure's end.
  void FinishAdventureFromBossDeath();

 public:
  // The vortex after the final boss opens, and the screen capture the level transition shows.
  void InitVortex();
  void GetScreenCapture();

  // Treasure drawing: the glow, the bobbing fruit and its flash, or the burst after a hit.
  void DrawTreasure(Graphics* g);

  // The playfield: the level's layers, tunnels, balls, walls, frog, shots and effects, or the end-of-level
  // statistics screen in its place; and the free shots, shadows first so none lies over a shot.
  void DrawPlaying(Graphics* g);
  void DrawBullets(Graphics* g);
  // The frog rule: no frog in the boss death, during a fly-off or the boss-death jump, under a restart
  // postcard, early in the end of the final boss's first part, or when the level refuses it.
  bool MayDrawFrog() const;
  // The death skull's parts around the frog; the first place also hides it while losing without a skull
  // and scales it with the level transition's hole.
  void DrawFrogWithSkull(Graphics* g, bool isFirstPlace);
  // Where a tunnel stands on screen, with the shake.
  TPoint<int> TunnelPosition(const Tunnel& theTunnel) const;

  // The overlay's own layers: the pause screen (or the front tip in its place), the difficulty and boss
  // developer panels, the hole the level transition opens over the captured frame, and the first-run intro
  // (its story, the zoom out of it and the map it ends on).
  bool ShowsPauseScreen();
  void DrawPauseScreen(Graphics* g);
  void DrawDifficultyPanel(Graphics* g);
  void DrawBossPanel(Graphics* g);
  void DrawHoleEffect(Graphics* g);
  void DrawFirstRunIntro(Graphics* g);
  // The map of the zone intros, zoomed into the zone whose card was clicked.
  void DrawIntroMap(Graphics* g);

  // The screens of the game modes' ends and the challenge gauge: the iron-frog win screen, the
  // challenge multiplier gauge above the frog, the challenge results screen (an overlay layer) and the
  // adventure statistics screen drawn in the playfield's place.
  void DrawIronFrogWin(Graphics* g);
  void DrawGauntletWidget(Graphics* g);
  void DrawChallengeResults(Graphics* g);
  void DrawStatsScreen(Graphics* g);

  // The sequences' screens the frame draws: the boss intro, the vortex and the final boss's sequences.
  void DrawBossIntro(Graphics* g);
  void DrawVortex(Graphics* g, bool theFull);
  void DrawBoss6FakeCredits(Graphics* g);
  void DrawBoss6StoneHeadBurst(Graphics* g);
  void DrawBoss6DarkFrog(Graphics* g);
  // Where the stone head's burst composition is drawn: about the boss, drifting in its second half
  // towards the boss of the next level in the list (or this one's when there is none).
  TPoint<int> GetStoneBurstPos();

 private:
  // The frame's own parts: what covers the board, the boss death with the adventure's win screen, the
  // lives and level windows and the challenge's start and end texts.
  bool CreditsCoverScreen() const;
  bool ScreenCovered() const;
  bool WantsOverlay() const;
  bool ShowsHeadsUpDisplay() const;
  void DrawStateScreen(Graphics* g);
  void DrawBossDeathScreen(Graphics* g);
  void DrawDeathFrogJump(Graphics* g);
  void DrawAdventureWin(Graphics* g);
  void DrawWindowsAndChallengeTexts(Graphics* g);
  void DrawBottomWindows(Graphics* g);
  void DrawChallengeStart(Graphics* g);
  void DrawChallengeEnd(Graphics* g);
  // Black at theAlpha over the whole board and its side margins.
  void FillScreenBlack(Graphics* g, int theAlpha);

 private:
  // The statistics screen's tip bubble and its boss icon with the red flash; the results screen's
  // high-score table and the letters flying off it.
  void DrawStatsBubble(Graphics* g, int theZone, int theNumber);
  void DrawStatsBossIcon(Graphics* g, int theZone, int theNumber);
  void DrawChallengeHighScores(Graphics* g, bool theCup, int theTarget, int theAceTarget);
  void DrawScoreLetters(Graphics* g);

 private:
  // Saved games: the parts of the body, and the fresh start after a save that could not be used.
  void SyncEffectsAndTransition(DataSync& theSync);
  void SyncShotsAndTreasure(DataSync& theSync);
  void SyncSequences(DataSync& theSync);
  void StartFreshAfterFailedLoad();
};

}  // namespace Fayn
