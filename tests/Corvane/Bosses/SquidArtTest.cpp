// The squid's art: each shield quadrant's compositions by its state (whole, struck, bursting, gone, fading
// in), art that did not load, and the drawn layers in order, paused and after death. Each picture is told
// by its width (SquidFixture), so a drawn frame reads as the list of pictures in the order drawn.
#include "SquidFixture.h"

#include "Corvane/Chains/Gun.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SquidArtTest : public SquidTest {
 protected:
  void SetUp() override {
    SquidTest::SetUp();
    mScreen.mForward = false;
  }

  // The pictures drawn since the last call, by name.
  std::vector<std::string> Drawn() {
    std::vector<std::string> aNames;
    for (const auto& c : mScreen.mCalls) {
      if (c.mName.rfind("Blt", 0) != 0) continue;
      aNames.push_back(NameOfWidth(int(c.mArgs[c.mName == "BltStretched" ? 6 : 2])));
    }
    mScreen.mCalls.clear();
    return aNames;
  }

  // Mid-fight: sweating, mouth open, blinking, the left arm throwing, a glob in flight, a fresh splat with
  // one droplet, a cloud and a sweat drop.
  Fayn::BossSquid& MidFight() {
    Fayn::BossSquid& aSquid = StartSquid();
    LevelFrog();
    aSquid.mSweatTimer = 300;
    aSquid.mMouthTimer = 10;
    aSquid.mBlinkCel = 1;
    aSquid.mArmState = Fayn::BossSquid::kThrowing;
    aSquid.mLeftThrowCel = 2;
    ThrownShot(aSquid, 300, 300);
    auto& aSplat = *aSquid.mInkParticles.emplace_back(std::make_unique<Fayn::InkParticle>());
    aSplat.mImage = Fayn::IMAGE_BOSS_SQUID_GLOBULE1;
    aSplat.mScaleX = aSplat.mScaleY = 0.7f;
    auto& aDrop = *aSquid.mInkParticles.emplace_back(std::make_unique<Fayn::InkParticle>());
    aDrop.mImage = Fayn::IMAGE_BOSS_SQUID_GLOBULE2;
    aDrop.mScaleX = aDrop.mScaleY = 0.5f;
    aDrop.mAlpha = 100;
    aSquid.mInkClouds.push_back({false, 200, 0.5f, 300, 300});
    aSquid.mSweat.push_back({1.0f, 1, -2, 290, 40, 1});
    return aSquid;
  }

  Support::RecordingImage mScreen{800, 600};
  Fayn::Graphics mG{&mScreen};
};

TEST_F(SquidArtTest, TheLayersInOrderPausedAndAfterDeath) {
  const std::vector<std::string> kTrail = {"droplet", "droplet", "droplet", "glob"};
  std::vector<std::string> kFight = {"head", "head-dark", "body", "throw-left", "leg-right"};
  kFight.insert(kFight.end(), kTrail.begin(), kTrail.end());  // the splat
  kFight.push_back("droplet");
  kFight.insert(kFight.end(), kTrail.begin(), kTrail.end());  // the glob in flight
  const std::vector<std::string> kFace = {"cloud", "mouth", "mouth-dark", "eyes"};
  kFight.insert(kFight.end(), kFace.begin(), kFace.end());
  kFight.push_back("squirt");
  std::vector<std::string> aPaused = kFight;
  aPaused.erase(aPaused.begin() + 10, aPaused.begin() + 14);
  std::vector<std::string> aDead = {"head", "head-dark", "body", "throw-left", "leg-right"};
  aDead.insert(aDead.end(), kFace.begin(), kFace.end());
  const struct {
    const char* mName;
    void (*mSet)(Fayn::BossSquid&, Fayn::Board&);
    std::vector<std::string> mLayers;
  } kCases[] = {
      {"fight", [](Fayn::BossSquid&, Fayn::Board&) {}, kFight},
      {"paused", [](Fayn::BossSquid&, Fayn::Board& b) { b.mPauseCount = 1; }, aPaused},
      {"dead", [](Fayn::BossSquid& s, Fayn::Board&) { s.mHP = 0; }, aDead},
      {"not throwing, cool, eyes open",
       [](Fayn::BossSquid& s, Fayn::Board&) {
         s.mArmState = Fayn::BossSquid::kArmsIdle;
         s.mSweatTimer = 0;
         s.mBlinkCel = -1;
         s.mHP = 0;
       },
       {"head", "body", "leg-left", "leg-right", "cloud", "mouth"}},
  };
  for (const auto& c : kCases) {
    Fayn::BossSquid& aSquid = MidFight();
    c.mSet(aSquid, *mBoard);
    aSquid.DrawBossSpecificArt(&mG);
    EXPECT_EQ(Drawn(), c.mLayers) << c.mName;
    mBoard->mPauseCount = 0;
  }
}

TEST_F(SquidArtTest, DarkOverlaysFadeOverTheSweatsLastUpdatesAndFollowTheBossFade) {
  const struct {
    int mSweat;
    float mAlpha;
    int mDarkAlpha;
  } kCases[] = {{300, 255, 255}, {100, 255, 100}, {300, 90, 90}, {100, 50, 50}};
  for (const auto& c : kCases) {
    Fayn::BossSquid& aSquid = MidFight();
    aSquid.mSweatTimer = c.mSweat;
    aSquid.mAlpha = c.mAlpha;
    aSquid.DrawBossSpecificArt(&mG);
    ASSERT_GE(mScreen.mCalls.size(), 2u);
    int aDarkAlpha = -1;
    for (const auto& call : mScreen.mCalls)
      if (call.mName == "Blt" && int(call.mArgs[2]) == Width("head-dark"))
        aDarkAlpha = int(uint32_t(call.mArgs[6]) >> 24);
    EXPECT_EQ(aDarkAlpha, c.mDarkAlpha) << c.mSweat << " " << c.mAlpha;
    mScreen.mCalls.clear();
  }
}

TEST_F(SquidArtTest, QuadrantsShowTheirStateAndEachFlashOrBurstPlaysOnce) {
  Fayn::BossSquid& aSquid = StartSquid();
  aSquid.mFreezeShieldRespawn = true;
  const int aShieldHits = Plays(aSquid.mSounds[9]);
  // Whole: the looping arc at full opacity.
  Run(aSquid, 1);
  TestComposition* aNormal = QuadComp(aSquid, 0, "NormalQuad");
  EXPECT_EQ(aNormal->mUpdates, 1);
  EXPECT_TRUE(aNormal->mLoop);
  aSquid.DrawShield(&mG);
  EXPECT_EQ(aNormal->mDraws, 1);
  EXPECT_EQ(aNormal->mLastOpacity, 1.0f);
  // Struck twice while flashing: the flash runs on and is rewound once, when it ends.
  aSquid.ShieldQuadrantHit(0);
  EXPECT_EQ(Plays(aSquid.mSounds[9]), aShieldHits + (aSquid.mSounds[9] >= 0 ? 1 : 0));
  TestComposition* aFlash = QuadComp(aSquid, 0, "HitQuad");
  Run(aSquid, 20);
  aSquid.ShieldQuadrantHit(0);
  Run(aSquid, kHitLength - 21);
  EXPECT_TRUE(aSquid.QuadData(0)->mHit);
  aSquid.DrawShield(&mG);
  EXPECT_EQ(aFlash->mDraws, 1);
  Run(aSquid, 1);
  EXPECT_FALSE(aSquid.QuadData(0)->mHit);
  EXPECT_EQ(aFlash->GetUpdateCount(), 0);
  // A bomb below breaks the quadrants it reaches: each bursts over its high timer, then is gone until 51
  // updates are left.
  aSquid.mShieldBreached = true;
  aSquid.ProximityBombActivated(aSquid.mX, aSquid.mY + 150, 100);
  int q = 0;
  while (q < Fayn::BossShoot::kNumQuadrants && !aSquid.QuadData(q)->mExploding) ++q;
  ASSERT_LT(q, Fayn::BossShoot::kNumQuadrants) << "no quadrant broke";
  EXPECT_EQ(aSquid.mShieldQuadrants[q].mRespawnTimer, 500);
  TestComposition* aBurst = QuadComp(aSquid, q, "ExplodeQuad");
  aNormal = QuadComp(aSquid, q, "NormalQuad");
  const int aNormalUpdates = aNormal->mUpdates;
  aSquid.DrawShield(&mG);
  EXPECT_EQ(aBurst->mDraws, 1);
  Run(aSquid, kExplodeLength);
  EXPECT_FALSE(aSquid.QuadData(q)->mExploding);
  EXPECT_EQ(aBurst->GetUpdateCount(), 0);
  EXPECT_EQ(aNormal->mUpdates, aNormalUpdates) << "frozen while gone";
  const int aNormalDraws = aNormal->mDraws;
  aSquid.DrawShield(&mG);
  EXPECT_EQ(aBurst->mDraws, 1);
  EXPECT_EQ(aNormal->mDraws, aNormalDraws);
  const struct {
    int32_t mTimer;
    float mBossAlpha;
    float mOpacity;
  } kFades[] = {{51, 255, 0}, {1, 255, 250.0f / 255}, {0, 255, 1}, {30, 102, 0.4f}};
  for (const auto& f : kFades) {
    aSquid.mShieldQuadrants[q].mRespawnTimer = f.mTimer;
    aSquid.mAlpha = f.mBossAlpha;
    aSquid.DrawShield(&mG);
    EXPECT_NEAR(aNormal->mLastOpacity, f.mOpacity, 1e-6) << f.mTimer;
  }
}

TEST_F(SquidArtTest, ArtThatDidNotLoadIsSkippedWhileHitsAndBreaksStillCount) {
  // The file loads without its burst, or does not load at all.
  mGame->mCompositionMaker = [] { return new OwnedTestCompositions({{"NormalQuad", 80}}); };
  for (const bool hasFile : {true, false}) {
    AddFixtureResourceGroups({"Boss5", "Underwater"});
    auto& aSquid = dynamic_cast<Fayn::BossSquid&>(StartShooter(5, "squid"));
    InstallSquidArt();
    aSquid.mFreezeShieldRespawn = true;
    aSquid.mShieldBreached = true;
    aSquid.ShieldQuadrantHit(1);
    aSquid.QuadHitByProxBomb(1);
    Run(aSquid, 1);
    EXPECT_FALSE(aSquid.QuadData(1)->mExploding) << hasFile;
    EXPECT_FALSE(aSquid.QuadData(1)->mHit) << hasFile;
    aSquid.mShieldQuadrants[1].mRespawnTimer = 0;
    aSquid.DrawShield(&mG);
    aSquid.DrawBossSpecificArt(&mG);
    mGame->mCompositionMaker = nullptr;
  }
}

}  // namespace
