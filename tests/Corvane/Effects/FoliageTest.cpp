/*
 * Tests how Foliage1 turns the image entries of a level's resource group into leaves, one tree
 * with one leaf per usable entry. Reset derives the group's name from the level id, and the leaves
 * are built once that group counts as loaded; a test that only needs the leaves sets mResGroup
 * itself and calls Init. The last test covers GetGroupResources, which lists a group's entries
 * without moving the resource manager's load cursor.
 */
#include "LevelEffectsFixture.h"

#include "Corvane/Effects/Foliage1.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets up a manifest whose usable entries are mixed with ones wrong in one way each, so a wrong
// leaf count points to a particular check.
class FoliageTest : public LevelEffectsTest {
 protected:
  void SetUp() override {
    LevelEffectsTest::SetUp();
    // Eight placed leaves, in an order of their own, among entries that make none.
    UseManifest(
        "<Resources id='FoliageJungle1'>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_R_02' x='700' y='40'/>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_L_01' x='-20' y='0'/>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_L_02' x='-10' y='80'/>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_L_03' x='0'/>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_L_04' x='5' y='2x'/>\n"
        "<Sound path='x.ogg' id='SOUND_BOSS1_DIE'/>\n"
        "<Image path='x.png' id='IMAGE_FOLIAGE_NOT_IN_THE_TABLE' x='1' y='1'/>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_L_05' x='3' y='160'/>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_L_06' x='4' y='240'/>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_L_07' x='5' y='99999999999'/>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_L_08' x='6' y='320'/>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_R_01' x='720' y='400'/>\n"
        "<Image path='x.png' id='IMAGE_FX_JUNGLE1_R_03' x='730' y='480'/>\n"
        "</Resources>\n"
        "<Resources id='Other'><Image path='x.png' id='IMAGE_FX_JUNGLE1_R_04'/></Resources>\n");
    // The entries with a missing or bad y get a picture too. Their absence among the leaves is
    // then due to the coordinate alone, just as L_08, with valid coordinates, is dropped for its
    // picture alone.
    for (const char* anId :
         {"IMAGE_FX_JUNGLE1_R_02", "IMAGE_FX_JUNGLE1_L_01", "IMAGE_FX_JUNGLE1_L_02", "IMAGE_FX_JUNGLE1_L_03",
          "IMAGE_FX_JUNGLE1_L_04", "IMAGE_FX_JUNGLE1_L_05", "IMAGE_FX_JUNGLE1_L_06", "IMAGE_FX_JUNGLE1_L_07",
          "IMAGE_FX_JUNGLE1_L_08", "IMAGE_FX_JUNGLE1_R_01", "IMAGE_FX_JUNGLE1_R_03"})
      InstallImage(Fayn::ResourceId(Fayn::GetIdByStringId(anId)), 1, 1);
    // L_08's picture is missing.
    Fayn::GetImageRefById(Fayn::IMAGE_FX_JUNGLE1_L_08_ID) = nullptr;
  }
  // Reads the anchors in list order, so comparing the result checks both the places and the order
  // in which the trees were made.
  static std::vector<std::pair<float, float>> Anchors(const Fayn::Foliage1& theFoliage) {
    std::vector<std::pair<float, float>> anAnchors;
    for (const auto& aTree : theFoliage.mTrees)
      anAnchors.emplace_back(aTree->GetAnchorPointX(), aTree->GetAnchorPointY());
    return anAnchors;
  }
};

TEST_F(FoliageTest, TheLevelNamesItsGroupAndTheLeavesComeOnlyOnceItIsLoaded) {
  Fayn::Foliage1 aFoliage;
  EXPECT_TRUE(aFoliage.mResGroup.empty());
  aFoliage.LoadResources();  // nothing to load yet
  // An empty id leaves the stored level id empty, so no group name is formed from it.
  aFoliage.Reset("");
  EXPECT_TRUE(aFoliage.mResGroup.empty());
  aFoliage.Reset("jungle1");
  EXPECT_EQ(aFoliage.mLevelId, "Jungle1");
  // The name is "Foliage" followed by the stored id, whose first letter is already upper case; it
  // has to match the manifest's spelling "FoliageJungle1".
  EXPECT_EQ(aFoliage.mResGroup, "FoliageJungle1");
  EXPECT_TRUE(aFoliage.mTrees.empty());
  // Marks the group as loaded by hand, without reading a file: the manifest's paths are mere
  // placeholders, and the pictures were installed by SetUp.
  mGame->mResourceManager->mLoadedGroups.insert("FoliageJungle1");
  aFoliage.Reset("jungle1");
  // The group has 13 entries: one sound and one unknown id fall away, as do L_03, L_04, L_07 and
  // L_08, which leaves 7.
  EXPECT_EQ(aFoliage.mTrees.size(), 7u);
}

