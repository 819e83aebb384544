// What the boss says and how its update runs: start taunts, the bubble's fade and side, death texts and
// their prompt, the intro's shortened update, impatience and the death explosions.
#include "BossFixture.h"

#include "Support/RecordingImage.h"

#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a started boss one update at a time and checks what it says and when. The tests write the
// boss's fields directly (health, timers, position, line alphas) to reach a state, then call
// Update or a draw method and read back the fields, the recorded draw calls or the texts the fake
// fonts received. Hints and death lines go into Definition() before StartBoss().
class BossTauntsTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    mScreen.mForward = false;
  }
  // The default delay of 100 matters to callers: one test runs exactly 100 updates to use up a
  // taunt, and the bubble test sets its timer to 100 minus the updates left.
  Fayn::TauntText Taunt(const wchar_t* theText, int theDeaths, int theCondition, int theDelay = 100) {
    Fayn::TauntText aTaunt;
    aTaunt.mText = theText;
    aTaunt.mDeaths = theDeaths;
    aTaunt.mCondition = theCondition;
    aTaunt.mDelay = theDelay;
    return aTaunt;
  }
  // The alphas the images were drawn with since the last call, each once (a bubble is nine pieces).
  std::vector<int> DrawAlphas() {
    // The colour is argument 8 of BltStretched and argument 6 of the other Blt calls, with alpha
    // in its top byte. Only neighbouring repeats collapse, so nine pieces at 229 give {229}.
    // Clearing the calls keeps one draw out of the next check.
    std::vector<int> anAlphas;
    for (const auto& c : mScreen.mCalls) {
      if (c.mName.rfind("Blt", 0) != 0) continue;
      const uint32_t aColor = uint32_t(c.mArgs[c.mName == "BltStretched" ? 8 : 6]);
      if (anAlphas.empty() || anAlphas.back() != int(aColor >> 24)) anAlphas.push_back(int(aColor >> 24));
    }
    mScreen.mCalls.clear();
    return anAlphas;
  }

  // Stands before mG because members are built in declaration order and mG takes its address.
  Support::RecordingImage mScreen{800, 600};
  Fayn::Graphics mG{&mScreen};
};

TEST_F(BossTauntsTest, StartTauntsAreTheClosestDeathCountsOpeners) {
  mGame->mProfileMgr = new Fayn::ProfileMgr();
  mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
  // With 3 losses the entries for 2 deaths win over those for 0 and 5. "two later" has the same
  // count but condition 1, so it stays out.
  mGame->mProfile->GetAdvModeVars()->mLevelLosses = 3;
  Definition().mHints = {Taunt(L"zero", 0, 0), Taunt(L"two", 2, 0), Taunt(L"two later", 2, 1),
                         Taunt(L"five", 5, 0), Taunt(L"two again", 2, 0)};
  Fayn::Boss& aBoss = StartBoss();
  ASSERT_EQ(aBoss.mActiveTaunts.size(), 2u);
  EXPECT_EQ(aBoss.mActiveTaunts[0].mText, L"two");
  EXPECT_EQ(aBoss.mActiveTaunts[1].mText, L"two again");
  // Each is aged in turn; the second shows once the first's delay is up.
  for (int i = 0; i < 100; ++i) aBoss.Update(1);
  ASSERT_EQ(aBoss.mActiveTaunts.size(), 1u);
  EXPECT_EQ(aBoss.mActiveTaunts[0].mText, L"two again");
  aBoss.ForceNextTauntText();
  ASSERT_EQ(aBoss.mActiveTaunts.size(), 1u);
  EXPECT_EQ(aBoss.mActiveTaunts[0].mText, L"two");
}

