// The stand-in curves: the recipe table, the shapes, and the files the curve set writes.
#include "Corvane/Chains/CurveData.h"
#include "StandinCurves.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(StandinCurvesTest, RecipesKeepTheDefaultsTheyDoNotName) {
  // The text holds a comment line, two recipes and a trailing comment after settings, so a count
  // of two shows that comments add no recipe and do not spoil the line they end.
  std::vector<Standin::CurveRecipe> aRecipes;
  std::string anError;
  ASSERT_TRUE(
      Standin::ReadCurveTable("# comment\nlevel/easy arc balls=6 colors=2 speed=0.3 weight13=50\n"
                              "jungle*/* spiral accel=0.001 dieatend=0  # the rest\n",
                              aRecipes, anError))
      << anError;
  ASSERT_EQ(aRecipes.size(), 2u);
  const Fayn::CurveTuning& t = aRecipes[0].mTuning;
  EXPECT_EQ(t.mNumBalls, 6);
  EXPECT_EQ(t.mNumColors, 2);
  EXPECT_EQ(t.mSpeed, 0.3f);
  EXPECT_EQ(t.mPowerFreq[13], 50);
  // The stand-in defaults: the file's own, with the playing power types weighted.
  EXPECT_EQ(t.mVimuScore, 1000);
  EXPECT_EQ(t.mOverallPowerupChance, 1200);
  // Types 0 to 3 and 7 to 9 are expected at 100 and the others at 0. Type 13 is left out because
  // the first recipe sets it to 50, which is checked above.
  for (int aType = 0; aType < Fayn::kNumPowerTypes; ++aType) {
    const bool isPlayed = aType <= 3 || (aType >= 7 && aType <= 9);
    if (aType != 13) {
      EXPECT_EQ(t.mPowerFreq[aType], isPlayed ? 100 : 0) << aType;
    }
  }
  EXPECT_EQ(aRecipes[1].mTuning.mBaseAcceleration, 0.001f);
  EXPECT_FALSE(aRecipes[1].mTuning.mDieAtEnd);

  EXPECT_EQ(Standin::FindCurveRecipe(aRecipes, "level/easy"), &aRecipes[0]);
  EXPECT_EQ(Standin::FindCurveRecipe(aRecipes, "jungle3/jungle3_hard"), &aRecipes[1]);
  EXPECT_EQ(Standin::FindCurveRecipe(aRecipes, "level/easy2"), nullptr);
}

TEST(StandinCurvesTest, BadRecipesAreRefusedWithTheirLine) {
  // In order: no shape, an unknown shape, a setting without a value, a value that is no number, an
  // unknown setting, a weight index past 13, a flag other than 0 or 1, and a number too large for
  // an int.
  for (const char* aText :
       {"a/b\n", "a/b hexagon\n", "a/b line speed\n", "a/b line speed=fast\n", "a/b line colour=3\n",
        "a/b line weight14=1\n", "a/b line dieatend=2\n", "a/b line balls=99999999999\n"}) {
    std::vector<Standin::CurveRecipe> aRecipes;
    std::string anError;
    EXPECT_FALSE(Standin::ReadCurveTable(std::string("\n") + aText, aRecipes, anError)) << aText;
    EXPECT_EQ(anError.rfind("line 2:", 0), 0u) << anError;
  }
}

TEST(StandinCurvesTest, ShapesRunAtAboutOnePointPerUnitFromATunnel) {
  for (const std::string& aShape : Standin::CurveShapes()) {
    SCOPED_TRACE(aShape);
    const std::vector<Fayn::PathPoint> aPoints = Standin::MakeCurveShape(aShape);
    ASSERT_GT(aPoints.size(), 400u);
    int aJumps = 0;
    for (size_t i = 0; i < aPoints.size(); ++i) {
      // The first 20 points must be in the tunnel for all shapes. After that the "jump" shape may
      // go either way, since the expected value then equals the point's own flag; the others must
      // be out of the tunnel.
      EXPECT_EQ(aPoints[i].mInTunnel, i < 20 || (aShape == "jump" && aPoints[i].mInTunnel)) << i;
      EXPECT_TRUE(aPoints[i].mX >= 0 && aPoints[i].mX <= 800 && aPoints[i].mY >= 0 && aPoints[i].mY <= 600)
          << i;
      if (i == 0) continue;
      const float aStep = std::hypot(aPoints[i].mX - aPoints[i - 1].mX, aPoints[i].mY - aPoints[i - 1].mY);
      // A step longer than 5 units counts as a jump between two separate stretches, and only
      // "jump" may have one.
      if (aStep > 5) {
        ++aJumps;
      } else {
        EXPECT_NEAR(aStep, 1.0f, 0.01f) << i;
      }
    }
    EXPECT_EQ(aJumps, aShape == "jump" ? 1 : 0);
  }
  EXPECT_TRUE(Standin::MakeCurveShape("hexagon").empty());

  // The bridge lifts the crossing part only.
  const std::vector<Fayn::PathPoint> anOver = Standin::MakeCurveShape("bridge-over");
  EXPECT_EQ(anOver.front().mPriority, 0);
  EXPECT_EQ(anOver[anOver.size() / 2].mPriority, 1);
  EXPECT_EQ(anOver.back().mPriority, 0);
}

class StandinCurveSetTest : public TempFolderTest {};

TEST_F(StandinCurveSetTest, EveryNamedFileIsWrittenAndReads) {
  Write("curves.txt", "lvl/fast line speed=1.5\nlvl/* spiral\nother/loop loop colors=5\n");
  ASSERT_TRUE(Standin::WriteCurveSet(Path("curves.txt"), Path("out")));
  EXPECT_FALSE(std::filesystem::exists(Path("out/levels/lvl/*.dat")));

  Fayn::CurveData aData;
  ASSERT_TRUE(aData.Load(Path("out/levels/lvl/fast.dat"))) << aData.mErrorString;
  EXPECT_EQ(aData.mTuning.mSpeed, 1.5f);
  EXPECT_EQ(aData.mPointList.size(), Standin::MakeCurveShape("line").size());
  ASSERT_TRUE(aData.Load(Path("out/levels/other/loop.dat"))) << aData.mErrorString;
  EXPECT_EQ(aData.mTuning.mNumColors, 5);
  EXPECT_TRUE(aData.mPointList.front().mInTunnel);

  // A file name must stay below levels/.
  for (const char* aBad : {"nolevel line\n", "a/../../b line\n", "a/b/c line\n", "/b line\n", "a/ line\n"}) {
    // In order: no folder, a climb out through "..", one folder too many, an empty folder and an
    // empty file name. Each must make the whole call fail.
    Write("bad.txt", aBad);
    EXPECT_FALSE(Standin::WriteCurveSet(Path("bad.txt"), Path("bad"))) << aBad;
  }
  EXPECT_FALSE(Standin::WriteCurveSet(Path("missing.txt"), Path("out")));
}

}  // namespace
