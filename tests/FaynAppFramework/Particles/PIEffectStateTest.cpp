// Saved effect state: the block's layout, an effect restored from it playing on exactly as the original,
// a compact file's start state replacing the pre-roll, skipped and refused blocks, and hostile blocks.
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Support/AllocationProbe.h"
#include "Support/PIEffectBuilder.h"
#include "Support/PIEffectFiles.h"
#include "Support/PlayingEffect.h"
#include "Support/RecordingImage.h"
#include "Support/ScopedTempFolder.h"

#include "FaynAppFramework/Drawing/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fayn::PIParticleInstance;
using TestSupport::Constant;
using TestSupport::DiskImageEffect;
using TestSupport::PlayingEffect;

// The full form's fixed part at time 0 beside the name: length, version, check value, time, generator
// string, emit flag and two matrices.
constexpr int kFullFixedBytes = 4 + 2 + 2 + 4 + 4 + 2502 + 1 + 72;
// Offsets in a short block of the plain fixture with one particle: the emitter record starts at 10.
constexpr int kFreeCountAt = 10 + 3 + 16;
constexpr int kParticleCountAt = kFreeCountAt + 4;
constexpr int kTypeIndexAt = kParticleCountAt + 4;
constexpr int kParticleAt = kTypeIndexAt + 2;
// mLife to mOrigEmitterPos, then mImgAngle: the variation mask follows.
constexpr int kMaskAt = kParticleAt + 16 + 48 + 4;

Fayn::Buffer Save(Fayn::PIEffect& theEffect, bool shortForm) {
  Fayn::Buffer aBuffer;
  EXPECT_TRUE(theEffect.SaveState(aBuffer, shortForm));
  return aBuffer;
}

int32_t LongAt(const Fayn::Buffer& theBuffer, int theOffset) {
  int32_t aValue;
  std::memcpy(&aValue, theBuffer.GetDataPtr() + theOffset, 4);
  return aValue;
}

void PutLong(Fayn::Buffer& theBuffer, int theOffset, int32_t theValue) {
  std::memcpy(theBuffer.GetDataPtr() + theOffset, &theValue, 4);
}

// The plain fixture with one particle placed by hand at time 1.
void PlaceOne(PlayingEffect& theEffect) {
  Fayn::PIEffectBuilder(theEffect.mEffect).AddParticles(0, 0, 1);
  theEffect.mEffect.mFrameNum = 1;
  PIParticleInstance* R = theEffect.Group().mHead;
  R->mLifetime = 2;
  R->mSizeX = R->mSizeY = 16;
  R->mZoom = 1;
}

// Every field of a record that the state keeps or rebuilds (serial numbers aside), and its type. The
// state keeps variations from 0.00001 up, the colour draw only where a type starts at a random colour and
// the share of a deflector's thickness only on layers with deflectors.
std::vector<double> Fields(const PIParticleInstance* R, bool hasDeflectors) {
  const auto V = [](float theVariation) { return std::fabs(theVariation) < 0.00001f ? 0.0 : theVariation; };
  const bool aColorKept = R->mParticleDef != nullptr && R->mParticleDef->mRandomStartColor;
  return {double(R->mPos.mX),
          R->mPos.mY,
          R->mVel.mX,
          R->mVel.mY,
          R->mOrigEmitterPos.mX,
          R->mOrigEmitterPos.mY,
          R->mLastEmitterPos.mX,
          R->mLastEmitterPos.mY,
          R->mEmittedPos.mX,
          R->mEmittedPos.mY,
          R->mImgAngle,
          V(R->mVariationLife),
          V(R->mVariationSizeX),
          V(R->mVariationSizeY),
          V(R->mVariationVelocity),
          V(R->mVariationWeight),
          V(R->mVariationSpin),
          V(R->mVariationMotionRand),
          V(R->mVariationBounce),
          V(R->mVariationZoom),
          R->mZoom,
          R->mSizeX,
          R->mSizeY,
          aColorKept ? R->mColorRand : 0.0,
          R->mOrigEmitterAng,
          double(R->mAnimFrame),
          hasDeflectors ? R->mThicknessHitVariation : 0.0,
          R->mLife,
          R->mLifetime,
          R->mLifePct,
          double(R->mAnimFrameRand),
          double(R->mParticleDef != nullptr ? R->mParticleDef->mTextureIdx : -9)};
}

