// The treasure: when a fruit shows up at one of the level's spots and when it goes, what a hit scores and
// says, its bob and flash, its laser test and its drawing.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"

#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "FaynAppFramework/Drawing/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class BoardTreasureTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    InstallFont(Fayn::FONT_BONUS_TEXT_ID);
    mFruit = InstallImage(Fayn::IMAGE_FRUIT_PINEAPPLE_ID, 2, 3);
    NewTreasureLevel();
  }

  // A fresh board on the second level of zone 1 with one curve whose chain has passed half of it, one
  // spot usable from 30 percent and one never, a treasure roll that always succeeds, and the fruit.
  void NewTreasureLevel() {
    NewBoard();
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mApp = mGame;
    aLevel.mZone = 1;
    aLevel.mNumInZone = 2;
    aLevel.mTreasureFreq = 1;
    Fayn::TreasurePoint aSpot;
    aSpot.mX = 200;
    aSpot.mY = 150;
    aSpot.mDist[0] = 30;
    aLevel.mTreasurePoints = {aSpot, Fayn::TreasurePoint{440, 330, {}}};
    Fayn::CurveMgr& aCurve = AddCurveOnPoints(ScreenPath(1000));
    PlaceChain(aCurve, 480, 5, 32);
    mGame->GetLevelMgr()->mChallengeTFreq = 1;
    mBoard->mTreasureImage = mFruit;
    mBoard->mStateCount = 2;
    // The sound player's clock moves past the gap it keeps between two plays of a sample.
    for (int i = 0; i < 10; ++i) mGame->mSoundPlayer->Update();
  }

  // One update of the treasure as the playing update runs it.
  void Step() {
    ++mBoard->mStateCount;
    ++mBoard->mUpdateCount;
    mGame->mSoundPlayer->Update();
    mBoard->UpdateTreasure();
    mBoard->UpdateTreasureAnim();
  }

  Fayn::Image* mFruit = nullptr;
};

TEST_F(BoardTreasureTest, ShowsUpOnlyWhereAndWhenAllowed) {
  struct Case {
    const char* mName;
    int mNumInZone;
    bool mGauntlet;
    bool mIronFrog;
    bool mBarFull;
    bool mFruit;
    int mStateCount;
    bool mShown;
  };
  const Case kCases[] = {
      {"second level", 2, false, false, false, true, 2, true},
      {"first level of the adventure", 1, false, false, false, true, 2, false},
      {"first level in a challenge", 1, true, false, false, true, 2, true},
      {"first level as iron frog", 1, false, true, false, true, 2, true},
      {"bar full", 2, false, false, true, true, 2, false},
      {"bar full in a challenge", 2, true, false, true, true, 2, true},
      {"no fruit image", 2, false, false, false, false, 2, false},
      {"not past the wait", 2, false, false, false, true, 1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    NewTreasureLevel();
    mBoard->mLevel->mNumInZone = c.mNumInZone;
    mBoard->mGauntletMode = c.mGauntlet;
    mBoard->mLevel->mIronFrog = c.mIronFrog;
    mBoard->mBarTargetScore = 1000;
    mBoard->mScore = c.mBarFull ? 1000 : 999;
    if (!c.mFruit) mBoard->mTreasureImage = nullptr;
    mBoard->mStateCount = c.mStateCount;
    const int aPlays = mSounds->PlaysOf(Fayn::SOUND_TIKI_APPEAR_ID);
    mBoard->UpdateTreasure();
    EXPECT_EQ(mBoard->mTreasurePoint != nullptr, c.mShown);
    EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_TIKI_APPEAR_ID) - aPlays, c.mShown ? 1 : 0);
    if (!c.mShown) continue;
    // Only the spot the chain has reached is taken; the treasure starts fresh.
    EXPECT_EQ(mBoard->mTreasurePointIdx, 0);
    EXPECT_EQ(mBoard->mNextTreasureCount, c.mStateCount + 1000);
    EXPECT_EQ(mBoard->mTreasureSize, 12);
    EXPECT_EQ(mBoard->mTreasureFrame, 0);
    EXPECT_FALSE(mBoard->mTreasureHit);
    EXPECT_EQ(mBoard->mTreasureWobbleSpeed, 0.25f);
    EXPECT_EQ(mBoard->mTreasureWobbleAccel, -0.01f);
    EXPECT_EQ(mBoard->mTreasureDist1, FLT_MAX);
  }
  mBoard->mGauntletMode = false;
}

