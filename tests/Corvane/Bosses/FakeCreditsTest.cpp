// The fake credits with the real frog flight on the playfield fixture: the eleven stages at their key
// updates, the one start of the next level, the tikis that breathe, and the layers each stage draws.
#include "BossFixture.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class FakeCreditsTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    StartShooter();
    mFrog = &LevelFrog();
    mFont = InstallFont(Fayn::FONT_BOSS_TAUNT_ID);
    // Each picture a height of its own, so drawn rectangles name them (the playfield clips their widths);
    // the lower plank 100 high.
    struct Art {
      Fayn::ResourceId mId;
      int mHeight;
    };
    for (const Art& anArt :
         {Art{Fayn::IMAGE_BOSS_CREDITS_WOOD_TOP_ID, 300}, Art{Fayn::IMAGE_BOSS_CREDITS_WOOD_BOTTOM_ID, 100},
          Art{Fayn::IMAGE_BOSS_CREDITS_BACKGROUND_ID, 600}, Art{Fayn::IMAGE_BOSS_CREDITS_STONE_BOSS_ID, 250},
          Art{Fayn::IMAGE_BOSS_CREDITS_STONE_BOSS_EYES_ID, 41},
          Art{Fayn::IMAGE_BOSS_CREDITS_TEXT_GAME_ID, 61}, Art{Fayn::IMAGE_BOSS_CREDITS_TEXT_YOU_ID, 62},
          Art{Fayn::IMAGE_BOSS_CREDITS_NAME1_ID, 31}, Art{Fayn::IMAGE_BOSS_CREDITS_TEXT_G_ID, 42},
          Art{Fayn::IMAGE_BOSS_CREDITS_TEXT_IN_ID, 43}, Art{Fayn::IMAGE_BOSS_CREDITS_ROCK1_ID, 27},
          Art{Fayn::IMAGE_BOSS_TIKIFACES_2_ID, 101}}) {
      Fayn::Image* anImage = InstallImage(anArt.mId, 1, 1);
      anImage->mWidth = 300;
      anImage->mHeight = anArt.mHeight;
    }
    mCredits = std::make_unique<Fayn::FakeCredits>();
    mCredits->Init(mFrog);
  }

  // Updates until the stage is theStage (at most theLimit updates); the updates run.
  int UpdateToStage(int theStage, int theLimit = 3000) {
    int aCount = 0;
    while (mCredits->mStage < theStage && aCount < theLimit) {
      mCredits->Update();
      ++aCount;
      // The lower plank never rises above the screen's bottom less its height.
      EXPECT_GE(mCredits->mWoodBottomY, 600 - 100);
    }
    return aCount;
  }
  // The heights of the pictures one frame draws in one piece, in order.
  std::vector<int> DrawnHeights() {
    mScreen.mCalls.clear();
    Fayn::Graphics g(&mScreen);
    mCredits->Draw(&g);
    std::vector<int> aWidths;
    for (const Support::CallRecorder::Call& aCall : mScreen.mCalls)
      if ((aCall.mName == "Blt" || aCall.mName == "BltRotated") && aCall.mArgs[3] > 25)
        aWidths.push_back(int(aCall.mArgs[3]));
    return aWidths;
  }
  // Gives the tikis of theIndexes an empty breath effect, which plays out at once.
  void GiveBreath(const std::vector<int>& theIndexes) {
    for (Fayn::TikiComponent& aTiki : mCredits->mTikis) {
      delete aTiki.mBreath;
      aTiki.mBreath = nullptr;
    }
    for (const int i : theIndexes) mCredits->mTikis[size_t(i)].mBreath = new Fayn::PIEffect();
  }

  Fayn::Gun* mFrog = nullptr;
  Support::FakeFont* mFont = nullptr;
  std::unique_ptr<Fayn::FakeCredits> mCredits;
  Support::RecordingImage mScreen{800, 600};
};

