// Level start, restart and advance: the board's own copy of a level and everything that belongs to it (the
// difficulty, background, tunnels, fruit, texts, music, lives and the profile records of the mode).
#include "Corvane/Board/Board.h"

#include "Corvane/App/BetaStats.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Effects/ProxBombManager.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/FruitExplode.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/Checkpoint.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/QRand.h"
#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <cstdint>
#include <iterator>
#include <limits>

namespace Fayn {

namespace {

// The adventure record's checkpoint scores of the level's zone; null outside zones 1 to 6.
CheckpointScores* ZoneCheckpoints(AdvModeVars* theVars, int theZone) {
  // Zones count from 1 and the array from 0, so zone 3 reads entry 2. Callers rely on the null
  // result instead of checking first: RestartLevel passes zone 0 when there is no level.
  if (theVars == nullptr || theZone < 1 || theZone > AdvModeVars::kNumZones) return nullptr;
  return &theVars->mCheckpoints[theZone - 1];
}

// Which of a zone's three checkpoint scores belongs to a level number: its first level, its boss, else
// level 6.
int CheckpointSlot(int theNumber) {
  // ContinueToNextLevel writes scores and RestartLevel reads them through this mapping, so a
  // change here moves both together.
  if (theNumber == 1) return 0;
  if (theNumber == kBossNumber) return 2;
  return 1;
}

// The list position of the checkpoint a level belongs to; -1 when there is none.
int CheckpointIndex(const Level* theLevel, const LevelMgr* theMgr) {
  // Without a manager the answer is -1 as well, so a caller that sees 0 or more may use the
  // manager without testing it again.
  return theMgr == nullptr ? -1 : theMgr->GetCheckpointIndex(theLevel->mIndex, theLevel->mNumInZone);
}

}  // namespace

// Builds the resource name from the level's id in upper case: "jungle1" gives
// IMAGE_LEVELS_JUNGLE1_BKGRND. Loading and releasing both take the name from here, and they must
// agree or the picture would stay with the resource manager.
std::string Board::LevelBkgResName(const Level* theLevel) {
  return "IMAGE_LEVELS_" + StringToUpper(theLevel->mId) + "_BKGRND";
}

// The picture has one of two owners. A resource picture belongs to the resource manager and is
// given back by name; one read from a file belongs to the board and is deleted. The flag and name
// must describe the level the picture was loaded for, not the one about to start.
void Board::ReleaseLevelBkg(bool isResource, const std::string& theName) {
  if (isResource) {
    if (mApp != nullptr && mApp->mResourceManager != nullptr) mApp->mResourceManager->DeleteImage(theName);
  } else {
    delete mLevelBkg;
  }
  mLevelBkg = nullptr;
}

// Puts the level called theId on the board. The order matters: the new level is obtained first,
// what depended on the old one is cleared, the old level is deleted, and then the new one is
// installed, given its background and tunnels and started. The mode's records are written last.
// The result is false when the id cannot be found, and callers use that to fall back.
bool Board::StartLevel(const std::string& theId, bool fromSave, bool fromCheckpoint, bool fromZone,
                       Level* theLevel) {
  // A start from a checkpoint or a zone, or one with gCheatReload set, builds a fresh level even
  // when the id matches. Otherwise a matching id keeps the Level object, its background and its
  // tunnels.
  const bool isSameLevel = !fromCheckpoint && !fromZone && !gCheatReload && mLevel != nullptr &&
                           BorlLib::StrEquals(mLevel->mId, theId, true);
  // The new copy is made before anything of the running level is let go: an id that names no level leaves
  // the board on the level it had.
  Level* aNewLevel = mLevel;
  // A preloaded level skips the background and tunnel loading further down.
  bool isPreloaded = false;
  if (!isSameLevel) {
    if (mNextLevel != nullptr && BorlLib::StrEquals(mNextLevel->mId, theId, true)) {
      aNewLevel = mNextLevel;
      // Ownership passes from mNextLevel to mLevel. With both still set, the delete at the next
      // level change would leave mNextLevel pointing at a dead level.
      mNextLevel = nullptr;
      isPreloaded = true;
    } else {
      LevelMgr* aMgr = LevelMgrOf(this);
      aNewLevel = nullptr;
      if (aMgr == nullptr || !aMgr->GetLevelById(theId, &aNewLevel, this)) {
        if (theLevel != nullptr && theLevel != mLevel && theLevel != mNextLevel) delete theLevel;
        return false;
      }
    }
  } else {
    mLevel->ReInit();
  }

  mBossExtraLifePending = true;
  if (mStatsContinueButton != nullptr) {
    RemoveWidget(mStatsContinueButton);
    if (mApp != nullptr) mApp->SafeDeleteWidget(mStatsContinueButton);
    mStatsContinueButton = nullptr;
  }
  mAreaStatFX = nullptr;
  // Dropped before the old level goes, because the point lies in that level's data.
  mTreasurePoint = nullptr;
  mTreasurePointIdx = 0;
  mIntroHopTimer = 99999;
  mIntroHopCount = 0;
  mIntroHopIdx = 0;

  while (!mEndLevelExplosions.empty()) {
    delete mEndLevelExplosions.back();
    mEndLevelExplosions.pop_back();
  }
  mVortexGrowing = true;
  mVortexRadius = 0;
  mVortexAngle = 0;
  mVortexScale = 1.0f;
  mCheckpointShown = false;

  // Collected now because the old level is deleted below, while its picture's name and its end
  // sequence are still needed afterwards. The -1 stands for no previous level.
  bool isPreviousResource = false;
  std::string aPreviousName;
  int aPreviousEndSequence = -1;
  if (mLevel != nullptr) {
    if (!isSameLevel && mLevel->mPsd) {
      aPreviousName = LevelBkgResName(mLevel);
      isPreviousResource = true;
    }
    aPreviousEndSequence = mLevel->mEndSequence;
  }

  if (!isSameLevel && mLevel != aNewLevel) {
    // The running level's balls call back into the board as they go; the treasure points go with it.
    delete mLevel;
    mLevel = nullptr;
  }

  for (PowerEffect* anEffect : mPowerEffects) delete anEffect;
  mPowerEffects.clear();
  if (mBallColorRand != nullptr) mBallColorRand->Clear();

  mLevel = aNewLevel;
  // The back pointers are set before the level's own methods are called below.
  mLevel->mBoard = this;
  mLevel->mApp = mApp;
  if (!isSameLevel) mLevel->SetupMenuButtonImages(mMenuButton);

  const int aZone = mLevel->mZone;
  const int aNumber = mLevel->mNumInZone;
  const int64_t anAbsolute = AbsoluteLevel(mLevel);
  LevelMgr* aMgr = LevelMgrOf(this);
  if (aMgr != nullptr) {
    // The zone's fruit id in upper case names two images, IMAGE_FRUIT_ plus the id and the same
    // with _GLOW. The glow is optional: a lookup that yields RESOURCE_ID_COUNT leaves the pointer
    // null.
    const std::string aFruit = StringToUpper(aMgr->GetZoneFruitId(aZone));
    mTreasureImage = GetImageById(GetIdByStringId(("IMAGE_FRUIT_" + aFruit).c_str()));
    const int aGlowId = GetIdByStringId(("IMAGE_FRUIT_" + aFruit + "_GLOW").c_str());
    mTreasureGlowImage = aGlowId == RESOURCE_ID_COUNT ? nullptr : GetImageById(aGlowId);
  }

  if (mMenuButton != nullptr) mMenuButton->SetDisabled(false);
  if (gDDS != nullptr) {
    gDDS->SetGauntletTime(0);
    gDDS->SetGauntletPoints(0);
    gDDS->StartLevel(mLevel);
  }
  // Must come before the curve loop below, which reads the gSuckMode set here to decide on the
  // accuracy power.
  SetSuckMode(mLevel->mSuckMode);

  // Going from end sequence 3 to 4 keeps the picture already on the board, neither releasing nor
  // loading one. In the other cases LoadLevelBkg releases the old picture with the name saved
  // above, since the level it came from is gone by now.
  if (!isSameLevel && !isPreloaded && !(aPreviousEndSequence == 3 && mLevel->mEndSequence == 4))
    LoadLevelBkg(mLevel, isPreviousResource, aPreviousName);
  if (!isSameLevel && !isPreloaded) {
    // SetupTunnels only appends, so the old tunnels have to be erased first or both sets would be
    // on the board.
    EraseTunnels();
    SetupTunnels(mLevel);
  }

  mLevel->StartLevel(mSoundscapeMgr, fromSave, isSameLevel);
  if (aZone == 6 && mLevel->mEndSequence == 3) MakeBoss6VolcanoMeltComp();
  mLevelJustStarted = true;

  int aLargestVimu = 0;
  for (int i = 0; i < mLevel->mNumCurves; ++i) {
    if (gDDS != nullptr && gDDS->GetVimuScore(i) > aLargestVimu) aLargestVimu = gDDS->GetVimuScore(i);
    CurveMgr* aCurve = mLevel->mCurveMgr[i];
    if (aCurve == nullptr || aCurve->mCurveDesc == nullptr) continue;
    // Overwritten on each pass, so the last curve that has a description decides.
    mDestroyAll = aCurve->mCurveDesc->mDestroyAll;
    // Suck mode takes the accuracy power off the curve.
    if (gSuckMode) aCurve->mCurveDesc->mPowerFreq[PowerType_Accuracy] = 0;
  }
  // The target is the current score plus the largest vimu score of the curves. With a score of
  // 5000 and curves at 1000 and 3000 it becomes 8000. When no curve has a positive value it is 0.
  if (mGauntletMode)
    mBarTargetScore = std::numeric_limits<int32_t>::max();
  else
    mBarTargetScore = aLargestVimu > 0 ? mScore + aLargestVimu : 0;

  MakeCachedBackground();

  // A boss level is endless whatever its own flag says, which also makes UpdateSuckMode return at
  // once.
  if (mLevel->mBoss != nullptr) {
    mEndless = true;
    if (mApp != nullptr) mApp->PlaySong(kLevelSongs[kBossTuneNum], 0.005f);
  } else {
    mEndless = mLevel->mEndless;
  }

  // During a restart the position is left alone here; RestartLevel sets it itself once this call
  // is back.
  if (!mRestarting) UpdateGunPos(true, -1, -1);
  mLevel->SetFrog(mGun);
  SetupLevelText();

  if (mGauntletMode) {
    mGauntletTopScore = 0;
    // The lookup takes an int, so the 64-bit level number is range-checked before it is narrowed.
    // The first entry of the list is taken as the top score, and an empty list leaves 0.
    if (mApp != nullptr && mApp->mProfileMgr != nullptr && anAbsolute >= 0 &&
        anAbsolute <= std::numeric_limits<int32_t>::max()) {
      GauntletHSList aScores;
      mApp->mProfileMgr->GetGauntletHighScores(int(anAbsolute), &aScores);
      if (!aScores.empty()) mGauntletTopScore = aScores.front().mScore;
    }
  }

  // A level that starts while a game is being loaded is not reported as a new start.
  if (!mLoading) {
    if (BetaStats* aStats = GetBetaStats())
      aStats->LevelStarted(mLevel->mId, aZone, aNumber, fromCheckpoint, fromZone);
  }

  UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  AdvModeVars* aVars = AdvVarsOf(this);
  const bool isIronFrog = IronFrogMode();
  if (mAdventureMode) {
    if (aVars != nullptr) {
      aVars->mLevel = aNumber;
      aVars->mZone = aZone;
    }
    // The temple's first figure is the highest absolute level reached.
    int32_t* aTemple = GetAdvModeTempleStats();
    // Boss levels do not raise the figure, and a lower level played again leaves it as it was.
    if (aNumber != kBossNumber && !mLevel->IsFinalBossLevel() && aTemple != nullptr &&
        aTemple[0] < anAbsolute)
      aTemple[0] = int32_t(anAbsolute);
  } else if (isIronFrog) {
    if (aProfile != nullptr) {
      if (aProfile->mBestIronFrogLevel < aNumber) aProfile->mBestIronFrogLevel = aNumber;
      // Starting at level 1 counts as a new run.
      if (aNumber == 1) ++aProfile->mIronFrogTempleStats.mStats[0];
    }
  } else if (mGauntletMode) {
    // Plays per challenge level follow the challenge states' order, from entry 3 on.
    const int64_t anEntry = 3 + anAbsolute - 1;
    if (aProfile != nullptr && anAbsolute >= 1 && anAbsolute <= UserProfileFields::kNumChallengeStates)
      ++aProfile->mChallengeTempleStats.mStats[anEntry];
  }

  // Reaching a checkpoint level other than the boss with two lives or fewer tops them up to three.
  // mLivesAtLevelStart keeps the count from before the gift: with 1 life it holds 1 while
  // mNumLives becomes 3. With 5 lives both hold 5.
  if (!mGauntletMode && !isIronFrog && IsCheckpointLevel() && aNumber != kBossNumber && mNumLives <= 2) {
    mLivesAtLevelStart = mNumLives;
    mNumLives = 3;
  } else {
    mLivesAtLevelStart = mNumLives;
  }

  ResourceManager* aResources = mApp != nullptr ? mApp->mResourceManager : nullptr;
  if (aResources != nullptr) {
    // The intro's resources come in at level 10 and go at the next level that is neither 10 nor
    // the boss. On the boss level itself neither branch runs, so what level 10 loaded stays
    // available.
    if (!isIronFrog && !mGauntletMode) {
      if (aNumber == 10)
        aResources->LoadResources("BossIntro");
      else if (aNumber != kBossNumber)
        aResources->DeleteResources("BossIntro");
    } else if (isIronFrog && aNumber == 10) {
      aResources->LoadResources("IronFrogWin");
    }
  }

  if (isIronFrog && aProfile != nullptr) {
    // Outside the table (a zone's boss number, say) nothing is written.
    const int64_t aState = int64_t(aZone - 1) * 10 + aNumber - 1;
    if (aState >= 0 && aState < UserProfileFields::kNumChallengeStates &&
        aProfile->mChallengeStates[aState] <= 1)
      aProfile->mChallengeStates[aState] = 2;
  }

  if (aVars != nullptr && aZone >= 1 && aZone <= AdvModeVars::kNumZones) aVars->mZoneFlags[aZone - 1] = false;
  return true;
}

// theIndex counts from 1 and the manager's list from 0, so 5 looks up entry 4. mLevelNum changes
// only after the entry is known to exist; ContinueToNextLevel depends on this when it steps past
// the last level and then starts mLevelNum again.
bool Board::StartLevel(int theIndex, bool fromSave, bool fromCheckpoint, bool fromZone) {
  LevelMgr* aMgr = LevelMgrOf(this);
  if (aMgr == nullptr || aMgr->GetLevelByIndex(theIndex - 1) == nullptr) return false;
  mLevelNum = theIndex;
  return StartLevel(aMgr->GetLevelId(theIndex - 1), fromSave, fromCheckpoint, fromZone, nullptr);
}

// Clears the play state ahead of a StartLevel call but starts nothing itself. theRestart takes the
// restart branch, with its statistics and score handling. Otherwise keepGun decides between
// resetting the present frog and counting mLevelNum on. newGame puts the multipliers back to 1 and
// leaves accuracy and gun position alone. unloadBackground releases the picture while mLevel can
// still name it.
void Board::Reset(bool theRestart, bool keepGun, bool newGame, bool unloadBackground) {
  ClearPIEffects();
  if (mApp != nullptr && mApp->mProfile != nullptr) mIronFrogPrevBest = mApp->mProfile->mBestIronFrogScore;

  mNewColorHoldTimer[0] = mNewColorHoldTimer[1] = -1;
  mBossExtraLifePending = true;
  mBossIntroActive = false;
  mStatsAnimCounter = 0;
  gMultTimeLeftDecAmt = 0;

  mTimeBonusPoints = 0;
  mMultBlink = true;
  mMultTextTimer = 0;
  mMultTextDX = mMultTextDY = 0.0f;
  mMultTextEndCount = 0;
  for (char& aKey : mCheatKeys) aKey = 0;
  mGauntletEnded = false;
  mGauntletEndDelay = 0;
  mMultiplierPoints = 0;
  mHallucinateTimer = 0;
  mMaxBarPercent = 0.0f;
  mTreasureCel = 0;

  if (mApp != nullptr && mApp->mProxBombManager != nullptr) mApp->mProxBombManager->Clear();
  mPlayStartCount = 0;
  // Emptied as each goes: a ball deleted meanwhile walks this list.
  while (!mMultiplierBallEffects.empty()) {
    MultiplierBallEffect* anEffect = mMultiplierBallEffects.front();
    mMultiplierBallEffects.pop_front();
    delete anEffect;
  }

  if (!keepGun) {
    // The old frog goes while the level whose chain may hold its guide ball still lives.
    delete mGun;
    // While the new Gun is being built, anything that looks at mGun finds null and not the deleted
    // frog.
    mGun = nullptr;
    mGun = new Gun(this);
  }

  mBonusTexts.clear();
  if (mFruitExplode != nullptr) mFruitExplode->Reset();
  mBallsAtBarFull = 0;
  mCursorBloom[0] = CursorBloom();
  mCursorBloom[1] = CursorBloom();

  if (unloadBackground) {
    const bool isResource = mLevel != nullptr && mLevel->mPsd;
    // This leaves mLevelBkg null, so the next LoadLevelBkg makes no second release.
    ReleaseLevelBkg(isResource, isResource ? LevelBkgResName(mLevel) : std::string());
  }

  mNumClearsInARow = mCurInARowBonus = mCurComboScore = mCurComboCount = mNumCleared = 0;
  mEndless = false;
  mStateCount = 0;
  mBarTargetScore = 0;
  mLastSmallExplosionTime = mLastBallClickTime = 0;
  mAccuracyTimer = mHeldAccuracyTimer = 0;
  mWhiteFlashAlpha = 0;
  for (int32_t& aCount : mBallColorMap) aCount = 0;

  DeleteBullets();
  if (!newGame) DoAccuracy(false);

  if (theRestart) {
    mGameStats.Reset();
    if (mLevel != nullptr) mLevel->mBarValue = 0;
    if (mGun != nullptr) mGun->EmptyBullets(true);
    // Challenge and iron frog runs fall back to the score the level began with. This has to happen
    // before mLevelBeginScore is set again further down. Adventure keeps its score here, and
    // RestartLevel replaces it where a checkpoint or a fresh start calls for that.
    if (mGauntletMode || IronFrogMode()) mScore = mLevelBeginScore;
    if (mRollerScore != nullptr) mRollerScore->ForceScore(mScore);
  } else if (!keepGun) {
    ++mLevelNum;
  } else if (mGun != nullptr) {
    mGun->LevelReset();
  }

  if (newGame) {
    mTreasureMultiplier = 1;
    mScoreMultiplier = 1;
  }

  mGuideBlocked = false;
  SetGameState(1);
  mLevelStats.Reset();

  delete mBallColorRand;
  mBallColorRand = new BorlLib::QRand();
  // Pointed at the new generator at once, since the one it referred to has just been deleted.
  gDebugQRand = mBallColorRand;

  mLevelBeginScore = mScore;
  gDieAtEnd = true;
  // A default until StartLevel sets the mode from the new level.
  gSuckMode = false;
  gAddBalls = true;
  mFewColorsStartCount = 0;

  if (!newGame) UpdateGunPos(true, -1, -1);

  mTreasurePoint = nullptr;
  mNextTreasureCount = 0;
  mSuckModeStarted = 0;
  mLastExplosionTime = 0;
  mDestroyAll = true;
}

// Handles three cases: the same level again, the level's checkpoint, or the first level after an
// early game over. Each settles the id, lives and difficulty first, then Reset clears the board,
// then the score is set, and StartLevel runs last. mRestarting stays set throughout so that
// StartLevel does not move the gun.
bool Board::RestartLevel(bool fromCheckpoint, Level* theLevel) {
  mRestarting = true;
  gNeedsGauntletHSSound = true;
  // A copy, because the level it comes from may be deleted before the id is used for the last
  // time.
  std::string anId = mLevel != nullptr ? mLevel->mId : std::string();
  mBossExtraLifePending = true;

  AdvModeVars* aVars = AdvVarsOf(this);
  LevelMgr* aMgr = LevelMgrOf(this);
  int aCheckpointNumber = 0;
  bool fromScratch = false;
  if (fromCheckpoint) {
    if (aVars != nullptr) {
      // Each restart from a checkpoint raises the tier by one. After RestartFromZone has set it to
      // -1, the first one brings it to 0.
      ++aVars->mDifficultyTierStep;
      aVars->mDifficultyTier = aVars->mDifficultyTierStep;
    }
    mNumLives = 3;
    if (mLevel != nullptr) {
      aCheckpointNumber = mLevel->mNumInZone;
      // A checkpoint outside the list keeps the running level.
      const int anIndex = CheckpointIndex(mLevel, aMgr);
      if (anIndex >= 0) {
        const Level* aCheckpoint = aMgr->GetLevelByIndex(anIndex);
        anId = aCheckpoint->mId;
        // mLevelNum counts from 1, the manager's list from 0.
        mLevelNum = anIndex + 1;
        aCheckpointNumber = aCheckpoint->mNumInZone;
      }
    }
    if (aVars != nullptr) aVars->mLevelLosses = aVars->mBarFullCount = 0;
  } else if (mLevel != nullptr && mLevel->mZone == 1 && mLevel->mNumInZone <= 5 && mNumLives <= 0) {
    // A game over early in the first zone starts the adventure again.
    if (aVars != nullptr) {
      ++aVars->mDifficultyTierStep;
      aVars->mDifficultyTier = aVars->mDifficultyTierStep;
    }
    mNumLives = 3;
    anId = "jungle1";
    mLevelNum = 1;
    fromScratch = true;
  }

  // Compared again because anId may have changed above. The same level keeps its frog and its
  // picture through Reset; another level gets a new Gun and has the old picture released. A
  // checkpoint start counts as another level, just as it does in StartLevel.
  const bool isSameLevel =
      !fromCheckpoint && mLevel != nullptr && BorlLib::StrEquals(mLevel->mId, anId, true);
  Reset(true, isSameLevel, false, !isSameLevel);
  if (mGun != nullptr) mGun->LevelReset();

  const int aStep = aMgr != nullptr ? aMgr->mPointsForExtraLife : 0;
  if (fromCheckpoint) {
    const CheckpointScores* aScores = ZoneCheckpoints(aVars, mLevel != nullptr ? mLevel->mZone : 0);
    // Set after Reset, which has just taken the lost game's score as the level's starting score;
    // both are replaced here.
    mScore = aScores != nullptr ? aScores->mScores[CheckpointSlot(aCheckpointNumber)] : 0;
    mLevelBeginScore = mScore;
    if (mRollerScore != nullptr) mRollerScore->ForceScore(mScore);
    // A step of 0 or below gives no life by points.
    mPointsToNextLife = aStep > 0 ? (mScore / aStep + 1) * aStep - mScore : 0;
  } else if (fromScratch) {
    mScore = 0;
    if (aVars != nullptr) aVars->mScore = 0;
    mLevelBeginScore = 0;
    if (mRollerScore != nullptr) mRollerScore->ForceScore(0);
    mPointsToNextLife = aStep > 0 ? aStep : 0;
  }

  const bool aStarted = StartLevel(anId, false, fromCheckpoint, false, theLevel);
  // StartLevel has cleared this flag, so it is set afterwards. It keeps
  // IsAboutToDoCheckpointEffect from announcing the effect again when the restarted level is
  // number 6.
  mCheckpointShown = true;
  if (mLevel != nullptr && mLevel->mBoss != nullptr) mLevel->mBoss->mAlpha = 0.0f;
  // Makes up for the gun placement that StartLevel left out.
  UpdateGunPos(true, -1, -1);
  MakeCachedBackground();
  mRestarting = false;
  return aStarted;
}

// Begins a new adventure at the given zone. Unlike a checkpoint restart it wipes that zone's
// checkpoint scores, takes back the completed flag of the current difficulty and sets score,
// losses and tiers to their starting values.
bool Board::RestartFromZone(int theZone) {
  AdvModeVars* aVars = AdvVarsOf(this);
  if (CheckpointScores* aScores = ZoneCheckpoints(aVars, theZone)) {
    for (int32_t& aScore : aScores->mScores) aScore = 0;
  }
  if (mApp != nullptr && mApp->mProfile != nullptr) {
    if (IsHardAdventureMode())
      mApp->mProfile->mHeroicCompleted = false;
    else
      mApp->mProfile->mAdvCompleted = false;
  }
  gNeedsGauntletHSSound = true;

  // These flags keep the frog, reset it through LevelReset and leave mLevelNum alone. The old
  // picture is released now, while the old level is still there to name it.
  Reset(false, true, true, true);
  mNumLives = 3;
  mScore = 0;
  if (aVars != nullptr) {
    aVars->mScore = aVars->mLevelLosses = aVars->mBarFullCount = 0;
    aVars->mDifficultyTierStep = aVars->mDifficultyTier = -1;
  }

  LevelMgr* aMgr = LevelMgrOf(this);
  const int aStep = aMgr != nullptr ? aMgr->mPointsForExtraLife : 0;
  mPointsToNextLife = aStep > 0 ? aStep : 0;
  mLevelBeginScore = mScore;
  if (mRollerScore != nullptr) mRollerScore->ForceScore(mScore);

  const bool aStarted =
      aMgr != nullptr && StartLevel(aMgr->GetZoneStartId(theZone), false, false, true, nullptr);
  // Taken from the level actually on the board, so the number is right even if the start failed
  // and the old level stayed.
  if (mLevel != nullptr) mLevelNum = mLevel->mIndex + 1;

  UpdateGunPos(true, -1, -1);
  MakeCachedBackground();
  if (mGun != nullptr) {
    mGun->DeleteBullet();
    mGun->DeleteBullet();
  }
  mRollingSoundOn = false;
  return aStarted;
}

// Moves on after a finished level. A theIndex other than -1 names the level, counted from 1;
// failing that a pending id is used, and failing that the next level in the list.
// statsAlreadyAdded keeps the level's figures from being added to the game's twice.
void Board::ContinueToNextLevel(int theIndex, bool statsAlreadyAdded) {
  if (!statsAlreadyAdded) {
    ResetInARowBonus();
    // Has to be worked out before the counters are cleared below: a state count of 5000 with play
    // begun at 300 gives 4700.
    mLevelStats.mTimePlayed = mStateCount - mPlayStartCount;
    mGameStats.Add(mLevelStats);
  }

  DoAccuracy(false);
  if (mLevel != nullptr) {
    for (int i = 0; i < mLevel->mNumCurves; ++i)
      if (mLevel->mCurveMgr[i] != nullptr) mLevel->mCurveMgr[i]->DeleteBalls();
  }
  DeleteBullets();
  if (mGun != nullptr) {
    mGun->EmptyBullets(true);
    mGun->ClearBubbles();
  }

  mStateCount = 0;
  mTreasureMultiplier = 1;
  mScoreMultiplier = 1;
  // With the frog kept, Reset does not count mLevelNum on, which is why the start below asks for
  // mLevelNum + 1. The picture stays loaded so that StartLevel can choose between replacing and
  // keeping it.
  Reset(false, true, false, false);
  mShowMapAfterStats = false;

  if (theIndex != -1) {
    StartLevel(theIndex, mLoading, false, false);
  } else if (!mPendingLevelId.empty()) {
    StartLevel(mPendingLevelId, mLoading, false, false, nullptr);
  } else if (!StartLevel(mLevelNum + 1, mLoading, false, false)) {
    // After the last level the same level starts again.
    StartLevel(mLevelNum, mLoading, false, false);
  }

  // mLevel is the new level by now, so this stores the score the player arrives with, the one
  // RestartLevel later gives back.
  if (mLevel != nullptr && IsCheckpointLevel() && !mGauntletMode && !IronFrogMode()) {
    if (CheckpointScores* aScores = ZoneCheckpoints(AdvVarsOf(this), mLevel->mZone))
      aScores->mScores[CheckpointSlot(mLevel->mNumInZone)] = mScore;
  }

  // Ordinary levels cycle through tunes 0 to kBossTuneNum - 1. The remainder keeps the boss tune
  // out of that cycle.
  if (mLevel != nullptr && mLevel->mBoss != nullptr)
    gTuneNum = kBossTuneNum;
  else
    gTuneNum = (gTuneNum + 1) % kBossTuneNum;
  if (mApp != nullptr) mApp->PlaySong(kLevelSongs[gTuneNum], 0.005f);

  if (mApp != nullptr && mApp->mProfile != nullptr)
    SaveGame(mApp->mProfile->GetSaveGameName(IsHardAdventureMode()), nullptr);
  UpdateGunPos(true, -1, -1);
}

void Board::SetupTunnels(Level* theLevel) {
  if (theLevel == nullptr) return;
  ResourceManager* aResources = mApp != nullptr ? mApp->mResourceManager : nullptr;
  for (const TunnelData& aData : theLevel->mTunnels) {
    // The priority picks the layer, so an entry outside the array of layers is skipped.
    if (aData.mPriority < 0 || aData.mPriority >= int32_t(std::size(mTunnels))) continue;
    mTunnels[aData.mPriority].emplace_back();
    Tunnel& aTunnel = mTunnels[aData.mPriority].back();
    // A tunnel has either an image file of its own or a resource id. mResId stays empty for a
    // file, and EraseTunnels goes by that to tell an image the board must delete from one the
    // resource manager holds.
    if (!aData.mImage.empty()) {
      if (mApp != nullptr)
        aTunnel.mImage = mApp->GetImage(
            mApp->GetResImagesDir() + "levels/" + theLevel->mId + "/" + aData.mImage, true, true);
      aTunnel.mX = aData.mX;
      aTunnel.mY = aData.mY;
    } else {
      aTunnel.mImage = LoadImageById(aResources, GetIdByStringId(aData.mResId.c_str()));
      aTunnel.mResId = aData.mResId;
      if (aResources != nullptr) {
        // The volcano boss's fourth part stands where its third does.
        std::string anOffsetName = aData.mResId;
        const size_t aPart = anOffsetName.find("BOSS6PART4");
        // The part digit follows the nine characters of "BOSS6PART", so BOSS6PART4 becomes
        // BOSS6PART3. Only the name used for the offset changes; the image keeps its own id.
        if (aPart != std::string::npos) anOffsetName[aPart + 9] = '3';
        const Point& anOffset = aResources->GetImageOffset(anOffsetName);
        aTunnel.mX = anOffset.mX;
        aTunnel.mY = anOffset.mY;
      }
    }
    aTunnel.mAboveShadows = aData.mAboveShadows;
  }
}

void Board::EraseTunnels() {
  ResourceManager* aResources = mApp != nullptr ? mApp->mResourceManager : nullptr;
  for (std::list<Tunnel>& aLayer : mTunnels) {
    for (Tunnel& aTunnel : aLayer) {
      if (!aTunnel.mResId.empty()) {
        if (aResources != nullptr) aResources->DeleteImage(aTunnel.mResId);
      } else {
        delete aTunnel.mImage;
      }
      aTunnel.mImage = nullptr;
    }
    aLayer.clear();
  }
}

void Board::LoadLevelBkg(Level* theLevel, bool previousIsResource, const std::string& thePreviousName) {
  ResourceManager* aResources = mApp != nullptr ? mApp->mResourceManager : nullptr;
  // The flag and name tell how the old picture was loaded, which may differ from the way the new
  // one is. With no new level the function stops after this release.
  if (mLevelBkg != nullptr) ReleaseLevelBkg(previousIsResource, thePreviousName);
  if (theLevel == nullptr) return;
  if (theLevel->mPsd)
    mLevelBkg = LoadImageById(aResources, GetIdByStringId(LevelBkgResName(theLevel).c_str()));
  else if (mApp != nullptr)
    mLevelBkg = mApp->GetImage(theLevel->mBackground, true, true);
}

void Board::SetupLevelText() {
  for (int i = 0; i < 2; ++i) {
    // Done before the early returns, so a boss level or another mode without these texts does not
    // keep the last level's. It also has to precede the fresh FwooshImage assignments below, which
    // would lose the pointers.
    delete mFwooshImages[i].mImage;
    mFwooshImages[i].mImage = nullptr;
  }
  if (mLevel == nullptr || mLevel->mBoss != nullptr || IronFrogMode() || mGauntletMode ||
      mLevel->mNumInZone == kBossNumber)
    return;
  Font* aSmall = FONT_SHAG_25;
  Font* aLarge = FONT_SHAG_55;
  if (aSmall == nullptr || aLarge == nullptr || mApp == nullptr) return;

  BorlLib::FwooshImage& aNumber = mFwooshImages[0];
  aNumber = BorlLib::FwooshImage();
  aNumber.mHoldTime = 200;
  const FaynString aNumberText =
      StrFormat(LocalizedFormat(5, L"level  %d").c_str(), int(AbsoluteLevel(mLevel)));
  aNumber.mImage = MakeTextImage(aSmall, aNumberText, 20, mApp->DownScaleNum(20),
                                 aSmall->GetAscent() + mApp->DownScaleNum(-5));

  BorlLib::FwooshImage& aName = mFwooshImages[1];
  aName = BorlLib::FwooshImage();
  aName.mHoldTime = 200;
  aName.mImage = MakeTextImage(aLarge, mLevel->mDisplayName, 15, mApp->DownScaleNum(50),
                               aLarge->GetAscent() + mApp->DownScaleNum(25));
  aName.mX = float(mWidth / 2);
  aName.mY = float(mHeight - mApp->DownScaleNum(15) - aLarge->GetHeight() / 2);

  aNumber.mX = float(mWidth / 2);
  // Places the number above the name. Without scaling, on a board 600 high with font heights of 60
  // and 30, the name gets 600 - 15 - 30 = 555 and the number 600 - 30 - 40 - 15 - 20 = 495.
  aNumber.mY =
      float(mHeight - aLarge->GetHeight() / 2 - mApp->DownScaleNum(40) - aSmall->GetHeight() / 2 - 20);
}

bool Board::IsCheckpointLevel() const {
  if (mLevel == nullptr) return false;
  const int aNumber = mLevel->mNumInZone;
  // In zone 1 the checkpoints are level 6 and the boss; later zones add their first level.
  return (aNumber == 1 && mLevel->mZone > 1) || aNumber == kBossNumber || aNumber == 6;
}

bool Board::ShouldShowCheckpointPostcard() const { return mLevel != nullptr && mLevel->mNumInZone == 6; }

int Board::GetCheckpointScore() const {
  if (mLevel == nullptr) return 0;
  const CheckpointScores* aScores = ZoneCheckpoints(AdvVarsOf(this), mLevel->mZone);
  if (aScores == nullptr) return 0;
  // Level 4 reads the score stored at the zone's first level, level 6 the one stored at level 6.
  return aScores->mScores[mLevel->mNumInZone <= 5 ? 0 : 1];
}

Level* Board::GetCheckpointLevel() const {
  LevelMgr* aMgr = LevelMgrOf(this);
  if (mLevel == nullptr) return nullptr;
  const int anIndex = CheckpointIndex(mLevel, aMgr);
  // An index of 0 or more implies a manager, so aMgr needs no test of its own.
  return anIndex < 0 ? nullptr : aMgr->GetLevelByIndex(anIndex);
}

bool Board::IsAboutToDoCheckpointEffect() const {
  if (mCheckpoint != nullptr) return true;
  // Covers the stretch before the widget exists: the frog still smokes on level 6 and the
  // checkpoint has not been shown.
  return mGun != nullptr && mGun->HasSmokeParticles() && !mCheckpointShown && mLevel != nullptr &&
         mLevel->mNumInZone == 6 && !mGauntletMode && !IronFrogMode();
}

void Board::DoCheckpointEffect(bool gameOver) {
  if (mApp != nullptr) mApp->PlaySample(SOUND_POSTCARDWHOOSH, 5);
  if (gameOver) {
    const int aScore = GetCheckpointScore();
    mCheckpoint = new Checkpoint(mLevel, aScore, true);
    if (AdvModeVars* aVars = AdvVarsOf(this)) {
      // The game continues from the checkpoint level: its number in its zone.
      const Level* aCheckpoint = GetCheckpointLevel();
      if (aCheckpoint == nullptr) aCheckpoint = mLevel;
      aVars->mScore = aScore;
      if (aCheckpoint != nullptr)
        aVars->mLevel = int32_t(AbsoluteLevel(aCheckpoint) - int64_t(aVars->mZone) * 10 + 10);
    }
  } else {
    mCheckpoint = new Checkpoint(mLevel, mScore, false);
  }
  const int aWidth = mApp != nullptr ? mApp->mWidth : mWidth;
  const int aHeight = mApp != nullptr ? mApp->mHeight : mHeight;
  const int aLeft = mApp != nullptr ? mApp->ScaleNum(-80) : -80;
  const int aMargin = mApp != nullptr ? mApp->ScaleNum(160) : 160;
  // The widget reaches 80 scaled units past both sides of the screen: it starts at -80 and is 160
  // wider. From its creation on, ShouldBlockInput holds the player's input.
  mCheckpoint->Resize(aLeft, 0, aWidth + aMargin, aHeight);
  AddWidget(mCheckpoint);
  if (mApp != nullptr) mApp->SetCursorImage(0, IMAGE_CURSOR_POINTER);
}

}  // namespace Fayn
