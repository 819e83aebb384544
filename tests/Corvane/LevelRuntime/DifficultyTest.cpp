// The difficulty object: the player's tier scaling the curves' tuning, the challenge tables chosen by clock
// or score and blended at level start, and the guards around missing tables, curves and levels.
#include "Support/PlayfieldFixture.h"

#include "Corvane/App/UserProfile.h"
#include "Corvane/LevelRuntime/DDS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test sets up a level, curves or entry tables, drives the global difficulty object through
// its public calls, and reads back its getters or fields. The curve count of the running level
// picks the table, the clock or score picks the entry in it, and that entry becomes the values in
// force that the getters read in challenge mode. Clock, index and multiplier time persist between
// calls, so several loops here depend on the order of their rows. The curve count and the clock
// must be set before the call that uses them.
class DifficultyTest : public ChainScenarioTest {
 protected:
  // Dereferences the global without a check, so the fixture must have put the object in place
  // first.
  Fayn::DDS& D() { return *Fayn::gDDS; }

  // A time (or score) entry whose every value follows from theBase, so entries are told apart.
  static Fayn::Gauntlet_Vals Entry(int theThreshold, bool isTime, int theBase) {
    Fayn::Gauntlet_Vals e;
    e.mThreshold = theThreshold;
    e.mIsTime = isTime;
    e.mSpeed = float(theBase);
    // The fields from here run from theBase + 1 to theBase + 10, so a base of 20 gives 21 to 30
    // and a getter that reads the wrong field returns a number that names the field it took.
    e.mStartDist = theBase + 1;
    e.mVimuScore = theBase + 2;
    e.mBallRepeat = theBase + 3;
    e.mPowerup = theBase + 4;
    e.mColors = theBase + 5;
    e.mRollbackDuration = theBase + 6;
    e.mRollback = theBase + 7;
    e.mDangerRatio = float(theBase + 8);
    e.mMaxClumps = theBase + 9;
    e.mMaxSingles = theBase + 10;
    // The hurry values do not follow theBase; a test that has to tell two entries apart by them
    // must overwrite one.
    e.mHurryDist = 25;
    e.mHurrySpeed = 0.5f;
    return e;
  }

  // The running level's curve count, without curves in the slots.
  void LevelOfCurves(int theCount) { PlayLevel().mNumCurves = theCount; }
};

TEST_F(DifficultyTest, TierScalesTheCurvesTuning) {
  Fayn::UserProfile aProfile;
  mGame->mProfile = &aProfile;
  Fayn::LevelMgr& m = *mGame->mLevelMgr;
  // Five tiers; only the fifth has the scaling the expectations below follow.
  for (int t = 0; t < 5; ++t) {
    const bool isFifth = t == 4;
    // The first four tiers hold values that would give clearly different results, so picking a
    // wrong tier fails the expectations instead of passing by chance.
    m.mDDSSlowAdd.push_back(isFifth ? -20 : 7);
    m.mDDSSpeedPct.push_back(isFifth ? 1.5f : 9.0f);
    m.mDDSPowerPct.push_back(isFifth ? 0.2f : 9.0f);
    m.mDDSVimuPct.push_back(isFifth ? 0.1f : 0.5f);
  }
  Fayn::CurveDesc& c = *NewCurve().mCurveDesc;
  c.mSpeed = 2.0f;
  c.mVimuScore = 1000;
  c.mOverallPowerupChance = 50;
  c.mSlowDistance = 300;

  struct Case {
    const char* mName;
    int mNumTiers;
    int mTier;
    bool mScaled;
  };
  const Case kCases[] = {
      {"the fifth of five", 5, 4, true},
      {"7 of 5 uses the fifth", 5, 7, true},
      {"no tiers", 0, 3, false},
      {"a negative tier", 5, -1, false},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.mName);
    // The vectors keep all five tiers while the count changes, so "no tiers" shows that the count
    // decides, not the vectors' size.
    m.mNumDDSTiers = k.mNumTiers;
    aProfile.GetAdvModeVars()->mDifficultyTier = k.mTier;
    D().StartLevel(&PlayLevel());
    // With the fifth tier: speed 2.0 * 1.5 = 3.0, slow distance 300 - 20 = 280, score 1000 less a
    // tenth = 900, power-up chance 50 plus a fifth = 60.
    EXPECT_EQ(D().GetSpeed(0, false), k.mScaled ? 3.0f : 2.0f);
    EXPECT_EQ(D().GetSlowDistance(0), k.mScaled ? 280 : 300);
    EXPECT_EQ(D().GetVimuScore(0), k.mScaled ? 900 : 1000);
    EXPECT_EQ(D().GetOverallPowerupChance(0), k.mScaled ? 60 : 50);
  }
  // The tier as stored, not capped.
  aProfile.GetAdvModeVars()->mDifficultyTier = 7;
  // The last case left a tier of -1 and StartLevel has not run since, so scaled figures here show
  // that the tier is looked up when asked for, not saved at level start. The text prints 7
  // although the fifth tier did the scaling.
  EXPECT_EQ(D().GetStatsString(false),
            "DDS Tier: 7, Slow dist: 280, Speed: 3.000\nPowerup chance: 60.000, Vimu score: 900");
  // The profile is local to this test, so the game must not keep its address after the test
  // returns.
  mGame->mProfile = nullptr;
}

