// The board's frame update: the gates that hold the game while something else owns the screen, the
// first-run intro, the level transition and its statistics tally, the map, checkpoint and challenge-results
// sequences, the tutorial hints, the frog, and the dispatch to the handler of the game state.
#include "Corvane/Board/Board.h"

#include "BorlLib/ExtraFaynButton.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Effects/ProxBombManager.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Effects/ShadowCanopy1.h"
#include "Corvane/Effects/WaterEffect1.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/Checkpoint.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Fayn {

// Each early return freezes everything below it, so the order of the gates decides what keeps
// running. Screen shake and power effects, for example, go on behind the checkpoint card and the
// map intro, but stop while the game is paused.
void Board::Update() {
  Widget::Update();
  MarkGameStateChanges();
  // The adventure map the application shows over everything holds the board while it stands still.
  if (mApp->mMapScreen != nullptr && !mApp->mMapScreen->mDirty) return;
  // The end of the game waits until the owed draws are down to zero. This function does not lower
  // the count while waiting; it marks the board dirty so that another draw follows.
  if (mDeferredEndGame) {
    // The owed frames are drawn at the machine's pace, so a demo fixes the update the game ends at.
    bool isDrawn = mDeferredEndGameDraws <= 0;
    mApp->DemoSyncBool(&isDrawn);
    if (!isDrawn) {
      MarkDirty();
      return;
    }
    mDeferredEndGameDraws = 0;
    mDeferredEndGame = false;
    GameApp* anApp = mApp;
    // The mode is read before the game is ended, because the choice of the next screen depends on
    // it.
    const bool anIronFrog = IronFrogMode();
    // The application hands the board to its deferred deletion: it stays valid until this call returns.
    anApp->EndCurrentGame();
    if (anIronFrog)
      anApp->ShowIronFrog();
    else
      anApp->ShowMainMenu(true);
    return;
  }
  if (mDeferredEndGameDraws > 0) {
    MarkDirty();
    return;
  }
  // Reset on each update that gets this far, so danger has to be reported anew every time. While a
  // gate above holds the board, the old value stays.
  mInDangerZone = false;
  if (gHideBalls) {
    MarkDirty();
    return;
  }
  if (mChallengeHelp != nullptr || mApp->GetDialogCount() > 0) return;
  // Just the front tip is updated; the others wait their turn. A tip with mPausesPlay off lets the
  // rest of the update run, which the lily pad and fruit hints rely on.
  if (!mTips.empty()) {
    VimuTip* aTip = mTips.front();
    aTip->Update();
    if (aTip->mPausesPlay) {
      MarkDirty();
      return;
    }
  }
  if (mPauseCount != 0) {
    // The fade counter climbs to 51 and rests there for as long as the pause lasts.
    if (mPauseFadeCount <= 50) ++mPauseFadeCount;
    MarkDirty();
    if (mFocusRegainedDelay > 0) {
      MarkDirty();
      --mFocusRegainedDelay;
    }
    return;
  }
  // Placed after the pause gate so that a pause freezes the curves, and before the first-run intro
  // so that they advance during it.
  UpdateTransitionCurves();
  if (mFirstRunIntro) {
    UpdateFirstRunIntro();
    return;
  }
  if (DisplayingEndOfLevelStats() && mAreaStatFX != nullptr) {
    // The transform is rebuilt from identity each time; otherwise the half scale and the offset
    // would pile up from update to update.
    mAreaStatFX->mDrawTransform.LoadIdentity();
    if (!GameUsesHighResArt()) mAreaStatFX->mDrawTransform.Scale(0.5f, 0.5f);
    mAreaStatFX->mDrawTransform.Translate(float(mApp->DownScaleNum(840)), float(mApp->DownScaleNum(49)));
    mAreaStatFX->Update();
  }
  // The offsets are drawn afresh around zero on each tick. The last tick sets them to zero, or the
  // screen would stay displaced after the shake.
  if (mShakeTime > 0) {
    --mShakeTime;
    if (mShakeTime == 0) {
      gScreenShakeX = 0;
      gScreenShakeY = 0;
    } else {
      gScreenShakeX = Rand(2 * mShakeAmountX) - mShakeAmountX;
      gScreenShakeY = Rand(2 * mShakeAmountY) - mShakeAmountY;
    }
  }
  if (mApp->mProxBombManager != nullptr) mApp->mProxBombManager->Update();
  UpdatePowerEffects();
  // States 1, 6 and 9 and an open checkpoint card are left out here, so the level's effects are
  // not stepped from this place during them.
  if (mGameState != 1 && mGameState != 6 && mGameState != 9 && mCheckpoint == nullptr && mLevel != nullptr)
    mLevel->UpdateEffects();

  // False means the transition still covers the board and the frame ends here. True means it has
  // just been deleted, or that the map intro below is to run.
  if (mLevelTransition != nullptr && !UpdateLevelTransition()) return;
  if (mDoingIntros) {
    UpdateMapIntro();
    return;
  }
  // At 5 a step, full black (255) clears in 51 updates.
  if (!mFirstRunIntro) mIntroBlackAlpha = std::max(0.0f, mIntroBlackAlpha - 5);
  if (mCheckpoint != nullptr) {
    UpdateCheckpointPostcard();
    return;
  }
  // The first results button doubles as the sign that the challenge results are up; while it
  // exists, play below does not run.
  if (mGauntletEndButton1 != nullptr) {
    UpdateGauntletResults();
    return;
  }
  // From here on mLevel is set. The hint, rolling sound, checkpoint and challenge-end helpers
  // below dereference it without a test of their own.
  if (mLevel == nullptr || !mLevel->CanUpdate()) return;
  if (UpdateTutorialHints()) return;
  UpdateRollingSound();
  if (mContinueNextUpdate) {
    // Cleared before the call, so one request continues to the next level once.
    mContinueNextUpdate = false;
    ContinueToNextLevel(-1, true);
  }
  mApp->IncFramesPlayed();
  if (mGun != nullptr) UpdateFrog();
  UpdateCheckpointRequest();
  // mStateCount is the clock the treasure's appearance and expiry are measured against, so both
  // stand still during the boss intro (state 11).
  if (mGameState != 11) {
    ++mStateCount;
    // While a tip or the path highlight is up, the start mark moves along with mStateCount, so the
    // difference between the two does not grow and that time does not count as play.
    if (!mTips.empty() || mLevel->DoingInitialPathHilite()) ++mPlayStartCount;
  }
  // Three cases: an ended challenge with a delay of zero or more plays out its ending, an ended
  // one with a negative delay runs nothing, and everything else goes to the iron-frog win or the
  // state handler.
  if (mGauntletMode && mGauntletEndDelay >= 0 && mGauntletEnded) {
    UpdateGauntletEnd();
  } else if (!(mGauntletMode && mGauntletEnded)) {
    if (mShowingIronFrogWin)
      UpdateIronFrogWin();
    else
      DispatchGameState();
  }
  UpdateAimGuides();
  UpdateMiscStuff();
  MarkDirty();
}

