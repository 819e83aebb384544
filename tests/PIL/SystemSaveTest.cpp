/*
 * Checks that a particle system written to a buffer can be read back, and that unusable data gives
 * a null system. Saved and Load do the round trip, with Images translating between image pointers
 * and ids. The first tests compare the header, floats, shared objects and pool, then run a loaded
 * system beside its original to see that both behave alike. The later ones cut the bytes short,
 * patch them, or spoil the live system before saving, and end with counters and lives at the limit
 * the reader accepts.
 */
#include "PIL/System.h"

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "PIL/Deflector.h"
#include "PIL/DeflectorSettings.h"
#include "PIL/Emitter.h"
#include "PIL/Force.h"
#include "PIL/ForceSettings.h"
#include "PIL/FreeEmitter.h"
#include "PIL/FreeEmitterSettings.h"
#include "PIL/WaypointManager.h"
#include "PIL/ParticleType.h"
#include "PIL/PILStream.h"
#include "Support/ParticleSystemSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using PIL::System;

// Images by id: 0 is the test's picture, anything else nothing.
struct Images {
  // The picture is owned here while particle types and particles hold bare pointers to it, so the
  // tests declare their Images before the systems that use it.
  std::unique_ptr<Fayn::MemoryImage> mPicture = Support::ParticlePicture(8);
  // Counts how often a load asked for an image, which shows whether a missing image is looked up
  // at all.
  int mAsked = 0;
  PIL::ImageToId ToId() {
    // A null image also becomes 77, an id that ToImage turns back into null. Both functions
    // capture this, so they must not outlive the object.
    return [this](Fayn::Image* theImage) { return theImage == mPicture.get() ? 0 : 77; };
  }
  PIL::IdToImage ToImage() {
    return [this](int theId) -> Fayn::Image* {
      ++mAsked;
      return theId == 0 ? mPicture.get() : nullptr;
    };
  }
};

Fayn::Buffer Saved(const System& theSystem, Images& theImages) {
  Fayn::Buffer aBuffer;
  theSystem.Serialize(aBuffer, theImages.ToId());
  return aBuffer;
}

std::unique_ptr<System> Load(const Fayn::Buffer& theBuffer, Images& theImages) {
  // Reading moves the buffer's position, and several tests load the same buffer more than once, so
  // each load starts by going back to the front.
  theBuffer.SeekFront();
  return std::unique_ptr<System>(System::Deserialize(theBuffer, theImages.ToImage()));
}