// Every record of an effect, free emitters followed by their particles, with the emitters' counters.
std::vector<std::vector<double>> Records(Fayn::PIEffect& theEffect) {
  std::vector<std::vector<double>> aRecords;
  for (Fayn::PILayer& aLayer : theEffect.mLayerVector) {
    const bool hasDeflectors = !aLayer.mLayerDef->mDeflectorVector.empty();
    for (Fayn::PIEmitterInstance& anInstance : aLayer.mEmitterInstanceVector) {
      for (const auto* aCounters :
           {&anInstance.mParticleDefInstanceVector, &anInstance.mSuperEmitterParticleDefInstanceVector})
        for (const Fayn::PIParticleDefInstance& c : *aCounters)
          aRecords.push_back(
              {c.mNumberAcc, c.mCurNumberVariation, double(c.mParticlesEmitted), double(c.mTicks)});
      aRecords.push_back({double(anInstance.mWasActive), double(anInstance.mWithinLifetime)});
      for (PIParticleInstance* F = anInstance.mSuperEmitterGroup.mHead; F != nullptr; F = F->mNext) {
        aRecords.push_back(Fields(F, hasDeflectors));
        auto* aFree = static_cast<Fayn::PIFreeEmitterInstance*>(F);
        for (PIParticleInstance* R = aFree->mEmitterPart.mParticleGroup.mHead; R != nullptr; R = R->mNext)
          aRecords.push_back(Fields(R, hasDeflectors));
      }
      for (PIParticleInstance* R = anInstance.mParticleGroup.mHead; R != nullptr; R = R->mNext)
        aRecords.push_back(Fields(R, hasDeflectors));
    }
  }
  return aRecords;
}

// Particles that move, vary, spin, attach to a moving emitter and bounce off a deflector, with a super
// emitter whose free emitters emit particles of their own.
void MakeLively(PlayingEffect& theEffect) {
  theEffect.SetRate(40);
  Fayn::PIParticleDef& P = theEffect.Particle();
  P.mValues[Fayn::PARTICLE_LIFE] = Constant(1.5f);
  P.mValues[Fayn::PARTICLE_VELOCITY] = Constant(60);
  P.mValues[Fayn::PARTICLE_VELOCITY_VARIATION] = Constant(30);
  P.mValues[Fayn::PARTICLE_SIZE_VARIATION] = Constant(4);
  P.mValues[Fayn::PARTICLE_SPIN] = Constant(90);
  P.mValues[Fayn::PARTICLE_WEIGHT] = Constant(20);
  P.mRandomStartColor = true;
  P.mAttachToEmitter = true;
  P.mAttachVal = 0.5f;
  theEffect.Def().mPosition = Fayn::MakeLinearValue2D({{0, {0, 0}}, {300, {90, 30}}});
  theEffect.Def().mValues[Fayn::EMITTER_EMISSION_RANGE] = Constant(360);

  Fayn::PIDeflector aWall;
  aWall.mPoints = {Fayn::MakeLinearValue2D({{0, {-50, 40}}}), Fayn::MakeLinearValue2D({{0, {80, 40}}})};
  aWall.mPos = Fayn::MakeLinearValue2D({{0, {0, 0}}});
  aWall.mActive = Constant(1);
  aWall.mHits = 0.7f;
  aWall.mBounce = 0.5f;
  aWall.mThickness = 6;
  theEffect.LayerDef().mDeflectorVector.push_back(aWall);

  theEffect.AddSuperEmitter();
  Fayn::PIEmitter& aFree = theEffect.Emitter(1);
  aFree.mValues[Fayn::FREE_NUMBER] = Constant(0.5f);
  aFree.mValues[Fayn::FREE_LIFE] = Constant(0.3f);
  aFree.mValues[Fayn::FREE_VELOCITY] = Constant(0.5f);
  aFree.mValues[Fayn::FREE_EMISSION_RANGE] = Constant(360);
  aFree.mParticleDefVector[0].mValues[Fayn::PARTICLE_NUMBER] = Constant(30);
  aFree.mParticleDefVector[0].mValues[Fayn::PARTICLE_VELOCITY] = Constant(20);
}

