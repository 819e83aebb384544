// The playfield's globals and the remembered values of its functions, in one record so a test can put
// them back to their start values. Main thread only. The usual global names refer into the record.
#pragma once

#include <cstdint>

namespace BorlLib {
class QRand;
}

namespace Fayn {

class CurveData;

struct BoardGlobals {
  int32_t mScreenShakeX = 0;  // screen-shake offset in pixels, added to drawing positions
  int32_t mScreenShakeY = 0;
  bool mSuckMode = false;         // the running level sucks balls from the chain into the frog
  int32_t mTextHandle = 0;        // the handle of the newest floating text; the board never resets it
  int32_t mTuneNum = 0;           // index into the level-song table
  bool mScreenShotFlag = false;   // the statistics screen's continue button is held
  int32_t mDrawGuideFrame = -1;   // widget update count at which the aim guide was last drawn
  int32_t mIntroRibbitTimer = 0;  // the first-run intro's frog call
  int32_t mLastUnderwaterSound = 0;
  bool mNeedsGauntletHSSound = true;
  int32_t mMultTimeLeftDecAmt = 0;  // the growing drain of the challenge multiplier's time at a level's end
  bool mNeedsVortexSound = true;
  int32_t mEndBossFrogJumpTime = 50;  // updates of the frog's jump at a boss death
  // Developer switches.
  bool mHideBalls = false;  // the balls, their shadows and the tunnels over the shadows are hidden
  bool mShowText = true;
  bool mCheckCollision = true;
  bool mUpdateBalls = true;
  bool mCheatReload = false;
  bool mMouseCheatMode =
      false;  // the console's mouse cheat: 0-5 and Delete act on the ball under the pointer
  CurveData* mDebugCurveData = nullptr;   // owned; freed by the board's teardown
  BorlLib::QRand* mDebugQRand = nullptr;  // the board's colour generator; not owned
  // What single functions keep between calls: Update's challenge-end countdown, the losing sequence's
  // wait after the skull, and the vortex's previous beam angle.
  int32_t mEndDelay = 0;
  int32_t mDelayAfterSkull = 0;
  float mLastVortexAngle = 0;
  bool mNeedBossIntroSound = true;  // the boss intro's banner sound is still to be played
  int32_t mTempTorchFrame = 0;      // the final-boss level's torch cel during the boss intro
  bool mStatsHeadersBuilt = false;  // the statistics screen's header texts are built

  // Back to the start values (the debug curve data is freed).
  void Reset();
};

extern BoardGlobals gBoardGlobals;

// The level songs by gTuneNum: levels take 0 to 5 in turn, a boss level 6.
inline constexpr int32_t kLevelSongs[7] = {12, 24, 35, 45, 58, 71, 127};
inline constexpr int32_t kBossTuneNum = 6;

inline int32_t& gScreenShakeX = gBoardGlobals.mScreenShakeX;
inline int32_t& gScreenShakeY = gBoardGlobals.mScreenShakeY;
inline bool& gSuckMode = gBoardGlobals.mSuckMode;
inline int32_t& gTextHandle = gBoardGlobals.mTextHandle;
inline int32_t& gTuneNum = gBoardGlobals.mTuneNum;
inline bool& gScreenShotFlag = gBoardGlobals.mScreenShotFlag;
inline int32_t& gDrawGuideFrame = gBoardGlobals.mDrawGuideFrame;
inline int32_t& gIntroRibbitTimer = gBoardGlobals.mIntroRibbitTimer;
inline int32_t& gLastUnderwaterSound = gBoardGlobals.mLastUnderwaterSound;
inline bool& gNeedsGauntletHSSound = gBoardGlobals.mNeedsGauntletHSSound;
inline int32_t& gMultTimeLeftDecAmt = gBoardGlobals.mMultTimeLeftDecAmt;
inline bool& gNeedsVortexSound = gBoardGlobals.mNeedsVortexSound;
inline bool& gNeedBossIntroSound = gBoardGlobals.mNeedBossIntroSound;
inline int32_t& END_BOSS_FROG_JUMP_TIME = gBoardGlobals.mEndBossFrogJumpTime;
inline int32_t& gTempTorchFrame = gBoardGlobals.mTempTorchFrame;
// The frog's place while a boss dies.
inline constexpr int32_t FROG_DEATH_X = 396;
inline constexpr int32_t FROG_DEATH_Y = 460;
// The melt composition's update from which the final boss's essence shows.
inline constexpr int32_t gEssenceDrawFrame = 55;
inline bool& gHideBalls = gBoardGlobals.mHideBalls;
inline bool& gShowText = gBoardGlobals.mShowText;
inline bool& gCheckCollision = gBoardGlobals.mCheckCollision;
inline bool& gUpdateBalls = gBoardGlobals.mUpdateBalls;
inline bool& gCheatReload = gBoardGlobals.mCheatReload;
inline bool& gMouseCheatMode = gBoardGlobals.mMouseCheatMode;
inline CurveData*& gDebugCurveData = gBoardGlobals.mDebugCurveData;
inline BorlLib::QRand*& gDebugQRand = gBoardGlobals.mDebugQRand;

}  // namespace Fayn
