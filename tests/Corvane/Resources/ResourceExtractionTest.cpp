// Group extraction against a manager whose loaders load nothing from disk: globals filled in row order, the
// first missing row ending the group, the group whose images may be missing, rows filled only by a later
// load, the built-in render effect, and the loads and replacements by id.
#include "Corvane/Resources/ResourceTable.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Renderer/RenderEffectDefinition.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/ProjectDataFolder.h"
#include "Support/TestResourceManager.h"
#include "Support/TextFileFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Fayn;
using TestSupport::TestResourceManager;

// Builds one manifest row. theExtra lands inside the tag, so a caller can add attributes:
// ImageRow("IMAGE_BALL", "x='3'") gives a row with that id and an x offset of 3.
std::string ImageRow(const char* theId, const char* theExtra = "") {
  return std::string("<Image path='x.png' id='") + theId + "' " + theExtra + "/>\n";
}

class ResourceExtractionTest : public ::testing::Test {
 protected:
  // The fatal assertion returns from this helper alone, so a manifest that fails to parse is
  // reported here but the calling test runs on.
  void Parse(const std::string& theGroups) {
    const std::string aPath =
        mFolder.Write("resources.xml", "<ResourceManifest>\n" + theGroups + "</ResourceManifest>\n");
    ASSERT_TRUE(mManager.ParseResourcesFile(aPath)) << mManager.GetErrorText();
  }
  static std::string Group(const char* theName, const std::string& theBody) {
    return std::string("<Resources id='") + theName + "'>\n" + theBody + "</Resources>\n";
  }

  TextFileFolder mFolder;
  TestResourceManager mManager;
};

// The manifest lacks the sine table, whose row follows the other two in the table. Extraction
// therefore fills two globals, stops at the third, and returns false without undoing the first
// two.
TEST_F(ResourceExtractionTest, AMissingRowEndsTheGroupKeepingEarlierGlobals) {
  Parse(Group("ShaderNoise",
              ImageRow("IMAGE_FX_SHADER_NOISE64_SLICE") + ImageRow("IMAGE_FX_SHADER_COS_TABLE")));
  ASSERT_TRUE(mManager.LoadResources("ShaderNoise"));
  int aMarker = 0;
  // A non-null marker shows that the failing row is left untouched; with null, "not written" and
  // "written as null" would look alike. The address is compared, never read through.
  IMAGE_FX_SHADER_SIN_TABLE = reinterpret_cast<Fayn::Image*>(&aMarker);
  EXPECT_FALSE(ExtractResourcesByName(&mManager, "ShaderNoise"));
  EXPECT_NE(IMAGE_FX_SHADER_NOISE64_SLICE, nullptr);
  EXPECT_NE(IMAGE_FX_SHADER_COS_TABLE, nullptr);
  EXPECT_EQ(IMAGE_FX_SHADER_SIN_TABLE, reinterpret_cast<Fayn::Image*>(&aMarker));
  EXPECT_EQ(mManager.GetErrorText(), "Image resource not found: IMAGE_FX_SHADER_SIN_TABLE");
  // The lookup from image to id already works for rows filled before the stop.
  EXPECT_EQ(GetIdByImage(IMAGE_FX_SHADER_COS_TABLE), IMAGE_FX_SHADER_COS_TABLE_ID);
  // aMarker dies with this test, so the global must not keep its address.
  IMAGE_FX_SHADER_SIN_TABLE = nullptr;
}

