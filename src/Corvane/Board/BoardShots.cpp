// The board's shots in flight: the playing update, the frog's fired shots and the free shots' upkeep, the
// checks that end a level, and the per-update upkeep of the board's effects.
#include "Corvane/Board/Board.h"

#include "BorlLib/FaynBassMusicInterface.h"
#include "BorlLib/SafeRand.h"
#include "Corvane/App/BetaStats.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Fayn {

namespace {

// The cursor bloom: two rings that grow from the pointer in turn and fade once past their full size.
constexpr float kBloomStep = 0.05f;
constexpr float kBloomLimit = 2.0f;
constexpr int kBloomFade = 2;

void ResetBloom(CursorBloom& theBloom) { theBloom = CursorBloom(); }

// The growing ring grows; past its limit it fades and the other ring starts at the pointer.
void GrowBloom(CursorBloom& theGrowing, CursorBloom& theOther, int theMouseX, int theMouseY) {
  theGrowing.mScale += kBloomStep;
  if (theGrowing.mScale > kBloomLimit) {
    theGrowing.mAlpha -= kBloomFade;
    if (theOther.mScale == 0) {
      theOther.mX = theMouseX;
      theOther.mY = theMouseY;
    }
    theOther.mScale += kBloomStep;
    if (theOther.mScale > kBloomLimit) theOther.mAlpha -= kBloomFade;
  }
  if (theGrowing.mAlpha <= 0) ResetBloom(theGrowing);
}

// Deletes and removes every entry whose update says it is finished.
template <typename T, typename Done>
void UpdateAndPrune(std::list<T*>& theList, Done isDone) {
  for (auto it = theList.begin(); it != theList.end();) {
    if (isDone(*it)) {
      delete *it;
      it = theList.erase(it);
    } else {
      ++it;
    }
  }
}

bool BannerShown(const BorlLib::FwooshImage& theBanner) {
  return theBanner.mImage != nullptr && theBanner.mAlpha != 0;
}

}  // namespace

