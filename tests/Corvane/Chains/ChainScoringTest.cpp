// Scoring of cleared sets as one table (points, texts with their scales and stacking, the gap and chain
// sounds), and the chain's reaction to a full bar in normal and challenge play.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Effects/Torch.h"
#include "Corvane/LevelRuntime/DDS.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Fayn::CurveMgr;

// Adds nothing to the fixture; the class exists so that these tests run under a suite name of
// their own.
class ChainScoringTest : public ChainScenarioTest {};

// DoScoring is called directly with the counts of a cleared set, so no balls have to match or
// explode first. Every case gets a new board, and score, texts, sounds and achievements are then
// checked together.
TEST_F(ChainScoringTest, SetScoring) {
  struct Text {
    std::wstring mText;
    float mScale;
    int mUnder;  // index of the text it is stacked under; -1 alone
  };
  struct Case {
    const char* mName;
    // mInARow is the count of clears before this one, so 5 gives the text "x6". mCombo counts from
    // 0 in the same way: 1 gives "COMBO x2".
    int mCleared, mCombo, mGapBonus, mNumGaps, mInARow;
    bool mSuckMode, mBossLevel;
    // The sum of 10 a ball, 100 a combo step, the gap bonus as passed in, and the chain bonus.
    // Outside suck mode the chain bonus is 100 at mInARow 5 and 10 more for the next clear. A gap
    // of 500 on the sixth clear gives 30 + 500 + 100 = 630.
    int mPoints;
    // In order of creation: points, combo, gap, chain. Only the first extra text hangs under the
    // points; a further one has -1 and stands alone.
    std::vector<Text> mTexts;
    // (sound player update, pitch): a sound delayed by d updates sounds in the update d + 1.
    std::vector<std::pair<int, int>> mGapSounds;
    // The pitch is mInARow less 5, in suck mode too: 11 gives 6 there, although the bonus itself
    // is only 10.
    int mChainPitch;  // -1: no chain sound
  };
  const Case kCases[] = {
      {"plain three", 3, 0, 0, 0, 0, false, false, 30, {{L"+30", 1, -1}}, {}, -1},
      {"nothing cleared", 0, 2, 500, 1, 9, false, false, 0, {}, {}, -1},
      {"combo step", 3, 1, 0, 0, 0, false, false, 130, {{L"+130", 1, -1}, {L"COMBO x2", 1.1f, 0}}, {}, -1},
      {"sixth clear in a row",
       3,
       0,
       0,
       0,
       5,
       false,
       false,
       130,
       {{L"+130", 1, -1}, {L"CHAIN BONUS x6", 1.1f, 0}},
       {},
       0},
      {"seventh", 3, 0, 0, 0, 6, false, false, 140, {{L"+140", 1, -1}, {L"CHAIN BONUS x7", 1.15f, 0}}, {}, 1},
      {"a combo earns no chain bonus",
       3,
       1,
       0,
       0,
       9,
       false,
       false,
       130,
       {{L"+130", 1, -1}, {L"COMBO x2", 1.1f, 0}},
       {},
       -1},
      {"suck mode: the eleventh gets none", 3, 0, 0, 0, 10, true, false, 30, {{L"+30", 1, -1}}, {}, -1},
      {"suck mode: the twelfth gets 10",
       3,
       0,
       0,
       0,
       11,
       true,
       false,
       40,
       {{L"+40", 1, -1}, {L"CHAIN BONUS x12", 1.1f, 0}},
       {},
       6},
      {"one gap",
       3,
       0,
       500,
       1,
       0,
       false,
       false,
       530,
       {{L"+530", 1, -1}, {L"GAP BONUS!", 1.1f, 0}},
       {{0, 0}},
       -1},
      {"two gaps",
       3,
       0,
       660,
       2,
       0,
       false,
       false,
       690,
       {{L"+690", 1, -1}, {L"DOUBLE GAP BONUS!!", 1.2f, 0}},
       {{0, 0}, {11, 2}},
       -1},
      {"three gaps",
       4,
       0,
       990,
       3,
       0,
       false,
       false,
       1030,
       {{L"+1030", 1, -1}, {L"TRIPLE GAP BONUS!!!", 1.35f, 0}},
       {{0, 0}, {11, 2}, {21, 4}},
       -1},
      {"four gaps",
       3,
       0,
       1000,
       4,
       0,
       false,
       false,
       1030,
       {{L"+1030", 1, -1}, {L"QUAD GAP BONUS!!!!", 1.5f, 0}},
       {{0, 0}, {11, 2}, {21, 4}, {31, 6}},
       -1},
      {"gap in a combo stands alone",
       3,
       1,
       500,
       1,
       0,
       false,
       false,
       630,
       {{L"+630", 1, -1}, {L"COMBO x2", 1.1f, 0}, {L"GAP BONUS!", 1.1f, -1}},
       {{0, 0}},
       -1},
      {"chain after a gap stands alone",
       3,
       0,
       500,
       1,
       5,
       false,
       false,
       630,
       {{L"+630", 1, -1}, {L"GAP BONUS!", 1.1f, 0}, {L"CHAIN BONUS x6", 1.1f, -1}},
       {{0, 0}},
       0},
      {"final-boss level: no texts, points or sounds", 3, 1, 500, 2, 5, false, true, 0, {}, {}, -1},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.mName);
    NewBoard();
    CurveMgr& c = AddCurve(PlainTuning(), ScreenPath(1000));
    StartCurves();
    // The single ball gives the texts their colour and their place; its way point 300 is expected
    // as x 350 below.
    PlaceBalls(c, {300}, {1});
    // One torch is enough to make the level count as a final-boss level for the scoring.
    if (k.mBossLevel) PlayLevel().mTorches.emplace_back();
    Fayn::gSuckMode = k.mSuckMode;
    mBoard->SetNumClearsInARow(k.mInARow);
    mGame->mAchievements.clear();
    // Instances made before the scoring are left out, so only sounds it causes are collected.
    const size_t aSoundsBefore = mSounds->mInstances.size();

    c.DoScoring(c.mBallList.front(), k.mCleared, k.mCombo, k.mGapBonus, k.mNumGaps);
    // The delayed sounds come out as the sound player's updates pass.
    std::vector<std::pair<int, int>> aGapSounds;
    int aChainPitch = -1;
    size_t aSeen = aSoundsBefore;
    // Sounds are collected before each player update, so one played at once is noted under 0 and
    // one delayed by 10 under 11. The last expected falls at 31; running on to 40 would also show
    // a surplus one.
    for (int anUpdate = 0; anUpdate <= 40; ++anUpdate) {
      for (; aSeen < mSounds->mInstances.size(); ++aSeen) {
        const auto& anInstance = mSounds->mInstances[aSeen];
        if (anInstance->mPlays == 0) continue;
        if (anInstance->mId == Fayn::SOUND_GAP_BONUS)
          aGapSounds.emplace_back(anUpdate, int(anInstance->mPitch));
        if (anInstance->mId == Fayn::SOUND_CHAIN_BONUS) aChainPitch = int(anInstance->mPitch);
      }
      mGame->mSoundPlayer->Update();
    }
    // The switch is global. It is put back before the checks because the ASSERT below leaves the
    // test on failure and would otherwise carry suck mode into later tests.
    Fayn::gSuckMode = false;

    EXPECT_EQ(mBoard->mScore, k.mPoints);
    std::vector<const Fayn::BonusTextElement*> aTexts;
    for (const Fayn::BonusTextElement& t : mBoard->mBonusTexts) aTexts.push_back(&t);
    // The loop below indexes both lists with the same i, so their sizes must agree first.
    ASSERT_EQ(aTexts.size(), k.mTexts.size());
    for (size_t i = 0; i < aTexts.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(aTexts[i]->mText->GetString(), k.mTexts[i].mText);
      EXPECT_FLOAT_EQ(aTexts[i]->mGivenScale, k.mTexts[i].mScale);
      const int anUnder = k.mTexts[i].mUnder;
      // Handles are known only at run time, so the table names the parent by index and it is
      // turned into a handle here.
      EXPECT_EQ(aTexts[i]->mParent, anUnder < 0 ? -1 : aTexts[size_t(anUnder)]->mHandle);
      // Every text of a set takes the colour of the ball (yellow).
      EXPECT_EQ(aTexts[i]->mText->mTextColor, Fayn::Color(255, 255, 0));
      EXPECT_EQ(aTexts[i]->mGivenX, 350);
    }
    EXPECT_EQ(aGapSounds, k.mGapSounds);
    EXPECT_EQ(aChainPitch, k.mChainPitch);
    // The level's own rules allow points from balls even where the board drops them.
    const bool isMultiGap = k.mGapBonus > 0 && k.mNumGaps >= 2;
    // Two or more gaps earn the achievement once, so three and four gaps still expect a single
    // entry.
    EXPECT_EQ(mGame->mAchievements,
              isMultiGap ? std::vector<std::string>{"double_gap"} : std::vector<std::string>{});
  }
}