TEST_F(ResourceExtractionTest, DynamicImagesMayBeMissingButItsFontMayNot) {
  {
    // A manager of its own, because this manifest and the one parsed below both define a group
    // called "Dynamic".
    TestResourceManager aWithoutFont;
    ASSERT_TRUE(aWithoutFont.ParseResourcesFile(
        mFolder.Write("nofont.xml", "<ResourceManifest>" +
                                        Group("Dynamic", ImageRow("IMAGE_PARTICLES_BALL_EXPLODE_3_BLUE1")) +
                                        "</ResourceManifest>")));
    ASSERT_TRUE(aWithoutFont.LoadResources("Dynamic"));
    EXPECT_FALSE(ExtractDynamicResources(&aWithoutFont));
    // The error names the font although image rows such as IMAGE_PARTICLES_BALL_EXPLODE_4_BLUE1
    // were missing too, which shows that the images did not end the group.
    EXPECT_EQ(aWithoutFont.GetErrorText(), "Font resource not found: FONT_SHAGLOUNGE38");
  }
  Parse(Group("Dynamic", ImageRow("IMAGE_PARTICLES_BALL_EXPLODE_3_BLUE1", "x='5' y='-6'") +
                             "<Font path='f.txt' id='FONT_SHAGLOUNGE38'/>\n"));
  ASSERT_TRUE(mManager.LoadResources("Dynamic"));
  EXPECT_TRUE(ExtractDynamicResources(&mManager));
  EXPECT_NE(IMAGE_PARTICLES_BALL_EXPLODE_3_BLUE1, nullptr);
  EXPECT_EQ(IMAGE_PARTICLES_BALL_EXPLODE_4_BLUE1, nullptr);
  EXPECT_NE(FONT_SHAGLOUNGE38, nullptr);
  EXPECT_EQ(GetIdByFont(FONT_SHAGLOUNGE38), FONT_SHAGLOUNGE38_ID);
  // Every missing image records (null, id); the last one wins.
  EXPECT_EQ(GetIdByImage(nullptr), FONT_SHAGLOUNGE38_ID - 1);
  // The offsets come from the row's x and y attributes; the missing image below answers 0.
  EXPECT_EQ(ImgXOfs(IMAGE_PARTICLES_BALL_EXPLODE_3_BLUE1_ID), 5);
  EXPECT_EQ(ImgYOfs(IMAGE_PARTICLES_BALL_EXPLODE_3_BLUE1_ID), -6);
  EXPECT_EQ(ImgXOfs(IMAGE_PARTICLES_BALL_EXPLODE_4_BLUE1_ID), 0);
}

// "Levesl" and "Levels" are two separate groups. "levels" matches neither, so it returns false and
// fills nothing.
TEST_F(ResourceExtractionTest, GroupsRunByExactName) {
  Parse(Group("Levesl", ImageRow("IMAGE_LEVELS_VILLAGE3_VILLAGE3CHUTE9")) +
        Group("Levels", ImageRow("IMAGE_LEVELS_JUNGLE10_BKGRND")));
  ASSERT_TRUE(mManager.LoadResources("Levesl"));
  ASSERT_TRUE(mManager.LoadResources("Levels"));
  EXPECT_FALSE(ExtractResourcesByName(&mManager, "levels"));
  EXPECT_EQ(IMAGE_LEVELS_JUNGLE10_BKGRND, nullptr);
  EXPECT_TRUE(ExtractResourcesByName(&mManager, "Levesl"));
  EXPECT_NE(IMAGE_LEVELS_VILLAGE3_VILLAGE3CHUTE9, nullptr);
  // This fails only at the second image: the background is in the manifest and is filled first,
  // then the missing chute ends the group.
  EXPECT_FALSE(ExtractResourcesByName(&mManager, "Levels"));
  EXPECT_NE(IMAGE_LEVELS_JUNGLE10_BKGRND, nullptr);
  EXPECT_EQ(mManager.GetErrorText(), "Image resource not found: IMAGE_LEVELS_JUNGLE10_CHUTE1");
}

