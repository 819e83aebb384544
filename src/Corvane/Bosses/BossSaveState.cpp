// The boss's share of a saved game. Loading always goes into a boss just copied from its definition and
// started, so its walls, tikis, death-text lines and hit explosion exist; the saved values go over them.
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Effects/HulaDancer.h"
#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"

#include <cmath>

namespace Fayn {

namespace {

void RequireFinite(float theValue) {
  if (!std::isfinite(theValue)) throw DataReaderException("Bad saved boss position");
}

}  // namespace

// A count of saved items that each take at least one byte: never more than the bytes left.
int Boss::ReadSavedCount(DataSync& theSync) {
  const int aCount = DataSync_ReadCount(theSync, true);
  if (uint64_t(aCount) > theSync.GetReader()->GetBytesLeft()) throw DataReaderException("Bad saved count");
  return aCount;
}

void Boss::WriteSavedCount(DataSync& theSync, size_t theCount) {
  theSync.GetWriter()->WriteLong(uint32_t(theCount));
}

void TauntText::SyncState(DataSync& theSync) {
  std::string aText = WStringToUTF8String(mText);
  theSync.SyncString(aText);
  if (theSync.GetReader() != nullptr) mText = UTF8StringToWString(aText);
  theSync.SyncLong(mDeaths);
  theSync.SyncLong(mDelay);
  theSync.SyncLong(mCondition);
  theSync.SyncLong(mMinTime);
  theSync.SyncLong(mTimer);
}

void Boss::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  theSync.SyncBool(mNormalPassUnder);
  theSync.SyncFloat(mX);
  theSync.SyncFloat(mY);
  theSync.SyncFloat(mMaxHP);
  theSync.SyncFloat(mHP);
  theSync.SyncLong(mHulaSpawnDelay);
  theSync.SyncFloat(mHPDecPerHit);
  theSync.SyncFloat(mHPDecPerProxBomb);
  theSync.SyncBool(mIntroSoundPending);
  theSync.SyncBool(mBerserkDrawing);
  theSync.SyncLong(mWidth);
  theSync.SyncLong(mHeight);
  // The size spreads the death explosions (a modulus of it), and the position is drawn and moved.
  if (isReading) {
    if (mWidth < 2 || mWidth > 4096 || mHeight < 2 || mHeight > 4096)
      throw DataReaderException("Bad saved boss size");
    RequireFinite(mX);
    RequireFinite(mY);
  }
  theSync.SyncLong(mUpdateCount);
  theSync.SyncBool(mBallInRange);
  theSync.SyncBool(mHitEffectPlaying);
  if (isReading) {
    DeserializePIEffect(mHitExplosion.get(), theSync);
    SetFXNumScale(mHitExplosion.get(), ParticleCountScale());
  } else {
    SerializePIEffect(mHitExplosion.get(), theSync);
  }
  theSync.SyncBool(mCompactPending);
  theSync.SyncLong(mStunTimer);
  theSync.SyncLong(mTikiHealthDamage);
  theSync.SyncLong(mTikiHealthRespawn);
  theSync.SyncFloat(mDeathVX);
  theSync.SyncFloat(mDeathVY);
  theSync.SyncFloat(mDeathX);
  theSync.SyncFloat(mDeathY);
  if (isReading) {
    RequireFinite(mDeathVX);
    RequireFinite(mDeathVY);
    RequireFinite(mDeathX);
    RequireFinite(mDeathY);
  }
  theSync.SyncLong(mIntroCountdown);
  theSync.SyncLong(mDeathCounter);
  theSync.SyncBool(mDying);
  theSync.SyncLong(mWallDownTime);
  theSync.SyncLong(mWallDownTimer);
  theSync.SyncLong(mImpatientTimer);
  theSync.SyncLong(mCurHulaEntry.mBerserk);
  theSync.SyncFloat(mCurHulaEntry.mVX);
  theSync.SyncFloat(mCurHulaEntry.mProjVY);
  theSync.SyncLong(mCurHulaEntry.mSpawn);
  theSync.SyncLong(mCurHulaEntry.mSpawnY);
  theSync.SyncLong(mCurHulaEntry.mProjChance);
  theSync.SyncLong(mCurHulaEntry.mEffect);
  theSync.SyncLong(mCurHulaEntry.mEffectDuration);
  theSync.SyncLong(mCurHulaEntry.mProjRange);
  theSync.SyncLong(mCurHulaEntry.mAmnesty);

  if (isReading) {
    mActiveTaunts.clear();
    const int aCount = ReadSavedCount(theSync);
    for (int i = 0; i < aCount; ++i) mActiveTaunts.emplace_back().SyncState(theSync);
  } else {
    WriteSavedCount(theSync, mActiveTaunts.size());
    for (TauntText& aTaunt : mActiveTaunts) aTaunt.SyncState(theSync);
  }

  if (isReading) {
    const int aCount = ReadSavedCount(theSync);
    for (int i = 0; i < aCount; ++i) {
      mHulaDancers.push_back(new HulaDancer());
      mHulaDancers.back()->SyncState(theSync);
    }
  } else {
    WriteSavedCount(theSync, mHulaDancers.size());
    for (HulaDancer* aDancer : mHulaDancers) aDancer->SyncState(theSync);
  }

  // Every saved alpha is read; the lines this level has keep theirs.
  if (isReading) {
    const int aCount = ReadSavedCount(theSync);
    for (int i = 0; i < aCount; ++i) {
      const float anAlpha = theSync.GetReader()->ReadFloat();
      if (size_t(i) < mDeathText.size()) mDeathText[size_t(i)].mAlpha = anAlpha;
    }
  } else {
    WriteSavedCount(theSync, mDeathText.size());
    for (const BossText& aLine : mDeathText) theSync.GetWriter()->WriteFloat(aLine.mAlpha);
  }

  // An explosion that cannot be made is skipped; its saved state is read past all the same.
  if (isReading) {
    const int aCount = ReadSavedCount(theSync);
    for (int i = 0; i < aCount; ++i) {
      std::unique_ptr<PIEffect> anEffect(PIEFFECT_NONRESIZE_DEATH_EXPLOSION != nullptr
                                             ? PIEFFECT_NONRESIZE_DEATH_EXPLOSION->Duplicate()
                                             : nullptr);
      DeserializePIEffect(anEffect.get(), theSync);
      if (anEffect == nullptr) continue;
      SetFXNumScale(anEffect.get(), ParticleCountScale());
      mDeathExplosions.push_back(std::move(anEffect));
    }
  } else {
    WriteSavedCount(theSync, mDeathExplosions.size());
    for (const std::unique_ptr<PIEffect>& anEffect : mDeathExplosions)
      SerializePIEffect(anEffect.get(), theSync);
  }

  for (BossWall& aWall : mWalls) {
    theSync.SyncLong(aWall.mAlpha);
    theSync.SyncLong(aWall.mState);
  }
  for (Tiki& aTiki : mTikis) {
    theSync.SyncLong(aTiki.mAlphaDir);
    theSync.SyncFloat(aTiki.mX);
    theSync.SyncFloat(aTiki.mY);
    theSync.SyncBool(aTiki.mHit);
    theSync.SyncLong(aTiki.mAlpha);
  }
  for (int32_t& aCel : mHearts) theSync.SyncLong(aCel);
}

}  // namespace Fayn
