// The stand-in level files: the normal file copied, the heroic one without its challenge tables, the curves
// of every level at both speeds with its map thumbnails, and the refusals of a level without a background or
// a curve recipe.
#include "Corvane/Chains/CurveData.h"
#include "StandinLevels.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Tag names match in either case, so Level and level both count, and Zone is passed over. On a1
// the curves come out as x, y though curve2 is written first, and neither curvedata nor the
// capitalised Curve3 adds one.
TEST(StandinLevelsTest, LevelsNameTheirCurvesInFileOrder) {
  std::vector<Standin::LevelCurves> aLevels;
  std::string anError;
  ASSERT_TRUE(Standin::ReadLevelCurves(
      "<Config><Zone num=\"1\"/><Level ID=\"a1\" curve2=\"y\" curve1=\"x\" curvedata=\"1\" Curve3=\"no\"/>"
      "<level id=\"a2\" PSD=\"1\"><Gun x=\"1\" resid2=\"padL\" RESID=\"pad\"/><Tunnel "
      "layer=\"front\"/></level>"
      "<Level id=\"a3\"><Tunnel layer=\"2\"/></Level></Config>",
      aLevels, anError))
      << anError;
  ASSERT_EQ(aLevels.size(), 3u);
  EXPECT_EQ(aLevels[0].mId, "a1");
  EXPECT_EQ(aLevels[0].mCurves, (std::vector<std::string>{"x", "y"}));
  // A level without curves is still listed. Its id is upper-cased inside each resource name, so a2
  // with RESID "pad" gives IMAGE_LEVELS_A2_PAD, and the plain name comes before the numbered one
  // whatever their order in the tag.
  EXPECT_EQ(aLevels[1].mId, "a2");
  EXPECT_TRUE(aLevels[1].mCurves.empty());
  // A tunnel names a layer only on a "psd" level; "resid" is upper-cased, the numbered ones are not.
  EXPECT_EQ(aLevels[1].mResources, (std::vector<std::string>{"IMAGE_LEVELS_A2_PAD", "IMAGE_LEVELS_A2_padL",
                                                             "IMAGE_LEVELS_A2_CHUTEFRONT"}));
  EXPECT_TRUE(aLevels[0].mResources.empty());
  EXPECT_TRUE(aLevels[2].mResources.empty());

  // The first text has a level without an id, the second a level that is never closed.
  for (const char* aBad : {"<Config><Level curve1=\"x\"/></Config>", "<Config><Level id=\"a\"></Config>"}) {
    aLevels.clear();
    // Cleared on each pass, since a message left by the previous bad text would satisfy the check
    // that this one reports an error.
    anError.clear();
    EXPECT_FALSE(Standin::ReadLevelCurves(aBad, aLevels, anError)) << aBad;
    EXPECT_NE(anError, "") << aBad;
  }
}

TEST(StandinLevelsTest, TheHeroicFileLosesOnlyItsGauntlets) {
  struct Case {
    const char* mIn;
    const char* mOut;
  };
  // In order: a self-closing tag, a pair with children whose end tag differs in case, a longer tag
  // name that must survive, a tag cut off before its end, which takes the rest of the text with
  // it, and a text with nothing to remove.
  for (const Case& c : {Case{"<a/><Gauntlet x=\"1\"/><b/>", "<a/><b/>"},
                        Case{"<a/><gauntlet>\n<Level n=\"1\"/>\n</GAUNTLET><b/>", "<a/><b/>"},
                        Case{"<GauntletX/><Gauntlet/>", "<GauntletX/>"}, Case{"<a/><Gauntlet x", "<a/>"},
                        Case{"<a/>", "<a/>"}})
    EXPECT_EQ(Standin::WithoutGauntlets(c.mIn), c.mOut) << c.mIn;
}

class StandinLevelSetTest : public TempFolderTest {
 protected:
  void SetUp() override {
    // The refusals below depend on what is absent here: there is no row for jungle2 and none for a
    // second chute of jungle1.
    Write("ids.csv",
          "id,name,group\n0,IMAGE_LEVELS_JUNGLE1_BKGRND,Levels\n1,IMAGE_LEVELS_BOSS1_BKGRND,Levels\n"
          "2,IMAGE_LEVELS_JUNGLE1_CHUTE1,Levels\n3,IMAGE_LEVELS_JUNGLE1_PADLEFT,Levels\n");
    // The star stands for any level, so one spiral row serves both jungle1 and boss1.
    Write("curves.txt", "*/spiral spiral speed=1\n*/top top\n");
  }
};

