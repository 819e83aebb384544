// The playfield: the widget on which a level is played. So far what the balls and curves ask of it: the
// running level and the frog, the modes and flags the chains read, the game state and its update count,
// the score, the hallucination timer, the aim guide's ball, the power-up effects it owns, the ball click,
// and the explosions and clear-curve bonuses it is told about (counted and kept until their effects exist);
// the scoring of cleared sets: counters, level statistics and the floating texts, kept so they can be read.
#pragma once

#include "Corvane/Board/BonusTextElement.h"
#include "Corvane/Board/GameStats.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <cfloat>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Fayn {

class Ball;
class BetaStats;
class Bullet;
class DataWriter;
class Font;
class GameApp;
class Graphics;
class Gun;
class Level;
class PIEffect;
class PowerEffect;
class VimuTip;
struct TreasurePoint;

// The screen-shake offset in pixels, added to drawing positions; 0 while the screen is still.
extern int32_t gScreenShakeX;
extern int32_t gScreenShakeY;
// The level's suck mode: balls are sucked from the chain into the frog.
extern bool gSuckMode;
// The handle of the newest floating text; never reset.
extern int32_t gTextHandle;
// Developer switch: the balls, their shadows and the tunnels drawn over the shadows are hidden.
extern bool gHideBalls;

class Board : public Widget {
 public:
  GameApp* mApp;
  Level* mLevel = nullptr;     // the running copy of the level; owned
  Gun* mGun = nullptr;         // the frog; owned
  int32_t mGameState = 1;      // 1 playing, 2 losing
  int32_t mStateCount = 0;     // updates spent in the current game state
  bool mGauntletMode = false;  // challenge mode
  bool mEndless = false;
  // Play is held (no shot or chain movement) while a tutorial tip or a boss's reaction waits.
  bool mPlayHeld = false;
  // The end of the torch level: the black fade and its step per update; the step is negative while the
  // next level fades in and the dais still sheds rocks.
  int32_t mEndTorchFadeAlpha = 0;
  int32_t mEndTorchFadeStep = 0;
  bool mContinueOnLoad = false;    // a game saved now resumes with the next level (the torch level's end)
  bool mLevelJustStarted = false;  // a level has just started and its chains are still rolling in
  std::list<VimuTip*> mTips;       // tutorial tips queued, the first one shown; owned
  bool mPaused = false;
  bool mDestroyAll = true;
  bool mInDangerZone = false;  // a chain rolls in its danger zone this update
  int32_t mScore = 0;
  int32_t mBarTargetScore = 0;   // the score that fills the level's bar
  int32_t mLevelBeginScore = 0;  // the score when the level began
  // The level's bar end: balls on the level when it filled, and the state count at which two or fewer
  // colours remained after it (0 = not yet).
  int32_t mBallsAtBarFull = 0;
  int32_t mFewColorsStartCount = 0;
  bool mGauntletEnded = false;  // the challenge has been ended
  // The fruit on show: a point of the level's (null when none), its index, and its two bob marks (the
  // largest float = not recorded).
  TreasurePoint* mTreasurePoint = nullptr;
  int32_t mTreasurePointIdx = -1;
  float mTreasureDist1 = FLT_MAX;
  float mTreasureDist2 = FLT_MAX;
  uint32_t mLastBallClickTime = 0;  // board time of the last ball click
  int32_t mHallucinateTimer = 0;
  Ball* mGuideBall = nullptr;  // not owned
  // Where the aim guide last found its target: along the thin line, and along the ball-wide one.
  TPoint<int> mGuideTargetNarrow;
  TPoint<int> mGuideTargetWide;
  bool mLoading = false;                  // a saved game is being read
  bool mBypassFinalSequence = false;      // a saved game leaves the boss out, skipping the final sequence
  std::list<Bullet*> mBullets;            // free shots in flight; owned
  bool mShowGuideForCannon = false;       // the aim guide stays shown for the cannon frog
  std::list<PowerEffect*> mPowerEffects;  // owned
  int32_t mNumMultipliersEnded = 0;       // challenge multipliers that ran out (their text comes later)
  // Ball bursts asked for, and where proximity bombs went off, in order.
  int32_t mNumBallExplosions = 0;
  std::vector<TPoint<float>> mBallExplosionAims;  // each burst's direction and spread, in degrees
  std::vector<TPoint<float>> mProxBombExplosions;
  // The curve numbers of the clear-curve bonuses paid, in order.
  std::vector<int32_t> mClearCurveBonuses;
  // Scoring of the current set and of the run of clearing shots.
  int32_t mNumClearsInARow = 0;
  int32_t mCurInARowBonus = 0;
  int32_t mCurComboCount = 0;
  int32_t mCurComboScore = 0;
  int32_t mNumCleared = 0;  // balls cleared in the current set
  GameStats mLevelStats;
  uint32_t mLastSmallExplosionTime = 0;  // board time of the last small explosion sound
  // Balls a bomb exploded during the current set; not owned.
  std::list<Ball*> mProxBombBalls;
  // Balls of each colour on the board, counted afresh each update.
  int32_t mBallColorMap[6] = {};
  // The floating texts; a list so the records AddText hands out stay put.
  std::list<BonusTextElement> mBonusTexts;
  // The balls whose power was activated and the bonus balls made, in order (their effects come later).
  std::vector<Ball*> mActivatedPowerBalls;
  std::vector<Ball*> mMultiplierBalls;
  // The challenge help screen while it is shown over the board; not owned.
  Widget* mChallengeHelp = nullptr;
  // The laser frog's beam effects (the left eye's, then the right eye's) and its target's; null until the
  // particle player loads them. Not owned.
  PIEffect* mLaserEffects[2] = {};
  PIEffect* mLaserTargetEffect = nullptr;

