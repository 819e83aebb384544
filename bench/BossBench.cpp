// One update of the playfield in play on a boss level: the chain benchmark's four chains of 75 balls
// around the frog, and a boss above them that marks the balls within its range (its radius drawn, so the
// marking visits every ball), two walls with their sliding tikis, a hula wave sending a dancer every 50
// updates, and the frog's shots flying at the boss every kShotEvery updates (their damage so small that it
// never dies). The anchor, in the same program, is the same update of the same board with the boss
// removed: the ratio is what the boss adds. Both are put back every kRestoreEvery updates (untimed). A
// second case is the shooting boss's fight: 20 shots in flight (homing, wave and bouncing shots that
// never leave and never reach the frog) and a turning four-part shield, against the same anchor. Its boss
// sends no hula wave: a shooting fight has none, and the dancers' coconut trails are particle systems
// that emit all the time, whose cost the first case carries and the particle benchmarks measure; with
// them the second ratio would tell nothing of the shots and the shield. The tiger's fight is measured the
// same way, its update and a drawn frame (Board::Draw into an 800 x 600 memory image): both paws busy, two
// flaming skulls in flight and one burning out. Two more put the second and third zones' bosses in its
// place: the doctor with six rune systems, both shield compositions and two shield zaps, and the skeleton
// chief with a group of ten mini skeletons and three thrown heads trailing their plumes.
#include <benchmark/benchmark.h>

#include "ChainBenchLevel.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossClasses.h"
#include "Corvane/Bosses/TigerSkull.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/HulaDancer.h"
#include "Corvane/LevelRuntime/Level.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PaxWriter.h"
#include "StandinCompositions.h"
#include "Support/PlayingEffect.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchSupport::ChainLevel;
using BenchSupport::kCurves;

constexpr int kShotEvery = 8;
const char* const kSpirals[kCurves] = {"spiral", "spiral", "spiral", "spiral"};

// Starts a boss built in code as a level start would, without its art's groups (not in this data folder),
// and sets up its tikis.
void StartForBench(Fayn::Boss& theBoss) {
  theBoss.PostInstantiationHook(nullptr);
  theBoss.InitParamPointers();
  theBoss.ReInit();
  for (size_t i = 0; i < theBoss.mTikis.size(); ++i) {
    theBoss.mTikis[i].Init(&theBoss);
    theBoss.mTikis[i].SetIsLeft(i == 0);
  }
}

class BossBoard {
 public:
  explicit BossBoard(bool withBoss, bool withShots = false, bool isTiger = false)
      : mLevel(kSpirals), mWithShots(withShots), mIsTiger(isTiger) {
    Fayn::Board& b = *mLevel.mBoard;
    b.Resize(0, 0, 800, 600);
    if (b.mGun == nullptr) b.mGun = new Fayn::Gun(&b);
    b.mGun->SetPos(400, 300);
    mLevel.mLevel->mAllCurvesAtRolloutPoint = true;
    mLevel.mLevel->mReachedCruisingSpeed = true;
    if (withBoss) MakeBoss();
    Restore();
  }
  ~BossBoard() { mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr; }

  void Restore() {
    Fayn::Board& b = *mLevel.mBoard;
    b.DeleteBullets();
    mLevel.Place();
    b.mGameState = 1;
    Load();
    if (mBoss != nullptr) {
      mBoss->mHP = mBoss->mMaxHP;
      for (Fayn::HulaDancer* aDancer : mBoss->mHulaDancers) delete aDancer;
      mBoss->mHulaDancers.clear();
      if (mWithShots) PutShots();
      if (mIsTiger) PutSkulls();
    }
  }

  // The frog turns to the boss's place and fires.
  void Fire() {
    Fayn::Board& b = *mLevel.mBoard;
    if (b.mGun->IsFiring()) return;
    const float dx = 400 - float(b.mGun->GetCenterX());
    const float dy = 120 - float(b.mGun->GetCenterY());
    b.mGun->SetDestAngle(atan2f(dx, dy));
    b.mGun->SetAngleToDestAngle();
    Load();
    if (b.mGun->StartFire()) ++mShots;
  }

  Fayn::Board& GetBoard() { return *mLevel.mBoard; }

  ChainLevel mLevel;
  std::unique_ptr<Fayn::BossShoot> mBoss;
  int mShots = 0;
  bool mWithShots = false;
  bool mIsTiger = false;

 private:
  // Hovering, its shield turning, no volley of its own due; shots that bounce without end.
  void ArmBoss() {
    Fayn::BossShoot& aBoss = *mBoss;
    aBoss.mAlpha = 255;
    aBoss.mStartX = 200;
    aBoss.mEndX = 600;
    aBoss.mMinHover = aBoss.mMaxHover = aBoss.mHoverTimer = 1000000;
    aBoss.mMinFire = aBoss.mMaxFire = aBoss.mFireTimer = 1000000;
    aBoss.mUseShield = true;
    aBoss.mShieldRotSpeed = 0.02f;
    aBoss.mMaxBounces = 1000000;
  }

  void PutShots() {
    Fayn::BossShoot& aBoss = *mBoss;
    aBoss.mBullets.clear();
    for (int i = 0; i < 20; ++i) {
      Fayn::BossBullet aShot;
      aShot.mX = float(100 + i * 30);
      aShot.mY = float(150 + (i % 5) * 20);
      aShot.mCanHitPlayer = false;
      aShot.mBouncesLeft = 1000000;
      aShot.mId = i + 1;
      if (i % 3 == 0) {
        aShot.mHoming = true;
        aShot.mShotType = Fayn::kHomingShot;
        aBoss.FireBulletAtPlayer(&aShot, 3, aShot.mX, aShot.mY);
        aShot.mTargetVX = aShot.mVX;
      } else if (i % 3 == 1) {
        aShot.mSine = true;
        aShot.mShotType = Fayn::kWaveShot;
        aShot.mAmplitude = 3;
        aShot.mFrequency = 0.04f;
        aShot.mVY = 0.5f;
      } else {
        aShot.mVX = 4;
        aShot.mVY = -3;
        aShot.mTargetVX = aShot.mVX;
      }
      aBoss.mBullets.push_back(aShot);
    }
  }

  Fayn::BossTiger& Tiger() { return static_cast<Fayn::BossTiger&>(*mBoss); }

  // The left paw lifting a skull, the right one mid-swing, two skulls flying (bouncing without end, never
  // reaching the frog) and one burning out.
  void PutSkulls() {
    Fayn::BossTiger& aTiger = Tiger();
    aTiger.DeleteAllBullets();
    for (Fayn::Skull* aSkull : aTiger.mDeadSkulls) delete aSkull;
    aTiger.mDeadSkulls.clear();
    aTiger.mIntroState = Fayn::BossTiger::kNoIntro;
    for (int i = 0; i < 4; ++i) {
      Fayn::BossBullet aShot;
      aShot.mId = i + 1;
      aShot.mUserInt1 = i < 2 ? 1 : 2;
      aShot.mUserInt2 = i % 2 == 0 ? 1 : 2;
      aShot.mX = float(250 + 100 * i);
      aShot.mY = 200;
      aShot.mCanHitPlayer = false;
      aShot.mBouncesLeft = 1000000;
      aShot.mVX = i % 2 == 0 ? 3.0f : -3.0f;
      aShot.mVY = 2;
      aShot.mTargetVX = aShot.mVX;
      auto* aSkull = new Fayn::Skull(aShot.mUserInt2 == 1);
      aSkull->mSide = aShot.mUserInt2;
      aSkull->mFlying = aShot.mUserInt1 == 2;
      aSkull->mAlpha = 255;
      aShot.mUserPtr = aSkull;
      aTiger.mBullets.push_back(aShot);
    }
    aTiger.mLeftPaw = Fayn::BossFiringState();
    aTiger.mLeftPaw.mStage = 1;
    aTiger.mLeftPaw.mBulletId = 1;
    aTiger.mRightPaw = Fayn::BossFiringState();
    aTiger.mRightPaw.mStage = 4;
    aTiger.mRightPaw.mBulletId = 2;
    auto* aDead = new Fayn::Skull(false);
    aDead->mSide = 2;
    aDead->mFlying = true;
    for (int i = 0; i < 30; ++i) aDead->Update(500, 250, 0.3f);
    aDead->mDying = true;
    aDead->StopEmitting();
    aTiger.mDeadSkulls.push_back(aDead);
  }

