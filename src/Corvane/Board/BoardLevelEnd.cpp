// The end of a level: losing, the level transition, the statistics screen and the beat-level bonus.
#include "Corvane/Board/Board.h"

#include "BorlLib/ExtraFaynButton.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/BetaStats.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Effects/DeathSkull.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Map/VimuDialogLine.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>

namespace Fayn {

namespace {

// The profile's iron-frog temple record keeps one loss count per level number 1 to 10, from entry 6.
constexpr int kIronFrogLossBase = 5;
// The adventure temple record keeps one loss count per absolute level 1 to 60 from entry 12, and one per
// zone's boss from entry 6.
constexpr int kLevelLossBase = 11;
// The zone number is added to this, so zone 1 lands on entry 6. A zone number above 6 would run
// into the level counts that begin at entry 12.
constexpr int kBossLossBase = 5;

// Null when the board has no application or the application has no profile, so callers test the
// result before use.
UserProfile* ProfileOf(const Board* theBoard) {
  return theBoard->mApp != nullptr ? theBoard->mApp->mProfile : nullptr;
}

// A level without a boss reads as 0, so the loss report can pass the value on without a test of
// its own.
float BossHP(const Level* theLevel) { return theLevel->mBoss != nullptr ? theLevel->mBoss->GetHP() : 0.0f; }

// A missing image measures 0, which gives a button built from it an empty size instead of a null
// dereference.
int CelWidth(const Image* theImage) { return theImage != nullptr ? theImage->GetCelWidth() : 0; }
int CelHeight(const Image* theImage) { return theImage != nullptr ? theImage->GetCelHeight() : 0; }

// A new best iron-frog score is kept with the level it was reached on, counted from the first iron-frog
// level; the profiles are saved when it is.
void KeepIronFrogBest(Board* theBoard, bool saveAnyway) {
  UserProfile* aProfile = ProfileOf(theBoard);
  if (aProfile == nullptr) return;
  bool isBest = false;
  // Strictly greater: a tie keeps the level stored with the earlier score.
  if (theBoard->mScore > aProfile->mBestIronFrogScore) {
    isBest = true;
    aProfile->mBestIronFrogScore = theBoard->mScore;
    // With a first iron-frog index of 60, index 62 is stored as level 3. Without a level manager
    // the new score is kept but the stored level stays as it was.
    if (const LevelMgr* aMgr = LevelMgrOf(theBoard))
      aProfile->mBestIronFrogLevel =
          aMgr->GetLevelIndex(theBoard->mLevel->mId) - aMgr->GetFirstIronFrogLevel() + 1;
  }
  // The caller that finishes the last iron-frog level passes true, so the profiles are written
  // there even without a new best.
  if (isBest || saveAnyway) theBoard->mApp->SaveProfile();
}

}  // namespace

// Closes the accounts of the failed attempt and sets up what UpdateLosing then waits on: the
// curves, the state counter and perhaps a skull. A hole of -1 means no hole caused the loss, which
// skips the skull and the resets grouped with it. The play time has to be read from mStateCount
// before the counter is zeroed near the end.
void Board::SetLosing(int theHole) {
  if (mLevel == nullptr) return;
  mApp->SetCursorImage(0, IMAGE_CURSOR_POINTER);
  mApp->__SetCursor(CURSOR_POINTER);
  if (mApp->mSoundPlayer != nullptr) mApp->mSoundPlayer->FadeOut(SOUND_NEW_BURNINGFROGLOOP, 0.1f);
  if (!mGauntletMode) mApp->PlaySong(126, 0.006f);

  UserProfile* aProfile = ProfileOf(this);
  if (aProfile != nullptr) {
    const int aNumber = mLevel->mNumInZone;
    // The range check keeps the index within entries 6 to 15; a loss on level 3 raises entry 8.
    if (IronFrogMode() && aNumber >= 1 && aNumber <= 10)
      ++aProfile->mIronFrogTempleStats.mStats[kIronFrogLossBase + aNumber];
    if (mAdventureMode && HasAchievedVimu()) ++aProfile->mDeathsAfterVimu;
  }

  mPlayHeld = false;
  // The pointer must be cleared as well, because no new skull may follow and UpdateLosing waits
  // for as long as it is not null.
  delete mDeathSkull;
  mDeathSkull = nullptr;

  if (theHole != -1) {
    // A hole the level does not have raises no skull: the sequence then waits for the chains alone.
    HoleInfo* aHole = mLevel->mHoleMgr != nullptr ? mLevel->mHoleMgr->GetHole(theHole) : nullptr;
    if (aHole != nullptr && mGun != nullptr) {
      mDeathSkull = new DeathSkull();
      // The added constant is half a turn in radians, so a hole with rotation 0 gives the skull
      // 3.14.
      mDeathSkull->Init(3.1415927f + aHole->mRotation, float(aHole->mX), float(aHole->mY),
                        float(mGun->GetCenterX()), float(mGun->GetCenterY()));
    }
    if (mLevel->mBoss != nullptr) mLevel->mBoss->DeleteAllBullets();
    mLevel->mPoisonTimer = 0;
    mHallucinateTimer = 0;
    DoAccuracy(false);
    if (mGun != nullptr) mGun->ClearStun();
  }

  mTreasurePoint = nullptr;
  mTreasurePointIdx = 0;
  mApp->PlaySample(SOUND_GAME_OVER, 5);

  ResetInARowBonus();
  // Set before the level's record is added to the game's, since the reset that follows would
  // otherwise lose the time.
  mLevelStats.mTimePlayed = mStateCount - mPlayStartCount;
  mGameStats.Add(mLevelStats);
  mLevelStats.Reset();

  DeleteBullets();
  mGuideOn = false;
  if (mGun != nullptr) {
    mGun->EmptyBullets(true);
    mGun->mPendingBodies.clear();
    mGun->PlayerDied();
  }
  mHeldAccuracyTimer = 0;
  // Caps what is left without extending it: 1000 becomes 300, while 120 stays 120.
  mAccuracyTimer = std::min(mAccuracyTimer, 300);

  if (!mGauntletMode) {
    // CueLevelTransition reads this count when the level is finally beaten, then sets it back to
    // 0.
    if (AdvModeVars* aVars = AdvVarsOf(this)) ++aVars->mLevelLosses;
  }
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    if (mLevel->mHoleMgr != nullptr) {
      // Holes share their index with the curves. UpdateLosing takes the gray off again after it
      // restarts the level.
      if (HoleInfo* aHole = mLevel->mHoleMgr->GetHole(i)) aHole->mGray = true;
    }
    mLevel->mCurveMgr[i]->SetLosing();
  }
  if (mLevel->mBoss != nullptr && gDDS != nullptr) gDDS->UserLostBossLevel(mLevel->mBoss->GetHP());

