// The Defaults element, the difficulty tiers, zones with their taunts, map dots, tips and the zone and
// score-tip tables.
#include "LevelFileFixture.h"

#include "FaynAppFramework/Foundation/MTRand.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Both elements set keys, but the second also resets some it leaves out: cannon goes 7 to 3, lazer
// 9 to 3 and powerspawndelay 12 to 0. Other keys, such as PointsForGold, keep the first element's
// value.
TEST_F(LevelFileTest, DefaultsSetPresentKeysAndResetSixAbsentOnes) {
  // A manager that never loaded a file supplies the expected values for keys that neither element
  // names, so their defaults are not repeated here.
  const Fayn::LevelMgr aFresh;
  // A second element applies on top of the first; the six keys with a value for an absent key take it.
  ASSERT_TRUE(Load(Config(
      "<Defaults cannon=\"7\" cannonangle=\"45\" cannonstack=\"yes\" lazer=\"9\" lazerstack=\"TRUE\""
      " powerspawndelay=\"12\" PointsForGold=\"20000\" pointsforbronze=\"7\" PowerInc=\"50\""
      " ClearCurveSpeedMult=\"50\" MaxVimuPctForColorNuke=\"80\" colornuketimeaftervimu=\"33\" PVT=\"4\"/>\n"
      "<Defaults PointsForSilver=\"12\" cannonangle=\"90\" UniquePowerupColor=\"1\"/>")))
      << mMgr->GetErrorText();
  struct IntCase {
    const char* mKey;
    // A pointer to member lets one loop read a different field for each key.
    int32_t Fayn::LevelMgr::*mField;
    int32_t mValue;
  };
  for (const IntCase& c : {IntCase{"cannon", &Fayn::LevelMgr::mCannonCount, 3},
                           IntCase{"lazer", &Fayn::LevelMgr::mLaserCount, 3},
                           IntCase{"powerspawndelay", &Fayn::LevelMgr::mPowerSpawnDelay, 0},
                           IntCase{"PointsForGold", &Fayn::LevelMgr::mPointsForGold, 20000},
                           IntCase{"PointsForBronze", &Fayn::LevelMgr::mPointsForBronze, 7},
                           IntCase{"PointsForSilver", &Fayn::LevelMgr::mPointsForSilver, 12},
                           IntCase{"colornuketimeaftervimu", &Fayn::LevelMgr::mColorNukeTimeAfterVimu, 33},
                           IntCase{"PVT", &Fayn::LevelMgr::mPVT, 4},
                           IntCase{"MultBallLife", &Fayn::LevelMgr::mMultBallLife, aFresh.mMultBallLife}})
    EXPECT_EQ((*mMgr).*c.mField, c.mValue) << c.mKey;
  EXPECT_TRUE(mMgr->mCannonStack);
  // The first element said "TRUE"; the second has no lazerstack, and the value for the absent key
  // is false.
  EXPECT_FALSE(mMgr->mLaserStack);
  EXPECT_TRUE(mMgr->mUniquePowerupColor);
  // The equality is exact, so the expectation multiplies and divides in floats in this order. The
  // second element's 90 degrees have replaced 45; the next check pins the result to a plain
  // number.
  EXPECT_EQ(mMgr->mCannonAngle, 90.0f * 3.14159f / 180.0f);
  EXPECT_NEAR(mMgr->mCannonAngle, 1.570795f, 1e-6f);
  // Percent keys are stored as fractions, 50 as 0.5 and 80 as 0.8, but ClearCurveSpeedMult is kept
  // as written, so the same "50" gives 50.
  EXPECT_EQ(mMgr->mPowerInc, 0.5f);
  EXPECT_EQ(mMgr->mClearCurveSpeedMult, 50.0f);
  EXPECT_EQ(mMgr->mMaxVimuPctForColorNuke, 0.8f);
  EXPECT_EQ(mMgr->mClearCurveRolloutPct, aFresh.mClearCurveRolloutPct);

  // The first element alone: its own stack flags, then Reset puts the counts and flags back.
  ASSERT_TRUE(
      LoadInto(*mMgr, Config("<Defaults cannon=\"7\" cannonstack=\"0\" lazer=\"9\" lazerstack=\"1\"/>")));
  EXPECT_EQ(mMgr->mCannonCount, 7);
  // "0" turns off a flag that would be true if the key were absent, and "1" does the reverse for
  // the laser, so both values must come from the text.
  EXPECT_FALSE(mMgr->mCannonStack);
  EXPECT_TRUE(mMgr->mLaserStack);
  mMgr->Reset();
  EXPECT_EQ(mMgr->mCannonCount, 3);
  EXPECT_EQ(mMgr->mLaserCount, 3);
  EXPECT_TRUE(mMgr->mCannonStack);
  EXPECT_FALSE(mMgr->mLaserStack);
  // Gold still reads 20000, the first load's value, after a load that did not name it and a reset.
  EXPECT_EQ(mMgr->mPointsForGold, 20000);
}