TEST_F(ChainScoringTest, FullBarRollsTheChainBack) {
  for (const bool isChallenge : {false, true}) {
    SCOPED_TRACE(isChallenge ? "challenge" : "normal");
    NewBoard();
    mBoard->mGauntletMode = isChallenge;
    // The challenge entry in force rolls back as long as the curve does outside challenge mode.
    Fayn::gDDS->mCurGauntletVals.mRollbackDuration = 300;
    Fayn::gDDS->mCurGauntletVals.mRollback = -9999;
    CurveMgr& c = AddCurve(PlainTuning(), ScreenPath(1000));
    StartCurves();
    PlaceBalls(c, {300, 334}, {0, 1});
    // With a ball waiting, the check below can tell a queue that was emptied (normal) from one
    // left alone (challenge).
    c.AddPendingBall();
    // All set beforehand so that a reset shows: normal play keeps cruising and rollout as reached,
    // challenge play clears both.
    c.mCruisingSpeed = c.mReachedRolloutPoint = c.mHurryReady = true;

    c.VimuAchieved(true);
    EXPECT_EQ(c.mReverseTimer, 300);
    EXPECT_EQ(c.mSlowTimer, isChallenge ? 0 : 1100);
    EXPECT_EQ(c.mStopAddingBalls, !isChallenge);
    EXPECT_EQ(c.mPendingBalls.empty(), !isChallenge);
    EXPECT_EQ(c.mBarFilledCountdown, isChallenge ? 0 : 50);
    EXPECT_EQ(c.HasReachedCruisingSpeed(), !isChallenge);
    EXPECT_EQ(c.HasReachedRolloutPoint(), !isChallenge);

    // A second fill changes nothing outside challenge mode; in it the roll-back comes again.
    c.mReverseTimer = 0;
    // The timer was zeroed first, so a 300 here can only come from this second call.
    c.VimuAchieved(true);
    EXPECT_EQ(c.mReverseTimer, isChallenge ? 300 : 0);
  }
}

}  // namespace
