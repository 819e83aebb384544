// The final zone's sequences after a boss without death texts dies: the faded transition (state 7), the
// fake credits (8), the stone head's burst (9, entered by a restored game) and the dark frog with the
// volcano boss's essence (10), each starting the next level of the chain once and handing back play; their
// texts drawn over the board.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/RecordingMusic.h"
#include "Support/TestBoss.h"

#include "AELib/Composition.h"
#include "Corvane/Bosses/BossClasses.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FinalBossSequencesTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    LoadFinalZoneLevels();
    NewInitedBoard();
    mMusic = new Support::RecordingMusic();
    mGame->mMusicInterface = mMusic;  // the application deletes it
    mFont = InstallFont(Fayn::FONT_BOSS_TAUNT_ID);
  }

  // The board plays the level of theId at its place in the chain.
  void StartChainLevel(const std::string& theId) {
    StartBoardLevel(theId);
    mBoard->mLevelNum = mBoard->mLevel->mIndex + 1;
    UpdateUntilClicksTaken();
  }
  // The boss of theId dies as the playfield's boss death starts the zone's sequences.
  void KillBossOf(const std::string& theId) {
    StartChainLevel(theId);
    mBoard->mStateCount = 0;
    mBoard->StartFinalBossSequence();
  }
  std::string LevelId() const { return mBoard->mLevel != nullptr ? mBoard->mLevel->mId : std::string(); }
  // Updates until the level changes or theLimit updates have run; the number run.
  int UpdateUntilLevelChanges(int theLimit) {
    const std::string anId = LevelId();
    int aCount = 0;
    while (aCount < theLimit && LevelId() == anId) {
      UpdateBoard();
      ++aCount;
    }
    return aCount;
  }
  std::vector<int> SongsAsked() const {
    std::vector<int> aSongs;
    for (const Support::RecordingMusic::Song& aSong : mMusic->mSongs) aSongs.push_back(aSong.mSong);
    return aSongs;
  }
  void ExpectPlayWithMenuBack() {
    EXPECT_EQ(mBoard->mGameState, 1);
    EXPECT_TRUE(mBoard->mMenuButton->mVisible);
    EXPECT_FALSE(mBoard->mMenuButton->mDisabled);
    EXPECT_EQ(SongsAsked(), std::vector<int>{127});
    EXPECT_TRUE(mMusic->mSongs[0].mLoop && mMusic->mSongs[0].mForce);
  }
  // A burst composition of theLength updates in the board's hands, as a restored game in state 9 has.
  void StartBurst(int theLength) {
    mBoard->SetGameState(9);
    mBoard->mStoneBurstComp = new AELib::Composition();
    mBoard->mStoneBurstComp->SetMaxDuration(theLength);
  }
  void Draw() {
    mFont->mDrawn.clear();
    mTarget.mCalls.clear();
    Fayn::Graphics g(&mTarget);
    if (mBoard->mGameState == 9) mBoard->DrawBoss6StoneHeadBurst(&g);
    if (mBoard->mGameState == 10) mBoard->DrawBoss6DarkFrog(&g);
  }
  std::vector<std::wstring> DrawnTexts() const {
    std::vector<std::wstring> aTexts;
    for (const Support::FakeFont::Drawn& aDrawn : mFont->mDrawn) aTexts.push_back(aDrawn.mText);
    return aTexts;
  }

  Support::RecordingMusic* mMusic = nullptr;
  Support::FakeFont* mFont = nullptr;
  Support::RecordingImage mTarget{800, 600};
};

TEST_F(FinalBossSequencesTest, FadedTransitionSwitchesLevelAtTheBlackAndPlaysWhenFadedIn) {
  KillBossOf("boss6fade");
  EXPECT_EQ(mBoard->mGameState, 7);
  EXPECT_EQ(UpdateUntilLevelChanges(1000), 255);
  EXPECT_EQ(LevelId(), "boss6credits");
  EXPECT_EQ(mBoard->mGameState, 7);
  EXPECT_EQ(mBoard->mStateCount, 255);
  UpdateBoard(254);
  EXPECT_EQ(mBoard->mGameState, 7);
  UpdateBoard();
  EXPECT_EQ(mBoard->mStateCount, 510);
  EXPECT_EQ(mBoard->mGameState, 1);
  EXPECT_EQ(LevelId(), "boss6credits");
}