TEST(ParticleSystemSave, AnEmptySystemKeepsItsHeaderAndGetsDefaultTuning) {
  Images anImages;
  System aSystem(50, 25);
  aSystem.mSoftwareSpawnFactor = 0.3f;
  aSystem.mUpdateCount = 7;
  aSystem.mLife = 90;
  aSystem.mMinSpawnFrame = 3;
  aSystem.mMaxParticleCount = 12;
  aSystem.mLastX = 1.5f;
  aSystem.mLastY = -2.25f;
  aSystem.mWaitForEmitters = false;
  aSystem.mForceStopEmitting = true;
  aSystem.mOpacityFactor = 0.5f;
  aSystem.mDrawScale = 2.0f;
  aSystem.mLastEmitterId = 4;
  // The low rate and the cap are set away from their defaults on purpose: neither is saved, so the
  // loaded system must show -100 and -1 instead of 30 and 10.
  aSystem.mLowFPS = 30;
  aSystem.mParticleCap = 10;
  const Fayn::Buffer aBuffer = Saved(aSystem, anImages);
  // Growth step first, then the pool, one float, 7 longs, 2 floats, 2 flags, 2 floats, a long, 3 counts.
  Fayn::Buffer aHeader;
  aHeader.WriteLong(25);
  aHeader.WriteLong(50);
  EXPECT_EQ(std::string(aBuffer.GetDataPtr(), aBuffer.GetDataPtr() + 8),
            std::string(aHeader.GetDataPtr(), aHeader.GetDataPtr() + 8));
  // A float is stored as text behind a two-byte length, so 0.300000 takes 2 + 8 = 10 bytes and
  // -2.250000, with its sign, takes 11. The whole comes to 105 bytes; a field added to the header
  // changes this sum and the offsets worked out in the damage test.
  EXPECT_EQ(aBuffer.GetDataLen(), 8 + 10 + 7 * 4 + 10 + 11 + 2 + 10 + 10 + 4 + 3 * 4);

  const std::unique_ptr<System> aLoaded = Load(aBuffer, anImages);
  ASSERT_NE(aLoaded, nullptr);
  EXPECT_EQ(aLoaded->mPoolGrowBy, 25);
  EXPECT_EQ(aLoaded->mInitialPoolSize, 50);
  EXPECT_EQ(aLoaded->mPoolSize, 50);
  EXPECT_EQ(aLoaded->mSoftwareSpawnFactor, 0.3f);
  EXPECT_EQ(aLoaded->mUpdateCount, 7);
  EXPECT_EQ(aLoaded->mLife, 90);
  EXPECT_EQ(aLoaded->mMinSpawnFrame, 3);
  EXPECT_EQ(aLoaded->mMaxParticleCount, 12);
  EXPECT_EQ(aLoaded->mLastX, 1.5f);
  EXPECT_EQ(aLoaded->mLastY, -2.25f);
  EXPECT_FALSE(aLoaded->mWaitForEmitters);
  EXPECT_TRUE(aLoaded->mForceStopEmitting);
  EXPECT_EQ(aLoaded->mOpacityFactor, 0.5f);
  EXPECT_EQ(aLoaded->mDrawScale, 2.0f);
  EXPECT_EQ(aLoaded->mLastEmitterId, 4);
  EXPECT_EQ(aLoaded->mLowFPS, -100);
  EXPECT_EQ(aLoaded->mHighFPS, 100000);
  EXPECT_EQ(aLoaded->mFPSInterval, 100);
  EXPECT_EQ(aLoaded->mParticleCap, -1);
  EXPECT_EQ(aLoaded->mFPSCallback, nullptr);
}

TEST(ParticleSystemSave, FloatsKeepSixDecimalsAndTheLargestFloatComesBack) {
  Fayn::Buffer aBuffer;
  PIL::WriteFloat(aBuffer, FLT_MAX);
  PIL::WriteFloat(aBuffer, 1e-7f);
  PIL::WriteFloat(aBuffer, 0.1f);
  aBuffer.SeekFront();
  // FLT_MAX has 39 digits before the point, so with the point and six decimals the text is 46
  // characters long. A buffer sized for ordinary numbers would not hold it.
  EXPECT_EQ(aBuffer.ReadString().size(), 46u);
  EXPECT_EQ(aBuffer.ReadString(), "0.000000");
  EXPECT_EQ(aBuffer.ReadString(), "0.100000");
  aBuffer.SeekFront();
  PIL::StreamReader aReader(aBuffer);
  EXPECT_EQ(aReader.ReadFloat(), FLT_MAX);
  // Anything that rounds to zero at six decimals is lost: 1e-7 was written as 0.000000.
  EXPECT_EQ(aReader.ReadFloat(), 0.0f);
  EXPECT_EQ(aReader.ReadFloat(), 0.1f);
  EXPECT_TRUE(aReader.Ok());
}

