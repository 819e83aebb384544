// The mosquito inside a saved game: a chewing mosquito with a ball on its way in and crumbs falling comes
// back as it was, with fresh swarms on its shots and its streak forgotten; damaged records are refused.
#include "MosquitoFixture.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

class MosquitoSaveStateTest : public MosquitoTest {
 protected:
  // Mid-chew in the third round with crumbs falling, a ball on its way in, two shots and a streak running.
  Fayn::BossMosquito& MidChew() {
    Fayn::BossMosquito& m = StartMosquito();
    SwarmShot(m, 200, 300).mId = 7;
    SwarmShot(m, 320, 100, 12).mId = 8;
    Fayn::Bullet& aBall = Shot(330, 120);
    aBall.SetColorType(3);
    aBall.mLastFrame = 2;
    m.BallEaten(&aBall);
    Run(m, 60);
    m.BallEaten(&aBall);
    Run(m, 5);
    return m;
  }
  Fayn::BossMosquito& Load(const std::vector<uint8_t>& theBytes) {
    return dynamic_cast<Fayn::BossMosquito&>(LoadInto(StartMosquito(), theBytes));
  }
};

TEST_F(MosquitoSaveStateTest, AChewingMosquitoComesBackAsItWas) {
  Fayn::BossMosquito& m = MidChew();
  ASSERT_TRUE(m.mChewing);
  ASSERT_NE(m.mEatenColor, -1);
  ASSERT_FALSE(m.mRocks.empty());
  m.mFlySwarmActive = true;
  const std::vector<uint8_t> aBytes = Save(m);
  WriteSeed("mosquito-chewing", aBytes);
  struct {
    int32_t mChewCel, mChewLoops;
    float mEatenScale, mEatenX, mEatenVY;
    std::vector<Fayn::RockParticle> mRocks;
  } const aWas = {m.mChewCel, m.mChewLoops, m.mEatenScale, m.mEatenX, m.mEatenVY, m.mRocks};

  Fayn::BossMosquito& aBack = Load(aBytes);
  EXPECT_TRUE(aBack.mChewing);
  EXPECT_EQ(aBack.mChewCel, aWas.mChewCel);
  EXPECT_EQ(aBack.mChewLoops, aWas.mChewLoops);
  EXPECT_EQ(aBack.mEatenColor, 3);
  EXPECT_EQ(aBack.mEatenCel, 2);
  EXPECT_EQ(aBack.mEatenSteps, 20);
  EXPECT_EQ(aBack.mEatenScale, aWas.mEatenScale);
  EXPECT_EQ(aBack.mEatenX, aWas.mEatenX);
  EXPECT_EQ(aBack.mEatenVY, aWas.mEatenVY);
  EXPECT_TRUE(aBack.mFlySwarmActive);
  ASSERT_EQ(aBack.mRocks.size(), aWas.mRocks.size());
  for (size_t i = 0; i < aWas.mRocks.size(); ++i) {
    EXPECT_EQ(aBack.mRocks[i].mAlpha, aWas.mRocks[i].mAlpha) << i;
    EXPECT_EQ(aBack.mRocks[i].mCel, aWas.mRocks[i].mCel) << i;
    EXPECT_EQ(aBack.mRocks[i].mX, aWas.mRocks[i].mX) << i;
    EXPECT_EQ(aBack.mRocks[i].mVY, aWas.mRocks[i].mVY) << i;
  }
  // Each loaded shot has a fresh swarm of its own; the streak starts again.
  ASSERT_EQ(aBack.mBullets.size(), 2u);
  EXPECT_EQ(SwarmOf(aBack.mBullets[1])->mMosquitoes.size(), 30u);
  EXPECT_NE(SwarmOf(aBack.mBullets[0]), SwarmOf(aBack.mBullets[1]));
  EXPECT_EQ(aBack.mBallsEaten, 0);
  EXPECT_EQ(aBack.mEatenResetTimer, -1);
  EXPECT_EQ(Save(aBack), aBytes);
}

