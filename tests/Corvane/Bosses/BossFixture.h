// A boss in play for the boss tests: the fixture's tiger level "boss1" (or the doctor's "doctor", the
// skeleton's "skeleton") copied and started on the test board, so the boss runs its base behaviour against
// the level's curves, the board's state and the fake sound manager. Walls, tikis, hints, tiers and waves are
// added to the level's definition before the copy.
#pragma once

#include "Support/PlayfieldFixture.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/HulaDancer.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"
#include "OmbLib/DataReader.h"
#include "Support/FileContents.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"
#include "Support/TestBoss.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class BossTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    Fayn::Boss::ResetSharedCounters();
    LoadFixtureLevels();
  }
  void TearDown() override {
    Fayn::Boss::ResetSharedCounters();
    PlayfieldTest::TearDown();
  }

  // The level file's boss of theId, before any copy is made.
  Fayn::Boss& Definition(const std::string& theId = "boss1") {
    return *mGame->mLevelMgr->GetLevelById(theId)->mBoss;
  }

  // A fresh play of "boss1": its boss made from the definition and started, fighting (intro over, curves
  // rolled out and at cruising speed), with theHPDec damage per shot.
  Fayn::Boss& StartBoss(float theHPDec = 5, const std::string& theId = "boss1") {
    Fayn::Level& aLevel = StartFixtureLevel(theId);
    aLevel.mAllCurvesAtRolloutPoint = true;
    aLevel.mReachedCruisingSpeed = true;
    mBoard->mGameState = 1;
    Fayn::Boss& aBoss = *aLevel.mBoss;
    // Five hearts of five cels (full to empty), empty as a start leaves them; the bubbles to draw.
    InstallImage(Fayn::IMAGE_BOSS_HEARTS_ID, 1, 5);
    InstallImage(Fayn::IMAGE_BOSS_WORD_BUBBLE_ID, 1, 1);
    InstallImage(Fayn::IMAGE_BOSS_WORD_BUBBLE_MIRROR_ID, 1, 1);
    std::fill(std::begin(aBoss.mHearts), std::end(aBoss.mHearts), 4);
    aBoss.mHPDecPerHit = theHPDec;
    aBoss.ReInit();
    return aBoss;
  }

  // "boss1" (or theId) started as a shooting boss with the level's frog at (320, 240), fully shown; the tests
  // set the patrol, hover and fire values they need.
  Fayn::BossShoot& StartShooter(float theHPDec = 5, const std::string& theId = "boss1") {
    auto& aBoss = dynamic_cast<Fayn::BossShoot&>(StartBoss(theHPDec, theId));
    LevelFrog();
    aBoss.mAlpha = 255;
    return aBoss;
  }

  // The same fight with a test boss in the shooting boss's place: every value carried over, the base's
  // update kept, every hook call recorded.
  Support::TestBoss& StartRecordingShooter(float theHPDec = 5) {
    Fayn::BossShoot& aShooter = StartShooter(theHPDec);
    Fayn::Level& aLevel = *mBoard->mLevel;
    auto* aBoss = new Support::TestBoss(&aLevel);
    static_cast<Fayn::BossShoot&>(*aBoss) = aShooter;
    aBoss->PostInstantiationHook(nullptr);
    aBoss->mRunsBase = true;
    if (aLevel.mPrimaryBoss == &aShooter) aLevel.mPrimaryBoss = aBoss;
    delete aLevel.mBoss;
    aLevel.mBoss = aBoss;
    return *aBoss;
  }

  // The level's frog, made afresh for each play at (320, 240) with a red ball loaded and a yellow one
  // next.
  Fayn::Gun& LevelFrog() {
    if (mBoard->mGun == nullptr || mBoard->mLevel->mGun != mBoard->mGun) {
      delete mBoard->mGun;
      mBoard->mGun = new Fayn::Gun(mBoard);
      mBoard->mGun->SetPos(320, 240);
      mBoard->mGun->Reload(2, false, Fayn::PowerType_None);
      mBoard->mGun->Reload(1, false, Fayn::PowerType_None);
      mBoard->mLevel->SetFrog(mBoard->mGun);
    }
    return *mBoard->mGun;
  }

  // The shooter's updates, as the level runs them.
  static void Run(Fayn::Boss& theBoss, int theUpdates) {
    for (int i = 0; i < theUpdates; ++i) theBoss.Update(1.0f);
  }

  // A flying shot ball at (x, y) of the default radius.
  Fayn::Bullet& Shot(float x, float y) {
    mShots.push_back(std::make_unique<Fayn::Bullet>());
    mShots.back()->SetPos(x, y);
    return *mShots.back();
  }

  int Plays(int theSound) const { return mSounds->PlaysOf(theSound); }

  // A boss's record as a saved game holds it, and read back into a boss.
  static std::vector<uint8_t> SaveBoss(Fayn::Boss& theBoss) {
    Fayn::DataWriter aWriter;
    aWriter.OpenMemory();
    Fayn::DataSync aSync(aWriter);
    theBoss.SyncState(aSync);
    const auto* aData = static_cast<const uint8_t*>(aWriter.GetDataPtr());
    return std::vector<uint8_t>(aData, aData + aWriter.GetDataLen());
  }
  static void LoadBoss(Fayn::Boss& theBoss, const std::vector<uint8_t>& theBytes) {
    Fayn::DataReader aReader;
    aReader.OpenMemory(theBytes.data(), uint32_t(theBytes.size()), false);
    Fayn::DataSync aSync(aReader);
    theBoss.SyncState(aSync);
  }
  // A seed of the boss-state fuzz target.
  static void WriteBossSeed(const std::string& theName, const std::vector<uint8_t>& theBytes) {
#ifdef PELLACORD_BOSS_STATE_SEED_DIR
    TestSupport::WriteFile(std::filesystem::path(PELLACORD_BOSS_STATE_SEED_DIR) / theName, theBytes);
#else
    (void)theName, (void)theBytes;
#endif
  }

  std::vector<std::unique_ptr<Fayn::Bullet>> mShots;
};