TEST_F(FinalBossSequencesTest, FakeCreditsStartTheNextLevelOnceWithItsBossWhereTheCreditsShowIt) {
  KillBossOf("boss6credits");
  ASSERT_NE(mBoard->mFakeCredits, nullptr);
  EXPECT_EQ(mBoard->mGameState, 8);
  EXPECT_FALSE(mBoard->mMenuButton->mVisible);
  EXPECT_TRUE(mBoard->mMenuButton->mDisabled);
  mBoard->mRollingSoundOn = true;
  mBoard->mContinueOnLoad = true;

  // The whole joke plays before the idol's lines have faded and the next level starts under it.
  EXPECT_GT(UpdateUntilLevelChanges(5000), 1000);
  ASSERT_EQ(LevelId(), "boss6volcano");
  ASSERT_NE(mBoard->mFakeCredits, nullptr);
  EXPECT_EQ(mBoard->mFakeCredits->mStage, 10);
  EXPECT_EQ(mBoard->mGameState, 8);
  const int aStoneBossX = mBoard->mFakeCredits->mStoneBossX;
  EXPECT_EQ(mBoard->mLevel->mBoss->GetX(), int(mGame->ScreenScaleNum(float(aStoneBossX))) + 60);
  EXPECT_FALSE(mBoard->mMenuButton->mVisible);
  EXPECT_TRUE(mBoard->mContinueOnLoad);
  // The black lifts over the new level, then play comes back.
  int aCount = 0;
  while (mBoard->mFakeCredits != nullptr && aCount++ < 200) UpdateBoard();
  EXPECT_EQ(mBoard->mFakeCredits, nullptr);
  EXPECT_GT(aCount, 90);
  ExpectPlayWithMenuBack();
  EXPECT_FALSE(mBoard->mRollingSoundOn);
  EXPECT_FALSE(mBoard->mContinueOnLoad);
  UpdateBoard(20);
  EXPECT_EQ(LevelId(), "boss6volcano");
}

TEST_F(FinalBossSequencesTest, DarkFrogWaitsOutTheMeltThenStartsTheNextLevelOnceKeepingTheFrog) {
  KillBossOf("boss6volcano");
  mBoard->mContinueOnLoad = true;                // as the volcano's death leaves it
  ASSERT_NE(mBoard->mVolcanoMeltComp, nullptr);  // made by the level start; empty, so over at once
  ASSERT_NE(mBoard->mDarkFrogSequence, nullptr);
  EXPECT_EQ(mBoard->mGameState, 10);
  EXPECT_EQ(mBoard->mDarkFrogTimer, 600);
  const int aFrogX = mBoard->mGun->GetCenterX();
  const int aFrogY = mBoard->mGun->GetCenterY();

  UpdateBoard(599);
  EXPECT_NE(mBoard->mVolcanoMeltComp, nullptr);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_BOSS_DEVIL_ESSENCE_HIT), 0);
  UpdateBoard();
  EXPECT_EQ(mBoard->mVolcanoMeltComp, nullptr);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_BOSS_DEVIL_ESSENCE_HIT), 1);
  EXPECT_EQ(LevelId(), "boss6volcano");

  // The cut-scene walks the frog to the bottom centre; the next level starts under it once its dialogue
  // begins, the frog kept there.
  int n = 0;
  while (LevelId() == "boss6volcano" && n++ < 3000) UpdateBoard();
  EXPECT_EQ(LevelId(), "boss6dark");
  // A save made from now on resumes at the dark frog's level, not the one after it.
  EXPECT_FALSE(mBoard->mContinueOnLoad);
  EXPECT_EQ(mBoard->mGameState, 10);
  ASSERT_NE(mBoard->mDarkFrogSequence, nullptr);
  EXPECT_TRUE(mBoard->mDarkFrogSequence->FadingOut());
  EXPECT_FALSE(aFrogX == 400 && aFrogY == 532) << "the fixture's frog starts elsewhere";
  EXPECT_EQ(mBoard->mGun->GetCenterX(), 400);
  EXPECT_EQ(mBoard->mGun->GetCenterY(), 532);
  EXPECT_EQ(mBoard->mVolcanoMeltComp, nullptr);  // the dark frog's level has none
  while (mBoard->mDarkFrogSequence != nullptr && n++ < 6000) UpdateBoard();
  EXPECT_EQ(mBoard->mDarkFrogSequence, nullptr);
  ExpectPlayWithMenuBack();
  UpdateBoard(20);
  EXPECT_EQ(LevelId(), "boss6dark");
}