TEST(PIEffectStateTest, TheBlockLaysOutItsFieldsAsItsFormAndTheParticleTypeAsk) {
  // At time 0 only the header is written.
  PlayingEffect aPlain;
  aPlain.mEffect.mFileName = "fx/flame.ppf";
  EXPECT_EQ(Save(aPlain.mEffect, true).GetDataLen(), 10);
  const Fayn::Buffer aFull = Save(aPlain.mEffect, false);
  EXPECT_EQ(aFull.GetDataLen(), kFullFixedBytes + 12);
  EXPECT_EQ(LongAt(aFull, 0), aFull.GetDataLen() - 4);

  struct Case {
    const char* mName;
    void (*mSetUp)(PlayingEffect&);
    int mExtraBytes;
    int mMask;
  };
  const Case kCases[] = {
      {"small variations", [](PlayingEffect& e) { e.Group().mHead->mVariationSpin = 0.000009f; }, 0, 0},
      {"two variations",
       [](PlayingEffect& e) {
         e.Group().mHead->mVariationLife = 0.5f;
         e.Group().mHead->mVariationZoom = -0.00001f;
       },
       8, 0x101},
      {"deflector layer", [](PlayingEffect& e) { e.LayerDef().mDeflectorVector.emplace_back(); }, 4, 0},
      {"attached to the emitter", [](PlayingEffect& e) { e.Particle().mAttachToEmitter = true; }, 20, -1},
      {"random start colour and cel",
       [](PlayingEffect& e) {
         e.Particle().mRandomStartColor = true;
         e.Particle().mRandomStartFrame = true;
       },
       6, 0},
      {"moved emitter", [](PlayingEffect& e) { e.Instance().mTransform.Translate(3, 4); }, 36, -1},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    PlayingEffect anEffect;
    PlaceOne(anEffect);
    aCase.mSetUp(anEffect);
    const Fayn::Buffer aBlock = Save(anEffect.mEffect, true);
    // Header, emitter record (flags, one spawn state, no free emitters), one particle of 78 bytes.
    EXPECT_EQ(aBlock.GetDataLen(), kParticleAt + 78 + aCase.mExtraBytes);
    if (aCase.mMask >= 0) {
      EXPECT_EQ(aBlock.GetDataPtr()[kMaskAt] | aBlock.GetDataPtr()[kMaskAt + 1] << 8, aCase.mMask);
    }
  }
}

// A restored effect plays on as the original did: the same records and the same drawing.
class PIEffectStateContinuationTest : public ::testing::Test {
 protected:
  PlayingEffect mSource;
  Support::RecordingImage mCanvas{200, 200};
  Fayn::Graphics mGraphics{&mCanvas};

  std::vector<Support::CallRecorder::Call> Draws(Fayn::PIEffect& theEffect) {
    mCanvas.mCalls.clear();
    theEffect.Draw(&mGraphics);
    return mCanvas.mCalls;
  }
};

TEST_F(PIEffectStateContinuationTest, ARestoredDuplicatePlaysOnAsTheOriginal) {
  MakeLively(mSource);
  mSource.Run(120);
  Fayn::PIEffect& anOriginal = mSource.mEffect;
  ASSERT_GT(anOriginal.mLayerVector[0].mEmitterInstanceVector[1].mSuperEmitterGroup.mCount, 0);
  const Fayn::Buffer aState = Save(anOriginal, false);

  std::unique_ptr<Fayn::PIEffect> aCopy(anOriginal.Duplicate());
  ASSERT_TRUE(aCopy->LoadState(aState));
  EXPECT_EQ(aState.mReadBitPos, aState.GetDataLenBits());
  EXPECT_EQ(Records(*aCopy), Records(anOriginal));
  EXPECT_EQ(Draws(*aCopy), Draws(anOriginal));
  for (int i = 1; i <= 200; ++i) {
    anOriginal.Update();
    aCopy->Update();
    if (i % 10 != 0) continue;
    ASSERT_EQ(Records(*aCopy), Records(anOriginal)) << "update " << i;
    ASSERT_EQ(Draws(*aCopy), Draws(anOriginal)) << "update " << i;
  }
}