  void MakeBoss() {
    if (mIsTiger)
      mBoss = std::make_unique<Fayn::BossTiger>(mLevel.mLevel);
    else
      mBoss = std::make_unique<Fayn::BossShoot>(mLevel.mLevel);
    mBoss->mBossRadius = 100;
    Fayn::Boss& aBoss = *mBoss;
    aBoss.SetXY(400, 120);
    aBoss.mMaxHP = aBoss.mHP = 100;
    aBoss.mHPDecPerHit = 0.0001f;
    aBoss.mDrawRadius = true;
    // Only balls below the boss's top edge count, and that edge lies below the screen: no ball is ever in
    // range, so the marking walks every ball of every chain.
    aBoss.mRadiusColorMode = 2;
    aBoss.mHeight = -2000;
    aBoss.AddWall(200, 200, 80, 20, 1);
    aBoss.AddWall(520, 200, 80, 20, 2);
    aBoss.AddTiki(200, 230, 1, 80, 0, 100);
    aBoss.AddTiki(520, 230, 2, 80, 0, 100);
    if (!mWithShots) aBoss.AddHulaEntry(2, 2, 50, 500, 50, 100, 0, 1, 50, 0);
    StartForBench(aBoss);
    if (!aBoss.mHulaEntries.empty()) aBoss.mCurHulaEntry = aBoss.mHulaEntries[0];
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = mBoss.get();
    if (mWithShots || mIsTiger) ArmBoss();
    if (mIsTiger) mBoss->mUseShield = false;
  }

  void Load() {
    Fayn::Gun& aGun = *mLevel.mBoard->mGun;
    while (aGun.NeedsReload()) aGun.Reload(mShots % 4, false, Fayn::PowerType_None);
  }
};

void Run(benchmark::State& state, bool withBoss, bool withShots = false, bool isTiger = false) {
  BossBoard aBoard(withBoss, withShots, isTiger);
  Fayn::Board& b = aBoard.GetBoard();
  int n = 0;
  for (auto _ : state) {
    if (n % kShotEvery == 0) aBoard.Fire();
    b.Update();
    if (++n == BenchSupport::kRestoreEvery) {
      state.PauseTiming();
      aBoard.Restore();
      n = 0;
      state.ResumeTiming();
    }
  }
  state.counters["shots"] = aBoard.mShots;
  if (aBoard.mBoss != nullptr) state.counters["boss_hp_lost"] = 100 - aBoard.mBoss->mHP;
  if (withShots) state.counters["boss_shots"] = double(aBoard.mBoss->mBullets.size());
}

void BM_BossLevelUpdate(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_BossLevelUpdate)->Unit(benchmark::kMicrosecond);

// The shooting boss's fight: 20 shots in flight and a turning shield, no hula wave (anchor below).
void BM_BossLevelUpdateWithShots(benchmark::State& state) { Run(state, true, true); }
BENCHMARK(BM_BossLevelUpdateWithShots)->Unit(benchmark::kMicrosecond);

// The tiger's fight: both paws busy, two skulls flying and one burning out (anchor below).
void BM_TigerLevelUpdate(benchmark::State& state) { Run(state, true, false, true); }
BENCHMARK(BM_TigerLevelUpdate)->Unit(benchmark::kMicrosecond);

// One drawn frame of the board with the tiger's fight, and of the same board without a boss: the update
// between frames is untimed.
void DrawFrames(benchmark::State& state, bool isTiger) {
  BossBoard aBoard(isTiger, false, isTiger);
  Fayn::Board& b = aBoard.GetBoard();
  Fayn::MemoryImage aTarget;
  aTarget.Create(800, 600);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.Update();
    if (++n == BenchSupport::kRestoreEvery) {
      aBoard.Restore();
      n = 0;
    }
    state.ResumeTiming();
    Fayn::Graphics g(&aTarget);
    b.Draw(&g);
  }
  if (isTiger) state.counters["skulls"] = double(aBoard.mBoss->mBullets.size());
}

