/*
 * Tests how the lava and water effects turn key and value pairs into picture layers, and where
 * those layers are drawn. Each test feeds keys through SetParams and then reads mImages, lends the
 * layers test pictures and records the draws, or calls Init to load pictures by name. Layers hold
 * plain picture pointers, so a test that lends its own pictures takes them out again before the
 * effect is destroyed. Screen shake is global state, set around a draw and put back to zero
 * afterwards.
 */
#include "LevelEffectsFixture.h"

#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Effects/LavaShader.h"
#include "Corvane/Effects/ShaderLayerKey.h"
#include "Corvane/Effects/WaterShader1.h"
#include "Corvane/Resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

class ShaderLayersTest : public LevelEffectsTest {
 protected:
  // Gives each layer a picture of its own, 10 pixels wide per layer number, so the draws tell them apart.
  template <class Effect>
  void GivePictures(Effect& theEffect) {
    for (auto& aLayer : theEffect.mImages) {
      auto& anImage = mPictures.emplace_back(std::make_unique<Fayn::Image>());
      // The added one gives even a layer numbered 0 some width. Layer 1 becomes 20 wide and layer
      // 3 becomes 40, the widths the lava test looks for.
      anImage->mWidth = 10 * (aLayer.mNumber + 1);
      anImage->mHeight = 10;
      aLayer.mImage = anImage.get();
    }
  }
  // The layers keep file names only, so that releasing them deletes no test picture.
  template <class Effect>
  void Drop(Effect& theEffect) {
    for (auto& aLayer : theEffect.mImages) aLayer.mImage = nullptr;
  }
  // Owns the lent pictures. Growing the vector moves the unique_ptrs but not the images, so the
  // addresses already handed to layers stay valid.
  std::vector<std::unique_ptr<Fayn::Image>> mPictures;
};

TEST_F(ShaderLayersTest, LayerKeysBuildOneLayerPerNumberWhateverTheirCaseAndOrder) {
  Fayn::LavaShader aLava;
  for (const auto& [aKey, aValue] : Params{{"image2x", "30"},
                                           {"image2", "lava/flow.png"},
                                           {"image2Y", "40"},
                                           {"Image1X", "5"},
                                           {"image1x", "6"},
                                           {"resid1", "VOLCANO5_CHUTE1"},
                                           {"image1max", "7"},
                                           {"image3pri", "1"},
                                           {"image4xmod", "9"},
                                           {"distamt", "0.5"},
                                           {"scale", "2"},
                                           {"colour", "red"},
                                           {"num", "2"}})
    aLava.SetParams(aKey, aValue);
  // Layers stand in the order their numbers are first mentioned, here 2, 1, 3, 4, so an index into
  // mImages is not a layer number. The last four keys name no layer and add none.
  ASSERT_EQ(aLava.mImages.size(), 4u);
  const Fayn::LavaShaderImage& aTwo = aLava.mImages[0];
  EXPECT_EQ(aTwo.mNumber, 2);
  // Lava puts "images/600/" in front of the file name; water keeps the name as given.
  EXPECT_EQ(aTwo.mPath, "images/600/lava/flow.png");
  EXPECT_EQ(aTwo.mX, 30);
  EXPECT_EQ(aTwo.mY, 40);
  const Fayn::LavaShaderImage& anOne = aLava.mImages[1];
  // Three keys write this x in turn, 5, 6 and 7, and the last one wins.
  EXPECT_EQ(anOne.mX, 7) << "image1max ends in x";
  // The resource name gets the prefix "IMAGE_LEVELS_" and lands in the same layer as the image1
  // keys, since both kinds of key share one numbering.
  EXPECT_EQ(anOne.mResId, "IMAGE_LEVELS_VOLCANO5_CHUTE1");
  EXPECT_EQ(aLava.mImages[2].mPri, 1);
  // image4xmod sets nothing but still makes its layer.
  EXPECT_EQ(aLava.mImages[3].mNumber, 4);
  EXPECT_EQ(aLava.mImages[3].mX, 0);
  aLava.NukeParams();
  EXPECT_TRUE(aLava.mImages.empty());
}

