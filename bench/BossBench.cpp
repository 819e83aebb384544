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
#include "Corvane/Resources/ResourceTable.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PaxWriter.h"
#include "StandinCompositions.h"
#include "Support/PlayingEffect.h"

#include <algorithm>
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

// The anchor: the same board and chains without the boss.
void BM_BossLevelUpdateAnchor(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_BossLevelUpdateAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The squid's fight on the same board: its four shield quadrants turning with their compositions, two ink
// globs in flight, a splat's 16 droplets and two ink clouds, its pictures as blank images of the stand-in
// sizes (600 art set). Its update and a drawn frame, each against the same with the squid removed; the ink
// is put back every kRestoreEvery updates (untimed), as it fades.
class SquidBossBoard {
 public:
  explicit SquidBossBoard(bool withSquid) : mLevel(kSpirals) {
    Fayn::Board& b = *mLevel.mBoard;
    b.Resize(0, 0, 800, 600);
    if (b.mGun == nullptr) b.mGun = new Fayn::Gun(&b);
    b.mGun->SetPos(400, 300);
    b.mGun->Reload(0, false, Fayn::PowerType_None);
    mLevel.mLevel->mAllCurvesAtRolloutPoint = true;
    mLevel.mLevel->mReachedCruisingSpeed = true;
    mLevel.mLevel->SetFrog(b.mGun);
    if (withSquid) {
      WriteSquidShieldFile();
      InstallSquidArt();
    }
    mWithSquid = withSquid;
    Restore();
  }
  ~SquidBossBoard() {
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr;
    mSquid.reset();
    for (auto& [anId, anOld] : mReplaced) Fayn::GetImageRefById(anId) = anOld;
  }

  void Restore() {
    mLevel.mBoard->DeleteBullets();
    mLevel.Place();
    mLevel.mBoard->mGameState = 1;
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr;
    if (!mWithSquid) return;
    mSquid = std::make_unique<Fayn::BossSquid>(mLevel.mLevel);
    Fayn::BossSquid& s = *mSquid;
    s.mShieldBreached = true;
    s.SetXY(400, 120);
    s.mStartX = 200;
    s.mEndX = 600;
    s.mMinHover = s.mMaxHover = s.mHoverTimer = 1000000;
    s.mMinFire = s.mMaxFire = s.mFireTimer = 1000000;
    s.mTeleportTimer = -1;
    s.mUseShield = true;
    s.mShieldRotSpeed = 0.02f;
    s.mShieldRadius = 100;
    s.mWidth = 185;
    s.mHeight = 172;
    StartForBench(s);
    s.LoadShieldArt();
    s.SetUpAnims();
    s.mAlpha = 255;
    s.mMaxHP = s.mHP = 100;
    for (int i = 0; i < 2; ++i) {
      Fayn::BossBullet& aShot = s.mBullets.emplace_back();
      aShot.mId = i + 1;
      aShot.mUserInt1 = 3;
      aShot.mX = float(250 + 300 * i);
      aShot.mY = 150;
      aShot.mVX = 3;
      aShot.mVY = -2;
      aShot.mTargetVX = aShot.mVX;
      aShot.mCanHitPlayer = false;
      aShot.mBouncesLeft = 1000000;
      auto* aGlob = new Fayn::InkParticle();
      aGlob->mImage = Fayn::IMAGE_BOSS_SQUID_GLOBULE1;
      aGlob->mScaleX = 0.7f;
      aGlob->mScaleY = 0.8f;
      aGlob->mSpeed = 3;
      aShot.mUserPtr = aGlob;
    }
    s.mMaxBounces = 1000000;
    for (int i = 0; i < 16; ++i) {
      auto& d = *s.mInkParticles.emplace_back(std::make_unique<Fayn::InkParticle>());
      d.mImage = Fayn::IMAGE_BOSS_SQUID_GLOBULE2;
      d.mX = float(100 + 40 * i);
      d.mY = 250;
      d.mScaleX = d.mScaleY = 0.5f;
      d.mVX = 0.01f;
      d.mAlpha = 255;
      d.mAlphaDec = 0.001f;
      d.mScaleRate = 0.02f;
    }
    for (int i = 0; i < 2; ++i) s.mInkClouds.push_back({false, 255, 0.4f, float(250 + 300 * i), 350.0f});
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = mSquid.get();
  }

  Fayn::Board& GetBoard() { return *mLevel.mBoard; }

  ChainLevel mLevel;
  std::unique_ptr<Fayn::BossSquid> mSquid;

 private:
  // The stand-in shield compositions where the squid's start reads them.
  void WriteSquidShieldFile() {
    const char* const kRecipe =
        "file SquidBossShields\n"
        "comp NormalQuad 200 200 80\n"
        "layer IMAGE_BOSS_SQUID_SHIELDCOMBO_B1GLOW glow pulse 0 0\n"
        "layer IMAGE_BOSS_SQUID_SHIELDCOMBO_1 shield still 0 0\n"
        "comp HitQuad 200 200 30\n"
        "layer IMAGE_BOSS_SQUID_SHIELDCOMBO_B1GLOW glow fade 0 0\n"
        "layer IMAGE_BOSS_SQUID_SHIELDCOMBO_1 shield rattle 0 0\n"
        "comp ExplodeQuad 200 200 60\n"
        "layer IMAGE_BOSS_SQUID_SHIELDCOMBO_1 piece_1 fallapart -20 -20\n";
    std::vector<Standin::CompositionFileRecipe> aFiles;
    std::string anError;
    if (!Standin::ReadCompositionRecipes(kRecipe, aFiles, anError) || aFiles.empty()) return;
    std::filesystem::create_directories(mLevel.mFolder / "pax");
    std::ofstream(mLevel.mFolder / "pax" / "SquidBossShields.pax", std::ios::binary)
        << Pax::Write(Standin::StandinCompositionFile(aFiles[0]));
  }

  // The squid's pictures, half the stand-in table's sizes, opaque grey.
  void InstallSquidArt() {
    const struct {
      Fayn::ResourceId mId;
      int mWidth;
      int mHeight;
      int mColumns;
    } kArt[] = {{Fayn::IMAGE_BOSS_SQUID_HEAD_ID, 105, 90, 1},
                {Fayn::IMAGE_BOSS_SQUID_HEAD_DARK_ID, 105, 90, 1},
                {Fayn::IMAGE_BOSS_SQUID_BODY_ID, 300, 70, 3},
                {Fayn::IMAGE_BOSS_SQUID_LEG_LEFT_ID, 225, 100, 5},
                {Fayn::IMAGE_BOSS_SQUID_LEG_RIGHT_ID, 525, 100, 7},
                {Fayn::IMAGE_BOSS_SQUID_THROW_LEFT_ID, 240, 110, 4},
                {Fayn::IMAGE_BOSS_SQUID_THROW_RIGHT_ID, 300, 100, 4},
                {Fayn::IMAGE_BOSS_SQUID_MOUTH_OPEN_ID, 40, 25, 1},
                {Fayn::IMAGE_BOSS_SQUID_EYES_ID, 195, 30, 3},
                {Fayn::IMAGE_BOSS_SQUID_SQUIRT_ID, 48, 12, 4},
                {Fayn::IMAGE_BOSS_SQUID_GLOBULE1_ID, 20, 30, 1},
                {Fayn::IMAGE_BOSS_SQUID_GLOBULE2_ID, 12, 12, 1},
                {Fayn::IMAGE_BOSS_SQUID_DARK_CLOUD_ID, 150, 150, 1}};
    for (const auto& anArt : kArt) {
      auto anImage = std::make_unique<Fayn::MemoryImage>();
      anImage->Create(anArt.mWidth, anArt.mHeight);
      std::fill_n(anImage->GetBits(), anArt.mWidth * anArt.mHeight, 0xFF806080u);
      anImage->mColumns = anArt.mColumns;
      Fayn::Image*& aGlobal = Fayn::GetImageRefById(anArt.mId);
      mReplaced.emplace_back(anArt.mId, aGlobal);
      aGlobal = anImage.get();
      mImages.push_back(std::move(anImage));
    }
  }

  bool mWithSquid = false;
  std::vector<std::unique_ptr<Fayn::MemoryImage>> mImages;
  std::vector<std::pair<Fayn::ResourceId, Fayn::Image*>> mReplaced;
};

void RunSquid(benchmark::State& state, bool withSquid) {
  SquidBossBoard aBoard(withSquid);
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
}

void DrawSquidFrames(benchmark::State& state, bool withSquid) {
  SquidBossBoard aBoard(withSquid);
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
  if (withSquid) state.counters["ink"] = double(aBoard.mSquid->mInkParticles.size());
}

void BM_SquidLevelUpdate(benchmark::State& state) { RunSquid(state, true); }
BENCHMARK(BM_SquidLevelUpdate)->Unit(benchmark::kMicrosecond);

void BM_SquidLevelUpdateAnchor(benchmark::State& state) { RunSquid(state, false); }
BENCHMARK(BM_SquidLevelUpdateAnchor)->Unit(benchmark::kMicrosecond);

void BM_SquidLevelFrame(benchmark::State& state) { DrawSquidFrames(state, true); }
BENCHMARK(BM_SquidLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_SquidLevelFrameAnchor(benchmark::State& state) { DrawSquidFrames(state, false); }
BENCHMARK(BM_SquidLevelFrameAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace
