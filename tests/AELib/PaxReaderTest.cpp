// The .pax reader over files made by the stand-in tool's writer: footage, image names, layers, nesting,
// property units and frames, and what a damaged or hostile file costs.
#include "AELib/Composition.h"
#include "AELib/PaxReader.h"
#include "PaxTestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using PaxTest::ImageLayer;
using PaxTest::NestedLayer;

// Owns what a load returns.
struct Loaded {
  // Freed by the destructor, so a copy of this struct would free them twice; Load takes it by
  // reference.
  std::vector<AELib::Composition*> mCompositions;
  bool mResult = false;
  ~Loaded() {
    for (AELib::Composition* c : mCompositions) delete c;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> aNames;
    for (const AELib::Composition* c : mCompositions) aNames.push_back(c->mName);
    return aNames;
  }
};

void Load(const std::string& theName, Loaded& theLoaded) {
  theLoaded.mResult =
      AELib::LoadPAX(theName, &theLoaded.mCompositions, &PaxTest::LoadPicture, &PaxTest::CountPostLoad);
}

// Footage: a plain picture, a layer of a layered file, and a sound.
Pax::File FootageFile(int32_t theVersion) {
  Pax::File aFile;
  aFile.mVersion = theVersion;
  // Layers refer to an item by its id, the second field. In the layered file's name, the part
  // before the slash is the layer within it.
  aFile.mFootage = {{"red.png", 1, "D:\\art\\red.png", 20, 10},
                    {"Glow/Effects.psd", 2, "D:\\art\\Effects.psd", 30, 12},
                    {"boom.wav", 3, "C:\\snd\\boom.wav", 0, 0}};
  return aFile;
}

class PaxReaderTest : public PaxTest::PaxFolderTest {
 protected:
  void SetUp() override {
    // The pictures are listed under the names the reader asks for: the images folder, no
    // extension, and for a layered file a folder of its name holding its layers.
    PaxFolderTest::SetUp();
    mPictures.Add("images\\red", 20, 10);
    mPictures.Add("images\\Effects\\Glow", 30, 12);
    mPictures.Add("images\\tear\\fx", 8, 8);
  }
};

TEST_F(PaxReaderTest, FootageLayersAndNestingReadIntoCompositions) {
  for (int32_t aVersion : {4, 5}) {
    Pax::File aFile = FootageFile(aVersion);
    // Written before Main, so it is complete by the time Main's nested layer copies it.
    Pax::Composition anInner{"Inner", 40, 44, 30, {ImageLayer("dot", 1, 30)}};
    Pax::Composition aMain{"Main", 100, 60, 20, {}};
    aMain.mLayers.push_back(ImageLayer("glowing", 2, 20));
    aMain.mLayers.back().mAdditive = true;
    // The sound is dropped: the layer looks for its own name, in the folder of its first name.
    aMain.mLayers.push_back(ImageLayer(" tear.png", 3, 20));
    // " tear.png" loses its leading blank and its extension and becomes the folder, with the first
    // name as the picture: images\tear\fx.
    aMain.mLayers.back().mFirstName = "fx";
    aMain.mLayers.push_back(NestedLayer("INNER", 50));  // longer than the composition: clipped
    aMain.mLayers.back().mStart = 2;
    aMain.mLayers.back().mOffset = 3;
    Pax::Layer anAbsent = ImageLayer("gone", 1, 5);
    anAbsent.mPresent = false;
    aMain.mLayers.push_back(anAbsent);
    aFile.mCompositions = {anInner, aMain};
    Loaded aLoaded;
    // Both passes use the same picture store, so its records are emptied for each.
    mPictures.mAsked.clear();
    mPictures.mPostLoads = 0;
    Load(Save("footage.pax", aFile), aLoaded);
    ASSERT_TRUE(aLoaded.mResult) << aVersion;
    EXPECT_EQ(aLoaded.Names(), (std::vector<std::string>{"Inner", "Main"}));
    // Inner is read first, so its picture comes first. The copy nested in Main asks for nothing,
    // which is why red appears once.
    EXPECT_EQ(mPictures.mAsked,
              (std::vector<std::string>{"images\\red", "images\\Effects\\Glow", "images\\tear\\fx"}));
    EXPECT_EQ(mPictures.mPostLoads, 3);
    const AELib::Composition& m = *aLoaded.mCompositions[1];
    EXPECT_EQ(m.mWidth, 100);
    EXPECT_EQ(m.mHeight, 60);
    EXPECT_EQ(m.mMaxDuration, 20);
    ASSERT_EQ(m.GetNumLayers(), 3) << "the absent layer adds none";
    const AELib::Layer* aGlow = m.GetLayerAtIdx(0);
    EXPECT_EQ(aGlow->mName, "glowing");
    EXPECT_EQ(aGlow->GetImage(), mPictures.mByName["images\\Effects\\Glow"].get());
    EXPECT_EQ(aGlow->mWidth, 30);
    EXPECT_EQ(aGlow->mAdditive, aVersion > 4) << "version 4 has no additive byte";
    // The picture itself is 8 x 8, so the size comes from the footage item and not from the image
    // loaded.
    EXPECT_EQ(m.GetLayerAtIdx(1)->mWidth, 0) << "no footage item gave it a size";
    const auto* aNested = dynamic_cast<const AELib::Composition*>(m.GetLayerAtIdx(2));
    ASSERT_NE(aNested, nullptr);
    EXPECT_EQ(aNested->GetNumLayers(), 1);
    EXPECT_EQ(aNested->mWidth, 40);
    EXPECT_EQ(aNested->mHeight, 44);
    EXPECT_EQ(m.mLayers[2].mStart, 2);
    // 50 is cut to the composition's 20, not to the 18 frames left after the start at 2.
    EXPECT_EQ(m.mLayers[2].mDuration, 20);
    EXPECT_EQ(m.mLayers[2].mOffset, 3);
    // Defaults: the layer's anchor at its cel's centre, its position at the composition's centre; the
    // composition itself has no anchor.
    EXPECT_TRUE(aGlow->mAnchorPoint.HasInitialValue());
    // Half the cel's width, 30 / 2. The position's second value is half the composition's height,
    // 60 / 2.
    EXPECT_FLOAT_EQ(aGlow->mAnchorPoint.mKeyframes[0].mValue1, 15);
    EXPECT_FLOAT_EQ(aGlow->mPosition.mKeyframes[0].mValue2, 30);
    EXPECT_TRUE(m.mAnchorPoint.mKeyframes.empty());
    EXPECT_FLOAT_EQ(m.mPosition.mKeyframes[0].mValue1, 50);
  }
}

TEST_F(PaxReaderTest, PropertiesBecomeKeyframesInTheirUnits) {
  struct Case {
    const char* mWhat;
    int32_t mLength;
    int32_t mDivisor;
    Pax::Property mProperty;
    std::vector<AELib::Keyframe> mExpected;
  };
  // The fields are type, start values, loop flag, loop mode, loop start, keys, the first sample's
  // frame and the samples. Samples are not stretched: at length 50 over 25 they still fall on 10,
  // 11 and 12.
  Pax::Property aSampled{Pax::POSITION, 1, 2, false, 10, 0, {}, 10, {{3, 4}, {5, 6}, {7, 8}}};
  // The length is divided by the divisor first, in whole numbers, and the key's frame multiplied
  // by that: 50 / 25 = 2 puts the key of 10 at 20, while 10 / 25 = 0 puts both keys at 0, where
  // the later one, (9, 9), wins. Multiplying first would give 10 * 10 / 25 = 4.
  Pax::Property aStretched{Pax::POSITION, 1, 2, false, 10, 0, {{10, 5, 6}, {0, 9, 9}}, 0, {}};
  Pax::Property aScale{Pax::SCALE, 50, 200, false, 10, 0, {}, 0, {}};
  // The expected angle is 3.14159 and EXPECT_FLOAT_EQ allows four float steps, so a conversion
  // with more digits of pi would miss it. Rotation and opacity have one value: the 7 must read as
  // 0.
  Pax::Property aTurn{Pax::ROTATION, 180, 7, false, 10, 0, {}, 0, {}};
  Pax::Property aFade{Pax::OPACITY, 50, 7, false, 10, 0, {}, 0, {}};
  const Case aCases[] = {
      {"samples from frame 10", 50, 25, aSampled, {{0, 1, 2}, {10, 3, 4}, {11, 5, 6}, {12, 7, 8}}},
      {"length 50 over 25 doubles key frames; a key at 0 replaces the start",
       50,
       25,
       aStretched,
       {{0, 9, 9}, {20, 5, 6}}},
      {"a divisor above the length puts every key at 0", 10, 25, aStretched, {{0, 9, 9}}},
      {"scale in percent", 10, 1, aScale, {{0, 0.5f, 2}}},
      {"rotation in degrees", 10, 1, aTurn, {{0, 3.14159f, 0}}},
      {"opacity in percent", 10, 1, aFade, {{0, 0.5f, 0}}},
  };
  for (const Case& aCase : aCases) {
    Pax::File aFile = FootageFile(5);
    Pax::Layer aLayer = ImageLayer("red", 1, aCase.mLength);
    aLayer.mDivisor = aCase.mDivisor;
    aLayer.mProperties = {aCase.mProperty};
    aFile.mCompositions = {{"Main", 100, 60, 100, {aLayer}}};
    Loaded aLoaded;
    Load(Save("props.pax", aFile), aLoaded);
    ASSERT_TRUE(aLoaded.mResult) << aCase.mWhat;
    ASSERT_EQ(aLoaded.mCompositions.size(), 1u) << aCase.mWhat;
    AELib::Layer* l = aLoaded.mCompositions[0]->GetLayerAtIdx(0);
    // The property type is the index, so the timelines must stand in the order of the type
    // numbers. The first three slots have none, so a case using one of those types would read
    // through null.
    const AELib::Timeline* aTimelines[] = {nullptr,       nullptr,    nullptr,       &l->mAnchorPoint,
                                           &l->mPosition, &l->mScale, &l->mRotation, &l->mOpacity};
    const auto& aKeys = aTimelines[aCase.mProperty.mType]->mKeyframes;
    ASSERT_EQ(aKeys.size(), aCase.mExpected.size()) << aCase.mWhat;
    for (size_t i = 0; i < aKeys.size(); ++i) {
      EXPECT_EQ(aKeys[i].mFrame, aCase.mExpected[i].mFrame) << aCase.mWhat << " " << i;
      EXPECT_FLOAT_EQ(aKeys[i].mValue1, aCase.mExpected[i].mValue1) << aCase.mWhat << " " << i;
      EXPECT_FLOAT_EQ(aKeys[i].mValue2, aCase.mExpected[i].mValue2) << aCase.mWhat << " " << i;
    }
  }
}

TEST_F(PaxReaderTest, ALoopFlagSetsTheTimelinesLoop) {
  Pax::File aFile = FootageFile(5);
  Pax::Layer aLayer = ImageLayer("red", 1, 10);
  // Both properties carry mode 11 and start 4, but only opacity has the flag set.
  aLayer.mProperties = {{Pax::OPACITY, 100, 0, true, 11, 4, {}, 0, {{100, 0}, {0, 0}}},
                        {Pax::POSITION, 0, 0, false, 11, 4, {}, 0, {}}};
  aFile.mCompositions = {{"Main", 10, 10, 10, {aLayer}}};
  Loaded aLoaded;
  Load(Save("loop.pax", aFile), aLoaded);
  ASSERT_EQ(aLoaded.mCompositions.size(), 1u);
  const AELib::Layer* l = aLoaded.mCompositions[0]->GetLayerAtIdx(0);
  EXPECT_EQ(l->mOpacity.mLoopMode, 11);
  EXPECT_EQ(l->mOpacity.mLoopStart, 4);
  EXPECT_EQ(l->mPosition.mLoopMode, -1) << "without the flag the mode is not read into the timeline";
}

// Damage to a composition drops it and what follows, keeping those before; damage before the first
// composition, or a missing image, fails the whole load.
TEST_F(PaxReaderTest, DamageCostsWhatTheFileSays) {
  auto aGood = [](const char* theName) {
    return Pax::Composition{theName, 10, 10, 10, {ImageLayer("red", 1, 10)}};
  };
  auto aWithProperty = [&](const Pax::Property& p, int32_t theDivisor) {
    Pax::Composition c = aGood("Bad");
    c.mLayers[0].mDivisor = theDivisor;
    c.mLayers[0].mProperties = {p};
    return c;
  };
  const std::string aTwoGood = Pax::Write([&] {
    Pax::File f = FootageFile(5);
    f.mCompositions = {aGood("A"), aGood("B")};
    return f;
  }());
  struct Case {
    const char* mWhat;
    std::string mBytes;
    // The load's return value. It can be true with compositions missing, so a caller has to look
    // for the names it needs.
    bool mResult;
    std::vector<std::string> mNames;
  };
  std::vector<Case> aCases;
  auto aFileOf = [&](std::vector<Pax::Composition> theCompositions, int32_t theVersion = 5) {
    Pax::File f = FootageFile(theVersion);
    f.mCompositions = std::move(theCompositions);
    return Pax::Write(f);
  };
  aCases.push_back({"a short footage list", aTwoGood.substr(0, 30), false, {}});
  aCases.push_back({"a file of nothing", "", false, {}});
  aCases.push_back(
      {"cut inside the second composition", aTwoGood.substr(0, aTwoGood.size() - 6), true, {"A"}});
  // The length cannot be divided by 0, so the composition is dropped. C is intact but comes after
  // it and is lost too.
  aCases.push_back(
      {"a divisor of 0 with keys",
       aFileOf({aGood("A"), aWithProperty({Pax::POSITION, 0, 0, false, 10, 0, {{2, 1, 1}}, 0, {}}, 0),
                aGood("C")}),
       true,
       {"A"}});
  // Length 10 over 2 is 5, and 2^30 * 5 = 5368709120, above the 32-bit maximum of 2147483647.
  aCases.push_back(
      {"a key frame past 32 bits",
       aFileOf({aGood("A"), aWithProperty({Pax::POSITION, 0, 0, false, 10, 0, {{1 << 30, 1, 1}}, 0, {}}, 2)}),
       true,
       {"A"}});
  // The samples fall on INT_MAX - 1, INT_MAX and one past it: the third does not fit.
  aCases.push_back(
      {"samples past 32 bits",
       aFileOf({aGood("A"),
                aWithProperty({Pax::POSITION, 0, 0, false, 10, 0, {}, INT_MAX - 1, {{1, 1}, {2, 2}, {3, 3}}},
                              1)}),
       true,
       {"A"}});
  {
    // A record announcing two thousand million samples and carrying two reserves no more than the file.
    Pax::Composition c = aWithProperty({Pax::POSITION, 0, 0, false, 10, 0, {}, 0, {{1, 1}, {2, 2}}}, 1);
    std::string aBytes = aFileOf({aGood("A"), c});
    const std::string aCount("\x02\0\0\0\0\0\0\0", 8);  // S = 2, K = 0
    // Searching from the end passes over earlier matches of the same eight bytes and finds the
    // record of the last composition.
    const size_t aAt = aBytes.rfind(aCount);
    ASSERT_NE(aAt, std::string::npos);
    const int32_t aHuge = INT_MAX;
    // Only the sample count's four bytes change, in the machine's own order. The pattern above has
    // the low byte first, so the two agree on a little-endian machine.
    std::memcpy(&aBytes[aAt], &aHuge, 4);
    aCases.push_back({"a huge sample count", aBytes, true, {"A"}});
  }
  {
    Pax::Composition c = aGood("Bad");
    c.mLayers[0].mSourceName = std::string(10000, 'x');
    aCases.push_back({"a string of 10000 bytes", aFileOf({aGood("A"), c}), true, {"A"}});
  }
  {
    Pax::File f = FootageFile(5);
    f.mCompositions = {aGood("A")};
    f.mWriteEndMarker = true;
    f.mEndMarker = 7;
    // The marker stops the reading, so B, appended after it, is not reached, yet the load succeeds
    // with A.
    aCases.push_back({"a marker other than 1", Pax::Write(f) + aFileOf({aGood("B")}).substr(8), true, {"A"}});
  }
  {
    Pax::Composition c = aGood("Bad");
    // No footage item has id 99, so the layer falls back to its own name, and no picture is listed
    // under that. Unlike damage inside a composition, this costs A as well.
    c.mLayers[0].mFootageId = 99;
    c.mLayers[0].mSourceName = "nowhere";
    aCases.push_back({"a missing image", aFileOf({aGood("A"), c}), false, {}});
  }
  {
    Pax::Composition c = aGood("Bad");
    c.mLayers[0].mSourceName = "empty";
    c.mLayers[0].mFootageId = 99;
    mPictures.Add("images\\empty", 0, 0);
    aCases.push_back({"an image of no size", aFileOf({aGood("A"), c}), false, {}});
  }
  {
    Pax::Composition c = aGood("A");
    c.mLayers[0].mAdditive = true;
    aCases.push_back({"version 5 bytes read as version 4",
                      [&] {
                        std::string aBytes = aFileOf({c, aGood("B")});
                        // The low byte of the version comes first. Version 4 has no additive byte,
                        // so the one written for A shifts what follows, and A is dropped with B
                        // after it. The damage lies inside a composition, so the load still
                        // returns true.
                        aBytes[0] = 4;
                        return aBytes;
                      }(),
                      true,
                      {}});
  }
  for (const Case& aCase : aCases) {
    Loaded aLoaded;
    Load(Save("damaged.pax", aCase.mBytes), aLoaded);
    EXPECT_EQ(aLoaded.mResult, aCase.mResult) << aCase.mWhat;
    EXPECT_EQ(aLoaded.Names(), aCase.mNames) << aCase.mWhat;
  }
  Loaded aMissing;
  Load("pax/none.pax", aMissing);
  EXPECT_FALSE(aMissing.mResult);
}

// A nested composition is a copy of the named one as it stands when its turn comes.
TEST_F(PaxReaderTest, NestingResolvesInFileOrder) {
  const Pax::Composition aLeaf{"Leaf", 8, 8, 10, {ImageLayer("red", 1, 10)}};
  const Pax::Composition aMiddle{"Middle", 16, 16, 10, {NestedLayer("leaf", 10)}};
  const Pax::Composition anOuter{"Outer", 32, 32, 10, {NestedLayer("middle", 10), NestedLayer("outer", 10)}};
  struct Case {
    std::vector<Pax::Composition> mOrder;
    int mLeafLayers;  // in the outer's copy of the middle
  };
  // Nested places start as empty compositions and are filled in file order. With Outer first,
  // Middle's place for Leaf is still empty when Middle is copied, so the copy has one layer with
  // nothing in it. With Leaf first, each copy is made from a filled one.
  for (const Case& aCase : {Case{{aLeaf, aMiddle, anOuter}, 1}, Case{{anOuter, aMiddle, aLeaf}, 0}}) {
    Pax::File f = FootageFile(5);
    f.mCompositions = aCase.mOrder;
    Loaded aLoaded;
    Load(Save("nested.pax", f), aLoaded);
    ASSERT_TRUE(aLoaded.mResult);
    const AELib::Composition* anOuterRead = nullptr;
    // Looked up by name because its place in the list changes with the order.
    for (const AELib::Composition* c : aLoaded.mCompositions)
      if (c->mName == "Outer") anOuterRead = c;
    ASSERT_NE(anOuterRead, nullptr);
    const auto* aMiddleCopy = dynamic_cast<const AELib::Composition*>(anOuterRead->GetLayerAtIdx(0));
    ASSERT_NE(aMiddleCopy, nullptr);
    ASSERT_EQ(aMiddleCopy->GetNumLayers(), 1);
    EXPECT_EQ(static_cast<const AELib::Composition*>(aMiddleCopy->GetLayerAtIdx(0))->GetNumLayers(),
              aCase.mLeafLayers);
    EXPECT_EQ(static_cast<const AELib::Composition*>(anOuterRead->GetLayerAtIdx(1))->GetNumLayers(), 0)
        << "a composition does not nest itself";
  }
}

// A file naming one composition from many layers of many others would copy without end: the copies stop.
TEST_F(PaxReaderTest, NestedCopiesStayBounded) {
  Pax::File f = FootageFile(5);
  Pax::Composition aBase{"c0", 8, 8, 10, {}};
  for (int i = 0; i < 8; ++i) aBase.mLayers.push_back(ImageLayer("red", 1, 10));
  f.mCompositions.push_back(aBase);
  // Each level names the one before it eight times, so full copies would give the last one 8^40
  // image layers. Each is written after the one it names, so file order alone would leave no empty
  // places to stop the growth.
  for (int aLevel = 1; aLevel < 40; ++aLevel) {
    Pax::Composition c{"c" + std::to_string(aLevel), 8, 8, 10, {}};
    for (int i = 0; i < 8; ++i) c.mLayers.push_back(NestedLayer("c" + std::to_string(aLevel - 1), 10));
    f.mCompositions.push_back(c);
  }
  Loaded aLoaded;
  Load(Save("fan.pax", f), aLoaded);
  // Reaching the bound is not a failure: the load succeeds and returns all 40 compositions.
  ASSERT_TRUE(aLoaded.mResult);
  EXPECT_EQ(aLoaded.mCompositions.size(), 40u);
  const auto* aFirstNested =
      dynamic_cast<const AELib::Composition*>(aLoaded.mCompositions[1]->GetLayerAtIdx(0));
  ASSERT_NE(aFirstNested, nullptr);
  EXPECT_EQ(aFirstNested->GetNumLayers(), 8) << "the first copies are made";
  const auto* aLastNested =
      dynamic_cast<const AELib::Composition*>(aLoaded.mCompositions[39]->GetLayerAtIdx(7));
  ASSERT_NE(aLastNested, nullptr);
  // A nested layer past the bound stays in place as a composition without layers, so callers must
  // expect empty ones.
  EXPECT_EQ(aLastNested->GetNumLayers(), 0);
}

}  // namespace