TEST(ParticleSystemSave, TypesEmittersIdsSharedRecordsAndThePoolComeBack) {
  Images anImages;
  System aSystem(4, 3);
  for (int i = 0; i < 3; ++i) {
    PIL::Emitter* anEmitter = Support::SampleEmitter(PIL::Emitter::kPoint);
    // Only the first emitter's type has a picture, so the loaded system can be checked for both a
    // found and an absent image.
    anEmitter->AddParticleType(Support::SampleType(i == 0 ? anImages.mPicture.get() : nullptr, 200, 50));
    aSystem.AddEmitter(anEmitter);
  }
  auto* aForce = new PIL::Force();
  aForce->AddKeyFrame(0, new PIL::ForceSettings());
  aSystem.AddForce(aForce);
  auto* aDeflector = new PIL::Deflector();
  aDeflector->AddKeyFrame(0, new PIL::DeflectorSettings());
  aSystem.AddDeflector(aDeflector);
  // Deleting the middle emitter before any update leaves ids 1 and 3, a gap that the save has to
  // keep. It also means that only two emitters make particles.
  aSystem.DeleteEmitter(2);
  for (int i = 0; i < 3; ++i) aSystem.Update();
  // Two emitters, two particles an update each: the pool of 4 grew by 3 three times.
  ASSERT_EQ(aSystem.mPoolUsed, 12);
  ASSERT_EQ(aSystem.mPoolSize, 13);

  const std::unique_ptr<System> aLoaded = Load(Saved(aSystem, anImages), anImages);
  ASSERT_NE(aLoaded, nullptr);
  // Deleted ids stay gone and the sequence goes on.
  ASSERT_NE(aLoaded->GetEmitter(1), nullptr);
  EXPECT_EQ(aLoaded->GetEmitter(2), nullptr);
  ASSERT_NE(aLoaded->GetEmitter(3), nullptr);
  // The last id given out was 3, so the next is 4; the gap at 2 is not filled.
  EXPECT_EQ(aLoaded->AddEmitter(new PIL::Emitter()), 4);
  // The pool: the saved initial size, grown by its steps for the live particles.
  EXPECT_EQ(aLoaded->mPoolUsed, 12);
  EXPECT_EQ(aLoaded->mPoolSize, 13);
  // A type with an image, one without; no emitter had a mask, so only the type asked for an image.
  EXPECT_EQ(aLoaded->GetEmitter(1)->GetParticleType(0)->mImage, anImages.mPicture.get());
  EXPECT_EQ(aLoaded->GetEmitter(3)->GetParticleType(0)->mImage, nullptr);
  // The null image of emitter 3's type was not looked up, or the count would be 2.
  EXPECT_EQ(anImages.mAsked, 1);
  EXPECT_EQ(aLoaded->GetEmitter(1)->mMaskImage, nullptr);
  // Each settings record written twice is read into the one object the time line shares.
  const PIL::Force& aLoadedForce = *aLoaded->mForces.at(0);
  EXPECT_EQ(aLoadedForce.mSettings, aLoadedForce.mTimeLine.mCurrentSettings);
  EXPECT_EQ(aLoaded->mDeflectors.at(0)->mSettings, aLoaded->mDeflectors.at(0)->mTimeLine.mCurrentSettings);
  EXPECT_EQ(aLoaded->GetEmitter(1)->mSettings, aLoaded->GetEmitter(1)->mSettingsTimeLine.mCurrentSettings);
  // Each particle has its own type and image.
  for (const PIL::Particle* p : aLoaded->GetEmitter(1)->mParticles) {
    EXPECT_EQ(p->mType, aLoaded->GetEmitter(1)->GetParticleType(0));
    EXPECT_EQ(p->mImage, anImages.mPicture.get());
  }
}

void ExpectSameParticles(const System& a, const System& b) {
  const std::vector<Support::ParticleState> aStates = Support::Particles(a);
  const std::vector<Support::ParticleState> bStates = Support::Particles(b);
  // The loop below indexes both lists by the same number, so a difference in length has to end the
  // helper here.
  ASSERT_EQ(aStates.size(), bStates.size());
  for (size_t i = 0; i < aStates.size(); ++i) {
    SCOPED_TRACE(i);
    // Six decimals on the way: positions may drift by the rounding.
    EXPECT_NEAR(aStates[i].mX, bStates[i].mX, 0.01f);
    EXPECT_NEAR(aStates[i].mY, bStates[i].mY, 0.01f);
    EXPECT_NEAR(aStates[i].mScaleX, bStates[i].mScaleX, 1e-3f);
    EXPECT_NEAR(aStates[i].mAngle, bStates[i].mAngle, 1e-2f);
    // Cel, age, colour and alpha have to match exactly, unlike the positions, scale and angle
    // above.
    EXPECT_EQ(aStates[i].mCel, bStates[i].mCel);
    EXPECT_EQ(aStates[i].mAge, bStates[i].mAge);
    EXPECT_EQ(aStates[i].mColor, bStates[i].mColor);
    EXPECT_EQ(aStates[i].mAlpha, bStates[i].mAlpha);
  }
}

