// The boss intro on the stand-in levels: from the statistics of "jungle10" through the banner into "boss1",
// the load timed on the fake clock, the torch on the final level, a recorded intro replayed with another
// load time, and saves taken during the intro.
#include "Support/CraftedImages.h"
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/ScopedImageOffsets.h"

#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Map/LevelTransition.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

class BossIntroTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    LoadStandinLevels();
    mBossText = InstallSizedImage(Fayn::IMAGE_BOSS_INTRO_BOSS_TEXT_ID, 200, 60);
    InstallSizedImage(Fayn::IMAGE_BOSS_INTRO_BATTLE_TEXT_ID, 300, 60);
    // The advance into the boss level takes this long on the machine's clock (it asks for songs on the way).
    mGame->mOnSong = [this](int) {
      if (!mLoadTimed) mClock.AdvanceMs(uint64_t(mLoadMs));
      mLoadTimed = true;
    };
    StartRun();
  }
  void TearDown() override {
    mGame->ProcessSafeDeleteList();
    PlayfieldTest::TearDown();
  }

  // A fresh adventure board on "jungle10" with the board's globals, ball ids and random numbers started
  // over, in the widget tree and taking clicks.
  void StartRun() {
    if (mBoard != nullptr && mBoard->mParent != nullptr) mGame->mWidgetManager->RemoveWidget(mBoard);
    mLoadTimed = false;
    Fayn::gBoardGlobals.Reset();
    Fayn::Ball::ResetIdGen();
    Fayn::SRand(kSeed);
    NewInitedBoard();
    mBoard->mAdventureMode = true;
    ASSERT_TRUE(mBoard->StartLevel(mGame->mLevelMgr->GetLevelIndex("jungle10") + 1, false, false, false));
    UpdateUntilClicksTaken();
  }

  // Updates (at most theLimit) until theDone holds; how many it took, or -1.
  template <typename F>
  int UpdateUntil(F theDone, int theLimit) {
    for (int i = 1; i <= theLimit; ++i) {
      UpdateBoard();
      if (theDone()) return i;
    }
    return -1;
  }

  // The level is won: the bamboo closes onto its statistics, whose continue button starts the intro.
  void ContinueFromStatistics() {
    mBoard->CueLevelTransition(-1, false);
    ASSERT_GT(UpdateUntil([this] { return mBoard->mStatsContinueButton != nullptr; }, 2000), 0);
    mBoard->ButtonDepress(mBoard->mStatsContinueButton->mId);
    ASSERT_EQ(mBoard->mGameState, 11);
  }

  // The picture has faded in half way: a click brings the banner in.
  void ClickBannerIn() {
    ASSERT_GT(UpdateUntil([this] { return mBoard->mBossIntroColor.GetOutVal() >= 0.5; }, 1000), 0);
    ClickAt(400, 300);
    ASSERT_TRUE(mBoard->mBossIntroActive);
  }

  // Updates until the boss level is current behind the banner; how many it took.
  int UpdateToTheTurn() {
    return UpdateUntil([this] { return mBoard->mLevel->mId == "boss1"; }, 2000);
  }

  static constexpr uint32_t kSeed = 4321;
  int mLoadMs = 200;
  bool mLoadTimed = false;
  Fayn::Image* mBossText = nullptr;
};

TEST_F(BossIntroTest, TheBannerLeadsFromTheTenthLevelIntoTheBossLevelWithItsPictureAndPlaysOn) {
  ContinueFromStatistics();
  EXPECT_EQ(mBoard->mIntroSmoke.size(), 40u);
  EXPECT_TRUE(mBoard->mContinueOnLoad);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_FIGHT), 1);

  // A click before the picture is half in does nothing; at half it starts the banner.
  UpdateBoard(20);
  ASSERT_LT(mBoard->mBossIntroColor.GetOutVal(), 0.5);
  ClickAt(400, 300);
  EXPECT_FALSE(mBoard->mBossIntroActive);
  ClickBannerIn();

  // 20 steps: the backdrop darkens, "BOSS" comes down to the middle line and "BATTLE" up to it. The
  // banner's sound plays on the update that begins at alpha 25.5.
  const float aBossY = mBoard->mBossIntroMotion[2];
  const float aBattleY = mBoard->mBossIntroMotion[3];
  for (int k = 1; k <= 20; ++k) {
    UpdateBoard();
    EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[0], k < 20 ? 12.75f * float(k) : 255.0f) << k;
    EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_BOSS_BATTLE_INTRO), k >= 3 ? 1 : 0) << k;
  }
  EXPECT_FLOAT_EQ(aBossY, -float(mBossText->GetHeight()));
  EXPECT_FLOAT_EQ(aBattleY, 600.0f);
  EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[2] + float(mBossText->GetHeight()), 300.0f);
  EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[3], 300.0f);

  // Once the smoke has cleared the boss level is loaded behind the banner, which turns to go out.
  ASSERT_GT(UpdateToTheTurn(), 0);
  EXPECT_TRUE(mBoard->mIntroSmoke.empty());
  // The tiger's group, which its fight loads, holds its sepia picture.
  EXPECT_NE(static_cast<Fayn::Image*>(mBoard->mLevel->mBossIntroBg), nullptr);
  EXPECT_EQ(mBoard->mGameState, 11);
  EXPECT_EQ(mBoard->mStateCount, 0);
  EXPECT_TRUE(mBoard->mMenuButton->mDisabled);
  EXPECT_TRUE(mBoard->mBossIntroActive);
  EXPECT_EQ(mBoard->mBossIntroStage, -1);
  EXPECT_EQ(mBoard->mBossIntroSteps, 20);
  EXPECT_FALSE(mBoard->mContinueOnLoad);
  EXPECT_TRUE(mBoard->ShouldBlockInput());

  // It leaves the way it came, and play begins on the boss level.
  ASSERT_GT(UpdateUntil([this] { return mBoard->mGameState != 11; }, 400), 0);
  EXPECT_EQ(mBoard->mGameState, 1);
  EXPECT_FALSE(mBoard->mBossIntroActive);
  EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[0], 0.0f);
  EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[2], aBossY);
  EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[3], aBattleY);
  EXPECT_EQ(mBoard->mLevelTransition, nullptr);
  EXPECT_FALSE(mBoard->mMenuButton->mDisabled);
  EXPECT_TRUE(mBoard->mMenuButton->mVisible);
  EXPECT_FALSE(mBoard->ShouldBlockInput());
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_BOSS_BATTLE_INTRO), 1);
}

// The banner stays fully up until 1.5 s after its turn, counted from the turn; a longer load leaves at once.
TEST_F(BossIntroTest, TheLoadTimeOnTheClockDecidesHowLongTheBannerHolds) {
  const struct {
    int mLoadMs;
    int mHold;
  } kRows[] = {{200, 130}, {1000, 50}, {1499, 1}, {1500, 0}, {1600, 0}};
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.mLoadMs);
    StartRun();
    mLoadMs = r.mLoadMs;
    ContinueFromStatistics();
    ClickBannerIn();
    ASSERT_GT(UpdateToTheTurn(), 0);
    if (r.mHold > 0) {
      EXPECT_EQ(mBoard->mBossIntroTimer, r.mHold);
    }
    // A hold of 1 update is none: the banner moves on the next.
    const int aHold = std::max(r.mHold - 1, 0);
    if (aHold > 0) {
      UpdateBoard(aHold);
      EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[0], 255.0f);
    }
    UpdateBoard();
    EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[0], 255.0f - 12.75f) << "the first step out";
    UpdateBoard(18);
    EXPECT_EQ(mBoard->mGameState, 11);
    UpdateBoard();
    EXPECT_EQ(mBoard->mGameState, 1);
  }
}

