// The squid's saved state: a fight saved mid-pause with a quadrant bursting, globs in flight, a splat,
// droplets and a cloud comes back as it was; damaged records are refused. The records are left as seeds
// of the boss-state fuzz target.
#include "SquidFixture.h"

#include "OmbLib/DataReaderException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

class SquidSaveStateTest : public SquidTest {
 protected:
  // The breach pause of a first meeting, the left arm throwing, a glob in flight, a shot in the right
  // hand, quadrant 2 bursting and 3 flashing, a splat with a droplet and a cloud.
  Fayn::BossSquid& MidPause() {
    Fayn::BossSquid& aSquid = StartSquid(0);
    mBoard->mLevel->ProximityBombActivated(aSquid.mX, aSquid.mY + 90, 50);
    aSquid.mArmState = Fayn::BossSquid::kBreachPause;
    ThrownShot(aSquid, 250, 300);
    NewShot(aSquid).mUserInt1 = 1;
    aSquid.QuadData(2)->mExploding = true;
    aSquid.QuadData(3)->mHit = true;
    auto& aSplat = *aSquid.mInkParticles.emplace_back(std::make_unique<Fayn::InkParticle>());
    aSplat.mImage = Fayn::IMAGE_BOSS_SQUID_GLOBULE1;
    aSplat.mScaleX = 0.9f;
    aSplat.mUpdateCount = 3;
    auto& aDrop = *aSquid.mInkParticles.emplace_back(std::make_unique<Fayn::InkParticle>());
    aDrop.mImage = Fayn::IMAGE_BOSS_SQUID_GLOBULE2;
    aDrop.mVX = 1.5f;
    aDrop.mGravity = 0.1f;
    aDrop.mAlpha = 120;
    aDrop.mScaleDir = -1;
    aSquid.mInkClouds.push_back({true, 40, 0.3f, 250, 300});
    return aSquid;
  }

  // The loaded blob a against the saved one b; the pictures are installed afresh for the loading squid.
  static void ExpectSameInk(const Fayn::InkParticle& a, const Fayn::InkParticle& b, bool isGlob) {
    EXPECT_EQ(a.IsGlob(), isGlob);
    EXPECT_NE(a.mImage, nullptr);
    for (const auto& [x, y] : {std::pair{a.mScaleX, b.mScaleX},
                               {a.mScaleY, b.mScaleY},
                               {a.mX, b.mX},
                               {a.mY, b.mY},
                               {a.mAngle, b.mAngle},
                               {a.mSpeed, b.mSpeed},
                               {a.mVX, b.mVX},
                               {a.mVY, b.mVY},
                               {a.mGravity, b.mGravity},
                               {a.mAlpha, b.mAlpha},
                               {a.mAlphaDec, b.mAlphaDec},
                               {a.mScaleRate, b.mScaleRate}})
      EXPECT_EQ(x, y);
    EXPECT_EQ(a.mScaleDir, b.mScaleDir);
    EXPECT_EQ(a.mUpdateCount, b.mUpdateCount);
  }
};