TEST_F(PIEffectStateContinuationTest, RandomStartCelsAreDrawnAfreshFromTheRestoredGenerator) {
  MakeLively(mSource);
  mSource.Particle().mRandomStartFrame = true;
  mSource.Run(120);
  const Fayn::Buffer aState = Save(mSource.mEffect, false);
  std::unique_ptr<Fayn::PIEffect> aCopy(mSource.mEffect.Duplicate());
  ASSERT_TRUE(aCopy->LoadState(aState));

  std::vector<std::vector<double>> aRestored = Records(*aCopy);
  std::vector<std::vector<double>> anOriginal = Records(mSource.mEffect);
  ASSERT_EQ(aRestored.size(), anOriginal.size());
  bool isAnyDrawn = false;
  for (size_t i = 0; i < aRestored.size(); ++i) {
    if (aRestored[i].size() > 30 && anOriginal[i][30] != aRestored[i][30]) isAnyDrawn = true;
    // The start cel (and the cel it gives) is the one field drawn anew.
    if (aRestored[i].size() > 30) aRestored[i][30] = anOriginal[i][30];
    EXPECT_EQ(aRestored[i], anOriginal[i]) << i;
  }
  EXPECT_TRUE(isAnyDrawn);
}

TEST(PIEffectStateTest, AStoredStartStateReplacesThePreRollOnTheFirstUpdate) {
  TestSupport::ScopedTempFolder aFolder("pistate");
  PlayingEffect aSource;
  aSource.SetRate(300);
  aSource.mEffect.mFirstFrameNum = 30;
  ASSERT_TRUE(aSource.WriteFile(aFolder.Join("stored.ppf"), true)) << aSource.mEffect.mError;
  const float aStoredTime = aSource.mEffect.mFrameNum;
  const int aStoredCount = aSource.Group().mCount;
  ASSERT_GT(aStoredCount, 0);
  ASSERT_TRUE(aSource.WriteFile(aFolder.Join("plain.ppf")));

  DiskImageEffect aStored;
  ASSERT_TRUE(aStored.LoadEffect(aFolder.Join("stored.ppf"))) << aStored.mError;
  ASSERT_GT(aStored.mStartupState.GetDataLen(), 10);
  aStored.Update();
  EXPECT_EQ(aStored.mFrameNum, aStoredTime);
  EXPECT_EQ(aStored.mLayerVector[0].mEmitterInstanceVector[0].mParticleGroup.mCount, aStoredCount);
  EXPECT_FALSE(aStored.mWantsSRand);
  aStored.Update();
  EXPECT_GT(aStored.mFrameNum, aStoredTime);

  // Without one the first update pre-rolls, and so does a stored state that cannot be restored.
  DiskImageEffect aPlain;
  ASSERT_TRUE(aPlain.LoadEffect(aFolder.Join("plain.ppf"))) << aPlain.mError;
  EXPECT_EQ(aPlain.mStartupState.GetDataLen(), 0);
  aPlain.Update();
  EXPECT_GE(aPlain.mFrameNum, 30);
  DiskImageEffect aDamaged;
  ASSERT_TRUE(aDamaged.LoadEffect(aFolder.Join("stored.ppf")));
  PutLong(aDamaged.mStartupState, kParticleCountAt, INT_MAX);
  aDamaged.Update();
  EXPECT_GE(aDamaged.mFrameNum, 30);
}