void Board::UpdateMiscStuff() {
  if (mRollerScore != nullptr) mRollerScore->Update();
  if (mAccuracyTimer > 0) {
    // The accuracy power drains by 3 while losing, by 2 while another accuracy time is held back,
    // and otherwise by 1: 600 lasts 200, 300 or 600 updates. The step can overshoot zero, hence
    // the test for <= 0; the outer test for > 0 then keeps the power from being ended again.
    mAccuracyTimer -= mGameState == 2 ? 3 : mHeldAccuracyTimer != 0 ? 2 : 1;
    if (mAccuracyTimer <= 0) DoAccuracy(false);
  }
  if (mWhiteFlashAlpha > 0) mWhiteFlashAlpha = std::max(0, mWhiteFlashAlpha - 4);
}

// Runs one handler per update. A handler that changes mGameState does not start the new state's
// handler until a later update, and states without a case do nothing.
void Board::DispatchGameState() {
  switch (mGameState) {
    case 1:
      UpdatePlaying();
      break;
    case 2:
      UpdateLosing();
      break;
    case 3:
      CueLevelTransition(-1, false);
      break;
    case 4:
      UpdateBossDeath();
      break;
    case 6:
      UpdateFinalBossPart1Finished();
      break;
    case 7:
      UpdateBoss6Transition();
      break;
    case 8:
      UpdateBoss6FakeCredits();
      break;
    case 9:
      UpdateBoss6StoneHeadBurst();
      break;
    case 10:
      UpdateBoss6DarkFrog();
      break;
    case 11:
      UpdateBossIntro();
      break;
    case 12:
      UpdateBeatLevelBonus();
      break;
    default:
      break;
  }
}

void Board::UpdateTransitionCurves() {
  // The snapshot test comes first, so curve 1 advances only while a snapshot exists. Dropping the
  // pointer together with the unlock makes sure the target is unlocked once.
  if (mTransitionSnapshot != nullptr && !mTransitionCurve[1].IncInVal()) {
    mTransitionTarget.Unlock();
    mTransitionSnapshot = nullptr;
  }
  // When the slide's curve has run out, the frog is pinned where it stands and its remaining hop
  // steps are dropped. The flag is cleared even without a frog, because UpdateLevelTransition does
  // not delete the transition while mTransitionSliding is set. It also keeps the frog from being
  // pinned again on later updates.
  if (!mTransitionCurve[2].IncInVal()) {
    if (mTransitionSliding && mGun != nullptr) {
      mGun->mHopStepsLeft = 0;
      mGun->ForceX(mGun->GetCurX());
      mGun->ForceY(mGun->GetCurY());
      if (mLevel != nullptr && mLevel->mGunType == 1) mGun->SetDestAngle(-3.14159f);
    }
    mTransitionSliding = false;
  }
  mIntroCurve[0].IncInVal();
  mTransitionCurve[3].IncInVal();
  // Tested after curve 3 has been stepped, so the leap sound goes with this update's movement.
  if (mTransitionCurve[3].CheckInThreshold(0.35)) mApp->PlaySample(SOUND_FROG_MENU_LEAP);
  mBossIntroColor.IncInVal();
  mTransitionCurve[0].IncInVal();
}

