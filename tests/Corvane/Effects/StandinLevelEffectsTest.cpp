// The effects the stand-in levels switch on: every name a level gives is one the effect manager knows, and
// started as the board starts them, grotto2's balls leave wakes, coast2 lays its two water strips, volcano2
// frames the field with fog over the balls and wisps, village3 borrows the same fog, and volcano5 keeps its
// one lava layer; the first jungle level hangs its canopy, sunspots and leaves, the third its faster
// sunspots in their own layer.
#include "LevelEffectsFixture.h"

#include "Corvane/Chains/Bullet.h"
#include "Corvane/Effects/BallWake.h"
#include "Corvane/Effects/EffectManager.h"
#include "Corvane/Effects/Fog.h"
#include "Corvane/Effects/Foliage1.h"
#include "Corvane/Effects/LavaShader.h"
#include "Corvane/Effects/ShadowCanopy1.h"
#include "Corvane/Effects/ShadowCanopy2.h"
#include "Corvane/Effects/WaterShader1.h"
#include "Corvane/Levels/LevelMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StandinLevelEffectsTest : public LevelEffectsTest {
 protected:
  void SetUp() override {
    LevelEffectsTest::SetUp();
    // The fixture's groups (a zone 5 level loads its sounds); its manifest is read from the test's folder.
    UseFixtureResources();
    mDataEnv.Set("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
    Halvorn::ResetResourceFolderCache();
    ASSERT_TRUE(mGame->mLevelMgr->LoadLevels("levels/levels.xml")) << mGame->mLevelMgr->GetErrorText();
    // Pictures of their own for the groups, which the fixture's manager does not load.
    for (const Fayn::ResourceId anId :
         {Fayn::IMAGE_FX_UNDERWATER_BALL_WAKE_ID, Fayn::IMAGE_FX_UNDERWATER_SIDEWAKE_DARK_ID,
          Fayn::IMAGE_FX_UNDERWATER_SIDEWAKE_LIGHT_ID, Fayn::IMAGE_FX_FOG_1_ID, Fayn::IMAGE_FX_FOG_2_ID,
          Fayn::IMAGE_FX_FOG_3_ID})
      InstallImage(anId, 1, 1);
    InstallImage(Fayn::IMAGE_FX_CRITTER_WISP_GLOW_ID, 1, 4);
  }
  void TearDown() override {
    if (mBoard->mLevel != nullptr) mBoard->mLevel->mEffects.clear();
    LevelEffectsTest::TearDown();
  }
  // The level's copy started as the board starts it.
  Fayn::Level& Start(const std::string& theId) {
    delete mBoard->mLevel;
    mBoard->mLevel = nullptr;
    EXPECT_TRUE(mGame->mLevelMgr->GetLevelById(theId, &mBoard->mLevel, mBoard));
    Fayn::Level& aLevel = *mBoard->mLevel;
    aLevel.StartLevel(nullptr, false, false);
    return aLevel;
  }
  template <class Kind>
  static Kind* Find(Fayn::Level& theLevel) {
    for (Fayn::Effect* anEffect : theLevel.mEffects) {
      if (auto* aKind = dynamic_cast<Kind*>(anEffect)) return aKind;
    }
    return nullptr;
  }
};

TEST_F(StandinLevelEffectsTest, EveryNamedEffectExistsAndEveryLevelHasItsLava) {
  Fayn::EffectManager& aManager = *mGame->mLevelMgr->mEffectManager;
  for (const Fayn::Level* aLevel : mGame->mLevelMgr->mLevels) {
    bool hasLava = false;
    for (const std::string& aName : aLevel->mEffectNames) {
      EXPECT_NE(aManager.GetEffect(aName, aLevel->mId, nullptr), nullptr) << aLevel->mId << " " << aName;
      hasLava = hasLava || aName == "LavaShader";
    }
    EXPECT_TRUE(hasLava) << aLevel->mId;
  }
}

