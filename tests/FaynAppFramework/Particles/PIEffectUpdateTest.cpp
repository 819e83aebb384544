// An effect's clock and emission: time per update, the pre-roll and the switch-on passes, the emission
// rate and its carried fraction, free emitters, single particles, the end of an effect, the bounds on
// hostile curves and speeds, and the replay of a seeded effect.
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Support/PIEffectBuilder.h"
#include "Support/PlayingEffect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Fayn::PIParticleInstance;
using TestSupport::Constant;
using TestSupport::PlayingEffect;

// Every pass runs the emitter once, which counts one check of its particle type.
int PassesRun(PlayingEffect& theEffect) { return theEffect.Instance().mParticleDefInstanceVector[0].mTicks; }

// One update at normal speed moves the clock by 0.3 frames, but the first only sets it to 0.0001,
// so the second reaches 0.3001. Pre-roll to frame 10 takes 34 further steps, as 33 give 9.9001 and
// 34 give 10.2001, hence 35 passes. Fifteen preload frames add 15 / 0.3 = 50 passes to the first
// one without moving the clock. A speed that is zero, negative or not a number runs no pass at
// all.
TEST(PIEffectUpdateTest, TimeAdvancesByTheFrameRateOverTheUpdatesASecond) {
  struct Case {
    const char* mName;
    float mSpeed;
    int mFirstFrame;
    int mPreFrames;
    int mUpdates;
    float mFrame;
    int mPasses;
  };
  const Case kCases[] = {
      {"first update", 1, 0, 0, 1, 0.0001f, 1},
      {"second update", 1, 0, 0, 2, 0.3001f, 2},
      {"double speed", 2, 0, 0, 2, 0.6001f, 2},
      {"pre-roll to frame 10", 1, 10, 0, 1, 10.2001f, 35},
      {"switch-on with 15 preload frames", 1, 0, 15, 1, 0.0001f, 51},
      {"stopped", 0, 0, 0, 3, 0, 0},
      {"reversed", -1, 10, 15, 3, 0, 0},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 0, 0, 3, 0, 0},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    PlayingEffect anEffect;
    // All three settings have to be in place before the first Run, because pre-roll and preload
    // happen within the first update.
    anEffect.mEffect.mAnimSpeed = aCase.mSpeed;
    anEffect.mEffect.mFirstFrameNum = aCase.mFirstFrame;
    anEffect.Def().mPreFrames = aCase.mPreFrames;
    anEffect.Run(aCase.mUpdates);
    EXPECT_NEAR(anEffect.mEffect.mFrameNum, aCase.mFrame, 1e-4);
    EXPECT_EQ(PassesRun(anEffect), aCase.mPasses);
  }
}

TEST(PIEffectUpdateTest, FiftyParticlesASecondSpawnEverySecondUpdateCarryingTheFraction) {
  PlayingEffect anEffect;
  anEffect.SetRate(50);
  std::vector<int> aCounts;
  for (int i = 0; i < 6; ++i) {
    anEffect.Run(1);
    aCounts.push_back(anEffect.Group().mCount);
  }
  // Fifty a second is 0.5 per update, so the amount owed reaches a whole particle on updates 2, 4
  // and 6. The fraction left in between must be kept, or a rate below one per update would never
  // emit anything.
  EXPECT_EQ(aCounts, (std::vector<int>{0, 1, 1, 2, 2, 3}));
  EXPECT_EQ(anEffect.mEffect.mCurNumParticles, 3);
  EXPECT_EQ(anEffect.mEffect.mCurNumEmitters, 1);
  EXPECT_EQ(anEffect.mEffect.mUpdateCnt, 6);
  // Emission numbers count up in order.
  int aNum = 0;
  // The list runs from the oldest record at mHead to the newest, so walking it should meet the
  // numbers 0, 1 and 2.
  for (PIParticleInstance* aRecord = anEffect.Group().mHead; aRecord != nullptr; aRecord = aRecord->mNext)
    EXPECT_EQ(aRecord->mNum, aNum++);
}

