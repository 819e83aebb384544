// The challenge tables of a level file: entries by time or score, the hurry values, nesting, every missing
// attribute's text and the curve-count range.
#include "LevelFileFixture.h"

#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GauntletVals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The eleven value attributes in the order they are read, each with a value of its own.
const std::vector<std::pair<std::string, std::string>> kValues = {
    {"speed", "1.25"},   {"startdist", "40"}, {"vimuscore", "2000"},      {"ballrepeat", "30"},
    {"powerup", "1100"}, {"colors", "5"},     {"rollback", "70"},         {"dangerratio", "2.5"},
    {"maxclumps", "4"},  {"maxsingles", "6"}, {"rollbackduration", "120"}};

// A Difficulty element with the threshold text and every value but theSkipped.
std::string Entry(const std::string& theThreshold, const std::string& theSkipped = "",
                  const char* theName = "Difficulty") {
  std::string aText = std::string("<") + theName + " " + theThreshold;
  for (const auto& [aName, aValue] : kValues)
    if (aName != theSkipped) aText += " " + aName + "=\"" + aValue + "\"";
  return aText + "/>";
}

const std::vector<Fayn::Gauntlet_Vals>& Table(int theNumCurves) {
  return Fayn::gDDS->mGauntletTables[theNumCurves - 1];
}

TEST_F(LevelFileTest, GauntletEntriesGoToTheTableOfTheirCurveCount) {
  ASSERT_NE(Fayn::gDDS, nullptr);
  ASSERT_TRUE(
      Load(Config("<Gauntlet NumCurves=\"2\" HurryDist=\"30\" HurrySpeed=\"1.5\">\n" +
                  Entry("time=\"0\" points=\"9\"") + "\n" + Entry("points=\"500\"", "", "DIFFICULTY") +
                  "\n<Group><Other>" + Entry("time=\"3000\"", "", "difficulty") +
                  "</Other></Group>\n</Gauntlet>\n" + "<gauntlet NumCurves=\"2\">" + Entry("time=\"6000\"") +
                  "</gauntlet>\n" + "<Gauntlet NumCurves=\"4\"/>\n<Level id=\"after\" curve1=\"c\"/>")))
      << mMgr->GetErrorText();
  // Time wins over points; entries stay in file order; a second element appends with its own hurry.
  const std::vector<Fayn::Gauntlet_Vals>& aTable = Table(2);
  ASSERT_EQ(aTable.size(), 4u);
  const int kThresholds[] = {0, 500, 3000, 6000};
  const bool kIsTime[] = {true, false, true, true};
  for (size_t i = 0; i < aTable.size(); ++i) {
    EXPECT_EQ(aTable[i].mThreshold, kThresholds[i]) << i;
    EXPECT_EQ(aTable[i].mIsTime, kIsTime[i]) << i;
    EXPECT_EQ(aTable[i].mHurryDist, i < 3 ? 30 : 25) << i;
    EXPECT_EQ(aTable[i].mHurrySpeed, i < 3 ? 1.5f : 0.0f) << i;
  }
  const Fayn::Gauntlet_Vals& v = aTable[0];
  EXPECT_EQ(v.mSpeed, 1.25f);
  EXPECT_EQ(v.mStartDist, 40);
  EXPECT_EQ(v.mVimuScore, 2000);
  EXPECT_EQ(v.mBallRepeat, 30);
  EXPECT_EQ(v.mPowerup, 1100);
  EXPECT_EQ(v.mColors, 5);
  EXPECT_EQ(v.mRollback, 70);
  EXPECT_EQ(v.mDangerRatio, 2.5f);
  EXPECT_EQ(v.mMaxClumps, 4);
  EXPECT_EQ(v.mMaxSingles, 6);
  EXPECT_EQ(v.mRollbackDuration, 120);
  EXPECT_TRUE(Table(1).empty());
  EXPECT_TRUE(Table(4).empty());
  EXPECT_NE(Level("after"), nullptr);
}

TEST_F(LevelFileTest, GauntletRefusalsHaveTheirExactText) {
  struct Case {
    std::string mBody;
    std::string mError;
  };
  std::vector<Case> aCases = {
      {"<Gauntlet HurryDist=\"3\">" + Entry("time=\"0\"") + "</Gauntlet>",
       "Unable to find \"NumCurves\" in \"Gauntlet\" tag"},
      {"<Gauntlet NumCurves=\"0\">" + Entry("time=\"0\"") + "</Gauntlet>",
       "\"NumCurves\" in \"Gauntlet\" tag must be from 1 to 4"},
      {"<Gauntlet NumCurves=\"5\">" + Entry("time=\"0\"") + "</Gauntlet>",
       "\"NumCurves\" in \"Gauntlet\" tag must be from 1 to 4"},
      {"<Gauntlet NumCurves=\"1\">" + Entry("time=\"0\"") + Entry("score=\"1\"") + "</Gauntlet>",
       "Unable to find \"time\" or \"points\" tag in \"Difficulty\" section for gauntlet mode."},
  };
  for (const auto& [aName, aValue] : kValues)
    aCases.push_back(
        {"<Gauntlet NumCurves=\"1\">" + Entry("time=\"0\"") + Entry("time=\"5\"", aName) + "</Gauntlet>",
         "Unable to find \"" + aName + "\" in \"Difficulty\" tag for Gauntlet mode setting"});
  for (const Case& c : aCases) {
    Fayn::gDDS->Reset();
    mMgr = std::make_unique<Fayn::LevelMgr>();
    EXPECT_FALSE(Load(Config(c.mBody))) << c.mBody;
    EXPECT_EQ(mMgr->GetErrorText(), c.mError + At(2)) << c.mBody;
    // The entries before the faulty one stay; a refused table writes none.
    size_t anEntries = 0;
    for (int n = 1; n <= 4; ++n) anEntries += Table(n).size();
    EXPECT_EQ(anEntries, c.mError.find("NumCurves") == std::string::npos ? 1u : 0u) << c.mBody;
  }
}

}  // namespace
