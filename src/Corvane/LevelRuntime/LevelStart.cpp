// Bringing a level copy into play, resetting its running counters and restarting it in place.
#include "Corvane/LevelRuntime/Level.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Effects/Effect.h"
#include "Corvane/Effects/EffectManager.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Sound/Soundscape.h"
#include "Corvane/Sound/SoundscapeMgr.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <algorithm>

namespace Fayn {

// Takes a level from loaded data to running play and back to its start. StartLevel works in a
// fixed order: resources, curves, holes, effects, soundscape, bosses and bar, then the last notice
// to the effects. A resource group that fails to load shuts the application down and returns
// before the later steps. With theRestart set, the pads and effects of the earlier start are kept.
// Reset clears counters and curves, while ReInit also replaces the bosses from the level's
// definition and relights the torches before it calls Reset.
void Level::StartLevel(SoundscapeMgr* theSoundscapes, bool thePassOn, bool theRestart) {
  Preload();
  LevelMgr* aLevelMgr = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
  ResourceManager* aResources = mApp != nullptr ? mApp->mResourceManager : nullptr;
  const bool isChallenge = mBoard != nullptr && mBoard->GauntletMode();

  // The zone's own sounds and the last zone's boss art; the other zone's group is let go.
  if (aResources != nullptr) {
    // Zone 5 is ruled out first, so the two groups are never both asked for. Outside zone 6, a
    // final-boss level or any closing sequence also needs the boss art.
    const bool needsBoss6 = mZone != 5 && (mZone == 6 || IsFinalBossLevel() || mEndSequence != -1);
    bool isLoaded = true;
    if (mZone == 5)
      isLoaded = LoadResourceGroup(aResources, "GrottoSounds", ExtractGrottoSoundsResources);
    else if (needsBoss6)
      isLoaded = LoadResourceGroup(aResources, "Boss6Common", ExtractBoss6CommonResources);
    if (!isLoaded) {
      mApp->ShowResourceError(true);
      mApp->Shutdown();
      return;
    }
    // The group just loaded for a closing sequence outside zone 6 stays.
    if (mZone != 5 && aResources->IsGroupLoaded("GrottoSounds"))
      aResources->DeleteResources("GrottoSounds");
    else if (!needsBoss6 && aResources->IsGroupLoaded("Boss6Common"))
      aResources->DeleteResources("Boss6Common");
  }

  if (!theRestart) {
    for (LillyPadImageInfo& aPad : mLillyPadImages) {
      // A pad that already has its picture is skipped, so a later fresh start does not load it
      // twice.
      if (aPad.mImage != nullptr) continue;
      if (!aPad.mImagePath.empty() && mApp != nullptr)
        aPad.mImage = mApp->GetImage(aPad.mImagePath, true, true);
      else if (!aPad.mResName.empty() && aResources != nullptr)
        aPad.mImage = aResources->LoadImageA(aPad.mResName).GetMemoryImage();
      // A pad whose picture did not load is drawn as the common pad.
      if (aPad.mImage != nullptr) aPad.mImage->mRows = 2;
    }
  }

  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    CurveMgr* aCurve = mCurveMgr[i];
    if (aCurve == nullptr) continue;
    if (!aCurve->mCurveLoaded && !aCurve->LoadCurve(MirrorType_None) && mApp != nullptr)
      mApp->Popup("Unable to load curve for " + aCurve->GetPath());
    // The colour count must be in the description before the curve's own StartLevel runs, so that
    // it already finds the challenge's number.
    if (isChallenge && gDDS != nullptr) aCurve->mCurveDesc->mNumColors = gDDS->GetNumGauntletBalls(i);
    aCurve->StartLevel(thePassOn);
    // Only the first curve shows the path light at the start; the others follow it in turn.
    if (i == 0) aCurve->mPathHilite = true;
  }

  for (int i = 0; mHoleMgr != nullptr && i < mHoleMgr->GetNumHoles(); ++i) {
    HoleInfo* aHole = mHoleMgr->GetHole(i);
    const int aCurve = aHole->mCurveNum;
    // The index is checked before the array is read. An angle of FLT_MAX means none was given, and
    // the hole keeps its own rotation.
    if (aCurve >= 0 && aCurve < kMaxCurves && mSkullAngle[aCurve] < FLT_MAX)
      aHole->mRotation = mSkullAngle[aCurve];
  }

  // Balls wait until the path light has run.
  gAddBalls = false;

  if (!theRestart) {
    // InitEffects appends, so the list is emptied first or a second start would hold each effect
    // twice. The parameters can go in only after the list is filled, because they find their
    // effect by its index.
    mEffects.clear();
    InitEffects(nullptr);
    if (IsFinalBossLevel() && !mFinalBossIntroDone && !mFinalBossIntro) {
      InitFinalBossLevel();
    } else if (mEndSequence == 3 && mBoard != nullptr) {
      mBoard->mPlayHeld = false;
    }
    ApplyEffectParams();
    ResetEffects();
  }

