// Where on its emitter's shape a particle starts: lines spread by squared segment length, ellipses,
// area grids and random areas, masks, the shared sparkle cursor, and the shapes whose sizes or counts
// would divide by zero.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/SparkleList.h"
#include "Support/PlayingEffect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Fayn::PIParticleInstance;
using Fayn::TPoint;
using TestSupport::Constant;
using TestSupport::PlayingEffect;

class PIEffectShapesTest : public ::testing::Test {
 protected:
  PlayingEffect mEffect;
  PIParticleInstance mRecord;

  void SetUp() override {
    // Past the zeroed first entry of the shared sparkle list.
    Fayn::ResetSparcleList();
    Fayn::RepeatCount = 1;
    mEffect.mEffect.mRand.SRand(7u);
  }
  void TearDown() override { Fayn::ResetSparcleList(); }

  TPoint<double> At(int theNum, float* theAngle = nullptr, bool* theReject = nullptr) {
    mRecord.mNum = theNum;
    return mEffect.mEffect.GetGeomPos(&mEffect.Instance(), &mRecord, theAngle, theReject);
  }
  void Size(float w, float h) {
    mEffect.Def().mValues[Fayn::EMITTER_XRADIUS] = Constant(w);
    mEffect.Def().mValues[Fayn::EMITTER_YRADIUS] = Constant(h);
  }
};

void ExpectPoint(const TPoint<double>& theActual, double x, double y) {
  EXPECT_NEAR(theActual.mX, x, 1e-3);
  EXPECT_NEAR(theActual.mY, y, 1e-3);
}

TEST_F(PIEffectShapesTest, LinePointsSpreadBySquaredSegmentLength) {
  Fayn::PIEmitterInstanceDef& aDef = mEffect.Def();
  aDef.mEmitterGeom = 1;
  aDef.mNumPoints = 3;
  // Squared lengths 100 and 300: the middle point's target 200 lies a third into the second segment.
  aDef.mPoints = {Fayn::MakeLinearValue2D({{0, {0, 0}}}), Fayn::MakeLinearValue2D({{0, {10, 0}}}),
                  Fayn::MakeLinearValue2D({{0, {10, std::sqrt(300.0)}}})};
  ExpectPoint(At(0), 0, 0);
  const TPoint<double> aMiddle = At(1);
  EXPECT_NEAR(aMiddle.mX, 10, 1e-3);
  EXPECT_NEAR(aMiddle.mY, std::sqrt(300.0) * 99.5 / 300, 0.05);
  ExpectPoint(At(2), 10, std::sqrt(300.0));
  ExpectPoint(At(3), 0, 0);
  // One point takes the line's start instead of dividing by zero.
  aDef.mNumPoints = 1;
  ExpectPoint(At(4), 0, 0);
  // Emitting outward turns the direction at right angles to the segment.
  float anAngle = 0;
  aDef.mNumPoints = 3;
  At(0, &anAngle);
  EXPECT_NEAR(anAngle, 3.14159f, 1e-4);
}

TEST_F(PIEffectShapesTest, EllipsePointsKeepTheAxesAndCrowdTowardsTheFlatSides) {
  Fayn::PIEmitterInstanceDef& aDef = mEffect.Def();
  aDef.mEmitterGeom = 2;
  aDef.mNumPoints = 8;
  Size(20, 10);
  const double e = 1.3;
  struct Case {
    int mNum;
    double mTheta;
  };
  const Case kCases[] = {
      {0, 0},
      {1, std::pow(0.5, e) * 3.14159 / 2},
      {2, 3.14159 / 2},
      {3, 3.14159 - std::pow(0.5, e) * 3.14159 / 2},
      {4, 3.14159},
      {6, -3.14159 / 2},
      {7, -std::pow(0.5, e) * 3.14159 / 2},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mNum);
    ExpectPoint(At(aCase.mNum), 20 * std::cos(aCase.mTheta), 10 * std::sin(aCase.mTheta));
  }
  // A zero radius leaves the angles as they are.
  Size(20, 0);
  ExpectPoint(At(1), 20 * std::cos(3.14159 / 4), 0);
  Size(0, 10);
  ExpectPoint(At(1), 0, 10 * std::sin(3.14159 / 4));
}

