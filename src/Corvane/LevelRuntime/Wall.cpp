// A wall's own run: its life and respawn timers, its movement, its drawing and its saved form.
#include "Corvane/LevelRuntime/Wall.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Chains/SavedCounts.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <string>

namespace Fayn {

void Wall::Update() {
  if (mLifeTimer > 0) {
    if (--mLifeTimer == 0) {
      mAlive = 0;
      mRespawnTimer = BorlLib::IntRange(mMinRespawnTime, mMaxRespawnTime);
      return;
    }
  } else if (mRespawnTimer > 0) {
    if (--mRespawnTimer == 0) {
      mAlive = 1;
      mLifeTimer = BorlLib::IntRange(mMinLifeTime, mMaxLifeTime);
    }
  }
  // A vanished wall waiting to return keeps moving; one that waits for nothing stays put.
  if (mAlive != 0 || mRespawnTimer > 0) {
    ++mUpdateCount;
    if (mVX != 0) mX += mVX;
    if (mVY != 0) mY += mVY;
  }
}

void Wall::Draw(Graphics* g) const {
  if (mStrength == 0 || mAlive == 0) return;
  auto aScaled = [](float theValue) {
    return BorlLib::TruncToInt(gApp != nullptr ? gApp->ScaleNum(theValue) : theValue);
  };
  g->SetColor(mColor);
  g->WinFillRect(aScaled(mX), aScaled(mY), aScaled(mWidth), aScaled(mHeight));
}

namespace {

[[noreturn]] void Fail(const char* theWhat) {
  throw DataReaderException(std::string("Wall: bad ") + theWhat);
}

}  // namespace

void Wall::SyncState(DataSync& theSync) {
  theSync.SyncFloat(mX);
  theSync.SyncFloat(mY);
  theSync.SyncFloat(mWidth);
  theSync.SyncFloat(mHeight);
  theSync.SyncLong(mStrength);
  theSync.SyncLong(mMaxStrength);
  theSync.SyncLong(mMinRespawnTime);
  theSync.SyncLong(mMaxRespawnTime);
  theSync.SyncLong(mRespawnTimer);
  theSync.SyncLong(mMinLifeTime);
  theSync.SyncLong(mMaxLifeTime);
  theSync.SyncLong(mLifeTimer);
  theSync.SyncLong(mWallId);
  theSync.SyncLong(mColor.mRed);
  theSync.SyncLong(mColor.mGreen);
  theSync.SyncLong(mColor.mBlue);
  theSync.SyncLong(mColor.mAlpha);
  theSync.SyncLong(mUpdateCount);
  theSync.SyncLong(mReserved1);
  theSync.SyncLong(mReserved2);
  theSync.SyncLong(mReserved3);
  theSync.SyncLong(mReserved4);
  theSync.SyncLong(mReserved5);
  theSync.SyncLong(mAlive);
  theSync.SyncFloat(mVX);
  theSync.SyncFloat(mVY);
  theSync.SyncLong(mSpacingSq);
  if (theSync.GetReader() == nullptr) return;
  // Positions and steps are truncated when drawn and tested; the update count is stepped every update.
  for (float aValue : {mX, mY, mWidth, mHeight, mVX, mVY}) {
    if (!SavedFloatFits(aValue)) Fail("position, size or step");
  }
  for (int32_t aChannel : {mColor.mRed, mColor.mGreen, mColor.mBlue, mColor.mAlpha}) {
    if (aChannel < 0 || aChannel > 255) Fail("colour");
  }
  if (mUpdateCount < 0 || mUpdateCount > kMaxSavedCounter) Fail("update count");
}

}  // namespace Fayn