  // The pressure period starts full. UpdatePlaying turns the part used up into a factor: with mPVT
  // at 1000 and 750 left it is 0.25, and a quarter of each increment applies.
  mPvtTimer = aLevelMgr != nullptr ? aLevelMgr->mPVT : 0;
  mPvtSlowSub = 0;
  mPvtSpeedAdd = 0;
  mTimeLeft = mTime;

  mSoundscape = theSoundscapes != nullptr ? theSoundscapes->GetSoundscape(mSoundscapeName) : nullptr;
  if (mSoundscape != nullptr) {
    mSoundscape->Init();
    mSoundscape->StartScene();
  }

  if (mBoss != nullptr) {
    mBoss->Init(this);
    if (mSecondaryBoss != nullptr) mSecondaryBoss->Init(this);
    // The closing scene is prepared on a fresh start only, so a restart does not bring the cloaked
    // boss in again.
    if (!theRestart && mEndSequence == 2 && mBoard != nullptr && mBoard->GetGameState() == 1) {
      mClapCel = -1;
      mShowBoss = false;
      const int aHeight = IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST != nullptr
                              ? IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST->mHeight
                              : 0;
      // The boss begins out of sight above the top edge: a picture 200 high with a scaled distance
      // of 50 gives -250.
      mCloakedBossY = float(-aHeight - (mApp != nullptr ? mApp->DownScaleNum(100) : 100));
      // The level owns this effect, so the one from an earlier start is freed before the pointer
      // is overwritten.
      delete mCloakExplosion;
      mCloakExplosion = mApp != nullptr ? mApp->GetPIEffect("CloakToLameExplosion01", true) : nullptr;
      // No effect to thin out while none could be had.
      if (mCloakExplosion != nullptr) SetFXNumScale(mCloakExplosion, mApp->Is3DAccelerated() ? 1.0f : 0.15f);
      std::fill(std::begin(mEndTextAlpha), std::end(mEndTextAlpha), 0.0f);
    }
    // This comes after the boss's Init and replaces mHurryAmt only if gDDS has a value for it.
    if (gDDS != nullptr && gDDS->HasBossParam(L"HurryAmt")) mHurryAmt = gDDS->GetBossParam(L"HurryAmt");
    SetUpBar();
  } else if (mTime > 0) {
    SetUpBar();
  }

  // A resource manager was taken from mApp, so mApp cannot be null inside this branch.
  if (IsFinalBossLevel() && aResources != nullptr &&
      !LoadResourceGroup(aResources, "CommonBoss", ExtractCommonBossResources)) {
    mApp->ShowResourceError(true);
    mApp->Shutdown();
    return;
  }

  if (!theRestart) {
    for (Effect* anEffect : mEffects) anEffect->LevelStarted(thePassOn);
  }

  // Reset leaves the threshold at 0, which keeps the challenge bar still; this base value sets it
  // going.
  if (isChallenge && aLevelMgr != nullptr) mMultThreshold = aLevelMgr->mNumForMultBase;
}

// The pieces are put straight at their resting places, the same limits UpdateBarAnimation uses, so
// no opening slide is needed. With the value at 0 and the target at 295, UpdateUI can fill the bar
// by one an update once mBarState is above 1.
void Level::SetUpBar() {
  mSlider1X = 251;
  mSlider2X = 510;
  mSlider3X = 505;
  mBarTarget = 295;
  mBarValue = 0;
}

void Level::ApplyEffectParams() {
  // An index past the effects the manager gave (names it did not know are skipped) reaches no effect.
  for (const EffectParams& aParams : mEffectParams) {
    // The test for a negative index must come first, since -1, the default, would become a huge
    // number when cast to size_t.
    if (aParams.mEffectIndex >= 0 && size_t(aParams.mEffectIndex) < mEffects.size())
      mEffects[size_t(aParams.mEffectIndex)]->SetParams(aParams.mName, aParams.mValue);
  }
}