void Board::UpdatePlaying() {
  // 1-2: the colour count starts over; the pointer shows the loaded ball's colour.
  ResetBallColorMap();
  if (mGun != nullptr && mApp->GetDialogCount() == 0 && mGameState == 1) {
    Bullet* aLoaded = mGun->GetBullet();
    const int aColor = aLoaded != nullptr ? aLoaded->GetColorType() : -1;
    if (aColor >= 0 && aColor < 6 && mApp->mCustomCursorsEnabled)
      mApp->SetCursorImage(0, GetImageById(IMAGE_CURSOR_BLUE_ID + aColor));
  }
  // 3: challenge mode holds new colours back for a while.
  if (mGauntletMode) {
    for (int32_t& aTimer : mNewColorHoldTimer)
      if (aTimer > 0) --aTimer;
  }
  // 4: play time of the mode's records.
  if (!mLevel->DoingInitialPathHilite() && mTips.empty() && !mPlayHeld && !IsPaused()) {
    UserProfile* aProfile = mApp->mProfile;
    if (mAdventureMode) {
      if (int32_t* aTemple = GetAdvModeTempleStats()) {
        ++aTemple[72];
        ++aTemple[73];
      }
    } else if (IronFrogMode()) {
      if (aProfile != nullptr) {
        ++aProfile->mIronFrogTempleStats.mStats[3];
        ++aProfile->mIronFrogTempleStats.mStats[16];
      }
    } else if (mGauntletMode) {
      if (aProfile != nullptr) ++aProfile->mChallengeTempleStats.mStats[73];
    }
  }
  // 5-8: the multiplier text blinks, the challenge clock fades, the bar display catches up.
  if (mMultTextTimer > 0) {
    --mMultTextTimer;
    if (mMultTextTimer % 5 == 0) mMultBlink = !mMultBlink;
  }
  if (mLevel->mMultTimer < 1 && mGauntletTimeLeftAlpha > 0) mGauntletTimeLeftAlpha -= 5;
  const float aBarPercent = mLevel->GetBarPercent();
  if (aBarPercent > mMaxBarPercent) mMaxBarPercent = std::min(aBarPercent, mMaxBarPercent + 0.01f);
  if (mHallucinateTimer > 0) --mHallucinateTimer;
  // 9: while the opening path lights up, the frog shows off its pads (at most six hops).
  if (mGun != nullptr && mLevel->mNumGunPoints >= 2 && mIntroHopCount <= 5 && !mGun->IsHopping() &&
      !NeedsLillyPadHint() && mLevel->DoingInitialPathHilite()) {
    if (++mIntroHopTimer >= 25) {
      ++mIntroHopCount;
      mIntroHopTimer = 0;
      mIntroHopIdx = (mIntroHopIdx + 1) % mLevel->mNumGunPoints;
      mGun->SetDestPos(mLevel->mGunPointX[mIntroHopIdx], mLevel->mGunPointY[mIntroHopIdx],
                       float(mLevel->mJumpSpeed), true);
      mLevel->mCurGunPoint = mIntroHopIdx;
    }
  }
  // 10: now and then a sound of the deep in zone 5.
  if (mLevel->mZone == 5 && mUpdateCount - gLastUnderwaterSound > 1000 && BorlLib::SafeRand() % 2500 == 0) {
    mApp->PlaySample(SOUND_UNDERWATER_RANDOM1 + Rand() % 3, 5);
    gLastUnderwaterSound = mUpdateCount;
  }
  // 11: the shots the frog fired since the last update.
  if (mGun != nullptr) {
    while (Bullet* aShot = mGun->GetFiredBullet()) {
      AddFiredBullet(aShot);
      mLevel->BulletFired(aShot);
    }
  }
  // 12: the cursor bloom.
  if (WidgetManager* aManager = mApp->mWidgetManager)
    UpdateCursorBloom(aManager->mLastMouseX, aManager->mLastMouseY);
  // 13-15
  UpdatePlayingFX();
  UpdateBullets();
  UpdateTreasure();
  // 16
  if (mLevelJustStarted) {
    bool anyRollingIn = false;
    for (int i = 0; i < mLevel->mNumCurves; ++i)
      if (!mLevel->mCurveMgr[i]->HasReachedCruisingSpeed()) anyRollingIn = true;
    if (!anyRollingIn || mStateCount > 500) mLevelJustStarted = false;
  }
  // 17: the chains; the developer's rush runs them ten times as fast until one is in danger.
  bool aRushedIntoDanger = false;
  if (mRushToDanger) {
    for (int aPass = 0; aPass < 10; ++aPass) {
      for (int i = 0; i < mLevel->mNumCurves; ++i) {
        CurveMgr* aCurve = mLevel->mCurveMgr[i];
        aCurve->UpdatePlaying();
        if (aCurve->IsInDanger()) aRushedIntoDanger = true;
      }
    }
  } else if (gUpdateBalls) {
    mLevel->UpdatePlaying();
  }
  // 18-20
  mLevel->Update(1.0f);
  UpdateFirstLevelTips();
  if (aRushedIntoDanger) mRushToDanger = false;
  // 21-24
  CheckEndConditions();
  CheckReload();
  if (gSuckMode) UpdateSuckMode();
  mLevel->UpdateUI();
  // 25: the challenge's last ten seconds are announced once.
  if (mGauntletMode) {
    LevelMgr* aLevelMgr = LevelMgrOf(this);
    if (aLevelMgr != nullptr && aLevelMgr->mGauntletSessionLength - mLevel->mGauntletTime == 1100)
      AddText(LocalizedText(30, L"10 SECONDS!"), mApp->ScreenScaleNum(mWidth) / 2,
              mApp->ScreenScaleNum(mHeight) / 2, 2.0f, -1, FONT_SHAG_25);
  }
  // 26
  if (mInDangerZone) ++mLevelStats.mDangerTime;
}

void Board::UpdateCursorBloom(int theMouseX, int theMouseY) {
  CursorBloom& a = mCursorBloom[0];
  CursorBloom& b = mCursorBloom[1];
  if (a.mScale == 0 && b.mScale == 0) {
    a.mScale = kBloomStep;
    a.mX = theMouseX;
    a.mY = theMouseY;
  } else if (a.mScale > b.mScale) {
    GrowBloom(a, b, theMouseX, theMouseY);
  } else if (b.mScale > a.mScale) {
    GrowBloom(b, a, theMouseX, theMouseY);
  }
}

