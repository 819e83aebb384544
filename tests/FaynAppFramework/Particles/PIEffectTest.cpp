// An effect's life: the shared definition and its count, duplicates that start afresh, rewinding,
// clearing for a new load, and the lookups of layers and placed emitters.
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Support/PIEffectBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Fayn::Color;
using Fayn::PIEffect;
using Fayn::PIEmitterInstance;
using Fayn::PILayer;
using Fayn::PIParticleInstance;
using TestSupport::PIEffectBuilder;

// Layer 0 "Main": "Front" (two particle types) and "Spawner", a super emitter sending out "Trail"s; layer
// 1 "Top": "Glow". One texture, holding theImage.
void BuildSparkle(PIEffect& theEffect, Fayn::SharedImage& theImage) {
  // The Add calls return indices, and later calls take those indices, so emitter types and layers
  // must exist before the placed emitters that name them. Spawner passes aTrail twice: once as its
  // own type and once in the list that becomes mFreeEmitterIndices.
  PIEffectBuilder aBuilder(theEffect);
  const int aSpark = aBuilder.AddEmitter("Spark", {"Dot", "Ring"});
  const int aTrail = aBuilder.AddEmitter("Trail");
  const int aMain = aBuilder.AddLayer("Main");
  const int aTop = aBuilder.AddLayer("Top");
  aBuilder.AddEmitterInstance(aMain, "Front", aSpark);
  aBuilder.AddEmitterInstance(aMain, "Spawner", aTrail, {aTrail});
  aBuilder.AddEmitterInstance(aTop, "Glow", aSpark);
  aBuilder.Def().mTextureVector.emplace_back();
  // The entry takes one reference on theImage, so theImage.mRefCount tells the tests whether the
  // definition's textures are still alive: 1 while they exist, 0 once they are freed. The caller's
  // image must therefore outlive every effect that shares this definition.
  aBuilder.Def().mTextureVector.back().mImageVector.emplace_back(&theImage);
  aBuilder.Finish();
}

// Particles on every placed emitter and two free emitters with particles of their own: 17 records.
void StartPlaying(PIEffect& theEffect) {
  // The 17 records are 5 + 3 plain particles, 2 free emitters, and the 4 + 3 particles those two
  // own. The builder here only adds to an effect that BuildSparkle has already finished, so that
  // call has to come first.
  PIEffectBuilder aBuilder(theEffect);
  aBuilder.AddParticles(0, 0, 5);
  aBuilder.AddParticles(1, 0, 3);
  aBuilder.AddFreeEmitter(0, 1, 4);
  aBuilder.AddFreeEmitter(0, 1, 3);
  for (PILayer& aLayer : theEffect.mLayerVector) {
    for (PIEmitterInstance& anInstance : aLayer.mEmitterInstanceVector) {
      // Both flags get the opposite of what ExpectRewound looks for, and the counters below get
      // nonzero values. A rewind that skipped one of them would then show up instead of passing on
      // a default value.
      anInstance.mWasActive = true;
      anInstance.mWithinLifetime = false;
      for (Fayn::PIParticleDefInstance& aCounters : anInstance.mParticleDefInstanceVector)
        aCounters = {2.5f, 1, 9, 40};
      for (Fayn::PIParticleDefInstance& aCounters : anInstance.mSuperEmitterParticleDefInstanceVector)
        aCounters = {0.5f, 2, 2, 40};
    }
  }
  theEffect.mFrameNum = 37.5f;
  theEffect.mUpdateCnt = 120;
  theEffect.mIsNewFrame = true;
  // These totals agree with the records added above: 5 + 3 + 4 + 3 = 15 particles, and 3 placed
  // plus 2 free emitters = 5. The free emitters count as emitters here, not as particles, although
  // they are among the 17 records.
  theEffect.mCurNumParticles = 15;
  theEffect.mCurNumEmitters = 5;
  theEffect.mWantsSRand = false;
  theEffect.mRand.SRand(99u);
}