TEST(ParticleSystemSave, ASystemSavedMidFlightGoesOnAsItWould) {
  Images anImages;
  std::unique_ptr<System> aSystem = Support::BusySystem(anImages.mPicture.get());
  // These two checks make sure that the save really contains many particles and spawned emitters;
  // an almost empty system would pass the rest without proving much.
  ASSERT_GT(aSystem->GetTotalParticles(), 50);
  ASSERT_GT(aSystem->CountSpawnedEmitters(), 0);
  const Fayn::Buffer aBytes = Saved(*aSystem, anImages);
  const std::unique_ptr<System> aLoaded = Load(aBytes, anImages);
  ASSERT_NE(aLoaded, nullptr);
  ExpectSameParticles(*aSystem, *aLoaded);
  // Saved again at once, the loaded system gives the same bytes: nothing of it is lost on the way.
  const Fayn::Buffer anAgain = Saved(*aLoaded, anImages);
  ASSERT_EQ(anAgain.GetDataLen(), aBytes.GetDataLen());
  EXPECT_TRUE(
      std::equal(aBytes.GetDataPtr(), aBytes.GetDataPtr() + aBytes.GetDataLen(), anAgain.GetDataPtr()));
  for (System* aRun : {aSystem.get(), aLoaded.get()}) {
    // Both systems draw from one shared random generator. Each therefore runs its 200 updates in
    // one go from the same seed; interleaved, they would take numbers from each other and drift
    // apart.
    Fayn::SRand(1234);
    for (int i = 0; i < 200; ++i) aRun->Update();
  }
  ExpectSameParticles(*aSystem, *aLoaded);
  EXPECT_EQ(aSystem->CountSpawnedEmitters(), aLoaded->CountSpawnedEmitters());
}

void KeepOneParticleEach(PIL::Emitter& theEmitter, System& theSystem) {
  while (theEmitter.mParticles.size() > 1) {
    // The particle goes back to the system's pool first, while the emitter's list still gives its
    // pointer. DeleteParticle doesn't shorten that list, so the entry is popped here, and the loop
    // depends on it to end.
    theSystem.DeleteParticle(theEmitter.mParticles.back());
    theEmitter.mParticles.pop_back();
  }
  // Spawned emitters have particles of their own and may have spawned others, hence the recursion.
  for (PIL::Emitter* aMade : theEmitter.mSpawnedEmitters) KeepOneParticleEach(*aMade, theSystem);
}

void KeepOneParticleEach(System& theSystem) {
  for (auto& [anEmitter, aFrame] : theSystem.mEmitters) KeepOneParticleEach(*anEmitter, theSystem);
}

// Overwrites 4 bytes of the saved form at theOffset with theValue.
Fayn::Buffer Patched(const Fayn::Buffer& theBuffer, int theOffset, int32_t theValue) {
  Fayn::Buffer aCopy(theBuffer);
  // Longs are stored lowest byte first: 7 becomes 07 00 00 00 and 1 << 30 becomes 00 00 00 40. The
  // cast to unsigned makes the shift well defined for negative values, so -1 gives four FF bytes.
  for (int i = 0; i < 4; ++i) aCopy.GetDataPtr()[theOffset + i] = uint8_t(uint32_t(theValue) >> (8 * i));
  return aCopy;
}