void Board::UpdatePowerEffects() {
  // The board owns the effects. erase already returns the next element, so the iterator is
  // advanced only when nothing was removed.
  for (auto it = mPowerEffects.begin(); it != mPowerEffects.end();) {
    PowerEffect* anEffect = *it;
    anEffect->Update();
    if (anEffect->IsDone()) {
      delete anEffect;
      it = mPowerEffects.erase(it);
    } else {
      ++it;
    }
  }
}

// Runs in stages, each returning until it is finished: the fade from black, the burst, the clap
// countdown, the text lines, the wait for mIntroSkipped, then the frog's leap out and its landing.
// The landing tears the intro down.
void Board::UpdateFirstRunIntro() {
  if (mIntroWater != nullptr) mIntroWater->Update();
  if (mIntroCanopy != nullptr) mIntroCanopy->Update();
  if (mDoingIntros && mMapScreen != nullptr) mMapScreen->Update();
  MarkDirty();
  // The mIntroSkipped test matters because the frog's leap raises the same alpha again later;
  // without it that darkening would be taken for the opening fade and counted back down.
  if (mIntroBlackAlpha > 0 && !mIntroSkipped) {
    // The opening fade from black waits at 180 while the player types a name.
    if (mApp->IsNewUserDialogOpen() && mIntroBlackAlpha < 180) return;
    mIntroBlackAlpha -= 1;
    return;
  }
  if (mIntroBurstFX != nullptr) {
    PIEffect* aBurst = mIntroBurstFX;
    aBurst->mDrawTransform.LoadIdentity();
    if (!GameUsesHighResArt()) aBurst->mDrawTransform.Scale(0.5f, 0.5f);
    aBurst->mDrawTransform.Translate(float(mWidth / 2 + mApp->DownScaleNum(0)),
                                     float(mApp->DownScaleNum(180)));
    aBurst->Update();
    if (aBurst->mFrameNum >= 108) mIntroFadeAlpha = std::min(255, mIntroFadeAlpha + 2);
    // The frame number is a float, so frame 80 is caught with a tolerance of 0.1 instead of an
    // exact comparison.
    if (std::fabs(aBurst->mFrameNum - 80) < 0.1f) mApp->PlaySample(SOUND_NEW_SHADOW_GUY_APPEARS, 5);
    if (aBurst->mFrameNum >= 175 && mUpdateCount % 6 == 0 && mIntroClapFrames > 0) --mIntroClapFrames;
    if (aBurst->mFrameNum >= float(aBurst->mLastFrameNum)) {
      delete aBurst;
      mIntroBurstFX = nullptr;
    }
    return;
  }
  // Finishes whatever part of the countdown the burst left over, at the same pace of one every
  // sixth update.
  if (mUpdateCount % 6 == 0 && mIntroClapFrames > 0) --mIntroClapFrames;
  if (mIntroClapFrames > 0) return;
  // The lines appear in a cascade: each starts once the one before it has reached 200. At 1.5 per
  // update from zero that takes 134 updates (201), and full opacity takes 170.
  for (SimpleFadeText& aLine : mIntroTexts) {
    if (aLine.mAlpha < 255) aLine.mAlpha = std::min(255.0f, aLine.mAlpha + 1.5f);
    if (aLine.mAlpha < 200) break;
  }
  // The ribbit timer and the hand cursor wait for the last line to be fully visible.
  if (!mIntroTexts.empty() && mIntroTexts.back().mAlpha >= 255 && !mDoingIntros) {
    --gIntroRibbitTimer;
    mApp->__SetCursor(CURSOR_HAND);
  }
  if (!mIntroSkipped) return;

  if (mFrogFlyOff == nullptr) return;
  // Spreads the full 255 of black over the jump: 50 frames give 5.1 per update. The leap out
  // darkens by this step and the landing lightens by it. The lower bound of 1 avoids a division by
  // zero.
  const float aStep = 255.0f / float(std::max(1, mFrogFlyOff->mNumFrames));
  if (mFrogFlyOff->mJumpingOut) {
    mFrogFlyOff->Update();
    mIntroBlackAlpha = std::min(255.0f, mIntroBlackAlpha + aStep);
    if (mFrogFlyOff->mFrame >= mFrogFlyOff->mNumFrames) {
      mDoingIntros = false;
      mFrogFlyOff->JumpIn(mGun, mGun->GetCenterX(), mGun->GetCenterY(), false, INT_MAX, INT_MAX);
    }
    return;
  }
  if (mLevel != nullptr) mLevel->UpdateEffects();
  mFrogFlyOff->Update();
  mIntroBlackAlpha = std::max(0.0f, mIntroBlackAlpha - aStep);
  if (mFrogFlyOff->mFrame < mFrogFlyOff->mNumFrames) return;
  // Clearing this flag is what lets Update go past the intro to normal play. The menu button and
  // the keyboard focus come back to the board at the same moment.
  mFirstRunIntro = false;
  mDoingIntros = false;
  delete mFrogFlyOff;
  mFrogFlyOff = nullptr;
  mIntroSkipped = false;
  SetMenuBtnEnabled(true);
  if (mManager != nullptr) mManager->SetFocus(this);
  delete mIntroCanopy;
  mIntroCanopy = nullptr;
  delete mIntroWater;
  mIntroWater = nullptr;
  if (mApp->mResourceManager != nullptr) {
    mApp->mResourceManager->ReplaceImage("IMAGE_LEVELS_INTROSCREEN_BKGRND", nullptr);
    mApp->mResourceManager->ReplaceImage("IMAGE_LEVELS_INTROSCREEN_WATER", nullptr);
  }
}

