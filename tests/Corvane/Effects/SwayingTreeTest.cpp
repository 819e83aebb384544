#include "LevelEffectsFixture.h"

#include "Corvane/Effects/SwayHelper.h"
#include "Corvane/Effects/Tree.h"
#include "Corvane/Resources/ArtResolution.h"

#include "FaynAppFramework/Images/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class SwayingTreeTest : public LevelEffectsTest {
 protected:
  static Fayn::Image Picture(int theWidth, int theHeight) {
    Fayn::Image anImage;
    anImage.mWidth = theWidth;
    anImage.mHeight = theHeight;
    return anImage;
  }
};

TEST(SwayHelperTest, OneSwingRunsOutAndBackAndEndsPastZero) {
  Fayn::SwayHelper aSway;
  aSway.mStep = 0.25f;
  aSway.mTimer = aSway.mPeriod = 3;
  const float kValues[] = {0.25f, 0.5f,   0.25f, 0,      -0.25f, -0.5f, -0.75f,
                           -1.0f, -0.75f, -0.5f, -0.25f, 0,      0.25f, 0.25f};
  const int kResults[] = {-1, -1, 1, -1, -1, 2, -1, -1, 3, -1, -1, -1, -1, 0};
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(aSway.Update(), kResults[i]);
    EXPECT_FLOAT_EQ(aSway.mValue, kValues[i]);
  }
  EXPECT_EQ(aSway.mState, 0);
}

TEST(SwayHelperTest, AStillSwayNeverLeavesItsTurningPhase) {
  Fayn::SwayHelper aSway;
  aSway.mState = 1;
  aSway.mTimer = aSway.mPeriod = 3;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(aSway.Update(), -1);
  EXPECT_EQ(aSway.mState, 1);
  EXPECT_EQ(aSway.mValue, 0);
}

TEST_F(SwayingTreeTest, ALeafTurnsByItsSwayAndDrawsAFreshSwingWithinItsBounds) {
  Fayn::Tree aTree(0, 0);
  Fayn::Leaf* aLeaf = aTree.AddLeaf(nullptr, nullptr, 1.0f, 0, 0.01f, 0.02f, 5, 9, 255, 0, 0, 0);
  EXPECT_GE(aLeaf->mSway.mStep, 0.01f);
  EXPECT_LE(aLeaf->mSway.mStep, 0.02f);
  EXPECT_EQ(aLeaf->mSway.mTimer, aLeaf->mSway.mPeriod);
  // Steer it to the end of a swing on the negative side: the next step keeps the sign.
  aLeaf->mSway.mState = 3;
  aLeaf->mSway.mStep = -0.5f;
  aLeaf->mSway.mValue = -0.25f;
  aTree.Update();
  EXPECT_LE(aLeaf->mSway.mStep, -0.01f);
  EXPECT_GE(aLeaf->mSway.mStep, -0.02f);
  EXPECT_GE(aLeaf->mSway.mPeriod, 5);
  EXPECT_LE(aLeaf->mSway.mPeriod, 9);
  EXPECT_EQ(aLeaf->mSway.mTimer, aLeaf->mSway.mPeriod);
  EXPECT_FLOAT_EQ(aLeaf->mAngle, 0.75f);
}

TEST_F(SwayingTreeTest, TheSunSetsTheShadowsOpacityAndTheLeavesShade) {
  const struct {
    float mSun;
    int mShadowAlpha;  // with the opacity factor 0.5
    int mGrey;         // of brightness 200
  } kCases[] = {
      {1.5707964f, 127, 200},  // overhead: full opacity, the leaf as bright as given
      {-1.0f, 63, 150},        // below the horizon counts as on it: 128 taken off, a quarter darker
      {3.1415927f, 63, 150},   // the other horizon
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mSun);
    Fayn::Tree aTree(0, 0);
    aTree.SetShadowAlphaMult(0.5f);
    aTree.AddLeaf(nullptr, nullptr, 0, 0.3f, 0, 0, 1, 1, 200, 0, 0, 0);
    aTree.AddLeaf(nullptr, nullptr, 0, 0.3f, 0, 0, 1, 1, 200, 0, 0, 0);
    // Without a largest shadow turn the shadows lie straight.
    EXPECT_EQ(aTree.ComputeShadowFromSunAngle(c.mSun), 0.0f);
    for (const Fayn::Leaf& aLeaf : aTree.mLeaves) {
      EXPECT_EQ(aLeaf.mShadowAngle, 0.0f);
      EXPECT_EQ(aLeaf.mShadowColor, Fayn::Color(255, 255, 255, c.mShadowAlpha));
      EXPECT_EQ(aLeaf.mColor, Fayn::Color(c.mGrey, c.mGrey, c.mGrey));
    }
  }
  // A large factor never takes the opacity past opaque.
  Fayn::Tree aBright(0, 0);
  aBright.SetShadowAlphaMult(3);
  aBright.AddLeaf(nullptr, nullptr, 0, 0, 0, 0, 1, 1, 255, 0, 0, 0);
  aBright.ComputeShadowFromSunAngle(1.5707964f);
  EXPECT_EQ(aBright.mLeaves[0].mShadowColor.mAlpha, 255);
}