TEST_F(StandinLevelEffectsTest, GrottoBallsLeaveWakesAndCoastLaysItsWater) {
  Fayn::Level& aGrotto = Start("grotto2");
  Fayn::BallWake* aWake = Find<Fayn::BallWake>(aGrotto);
  ASSERT_NE(aWake, nullptr);
  Fayn::Bullet aShot;
  aShot.SetPos(400, 400);
  aShot.SetVelocity(0, -4);
  aGrotto.BulletFired(&aShot);
  for (int i = 0; i < 3; ++i) aGrotto.UpdateEffects();
  // The streak and the twelve side waves of three updates, drawn over the balls.
  EXPECT_EQ(Draws([&](Fayn::Graphics* g) { aGrotto.DrawAboveBalls(g); }).size(), 13u);

  Fayn::Level& aCoast = Start("coast2");
  Fayn::WaterShader1* aWater = Find<Fayn::WaterShader1>(aCoast);
  ASSERT_NE(aWater, nullptr);
  ASSERT_EQ(aWater->mImages.size(), 2u);
  EXPECT_EQ(aWater->mImages[0].mResId, "IMAGE_LEVELS_COAST2_COAST2CHUTE1WATER");
  EXPECT_EQ(aWater->mImages[0].mY, 120);
  EXPECT_EQ(aWater->mImages[1].mResId, "IMAGE_LEVELS_COAST2_COAST2CHUTE2WATER");
  EXPECT_EQ(aWater->mImages[1].mY, 420);
  EXPECT_NE(Find<Fayn::LavaShader>(aCoast), nullptr) << "a level naming a water effect keeps the lava too";
}

TEST_F(StandinLevelEffectsTest, VolcanoFramesTheFieldWithFogOverTheBallsAndKeepsOneLavaLayer) {
  Fayn::Level& aVolcano = Start("volcano2");
  Fayn::Fog* aFog = Find<Fayn::Fog>(aVolcano);
  ASSERT_NE(aFog, nullptr);
  EXPECT_TRUE(aFog->mForceOver);
  EXPECT_FALSE(aFog->mElements.empty());
  EXPECT_EQ(Draws([&](Fayn::Graphics* g) { aFog->DrawUnderBalls(g); }).size(), 0u);
  EXPECT_EQ(Draws([&](Fayn::Graphics* g) { aFog->DrawAboveBalls(g); }).size(), aFog->mElements.size());

  // The next fog level borrows the same fog, rebuilt; "forceover" stays with it until given again.
  Fayn::Level& aVillage = Start("village3");
  EXPECT_EQ(Find<Fayn::Fog>(aVillage), aFog);
  EXPECT_TRUE(aFog->mForceOver);

  Fayn::Level& aLavaLevel = Start("volcano5");
  Fayn::LavaShader* aLava = Find<Fayn::LavaShader>(aLavaLevel);
  ASSERT_NE(aLava, nullptr);
  ASSERT_EQ(aLava->mImages.size(), 1u);
  EXPECT_EQ(aLava->mImages[0].mPri, 0);
  EXPECT_EQ(aLava->mImages[0].mPath, "images/600/levels/levels_volcano5_bkgrnd");
}

TEST_F(StandinLevelEffectsTest, TheJungleHangsItsCanopyAndLeavesAndTheThirdLevelItsOwnSunspots) {
  Fayn::Level& aFirst = Start("jungle1");
  Fayn::ShadowCanopy1* aCanopy = Find<Fayn::ShadowCanopy1>(aFirst);
  ASSERT_NE(aCanopy, nullptr);
  EXPECT_EQ(aCanopy->mTrees.size(), 3u);
  EXPECT_EQ(aCanopy->mPriority, 1);
  ASSERT_NE(Find<Fayn::ShadowCanopy2>(aFirst), nullptr);
  Fayn::Foliage1* aFoliage = Find<Fayn::Foliage1>(aFirst);
  ASSERT_NE(aFoliage, nullptr);
  EXPECT_EQ(aFoliage->mResGroup, "FoliageJungle1");
  Fayn::Level& aThird = Start("jungle3");
  Fayn::ShadowCanopy3* aSpots = Find<Fayn::ShadowCanopy3>(aThird);
  ASSERT_NE(aSpots, nullptr);
  EXPECT_EQ(aSpots->mPriority, 4);
}

}  // namespace