  const int aRollerTarget = mRollerScore != nullptr ? mRollerScore->GetTargetScore() : mScore;
  if (BetaStats* aStats = GetBetaStats()) {
    // No life has been taken yet at this point, so the report subtracts one itself: with 3 lives
    // it sends 2. Outside challenge mode the multiplier is sent as -1.
    aStats->DiedOnLevel(mStateCount, mScore - mLevelBeginScore, mGauntletMode ? aRollerTarget : mScore,
                        mNumLives - 1, -1, mGauntletMode ? mScoreMultiplier : -1, int(BossHP(mLevel)));
  }

  SetGameState(2);
  // UpdateLosing needs this counter to pass 150 before it ends the sequence, so it starts again
  // here, after the statistics above have used the old value.
  mStateCount = 0;

  if (mLevel->mMultTimer > 0 && mGauntletMode) {
    GauntletMultiplierEnded();
    // UpdateLosing takes 5 off per update, so this lasts 140 updates.
    mGauntletTimeLeftAlpha = 700.0f;
  }

  if (mGauntletMode) {
    mApp->SaveProfile();
    // Kept with the next profile save.
    if (aProfile != nullptr && aRollerTarget > aProfile->mChallengeTempleStats.mStats[0])
      aProfile->mChallengeTempleStats.mStats[0] = aRollerTarget;
  } else if (IronFrogMode()) {
    KeepIronFrogBest(this, false);
  }
}

