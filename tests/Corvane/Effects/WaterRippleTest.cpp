/*
 * Checks the water level's ripples and shore waves by driving a WaterEffect1 directly through its
 * public fields. The tests plant ripples or set timers and counts by hand, run Update,
 * SetupShoreWaves or DrawPriority, then read mRipples or the captured device draws. Randomly drawn
 * values are checked as ranges, while planted ripples use numbers that can be traced exactly. The
 * fixture supplies the two ripple pictures that the effect draws from, so its SetUp has to run
 * before a ripple is made.
 */
#include "LevelEffectsFixture.h"

#include "Corvane/Effects/WaterEffect1.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class WaterRippleTest : public LevelEffectsTest {
 protected:
  void SetUp() override {
    LevelEffectsTest::SetUp();
    mRipple1 = InstallImage(Fayn::IMAGE_FX_WATER_RIPPLE1_ID, 1, 1);
    mRipple2 = InstallImage(Fayn::IMAGE_FX_WATER_RIPPLE2_ID, 1, 1);
  }
  // A still ripple at y that shows at theSpeed.
  Fayn::Ripple Still(float y, float theSpeed) {
    // Fields not set here keep Ripple's defaults, which the tests lean on: no drift, no delay and
    // a top alpha of 255.
    Fayn::Ripple r;
    r.mX = 100;
    r.mY = y;
    r.mAlphaSpeed = theSpeed;
    r.mImage = mRipple1;
    return r;
  }
  // Spawns held back far beyond the test.
  static void Quiet(Fayn::WaterEffect1& theWater) { theWater.mLeftTimer = theWater.mRightTimer = 1000000; }

  Fayn::Image* mRipple1 = nullptr;
  Fayn::Image* mRipple2 = nullptr;
};

// Reset must drop old ripples as well as draw new timers, so five are planted first. With the left
// timer at 60, updates 1 to 59 add nothing and update 60 adds one ripple, then draws a fresh
// interval. The right timer is set out of reach so that this ripple can only come from the left.
TEST_F(WaterRippleTest, RipplesStartAtTheirSpawnPointsOnTheirIntervals) {
  Fayn::WaterEffect1 aWater;
  for (int i = 0; i < 5; ++i) aWater.mRipples.push_back(Still(500, 1));
  aWater.Reset("coast1");
  EXPECT_TRUE(aWater.mRipples.empty());
  for (const int aTimer : {aWater.mLeftTimer, aWater.mRightTimer}) {
    EXPECT_GE(aTimer, 50);
    EXPECT_LE(aTimer, 99);
  }
  EXPECT_GE(aWater.mShoreWaveTime, 50);
  EXPECT_LE(aWater.mShoreWaveTime, 149);
  aWater.mLeftTimer = 60;
  aWater.mRightTimer = 1000000;
  for (int i = 0; i < 59; ++i) aWater.Update();
  EXPECT_TRUE(aWater.mRipples.empty());
  aWater.Update();
  ASSERT_EQ(aWater.mRipples.size(), 1u);
  // Read only before the next Update, which adds to mRipples.
  const Fayn::Ripple& aLeft = aWater.mRipples[0];
  EXPECT_EQ(aLeft.mSide, -1);
  EXPECT_FALSE(aLeft.mMirrored);
  // Placed, then moved once.
  EXPECT_GE(aLeft.mX, -101);
  EXPECT_LT(aLeft.mX, 1);
  EXPECT_GT(aLeft.mY, 529);
  EXPECT_LE(aLeft.mY, 581);
  EXPECT_GE(aWater.mLeftTimer, 50);
  EXPECT_LE(aWater.mLeftTimer, 99);

  // Sixty updates have run, so 61 names the very next one: a timer is matched against the count of
  // updates, not counted down from its value.
  aWater.mRightTimer = 61;
  aWater.Update();
  ASSERT_EQ(aWater.mRipples.size(), 2u);
  const Fayn::Ripple& aRight = aWater.mRipples[1];
  EXPECT_EQ(aRight.mSide, 1);
  EXPECT_TRUE(aRight.mMirrored);
  EXPECT_GE(aRight.mX, 399);
  EXPECT_LT(aRight.mX, 451);
  EXPECT_NEAR(aRight.mY, 550, 1);
}

