// The tiger inside a saved game: a fight with skulls in flight, in hand and burning out comes back as it
// was; the dare comes back with its own taunts; damaged records are refused or made safe.
#include "BossFixture.h"

#include "Corvane/Bosses/TigerSkull.h"
#include "OmbLib/DataReaderException.h"
#include "PIL/System.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <vector>

namespace {

class TigerSaveStateTest : public BossTest {
 protected:
  // The fight: two skulls thrown and flying, one in the right paw mid-lift, one burning out.
  Fayn::BossTiger& MidFight() {
    Fayn::BossTiger& aTiger = StartTiger();
    aTiger.mFreezeMovement = true;
    aTiger.SetXY(320, 100);
    aTiger.mMinBullet = aTiger.mMaxBullet = 0.3f;
    // The fourth shot's skull burns out once the shot is gone.
    for (int i = 0; i < 4; ++i) {
      Fayn::BossBullet& aShot = aTiger.mBullets.emplace_back();
      aShot.mId = 11 + i;
      aShot.mX = 250.0f + 40.0f * float(i);
      aShot.mY = 150;
      aShot.mUserInt1 = i == 2 ? 1 : 2;
      aShot.mUserInt2 = i % 3 == 0 ? 1 : 2;
      aShot.mVY = 0.3f;
      auto* aSkull = new Fayn::Skull(aShot.mUserInt2 == 1);
      aSkull->mSide = aShot.mUserInt2;
      aSkull->mImage = Fayn::gFiringImages[aSkull->mSide];
      aSkull->mFlying = aShot.mUserInt1 == 2;
      aShot.mUserPtr = aSkull;
    }
    aTiger.mRightPaw.mStage = 1;
    aTiger.mRightPaw.mBulletId = 13;
    aTiger.mLeanDir = 1;
    for (int i = 0; i < 6; ++i) aTiger.Update(1);
    aTiger.mBullets[3].mDead = true;
    aTiger.Update(1);
    return aTiger;
  }
  static Fayn::Skull* SkullOf(const Fayn::BossBullet& theShot) {
    return static_cast<Fayn::Skull*>(theShot.mUserPtr);
  }
  Fayn::Boss& LoadTiger(const std::vector<uint8_t>& theBytes) { return LoadInto(StartTiger(), theBytes); }
};

TEST_F(TigerSaveStateTest, AFightWithSkullsComesBackAsItWas) {
  Fayn::BossTiger& aTiger = MidFight();
  ASSERT_EQ(aTiger.mDeadSkulls.size(), 1u);
  const std::vector<uint8_t> aBytes = Save(aTiger);
  WriteSeed("tiger-fight", aBytes);
  const Fayn::BossFiringState aPaw = aTiger.mRightPaw;
  std::vector<int> aParticles;
  for (const Fayn::BossBullet& aShot : aTiger.mBullets)
    aParticles.push_back(SkullOf(aShot)->mFlameA->GetTotalParticles());
  const int aDeadParticles = aTiger.mDeadSkulls.front()->mFlameA->GetTotalParticles();
  const float aHeldAlpha = SkullOf(aTiger.mBullets[2])->mAlpha;
  UsePlainShooter();

  auto& aBack = dynamic_cast<Fayn::BossTiger&>(LoadTiger(aBytes));
  ASSERT_EQ(aBack.mBullets.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Fayn::Skull* aSkull = SkullOf(aBack.mBullets[i]);
    ASSERT_NE(aSkull, nullptr) << i;
    EXPECT_EQ(aSkull->mSide, aBack.mBullets[i].mUserInt2);
    EXPECT_EQ(aSkull->mImage, Fayn::gFiringImages[aSkull->mSide]);
    EXPECT_EQ(aSkull->mFlying, i < 2);
    EXPECT_EQ(aSkull->mFade, 1.0f);
    EXPECT_EQ(aSkull->mFlameA->GetTotalParticles(), aParticles[i]) << i;
  }
  EXPECT_EQ(SkullOf(aBack.mBullets[2])->mAlpha, aHeldAlpha);
  EXPECT_EQ(aBack.mRightPaw.mStage, aPaw.mStage);
  EXPECT_EQ(aBack.mRightPaw.mRaise, aPaw.mRaise);
  EXPECT_EQ(aBack.mRightPaw.mBulletId, 13);
  EXPECT_EQ(aBack.mLeanDir, 1);
  ASSERT_EQ(aBack.mDeadSkulls.size(), 1u);
  EXPECT_TRUE(aBack.mDeadSkulls.front()->mDying);
  EXPECT_EQ(aBack.mDeadSkulls.front()->mFlameA->GetTotalParticles(), aDeadParticles);
  // Saved again, it reads back to the same bytes. The first save differs: the fixture's stand-in images
  // are no rows of the resource table, so a type's image is saved as naming none and loads as none.
  const std::vector<uint8_t> aOnce = Save(aBack);
  // The paw finds its shot again and throws; the dead skull burns out.
  for (int i = 0; i < 300 && (!aBack.mDeadSkulls.empty() || aBack.mRightPaw.mStage < 4); ++i) aBack.Update(1);
  EXPECT_TRUE(aBack.mDeadSkulls.empty());
  EXPECT_GE(aBack.mRightPaw.mStage, 4);
  UsePlainShooter();
  EXPECT_EQ(Save(LoadTiger(aOnce)), aOnce);
}

TEST_F(TigerSaveStateTest, TheDareComesBackWithItsOwnTaunts) {
  Fayn::BossTiger& aTiger = StartTiger(0);
  aTiger.mIntroState = Fayn::BossTiger::kDaring;
  aTiger.mIntroLandings = 2;
  aTiger.mActiveTaunts.assign(2, Fayn::TauntText());
  const std::vector<uint8_t> aBytes = Save(aTiger);
  WriteSeed("tiger-dare", aBytes);
  UsePlainShooter();
  auto& aBack = dynamic_cast<Fayn::BossTiger&>(LoadTiger(aBytes));
  EXPECT_EQ(aBack.mIntroState, Fayn::BossTiger::kDaring);
  EXPECT_EQ(aBack.mIntroLandings, 2);
  std::vector<std::wstring> aTexts;
  std::vector<int> aDelays;
  for (const Fayn::TauntText& aTaunt : aBack.mActiveTaunts) {
    aTexts.push_back(aTaunt.mText);
    aDelays.push_back(aTaunt.mDelay);
  }
  EXPECT_EQ(aTexts, (std::vector<std::wstring>{L"Puny frog! Your weakness is of legends!",
                                               L"What foolishness to think you can hurt me!",
                                               L"Let us test your mettle. SHOOT ME IF YOU DARE!"}));
  EXPECT_EQ(aDelays, (std::vector<int>{300, 300, 500}));
}

TEST_F(TigerSaveStateTest, DamagedRecordsAreRefused) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::BossTiger&)> mDamage;
  };
  const Case kCases[] = {
      {"skull-side", [](Fayn::BossTiger& t) { SkullOf(t.mBullets[0])->mSide = 3; }},
      {"held-shot-side", [](Fayn::BossTiger& t) { t.mBullets[2].mUserInt2 = 0; }},
      {"thrown-shot-side", [](Fayn::BossTiger& t) { t.mBullets[0].mUserInt2 = 7; }},
      {"paw-stage", [](Fayn::BossTiger& t) { t.mLeftPaw.mStage = 8; }},
      {"paw-scale",
       [](Fayn::BossTiger& t) { t.mLeftPaw.mSkullScale = std::numeric_limits<float>::quiet_NaN(); }},
      {"entrance-step", [](Fayn::BossTiger& t) { t.mIntroVY = std::numeric_limits<float>::infinity(); }},
      {"entrance-state", [](Fayn::BossTiger& t) { t.mIntroState = 6; }},
      {"entrance-timer", [](Fayn::BossTiger& t) { t.mIntroTimer = std::numeric_limits<int32_t>::min(); }},
      {"swipe-cel", [](Fayn::BossTiger& t) { t.mRightPaw.mSwipeCel = std::numeric_limits<int32_t>::max(); }},
      {"paw-timer", [](Fayn::BossTiger& t) { t.mLeftPaw.mTimer = -3; }},
      {"lean", [](Fayn::BossTiger& t) { t.mLeanDir = 2; }},
      {"skull-position", [](Fayn::BossTiger& t) { SkullOf(t.mBullets[1])->mLastX = 1e30f; }},
  };
  for (const Case& c : kCases) {
    Fayn::BossTiger& aTiger = MidFight();
    c.mDamage(aTiger);
    const std::vector<uint8_t> aBytes = Save(aTiger);
    WriteSeed(std::string("tiger-bad-") + c.mName, aBytes);
    UsePlainShooter();
    EXPECT_THROW(LoadTiger(aBytes), Fayn::DataReaderException) << c.mName;
    UsePlainShooter();
  }
}