 public:
  explicit Board(GameApp* theApp);
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;
  ~Board() override;

  Level* GetLevel() { return mLevel; }
  Gun* GetGun() { return mGun; }
  bool GauntletMode() const { return mGauntletMode; }
  bool IsEndless() const { return mEndless; }
  // The heroic adventure: the application's hard mode.
  bool IsHardAdventureMode() const;
  bool HasFiredBullets() const { return !mBullets.empty(); }
  int GetLevelBeginScore() const { return mLevelBeginScore; }
  // How many of the six colours have balls on the board.
  int GetNumBallColors() const;
  // Ends the challenge once; the results come with the board's challenge flow.
  void EndGauntletMode(bool theSurvived);
  // Places and aims the frog (-1: the mouse's last position); the frog's placing comes with the board's
  // aiming.
  void UpdateGunPos(bool theMoveToPad, int x, int y);
  // The score has reached the bar's target; never in challenge mode.
  bool HasAchievedVimu() const { return mScore >= mBarTargetScore && !mGauntletMode; }
  bool DisplayingTip() const { return !mTips.empty(); }
  bool IsPaused() const { return mPaused; }
  bool DestroyAll() const { return mDestroyAll; }
  // The level transition comes with the board's level flow.
  bool DoingLevelTransition() const { return false; }
  int GetGameState() const { return mGameState; }
  int GetStateCount() const { return mStateCount; }
  int GetHallucinateTimer() const { return mHallucinateTimer; }
  // The chains are pouring into their holes: power-ups stop.
  bool IsLosing() const { return mGameState == 2; }
  // The level's challenge multiplier ran out.
  void GauntletMultiplierEnded() { ++mNumMultipliersEnded; }
  // Starts a hallucination of theUpdates updates unless one runs; 0 stops it.
  void SetHallucinateTimer(int theUpdates);
  // Per-update upkeep of the board's effects; they come with the playfield's effects.
  void UpdatePlayingFX() {}

  Ball* GetGuideBall() { return mGuideBall; }
  // The aim guide's last target point, along the thin line when theNarrow is set.
  void GetGuideTargetCenter(int* x, int* y, bool theNarrow) const;
  bool IsLoading() const { return mLoading; }
  bool ShouldBypassFinalSequenceOnLoad() const { return mBypassFinalSequence; }
  // The level has a boss and lies in zone 3.
  bool LevelIsSkeletonBoss() const;
  // The frog turns to face up the screen.
  void ForceFlipFrog();
  // The cannon frog is over: the aim guide no longer has to stay shown.
  void CannonDisabled() { mShowGuideForCannon = false; }
  void GuideBallInvalidated() { mGuideBall = nullptr; }
  // A ball is being deleted: the guide forgets it when it pointed at it.
  void CheckShouldClearGuideBall(Ball* theBall) {
    if (mGuideBall != nullptr && mGuideBall == theBall) mGuideBall = nullptr;
  }

  // A ball is being destroyed.
  void BallDeleted(Ball* theBall);
  // The tunnel pictures the ball drawer interleaves with the layers: the depth mask of the tunnels of a
  // layer, and the tunnels of a layer whose above-shadows flag differs from theFlag. The pictures
  // themselves come with the playfield's drawing.
  virtual void DrawTunnelMasks(Graphics* g, int theLayer);
  virtual void DrawTunnels(Graphics* g, int theLayer, bool theFlag);
  // The aim guide; its look comes with the playfield's drawing.
  virtual void DrawGuide(Graphics* g);
  // False while a level transition runs and during the fake credits and the dark-frog sequence (the
  // sequences' own exceptions come with them).
  bool CanDrawFrog() const;
  // The dark-frog sequence's background alpha while it fades to the level, else -1; the sequence comes with
  // the playfield's sequences.
  int GetDarkFrogLevelFadeInAlpha() const { return -1; }
  // The heads-up display's score counter; the counter comes with the board's drawing.
  void DrawRollerScore(Graphics*) {}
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

  // The ball's power goes off: on every curve of the level (the frog's side comes with the frog's powers).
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
  GameStats* GetLevelStats() { return &mLevelStats; }
  // The current profile's record for the board's mode; null without a profile.
  BetaStats* GetBetaStats();

  // The handlers later playfield work fills; until then each does nothing or answers the neutral value.
  // Shots in flight:
  void UpdatePlaying();                    // one update of game state 1 (playing)
  void AddFiredBullet(Bullet* theBullet);  // takes a shot the frog fired; the board owns it
  void DeleteBullets();                    // deletes every free shot
  // Input and aiming:
  using Widget::MouseDown;
  void KeyChar(wchar_t theChar) override;                    // typed characters: cheats and pause
  void KeyDown(KeyCode theKey) override;                     // keys: pause, swap, developer keys
  void MouseMove(int x, int y) override;                     // aims the frog, hovers lily pads
  void MouseDown(int x, int y, int theClickCount) override;  // shoots, swaps, hops, clicks through
  // Scoring:
  int GetAceTimeBonus();                           // points for a level beaten under its par time
  int GetPerfectBonus(int theZone, int theLevel);  // points for a level beaten without a loss
  // Saved games:
  void SaveGame(const std::string& thePath, DataWriter* theWriter);  // writes the game (null: to the file)
  void DoShutdownSaveGame();  // the save made when a game ends or the board goes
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
  // Aim guide:
  void UpdateGuide(bool theLaserGuide);  // recomputes the laser guide (true) or the accuracy guide
  // Game modes:
  void SetupMapScreen(bool theFirst, bool theSecond);  // opens the adventure map of the intros
  void SetupEndOfGauntletTransition(bool theFlag);     // builds the challenge results screen
  int32_t* GetAdvModeTempleStats();  // the adventure temple statistics; null off an adventure board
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
};

}  // namespace Fayn
