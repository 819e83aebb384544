// The end of a level: losing, the level transition, the statistics screen and the beat-level bonus.
#include "Corvane/Board/Board.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include <algorithm>

namespace Fayn {

void Board::UpdateLosing() {}

void Board::CueLevelTransition(int, bool) {}

void Board::UpdateBeatLevelBonus() {}

void Board::SetupStatsScreen() {}

bool Board::DisplayingEndOfLevelStats() const { return false; }

void Board::ContinueFromStatsScreen() {}

void Board::UpdateFinalBossPart1Finished() { UpdateEndOfTorchLevel(); }

void Board::UpdateEndOfTorchLevel() {}

// The level is lost: the frog is disarmed, the level's statistics are closed and the chains rush into
// their holes. (The death skull, the music and the mode records come with the losing sequence.)
void Board::SetLosing(int) {
  mPlayHeld = false;
  mTreasurePoint = nullptr;
  mTreasurePointIdx = 0;
  mApp->PlaySample(SOUND_GAME_OVER, 5);
  ResetInARowBonus();
  mLevelStats.mTimePlayed = mStateCount - mPlayStartCount;
  mGameStats.Add(mLevelStats);
  mLevelStats.Reset();
  DeleteBullets();
  mGuideOn = false;
  if (mGun != nullptr) mGun->EmptyBullets(true);
  mHeldAccuracyTimer = 0;
  mAccuracyTimer = std::min(mAccuracyTimer, 300);
  if (!mGauntletMode) {
    if (AdvModeVars* aVars = AdvVarsOf(this)) ++aVars->mLevelLosses;
  }
  if (mLevel != nullptr) {
    for (int i = 0; i < mLevel->mNumCurves; ++i) mLevel->mCurveMgr[i]->SetLosing();
  }
  mGameState = 2;
  mStateCount = 0;
}

void Board::InitEndOfTorchLevel() {
  mEndTorchFadeAlpha = 0;
  mEndTorchFadeStep = 2;
  mLevel->mFinalBossState = 7;
  mLevel->mBlackoutAlpha = 0.0f;
  mLevel->mFinalBossTimer = 150;
  mContinueOnLoad = true;
}

}  // namespace Fayn