// Drives both directions of the transition: towards the statistics (mRevealsStats) and back to
// play. The transition's own Update returns true at the point where the screens are swapped; the
// other updates animate what is visible. Returns true when the board's update may go on.
bool Board::UpdateLevelTransition() {
  mTransitionHue = (mTransitionHue + 5) % 255;
  // After a boss or final boss level no level is preloaded here, and on the way back the menu
  // button and the map are left alone too.
  const bool aNoNextLevel = mLevel == nullptr || mLevel->mBoss != nullptr || mLevel->IsFinalBossLevel();
  if (mLevelTransition->Update()) {
    if (mLevelTransition->mRevealsStats) {
      SetupStatsScreen();
      if (mMenuButton != nullptr) mMenuButton->SetVisible(false);
      if (!aNoNextLevel) PreloadNextLevel();
    } else {
      if (mStatsContinueButton != nullptr) {
        RemoveWidget(mStatsContinueButton);
        mApp->SafeDeleteWidget(mStatsContinueButton);
        mStatsContinueButton = nullptr;
      }
      if (!aNoNextLevel) {
        // Iron-frog mode goes on from the statistics by itself.
        if (IronFrogMode()) ContinueFromStatsScreen();
        if (mMenuButton != nullptr) mMenuButton->SetVisible(true);
        if (mShowMapAfterStats) {
          SetupMapScreen(true, false);
          MarkDirty();
        }
        mShowMapAfterStats = false;
      }
    }
  } else if (!mLevelTransition->mRevealsStats) {
    if (mLevel != nullptr) mLevel->UpdateEffects();
  } else {
    UpdateBonusTexts();
  }
  if (!mLevelTransition->mRevealsStats && gIs3D && !IronFrogMode() && mGun != nullptr) GlideFrogBack();

  // The transition object is kept until the frog's slide has ended as well, which
  // UpdateTransitionCurves signals. In state 11 the menu button is not enabled again here.
  if (mLevelTransition->IsDone() && !mLevelTransition->mRevealsStats && !mTransitionSliding) {
    delete mLevelTransition;
    mLevelTransition = nullptr;
    if (mGameState != 11 && mMenuButton != nullptr) mMenuButton->SetDisabled(false);
    return true;
  }
  MarkDirty();
  if (mLevelTransition->IsDone()) {
    if (DisplayingEndOfLevelStats() && !IronFrogMode()) {
      ++mStatsAnimCounter;
      // Heard once, on the fiftieth update of the finished statistics screen. Levels without a
      // next pad to jump to in the zone are skipped: boss levels, number 10 and the boss number
      // INT_MAX.
      if (mStatsAnimCounter == 50 && mLevel != nullptr && mLevel->mBoss == nullptr &&
          mLevel->mNumInZone != 10 && mLevel->mNumInZone != INT_MAX)
        mApp->PlaySample(SOUND_LILLYPAD_JUMP, 5);
    }
    UpdateTally();
  }
  if (mDoingIntros) return true;
  // DispatchGameState also runs this handler, but returning false ends the frame before that, so
  // the boss intro is not stepped twice in one update.
  if (mGameState == 11) UpdateBossIntro();
  return false;
}

// The level after this one is loaded behind the closed bamboo. After the last level there is none: nothing
// is preloaded and the background and tunnels stay.
void Board::PreloadNextLevel() {
  LevelMgr* aLevelMgr = mApp->GetLevelMgr();
  // mLevelNum must already be the index of the level to load; nothing is added to it here.
  if (aLevelMgr == nullptr || mLevelNum < 0 || mLevelNum >= int(aLevelMgr->mLevels.size())) return;
  const bool aWasResource = mLevel->mPsd;
  // The old background's name is taken before the new level is loaded, because LoadLevelBkg gets
  // it along with the flag. It is empty if the old level did not use a resource.
  const std::string aPrevName = aWasResource ? LevelBkgResName(mLevel) : "";
  aLevelMgr->GetLevelById(aLevelMgr->GetLevelId(mLevelNum), &mNextLevel, this);
  if (mNextLevel == nullptr) return;
  mNextLevel->Preload();
  LoadLevelBkg(mNextLevel, aWasResource, aPrevName);
  EraseTunnels();
  SetupTunnels(mNextLevel);
}

void Board::UpdateBonusTexts() {
  for (auto it = mBonusTexts.begin(); it != mBonusTexts.end();) {
    it->mText->Update();
    if (it->mText->IsDone())
      it = mBonusTexts.erase(it);
    else
      ++it;
  }
}