// This is the state shared by a fresh duplicate and a rewound effect. It leaves out mUpdateCnt,
// mIsNewFrame, visibility and the pools, because the two cases are not held to the same result
// there; each test checks those it cares about itself.
void ExpectRewound(PIEffect& theEffect) {
  EXPECT_EQ(theEffect.mFrameNum, 0);
  EXPECT_EQ(theEffect.mCurNumParticles, 0);
  EXPECT_EQ(theEffect.mCurNumEmitters, 0);
  EXPECT_TRUE(theEffect.mWantsSRand);
  for (PILayer& aLayer : theEffect.mLayerVector) {
    for (PIEmitterInstance& anInstance : aLayer.mEmitterInstanceVector) {
      EXPECT_EQ(anInstance.mParticleGroup.mHead, nullptr);
      EXPECT_EQ(anInstance.mParticleGroup.mCount, 0);
      EXPECT_EQ(anInstance.mSuperEmitterGroup.mHead, nullptr);
      EXPECT_EQ(anInstance.mSuperEmitterGroup.mTail, nullptr);
      EXPECT_EQ(anInstance.mSuperEmitterGroup.mCount, 0);
      EXPECT_TRUE(anInstance.mWithinLifetime);
      EXPECT_FALSE(anInstance.mWasActive);
      for (const auto* aVector :
           {&anInstance.mParticleDefInstanceVector, &anInstance.mSuperEmitterParticleDefInstanceVector}) {
        for (const Fayn::PIParticleDefInstance& aCounters : *aVector) {
          EXPECT_EQ(aCounters.mNumberAcc, 0);
          EXPECT_EQ(aCounters.mCurNumberVariation, 0);
          EXPECT_EQ(aCounters.mParticlesEmitted, 0);
          EXPECT_EQ(aCounters.mTicks, 0);
        }
      }
    }
  }
}

// Each case stores the pointer found next to the pointer expected, so a lookup has to return the
// very element in the vector. An equal copy, or the second of two matching names, would fail.
TEST(PIEffectTest, LayersAndEmittersAreFoundByNameIgnoringCaseOrByIndex) {
  PIEffect anEffect;
  PIEffectBuilder aBuilder(anEffect);
  const int anEmitter = aBuilder.AddEmitter("Spark");
  // Layers 0 and 2 differ only in case, so a lookup of "main" matches both and has to settle on
  // index 0. The emitters "Back" and "back" set up the same tie at indices 1 and 2.
  for (const char* aName : {"Main", "Top", "MAIN"}) aBuilder.AddLayer(aName);
  aBuilder.AddEmitterInstance(0, "Front", anEmitter);
  aBuilder.AddEmitterInstance(0, "Back", anEmitter);
  aBuilder.AddEmitterInstance(0, "back", anEmitter);
  aBuilder.Finish();
  PIEffect anEmpty;

  struct Case {
    const char* mName;
    PILayer* mFound;
    PILayer* mExpected;
  };
  // The cases compare addresses inside this vector, so no layer may be added from here on: growth
  // could move the elements and leave the pointers dangling.
  PILayer* aLayers = anEffect.mLayerVector.data();
  const Case kLayerCases[] = {
      {"an empty name: the first layer", anEffect.GetLayer(""), &aLayers[0]},
      {"another case", anEffect.GetLayer("tOP"), &aLayers[1]},
      {"two layers of one name: the first", anEffect.GetLayer("main"), &aLayers[0]},
      {"part of a name", anEffect.GetLayer("Mai"), nullptr},
      {"unknown", anEffect.GetLayer("Bottom"), nullptr},
      {"the last index", anEffect.GetLayer(2), &aLayers[2]},
      {"the index at the count", anEffect.GetLayer(3), nullptr},
      {"a negative index", anEffect.GetLayer(-1), nullptr},
      {"no layers, an empty name", anEmpty.GetLayer(""), nullptr},
      {"no layers, index 0", anEmpty.GetLayer(0), nullptr},
  };
  for (const Case& c : kLayerCases) EXPECT_EQ(c.mFound, c.mExpected) << c.mName;

  PILayer& aMain = aLayers[0];
  PIEmitterInstance* anInstances = aMain.mEmitterInstanceVector.data();
  struct EmitterCase {
    const char* mName;
    PIEmitterInstance* mFound;
    PIEmitterInstance* mExpected;
  };
  const EmitterCase kEmitterCases[] = {
      {"an empty name: the first emitter", aMain.GetEmitter(""), &anInstances[0]},
      {"another case, the first of two", aMain.GetEmitter("BACK"), &anInstances[1]},
      {"unknown", aMain.GetEmitter("Side"), nullptr},
      {"the last index", aMain.GetEmitter(2), &anInstances[2]},
      {"the index at the count", aMain.GetEmitter(3), nullptr},
      {"a negative index", aMain.GetEmitter(-1), nullptr},
      {"a layer without emitters", aLayers[1].GetEmitter(""), nullptr},
  };
  for (const EmitterCase& c : kEmitterCases) EXPECT_EQ(c.mFound, c.mExpected) << c.mName;

  // The change is made through the vector and read back through a lookup by name, which shows that
  // the lookup hands out the live layer.
  aLayers[1].SetVisible(false);
  EXPECT_FALSE(anEffect.GetLayer("Top")->mVisible);
}

