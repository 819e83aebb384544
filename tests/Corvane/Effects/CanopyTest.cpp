/*
 * Checks the jungle canopy effects: swaying trees whose leaves show only as shadows, and clusters
 * of additive sunspots. Reset does most of the work in both, choosing the draw layer from the
 * level id and building the trees or spots, while Update moves the sways and fades and
 * DrawPriority draws only when asked for the effect's own layer. Sunspots also need their resource
 * group marked as loaded and their picture present. Since the layouts are random, the tests check
 * ranges, counts and relations, or set the full canopy or hand-made spots where exact values are
 * needed.
 */
#include "LevelEffectsFixture.h"

#include "Corvane/Effects/Fog.h"
#include "Corvane/Effects/ShadowCanopy1.h"
#include "Corvane/Effects/ShadowCanopy2.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

class CanopyTest : public LevelEffectsTest {
 protected:
  void SetUp() override {
    LevelEffectsTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      // The three shadow ids must be consecutive, as each is reached by adding to the first.
      Fayn::Image* aShadow =
          InstallImage(Fayn::ResourceId(Fayn::IMAGE_FX_JUNGLE_CANOPY_SHADOW1_ID + i), 1, 1);
      aShadow->mWidth = 300 + 10 * i;
      aShadow->mHeight = 200;
    }
    mSpot = InstallImage(Fayn::IMAGE_FX_JUNGLE_SUNSPOT_ID, 1, 1);
    // A 100 x 100 picture makes the draw scales easy to read: a spot 50 wide is drawn at 0.5.
    mSpot->mWidth = mSpot->mHeight = 100;
  }
  // Only enters the name in the manager's set of loaded groups; nothing is loaded, so the images
  // must already have been installed by SetUp.
  void MarkLoaded(const std::string& theGroup) { mGame->mResourceManager->mLoadedGroups.insert(theGroup); }
  static std::vector<int> LeafCounts(const Fayn::ShadowCanopy1& theCanopy) {
    std::vector<int> aCounts;
    for (const auto& aTree : theCanopy.mTrees) aCounts.push_back(aTree->GetNumLeaves());
    return aCounts;
  }
  // Where each spot joins the one before it, as the placement puts a joining spot.
  static bool JoinsPrevious(const Fayn::Sunspot& thePrevious, const Fayn::Sunspot& theSpot) {
    // A joining spot starts at the previous position less half its own size plus 5, and may lie up
    // to its size less 10 further on. With the previous spot at x = 200 and a width of 50, x runs
    // from 180 to just under 220. The lower limit of 1 keeps the range from being empty for spots
    // of 10 or less.
    const float dx = theSpot.mX - (thePrevious.mX - float(theSpot.mWidth / 2) + 5);
    const float dy = theSpot.mY - (thePrevious.mY - float(theSpot.mHeight / 2) + 5);
    return dx >= 0 && dx < float(std::max(1, theSpot.mWidth - 10)) && dy >= 0 &&
           dy < float(std::max(1, theSpot.mHeight - 10));
  }

  Fayn::Image* mSpot = nullptr;
};

