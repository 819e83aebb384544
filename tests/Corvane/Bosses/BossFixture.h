// A boss in play for the boss tests: the fixture's tiger level "boss1" (or the doctor's "doctor", the
// skeleton's "skeleton") copied and started on the test board, so the boss runs its base behaviour against
// the level's curves, the board's state and the fake sound manager. Walls, tikis, hints, tiers and waves are
// added to the level's definition before the copy. The base's tests fight a plain shooting boss with the
// level's settings; the tiger's own tests take the level file's tiger back (UseTiger).
#pragma once

#include "Support/PlayfieldFixture.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Bosses/BossTiger.h"
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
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
    Fayn::ResetTigerOffsets();
    LoadFixtureLevels();
    UsePlainShooter();
  }
  void TearDown() override {
    Fayn::Boss::ResetSharedCounters();
    Fayn::ResetTigerOffsets();
    delete mTiger;
    PlayfieldTest::TearDown();
  }

  // "boss1"'s definition becomes a plain shooting boss with the level file's values; the tiger waits.
  void UsePlainShooter() {
    Fayn::Level& aLevel = *mGame->mLevelMgr->GetLevelById("boss1");
    mTiger = dynamic_cast<Fayn::BossTiger*>(aLevel.mBoss);
    auto* aPlain = new Fayn::BossShoot();
    static_cast<Fayn::BossShoot&>(*aPlain) = *mTiger;
    const Fayn::BossShoot aDefaults;
    aPlain->mResGroup = aDefaults.mResGroup;
    aPlain->mResPrefix = aDefaults.mResPrefix;
    aPlain->mBossRadiusYOff = aDefaults.mBossRadiusYOff;
    aPlain->mHitRadiusExtra = aDefaults.mHitRadiusExtra;
    aPlain->mDrawHeartsUnderArt = aDefaults.mDrawHeartsUnderArt;
    aLevel.mBoss = aLevel.mPrimaryBoss = aPlain;
  }

  // "boss1" with the level file's tiger again; the player has met it before (theBossWins above 0), or
  // meets it first and sees its entrance.
  void UseTiger(int theBossWins) {
    Fayn::Level& aLevel = *mGame->mLevelMgr->GetLevelById("boss1");
    delete aLevel.mBoss;
    aLevel.mBoss = aLevel.mPrimaryBoss = mTiger;
    mTiger = nullptr;
    if (mGame->mProfileMgr == nullptr) mGame->mProfileMgr = new Fayn::ProfileMgr();
    if (mGame->mProfile == nullptr) mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    mGame->mProfile->GetAdvModeVars()->mBossWins[0] = theBossWins;
  }

  // The tiger fighting as StartShooter leaves a shooter; its skull art installed in sizes that tell the
  // pictures apart.
  Fayn::BossTiger& StartTiger(int theBossWins = 1) {
    UseTiger(theBossWins);
    auto& aTiger = dynamic_cast<Fayn::BossTiger&>(StartShooter());
    InstallTigerArt();
    aTiger.mDeathImage = Fayn::IMAGE_BOSS_TIGER_BANDAGED;
    return aTiger;
  }

  // Each tiger picture a width of its own (a cel of the swipe 10 wide), so drawn rectangles name them.
  void InstallTigerArt() {
    struct Art {
      Fayn::ResourceId mId;
      int mWidth;
      int mHeight;
      int mColumns;
    };
    const Art kArt[] = {{Fayn::IMAGE_BOSS_TIGER_PAWBACK_LEFT_ID, 21, 30, 1},
                        {Fayn::IMAGE_BOSS_TIGER_PAWBACK_RIGHT_ID, 22, 30, 1},
                        {Fayn::IMAGE_BOSS_TIGER_PAWFRONT_LEFT_ID, 23, 30, 1},
                        {Fayn::IMAGE_BOSS_TIGER_PAWFRONT_RIGHT_ID, 24, 30, 1},
                        {Fayn::IMAGE_BOSS_TIGER_SKULL_LEFT_ID, 40, 36, 1},
                        {Fayn::IMAGE_BOSS_TIGER_SKULL_RIGHT_ID, 41, 36, 1},
                        {Fayn::IMAGE_BOSS_TIGER_SKULL_LEFT_PARTICLE_ID, 42, 36, 1},
                        {Fayn::IMAGE_BOSS_TIGER_SKULL_RIGHT_PARTICLE_ID, 43, 36, 1},
                        {Fayn::IMAGE_BOSS_TIGER_STREAKS_DOWN_ID, 51, 20, 1},
                        {Fayn::IMAGE_BOSS_TIGER_STREAKS_UP_ID, 52, 20, 1},
                        {Fayn::IMAGE_BOSS_TIGER_SWIPE_ID, 50, 30, 5},
                        {Fayn::IMAGE_BOSS_TIGER_HEAD_ID, 110, 90, 1},
                        {Fayn::IMAGE_BOSS_TIGER_HIT_ID, 111, 90, 1},
                        {Fayn::IMAGE_BOSS_TIGER_BANDAGED_ID, 112, 90, 1},
                        {Fayn::IMAGE_BOSS_TIGER_CHUNK1_ID, 8, 8, 1},
                        {Fayn::IMAGE_BOSS_TIGER_CHUNK2_ID, 9, 8, 1},
                        {Fayn::IMAGE_BOSS_TIGER_CHUNK3_ID, 10, 8, 1},
                        {Fayn::IMAGE_PARTICLE_FUZZY_CIRCLE_ID, 16, 16, 1},
                        {Fayn::IMAGE_PARTICLE_ROUND_ID, 17, 16, 1}};
    for (const Art& anArt : kArt) {
      Fayn::Image* anImage = InstallImage(anArt.mId, 1, anArt.mColumns);
      anImage->mWidth = anArt.mWidth;
      anImage->mHeight = anArt.mHeight;
    }
    Fayn::BossTiger::FillImageTables();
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

  // A boss's record as a saved game holds it: a seed of the boss-state fuzz target.
  static void WriteSeed(const std::string& theName, const std::vector<uint8_t>& theBytes) {
#ifdef PELLACORD_BOSS_STATE_SEED_DIR
    TestSupport::WriteFile(std::filesystem::path(PELLACORD_BOSS_STATE_SEED_DIR) / theName, theBytes);
#else
    (void)theName, (void)theBytes;
#endif
  }

  static std::vector<uint8_t> Save(Fayn::Boss& theBoss) {
    Fayn::DataWriter aWriter;
    aWriter.OpenMemory();
    Fayn::DataSync aSync(aWriter);
    theBoss.SyncState(aSync);
    const auto* aData = static_cast<const uint8_t*>(aWriter.GetDataPtr());
    return std::vector<uint8_t>(aData, aData + aWriter.GetDataLen());
  }
  // Loads into a boss just started, as a saved game does.
  static Fayn::Boss& LoadInto(Fayn::Boss& theBoss, const std::vector<uint8_t>& theBytes) {
    Fayn::DataReader aReader;
    aReader.OpenMemory(theBytes.data(), uint32_t(theBytes.size()), false);
    Fayn::DataSync aSync(aReader);
    theBoss.SyncState(aSync);
    return theBoss;
  }

  std::vector<std::unique_ptr<Fayn::Bullet>> mShots;
  Fayn::BossTiger* mTiger = nullptr;  // the level file's tiger while a plain shooter stands in
};