TEST(PIEffectUpdateTest, TheNumberVariationIsDrawnAgainEveryTwentyFiveChecks) {
  PlayingEffect anEffect;
  anEffect.Particle().mValues[Fayn::PARTICLE_NUMBER_VARIATION] = Constant(100);
  std::vector<float> aVariations;
  for (int i = 0; i < 60; ++i) {
    anEffect.Run(1);
    aVariations.push_back(anEffect.Instance().mParticleDefInstanceVector[0].mCurNumberVariation);
  }
  for (int i = 1; i < 60; ++i) {
    SCOPED_TRACE(i);
    // Index i is the update that runs after i earlier checks. New values are therefore due at 0,
    // 25 and 50, and in between the stored value is carried unchanged, which is why exact float
    // equality works.
    if (i == 25 || i == 50)
      EXPECT_NE(aVariations[size_t(i)], aVariations[size_t(i) - 1]);
    else
      EXPECT_EQ(aVariations[size_t(i)], aVariations[size_t(i) - 1]);
  }
  // Half the range the first time, three quarters afterwards.
  EXPECT_LE(std::fabs(aVariations[0]), 25.0f);
  // A variation of 100 spans plus or minus 50. Half of that is the 25 allowed for the first draw,
  // and three quarters is 37.5. Index 30 lies in the second stretch, drawn at index 25.
  EXPECT_LE(std::fabs(aVariations[30]), 37.5f);
}

TEST(PIEffectUpdateTest, FreeEmittersSpawnAtThirtyTimesTheRateLiveFiveTimesLongerAndMoveFaster) {
  PlayingEffect anEffect;
  const int aSpawner = anEffect.AddSuperEmitter();
  Fayn::PIEmitter& aFree = anEffect.Emitter(1);
  aFree.mValues[Fayn::FREE_NUMBER] = Constant(10);
  aFree.mValues[Fayn::FREE_LIFE] = Constant(2);
  aFree.mValues[Fayn::FREE_VELOCITY] = Constant(1);
  anEffect.Run(1);
  const Fayn::PIParticleGroup& aGroup = anEffect.Instance(aSpawner).mSuperEmitterGroup;
  // 10 a second × 30 owes 3 in one update.
  ASSERT_EQ(aGroup.mCount, 3);
  for (PIParticleInstance* aRecord = aGroup.mHead; aRecord != nullptr; aRecord = aRecord->mNext) {
    // A null mParticleDef is what distinguishes a free emitter's record from a plain particle. The
    // numbers below are the curve values scaled: a life of 2 × 5 = 10 and a velocity of 1 × 160 =
    // 160.
    EXPECT_EQ(aRecord->mParticleDef, nullptr);
    EXPECT_FLOAT_EQ(aRecord->mLifetime, 10);
    EXPECT_NEAR(std::hypot(aRecord->mVel.mX, aRecord->mVel.mY), 160, 1e-3);
  }
  // Each free emitter emits particles of its own type at its own place.
  aFree.mParticleDefVector[0].mValues[Fayn::PARTICLE_NUMBER] = Constant(100);
  anEffect.Run(1);
  // The cast holds because the records in mSuperEmitterGroup are free emitters, each with an
  // mEmitterPart and a particle group of its own. It would be wrong for a record from
  // mParticleGroup.
  auto* aFirst = static_cast<Fayn::PIFreeEmitterInstance*>(aGroup.mHead);
  EXPECT_GT(aFirst->mEmitterPart.mParticleGroup.mCount, 0);
  // The 2 stands for the placed emitters, the original one and the spawner. Each living free
  // emitter adds one more.
  EXPECT_EQ(anEffect.mEffect.mCurNumEmitters, 2 + aGroup.mCount);
}

// Only the line takes its count from mNumPoints. The ellipse keeps one particle despite its 8
// points, and a line with 0 points still gets one, so the count never falls to zero.
TEST(PIEffectUpdateTest, SingleParticlesKeepOnePerPointOfTheirShape) {
  struct Case {
    const char* mName;
    int mGeom;
    int mPoints;
    int mExpected;
  };
  for (const Case& aCase :
       {Case{"5-point line", 1, 5, 5}, Case{"ellipse", 2, 8, 1}, Case{"line without points", 1, 0, 1}}) {
    SCOPED_TRACE(aCase.mName);
    PlayingEffect anEffect;
    anEffect.Particle().mSingleParticle = true;
    anEffect.Def().mEmitterGeom = aCase.mGeom;
    anEffect.Def().mNumPoints = aCase.mPoints;
    anEffect.Def().mPoints = {Fayn::MakeLinearValue2D({{0, {0, 0}}}),
                              Fayn::MakeLinearValue2D({{0, {40, 0}}})};
    anEffect.Def().mValues[Fayn::EMITTER_XRADIUS] = Constant(20);
    anEffect.Def().mValues[Fayn::EMITTER_YRADIUS] = Constant(10);
    anEffect.Run(1);
    EXPECT_EQ(anEffect.Group().mCount, aCase.mExpected);
    // These 150 updates are one and a half seconds, longer than a particle's one second of life,
    // so the count has to hold beyond the first generation.
    anEffect.Run(150);
    EXPECT_EQ(anEffect.Group().mCount, aCase.mExpected);
  }
}