TEST_F(StandinLevelSetTest, BothFilesAndEveryCurveAreWritten) {
  // resid1 is in capitals because numbered names are looked up as written, while the plain resid
  // may be lower case. The Gauntlet makes the two level files differ.
  const std::string aText =
      "<Config><Gauntlet id=\"jungle1\"/><Level id=\"jungle1\" psd=\"true\" curve1=\"spiral\">"
      "<Tunnel layer=\"1\" pri=\"0\"/><Gun gx1=\"1\" gy1=\"1\" resid1=\"PADLEFT\" resid=\"padleft\"/></Level>"
      "<Level id=\"boss1\" curve1=\"top\" curve2=\"spiral\"/></Config>\n";
  Write("levels.xml", aText);
  ASSERT_TRUE(Standin::WriteLevelSet(Path("levels.xml"), Path("ids.csv"), Path("curves.txt"), Path("out")));
  EXPECT_EQ(Read("out/levels/levels.xml"), aText);
  EXPECT_EQ(Read("out/levels/levels_hard.xml"), Standin::WithoutGauntlets(aText));
  // A level without resource art has its background in the level's folder at both art sizes.
  for (const char* aPicture : {"images/1200/levels/boss1/boss1.jpg", "images/600/levels/boss1/boss1.jpg"})
    EXPECT_TRUE(std::filesystem::exists(Path(std::string("out/") + aPicture))) << aPicture;
  // jungle1 is a psd level, so its background comes from the resource table and no folder picture
  // is made.
  EXPECT_FALSE(std::filesystem::exists(Path("out/images/1200/levels/jungle1")));
  // Every level has its map thumbnail in both art sets.
  for (const char* aThumbnail : {"levelthumbs/jungle1_thumb.png", "levelthumbs_lowres/jungle1_thumb.png",
                                 "levelthumbs/boss1_thumb.png", "levelthumbs_lowres/boss1_thumb.png"})
    EXPECT_TRUE(std::filesystem::exists(Path(std::string("out/") + aThumbnail))) << aThumbnail;

  Fayn::CurveData aNormal;
  Fayn::CurveData aHard;
  for (const char* aCurve : {"jungle1/spiral", "boss1/top", "boss1/spiral"}) {
    const std::string aBase = Path(std::string("out/levels/") + aCurve);
    ASSERT_TRUE(aNormal.Load(aBase + ".dat")) << aCurve;
    ASSERT_TRUE(aHard.Load(aBase + "_hard.dat")) << aCurve;
    // Heroic curves keep the same number of points and differ in speed.
    EXPECT_GT(aHard.mTuning.mSpeed, aNormal.mTuning.mSpeed) << aCurve;
    EXPECT_EQ(aHard.mPointList.size(), aNormal.mPointList.size()) << aCurve;
  }
}

TEST_F(StandinLevelSetTest, LevelsWithoutBackgroundArtOrRecipeAreRefused) {
  // In order: no background row, no row for chute 2, a numbered pad in lower case that matches no
  // row, a curve without a recipe, and a curve name that climbs out of the level's folder.
  for (const char* aBad : {"<Config><Level id=\"jungle2\" psd=\"true\" curve1=\"spiral\"/></Config>",
                           "<Config><Level id=\"jungle1\" psd=\"1\"><Tunnel layer=\"2\"/></Level></Config>",
                           "<Config><Level id=\"jungle1\"><Gun resid1=\"padleft\"/></Level></Config>",
                           "<Config><Level id=\"jungle1\" curve1=\"hexagon\"/></Config>",
                           "<Config><Level id=\"jungle1\" curve1=\"../spiral\"/></Config>"}) {
    Write("levels.xml", aBad);
    EXPECT_FALSE(Standin::WriteLevelSet(Path("levels.xml"), Path("ids.csv"), Path("curves.txt"), Path("bad")))
        << aBad;
    // A refusal must come before the level file is written. The output folder is shared by all
    // cases, so a file left by one would also fail those after it.
    EXPECT_FALSE(std::filesystem::exists(Path("bad/levels/levels.xml"))) << aBad;
  }
  EXPECT_FALSE(Standin::WriteLevelSet(Path("missing.xml"), Path("ids.csv"), Path("curves.txt"), Path("out")));
}

}  // namespace