TEST_F(SwayingTreeTest, ShadowsDrawFirstAndEachPartOnlyWithItsPicture) {
  Fayn::Image aLeafPicture = Picture(40, 20);
  Fayn::Image aShadowPicture = Picture(60, 30);
  Fayn::Tree aTree(0, 0);
  aTree.AddLeaf(&aLeafPicture, &aShadowPicture, 0, 0, 0, 0, 1, 1, 255, 0, 0, 0);
  aTree.AddLeaf(nullptr, &aShadowPicture, 0, 0, 0, 0, 1, 1, 255, 0, 0, 0);
  aTree.AddLeaf(&aLeafPicture, nullptr, 0, 0, 0, 0, 1, 1, 200, 0, 0, 0);
  const auto aDraws = DeviceDraws([&](Fayn::Graphics* g) { aTree.Draw(g); });
  ASSERT_EQ(aDraws.size(), 4u);
  const Fayn::Image* kOrder[] = {&aShadowPicture, &aShadowPicture, &aLeafPicture, &aLeafPicture};
  for (size_t i = 0; i < aDraws.size(); ++i) {
    EXPECT_EQ(aDraws[i].mCall, "BltMatrix");
    EXPECT_EQ(aDraws[i].mImage, kOrder[i]) << i;
  }
  // The shadows are black until the sun or an opacity says otherwise; a white leaf is drawn as it is, a
  // grey one tinted.
  EXPECT_EQ(aDraws[0].mColor, 0xFF000000u);
  EXPECT_EQ(aDraws[2].mColor, 0xFFFFFFFFu);
  EXPECT_EQ(aDraws[3].mColor, 0xFFC8C8C8u);
  // A shadow larger than its leaf is centred on it; a shadow without a leaf is its own reference.
  EXPECT_FLOAT_EQ(aDraws[0].mMatrix.m[0][2], 30 - 10);
  EXPECT_FLOAT_EQ(aDraws[0].mMatrix.m[1][2], 15 - 5);
  EXPECT_FLOAT_EQ(aDraws[1].mMatrix.m[0][2], 30);
}

TEST_F(SwayingTreeTest, TheSwayShearsAndTheAnchorScalesWithTheArt) {
  for (const bool isHighRes : {false, true}) {
    SCOPED_TRACE(isHighRes);
    Fayn::SetGameUsesHighResArt(isHighRes);
    const float k = isHighRes ? 2.0f : 1.0f;
    Fayn::Image aLeafPicture = Picture(40, 20);
    Fayn::Image aShadowPicture = Picture(40, 20);
    Fayn::Tree aTree(100, 50);
    aTree.AddLeaf(&aLeafPicture, &aShadowPicture, 0, 0, 0, 0, 1, 1, 255, 0.002f, 10, 5);
    const auto aDraws = DeviceDraws([&](Fayn::Graphics* g) { aTree.Draw(g); });
    ASSERT_EQ(aDraws.size(), 2u);
    for (const auto& aDraw : aDraws) {
      EXPECT_FLOAT_EQ(float(aDraw.mX), 100 * k);
      EXPECT_FLOAT_EQ(float(aDraw.mY), 50 * k);
      EXPECT_FLOAT_EQ(aDraw.mMatrix.m[0][2], 20 + 10 * k);
      EXPECT_FLOAT_EQ(aDraw.mMatrix.m[1][2], 10 + 5 * k);
    }
    // Shadows shear 500 to the unit of sway, leaves 300.
    EXPECT_FLOAT_EQ(aDraws[0].mMatrix.m[0][1], 1.0f);
    EXPECT_FLOAT_EQ(aDraws[1].mMatrix.m[0][1], 0.6f);
  }
  Fayn::SetGameUsesHighResArt(false);
}

TEST_F(SwayingTreeTest, ATurnedShadowIsScaledOnlyWhenItsScaleIsNotOne) {
  Fayn::Image aShadowPicture = Picture(40, 20);
  Fayn::Tree aTree(0, 0);
  aTree.AddLeaf(nullptr, &aShadowPicture, 0.5f, 0, 0, 0, 1, 1, 255, 0, 0, 0);
  aTree.mLeaves[0].mShadowAngle = 0.25f;
  aTree.mScale = 1.000001f;
  const auto aPlain = DeviceDraws([&](Fayn::Graphics* g) { aTree.Draw(g); });
  ASSERT_EQ(aPlain.size(), 1u);
  // Turned by the leaf's angle and the shadow's together.
  EXPECT_NEAR(aPlain[0].mMatrix.m[0][0], std::cos(0.75), 1e-5);
  aTree.mScale = 2;
  const auto aScaled = DeviceDraws([&](Fayn::Graphics* g) { aTree.Draw(g); });
  ASSERT_EQ(aScaled.size(), 1u);
  EXPECT_NEAR(aScaled[0].mMatrix.m[0][0], 2 * std::cos(0.75), 1e-5);
}

}  // namespace