TEST_F(SquidSaveStateTest, AFightSavedMidPauseComesBackWithItsInkAndQuadrants) {
  Fayn::BossSquid& aSaved = MidPause();
  const std::vector<uint8_t> aBytes = Save(aSaved);
  WriteSeed("squid-mid-pause", aBytes);
  const Fayn::InkParticle aGlob = *Fayn::BossSquid::GlobOf(aSaved.mBullets[aSaved.mBullets.size() - 2]);
  const Fayn::InkParticle aSplat = *aSaved.mInkParticles[0];
  const Fayn::InkParticle aDrop = *aSaved.mInkParticles[1];
  const size_t aShots = aSaved.mBullets.size();
  Fayn::BossSquid& aLoaded = StartSquid(0);
  // The new squid's own ink goes: a saved game replaces it.
  ThrownShot(aLoaded, 1, 1);
  aLoaded.mInkClouds.emplace_back();
  LoadInto(aLoaded, aBytes);
  EXPECT_TRUE(aLoaded.mShieldBreached);
  EXPECT_EQ(aLoaded.mArmState, Fayn::BossSquid::kBreachPause);
  EXPECT_TRUE(aLoaded.mFreezeMovement) << "the base's record keeps it still";
  EXPECT_TRUE(aLoaded.mFreezeShieldRespawn);
  ASSERT_EQ(aLoaded.mBullets.size(), aShots);
  ASSERT_NE(Fayn::BossSquid::GlobOf(aLoaded.mBullets[aShots - 2]), nullptr);
  ExpectSameInk(*Fayn::BossSquid::GlobOf(aLoaded.mBullets[aShots - 2]), aGlob, true);
  EXPECT_EQ(Fayn::BossSquid::GlobOf(aLoaded.mBullets[aShots - 1]), nullptr) << "still in the hand";
  EXPECT_EQ(aLoaded.mBullets[aShots - 1].mUserInt1, 1);
  ASSERT_EQ(aLoaded.mInkParticles.size(), 2u);
  ExpectSameInk(*aLoaded.mInkParticles[0], aSplat, true);
  ExpectSameInk(*aLoaded.mInkParticles[1], aDrop, false);
  ASSERT_EQ(aLoaded.mInkClouds.size(), 1u);
  EXPECT_TRUE(aLoaded.mInkClouds[0].mFadingIn);
  EXPECT_EQ(aLoaded.mInkClouds[0].mAlpha, 40);
  EXPECT_EQ(aLoaded.mInkClouds[0].mScale, 0.3f);
  EXPECT_TRUE(aLoaded.QuadData(2)->mExploding);
  EXPECT_TRUE(aLoaded.QuadData(3)->mHit);
  EXPECT_FALSE(aLoaded.QuadData(0)->mHit);
  EXPECT_EQ(Save(aLoaded), aBytes);
  // Still paused until a damaging ball.
  Run(aLoaded, 5);
  EXPECT_EQ(aLoaded.mArmState, Fayn::BossSquid::kBreachPause);
}

TEST_F(SquidSaveStateTest, AnEmptyInkListIsItsCountAlone) {
  Fayn::BossSquid& aSquid = StartSquid();
  const size_t aBare = Save(aSquid).size();
  aSquid.mInkClouds.push_back({});
  EXPECT_EQ(Save(aSquid).size(), aBare + 1 + 4 * 4);
}

TEST_F(SquidSaveStateTest, DamagedRecordsAreRefused) {
  Fayn::BossSquid& aSquid = MidPause();
  const std::vector<uint8_t> aBytes = Save(aSquid);
  // The squid's own part starts after the shooting boss's record.
  const size_t aBaseSize = [&] {
    Fayn::DataWriter aWriter;
    aWriter.OpenMemory();
    Fayn::DataSync aSync(aWriter);
    aSquid.Fayn::BossShoot::SyncState(aSync);
    return size_t(aWriter.GetDataLen());
  }();
  Fayn::BossSquid& aBare = StartSquid(0);
  for (size_t aLength = aBaseSize; aLength < aBytes.size(); ++aLength) {
    const std::vector<uint8_t> aCut(aBytes.begin(), aBytes.begin() + std::ptrdiff_t(aLength));
    EXPECT_THROW(LoadInto(aBare, aCut), Fayn::DataReaderException) << aLength;
  }
  struct Damage {
    const char* mName;
    size_t mOffset;  // from the start of the squid's part
    std::vector<uint8_t> mBytes;
  };
  const float aNaN = std::numeric_limits<float>::quiet_NaN();
  std::vector<uint8_t> aNaNBytes(4);
  std::memcpy(aNaNBytes.data(), &aNaN, 4);
  const Damage kDamage[] = {
      {"arm-state-3", 1, {3, 0, 0, 0}},
      {"arm-state-minus-1", 1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"100001-clouds", 5, {0xA1, 0x86, 0x01, 0x00}},
      {"cloud-alpha-nan", 10, aNaNBytes},
  };
  for (const Damage& d : kDamage) {
    std::vector<uint8_t> aDamaged = aBytes;
    std::copy(d.mBytes.begin(), d.mBytes.end(), aDamaged.begin() + std::ptrdiff_t(aBaseSize + d.mOffset));
    WriteSeed(std::string("squid-") + d.mName, aDamaged);
    EXPECT_THROW(LoadInto(aBare, aDamaged), Fayn::DataReaderException) << d.mName;
  }
}

}  // namespace