// The frog slides from its place on the statistics screen back to its pad while turning from 5/2 pi.
void Board::GlideFrogBack() {
  float anAngle = mGun->GetDestAngle();
  // Bringing the target below pi fixes the direction and length of the turn. A target of 3/2 pi
  // becomes -1/2 pi, so from 5/2 pi the frog makes one and a half turns. Curve 3 blends the angle
  // and curve 5 the position, so the two can run at different paces.
  if (anAngle >= 3.14159f) anAngle -= 6.28318f;
  const float s = float(double(mTransitionCurve[3]));
  const float t = float(double(mTransitionCurve[5]));
  mGun->SetAngle(anAngle * s + 7.85397481918335f * (1 - s));
  const float aX =
      float(mGun->mHopEndX) * t +
      float(mTransitionPos.mX - mApp->ScreenScaleNum(gFaynAppBase->mScreenBounds.mX) / 2) * (1 - t);
  const float aY = float(mGun->mHopEndY) * t + float(mTransitionPos.mY) * (1 - t);
  mGun->ForceX(int(aX));
  mGun->ForceY(int(aY));
}

// Counts up twice: first to the target already set, then, after a pause of 50 updates, to the
// level's points plus the time and perfect bonuses. Stage 0 is the first count, 1 the second, and
// 2 means finished.
void Board::UpdateTally() {
  if (mTallyPause > 0) {
    --mTallyPause;
    return;
  }
  if (mGameState == 11) return;
  // The step grows by one each time, so the count speeds up. A second target of 30000 starts at a
  // step of 100 and is reached after 165 updates, not 300. A target of zero is reached at once.
  mTallyValue += mTallyStep;
  ++mTallyStep;
  if (mTallyValue < mTallyTarget) {
    mApp->PlaySample(SOUND_NEW_ADV_STATS_TALLY, 8);
    return;
  }
  mTallyValue = mTallyTarget;
  if (mTallyStage != 0) {
    mTallyStage = 2;
    return;
  }
  mTallyStage = 1;
  mTallyValue = 0;
  mTallyTarget = mLevelPoints + GetAceTimeBonus() + GetPerfectBonus(-1, -1);
  mTallyPause = 50;
  mTallyStep = mTallyTarget / 300;
}

// Needs a map screen whenever mDoingIntros sends the update here. While the map zooms in, black
// rises by 3 per update, full after 85, and curve 5 decides when the map is done.
void Board::UpdateMapIntro() {
  mMapScreen->Update();
  if (mMapScreen->mDirty) MarkDirty();
  if (mMapScreen->mZooming) {
    mIntroBlackAlpha = std::min(255.0f, mIntroBlackAlpha + 3);
    if (mIntroCurve[5].HasBeenTriggered()) mMapScreen->mDone = true;
  }
  if (!mMapScreen->mDone) return;
  const bool aFrogIsLightning = mGun != nullptr && mGun->GetType() == FrogType_Lightning;
  if (mMapScreen->mZooming) {
    mMapScreen->CloseDone();
    if (aFrogIsLightning) mApp->mSoundPlayer->Loop(SOUND_LIGHTNING_LOOP);
    SetMenuBtnEnabled(true);
    // The first level of zone 2 and later opens with the checkpoint card. The request is picked up
    // by UpdateCheckpointRequest, and play is held until the card is dismissed.
    if (ShouldShowCheckpointPostcard() && !mGauntletMode && !IronFrogMode() && mLevel != nullptr &&
        mLevel->mNumInZone == 1 && mLevel->mZone >= 2) {
      mCheckpointRequested = true;
      mPlayHeld = true;
    }
  }
  if (mDarkFrogSequence == nullptr) SetMenuBtnEnabled(true);
  mDoingIntros = false;
  if (aFrogIsLightning) mApp->mSoundPlayer->Loop(SOUND_LIGHTNING_LOOP);
  mLoadedAtCheckpoint = false;
}

void Board::UpdateCheckpointPostcard() {
  mCheckpoint->Update();
  MarkDirty();
  if (!mCheckpoint->mDone) return;
  // The restart card's continue restarts from the checkpoint; its main-menu button ends the game itself.
  const bool aRestart = mCheckpoint->mContinue;
  mCheckpoint->mContinue = false;
  // Play is released except on zone 1's boss level outside hard mode, where the hold stays.
  if (!(mLevel != nullptr && mLevel->mBoss != nullptr && !IsHardAdventureMode() && mLevel->mZone == 1))
    mPlayHeld = false;
  if (aRestart) {
    RemoveCheckpoint();
    RestartLevel(true, nullptr);
  } else if (!mCheckpoint->mRestartMode) {
    RemoveCheckpoint();
  }
  mLoadedAtCheckpoint = false;
}

void Board::RemoveCheckpoint() {
  // The card is taken out of the widget tree first, so the tree does not keep a pointer to a
  // deleted widget.
  RemoveWidget(mCheckpoint);
  delete mCheckpoint;
  mCheckpoint = nullptr;
}