TEST_F(FoliageTest, EveryPlacedPictureOfTheGroupHangsOneLeafInTheGroupsOrder) {
  Fayn::Foliage1 aFoliage;
  aFoliage.mResGroup = "FoliageJungle1";
  aFoliage.Init();
  // Passed over: no y, a y that is no number, a sound, an id the game does not know, a y out of range
  // and a missing picture.
  const std::vector<std::pair<float, float>> kPlaced = {{700, 40}, {-20, 0},   {-10, 80}, {3, 160},
                                                        {4, 240},  {720, 400}, {730, 480}};
  // The order is the manifest's, not that of the ids: R_02 is listed first and so hangs first.
  EXPECT_EQ(Anchors(aFoliage), kPlaced);
  for (const auto& aTree : aFoliage.mTrees) {
    // Has to hold before the first leaf is taken by index on the next line.
    ASSERT_EQ(aTree->GetNumLeaves(), 1);
    const Fayn::Leaf& aLeaf = aTree->mLeaves[0];
    EXPECT_NE(aLeaf.mImage, nullptr);
    EXPECT_EQ(aLeaf.mShadowImage, nullptr);
    EXPECT_EQ(aTree->mLeafShearMult, 10);
    EXPECT_EQ(aTree->mMaxShadowAlphaDec, 0);
    // Period and step of the sway are chosen at random per leaf, so only their ranges can be
    // checked.
    EXPECT_GE(aLeaf.mSway.mPeriod, 100);
    EXPECT_LE(aLeaf.mSway.mPeriod, 300);
    EXPECT_GE(aLeaf.mSway.mStep, 0.0000005f);
    EXPECT_LE(aLeaf.mSway.mStep, 0.000001f);
  }
  // A second build replaces the first.
  aFoliage.Init();
  EXPECT_EQ(aFoliage.mTrees.size(), kPlaced.size());
}

TEST_F(FoliageTest, LeavesDrawInTheSecondLayerOnly) {
  Fayn::Foliage1 aFoliage;
  aFoliage.mResGroup = "FoliageJungle1";
  aFoliage.Init();
  // Lets the leaves sway for a while first: the recorded positions must still be the anchors, so
  // swaying does not shift where a leaf is drawn.
  for (int i = 0; i < 200; ++i) aFoliage.Update();
  for (const int aPriority : {0, 1, 4})
    EXPECT_TRUE(DeviceDraws([&](Fayn::Graphics* g) { aFoliage.DrawPriority(g, aPriority); }).empty());
  const auto aDraws = DeviceDraws([&](Fayn::Graphics* g) { aFoliage.DrawPriority(g, 2); });
  ASSERT_EQ(aDraws.size(), 7u);
  EXPECT_EQ(aDraws[0].mX, 700);
  EXPECT_EQ(aDraws[0].mY, 40);
  EXPECT_EQ(aDraws[6].mX, 730);
}

TEST_F(FoliageTest, TheGroupListingFollowsTheLoadCursorsOrderAndLeavesItAlone) {
  Fayn::ResourceManager& aManager = *mGame->mResourceManager;
  aManager.StartLoadResources("FoliageJungle1");
  std::vector<std::string> aCursorOrder;
  for (const Fayn::ResourceManager::BaseRes* aRes : *aManager.GetCurResGroupList())
    aCursorOrder.push_back(aRes->mId);
  // Moves the cursor to another group, so the listing below cannot simply come from the current
  // one.
  aManager.StartLoadResources("Other");
  std::vector<std::string> aListed;
  // The name is given in lower case on purpose: groups are found ignoring case.
  for (const auto& anEntry : aManager.GetGroupResources("foliagejungle1")) aListed.push_back(anEntry.mId);
  EXPECT_EQ(aListed, aCursorOrder);
  // The listing is unfiltered: the sound, the unknown id and the entries with a bad y are
  // included, and passing them over is left to the foliage.
  EXPECT_EQ(aListed.size(), 13u);
  EXPECT_EQ(aManager.mCurResGroup, "Other");
  EXPECT_EQ(aManager.GetCurResGroupList()->size(), 1u);
  EXPECT_TRUE(aManager.GetGroupResources("NoSuchGroup").empty());
  // Asking for an unknown group must not add it to the map, as a lookup with the map's operator[]
  // would.
  EXPECT_EQ(aManager.mResGroupMap.count("NoSuchGroup"), 0u);
}

}  // namespace
