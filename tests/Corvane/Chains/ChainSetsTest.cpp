// Matches, explosions and pull-back on a still chain (the board holds the rear, nothing is fed): runs of
// three explode, chain reactions pull the front part back into combos, joins bounce, and the reverse
// power walks the chain back.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveMgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Fayn::Ball;
using Fayn::CurveMgr;
using Records = std::vector<TickRecord>;

class ChainSetsTest : public ChainScenarioTest {
 protected:
  // A started curve of 1000 points whose rear stays put and which is fed nothing.
  CurveMgr& StillCurve() {
    NewBoard();
    CurveMgr& c = AddCurve(PlainTuning(), ScreenPath(1000));
    StartCurves();
    Fayn::gAddBalls = false;
    mBoard->mPlayHeld = true;
    return c;
  }
  // The ball's way point in an update's record; -1 once it has left the chain.
  static float PosOf(const TickRecord& r, uint32_t theId) {
    const CurveRecord& c = r.mCurves[0];
    for (size_t i = 0; i < c.mIds.size(); ++i)
      if (c.mIds[i] == theId) return c.mPositions[i];
    return -1;
  }
  std::vector<TestSupport::FakeSoundInstance*> Instances(int theSound) {
    std::vector<TestSupport::FakeSoundInstance*> anInstances;
    for (const auto& anInstance : mSounds->mInstances)
      if (anInstance->mId == theSound) anInstances.push_back(anInstance.get());
    return anInstances;
  }
};

TEST_F(ChainSetsTest, ThreeTouchingOfAColourExplode) {
  // blue, three reds, blue: the reds go, scoring 30 with a red "+30".
  CurveMgr& c = StillCurve();
  PlaceBalls(c, {300, 334, 368, 402, 436}, {0, 2, 2, 2, 0});
  Ball* aFront = nullptr;
  Ball* aRear = nullptr;
  EXPECT_EQ(c.GetNumInARow(BallAt(c, 2), 2, &aFront, &aRear), 3);
  EXPECT_EQ(aRear, BallAt(c, 1));
  EXPECT_EQ(aFront, BallAt(c, 3));
  EXPECT_EQ(c.GetNumInARow(BallAt(c, 2), 0, nullptr, nullptr), 0);

  ASSERT_TRUE(c.CheckSet(BallAt(c, 2)));
  const std::vector<bool> kExploding = {false, true, true, true, false};
  for (size_t i = 0; i < kExploding.size(); ++i)
    EXPECT_EQ(BallAt(c, i)->GetIsExploding(), kExploding[i]) << i;
  EXPECT_EQ(mBoard->mScore, 30);
  EXPECT_EQ(mBoard->GetLevelStats()->mNumBallsCleared, 3);
  EXPECT_EQ(mBoard->GetLevelStats()->mMaxCombo, 0);
  EXPECT_EQ(mBoard->GetCurComboCount(), 0);
  ASSERT_EQ(mBoard->mBonusTexts.size(), 1u);
  const Fayn::BonusTextElement& aText = mBoard->mBonusTexts.front();
  EXPECT_EQ(aText.mText->GetString(), L"+30");
  EXPECT_EQ(aText.mText->mTextColor, Fayn::Color(255, 0, 0));
  EXPECT_EQ(Instances(Fayn::SOUND_BALLDESTROYED1).size(), 1u);
  ASSERT_EQ(Instances(Fayn::SOUND_COMBO).size(), 1u);
  EXPECT_EQ(Instances(Fayn::SOUND_COMBO)[0]->mPitch, 0.0);
  EXPECT_DOUBLE_EQ(Instances(Fayn::SOUND_COMBO)[0]->mVolume, 0.4);

  // Two reds touching and a third beyond a gap are no run.
  PlaceBalls(c, {300, 334, 420}, {2, 2, 2});
  EXPECT_EQ(c.GetNumInARow(BallAt(c, 1), 2, nullptr, nullptr), 2);
  EXPECT_FALSE(c.CheckSet(BallAt(c, 1)));
  for (Ball* b : c.mBallList) EXPECT_FALSE(b->GetIsExploding());
}