// The two tips of the very first level: they hold play until the player has read them.
void Board::UpdateFirstLevelTips() {
  UserProfile* aProfile = mApp->mProfile;
  if (aProfile == nullptr || aProfile->HasSeenHint(1) || mGauntletMode || mLevel->mZone != 1 ||
      mLevel->mNumInZone != 1 || !mTips.empty() || !mLevel->HasReachedCruisingSpeed())
    return;
  mPlayHeld = true;
  const TRect<int> aShootCutout(mApp->DownScaleNum(-42), mApp->DownScaleNum(350), mApp->DownScaleNum(1073, 1),
                                mApp->DownScaleNum(442));
  auto* aShootTip =
      new VimuTip(LocalizedText(28, L"Match ^dfa925^3 or more^oldclr^ balls of the same color!"),
                  mApp->ScaleNum(150), mApp->ScaleNum(100), aShootCutout, 1);
  aShootTip->mPausesPlay = false;
  aShootTip->mClickToClose = false;
  aShootTip->mPulse = true;
  aShootTip->PointAt(mApp->ScaleNum(43), mApp->ScaleNum(268), 3);
  mTips.push_back(aShootTip);

  const TRect<int> aBarCutout(mApp->ScaleNum(190), mApp->ScaleNum(0), mApp->ScaleNum(410),
                              mApp->ScaleNum(45));
  auto* aBarTip =
      new VimuTip(LocalizedText(29,
                                L"Fill the ^dfa925^Vimu Bar^oldclr^ to stop new balls rolling out.\n\n"
                                L"^49d63a^CLICK TO PLAY!"),
                  mApp->ScaleNum(200), mApp->ScaleNum(100), aBarCutout, 2);
  aBarTip->mPausesPlay = false;
  aBarTip->AutoPointAtCutoutRegion();
  mTips.push_back(aBarTip);
  MarkDirty();
}

void Board::UpdateBullets() {
  for (auto it = mBullets.begin(); it != mBullets.end();) AdvanceFreeBullet(it);
}

void Board::AdvanceFreeBullet(std::list<Bullet*>::iterator& theIt) {
  Bullet* aShot = *theIt;
  const bool isCannon = aShot->GetIsCannon();
  // Removes the shot's entry; the shot is deleted unless a chain took it over.
  auto aRemove = [&](bool theDelete) {
    if (theDelete) delete aShot;
    theIt = mBullets.erase(theIt);
  };
  for (int aPass = 0; aPass < 2; ++aPass) {
    // A shot fired this update is tested where it left the frog, then again after one step.
    if (aShot->GetJustFired()) {
      aShot->SetJustFired(false);
    } else {
      if (aPass == 0) continue;
      aShot->Update(1.0f);
    }

    if (mTreasurePoint != nullptr && !mTreasureHit && mTreasureImage != nullptr) {
      const int w = mApp->ScreenScaleNum(mTreasureImage->GetCelWidth());
      const int h = mApp->ScreenScaleNum(mTreasureImage->GetCelHeight());
      const float dx = aShot->GetX() - float(mTreasurePoint->mX + w / 2);
      const float dy = aShot->GetY() - (mTreasureWobble + float(mTreasurePoint->mY + h / 2));
      const float aReach = float(aShot->GetRadius() + h / 2);
      if (dx * dx + dy * dy < aReach * aReach) {
        DoHitTreasure();
        mLevel->BulletHit(aShot);
        // A cannon shot goes on through the treasure.
        if (!isCannon) return aRemove(true);
      }
    }

    if (gCheckCollision) {
      for (int i = 0; i < mLevel->mNumCurves; ++i) {
        if (!mLevel->mCurveMgr[i]->CheckCollision(aShot, true)) continue;
        mLevel->BulletHit(aShot);
        // The chain owns a normal shot from now on; a cannon shot blew up its target and flies on.
        if (!isCannon) return aRemove(false);
        break;
      }
      if (mLevel->CollidedWithWall(aShot)) {
        if (UserProfile* aProfile = mApp->mProfile) ++aProfile->mBallsDiscarded;
        mLevel->BulletHit(aShot);
        ResetInARowBonus();
        return aRemove(true);
      }
      Boss* aBoss = mLevel->mBoss;
      if (aBoss != nullptr && aBoss->AllowFrogToFire() && aBoss->Collides(aShot)) {
        mLevel->BulletHit(aShot);
        ResetInARowBonus();
        return aRemove(true);
      }
    }

    for (int i = 0; i < mLevel->mNumCurves; ++i) mLevel->mCurveMgr[i]->CheckGapShot(aShot);

    const float x = aShot->GetX();
    const float y = aShot->GetY();
    const float r = float(aShot->GetRadius());
    if (x < float(mApp->ScaleNum(-80)) || y < 0 || x - r > float(mWidth + mApp->ScaleNum(80)) ||
        y - r > float(mHeight)) {
      if (!isCannon) {
        if (UserProfile* aProfile = mApp->mProfile) ++aProfile->mBallsDiscarded;
        ResetInARowBonus();
        // In suck mode a shot thrown away after the bar filled comes back down a chain.
        if (gSuckMode && HasAchievedVimu() && !mEndless && mLevel->mNumCurves > 0) {
          auto* aBall = new Ball();
          aBall->SetColorType(aShot->GetColorType());
          aBall->SetPowerType(aShot->GetPowerType(), false);
          aBall->SetSpeedy(true);
          mLevel->mCurveMgr[BorlLib::SafeRand() % mLevel->mNumCurves]->AddPendingBall(aBall);
        }
      }
      ++mLevelStats.mNumMissedShots;
      return aRemove(true);
    }

    const int aColor = aShot->GetColorType();
    if (aColor >= 0 && aColor < 6) ++mBallColorMap[aColor];
  }
  ++theIt;
}

