// A level's running state inside a saved game. One routine writes and reads; the order of the fields is
// part of the saved-game format, walls standing twice.
#include "Corvane/LevelRuntime/Level.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "OmbLib/DataSync.h"

namespace Fayn {

namespace {

void SyncWalls(DataSync& theSync, std::vector<Wall>& theWalls) {
  DataSync_SyncSTLVectorImplSimple(theSync, theWalls, DataSyncFunc_SyncClass<Wall>(), true);
}

}  // namespace

void Level::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;

  SyncWalls(theSync, mWalls);
  bool hasBoss = mBoss != nullptr;
  bool isSecondary = mBoss != nullptr && mBoss == mSecondaryBoss;
  theSync.SyncBool(hasBoss);
  theSync.SyncBool(isSecondary);
  // A file that names a boss this level lacks is not this level's.
  if (isReading && ((hasBoss && mBoss == nullptr) || (hasBoss && isSecondary && mSecondaryBoss == nullptr)))
    throw DataReaderException();
  theSync.SyncLong(mGunPosDelay);
  theSync.SyncBool(mShowBoss);
  if (hasBoss) {
    bool isSkipped = !isReading && mBoard != nullptr && mBoard->ShouldBypassFinalSequenceOnLoad();
    theSync.SyncBool(isSkipped);
    if (!isSkipped) {
      if (isReading && isSecondary) mBoss = mSecondaryBoss;
      mBoss->SyncState(theSync);
    }
  }
  theSync.SyncFloat(mCloakedBossScale);
  theSync.SyncLong(mFinalBossState);
  theSync.SyncLong(mFinalBossTimer);
  theSync.SyncFloat(mBlackoutAlpha);

  // Saved during the closing scene: resume at its end.
  if (isReading && mFinalBossState >= 9 && mFinalBossState <= 12) {
    mFinalBossState = 13;
    if (mBoard != nullptr) mBoard->mPlayHeld = false;
    mFinalBossTimer = 0;
    mCloakedBossScale = 0;
    mShowBoss = true;
  }

  if (isReading) {
    mTorches.clear();
    const int aCount = DataSync_ReadCount(theSync, true);
    for (int i = 0; i < aCount; ++i) mTorches.emplace_back().SyncState(theSync);
  } else {
    int32_t aCount = int32_t(mTorches.size());
    theSync.SyncLong(aCount);
    for (Torch& aTorch : mTorches) aTorch.SyncState(theSync);
  }

  if (isReading) {
    if (mFinalBossState != -1 && mFinalBossState <= 5) {
      // Saved during the opening scene: it starts over.
      InitFinalBossLevel();
    } else if (mFinalBossState == 6) {
      if (mBoard != nullptr) mBoard->mPlayHeld = false;
      mFinalBossIntro = false;
      mFinalBossIntroDone = true;
      mCloakedBossScale = 1;
      mTauntFade = 0;
    }
  }
  theSync.SyncBool(mFinalBossIntro);
  theSync.SyncBool(mFinalBossIntroDone);
  theSync.SyncFloat(mTauntFade);
  theSync.SyncLong(mFarthestBallPct);
  theSync.SyncLong(mCurGunPoint);
  // The frog's pad indexes the gun-point arrays.
  if (isReading &&
      (mCurGunPoint < 0 || mCurGunPoint >= kMaxGunPoints || mCurGunPoint >= std::max(mNumGunPoints, 1)))
    throw DataReaderException();
  theSync.SyncLong(mSpeedUpTimer);
  theSync.SyncBool(mVimuAchieved);
  theSync.SyncFloat(mBarFlashAlpha);
  theSync.SyncFloat(mGoldBallScale);
  theSync.SyncLong(mBarState);
  theSync.SyncFloat(mGoldBallOffset);
  theSync.SyncFloat(mSlider1X);
  theSync.SyncFloat(mSlider1VX);
  theSync.SyncFloat(mSlider2X);
  theSync.SyncFloat(mSlider2VX);
  theSync.SyncFloat(mSlider3X);
  theSync.SyncFloat(mSlider3VX);
  theSync.SyncLong(mBarValue);
  theSync.SyncLong(mBarTarget);
  SyncWalls(theSync, mWalls);
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->SyncState(theSync);
  }
}

}  // namespace Fayn