TEST_F(FinalBossSequencesTest, EssenceSquashesFromUpdate55For32UpdatesAndSettlesAtExactlyOne) {
  KillBossOf("boss6volcano");
  UpdateBoard(55);  // the melt composition's count reaches 55 on the 55th update
  EXPECT_EQ(mBoard->mDarkFrogCounter, 0);
  EXPECT_EQ(mBoard->mDarkFrogScaleX, 0.74f);
  UpdateBoard(20);
  EXPECT_EQ(mBoard->mDarkFrogCounter, 20);
  EXPECT_NEAR(mBoard->mDarkFrogScaleX, 2.64f, 1e-5);
  EXPECT_NEAR(mBoard->mDarkFrogScaleY, 0.28f, 1e-5);
  UpdateBoard(12);
  EXPECT_EQ(mBoard->mDarkFrogCounter, 32);
  EXPECT_NEAR(mBoard->mDarkFrogScaleX, 1.0f, 1e-5);
  EXPECT_NEAR(mBoard->mDarkFrogScaleY, 1.0f, 1e-5);
  for (int i = 0; i < 3; ++i) {
    UpdateBoard();
    EXPECT_EQ(mBoard->mDarkFrogScaleX, 1.0f);
    EXPECT_EQ(mBoard->mDarkFrogScaleY, 1.0f);
  }
}

TEST_F(FinalBossSequencesTest, EssenceRisesBesideTheBossAndFliesToTheFrogInTheLast50Updates) {
  StartChainLevel("boss6volcano");
  mBoard->mVolcanoMeltComp->mWidth = 400;
  mBoard->mVolcanoMeltComp->mHeight = 300;
  const Fayn::GameApp& a = *mGame;
  const float aStartX = float(a.ScaleNum(340) - a.DownScaleNum(400) / 2 + a.DownScaleNum(315));
  const float aStartY = float(a.ScaleNum(160) - a.DownScaleNum(300) / 2 + a.DownScaleNum(305));
  const float aFrogX = float(a.ScaleNum(mBoard->mGun->GetCenterX()));
  const float aFrogY = float(a.ScaleNum(mBoard->mGun->GetCenterY()));
  // A second death on the same board starts from the same place (the place is set, not added to).
  for (int aDeath = 0; aDeath < 2; ++aDeath) {
    mBoard->mStateCount = 0;
    mBoard->StartFinalBossSequence();
    EXPECT_EQ(mBoard->mDarkFrogMove[0], aStartX);
    EXPECT_EQ(mBoard->mDarkFrogMove[1], aStartY);
    EXPECT_FLOAT_EQ(mBoard->mDarkFrogMove[2], (aFrogX - aStartX) / 50);
    EXPECT_FLOAT_EQ(mBoard->mDarkFrogMove[3], (aFrogY - aStartY) / 50);
  }
  UpdateBoard(550);
  EXPECT_EQ(mBoard->mDarkFrogMove[0], aStartX);
  EXPECT_EQ(mBoard->mDarkFrogMove[1], aStartY);
  UpdateBoard();
  EXPECT_FLOAT_EQ(mBoard->mDarkFrogMove[0], aStartX + mBoard->mDarkFrogMove[2]);
  UpdateBoard(49);
  EXPECT_NEAR(mBoard->mDarkFrogMove[0], aFrogX, 1e-3);
  EXPECT_NEAR(mBoard->mDarkFrogMove[1], aFrogY, 1e-3);
  EXPECT_EQ(mBoard->mVolcanoMeltComp, nullptr);
}

