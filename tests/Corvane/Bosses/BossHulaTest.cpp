// Hula-dancer waves: when dancers spawn, what the active wave is, what a shot dancer and a falling coconut
// do.
#include "BossFixture.h"

#include "Corvane/Chains/Gun.h"
#include "Corvane/Resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class BossHulaTest : public BossTest {
 protected:
  // The updates (by the boss's count) at which a dancer appeared, over theCount updates.
  std::vector<int> SpawnUpdates(Fayn::Boss& theBoss, int theCount) {
    std::vector<int> aSpawns;
    for (int i = 0; i < theCount; ++i) {
      const size_t aBefore = theBoss.mHulaDancers.size();
      theBoss.Update(1);
      if (theBoss.mHulaDancers.size() > aBefore) aSpawns.push_back(theBoss.mUpdateCount);
    }
    return aSpawns;
  }
};

TEST_F(BossHulaTest, WavesSpawnOnTheirIntervalAndChangeWithTheTiers) {
  Definition().AddHulaEntry(0, 1, 300, 450, 0, 100, 0, 0, 0, 200);
  Definition().AddHulaEntry(0, 1, 0, 450, 0, 50, 0, 0, 0, 0);
  Definition().AddHulaEntry(0, 1, 7, 450, 0, 75, 0, 0, 0, 0);
  Definition().AddBerserkValue(75, L"", "", nullptr, nullptr, false);
  Definition().AddBerserkValue(25, L"", "", nullptr, nullptr, false);
  Fayn::Boss& aBoss = StartBoss(10);
  EXPECT_EQ(aBoss.mCurHulaEntry.mSpawn, 300);
  aBoss.mUpdateCount = 0;
  EXPECT_EQ(SpawnUpdates(aBoss, 650), (std::vector<int>{300, 600}));

  // A shot dancer holds the next back for the amnesty: 600 + 200 has passed 900, so 1200 is next.
  aBoss.mX = 0;
  aBoss.mHulaDancers[1]->mHitRect = Fayn::TRect<int>(100, 100, 40, 40);
  EXPECT_TRUE(aBoss.Collides(&Shot(120, 120)));
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_HULAGIRLHIT), 1);
  EXPECT_EQ(aBoss.mHulaSpawnDelay, 200);
  EXPECT_EQ(SpawnUpdates(aBoss, 600), (std::vector<int>{900, 1200}));

  // Tier 75 brings its wave; tier 25 has none and keeps it.
  aBoss.mHP = 80;
  aBoss.DoHit(nullptr, false);
  EXPECT_EQ(aBoss.mCurHulaEntry.mSpawn, 7);
  aBoss.mHP = 30;
  aBoss.DoHit(nullptr, false);
  EXPECT_EQ(aBoss.mCurHulaEntry.mSpawn, 7);
  // A fading boss spawns none and its dancers fade.
  aBoss.mHP = 50;
  mBoard->mGameState = 2;
  const size_t aCount = aBoss.mHulaDancers.size();
  aBoss.Update(1);
  EXPECT_LE(aBoss.mHulaDancers.size(), aCount);
  for (const Fayn::HulaDancer* aDancer : aBoss.mHulaDancers)
    EXPECT_TRUE(aDancer->mDisabled || aDancer->mFired);
}

TEST_F(BossHulaTest, ACoconutAfflictsAFrogOnlyWhenItIsWell) {
  Definition().AddHulaEntry(0, 1, 0, 450, 0, 100, 0, 1, 120, 0);
  Fayn::Boss& aBoss = StartBoss();
  InstallImage(Fayn::IMAGE_BOSS_STONEHEAD_COCONUT_ID, 1, 1);
  std::unique_ptr<Fayn::Gun> aGunOwner(new Fayn::Gun(mBoard));
  Fayn::Gun* aGun = aGunOwner.get();
  mBoard->mLevel->mGun = aGun;
  const Fayn::TRect<int> aFrog = aGun->GetRect();
  for (bool isStunned : {false, true}) {
    SCOPED_TRACE(isStunned);
    auto* aDancer = new Fayn::HulaDancer();
    aDancer->Setup(true, 0, 0);
    aDancer->mFired = true;
    aDancer->mHasCoconut = false;
    aDancer->mCoconutX = float(aFrog.mX);
    aDancer->mCoconutY = float(aFrog.mY);
    aBoss.mHulaDancers = {aDancer};
    if (isStunned) aGun->Stun(50);
    const int aSlows = Plays(Fayn::SOUND_NEW_SLOW);
    aBoss.Update(1);
    EXPECT_TRUE(aDancer->mCoconutGone);
    EXPECT_EQ(Plays(Fayn::SOUND_NEW_SLOW) - aSlows, isStunned ? 0 : 1);
    EXPECT_TRUE(aGun->IsStunned());
    delete aDancer;
    aBoss.mHulaDancers.clear();
  }
  mBoard->mLevel->mGun = nullptr;
}

}  // namespace