TEST_F(BossIntroTest, SmokeThatNeverFadesHoldsTheBanner) {
  ContinueFromStatistics();
  // Every puff stays fading in and never reaches its full alpha.
  for (Fayn::LTSmokeParticle* aPuff : mBoard->mIntroSmoke) {
    aPuff->mFadingIn = true;
    aPuff->mAlphaFader.mColor.mAlpha = 100;
    aPuff->mAlphaFader.mAlphaStep = 0;
  }
  ClickBannerIn();
  UpdateBoard(600);
  EXPECT_TRUE(mBoard->mBossIntroActive);
  EXPECT_EQ(mBoard->mBossIntroStage, 1);
  EXPECT_FLOAT_EQ(mBoard->mBossIntroMotion[0], 255.0f);
  EXPECT_EQ(mBoard->mLevel->mId, "jungle10");
  EXPECT_EQ(mBoard->mIntroSmoke.size(), 40u);

  // Once they fade out the level goes on.
  for (Fayn::LTSmokeParticle* aPuff : mBoard->mIntroSmoke) {
    aPuff->mFadingIn = false;
    aPuff->mAlphaFader.mColor.mAlpha = 0;
  }
  EXPECT_EQ(UpdateToTheTurn(), 1);
}

// The picture fades in under everything until the banner turns to go out; the banner is a black backdrop
// at its alpha, the tikis faint behind the two words, and the smoke.
TEST_F(BossIntroTest, TheIntroDrawsThePictureUntilTheBannerLeavesAndTheBannerAtItsAlpha) {
  Support::ScopedImageOffsets anOffsets;
  for (int i = 0; i < 13; ++i) {
    const auto anId = Fayn::ResourceId(Fayn::IMAGE_BOSSES_DEATH_BG_TIKIS_1_ID + i);
    InstallSizedImage(anId, 10, 20);
    anOffsets.Place(anId, 160 + 40 * i, 800);
  }
  Fayn::MemoryImage aPicture;
  aPicture.Create(960, 600);
  mBoard->mLevel->mBossIntroBg = &aPicture;
  mBoard->mBossIntroColor.SetConstant(0.5);
  mBoard->mBossIntroMotion[0] = 127.9f;
  mBoard->mBossIntroMotion[2] = 100.7f;
  mBoard->mBossIntroMotion[3] = 350.2f;
  mBoard->mIntroSmoke.push_back(
      new Fayn::LTSmokeParticle(Fayn::LevelTransition::SpawnSmokeParticle(230, 300, false, false)));
  const struct {
    const char* mName;
    bool mActive;
    int mStage;
    bool mPicture;
  } kRows[] = {{"picture alone", false, 0, true},
               {"banner coming in", true, 1, true},
               {"banner leaving", true, -1, false}};
  using Support::CallRecorder;
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.mName);
    mBoard->mBossIntroActive = r.mActive;
    mBoard->mBossIntroStage = r.mStage;
    Support::RecordingImage aTarget(800, 600);
    Fayn::Graphics g(&aTarget);
    mBoard->DrawBossIntro(&g);
    const auto aBlts = aTarget.CallsNamed("Blt");
    const auto WithColour = [&](uint32_t theColour) {
      std::vector<CallRecorder::Call> aFound;
      for (const CallRecorder::Call& c : aBlts)
        if (c.mArgs[6] == double(theColour)) aFound.push_back(c);
      return aFound;
    };
    // The picture is white at half alpha, from the wide screen's left edge.
    const auto aPictures = WithColour(0x7FFFFFFF);
    ASSERT_EQ(aPictures.size(), r.mPicture ? 1u : 0u);
    const auto aFills = aTarget.CallsNamed("WinFillRect");
    if (!r.mActive) {
      EXPECT_TRUE(aFills.empty());
      EXPECT_EQ(aBlts.size(), 1u);
      continue;
    }
    ASSERT_EQ(aFills.size(), 1u);
    EXPECT_EQ(aFills[0].mArgs[4], double(0x7F000000u)) << "black at the banner's alpha";
    // 127 x 40 / 255 = 19: the tikis at their offsets, halved on the small screen.
    const auto aTikis = WithColour(0x13FFFFFF);
    ASSERT_EQ(aTikis.size(), 13u);
    for (int i = 0; i < 13; ++i) {
      EXPECT_EQ(aTikis[size_t(i)].mArgs[4], 20.0 * i);
      EXPECT_EQ(aTikis[size_t(i)].mArgs[5], 400.0);
    }
    // The words centred, at their truncated heights: "BOSS" 200 wide, "BATTLE" 300.
    std::vector<std::vector<double>> aWords;
    for (const CallRecorder::Call& c : aBlts)
      if (c.mArgs[2] == 200 || c.mArgs[2] == 300) aWords.push_back({c.mArgs[2], c.mArgs[4], c.mArgs[5]});
    EXPECT_EQ(aWords, (std::vector<std::vector<double>>{{200, 300, 100}, {300, 250, 350}}));
  }
  mBoard->mLevel->mBossIntroBg = static_cast<Fayn::MemoryImage*>(nullptr);
}