// These are the values before any Defaults element is applied; they are not the ones an element
// gives for keys it leaves out.
TEST_F(LevelFileTest, ConstructedValuesHoldWithoutADefaultsElement) {
  EXPECT_EQ(mMgr->mClearCurveSpeedMult, 1.0f);
  EXPECT_EQ(mMgr->mCannonAngle, 30.0f * 3.14159f / 180.0f);
  EXPECT_EQ(mMgr->mClearCurveRolloutPct, 0.1f);
  EXPECT_EQ(mMgr->mColorNukeTimeAfterVimu, -1);
  EXPECT_EQ(mMgr->mFirstIronFrogLevel, -1);
  for (const Fayn::ZoneInfo& aZone : mMgr->mZones) {
    // A number of -1 marks a record that no Zone element has filled. Levels outside the filled
    // zones still take their points from such values, so 100 and 1000 matter.
    EXPECT_EQ(aZone.mNum, -1);
    EXPECT_EQ(aZone.mChallengePoints, 100);
    EXPECT_EQ(aZone.mAceChallengePoints, 1000);
  }
}

// Each element adds one entry to every list, so the lists stay parallel by tier. A missing
// speedpct becomes 1.0 and a missing vimupct 0.0. Nothing is clamped: 150 percent gives 1.5 and a
// slowadd of -1 stays.
TEST_F(LevelFileTest, TiersStoreTheirFractions) {
  ASSERT_TRUE(
      Load(Config("<DDS tier=\"1\" powerpct=\"20\" slowadd=\"3\"/>\n"
                  "<dds TIER=\"2\" powerpct=\"150\" slowadd=\"-1\" speedpct=\"80\" vimupct=\"25\"/>")));
  ASSERT_EQ(mMgr->mNumDDSTiers, 2);
  EXPECT_EQ(mMgr->mDDSPowerPct, (std::vector<float>{0.2f, 1.5f}));
  EXPECT_EQ(mMgr->mDDSSpeedPct, (std::vector<float>{1.0f, 0.8f}));
  EXPECT_EQ(mMgr->mDDSSlowAdd, (std::vector<int32_t>{3, -1}));
  EXPECT_EQ(mMgr->mDDSVimuPct, (std::vector<float>{0.0f, 0.25f}));
}

// Dot numbers count from 1 and the list from 0, so dot 3 goes to index 2 and the list must grow to
// three entries before dots 1 and 2 are read.
TEST_F(LevelFileTest, DotsComeInAnyOrderByTheirExactNames) {
  ASSERT_TRUE(
      Load(Config("<Dot num=\"3\" x=\"30\" y=\"31\"/>\n<Dot num=\"1\" x=\"10\" y=\"11\"/>\n"
                  "<Dot num=\"2\" X=\"5\" y=\"21\"/>\n<Dot num=\"2\" x=\"20\" Y=\"6\"/>")));
  ASSERT_EQ(mMgr->mMapDots.size(), 3u);
  EXPECT_EQ(mMgr->mMapDots[0], Fayn::TPoint<int>(10, 11));
  // The later dot 2 overwrote the earlier; its "Y" is not "y" and reads as 0.
  EXPECT_EQ(mMgr->mMapDots[1], Fayn::TPoint<int>(20, 0));
  EXPECT_EQ(mMgr->mMapDots[2], Fayn::TPoint<int>(30, 31));
  ASSERT_TRUE(Load(Config("<Dot num=\"3\" x=\"1\" y=\"2\"/>")));
  // Dots stay from one load to the next; a gap is (-1, -1).
  mMgr = std::make_unique<Fayn::LevelMgr>();
  ASSERT_TRUE(Load(Config("<Dot num=\"3\" x=\"1\" y=\"2\"/>\n<Dot num=\"1\" x=\"3\" y=\"4\"/>")));
  // Only dots 3 and 1 were given, so index 1 is the gap.
  EXPECT_EQ(mMgr->mMapDots[1], Fayn::TPoint<int>(-1, -1));
}

TEST_F(LevelFileTest, ZonesFillTheirRecordWithTauntPlaceholders) {
  ASSERT_TRUE(
      Load(Config("<Zone NUM=\"3\" start=\"city1\" boss=\"boss3\" fruit=\"cocoa\" rating=\"R\" cup=\"C\""
                  " BossTaunt1=\"one\" bosstaunt2=\"two\" BossTaunt3=\"three\"/>")))
      << mMgr->GetErrorText();
  // Zone 3 is at index 2. Unlike the dots, a zone takes its attribute names in any case, as "NUM"
  // shows.
  const Fayn::ZoneInfo& aZone = mMgr->mZones[2];
  EXPECT_EQ(aZone.mNum, 3);
  EXPECT_EQ(aZone.mStartLevelId, "city1");
  EXPECT_EQ(aZone.mBossName, "boss3");
  EXPECT_EQ(aZone.mFruit, "cocoa");
  EXPECT_EQ(aZone.mRating, L"R");
  EXPECT_EQ(aZone.mCup, L"C");
  EXPECT_EQ(aZone.mChallengePoints, 100);
  EXPECT_EQ(aZone.mAceChallengePoints, 1000);
  EXPECT_EQ(aZone.mBossTaunts[0], L"one");
  EXPECT_EQ(aZone.mBossTaunts[2], L"three");
  // Taunts 1 to 3 fill indices 0 to 2; the remaining slots, 3 to 9, get the placeholder.
  for (int i = 3; i < 10; ++i)
    EXPECT_EQ(aZone.mBossTaunts[i], L"Placeholder quip. Someone write something.") << i;
}