TEST(PIEffectUpdateTest, SwitchingTheEmitterOffClearsWhatIsOwedAndItsParticles) {
  PlayingEffect anEffect;
  anEffect.SetRate(50);
  // On until frame 3, that is until the eleventh update.
  anEffect.Def().mValues[Fayn::EMITTER_ACTIVE] = Fayn::MakeLinearValue({{0, 1}, {3, 0}});
  anEffect.Run(9);
  // Nine updates at 0.5 owe 4.5: four particles were spawned and 0.5 is still pending. The tenth,
  // at frame 2.7001, completes the fifth particle. The eleventh reaches 3.0001, where the emitter
  // is off.
  EXPECT_EQ(anEffect.Group().mCount, 4);
  EXPECT_FLOAT_EQ(anEffect.Instance().mParticleDefInstanceVector[0].mNumberAcc, 0.5f);
  anEffect.Run(1);
  EXPECT_EQ(anEffect.Group().mCount, 5);
  anEffect.Run(1);
  EXPECT_FALSE(anEffect.Instance().mWasActive);
  // The five particles are removed in the same update instead of living out their second, and the
  // owed fraction is dropped so that it can't carry into a later switch-on.
  EXPECT_EQ(anEffect.Group().mCount, 0);
  EXPECT_EQ(anEffect.Instance().mParticleDefInstanceVector[0].mNumberAcc, 0);
}

TEST(PIEffectUpdateTest, AnEffectEndsWithTheLastParticleAfterItsTimeline) {
  PlayingEffect anEffect;
  anEffect.SetRate(100);
  anEffect.mEffect.mLastFrameNum = 3;
  EXPECT_TRUE(anEffect.mEffect.IsActive());
  int aUpdates = 0;
  bool anExpiredWhileLiving = false;
  // The limit of 1000 only keeps the loop finite if the effect never ends. The expected length is
  // about 110 updates: 10 of emission up to frame 2.7001, then 100 for the last particle's life.
  while (anEffect.mEffect.IsActive() && aUpdates < 1000) {
    anEffect.Run(1);
    ++aUpdates;
    // An expired timeline alone doesn't end an effect. This records that there was a phase past
    // the last frame in which particles were still alive.
    if (anEffect.mEffect.HasTimelineExpired() && anEffect.Group().mCount > 0) anExpiredWhileLiving = true;
  }
  EXPECT_TRUE(anExpiredWhileLiving);
  // Ten updates of emission, then the last particle's second of life.
  EXPECT_GT(aUpdates, 100);
  EXPECT_LT(aUpdates, 115);
  EXPECT_EQ(anEffect.Group().mCount, 0);
  // The clock goes on after the end, but passing more time doesn't make the effect active again.
  const float aFrame = anEffect.mEffect.mFrameNum;
  anEffect.Run(5);
  EXPECT_GT(anEffect.mEffect.mFrameNum, aFrame);
  EXPECT_FALSE(anEffect.mEffect.IsActive());
}

// A burst shows one of its layers and hides the others: the hidden ones never play, so they cannot keep it
// going once the shown layer's last particle is gone.
TEST(PIEffectUpdateTest, ABurstWithHiddenLayersEndsWithItsShownLayer) {
  PlayingEffect anEffect;
  anEffect.SetRate(100);
  anEffect.mEffect.mLastFrameNum = 3;
  const int aHidden = anEffect.AddLayer("Hidden");
  anEffect.mEffect.GetLayer(aHidden)->mVisible = false;
  int aUpdates = 0;
  while (anEffect.mEffect.IsActive() && aUpdates < 1000) {
    anEffect.Run(1);
    ++aUpdates;
  }
  EXPECT_GT(aUpdates, 100);
  EXPECT_LT(aUpdates, 115);
  EXPECT_EQ(anEffect.Group().mCount, 0);
  // Its shown layer keeps an effect on its timeline going.
  PlayingEffect aFresh;
  aFresh.SetRate(100);
  aFresh.mEffect.GetLayer(aFresh.AddLayer("Hidden"))->mVisible = false;
  aFresh.Run(5);
  EXPECT_TRUE(aFresh.mEffect.IsActive());
}