TEST_F(MosquitoSaveStateTest, DamagedRecordsAreRefused) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::BossMosquito&)> mDamage;
  };
  const Case kCases[] = {
      {"eaten-colour-6", [](Fayn::BossMosquito& m) { m.mEatenColor = 6; }},
      {"eaten-colour-minus-2", [](Fayn::BossMosquito& m) { m.mEatenColor = -2; }},
      {"chew-cel", [](Fayn::BossMosquito& m) { m.mChewCel = -5; }},
      {"eaten-steps", [](Fayn::BossMosquito& m) { m.mEatenSteps = std::numeric_limits<int32_t>::min(); }},
      {"eaten-scale", [](Fayn::BossMosquito& m) { m.mEatenScale = std::numeric_limits<float>::quiet_NaN(); }},
      {"eaten-x", [](Fayn::BossMosquito& m) { m.mEatenX = 1e30f; }},
      {"rock-cel", [](Fayn::BossMosquito& m) { m.mRocks[0].mCel = -1; }},
      {"rock-alpha",
       [](Fayn::BossMosquito& m) { m.mRocks[0].mAlpha = std::numeric_limits<float>::infinity(); }},
  };
  for (const Case& c : kCases) {
    Fayn::BossMosquito& m = MidChew();
    c.mDamage(m);
    const std::vector<uint8_t> aBytes = Save(m);
    WriteSeed(std::string("mosquito-bad-") + c.mName, aBytes);
    EXPECT_THROW(Load(aBytes), Fayn::DataReaderException) << c.mName;
  }
}

TEST_F(MosquitoSaveStateTest, ARecordCutAnywhereInTheMosquitosPartIsRefused) {
  Fayn::BossMosquito& m = MidChew();
  const std::vector<uint8_t> aBytes = Save(m);
  // The shooting boss's part alone, to find where the mosquito's begins.
  Fayn::DataWriter aWriter;
  aWriter.OpenMemory();
  Fayn::DataSync aSync(aWriter);
  m.Fayn::BossShoot::SyncState(aSync);
  const size_t aBase = aWriter.GetDataLen();
  ASSERT_LT(aBase, aBytes.size());
  // One boss takes every cut record: each load starts with the shooting boss's part again.
  Fayn::BossMosquito& aFresh = StartMosquito();
  for (size_t aCut = aBase; aCut < aBytes.size(); ++aCut) {
    EXPECT_THROW(LoadInto(aFresh, std::vector<uint8_t>(aBytes.begin(), aBytes.begin() + long(aCut))),
                 Fayn::DataReaderException)
        << aCut;
    // Whatever failed, the shots hold swarms the boss frees.
    for (const Fayn::BossBullet& aShot : aFresh.mBullets) EXPECT_NE(SwarmOf(aShot), nullptr);
  }
}

TEST_F(MosquitoSaveStateTest, ARockCountBeyondTheLimitIsRefused) {
  Fayn::BossMosquito& m = StartMosquito();
  m.mRocks.clear();
  std::vector<uint8_t> aBytes = Save(m);
  // The count is the record's last field: 100001 with the bytes of as many crumbs behind it.
  const uint32_t aCount = 100001;
  std::memcpy(aBytes.data() + aBytes.size() - 4, &aCount, 4);
  aBytes.resize(aBytes.size() + size_t(aCount) * 24);
  WriteSeed("mosquito-rocks-100001", std::vector<uint8_t>(aBytes.begin(), aBytes.end() - long(aCount) * 24));
  EXPECT_THROW(Load(aBytes), Fayn::DataReaderException);
  // 100000 is allowed.
  const uint32_t aMost = 100000;
  std::memcpy(aBytes.data() + aBytes.size() - 4 - size_t(aCount) * 24, &aMost, 4);
  EXPECT_EQ(Load(aBytes).mRocks.size(), 100000u);
}

}  // namespace
