// The Boss element's children: berserk tiers and movements, hints, hula dancers, the skeleton emitter and
// the difficulty ranges, with their errors.
#include "BossFixture.h"

#include "Corvane/LevelRuntime/DDS.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Six Berserk elements give five tiers and one movement, because elements with the same
// HealthLimit share a tier.
TEST_F(BossFileTest, BerserkTiersModifiersAndMovements) {
  Fayn::BossShoot* aBoss = LoadInto(
      "",
      "<Berserk value=\"MinFire\" amount=\"-20\" min=\"30\" HealthLimit=\"50\"/>"
      "<Berserk value=\"ShotType\" amount=\"Homing\" override=\"true\" HealthLimit=\"75\"/>"
      "<Berserk value=\"shottype\" amount=\"targeted\" max=\"\" HealthLimit=\"50\"/>"
      "<Berserk value=\"ShotType\" amount=\"ALL\" HealthLimit=\"90\"/>"
      "<Berserk value=\"ShotType\" amount=\"7\" HealthLimit=\"x\"/>"
      "<Berserk value=\"movement\" HealthLimit=\"25\" startx=\"10\" endx=\"20\" y=\"5\" min=\"1\" x1=\"1\" "
      "y1=\"2\" x2=\"3\" y2=\"4\" x4=\"9\" y4=\"9\"/>");
  ASSERT_NE(aBoss, nullptr) << mMgr->GetErrorText();
  // Tiers by descending limit; the movement made the tier of 25 without a modifier.
  ASSERT_EQ(aBoss->mBerserkTiers.size(), 5u);
  // The file gives 50, 75, 50, 90, x and 25. The tiers are sorted from high to low, the two 50s
  // merge, and the unreadable x counts as 0.
  const int kLimits[] = {90, 75, 50, 25, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(aBoss->mBerserkTiers[i].mHealthLimit, kLimits[i]);
  // Amounts are kept as text, but a shot name is first turned into its number: ALL becomes "5",
  // Homing "3" and targeted "1".
  EXPECT_EQ(aBoss->mBerserkTiers[0].mModifiers[0].mAmount, "5");
  const Fayn::BerserkModifier& aHoming = aBoss->mBerserkTiers[1].mModifiers[0];
  EXPECT_EQ(aHoming.mAmount, "3");
  EXPECT_TRUE(aHoming.mOverride);
  const auto& aFifty = aBoss->mBerserkTiers[2].mModifiers;
  // Modifiers within a tier keep the order of the file, so MinFire comes before the shot type.
  ASSERT_EQ(aFifty.size(), 2u);
  EXPECT_EQ(aFifty[0].mName, L"MinFire");
  EXPECT_EQ(aFifty[0].mAmount, "-20");
  EXPECT_TRUE(aFifty[0].mHasMin);
  EXPECT_EQ(aFifty[0].mMin, "30");
  EXPECT_FALSE(aFifty[0].mHasMax);
  EXPECT_FALSE(aFifty[0].mOverride);
  EXPECT_EQ(aFifty[1].mAmount, "1");
  EXPECT_FALSE(aFifty[1].mHasMax);  // an empty bound is not in force
  // A movement needs a tier at its limit but adds no modifier to it, so its min attribute has no
  // effect here.
  EXPECT_TRUE(aBoss->mBerserkTiers[3].mModifiers.empty());
  // An amount that is already a number passes through unchanged.
  EXPECT_EQ(aBoss->mBerserkTiers[4].mModifiers[0].mAmount, "7");

  ASSERT_EQ(aBoss->mBerserkMovements.size(), 1u);
  const Fayn::BossBerserkMovement& aMove = aBoss->mBerserkMovements[0];
  EXPECT_EQ(aMove.mHealthLimit, 25);
  EXPECT_EQ(aMove.mStartX, 10);
  EXPECT_EQ(aMove.mEndX, 20);
  // An omitted starty reads as 0, but an omitted x gets the marker kNotGiven, so that a missing
  // position can be told from a real 0.
  EXPECT_EQ(aMove.mStartY, 0);
  EXPECT_EQ(aMove.mX, Fayn::BossBerserkMovement::kNotGiven);
  EXPECT_EQ(aMove.mY, 5);
  // x3 is missing, so the fourth pair is dropped without an error.
  ASSERT_EQ(aMove.mWarpPoints.size(), 2u);
  EXPECT_EQ(aMove.mWarpPoints[1], std::make_pair(3, 4));
}

// Each child breaks one rule and must give its exact message. Where several attributes are absent,
// the text also fixes which one is checked first.
TEST_F(BossFileTest, ChildErrorsAreExact) {
  struct Case {
    const char* mChild;
    const char* mArt;
    const char* mText;
  };
  // A movement gets past the check for an amount and fails only on HealthLimit. An empty vx counts
  // as not given, so the Skeleton row with vx="" still asks for a velocity. A Skeleton child is
  // also refused outright when the art makes the boss something else.
  const Case kCases[] = {
      {"<Berserk amount=\"1\" HealthLimit=\"5\"/>", "tiger", "Expected /value/ tag in <Berserk> section"},
      {"<Berserk value=\"MinFire\" HealthLimit=\"5\"/>", "tiger",
       "Expected /amount/ tag in <Berserk> section"},
      {"<Berserk value=\"Movement\"/>", "tiger", "Expected /HealthLimit/ tag in <Berserk> section"},
      {"<Berserk value=\"movement\" HealthLimit=\"5\" x1=\"1\"/>", "tiger",
       "You must have an x<num> for every y<num> and v.v (error in <Berserk value=\"movement\"...> tag)"},
      {"<Hint condition=\"0\" deaths=\"0\" delay=\"1\"/>", "tiger", "Expected /text/ tag in <Hint> section"},
      {"<Hint text=\"a\" deaths=\"0\" delay=\"1\"/>", "tiger", "Expected /condition/ tag in <Hint> section"},
      {"<Hint text=\"a\" condition=\"0\" delay=\"1\"/>", "tiger", "Expected /deaths/ tag in <Hint> section"},
      {"<Hint text=\"a\" condition=\"0\" deaths=\"1\"/>", "tiger", "Expected /delay/ tag in <Hint> section"},
      {"<Hint text=\"a\" condition=\"2\" deaths=\"0\" delay=\"1\"/>", "tiger",
       "Expected /mintime/ tag for <Hint> sections using a /condition/ value greater than 0"},
      {"<Hula vx=\"1\" projvy=\"1\" spawn=\"1\" projchance=\"1\" berserk=\"1\"/>", "tiger",
       "Expected /spawny/ tag in <Hula> section"},
      {"<Skeleton NumPerGroup=\"1\" GroupDelay=\"1\" DelayAfterEmit=\"1\" vx=\"1\" x=\"1\" y=\"1\"/>",
       "tiger", "Found <Skeleton> section but boss isn't a skeleton boss"},
      {"<Skeleton GroupDelay=\"1\"/>", "skeleton", "Expected /NumPerGroup/ tag in <Skeleton> section"},
      {"<Skeleton NumPerGroup=\"1\" GroupDelay=\"1\" DelayAfterEmit=\"1\" vx=\"\" x=\"1\" y=\"1\"/>",
       "skeleton", "Expected /vx/ or /vy/ tag in <Skeleton> section"},
      {"<Skeleton NumPerGroup=\"1\" GroupDelay=\"1\" DelayAfterEmit=\"1\" vy=\"1\" y=\"1\"/>", "skeleton",
       "Expected /x/ tag in <Skeleton> section"},
      {"<DDS min=\"1\" max=\"2\"/>", "tiger", "Expected /value/ tag in <DDS> section"},
      {"<DDS value=\"MinFire\" max=\"2\"/>", "tiger", "Expected /min/ tag in <DDS> section"},
      {"<DDS value=\"MinFire\" min=\"2\"/>", "tiger", "Expected /max/ tag in <DDS> section"},
  };
  for (const Case& aCase : kCases) {
    // Clears the level and error of the previous row before the next load.
    mMgr->Reset();
    EXPECT_EQ(BossError("", aCase.mChild, aCase.mArt), aCase.mText) << aCase.mChild;
  }
}

TEST_F(BossFileTest, HintsHulaSkeletonAndRanges) {
  ASSERT_NE(Fayn::gDDS, nullptr);
  // gDDS is global and outlives a single test, so ranges filed by an earlier load of boss1 would
  // be counted below if they were left in.
  Fayn::gDDS->mBossVals.clear();
  // A failed load gives null, and dynamic_cast passes null through, so the one assertion after the
  // call covers both a load error and a boss of the wrong class.
  auto* aBoss = dynamic_cast<Fayn::BossSkeleton*>(LoadInto(
      "",
      "<Hint text=\"Opening\" condition=\"0\" deaths=\"2\" delay=\"50\" mintime=\"99\"/>"
      "<Hint text=\"Later\" condition=\"1\" deaths=\"-1\" delay=\"60\" mintime=\"500\"/>"
      "<Hula vx=\"2.5\" projvy=\"3\" spawn=\"150\" spawny=\"60\" projchance=\"40\" berserk=\"100\" "
      "stun=\"80\" "
      "hallucinate=\"90\"/>"
      "<Hula vx=\"1\" projvy=\"1\" spawn=\"2\" spawny=\"3\" projchance=\"4\" projrange=\"5\" berserk=\"50\" "
      "slow=\"6\" amnesty=\"7\"/>"
      "<Skeleton NumPerGroup=\"-1\" GroupDelay=\"20\" DelayAfterEmit=\"300\" vy=\"2.5\" x=\"-400\" "
      "y=\"240\"/>"
      "<DDS value=\"MaxBullets\" min=\"1\" max=\"3\" ddsmin=\"25\" ddsmax=\"75\"/>"
      "<DDS value=\"MaxBullets\" min=\"4\" max=\"5\"/>"
      "<DDS value=\"HurryAmt\" min=\"0.5\" max=\"1.5\"/>",
      "skeleton"));
  ASSERT_NE(aBoss, nullptr) << mMgr->GetErrorText();

  ASSERT_EQ(aBoss->mHints.size(), 2u);
  EXPECT_EQ(aBoss->mHints[0].mText, L"Opening");
  EXPECT_EQ(aBoss->mHints[0].mDeaths, 2);
  EXPECT_EQ(aBoss->mHints[0].mDelay, 50);
  EXPECT_EQ(aBoss->mHints[0].mMinTime, 0);  // not read for condition 0
  EXPECT_EQ(aBoss->mHints[1].mCondition, 1);
  EXPECT_EQ(aBoss->mHints[1].mMinTime, 500);
  EXPECT_EQ(aBoss->mHints[1].mTimer, 0);

  ASSERT_EQ(aBoss->mHulaEntries.size(), 2u);
  const Fayn::HulaEntry& aFirst = aBoss->mHulaEntries[0];
  EXPECT_EQ(aFirst.mBerserk, 100);
  // The element gives both stun and hallucinate, but an entry holds a single effect. Hallucinate
  // wins and brings its own duration, 90 and not 80.
  EXPECT_EQ(aFirst.mEffect, Fayn::kHulaHallucinate);
  EXPECT_EQ(aFirst.mEffectDuration, 90);
  // projrange and amnesty may be left out and then read as 0.
  EXPECT_EQ(aFirst.mProjRange, 0);
  EXPECT_EQ(aFirst.mAmnesty, 0);
  EXPECT_FLOAT_EQ(aFirst.mVX, 2.5f);
  EXPECT_EQ(aFirst.mSpawnY, 60);
  const Fayn::HulaEntry& aSecond = aBoss->mHulaEntries[1];
  EXPECT_EQ(aSecond.mEffect, Fayn::kHulaSlow);
  EXPECT_EQ(aSecond.mEffectDuration, 6);
  EXPECT_EQ(aSecond.mProjRange, 5);
  EXPECT_EQ(aSecond.mAmnesty, 7);
  EXPECT_EQ(aSecond.mSpawn, 2);
  EXPECT_EQ(aSecond.mProjChance, 4);

  // A negative count is accepted and stored as it stands.
  EXPECT_EQ(aBoss->mNumPerGroup, -1);
  EXPECT_EQ(aBoss->mDelayAfterEmit, 300);
  // One of vx and vy is enough; the one left out is 0.
  EXPECT_EQ(aBoss->mEmitVX, 0.0f);
  EXPECT_EQ(aBoss->mEmitVY, 2.5f);
  EXPECT_EQ(aBoss->mEmitX, -400.0f);
  EXPECT_EQ(aBoss->mEmitY, 240.0f);

  // Filed under the level's id, two ranges of one parameter in file order.
  const auto anIt = Fayn::gDDS->mBossVals.find(L"boss1");
  ASSERT_NE(anIt, Fayn::gDDS->mBossVals.end());
  // Ranges are grouped by parameter name, and at() throws if the name was never filed.
  const auto& aRanges = anIt->second.mParams.at(L"MaxBullets");
  ASSERT_EQ(aRanges.size(), 2u);
  // The bounds are written as percentages and stored as fractions: 25 becomes 0.25 and 75 becomes
  // 0.75.
  EXPECT_FLOAT_EQ(aRanges[0].mDDSMin, 0.25f);
  EXPECT_FLOAT_EQ(aRanges[0].mDDSMax, 0.75f);
  EXPECT_EQ(aRanges[1].mMin, 4.0f);
  // A range without these bounds stores -1 in both, which can't be mistaken for a bound of 0.
  EXPECT_EQ(aRanges[1].mDDSMin, -1.0f);
  EXPECT_EQ(aRanges[1].mDDSMax, -1.0f);
  EXPECT_EQ(anIt->second.mParams.at(L"HurryAmt")[0].mMax, 1.5f);
}

}  // namespace