TEST_F(FinalBossSequencesTest, StoneHeadBurstShowsTheSecondLineAt400AndEndsWhenALineHasFadedOut) {
  for (const bool isStoneHead : {true, false}) {
    SCOPED_TRACE(isStoneHead ? "stone head" : "another boss");
    NewInitedBoard();
    StartChainLevel("boss6fade");
    if (!isStoneHead) Support::TestBoss::Replace(mBoard->mLevel);
    StartBurst(40);  // long enough to pass the rocks' update 35
    // The stone head first shakes and swells fully; another boss does not hold the burst back.
    int aSwellUpdates = 0;
    if (isStoneHead) {
      Fayn::BossStoneHead aProbe;
      while (!aProbe.UpdateDeathSequence()) ++aSwellUpdates;
    }

    EXPECT_EQ(UpdateUntilLevelChanges(1000), 40 + aSwellUpdates);
    EXPECT_EQ(LevelId(), "boss6credits");
    EXPECT_EQ(mBoard->mStoneBurstComp, nullptr);
    EXPECT_EQ(mBoard->mGameState, 9);
    EXPECT_EQ(mBoard->mStateCount, 0);
    EXPECT_EQ(mBoard->mShakeTime, 100);
    ASSERT_EQ(mBoard->mStoneBurstTexts.size(), 2u);
    const Fayn::SimpleFadeText& aFirst = mBoard->mStoneBurstTexts.front();
    const Fayn::SimpleFadeText& aSecond = mBoard->mStoneBurstTexts.back();
    EXPECT_EQ(aFirst.mText, L"SO YOU HAVE UNCOVERED MY TRUE FORM.");
    EXPECT_EQ(aSecond.mText, L"TREMBLE, MORTAL, AND NOW BURN!");
    EXPECT_EQ(aFirst.mAlpha, 255.0f);
    EXPECT_TRUE(aFirst.mFadingIn && aSecond.mFadingIn);

    UpdateBoard(399);
    EXPECT_EQ(aSecond.mAlpha, 0.0f);
    UpdateBoard();
    EXPECT_EQ(aSecond.mAlpha, 255.0f);
    EXPECT_EQ(mBoard->mShakeTime, 100);
    UpdateBoard(400);
    EXPECT_EQ(mBoard->mStateCount, 800);
    EXPECT_FALSE(aFirst.mFadingIn || aSecond.mFadingIn);
    EXPECT_EQ(aFirst.mAlpha, 255.0f);
    // Down by 2 an update from 801: 255 - 2 x 128 is the first at or below 0.
    UpdateBoard(127);
    EXPECT_EQ(mBoard->mGameState, 9);
    EXPECT_EQ(aFirst.mAlpha, 1.0f);
    UpdateBoard();
    EXPECT_EQ(mBoard->mGameState, 1);
    EXPECT_EQ(LevelId(), "boss6credits");
  }
}

TEST_F(FinalBossSequencesTest, StoneHeadWaitsForItsFullStretchBeforeTheBurstIsDrawn) {
  StartChainLevel("boss6fade");
  StartBurst(100);
  auto* aHead = dynamic_cast<Fayn::BossStoneHead*>(mBoard->mLevel->mBoss);
  ASSERT_NE(aHead, nullptr);
  mBoard->mLevel->mShowBoss = false;  // only the burst draws
  // The real swell: 300 updates of shaking, then about 25 of swelling, before the burst moves on.
  int aSwell = 0;
  while (aHead->mStretch < Fayn::MAX_STONE_HEAD_STRETCH && aSwell < 1000) {
    Draw();
    EXPECT_TRUE(mTarget.CallsNamed("PushState").empty());
    EXPECT_EQ(mBoard->mStoneBurstComp->GetUpdateCount(), 0);
    UpdateBoard();
    ++aSwell;
  }
  EXPECT_NEAR(aSwell, 325, 1);
  EXPECT_EQ(aHead->mStretch, Fayn::MAX_STONE_HEAD_STRETCH);
  EXPECT_EQ(mBoard->mStoneBurstComp->GetUpdateCount(), 1);
  Draw();
  EXPECT_EQ(mTarget.CallsNamed("PushState").size(), 1u);
}