TEST_F(DifficultyTest, ChallengeModeAnswersFromTheEntryInForce) {
  Fayn::CurveDesc& c = *NewCurve().mCurveDesc;
  c.mSpeed = 1.25f;
  c.mStartDistance = 40;
  c.mSlowDistance = 321;
  c.mSlowFactor = 3;
  c.mBallRepeat = 77;
  c.mMaxClumps = 4;
  c.mMaxSingles = 2;
  c.mVimuBack = 111;
  c.mVimuSlow = 222;
  c.mVimuScore = 3333;
  c.mOverallPowerupChance = 444;
  // Starting at 1 keeps the curve's own frequency for type 0 apart from the 0 that challenge mode
  // gives to types it does not offer.
  for (int t = 0; t < Fayn::kNumPowerTypes; ++t) c.mPowerFreq[t] = t + 1;
  D().StartLevel(&PlayLevel());
  D().mCurGauntletVals = Entry(500, true, 20);

  struct Case {
    const char* mName;
    // Lambdas without captures convert to this plain function pointer, and double holds these int
    // and float results exactly, so one table can compare both kinds with EXPECT_EQ.
    double (*mGet)(const Fayn::DDS&);
    double mNormal;
    double mChallenge;
  };
  // Rows with the same number in both columns are answers that the mode does not change. The slow
  // factor has no field of its own in an entry: its 28 is the danger ratio, 20 + 8.
  const Case kCases[] = {
      {"speed", [](const Fayn::DDS& d) { return double(d.GetSpeed(0, false)); }, 1.25, 20},
      {"curve's speed asked for", [](const Fayn::DDS& d) { return double(d.GetSpeed(0, true)); }, 1.25, 1.25},
      {"start distance", [](const Fayn::DDS& d) { return double(d.GetStartDistance(0)); }, 40, 21},
      {"slow distance, unscaled", [](const Fayn::DDS& d) { return double(d.GetSlowDistance(0)); }, 321, 321},
      {"slow factor", [](const Fayn::DDS& d) { return double(d.GetSlowFactor(0)); }, 3, 28},
      {"ball repeat", [](const Fayn::DDS& d) { return double(d.GetBallRepeat(0)); }, 77, 23},
      {"max clumps", [](const Fayn::DDS& d) { return double(d.GetMaxClumps(0)); }, 4, 29},
      {"max singles", [](const Fayn::DDS& d) { return double(d.GetMaxSingles(0)); }, 2, 30},
      {"roll-back time", [](const Fayn::DDS& d) { return double(d.GetVimuBack(0)); }, 111, 26},
      {"slow after a fill", [](const Fayn::DDS& d) { return double(d.GetVimuSlow(0)); }, 222, 222},
      {"bar score", [](const Fayn::DDS& d) { return double(d.GetVimuScore(0)); }, 3333, 22},
      {"power-up chance", [](const Fayn::DDS& d) { return double(d.GetOverallPowerupChance(0)); }, 444, 24},
      {"roll-back percent", [](const Fayn::DDS& d) { return double(d.GetRollbackPct(0)); }, -9999, 27},
      {"colours", [](const Fayn::DDS& d) { return double(d.GetNumGauntletBalls(0)); }, 25, 25},
      {"entry level", [](const Fayn::DDS& d) { return double(d.GetGauntletDiffLevel()); }, 500, 500},
  };
  for (const bool isChallenge : {false, true}) {
    mBoard->mGauntletMode = isChallenge;
    for (const Case& k : kCases) {
      EXPECT_EQ(k.mGet(D()), isChallenge ? k.mChallenge : k.mNormal)
          << k.mName << (isChallenge ? " challenge" : "");
    }
    for (int t = 0; t < Fayn::kNumPowerTypes; ++t) {
      // In challenge mode types 0 to 3 and 7 to 9 get an equal 100 and the others 0, whatever the
      // curve holds.
      const bool isOffered = t <= 3 || (t >= 7 && t <= 9);
      EXPECT_EQ(D().GetPowerFreq(t, 0), isChallenge ? (isOffered ? 100 : 0) : t + 1) << t;
    }
  }
}