// mGauntletEndAlpha serves as both fade and timer: it goes on rising by 10 after passing 255. From
// zero the buttons and victory sounds come once, on update 26 (260), and the high-score animation
// starts on update 60 (600).
void Board::UpdateGauntletResults() {
  if (mGauntletEndAlpha < 255) {
    mGauntletEndAlpha += 10;
    if (mGauntletEndAlpha >= 255) {
      UserProfile* aProfile = mApp->mProfile;
      const bool aNews = aProfile != nullptr && (aProfile->mNoticeCupCompleted || aProfile->mNoticeCupAced ||
                                                 aProfile->mNoticeCupAcedAgain);
      // With cup news pending the first button stays hidden here; the second is shown either way.
      if (!aNews) mGauntletEndButton1->SetVisible(true);
      if (mGauntletEndButton2 != nullptr) mGauntletEndButton2->SetVisible(true);
      if (mLevel != nullptr && mScore >= mLevel->mAceChallengePoints) {
        mApp->PlaySample(SOUND_NEW_CHALLENGE_ACE_VICTORY, 5);
        mApp->PlaySample(SOUND_NEW_CHALLENGE_SCORE_VICTORY, 5);
      } else if (mLevel != nullptr && mScore >= mLevel->mChallengePoints) {
        mApp->PlaySample(SOUND_NEW_CHALLENGE_SCORE_VICTORY, 5);
      }
    }
  } else {
    mGauntletEndAlpha += 10;
  }

  if (mGauntletHSRank <= 4 && mGauntletHSAnimPos != float(mGauntletHSRank) && mGauntletEndAlpha >= 600) {
    const int anOld = int(mGauntletHSAnimPos);
    // The pull towards the rank weakens as the row gets close, so the constant 0.025 keeps it
    // moving until it passes the rank.
    mGauntletHSAnimPos += float(mGauntletHSRank - mGauntletHSAnimPos) * 0.0025f - 0.025f;
    // Acts when the row crosses into the next place. With rank 2, a step from 2.01 to about 1.985
    // changes the whole part from 2 to 1, and since the old place equals the rank the position
    // snaps to 2 and the animation ends. For rank 0 the step to -0.015 still truncates to 0, hence
    // the extra test for a negative position.
    if (int(mGauntletHSAnimPos) != anOld || mGauntletHSAnimPos < 0) {
      // Leaving place 4 is the moment the row's texts break apart.
      if (anOld == 4) DropScoreLetters();
      if (mGauntletHSRank == anOld) mGauntletHSAnimPos = float(mGauntletHSRank);
      if (anOld <= 4) mApp->PlaySample(SOUND_CANNON_FIRE, 5);
    }
  } else if (mGauntletEndAlpha >= 600) {
    const int aYs[2] = {mApp->DownScaleNum(120), mApp->DownScaleNum(420)};
    for (int i = 0; i < 2; ++i) {
      BorlLib::FwooshImage& anImage = mFwooshImages[3 + i];
      anImage.Update();
      const int aWidth = anImage.mImage != nullptr ? anImage.mImage->GetWidth() : 0;
      anImage.mX = float((mWidth - aWidth) / 2 + aWidth / 2);
      anImage.mY = float(aYs[i]);
    }
    const BorlLib::FwooshImage& aLast = mFwooshImages[4];
    // The final fade waits for the second banner to be back at its normal scale and out of hold
    // time.
    if (std::fabs(aLast.mScale - 1.0f) < 1e-6f && aLast.mHoldTime <= 0)
      mGauntletEndFade = std::min(255.0f, mGauntletEndFade + 20);
  }

  const float aLimit = float(mApp->ScaleNum(610));
  for (auto it = mScoreLetters.begin(); it != mScoreLetters.end();) {
    // Gravity: the fall speed grows each update until the letter is below the limit and is
    // removed. This runs in every phase of the results.
    it->mVY += mApp->ScaleNum(0.05f);
    it->mX += it->mVX;
    it->mY += it->mVY;
    it->mAngle += it->mSpin;
    if (it->mY > aLimit)
      it = mScoreLetters.erase(it);
    else
      ++it;
  }
  MarkDirty();
}

// The two texts of the new high-score row break into letters that fall away.
void Board::DropScoreLetters() {
  const FaynString* aTexts[2] = {&mGauntletHSNameText, &mGauntletHSScoreText};
  for (int i = 0; i < 2; ++i) {
    const FaynString& aText = *aTexts[i];
    float x = float(mGauntletHSTextPos[i].mX);
    wchar_t aPrev = 0;
    const int n = int(aText.size());
    for (int k = 0; k < n; ++k) {
      ScoreLetterEffect aLetter;
      aLetter.mLetter = aText[k];
      aLetter.mX = x;
      aLetter.mY = float(mGauntletHSTextPos[i].mY);
      // Letters fan out from the middle: in a text of five the first gets -0.5, the third 0 and
      // the last +0.5 of the spread, plus a random push. The lower bound of 1 avoids a division by
      // zero for a single letter.
      aLetter.mVX = (float(k) / float(std::max(1, n - 1)) - 0.5f) * mApp->ScaleNum(1.5f) +
                    mApp->ScaleNum(0.25f) * (float(Rand() % 1000 - 500) / 500);
      aLetter.mVY = mApp->ScaleNum(-1.0f) * (float(Rand() % 1000) / 1000);
      aLetter.mAngle = 0;
      aLetter.mSpin = mApp->ScaleNum(0.005f) * (float(Rand() % 1000) / 500);
      mScoreLetters.push_back(aLetter);
      // The previous character is passed for kerning, so the loose letters start where the row's
      // text would place them. Without the font they share one x.
      if (FONT_SHAGLOUNGE39 != nullptr) x += float(FONT_SHAGLOUNGE39->CharWidthKern(aText[k], aPrev));
      aPrev = aText[k];
    }
  }
}