TEST_F(FakeCreditsTest, TheElevenStagesAtTheirKeyUpdates) {
  mBoard->mContinueOnLoad = true;
  EXPECT_EQ(mCredits->mTikis.size(), 16u);
  EXPECT_EQ(mCredits->mStoneBossX, (800 - 300) / 2);
  EXPECT_EQ(mCredits->mWoodTopY, -300);
  EXPECT_FALSE(mCredits->HasClosedScene());
  // The frog leaps out over 80 updates; then the planks close.
  EXPECT_EQ(UpdateToStage(1), 80);
  EXPECT_FALSE(mCredits->IsFullyOpaque());
  UpdateToStage(2);
  EXPECT_EQ(mCredits->mWoodTopY, 0);
  EXPECT_EQ(mCredits->mWoodBottomY, 500);
  EXPECT_EQ(mCredits->mWoodCount, 10);
  EXPECT_TRUE(mCredits->HasClosedScene());
  EXPECT_FLOAT_EQ(mFrog->GetAngle(), 3.14159265f);
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_FAKE_CREDITS_MOUTH_CLOSE_ID), 1);
  // 49 updates of nothing, then the frog drops back in.
  const int aDrop = UpdateToStage(3);
  EXPECT_GE(aDrop, 49 + 80);
  EXPECT_TRUE(mCredits->IsFullyOpaque());
  UpdateToStage(5);
  EXPECT_EQ(mCredits->mWoodTopY, -210);
  EXPECT_EQ(mCredits->mGameTextY, 8);
  EXPECT_EQ(mCredits->mYouTextY, 108);
  EXPECT_EQ(mCredits->mShakeTimer, 20);
  UpdateToStage(7);
  EXPECT_EQ(mCredits->mStoneBossY, 7);
  EXPECT_EQ(mCredits->mShakeTimer, 100);
  EXPECT_EQ(mCredits->mRockBits.size(), 30u);
  EXPECT_TRUE(mCredits->mCreditTexts[0].mFalling);
  EXPECT_FALSE(mCredits->mCreditTexts[1].mFalling);
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_FAKE_CREDITS_IDOL_ID), 1);
  const float aLetterX = mCredits->mLetters[0].mX;
  mCredits->Update();
  EXPECT_NE(mCredits->mLetters[0].mX, aLetterX);  // the letters fly apart
  UpdateToStage(8);
  EXPECT_GT(mCredits->mLetters[7].mY, 600);
  EXPECT_TRUE(mCredits->mCreditTexts[1].mFalling);  // the names tumble in turn
  EXPECT_EQ(UpdateToStage(9), 102);                 // the black over 2.5 an update
  EXPECT_TRUE(mCredits->IsFullyOpaque());
  // The three lines fade in one after another, hold 300 updates and fade out: only then the next level.
  int aLines = 0;
  while (!mCredits->CanStartNextLevel() && aLines < 2000) {
    mCredits->Update();
    ++aLines;
    if (aLines == 100) {
      EXPECT_GT(mCredits->mTexts[0].mAlpha, 128);
      EXPECT_GT(mCredits->mTexts[1].mAlpha, 0);
      EXPECT_EQ(mCredits->mTexts[2].mAlpha, 0);
    }
  }
  EXPECT_GT(aLines, 300 + 170 + 128);
  EXPECT_EQ(mCredits->mStage, 10);
  EXPECT_TRUE(mCredits->mSceneClosed);
  EXPECT_FALSE(mCredits->IsFullyOpaque());
  EXPECT_FALSE(mCredits->CanStartNextLevel());  // once only
  EXPECT_TRUE(mBoard->mContinueOnLoad);
  int aFade = 0;
  while (!mCredits->Done() && aFade < 200) {
    mCredits->Update();
    ++aFade;
    EXPECT_FALSE(mCredits->CanStartNextLevel());
  }
  EXPECT_EQ(aFade, 102);
  EXPECT_FALSE(mBoard->mContinueOnLoad);
}

TEST_F(FakeCreditsTest, OnlyTikisWithBreathBecomeActiveAndNoneNeverHangs) {
  // Without the breath effect no tiki ever breathes, and the update goes on.
  GiveBreath({});
  mCredits->mStage = 9;
  for (int i = 0; i < 300; ++i) mCredits->Update();
  for (const Fayn::TikiComponent& aTiki : mCredits->mTikis) EXPECT_FALSE(aTiki.mActive);

  GiveBreath({0, 5, 13});
  std::map<int, int> aStarts;
  for (int i = 0; i < 2000; ++i) {
    std::vector<bool> aWasActive;
    for (const Fayn::TikiComponent& aTiki : mCredits->mTikis) aWasActive.push_back(aTiki.mActive);
    mCredits->Update();
    for (size_t t = 0; t < mCredits->mTikis.size(); ++t)
      if (mCredits->mTikis[t].mActive && !aWasActive[t]) ++aStarts[int(t)];
    mCredits->mStage = 9;
    mCredits->mTexts.clear();
  }
  EXPECT_EQ(aStarts.size(), 3u);
  for (const auto& [anIndex, aCount] : aStarts) {
    EXPECT_TRUE(anIndex == 0 || anIndex == 5 || anIndex == 13) << anIndex;
    EXPECT_GE(aCount, 1);
  }
  // Every breathing tiki active at once: nothing left to start, and the update returns.
  for (Fayn::TikiComponent& aTiki : mCredits->mTikis)
    if (aTiki.mBreath != nullptr) aTiki.mActive = true;
  mCredits->Update();
}

TEST_F(FakeCreditsTest, TheLayersOfTheStages) {
  mScreen.mForward = false;
  // Stage 3: the background, the first name, both planks; the idol still above the screen.
  UpdateToStage(3);
  EXPECT_EQ(DrawnHeights(), (std::vector<int>{600, 31, 300, 100}));
  EXPECT_TRUE(mScreen.CallsNamed("BltStretched").empty());
  // Stage 7: the letters in place of the headers, the debris, the idol landed with its eyes.
  UpdateToStage(7);
  mCredits->Update();
  std::vector<int> aSeven = DrawnHeights();
  ASSERT_EQ(aSeven.size(), 9u);
  // The upper plank has lifted to -210 and shakes: only its lower part shows.
  EXPECT_EQ(aSeven[2], int(300 - 210 + mCredits->mShakeOffset));
  aSeven.erase(aSeven.begin() + 2);
  EXPECT_EQ(aSeven, (std::vector<int>{600, 31, 100, 42, 43, 27, 250, 41}));
  // Stage 10: the scene has closed: the black, the faint tikis, no idol and no scenery.
  UpdateToStage(9);
  while (!mCredits->CanStartNextLevel()) mCredits->Update();
  mCredits->Update();
  EXPECT_TRUE(DrawnHeights().empty());
  EXPECT_EQ(mScreen.CallsNamed("BltStretched").size(), 1u);  // tiki 2, the one face 2 on the screen
  EXPECT_EQ(mScreen.mCalls.front().mName, "WinFillRect");
}

}  // namespace