TEST_F(PIEffectShapesTest, AreaGridsRunAlongRowsAndRandomPointsStayInside) {
  Fayn::PIEmitterInstanceDef& aDef = mEffect.Def();
  aDef.mEmitterGeom = 3;
  aDef.mNumPoints = 3;
  aDef.mNumRows = 2;
  Size(100, 50);
  ExpectPoint(At(0), -50, -25);
  ExpectPoint(At(1), 0, -25);
  ExpectPoint(At(2), 50, -25);
  ExpectPoint(At(3), -50, 25);
  ExpectPoint(At(6), -50, -25);
  // No rows count as one.
  aDef.mNumRows = 0;
  ExpectPoint(At(4), 0, 0);
  aDef.mNumPoints = 0;
  for (int i = 0; i < 50; ++i) {
    const TPoint<double> p = At(i);
    EXPECT_LE(std::fabs(p.mX), 50);
    EXPECT_LE(std::fabs(p.mY), 25);
  }
}

TEST_F(PIEffectShapesTest, TheFirstAreaPointOfTheProcessComesFromTheZeroedSparkleList) {
  mEffect.Def().mEmitterGeom = 3;
  mEffect.Def().mNumPoints = 3;
  mEffect.Def().mNumRows = 1;
  Size(100, 50);
  Fayn::RepeatCount = 0;
  ExpectPoint(At(0), 0, 0);
  ExpectPoint(At(0), -50, 0);
  EXPECT_EQ(Fayn::RepeatCount, 2);
}

TEST_F(PIEffectShapesTest, MasksAcceptOpaquePixelsOrWhenInvertedTransparentOnes) {
  Fayn::MemoryImage aMask;
  aMask.Create(2, 1);
  aMask.GetBits()[0] = 0xFF000000u;
  aMask.GetBits()[1] = 0x7F000000u;
  aMask.mPath = "masks/plain";
  mEffect.Instance().mMaskImage = &aMask;
  Fayn::PIEmitterInstanceDef& aDef = mEffect.Def();
  aDef.mEmitterGeom = 3;
  aDef.mNumPoints = 2;
  aDef.mNumRows = 1;
  Size(100, 50);
  for (const bool anInverted : {false, true}) {
    SCOPED_TRACE(anInverted);
    aDef.mInvertMask = anInverted;
    bool aLeft = false;
    bool aRight = false;
    At(0, nullptr, &aLeft);
    At(1, nullptr, &aRight);
    EXPECT_EQ(aLeft, anInverted);
    EXPECT_EQ(aRight, !anInverted);
  }
  // A zero width samples the middle column; an empty mask has nothing to emit from.
  aDef.mInvertMask = false;
  Size(0, 50);
  bool aRejected = false;
  At(0, nullptr, &aRejected);
  EXPECT_TRUE(aRejected);
  Size(100, 50);
  Fayn::MemoryImage anEmpty;
  anEmpty.mPath = "masks/plain";
  mEffect.Instance().mMaskImage = &anEmpty;
  aRejected = false;
  At(0, nullptr, &aRejected);
  EXPECT_TRUE(aRejected);
  mEffect.Instance().mMaskImage = Fayn::SharedImageRef();
}

TEST_F(PIEffectShapesTest, EmittersAreMovedByTheirOwnAndTheEffectsTransformsThenOffset) {
  mEffect.Def().mPosition = Fayn::MakeLinearValue2D({{0, {10, 20}}});
  mEffect.Instance().mTransform.Scale(2, 2);
  mEffect.mEffect.mEmitterTransform.Translate(5, 0);
  mEffect.Instance().mOffset = TPoint<double>(0, 1);
  ExpectPoint(mEffect.mEffect.GetEmitterPos(&mEffect.Instance(), false), 10, 20);
  ExpectPoint(mEffect.mEffect.GetEmitterPos(&mEffect.Instance(), true), 25, 41);
}

}  // namespace