TEST_F(BoardTreasureTest, StaysAThousandUpdatesThenTheNextWaitsTheFrequency) {
  mBoard->mLevel->mTreasureFreq = 5;
  mBoard->mStateCount = 6;
  mBoard->UpdateTreasure();
  ASSERT_NE(mBoard->mTreasurePoint, nullptr);
  // A full bar does not take away the one shown.
  mBoard->mBarTargetScore = 0;
  for (int i = 0; i < 999; ++i) Step();
  EXPECT_NE(mBoard->mTreasurePoint, nullptr);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_FRUITDISAPPEARS_ID), 0);
  Step();
  EXPECT_EQ(mBoard->mTreasurePoint, nullptr);
  EXPECT_EQ(mBoard->mTreasurePointIdx, 0);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_FRUITDISAPPEARS_ID), 1);
  // The next one may come once the frequency has passed since it went, by a roll of 1 in the frequency.
  mBoard->mBarTargetScore = INT32_MAX;
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(mBoard->mTreasurePoint, nullptr);
  for (int i = 0; i < 200 && mBoard->mTreasurePoint == nullptr; ++i) Step();
  EXPECT_NE(mBoard->mTreasurePoint, nullptr);
}

TEST_F(BoardTreasureTest, AHitScoresASixthOfTheBarSpanWithAFloor) {
  mGame->mProfileMgr = new Fayn::ProfileMgr();
  mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
  mGame->mTavrinLoc.SetString(13, L"AGAIN +%d", true);
  mGame->mTavrinLoc.SetString(14, L"FIRST +%d", true);
  mGame->mTavrinLoc.SetString(15, L"FRUIT +%d", true);
  struct Case {
    int mBegin;
    int mTarget;
    bool mEndless;
    bool mGauntlet;
    int mMultiplier;
    int mPoints;
    const wchar_t* mText;
  };
  const Case kCases[] = {
      {1000, 3400, false, false, 1, 500, L"FRUIT +500"},  // 400 is raised to the floor
      {0, 6000, false, false, 1, 1000, L"FRUIT +1000"},
      {500, 6499, false, false, 1, 900, L"FRUIT +900"},  // whole hundreds, rounded down
      {0, 1200, true, false, 1, 200, L"FRUIT +200"},     // an endless level's floor
      {0, 60000, true, false, 1, 10000, L"FRUIT +10000"},
      {0, 60000, false, true, 1, 500, L"FIRST +500"},  // every challenge fruit gives 500
      {0, 60000, false, true, 2, 500, L"AGAIN +500"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mPoints);
    NewTreasureLevel();
    mBoard->mLevelBeginScore = c.mBegin;
    mBoard->mBarTargetScore = c.mTarget;
    mBoard->mScore = c.mBegin;
    mBoard->mEndless = c.mEndless;
    mBoard->mGauntletMode = c.mGauntlet;
    mBoard->mTreasureMultiplier = c.mMultiplier;
    Fayn::BetaStats& aStats = c.mGauntlet ? mGame->mProfile->mChallengeStats : mGame->mProfile->mAdvStats;
    const int aFruits = aStats.mFruitsCollected;
    const int aFruitPoints = aStats.mFruitPoints;
    const int aHits = mSounds->PlaysOf(Fayn::SOUND_TIKI_HIT_ID);
    mBoard->mLevel->ForceTreasure(0);
    mBoard->DoHitTreasure();
    EXPECT_TRUE(mBoard->mTreasureHit);
    EXPECT_EQ(mBoard->mLevelStats.mNumCoins, 1);
    EXPECT_EQ(mBoard->mScore - c.mBegin, c.mPoints);
    // (A challenge's score may add texts of its own after it.)
    ASSERT_FALSE(mBoard->mBonusTexts.empty());
    const Fayn::BonusTextElement& aText = mBoard->mBonusTexts.front();
    EXPECT_EQ(aText.mText->GetString(), c.mText);
    EXPECT_EQ(aText.mGivenX, 200);
    EXPECT_EQ(aText.mGivenY, 150);
    EXPECT_EQ(aText.mGivenScale, 1.5f);
    EXPECT_EQ(aStats.mFruitsCollected - aFruits, 1);
    EXPECT_EQ(aStats.mFruitPoints - aFruitPoints, c.mPoints);
    EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_TIKI_HIT_ID) - aHits, 1);
    // A challenge counts its fruit, and its statistics keep the best count.
    EXPECT_EQ(mBoard->mTreasureMultiplier, c.mGauntlet ? c.mMultiplier + 1 : c.mMultiplier);
    if (c.mGauntlet) {
      EXPECT_EQ(aStats.mBestFruitMultiplier, c.mMultiplier + 1);
    }
  }
  mBoard->mGauntletMode = false;
}

TEST_F(BoardTreasureTest, AHitFlashesOnceWhileTheGlowFadesAndTheBurstEndsTheTreasure) {
  mBoard->UpdateTreasure();
  ASSERT_NE(mBoard->mTreasurePoint, nullptr);
  for (int i = 0; i < 30; ++i) Step();
  mBoard->DoHitTreasure();
  std::vector<int> aFrames;
  std::vector<int> anAlphas;
  for (int i = 0; i < 60; ++i) {
    Step();
    aFrames.push_back(mBoard->mTreasureFrame);
    anAlphas.push_back(mBoard->mTreasureAlpha);
  }
  // The burst reports done at once here: the treasure is gone after the first update.
  EXPECT_EQ(mBoard->mTreasurePoint, nullptr);
  EXPECT_EQ(mBoard->mTreasurePointIdx, 0);
  const auto aPeak = std::max_element(aFrames.begin(), aFrames.end());
  EXPECT_EQ(*aPeak, 255);
  EXPECT_EQ(std::count(aFrames.begin(), aFrames.end(), 255), 1);
  EXPECT_TRUE(std::is_sorted(aFrames.begin(), aPeak + 1));
  EXPECT_TRUE(std::is_sorted(aPeak, aFrames.end(), std::greater<>()));
  EXPECT_EQ(aFrames.back(), 0);
  EXPECT_EQ(mBoard->mTreasureSize, 0);
  EXPECT_EQ(anAlphas[0], 247);
  EXPECT_EQ(anAlphas.back(), 0);
}

TEST_F(BoardTreasureTest, BobsAboutThreePixelsWithoutDriftAndFlashesFasterAtTheEnd) {
  mBoard->UpdateTreasure();
  ASSERT_NE(mBoard->mTreasurePoint, nullptr);
  const int aShown = mBoard->mStateCount;
  std::vector<float> anOffsets;
  int aCelChanges = 0;
  for (int i = 0; i < 700; ++i) {
    const int aCel = mBoard->mTreasureCel;
    Step();
    aCelChanges += mBoard->mTreasureCel != aCel;
    anOffsets.push_back(mBoard->mTreasureWobble);
    EXPECT_LE(std::abs(mBoard->mTreasureWobbleSpeed), 0.26f);
    EXPECT_GE(mBoard->mTreasureFrame, 0);
    EXPECT_LE(mBoard->mTreasureFrame, 255);
  }
  // Each turn at an end puts the offset back on the mark of the first turn there: the swings of the last
  // two seconds reach just as far as those of the first.
  const auto [aFirstLow, aFirstHigh] = std::minmax_element(anOffsets.begin() + 100, anOffsets.begin() + 300);
  const auto [aLastLow, aLastHigh] = std::minmax_element(anOffsets.end() - 200, anOffsets.end());
  EXPECT_NEAR(*aFirstHigh, *aLastHigh, 0.05f);
  EXPECT_NEAR(*aFirstLow, *aLastLow, 0.05f);
  EXPECT_GT(*aFirstHigh, 2.5f);
  EXPECT_LT(*aFirstHigh, 4.0f);
  EXPECT_LT(*aFirstLow, -2.5f);
  EXPECT_GT(*aFirstLow, -4.0f);
  // The cel steps every third update through the six cels.
  EXPECT_NEAR(aCelChanges, 700 / 3, 1);
  EXPECT_LT(mBoard->mTreasureCel, 6);
  // The flash steps 12 a time until the last 200 updates, then 48.
  EXPECT_EQ(std::abs(mBoard->mTreasureSize), 12);
  while (mBoard->mStateCount < aShown + 800) Step();
  EXPECT_EQ(std::abs(mBoard->mTreasureSize), 48);
}

TEST_F(BoardTreasureTest, WithoutAFruitImageTheTreasureGoes) {
  mBoard->mLevel->ForceTreasure(0);
  mBoard->mTreasureImage = nullptr;
  Step();
  EXPECT_EQ(mBoard->mTreasurePoint, nullptr);
  Support::RecordingImage aTarget(800, 600);
  Fayn::Graphics g(&aTarget);
  mBoard->mLevel->ForceTreasure(0);
  mBoard->DrawTreasure(&g);
  EXPECT_TRUE(aTarget.mCalls.empty());
}

TEST_F(BoardTreasureTest, ExtremeValuesFromASavedGameStayInRange) {
  for (const bool isHit : {false, true}) {
    SCOPED_TRACE(isHit);
    mBoard->mLevel->ForceTreasure(0);
    mBoard->mTreasureHit = isHit;
    mBoard->mTreasureCel = INT32_MAX;
    mBoard->mTreasureFrame = INT32_MAX;
    mBoard->mTreasureSize = INT32_MAX;
    mBoard->mTreasureAlpha = INT32_MIN;
    mBoard->mUpdateCount = 2;
    // The next update is the one at which the flash speeds up.
    mBoard->mNextTreasureCount = mBoard->mStateCount + 201;
    Step();
    EXPECT_EQ(mBoard->mTreasureCel, 1);
    EXPECT_GE(mBoard->mTreasureFrame, 0);
    EXPECT_LE(mBoard->mTreasureFrame, 255);
    if (isHit) {
      EXPECT_EQ(mBoard->mTreasureAlpha, 0);
    }
  }
}