// Seeding with 7 twice gives the same sequence twice. If the constructor drew a number, the draw
// after it would be the second of the sequence and differ from aFirst.
TEST_F(WaterRippleTest, MakingTheEffectDrawsNoRandomNumberAndItsFirstUpdateDrawsTheIntervals) {
  Fayn::SRand(7);
  const int aFirst = BorlLib::SafeRand();
  Fayn::SRand(7);
  Fayn::WaterEffect1 aWater;
  EXPECT_EQ(BorlLib::SafeRand(), aFirst);
  aWater.Update();
  EXPECT_GE(aWater.mLeftTimer, 50);
  EXPECT_LE(aWater.mRightTimer, 99);
  EXPECT_GE(aWater.mShoreWaveTime, 50);
  EXPECT_TRUE(aWater.mRipples.empty());
}

TEST_F(WaterRippleTest, ANewRippleGetsItsFadeItsPictureAndADriftThatNeverStandsStill) {
  std::set<const Fayn::Image*> aPictures;
  int aStillMade = 0;
  // The draw without any drift is rare, so the loop is long enough to meet it; aStillMade proves
  // that it was met.
  for (int i = 0; i < 20000; ++i) {
    Fayn::Ripple r;
    Fayn::WaterEffect1::SetupRipple(r);
    aPictures.insert(r.mImage);
    EXPECT_GE(r.mAlphaSpeed, 0.5f);
    EXPECT_LE(r.mAlphaSpeed, 0.99f + 1e-6f);
    EXPECT_GE(r.mVX, 0);
    EXPECT_LE(r.mVX, 0.24f + 1e-6f);
    EXPECT_LE(r.mDrag, 0.0009f + 1e-7f);
    EXPECT_EQ(r.mMaxAlpha, 255);
    EXPECT_FALSE(r.mVX == 0 && r.mVY == 0);
    // Only a drift drawn as nothing at all moves down.
    if (r.mVY > 0) {
      ++aStillMade;
      EXPECT_FLOAT_EQ(r.mVX, 0.1f);
      EXPECT_FLOAT_EQ(r.mVY, 0.1f);
    }
  }
  // Equality of the sets shows that both pictures turn up and that no ripple is left with another
  // picture or null.
  EXPECT_EQ(aPictures, (std::set<const Fayn::Image*>{mRipple1, mRipple2}));
  EXPECT_GT(aStillMade, 0);
}

// The delay takes 2 updates. Then 509 steps of 0.5 give 254.5, and the 510th reaches 255 and turns
// the speed to -0.5. Another 509 steps leave 0.5, so the ripple still exists, and one more brings
// it to 0 and removes it. Halves add up exactly in a float, which is why exact comparisons work
// here.
TEST_F(WaterRippleTest, ARippleWaitsFadesInToItsTopThenOutAndGoes) {
  Fayn::WaterEffect1 aWater;
  Quiet(aWater);
  Fayn::Ripple r = Still(550, 0.5f);
  r.mDelay = 2;
  aWater.mRipples = {r};
  aWater.Update();
  aWater.Update();
  EXPECT_EQ(aWater.mRipples[0].mAlpha, 0);
  for (int i = 0; i < 509; ++i) aWater.Update();
  EXPECT_FLOAT_EQ(aWater.mRipples[0].mAlpha, 254.5f);
  EXPECT_GT(aWater.mRipples[0].mAlphaSpeed, 0);
  aWater.Update();
  EXPECT_EQ(aWater.mRipples[0].mAlpha, 255);
  EXPECT_EQ(aWater.mRipples[0].mAlphaSpeed, -0.5f);
  for (int i = 0; i < 509; ++i) aWater.Update();
  ASSERT_EQ(aWater.mRipples.size(), 1u);
  aWater.Update();
  EXPECT_TRUE(aWater.mRipples.empty());
}

