// The tiger's art in its layers: each picture is told by its width (see InstallTigerArt), so a drawn frame
// reads as the list of pictures in the order they were drawn.
#include "BossFixture.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/TigerSkull.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

class TigerDrawingTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    mScreen.mForward = false;
  }

  // The pictures drawn since the last call, by name.
  std::vector<std::string> Drawn() {
    static const std::map<int, std::string> kByWidth = {
        {21, "pawback-left"}, {22, "pawback-right"}, {23, "pawfront-left"}, {24, "pawfront-right"},
        {40, "skull-left"},   {41, "skull-right"},   {42, "glow-left"},     {43, "glow-right"},
        {51, "streaks-down"}, {52, "streaks-up"},    {10, "swipe"},         {110, "head"},
        {111, "hit"}};
    return mScreen.PicturesDrawn(kByWidth);
  }

  // In the fight: a right skull thrown, the left paw holding a fading skull, the right paw mid-swing.
  Fayn::BossTiger& MidFight() {
    Fayn::BossTiger& aTiger = StartTiger();
    aTiger.mFreezeMovement = true;
    aTiger.SetXY(320, 100);
    Fayn::BossBullet& aThrown = aTiger.mBullets.emplace_back();
    aThrown.mId = 1;
    aThrown.mUserInt1 = 2;
    aThrown.mUserInt2 = 2;
    aThrown.mX = 300;
    aThrown.mY = 300;
    Fayn::BossBullet& aHeld = aTiger.mBullets.emplace_back();
    aHeld.mId = 2;
    aHeld.mUserInt1 = 1;
    aHeld.mUserInt2 = 1;
    Fayn::BossBullet& aSwung = aTiger.mBullets.emplace_back();
    aSwung.mId = 3;
    aSwung.mUserInt1 = 1;
    aSwung.mUserInt2 = 2;
    const float kAlphas[] = {255, 100, 255};
    for (size_t i = 0; i < 3; ++i) {
      const int aSide = aTiger.mBullets[i].mUserInt2;
      auto* aSkull = new Fayn::Skull(aSide == 1);
      aSkull->mSide = aSide;
      aSkull->mImage = Fayn::gFiringImages[aSide];
      aSkull->mAlpha = kAlphas[i];
      aSkull->mFlying = i == 0;
      aTiger.mBullets[i].mUserPtr = aSkull;
    }
    aTiger.mLeftPaw.mStage = 2;
    aTiger.mLeftPaw.mBulletId = 2;
    aTiger.mRightPaw.mStage = 4;
    aTiger.mRightPaw.mBulletId = 3;
    aTiger.mRightPaw.mSwipeCel = 2;
    aTiger.mRightPaw.mSwipeAlpha = 200;
    return aTiger;
  }

  Support::RecordingImage mScreen{800, 600};
  Fayn::Graphics mG{&mScreen};
};

TEST_F(TigerDrawingTest, TheTwelveLayersInOrder) {
  const std::vector<std::string> kFight = {
      "glow-right", "pawback-left", "skull-right", "swipe",         "head",
      "skull-left", "glow-left",    "glow-right",  "pawfront-left", "streaks-down mirrored"};
  std::vector<std::string> aHit = kFight;
  aHit[4] = "hit";
  const std::vector<std::string> aNoThrown(kFight.begin() + 1, kFight.end());
  struct Case {
    const char* mName;
    void (*mSet)(Fayn::BossTiger&, Fayn::Board&);
    std::vector<std::string> mLayers;
  };
  const Case kCases[] = {
      {"fight", [](Fayn::BossTiger&, Fayn::Board&) {}, kFight},
      {"hit", [](Fayn::BossTiger& t, Fayn::Board&) { t.mHitEffectPlaying = true; }, aHit},
      {"paused", [](Fayn::BossTiger&, Fayn::Board& b) { b.mPauseCount = 1; }, aNoThrown},
      {"dying", [](Fayn::BossTiger& t, Fayn::Board&) { t.mDying = true; }, aNoThrown},
  };
  for (const Case& c : kCases) {
    Fayn::BossTiger& aTiger = MidFight();
    c.mSet(aTiger, *mBoard);
    aTiger.DrawBossSpecificArt(&mG);
    EXPECT_EQ(Drawn(), c.mLayers) << c.mName;
    mBoard->mPauseCount = 0;
    UsePlainShooter();
  }
}