TEST_F(ShaderLayersTest, NumbersAndValuesSaturateInsteadOfOverflowing) {
  const struct {
    const char* mKey;
    // -1 marks a key that must be rejected. A key with no digits after its prefix counts as layer
    // 0, so "reside" is layer 0 with the suffix "e".
    int32_t mNumber;
    const char* mSuffix;
  } kKeys[] = {{"image99999999999999999999x", INT_MAX, "x"},
               {"IMAGE", 0, ""},
               {"resid07pri", 7, "pri"},
               {"imag", -1, ""},
               {"reside", 0, "e"}};
  for (const auto& k : kKeys) {
    SCOPED_TRACE(k.mKey);
    Fayn::ShaderLayerKey aKey;
    const bool isLayer = Fayn::ParseShaderLayerKey(k.mKey, aKey);
    EXPECT_EQ(isLayer, k.mNumber >= 0);
    if (!isLayer) continue;
    EXPECT_EQ(aKey.mNumber, k.mNumber);
    EXPECT_EQ(aKey.mSuffix, k.mSuffix);
  }
  // Leading spaces and a sign are accepted, text after the digits is ignored, and a value without
  // digits reads as 0.
  const std::pair<const char*, int32_t> kValues[] = {{"12", 12},
                                                     {"  -40px", -40},
                                                     {"+3", 3},
                                                     {"abc", 0},
                                                     {"", 0},
                                                     {"99999999999999", INT_MAX},
                                                     {"-99999999999999", INT_MIN}};
  for (const auto& [aText, aValue] : kValues) EXPECT_EQ(Fayn::ShaderParamInt(aText), aValue) << aText;
}

TEST_F(ShaderLayersTest, LavaDrawsItsPriorityZeroLayersShakenWithTheScreen) {
  Fayn::LavaShader aLava;
  for (const auto& [aKey, aValue] : Params{{"image1", "a.png"},
                                           {"image1x", "100"},
                                           {"image1y", "50"},
                                           {"image2", "b.png"},
                                           {"image2pri", "1"},
                                           {"image3", "c.png"},
                                           {"image4", "d.png"}})
    aLava.SetParams(aKey, aValue);
  GivePictures(aLava);
  aLava.mImages[3].mImage = nullptr;  // a layer whose picture did not load
  // Different amounts on the two axes, so that swapping them would show in the positions.
  Fayn::gScreenShakeX = 3;
  Fayn::gScreenShakeY = -2;
  const auto aDraws = Draws([&](Fayn::Graphics* g) {
    aLava.DrawUnderBackground(g);
    // The hooks that once distorted the scene leave it alone.
    aLava.Update();
    aLava.DrawFullScene(g);
    EXPECT_TRUE(aLava.DrawTunnel(g, nullptr, 0, 0));
    EXPECT_FALSE(aLava.DrawSkullPit(g, nullptr));
  });
  // Reset before the assertions: a failed ASSERT leaves the test at once and would carry the shake
  // into later tests.
  Fayn::gScreenShakeX = 0;
  Fayn::gScreenShakeY = 0;
  // Layers 1 and 3 remain: layer 2 has priority 1 and layer 4 has no picture.
  ASSERT_EQ(aDraws.size(), 2u);
  EXPECT_EQ(aDraws[0].mSrcWidth, 20);
  // 100 + 3 across and, below, 50 - 2 = 48 down. Layer 3 was given no position, so its x is the
  // shake alone.
  EXPECT_EQ(aDraws[0].mX, 103);
  EXPECT_EQ(aDraws[0].mY, 48);
  EXPECT_EQ(aDraws[1].mSrcWidth, 40);
  EXPECT_EQ(aDraws[1].mX, 3);
  aLava.mImages.clear();  // the test's pictures
}

