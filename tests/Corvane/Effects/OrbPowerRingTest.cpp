// The orbiting power ring: its radius over its life, its trail's births and fading, when it is done, what
// it draws, and its saved form continuing exactly, with hostile counts refused.
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Effects/OrbPowerRing.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using OrbPowerRingTest = PlayfieldTest;

std::vector<uint8_t> SaveRing(Fayn::OrbPowerRing& theRing) {
  Fayn::DataSync aSync;
  Fayn::DataWriter* aWriter = aSync.StartWriteMemory();
  theRing.SyncState(aSync);
  return std::vector<uint8_t>(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);
}

void LoadRing(Fayn::OrbPowerRing& theRing, const std::vector<uint8_t>& theBytes) {
  Fayn::DataSync aSync;
  aSync.StartReadMemory(theBytes.data(), uint32_t(theBytes.size()), false);
  theRing.SyncState(aSync);
}

TEST_F(OrbPowerRingTest, TheOrbitGrowsHoldsShrinksAndTheRingEndsWithItsLastParticle) {
  Fayn::OrbPowerRing aRing(0, 30, 12.75f, 0.02f, 0.2f);
  for (int n = 1; n <= 30; ++n) aRing.Update();
  EXPECT_NEAR(aRing.mRadius, 30, 1e-4);
  EXPECT_EQ(aRing.mParticles.size(), 19u);  // each lives twenty updates, its birth's the first
  for (int n = 31; n <= 50; ++n) {
    aRing.Update();
    EXPECT_NEAR(aRing.mRadius, 30, 1e-4) << n;
    EXPECT_TRUE(aRing.IsExpanding());
  }
  int aShrinking = 0;
  while (aRing.mRadius > 0) {
    aRing.Update();
    ++aShrinking;
  }
  EXPECT_EQ(aShrinking, 15);
  EXPECT_FALSE(aRing.IsExpanding());
  // The last particle was born the update before the radius reached 0; fading at 12.75 an update, it is
  // gone twenty updates after its birth, and the ring with it.
  EXPECT_NEAR(aRing.mParticles.back()->mRadius, 2, 1e-4);
  int aFading = 0;
  while (!aRing.IsDone()) {
    aRing.Update();
    ++aFading;
  }
  EXPECT_EQ(2 + aFading, 20);
  EXPECT_TRUE(aRing.mParticles.empty());
  // A finished ring stays finished.
  aRing.Update();
  EXPECT_TRUE(aRing.IsDone());

  // A particle fades from white to blue: red with the alpha, green by 54 over its life.
  Fayn::OrbParticle aParticle(1, 10, 12.75f, 0.02f);
  for (int n = 0; n < 10; ++n) aParticle.Update();
  EXPECT_NEAR(aParticle.mAlpha, 127.5f, 1e-3);
  EXPECT_NEAR(aParticle.mRed, 127.5f, 1e-3);
  EXPECT_NEAR(aParticle.mGreen, 255 - 27, 1e-3);
  EXPECT_NEAR(aParticle.mRotation, 1.0f, 1e-5);
}

TEST_F(OrbPowerRingTest, ParticlesDrawAboutTheOwnersCentreAndAFinishedRingDrawsNothing) {
  Fayn::Image* aDot = InstallImage(Fayn::IMAGE_PART_FAT_ID, 1, 1);
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget(200, 200);
  Fayn::Graphics g(&aTarget);
  Fayn::OrbPowerRing aRing(1.5707963f, 30, 12.75f, 0.02f, 0);
  aRing.Update();
  aRing.Update();
  a3D.mDevice.mBltImages.clear();
  a3D.mDevice.mCalls.clear();
  aRing.Draw(&g, 100, 80);
  EXPECT_EQ(a3D.mDevice.mBltImages, (std::vector<Fayn::Image*>{aDot, aDot}));
  EXPECT_FALSE(g.GetColorizeImages());
  // Straight up from the centre, the first particle at the first radius (1), in a fading white-to-blue.
  const Fayn::OrbParticle& aFirst = *aRing.mParticles.front();
  EXPECT_NEAR(aFirst.mRadius, 1, 1e-6);
  bool isAboveCentre = false;
  for (const auto& aCall : a3D.mDevice.mCalls) {
    if (aCall.mName.rfind("Blt", 0) != 0) continue;
    const uint32_t aColour = uint32_t(aCall.mArgs[6]);
    EXPECT_EQ(aColour & 0xFF, 0xFFu);
    EXPECT_LT(aColour >> 24, 255u);
    isAboveCentre = true;
  }
  EXPECT_TRUE(isAboveCentre);
  aRing.mDone = true;
  a3D.mDevice.mBltImages.clear();
  aRing.Draw(&g, 100, 80);
  EXPECT_TRUE(a3D.mDevice.mBltImages.empty());
}

TEST_F(OrbPowerRingTest, ASavedRingContinuesWhereItStoppedAndHostileStatesAreRefused) {
  Fayn::OrbPowerRing aRing(3.14159f, 50, 8.0f, 0.01f, 0.1f);
  for (int n = 0; n < 37; ++n) aRing.Update();
  const std::vector<uint8_t> aBytes = SaveRing(aRing);
  // Loaded over a ring made with every value 0, as the gun makes them.
  Fayn::OrbPowerRing aLoaded;
  EXPECT_TRUE(aLoaded.IsExpanding());
  EXPECT_TRUE(aLoaded.mParticles.empty());
  LoadRing(aLoaded, aBytes);
  EXPECT_EQ(SaveRing(aLoaded), aBytes);
  for (int n = 0; n < 200; ++n) {
    aRing.Update();
    aLoaded.Update();
    ASSERT_EQ(SaveRing(aLoaded), SaveRing(aRing)) << n;
  }
  EXPECT_TRUE(aLoaded.IsDone());

  // The particle count sits after six floats, two flags and the update count.
  constexpr size_t kCount = 6 * 4 + 2 + 4;
  const auto aPatched = [&](size_t theOffset, int32_t theValue) {
    std::vector<uint8_t> aBad = aBytes;
    std::memcpy(aBad.data() + theOffset, &theValue, 4);
    return aBad;
  };
  const float kNaN = std::nanf("");
  int32_t aNaN = 0;
  std::memcpy(&aNaN, &kNaN, 4);
  for (const std::vector<uint8_t>& aBad :
       {aPatched(kCount, 100001), aPatched(kCount, -1), aPatched(kCount, 1000), aPatched(0, aNaN),
        aPatched(kCount - 4, -5), std::vector<uint8_t>(aBytes.begin(), aBytes.end() - 1)}) {
    Fayn::OrbPowerRing aVictim;
    EXPECT_THROW(LoadRing(aVictim, aBad), Fayn::DataReaderException);
  }
}

}  // namespace