TEST_F(BossTauntsTest, RandomTauntsNeedTheChanceAndTheirConditions) {
  Definition().mHints = {Taunt(L"full health only", -1, 1)};
  Fayn::Boss& aBoss = StartBoss();
  mGame->mLevelMgr->mBossTauntChance = 0;
  for (int i = 0; i < 50; ++i) aBoss.Update(1);
  EXPECT_TRUE(aBoss.mActiveTaunts.empty());
  // A chance of 0 gave nothing in 50 updates, while 1 must give a taunt on the very next one.
  mGame->mLevelMgr->mBossTauntChance = 1;
  aBoss.Update(1);
  ASSERT_EQ(aBoss.mActiveTaunts.size(), 1u);
  // Emptied so that a taunt found after the hit could only be a new one. The chance is still 1, so
  // the lost health alone keeps the list empty.
  aBoss.mActiveTaunts.clear();
  aBoss.DoHit(nullptr, false);
  for (int i = 0; i < 50; ++i) aBoss.Update(1);
  EXPECT_TRUE(aBoss.mActiveTaunts.empty());
}

TEST_F(BossTauntsTest, TheBubbleFadesOverItsLast20UpdatesAndFlipsAtTheRightEdge) {
  InstallFont(Fayn::FONT_MAIN22_ID);
  Fayn::Boss& aBoss = StartBoss();
  struct Case {
    int mLeft;
    std::vector<int> mAlphas;
  };
  // The alphas fit a drop of 26 for each update below 20 left: 19 gives 255 - 26 = 229, 11 gives
  // 255 - 234 = 21, and 10 would fall below zero, so nothing is drawn.
  const Case kCases[] = {{20, {255}}, {19, {229}}, {11, {21}}, {10, {}}};
  for (const Case& k : kCases) {
    aBoss.mActiveTaunts = {Taunt(L"Ha", -1, -1)};
    aBoss.mActiveTaunts[0].mTimer = 100 - k.mLeft;
    aBoss.DrawWordBubble(&mG);
    EXPECT_EQ(DrawAlphas(), k.mAlphas) << k.mLeft;
  }
  // Near the right edge the mirrored bubble goes left of the boss.
  aBoss.mActiveTaunts = {Taunt(L"Ha", -1, -1)};
  Fayn::Image* aMirror = Fayn::IMAGE_BOSS_WORD_BUBBLE_MIRROR;
  Fayn::Image* aPlain = Fayn::IMAGE_BOSS_WORD_BUBBLE;
  // Without the plain picture only the mirrored one can draw, so an empty recording at x 200 and a
  // filled one at 700 tell which was chosen. The pointer is global and must be put back; the
  // checks between are EXPECTs, which carry on after a failure.
  Fayn::IMAGE_BOSS_WORD_BUBBLE = nullptr;
  aBoss.mX = 200;
  aBoss.DrawWordBubble(&mG);
  EXPECT_TRUE(DrawAlphas().empty());
  aBoss.mX = 700;
  aBoss.DrawWordBubble(&mG);
  EXPECT_FALSE(DrawAlphas().empty());
  Fayn::IMAGE_BOSS_WORD_BUBBLE = aPlain;
  EXPECT_NE(aMirror, nullptr);
}

TEST_F(BossTauntsTest, DeathTextsFadeInOneAfterAnotherAndThePromptFollowsTheLast) {
  Support::FakeFont* aTaunt = InstallFont(Fayn::FONT_BOSS_TAUNT_ID);
  Support::FakeFont* aPrompt = InstallFont(Fayn::FONT_TEXT24_ID);
  Definition().mDeathText = {Fayn::BossText(L"one"), Fayn::BossText(L"two"), Fayn::BossText(L"three")};
  Fayn::Boss& aBoss = StartBoss();
  aBoss.mDeathText[0].mAlpha = 30;
  aBoss.DrawDeathText(&mG, -1);
  EXPECT_EQ(TextsOf(*aTaunt), std::vector<std::wstring>{L"one"});
  EXPECT_TRUE(TextsOf(*aPrompt).empty());

  // Dead and released by the board: each line starts once the one before it reached 200.
  aBoss.mHP = 0;
  aBoss.mDying = false;
  int anUpdates = 0;
  // The limit of 1000 ends the loop if a line never reaches 200.
  while (aBoss.mDeathText[2].mAlpha < 200 && anUpdates < 1000) {
    aBoss.Update(1);
    ++anUpdates;
  }
  // 57 updates take the first from 30 past 200; the next starts in that same update and takes 66 more.
  EXPECT_EQ(anUpdates, 57 + 66 + 66);
  // Drops "one" from the earlier draw; the prompt's font has nothing to drop.
  aTaunt->mDrawn.clear();
  aBoss.DrawDeathText(&mG, -1);
  EXPECT_EQ(TextsOf(*aTaunt), (std::vector<std::wstring>{L"one", L"two", L"three"}));
  EXPECT_EQ(TextsOf(*aPrompt), std::vector<std::wstring>{L"(Click to continue)"});
  aBoss.ShowAllDeathText();
  for (const Fayn::BossText& aLine : aBoss.mDeathText) EXPECT_EQ(aLine.mAlpha, 255);
}