TEST_F(WaterRippleTest, RipplesSlowOnTheWaterAndVanishAtItsTopInEitherArtSize) {
  for (const bool isHighRes : {false, true}) {
    SCOPED_TRACE(isHighRes);
    Fayn::SetGameUsesHighResArt(isHighRes);
    const float aTop = isHighRes ? 692 : 346;
    Fayn::WaterEffect1 aWater;
    Quiet(aWater);
    // In the small art it goes from 347 to 346.5, which survives, then to 346, which does not:
    // touching the top is enough to be removed.
    Fayn::Ripple aRising = Still(aTop + 1, 1);
    aRising.mVY = -0.5f;
    // On the water in the small art; above its top in the large, which has its top twice as low.
    Fayn::Ripple aHigh = Still(500, 1);
    Fayn::Ripple aDragged = Still(aTop + 100, 1);
    aDragged.mVX = 0.2f;
    aDragged.mVY = -0.2f;
    aDragged.mDrag = 0.05f;
    aWater.mRipples = {aRising, aHigh, aDragged};
    aWater.Update();
    EXPECT_EQ(aWater.mRipples.size(), isHighRes ? 2u : 3u);
    aWater.Update();
    ASSERT_EQ(aWater.mRipples.size(), isHighRes ? 1u : 2u);
    // The rising ripple is gone by now, so the high one has moved up to index 0; the dragged one
    // stays last in both sizes.
    if (!isHighRes) {
      EXPECT_FLOAT_EQ(aWater.mRipples[0].mY, 500);
    }
    // Slowed by its drag on both updates.
    EXPECT_FLOAT_EQ(aWater.mRipples.back().mVX, 0.1f);
    EXPECT_FLOAT_EQ(aWater.mRipples.back().mVY, -0.1f);
  }
  // The art size is not part of aWater and would outlast it, so the small art is put back.
  Fayn::SetGameUsesHighResArt(false);
}

TEST_F(WaterRippleTest, RipplesDrawAdditiveInTheBottomLayerOnceTheirDelayIsOver) {
  Fayn::WaterEffect1 aWater;
  Fayn::Ripple aLeft = Still(500, 1);
  // The fractions here and in mX below show truncation: 100.7 becomes alpha 100, which is 0x64 in
  // the colour's top byte, and 420.9 becomes 420. Rounding would give 0x65 and 421.
  aLeft.mAlpha = 100.7f;
  Fayn::Ripple aRight = aLeft;
  aRight.mX = 420.9f;
  aRight.mMirrored = true;
  aRight.mImage = mRipple2;
  Fayn::Ripple aWaiting = aLeft;
  aWaiting.mDelay = 3;
  Fayn::Ripple aBlank = aLeft;
  aBlank.mImage = nullptr;
  // The waiting and the blank ripple sit between the two that show, so the draws also prove that
  // skipping them keeps the list's order.
  aWater.mRipples = {aLeft, aWaiting, aBlank, aRight};
  EXPECT_TRUE(DeviceDraws([&](Fayn::Graphics* g) { aWater.DrawPriority(g, 1); }).empty());
  const auto aDraws = DeviceDraws([&](Fayn::Graphics* g) { aWater.DrawPriority(g, 0); });
  ASSERT_EQ(aDraws.size(), 2u);
  EXPECT_EQ(aDraws[0].mCall, "Blt");
  EXPECT_EQ(aDraws[0].mImage, mRipple1);
  EXPECT_EQ(aDraws[1].mCall, "BltMirror");
  EXPECT_EQ(aDraws[1].mImage, mRipple2);
  EXPECT_EQ(aDraws[1].mX, 420);
  for (const auto& d : aDraws) {
    EXPECT_EQ(d.mDrawMode, 1);
    EXPECT_EQ(d.mColor, 0x64FFFFFFu);
  }
}

