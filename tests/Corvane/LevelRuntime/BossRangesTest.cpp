// Boss tunables' value ranges in the difficulty object: evaluation at the fixed difficulty, the key they
// are filed and found under, the boss-level marks and the developer overlay's text.
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"

#include "Corvane/App/UserProfile.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/DDS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BossRangesTest : public ChainScenarioTest {
 protected:
  Fayn::DDS& D() { return *Fayn::gDDS; }

  // The running level ("test") with an active boss carrying theKey.
  void BossWithKey(const Fayn::FaynString& theKey) {
    Fayn::Level& aLevel = PlayLevel();
    // A boss already on the level is reused, so a test can call this repeatedly and change just
    // the key.
    if (aLevel.mPrimaryBoss == nullptr) aLevel.mPrimaryBoss = new Support::TestBoss(&aLevel);
    aLevel.mBoss = aLevel.mPrimaryBoss;
    // The shown name differs from the key "test", so a lookup that went by the shown name would
    // miss the ranges filed there.
    aLevel.mBoss->mDisplayName = L"Shown Name";
    aLevel.mBoss->mDifficultyKey = theKey;
  }
};

TEST_F(BossRangesTest, RangesGiveTheValueAtHalfDifficulty) {
  struct Case {
    const char* mName;
    std::vector<Fayn::Boss_Param_Range> mRanges;  // filed under "test"
    Fayn::FaynString mBossKey;
    bool mHas;
    float mValue;
  };
  // Without bounds, 10 to 20 gives 10 + 10 * 0.5 = 15. A top of 2 taken as 1 gives 5, where 2
  // itself would give 2.5. For 0.6 to 0.9 the result is the plain midpoint 6; stretching the line
  // down to 0.5 would give about 2.67.
  const Case kCases[] = {
      {"0.5 opens the second of two ranges", {{0, 10, 0, 0.5f}, {10, 30, 0.5f, 1}}, L"test", true, 10},
      {"no difficulty bounds", {{10, 20, -1, -1}}, L"test", true, 15},
      {"a top of 1 or more counts as 1", {{0, 10, 0, 2}}, L"test", true, 5},
      {"no range covers 0.5: the last, unheld", {{4, 8, 0.6f, 0.9f}}, L"test", true, 6},
      {"a falling range", {{20, 10, 0, 1}}, L"test", true, 15},
      {"a boss keyed by another name finds none", {{10, 20, -1, -1}}, L"Shown Name", false, 0},
      {"a parameter without ranges", {}, L"test", false, 0},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.mName);
    // Ranges pile up under the same key and parameter, so without this a case would also see those
    // of the cases before it.
    D().Reset();
    for (const Fayn::Boss_Param_Range& r : k.mRanges) {
      D().AddBossParam(L"test", L"Speed", r.mMin, r.mMax, r.mDDSMin, r.mDDSMax);
    }
    BossWithKey(k.mBossKey);
    EXPECT_EQ(D().HasBossParam(L"Speed"), k.mHas);
    // Exact float comparison works here because the expected values are small whole numbers.
    EXPECT_EQ(D().GetBossParam(L"Speed"), k.mValue);
  }
  PlayLevel().mBoss = nullptr;  // no active boss
  EXPECT_FALSE(D().HasBossParam(L"Speed"));
  EXPECT_EQ(D().GetBossParam(L"Speed"), 0.0f);
}

TEST_F(BossRangesTest, RangesAccumulatePerKeyAndParameter) {
  D().AddBossParam(L"test", L"A", 1, 1, -1, -1);
  D().AddBossParam(L"test", L"B", 2, 2, -1, -1);
  // Filed after B, yet it must join A's first range, in filing order.
  D().AddBossParam(L"test", L"A", 3, 3, 0, 1);
  D().AddBossParam(L"other", L"A", 4, 4, -1, -1);
  ASSERT_EQ(D().mBossVals.size(), 2u);
  const Fayn::Boss_DDS_Vals& v = D().mBossVals.at(L"test");
  EXPECT_EQ(v.mName, L"test");
  ASSERT_EQ(v.mParams.at(L"A").size(), 2u);
  EXPECT_EQ(v.mParams.at(L"A")[0].mMin, 1.0f);
  EXPECT_EQ(v.mParams.at(L"A")[1].mMin, 3.0f);
  EXPECT_EQ(v.mParams.at(L"B").size(), 1u);
}

TEST_F(BossRangesTest, DebugTextListsTheRunningLevelsParameters) {
  // The leftover text shows that the message replaces what the string held.
  std::string aText = "old";
  BossWithKey(L"test");
  D().GetBossDebugString(aText, false);
  EXPECT_EQ(aText, "No Boss DDS defined");

  D().AddBossParam(L"test", L"Speed", 10, 20, -1, -1);
  D().AddBossParam(L"test", L"Alpha", 0, 10, 0, 2);
  aText.clear();
  D().GetBossDebugString(aText, false);
  // Alpha was filed second but is listed first: the order goes by name.
  EXPECT_EQ(aText, "Alpha: 5.00000000\nSpeed: 15.00000000\n");
  aText.clear();
  D().GetBossDebugString(aText, true);
  // The flag wraps just the value in colour marks, not the name.
  EXPECT_EQ(aText, "Alpha: ^FFFF00^5.00000000^oldclr^\nSpeed: ^FFFF00^15.00000000^oldclr^\n");
}

TEST_F(BossRangesTest, BossLevelsMarkTheProfile) {
  Fayn::UserProfile aProfile;
  D().ChangeProfile(&aProfile);
  D().StartLevel(&PlayLevel());  // no boss
  EXPECT_TRUE(aProfile.mBossLevelComplete);
  // The boss must be in place before the level starts, as the start decides the mark by it.
  BossWithKey(L"test");
  D().StartLevel(&PlayLevel());
  EXPECT_FALSE(aProfile.mBossLevelComplete);
  D().BossLevelComplete();
  EXPECT_TRUE(aProfile.mBossLevelComplete);
  // The profile lives on this test's stack, so the global object must let go of it before it is
  // destroyed.
  D().ChangeProfile(nullptr);
}

}  // namespace