// The count is followed through 1, 3, 2, 1 and then the release. The second duplicate is made from
// the first, not from the source, so sharing has to work along a chain as well.
TEST(PIEffectTest, DuplicatesShareTheDefinitionAndTheLastOneFreesIt) {
  Fayn::SharedImage anImage;
  auto aSource = std::make_unique<PIEffect>();
  BuildSparkle(*aSource, anImage);
  // This raw pointer holds no reference. It may be read only while at least one effect still
  // shares the definition, which is why nothing reads it after the last reset.
  Fayn::PIEffectDef* aDef = aSource->mDef;
  EXPECT_EQ(aDef->mRefCount, 1);
  EXPECT_EQ(anImage.mRefCount, 1);

  std::unique_ptr<PIEffect> aFirst(aSource->Duplicate());
  std::unique_ptr<PIEffect> aSecond(aFirst->Duplicate());
  EXPECT_EQ(aFirst->mDef, aDef);
  EXPECT_EQ(aSecond->mDef, aDef);
  EXPECT_EQ(aDef->mRefCount, 3);
  aFirst.reset();
  EXPECT_EQ(aDef->mRefCount, 2);

  // The source goes first: the duplicate still plays on the definition it shares.
  aSource.reset();
  EXPECT_EQ(aDef->mRefCount, 1);
  PILayer* aTop = aSecond->GetLayer("top");
  ASSERT_NE(aTop, nullptr);
  EXPECT_EQ(aTop->mLayerDef, &aDef->mLayerDefVector[1]);
  EXPECT_EQ(aTop->GetEmitter("glow")->mEmitterInstanceDef->mName, "Glow");
  EXPECT_EQ(anImage.mRefCount, 1);

  // The last sharer takes the definition with it, textures and emitter types included.
  aSecond.reset();
  // The definition's own count can't be read any more, since the object is gone. The image
  // outlives it, and its count falling from 1 to 0 is the visible proof that the textures were
  // destroyed.
  EXPECT_EQ(anImage.mRefCount, 0);
}

