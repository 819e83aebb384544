// What a shot ball or a bomb does to the boss: damage, hearts, death, the order in which a ball meets the
// boss and its props, and the berserk tiers a hit crosses.
#include "BossFixture.h"

#include "Corvane/Bosses/BossClasses.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/Resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

namespace {

using Hearts = std::array<int32_t, 5>;

Hearts HeartsOf(const Fayn::Boss& theBoss) {
  Hearts aHearts;
  std::copy(std::begin(theBoss.mHearts), std::end(theBoss.mHearts), aHearts.begin());
  return aHearts;
}

TEST_F(BossTest, AHitTakesItsDamageInHeartStepsAndTheLastKills) {
  struct Case {
    const char* mName;
    float mHP;
    float mDamage;
    bool mDone;
    float mHPAfter;
    Hearts mHearts;  // from full hearts
    bool mDies;
  };
  const Case kCases[] = {
      {"no damage is no hit", 100, 0, false, 100, {0, 0, 0, 0, 0}, false},
      {"5 of 100 costs one step", 100, 5, true, 95, {1, 0, 0, 0, 0}, false},
      {"2.5 costs no step but hit points", 100, 2.5f, true, 97.5f, {0, 0, 0, 0, 0}, false},
      {"3 to -2 leaves 0 and dies", 3, 5, true, 0, {1, 0, 0, 0, 0}, false},
      // A second bomb of the same update must not kill it again (the win would count twice).
      {"a dead boss takes no more hits", 0, 5, false, 0, {0, 0, 0, 0, 0}, false},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.mName);
    // The sound player forgets what the last case played.
    for (int i = 0; i < 10; ++i) mGame->mSoundPlayer->Update();
    Fayn::Boss& aBoss = StartBoss(k.mDamage);
    std::fill(std::begin(aBoss.mHearts), std::end(aBoss.mHearts), 0);
    aBoss.mHP = k.mHP;
    aBoss.AddBerserkValue(50, L"", "", nullptr, nullptr, false);
    aBoss.mActiveTaunts.push_back(Fayn::TauntText());
    ASSERT_NE(aBoss.mSounds[0], -1);
    ASSERT_NE(aBoss.mSounds[0], aBoss.mSounds[3]);
    const int aDiePlays = Plays(aBoss.mSounds[0]);
    const int aHitPlays = Plays(aBoss.mSounds[3]);
    EXPECT_EQ(aBoss.DoHit(nullptr, false), k.mDone);
    EXPECT_FLOAT_EQ(aBoss.mHP, k.mHPAfter);
    EXPECT_EQ(HeartsOf(aBoss), k.mHearts);
    const bool isDead = k.mDone && k.mHPAfter <= 0;
    EXPECT_EQ(Plays(aBoss.mSounds[0]) - aDiePlays, isDead ? 1 : 0);
    EXPECT_EQ(Plays(aBoss.mSounds[3]) - aHitPlays, k.mDone && !isDead ? 1 : 0);
    // The board took the death: it moved to the boss-death state; no tier fired on the way down.
    EXPECT_EQ(mBoard->mGameState == 4 || mBoard->mGameState == 3, isDead);
    EXPECT_FALSE(aBoss.mBerserkDrawing);
    EXPECT_EQ(aBoss.mActiveTaunts.empty(), isDead);
  }
}

TEST_F(BossTest, HeartsEmptyInOrderAndCarryOver) {
  struct Case {
    Hearts mFrom;
    int mSteps;
    Hearts mTo;
  };
  const Case kCases[] = {
      {{0, 0, 0, 0, 0}, 3, {3, 0, 0, 0, 0}},
      {{2, 4, 4, 4, 4}, 3, {4, 4, 4, 4, 4}},  // the surplus step is dropped
      {{3, 0, 0, 0, 0}, 3, {4, 2, 0, 0, 0}},
      {{4, 4, 0, 0, 0}, 9, {4, 4, 4, 4, 1}},
      {{0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}},
      {{0, 0, 0, 0, 0}, std::numeric_limits<int>::max(), {4, 4, 4, 4, 4}},
  };
  Fayn::Boss& aBoss = StartBoss();
  for (const Case& k : kCases) {
    std::copy(k.mFrom.begin(), k.mFrom.end(), std::begin(aBoss.mHearts));
    aBoss.DecHearts(k.mSteps);
    EXPECT_EQ(HeartsOf(aBoss), k.mTo) << k.mSteps;
  }
}