TEST_F(CanopyTest, ThreeTreesHangFromTheTopCornersWithTheirLeavesAndAFullCanopyHasAllFive) {
  std::set<std::vector<int>> aSeen;
  for (int aRun = 0; aRun < 40; ++aRun) {
    Fayn::ShadowCanopy1 aCanopy;
    aCanopy.Reset("jungle2");
    const std::vector<int> aCounts = LeafCounts(aCanopy);
    ASSERT_EQ(aCounts.size(), 3u);
    aSeen.insert(aCounts);
    EXPECT_GE(aCounts[0], 1);
    EXPECT_EQ(aCounts[1], 1);
    EXPECT_GE(aCounts[2], 1);
    EXPECT_EQ(aCanopy.mTreeSways.size(), 3u);
    EXPECT_EQ(aCanopy.mTrees[0]->GetAnchorPointX(), 0);
    EXPECT_EQ(aCanopy.mTrees[1]->GetAnchorPointX(), 800);
    EXPECT_EQ(aCanopy.mTrees[2]->GetAnchorPointX(), 800);
    // The middle tree bobs the other way.
    EXPECT_LT(aCanopy.mTreeSways[1].mStep, 0);
    EXPECT_GT(aCanopy.mTreeSways[2].mStep, 0);
    for (const auto& aTree : aCanopy.mTrees) {
      EXPECT_EQ(aTree->mShadowShearMult, 700);
      for (const Fayn::Leaf& aLeaf : aTree->mLeaves) {
        EXPECT_EQ(aLeaf.mImage, nullptr);
        EXPECT_NE(aLeaf.mShadowImage, nullptr);
        // A sun just short of overhead at 0.4: a shadow of 102.
        EXPECT_EQ(aLeaf.mShadowColor, Fayn::Color(255, 255, 255, 102));
      }
    }
    Fayn::ShadowCanopy1 aFull;
    // The flag has to be set before Reset, because that is where the leaves are chosen.
    aFull.mFullCanopy = true;
    aFull.Reset("");
    EXPECT_EQ(LeafCounts(aFull), (std::vector<int>{2, 1, 2}));
    const Fayn::Leaf& aFirst = aFull.mTrees[0]->mLeaves[0];
    EXPECT_FLOAT_EQ(aFirst.mAngle, BorlLib::DegreesToRadians(-45));
    EXPECT_EQ(aFirst.mOffsetX, -150);
    EXPECT_EQ(aFirst.mMinPeriod, 100);
  }
  // Every choice of the optional leaves comes up.
  EXPECT_EQ(aSeen.size(), 4u);
}

TEST_F(CanopyTest, AResetRebuildsTheTreesAndOnlyALevelIdPicksThePriority) {
  Fayn::ShadowCanopy1 aCanopy;
  aCanopy.Reset("jungle1");
  EXPECT_EQ(aCanopy.mPriority, 1);
  EXPECT_EQ(aCanopy.mLastLevelId, "jungle1");
  EXPECT_EQ(aCanopy.mLevelId, "Jungle1");
  const Fayn::Tree* anOld = aCanopy.mTrees[0].get();
  // The moved anchor marks the old tree: finding it back at 0 after the reset shows that the tree
  // was rebuilt. The address alone would not tell, as a new tree may be given the memory of the
  // freed one.
  aCanopy.mTrees[0]->SetAnchorPoint(5, 5);
  aCanopy.Reset("");
  EXPECT_EQ(aCanopy.mTrees.size(), 3u);
  EXPECT_EQ(aCanopy.mTrees[0]->GetAnchorPointY(), 0) << (anOld == aCanopy.mTrees[0].get() ? "same tree" : "");
  EXPECT_EQ(aCanopy.mPriority, 1);
  EXPECT_EQ(aCanopy.mLastLevelId, "jungle1");
  // The level id is matched without regard to case, since the canopy's own id is spelled Jungle1.
  aCanopy.Reset("JUNGLE1");
  EXPECT_EQ(aCanopy.mPriority, 1);
  aCanopy.Reset("jungle2");
  EXPECT_EQ(aCanopy.mPriority, 0);
}

TEST_F(CanopyTest, TheCanopyDrawsOnlyInItsOwnLayer) {
  Fayn::ShadowCanopy1 aCanopy;
  aCanopy.mFullCanopy = true;
  aCanopy.Reset("jungle1");
  for (const int aPriority : {0, 2, 4}) {
    EXPECT_TRUE(DeviceDraws([&](Fayn::Graphics* g) { aCanopy.DrawPriority(g, aPriority); }).empty());
  }
  const auto aDraws = DeviceDraws([&](Fayn::Graphics* g) { aCanopy.DrawPriority(g, 1); });
  // One draw for each leaf of the full canopy, 2 + 1 + 2.
  ASSERT_EQ(aDraws.size(), 5u);
  for (const auto& aDraw : aDraws) EXPECT_EQ(aDraw.mColor >> 24, 102u);
}