TEST(PIEffectStateTest, ABlockOfAnotherFileVersionIsSkippedAndTheNextOneLoads) {
  PlayingEffect aFirst;
  PlayingEffect aSecond;
  aFirst.mEffect.mFileChecksum = 11;
  aSecond.mEffect.mFileChecksum = 22;
  for (PlayingEffect* anEffect : {&aFirst, &aSecond}) {
    anEffect->SetRate(100);
    anEffect->Run(5);
  }
  Fayn::Buffer aBuffer;
  aBuffer.WriteNumBits(1, 3);
  ASSERT_TRUE(aFirst.mEffect.SaveState(aBuffer, false));
  const int aFirstEnd = aBuffer.GetDataLenBits();
  ASSERT_TRUE(aSecond.mEffect.SaveState(aBuffer, false));

  PlayingEffect aTarget;
  aTarget.mEffect.mFileChecksum = 22;
  aTarget.Run(3);
  aBuffer.mReadBitPos = 3;
  bool isDamaged = true;
  EXPECT_FALSE(aTarget.mEffect.LoadState(aBuffer, false, &isDamaged));
  EXPECT_FALSE(isDamaged);
  EXPECT_EQ(aBuffer.mReadBitPos, aFirstEnd);
  EXPECT_EQ(aTarget.mEffect.mFrameNum, 0);
  EXPECT_TRUE(aTarget.mEffect.mWantsSRand);
  EXPECT_TRUE(aTarget.mEffect.LoadState(aBuffer, false));
  EXPECT_EQ(aTarget.mEffect.mFrameNum, aSecond.mEffect.mFrameNum);
  EXPECT_EQ(aTarget.Group().mCount, aSecond.Group().mCount);

  // An effect that failed to load neither writes nor reads.
  aTarget.mEffect.mError = "Unable to open file";
  Fayn::Buffer anEmpty;
  EXPECT_FALSE(aTarget.mEffect.SaveState(anEmpty, false));
  EXPECT_EQ(anEmpty.GetDataLenBits(), 0);
  aBuffer.mReadBitPos = 3;
  EXPECT_FALSE(aTarget.mEffect.LoadState(aBuffer, false, &isDamaged));
  EXPECT_EQ(aBuffer.mReadBitPos, 3);
  EXPECT_FALSE(isDamaged);
}

TEST(PIEffectStateTest, AnUnloadedEffectLoadsTheFileItsBlockNames) {
  TestSupport::ScopedTempFolder aFolder("pistate");
  PlayingEffect aSource;
  aSource.SetRate(100);
  ASSERT_TRUE(aSource.WriteFile(aFolder.Join("fx.ppf")));
  DiskImageEffect aLoaded;
  ASSERT_TRUE(aLoaded.LoadEffect(aFolder.Join("fx.ppf")));
  for (int i = 0; i < 10; ++i) aLoaded.Update();
  const Fayn::Buffer aState = Save(aLoaded, false);

  DiskImageEffect aFresh;
  ASSERT_TRUE(aFresh.LoadState(aState));
  EXPECT_TRUE(aFresh.mLoaded);
  EXPECT_EQ(Records(aFresh), Records(aLoaded));

  // A file that is gone is no fault of the block: it is skipped.
  std::filesystem::remove(aFolder.Join("fx.ppf"));
  DiskImageEffect aMissing;
  bool isDamaged = true;
  aState.SeekFront();
  EXPECT_FALSE(aMissing.LoadState(aState, false, &isDamaged));
  EXPECT_FALSE(isDamaged);
  EXPECT_EQ(aState.mReadBitPos, aState.GetDataLenBits());
}