TEST_F(WaterRippleTest, ShoreWavesComeInThreesOfOneSetAFewUpdatesApart) {
  std::string aBody = "<Resources id='WaterEdges'>\n";
  for (int i = 1; i <= 6; ++i)
    aBody += Fayn::StrFormat("<Image path='x.png' id='IMAGE_FX_WATER_EDGE_%d'/>\n", i);
  Fayn::ResourceManager& aManager = UseManifest(aBody + "</Resources>\n");
  ASSERT_TRUE(aManager.LoadResources("WaterEdges"));
  std::vector<Fayn::Image*> anEdges;
  for (int i = 1; i <= 6; ++i) {
    anEdges.push_back(aManager.GetImage(Fayn::StrFormat("IMAGE_FX_WATER_EDGE_%d", i)));
    ASSERT_NE(anEdges.back(), nullptr);
  }
  Fayn::WaterEffect1 aWater;
  Quiet(aWater);
  // The count must pass the wave time, not just equal it: 10 against 10 adds nothing and leaves
  // the time alone, 11 starts a group.
  aWater.mShoreWaveTime = 10;
  aWater.mUpdateCount = 10;
  aWater.SetupShoreWaves(50, 400, true, 0.4f, -0.2f);
  EXPECT_TRUE(aWater.mRipples.empty());
  EXPECT_EQ(aWater.mShoreWaveTime, 10);
  aWater.mUpdateCount = 11;
  // Both places lie out of range on purpose: x -30 is brought to the screen's edge and y 470 to
  // 450. The waves take half the given speeds, 0.2 and -0.1.
  aWater.SetupShoreWaves(-30, 470, true, 0.4f, -0.2f);
  EXPECT_GE(aWater.mShoreWaveTime, 11 + 50);
  EXPECT_LE(aWater.mShoreWaveTime, 11 + 149);
  ASSERT_EQ(aWater.mRipples.size(), 3u);
  std::set<size_t> aPictures;
  for (int i = 0; i < 3; ++i) {
    const Fayn::Ripple& r = aWater.mRipples[size_t(i)];
    EXPECT_EQ(r.mY, 450);  // kept below the shore
    EXPECT_GE(r.mX, 0);    // from the screen's edge
    EXPECT_LT(r.mX, 20);
    EXPECT_TRUE(r.mMirrored);
    EXPECT_GE(r.mMaxAlpha, 170);
    EXPECT_LE(r.mMaxAlpha, 219);
    EXPECT_GE(r.mAlphaSpeed, 4);
    EXPECT_LT(r.mAlphaSpeed, 5);
    EXPECT_FLOAT_EQ(r.mVX, 0.2f);
    EXPECT_FLOAT_EQ(r.mVY, -0.1f);
    // Wave 0 starts at once, wave 1 after 10 to 19 updates and wave 2 after 20 to 38.
    EXPECT_GE(r.mDelay, i * 10);
    EXPECT_LE(r.mDelay, i * 19);
    for (size_t k = 0; k < anEdges.size(); ++k)
      if (anEdges[k] == r.mImage) aPictures.insert(k);
  }
  ASSERT_EQ(aPictures.size(), 3u);
  // The set is sorted, so a last index of at most 2 puts all three in the first set, and a first
  // index of at least 3 puts them in the second.
  EXPECT_TRUE(*aPictures.rbegin() <= 2 || *aPictures.begin() >= 3) << "one set of three";
  // Too soon for the next group.
  aWater.mUpdateCount = 20;
  // The next group is due after update 61 at the earliest, so a call at 20 must add nothing.
  aWater.SetupShoreWaves(50, 400, false, 0, 0);
  EXPECT_EQ(aWater.mRipples.size(), 3u);
}

}  // namespace
