/*
 * Tests the drifting fog along the screen edges: where its wisps are placed, how they fade and
 * turn, and in which of two passes each is drawn. Placement is random, so those tests check ranges
 * and counts, while the fading and drawing tests fill mElements by hand with known values. The
 * fixture gives the three cloud pictures fixed sizes, and the expected ranges are worked out from
 * these.
 */
#include "LevelEffectsFixture.h"

#include "Corvane/Effects/Fog.h"
#include "Corvane/Resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class FogTest : public LevelEffectsTest {
 protected:
  void SetUp() override {
    LevelEffectsTest::SetUp();
    // Clouds of three sizes, so the drawings tell them apart.
    const int kWidths[] = {120, 100, 80};
    // Relies on the three fog ids following each other. The pictures are installed tiny and then
    // told to report 120, 100 and 80 pixels, since placement reads the size.
    for (int i = 0; i < 3; ++i) {
      Fayn::Image* anImage = InstallImage(Fayn::ResourceId(Fayn::IMAGE_FX_FOG_1_ID + i), 1, 1);
      anImage->mWidth = kWidths[i];
      anImage->mHeight = kWidths[i];
    }
  }
  static Fayn::FogElement Wisp(float theAlpha) {
    Fayn::FogElement anElement;
    anElement.mImage = Fayn::IMAGE_FX_FOG_1;
    anElement.mAlpha = theAlpha;
    return anElement;
  }
};

TEST_F(FogTest, WispsLineAllFourEdgesAndLieGroupedByPicture) {
  Fayn::Fog aFog;
  aFog.Init();
  int aLeft = 0, aTop = 0, aRight = 0, aBottom = 0;
  for (const Fayn::FogElement& e : aFog.mElements) {
    EXPECT_GE(e.mAlpha, 0);
    EXPECT_LE(e.mAlpha, 220);
    // The turning speed lies between 0.025 and 0.1 degrees per update, held in radians: about
    // 0.00044 to 0.00175. The small slack absorbs float rounding.
    EXPECT_GE(e.mRotSpeed, 0.025f * 3.14159f / 180 - 1e-6f);
    EXPECT_LE(e.mRotSpeed, 0.1f * 3.14159f / 180 + 1e-6f);
  }
  // The sides were made left, top, right, bottom: read them back from where the wisps lie.
  for (const Fayn::FogElement& e : aFog.mElements) {
    // 60 is half the widest cloud, and 740 and 540 are that far in from the right and bottom
    // edges. A wisp near two edges at once could belong to either side, so it is counted for
    // neither.
    const bool isAcrossX = e.mX < 60 || e.mX > 740;
    const bool isAcrossY = e.mY < 60 || e.mY > 540;
    if (e.mX < 60 && !isAcrossY) ++aLeft;
    if (e.mX > 740 && !isAcrossY) ++aRight;
    if (e.mY < 60 && !isAcrossX) ++aTop;
    if (e.mY > 540 && !isAcrossX) ++aBottom;
  }
  // An 800 x 600 screen: six to eight wisps down each side, eight to ten along the top and bottom (less
  // those that fall into a corner here).
  EXPECT_GE(aLeft, 4);
  EXPECT_GE(aRight, 4);
  EXPECT_GE(aTop, 6);
  EXPECT_GE(aBottom, 6);
  // Two sides of six to eight and two of eight to ten give 12 + 16 = 28 at least and 16 + 20 = 36
  // at most.
  EXPECT_GE(aFog.mElements.size(), 28u);
  EXPECT_LE(aFog.mElements.size(), 36u);
  for (size_t i = 1; i < aFog.mElements.size(); ++i) {
    const auto Rank = [](const Fayn::Image* theImage) {
      return theImage == Fayn::IMAGE_FX_FOG_1 ? 0 : theImage == Fayn::IMAGE_FX_FOG_2 ? 1 : 2;
    };
    // A rank that never falls from one wisp to the next means each picture's wisps lie together in
    // one run.
    EXPECT_LE(Rank(aFog.mElements[i - 1].mImage), Rank(aFog.mElements[i].mImage));
  }
}

TEST_F(FogTest, OneSideCountsItsStepsAndKeepsWithinHalfAPicture) {
  // Repeated because steps and offsets are random, and one run could miss a value that strays out
  // of range.
  for (int aRun = 0; aRun < 20; ++aRun) {
    Fayn::Fog aFog;
    // A strip 50 wide and 600 tall. Steps of 80 give 0 to 560, eight wisps; steps of 100 give 0 to
    // 500, six.
    aFog.SetupSide(Fayn::TRect<int>(0, 0, 50, 600));
    // Steps of 80 to 100 from 0 until past 600.
    EXPECT_GE(aFog.mElements.size(), 6u);
    EXPECT_LE(aFog.mElements.size(), 8u);
    for (const Fayn::FogElement& e : aFog.mElements) EXPECT_LT(e.mX, 25);
    Fayn::Fog aBottom;
    aBottom.SetupSide(Fayn::TRect<int>(0, 550, 800, 50));
    EXPECT_GE(aBottom.mElements.size(), 8u);
    EXPECT_LE(aBottom.mElements.size(), 10u);
    // The strip starts at 550 and is 50 high, so its middle is 550 + 25 = 575, and the wisps stay
    // in the outer half.
    for (const Fayn::FogElement& e : aBottom.mElements) EXPECT_GE(e.mY, 575);
  }
}

