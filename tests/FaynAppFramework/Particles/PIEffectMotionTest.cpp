// Particle motion: ageing and retirement, the cel, weight, deflectors and forces.
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Support/PIEffectBuilder.h"
#include "Support/PlayingEffect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Fayn::PIParticleInstance;
using TestSupport::Constant;
using TestSupport::PlayingEffect;

// A particle of the given lifetime placed by hand, so that the emitter spawns nothing.
PIParticleInstance& PlaceParticle(PlayingEffect& theEffect, float theLifetime) {
  Fayn::PIEffectBuilder(theEffect.mEffect).AddParticles(0, 0, 1);
  // The builder's new record is taken from the group's tail, so this must run before anything else
  // is appended. The group holds the record: a caller that lets it retire must look at the group
  // afterwards, not at this reference.
  PIParticleInstance& aRecord = *theEffect.Group().mTail;
  aRecord.mLifetime = theLifetime;
  aRecord.mSizeX = aRecord.mSizeY = 16;
  aRecord.mZoom = 1;
  return aRecord;
}

TEST(PIEffectMotionTest, RecordsRetireWhenTheirLifeIsSpent) {
  struct Case {
    const char* mName;
    float mLifetime;
    // Number of updates after which the record must still be there; the next one has to remove it.
    // With life 2 the count is 1 after update 200 and 0 after update 201, while lives 0 and 1e-9
    // go on the very first update.
    int mLastUpdateAlive;
  };
  // 200 float steps of 0.01 sum to 1.9999985, just short of the end.
  for (const Case& aCase : {Case{"life 2", 2, 200}, Case{"life 0", 0, 0}, Case{"life 1e-9", 1e-9f, 0}}) {
    SCOPED_TRACE(aCase.mName);
    PlayingEffect anEffect;
    PlaceParticle(anEffect, aCase.mLifetime);
    anEffect.Run(aCase.mLastUpdateAlive);
    EXPECT_EQ(anEffect.Group().mCount, 1);
    anEffect.Run(1);
    EXPECT_EQ(anEffect.Group().mCount, 0);
    // Both ends are checked besides the count, because removing the last record has to leave an
    // empty list with no stale pointer.
    EXPECT_EQ(anEffect.Group().mHead, nullptr);
    EXPECT_EQ(anEffect.Group().mTail, nullptr);
  }
}

TEST(PIEffectMotionTest, WeightPullsAgainstItsValueWithoutAnOverLifeCurve) {
  struct Case {
    const char* mName;
    bool mOverLifeCurve;
    double mVelYPerUpdate;
  };
  // w = A × (OL − 1) × B × 100 × ((30 − 100) × 0.0005 + 1), a hundredth of it per update.
  for (const Case& aCase : {Case{"no over-life curve", false, -0.965}, Case{"over-life 2", true, 0.965}}) {
    SCOPED_TRACE(aCase.mName);
    PlayingEffect anEffect;
    anEffect.Particle().mValues[Fayn::PARTICLE_WEIGHT] = Constant(1);
    // An unset curve counts as OL = 0, so the factor OL − 1 is −1 and w is −96.5. A curve of 2
    // makes the factor +1 and w +96.5, the same pull the other way.
    if (aCase.mOverLifeCurve) anEffect.Particle().mValues[Fayn::PARTICLE_WEIGHT_OVER_LIFE] = Constant(2);
    PIParticleInstance& aRecord = PlaceParticle(anEffect, 5);
    anEffect.Run(10);
    EXPECT_NEAR(aRecord.mVel.mY, 10 * aCase.mVelYPerUpdate, 1e-4);
    // The product is positive only when position and expected velocity have the same sign, so one
    // check serves both directions.
    EXPECT_GT(aRecord.mPos.mY * aCase.mVelYPerUpdate, 0) << "moves the way it is pulled";
  }
}