TEST(PIEffectTest, ADuplicateOfAPlayingEffectStartsAfreshWithWhatCallersSet) {
  Fayn::SharedImage anImage;
  Fayn::SharedImage aMask;
  // mCount is a static total over all records in the process, so the test compares differences
  // from this starting value instead of absolute numbers.
  const int aBaseline = PIParticleInstance::mCount;
  auto aSource = std::make_unique<PIEffect>();
  BuildSparkle(*aSource, anImage);
  StartPlaying(*aSource);
  ASSERT_EQ(PIParticleInstance::mCount, aBaseline + 17);

  // What the file and the callers gave the source.
  aSource->mFileName = "particles/sparkle.ppf";
  aSource->mFileChecksum = 1234;
  aSource->mFileVersion = 3;
  // One long takes 4 bytes in the buffer, which is the length expected of the duplicate's
  // mStartupState further down.
  aSource->mStartupState.WriteLong(77);
  aSource->mNotes = "Rand: 5, 9";
  aSource->mWidth = 640;
  aSource->mHeight = 480;
  aSource->mBkgColor = Color(1, 2, 3);
  aSource->mFrameRate = 30;
  aSource->mFirstFrameNum = 4;
  aSource->mLastFrameNum = 90;
  aSource->mNotesParams["Rand"] = "5, 9";
  aSource->mError = "first error";
  aSource->mDestFileName = "out.ppf";
  aSource->mClassNames = {"CLayer"};
  aSource->mIsPPF = true;
  aSource->mAutoPadImages = false;
  aSource->mAnimSpeed = 2;
  aSource->mColor = Color(255, 255, 255, 128);
  aSource->mEmitAfterTimeline = true;
  aSource->mRandSeeds = {5, 9};
  aSource->mDrawTransform.Translate(100, 50);
  aSource->mEmitterTransform.Scale(0.5f, 0.5f);
  // The values on the layer and its first emitter are all changed from their defaults. Of these,
  // the duplicate should keep only mTintColor; visibility, colour, offsets, scale, mask and
  // transform should be back at their defaults.
  PILayer& aSourceMain = aSource->mLayerVector[0];
  aSourceMain.SetVisible(false);
  aSourceMain.mColor = Color(255, 0, 0);
  aSourceMain.mBkgImgDrawOfs = {3, 4};
  PIEmitterInstance& aSourceFront = aSourceMain.mEmitterInstanceVector[0];
  aSourceFront.mTintColor = Color(10, 20, 30, 40);
  aSourceFront.mNumberScale = 0.3f;
  aSourceFront.mMaskImage = &aMask;
  aSourceFront.mOffset = {7, 8};
  aSourceFront.mTransform.Translate(1, 1);
  aSourceFront.mVisible = false;

  std::unique_ptr<PIEffect> aDup(aSource->Duplicate());
  // The total is unchanged right after duplicating, so none of the source's 17 records were
  // copied. The duplicate's pools confirm it below: neither has allocated a single block.
  EXPECT_EQ(PIParticleInstance::mCount, aBaseline + 17);
  ExpectRewound(*aDup);
  EXPECT_EQ(aDup->mUpdateCnt, 0);
  EXPECT_FALSE(aDup->mIsNewFrame);
  EXPECT_EQ(aDup->mParticlePool.mNumPools, 0);
  EXPECT_EQ(aDup->mFreeEmitterPool.mNumPools, 0);
  // The source's generator was seeded with 99. The duplicate's first number matches that of a
  // default-constructed MTRand, so the generator's state isn't carried over, while the seeds in
  // mRandSeeds are.
  EXPECT_EQ(aDup->mRand.Next(), Fayn::MTRand().Next());

  EXPECT_EQ(aDup->mFileName, "particles/sparkle.ppf");
  EXPECT_EQ(aDup->mFileChecksum, 1234);
  EXPECT_EQ(aDup->mFileVersion, 3);
  EXPECT_EQ(aDup->mStartupState.GetDataLen(), 4);
  EXPECT_EQ(aDup->mNotes, "Rand: 5, 9");
  EXPECT_EQ(aDup->mWidth, 640);
  EXPECT_EQ(aDup->mHeight, 480);
  EXPECT_EQ(aDup->mBkgColor, Color(1, 2, 3));
  EXPECT_EQ(aDup->mFrameRate, 30);
  EXPECT_EQ(aDup->mFirstFrameNum, 4);
  EXPECT_EQ(aDup->mLastFrameNum, 90);
  EXPECT_EQ(aDup->mNotesParams, aSource->mNotesParams);
  EXPECT_EQ(aDup->mError, "first error");
  EXPECT_TRUE(aDup->mLoaded);
  EXPECT_EQ(aDup->mAnimSpeed, 2);
  EXPECT_EQ(aDup->mColor, Color(255, 255, 255, 128));
  EXPECT_TRUE(aDup->mEmitAfterTimeline);
  EXPECT_EQ(aDup->mRandSeeds, aSource->mRandSeeds);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(aDup->mDrawTransform.m[i][j], aSource->mDrawTransform.m[i][j]);
      EXPECT_EQ(aDup->mEmitterTransform.m[i][j], aSource->mEmitterTransform.m[i][j]);
    }
  }
  // Not carried over: what only the writer and the reader use.
  EXPECT_TRUE(aDup->mDestFileName.empty());
  EXPECT_TRUE(aDup->mClassNames.empty());
  EXPECT_FALSE(aDup->mIsPPF);
  EXPECT_TRUE(aDup->mAutoPadImages);

  // Every layer visible and white, every placed emitter at its defaults but its tint, and counters sized
  // to the definition.
  ASSERT_EQ(aDup->mLayerVector.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    PILayer& aLayer = aDup->mLayerVector[i];
    EXPECT_EQ(aLayer.mLayerDef, &aSource->mDef->mLayerDefVector[i]);
    EXPECT_TRUE(aLayer.mVisible);
    EXPECT_EQ(aLayer.mColor, Color::White);
    EXPECT_EQ(aLayer.mBkgImgDrawOfs, Fayn::TPoint<int>(0, 0));
    for (size_t j = 0; j < aLayer.mEmitterInstanceVector.size(); ++j)
      EXPECT_EQ(aLayer.mEmitterInstanceVector[j].mEmitterInstanceDef,
                &aSource->mDef->mLayerDefVector[i].mEmitterInstanceDefVector[j]);
  }
  PIEmitterInstance& aFront = aDup->mLayerVector[0].mEmitterInstanceVector[0];
  EXPECT_EQ(aFront.mTintColor, Color(10, 20, 30, 40));
  EXPECT_EQ(aFront.mNumberScale, 1.0f);
  // The duplicate takes no reference on the mask. That is why aMask.mRefCount can reach 0 at the
  // end of the test as soon as the source is gone, with the duplicate still alive.
  EXPECT_EQ(aFront.mMaskImage.mShared, nullptr);
  EXPECT_EQ(aFront.mOffset, Fayn::TPoint<double>(0, 0));
  EXPECT_EQ(aFront.mTransform.m[0][2], 0);
  EXPECT_TRUE(aFront.mVisible);
  // The counters follow the definition: Front uses Spark, with the two types Dot and Ring, so it
  // has 2. Spawner has 1 for Trail's single particle type and 1 for its single free emitter index.
  EXPECT_EQ(aFront.mParticleDefInstanceVector.size(), 2u);
  PIEmitterInstance& aSpawner = aDup->mLayerVector[0].mEmitterInstanceVector[1];
  EXPECT_EQ(aSpawner.mParticleDefInstanceVector.size(), 1u);
  EXPECT_EQ(aSpawner.mSuperEmitterParticleDefInstanceVector.size(), 1u);
  EXPECT_TRUE(aSpawner.mSuperEmitterGroup.mIsSuperEmitter);
  EXPECT_EQ(aDup->mLayerVector[1].mEmitterInstanceVector[0].mTintColor, Color(0, 0, 0, 255));

  // The source's particles go back to its pools with it.
  aSource.reset();
  EXPECT_EQ(PIParticleInstance::mCount, aBaseline);
  EXPECT_EQ(aMask.mRefCount, 0);
}