TEST_F(FogTest, AWispBreathesBetweenItsTargetsAndAZeroStepKeepsItsOpacity) {
  Fayn::Fog aFog;
  Fayn::FogElement aStill = Wisp(100);
  aStill.mAlphaTarget = 100;
  aStill.mAlphaStep = 0;
  aStill.mRotSpeed = 0.01f;
  Fayn::FogElement aRising = Wisp(100);
  aRising.mAlphaTarget = 101;
  aRising.mAlphaStep = 0.5f;
  aFog.mElements = {aStill, aRising};
  for (int i = 0; i < 10; ++i) aFog.Update();
  EXPECT_FLOAT_EQ(aFog.mElements[0].mAlpha, 100);
  // Turning does not depend on fading: ten updates of 0.01 add up to 0.1 even though the opacity
  // stands still.
  EXPECT_FLOAT_EQ(aFog.mElements[0].mAngle, 0.1f);
  // It arrived after two updates and set out for a new target from there.
  const Fayn::FogElement& e = aFog.mElements[1];
  EXPECT_GE(e.mAlphaTarget, 0);
  EXPECT_LE(e.mAlphaTarget, 220);
  // The first two of the ten updates go 100, 100.5, 101, which leaves eight at the new step. A
  // fade lasts at least 150 updates, so it cannot have ended yet and the step is still the one
  // first chosen.
  EXPECT_NEAR(e.mAlpha, 101 + 8 * e.mAlphaStep, 0.001);
  // The new fade takes 150 to 500 updates.
  const float aDistance = std::abs(e.mAlphaTarget - 101);
  // With a new target of 201, for example, the distance is 100 and the step must lie between 100 /
  // 500 = 0.2 and 100 / 150 = 0.67.
  EXPECT_LE(std::abs(e.mAlphaStep) * 150, aDistance + 0.001f);
  EXPECT_GE(std::abs(e.mAlphaStep) * 500, aDistance - 0.001f);
}

TEST_F(FogTest, EvenWispsLieUnderTheBallsUnlessForcedOver) {
  // Key and value are both matched ignoring case, "1" counts as true but "yes" does not, and a key
  // the fog does not use leaves the flag alone.
  const struct {
    const char* mKey;
    const char* mValue;
    bool mForced;
  } kCases[] = {{"forceover", "false", false},
                {"forceover", "TRUE", true},
                {"ForceOver", "1", true},
                {"forceover", "yes", false},
                {"num", "1", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.mKey) + "=" + c.mValue);
    Fayn::Fog aFog;
    aFog.SetParams(c.mKey, c.mValue);
    EXPECT_EQ(aFog.mForceOver, c.mForced);
    // Opacity 10 * (i + 1) serves as a name tag: index 0 draws as 10 and index 4 as 50, so the
    // recorded draws tell which wisps were drawn.
    for (int i = 0; i < 5; ++i) aFog.mElements.push_back(Wisp(float(10 * (i + 1))));
    std::vector<int> anUnder;
    for (const auto& d : Draws([&](Fayn::Graphics* g) { aFog.DrawUnderBalls(g); }))
      anUnder.push_back(d.mAlpha);
    std::vector<int> anOver;
    for (const auto& d : Draws([&](Fayn::Graphics* g) { aFog.DrawAboveBalls(g); }))
      anOver.push_back(d.mAlpha);
    if (c.mForced) {
      EXPECT_TRUE(anUnder.empty());
      EXPECT_EQ(anOver, (std::vector<int>{10, 20, 30, 40, 50}));
    } else {
      // Indices 0, 2 and 4 go under the balls and 1 and 3 over them, so each wisp is drawn in
      // exactly one of the two passes.
      EXPECT_EQ(anUnder, (std::vector<int>{10, 30, 50}));
      EXPECT_EQ(anOver, (std::vector<int>{20, 40}));
    }
  }
}

TEST_F(FogTest, TinyOrMissingCloudsDoNotBreakTheSetUp) {
  // Shrinks the pictures installed by SetUp to one pixel, whose half is 0 in whole numbers, the
  // smallest offset the placement can meet.
  for (int i = 0; i < 3; ++i) {
    Fayn::Image* anImage = Fayn::GetImageById(Fayn::IMAGE_FX_FOG_1_ID + i);
    anImage->mWidth = 1;
    anImage->mHeight = 1;
  }
  Fayn::Fog aFog;
  aFog.Init();
  EXPECT_FALSE(aFog.mElements.empty());
  for (const Fayn::FogElement& e : aFog.mElements)
    EXPECT_TRUE(e.mX < 1 || e.mX >= 799 || e.mY < 1 || e.mY >= 599);

  // GetImageRefById gives the table's own slot, so assigning null makes the picture missing for
  // later lookups. Set-up, update and both draw passes then have to run without any picture.
  for (int i = 0; i < 3; ++i) Fayn::GetImageRefById(Fayn::IMAGE_FX_FOG_1_ID + i) = nullptr;
  aFog.Init();
  aFog.Update();
  EXPECT_TRUE(Draws([&](Fayn::Graphics* g) {
                aFog.DrawUnderBalls(g);
                aFog.DrawAboveBalls(g);
              }).empty());
}

}  // namespace