// Runs one step of the losing sequence. It returns early until every curve can restart, the state
// counter is past 150 and the skull is gone. Then challenge mode counts down a short delay, iron
// frog shows its result and ends, and adventure either restarts the level or falls back to the
// checkpoint.
void Board::UpdateLosing() {
  if (mLoadedAtCheckpoint) return;
  // A reference to the shared board globals, so the countdown carries over from one update to the
  // next.
  int32_t& aDelayAfterSkull = gBoardGlobals.mDelayAfterSkull;

  UpdatePlayingFX();
  if (mLevel->mBoss != nullptr) mLevel->mBoss->Update(1.0f);
  if (mLevel->mHoleMgr != nullptr) mLevel->mHoleMgr->Update();

  // The challenge multiplier's time drains faster each update.
  ++gMultTimeLeftDecAmt;
  // If the amount starts at 0, the first three updates take 1, 2 and 3, six in all. Nothing stops
  // the timer at zero.
  mLevel->mMultTimer -= gMultTimeLeftDecAmt;
  if (mGauntletMode && mGauntletTimeLeftAlpha > 0) mGauntletTimeLeftAlpha -= 5.0f;
  --mMultTextTimer;

  bool allCurvesDone = true;
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    CurveMgr* aCurve = mLevel->mCurveMgr[i];
    aCurve->UpdateLosing();
    // Once one curve is not ready the others are no longer asked, but each has already had its own
    // update on the line before.
    allCurvesDone = allCurvesDone && aCurve->CanRestart();
  }

  // Read before the level restarts so that the frog can be turned back to it afterwards. If the
  // skull finishes in this update, its frog's angle replaces it.
  float anAngle = mGun != nullptr ? mGun->GetAngle() : 0.0f;
  const bool isBoss = mLevel->mBoss != nullptr;
  // The clamp keeps the index inside the gun point arrays whatever the level holds.
  const int aPad = std::clamp(int(mLevel->mCurGunPoint), 0, Level::kMaxGunPoints - 1);
  // The middle of the gun's travel: a point at 100 with a width of 400 gives 300.
  const int aPadX = mLevel->mGunPointX[aPad] + mLevel->mGunMoveWidth / 2;
  const int aPadY = mLevel->mGunPointY[aPad];
  // The skull does not move until all curves are done, so the chains finish first.
  if (mDeathSkull != nullptr && allCurvesDone) {
    mDeathSkull->Update();
    if (isBoss) {
      // Written after the skull's own update, so on a boss level the frog is put back at the
      // middle of the track each time.
      mDeathSkull->mFrogX = aPadX;
      mDeathSkull->mFrogY = aPadY + 6;
    }
    if (mDeathSkull->mDone) {
      if (isBoss && mGun != nullptr) {
        // The gun takes over the place where the skull's frog was last put, so the two agree when
        // the skull goes away.
        mGun->ForceX(mDeathSkull->mFrogX);
        mGun->ForceY(mDeathSkull->mFrogY);
      }
      anAngle = mDeathSkull->mFrogAngle;
      delete mDeathSkull;
      mDeathSkull = nullptr;
      // Only the challenge branch below counts this down; it ends the mode on the twentieth pass.
      aDelayAfterSkull = 20;
    }
  }

  if (!allCurvesDone || mStateCount <= 150 || mDeathSkull != nullptr) return;

  mLevel->PlayerLostLevel();
  mRollingSoundOn = false;
  // The clamp keeps the tune number within the song table, so a 9 would play entry 6.
  if (!mGauntletMode) mApp->PlaySong(kLevelSongs[std::clamp(int(gTuneNum), 0, 6)], 0.008f);

  if (mGauntletMode) {
    --aDelayAfterSkull;
    if (aDelayAfterSkull <= 0) EndGauntletMode(false);
    return;
  }
  if (IronFrogMode()) {
    // This returns only after the player has closed the dialog, so the game is ended after the
    // result has been seen.
    ShowIronFrogResult();
    mApp->DoDeferredEndGame();
    return;
  }

  AdvModeVars* aVars = AdvVarsOf(this);
  int32_t* aTemple = GetAdvModeTempleStats();
  const bool isFinalBoss = mLevel->IsFinalBossLevel();
  if (!isBoss && !isFinalBoss) {
    // A loss on a checkpoint level never leaves fewer than 3 lives: 5 become 4, 4 become 3, and 2
    // are raised to 3. On other levels one life is taken. Boss levels skip this block and cost no
    // life.
    if (!IsCheckpointLevel() || mNumLives > 3) {
      --mNumLives;
    } else {
      mNumLives = 3;
      mLivesAtLevelStart = 3;
    }
    if (aVars != nullptr) ++aVars->mDifficultyTier;
    // Levels outside the record's sixty are not counted.
    const int64_t anAbsolute = AbsoluteLevel(mLevel);
    // Level 1 goes to entry 12 and level 60 to entry 71.
    if (aTemple != nullptr && anAbsolute >= 1 && anAbsolute <= AdvModeVars::kNumLevels)
      ++aTemple[kLevelLossBase + anAbsolute];
  } else if (isBoss && !isFinalBoss) {
    if (aTemple != nullptr && mLevel->mZone >= 1 && mLevel->mZone <= AdvModeVars::kNumZones)
      ++aTemple[kBossLossBase + mLevel->mZone];
  }

  const int aZoneProgress = aVars != nullptr ? aVars->mZonesBeaten : 0;
  // The first five levels of zone 1 can be retried even without lives, as long as no zone has been
  // beaten.
  const bool isEarlyLevel =
      mLevel->mZone == 1 && mLevel->mNumInZone >= 1 && mLevel->mNumInZone <= 5 && aZoneProgress <= 0;
  // Only an ordinary level with no lives left gets here. The restart below is skipped, as the
  // checkpoint effect takes over.
  if (!(isBoss || isEarlyLevel || isFinalBoss || mNumLives > 0)) {
    DoCheckpointEffect(true);
    return;
  }
  RestartLevel(false, mLevel);
  // Has to follow the restart, with the angle saved from before it.
  if (mGun != nullptr) mGun->SetAngle(anAngle);
  mApp->ClearUpdateBacklog(true);
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    mLevel->mCurveMgr[i]->mInkBlots.clear();
    HoleInfo* aHole = mLevel->mHoleMgr != nullptr ? mLevel->mHoleMgr->GetHole(i) : nullptr;
    if (aHole == nullptr) continue;
    aHole->mGray = false;
    for (FireRing& aRing : aHole->mRings) aRing.mAlpha = 0;
  }
  if (mLevel->mBoss != nullptr && mGun != nullptr) {
    // Read afresh, because the index taken at the top dates from before the restart.
    const int aNewPad = std::clamp(int(mLevel->mCurGunPoint), 0, Level::kMaxGunPoints - 1);
    mGun->ForceX(mLevel->mGunPointX[aNewPad] + mLevel->mGunMoveWidth / 2);
    mGun->ForceY(mLevel->mGunPointY[aNewPad]);
  }
}

