// The player's small helpers: the effect's random draws, angles, life wrapping, points through a matrix,
// colour mixing, segment meeting and the minimums of two values of different types.
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

namespace {

using Fayn::PIEffect;
using Fayn::TPoint;

TEST(PIEffectHelpersTest, RandomDrawsComeFromTheEffectsGeneratorInTheirRanges) {
  auto anEffect = std::make_unique<PIEffect>();
  Fayn::MTRand aTwin;
  for (int i = 0; i < 200; ++i) {
    const bool isEven = aTwin.Next() % 2 == 0;
    EXPECT_EQ(anEffect->GetRandSign(), isEven ? 1.0f : -1.0f) << i;
  }
  float aLow = 1;
  float aHigh = -1;
  for (int i = 0; i < 1000000; ++i) {
    const float r = anEffect->GetRandFloat();
    const float u = anEffect->GetRandFloatU();
    ASSERT_TRUE(r >= -1 && r < 1) << r;
    ASSERT_TRUE(u >= 0 && u < 1) << u;
    aLow = std::min(aLow, r);
    aHigh = std::max(aHigh, r);
  }
  EXPECT_LT(aLow, -0.999f);
  EXPECT_GT(aHigh, 0.999f);

  // Products of two draws.
  auto aCopy = std::make_unique<PIEffect>();
  anEffect->mRand.SRand(77);
  aCopy->mRand.SRand(77);
  const float a = aCopy->GetRandFloat();
  EXPECT_EQ(anEffect->GetVariationScalar(), a * aCopy->GetRandFloat());
  const float b = aCopy->GetRandFloatU();
  EXPECT_EQ(anEffect->GetVariationScalarU(), b * aCopy->GetRandFloatU());
}

TEST(PIEffectHelpersTest, TheDrawThatWouldRoundToOneStaysBelowIt) {
  // The 94th output of seed 22909 is 719999999: 19999999 modulo 2e7, which as a float is 2e7.
  auto anEffect = std::make_unique<PIEffect>();
  anEffect->mRand.SRand(22909u);
  for (int i = 0; i < 93; ++i) anEffect->GetRandFloat();
  EXPECT_EQ(anEffect->GetRandFloat(), std::nextafter(1.0f, 0.0f));
}

TEST(PIEffectHelpersTest, NumberHelpersGiveTheirExactValues) {
  struct Case {
    const char* mName;
    float mActual;
    float mExpected;
  };
  const Case kCases[] = {
      {"WrapFloat(0.75, 2)", Fayn::WrapFloat(0.75f, 2), 0.5f},
      {"WrapFloat(0.75, 1)", Fayn::WrapFloat(0.75f, 1), 0.75f},
      {"WrapFloat(1.7, 1) is not wrapped", Fayn::WrapFloat(1.7f, 1), 1.7f},
      {"WrapFloat(-0.75, 2) stays negative", Fayn::WrapFloat(-0.75f, 2), -0.5f},
      {"DegToRad(180)", Fayn::DegToRad(180), 3.14159f},
      {"DegToRad(0)", Fayn::DegToRad(0), 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.mActual, c.mExpected) << c.mName;

  Fayn::FaynTransform2D aMove;
  aMove.Translate(10, -5);
  // The point passes through float precision.
  EXPECT_EQ(Fayn::TransformFPoint(aMove, TPoint<double>(0.1, 2)), TPoint<double>(10.1f, -3));

  Fayn::PIParticleInstance aChain[3];
  aChain[0].mNext = &aChain[1];
  aChain[1].mNext = &aChain[2];
  EXPECT_EQ(PIEffect::CountParticles(&aChain[0]), 3);
  EXPECT_EQ(PIEffect::CountParticles(nullptr), 0);
}

// The second value is converted to the first's type, never the other way: a negative double stays below an
// unsigned 0, a float keeps its fraction against a whole count, and the result has the first's type.
TEST(PIEffectHelpersTest, MixedTypeMinimumsCompareInTheFirstValuesType) {
  static_assert(std::is_same_v<decltype(Fayn::min(1.0, 1u)), double>);
  static_assert(std::is_same_v<decltype(Fayn::min(1.0, 1)), double>);
  static_assert(std::is_same_v<decltype(Fayn::min(1.0f, 1ul)), float>);
  struct Case {
    const char* mName;
    double mActual;
    double mExpected;
  };
  const Case kCases[] = {
      {"min(0.5, 1u)", Fayn::min(0.5, 1u), 0.5},
      {"min(3.5, 2u)", Fayn::min(3.5, 2u), 2.0},
      {"min(-1.0, 0u)", Fayn::min(-1.0, 0u), -1.0},
      {"min(4294967296.0, UINT_MAX)", Fayn::min(4294967296.0, std::numeric_limits<unsigned int>::max()),
       4294967295.0},
      {"min(2.5, -3)", Fayn::min(2.5, -3), -3.0},
      {"min(-0.5, 0)", Fayn::min(-0.5, 0), -0.5},
      {"min(7.0, 7)", Fayn::min(7.0, 7), 7.0},
      {"min(0.7f, 0ul)", Fayn::min(0.7f, 0ul), 0.0},
      {"min(-2.0f, 5ul)", Fayn::min(-2.0f, 5ul), -2.0},
      {"min(2.25f, 3ul)", Fayn::min(2.25f, 3ul), 2.25},
      {"min(1e20f, ULONG_MAX) in float", Fayn::min(1e20f, std::numeric_limits<unsigned long>::max()),
       double(float(std::numeric_limits<unsigned long>::max()))},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.mActual, c.mExpected) << c.mName;
  // Neither is smaller than a NaN: the first is kept.
  EXPECT_TRUE(std::isnan(Fayn::min(std::nan(""), 1)));
}

TEST(PIEffectHelpersTest, ColoursMixChannelByChannel) {
  struct Case {
    uint32_t mFirst;
    uint32_t mSecond;
    float mT;
    uint32_t mExpected;
  };
  const Case kCases[] = {
      // t = 0 is the first colour unchanged.
      {0x12345678u, 0xFFFFFFFFu, 0, 0x12345678u},
      {0xFF000000u, 0xFFFFFFFFu, 0.5f, 0xFF7F7F7Fu},
      // Extrapolation beyond the second colour is held at 255.
      {0x00000080u, 0x000000FFu, 2, 0x000000FFu},
      // ... and at 0 below.
      {0x00FF0000u, 0x00800000u, 3, 0x00000000u},
      // A negative t counts as 0.
      {0x80402010u, 0xFFFFFFFFu, -1, 0x80402010u},
      {0x00000000u, 0xFF804020u, 1, 0xFF804020u},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(Fayn::InterpColor(c.mFirst, c.mSecond, c.mT), c.mExpected)
        << std::hex << c.mFirst << " " << c.mSecond << " " << c.mT;
}

TEST(PIEffectHelpersTest, SegmentsMeetWhenTheyCrossOrTouch) {
  struct Case {
    const char* mName;
    TPoint<double> p1, p2, p3, p4;
    bool mMeet;
    float mT;
    TPoint<double> mHit;
  };
  const Case kCases[] = {
      {"crossing", {0, 0}, {10, 0}, {4, -5}, {4, 5}, true, 0.4f, {4, 0}},
      {"sharing an end point", {0, 0}, {10, 10}, {10, 10}, {20, 0}, true, 1, {10, 10}},
      {"one ends on the other", {0, 0}, {10, 0}, {5, 0}, {5, 5}, true, 0.5f, {5, 0}},
      {"collinear and overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, 0, {}},
      {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false, 0, {}},
      {"short of the other", {0, 0}, {3, 0}, {4, -5}, {4, 5}, false, 0, {}},
      {"beside the other's end", {0, 0}, {10, 0}, {4, 1}, {4, 5}, false, 0, {}},
  };
  for (const Case& c : kCases) {
    float aT = -1;
    TPoint<double> aHit(-1, -1);
    EXPECT_EQ(Fayn::LineSegmentIntersects(c.p1, c.p2, c.p3, c.p4, &aT, &aHit), c.mMeet) << c.mName;
    EXPECT_EQ(Fayn::LineSegmentIntersects(c.p1, c.p2, c.p3, c.p4), c.mMeet) << c.mName;
    if (c.mMeet) {
      EXPECT_EQ(aT, c.mT) << c.mName;
      EXPECT_EQ(aHit, c.mHit) << c.mName;
    } else {
      EXPECT_EQ(aT, -1) << c.mName;
    }
  }
}

}  // namespace