TEST_F(ResourceExtractionTest, AnUnfilledFontIsWrittenByALaterLoad) {
  Parse(Group("Fonts", "<Font path='f.txt' id='FONT_MM_44'/>\n"));
  ASSERT_TRUE(mManager.LoadResources("Fonts"));
  EXPECT_EQ(FONT_MM_44, nullptr);  // loaded before any extraction tied the global
  mManager.DeleteResources("Fonts");
  // Ties the font global to the manager. From here on LoadResources writes it and DeleteResources
  // sets it back to null, with no extraction call in between.
  InitResourceManager(&mManager);
  ASSERT_TRUE(mManager.LoadResources("Fonts"));
  EXPECT_NE(FONT_MM_44, nullptr);
  mManager.DeleteResources("Fonts");
  EXPECT_EQ(FONT_MM_44, nullptr);
}

TEST_F(ResourceExtractionTest, LoadAndReplaceById) {
  Parse(Group("Init", ImageRow("IMAGE_BALL", "x='3'")));
  InitResourceManager(&mManager);
  // One call loads the image, fills the global and records both the id and the offset; the group
  // is neither loaded nor extracted beforehand.
  Fayn::Image* aLoaded = LoadImageById(&mManager, IMAGE_BALL_ID);
  ASSERT_NE(aLoaded, nullptr);
  EXPECT_EQ(IMAGE_BALL, aLoaded);
  EXPECT_EQ(GetIdByImage(aLoaded), IMAGE_BALL_ID);
  EXPECT_EQ(ImgXOfs(IMAGE_BALL_ID), 3);

  // An id the manager has no record of: the global still takes the image.
  auto anImage = std::make_unique<DDImage>(static_cast<DDInterface*>(nullptr));
  EXPECT_EQ(ReplaceImageById(&mManager, IMAGE_NEXT_BALL_ID, anImage.get()), anImage.get());
  EXPECT_EQ(IMAGE_NEXT_BALL, anImage.get());
  // The replaced image is not entered in the reverse lookup, so the answer is RESOURCE_ID_COUNT,
  // the value for "no id".
  EXPECT_EQ(GetIdByImage(anImage.get()), RESOURCE_ID_COUNT);
  // A load that fails overwrites the global with null, so it no longer points at anImage when that
  // is freed at the end of the test.
  EXPECT_EQ(LoadImageById(&mManager, IMAGE_NEXT_BALL_ID), nullptr);
  EXPECT_EQ(IMAGE_NEXT_BALL, nullptr);
  mManager.DeleteImage("IMAGE_BALL");
}

TEST(ResourceEffectExtractionTest, MainMakesTheHoleEffectOnTheDisplay) {
  Support::ScopedProjectDataFolder aData;
  std::unique_ptr<FaynAppBase> anOwnApp;
  // An application is made only if none exists yet. The next line relies on the constructor having
  // set gFaynAppBase.
  if (gFaynAppBase == nullptr) anOwnApp = std::make_unique<FaynAppBase>();
  DDInterface aDisplay(gFaynAppBase);
  DDInterface* aPrevious = gFaynAppBase->mDDInterface;
  // The effect is made on the application's current display. aDisplay is local, so the previous
  // pointer is put back before the test ends.
  gFaynAppBase->mDDInterface = &aDisplay;
  TestResourceManager aManager;
  // This manager has parsed no manifest, yet the group succeeds: the hole effect is built in, and
  // the unfilled effects checked below stay null without counting as missing.
  EXPECT_TRUE(ExtractMainResources(&aManager));
  ASSERT_NE(EFFECT_HOLE, nullptr);
  EXPECT_EQ(EFFECT_HOLE->mSrcFileName, "effects/hole.fx");
  EXPECT_EQ(EFFECT_HOLE->mTechniques.size(), 3u);
  for (RenderEffectDefinition* anUnfilled : {EFFECT_GRAYSCALE, EFFECT_LAVA, EFFECT_SCREEN_DISTORT,
                                             EFFECT_TOPDOWN_WATER, EFFECT_UNDER_DIALOG, EFFECT_WAVE})
    EXPECT_EQ(anUnfilled, nullptr);
  gFaynAppBase->mDDInterface = aPrevious;
  // The global outlives the test but the display the effect was made on does not, so it is
  // cleared.
  EFFECT_HOLE = nullptr;
}

}  // namespace