// The iron-frog run is over: a dialog with the levels cleared, the final score and the best, which runs
// the application until the player closes it.
void Board::ShowIronFrogResult() {
  VimuDialog* aDialog = mApp->DoGenericDialog(LocalizedText(20, L"Iron Frog"),
                                              LocalizedText(21, L"Your run has ended."), false, {}, 0);
  if (aDialog == nullptr) return;
  const int aFinalScore = mRollerScore != nullptr ? mRollerScore->GetTargetScore() : mScore;
  const Color anOrange(240, 117, 0);
  const int aNumber = mLevel->mNumInZone;
  // The level being played was not cleared, so losing on level 4 reports 3.
  const FaynString aCleared =
      aNumber == 1 ? LocalizedText(22, L"You didn't clear any levels.")
                   : StrFormat(LocalizedFormat(23, L"You cleared %d of 10 levels.").c_str(), aNumber - 1);
  FaynString aBest;
  // Compared with the best from before, not the profile's, because SetLosing has already raised
  // the profile's best to this run's score. A tie shows the old best.
  if (aFinalScore > mIronFrogPrevBest)
    aBest = LocalizedText(25, L"A new high score!");
  else if (mIronFrogPrevBest == 0)
    aBest = LocalizedText(26, L"Your Best Score: None");
  else
    aBest = LocalizedText(27, L"Your Best Score: ") + CommaSeperate(mIronFrogPrevBest);
  aDialog->mLines.push_back(VimuDialogLine{anOrange, aCleared, 0, FONT_TEXT36_2});
  aDialog->mLines.push_back(VimuDialogLine{
      Color(3, 239, 66), LocalizedText(24, L"Final Score: ") + CommaSeperate(aFinalScore), 0, FONT_TEXT44});
  aDialog->mLines.push_back(VimuDialogLine{anOrange, aBest, 0, FONT_TEXT36_2});
  const int aWidth = mApp->DownScaleNum(700);
  const int aHeight = mApp->DownScaleNum(760);
  // Centers the dialog: a board 1000 wide and a dialog 700 wide give a left edge of 150.
  aDialog->Resize((mWidth - aWidth) / 2, (mHeight - aHeight) / 2, aWidth, aHeight);
  aDialog->WaitForResult(true);
}