TEST_F(DifficultyTest, SelectorsFollowClockScoreAndMultiplierTime) {
  // Speeds identify the entry: 0, 10 and 20 in the time table for one curve, 50, 60 and 70 in the
  // points table for two.
  for (int t : {0, 1000, 2000}) D().AddGauntletVals(Entry(t, true, t / 100), 1);
  for (int t : {0, 1000, 2000}) D().AddGauntletVals(Entry(t, false, 50 + t / 100), 2);

  struct Step {
    const char* mName;
    int mCurves;
    bool (*mCall)(Fayn::DDS&);
    bool mResult;
    int mIdx;
    int mTime;
    int mMultiplier;
    float mSpeed;  // of the entry in force
  };
  // The rows share one object and must stay in order. The result tells of a move to another entry,
  // except that a restart at 0 returns false even when the index drops from 2 to 0. Multiplier
  // time is added to the clock for choosing: 1600 + 500 = 2100 passes the threshold of 2000, while
  // the stored clock stays 1600.
  const Step kSteps[] = {
      {"time 0 starts a time table", 1, [](Fayn::DDS& d) { return d.SetGauntletTime(0); }, false, 0, 0, 0, 0},
      {"999 keeps entry 0", 1, [](Fayn::DDS& d) { return d.SetGauntletTime(999); }, false, 0, 999, 0, 0},
      {"1000 moves on", 1, [](Fayn::DDS& d) { return d.SetGauntletTime(1000); }, true, 1, 1000, 0, 10},
      {"1600 stays", 1, [](Fayn::DDS& d) { return d.SetGauntletTime(1600); }, false, 1, 1600, 0, 10},
      {"multiplier time moves the entry, not the clock", 1,
       [](Fayn::DDS& d) { return d.AddMultiplierTime(500); }, true, 2, 1600, 500, 20},
      {"score on a time table changes nothing", 1, [](Fayn::DDS& d) { return d.SetGauntletPoints(9000); },
       false, 2, 1600, 500, 20},
      {"time 0 again clears the multiplier", 1, [](Fayn::DDS& d) { return d.SetGauntletTime(0); }, false, 0,
       0, 0, 0},
      {"score 0 starts a points table", 2, [](Fayn::DDS& d) { return d.SetGauntletPoints(0); }, false, 0, 0,
       0, 50},
      {"score 1500", 2, [](Fayn::DDS& d) { return d.SetGauntletPoints(1500); }, true, 1, 0, 0, 60},
      {"score 1999 stays", 2, [](Fayn::DDS& d) { return d.SetGauntletPoints(1999); }, false, 1, 0, 0, 60},
      {"time on a points table changes nothing", 2, [](Fayn::DDS& d) { return d.SetGauntletTime(5000); },
       false, 1, 0, 0, 60},
      {"a score below every entry changes nothing", 2, [](Fayn::DDS& d) { return d.SetGauntletPoints(-5); },
       false, 1, 0, 0, 60},
      {"score 2000", 2, [](Fayn::DDS& d) { return d.SetGauntletPoints(2000); }, true, 2, 0, 0, 70},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.mName);
    // Set before the call, because the curve count decides which table the call looks in.
    LevelOfCurves(s.mCurves);
    EXPECT_EQ(s.mCall(D()), s.mResult);
    EXPECT_EQ(D().mGauntletIdx, s.mIdx);
    EXPECT_EQ(D().mGauntletTime, s.mTime);
    EXPECT_EQ(D().mMultiplierTime, s.mMultiplier);
    EXPECT_EQ(D().mCurGauntletVals.mSpeed, s.mSpeed);
  }
  EXPECT_EQ(D().GetGauntletHurryDist(1), 25);
  EXPECT_EQ(D().GetGauntletHurryMaxSpeed(2), 0.5f);
}