TEST_F(BossTauntsTest, DuringTheIntroOnlyTheFirstStepsRun) {
  Definition().AddTiki(100, 400, 1, 100, 0, 10);
  Fayn::Boss& aBoss = StartBoss();
  // A timer of 1 would run out on the first full update, so finding it still 1 after ten shows
  // that the countdown was skipped.
  aBoss.mImpatientTimer = 1;
  aBoss.mStunTimer = 5;
  mBoard->mGameState = 11;
  const float aTikiX = aBoss.mTikis[0].mX;
  const int aCount = aBoss.mUpdateCount;
  for (int i = 0; i < 10; ++i) aBoss.Update(1);
  EXPECT_EQ(aBoss.mUpdateCount, aCount + 10);
  EXPECT_EQ(aBoss.mIntroCountdown, 300);
  EXPECT_EQ(aBoss.mImpatientTimer, 1);
  EXPECT_EQ(aBoss.mStunTimer, 5);
  EXPECT_EQ(aBoss.mTikis[0].mX, aTikiX);

  // Out of the intro: impatient on the first rolled-out update, and only once.
  mBoard->mGameState = 1;
  aBoss.Update(1);
  EXPECT_TRUE(aBoss.IsImpatient());
  EXPECT_EQ(Fayn::gImpatientTextAlpha, 255);
  EXPECT_EQ(aBoss.mStunTimer, 4);
  aBoss.Update(1);
  // 254 shows that the text fades by one and was not set to 255 again by a second trigger.
  EXPECT_EQ(Fayn::gImpatientTextAlpha, 254);
  Fayn::Boss& aPatient = StartBoss();
  // A timer of -1 means the boss never turns impatient.
  aPatient.mImpatientTimer = -1;
  for (int i = 0; i < 5; ++i) aPatient.Update(1);
  EXPECT_FALSE(aPatient.IsImpatient());
}

TEST_F(BossTauntsTest, ADyingBossExplodesEvery25UpdatesAndMovesToItsDeathPlace) {
  Fayn::Boss& aBoss = StartBoss();
  aBoss.mHP = 0;
  aBoss.mDying = true;
  aBoss.mX = 300;
  aBoss.mY = 200;
  aBoss.MoveToDeathPosition(400, 100);
  // Starting the count at 0 puts the explosions at 25, 50, 75 and 100, four in the 100 updates.
  aBoss.mUpdateCount = 0;
  size_t aMade = 0;
  for (int i = 0; i < 100; ++i) {
    const size_t aBefore = aBoss.mDeathExplosions.size();
    aBoss.Update(1);
    // Counts the updates in which the list grew, not its final size, so an explosion removed in a
    // later update still counts.
    if (aBoss.mDeathExplosions.size() > aBefore) ++aMade;
  }
  EXPECT_EQ(aMade, Fayn::PIEFFECT_NONRESIZE_DEATH_EXPLOSION != nullptr ? 4u : 0u);
  for (int i = 0; i < 150; ++i) aBoss.Update(1);
  EXPECT_FLOAT_EQ(aBoss.mX, 400);
  EXPECT_FLOAT_EQ(aBoss.mY, 100);
  // A speed of zero shows that the boss has stopped at the place and is not just passing through
  // it.
  EXPECT_EQ(aBoss.mDeathVX, 0);
}

}  // namespace