TEST(PIEffectMotionTest, TheCelAdvancesWithAgeFromTheRecordsStartCel) {
  struct Case {
    const char* mName;
    int mCels;
    int mAnimSpeed;
    int mStartCel;
    float mLife;  // before the update
    int mCel;
  };
  // 30 frames a second at speed 2: a cel every 3 frames, ten cels a second of age; (age cels + start) mod
  // the cel count.
  const Case kCases[] = {
      {"first cel", 3, 2, 0, 0.04f, 0},
      {"second cel", 3, 2, 0, 0.14f, 1},
      {"third cel", 3, 2, 0, 0.24f, 2},
      {"round again", 3, 2, 0, 0.34f, 0},
      {"from a start cel", 3, 2, 2, 0.14f, 0},
      {"a start beyond the count", 3, 2, 7, 0.04f, 1},
      {"one cel: always the first", 1, 2, 5, 0.34f, 0},
      {"speed -1: the start cel whatever the age", 3, -1, 5, 0.34f, 2},
      // 2^33 s: 5 x 2^34 cels, which is 2 mod 3, past any 32-bit count.
      {"an age past 32-bit counts", 3, 2, 0, 0x1p33f, 2},
      // 2^62 s: 5 x 2^63 cels, which is 1 mod 3, past any 64-bit count.
      {"an age past 64-bit counts", 3, 2, 0, 0x1p62f, 1},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    PlayingEffect anEffect;
    Fayn::PITexture& aTexture = anEffect.mEffect.mDef->mTextureVector[0];
    aTexture.mNumCels = aCase.mCels;
    // The image list has to grow along with the cel count. Every added entry can share one image,
    // since only the cel index is checked.
    while (int(aTexture.mImageVector.size()) < aCase.mCels) {
      aTexture.mImageVector.emplace_back();
      aTexture.mImageVector.back() = &anEffect.mCel;
    }
    anEffect.Particle().mAnimSpeed = aCase.mAnimSpeed;
    // The lifetime must exceed the largest age in the table, 2^62 s or about 4.6e18, or the record
    // would retire before its cel could be read.
    PIParticleInstance& aRecord = PlaceParticle(anEffect, 1e30f);
    aRecord.mLife = aCase.mLife;
    aRecord.mAnimFrameRand = aCase.mStartCel;
    // The small ages land mid-cel, clear of rounding: 0.14 becomes 0.15, which is 1.5 cels and so
    // cel 1, and with start cel 2 gives 3 mod 3 = 0. At 2^33 s neighbouring floats are 1024 apart,
    // so the step of 0.01 leaves the age as it was.
    anEffect.Run(1);
    EXPECT_EQ(aRecord.mAnimFrame, aCase.mCel);
  }
}

// Particles falling straight down at 100 px/s onto a level deflector 5 px below the emitter.
PlayingEffect& FallingOntoDeflector(PlayingEffect& theEffect, float theHits, float theBounce,
                                    float theY = 5) {
  Fayn::PIParticleDef& aParticle = theEffect.Particle();
  aParticle.mValues[Fayn::PARTICLE_VELOCITY] = Constant(100);
  // Y grows downwards, so this angle gives a positive mVel.mY.
  aParticle.mValues[Fayn::PARTICLE_EMISSION_ANGLE] = Constant(-90);
  // Both particle bounce values stay at 1, which leaves the deflector's own mBounce as the only
  // bounce that differs between tests.
  aParticle.mValues[Fayn::PARTICLE_BOUNCE] = Constant(1);
  aParticle.mValues[Fayn::PARTICLE_BOUNCE_OVER_LIFE] = Constant(1);
  theEffect.LayerDef().mDeflectorVector.emplace_back();
  Fayn::PIDeflector& aDeflector = theEffect.LayerDef().mDeflectorVector.back();
  aDeflector.mHits = theHits;
  aDeflector.mBounce = theBounce;
  aDeflector.mActive = Constant(1);
  aDeflector.mPoints = {Fayn::MakeLinearValue2D({{0, {-50, theY}}}),
                        Fayn::MakeLinearValue2D({{0, {50, theY}}})};
  return theEffect;
}

// Counts the records moving upwards. Particles here start out falling and nothing but the
// deflector turns them, so a negative y velocity marks a deflected one.
int Deflected(PlayingEffect& theEffect) {
  int aCount = 0;
  for (PIParticleInstance* r = theEffect.Group().mHead; r != nullptr; r = r->mNext)
    if (r->mVel.mY < 0) ++aCount;
  return aCount;
}