TEST_F(DifficultyTest, LevelStartBlendsTheEntriesAroundTheClock) {
  Fayn::Gauntlet_Vals aLow = Entry(1000, true, 0);
  aLow.mSpeed = 1.0f;
  aLow.mStartDist = 40;
  aLow.mColors = 4;
  aLow.mBallRepeat = 10;
  aLow.mPowerup = 3;
  Fayn::Gauntlet_Vals aHigh = Entry(2000, true, 0);
  aHigh.mSpeed = 2.0f;
  aHigh.mStartDist = 50;
  aHigh.mColors = 5;
  aHigh.mBallRepeat = 5;
  aHigh.mPowerup = 2;
  aHigh.mHurryDist = 40;  // hurry values stay those of the entry selected
  D().AddGauntletVals(aLow, 1);
  D().AddGauntletVals(aHigh, 1);
  LevelOfCurves(1);
  mBoard->mGauntletMode = true;

  struct Case {
    int mClock;
    float mSpeed;
    int mStartDist;
    int mColors;
    int mBallRepeat;
    int mPowerup;
  };
  // At 1500 the blend is halfway, so 4.5 colours become 4. At 7000 the slope gives a start
  // distance of 40 + 6 * 10 = 100, held to 95, and a ball repeat of 10 - 30 = -20, raised to 1.
  // Colours do not follow the slope past the last entry: they read 4 at both 2500 and 7000.
  const Case kCases[] = {
      {1500, 1.5f, 45, 4, 7, 2},  // 7.5 and 2.5 truncated
      {2000, 2.0f, 50, 5, 5, 2},  // on an entry: the entry itself
      {2500, 2.5f, 55, 4, 2, 1},  // beyond the last along its slope
      {7000, 7.0f, 95, 4, 1, 1},  // with the limits
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.mClock);
    // This stores the clock and selects the entry; StartLevel then blends around that clock, so
    // the two calls cannot be swapped.
    D().SetGauntletTime(k.mClock);
    D().StartLevel(&PlayLevel());
    const Fayn::Gauntlet_Vals& c = D().mCurGauntletVals;
    EXPECT_FLOAT_EQ(c.mSpeed, k.mSpeed);
    EXPECT_EQ(c.mStartDist, k.mStartDist);
    EXPECT_EQ(c.mColors, k.mColors);
    EXPECT_EQ(c.mBallRepeat, k.mBallRepeat);
    EXPECT_EQ(c.mPowerup, k.mPowerup);
    // The blended threshold equals the clock, so the difficulty level reported for a blend lies
    // between or beyond those of the entries.
    EXPECT_EQ(c.mThreshold, k.mClock);
    EXPECT_EQ(c.mHurryDist, k.mClock >= 2000 ? 40 : 25);
    EXPECT_TRUE(c.mIsTime);
  }

  struct Lerp {
    int a, b, t, span, expected;
  };
  // The sum is truncated, not the step: 20 - 3.33 = 16.67 gives 16, where truncating the step
  // first would give 17. A span of 0 returns the first value instead of dividing, and the extreme
  // pair has a difference that does not fit in 32 bits.
  for (const Lerp& k : {Lerp{10, 20, 1, 3, 13}, Lerp{20, 10, 1, 3, 16}, Lerp{5, 9, 7, 0, 5},
                        Lerp{INT32_MAX, INT32_MIN, 1, 1, INT32_MIN}}) {
    EXPECT_EQ(Fayn::LERPint(k.a, k.b, k.t, k.span), k.expected) << k.a << " " << k.b;
  }
  EXPECT_EQ(Fayn::LERPfloat(1.0f, 2.0f, 500, 1000), 1.5f);
  EXPECT_EQ(Fayn::LERPfloat(1.0f, 2.0f, 500, 0), 1.0f);
}