TEST_F(FinalBossSequencesTest, BurstDriftsTowardsTheNextBossOrTheCurrentOneWithoutANextLevel) {
  struct Case {
    const char* mLevel;
    int mTargetY;  // the boss y the burst drifts to
  };
  const Case kCases[] = {{"boss6fade", 140}, {"boss6last", 200}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mLevel);
    StartChainLevel(c.mLevel);
    StartBurst(156);
    mBoard->Resize(0, 0, 800, 600);
    Fayn::Boss* aBoss = mBoard->mLevel->mBoss;
    const int bx = aBoss->GetX();
    const int by = aBoss->GetY();
    const Fayn::GameApp& a = *mGame;
    mBoard->mStoneBurstComp->mUpdateCount = 56;
    EXPECT_EQ(mBoard->GetStoneBurstPos(), Fayn::TPoint<int>(a.ScaleNum(bx) - 400 + a.ScaleNum(110),
                                                            a.ScaleNum(by) - 300 + a.ScaleNum(110)));
    mBoard->mStoneBurstComp->mUpdateCount = 156;
    EXPECT_EQ(mBoard->GetStoneBurstPos(), Fayn::TPoint<int>(a.ScaleNum(110) - a.ScaleNum(45),
                                                            a.ScaleNum(c.mTargetY) - 300 + a.ScaleNum(105)));
    delete mBoard->mStoneBurstComp;
    mBoard->mStoneBurstComp = nullptr;
  }
}

TEST_F(FinalBossSequencesTest, BurstLinesAreWrittenOnTheirBandsWhileTheyShow) {
  StartChainLevel("boss6fade");
  mBoard->Resize(0, 0, 800, 600);
  mBoard->SetGameState(9);
  mBoard->mStoneBurstTexts.emplace_back(L"SO YOU HAVE UNCOVERED MY TRUE FORM.");
  mBoard->mStoneBurstTexts.emplace_back(L"TREMBLE, MORTAL, AND NOW BURN!");
  mBoard->mStoneBurstTexts.front().mAlpha = 255.0f;
  mTarget.mForward = false;
  Draw();
  ASSERT_EQ(DrawnTexts(), std::vector<std::wstring>{L"SO YOU HAVE UNCOVERED MY TRUE FORM."});
  const Support::FakeFont::Drawn& aLine = mFont->mDrawn[0];
  const Fayn::GameApp& a = *mGame;
  EXPECT_EQ(aLine.mX, (800 - 35 * 10) / 2);
  EXPECT_EQ(aLine.mY, a.ScaleNum(250) + a.ScaleNum(3) + 15);
  EXPECT_EQ(aLine.mColor, Fayn::Color(0, 0, 0, 255));
  const std::vector<Support::CallRecorder::Call> aBands = mTarget.CallsNamed("WinFillRect");
  ASSERT_EQ(aBands.size(), 1u);
  EXPECT_EQ(aBands[0].mArgs[1], double(a.ScaleNum(250)));
  EXPECT_EQ(aBands[0].mArgs[4], Support::CallRecorder::Packed(Fayn::Color(0, 0, 0, 170)));

  mBoard->mStoneBurstTexts.back().mAlpha = 90.0f;
  Draw();
  ASSERT_EQ(DrawnTexts().size(), 2u);
  EXPECT_EQ(mFont->mDrawn[1].mY, a.ScaleNum(250) + 20 + a.ScaleNum(6) + a.ScaleNum(3) + 15);
  EXPECT_EQ(mFont->mDrawn[1].mColor, Fayn::Color(0, 0, 0, 90));
}