TEST_F(BoardTreasureTest, ALaserRayFromInsideTheFruitMissesIt) {
  mBoard->mLevel->ForceTreasure(0);
  // The fruit's centre is at (200 + 2, 150 + 2), half a 4 x 4 cel in; its circle's radius is 20.
  for (const auto& [x, y] :
       {std::pair{202.0f, 152.0f}, std::pair{215.0f, 152.0f}, std::pair{202.0f, 165.0f}}) {
    float t = 1000;
    EXPECT_FALSE(mBoard->LazerHitTreasure(Fayn::FaynVector3(x, y, 0), Fayn::FaynVector3(1, 0, 0), t))
        << x << y;
    EXPECT_EQ(t, 1000);
  }
  float t = 1000;
  EXPECT_TRUE(mBoard->LazerHitTreasure(Fayn::FaynVector3(202, 100, 0), Fayn::FaynVector3(0, 1, 0), t));
  EXPECT_NEAR(t, 32, 0.01f);
}

TEST_F(BoardTreasureTest, DrawsTheCelPoppingInThenItsGlowAndAfterAHitOnlyTheGlow) {
  using Call = Support::CallRecorder::Call;
  Fayn::Image* aGlow = InstallImage(Fayn::IMAGE_FRUIT_GENERIC_GLOW_ID, 1, 1);
  aGlow->mWidth = aGlow->mHeight = 16;
  mBoard->mTreasureGlowImage = InstallImage(Fayn::IMAGE_FRUIT_PINEAPPLE_GLOW_ID, 2, 3);
  mBoard->mLevel->ForceTreasure(0);
  mBoard->mTreasureCel = 4;  // column 1, row 1 of the 4 x 4 cels
  mBoard->mTreasureWobble = 2.0f;
  mBoard->mTreasureTime = 0.5f;
  mBoard->mTreasureFrame = 100;
  mBoard->mTreasureBounce.SetPct(1.0f, false);
  Support::RecordingImage aTarget(800, 600);
  Fayn::Graphics g(&aTarget);
  auto aDraw = [&] {
    aTarget.mCalls.clear();
    mBoard->DrawTreasure(&g);
    return aTarget.mCalls;
  };

  // Popping in: no glow yet; the cel at full size, then its flash in white at the flash's alpha.
  const Call aCel{"BltStretched", {200, 152, 4, 4, 4, 4, 4, 4, 0xFFFFFFFF, 0, 0, 0}};
  const Call aFlash{"BltStretched", {200, 152, 4, 4, 4, 4, 4, 4, 0x64FFFFFF, 0, 0, 0}};
  EXPECT_EQ(aDraw(), (std::vector<Call>{aCel, aFlash}));
  mBoard->mTreasureFrame = 0;
  EXPECT_EQ(aDraw(), (std::vector<Call>{aCel}));

  // After the first bounce: the glow turning both ways additively, centred on the cel; the cel scaled by
  // the bounce about its centre.
  while (mBoard->mTreasureBounce.GetCount() < 1) mBoard->mTreasureBounce.Update();
  ASSERT_EQ(mBoard->mTreasureBounce.GetPct(), 0.5f);
  const Call aGlowRight{"BltRotated", {0, 0, 16, 16, 194, 146, 0xFFFFFFFF, 1, 0.5, 8, 8}};
  const Call aGlowLeft{"BltRotated", {0, 0, 16, 16, 194, 146, 0xFFFFFFFF, 1, -0.5, 8, 8}};
  const Call aHalfCel{"BltStretched", {201, 153, 2, 2, 4, 4, 4, 4, 0xFFFFFFFF, 0, 0, 0}};
  EXPECT_EQ(aDraw(), (std::vector<Call>{aGlowRight, aGlowLeft, aHalfCel}));

  // Hit: the fading glow in red and the burst instead of the fruit.
  mBoard->mTreasureHit = true;
  mBoard->mTreasureAlpha = 200;
  const std::vector<Call> aHitCalls = aDraw();
  ASSERT_EQ(aHitCalls.size(), 2u);
  for (const Call& aCall : aHitCalls) {
    EXPECT_EQ(aCall.mName, "BltRotated");
    EXPECT_EQ(aCall.mArgs[6], double(0xC8FF0000));
  }

  // Nothing while paused or without a treasure.
  mBoard->mPauseCount = 1;
  EXPECT_TRUE(aDraw().empty());
  mBoard->mPauseCount = 0;
  mBoard->mTreasurePoint = nullptr;
  EXPECT_TRUE(aDraw().empty());
}

}  // namespace