TEST_F(CanopyTest, TheTreesBobAndTheShadowsFadeBetweenFaintTargets) {
  Fayn::ShadowCanopy1 aCanopy;
  aCanopy.Reset("jungle1");
  std::set<float> aTargets;
  float aLargestBob = 0;
  for (int i = 0; i < 5000; ++i) {
    aCanopy.Update();
    aTargets.insert(aCanopy.mShadowAlphaTarget);
    EXPECT_GE(aCanopy.mShadowAlphaTarget, 0.1f - 1e-6f);
    EXPECT_LE(aCanopy.mShadowAlphaTarget, 0.349f + 1e-6f);
    EXPECT_GE(aCanopy.mShadowAlpha, 0.1f - 0.002f);
    // The fade starts at 0.4, above the highest target, so the upper bound here is the starting
    // value and not the target's limit. The lower bound leaves a little room below the lowest
    // target.
    EXPECT_LE(aCanopy.mShadowAlpha, 0.4f + 1e-6f);
    aLargestBob = std::max(aLargestBob, std::fabs(aCanopy.mTrees[0]->GetAnchorPointY()));
  }
  EXPECT_EQ(aCanopy.mUpdateCount, 5000);
  EXPECT_GT(aTargets.size(), 5u);
  EXPECT_GT(aLargestBob, 0.01f);
  // The shadows follow the fade, an update behind.
  const int anAlpha = aCanopy.mTrees[1]->mLeaves[0].mShadowColor.mAlpha;
  // The tolerance covers the one step by which the leaves lag and the cut to a whole number.
  EXPECT_NEAR(anAlpha, 255 * aCanopy.mShadowAlpha, 2);
}

TEST_F(CanopyTest, ACopyTakesTheOthersSwaysFadeAndTreesAndIgnoresOtherEffects) {
  Fayn::ShadowCanopy1 aSource;
  aSource.mFullCanopy = true;
  aSource.Reset("jungle1");
  for (int i = 0; i < 300; ++i) aSource.Update();
  Fayn::ShadowCanopy1 aCopy;
  // The copy starts from another level and its own random leaves, so the layer and leaf counts
  // checked below can only have come from the source.
  aCopy.Reset("jungle4");
  aCopy.CopyFrom(&aSource);
  EXPECT_EQ(aCopy.mPriority, 1);
  EXPECT_EQ(aCopy.mUpdateCount, 300);
  EXPECT_EQ(aCopy.mShadowAlpha, aSource.mShadowAlpha);
  EXPECT_EQ(aCopy.mShadowAlphaTarget, aSource.mShadowAlphaTarget);
  EXPECT_EQ(aCopy.mShadowAlphaStep, aSource.mShadowAlphaStep);
  ASSERT_EQ(aCopy.mTreeSways.size(), 3u);
  EXPECT_EQ(aCopy.mTreeSways[0].mValue, aSource.mTreeSways[0].mValue);
  EXPECT_EQ(LeafCounts(aCopy), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(aCopy.mTrees[2]->GetAnchorPointY(), aSource.mTrees[2]->GetAnchorPointY());
  // The trees are duplicated, not shared: each canopy owns its own, and updating one must not move
  // the other's.
  EXPECT_NE(aCopy.mTrees[2].get(), aSource.mTrees[2].get());

  Fayn::Fog aFog;
  // A count unlike the copy's 300 would show if anything were taken over from an effect of another
  // type.
  aFog.mUpdateCount = 7;
  aCopy.CopyFrom(&aFog);
  EXPECT_EQ(aCopy.mUpdateCount, 300);
  EXPECT_EQ(aCopy.mPriority, 1);
}

TEST_F(CanopyTest, ACanopyMadeAfterItsGroupWasLoadedStillGetsItsTrees) {
  MarkLoaded("ShadowCanopyJungle1");
  Fayn::ShadowCanopy1 aCanopy;
  aCanopy.mFullCanopy = true;
  // No Reset follows, so loading has to build the trees itself even when the group is already
  // there.
  aCanopy.LoadResources();
  EXPECT_EQ(LeafCounts(aCanopy), (std::vector<int>{2, 1, 2}));
}

TEST_F(CanopyTest, SunspotsComeFiftyInClustersOnlyWhileTheirGroupIsLoaded) {
  Fayn::ShadowCanopy2 aSpots;
  aSpots.Init();
  EXPECT_TRUE(aSpots.mSunspots.empty());
  MarkLoaded("ShadowCanopyJungle2");
  aSpots.Reset("jungle1");
  ASSERT_EQ(aSpots.mSunspots.size(), 50u);
  EXPECT_EQ(aSpots.mPriority, 1);
  // Spots of a cluster are neighbours in the list, so each one that joins its predecessor
  // lengthens the current group and any other opens a new one.
  std::vector<int> aGroups{1};
  for (size_t i = 1; i < aSpots.mSunspots.size(); ++i) {
    const Fayn::Sunspot& aSpot = aSpots.mSunspots[i];
    if (JoinsPrevious(aSpots.mSunspots[i - 1], aSpot))
      ++aGroups.back();
    else
      aGroups.push_back(1);
  }
  aGroups.pop_back();  // the last may be cut short
  for (const int aSize : aGroups) {
    EXPECT_GE(aSize, 3);
    EXPECT_LE(aSize, 4);
  }
  // With at most four spots in a group, 50 spots need at least 13 groups, or 12 without the last,
  // so 10 is a loose floor.
  EXPECT_GE(aGroups.size(), 10u);
  for (const Fayn::Sunspot& aSpot : aSpots.mSunspots) {
    EXPECT_GE(aSpot.mAlpha, 0.01f);
    EXPECT_LE(aSpot.mAlpha, 0.16f);
    EXPECT_GE(aSpot.mWidth, 30);
    EXPECT_LE(aSpot.mWidth, 99);
    // No fade is chosen at placement; the first update does that.
    EXPECT_EQ(aSpot.mAlphaStep, 0);
    EXPECT_GE(std::fabs(aSpot.mSway.mStep), 0.0001f);
    EXPECT_LE(std::fabs(aSpot.mSway.mStep), 0.0005f);
    EXPECT_GE(aSpot.mSway.mPeriod, 150);
    EXPECT_LE(aSpot.mSway.mPeriod, 300);
  }
  // Another level keeps them in the bottom layer; the group going leaves the spots as they are.
  aSpots.Reset("jungle2");
  EXPECT_EQ(aSpots.mPriority, 0);
  mGame->mResourceManager->mLoadedGroups.clear();
  // Cutting the list to three shows whether Reset places the spots anew: with the group gone it
  // must not fill them up to 50 again.
  aSpots.mSunspots.resize(3);
  aSpots.Reset("jungle1");
  EXPECT_EQ(aSpots.mSunspots.size(), 3u);
}

TEST_F(CanopyTest, TheFasterSunspotsKeepTheirOwnLayerAndPulse) {
  MarkLoaded("ShadowCanopyJungle2");
  Fayn::ShadowCanopy3 aSpots;
  EXPECT_EQ(aSpots.mPriority, 4);
  EXPECT_EQ(aSpots.mShearMult, 4.0f);
  aSpots.Reset("jungle1");
  // The level that moves the slower spots to layer 1 leaves these in 4.
  EXPECT_EQ(aSpots.mPriority, 4);
  ASSERT_EQ(aSpots.mSunspots.size(), 50u);
  for (const Fayn::Sunspot& aSpot : aSpots.mSunspots) {
    EXPECT_GE(aSpot.mSway.mPeriod, 100);
    EXPECT_LE(aSpot.mSway.mPeriod, 200);
  }
  // The first update draws a fade of 150 updates.
  aSpots.Update();
  const Fayn::Sunspot& aSpot = aSpots.mSunspots[0];
  // This holds only if the first update sets the step without yet moving the alpha; after one move
  // just 149 steps would remain.
  EXPECT_NEAR(aSpot.mAlphaStep * 150, aSpot.mAlphaTarget - aSpot.mAlpha, 1e-6);
  EXPECT_EQ(aSpots.GetAlphaFadeTimePeriod(), 150);
  Fayn::ShadowCanopy2 aSlow;
  EXPECT_EQ(aSlow.GetAlphaFadeTimePeriod(), 1000);
}

TEST_F(CanopyTest, SunspotsDrawAdditiveScaledShearedAndPlacedInTheArtsPixels) {
  Fayn::ShadowCanopy2 aSpots;
  Fayn::Sunspot aSpot;
  aSpot.mImage = mSpot;
  aSpot.mAlpha = 0.1f;
  aSpot.mWidth = 50;
  aSpot.mHeight = 80;
  aSpot.mX = 120;
  aSpot.mY = 40;
  aSpot.mSway.mValue = 0.01f;
  aSpots.mSunspots = {aSpot, aSpot};
  aSpots.mSunspots[1].mImage = nullptr;
  // No Reset has run here, so the spots are still in the default layer 0 and a call for layer 1
  // draws nothing.
  EXPECT_TRUE(DeviceDraws([&](Fayn::Graphics* g) { aSpots.DrawPriority(g, 1); }).empty());
  for (const bool isHighRes : {false, true}) {
    Fayn::SetGameUsesHighResArt(isHighRes);
    const auto aDraws = DeviceDraws([&](Fayn::Graphics* g) { aSpots.DrawPriority(g, 0); });
    ASSERT_EQ(aDraws.size(), 1u);  // the spot without a picture is passed over
    const auto& d = aDraws[0];
    EXPECT_EQ(d.mDrawMode, 1);
    // An alpha of 0.1 gives 25.5, cut to 25, which is 0x19 in the top byte.
    EXPECT_EQ(d.mColor, 0x19FFFFFFu);
    EXPECT_FLOAT_EQ(d.mMatrix.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(d.mMatrix.m[1][1], 0.8f);
    // The shear is the sway value times 3: 0.01 becomes 0.03.
    EXPECT_FLOAT_EQ(d.mMatrix.m[0][1], 0.03f);
    // High-resolution art doubles the position only; the scale and shear checked above are the
    // same in both passes.
    EXPECT_EQ(d.mX, isHighRes ? 240 : 120);
    EXPECT_EQ(d.mY, isHighRes ? 80 : 40);
  }
  // The setting is shared by the whole program, so it is put back for the tests that follow.
  Fayn::SetGameUsesHighResArt(false);
}

TEST_F(CanopyTest, NoSunspotsWithoutTheirPictureAndAScreenWideOneStillFindsAPlace) {
  MarkLoaded("ShadowCanopyJungle2");
  // A picture larger than the screen must still leave a range to draw a position from, so all 50
  // spots are placed.
  mSpot->mWidth = 4000;
  mSpot->mHeight = 3000;
  Fayn::ShadowCanopy2 aSpots;
  aSpots.Reset("jungle1");
  ASSERT_EQ(aSpots.mSunspots.size(), 50u);
  // The reference is to the image slot itself, so this takes the picture away while the group
  // stays loaded. Init then has to drop the 50 spots placed before.
  Fayn::GetImageRefById(Fayn::IMAGE_FX_JUNGLE_SUNSPOT_ID) = nullptr;
  aSpots.Init();
  EXPECT_TRUE(aSpots.mSunspots.empty());
}

}  // namespace
