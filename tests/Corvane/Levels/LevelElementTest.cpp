// The Level element: attribute names and conversions, curves and their shared data, backgrounds, effects,
// and the numbering of levels in their zones.
#include "LevelFileFixture.h"

#include "BorlLib/MathUtils.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Resources/ArtResolution.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The place in the zone given to a boss level and to a final level; no counted level reaches it.
constexpr int kBossNumber = INT_MAX;

// Most attribute names are taken in any case, such as "ID" and "CURVEDATA", but the curve names
// must be lower case.
TEST_F(LevelFileTest, AttributesFollowTheirCaseRules) {
  ASSERT_TRUE(Load(Config(
      "<Level ID=\"Lvl\" Dispname=\"Shown\" Curve1=\"nocurve\" curve1=\"c1\" curve2=\"c2\" curve3=\"c3\""
      " CURVEDATA=\"2\" curve2skullangle=\"90\" potpct=\"55\" hurryamt=\"1.5e1\" par=\"200\" loop=\"TRUE\""
      " tfreq=\"12abc\" time=\"-40\" psd=\"1\" endless=\"yes\" gauntlet=\"3\" NextLevelText=\"Next\"/>")))
      << mMgr->GetErrorText();
  // The lookup ignores case, while the stored id keeps the spelling of the file.
  Fayn::Level* aLevel = Level("lvl");
  ASSERT_NE(aLevel, nullptr);
  EXPECT_EQ(aLevel->mId, "Lvl");
  EXPECT_EQ(aLevel->mDisplayName, L"Shown");
  EXPECT_EQ(aLevel->mNextLevelText, L"Next");
  // "Curve1" is no curve: the three curves are the lower-case ones, each with its own path.
  ASSERT_EQ(aLevel->mNumCurves, 3);
  const char* kPaths[] = {"c1", "c2", "c3"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(aLevel->mCurveMgr[i], nullptr);
    EXPECT_EQ(aLevel->mCurveMgr[i]->GetPath(), kPaths[i]);
    EXPECT_EQ(aLevel->mCurveMgr[i]->mCurveNum, i);
    EXPECT_EQ(aLevel->mCurveMgr[i]->mLevel, aLevel);
    EXPECT_EQ(aLevel->mCurveMgr[i]->mBoard, nullptr);
  }
  EXPECT_EQ(aLevel->mCurveMgr[3], nullptr);
  // Curves count from 1 in the file and from 0 in the arrays, so curve2skullangle goes to index 1,
  // turned from degrees into radians.
  EXPECT_EQ(aLevel->mSkullAngle[1], BorlLib::DegreesToRadians(90.0f));
  // The division is done in double and rounded to float once, since the comparison is exact.
  EXPECT_EQ(aLevel->mPotPct, float(55.0 / 100.0));
  EXPECT_EQ(aLevel->mHurryAmt, 15.0f);
  EXPECT_EQ(aLevel->mParTime, 200);
  EXPECT_TRUE(aLevel->mLoopAtEnd);
  // The number ends at the first character that does not fit, so "12abc" gives 12.
  EXPECT_EQ(aLevel->mTreasureFreq, 12);
  EXPECT_EQ(aLevel->mTime, -40);
  EXPECT_TRUE(aLevel->mPsd);
  // "TRUE" and "1" count as true, but "yes" does not.
  EXPECT_FALSE(aLevel->mEndless);
  EXPECT_EQ(aLevel->mGauntletLevel, 3);
}

TEST_F(LevelFileTest, CurveDataSharesTheTuningAndKeepsEachPath) {
  // "curvedata" 0 leaves the curves alone; 2 makes curves 1 and 3 copy curve 2's description.
  ASSERT_TRUE(
      Load(Config("<Level id=\"a\" curve1=\"x\" curvedata=\"0\"/>\n"
                  "<Level id=\"b\" curve1=\"p\" curve2=\"q\" curve3=\"r\" curvedata=\"2\"/>")))
      << mMgr->GetErrorText();
  Fayn::Level* aLevel = Level("b");
  ASSERT_NE(aLevel, nullptr);
  // Copying the whole description would bring curve 2's path "q" along, so curves 1 and 3 must get
  // their own paths back.
  EXPECT_EQ(aLevel->mCurveMgr[0]->GetPath(), "p");
  EXPECT_EQ(aLevel->mCurveMgr[2]->GetPath(), "r");
}

// The flag is set before the load, and the suffix goes on the end of the path, with or without a
// folder in front.
TEST_F(LevelFileTest, HeroicCurvesGetTheirSuffix) {
  mMgr->mIsHardMode = true;
  ASSERT_TRUE(Load(Config("<Level id=\"jungle3\" curve1=\"levels/jungle3\" curve2=\"second\"/>")));
  EXPECT_EQ(Level("jungle3")->mCurveMgr[0]->GetPath(), "levels/jungle3_hard");
  EXPECT_EQ(Level("jungle3")->mCurveMgr[1]->GetPath(), "second_hard");
}