// SetHP moves only the hit points and the hearts; absurd damage values neither spin nor overflow.
TEST_F(BossTest, SetHPFollowsWithWholeHitsAndSaturates) {
  struct Case {
    const char* mName;
    float mDamage;
    float mTo;
    Hearts mHearts;
  };
  const float kHuge = std::numeric_limits<float>::max();
  const Case kCases[] = {
      {"two hits of 5", 5, 90, {2, 0, 0, 0, 0}},
      {"up again changes no heart", 5, 120, {0, 0, 0, 0, 0}},
      {"no damage per hit", 0, 10, {0, 0, 0, 0, 0}},
      {"a tiny damage stops at every heart empty", 1e-30f, 0, {0, 0, 0, 0, 0}},
      {"a huge damage is no whole hit", kHuge, 0, {0, 0, 0, 0, 0}},
      {"infinite hit points", 5, -std::numeric_limits<float>::infinity(), {4, 4, 4, 4, 4}},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.mName);
    Fayn::Boss& aBoss = StartBoss(k.mDamage);
    std::fill(std::begin(aBoss.mHearts), std::end(aBoss.mHearts), 0);
    const int aState = mBoard->mGameState;
    aBoss.SetHP(k.mTo);
    EXPECT_EQ(aBoss.mHP, k.mTo);
    EXPECT_EQ(HeartsOf(aBoss), k.mHearts);
    EXPECT_EQ(mBoard->mGameState, aState);
  }
  Fayn::Boss& aBoss = StartBoss(kHuge);
  EXPECT_EQ(aBoss.mHeartCelsPerHit, std::numeric_limits<int>::max());
  aBoss.mHPDecPerHit = -kHuge;
  aBoss.mMaxHP = 1e-30f;
  aBoss.ReInit();
  EXPECT_EQ(aBoss.mHeartCelsPerHit, std::numeric_limits<int>::min());
}

TEST_F(BossTest, AShotMeetsTheBossThenWallsThenDancersThenTikis) {
  Definition().AddWall(100, 400, 50, 50, 1);
  Definition().AddTiki(600, 400, 1, 0, 0, 0);
  Fayn::Boss& aBoss = StartBoss();
  aBoss.mX = 320;
  aBoss.mY = 100;
  aBoss.mWalls[0].mState = 1;
  aBoss.mTikis[0].mAlphaDir = 1;

  // On the boss: damage.
  EXPECT_TRUE(aBoss.Collides(&Shot(320, 100)));
  EXPECT_FLOAT_EQ(aBoss.mHP, 95);
  // At the edge of its circle (its radius and the ball's): nothing.
  const float anEdge = float(aBoss.mBossRadius + Fayn::GetDefaultBallRadius());
  EXPECT_FALSE(aBoss.Collides(&Shot(320, 100 + anEdge)));
  EXPECT_TRUE(aBoss.Collides(&Shot(320, 100 + anEdge - 0.5f)));
  EXPECT_FLOAT_EQ(aBoss.mHP, 90);
  EXPECT_TRUE(aBoss.Collides(&Shot(120, 420)));  // the wall
  EXPECT_TRUE(aBoss.Collides(&Shot(630, 450)));  // the tiki
  EXPECT_TRUE(aBoss.mTikis[0].mHit);
  EXPECT_EQ(aBoss.mWalls[0].mState, -1);

  // Before cruising speed the boss and the tikis let balls through, the walls do not.
  aBoss.mTikis[0].mHit = false;
  aBoss.mTikis[0].mAlphaDir = 1;
  aBoss.mWalls[0].mState = 0;
  mBoard->mLevel->mReachedCruisingSpeed = false;
  EXPECT_FALSE(aBoss.Collides(&Shot(320, 100)));
  EXPECT_FALSE(aBoss.Collides(&Shot(630, 450)));
  EXPECT_TRUE(aBoss.Collides(&Shot(120, 420)));
  EXPECT_FLOAT_EQ(aBoss.mHP, 90);

  // Passing under: the ball is eaten with the slot 6 sound and never damages.
  mBoard->mLevel->mReachedCruisingSpeed = true;
  aBoss.mNormalPassUnder = true;
  aBoss.mSounds[6] = Fayn::SOUND_BOSS4_EAT_BALL;
  EXPECT_TRUE(aBoss.Collides(&Shot(320, 100)));
  EXPECT_FLOAT_EQ(aBoss.mHP, 90);
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS4_EAT_BALL), 1);
}

TEST_F(BossTest, ABombHitsWithinTheBallRadiusWhateverItsOwnRadius) {
  Fayn::Boss& aBoss = StartBoss();
  aBoss.mX = 300;
  aBoss.mY = 300;
  const float aReach = float(80 + Fayn::GetDefaultBallRadius() + 56);
  EXPECT_TRUE(aBoss.IsHitByExplosion(300 + 150, 300, 0));
  EXPECT_TRUE(aBoss.IsHitByExplosion(300, 300 + aReach - 0.5f, 1));
  EXPECT_FALSE(aBoss.IsHitByExplosion(300, 300 + aReach, 1000));
  aBoss.mHPDecPerProxBomb = 10;
  aBoss.ReInit();
  aBoss.ProximityBombActivated(450, 300, 0);
  EXPECT_FLOAT_EQ(aBoss.mHP, 90);
  EXPECT_EQ(aBoss.mHeartCelsPerProxBomb, 2);
}

// Tiers bind by name ignoring case, change their tunable as the modifier says, and only one fires per hit.
TEST_F(BossTest, BerserkTiersOrderBindAndFireOncePerHit) {
  const std::string kOne = "1";
  const std::string kThree = "3";
  Fayn::Boss& d = Definition();
  d.AddBerserkValue(50, L"hpdecperhit", "1", nullptr, nullptr, false);
  d.AddBerserkValue(75, L"WALLDOWNTIME", "-2", &kOne, nullptr, false);
  d.AddBerserkValue(25, L"HPDecPerProxBomb", "9", nullptr, &kThree, true);
  d.AddBerserkValue(50, L"NoSuchTunable", "7", nullptr, nullptr, false);
  d.AddBerserkValue(25, L"Strafe", "1", nullptr, nullptr, false);
  ASSERT_EQ(d.mBerserkTiers.size(), 3u);
  EXPECT_EQ(d.mBerserkTiers[0].mHealthLimit, 75);
  EXPECT_EQ(d.mBerserkTiers[1].mHealthLimit, 50);
  EXPECT_EQ(d.mBerserkTiers[1].mModifiers.size(), 2u);
  EXPECT_EQ(d.mBerserkTiers[2].mHealthLimit, 25);

  auto& aBoss = static_cast<Fayn::BossShoot&>(StartBoss(10));
  aBoss.AddParamPointer(L"Strafe", &aBoss.mStrafe);
  aBoss.InitParamPointers();
  aBoss.mWallDownTime = 2;
  aBoss.mHP = 80;
  aBoss.DoHit(nullptr, false);        // 80 to 70: tier 75
  EXPECT_EQ(aBoss.mWallDownTime, 1);  // 0 held at the minimum
  EXPECT_TRUE(aBoss.mBerserkDrawing);
  EXPECT_EQ(Fayn::gBerserkTextAlpha, 255);
  EXPECT_FLOAT_EQ(aBoss.mHPDecPerHit, 10);
  aBoss.mHP = 55;
  aBoss.DoHit(nullptr, false);  // 55 to 45: tier 50 adds 1 to the damage, the unknown name is skipped
  EXPECT_FLOAT_EQ(aBoss.mHPDecPerHit, 11);
  EXPECT_EQ(aBoss.mHeartCelsPerHit, 2);
  aBoss.mHP = 30;
  aBoss.DoHit(nullptr, false);  // 30 to 19: tier 25 overrides past its maximum and sets the flag
  EXPECT_FLOAT_EQ(aBoss.mHPDecPerProxBomb, 9);
  EXPECT_TRUE(aBoss.mStrafe);

  // One hit across 75 and 50 fires 75 only, and 50 never after.
  Fayn::Boss& aSecond = StartBoss(35);
  aSecond.mHP = 80;
  aSecond.mWallDownTime = 5;
  aSecond.DoHit(nullptr, false);
  EXPECT_EQ(aSecond.mWallDownTime, 3);
  aSecond.DoHit(nullptr, false);
  EXPECT_FLOAT_EQ(aSecond.mHPDecPerHit, 35);
}

TEST_F(BossTest, DifficultyRangesOverrideFloatAndIntTunables) {
  ASSERT_NE(Fayn::gDDS, nullptr);
  Fayn::gDDS->Reset();
  Fayn::gDDS->AddBossParam(L"boss1", L"HPDecPerHit", 6.5f, 6.5f, -1, -1);
  Fayn::gDDS->AddBossParam(L"boss1", L"WallDownTime", 3e12f, 3e12f, -1, -1);
  Fayn::Boss& aBoss = StartBoss();
  aBoss.InitParamPointers();
  EXPECT_FLOAT_EQ(aBoss.mHPDecPerHit, 6.5f);
  EXPECT_EQ(aBoss.mWallDownTime, std::numeric_limits<int32_t>::max());
  Fayn::gDDS->Reset();
}

// The play copy's tunables point into the copy: a hit after the definition is gone writes only the copy.
TEST_F(BossTest, ACopyOutlivesItsDefinition) {
  std::unique_ptr<Fayn::Boss> aDefinition(new Fayn::BossTiger());
  aDefinition->AddBerserkValue(90, L"HPDecPerHit", "4", nullptr, nullptr, true);
  aDefinition->AddTiki(10, 20, 1, 30, 40, 5);
  aDefinition->mHPDecPerHit = 15;
  aDefinition->PostInstantiationHook(nullptr);  // its registry points into itself
  std::unique_ptr<Fayn::Boss> aCopy(aDefinition->Instantiate());
  aCopy->PostInstantiationHook(aDefinition.get());
  aDefinition.reset();
  aCopy->Init(&StartFixtureLevel("boss1"));
  aCopy->DoHit(nullptr, false);
  EXPECT_FLOAT_EQ(aCopy->mHPDecPerHit, 4);
  ASSERT_EQ(aCopy->mTikis.size(), 1u);
  EXPECT_FLOAT_EQ(aCopy->mTikis[0].mXStep, 6);
  EXPECT_EQ(aCopy->mTikis[0].mOwner, aCopy.get());
}

}  // namespace