TEST_F(TigerDrawingTest, PawsInTheirStagesAndTheLeaningHead) {
  Fayn::BossTiger& aTiger = MidFight();
  // No shot and no skull here: the skulls the shots held are freed with them.
  for (Fayn::BossBullet& aShot : aTiger.mBullets) delete static_cast<Fayn::Skull*>(aShot.mUserPtr);
  aTiger.mBullets.clear();
  aTiger.mLeftPaw = Fayn::BossFiringState();
  aTiger.mRightPaw = Fayn::BossFiringState();
  aTiger.DrawBossSpecificArt(&mG);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"pawback-left", "pawback-right", "head", "skull-left",
                                               "skull-right", "pawfront-left", "pawfront-right"}));
  // Just thrown (stage 5): the swipe cel only, then the up streaks; the left swipe mirrored.
  aTiger.mLeftPaw.mStage = 5;
  aTiger.mLeftPaw.mSwipeAlpha = 50;
  aTiger.mLeanDir = -1;
  aTiger.mLeftPaw.mTilt = 0.2f;
  aTiger.DrawBossSpecificArt(&mG);
  bool isHeadLeaning = false;
  for (const auto& c : mScreen.mCalls)
    isHeadLeaning =
        isHeadLeaning || (c.mName == "BltRotated" && c.mArgs[2] == 110 && std::fabs(c.mArgs[8] - 0.2) < 1e-6);
  EXPECT_TRUE(isHeadLeaning);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"swipe mirrored", "pawback-right", "head", "skull-right",
                                               "pawfront-right", "streaks-up"}));
}

// The wall the tiki guards is a row of bamboo rails across its rectangle, as opaque as the wall has risen
// and the tiger is; a wall that has fallen away is not drawn.
TEST_F(TigerDrawingTest, TheWallIsARowOfRailsAcrossItsRectangle) {
  Fayn::BossTiger& aTiger = StartTiger();
  Fayn::Image* aRail = InstallImage(Fayn::IMAGE_GUI_D01_ID, 1, 1);
  aRail->mWidth = 32;
  aRail->mHeight = 24;
  aTiger.mWalls = {Fayn::BossWall{100, 200, 440, 14, 1, 0, 255}};
  struct Case {
    const char* mName;
    int mWallAlpha;
    float mTigerAlpha;
    int mDrawnAlpha;  // 0: nothing drawn
  };
  const Case kCases[] = {{"standing", 255, 255, 255},
                         {"rising", 96, 255, 96},
                         {"tiger fading", 255, 40, 40},
                         {"fallen", 0, 255, 0}};
  for (const Case& c : kCases) {
    aTiger.mWalls[0].mAlpha = c.mWallAlpha;
    aTiger.mAlpha = c.mTigerAlpha;
    mScreen.mCalls.clear();
    aTiger.DrawWalls(&mG);
    int aLeft = 800;
    int aRight = 0;
    for (const auto& aCall : mScreen.mCalls) {
      if (aCall.mName.rfind("Blt", 0) != 0) continue;
      ASSERT_EQ(aCall.mName, "BltStretched") << c.mName;
      EXPECT_EQ(aCall.mArgs[1], 200) << c.mName;
      EXPECT_EQ(aCall.mArgs[3], 14) << c.mName;
      EXPECT_EQ(uint32_t(aCall.mArgs[8]) >> 24, uint32_t(c.mDrawnAlpha)) << c.mName;
      aLeft = std::min(aLeft, int(aCall.mArgs[0]));
      aRight = std::max(aRight, int(aCall.mArgs[0] + aCall.mArgs[2]));
    }
    if (c.mDrawnAlpha == 0) {
      EXPECT_EQ(aRight, 0) << c.mName;
      continue;
    }
    EXPECT_EQ(aLeft, 100) << c.mName;
    EXPECT_EQ(aRight, 540) << c.mName;
  }
  EXPECT_FALSE(mG.GetColorizeImages());
}

}  // namespace