// The tutorial hints; true when one was queued and the update ends here.
bool Board::UpdateTutorialHints() {
  UserProfile* aProfile = mApp->mProfile;
  const bool aHighlight = mLevel->DoingInitialPathHilite();
  // The skull pit needs a hole to point at: a level without one gets no hint.
  if (aProfile != nullptr && mLevel->mZone == 1 && mLevel->mBoss == nullptr && !mGauntletMode &&
      !aHighlight && mGameState == 1 && aProfile->GetAdvModeVars()->mLevelLosses == 1 &&
      !aProfile->HasSeenHint(4)) {
    const HoleInfo* aHole = mLevel->mHoleMgr != nullptr ? mLevel->mHoleMgr->GetHole(0) : nullptr;
    if (aHole != nullptr) {
      const TRect<int> aCutout(mApp->ScaleNum(aHole->mX - 28), mApp->ScaleNum(aHole->mY - 30),
                               mApp->ScaleNum(150), mApp->ScaleNum(150));
      AddTip(LocalizedText(31, L"Don't let the balls reach the skull pit!"), aCutout, 4);
      aProfile->MarkHintAsSeen(4);
      return true;
    }
  }
  // The cutout is 200 wide and high before scaling, centred on the pad the frog is not sitting on.
  if (NeedsLillyPadHint() && !mGauntletMode && mTips.empty() && !aHighlight) {
    const int aPad = mLevel->mCurGunPoint == 0 ? 1 : 0;
    const int px = mLevel->mGunPointX[aPad];
    const int py = mLevel->mGunPointY[aPad];
    const TRect<int> aCutout(mApp->ScaleNum(px) - mApp->ScaleNum(100),
                             mApp->ScaleNum(py) - mApp->ScaleNum(100), mApp->ScaleNum(200),
                             mApp->ScaleNum(200));
    // The balls are held while the update itself goes on (mPausesPlay off), so the frog can still
    // answer the click.
    mPlayHeld = true;
    AddTip(LocalizedText(32, L"Click here to jump!"), aCutout, 8)->mPausesPlay = false;
    return true;
  }
  // The fruit hint needs the level's first treasure point: a level without one gets no hint.
  if (aProfile != nullptr && mLevel->mZone == 1 && !mGauntletMode && mLevel->mNumInZone == 2 &&
      !aProfile->HasSeenHint(16) && mTips.empty() && !aHighlight && !mLevel->mTreasurePoints.empty()) {
    mPlayHeld = true;
    mLevel->ForceTreasure(0);
    const TreasurePoint& aPoint = mLevel->mTreasurePoints.front();
    mApp->PlaySamplePan(SOUND_TIKI_APPEAR, mApp->GetPan(aPoint.mX), 5);
    // Puts the expiry out of reach, so UpdateTreasure does not take the fruit away while the hint
    // is up.
    mNextTreasureCount = INT_MAX - 1;
    mTreasureAlpha = 255;
    mTreasureFrame = 0;
    mTreasureSize = 12;
    mTreasureHit = false;
    mTreasureWobbleMax = 0.25f;
    mTreasureWobbleSpeed = 0.25f;
    mTreasureWobble = 0;
    mTreasureWobbleAccel = -0.01f;
    mTreasureBounce.Reset();
    const TRect<int> aCutout(mApp->ScaleNum(aPoint.mX - 50), mApp->ScaleNum(aPoint.mY - 40),
                             mApp->ScaleNum(150), mApp->ScaleNum(150));
    AddTip(LocalizedText(33,
                         L"Shoot ^dfa925^fruit^oldclr^ to fill the Vimu bar even faster!\n\n"
                         L"^49d63a^SHOOT THE FRUIT!"),
           aCutout, 16)
        ->mPausesPlay = false;
    return true;
  }
  return false;
}

// The tip joins the end of the queue and starts updating when it reaches the front. The pointer is
// returned so the caller can still change mPausesPlay.
VimuTip* Board::AddTip(const FaynString& theText, const TRect<int>& theCutout, int theHintId) {
  auto* aTip = new VimuTip(theText, mApp->ScaleNum(200), mApp->ScaleNum(100), theCutout, theHintId);
  aTip->AutoPointAtCutoutRegion();
  mTips.push_back(aTip);
  MarkDirty();
  return aTip;
}

void Board::UpdateRollingSound() {
  if (mRollingSoundOn) return;
  const int aSound = mLevel->mZone == 5 ? SOUND_UNDERWATER_ROLLOUT : SOUND_ROLLING;
  const bool aHighlight = mLevel->DoingInitialPathHilite();
  bool aStart = false;
  if (mLevel->mBoss != nullptr) {
    mLevel->mBoss->mIntroSoundPending = true;
    aStart = !aHighlight;
  } else {
    // Without a boss the sound also waits for open tips, for the end of the losing state and for a
    // checkpoint card still due. Once started, mRollingSoundOn keeps a second loop from being laid
    // over it.
    aStart = !aHighlight && mGameState != 2 && mTips.empty() &&
             (!ShouldShowCheckpointPostcard() || mCheckpointShown || mGauntletMode || IronFrogMode());
  }
  if (!aStart) return;
  mRollingSoundOn = true;
  mApp->mSoundPlayer->Loop(aSound, 1.0f);
}

