/*
 * Tests saving and loading of particle effects: an effect is built in memory, written to a
 * temporary folder, loaded back and compared by bytes, fields or error text. One fixture effect
 * feeds the round trip, the truncated files, the broken indices and the patched fields, while
 * hand-assembled byte strings cover notes, the check value and bad counts. Images go beside the
 * effect file under names derived from it, so tests of the first class load through an effect that
 * finds its images on disk whenever there are any. Project files carry their cels inside and
 * register them with an application, which is why the second class keeps a live application and
 * display. The sparkle list test reads text files into global arrays that persist from one read to
 * the next.
 */
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/SparkleList.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "Support/AllocationProbe.h"
#include "Support/PIEffectBuilder.h"
#include "Support/PIEffectFiles.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TestSupport::DiskImageEffect;
using TestSupport::EffectBytes;
using TestSupport::MakeBezierValue;
using TestSupport::MakeEasedValue;
using TestSupport::MakeInterpolator;
using TestSupport::MakeLinearValue;
using TestSupport::MakeLinearValue2D;
using TestSupport::PIEffectBuilder;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const std::filesystem::path& thePath) {
  std::ifstream aStream(thePath, std::ios::binary);
  std::ostringstream aText;
  aText << aStream.rdbuf();
  return aText.str();
}

// Opening truncates, so tests can reuse one file name from case to case. The stream is flushed and
// closed on return, before a load opens the same path.
void WriteAll(const std::filesystem::path& thePath, const std::string& theBytes) {
  std::ofstream aStream(thePath, std::ios::binary);
  aStream << theBytes;
}

// A cel of w x h, alpha on its border when asked, so the writer pads the strip.
std::unique_ptr<Fayn::DDImage> MakeCel(int w, int h, bool isOpaqueBorder) {
  auto aCel = std::make_unique<Fayn::DDImage>(nullptr);
  aCel->Create(w, h);
  std::fill(aCel->GetBits(), aCel->GetBits() + w * h, isOpaqueBorder ? 0xFFFFFFFFu : 0u);
  return aCel;
}

// Every record kind: textures of one image and of four cels, an emitter type with its particle types in
// the oldest-in-front order, a super emitter sending out two free-emitter types, each emitter shape, a mask,
// a deflector, a blocker and a force, curves with and without tangents, notes.
struct EffectFixture {
  // Owns the cels and the mask, while the effect is given raw pointers to them. The fixture must
  // therefore outlive the effects it builds. Growth of the vector moves the unique_ptrs but not
  // the images, so pointers handed out earlier stay valid, and repeated calls of Build simply add
  // more images.
  std::vector<std::unique_ptr<Fayn::DDImage>> mImages;

  // Emitter types come first because the placed emitters refer to them by index: Sparks is 0, the
  // free ones 1 and 2. The mask and the tint are set after Finish, through the layer's instance
  // rather than its definition.
  void Build(Fayn::PIEffect& theEffect) {
    PIEffectBuilder aBuilder(theEffect);
    Fayn::PIEffectDef& aDef = aBuilder.Def();
    for (int t = 0; t < 2; ++t) {
      Fayn::PITexture aTexture;
      aTexture.mName = t == 0 ? "Flame" : "Star";
      aTexture.mNumCels = t == 0 ? 1 : 4;
      for (int c = 0; c < aTexture.mNumCels; ++c) {
        mImages.push_back(MakeCel(8, 8, t == 1));
        aTexture.mImageVector.emplace_back();
        // The raw pointer is taken from mImages, where the cel was stored just before. Star thus
        // gets four separate 8 x 8 images, which the writer joins into one strip.
        aTexture.mImageVector.back() = static_cast<Fayn::MemoryImage*>(mImages.back().get());
      }
      aDef.mTextureVector.push_back(aTexture);
    }
    const int aSparks = aBuilder.AddEmitter("Sparks", {"Front", "Back"});
    const int aFree1 = aBuilder.AddEmitter("Free one");
    const int aFree2 = aBuilder.AddEmitter("Free two");
    Fayn::PIEmitter* anEmitter = aDef.mEmitterVector[size_t(aSparks)];
    anEmitter->mOldestInFront = true;
    anEmitter->mStoredFlag = true;
    // Straight segments here and eased ones in the next value, so that curves both without and
    // with tangents pass through the file.
    anEmitter->mValues[Fayn::FREE_LIFE] = MakeLinearValue({{0, 2}, {10, 3}, {20, 0.5f}});
    anEmitter->mValues[Fayn::FREE_NUMBER] = MakeEasedValue({{0, 5}, {30, 9}});
    for (size_t i = 0; i < anEmitter->mParticleDefVector.size(); ++i) {
      Fayn::PIParticleDef& aParticle = anEmitter->mParticleDefVector[i];
      // Front uses texture 0 and Back texture 1, so both textures are referenced and index 2 is
      // the first invalid one.
      aParticle.mTextureIdx = int(i);
      aParticle.mIntense = true;
      aParticle.mAttachVal = 0.25f;
      aParticle.mAnimSpeed = -1;
      aParticle.mAngleRange = 90;
      aParticle.mParticlesPerColor = 3;
      aParticle.mRefPoint = Fayn::TPoint<double>(0.25, 0.75);
      aParticle.mColor = MakeInterpolator({{0xFF102030u, 0}, {0xFFFFFFFFu, 1}});
      aParticle.mAlpha = MakeInterpolator({{255, 0}, {0, 1}});
      aParticle.mValues[Fayn::PARTICLE_LIFE] = MakeLinearValue({{0, 1.5f}});
      // Seven keys need the i16 count; the first key at time 0 with value 2 is stored in the flags.
      aParticle.mValues[Fayn::PARTICLE_SIZE] =
          MakeLinearValue({{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8}});
      aParticle.mValues[Fayn::PARTICLE_SIZE_OVER_LIFE] =
          MakeBezierValue({{0, 1, {}, {0.3, 0}}, {1, 0, {-0.3, 0.1}, {}}});
      aParticle.mValues[Fayn::PARTICLE_EMISSION_RANGE] = MakeLinearValue({{0, 45}});
    }
    const int aLayer = aBuilder.AddLayer("Main");
    const int aSecond = aBuilder.AddLayer("Second");
    // Both layers are added before this reference is taken: adding another could move the vector's
    // elements and leave the reference dangling.
    Fayn::PILayerDef& aLayerDef = aDef.mLayerDefVector[size_t(aLayer)];
    aLayerDef.mOffset = MakeLinearValue2D({{0, {3, 4}}, {10, {5, 6}}});
    aLayerDef.mAngle = MakeLinearValue({{0, 15}});
    // Shapes 0 to 3 go to Main and shape 4 to Second, so within Main an instance's index equals
    // its shape number. Shape 2 is the super emitter with free types 1 and 2, and shape 3 has the
    // inverted mask, whose image is attached further down.
    for (int aGeom = 0; aGeom <= 4; ++aGeom) {
      Fayn::PIEmitterInstanceDef& anInstance = aBuilder.AddEmitterInstance(
          aGeom == 4 ? aSecond : aLayer, "Shape " + std::to_string(aGeom), aSparks,
          aGeom == 2 ? std::vector<int>{aFree1, aFree2} : std::vector<int>{});
      anInstance.mEmitterGeom = aGeom;
      anInstance.mPreFrames = aGeom;
      anInstance.mNumPoints = 2;
      anInstance.mNumRows = 3;
      anInstance.mEmitIn = aGeom % 2 == 0;
      anInstance.mInvertMask = aGeom == 3;
      anInstance.mPosition = TestSupport::MakeBezierValue2D({{0, {1, 2}}, {5, {7, 8}}}, {{2, 2}, {6, 8}});
      anInstance.mValues[Fayn::EMITTER_ACTIVE] = MakeLinearValue({{0, 1}, {20, 0}});
      // Shape 1 is the one given explicit points, two of them to agree with mNumPoints. The second
      // one moves from (10, 0) to (10, 5) over four time units, so a point's own animation is
      // stored too.
      if (aGeom == 1) {
        anInstance.mPoints.push_back(MakeLinearValue2D({{0, {0, 0}}}));
        anInstance.mPoints.push_back(MakeLinearValue2D({{0, {10, 0}}, {4, {10, 5}}}));
      }
    }
    Fayn::PIDeflector aDeflector;
    aDeflector.mName = "Floor";
    aDeflector.mBounce = 0.5f;
    aDeflector.mHits = 1;
    aDeflector.mThickness = 2;
    aDeflector.mVisible = true;
    aDeflector.mPos = MakeLinearValue2D({{0, {0, 100}}});
    aDeflector.mPoints = {MakeLinearValue2D({{0, {-50, 0}}}), MakeLinearValue2D({{0, {50, 0}}})};
    aDeflector.mActive = MakeLinearValue({{0, 1}});
    aLayerDef.mDeflectorVector.push_back(aDeflector);
    Fayn::PIBlocker aBlocker;
    aBlocker.mName = "Wall";
    aBlocker.mPos = MakeLinearValue2D({{0, {5, 5}}});
    aBlocker.mPoints = {MakeLinearValue2D({{0, {0, 0}}}), MakeLinearValue2D({{0, {9, 0}}}),
                        MakeLinearValue2D({{0, {9, 9}}})};
    aLayerDef.mBlockerVector.push_back(aBlocker);
    Fayn::PIForce aForce;
    aForce.mName = "Wind";
    aForce.mVisible = true;
    aForce.mStrength = MakeLinearValue({{0, 4}});
    aForce.mWidth = MakeLinearValue({{0, 30}});
    aForce.mHeight = MakeLinearValue({{0, 20}});
    aForce.mDirection = MakeLinearValue({{0, 270}});
    aLayerDef.mForceVector.push_back(aForce);
    aBuilder.Finish();
    mImages.push_back(MakeCel(4, 4, false));
    aBuilder.Instance(aLayer, 3).mMaskImage = static_cast<Fayn::MemoryImage*>(mImages.back().get());
    aBuilder.Instance(aLayer, 0).mTintColor = Fayn::Color(10, 20, 30);
    // Deliberately untidy: a space before a comma and an entry that is no number. The load is
    // expected to turn it into the seeds 5, 7 and 0 and to switch emit-after on.
    theEffect.mNotes = "Rand: 5, 7 ,x\nEmitAfter: yes";
    theEffect.mFrameRate = 30;
    theEffect.mWidth = 320;
    theEffect.mHeight = 200;
    theEffect.mFirstFrameNum = 2;
    theEffect.mLastFrameNum = 40;
    theEffect.mBkgColor = Fayn::Color(1, 2, 3);
  }
};

class PIEffectFileTest : public ::testing::Test {
 protected:
  TestSupport::ScopedTempFolder mFolder{"pieffect"};
  // Lives as long as the test, so the images stay alive for the effects that the tests keep as
  // locals.
  EffectFixture mFixture;

  // Only joins the names. A subfolder in theName has to be created by the test before anything is
  // written there.
  std::string Path(const std::string& theName) { return (mFolder.Path() / theName).string(); }

  // The fixture written to theName; its bytes.
  std::string SaveFixture(const std::string& theName) {
    Fayn::PIEffect anEffect;
    mFixture.Build(anEffect);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
    // used in a function that returns a string.
    EXPECT_TRUE(anEffect.SaveAsPPF(Path(theName))) << anEffect.mError;
    return ReadAll(Path(theName));
  }
};

TEST_F(PIEffectFileTest, AnEffectReadBackWritesTheSameFile) {
  const std::string aFirst = SaveFixture("fx.ppf");
  DiskImageEffect aLoaded;
  ASSERT_TRUE(aLoaded.LoadEffect(Path("fx.ppf"))) << aLoaded.mError;
  EXPECT_TRUE(aLoaded.mLoaded);
  // One request per texture and one for the mask, numbered in a single run. Star's four cels are a
  // single request because they share a strip, and the mask, named after its emitter, takes number
  // 2 after the two textures.
  EXPECT_EQ(aLoaded.mImageRequests, (std::vector<std::string>{"fx_0_Flame", "fx_1_Star", "fx_2_Shape 3"}));

  // Every field read goes back into the file: writing what was read gives the same bytes.
  std::filesystem::create_directory(mFolder.Path() / "again");
  // Saved under the same file name in another folder, because image names begin with the effect
  // file's name; a different name would change them.
  ASSERT_TRUE(aLoaded.SaveAsPPF(Path("again/fx.ppf"))) << aLoaded.mError;
  EXPECT_EQ(ReadAll(Path("again/fx.ppf")), aFirst);

  const Fayn::PIEffectDef& aDef = *aLoaded.mDef;
  ASSERT_EQ(aDef.mEmitterVector.size(), 3u);
  EXPECT_EQ(aDef.mEmitterVector[0]->mParticleDefVector[0].mName, "Front")
      << "order kept with oldest in front";
  EXPECT_TRUE(aDef.mTextureVector[1].mPadded) << "the star's cels reach their border";
  EXPECT_FALSE(aDef.mTextureVector[0].mPadded);
  // Asked for in lower case although the layer is called Main: the lookup ignores case. The null
  // check that follows protects the dereferences below.
  const Fayn::PILayer* aMain = aLoaded.GetLayer("main");
  ASSERT_NE(aMain, nullptr);
  ASSERT_EQ(aMain->mEmitterInstanceVector.size(), 4u);
  EXPECT_EQ(aMain->mEmitterInstanceVector[0].mTintColor, Fayn::Color(10, 20, 30));
  EXPECT_NE(aMain->mEmitterInstanceVector[3].mMaskImage.GetMemoryImage(), nullptr);
  EXPECT_EQ(aMain->mEmitterInstanceVector[2].mEmitterInstanceDef->mFreeEmitterIndices,
            (std::vector<int>{1, 2}));
  EXPECT_EQ(aMain->mEmitterInstanceVector[2].mSuperEmitterParticleDefInstanceVector.size(), 2u);
  EXPECT_EQ(aLoaded.GetLayer("Second")->mEmitterInstanceVector[0].mEmitterInstanceDef->mEmitterGeom, 4);
  // The layer's offset curve starts at (3, 4), and its starting x is what the original offset
  // holds after loading.
  EXPECT_EQ(aMain->mLayerDef->mOrigOffset.mX, 3);
  EXPECT_TRUE(aMain->mEmitterInstanceVector[0].mEmitterInstanceDef->mPosition.mBezier.IsInitialized());
  // The entry x is not skipped but counts as 0, which keeps the number of seeds equal to the
  // number of entries.
  EXPECT_EQ(aLoaded.mRandSeeds, (std::vector<int32_t>{5, 7, 0}));
  EXPECT_TRUE(aLoaded.mEmitAfterTimeline);
  EXPECT_EQ(aLoaded.mLastFrameNum, 40);
  EXPECT_NE(aLoaded.mFileChecksum, 0);
}

// The low three bits of the first byte hold the key count up to six; seven there means that a
// 16-bit count follows. A first key at time 0, or with value 0, 1 or 2, is noted in the remaining
// bits and that number is left out. For two keys from (0, 2) to (3, 4) this leaves one byte of
// flags and eight bytes for the second key.
TEST_F(PIEffectFileTest, CurvesAreEncodedCompactly) {
  struct Case {
    const char* mName;
    Fayn::PIValue mValue;
    std::vector<uint8_t> mStart;
    size_t mSize;
  };
  // The tangents case adds up as one byte of flags, four for the first value 3 (its time 0 is in
  // the flags), sixteen for that key's tangents, then eight and sixteen for the second key: 45
  // bytes.
  const Case kCases[] = {
      {"no keys", Fayn::PIValue(), {0x00}, 1},
      {"time 0, value 1", MakeLinearValue({{0, 1}}), {0x51}, 1},
      {"time 0, value 2", MakeLinearValue({{0, 2}, {3, 4}}), {0x72}, 1 + 8},
      {"value 0 at time 5", MakeLinearValue({{5, 0}}), {0x21}, 1 + 4},
      {"six keys", MakeLinearValue({{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}}), {0x06}, 1 + 48},
      {"seven keys",
       MakeLinearValue({{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}}),
       {0x07, 7, 0},
       3 + 56},
      {"tangents", MakeEasedValue({{0, 3}, {30, 9}}), {0x1A}, 1 + 4 + 16 + 8 + 16},
  };
  for (const Case& aCase : kCases) {
    // A new effect for each case, since WriteValue's output collects in mWriteData and the size is
    // compared as a whole.
    Fayn::PIEffect anEffect;
    anEffect.WriteValue(aCase.mValue);
    // Must be fatal: the comparison below takes mStart.size() bytes from the buffer and would run
    // past the end of a shorter one.
    ASSERT_EQ(anEffect.mWriteData.size(), aCase.mSize) << aCase.mName;
    EXPECT_EQ(std::vector<uint8_t>(anEffect.mWriteData.begin(),
                                   anEffect.mWriteData.begin() + ptrdiff_t(aCase.mStart.size())),
              aCase.mStart)
        << aCase.mName;
  }
}

// The file is summed in blocks of 1024 bytes, that is 256 words, each word first combined by
// exclusive or with its index in the block. The sum is unsigned, so it wraps without trouble.
TEST_F(PIEffectFileTest, TheCheckValueAddsEachBlocksWholeWords) {
  // 1024 bytes of 1s and then 6 bytes: the last block's two spare bytes do not count.
  std::string aBytes(1024 + 6, '\0');
  for (size_t i = 0; i < aBytes.size(); ++i) aBytes[i] = char(i < 1024 ? 1 : 2);
  WriteAll(Path("sum.ppf"), aBytes);
  Fayn::PIEffect anEffect;
  // The result is ignored because these bytes are no effect file. The check value is still
  // expected, so it has to be computed before the contents are parsed.
  anEffect.LoadEffect(Path("sum.ppf"));
  uint32_t anExpected = 0;
  for (uint32_t j = 0; j < 256; ++j) anExpected += j ^ 0x01010101u;
  // The word index starts again at 0 in the second block. Of its six bytes only the first four
  // form a word.
  anExpected += 0 ^ 0x02020202u;
  EXPECT_EQ(uint32_t(anEffect.mFileChecksum), anExpected);
}

TEST_F(PIEffectFileTest, NotesGiveSeedsAndTheEmitAfterSwitch) {
  struct Case {
    const char* mNotes;
    std::vector<int32_t> mSeeds;
    bool mEmitAfter;
  };
  // Names are matched without regard to case, as rand shows, and blanks around them are dropped.
  // Without an EmitAfter line the switch is off; the value "no" also leaves it off, whereas the
  // padded "No" of the fourth case turns it on.
  const Case kCases[] = {
      {"Rand: 5, 7 ,x", {5, 7, 0}, false}, {"rand:3\nEmitAfter: no", {3}, false},
      {"EmitAfter: yes", {}, true},        {"  EmitAfter:No  \n\n", {}, true},
      {"just words", {}, false},
  };
  for (const Case& aCase : kCases) {
    EffectBytes aFile;
    // The smallest file that loads: header and version, notes, three zero counts for textures,
    // emitter types and layers, the trailer, and a start state of length 0.
    aFile.String("PPF1").Int(1).String(aCase.mNotes).Short(0).Short(0).Short(0).Trailer(30, 10).Int(0);
    WriteAll(Path("notes.ppf"), aFile.mBytes);
    Fayn::PIEffect anEffect;
    EXPECT_TRUE(anEffect.LoadEffect(Path("notes.ppf"))) << anEffect.mError;
    EXPECT_EQ(anEffect.mRandSeeds, aCase.mSeeds) << aCase.mNotes;
    EXPECT_EQ(anEffect.mEmitAfterTimeline, aCase.mEmitAfter) << aCase.mNotes;
  }
  Fayn::PIEffect anEffect;
  // Names are stored in upper case and the lookup converts its argument to match. The default is
  // returned only for a name that is absent; one present without a value gives its empty value.
  anEffect.mNotesParams["JUST WORDS"] = "";
  EXPECT_EQ(anEffect.GetNotesParam("just words", "none"), "");
  EXPECT_EQ(anEffect.GetNotesParam("missing", "none"), "none");
}

TEST_F(PIEffectFileTest, EmitterTypesNothingPlacesAreDropped) {
  Fayn::PIEffect anEffect;
  PIEffectBuilder aBuilder(anEffect);
  aBuilder.AddEmitter("A", {});
  const int aSecond = aBuilder.AddEmitter("B", {});
  aBuilder.AddEmitter("C", {});
  aBuilder.AddEmitterInstance(aBuilder.AddLayer("L"), "b", aSecond);
  aBuilder.Finish();
  // A frame rate of 0 is refused on loading, so a valid one is set before saving.
  anEffect.mFrameRate = 30;
  ASSERT_TRUE(anEffect.SaveAsPPF(Path("prune.ppf"))) << anEffect.mError;
  Fayn::PIEffect aLoaded;
  ASSERT_TRUE(aLoaded.LoadEffect(Path("prune.ppf"))) << aLoaded.mError;
  ASSERT_EQ(aLoaded.mDef->mEmitterVector.size(), 1u);
  EXPECT_EQ(aLoaded.mDef->mEmitterVector[0]->mName, "B");
  // B was type 1 when it was placed. With A gone it becomes type 0, and the placed emitter's index
  // has to follow, or it would point past the single type left.
  EXPECT_EQ(aLoaded.GetLayer(0)->mEmitterInstanceVector[0].mEmitterInstanceDef->mEmitterIdx, 0);
}

TEST_F(PIEffectFileTest, AFileCutShortAnywhereFailsToLoad) {
  const std::string aWhole = SaveFixture("whole.ppf");
  // Tries each of the first 64 lengths, the empty file included, then every seventh, which keeps
  // the number of loads down while cuts still fall at varying places inside the records.
  for (size_t aLength = 0; aLength < aWhole.size(); aLength += aLength < 64 ? 1 : 7) {
    WriteAll(Path("cut.ppf"), aWhole.substr(0, aLength));
    DiskImageEffect anEffect;
    EXPECT_FALSE(anEffect.LoadEffect(Path("cut.ppf"))) << aLength;
    EXPECT_FALSE(anEffect.mLoaded);
    EXPECT_FALSE(anEffect.mError.empty()) << aLength;
  }
  // The stepped loop can miss the last byte, so that cut is made here, and the exact error text is
  // checked as well.
  WriteAll(Path("cut.ppf"), aWhole.substr(0, aWhole.size() - 1));
  DiskImageEffect anEffect;
  anEffect.LoadEffect(Path("cut.ppf"));
  EXPECT_EQ(anEffect.mError, "Unexpected end of file");
}

TEST_F(PIEffectFileTest, BadCountsAndIndicesAreRefused) {
  struct Case {
    const char* mError;
    // Damages the finished effect in memory just before it is saved. The lambdas capture nothing,
    // so they convert to this plain function pointer.
    void (*mBreak)(Fayn::PIEffect&);
  };
  const Case kCases[] = {
      {"Invalid texture index",
       [](Fayn::PIEffect& e) { e.mDef->mEmitterVector[0]->mParticleDefVector[1].mTextureIdx = 2; }},
      {"Invalid texture index",
       [](Fayn::PIEffect& e) { e.mDef->mEmitterVector[0]->mParticleDefVector[0].mTextureIdx = -1; }},
      {"Invalid emitter index",
       [](Fayn::PIEffect& e) { e.mDef->mLayerDefVector[0].mEmitterInstanceDefVector[1].mEmitterIdx = 3; }},
      {"Invalid free emitter index",
       [](Fayn::PIEffect& e) {
         // Free emitter indices are checked one by one: the first entry stays valid and only the
         // second is made negative.
         e.mDef->mLayerDefVector[0].mEmitterInstanceDefVector[2].mFreeEmitterIndices[1] = -4;
       }},
      {"Invalid frame rate", [](Fayn::PIEffect& e) { e.mFrameRate = 0; }},
      {"Invalid cel count", [](Fayn::PIEffect& e) { e.mDef->mTextureVector[0].mNumCels = 0; }},
      {"Invalid number",
       [](Fayn::PIEffect& e) {
         // A NaN compares false with everything, so a plain range comparison could let it through;
         // the load has to name it as an invalid number.
         e.mDef->mLayerDefVector[0].mAngle = MakeLinearValue({{0, std::numeric_limits<float>::quiet_NaN()}});
       }},
  };
  for (const Case& aCase : kCases) {
    Fayn::PIEffect aSource;
    mFixture.Build(aSource);
    aCase.mBreak(aSource);
    // Saving must succeed, as the writer does not check these values. That puts the bad one in the
    // file, where it is the load that has to refuse it.
    ASSERT_TRUE(aSource.SaveAsPPF(Path("bad.ppf"))) << aSource.mError;
    DiskImageEffect anEffect;
    EXPECT_FALSE(anEffect.LoadEffect(Path("bad.ppf")));
    EXPECT_EQ(anEffect.mError, aCase.mError);
  }

  // Counts and lengths patched in place: a negative layer count, a start state longer than the file.
  const std::string aGood = TestSupport::EmptyEffectFile();
  std::string aNegative = aGood;
  // Nine bytes of header and version (1 + 4 + 4), one for the empty notes and four for the texture
  // and emitter counts put the layer count at bytes 14 and 15. With both set to 0xFF the signed
  // 16-bit count is -1.
  aNegative[9 + 1 + 4] = char(0xFF);
  aNegative[9 + 1 + 5] = char(0xFF);
  std::string aLongState = aGood;
  // The state length is the last four bytes, lowest first. Setting the third of them to 0x10 makes
  // it 0x00100000, or 1048576 bytes, in a file that ends right there.
  aLongState[aLongState.size() - 2] = 0x10;
  for (const auto& [aBytes, anError] :
       {std::pair{aNegative, "Invalid layer count"}, std::pair{aLongState, "Invalid state length"}}) {
    WriteAll(Path("patched.ppf"), aBytes);
    Fayn::PIEffect anEffect;
    EXPECT_FALSE(anEffect.LoadEffect(Path("patched.ppf")));
    EXPECT_EQ(anEffect.mError, anError);
  }
}

// Every field of a small file in turn set to a huge count or length: what the load then allocates is
// bounded by the file, not by the field.
TEST_F(PIEffectFileTest, NoPatchedFieldMakesALoadAllocateMuch) {
  if (!TestSupport::AllocationProbeAvailable())
    GTEST_SKIP() << "allocations are only seen in sanitizer builds";
  const std::string aWhole = SaveFixture("whole.ppf");
  TestSupport::AllocationPeak aWorst;
  size_t aWorstPlace = 0;
  // Advances by single bytes, not by fields, so no knowledge of the layout is needed. The bound
  // keeps the four patched bytes inside the string.
  for (size_t i = 0; i + 4 <= aWhole.size(); ++i) {
    // The largest signed 32-bit number, then two values aimed at 16-bit fields: their low bytes
    // come first, so such a field reads as -1 or as 32767.
    for (const uint32_t aValue : {0x7FFFFFFFu, 0x0000FFFFu, 0x00007FFFu}) {
      std::string aBytes = aWhole;
      std::memcpy(&aBytes[i], &aValue, 4);
      WriteAll(Path("patched.ppf"), aBytes);
      DiskImageEffect anEffect;
      // Only the allocations matter here. Whether the load succeeds is left open, since a patch
      // may land on a value that is still legal.
      const TestSupport::AllocationPeak aPeak =
          TestSupport::MeasureAllocations([&] { anEffect.LoadEffect(Path("patched.ppf")); });
      // Compared before the maximum is updated; the other way round the new peak would never
      // exceed it and the place would stay 0.
      if (aPeak.mLargestBlock > aWorst.mLargestBlock) aWorstPlace = i;
      aWorst.mLargestBlock = std::max(aWorst.mLargestBlock, aPeak.mLargestBlock);
      aWorst.mPeakBytes = std::max(aWorst.mPeakBytes, aPeak.mPeakBytes);
    }
  }
  std::cout << "file of " << aWhole.size() << " bytes: largest block " << aWorst.mLargestBlock
            << " bytes (field at " << aWorstPlace << "), peak " << aWorst.mPeakBytes << " bytes\n";
  // At most 1 MiB for one block and 8 MiB in total at a time. The two maxima are kept separately
  // and may come from different loads.
  EXPECT_LE(aWorst.mLargestBlock, size_t(1) << 20);
  EXPECT_LE(aWorst.mPeakBytes, size_t(8) << 20);
}

TEST_F(PIEffectFileTest, ImagesAreNamedAfterTheFileAndTheTexture) {
  std::filesystem::create_directories(mFolder.Path() / "out" / "fx.v2");
  struct Case {
    const char* mDest;
    const char* mTexture;
    const char* mName;
    const char* mFile;
  };
  // The name stops at the file name's first dot, so a.b.ppf gives a, but dots in folder names such
  // as fx.v2 are left alone. In the last case "../" becomes two underscores and the later slash
  // one, so a texture name cannot lead out of the target folder.
  const Case kCases[] = {
      {"out/Fire2.ppf", "Flame", "Fire2_0_Flame", "out/Fire2_0_Flame.png"},
      {"out/a.b.ppf", "Flame", "a_0_Flame", "out/a_0_Flame.png"},
      {"out/fx.v2/x.ppf", "Flame", "x_0_Flame", "out/fx.v2/x_0_Flame.png"},
      {"out/Fire2.ppf", "../up/and away", "Fire2_0___up_and away", "out/Fire2_0___up_and away.png"},
  };
  auto aCel = MakeCel(2, 2, false);
  for (const Case& aCase : kCases) {
    Fayn::PIEffect anEffect;
    // WriteImage takes both the folder and the start of the name from this path. It returns the
    // name without folder or extension, while the file itself gets .png.
    anEffect.mDestFileName = Path(aCase.mDest);
    EXPECT_EQ(anEffect.WriteImage(aCase.mTexture, 0, aCel.get(), nullptr), aCase.mName);
    EXPECT_TRUE(std::filesystem::exists(mFolder.Path() / aCase.mFile)) << aCase.mFile;
    EXPECT_EQ(anEffect.mError, "");
  }
  // A folder that does not exist: the write fails, and no effect file is left behind.
  Fayn::PIEffect anEffect;
  mFixture.Build(anEffect);
  EXPECT_FALSE(anEffect.SaveAsPPF(Path("missing/fx.ppf")));
  // rfind with position 0 tests for a prefix; the rest of the message is left open.
  EXPECT_EQ(anEffect.mError.rfind("Unable to write file: ", 0), 0u) << anEffect.mError;
  EXPECT_FALSE(std::filesystem::exists(mFolder.Path() / "missing"));
}

TEST_F(PIEffectFileTest, SparkleListsCountALastEmptyEntryAndStopSafely) {
  struct Case {
    const char* mName;
    std::string mText;
    int mCount;
  };
  std::string aLong;
  // The 1100 lines are meant to exceed kMaxSparcles, so reading has to stop at the limit instead
  // of writing past the arrays.
  for (int i = 0; i < 1100; ++i) aLong += std::to_string(i) + " 1 2\n";
  // A final line break starts one more, empty entry, so three lines count as four, and as three
  // without it. A malformed line ends the list at the entries before it. The count stops one short
  // of kMaxSparcles, leaving room for the zero checked after the last entry.
  const Case kCases[] = {
      {"three lines", "1.5 2 -1\n3 4 5\n6 7 8\n", 4},
      {"no last line break", "1.5 2 -1\n3 4 5\n6 7 8", 3},
      {"malformed", "1 2 3\nx y z\n4 5 6\n", 1},
      {"too many", aLong, Fayn::kMaxSparcles - 1},
  };
  for (const Case& aCase : kCases) {
    WriteAll(Path("sparc.txt"), aCase.mText);
    Fayn::ReadSparcleFileAt(Path("sparc.txt"));
    EXPECT_EQ(Fayn::SparcleCount, aCase.mCount) << aCase.mName;
    // The arrays are global and still hold the previous case's values. Before the malformed case,
    // for example, Fx[1] is 3 from the list read earlier, so a zero there shows that the list was
    // ended anew.
    EXPECT_EQ(Fayn::Fx[aCase.mCount], 0) << aCase.mName;
  }
  WriteAll(Path("sparc.txt"), "1.5 2 -1\n3 4 5\n");
  Fayn::ReadSparcleFileAt(Path("sparc.txt"));
  // The three columns go to Fx, Fy and Co in that order, so the 4 in the middle of the second line
  // lands in Fy[1].
  EXPECT_EQ(Fayn::Fx[0], 1.5f);
  EXPECT_EQ(Fayn::Co[0], -1);
  EXPECT_EQ(Fayn::Fy[1], 4);

  // The zone is recognised by a lower-case word inside a longer name, with or without folder and
  // extension. "Village" with a capital matches no zone and gives no list.
  EXPECT_EQ(Fayn::SparcleFileFor("images/city_village.png"), "images/1200/UI/map/MapSpark/Zone2Sparc.txt");
  EXPECT_EQ(Fayn::SparcleFileFor("ui_map_volcano_overlay"), "images/1200/UI/map/MapSpark/Zone6Sparc.txt");
  EXPECT_EQ(Fayn::SparcleFileFor("Village"), "");
  Fayn::ResetSparcleList();
  EXPECT_EQ(Fayn::gFilePath, "green apple");
}

}  // namespace

namespace {

// Project files keep their cels inside: they become shared images of the application.
class PIEffectProjectTest : public ::testing::Test {
 protected:
  TestSupport::ScopedTempFolder mFolder{"ip3"};
  // The display outlives the application, whose destructor deletes the registry's images.
  Fayn::DDInterface mDisplay{&mApp};
  // Declared after the display, so it is built second and destroyed first. The display's
  // constructor thus receives the address of an application that does not exist yet: it may store
  // the pointer but must not use it.
  Fayn::FaynAppBase mApp;

  PIEffectProjectTest() { mApp.mDDInterface = &mDisplay; }
  // The application deletes the display it holds; this one is a member.
  ~PIEffectProjectTest() override { mApp.mDDInterface = nullptr; }

  // Writes to the same path on every call, so later files replace earlier ones and their cels get
  // the same shared image names. The temporary stream is closed at the end of its statement,
  // before the path is returned.
  std::string Put(const std::string& theBytes) {
    const std::string aPath = (mFolder.Path() / "fx.ip3").string();
    std::ofstream(aPath, std::ios::binary) << theBytes;
    return aPath;
  }
};

TEST_F(PIEffectProjectTest, CelsTagsAndArchiveNumbersAreRead) {
  // Both depths should give known pixels: the 8-bit cel reads as white with alpha 0x80, the 32-bit
  // one as colour (10, 20, 30) with alpha 0x28.
  for (const auto& [aDepth, aPixel] : {std::pair{8, 0x80FFFFFFu}, std::pair{32, 0x280A141Eu}}) {
    const std::string aPath = Put(TestSupport::SampleProjectFile(aDepth));
    Fayn::PIEffect anEffect;
    ASSERT_TRUE(anEffect.LoadEffect(aPath)) << anEffect.mError;
    EXPECT_FALSE(anEffect.mIsPPF);
    const Fayn::PITexture& aTexture = anEffect.mDef->mTextureVector.at(0);
    ASSERT_EQ(aTexture.mImageVector.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      // A cel's shared name is an exclamation mark, the project's path, a colon and the cel's
      // number. The second depth uses the same names as the first, so the pixel check also shows
      // that no bits of the earlier file remain.
      Fayn::SharedImageRef aCel = mApp.CheckSharedImage("!" + aPath + ":" + std::to_string(i), "");
      ASSERT_NE(aCel.GetMemoryImage(), nullptr) << i;
      EXPECT_EQ(aCel.GetMemoryImage()->GetBits()[5], aPixel) << aDepth;
    }
    ASSERT_EQ(anEffect.mDef->mEmitterVector.size(), 2u);
    EXPECT_EQ(anEffect.mDef->mEmitterVector[0]->mParticleDefVector[0].mRefPoint.mX, 0.5)
        << "pixels of the cel";
    const Fayn::PIEmitterInstanceDef& aPlaced =
        *anEffect.GetLayer("Main")->mEmitterInstanceVector[0].mEmitterInstanceDef;
    EXPECT_EQ(aPlaced.mFreeEmitterIndices, (std::vector<int>{1}))
        << "the archive number names the second type";
    EXPECT_EQ(aPlaced.mEmitterGeom, 4);
    EXPECT_EQ(anEffect.mRandSeeds, (std::vector<int32_t>{3}));
    EXPECT_TRUE(anEffect.mStartupState.GetDataLen() == 0);
  }
}

TEST_F(PIEffectProjectTest, ReloadingTellsTheCelsTheirBitsChanged) {
  const std::string aPath = Put(TestSupport::SampleProjectFile(8));
  Fayn::PIEffect anEffect;
  ASSERT_TRUE(anEffect.LoadEffect(aPath)) << anEffect.mError;
  Fayn::SharedImageRef aCel = mApp.CheckSharedImage("!" + aPath + ":0", "");
  ASSERT_NE(aCel.GetMemoryImage(), nullptr);
  // Read between the two loads. aCel keeps hold of the image of the first load, so the count can
  // rise only if the second load writes into that same image; a new image under the same name
  // would leave it unchanged.
  const int32_t aBefore = aCel.GetMemoryImage()->mBitsChangedCount;
  Fayn::PIEffect aSecond;
  ASSERT_TRUE(aSecond.LoadEffect(aPath)) << aSecond.mError;
  EXPECT_GT(aCel.GetMemoryImage()->mBitsChangedCount, aBefore);
}

TEST_F(PIEffectProjectTest, BadTagsAndCelSizesAreRefused) {
  const std::string aGood = TestSupport::SampleProjectFile(8);
  // The first tag is the texture's (after "IP3", "Rand: 3" and the count): make it a back reference.
  std::string aBadReference = aGood;
  // The strings take 4 and 8 bytes with their length bytes and the count takes 2, so the tag is at
  // bytes 14 and 15. Low byte first it reads 0x81F4, a reference to class number 500, and as this
  // is the first tag no class has been named yet.
  aBadReference[4 + 8 + 2] = char(0xF4);
  aBadReference[4 + 8 + 3] = char(0x81);
  // A 256 x 256 cel whose pixels the file does not hold, and a side beyond the picture budget.
  const auto Sized = [](int w, int h) {
    TestSupport::ProjectBytes aFile;
    aFile.String("IP3").String("").Short(1).Tag("CMultiTexture").String("t").Short(1);
    // The pixel data is 64 bytes whatever size is declared. A 256 x 256 cel of 8 bits needs 65536,
    // so the size must be checked against what the file holds.
    aFile.Cel(w, h, 8, std::string(64, '\x80')).Short(0).Short(0).Trailer(30, 1);
    return aFile.mBytes;
  };
  std::string aWrongClass = aGood;
  // The replacement has the same 13 letters, so the stored length still fits and only the name
  // differs. It differs in case alone, which shows that class names are compared exactly.
  aWrongClass.replace(aWrongClass.find("CMultiTexture"), 13, "CMultiTextuRE");
  const std::pair<std::string, const char*> kCases[] = {
      {aBadReference, "Invalid class reference"}, {Sized(256, 256), "Invalid image size"},
      {Sized(16385, 1), "Invalid image size"},    {Sized(0, 8), "Invalid image size"},
      {aWrongClass, "Expected 'CMultiTexture'"},
  };
  for (const auto& [aBytes, anError] : kCases) {
    Fayn::PIEffect anEffect;
    EXPECT_FALSE(anEffect.LoadEffect(Put(aBytes)));
    EXPECT_EQ(anEffect.mError, anError);
  }
}

}  // namespace