TEST(PIEffectStateTest, HostileBlocksAreRefusedWithTheEffectRewound) {
  PlayingEffect aSource;
  PlaceOne(aSource);
  const Fayn::Buffer aGood = Save(aSource.mEffect, true);

  struct Case {
    std::string mName;
    Fayn::Buffer mBlock;
    int mEndBit;
  };
  std::vector<Case> aCases;
  auto Patched = [&](const char* theName, int theOffset, int32_t theValue, int theBytes) {
    Fayn::Buffer aBlock = aGood;
    std::memcpy(aBlock.GetDataPtr() + theOffset, &theValue, size_t(theBytes));
    aCases.push_back({theName, aBlock, aGood.GetDataLenBits()});
  };
  for (int aCut = 0; aCut < aGood.GetDataLen(); ++aCut) {
    Fayn::Buffer aBlock;
    aBlock.SetData(aGood.GetDataPtr(), aCut);
    aCases.push_back({"cut at " + std::to_string(aCut), aBlock, aCut * 8});
  }
  Patched("length past the buffer", 0, aGood.GetDataLen(), 4);
  Patched("negative length", 0, -5, 4);
  Patched("particle type index equal to the count", kTypeIndexAt, 1, 2);
  Patched("negative particle type index", kTypeIndexAt, -1, 2);
  Patched("negative particle count", kParticleCountAt, -1, 4);
  Patched("largest particle count", kParticleCountAt, INT_MAX, 4);
  Patched("free emitter without a free-emitter type", kFreeCountAt, 1, 4);
  Patched("time not a number", 6, 0x7FC00000, 4);
  Patched("unknown version", 4, 7, 2);
  Patched("size infinite", kMaskAt + 2, 0x7F800000, 4);
  // 2^32: finite, but beyond any effect, and a few updates of motion from such values overflow.
  Patched("size beyond any effect", kMaskAt + 2, 0x4F800000, 4);
  // A block whose length ends inside its last particle.
  Fayn::Buffer aShort = aGood;
  PutLong(aShort, 0, aGood.GetDataLen() - 4 - 10);
  aCases.push_back({"length ending inside a particle", aShort, (aGood.GetDataLen() - 10) * 8});

  for (const Case& aCase : aCases) {
    SCOPED_TRACE(aCase.mName);
    PlayingEffect anEffect;
    anEffect.SetRate(100);
    anEffect.Run(4);
    bool isDamaged = false;
    aCase.mBlock.SeekFront();
    EXPECT_FALSE(anEffect.mEffect.LoadState(aCase.mBlock, true, &isDamaged));
    EXPECT_TRUE(isDamaged);
    EXPECT_EQ(anEffect.mEffect.mFrameNum, 0);
    EXPECT_EQ(anEffect.Group().mCount, 0);
    EXPECT_EQ(aCase.mBlock.mReadBitPos, aCase.mEndBit);
  }
}

// Each field of a block in turn set to a huge count: what restoring it allocates is bounded by the block's
// own bytes (its copy, and the pool blocks of the records it can hold), not by the field.
TEST_F(PIEffectStateContinuationTest, NoPatchedFieldMakesARestoreAllocateMuch) {
  if (!TestSupport::AllocationProbeAvailable())
    GTEST_SKIP() << "allocations are only seen in sanitizer builds";
  MakeLively(mSource);
  mSource.Run(30);
  const Fayn::Buffer aGood = Save(mSource.mEffect, true);
  std::unique_ptr<Fayn::PIEffect> aCopy(mSource.mEffect.Duplicate());
  TestSupport::AllocationPeak aWorst;
  // The header, the first emitter's counters and lists, and the first records.
  const int aLast = std::min(aGood.GetDataLen() - 4, 400);
  for (int i = 0; i <= aLast; ++i) {
    for (const int32_t aValue : {0x7FFFFFFF, 0x0000FFFF}) {
      Fayn::Buffer aBlock = aGood;
      PutLong(aBlock, i, aValue);
      const TestSupport::AllocationPeak aPeak =
          TestSupport::MeasureAllocations([&] { aCopy->LoadState(aBlock, true); });
      aWorst.mLargestBlock = std::max(aWorst.mLargestBlock, aPeak.mLargestBlock);
      aWorst.mPeakBytes = std::max(aWorst.mPeakBytes, aPeak.mPeakBytes);
    }
  }
  std::cout << "block of " << aGood.GetDataLen() << " bytes: largest allocation " << aWorst.mLargestBlock
            << " bytes, peak " << aWorst.mPeakBytes << " bytes\n";
  EXPECT_LE(aWorst.mLargestBlock, size_t(64) << 10);
  EXPECT_LE(aWorst.mPeakBytes, size_t(1) << 20);
}

}  // namespace