void BM_TigerLevelFrame(benchmark::State& state) { DrawFrames(state, true); }
BENCHMARK(BM_TigerLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_TigerLevelFrameAnchor(benchmark::State& state) { DrawFrames(state, false); }
BENCHMARK(BM_TigerLevelFrameAnchor)->Unit(benchmark::kMicrosecond);

// The doctor's and the skeleton's fights on the same board, each boss built as its level starts it.
class ZoneBossBoard {
 public:
  explicit ZoneBossBoard(bool isDoctor) : mLevel(kSpirals), mIsDoctor(isDoctor) {
    Fayn::Board& b = *mLevel.mBoard;
    b.Resize(0, 0, 800, 600);
    if (b.mGun == nullptr) b.mGun = new Fayn::Gun(&b);
    b.mGun->SetPos(400, 300);
    b.mGun->Reload(0, false, Fayn::PowerType_None);
    mLevel.mLevel->mAllCurvesAtRolloutPoint = true;
    mLevel.mLevel->mReachedCruisingSpeed = true;
    mLevel.mLevel->SetFrog(b.mGun);
    WriteShieldFile();
    // As the stand-in zap: sparks of 0.4 s, some two dozen alive at a time.
    mZap.SetRate(60);
    mZap.Particle().mValues[Fayn::PARTICLE_LIFE] = TestSupport::Constant(0.4f);
    Restore();
  }
  ~ZoneBossBoard() { mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr; }

  // A fresh boss in the state the case measures.
  void Restore() {
    mLevel.mBoard->DeleteBullets();
    mLevel.Place();
    mLevel.mBoard->mGameState = 1;
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr;
    if (mIsDoctor)
      MakeDoctor();
    else
      MakeSkeleton();
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = mBoss.get();
  }

  Fayn::Board& GetBoard() { return *mLevel.mBoard; }

  ChainLevel mLevel;
  std::unique_ptr<Fayn::BossShoot> mBoss;

 private:
  // The shield compositions where the doctor's start reads them.
  void WriteShieldFile() {
    const char* const kRecipe =
        "file BossDoctorShields\n"
        "comp CircleShieldAnim 200 200 80\n"
        "layer IMAGE_BOSS_DOCTOR_SHIELDCIRCLE_CIRCLE_ADD glow pulse 0 0\n"
        "layer IMAGE_BOSS_DOCTOR_SHIELDCIRCLE_CIRCLE circle spin 0 0\n"
        "comp TriangleShieldAnim 200 200 80\n"
        "layer IMAGE_BOSS_DOCTOR_SHIELDTRIANGLE_TRIANGLE_ADD glow pulse 0 0\n"
        "layer IMAGE_BOSS_DOCTOR_SHIELDTRIANGLE_TRIANGLE triangle spin 0 0\n";
    std::vector<Standin::CompositionFileRecipe> aFiles;
    std::string anError;
    if (!Standin::ReadCompositionRecipes(kRecipe, aFiles, anError) || aFiles.empty()) return;
    std::filesystem::create_directories(mLevel.mFolder / "pax");
    std::ofstream(mLevel.mFolder / "pax" / "BossDoctorShields.pax", std::ios::binary)
        << Pax::Write(Standin::StandinCompositionFile(aFiles[0]));
  }

  // Hovering with no volley due, past its introduction, both shields and tikis up.
  void Arm(Fayn::BossShoot& theBoss) {
    theBoss.SetXY(400, 120);
    theBoss.mStartX = 200;
    theBoss.mEndX = 600;
    theBoss.mMinHover = theBoss.mMaxHover = theBoss.mHoverTimer = 1000000;
    theBoss.mMinFire = theBoss.mMaxFire = theBoss.mFireTimer = 1000000;
    theBoss.mTeleportTimer = -1;
    theBoss.mMaxBounces = 1000000;
    StartForBench(theBoss);
    theBoss.mAlpha = 255;
  }

  // A shot that bounces about the top of the screen for ever without reaching the frog.
  static Fayn::BossBullet& BouncingShot(Fayn::BossShoot& theBoss, int theId) {
    Fayn::BossBullet& aShot = theBoss.mBullets.emplace_back();
    aShot.mId = theId;
    aShot.mX = float(150 + theId * 90);
    aShot.mY = 150;
    aShot.mVX = 3;
    aShot.mVY = -2;
    aShot.mTargetVX = aShot.mVX;
    aShot.mCanHitPlayer = false;
    aShot.mBouncesLeft = 1000000;
    return aShot;
  }

  void MakeDoctor() {
    auto aDoctor = std::make_unique<Fayn::BossDoctor>(mLevel.mLevel);
    aDoctor->AddWall(250, 60, 300, 160, 1);
    aDoctor->AddWall(250, 60, 300, 160, 2);
    aDoctor->AddTiki(40, 380, 1, 80, 0, 300);
    aDoctor->AddTiki(600, 380, 2, 80, 0, 300);
    aDoctor->mIntroPhase = 0;
    Arm(*aDoctor);
    aDoctor->LoadShieldArt();
    for (Fayn::BossWall& aWall : aDoctor->mWalls) aWall.mAlpha = 255;
    for (int i = 0; i < 6; ++i) {
      Fayn::BossBullet& aShot = BouncingShot(*aDoctor, i + 1);
      aShot.mUserInt1 = 1;
      aDoctor->AddParticleSystem(aShot.mId, int(aShot.mX), int(aShot.mY), -1, 0);
    }
    for (int i = 0; i < 2; ++i) aDoctor->mShieldZaps.emplace_back(mZap.mEffect.Duplicate());
    mBoss = std::move(aDoctor);
  }

  void MakeSkeleton() {
    auto aSkeleton = std::make_unique<Fayn::BossSkeleton>(mLevel.mLevel);
    Arm(*aSkeleton);
    for (int i = 0; i < 10; ++i) {
      auto& aWalker = *aSkeleton->mSkeletons.emplace_back(std::make_unique<Fayn::Skeleton>());
      aWalker.mX = float(40 + 60 * i);
      aWalker.mY = 420;
      aWalker.mVX = 0.01f;
      aWalker.mHasPowerOrb = i == 0;
    }
    for (int i = 0; i < 3; ++i) {
      Fayn::BossBullet& aShot = BouncingShot(*aSkeleton, i + 1);
      aShot.mUserInt1 = Fayn::BossSkeleton::kHeadThrown;
      aSkeleton->AddParticleSystem(aShot);
    }
    mBoss = std::move(aSkeleton);
  }

  bool mIsDoctor;
  TestSupport::PlayingEffect mZap;
};

// Without the boss's own shot and trail counts changing, the update of the board with the boss.
void RunZoneBoss(benchmark::State& state, bool isDoctor) {
  ZoneBossBoard aBoard(isDoctor);
  Fayn::Board& b = aBoard.GetBoard();
  int n = 0;
  for (auto _ : state) {
    b.Update();
    if (++n == BenchSupport::kRestoreEvery) {
      state.PauseTiming();
      aBoard.Restore();
      n = 0;
      state.ResumeTiming();
    }
  }
  state.counters["boss_shots"] = double(aBoard.mBoss->mBullets.size());
}

void BM_DoctorLevelUpdate(benchmark::State& state) { RunZoneBoss(state, true); }
BENCHMARK(BM_DoctorLevelUpdate)->Unit(benchmark::kMicrosecond);

void BM_SkeletonLevelUpdate(benchmark::State& state) { RunZoneBoss(state, false); }
BENCHMARK(BM_SkeletonLevelUpdate)->Unit(benchmark::kMicrosecond);

// The final zone's two forms on the same board. The stone head mid-fight: two eye shots bouncing about the
// top of the screen with their bolts and sparks, a burst of 45 rock chunks falling and steam rising from a
// hit. The volcano: five fireballs in flight, rising, waiting above the screen and falling beside the frog
// (never reaching its height), its lava boiling. Each against the same board without a boss (anchors below).
class FinalZoneBossBoard {
 public:
  // theBoss: 1 the stone head, 2 the volcano, 0 none (the anchor: the same board, frog and effect).
  explicit FinalZoneBossBoard(int theBoss) : mLevel(kSpirals), mBossKind(theBoss) {
    Fayn::Board& b = *mLevel.mBoard;
    b.Resize(0, 0, 800, 600);
    if (b.mGun == nullptr) b.mGun = new Fayn::Gun(&b);
    b.mGun->SetPos(400, 300);
    b.mGun->Reload(0, false, Fayn::PowerType_None);
    mLevel.mLevel->mAllCurvesAtRolloutPoint = true;
    mLevel.mLevel->mReachedCruisingSpeed = true;
    mLevel.mLevel->SetFrog(b.mGun);
    // As the stand-in trails: some two dozen particles of 0.6 s alive in each.
    mTrail.SetRate(40);
    mTrail.Particle().mValues[Fayn::PARTICLE_LIFE] = TestSupport::Constant(0.6f);
    mTrail.mEffect.mLastFrameNum = 1000000;
    Restore();
  }
  ~FinalZoneBossBoard() { mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr; }

  void Restore() {
    mLevel.mBoard->DeleteBullets();
    mLevel.Place();
    mLevel.mBoard->mGameState = 1;
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr;
    mBoss.reset();
    if (mBossKind == 1)
      MakeStoneHead();
    else if (mBossKind == 2)
      MakeVolcano();
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = mBoss.get();
  }

  Fayn::Board& GetBoard() { return *mLevel.mBoard; }

  ChainLevel mLevel;
  std::unique_ptr<Fayn::BossShoot> mBoss;

 private:
  void Arm(Fayn::BossShoot& theBoss) {
    theBoss.SetXY(400, 140);
    theBoss.mStartX = 200;
    theBoss.mEndX = 600;
    theBoss.mMinHover = theBoss.mMaxHover = theBoss.mHoverTimer = 1000000;
    theBoss.mMinFire = theBoss.mMaxFire = theBoss.mFireTimer = 1000000;
    theBoss.mTeleportTimer = -1;
    StartForBench(theBoss);
    theBoss.mAlpha = 255;
  }

  void MakeStoneHead() {
    auto aHead = std::make_unique<Fayn::BossStoneHead>(mLevel.mLevel);
    aHead->mMaxBounces = 1000000;
    Arm(*aHead);
    for (int i = 0; i < 2; ++i) {
      Fayn::BossBullet& aShot = aHead->mBullets.emplace_back();
      aShot.mId = i + 1;
      aShot.mX = float(150 + i * 300);
      aShot.mY = 60;
      aShot.mVX = 3;
      aShot.mVY = -2;
      aShot.mTargetVX = aShot.mVX;
      aShot.mCanHitPlayer = false;
      aShot.mBouncesLeft = 1000000;
      aShot.mUserInt1 = i == 0 ? -1 : 1;
      auto* anEye = new Fayn::EyeBullet();
      anEye->mProjectile = mTrail.mEffect.Duplicate();
      anEye->mProjectile->mEmitAfterTimeline = true;
      anEye->mSparks = mTrail.mEffect.Duplicate();
      anEye->mExplosion = mTrail.mEffect.Duplicate();
      anEye->mOffsetX = i == 0 ? 49 : 89;
      anEye->mOffsetY = 55;
      aShot.mUserPtr = anEye;
    }
    aHead->mLeftEyeBusy = aHead->mRightEyeBusy = true;
    aHead->mGlowAlpha = 255;
    aHead->mFiring = true;
    // The burst's chunks drift slowly and do not fade, so all 45 are drawn through every restore.
    aHead->DoDeathRockExplosionThing();
    for (Fayn::RockChunk& aRock : aHead->mRocks) {
      aRock.mAlpha = 1.0e6f;
      aRock.mVX *= 0.01f;
      aRock.mVY *= 0.01f;
    }
    aHead->mSteamTimer = 1000000;
    mBoss = std::move(aHead);
  }

  void MakeVolcano() {
    auto aVolcano = std::make_unique<Fayn::BossVolcano>(mLevel.mLevel);
    Arm(*aVolcano);
    aVolcano->mBoilingHeadEffect = &mTrail.mEffect;
    // Rising, waiting above the screen and falling: each fireball's wait runs far beyond the restores.
    for (int i = 0; i < 5; ++i) {
      Fayn::BossBullet& aShot = aVolcano->mBullets.emplace_back();
      aShot.mId = i + 1;
      aShot.mUserInt1 = Fayn::BossVolcano::kFlying;
      aShot.mVolcano = true;
      aShot.mShotType = Fayn::kVolcanoShot;
      aShot.mX = float(200 + i * 80);
      aShot.mY = i < 2 ? float(100 - i * 150) : -400.0f;
      aShot.mVY = i < 2 ? -2.0f : 0.0f;
      aShot.mOffscreenDelay = i < 4 ? 1000000 : 0;
      aShot.mCanHitPlayer = false;
      aShot.mUserPtr = mTrail.mEffect.Duplicate();
    }
    // The last one falls slowly beside the frog's column and never reaches its height.
    aVolcano->mBullets.back().mY = -200;
    aVolcano->mBullets.back().mVY = 0.001f;
    mBoss = std::move(aVolcano);
  }

  int mBossKind;
  TestSupport::PlayingEffect mTrail;
};

void RunFinalZoneBoss(benchmark::State& state, int theBoss) {
  FinalZoneBossBoard aBoard(theBoss);
  Fayn::Board& b = aBoard.GetBoard();
  int n = 0;
  for (auto _ : state) {
    b.Update();
    if (++n == BenchSupport::kRestoreEvery) {
      state.PauseTiming();
      aBoard.Restore();
      n = 0;
      state.ResumeTiming();
    }
  }
  if (aBoard.mBoss != nullptr) state.counters["boss_shots"] = double(aBoard.mBoss->mBullets.size());
}

void DrawFinalZoneBoss(benchmark::State& state, int theBoss) {
  FinalZoneBossBoard aBoard(theBoss);
  Fayn::Board& b = aBoard.GetBoard();
  Fayn::MemoryImage aTarget;
  aTarget.Create(800, 600);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.Update();
    if (++n == BenchSupport::kRestoreEvery) {
      aBoard.Restore();
      n = 0;
    }
    state.ResumeTiming();
    Fayn::Graphics g(&aTarget);
    b.Draw(&g);
  }
  if (aBoard.mBoss != nullptr) state.counters["boss_shots"] = double(aBoard.mBoss->mBullets.size());
}

