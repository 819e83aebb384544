// The chicken-legged tiki: eggs laid one at a time and thrown, the shell burst on the frog, feathers at
// every hit, the ten hearts opening from the middle, the surrender at the first damaging ball through the
// run-off to the boss's death, its drawing, and its saved state.
#include "BossFixture.h"

#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossLame.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "OmbLib/DataReaderException.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class BossLameTest : public BossTest {
 protected:
  // "boss1" fought by the lame boss with the level's shooting values, standing at (320, 100), its frog at
  // (320, 400); every picture it draws installed in a size of its own.
  Fayn::BossLame& StartLame(float theHPDec = 5) {
    Fayn::Level& aLevel = *mGame->mLevelMgr->GetLevelById("boss1");
    auto* aLame = new Fayn::BossLame();
    static_cast<Fayn::BossShoot&>(*aLame) = static_cast<Fayn::BossShoot&>(*aLevel.mBoss);
    const Fayn::BossLame aDefaults;
    EXPECT_EQ(aDefaults.mResGroup, "Boss6_Lame");
    aLame->mResGroup = "Boss1";  // a group the fixture's resources hold
    aLame->mResPrefix = aDefaults.mResPrefix;
    aLame->mHitRadiusExtra = aDefaults.mHitRadiusExtra;
    aLame->mDrawHeartsUnderArt = aDefaults.mDrawHeartsUnderArt;
    aLame->mDrawDeathBGTikis = aDefaults.mDrawDeathBGTikis;
    delete aLevel.mBoss;
    aLevel.mBoss = aLevel.mPrimaryBoss = aLame;
    auto& aBoss = dynamic_cast<Fayn::BossLame&>(StartShooter(theHPDec));
    struct Art {
      Fayn::ResourceId mId;
      int mWidth;
      int mColumns;
    };
    for (const Art& anArt :
         {Art{Fayn::IMAGE_BOSS_LAME_TIKI_IDLE_ID, 150, 1}, Art{Fayn::IMAGE_BOSS_LAME_TIKI_THROW_ID, 151, 1},
          Art{Fayn::IMAGE_BOSS_LAME_TIKI_HIT_ID, 152, 1}, Art{Fayn::IMAGE_BOSS_LAME_EYES_ID, 40, 4},
          Art{Fayn::IMAGE_BOSS_LAME_CHICKEN_LEFT_ID, 61, 1},
          Art{Fayn::IMAGE_BOSS_LAME_CHICKEN_RIGHT_ID, 62, 1}, Art{Fayn::IMAGE_BOSS_LAME_EGG_ID, 30, 1},
          Art{Fayn::IMAGE_BOSS_LAME_ROCKS_ID, 48, 6}, Art{Fayn::IMAGE_BOSS_LAME_FEATHER1_ID, 21, 1},
          Art{Fayn::IMAGE_BOSS_LAME_FEATHER2_ID, 22, 1}, Art{Fayn::IMAGE_BOSS_LAME_FEATHER3_ID, 23, 1},
          Art{Fayn::IMAGE_BOSS_LAME_FEATHER4_ID, 24, 1}}) {
      Fayn::Image* anImage = InstallImage(anArt.mId, 1, anArt.mColumns);
      anImage->mWidth = anArt.mWidth;
      anImage->mHeight = 20;
    }
    aBoss.mFreezeMovement = true;
    aBoss.SetXY(320, 100);
    aBoss.mMinBullet = aBoss.mMaxBullet = 2;
    LevelFrog().SetPos(320, 400);
    return aBoss;
  }
  // A shot of the volley as the base makes it, its egg still waiting inside the boss.
  static Fayn::BossBullet& Volley(Fayn::BossLame& theBoss, int theShotType, float theVX, float theVY) {
    Fayn::BossBullet& aShot = theBoss.mBullets.emplace_back(theBoss.CreateBossBullet());
    aShot.mX = theBoss.mX;
    aShot.mY = theBoss.mY;
    aShot.mShotType = theShotType;
    aShot.mVX = aShot.mTargetVX = theVX;
    aShot.mVY = aShot.mTargetVY = theVY;
    aShot.mId = int(theBoss.mBullets.size());
    return aShot;
  }
  // The lame boss with its fire held back, so that only the test's shots fly.
  static void HoldFire(Fayn::BossLame& theBoss) { theBoss.mFireTimer = 100000; }

  // The calls of one drawing of the boss's own art.
  std::vector<std::string> DrawnArt(Fayn::BossLame& theBoss) {
    mScreen.mCalls.clear();
    Fayn::Graphics g(&mScreen);
    theBoss.DrawBossSpecificArt(&g);
    std::vector<std::string> aNames;
    for (const Support::CallRecorder::Call& aCall : mScreen.mCalls)
      if (aCall.mName != "PushState" && aCall.mName != "PopState")
        aNames.push_back(aCall.mName + " " + std::to_string(int(aCall.mArgs[2])));
    return aNames;
  }

  Support::RecordingImage mScreen{800, 600};
};

TEST_F(BossLameTest, EggsAreLaidOneAtATimeAndThrownOnTheTwentyEighthUpdate) {
  Fayn::BossLame& aBoss = StartLame();
  HoldFire(aBoss);
  Volley(aBoss, Fayn::kAimedShot, 5, 0);
  Volley(aBoss, Fayn::kStraightShot, 0, 3);
  aBoss.Update(1);
  // The last waiting egg is laid first; the other waits, neither drawn nor flying.
  EXPECT_EQ(aBoss.mBullets[1].mUserInt1, 1);
  EXPECT_EQ(aBoss.mBullets[0].mUserInt1, 0);
  int aThrownAt = 0;
  for (int n = 2; n <= 60 && aThrownAt == 0; ++n) {
    aBoss.Update(1);
    if (aBoss.mBullets[1].mUserInt1 == 3) aThrownAt = n;
    EXPECT_FLOAT_EQ(aBoss.mBullets[0].mX, 320 - 19) << n;  // waiting inside, following the boss
    if (aThrownAt == 0) {
      EXPECT_EQ(aBoss.mBullets[0].mUserInt1, 0) << n;
    }
  }
  // Marked on update 1, laid from update 2: swelling 19 updates, shrinking 9.
  EXPECT_EQ(aThrownAt, 29);
  const Fayn::BossBullet& aStraight = aBoss.mBullets[1];
  EXPECT_FLOAT_EQ(Fayn::BossLame::EggOf(aStraight)->mScale, 0.5f);
  EXPECT_EQ(aStraight.mVX, 0);  // a straight egg keeps its volley's path
  EXPECT_EQ(aStraight.mVY, 3);
  const float aY = aStraight.mY;
  aBoss.Update(1);
  EXPECT_FLOAT_EQ(aBoss.mBullets[1].mY, aY + 3);
  // The next egg was laid as the first was thrown.
  EXPECT_EQ(aBoss.mBullets[0].mUserInt1, 1);
  aBoss.Update(1);
  for (int n = 0; n < 28; ++n) aBoss.Update(1);
  const Fayn::BossBullet& anAimed = aBoss.mBullets[0];
  EXPECT_EQ(anAimed.mUserInt1, 3);
  // An aimed egg is aimed again from where it was laid, down and a little right at the frog, at its speed.
  EXPECT_GT(anAimed.mVX, 0.1f);
  EXPECT_NEAR(std::hypot(anAimed.mVX, anAimed.mVY), 2, 1e-3);
  EXPECT_EQ(anAimed.mTargetVX, anAimed.mVX);
}

TEST_F(BossLameTest, AnEggOnTheFrogBurstsIntoFortyFragmentsAndDropsTheUnlaidOnes) {
  for (const bool mayAttackAffected : {true, false}) {
    Fayn::BossLame& aBoss = StartLame();
    HoldFire(aBoss);
    mGame->mLevelMgr->mBossesCanAttackAffectedFrog = mayAttackAffected;
    Volley(aBoss, Fayn::kStraightShot, 0, 3);
    Volley(aBoss, Fayn::kStraightShot, 0, 3).mUserInt1 = 1;  // being laid
    Fayn::BossBullet& aThrown = Volley(aBoss, Fayn::kStraightShot, 0, 3);
    aThrown.mUserInt1 = 3;
    aThrown.mX = 200;
    aThrown.mY = 300;
    aBoss.BulletHitPlayer(aThrown);
    ASSERT_EQ(aBoss.mEggFragments.size(), 40u);
    EXPECT_EQ(aBoss.mEggFragments[0].mX, 200);
    EXPECT_GE(aBoss.mEggFragments[0].mVX, 4);  // the first flies right
    EXPECT_LE(aBoss.mEggFragments[0].mVX, 6);
    EXPECT_NEAR(aBoss.mEggFragments[10].mVX, 0, 1e-3);  // a quarter round: straight up
    EXPECT_LT(aBoss.mEggFragments[10].mVY, -3.9f);
    for (const Fayn::EggFragment& f : aBoss.mEggFragments) {
      EXPECT_GE(f.mCel, 0);
      EXPECT_LT(f.mCel, 6);
    }
    EXPECT_EQ(aBoss.mBullets[0].mDead, !mayAttackAffected);
    EXPECT_FALSE(aBoss.mBullets[1].mDead);  // being laid: stays
    // A fragment lives 32 updates.
    Run(aBoss, 31);
    EXPECT_EQ(aBoss.mEggFragments.size(), 40u);
    Run(aBoss, 1);
    EXPECT_TRUE(aBoss.mEggFragments.empty());
  }
  // Without the shell picture there are no cel columns: every fragment takes cel 0.
  Fayn::BossLame& aBoss = StartLame();
  Fayn::GetImageRefById(Fayn::IMAGE_BOSS_LAME_ROCKS_ID) = nullptr;
  Fayn::BossBullet& aShot = Volley(aBoss, Fayn::kStraightShot, 0, 3);
  aBoss.BulletHitPlayer(aShot);
  for (const Fayn::EggFragment& f : aBoss.mEggFragments) EXPECT_EQ(f.mCel, 0);
}

TEST_F(BossLameTest, HitsThrowSevenFeathersAndOnlyADamagingOneStartsTheSurrender) {
  Fayn::BossLame& aBoss = StartLame(0);
  HoldFire(aBoss);
  EXPECT_TRUE(aBoss.AllowFrogToFire());
  EXPECT_FALSE(aBoss.DoHit(&Shot(320, 100), false));
  EXPECT_EQ(aBoss.mFeathers.size(), 7u);
  EXPECT_EQ(aBoss.mHitFaceTimer, 100);
  EXPECT_EQ(aBoss.mSurrenderState, -1);
  EXPECT_TRUE(aBoss.AllowFrogToFire());
  EXPECT_FALSE(mBoard->mPlayHeld);
  for (const Fayn::Feather& f : aBoss.mFeathers) {
    EXPECT_GE(f.mImageNum, 1);
    EXPECT_LE(f.mImageNum, 4);
    EXPECT_EQ(f.mImage,
              Fayn::GetImageRefById(Fayn::ResourceId(Fayn::IMAGE_BOSS_LAME_FEATHER1_ID + f.mImageNum - 1)));
    EXPECT_LT(f.mVY, 0);  // upward
  }
  // A feather flies out for 25 updates, then sways and fades away.
  Run(aBoss, 120);
  EXPECT_EQ(aBoss.mFeathers.size(), 7u);
  Run(aBoss, 30);
  EXPECT_TRUE(aBoss.mFeathers.empty());

  aBoss.mHPDecPerHit = 5;
  aBoss.mX = 500;  // right of the middle: it will run left
  EXPECT_TRUE(aBoss.DoHit(&Shot(500, 100), false));
  EXPECT_EQ(aBoss.mFeathers.size(), 7u);
  EXPECT_EQ(aBoss.mSurrenderState, 0);
  EXPECT_EQ(aBoss.mSurrenderTimer, 600);
  EXPECT_FALSE(aBoss.mFleeRight);
  EXPECT_TRUE(aBoss.mFreezeMovement);
  EXPECT_FALSE(aBoss.AllowFrogToFire());
  EXPECT_TRUE(mBoard->mPlayHeld);
  EXPECT_TRUE(mBoard->mContinueOnLoad);
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_CHICKEN_SURRENDER_ID), 1);
  // It lays no egg once hurt.
  EXPECT_FALSE(aBoss.CanFire());
}

TEST_F(BossLameTest, TheSurrenderCriesFlagsRunsOffAndEndsTheFightOnceIntoTheCredits) {
  Fayn::BossLame& aBoss = StartLame();
  HoldFire(aBoss);
  // The final zone's level: the boss's death starts the fake credits.
  mBoard->mLevel->mZone = 6;
  mBoard->mLevel->mEndSequence = 2;
  aBoss.mDeathText.clear();
  // Without the crying and flag compositions or the poof, the surrender still runs its course.
  aBoss.mCompositions.reset();
  aBoss.mPoofEffect.reset();
  ASSERT_TRUE(aBoss.DoHit(&Shot(320, 100), false));
  EXPECT_TRUE(aBoss.mFleeRight);
  aBoss.Update(1);
  aBoss.Update(1);
  EXPECT_EQ(aBoss.mSurrenderState, 1);  // a missing crying counts as played twice
  int aRunStart = 0;
  int aDeathAt = 0;
  for (int n = 1; n <= 700 && aDeathAt == 0; ++n) {
    const float anX = aBoss.mX;
    aBoss.Update(1);
    if (aRunStart == 0 && aBoss.mX > anX) {
      aRunStart = n;
      EXPECT_EQ(aBoss.mFeathers.size(), 22u);  // the flight's big burst
    }
    if (mBoard->mGameState == 8) aDeathAt = n;
  }
  EXPECT_EQ(aRunStart, 300);
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_CHICKEN_FLEE_ID), 1);
  // Off the screen long before, it dies only once the 600-update speech has run out.
  EXPECT_EQ(aDeathAt, 598);
  EXPECT_EQ(aBoss.GetHP(), 0);
  ASSERT_NE(mBoard->mFakeCredits, nullptr);
  const Fayn::FakeCredits* aCredits = mBoard->mFakeCredits;
  // In state 8 the boss never dies again.
  Run(aBoss, 5);
  EXPECT_EQ(mBoard->mFakeCredits, aCredits);
  EXPECT_EQ(mBoard->mGameState, 8);
}

TEST_F(BossLameTest, TheCryingPlaysTwiceThenTheFlagWavesInItsLoop) {
  Fayn::BossLame& aBoss = StartLame();
  HoldFire(aBoss);
  auto* aCompositions = new AELib::CompositionMgr();
  for (const char* aName : {"cry", "flag wave"}) {
    auto* aComposition = new AELib::Composition();
    aComposition->SetMaxDuration(10);
    aCompositions->mCompositions[aName] = aComposition;
  }
  aBoss.mCompositions.reset(aCompositions);
  aBoss.mPoofEffect.reset();  // no poof: the flag waves at once
  ASSERT_TRUE(aBoss.DoHit(&Shot(320, 100), false));
  // Ten updates, then again from update 1: nine more.
  Run(aBoss, 18);
  EXPECT_EQ(aBoss.mSurrenderState, 0);
  EXPECT_EQ(aBoss.mCryCount, 1);
  aBoss.Update(1);
  EXPECT_EQ(aBoss.mSurrenderState, 1);
  // The flag loops back to update 1 on reaching 32, past its own length.
  Run(aBoss, 40);
  const AELib::Composition* aFlag = aBoss.GetComposition("FLAG WAVE");
  ASSERT_NE(aFlag, nullptr);
  EXPECT_TRUE(aFlag->mLoop);
  EXPECT_EQ(aFlag->GetUpdateCount(), 9);
}

TEST_F(BossLameTest, NoDeathWhileTheCreditsRun) {
  Fayn::BossLame& aBoss = StartLame();
  HoldFire(aBoss);
  aBoss.mSurrenderState = 1;
  aBoss.mFleeCounter = 400;
  aBoss.mX = 2000;
  aBoss.mFleeRight = true;
  mBoard->mGameState = 8;
  Run(aBoss, 3);
  EXPECT_GT(aBoss.GetHP(), 0);
  mBoard->mGameState = 1;
  aBoss.Update(1);
  EXPECT_EQ(aBoss.GetHP(), 0);
}

TEST_F(BossLameTest, TheTenHeartsOpenFromTheMiddleTwoAtATime) {
  Fayn::BossLame& aBoss = StartLame();
  HoldFire(aBoss);
  mBoard->mLevel->mAllCurvesAtRolloutPoint = false;
  Fayn::Image* aHearts = Fayn::GetImageRefById(Fayn::IMAGE_BOSS_HEARTS_ID);
  const auto Drawn = [&]() {
    mScreen.mCalls.clear();
    Fayn::Graphics g(&mScreen);
    aBoss.DrawHearts(&g);
    std::vector<int> aColumns;
    for (const Support::CallRecorder::Call& aCall : mScreen.CallsNamed("Blt"))
      aColumns.push_back((int(aCall.mArgs[4]) - int(aBoss.mX + float(aBoss.mHeartXOff))) /
                         aHearts->GetCelWidth());
    return aColumns;
  };
  aBoss.mHeartsShown = -1;
  aBoss.mUpdateCount = 39;
  aBoss.Update(1);
  EXPECT_EQ(aBoss.mHeartsShown, 0);
  EXPECT_TRUE(Drawn().empty());
  Run(aBoss, 40);
  EXPECT_EQ(aBoss.mHeartsShown, 1);
  EXPECT_EQ(Drawn(), (std::vector<int>{4, 5}));
  Run(aBoss, 400);
  EXPECT_EQ(aBoss.mHeartsShown, 5);  // and no further
  EXPECT_EQ(Drawn(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(BossLameTest, DrawsItsHeadLegsEggsAndFeathersInLayers) {
  Fayn::BossLame& aBoss = StartLame();
  HoldFire(aBoss);
  aBoss.mLaying = false;
  mScreen.mForward = false;
  // Idle: the head, then the two legs.
  EXPECT_EQ(DrawnArt(aBoss), (std::vector<std::string>{"Blt 150", "BltRotated 61", "BltRotated 62"}));
  aBoss.mHitFaceTimer = 5;
  EXPECT_EQ(DrawnArt(aBoss)[0], "Blt 152");
  aBoss.mHitFaceTimer = 0;
  aBoss.mLaying = true;
  Volley(aBoss, Fayn::kStraightShot, 0, 3);
  Volley(aBoss, Fayn::kStraightShot, 0, 3);  // waiting: not drawn
  Fayn::BossBullet& anEgg = aBoss.mBullets[0];
  anEgg.mUserInt1 = 3;
  Fayn::BossLame::EggOf(anEgg)->mScale = 0.8f;
  aBoss.AddFeathers(false);
  const std::vector<std::string> aLaying = DrawnArt(aBoss);
  ASSERT_EQ(aLaying.size(), 11u);
  EXPECT_EQ(aLaying[0], "Blt 151");
  EXPECT_EQ(aLaying[3].substr(0, 6), "BltMat");  // the egg, over the legs
  // Crying without its composition: the legs alone.
  aBoss.mSurrenderState = 0;
  EXPECT_EQ(DrawnArt(aBoss).size(), 10u);
  // Paused: no eggs.
  aBoss.mSurrenderState = -1;
  ++mBoard->mPauseCount;
  EXPECT_EQ(DrawnArt(aBoss).size(), 10u);
  --mBoard->mPauseCount;
}

TEST_F(BossLameTest, SavedStateRoundTripsEggsFeathersAndFragmentsAndRefusesDamage) {
  Fayn::BossLame& aBoss = StartLame();
  HoldFire(aBoss);
  Volley(aBoss, Fayn::kStraightShot, 0, 3);
  Volley(aBoss, Fayn::kAimedShot, 0, 3);
  Fayn::BossBullet& aFlying = aBoss.mBullets[0];
  aFlying.mUserInt1 = 3;
  Fayn::BossLame::EggOf(aFlying)->mAngle = 2.5f;
  Fayn::BossLame::EggOf(aFlying)->mScale = 0.75f;
  aBoss.AddFeathers(true);
  aBoss.BulletHitPlayer(aFlying);
  aBoss.mSurrenderTimer = 321;
  aBoss.mSurrenderState = 1;
  aBoss.mHeartsShown = 3;
  aBoss.mFeathers[4].mImageNum = 3;
  const std::vector<uint8_t> aBytes = Save(aBoss);
  WriteSeed("lame-boss", aBytes);
  const float aSway = aBoss.mFeathers[4].mSway.GetVal();
  const float aFragmentVY = aBoss.mEggFragments[7].mVY;
  // A feather number outside 1 to 4 names no picture; a count above 100000 is refused.
  std::vector<std::vector<uint8_t>> aDamaged;
  for (const int aNumber : {0, 5}) {
    aBoss.mFeathers[4].mImageNum = aNumber;
    aDamaged.push_back(Save(aBoss));
  }
  aBoss.mFeathers.clear();
  aBoss.mEggFragments.clear();
  const std::vector<uint8_t> anEmpty = Save(aBoss);
  // The feather count sits before the fragment count and the shots' eggs (two records of two floats).
  const size_t aFeatherCount = anEmpty.size() - 16 - 8;
  for (const uint32_t aCount : {100001u, 0xFFFFFFFFu}) {
    aDamaged.push_back(anEmpty);
    for (int i = 0; i < 4; ++i) aDamaged.back()[aFeatherCount + size_t(i)] = uint8_t(aCount >> (8 * i));
  }

  Fayn::BossLame& aLoaded = StartLame();
  LoadInto(aLoaded, aBytes);
  EXPECT_EQ(aLoaded.mSurrenderTimer, 321);
  EXPECT_EQ(aLoaded.mSurrenderState, -1);  // not saved: fighting again
  EXPECT_EQ(aLoaded.mHeartsShown, 3);
  ASSERT_EQ(aLoaded.mBullets.size(), 2u);
  EXPECT_EQ(Fayn::BossLame::EggOf(aLoaded.mBullets[0])->mAngle, 2.5f);
  EXPECT_EQ(Fayn::BossLame::EggOf(aLoaded.mBullets[0])->mScale, 0.75f);
  EXPECT_NE(Fayn::BossLame::EggOf(aLoaded.mBullets[1]), nullptr);
  ASSERT_EQ(aLoaded.mFeathers.size(), 22u);
  EXPECT_EQ(aLoaded.mFeathers[4].mImage, Fayn::GetImageRefById(Fayn::IMAGE_BOSS_LAME_FEATHER3_ID));
  EXPECT_EQ(aLoaded.mFeathers[4].mSway.GetVal(), aSway);
  ASSERT_EQ(aLoaded.mEggFragments.size(), 40u);
  EXPECT_EQ(aLoaded.mEggFragments[7].mVY, aFragmentVY);
  EXPECT_EQ(Save(aLoaded), aBytes);
  for (size_t i = 0; i < aDamaged.size(); ++i)
    EXPECT_THROW(LoadInto(StartLame(), aDamaged[i]), Fayn::DataReaderException) << i;
}

}  // namespace