TEST(PIEffectMotionTest, ADeflectorTurnsTheShareOfCrossingsItsHitsAsk) {
  struct Case {
    float mHits;
    // Bounds on how many of the 200 particles turn. For hits 0.5 about 100 are expected with a
    // standard deviation near 7, so 60 to 140 leaves ample room for chance; 0 and 1 must be exact.
    int mMin;
    int mMax;
  };
  for (const Case& aCase : {Case{0, 0, 0}, Case{0.5f, 60, 140}, Case{1, 200, 200}}) {
    SCOPED_TRACE(aCase.mHits);
    PlayingEffect anEffect;
    FallingOntoDeflector(anEffect, aCase.mHits, 1);
    anEffect.SetRate(2000);
    anEffect.Run(10);
    // Ten updates at 2000 a second have emitted 20 each. Stopping the emitter and running ten
    // more, at 1 px an update, carries even the youngest particle past the line at 5 px.
    anEffect.SetRate(0);
    anEffect.Run(10);
    ASSERT_EQ(anEffect.Group().mCount, 200);
    const int aCount = Deflected(anEffect);
    EXPECT_GE(aCount, aCase.mMin);
    EXPECT_LE(aCount, aCase.mMax);
  }
}

TEST(PIEffectMotionTest, ASmallBounceGoesOnPastTheLineALargerOneIsPutBack) {
  for (const float aBounce : {0.0005f, 0.5f}) {
    SCOPED_TRACE(aBounce);
    PlayingEffect anEffect;
    FallingOntoDeflector(anEffect, 1, aBounce, 2.5f);
    // A rate of 100 for one update of 0.01 s emits a single particle; the rate then drops to 0 so
    // that it stays the only one.
    anEffect.SetRate(100);
    anEffect.Run(1);
    anEffect.SetRate(0);
    PIParticleInstance& aRecord = *anEffect.Group().mHead;
    // 1 px a step: the step from 2 to 3 crosses the line.
    anEffect.Run(1);
    ASSERT_NEAR(aRecord.mPos.mY, 2, 1e-4);
    ASSERT_GT(aRecord.mVel.mY, 0);
    anEffect.Run(1);
    // The velocity turns for both bounces; only the position tells them apart. Bounce 0.0005
    // leaves the particle at 3, beyond the line at 2.5, and 0.5 returns it to 2.
    EXPECT_LT(aRecord.mVel.mY, 0);
    if (aBounce <= 0.001f)
      EXPECT_NEAR(aRecord.mPos.mY, 3, 1e-4);
    else
      EXPECT_NEAR(aRecord.mPos.mY, 2, 1e-4);
  }
}

TEST(PIEffectMotionTest, ARecordsFirstStepIsNeverDeflected) {
  PlayingEffect anEffect;
  // The line lies at 0.5, inside the first step from 0 to 1, and with hits at 1 any later crossing
  // would turn the particle.
  FallingOntoDeflector(anEffect, 1, 1, 0.5f);
  anEffect.SetRate(100);
  anEffect.Run(1);
  ASSERT_EQ(anEffect.Group().mCount, 1);
  // Shows that the line really was crossed; without this the velocity check below would pass for a
  // particle that never reached it.
  EXPECT_GT(anEffect.Group().mHead->mPos.mY, 0.5);
  EXPECT_GT(anEffect.Group().mHead->mVel.mY, 0);
}

TEST(PIEffectMotionTest, AForcePushesOnlyWhatIsInsideItsArea) {
  for (const bool anInside : {true, false}) {
    SCOPED_TRACE(anInside);
    PlayingEffect anEffect;
    anEffect.LayerDef().mForceVector.emplace_back();
    Fayn::PIForce& aForce = anEffect.LayerDef().mForceVector.back();
    aForce.mActive = Constant(1);
    aForce.mStrength = Constant(1);
    aForce.mWidth = Constant(40);
    aForce.mHeight = Constant(40);
    // The particle sits at the origin, and an area 40 px wide placed at x = 100 does not reach it.
    // When inside, it drifts well under 1 px in two updates, so it cannot leave the area midway.
    aForce.mPos = Fayn::MakeLinearValue2D({{0, {anInside ? 0.0 : 100.0, 0}}});
    PIParticleInstance& aRecord = PlaceParticle(anEffect, 5);
    anEffect.Run(2);
    // 100 × 30 × 0.085 / 100 × 0.72 a update, pointing along +x.
    EXPECT_NEAR(aRecord.mVel.mX, anInside ? 2 * 1.836 : 0, 1e-4);
    EXPECT_NEAR(aRecord.mVel.mY, 0, 1e-4);
  }
}

}  // namespace