// The frog, the accuracy it held while another power ran, and the guide while it hops.
void Board::UpdateFrog() {
  mGun->Update();
  // The held time comes back when no laser, lightning or cannon is left. The timer is set before
  // DoAccuracy, and zeroing the held value makes this happen once.
  if (mHeldAccuracyTimer >= 1 && !mGun->LaserMode() && mGun->GetLazerCount() == 0 && !mGun->LightningMode() &&
      mGun->mCannonShots == 0 && mGun->GetType() != FrogType_Cannon) {
    mAccuracyTimer = mHeldAccuracyTimer;
    mHeldAccuracyTimer = 0;
    DoAccuracy(true);
  }
  if (mGun->IsMovingToDest()) {
    mGuideDirty[1] = true;
    mGuideDirty[0] = true;
  }
}

void Board::UpdateCheckpointRequest() {
  if (!mCheckpointShown && ShouldShowCheckpointPostcard() && !mGauntletMode && !IronFrogMode() &&
      mLevel->mNumInZone >= 2 && mCheckpoint == nullptr) {
    // While the frog still smokes, play is held and the card is put off; a later update asks
    // again. Once requested, the block below opens it in the same update and mCheckpointShown
    // stops further requests.
    if (mGun != nullptr && mGun->HasSmokeParticles())
      mPlayHeld = true;
    else
      mCheckpointRequested = true;
  }
  if (mCheckpointRequested) {
    mCheckpointShown = true;
    mCheckpointRequested = false;
    DoCheckpointEffect(false);
  }
}

// The end of a challenge: the multiplier's time drains ever faster, the multiplier is paid, and once the
// roller has settled the results screen follows.
void Board::UpdateGauntletEnd() {
  int& anEndDelay = gBoardGlobals.mEndDelay;
  UpdatePlayingFX();
  mLevel->UpdateEffects();
  if (mGauntletEndDelay > 0) {
    // The decrement itself grows by one per update: starting from zero it takes 1, 2, 3 and so on,
    // 55 after ten updates.
    ++gMultTimeLeftDecAmt;
    mLevel->mMultTimer -= gMultTimeLeftDecAmt;
    if (mGauntletTimeLeftAlpha > 0) mGauntletTimeLeftAlpha -= 5;
    --mMultTextTimer;
    if (mGauntletTimeLeftAlpha <= 0) {
      --mGauntletEndDelay;
      if (mGauntletEndDelay == 0) {
        mGauntletScoreMark = mScore;
        // The multiplier is a percentage added on top: 10000 points with 50 become 15000. It is
        // paid once, when the delay reaches zero, and the score before it is kept in
        // mGauntletScoreMark.
        mScore = int(float(mScore) * (float(mScoreMultiplier) / 100.0f) + float(mScore));
        if (mRollerScore != nullptr) mRollerScore->SetTargetScore(mScore);
        anEndDelay = 25;
      }
    }
  }
  if (mGauntletEndDelay == 0 && (mRollerScore == nullptr || mRollerScore->mSettled)) {
    --anEndDelay;
    // The test is for exactly zero, so the count going on below zero does not start the results
    // again.
    if (anEndDelay == 0) SetupEndOfGauntletTransition(true);
  }
  if (mGun != nullptr) {
    // Shots already leaving the frog are drained until none is left and handed to both the board
    // and the level.
    while (Bullet* aShot = mGun->GetFiredBullet()) {
      AddFiredBullet(aShot);
      mLevel->BulletFired(aShot);
    }
  }
}

// After the delay the screen fades in by 10 per update, from zero full on the 26th, where 260 is
// cut to 255. The button becomes usable at that moment, and the guard above then ends the work.
void Board::UpdateIronFrogWin() {
  --mBeatLevelBonusDelay;
  if (mBeatLevelBonusDelay > 0 || mIronFrogWinAlpha >= 255) return;
  mIronFrogWinAlpha += 10;
  if (mIronFrogWinAlpha < 255) return;
  mIronFrogWinAlpha = 255;
  if (mIronFrogWinButton != nullptr) {
    mIronFrogWinButton->SetVisible(true);
    mIronFrogWinButton->SetDisabled(false);
    mIronFrogWinButton->mShowButton = true;
  }
}

void Board::UpdateAimGuides() {
  const bool aLaserGuide =
      mGun != nullptr && ((mGun->GetType() == FrogType_Laser && mGun->GetLazerCount() > 0) ||
                          mGun->GetType() == FrogType_Lightning);
  const bool anAccuracyGuide = mAccuracyOn || gSuckMode || mAccuracyTimer > 0;
  if (!anAccuracyGuide && !aLaserGuide) {
    // The ball keeps its guide mark: the next guide update clears it.
    mGuideBall = nullptr;
    return;
  }
  // Both guides can be updated in the same frame, the accuracy one first.
  if (anAccuracyGuide) UpdateGuide(false);
  if (aLaserGuide) UpdateGuide(true);
}

}  // namespace Fayn