TEST(ParticleSystemSave, DamagedStreamsGiveNoSystem) {
  Images anImages;
  // Every kind of record once or twice, small: a cut at every offset reads the stream again and again.
  System aSystem(0, 8);
  PIL::Emitter* anEmitter = Support::SampleEmitter(PIL::Emitter::kEllipse, 20, 10);
  anEmitter->AddParticleType(Support::SampleType(anImages.mPicture.get(), 100, 50));
  anEmitter->AddLineEmitterKeyFrame(0, 1, Fayn::TPoint<int>(3, 4));
  auto* aFree = new PIL::FreeEmitter();
  aFree->mTemplate = Support::SampleEmitter(PIL::Emitter::kPoint);
  aFree->mTemplate->AddParticleType(Support::SampleType(anImages.mPicture.get(), 100, 50));
  auto* aFreeSettings = new PIL::FreeEmitterSettings();
  aFreeSettings->mNumber = 100;
  aFreeSettings->mLife = 5;
  aFree->AddSettingsKeyFrame(0, aFreeSettings, -1, false);
  anEmitter->AddFreeEmitter(aFree);
  aSystem.AddEmitter(anEmitter);
  auto* aForce = new PIL::Force();
  aForce->mWaypoints->AddPoint(0, Fayn::FaynVector2(0, 0), true, nullptr);
  aForce->mWaypoints->AddPoint(50, Fayn::FaynVector2(10, 0), true, nullptr);
  aForce->mWaypoints->Init(false);
  aSystem.AddForce(aForce);
  aSystem.AddDeflector(new PIL::Deflector());
  aSystem.Update();
  // Without a spawned emitter the stream would lack that record, and the cuts below would never
  // fall inside one.
  ASSERT_EQ(anEmitter->mSpawnedEmitters.size(), 1u);
  // The work grows with the square of the stream's length, since each offset means another load,
  // so particles beyond the first of each emitter are dropped.
  KeepOneParticleEach(aSystem);
  const Fayn::Buffer aWhole = Saved(aSystem, anImages);
  // The intact stream must load, otherwise the null results below would say nothing about the
  // cuts.
  ASSERT_NE(Load(aWhole, anImages), nullptr);

  // Cut short anywhere: no system (ASan and LeakSanitizer check that nothing is leaked or overrun).
  for (int aLength = 0; aLength < aWhole.GetDataLen(); ++aLength) {
    Fayn::Buffer aCut;
    aCut.SetData(aWhole.GetDataPtr(), aLength);
    EXPECT_EQ(Load(aCut, anImages), nullptr) << aLength << " of " << aWhole.GetDataLen();
  }

  // A system of one plain emitter: its header (floats of 10 bytes each) and three counts come first.
  System aBare(4, 4);
  aBare.AddEmitter(new PIL::Emitter());
  const Fayn::Buffer aBareBytes = Saved(aBare, anImages);
  // The sum is 8 + 10 + 28 + 40 + 2 + 4 + 12 = 104, the position of the emitter's record. The last
  // of the three counts is the number of emitters, so it sits at 100, which is what anEmitterAt -
  // 4 addresses.
  const int anEmitterAt = 8 + 10 + 7 * 4 + 4 * 10 + 2 + 4 + 3 * 4;
  // The first long of a key-frame record inside the emitter: its scale time line's current record.
  Fayn::Buffer aMovable;
  // The length of the emitter's base part is measured by writing one from a fresh emitter, like
  // the one in aBare, so a change to that part doesn't shift the offset below. The 26 bytes added
  // after it are counted by hand and depend on the order in which the emitter writes its fields.
  PIL::Emitter().MovableObject::Serialize(aMovable);
  const int aScaleCountsAt = anEmitterAt + aMovable.GetDataLen() + 4 + 1 + 1 + 10 + 4 + 1 + 4 + 1;
  struct Case {
    const char* mName;
    int mOffset;
    int32_t mValue;
  };
  // Offsets 0 and 4 are the growth step and the pool size, and the last four bytes are the
  // emitter's id. A key-frame record starts with its counts of ints, floats and bools, at +0, +4
  // and +8. The huge values have to be refused as well as the negative ones, since a reader that
  // believed them would try to make room for about a billion entries.
  const Case kCases[] = {
      {"negative pool", 4, -1},
      {"huge pool", 4, 1 << 30},
      {"huge growth", 0, 1 << 30},
      {"negative emitter count", anEmitterAt - 4, -1},
      {"huge emitter count", anEmitterAt - 4, 1 << 30},
      {"negative emitter id", aBareBytes.GetDataLen() - 4, -7},
      {"more ints than the record has", aScaleCountsAt, 7},
      {"fewer floats than the record has", aScaleCountsAt + 4, 3},
      {"negative float count", aScaleCountsAt + 4, -1},
      {"huge bool count", aScaleCountsAt + 8, 1 << 30},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    EXPECT_EQ(Load(Patched(aBareBytes, c.mOffset, c.mValue), anImages), nullptr);
  }
  // The same bytes without a patch do load, so each refusal above comes from its one changed
  // value.
  ASSERT_NE(Load(aBareBytes, anImages), nullptr);
}