// Called in two steps for an ordinary level. With no transition yet, it creates one, adds the
// bonuses and reports the result. Called again while that transition reveals the statistics, it
// leaves the screen and moves on. After that the flag is off and further calls return at once.
void Board::CueLevelTransition(int theLevel, bool theFlag) {
  if (mLevel == nullptr) return;
  mStatsCurve[0].SetConstant(1.0);
  mTransitionCurve[0].SetCurve("b+0,2,0.003077,1,####         %####fW###9P###");

  if (mLevelTransition != nullptr) {
    if (!mLevelTransition->mRevealsStats) return;
    if (gIs3D) {
      // Taken before the continue button is hidden and before the next level replaces this one, so
      // the picture shows the old screen.
      TakeTransitionSnapshot();
      if (mStatsContinueButton != nullptr) mStatsContinueButton->SetVisible(false);
      mTransitionSliding = true;
      const int aNumber = mLevel->mNumInZone;
      // Each level is 35 further right. With an image offset of 200, level 3 starts at 100 + 70 -
      // 63 = 107 and the target is 142; on level 10 the target is the start itself.
      const int aFrogX = ImgXOfs(IMAGE_UI_ADVENTURE_STATS_FROG_ID) / 2 + (aNumber - 1) * 35 - 63;
      mTransitionPos.mX = aFrogX + (aNumber != 10 ? 35 : 0);
      mTransitionPos.mY = ImgYOfs(IMAGE_UI_ADVENTURE_STATS_FROG_ID) / 2 + 20;
      mTransitionCurve[1].SetCurve("b+0,1,0.006667,1,####    r.-0S     /d_0g");
      mTransitionCurve[2].SetCurve("b+1,1.5,0.005,1,####   T####      L~_T6");
      mTransitionCurve[3].SetCurve("b+0,1,0.005,1,####   L####      T~P##");
      mTransitionCurve[4].SetCurve("b+0,4,0.005,1,-###   T.###M53*v   IeZ_]  V:;R-", &mTransitionCurve[3]);
      mTransitionCurve[5].SetCurve("b+0,1,0,1,####   T#P##   *M2h3   E~###", &mTransitionCurve[3]);
    }
    mLevelTransition->mRevealsStats = false;
    mLevelTransition->Reset(false);
    if (gIs3D) mLevelTransition->mMuteClose = true;
    if (mLevel->IsFinalBossLevel()) mLevelTransition->mDrawFrog = false;
    // Boss levels stop here; only the others go straight on to the next level.
    if (mLevel->mBoss != nullptr || mLevel->IsFinalBossLevel()) return;

    // The gun is positioned after this call, so that it is placed for the level now in play.
    ContinueFromStatsScreen();
    UpdateGunPos(false, -1, -1);
    if (mGun != nullptr) {
      // The frog settles where it is going, or where it is.
      if (mGun->IsMovingToDest()) {
        // With the start moved onto the end, no distance is left to hop.
        mGun->mHopStartX = mGun->mHopEndX;
        mGun->mHopStartY = mGun->mHopEndY;
      } else {
        mGun->mHopEndX = mGun->GetCurX();
        mGun->mHopEndY = mGun->GetCurY();
      }
      mGun->mCenterX = float(mGun->mHopEndX);
      mGun->mCenterY = float(mGun->mHopEndY);
    }
    return;
  }

  if (mGun != nullptr) mGun->ResetFrogType();
  if (mMenuButton != nullptr) mMenuButton->SetDisabled(true);
  const bool isIronFrog = IronFrogMode();
  if (mLevel->mFinalLevel) {
    if (gDDS != nullptr) gDDS->BossLevelComplete();
  } else {
    mLevelTransition = new LevelTransition(theLevel, theFlag);
    mLevelTransition->mRevealsStats = !isIronFrog;
    if (!theFlag && mLevel->mBoss != nullptr && gDDS != nullptr) gDDS->BossLevelComplete();
  }
  // Measured before the bonuses below are added. From 1000 to 5000 this holds 4000, while the
  // report at the end would send 4500 after a bonus of 500.
  mLevelPoints = mScore - mLevelBeginScore;

  if (mLevel->mBoss != nullptr) {
    if (mLevel->mFinalLevel) return;
  } else if (isIronFrog) {
    ReportBeatLevel(this, mLevelPoints, -1);
    KeepIronFrogBest(this, false);
    if (IsLastIronFrogLevel(LevelMgrOf(this), mLevel)) return;
  } else if (!mGauntletMode) {
    // The tally of the statistics screen counts the ace-time bonus up first.
    mTallyValue = 0;
    mTallyTarget = 0;
    mTallyStep = 0;
    if (mLevel->mParTime - mLevelStats.mTimePlayed > 0) {
      mTallyTarget = GetAceTimeBonus();
      // Splits the count into about 200 steps: a bonus of 10000 gives 50. A bonus under 200
      // divides to 0, which the minimum of 1 below corrects so that the tally can advance.
      mTallyStep = mTallyTarget / 200;
    }
    mTallyStage = 0;
    mTallyPause = 0;
    mTallyStep = std::max(mTallyStep, 1);
    const int anAce = GetAceTimeBonus();
    const int aPerfect = GetPerfectBonus(-1, -1);
    // Handed the sum of both bonuses while mScore still holds the total without them, so it must
    // stay ahead of the additions.
    CheckIfGotExtraLife(anAce + aPerfect);
    mScore += anAce;
    mScore += aPerfect;
    if (mRollerScore != nullptr) mRollerScore->ForceScore(mScore);
  }

  mRollingSoundOn = false;
  AdvModeVars* aVars = AdvVarsOf(this);
  // Both death fields are copied before the counter is cleared for the next level. Without
  // adventure data the level counts as played without a death.
  mNoLevelDeaths = aVars == nullptr || aVars->mLevelLosses == 0;
  mLevelDeaths = aVars != nullptr ? aVars->mLevelLosses : 0;
  if (aVars != nullptr) aVars->mLevelLosses = aVars->mBarFullCount = 0;

  UserProfile* aProfile = ProfileOf(this);
  if (!isIronFrog && !mGauntletMode && mLevel->mBoss == nullptr && aProfile != nullptr &&
      mScore > aProfile->mBestAdvLevelScore) {
    aProfile->mBestAdvLevelScore = mScore;
    aProfile->mBestAdvLevelScoreLevel = mLevel->mNumInZone;
    aProfile->mBestAdvLevelScoreZone = mLevel->mZone;
    mApp->SaveProfile();
  }

  ResetInARowBonus();
  mGameStats.Add(mLevelStats);
  ReportBeatLevel(this, mScore - mLevelBeginScore, mNumLives);
}