void Level::Reset(bool theResetEffects) {
  mCountdownFlash = 0;
  mMultDuration = 0;
  mMultTimer = 0;
  mMultThreshold = 0;
  mGauntletTime = 0;
  mGoldBallScale = 0;
  mGoldBallCel = 0;
  mBarValue = 0;
  mBarFlashAlpha = 0;
  mBarTarget = 0;
  mNumBallsExploded = 0;
  mMultProgress = 0;
  mSlider2VX = 0;
  mSlider3VX = 0;
  mFarthestBallPct = 0;
  mGoldBallOffset = 0;
  mAllCurvesAtRolloutPoint = false;
  mReachedCruisingSpeed = false;
  mVimuAchieved = false;
  // These are the far ends from which the slides begin: the first piece moves out in state 0, the
  // second in during state 4 and the third in during state 5.
  mSlider1X = 231;
  mSlider1VX = 0.5f;
  mSlider2X = 530;
  mSlider3X = 541;
  // No case in UpdateBarAnimation handles -1, so the pieces stand still until another state is
  // set.
  mBarState = -1;

  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->Reset();
  }

  if (!theResetEffects) return;
  // A level may also be reset by the loading thread, before there is a board to tell the mode.
  const bool isLoading =
      mBoard == nullptr && mApp != nullptr && mApp->mLoadingThreadStarted && !mApp->mLoadingThreadCompleted;
  // In a challenge the effects keep running with the parameters they have.
  if (!((mBoard != nullptr && !mBoard->GauntletMode()) || isLoading)) return;
  // The old parameters must go before the level's own are applied, or they would wipe out the new
  // ones; the effects reset last, with the new values in place.
  for (Effect* anEffect : mEffects) anEffect->NukeParams();
  ApplyEffectParams();
  for (Effect* anEffect : mEffects) anEffect->Reset(mId);
}

// Prepares the same level object for another try. The curves, walls and effects stay, while
// timers, bosses and torches go back to a fresh state.
void Level::ReInit() {
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->SetFarthestBall(0);
  }
  mPotPct = 1;
  mGunPosDelay = 0;
  mInvertTime = 0;
  mTime = -1;
  mTimeLeft = -1;
  mFarthestBallPct = 0;
  mOffscreenClearBonus = false;
  mPvtTimer = 0;
  mPvtSpeedAdd = 0;
  mPvtSlowSub = 0;
  mSpeedUpTimer = 0;

  // Fresh bosses from the definition; a level the current manager does not hold keeps its own.
  LevelMgr* aLevelMgr = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
  const Level* aDefinition = aLevelMgr != nullptr ? aLevelMgr->GetLevelById(mId) : nullptr;
  if (aDefinition != nullptr && mPrimaryBoss != nullptr && aDefinition->mBoss != nullptr) {
    // The position is read before the delete below, because mBoss may be the very object that is
    // freed.
    const int x = mBoss != nullptr ? mBoss->GetX() : mPrimaryBoss->GetX();
    const int y = mBoss != nullptr ? mBoss->GetY() : mPrimaryBoss->GetY();
    Boss* aBoss = NewBossFrom(aDefinition->mBoss);
    delete mPrimaryBoss;
    // Both pointers move to the new boss together, so mBoss does not keep the freed one. If the
    // second boss was fighting, the fight returns to the first.
    mBoss = mPrimaryBoss = aBoss;
    aBoss->SetXY(float(x), float(y));
  }
  if (aDefinition != nullptr && mSecondaryBoss != nullptr && aDefinition->mSecondaryBoss != nullptr) {
    Boss* aBoss = NewBossFrom(aDefinition->mSecondaryBoss);
    delete mSecondaryBoss;
    mSecondaryBoss = aBoss;
  }

  // Every torch burns again. (Its flame effect restarts here once torches carry one.)
  for (Torch& aTorch : mTorches) aTorch.Relight();

  // False leaves the effects and their parameters alone.
  Reset(false);
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->Reset();
  }
}

// The result belongs to the caller, which stores it and deletes it on the next ReInit. Init is not
// called here; StartLevel does that.
Boss* Level::NewBossFrom(Boss* theDefinition) {
  Boss* aBoss = theDefinition->Instantiate();
  aBoss->mDisplayName = mDisplayName;
  aBoss->PostInstantiationHook(theDefinition);
  aBoss->mLevel = this;
  return aBoss;
}

// Effects come from the manager and may carry parameters from earlier use, so each is cleared
// before this level's own are applied.
void Level::InitEffects(Level* thePrevious) {
  LevelMgr* aLevelMgr = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
  if (aLevelMgr == nullptr || aLevelMgr->mEffectManager == nullptr) return;
  for (const std::string& aName : mEffectNames) {
    Effect* anEffect = aLevelMgr->mEffectManager->GetEffect(aName, mId, thePrevious);
    if (anEffect == nullptr) continue;
    mEffects.push_back(anEffect);
    anEffect->NukeParams();
  }
}

// Only the effects' resources and this level's pointers go; the effect objects are not deleted
// here.
void Level::NukeEffects() {
  for (Effect* anEffect : mEffects) anEffect->DeleteResources();
  mEffects.clear();
}

}  // namespace Fayn