TEST_F(BossIntroTest, OnTheFinalLevelTheTorchCelAdvancesOnEverySeventhUpdate) {
  InstallImage(Fayn::IMAGE_BOSS_TORCH_ID, 1, 8);
  for (const bool isFinal : {true, false}) {
    SCOPED_TRACE(isFinal);
    Fayn::Level& aLevel = GiveBoardLevel(6, INT_MAX);
    if (isFinal) aLevel.mTorches.resize(4);
    Fayn::gTempTorchFrame = 6;
    std::vector<int> aFrames;
    for (int anUpdate = 1; anUpdate <= 15; ++anUpdate) {
      mBoard->mUpdateCount = anUpdate;
      mBoard->UpdateBossIntro();
      aFrames.push_back(Fayn::gTempTorchFrame);
    }
    // Updates 7 and 14 advance it, the first time round past the last of the 8 cels.
    const std::vector<int> kFinal = {6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 0, 0};
    EXPECT_EQ(aFrames, isFinal ? kFinal : std::vector<int>(15, 6));
  }
}

TEST_F(BossIntroTest, TheSkeletonBossIsAZoneThreeLevelWithABoss) {
  EXPECT_FALSE(mBoard->LevelIsSkeletonBoss()) << "jungle10";
  for (const char* anId : {"boss1", "city1", "boss3"}) {
    ASSERT_TRUE(mBoard->StartLevel(anId, false, false, false, nullptr));
    EXPECT_EQ(mBoard->LevelIsSkeletonBoss(), std::string(anId) == "boss3") << anId;
  }
  delete mBoard->mLevel;
  mBoard->mLevel = nullptr;
  EXPECT_FALSE(mBoard->LevelIsSkeletonBoss()) << "no level";
}

// A boss's sepia picture loads once, by its name; a name that names no file loads nothing, quietly.
TEST_F(BossIntroTest, EnteringTheIntroLoadsTheBossSepiaPictureOnlyWhenItHasOne) {
  ASSERT_TRUE(mBoard->StartLevel("boss1", false, false, false, nullptr));
  Fayn::Boss& aBoss = *mBoard->mLevel->mBoss;
  EXPECT_EQ(aBoss.mIntroImageName, "IMAGE_BOSS_TIGER_");
  mBoard->InitBossIntroState();
  EXPECT_EQ(aBoss.mIntroImage, nullptr);
  EXPECT_TRUE(mGame->mPopups.empty());
  EXPECT_TRUE(mGame->mMessageBoxes.empty()) << mGame->mMessageBoxes.front();

  for (const TestSupport::CraftedImage& aPng : TestSupport::CraftedPngs()) {
    if (aPng.mWidth == 0) continue;
    WriteDataFile("sepia/tiger.png", aPng.mBytes);
    break;
  }
  aBoss.mIntroImageName = "sepia/tiger.png";
  mBoard->InitBossIntroState();
  ASSERT_NE(aBoss.mIntroImage, nullptr);
  const Fayn::DDImage* aLoaded = aBoss.mIntroImage.get();
  mBoard->InitBossIntroState();
  EXPECT_EQ(aBoss.mIntroImage.get(), aLoaded) << "not loaded again";
  EXPECT_EQ(mBoard->mGameState, 11);
  EXPECT_TRUE(mBoard->mMenuButton->mDisabled);
}