// The screen as it stands, drawn into the shared screen-sized target for the hole effect that opens on the
// next level.
void Board::TakeTransitionSnapshot() {
  // When no image can be locked, the previous snapshot pointer is left as it was.
  DDImage* anImage = mTransitionTarget.LockScreenImage("transition");
  if (anImage == nullptr) return;
  if (mApp->mWidgetManager != nullptr) {
    Graphics g(anImage);
    // Moves the left edge of the screen to column 0 of the image: with a left bound of -80,
    // drawing shifts right by 80.
    g.Translate(-mApp->mScreenBounds.mX, 0);
    mApp->mWidgetManager->DrawWidgetsTo(&g);
  }
  mTransitionSnapshot = anImage;
}

// Each explosion waits out its delay, pays 100 points, then plays its effect until that goes
// inactive. The level moves on only when the list is empty, which is at once if there were no
// explosions.
void Board::UpdateBeatLevelBonus() {
  UpdatePlayingFX();
  for (auto it = mEndLevelExplosions.begin(); it != mEndLevelExplosions.end();) {
    EndLevelExplosion* anExplosion = *it;
    if (anExplosion->mDelay > 0) {
      // Points are paid on the update that brings the delay to 0, and the effect starts on the
      // next one. An explosion whose delay is already 0 pays nothing.
      if (--anExplosion->mDelay == 0) {
        IncScore(100, false, true);
        if (mRollerScore != nullptr) mRollerScore->ForceScore(mScore);
        AddText(StrFormat(LocalizedFormat(34, L"+%d").c_str(), 100), anExplosion->mX, anExplosion->mY, 1.0f,
                -1, nullptr);
        mApp->PlaySample(SOUND_END_LEVEL_EXPLOSION, 5);
      }
      ++it;
      continue;
    }
    PIEffect* anEffect = anExplosion->mEffect;
    if (anEffect != nullptr) anEffect->Update();
    if (anEffect == nullptr || !anEffect->IsActive()) {
      // The list owns its explosions, so the object is freed before its entry is erased, and the
      // loop goes on from the iterator that erase returns.
      delete anExplosion;
      it = mEndLevelExplosions.erase(it);
    } else {
      ++it;
    }
  }
  if (!mEndLevelExplosions.empty()) return;

  if (!IsLastIronFrogLevel(LevelMgrOf(this), mLevel)) {
    CueLevelTransition(-1, false);
    return;
  }

  // The last iron-frog level does not go through CueLevelTransition here, so its points and report
  // are handled on the spot.
  mLevelPoints = mScore - mLevelBeginScore;
  ReportBeatLevel(this, mLevelPoints, -1);
  KeepIronFrogBest(this, true);

  mShowingIronFrogWin = true;
  mIronFrogWinAlpha = 0;
  auto* aButton = new BorlLib::ExtraFaynButton(3234, this);
  mIronFrogWinButton = aButton;
  aButton->mUseAnimators = false;
  aButton->SetMask(dynamic_cast<MemoryImage*>(IMAGE_UI_IF_WIN_BUTTON_MASK), -65302);
  Image* anImage = IMAGE_UI_IF_WIN_WHATEVER_BUTTON;
  aButton->mButtonImage = anImage;
  if (anImage != nullptr) {
    aButton->mNormalRect = anImage->GetCelRect(0);
    aButton->mOverRect = anImage->GetCelRect(1);
    aButton->mDownRect = anImage->GetCelRect(2);
  }
  aButton->Resize(mApp->DownScaleNum(ImgXOfs(IMAGE_UI_IF_WIN_WHATEVER_BUTTON_ID) - 160),
                  mApp->DownScaleNum(ImgYOfs(IMAGE_UI_IF_WIN_WHATEVER_BUTTON_ID)), CelWidth(anImage),
                  CelHeight(anImage));
  aButton->mFingerCursor = true;
  // Hidden and disabled from the start, so it cannot be clicked while the win screen is still
  // coming up.
  aButton->SetVisible(false);
  aButton->SetDisabled(true);
  // The board draws it during the fade.
  aButton->mShowButton = false;
  mBeatLevelBonusDelay = 10;
  AddWidget(aButton);
  SetMenuBtnEnabled(false);
}

