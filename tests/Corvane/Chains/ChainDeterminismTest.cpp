// Left alone on the stand-in curve made to lose, a chain rolls in, slows, opens its hole and reaches the
// end at the same update with the same chain, bit for bit, in two runs from one seed.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/HoleMgr.h"

#include <gtest/gtest.h>

namespace {

class ChainDeterminismTest : public ChainScenarioTest {
 protected:
  // Runs the stand-in losing curve idle until a chain is losing; the records of every update.
  std::vector<TickRecord> RunIdleUntilLost() {
    NewBoard();
    AddStandinCurve("lose");
    StartCurves();
    return RunTicks(3000, [](const TickRecord& t) { return t.mCurves[0].mLosing; });
  }
};

TEST_F(ChainDeterminismTest, TwoIdleRunsLoseAtTheSameUpdateWithTheSameChain) {
  const std::vector<TickRecord> aFirst = RunIdleUntilLost();
  ASSERT_TRUE(aFirst.back().mCurves[0].mLosing) << "still playing after " << aFirst.size() << " updates";
  // About ten seconds of play.
  EXPECT_LT(aFirst.size(), 1500u);
  EXPECT_GT(mBoard->mLevel->mHoleMgr->GetHole(0)->GetPctOpen(), 0.9f);
  int aWarnings = 0;
  bool hasCruised = false;
  for (const TickRecord& t : aFirst) {
    aWarnings += t.Plays(Fayn::SOUND_WARNING);
    hasCruised = hasCruised || t.mCurves[0].mCruising;
  }
  EXPECT_GT(aWarnings, 0);
  EXPECT_TRUE(hasCruised);

  const std::vector<TickRecord> aSecond = RunIdleUntilLost();
  ASSERT_EQ(aSecond.size(), aFirst.size());
  const CurveRecord& a = aFirst.back().mCurves[0];
  const CurveRecord& b = aSecond.back().mCurves[0];
  EXPECT_EQ(a.mColors, b.mColors);
  EXPECT_EQ(a.mIds, b.mIds);
  ASSERT_EQ(a.mPositions.size(), b.mPositions.size());
  // Bit for bit: equal floats, not near ones.
  for (size_t i = 0; i < a.mPositions.size(); ++i) EXPECT_EQ(a.mPositions[i], b.mPositions[i]) << i;
  EXPECT_EQ(a.mSpeed, b.mSpeed);
}

}  // namespace