TEST_F(DifficultyTest, MissingTablesCurvesAndLevelsChangeNothing) {
  // Blending: the values in force stay.
  struct Blend {
    const char* mName;
    std::vector<int> mThresholds;
    int mClock;
  };
  const Blend kBlends[] = {
      {"a single entry", {1000}, 1500},
      {"below the first entry", {1000, 2000}, 500},
      {"last two entries share a threshold", {1000, 1000}, 1500},
      {"clock never set", {0, 1000}, -1},
      {"no table for the curve count", {}, 1500},
  };
  for (const Blend& k : kBlends) {
    SCOPED_TRACE(k.mName);
    D().Reset();
    for (int t : k.mThresholds) D().AddGauntletVals(Entry(t, true, t / 100), 1);
    LevelOfCurves(1);
    // Written directly, since SetGauntletTime could select an entry and replace the speed of 42
    // set next. No entry here has that speed, so a blend that went ahead would show.
    D().mGauntletTime = k.mClock;
    D().mCurGauntletVals.mSpeed = 42;
    D().GetLERPedValues();
    EXPECT_EQ(D().mCurGauntletVals.mSpeed, 42.0f);
  }

  // Selection and hurry: an empty table, a level of no curves, no level, no board.
  D().Reset();
  D().AddGauntletVals(Entry(0, true, 1), 1);
  D().AddGauntletVals(Entry(0, true, 1), 0);  // outside 1-4: ignored
  D().AddGauntletVals(Entry(0, true, 1), 5);
  // Comparing addresses finds the first table, the one for one curve; the other tables must still
  // be empty after the two ignored calls.
  for (const std::vector<Fayn::Gauntlet_Vals>& aTable : D().mGauntletTables) {
    EXPECT_EQ(aTable.size(), &aTable == &D().mGauntletTables[0] ? 1u : 0u);
  }
  // An index no table here has and a non-zero multiplier: a time of 0 would reset both if a table
  // were found, so their survival proves the early return.
  D().mGauntletIdx = 7;
  D().mMultiplierTime = 3;
  for (int aCurves : {2, 0, -1}) {
    SCOPED_TRACE(aCurves);
    LevelOfCurves(aCurves);
    EXPECT_FALSE(D().SetGauntletTime(0));
    EXPECT_FALSE(D().SetGauntletPoints(0));
    EXPECT_FALSE(D().AddMultiplierTime(100));
    EXPECT_EQ(D().mGauntletIdx, 7);
    EXPECT_EQ(D().mMultiplierTime, 3);
    EXPECT_EQ(D().GetGauntletHurryDist(aCurves), 0);
    EXPECT_EQ(D().GetGauntletHurryMaxSpeed(aCurves), 0.0f);
  }
  RemoveBoard();
  EXPECT_FALSE(D().SetGauntletTime(1));
  EXPECT_EQ(D().mGauntletIdx, 7);

  // Slots: outside 0-3 nothing, unused slots and no board their stored values and 0 from the tuning.
  D().mCurveVals[2].mSpeed = 0.75f;
  EXPECT_EQ(D().GetSpeed(2, false), 0.75f);
  EXPECT_EQ(D().GetSlowFactor(2), 0.0f);
  EXPECT_EQ(D().GetVimuScore(2), 0);
  EXPECT_EQ(D().GetStatsString(false), "");
  NewBoard();
  LevelOfCurves(1);  // slot 0 in use but without a curve, slot 2 unused
  // The nearest slots outside 0 to 3 on either side, tried with a board present so that the slot
  // check itself is what answers.
  for (int aSlot : {-1, 4}) {
    EXPECT_EQ(D().GetSpeed(aSlot, false), 0.0f);
    EXPECT_EQ(D().GetPowerFreq(0, aSlot), 0);
    EXPECT_EQ(D().GetMaxClumps(aSlot), 0);
  }
  EXPECT_EQ(D().GetSpeed(2, false), 0.75f);
  EXPECT_EQ(D().GetMaxSingles(2), 0);
  EXPECT_EQ(D().GetStatsString(false), "");
}

}  // namespace