TEST_F(FinalBossSequencesTest, AfterTheMeltTheBossTauntsFadingWithTheTimerInEachAdventure) {
  struct Case {
    bool mHeroic;
    std::vector<std::wstring> mLines;
  };
  const Case kCases[] = {
      {false,
       {L"Well, that didn't go quite like I planned.", L"But I'm a bad loser. And I have one more trick.",
        L""}},
      {true, {L"Just one more stage!", L"Let's watch some special effects!", L"Wheeeeeeee!"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mHeroic ? "heroic" : "normal");
    KillBossOf("boss6volcano");
    mBoard->Resize(0, 0, 800, 600);
    mBoard->mHardMode = c.mHeroic;
    UpdateBoard(500);  // the melt is long over; 100 updates of the taunt are left
    Draw();
    ASSERT_EQ(DrawnTexts().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const Support::FakeFont::Drawn& aLine = mFont->mDrawn[i];
      EXPECT_EQ(aLine.mText, c.mLines[i]);
      EXPECT_EQ(aLine.mX, (800 - int(c.mLines[i].size()) * 10) / 2);
      EXPECT_EQ(aLine.mY, mGame->DownScaleNum(550) + int(i) * 20);
      EXPECT_EQ(aLine.mColor, Fayn::Color(0, 0, 0, 100));
    }
    UpdateBoard(100);
    Draw();
    EXPECT_TRUE(DrawnTexts().empty());
  }
}

TEST_F(FinalBossSequencesTest, MeltLendsTheEssenceAndItsExplosionsAndGivesThemBackWhenMadeAgain) {
  ASSERT_TRUE(mGame->Is3DAccelerated());  // the shell always is so far: the full effects
  Fayn::PIEffect* anEssence = FillEffectPool("BOSSESSENCE", 1)[0];
  Fayn::PIEffect* aTop = FillEffectPool("ESSENCEEXPLTOP", 1)[0];
  Fayn::PIEffect* aBottom = FillEffectPool("ESSENCEEXPLBOTTOM", 1)[0];
  for (int aTime = 0; aTime < 2; ++aTime) {
    SCOPED_TRACE(aTime);
    EXPECT_FALSE(mBoard->MakeBoss6VolcanoMeltComp());  // no such composition in the test's data
    ASSERT_NE(mBoard->mVolcanoMeltComp, nullptr);
    EXPECT_TRUE(mBoard->mVolcanoMeltComp->Done());
    EXPECT_EQ(mBoard->mVolcanoFX[0], anEssence);
    EXPECT_TRUE(anEssence->mEmitAfterTimeline);
    EXPECT_EQ(mBoard->mVolcanoFX[1], aBottom);
    EXPECT_EQ(mBoard->mVolcanoFX[2], aTop);
  }
}

TEST_F(FinalBossSequencesTest, FrogFollowsTheDarkFrogsFadeOnlyWhileItFadesToTheLevel) {
  EXPECT_EQ(mBoard->GetDarkFrogLevelFadeInAlpha(), -1);
  mBoard->mDarkFrogSequence = new Fayn::DarkFrogSequence();
  Fayn::DarkFrogSequence& aSequence = *mBoard->mDarkFrogSequence;
  aSequence.Init();
  // Not while the black fades in and holds, nor through the dialogue.
  int n = 0;
  while (!aSequence.FadingToLevel() && n++ < 5000) {
    ASSERT_EQ(mBoard->GetDarkFrogLevelFadeInAlpha(), -1) << n;
    aSequence.Update();
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mBoard->GetDarkFrogLevelFadeInAlpha(), int(aSequence.GetBGAlpha()));
    aSequence.Update();
  }
  EXPECT_LT(mBoard->GetDarkFrogLevelFadeInAlpha(), 255);
}

}  // namespace