void Board::AddFiredBullet(Bullet* theBullet) {
  if (theBullet != nullptr) mBullets.push_back(theBullet);
}

void Board::DeleteBullets() {
  for (Bullet* aShot : mBullets) delete aShot;
  mBullets.clear();
}

void Board::CheckEndConditions() {
  if ((mGun != nullptr && mGun->IsFiring()) || !mBullets.empty()) return;

  if (mLevel->IsFinalBossLevel() && mLevel->AllTorchesOut() && mLevel->AllCurvesAtRolloutPoint()) {
    SetGameState(6);
    if (BetaStats* aStats = GetBetaStats()) {
      int aCurve = 0;
      aStats->BeatLevel(mLevelStats.mTimePlayed, mLevel->mParTime, GetAceTimeBonus(), GetPerfectBonus(-1, -1),
                        float(mLevel->GetFarthestBallPercent(&aCurve, true)) / 100, mScore - mLevelBeginScore,
                        mScore, mNumLives);
    }
    InitEndOfTorchLevel();
    mStateCount = 0;
    DeleteBullets();
    return;
  }

  int aNumWinning = 0;
  while (aNumWinning < mLevel->mNumCurves && mLevel->mCurveMgr[aNumWinning]->IsWinning()) ++aNumWinning;
  const bool isWon = aNumWinning == mLevel->mNumCurves && (mLevel->mNumCurves > 0 || HasAchievedVimu());
  if (!isWon) {
    CheckLoss();
    return;
  }
  WinLevel();
}

// The level is not won this update: a chain at its end or the clock run out loses it; else the danger
// music follows the chain nearest its hole.
void Board::CheckLoss() {
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    if (mLevel->mCurveMgr[i]->IsLosing()) return SetLosing(i);
  }
  if (mLevel->mTimeLeft == 0) return SetLosing(-1);
  const CurveMgr* aNearest = GetNearestDangerCurve();
  if (aNearest == nullptr) return UpdateTrackBPM(-1, -1);
  // The danger channels of the song fade in.
  if (auto* aMusic = dynamic_cast<BorlLib::FaynBassMusicInterface*>(mApp->mMusicInterface)) {
    for (int aChannel = 32; aChannel <= 34; ++aChannel) aMusic->FadeChannel(aChannel, 0.1f, 100.0f);
  }
  UpdateTrackBPM(aNearest->GetDistanceToDeath(), aNearest->GetDangerDistance());
}

CurveMgr* Board::GetNearestDangerCurve() const {
  CurveMgr* aNearest = nullptr;
  if (mLevel == nullptr) return nullptr;
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    CurveMgr* aCurve = mLevel->mCurveMgr[i];
    if (aCurve->IsInDanger() &&
        (aNearest == nullptr || aCurve->GetDistanceToDeath() < aNearest->GetDistanceToDeath()))
      aNearest = aCurve;
  }
  return aNearest;
}

