// The stone head's and the volcano's parts of a saved game: a head saved mid-transformation comes back at
// the same point with its volcano placed and held, eye shots and steam come back as they were, a volcano
// saved during a burst comes back bursting, and damaged records are refused. Each record is also left as a
// seed of the boss-state fuzz target.
#include "FinalZoneBossFixture.h"

#include "Corvane/Board/Board.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataReaderException.h"

#include <gtest/gtest.h>

namespace {

using FinalZoneBossSaveStateTest = FinalZoneBossTest;

TEST_F(FinalZoneBossSaveStateTest, AHeadSavedWhileBreakingResumesThereWithItsVolcanoPlacedAndHeld) {
  Fayn::BossStoneHead& aHead = StartHead();
  aHead.mHPDecPerHit = 10;
  ASSERT_TRUE(HitAt(aHead, 55));
  Run(aHead, 330);
  aHead.mBreakComp->mUpdateCount = 120;
  LevelVolcano()->SetXY(333, 144);
  const std::vector<uint8_t> aBytes = Save(aHead);
  WriteSeed("stonehead-breaking", aBytes);
  const float aStretch = aHead.mStretch;
  const float aTextAlpha = aHead.mTextAlpha;
  const size_t aRocks = aHead.mRocks.size();

  Fayn::BossStoneHead& aLoaded = StartHead();
  ASSERT_FALSE(LevelVolcano()->mHeld);
  LoadInto(aLoaded, aBytes);
  EXPECT_TRUE(aLoaded.mTransforming);
  EXPECT_TRUE(aLoaded.mTextVisible);
  EXPECT_EQ(aLoaded.mDeathTimer, 0);
  EXPECT_EQ(aLoaded.mStretch, aStretch);
  EXPECT_EQ(aLoaded.mTextAlpha, aTextAlpha);
  EXPECT_EQ(aLoaded.mBreakComp->GetUpdateCount(), 120);
  EXPECT_EQ(aLoaded.mRocks.size(), aRocks);
  ASSERT_EQ(aLoaded.mVolcanoBoss, LevelVolcano());
  EXPECT_TRUE(aLoaded.mVolcanoBoss->mHeld);
  EXPECT_EQ(aLoaded.mVolcanoBoss->GetX(), 333);
  EXPECT_EQ(aLoaded.mVolcanoBoss->GetY(), 144);
  EXPECT_EQ(Save(aLoaded), aBytes);
}

TEST_F(FinalZoneBossSaveStateTest, EyeShotsAndSteamComeBackAsTheyWere) {
  Fayn::BossStoneHead& aHead = StartHead();
  for (int aSide : {-1, 1, 0}) {
    aHead.mBullets.push_back(aHead.CreateBossBullet());
    aHead.mBullets.back().mUserInt1 = aSide;
    Fayn::EyeBullet& anEye = *Fayn::BossStoneHead::EyeOf(aHead.mBullets.back());
    anEye.mOffsetX = aSide < 0 ? 49 : 89;
    anEye.mOffsetY = 55;
    anEye.mAlpha = 60;
    anEye.mSparksRestart = aSide > 0;
  }
  for (int aSel : {0, 1}) {
    Fayn::Steam& aPuff = aHead.mSteam.emplace_back();
    aPuff.mImageSel = aSel;
    aPuff.mScale = 0.5f;
  }
  aHead.mEyeCel = 2;
  aHead.mBlinking = true;
  const std::vector<uint8_t> aBytes = Save(aHead);
  WriteSeed("stonehead-eyeshots", aBytes);
  // Before the transformation the record ends with the single false flag.
  EXPECT_EQ(aBytes.back(), 0);

  Fayn::BossStoneHead& aLoaded = StartHead();
  LoadInto(aLoaded, aBytes);
  ASSERT_EQ(aLoaded.mBullets.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Fayn::EyeBullet* anEye = Fayn::BossStoneHead::EyeOf(aLoaded.mBullets[i]);
    ASSERT_NE(anEye, nullptr);
    EXPECT_EQ(anEye->mOffsetX, i == 0 ? 49 : 89);
    EXPECT_EQ(anEye->mAlpha, 60.0f);
    EXPECT_EQ(anEye->mSparksRestart, i == 1);
  }
  ASSERT_EQ(aLoaded.mSteam.size(), 2u);
  EXPECT_EQ(aLoaded.mSteam[0].mImage, Fayn::IMAGE_BOSS_STONEHEAD_FOG1);
  EXPECT_EQ(aLoaded.mSteam[1].mImage, Fayn::IMAGE_BOSS_STONEHEAD_FOG2);
  EXPECT_EQ(aLoaded.mEyeCel, 2);
  EXPECT_EQ(aLoaded.mVolcanoBoss, nullptr);
  EXPECT_EQ(Save(aLoaded), aBytes);
}

TEST_F(FinalZoneBossSaveStateTest, AVolcanoSavedDuringABurstComesBackBursting) {
  for (const char* aName : {"DEVIL PROJECTILE", "DEVIL EXPLOSION"}) {
    const std::string aPath = std::string("IMAGES/1200/PARTICLES/") + aName + "/" + aName + ".PPF";
    mGame->mPIEffects[aPath] = new Fayn::PIEffect();
  }
  const Fayn::PIEffect* anExplosionFile =
      mGame->mPIEffects["IMAGES/1200/PARTICLES/DEVIL EXPLOSION/DEVIL EXPLOSION.PPF"];
  Fayn::BossVolcano& v = StartVolcano();
  v.mBullets.push_back(v.CreateBossBullet());
  v.mBullets.push_back(v.CreateBossBullet());
  Fayn::BossVolcano::ReleaseEffect(v.mBullets[1]);
  v.mBullets[1].mUserPtr = mGame->GetPIEffect("Devil Explosion", true);
  v.mBullets[1].mUserInt1 = Fayn::BossVolcano::kExploding;
  v.mJawOffset = -3;
  v.mHitCel = 2;
  const std::vector<uint8_t> aBytes = Save(v);
  WriteSeed("volcano-burst", aBytes);

  Fayn::BossVolcano& aLoaded = StartVolcano();
  LoadInto(aLoaded, aBytes);
  ASSERT_EQ(aLoaded.mBullets.size(), 2u);
  ASSERT_NE(aLoaded.mBullets[1].mUserPtr, nullptr);
  EXPECT_EQ(Fayn::BossVolcano::EffectOf(aLoaded.mBullets[1])->mDef, anExplosionFile->mDef);
  EXPECT_NE(Fayn::BossVolcano::EffectOf(aLoaded.mBullets[0])->mDef, anExplosionFile->mDef);
  EXPECT_EQ(aLoaded.mJawOffset, -3.0f);
  EXPECT_EQ(aLoaded.mHitCel, 2);
  EXPECT_EQ(Save(aLoaded), aBytes);

  // Each shot's record ends the volcano's: its exploding flag, then its effect's state (a length and the
  // bytes). A flag that differs from the shot's state is refused.
  const auto StateBytes = [](const Fayn::BossBullet& theShot) {
    Fayn::Buffer aState;
    Fayn::BossVolcano::EffectOf(theShot)->SaveState(aState, false);
    return size_t(aState.GetDataLen()) + 4;
  };
  const size_t aSecondFlag = aBytes.size() - StateBytes(aLoaded.mBullets[1]) - 1;
  const size_t aFirstFlag = aSecondFlag - StateBytes(aLoaded.mBullets[0]) - 1;
  ASSERT_EQ(aBytes[aFirstFlag], 0);
  ASSERT_EQ(aBytes[aSecondFlag], 1);
  for (const size_t aFlag : {aFirstFlag, aSecondFlag}) {
    std::vector<uint8_t> aBad = aBytes;
    aBad[aFlag] ^= 1;
    if (aFlag == aSecondFlag) WriteSeed("volcano-burst-flag-unlike-its-shot", aBad);
    Fayn::BossVolcano& aRefusing = StartVolcano();
    EXPECT_THROW(LoadInto(aRefusing, aBad), Fayn::DataReaderException) << aFlag;
  }
}

TEST_F(FinalZoneBossSaveStateTest, DamagedRecordsAreRefused) {
  Fayn::BossStoneHead& aHead = StartHead();
  const std::vector<uint8_t> aBytes = Save(aHead);
  // The record ends: rock count, steam count, the volcano flag.
  struct Case {
    const char* mName;
    size_t mFromEnd;
  };
  for (const Case& c : {Case{"rocks", 9}, Case{"steam", 5}}) {
    std::vector<uint8_t> aBad = aBytes;
    const uint32_t aCount = 100001;
    for (int i = 0; i < 4; ++i) aBad[aBad.size() - c.mFromEnd + size_t(i)] = uint8_t(aCount >> (8 * i));
    WriteSeed(std::string("stonehead-bad-") + c.mName, aBad);
    Fayn::BossStoneHead& aLoaded = StartHead();
    EXPECT_THROW(LoadInto(aLoaded, aBad), Fayn::DataReaderException) << c.mName;
  }
  {
    std::vector<uint8_t> aBad = aBytes;
    aBad.back() = 1;  // a held volcano, with no place after it
    Fayn::BossStoneHead& aLoaded = StartHead();
    EXPECT_THROW(LoadInto(aLoaded, aBad), Fayn::DataReaderException);
  }
  for (size_t aCut = aBytes.size() - 40; aCut < aBytes.size(); ++aCut) {
    const std::vector<uint8_t> aShort(aBytes.begin(), aBytes.begin() + std::ptrdiff_t(aCut));
    Fayn::BossStoneHead& aLoaded = StartHead();
    EXPECT_THROW(LoadInto(aLoaded, aShort), Fayn::DataReaderException) << aCut;
  }
  Fayn::BossVolcano& v = StartVolcano();
  const std::vector<uint8_t> aVolcanoBytes = Save(v);
  {
    // Without shots the record ends: jaw bounces, hit cel, jaw offset, jaw speed, the flapping flag. A
    // bounce count beyond the chatter's one would overflow as the jaw counts on.
    std::vector<uint8_t> aBad = aVolcanoBytes;
    for (int i = 0; i < 4; ++i) aBad[aBad.size() - 17 + size_t(i)] = i == 3 ? 0x7F : 0xFF;
    WriteSeed("volcano-bad-jaw", aBad);
    Fayn::BossVolcano& aLoaded = StartVolcano();
    EXPECT_THROW(LoadInto(aLoaded, aBad), Fayn::DataReaderException);
  }
  for (size_t aCut = aVolcanoBytes.size() - 30; aCut < aVolcanoBytes.size(); ++aCut) {
    const std::vector<uint8_t> aShort(aVolcanoBytes.begin(), aVolcanoBytes.begin() + std::ptrdiff_t(aCut));
    Fayn::BossVolcano& aLoaded = StartVolcano();
    EXPECT_THROW(LoadInto(aLoaded, aShort), Fayn::DataReaderException) << aCut;
  }
}

}  // namespace