void Board::SetupStatsScreen() {
  mStatsContinueButton = new ButtonWidget(2, this);
  mStatsContinueButton->mButtonImage = IMAGE_UI_ADVENTURE_STATS_CONTINUE_UP;
  mStatsContinueButton->mOverImage = IMAGE_UI_ADVENTURE_STATS_CONTINUE_OVER;
  mStatsContinueButton->mDownImage = IMAGE_UI_ADVENTURE_STATS_CONTINUE_DOWN;
  mStatsContinueButton->mFingerCursor = true;
  const Image* anUp = IMAGE_UI_ADVENTURE_STATS_CONTINUE_UP;
  // Position and size both come from the up image; if it is missing, the button has no area to
  // click.
  mStatsContinueButton->Resize(mApp->DownScaleNum(ImgXOfs(IMAGE_UI_ADVENTURE_STATS_CONTINUE_UP_ID) - 160),
                               mApp->DownScaleNum(ImgYOfs(IMAGE_UI_ADVENTURE_STATS_CONTINUE_UP_ID)),
                               CelWidth(anUp), CelHeight(anUp));
  mBossIntroColor.SetConstant(0);
  mStatsCurve[0].SetConstant(1.0);
  mStatsCurve[1].SetConstant(0);
  mStatsCurve[2].SetConstant(0);
  AddWidget(mStatsContinueButton);
}