void Board::WinLevel() {
  mLevelStats.mTimePlayed = mStateCount - mPlayStartCount;
  mApp->SetCursorImage(0, IMAGE_CURSOR_POINTER);
  const int aZone = mLevel->mZone;
  const int aNumber = mLevel->mNumInZone;
  const int64_t anAbsolute = AbsoluteLevel(mLevel);
  const bool isIronFrog = IronFrogMode();
  AdvModeVars* aVars = AdvVarsOf(this);
  UserProfile* aProfile = mApp->mProfile;
  LevelMgr* aLevelMgr = LevelMgrOf(this);
  // The perfect bonus and the temple's count of perfect levels go by this level's losses, counted in the
  // adventure record until the level ends; the flag otherwise still tells of the level before.
  mNoLevelDeaths = aVars == nullptr || aVars->mLevelLosses == 0;

  if (!isIronFrog && !mGauntletMode && mLevel->mBoss == nullptr && !mLevel->IsFinalBossLevel()) {
    if (aVars != nullptr && aZone >= 1 && aZone <= 6 && aNumber >= 1 && aNumber <= 10) {
      int32_t& aBest = aVars->mBestTimes[aZone * 10 + aNumber - 11];
      if (mLevelStats.mTimePlayed < aBest) aBest = mLevelStats.mTimePlayed;
    }
    BorlLib::FwooshImage& aBanner = mFwooshImages[2];
    delete aBanner.mImage;
    aBanner = BorlLib::FwooshImage();
    Font* aFont = FONT_SHAG_55;
    if (aFont != nullptr) {
      const FaynString aText =
          GetAceTimeBonus() > 0 ? LocalizedText(18, L"Level Aced!") : LocalizedText(19, L"Level Complete!");
      aBanner.mImage = MakeTextImage(aFont, aText, 5 + 15, 15, aFont->GetAscent());
    }
    aBanner.mHoldTime = 150;
  }

  mLevel->AllBallsDestroyed();
  if (mGun != nullptr) mGun->EmptyBullets(true);

  if (aVars != nullptr &&
      ((aNumber == 5 && !isIronFrog && !mGauntletMode) || aNumber == 10 || mLevel->mBoss != nullptr)) {
    aVars->mDifficultyTier = -1;
    aVars->mDifficultyTierStep = -1;
  }
  if (aVars != nullptr && aVars->mHighestLevel < anAbsolute && !isIronFrog && aNumber != kBossNumber &&
      !mLevel->IsFinalBossLevel())
    aVars->mHighestLevel = int32_t(anAbsolute);

  const bool isLastIronFrogLevel = IsLastIronFrogLevel(aLevelMgr, mLevel);
  if (isLastIronFrogLevel && aProfile != nullptr) aProfile->mIronFrogCompleted = true;

  mApp->PlaySample(SOUND_LEVEL_COMPLETE, 5);
  SetGameState(12);
  if (isLastIronFrogLevel)
    mApp->PlaySong(144, 0.005f);
  else if (!isIronFrog)
    mApp->PlaySong(120 + (gTuneNum >= 0 && gTuneNum <= 5 ? gTuneNum : 0), 0.0045f);

  if (mAdventureMode) {
    RecordAdventureWin(aZone, aNumber);
  } else if (isIronFrog && aNumber == 10 && aProfile != nullptr) {
    int32_t* anIronFrog = aProfile->mIronFrogTempleStats.mStats;
    ++anIronFrog[1];
    if (anIronFrog[3] < anIronFrog[2] || anIronFrog[2] == 0) anIronFrog[2] = anIronFrog[3];
    if (anIronFrog[3] <= 150099) mApp->SetAchievement("iron_will");
  }
  if (aLevelMgr != nullptr && !aLevelMgr->mScoreTips.empty())
    mScoreTipIdx = aLevelMgr->GetScoreTipIdx(int(anAbsolute));
  DoAccuracy(false);
  AddEndLevelExplosions();
}

