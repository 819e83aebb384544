// The final-boss level on the playfield fixture: boss6part1 of the project's level file read by the loader
// and copied for the board, a frog, the scene's images as small stand-ins, the taunt font, and the cloaked
// boss's compositions as test compositions of a chosen size and length.
#pragma once

#include "Support/FakeFont.h"
#include "Support/PlayfieldFixture.h"
#include "Support/ProjectDataFolder.h"
#include "Support/TestCompositions.h"

#include <map>
#include <memory>
#include <string>

class FinalBossTest : public ChainScenarioTest {
 protected:
  static constexpr Fayn::ResourceId kRockIds[6] = {
      Fayn::IMAGE_LEVELS_BOSS6PART1_ROCKFALL_PEBBLE1_ID, Fayn::IMAGE_LEVELS_BOSS6PART1_ROCKFALL_SPECK1_ID,
      Fayn::IMAGE_LEVELS_BOSS6PART1_ROCKFALL_PEBBLE2_ID, Fayn::IMAGE_LEVELS_BOSS6PART1_ROCKFALL_SPECK2_ID,
      Fayn::IMAGE_LEVELS_BOSS6PART1_ROCKFALL_PEBBLE3_ID, Fayn::IMAGE_LEVELS_BOSS6PART1_ROCKFALL_SPECK3_ID};

  void SetUp() override {
    ChainScenarioTest::SetUp();
    {
      Support::ScopedProjectDataFolder aData;
      Fayn::LevelMgr aMgr;
      ASSERT_TRUE(aMgr.LoadLevels("levels/levels.xml")) << aMgr.GetErrorText();
      ASSERT_TRUE(aMgr.GetLevelById("boss6part1", &mLevel, mBoard));
    }
    mBoard->mLevel = mLevel;
    mLevel->mBoard = mBoard;
    mFrog = &NewGun(320, 240);
    mLevel->mGun = mFrog;
    for (Fayn::ResourceId anId : kRockIds) InstallImage(anId, 1, 1);
    for (Fayn::ResourceId anId :
         {Fayn::IMAGE_LEVELS_BOSS6PART1_QUADRANT_ID, Fayn::IMAGE_LEVELS_BOSS6PART1_BASE_ID,
          Fayn::IMAGE_LEVELS_BOSS6PART1_DIAS_ID, Fayn::IMAGE_BOSSES_EGG_ID, Fayn::IMAGE_BOSSES_EGG_ADD_ID,
          Fayn::IMAGE_LARGE_FROG_ID, Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_SHADOW_ID,
          Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_ARMDOWN_REST_ID})
      InstallImage(anId, 1, 1);
    InstallImage(Fayn::IMAGE_FROG_SHADOW_ID, 1, 2);
    InstallImage(Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_CLAP_ID, 2, 4);
    Fayn::Font*& aFont = Fayn::GetFontRefById(Fayn::FONT_BOSS_TAUNT_ID);
    mOldFont = aFont;
    aFont = &mFont;
    mGame->mCompositionMaker = [this] { return new TestCompositions::Mgr(mComps); };
  }
  void TearDown() override {
    Fayn::GetFontRefById(Fayn::FONT_BOSS_TAUNT_ID) = mOldFont;
    delete mNext;
    mNext = nullptr;
    ChainScenarioTest::TearDown();
  }

  // One update of the level's scene, as the level's update counts it.
  void Step(Fayn::Level& theLevel) {
    ++theLevel.mUpdateCount;
    theLevel.UpdateFinalBossScene();
  }
  void Step() { Step(*mLevel); }

  // The level the board moves on to during the closing: no torches, the same frog.
  Fayn::Level& NextLevel() {
    if (mNext == nullptr) {
      mNext = new Fayn::Level();
      mNext->mBoard = mBoard;
      mNext->mGun = mFrog;
    }
    return *mNext;
  }

  Fayn::Level* mLevel = nullptr;  // the board's
  Fayn::Level* mNext = nullptr;   // owned
  Fayn::Gun* mFrog = nullptr;
  TestCompositions mComps;
  Support::FakeFont mFont{10, 20, 15};
  Fayn::Font* mOldFont = nullptr;
};
