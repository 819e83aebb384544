// The composition player's copies, updates and loads, and its manager's lookups.
#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "AELib/Layer.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/SharedImage.h"
#include "PaxTestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The copy tests only compare the addresses of these two callbacks, so an empty reference is
// enough.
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
  // This inner layer gives the nested composition something to count: a copy that kept only its
  // Layer part would lose it.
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
  // Declared first and so destroyed last: the layers only point at it.
  Fayn::MemoryImage anImage;
  std::unique_ptr<AELib::Composition> anOriginal = MakeComposition(&anImage);
  // One pass checks the copy constructor, the other assignment, with the same expectations for
  // both.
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
    // A copy that took ownership would delete an image living on this stack.
    EXPECT_FALSE(aLayer->mImage.mOwnsUnshared);
    EXPECT_EQ(aLayer->mOffsetX, 5);
    EXPECT_EQ(aLayer->mOffsetY, -3);
    EXPECT_EQ(c.mLayers[0].mStart, 2);
    EXPECT_EQ(c.mLayers[0].mDuration, 10);
    // The cast gives null if copying the entries turns a nested composition into a plain layer.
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
  // The call has no effect, so code that handles a composition as a layer must be ready for a null
  // image.
  aComposition.SetImage(aRef);
  EXPECT_EQ(aComposition.GetImage(), nullptr);
  AELib::Layer aLayer;
  aLayer.SetImage(aRef);
  aLayer.SetImage(aLayer.mImage);  // the layer's own handle again
  EXPECT_EQ(aLayer.GetImage(), &anImage);
}

class CompositionMgrTest : public PaxTest::PaxFolderTest {};

TEST_F(CompositionMgrTest, AManagerHoldsAFilesCompositionsByLowerCasedName) {
  mPictures.Add("images\\dot", 4, 4);
  Pax::File aFile;
  aFile.mFootage = {{"dot.png", 1, "dot.png", 4, 4}};
  Pax::Layer aLayer;
  aLayer.mSourceName = "dot";
  aLayer.mFootageId = 1;
  aLayer.mLength = 10;
  // "Main" and "MAIN" both become the key "main", so three compositions leave two entries, and the
  // duration of 7 tells which one was kept.
  aFile.mCompositions = {{"Main", 10, 10, 10, {aLayer}}, {"alpha", 10, 10, 5, {}}, {"MAIN", 10, 10, 7, {}}};
  const std::string aName = Save("Tikis.pax", aFile);
  // The second spelling shows that the path, too, is matched without regard to case.
  for (const char* aPath : {"pax/Tikis.pax", "PAX/TIKIS.PAX"}) {
    AELib::CompositionMgr aManager;
    aManager.mLoadImageFunc = &PaxTest::LoadPicture;
    ASSERT_TRUE(aManager.LoadFromFile(aPath)) << aPath;
    ASSERT_EQ(aManager.mCompositions.size(), 2u);
    AELib::Composition* aMain = aManager.GetComposition("MAIN");
    ASSERT_NE(aMain, nullptr);
    EXPECT_EQ(aMain->GetMaxDuration(), 7) << "a later composition of the same name replaces the earlier";
    // The vector starts with a name in it: the call keeps that name and leaves the whole list
    // sorted.
    std::vector<std::string> aNames{"zeta"};
    aManager.GetListOfComps(aNames);
    EXPECT_EQ(aNames, (std::vector<std::string>{"alpha", "main", "zeta"}));
    std::vector<AELib::Composition*> aAll;
    aManager.GetAllCompositions(aAll);
    EXPECT_EQ(aAll, (std::vector<AELib::Composition*>{aManager.GetComposition("alpha"), aMain}));
    aManager.Update("Main");
    aManager.Update("absent");  // nothing
    aManager.UpdateAll();
    // One from Update("Main") and one from UpdateAll(), well under the duration of 7, so reaching
    // the end plays no part.
    EXPECT_EQ(aMain->GetUpdateCount(), 2);
  }
  AELib::CompositionMgr aManager;
  EXPECT_FALSE(aManager.LoadFromFile("pax/Other.pax"));
  EXPECT_FALSE(aManager.LoadFromFile("../pax/Tikis.pax"));
  EXPECT_TRUE(aManager.mCompositions.empty());

  // A single composition takes the one of its name, else the file's first.
  for (const char* aWanted : {"main", "none"}) {
    // Both wanted names end at the first "Main", which has one layer. The later "MAIN" has none,
    // so a single composition takes the first match, where the manager keeps the last.
    AELib::Composition aComposition;
    aComposition.mLoadImageFunc = &PaxTest::LoadPicture;
    ASSERT_TRUE(aComposition.LoadFromFile(aName, aWanted));
    EXPECT_EQ(aComposition.GetNumLayers(), 1) << aWanted;
    // The loader set above is replaced by the load, so a caller that wants to load again with it
    // must set it again.
    EXPECT_EQ(aComposition.mLoadImageFunc, &AELib::Composition::DefaultLoadImageFunc)
        << "the callbacks come with the composition read";
  }
  AELib::Composition aMissing;
  EXPECT_FALSE(aMissing.LoadFromFile("pax/Other.pax"));
}

TEST(CompositionTest, UpdatesCountLoopAndFinish) {
  AELib::Composition aComposition;
  aComposition.SetMaxDuration(50);
  aComposition.mLoop = true;
  std::vector<int> aCounts;
  // The count runs from 1 to 49, and the update that would make it 50 gives 1, not 0. So a looping
  // composition is at count 0 only before its first update.
  for (int i = 0; i < 51; ++i) {
    aComposition.Update();
    aCounts.push_back(aComposition.GetUpdateCount());
  }
  EXPECT_EQ(aCounts[0], 1);
  EXPECT_EQ(aCounts[48], 49);
  EXPECT_EQ(aCounts[49], 1) << "the 50th update restarts";
  EXPECT_EQ(aCounts[50], 2);
  AELib::Composition aOnce;
  aOnce.SetMaxDuration(3);
  // Done() is false at counts 0, 1 and 2 and turns true at 3, the maximum duration.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(aOnce.Done());
    aOnce.Update();
  }
  EXPECT_TRUE(aOnce.Done());
  aOnce.Update();
  EXPECT_EQ(aOnce.GetUpdateCount(), 4) << "without a loop it counts on";
  aOnce.Reset();
  EXPECT_EQ(aOnce.GetUpdateCount(), 0);
}

TEST_F(CompositionMgrTest, ACopiedManagerOwnsCopiesUnderTheSameNames) {
  Fayn::MemoryImage anImage;
  AELib::CompositionMgr anOriginal;
  anOriginal.mLoadImageFunc = &LoadImage;
  anOriginal.mPostLoadImageFunc = &PostLoad;
  // The map takes over the released pointer. The keys are in lower case because GetComposition
  // lowers the name it is given before looking.
  anOriginal.mCompositions["main"] = MakeComposition(&anImage).release();
  anOriginal.mCompositions["idle"] = new AELib::Composition();
  EXPECT_EQ(anOriginal.GetComposition("MAIN"), anOriginal.mCompositions["main"]);
  EXPECT_EQ(anOriginal.GetComposition("none"), nullptr);

  AELib::CompositionMgr anAssigned;
  // Must be gone after the assignment: the size of 2 checked below leaves no room for it.
  anAssigned.mCompositions["old"] = new AELib::Composition();
  anAssigned = anOriginal;
  AELib::CompositionMgr& aSame = anAssigned;
  // An assignment that emptied its own map first would have nothing left to copy.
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
