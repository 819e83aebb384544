// The boss's share of a saved game. Loading always goes into a boss just copied from its definition and
// started, so its walls, tikis, death-text lines and hit explosion exist; the saved values go over them.
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossSyncChecks.h"
#include "Corvane/Effects/HulaDancer.h"
#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"

namespace Fayn {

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
  SyncBossInts(theSync, {&mDeaths, &mDelay, &mCondition, &mMinTime, &mTimer}, "Bad saved taunt");
}

void Boss::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  theSync.SyncBool(mNormalPassUnder);
  SyncBossFloats(theSync, {&mX, &mY, &mMaxHP, &mHP});
  SyncBossInt(theSync, mHulaSpawnDelay);
  SyncBossFloats(theSync, {&mHPDecPerHit, &mHPDecPerProxBomb});
  theSync.SyncBool(mIntroSoundPending);
  theSync.SyncBool(mBerserkDrawing);
  // The size spreads the death explosions (a modulus of it).
  SyncInRange(theSync, mWidth, 2, 4096, "Bad saved boss size");
  SyncInRange(theSync, mHeight, 2, 4096, "Bad saved boss size");
  SyncBossCount(theSync, mUpdateCount);
  theSync.SyncBool(mBallInRange);
  theSync.SyncBool(mHitEffectPlaying);
  if (isReading) {
    DeserializePIEffect(mHitExplosion.get(), theSync);
    SetFXNumScale(mHitExplosion.get(), ParticleCountScale());
  } else {
    SerializePIEffect(mHitExplosion.get(), theSync);
  }
  theSync.SyncBool(mCompactPending);
  SyncBossInts(theSync, {&mStunTimer, &mTikiHealthDamage, &mTikiHealthRespawn});
  SyncBossFloats(theSync, {&mDeathVX, &mDeathVY, &mDeathX, &mDeathY});
  SyncBossInts(theSync, {&mIntroCountdown, &mDeathCounter});
  theSync.SyncBool(mDying);
  SyncBossInts(theSync, {&mWallDownTime, &mWallDownTimer, &mImpatientTimer, &mCurHulaEntry.mBerserk});
  SyncBossFloats(theSync, {&mCurHulaEntry.mVX, &mCurHulaEntry.mProjVY});
  SyncBossInts(theSync, {&mCurHulaEntry.mSpawn, &mCurHulaEntry.mSpawnY, &mCurHulaEntry.mProjChance});
  SyncInRange(theSync, mCurHulaEntry.mEffect, kHulaNone, kHulaSlow, "Bad saved hula wave");
  SyncBossInts(theSync, {&mCurHulaEntry.mEffectDuration, &mCurHulaEntry.mProjRange, &mCurHulaEntry.mAmnesty});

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
      float anAlpha = 0;
      SyncBossFloat(theSync, anAlpha);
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
    SyncInRange(theSync, aWall.mAlpha, 0, 255, "Bad saved boss wall");
    SyncInRange(theSync, aWall.mState, -1, 1, "Bad saved boss wall");
  }
  for (Tiki& aTiki : mTikis) {
    SyncInRange(theSync, aTiki.mAlphaDir, -1, 1, "Bad saved tiki");
    SyncBossFloats(theSync, {&aTiki.mX, &aTiki.mY}, "Bad saved tiki");
    theSync.SyncBool(aTiki.mHit);
    SyncInRange(theSync, aTiki.mAlpha, 0, 255, "Bad saved tiki");
  }
  // The cels index the hearts' art: a save's are kept within what any art could have.
  for (int32_t& aCel : mHearts) SyncInRange(theSync, aCel, 0, 255, "Bad saved boss heart");
}

}  // namespace Fayn