TEST_F(ChainSetsTest, APowerBallInASetGoesOffOnEveryCurve) {
  // A second curve hears of the power too; the set makes no explosion sound of its own.
  CurveMgr& c = StillCurve();
  CurveMgr& anOther = AddCurve(PlainTuning(), ScreenPath(1000));
  anOther.Reset();
  anOther.StartLevel(false);
  PlaceBalls(anOther, {300, 334}, {0, 1});
  mBoard->mStateCount = 77;
  PlaceBalls(c, {300, 334, 368}, {2, 2, 2});
  BallAt(c, 1)->SetPowerType(Fayn::PowerType_Reverse, false);
  ASSERT_TRUE(c.CheckSet(BallAt(c, 0)));
  EXPECT_EQ(mBoard->mActivatedPowerBalls, std::vector<Ball*>({BallAt(c, 1)}));
  EXPECT_EQ(c.mPowerTriggerCount[Fayn::PowerType_Reverse], 1);
  EXPECT_EQ(c.mPowerLastTriggerTime[Fayn::PowerType_Reverse], 77);
  EXPECT_GT(c.mReverseTimer, 0);
  EXPECT_GT(anOther.mReverseTimer, 0);
  EXPECT_TRUE(Instances(Fayn::SOUND_BALLDESTROYED1).empty());
  EXPECT_TRUE(Instances(Fayn::SOUND_COMBO).empty());
}

TEST_F(ChainSetsTest, ChainReactionMakesACombo) {
  // blue blue, three reds, blue green: when the reds are gone the front blue is pulled back, the three
  // blues explode as combo 1, and the green bounces back at 1.5 a update.
  CurveMgr& c = StillCurve();
  PlaceBalls(c, {300, 334, 368, 402, 436, 470, 504}, {0, 0, 2, 2, 2, 0, 3});
  const uint32_t aGreen = BallAt(c, 6)->GetId();
  ASSERT_TRUE(c.CheckSet(BallAt(c, 3)));
  const Records r = RunTicks(120);

  int aComboTick = -1;
  for (const TickRecord& t : r)
    if (t.Plays(Fayn::SOUND_BALLDESTROYED2) > 0) aComboTick = t.mTick;
  ASSERT_GT(aComboTick, 0);
  EXPECT_EQ(r.back().mCurves[0].mColors, std::vector<int>({3}));
  EXPECT_EQ(mBoard->mScore, 30 + 130);
  bool hasPitchedCombo = false;
  for (auto* anInstance : Instances(Fayn::SOUND_COMBO)) hasPitchedCombo |= anInstance->mPitch == 2.0;
  EXPECT_TRUE(hasPitchedCombo);
  // The green bounces from the join on.
  const TickRecord& aJoin = r[size_t(aComboTick - 1)];
  EXPECT_NEAR(PosOf(aJoin, aGreen) - PosOf(r[size_t(aComboTick)], aGreen), 1.5f, 1e-4);

  // "+130" with "COMBO x2" under it at 1.1.
  std::vector<const Fayn::BonusTextElement*> aTexts;
  for (const Fayn::BonusTextElement& t : mBoard->mBonusTexts) aTexts.push_back(&t);
  ASSERT_EQ(aTexts.size(), 3u);
  EXPECT_EQ(aTexts[1]->mText->GetString(), L"+130");
  EXPECT_EQ(aTexts[2]->mText->GetString(), L"COMBO x2");
  EXPECT_FLOAT_EQ(aTexts[2]->mGivenScale, 1.1f);
  EXPECT_EQ(aTexts[2]->mParent, aTexts[1]->mHandle);
  EXPECT_EQ(mBoard->GetLevelStats()->mMaxCombo, 1);
  EXPECT_EQ(mBoard->GetLevelStats()->mNumCombos, 1);
}

TEST_F(ChainSetsTest, PullBackRules) {
  struct Case {
    const char* mName;
    std::vector<float> mPoints;
    std::vector<int> mColors;
    int mSucker;     // the ball given the suck count
    int mCount;      // the count it starts with
    int mExploding;  // a ball set exploding first; -1 none
    int mTicks;
    float mMoved;     // how far the sucker moved back in those updates
    int mCountAfter;  // the sucker's count after them
  };
  const Case kCases[] = {
      {"a shot's pull-back stands seven updates", {300, 334, 420}, {0, 0, 0}, 2, 1, -1, 7, 0, 8},
      {"and moves on the eighth", {300, 334, 420}, {0, 0, 0}, 2, 1, -1, 8, 1, 9},
      {"looks past an exploding partner of its colour", {300, 334, 420}, {0, 0, 0}, 2, 10, 1, 1, 1, 11},
      {"and stops at one of another colour behind it", {300, 334, 420}, {3, 0, 0}, 2, 10, 1, 1, 1, 0},
      {"stops when the ball behind has another colour", {300, 334, 420}, {0, 2, 0}, 2, 10, -1, 1, 1, 0},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.mName);
    CurveMgr& c = StillCurve();
    PlaceBalls(c, k.mPoints, k.mColors);
    Ball* s = BallAt(c, size_t(k.mSucker));
    s->SetSuckCount(k.mCount, true);
    if (k.mExploding >= 0) BallAt(c, size_t(k.mExploding))->Explode(false, false);
    const float aStart = s->GetWayPoint();
    RunTicks(k.mTicks);
    EXPECT_FLOAT_EQ(aStart - s->GetWayPoint(), k.mMoved);
    EXPECT_EQ(s->GetSuckCount(), k.mCountAfter);
  }
}

TEST_F(ChainSetsTest, JoinsBounceTheFrontPart) {
  struct Case {
    const char* mName;
    std::vector<int> mColors;  // rear, rear, then the part ahead of the gap
    int mCombo;                // the pulled ball's combo count
    float mSpeed;
  };
  const Case kCases[] = {
      {"a join without a match", {2, 0, 0, 3}, 0, 0.5f},
      {"a join matching with combo count 3", {0, 0, 0, 3}, 3, 4.5f},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.mName);
    CurveMgr& c = StillCurve();
    PlaceBalls(c, {300, 334, 400, 434}, k.mColors);
    const uint32_t aFront = BallAt(c, 3)->GetId();
    const uint32_t aPulled = BallAt(c, 2)->GetId();
    const uint32_t aPartner = BallAt(c, 1)->GetId();
    BallAt(c, 2)->SetSuckCount(10, true);
    BallAt(c, 2)->SetComboCount(k.mCombo, 0);
    const Records r = RunTicks(80);
    size_t aJoin = 0;
    while (aJoin < r.size() && PosOf(r[aJoin], aPulled) - PosOf(r[aJoin], aPartner) > 34.01f) ++aJoin;
    ASSERT_LT(aJoin + 31, r.size());
    // Back by the speed in the join's update and the 29 after it, then still.
    for (size_t i = aJoin + 1; i < aJoin + 30; ++i)
      EXPECT_NEAR(PosOf(r[i - 1], aFront) - PosOf(r[i], aFront), k.mSpeed, 1e-4) << i;
    EXPECT_FLOAT_EQ(PosOf(r[aJoin + 30], aFront), PosOf(r[aJoin + 31], aFront));
  }
}

TEST_F(ChainSetsTest, RemovingTheRearBallHoldsTheChain) {
  CurveMgr& c = StillCurve();
  PlaceBalls(c, {300, 334, 368, 402}, {2, 2, 2, 3});
  ASSERT_TRUE(c.CheckSet(BallAt(c, 0)));
  const Records r = RunTicks(60, [](const TickRecord& t) { return t.mCurves[0].mIds.size() == 1; });
  ASSERT_EQ(r.back().mCurves[0].mIds.size(), 1u);
  EXPECT_EQ(c.mHoldTimer, 40);
  EXPECT_EQ(c.mCurSpeed, 0.0f);
  // The green behind the gap no longer touches anything.
  EXPECT_FALSE(c.mBallList.front()->GetCollidesWithNext());
}

TEST_F(ChainSetsTest, ReverseMovesTheWholeChainBack) {
  CurveMgr& c = StillCurve();
  PlaceBalls(c, {300, 334, 368}, {0, 1, 2});
  c.mReverseTimer = 100;
  const Records r = RunTicks(5);
  for (const TickRecord& t : r) {
    const std::vector<float>& p = t.mCurves[0].mPositions;
    EXPECT_FLOAT_EQ(p[0], 300.0f - float(t.mTick));
    EXPECT_FLOAT_EQ(p[1] - p[0], 34.0f);
    EXPECT_FLOAT_EQ(p[2] - p[1], 34.0f);
  }
  EXPECT_TRUE(c.mMovingBackwards);
  EXPECT_GE(c.mHoldTimer, 19);
}

}  // namespace