TEST(ParticleSystemSave, IndicesThatNameNothingAreRefused) {
  Images anImages;
  // A deflector no system has, for a particle to remember.
  PIL::Deflector aStranger;
  // The stranger is never added to a system, so the id 5 it is given matches no deflector there.
  aStranger.mId = 5;
  PIL::FreeEmitter aParent;
  // Index 0 would be an ordinary first index, but a top-level emitter has no free emitter above it
  // that the index could refer to.
  aParent.mIndex = 0;
  struct Case {
    const char* mName;
    std::function<void(System&, PIL::Emitter&)> mDamage;
  };
  // The damage is done to the live system and then saved, so the stream has its full length and
  // proper form; only what an index or id refers to is wrong. The first row changes nothing and
  // has to load.
  const Case kCases[] = {
      {"nothing", [](System&, PIL::Emitter&) {}},
      {"a type out of its place", [](System&, PIL::Emitter& e) { e.GetParticleType(0)->mIndex = 5; }},
      {"a particle without a type", [](System&, PIL::Emitter& e) { e.mParticles[0]->mType = nullptr; }},
      {"a deflector the system lacks",
       [&](System&, PIL::Emitter& e) { e.mParticles[0]->mDeflectorCollisions[&aStranger] = {}; }},
      {"a free emitter for a top-level emitter",
       [&](System&, PIL::Emitter& e) { e.mParentFreeEmitter = &aParent; }},
      {"an emitter id beyond the last one",
       [](System& s, PIL::Emitter& e) {
         // The only emitter was given id 1, so 9 lies beyond the last id that the header records.
         s.mEmittersById.clear();
         s.mEmittersById[9] = &e;
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    System aSystem(8, 8);
    PIL::Emitter* anEmitter = Support::SampleEmitter(PIL::Emitter::kPoint);
    anEmitter->AddParticleType(Support::SampleType(anImages.mPicture.get(), 100, 50));
    aSystem.AddEmitter(anEmitter);
    // The update makes the particle that several of the cases reach through mParticles[0].
    aSystem.Update();
    c.mDamage(aSystem, *anEmitter);
    const Fayn::Buffer aBytes = Saved(aSystem, anImages);
    const bool isIntact = std::string(c.mName) == "nothing";
    EXPECT_EQ(Load(aBytes, anImages) != nullptr, isIntact);
    // aParent lives on the test's stack and was only lent to the emitter, so the link is undone
    // before the system is destroyed.
    anEmitter->mParentFreeEmitter = nullptr;
  }
}

// Counts and frames go on growing by one an update: a save whose counter is beyond the reader's bound
// would overflow in play and is refused, one at the bound loads.
TEST(ParticleSystemSave, CountersBeyondTheirBoundAreRefused) {
  Images anImages;
  constexpr int32_t kBound = PIL::StreamReader::kMaxCounter;
  struct Case {
    const char* mName;
    std::function<void(System&, PIL::Emitter&, int32_t)> mSet;
  };
  // The system's life and the frame offset are set to the negated value, which checks the bound on
  // the negative side too. Negating the largest int32_t is still in range; only the smallest has
  // no positive counterpart.
  const Case kCases[] = {
      {"the system's update count", [](System& s, PIL::Emitter&, int32_t n) { s.mUpdateCount = n; }},
      {"the system's life", [](System& s, PIL::Emitter&, int32_t n) { s.mLife = -n; }},
      {"an emitter's update count", [](System&, PIL::Emitter& e, int32_t n) { e.mUpdateCount = n; }},
      {"a particle's life", [](System&, PIL::Emitter& e, int32_t n) { e.mParticles[0]->mLife = n; }},
      {"a particle's colour keys' update count",
       [](System&, PIL::Emitter& e, int32_t n) { e.mParticles[0]->mColorKeys.mUpdateCount = n; }},
      {"a particle's alpha keys' life",
       [](System&, PIL::Emitter& e, int32_t n) { e.mParticles[0]->mAlphaKeys.mLife = n; }},
      {"a type's colour-key counter",
       [](System&, PIL::Emitter& e, int32_t n) { e.GetParticleType(0)->mColorKeyCounter = n; }},
      {"a type's spawn count",
       [](System&, PIL::Emitter& e, int32_t n) { e.GetParticleType(0)->mSpawnCount = n; }},
      {"an emitter's frame offset", [](System&, PIL::Emitter& e, int32_t n) { e.mFrameOffset = -n; }},
  };
  for (const Case& c : kCases) {
    // The three values are the last one accepted, the first one refused and the largest the type
    // can hold.
    for (const int32_t aValue : {kBound, kBound + 1, std::numeric_limits<int32_t>::max()}) {
      SCOPED_TRACE(std::string(c.mName) + " " + std::to_string(aValue));
      System aSystem(8, 8);
      PIL::Emitter* anEmitter = Support::SampleEmitter(PIL::Emitter::kPoint);
      anEmitter->AddParticleType(Support::SampleType(anImages.mPicture.get(), 100, 50));
      aSystem.AddEmitter(anEmitter);
      aSystem.Update();
      // Three of the setters write to mParticles[0], which must exist.
      ASSERT_FALSE(anEmitter->mParticles.empty());
      c.mSet(aSystem, *anEmitter, aValue);
      std::unique_ptr<System> aLoaded = Load(Saved(aSystem, anImages), anImages);
      EXPECT_EQ(aLoaded != nullptr, aValue == kBound);
      // One update from the bound takes a counter as near to overflow as a loaded system can
      // start.
      if (aLoaded != nullptr) aLoaded->Update();
    }
  }
}

// A life is the type's setting in tenths, scaled: a setting long enough gives a life beyond the reader's
// bound, which a spawned particle holds at the bound so that its system saved reads back.
TEST(ParticleSystemSave, LivesWorkedOutInPlayStayWithinWhatASaveHolds) {
  Images anImages;
  constexpr int32_t kBound = PIL::StreamReader::kMaxCounter;
  const struct {
    int32_t mSetting;
    int32_t mLife;
  } kCases[] = {{100000000, 1000000000}, {1 << 27, kBound}, {std::numeric_limits<int32_t>::max(), kBound}};
  // 100000000 times ten is 1000000000, which is kept as it is. 1 << 27 gives 1342177280, which
  // still fits an int32_t but lies above the bound, so the bound is expected. Ten times the
  // largest int32_t doesn't fit at all, so the limit has to be applied before the product is
  // narrowed to 32 bits.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mSetting);
    System aSystem(8, 8);
    PIL::Emitter* anEmitter = Support::SampleEmitter(PIL::Emitter::kPoint);
    anEmitter->AddParticleType(Support::SampleType(anImages.mPicture.get(), 100, c.mSetting));
    aSystem.AddEmitter(anEmitter);
    aSystem.Update();
    ASSERT_FALSE(anEmitter->mParticles.empty());
    EXPECT_EQ(anEmitter->mParticles[0]->mLife, c.mLife);
    std::unique_ptr<System> aLoaded = Load(Saved(aSystem, anImages), anImages);
    ASSERT_NE(aLoaded, nullptr);
    // The load must bring the particle back, not merely succeed without it.
    EXPECT_EQ(aLoaded->GetTotalParticles(), aSystem.GetTotalParticles());
  }
}

}  // namespace
