// The board's pause, its input gate and the small hooks of the frame update: effect clean-up, the
// lily-pad hint test, the menu button and the mouse hooks that only pass on.
#include "Corvane/Board/Board.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/Checkpoint.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

namespace Fayn {

void Board::Pause(bool thePause, bool forDialog) {
  // The map's own intro owns the screen until it closes or its intro was clicked through.
  if (mDoingIntros && mMapScreen != nullptr && !mMapScreen->mZooming && !mMapScreen->mIntroZoomStarted)
    return;
  if (thePause) {
    // A tip holds the game already; this pause is refused and must not be matched.
    if (!mTips.empty()) return;
    if (mPauseCount == 0) mPauseFadeCount = 0;
    if (forDialog) ++mDialogPauseCount;
    if (mApp != nullptr && mApp->mCustomCursorsEnabled)
      mApp->SetCursorImage(CURSOR_POINTER, IMAGE_CURSOR_POINTER);
    ++mPauseCount;
    if (mPauseCount == 1 && mApp != nullptr && mApp->mSoundPlayer != nullptr)
      mApp->mSoundPlayer->MuteLoopingSounds(true);
  } else {
    if (forDialog) --mDialogPauseCount;
    --mPauseCount;
    if (mDialogPauseCount < 0) mDialogPauseCount = 0;
    if (mPauseCount < 0) mPauseCount = 0;
    if (mPauseCount == 0 && mDialogPauseCount == 0 && mApp != nullptr && mApp->GetDialogCount() == 0 &&
        mChallengeHelp == nullptr && mApp->mSoundPlayer != nullptr)
      mApp->mSoundPlayer->MuteLoopingSounds(false);
    mLastUnpauseUpdateCnt = mUpdateCount;
  }
  if (mPauseCount == 0) {
    mShowBallsWhilePaused = false;
    mUnpauseUpdateCnt = mUpdateCount;
    // Aiming resumes at once where the mouse is.
    if (mApp != nullptr && mApp->mWidgetManager != nullptr)
      MouseMove(mApp->mWidgetManager->mLastMouseX, mApp->mWidgetManager->mLastMouseY);
  }
}

// Any sequence that owns the screen, the credits rolling over the game among them, holds the player's input.
bool Board::ShouldBlockInput() {
  return mGauntletEndButton1 != nullptr || mShowingIronFrogWin ||
         (mApp != nullptr && mApp->mCredits != nullptr) || mBossIntroActive || mBossFrogJumping ||
         (mLevelTransition != nullptr && !mTransitionSliding) || mCheckpoint != nullptr || DoingIntros() ||
         mGameState == 10 || mGameState == 6 || mGameState == 9 ||
         (mLevel != nullptr && mLevel->mFrogFlyOff != nullptr) || mChallengeHelp != nullptr ||
         (mApp != nullptr && mApp->GetDialogCount() > 0);
}

void Board::ClearPIEffects() {
  while (!mEndLevelExplosions.empty()) {
    delete mEndLevelExplosions.back();
    mEndLevelExplosions.pop_back();
  }
  while (!mBallExplosions.empty()) {
    delete mBallExplosions.back();
    mBallExplosions.pop_back();
  }
  while (!mLaserBlasts.empty()) {
    delete mLaserBlasts.back();
    mLaserBlasts.pop_back();
  }
}

bool Board::NeedsLillyPadHint() {
  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  return mLevel != nullptr && mLevel->mNumGunPoints >= 2 && aProfile != nullptr &&
         !aProfile->HasSeenHint(8) && mGameState == 1;
}

void Board::UpdateHole() {}

// Written directly: no repaint is asked for.
void Board::SetMenuBtnEnabled(bool enabled) {
  if (mMenuButton == nullptr) return;
  mMenuButton->mVisible = enabled;
  mMenuButton->mDisabled = !enabled;
}

void Board::MouseLeave() {
  Widget::MouseLeave();
  if (mApp != nullptr) mApp->__SetCursor(CURSOR_POINTER);
}

// Dragging aims like moving.
void Board::MouseDrag(int x, int y) {
  Widget::MouseDrag(x, y);
  MouseMove(x, y);
}

void Board::MouseUp(int x, int y, int theClickCount) { Widget::MouseUp(x, y, theClickCount); }

}  // namespace Fayn