TEST(PIEffectUpdateTest, AnEffectThatFailedToLoadIgnoresUpdates) {
  PlayingEffect anEffect;
  anEffect.SetRate(100);
  // At this rate five updates would normally spawn particles, so the zero counts show that the
  // error stops an update before it even counts itself.
  anEffect.mEffect.mError = "Unexpected end of file";
  anEffect.Run(5);
  EXPECT_EQ(anEffect.mEffect.mUpdateCnt, 0);
  EXPECT_EQ(anEffect.mEffect.mFrameNum, 0);
  EXPECT_EQ(anEffect.Group().mCount, 0);
  EXPECT_FALSE(anEffect.mEffect.IsActive());
}

TEST(PIEffectUpdateTest, HostileCurvesAndSpeedsAreBoundedPerUpdate) {
  {
    SCOPED_TRACE("huge rate");
    PlayingEffect anEffect;
    anEffect.SetRate(1e30f);
    anEffect.Run(1);
    EXPECT_EQ(anEffect.Group().mCount, Fayn::PIEffect::kMaxSpawns);
    // Whatever exceeds the limit is discarded, not carried over. Otherwise the backlog from 1e30
    // would force a full burst in every later update.
    EXPECT_LT(anEffect.Instance().mParticleDefInstanceVector[0].mNumberAcc, 1);
  }
  {
    SCOPED_TRACE("huge rate through a pre-roll");
    PlayingEffect anEffect;
    anEffect.SetRate(1e30f);
    anEffect.Particle().mValues[Fayn::PARTICLE_LIFE] = Constant(1000);
    // Reaching frame 4 calls for 14 steps after the first pass (0.0001 + 14 × 0.3 = 4.2001). With
    // a life of 1000 nothing dies in between, so the spawns add up until the limit on live records
    // holds them.
    anEffect.mEffect.mFirstFrameNum = 4;
    anEffect.Run(1);
    EXPECT_EQ(anEffect.Group().mCount, Fayn::PIEffect::kMaxLiveRecords);
  }
  {
    SCOPED_TRACE("huge single-particle count");
    PlayingEffect anEffect;
    anEffect.Particle().mSingleParticle = true;
    anEffect.Def().mEmitterGeom = 3;
    // Points times rows is about 4.6e18 here, far beyond the range of an int, so this case also
    // exercises the size of the product.
    anEffect.Def().mNumPoints = INT_MAX;
    anEffect.Def().mNumRows = INT_MAX;
    anEffect.Run(1);
    EXPECT_EQ(anEffect.Group().mCount, Fayn::PIEffect::kMaxSpawns);
  }
  {
    SCOPED_TRACE("huge preload");
    PlayingEffect anEffect;
    anEffect.Def().mPreFrames = INT_MAX;
    anEffect.Run(1);
    // The preload passes are capped at kMaxPasses and the update's ordinary pass comes on top,
    // hence the 1.
    EXPECT_EQ(PassesRun(anEffect), 1 + Fayn::PIEffect::kMaxPasses);
  }
  {
    // Each of the ten thousand passes would move the live records' cap: a minute's work. The update stops
    // its passes once they have moved about kMaxUpdateWork records, fifteen passes here.
    SCOPED_TRACE("huge preload of lasting particles");
    PlayingEffect anEffect;
    anEffect.SetRate(1e30f);
    anEffect.Particle().mValues[Fayn::PARTICLE_LIFE] = Constant(1000);
    anEffect.Def().mPreFrames = INT_MAX;
    anEffect.Run(1);
    EXPECT_EQ(anEffect.Group().mCount, Fayn::PIEffect::kMaxLiveRecords);
    const int aPasses = PassesRun(anEffect);
    EXPECT_LE(aPasses, 2 * Fayn::PIEffect::kMaxUpdateWork / Fayn::PIEffect::kMaxLiveRecords);
    // The emitter is on: the next update is an ordinary one.
    anEffect.Run(1);
    EXPECT_EQ(PassesRun(anEffect), aPasses + 1);
  }
  {
    SCOPED_TRACE("a crawling clock's pre-roll");
    PlayingEffect anEffect;
    anEffect.mEffect.mAnimSpeed = 1e-30f;
    anEffect.mEffect.mFirstFrameNum = 10;
    anEffect.Run(1);
    // A step of 3e-31 frames vanishes when added to 0.0001, so the clock would never reach frame
    // 10. Only the pass limit ends this pre-roll, and here the total is exactly kMaxPasses.
    EXPECT_EQ(PassesRun(anEffect), Fayn::PIEffect::kMaxPasses);
  }
}