void BM_StoneHeadLevelUpdate(benchmark::State& state) { RunFinalZoneBoss(state, 1); }
BENCHMARK(BM_StoneHeadLevelUpdate)->Unit(benchmark::kMicrosecond);

void BM_StoneHeadLevelFrame(benchmark::State& state) { DrawFinalZoneBoss(state, 1); }
BENCHMARK(BM_StoneHeadLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_VolcanoLevelUpdate(benchmark::State& state) { RunFinalZoneBoss(state, 2); }
BENCHMARK(BM_VolcanoLevelUpdate)->Unit(benchmark::kMicrosecond);

void BM_VolcanoLevelFrame(benchmark::State& state) { DrawFinalZoneBoss(state, 2); }
BENCHMARK(BM_VolcanoLevelFrame)->Unit(benchmark::kMicrosecond);

// Their anchors: the same board, frog and stand-in effect without a boss.
void BM_FinalZoneLevelUpdateAnchor(benchmark::State& state) { RunFinalZoneBoss(state, 0); }
BENCHMARK(BM_FinalZoneLevelUpdateAnchor)->Unit(benchmark::kMicrosecond);

void BM_FinalZoneLevelFrameAnchor(benchmark::State& state) { DrawFinalZoneBoss(state, 0); }
BENCHMARK(BM_FinalZoneLevelFrameAnchor)->Unit(benchmark::kMicrosecond);

// The anchor: the same board and chains without the boss.
void BM_BossLevelUpdateAnchor(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_BossLevelUpdateAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace
