// The composition player's copies and its manager's file opening and lookups.
#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "AELib/Layer.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/SharedImage.h"
#include "Module/HostGlue.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

Fayn::SharedImageRef LoadImage(const std::string&, const std::string&) { return Fayn::SharedImageRef(); }
void PostLoad(const Fayn::SharedImageRef&, AELib::Layer*) {}

// A composition of an image layer (its image unshared and owned by nobody here) and a nested composition.
std::unique_ptr<AELib::Composition> MakeComposition(Fayn::MemoryImage* theImage) {
  auto aComposition = std::make_unique<AELib::Composition>();
  auto* anImageLayer = new AELib::Layer();
  anImageLayer->mName = "arm";
  Fayn::SharedImageRef aRef;
  aRef = theImage;
  anImageLayer->SetImage(aRef);
  anImageLayer->mOffsetX = 5;
  anImageLayer->mOffsetY = -3;
  aComposition->AddLayer(anImageLayer, 2, 10, 0);
  auto* aNested = new AELib::Composition();
  aNested->AddLayer(new AELib::Layer(), 0, 4, 0);
  aComposition->AddLayer(aNested, 0, 20, 7);
  aComposition->mMaxDuration = 20;
  aComposition->mLoop = true;
  aComposition->mUpdateCount = 6;
  aComposition->mLoadImageFunc = &LoadImage;
  aComposition->mPostLoadImageFunc = &PostLoad;
  return aComposition;
}

TEST(CompositionTest, ACopyIsDeepAndSharesOnlyTheImages) {
  Fayn::MemoryImage anImage;
  std::unique_ptr<AELib::Composition> anOriginal = MakeComposition(&anImage);
  for (bool isAssigned : {false, true}) {
    AELib::Composition aCopy;
    if (isAssigned) {
      aCopy.AddLayer(new AELib::Layer(), 0, 1, 0);  // replaced, not kept
      aCopy = *anOriginal;
    }
    std::unique_ptr<AELib::Composition> aConstructed(isAssigned ? nullptr
                                                                : new AELib::Composition(*anOriginal));
    const AELib::Composition& c = isAssigned ? aCopy : *aConstructed;
    ASSERT_EQ(c.GetNumLayers(), 2);
    EXPECT_EQ(c.mMaxDuration, 20);
    EXPECT_TRUE(c.mLoop);
    EXPECT_EQ(c.mUpdateCount, 6);
    EXPECT_EQ(c.mLoadImageFunc, &LoadImage);
    EXPECT_EQ(c.mPostLoadImageFunc, &PostLoad);
    const AELib::Layer* aLayer = c.mLayers[0].mLayer;
    EXPECT_NE(aLayer, anOriginal->mLayers[0].mLayer);
    EXPECT_EQ(aLayer->mName, "arm");
    EXPECT_EQ(aLayer->GetImage(), &anImage);
    EXPECT_FALSE(aLayer->mImage.mOwnsUnshared);
    EXPECT_EQ(aLayer->mOffsetX, 5);
    EXPECT_EQ(aLayer->mOffsetY, -3);
    EXPECT_EQ(c.mLayers[0].mStart, 2);
    EXPECT_EQ(c.mLayers[0].mDuration, 10);
    auto* aNested = dynamic_cast<AELib::Composition*>(c.mLayers[1].mLayer);
    ASSERT_NE(aNested, nullptr) << "a nested composition stays one";
    EXPECT_NE(aNested, anOriginal->mLayers[1].mLayer);
    EXPECT_EQ(aNested->GetNumLayers(), 1);
    EXPECT_EQ(c.mLayers[1].mOffset, 7);
  }
  // The copies are gone and the original's layers and image are untouched.
  EXPECT_EQ(anOriginal->mLayers[0].mLayer->GetImage(), &anImage);
}

TEST(CompositionTest, ACompositionHasNoImageOfItsOwn) {
  Fayn::MemoryImage anImage;
  Fayn::SharedImageRef aRef;
  aRef = &anImage;
  AELib::Composition aComposition;
  aComposition.SetImage(aRef);
  EXPECT_EQ(aComposition.GetImage(), nullptr);
  AELib::Layer aLayer;
  aLayer.SetImage(aRef);
  aLayer.SetImage(aLayer.mImage);  // the layer's own handle again
  EXPECT_EQ(aLayer.GetImage(), &anImage);
}

class CompositionMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mEnv.Set("PELLACORD_DATA", mData.Path().string());
    Halvorn::ResetResourceFolderCache();
  }
  void TearDown() override {
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }
  TestSupport::ScopedTempFolder mData{"compositions"};
  TestSupport::ScopedEnv mEnv;
};

TEST_F(CompositionMgrTest, TheFileOpensThroughTheFileLayerIgnoringCase) {
  std::filesystem::create_directories(mData.Path() / "pax");
  TestSupport::WriteFile(mData.Path() / "pax/Tikis.pax", "stand-in composition\n");
  struct Case {
    const char* mName;
    bool mOpens;
  };
  for (const Case& aCase : {Case{"pax/Tikis.pax", true}, Case{"PAX/TIKIS.PAX", true},
                            Case{"pax/Other.pax", false}, Case{"../pax/Tikis.pax", false}}) {
    AELib::CompositionMgr aManager;
    EXPECT_EQ(aManager.LoadFromFile(aCase.mName), aCase.mOpens) << aCase.mName;
    EXPECT_TRUE(aManager.mCompositions.empty()) << "nothing is read yet";
  }
}

TEST_F(CompositionMgrTest, ACopiedManagerOwnsCopiesUnderTheSameNames) {
  Fayn::MemoryImage anImage;
  AELib::CompositionMgr anOriginal;
  anOriginal.mLoadImageFunc = &LoadImage;
  anOriginal.mPostLoadImageFunc = &PostLoad;
  anOriginal.mCompositions["main"] = MakeComposition(&anImage).release();
  anOriginal.mCompositions["idle"] = new AELib::Composition();
  EXPECT_EQ(anOriginal.GetComposition("MAIN"), anOriginal.mCompositions["main"]);
  EXPECT_EQ(anOriginal.GetComposition("none"), nullptr);

  AELib::CompositionMgr anAssigned;
  anAssigned.mCompositions["old"] = new AELib::Composition();
  anAssigned = anOriginal;
  AELib::CompositionMgr& aSame = anAssigned;
  anAssigned = aSame;  // to itself: unchanged
  AELib::CompositionMgr aConstructed(anOriginal);
  for (AELib::CompositionMgr* aCopy : {&anAssigned, &aConstructed}) {
    EXPECT_EQ(aCopy->mLoadImageFunc, &LoadImage);
    EXPECT_EQ(aCopy->mPostLoadImageFunc, &PostLoad);
    ASSERT_EQ(aCopy->mCompositions.size(), 2u);
    AELib::Composition* aMain = aCopy->GetComposition("Main");
    ASSERT_NE(aMain, nullptr);
    EXPECT_NE(aMain, anOriginal.mCompositions["main"]);
    EXPECT_EQ(aMain->GetNumLayers(), 2);
    EXPECT_NE(aMain->mLayers[0].mLayer, anOriginal.mCompositions["main"]->mLayers[0].mLayer);
  }
}

}  // namespace