TEST(PIEffectTest, RewindingReturnsEveryParticleAndLeavesTheRestAlone) {
  Fayn::SharedImage anImage;
  const int aBaseline = PIParticleInstance::mCount;
  PIEffect anEffect;
  BuildSparkle(anEffect, anImage);
  StartPlaying(anEffect);
  anEffect.mLayerVector[1].SetVisible(false);
  // Blocks times objects per block is the number of slots the pool owns. It is taken before the
  // rewind so that the checks afterwards can show that every slot came back and that no block was
  // released.
  const int aParticleSlots = anEffect.mParticlePool.mNumPools * anEffect.mParticlePool.ObjectsPerBlock();

  anEffect.ResetAnim();
  ExpectRewound(anEffect);
  EXPECT_EQ(PIParticleInstance::mCount, aBaseline);
  EXPECT_EQ(anEffect.mParticlePool.mNumAvailObjects, aParticleSlots);
  // The expected number is one block's worth, so both free emitters fitted into a single block and
  // both were returned to it.
  EXPECT_EQ(anEffect.mFreeEmitterPool.mNumAvailObjects, anEffect.mFreeEmitterPool.ObjectsPerBlock());
  // Rewinding keeps what callers set on a layer, unlike duplicating, which makes every layer
  // visible again.
  EXPECT_FALSE(anEffect.mLayerVector[1].mVisible);
  EXPECT_EQ(anEffect.GetLayer("Main")->GetEmitter("Spawner")->mEmitterInstanceDef->mName, "Spawner");

  // Playing again reuses the slots.
  StartPlaying(anEffect);
  // The same number of slots after a second start means the pool grew by no block: the 15
  // particles were served from those the rewind had returned.
  EXPECT_EQ(anEffect.mParticlePool.mNumPools * anEffect.mParticlePool.ObjectsPerBlock(), aParticleSlots);
}