// An empty or absent background falls back to the level's id, so jungle6 gives
// images/600/levels/jungle6/jungle6. A bare name goes into the level's folder, and a path that
// already starts at images/ stays as written at both resolutions.
TEST_F(LevelFileTest, BackgroundsLiveInTheLevelsImageFolder) {
  const std::string aBody = Config(
      "<Level id=\"jungle3\" background=\"\"/>\n<Level id=\"jungle4\" background=\"back2\"/>\n"
      "<Level id=\"jungle5\" background=\"images/levels/own\"/>\n<Level id=\"jungle6\"/>");
  for (const bool isHigh : {false, true}) {
    Fayn::SetGameUsesHighResArt(isHigh);
    mMgr = std::make_unique<Fayn::LevelMgr>();
    ASSERT_TRUE(Load(aBody)) << mMgr->GetErrorText();
    const std::string aDir = isHigh ? "images/1200/" : "images/600/";
    EXPECT_EQ(Level("jungle3")->mBackground, aDir + "levels/jungle3/jungle3");
    EXPECT_EQ(Level("jungle4")->mBackground, aDir + "levels/jungle4/back2");
    EXPECT_EQ(Level("jungle5")->mBackground, "images/levels/own");
    EXPECT_EQ(Level("jungle6")->mBackground, aDir + "levels/jungle6/jungle6");
  }
}

// An attribute counts as an effect wherever "effect" stands in its name and in any case, as
// myEFFECT2 shows.
TEST_F(LevelFileTest, EffectsGetTheLavaShaderUnlessTheyNameIt) {
  ASSERT_TRUE(
      Load(Config("<Level id=\"a\" effect1=\"Water\" myEFFECT2=\"Fog\"/>\n"
                  "<Level id=\"b\" effect1=\"lavashader\"/>")));
  Fayn::Level* aLevel = Level("a");
  EXPECT_EQ(aLevel->mEffectNames, (std::vector<std::string>{"Water", "Fog", "LavaShader"}));
  const std::vector<std::pair<std::string, std::string>> kParams = {
      {"fullscene", "true"}, {"distamt", "0.001"}, {"scale", "0.5"}, {"scroll", "0.05"}, {"mumu", "true"}};
  ASSERT_EQ(aLevel->mEffectParams.size(), kParams.size());
  for (size_t i = 0; i < kParams.size(); ++i) {
    EXPECT_EQ(aLevel->mEffectParams[i].mName, kParams[i].first);
    EXPECT_EQ(aLevel->mEffectParams[i].mValue, kParams[i].second);
    // Water and Fog have indices 0 and 1, so the added shader is 2, and its parameters must point
    // there.
    EXPECT_EQ(aLevel->mEffectParams[i].mEffectIndex, 2);
  }
  // The name is recognised in any case. A level that names the shader itself gets neither a second
  // entry nor the default parameters.
  EXPECT_EQ(Level("b")->mEffectNames, (std::vector<std::string>{"lavashader"}));
  EXPECT_TRUE(Level("b")->mEffectParams.empty());
}

// A level whose id matches a zone's start, in any case, opens that zone, and those after it count
// on until the boss. Then zone 0 applies until the next start. A debug level stays outside with
// -1, and the iron frog level goes to zone 7 although that zone's start does not match.
TEST_F(LevelFileTest, LevelsAreNumberedInTheirZones) {
  ASSERT_TRUE(Load(Config(
      "<Zone num=\"1\" start=\"jungle1\" boss=\"boss1\" fruit=\"f\" challengepoints=\"11\" "
      "acechallenge=\"22\"/>\n"
      "<Zone num=\"2\" start=\"village1\" boss=\"boss2\" fruit=\"f\" challengepoints=\"20\"/>\n"
      "<Zone num=\"6\" start=\"volcano1\" boss=\"boss6\" fruit=\"f\" challengepoints=\"66\"/>\n"
      "<Zone num=\"7\" start=\"x\" boss=\"y\" fruit=\"f\" challengepoints=\"77\" acechallenge=\"777\"/>\n"
      "<Level id=\"before\"/>\n"
      "<Level id=\"JUNGLE1\"/>\n<Level id=\"jungle2\" challengepoints=\"5\"/>\n<Level id=\"jungle_boss1\"/>\n"
      "<Level id=\"after\"/>\n<Level id=\"debug1\"/>\n<Level id=\"iron\" ironfrog=\"1\"/>\n"
      "<Level id=\"village1\"/>\n<Level id=\"last\" finallevel=\"true\"/>")))
      << mMgr->GetErrorText();
  struct Expect {
    const char* mId;
    int mZone;
    int mNumber;
    int mPoints;
    int mAcePoints;
  };
  // A level's own points win over its zone's, so jungle2 has 5 rather than 11. Zone 2 names no
  // acechallenge, so village1 gets 1000.
  for (const Expect& e : {Expect{"before", 0, 1, 100, 1000}, Expect{"jungle1", 1, 1, 11, 22},
                          Expect{"jungle2", 1, 2, 5, 22}, Expect{"jungle_boss1", 1, kBossNumber, 11, 22},
                          // After the boss: zone 0, with the defaults of an unfilled zone.
                          Expect{"after", 0, 1, 100, 1000}, Expect{"debug1", -1, -1, -1, -1},
                          Expect{"iron", 7, 1, 77, 777}, Expect{"village1", 2, 1, 20, 1000},
                          // Placed last in zone 6, with the points of the zone the numbering gave it.
                          Expect{"last", 6, kBossNumber, 20, 1000}}) {
    const Fayn::Level* aLevel = Level(e.mId);
    ASSERT_NE(aLevel, nullptr) << e.mId;
    EXPECT_EQ(aLevel->mZone, e.mZone) << e.mId;
    EXPECT_EQ(aLevel->mNumInZone, e.mNumber) << e.mId;
    EXPECT_EQ(aLevel->mChallengePoints, e.mPoints) << e.mId;
    EXPECT_EQ(aLevel->mAceChallengePoints, e.mAcePoints) << e.mId;
  }
}

}  // namespace