// A game saved during the intro resumes in play on the boss level: the intro is not played again.
TEST_F(BossIntroTest, AGameSavedDuringTheIntroResumesInPlayOnTheBossLevel) {
  for (const bool isAfterTurn : {false, true}) {
    SCOPED_TRACE(isAfterTurn ? "banner going out" : "statistics under the picture");
    StartRun();
    ContinueFromStatistics();
    if (isAfterTurn) {
      ClickBannerIn();
      ASSERT_GT(UpdateToTheTurn(), 0);
      UpdateBoard(5);
    }
    ASSERT_EQ(mBoard->mGameState, 11);
    const std::vector<uint8_t> aBytes = SaveBoardToBytes();
    mGame->mWidgetManager->RemoveWidget(mBoard);
    mGame->ProcessSafeDeleteList();
    ASSERT_TRUE(LoadBytesIntoFreshBoard(aBytes));
    EXPECT_EQ(mBoard->mLevel->mId, "boss1");
    EXPECT_EQ(mBoard->mGameState, 1);
    EXPECT_TRUE(mBoard->mLevel->mShowBoss);
    EXPECT_FALSE(mBoard->mBossIntroActive);
    EXPECT_FALSE(mBoard->mMenuButton->mDisabled);
    EXPECT_FALSE(mBoard->ShouldBlockInput());
  }
}

// The load's length is measured on the machine's clock; a demo keeps it, so a replay on a machine that
// loads slower holds the banner as long as the recorded run did.
TEST_F(BossIntroTest, ARecordedIntroReplaysWithItsRecordedLoadTime) {
  TestSupport::ScopedTempFolder aFolder("bossintro");
  const std::string aDemo = (aFolder.Path() / "intro.dmo").string();
  struct Step {
    int mUpdate;
    int mState;
    std::string mLevel;
    float mAlpha;
    bool operator==(const Step&) const = default;
  };
  // Updates until play begins on the boss level, pressing continue on the statistics and clicking the
  // banner in (clicks only while recording: a replay takes them from the demo).
  const auto aRun = [this](bool isRecording) {
    std::vector<Step> aSteps;
    mBoard->CueLevelTransition(-1, false);
    bool isContinued = false;
    bool isClicked = false;
    for (int i = 0;
         i < 3000 && (aSteps.empty() || aSteps.back().mState != 1 || aSteps.back().mLevel != "boss1"); ++i) {
      if (!isContinued && mBoard->mStatsContinueButton != nullptr) {
        mBoard->ButtonDepress(mBoard->mStatsContinueButton->mId);
        isContinued = true;
      }
      if (isRecording && isContinued && !isClicked && mBoard->mBossIntroColor.GetOutVal() >= 0.5) {
        DemoClickAt(400, 300);
        isClicked = true;
      }
      if (!DemoUpdate()) break;
      aSteps.push_back(
          {mGame->mUpdateCount, mBoard->mGameState, mBoard->mLevel->mId, mBoard->mBossIntroMotion[0]});
    }
    return aSteps;
  };

  StartRun();
  StartDemoRecording(aDemo);
  const std::vector<Step> aRecorded = aRun(true);
  ASSERT_TRUE(EndDemoRecording());
  ASSERT_FALSE(aRecorded.empty());
  ASSERT_EQ(aRecorded.back().mState, 1);
  EXPECT_EQ(aRecorded.back().mLevel, "boss1");

  mLoadMs = 1600;
  StartRun();
  ASSERT_EQ(StartDemoPlayback(aDemo), "");
  const std::vector<Step> aReplayed = aRun(false);
  EndDemoPlayback();
  ASSERT_EQ(aReplayed.size(), aRecorded.size());
  for (size_t i = 0; i < aRecorded.size(); ++i)
    ASSERT_TRUE(aReplayed[i] == aRecorded[i]) << "at update " << i;
}

}  // namespace