// Fruits come from the records read, whereas start ids and names come from fixed tables: zone 1
// was given start "a" and still answers "jungle1".
TEST_F(LevelFileTest, ZoneTablesAtTheirEdges) {
  ASSERT_TRUE(
      Load(Config("<Zone num=\"1\" start=\"a\" boss=\"b\" fruit=\"pineapple\"/>\n"
                  "<Zone num=\"6\" start=\"a\" boss=\"b\" fruit=\"acorn\"/>\n"
                  "<Zone num=\"7\" start=\"a\" boss=\"b\" fruit=\"other\"/>")));
  EXPECT_EQ(mMgr->GetZoneFruitId(1), "pineapple");
  // Numbers above 6 answer with zone 6's fruit, so zone 7's own "other" is not used. Zero and
  // negative numbers give an empty string.
  EXPECT_EQ(mMgr->GetZoneFruitId(7), "acorn");
  EXPECT_EQ(mMgr->GetZoneFruitId(99), "acorn");
  EXPECT_EQ(mMgr->GetZoneFruitId(0), "");
  EXPECT_EQ(mMgr->GetZoneFruitId(-5), "");
  EXPECT_EQ(mMgr->GetZoneStartId(1), "jungle1");
  EXPECT_EQ(mMgr->GetZoneStartId(6), "volcano1");
  EXPECT_EQ(mMgr->GetZoneStartId(0), "");
  // The start ids end at zone 6, one before the names, which include zone 7.
  EXPECT_EQ(mMgr->GetZoneStartId(7), "");
  EXPECT_EQ(mMgr->GetZoneName(1), L"Jungle of Mystery");
  EXPECT_EQ(mMgr->GetZoneName(7), L"Iron Frog");
  EXPECT_EQ(mMgr->GetZoneName(0), L"");
  EXPECT_EQ(mMgr->GetTerseZoneName(5), "Grotto");
  EXPECT_EQ(mMgr->GetTerseZoneName(7), "Iron Frog");
  EXPECT_EQ(mMgr->GetTerseZoneName(8), "");
}

// Tips s0 to s9 take indices 0 to 9 with minimum level 0, "late" is 10 with minimum 8, and "any"
// is 11 with -1 because it names no minimum.
TEST_F(LevelFileTest, ScoreTipsAreChosenFromTheSeventhOn) {
  std::string aBody = "<Tip text=\"tip\"/>\n";
  for (int i = 0; i < 10; ++i) aBody += "<ScoreTip text=\"s" + std::to_string(i) + "\" minlevel=\"0\"/>\n";
  aBody += "<ScoreTip text=\"late\" minlevel=\"8\"/>\n<SCORETIP text=\"any\"/>";
  ASSERT_TRUE(Load(Config(aBody))) << mMgr->GetErrorText();
  ASSERT_EQ(mMgr->mScoreTips.size(), 12u);
  EXPECT_EQ(mMgr->mScoreTips[11].mMinLevel, -1);
  EXPECT_EQ(mMgr->mTips, (std::vector<Fayn::FaynString>{L"tip"}));
  // A fixed seed makes the draws repeatable, so the sets below do not vary between runs.
  Fayn::SRand(99);
  std::set<int> aChosen;
  for (int i = 0; i < 200; ++i) aChosen.insert(mMgr->GetScoreTipIdx(5));
  // Indices 0 to 6 are never candidates. At level 5 tip 10 is left out because it needs 8; at
  // level 8 it joins, so the minimum is inclusive.
  EXPECT_EQ(aChosen, (std::set<int>{7, 8, 9, 11}));
  aChosen.clear();
  for (int i = 0; i < 200; ++i) aChosen.insert(mMgr->GetScoreTipIdx(8));
  EXPECT_EQ(aChosen, (std::set<int>{7, 8, 9, 10, 11}));
  // Nothing is allowed at level -2.
  EXPECT_EQ(mMgr->GetScoreTipIdx(-2), 0);
  // Shrinking to 7 leaves only indices 0 to 6, so there is no candidate and the answer falls back
  // to 0 even at a high level. The second argument would only be used if the list grew.
  mMgr->mScoreTips.resize(7, mMgr->mScoreTips[0]);
  EXPECT_EQ(mMgr->GetScoreTipIdx(100), 0);
}

}  // namespace
