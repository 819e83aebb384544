// The ball and level-end bursts: each owns a duplicate of its effect, placed at a point in logical
// units (halved for the low-resolution art); a missing effect is a burst that is over at once.
#include "Corvane/Board/BallExplosion.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Support/PlayfieldFixture.h"
#include "Support/PlayingEffect.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

class ExplosionTest : public PlayfieldTest {
 protected:
  Fayn::PIEffect mBallSource;
  Fayn::PIEffect mEndSource;
  Fayn::PIEffect* mOldBall = nullptr;
  Fayn::PIEffect* mOldEnd = nullptr;

  void SetUp() override {
    PlayfieldTest::SetUp();
    mOldBall = std::exchange(Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE, &mBallSource);
    mOldEnd = std::exchange(Fayn::PIEFFECT_NONRESIZE_END_LEVEL_EXPLOSION, &mEndSource);
  }
  void TearDown() override {
    Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE = mOldBall;
    Fayn::PIEFFECT_NONRESIZE_END_LEVEL_EXPLOSION = mOldEnd;
    Fayn::SetGameUsesHighResArt(false);
    PlayfieldTest::TearDown();
  }
  // Scale and translation of a draw transform.
  static std::vector<float> Placing(const Fayn::PIEffect* theEffect) {
    const Fayn::FaynTransform2D& m = theEffect->mDrawTransform;
    return {m.m[0][0], m.m[1][1], m.m[0][2], m.m[1][2]};
  }
};

TEST_F(ExplosionTest, EachBurstOwnsADuplicatePlacedByTheArtResolution) {
  mBallSource.mDrawTransform.Translate(7, 7);
  for (bool isHighRes : {false, true}) {
    Fayn::SetGameUsesHighResArt(isHighRes);
    Fayn::BallExplosion aBall;
    Fayn::EndLevelExplosion anEnd;
    ASSERT_NE(aBall.mEffect, nullptr);
    ASSERT_NE(anEnd.mEffect, nullptr);
    EXPECT_NE(aBall.mEffect, &mBallSource);
    EXPECT_NE(anEnd.mEffect, &mEndSource);
    aBall.SetPos(100, 50);
    anEnd.SetPos(-3, 4);
    if (isHighRes) {
      EXPECT_EQ(Placing(aBall.mEffect), (std::vector<float>{1, 1, 200, 100}));
      EXPECT_EQ(Placing(anEnd.mEffect), (std::vector<float>{1, 1, -6, 8}));
    } else {
      EXPECT_EQ(Placing(aBall.mEffect), (std::vector<float>{0.5f, 0.5f, 100, 50}));
      EXPECT_EQ(Placing(anEnd.mEffect), (std::vector<float>{0.5f, 0.5f, -3, 4}));
    }
    // An effect that no longer plays is a finished burst.
    EXPECT_TRUE(aBall.Update());
  }
}

TEST_F(ExplosionTest, AMissingEffectIsABurstOverAtOnce) {
  Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE = nullptr;
  Fayn::PIEFFECT_NONRESIZE_END_LEVEL_EXPLOSION = nullptr;
  Fayn::BallExplosion aBall;
  Fayn::EndLevelExplosion anEnd;
  aBall.SetPos(1, 2);
  anEnd.SetPos(1, 2);
  EXPECT_EQ(aBall.mEffect, nullptr);
  EXPECT_EQ(anEnd.mEffect, nullptr);
  EXPECT_TRUE(aBall.Update());
  aBall.Draw(nullptr);
}

// Fragments fly out evenly all round, so they are drawn centred on the point the burst was given, in the
// board's drawing at either art set.
TEST_F(ExplosionTest, ABurstsFragmentsAreDrawnCentredOnItsPoint) {
  TestSupport::PlayingEffect aSource;
  aSource.SetRate(3000);
  aSource.Particle().mValues[Fayn::PARTICLE_VELOCITY] = TestSupport::Constant(200);
  aSource.Particle().mValues[Fayn::PARTICLE_EMISSION_RANGE] = TestSupport::Constant(360);
  Fayn::PIEFFECT_NONRESIZE_BALL_EXPLODE = &aSource.mEffect;
  for (bool isHighRes : {false, true}) {
    SCOPED_TRACE(isHighRes ? "high-resolution art" : "low-resolution art");
    Fayn::SetGameUsesHighResArt(isHighRes);
    Fayn::BallExplosion aBurst;
    aBurst.SetPos(300, 120);
    for (int i = 0; i < 20; ++i) aBurst.Update();
    Support::RecordingImage aCanvas(8, 8);
    Fayn::Graphics aGraphics(&aCanvas);
    aBurst.Draw(&aGraphics);
    ASSERT_GT(aCanvas.mMatrices.size(), 100u);
    const double aScale = isHighRes ? 2 : 1;
    double aSumX = 0, aSumY = 0, aMostOff = 0;
    for (const Fayn::FaynMatrix3& m : aCanvas.mMatrices) {
      aSumX += m.m[0][2];
      aSumY += m.m[1][2];
      aMostOff = std::max(aMostOff, std::fabs(double(m.m[0][2]) - 300 * aScale));
    }
    const double n = double(aCanvas.mMatrices.size());
    EXPECT_NEAR(aSumX / n, 300 * aScale, 5 * aScale);
    EXPECT_NEAR(aSumY / n, 120 * aScale, 5 * aScale);
    // They have flown apart: the mean is not that of fragments all still on the point.
    EXPECT_GT(aMostOff, 10 * aScale);
  }
}

}  // namespace
