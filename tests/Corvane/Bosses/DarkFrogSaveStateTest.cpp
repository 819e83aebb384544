// The dark frog inside a saved game: a throw with one ball flying and one bursting on the frog comes back
// with fresh pool effects holding the saved particles, from the pool the saved renderer flag names; short,
// oversized and pool-exhausting records are refused or read into nothing.
#include "DarkFrogFixture.h"

#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataReaderException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Fayn::BossDarkFrog;

// The live particles of the effect's single emitter.
int Particles(Fayn::PIEffect& theEffect) {
  return Fayn::PIEffect::CountParticles(
      theEffect.mLayerVector[0].mEmitterInstanceVector[0].mParticleGroup.mHead);
}

class DarkFrogSaveStateTest : public DarkFrogTest {
 protected:
  // Mid-throw: ball 1 burst on the frog, ball 2 thrown and flying, ball 3 waiting for its throw.
  BossDarkFrog& MidFight() {
    BossDarkFrog& aFrog = StartDarkFrog();
    Queue(aFrog, 1, 0);
    for (int i = 0; i < 30 && aFrog.mBullets.size() == 1; ++i) aFrog.Update(1);
    LevelFrog().SetPos(60, 500);
    Queue(aFrog, 2, 0, 0.5f);
    Queue(aFrog, 3, 0, 0.5f);
    for (int i = 0; i < 100 && (aFrog.mBulletFX.size() < 2 || aFrog.mThrowState == 0); ++i) aFrog.Update(1);
    Run(aFrog, 20);
    aFrog.mBlinkFrame = 1;
    aFrog.mBlinkClosing = false;
    aFrog.mGlowAlpha = 70;
    aFrog.mBodyAlpha = 200;
    return aFrog;
  }
  // The record's bytes up to the renderer flag: the same boss saved without its balls.
  size_t FlagOffset(BossDarkFrog& theFrog) {
    std::vector<Fayn::DarkFrogBulletFX> aRecords;
    aRecords.swap(theFrog.mBulletFX);
    const size_t anOffset = Save(theFrog).size() - 5;
    aRecords.swap(theFrog.mBulletFX);
    return anOffset;
  }
};

TEST_F(DarkFrogSaveStateTest, AThrowWithBallsOutComesBackWithItsEffects) {
  BossDarkFrog& aFrog = MidFight();
  ASSERT_EQ(aFrog.mBulletFX.size(), 2u);
  ASSERT_TRUE(aFrog.mBulletFX[0].mExploding);
  const std::vector<uint8_t> aBytes = Save(aFrog);
  WriteSeed("darkfrog-fight", aBytes);
  const size_t aFlag = FlagOffset(aFrog);
  ASSERT_EQ(aBytes[aFlag], 1) << "saved 3D";
  const std::vector<Fayn::DarkFrogBulletFX> aSaved = aFrog.mBulletFX;
  std::vector<int> aParticles;
  for (const auto& r : aSaved) aParticles.push_back(Particles(*(r.mExploding ? r.mExplosionFX : r.mBallFX)));
  const int aState = aFrog.mThrowState;
  const float aTongue = aFrog.mTongueOffset;

  for (const bool is3D : {true, false}) {
    std::vector<uint8_t> aCopy = aBytes;
    aCopy[aFlag] = is3D ? 1 : 0;
    BossDarkFrog& aBack = dynamic_cast<BossDarkFrog&>(LoadInto(StartDarkFrog(), aCopy));
    EXPECT_EQ(aBack.mThrowState, aState);
    EXPECT_FLOAT_EQ(aBack.mTongueOffset, aTongue);
    EXPECT_EQ(aBack.mBlinkFrame, 1);
    EXPECT_FALSE(aBack.mBlinkClosing);
    EXPECT_FLOAT_EQ(aBack.mGlowAlpha, 70);
    EXPECT_FLOAT_EQ(aBack.mBodyAlpha, 200);
    ASSERT_EQ(aBack.mBulletFX.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const Fayn::DarkFrogBulletFX& r = aBack.mBulletFX[i];
      EXPECT_EQ(r.mBulletId, aSaved[i].mBulletId);
      EXPECT_EQ(r.mExploding, aSaved[i].mExploding);
      EXPECT_FLOAT_EQ(r.mX, aSaved[i].mX);
      EXPECT_FLOAT_EQ(r.mY, aSaved[i].mY);
      EXPECT_FLOAT_EQ(r.mAngle, aSaved[i].mAngle);
      // Lent afresh from the pool the flag names, in pool order.
      EXPECT_EQ(r.mBallFX, is3D ? aBack.mFXCache[i].mBallFX3D : aBack.mFXCache[i].mBallFX2D) << i;
      Fayn::PIEffect* anEffect = r.mExploding ? r.mExplosionFX : r.mBallFX;
      ASSERT_NE(anEffect, nullptr);
      EXPECT_EQ(Particles(*anEffect), aParticles[i]) << i;
    }
    EXPECT_EQ(aBack.mBulletFX[0].mExplosionFX,
              is3D ? aBack.mFXCache[0].mExplosionFX3D : aBack.mFXCache[0].mExplosionFX2D);
    // A second load gives the first load's effects back before taking its own.
    LoadInto(aBack, aCopy);
    int aLent = 0;
    for (const Fayn::FXCache& anEntry : aBack.mFXCache) aLent += anEntry.mBallInUse ? 1 : 0;
    EXPECT_EQ(aLent, 2);
  }
}