TEST(PIEffectTest, ClearingOneOfTwoSharersLeavesTheOtherPlaying) {
  Fayn::SharedImage anImage;
  const int aBaseline = PIParticleInstance::mCount;
  auto aSource = std::make_unique<PIEffect>();
  BuildSparkle(*aSource, anImage);
  // The duplicate is made before either effect plays, and then each gets its own 17 records. The
  // total stands at 34 above the baseline, so clearing the source has to bring it down to 17, not
  // to 0.
  std::unique_ptr<PIEffect> aDup(aSource->Duplicate());
  StartPlaying(*aSource);
  StartPlaying(*aDup);
  Fayn::PIEffectDef* aShared = aSource->mDef;

  aSource->Clear();
  // A shared definition can't be emptied in place, because the duplicate's layers point into it.
  // The source gives up its reference, so the shared count drops from 2 to 1, and continues with
  // an empty definition of its own.
  EXPECT_NE(aSource->mDef, aShared);
  EXPECT_EQ(aSource->mDef->mRefCount, 1);
  EXPECT_TRUE(aSource->mDef->mLayerDefVector.empty());
  EXPECT_EQ(aSource->GetLayer(0), nullptr);
  EXPECT_EQ(aSource->GetLayer(""), nullptr);
  EXPECT_EQ(aShared->mRefCount, 1);
  EXPECT_EQ(PIParticleInstance::mCount, aBaseline + 17);

  // The duplicate's layers and placed emitters still point at a whole definition.
  PILayer* aMain = aDup->GetLayer("Main");
  ASSERT_NE(aMain, nullptr);
  EXPECT_EQ(aMain->mLayerDef->mName, "Main");
  EXPECT_EQ(aMain->GetEmitter("Spawner")->mEmitterInstanceDef->mFreeEmitterIndices.size(), 1u);
  EXPECT_EQ(aShared->mEmitterVector[0]->mParticleDefVector[1].mName, "Ring");
  EXPECT_EQ(anImage.mRefCount, 1);
  aDup->ResetAnim();
  EXPECT_EQ(PIParticleInstance::mCount, aBaseline);

  aSource.reset();
  aDup.reset();
  EXPECT_EQ(anImage.mRefCount, 0);
}

// With no other sharer, Clear keeps the same PIEffectDef object and empties its containers in
// place. This is the counterpart of the shared case, where the effect moves to a different
// definition.
TEST(PIEffectTest, ClearingAnUnsharedEffectEmptiesItForANewLoad) {
  Fayn::SharedImage anImage;
  const int aBaseline = PIParticleInstance::mCount;
  PIEffect anEffect;
  BuildSparkle(anEffect, anImage);
  StartPlaying(anEffect);
  Fayn::PIEffectDef* aDef = anEffect.mDef;
  anEffect.mError = "bad key";
  anEffect.mClassNames = {"CEmitter"};
  anEffect.mNotesParams["EmitAfter"] = "1";
  anEffect.mRandSeeds = {3};
  anEffect.mFileVersion = 2;
  anEffect.mDef->mEmitterRefMap[12] = 0;

  anEffect.Clear();
  EXPECT_EQ(anEffect.mDef, aDef);
  EXPECT_TRUE(aDef->mEmitterVector.empty());
  EXPECT_TRUE(aDef->mTextureVector.empty());
  EXPECT_TRUE(aDef->mLayerDefVector.empty());
  EXPECT_TRUE(aDef->mEmitterRefMap.empty());
  EXPECT_EQ(anImage.mRefCount, 0);
  EXPECT_TRUE(anEffect.mError.empty());
  EXPECT_TRUE(anEffect.mClassNames.empty());
  EXPECT_TRUE(anEffect.mNotesParams.empty());
  EXPECT_TRUE(anEffect.mRandSeeds.empty());
  EXPECT_EQ(anEffect.mFileVersion, 0);
  EXPECT_FALSE(anEffect.mLoaded);
  EXPECT_EQ(PIParticleInstance::mCount, aBaseline);
  EXPECT_TRUE(anEffect.mWantsSRand);
  // The runtime layers stay until a load rebuilds them, but none is reachable.
  EXPECT_EQ(anEffect.mLayerVector.size(), 2u);
  // mLayerVector still holds two layers, yet index 0 finds nothing. The lookup therefore can't be
  // bounded by that vector's size alone, and callers can't reach a layer whose definition has been
  // cleared.
  EXPECT_EQ(anEffect.GetLayer(0), nullptr);
  EXPECT_EQ(anEffect.GetLayer("Main"), nullptr);
}

// The mask's count goes from 1 to 2 for the copy's lifetime and back to 1 afterwards. Copying an
// instance thus keeps its mask, whereas PIEffect::Duplicate leaves the mask behind.
TEST(PIEffectTest, ACopiedEmitterInstanceSharesItsMaskImage) {
  Fayn::SharedImage aMask;
  PIEmitterInstance anInstance;
  anInstance.mMaskImage = &aMask;
  {
    PIEmitterInstance aCopy(anInstance);
    EXPECT_EQ(aCopy.mMaskImage.mShared, &aMask);
    EXPECT_EQ(aMask.mRefCount, 2);
  }
  EXPECT_EQ(aMask.mRefCount, 1);
}

}  // namespace