// The flag decides how the state is read. While it is set, state 0 is still before the statistics
// and anything above shows them. Once CueLevelTransition has cleared it, states 0 and 1 still
// count as showing and state 2 no longer does.
bool Board::DisplayingEndOfLevelStats() const {
  if (mLevelTransition == nullptr) return false;
  const int aState = mLevelTransition->GetState();
  return mLevelTransition->mRevealsStats ? aState > 0 : aState <= 1;
}

void Board::ContinueFromStatsScreen() { ContinueToNextLevel(-1, true); }

// Only prepares the fade: the alpha does not move until the level's final boss state has gone from
// 7 to 9. The continue flag stays on until the next level has been started.
void Board::InitEndOfTorchLevel() {
  mEndTorchFadeAlpha = 0;
  mEndTorchFadeStep = 2;
  mLevel->mFinalBossState = 7;
  mLevel->mBlackoutAlpha = 0.0f;
  mLevel->mFinalBossTimer = 150;
  mContinueOnLoad = true;
}

void Board::UpdateFinalBossPart1Finished() { UpdateEndOfTorchLevel(); }

// The screen fades to black, the next level starts at the darkest point and fades in, and the frog then
// jumps into its gun.
void Board::UpdateEndOfTorchLevel() {
  // Runs first, so a state change made by the level is acted on in the same update.
  mLevel->Update(1.0f);
  if (mLevel->mFinalBossState == 9) {
    mEndTorchFadeAlpha += mEndTorchFadeStep;
    // In steps of 2 from 0 this is reached at 256, on the 128th update.
    if (mEndTorchFadeAlpha > 254 && mEndTorchFadeStep > 0) {
      // Starting back from 305 keeps the screen fully black for about 25 more updates before it
      // begins to clear.
      mEndTorchFadeAlpha = 305;
      mEndTorchFadeStep = -mEndTorchFadeStep;
      const int32_t aState = mGameState;
      ContinueToNextLevel(-1, true);
      // Set again because mLevel may now be the next level; in another state the fade back would
      // not run. The game state saved above is restored for the same reason.
      mLevel->mFinalBossState = 9;
      SetGameState(aState);
      mContinueOnLoad = false;
    } else if (mEndTorchFadeAlpha <= 0 && mEndTorchFadeStep < 0) {
      mEndTorchFadeAlpha = 0;
      // A step of 0 fails both sign tests, so neither end of the fade can trigger again.
      mEndTorchFadeStep = 0;
      if (mLevel->mFrogFlyOff == nullptr && mGun != nullptr) {
        mLevel->mFinalBossState = 10;
        mLevel->mFrogFlyOff = new FrogFlyOff();
        const int aMiddle = mApp->ScreenScaleNum(mWidth / 2);
        mLevel->mFrogFlyOff->JumpIn(mGun, aMiddle, mGun->GetCenterY(), false, aMiddle, 2147483647);
      }
    }
  } else if (mLevel->mFinalBossState == 13) {
    SetGameState(1);
  }
}

}  // namespace Fayn