TEST_F(ShaderLayersTest, WaterPlacesUnscaledLayersInArtPixelsWithoutShake) {
  Fayn::WaterShader1 aWater;
  for (const auto& [aKey, aValue] : Params{{"image1", "water.png"},
                                           {"image1scale", "false"},
                                           {"image1x", "160"},
                                           {"image1y", "100"},
                                           {"image2", "sea.png"},
                                           {"image2x", "10"},
                                           {"image2y", "20"},
                                           {"image2bypass", "1"},
                                           {"image2offscale", "3"},
                                           {"image2timerinc", "2"},
                                           {"image5pri", "1"}})
    aWater.SetParams(aKey, aValue);
  // Layers 1, 2 and 5; a key whose suffix water does not use still makes its layer.
  ASSERT_EQ(aWater.mImages.size(), 3u);
  // Layers are scaled unless told otherwise, as layer 2 shows.
  EXPECT_FALSE(aWater.mImages[0].mScaled);
  EXPECT_TRUE(aWater.mImages[1].mScaled);
  EXPECT_EQ(aWater.mImages[1].mPath, "sea.png");
  GivePictures(aWater);
  Fayn::gScreenShakeX = 5;
  const auto aDraws = Draws([&](Fayn::Graphics* g) { aWater.DrawUnderBackground(g); });
  Fayn::gScreenShakeX = 0;
  // Layer 5 ("pri" means nothing to water) names no picture and is not drawn.
  ASSERT_EQ(aDraws.size(), 2u);
  // The unscaled layer's 160 across becomes 0 while its 100 down becomes 50, so the two axes are
  // not converted by one common factor.
  EXPECT_EQ(aDraws[0].mX, 0);
  EXPECT_EQ(aDraws[0].mY, 50);
  // The scaled layer keeps the position it was given: 10, not 15, although the shake is 5.
  EXPECT_EQ(aDraws[1].mX, 10);
  EXPECT_EQ(aDraws[1].mY, 20);
  aWater.mImages.clear();
}

TEST_F(ShaderLayersTest, ResourceLayersLoadThroughTheResourceTableAndMissingOnesAreSkipped) {
  Fayn::WaterShader1 aWater;
  aWater.SetParams("resid1", "COAST2_COAST2CHUTE1WATER");
  aWater.SetParams("resid2", "NO_SUCH_PICTURE");
  aWater.SetParams("image3x", "4");  // names neither a file nor a resource
  // SetParams only stores names; Init looks them up, so the resources must be in place before
  // Init.
  UseFixtureResources();
  aWater.Init();
  // Layers that fail to load stay in the list with a null picture, which keeps the indices steady.
  ASSERT_EQ(aWater.mImages.size(), 3u);
  EXPECT_EQ(aWater.mImages[1].mImage, nullptr);
  EXPECT_EQ(aWater.mImages[2].mImage, nullptr);
  const size_t aDrawn = Draws([&](Fayn::Graphics* g) { aWater.DrawUnderBackground(g); }).size();
  // The first picture may or may not load with the fixture's resources; either way the number of
  // draws must match.
  EXPECT_EQ(aDrawn, aWater.mImages[0].mImage != nullptr ? 1u : 0u);
  // Init again reloads; NukeParams lets go of every layer.
  aWater.Init();
  aWater.NukeParams();
  EXPECT_TRUE(aWater.mImages.empty());

  Fayn::LavaShader aLava;
  aLava.SetParams("image1", "missing/lava.png");
  // A missing file leaves the layer without a picture, and drawing then passes over it.
  aLava.Init();
  EXPECT_EQ(aLava.mImages[0].mImage, nullptr);
  EXPECT_TRUE(Draws([&](Fayn::Graphics* g) { aLava.DrawUnderBackground(g); }).empty());
}

}  // namespace