// The adventure's records of a won level: aced and perfect counts, the statistics screen's figures, and on
// a zone's tenth level the zone's challenges open.
void Board::RecordAdventureWin(int theZone, int theNumber) {
  if (int32_t* aTemple = GetAdvModeTempleStats()) {
    if (GetAceTimeBonus() > 0) ++aTemple[3];
    if (GetPerfectBonus(-1, -1) > 0) ++aTemple[4];
  }
  if (theNumber != kBossNumber) {
    mStatsLevelIdx = int32_t(AbsoluteLevel(mLevel));
    mAceTimeBonus = GetAceTimeBonus();
    mStatsLevelName = mLevel->mDisplayName;
    mStatsAceTime = mLevel->mParTime;
    mLevelEndStats = mLevelStats;
  }
  UserProfile* aProfile = mApp->mProfile;
  if (theNumber != 10 || aProfile == nullptr || theZone < 1 ||
      theZone > UserProfileFields::kNumChallengeStates / 10)
    return;
  int32_t* aStates = &aProfile->mChallengeStates[(theZone - 1) * 10];
  if (aStates[0] != 0) return;
  aProfile->mNewCupUnlocked = true;
  for (int i = 0; i < 10; ++i)
    if (aStates[i] == 0) aStates[i] = i < 2 ? 2 : 1;
  mAreaStatFX = PIEFFECT_NONRESIZE_GOLDSPARKLE_AREA_STATS;
  if (mAreaStatFX != nullptr) {
    mAreaStatFX->ResetAnim();
    mAreaStatFX->mEmitAfterTimeline = true;
    mAreaStatFX->mDrawTransform.LoadIdentity();
    if (!GameUsesHighResArt()) mAreaStatFX->mDrawTransform.Scale(0.5f, 0.5f);
    mAreaStatFX->mDrawTransform.Translate(float(mApp->DownScaleNum(1060)), float(mApp->DownScaleNum(906)));
  }
}

// Bursts every 60 points along each emptied track, their delays running on from one curve to the next.
void Board::AddEndLevelExplosions() {
  int aDelay = 1;
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    CurveMgr* aCurve = mLevel->mCurveMgr[i];
    int aStart = aCurve->GetStartPoint();
    const int aLength = aCurve->GetCurveLength();
    const int aRemainder = (aLength - aStart) % 60;
    if (aRemainder != 0) aStart += aRemainder;
    for (int p = aStart; p <= aLength; p += 60) {
      int x = 0;
      int y = 0;
      int aPriority = 0;
      aCurve->GetPoint(p, &x, &y, &aPriority);
      auto* anExplosion = new EndLevelExplosion();
      mEndLevelExplosions.push_back(anExplosion);
      anExplosion->mX = x;
      anExplosion->mY = y;
      anExplosion->SetPos(x, y);
      anExplosion->mDelay = aDelay;
      aDelay += 5;
    }
  }
}

void Board::UpdatePlayingFX() {
  UpdateTreasureAnim();
  UpdateBonusTexts();
  UpdateAndPrune(mBallExplosions, [](BallExplosion* e) { return e->Update(); });
  UpdateAndPrune(mLaserBlasts, [](PIEffect* e) {
    e->Update();
    return !e->IsActive();
  });
  if (mLaserBurnFX != nullptr) mLaserBurnFX->Update();
  const bool isLaser = mGun != nullptr && mGun->LaserMode();
  if (isLaser) {
    for (PIEffect* aBeam : mLaserBeamFX)
      if (aBeam != nullptr) aBeam->Update();
  }
  if (mLaserBurnFX != nullptr) mLaserBurnFX->mEmitAfterTimeline = isLaser;
  mTreasureBounce.Update();
  BorlLib::FwooshImage& anEndBanner = mFwooshImages[2];
  if (mGameState == 12 && BannerShown(anEndBanner)) {
    anEndBanner.Update();
    anEndBanner.mX = float(mWidth / 2);
    anEndBanner.mY = float(mApp->DownScaleNum(600));
  }
  if (!mPlayHeld) {
    // The level's number and name pop in one after the other.
    BorlLib::FwooshImage& aNumber = mFwooshImages[0];
    BorlLib::FwooshImage& aName = mFwooshImages[1];
    if (BannerShown(aNumber)) aNumber.Update();
    if (BannerShown(aName)) {
      const bool aNumberDone = aNumber.mImage == nullptr || aNumber.mAlpha == 0 || aNumber.mHolding ||
                               !(std::fabs(aNumber.mAlpha - 255.0f) < 0.01f || aNumber.mGrowing);
      if (aNumberDone) aName.Update();
    }
  }
  UpdateAndPrune(mMultiplierBallEffects, [](MultiplierBallEffect* e) {
    e->Update();
    return e->Done();
  });
}

CurveMgr* Board::GetCurve(const Ball* theBall) const {
  if (mLevel == nullptr) return nullptr;
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    const CurveMgr* aCurve = mLevel->mCurveMgr[i];
    const auto aHolds = [theBall](const BallList& theList) {
      return std::find(theList.begin(), theList.end(), theBall) != theList.end();
    };
    if (aHolds(aCurve->mBallList) || aHolds(aCurve->mPendingBalls)) return mLevel->mCurveMgr[i];
  }
  return nullptr;
}

}  // namespace Fayn
