#include "Corvane/Board/GameStats.h"

#include "OmbLib/DataSync.h"

namespace Fayn {

void GameStats::Add(const GameStats& theOther) {
  mTimePlayed += theOther.mTimePlayed;
  mNumBallsCleared += theOther.mNumBallsCleared;
  mNumCoins += theOther.mNumCoins;
  mNumGaps += theOther.mNumGaps;
  mNumCombos += theOther.mNumCombos;
  // Equal best combos keep the better score; an equal run keeps the one counted first.
  if (theOther.mMaxCombo > mMaxCombo ||
      (theOther.mMaxCombo == mMaxCombo && theOther.mMaxComboScore > mMaxComboScore)) {
    mMaxCombo = theOther.mMaxCombo;
    mMaxComboScore = theOther.mMaxComboScore;
  }
  if (theOther.mMaxInARow > mMaxInARow) {
    mMaxInARow = theOther.mMaxInARow;
    mMaxInARowScore = theOther.mMaxInARowScore;
  }
}

void GameStats::SyncState(DataSync& theSync) {
  if (theSync.GetReader() == nullptr) {
    SyncFields(theSync);
    return;
  }
  // Read aside, so a record cut short leaves these counts as they were.
  GameStats aLoaded;
  aLoaded.SyncFields(theSync);
  *this = aLoaded;
}

void GameStats::SyncFields(DataSync& theSync) {
  // The saved order puts the danger time tenth.
  theSync.SyncLong(mTimePlayed);
  theSync.SyncLong(mNumBallsCleared);
  theSync.SyncLong(mNumCoins);
  theSync.SyncLong(mNumGaps);
  theSync.SyncLong(mNumCombos);
  theSync.SyncLong(mMaxCombo);
  theSync.SyncLong(mMaxComboScore);
  theSync.SyncLong(mMaxInARow);
  theSync.SyncLong(mMaxInARowScore);
  theSync.SyncLong(mDangerTime);
  theSync.SyncLong(mNumShotsFired);
  theSync.SyncLong(mNumMissedShots);
}

}  // namespace Fayn