// Everything a record carries that the draws decide.
struct RecordState {
  double mX, mY, mVelX, mVelY;
  float mLifetime, mSize, mAngle, mColorRand;
  // The comparison is exact, with no tolerance: a replay has to reproduce every value, not just
  // come close. A field that is not a number would make a record unequal even to itself.
  bool operator==(const RecordState&) const = default;
};

std::vector<RecordState> Records(PlayingEffect& theEffect) {
  std::vector<RecordState> aStates;
  for (PIParticleInstance* r = theEffect.Group().mHead; r != nullptr; r = r->mNext)
    aStates.push_back({r->mPos.mX, r->mPos.mY, r->mVel.mX, r->mVel.mY, r->mLifetime, r->mSizeX, r->mImgAngle,
                       r->mColorRand});
  return aStates;
}

// The variations, the full emission range and the random angle make the draws visible in the
// records. Without them two different seeds could give equal particles, and the comparison with
// the stranger would mean nothing.
void MakeLively(PlayingEffect& theEffect) {
  Fayn::PIParticleDef& aParticle = theEffect.Particle();
  theEffect.SetRate(40);
  for (int i :
       {Fayn::PARTICLE_LIFE_VARIATION, Fayn::PARTICLE_SIZE_VARIATION, Fayn::PARTICLE_VELOCITY_VARIATION,
        Fayn::PARTICLE_MOTION_RAND, Fayn::PARTICLE_NUMBER_VARIATION})
    aParticle.mValues[i] = Constant(1);
  aParticle.mValues[Fayn::PARTICLE_VELOCITY] = Constant(50);
  aParticle.mValues[Fayn::PARTICLE_EMISSION_RANGE] = Constant(360);
  aParticle.mValues[Fayn::PARTICLE_MOTION_RAND_OVER_LIFE] = Constant(1);
  aParticle.mRandomAngle = true;
  aParticle.mAngleRange = 90;
}

TEST(PIEffectUpdateTest, DuplicatesWithOneSeedReplayTheSameParticles) {
  PlayingEffect anEffect;
  MakeLively(anEffect);
  // The seed must be set before duplicating, since Duplicate carries mRandSeeds over. The twin
  // thereby gets 1234 without further help, and only the stranger is given another seed.
  anEffect.mEffect.mRandSeeds = {1234};
  std::unique_ptr<Fayn::PIEffect> aTwin(anEffect.mEffect.Duplicate());
  std::unique_ptr<Fayn::PIEffect> aStranger(anEffect.mEffect.Duplicate());
  aStranger->mRandSeeds = {4321};
  for (int i = 0; i < 300; ++i) {
    anEffect.Run(1);
    aTwin->Update();
    aStranger->Update();
  }
  const std::vector<RecordState> aStates = Records(anEffect);
  // Two empty lists would compare equal too, so the test first makes sure that there are enough
  // particles. At 40 a second, 300 updates also cover several generations.
  ASSERT_GT(aStates.size(), 20u);
  std::vector<RecordState> aTwinStates;
  std::vector<RecordState> aStrangerStates;
  for (auto [aSource, aTarget] :
       {std::pair{aTwin.get(), &aTwinStates}, std::pair{aStranger.get(), &aStrangerStates}})
    for (PIParticleInstance* r = aSource->mLayerVector[0].mEmitterInstanceVector[0].mParticleGroup.mHead;
         r != nullptr; r = r->mNext)
      aTarget->push_back({r->mPos.mX, r->mPos.mY, r->mVel.mX, r->mVel.mY, r->mLifetime, r->mSizeX,
                          r->mImgAngle, r->mColorRand});
  EXPECT_EQ(aTwinStates, aStates);
  EXPECT_NE(aStrangerStates, aStates);
}

}  // namespace