TEST_F(DarkFrogSaveStateTest, DamagedRecordsAreRefusedAndAnEmptyPoolReadsIntoNothing) {
  BossDarkFrog& aFrog = MidFight();
  const std::vector<uint8_t> aBytes = Save(aFrog);
  const size_t aFlag = FlagOffset(aFrog);
  BossDarkFrog& aBack = StartDarkFrog();
  // Cut anywhere in the dark frog's own part.
  const size_t aStep = std::max<size_t>(1, (aBytes.size() - aFlag) / 200);
  for (size_t aLength = aFlag - 29; aLength < aBytes.size(); aLength += aStep) {
    const std::vector<uint8_t> aCut(aBytes.begin(), aBytes.begin() + std::ptrdiff_t(aLength));
    EXPECT_THROW(LoadInto(aBack, aCut), Fayn::DataReaderException) << aLength;
  }
  // A count of 100001 records is refused before anything is read.
  std::vector<uint8_t> aHuge(aBytes.begin(), aBytes.begin() + std::ptrdiff_t(aFlag + 1));
  for (const uint8_t aByte : {0xA1, 0x86, 0x01, 0x00}) aHuge.push_back(aByte);
  aHuge.resize(aHuge.size() + 200000, 0);
  EXPECT_THROW(LoadInto(aBack, aHuge), Fayn::DataReaderException);
  WriteSeed("darkfrog-huge-count",
            std::vector<uint8_t>(aHuge.begin(), aHuge.begin() + 64 + std::ptrdiff_t(aFlag)));
  // Every trail and explosion already lent: the records read their effects' states into nothing and the
  // rest of the record still reads.
  BossDarkFrog& aFull = StartDarkFrog();
  for (int i = 0; i < BossDarkFrog::kPoolSize; ++i) {
    aFull.GetFreeBallEffect(true);
    aFull.GetFreeBallExplosion(true);
  }
  LoadInto(aFull, aBytes);
  ASSERT_EQ(aFull.mBulletFX.size(), 2u);
  EXPECT_EQ(aFull.mBulletFX[1].mBulletId, 2);
  for (const Fayn::DarkFrogBulletFX& r : aFull.mBulletFX) {
    EXPECT_EQ(r.mBallFX, nullptr);
    EXPECT_EQ(r.mExplosionFX, nullptr);
  }
  aFull.Update(1);
}

}  // namespace