TEST_F(TigerSaveStateTest, SkullsNamingNoFreeShotBurnOutAndPawsWithoutAShotLetGo) {
  Fayn::BossTiger& aTiger = MidFight();
  // The held shot's paw names a shot that is not there; the second shot's record names the first shot,
  // which has its skull already (the second's own skull waits with the dead meanwhile).
  aTiger.mRightPaw.mBulletId = 99;
  aTiger.mDeadSkulls.push_back(SkullOf(aTiger.mBullets[1]));
  aTiger.mBullets[1].mUserPtr = aTiger.mBullets[0].mUserPtr;
  std::vector<uint8_t> aBytes = Save(aTiger);
  aTiger.mBullets[1].mUserPtr = nullptr;
  UsePlainShooter();
  auto& aBack = dynamic_cast<Fayn::BossTiger&>(LoadTiger(aBytes));
  EXPECT_EQ(aBack.mRightPaw.mStage, 0);
  EXPECT_EQ(aBack.mRightPaw.mSkullScale, 1);
  EXPECT_NE(SkullOf(aBack.mBullets[0]), nullptr);
  EXPECT_EQ(SkullOf(aBack.mBullets[1]), nullptr);
  EXPECT_NE(SkullOf(aBack.mBullets[2]), nullptr);
  ASSERT_EQ(aBack.mDeadSkulls.size(), 3u);
  for (const Fayn::Skull* aSkull : aBack.mDeadSkulls) EXPECT_TRUE(aSkull->mDying);

  // An owner index past the shots: the first record (right after the count of shot skulls) says 7.
  UsePlainShooter();
  Fayn::BossTiger& aBare = MidFight();
  std::vector<Fayn::BossBullet> aShots = aBare.mBullets;
  std::list<Fayn::Skull*> aDead;
  aDead.swap(aBare.mDeadSkulls);
  for (Fayn::BossBullet& aShot : aBare.mBullets) aShot.mUserPtr = nullptr;
  const size_t aSkullsAt = Save(aBare).size() - 4;  // the dead count closes a record without skulls
  aBare.mBullets = aShots;
  aBare.mDeadSkulls.swap(aDead);
  aBytes = Save(aBare);
  const int32_t kPast = 7;
  std::memcpy(&aBytes[aSkullsAt], &kPast, 4);
  UsePlainShooter();
  auto& aSafe = dynamic_cast<Fayn::BossTiger&>(LoadTiger(aBytes));
  EXPECT_EQ(SkullOf(aSafe.mBullets[0]), nullptr);
  EXPECT_EQ(aSafe.mDeadSkulls.size(), 2u);
  for (int i = 0; i < 20; ++i) aSafe.Update(1);
}

TEST_F(TigerSaveStateTest, ARecordCutInsideItsSystemsLeavesNoSkullWithDeletedSystems) {
  const std::vector<uint8_t> aBytes = Save(MidFight());
  UsePlainShooter();
  for (const size_t aCut : {aBytes.size() - 1, aBytes.size() - 40, aBytes.size() / 2 + 200}) {
    Fayn::BossTiger& aTiger = StartTiger();
    EXPECT_THROW(LoadInto(aTiger, std::vector<uint8_t>(aBytes.begin(), aBytes.begin() + long(aCut))),
                 Fayn::DataReaderException);
    // Every skull it took holds live systems: updating, drawing and deleting them is safe (ASan).
    for (Fayn::BossBullet& aShot : aTiger.mBullets)
      if (Fayn::Skull* aSkull = SkullOf(aShot))
        for (int i = 0; i < Fayn::Skull::kNumSystems; ++i) (*aSkull->Systems(i))->Update();
    for (Fayn::Skull* aSkull : aTiger.mDeadSkulls)
      for (int i = 0; i < Fayn::Skull::kNumSystems; ++i) (*aSkull->Systems(i))->Update();
    UsePlainShooter();
  }
}

}  // namespace
