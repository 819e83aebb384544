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
// same way, without a hula wave, its update and a drawn frame (Board::Draw on the headless 3D device, as the
// board benchmark draws, against the same frame of the board without a boss): both paws busy, two flaming
// skulls in flight and one burning out. Two more put the second and third zones' bosses in its place, each
// its update and a drawn frame: the doctor with six rune systems, both shield compositions and two shield
// zaps, and the skeleton chief with a group of ten mini skeletons and three thrown heads trailing their
// plumes.
// The dark frog's fight is measured with five lava balls out, each with its trail, and its death aura, and
// its cut-scene's update and frame at frame 900 against a plain loop drawing the same pictures. The
// mosquito's fight, its update and a drawn frame, carries three swarms of small mosquitoes and 40 falling
// crumbs. The squid's fight carries its four turning shield quadrants, two ink globs, 16 droplets and two
// ink clouds.
#include <benchmark/benchmark.h>

#include "ChainBenchLevel.h"
#include "HeadlessBoardTarget.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossClasses.h"
#include "Corvane/Bosses/DarkFrogSequence.h"
#include "Corvane/Bosses/FakeCredits.h"
#include "Corvane/Bosses/TigerSkull.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/HulaDancer.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "PIL/System.h"
#include "PaxWriter.h"
#include "StandinCompositions.h"
#include "StandinEffects.h"
#include "Support/PlayingEffect.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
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

// The stand-in particle effect of one recipe line (data/standin-effects.txt), written where the game loads
// it by name from theFolder, so a boss that takes it by name gets it as in the game.
void WriteBenchEffect(const std::filesystem::path& theFolder, const char* theRecipeLine) {
  std::vector<Standin::EffectRecipe> aRecipes;
  std::string anError;
  if (!Standin::ReadEffectRecipes(theRecipeLine, aRecipes, anError) || aRecipes.empty()) return;
  for (std::string aName : aRecipes[0].mNames) {
    std::transform(aName.begin(), aName.end(), aName.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    const std::filesystem::path aFolder = theFolder / "images" / "1200" / "particles" / aName;
    std::filesystem::create_directories(aFolder);
    Standin::WriteStandinEffect(aRecipes[0], {}, (aFolder / (aName + ".ppf")).string());
  }
}

// The line of the stand-in effect table (data/standin-effects.txt) that names theName first, so the bench
// draws the effect the data set holds; empty when there is none.
std::string StandinEffectLine(const std::string& theName) {
  std::ifstream aTable(std::string(PELLACORD_SOURCE_DIR) + "/data/standin-effects.txt");
  for (std::string aLine; std::getline(aTable, aLine);)
    if (aLine.rfind(theName + " ", 0) == 0) return aLine + "\n";
  return {};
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
    // The tiger's fight has no hula wave: its skulls, not dancers' trails, are what its case measures.
    if (!mWithShots && !mIsTiger) aBoss.AddHulaEntry(2, 2, 50, 500, 50, 100, 0, 1, 50, 0);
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

// The board's update, timed, put back every kRestoreEvery updates (untimed). theBoard: any of the boards
// below with GetBoard and Restore.
template <class BoardType>
void UpdateBoard(benchmark::State& state, BoardType& theBoard) {
  Fayn::Board& b = theBoard.GetBoard();
  int n = 0;
  for (auto _ : state) {
    b.Update();
    if (++n == BenchSupport::kRestoreEvery) {
      state.PauseTiming();
      theBoard.Restore();
      n = 0;
      state.ResumeTiming();
    }
  }
}

// One drawn frame of a boss board (Board::Draw on the headless 3D device as the board benchmark draws,
// ended by reading one pixel back; the CPU time of every thread of the process, as the rasteriser's threads
// draw), the update between frames untimed. theBoard: a BossBoard or a ZoneBossBoard.
template <class BoardType>
void DrawFrames(benchmark::State& state, BoardType& theBoard) {
  BenchSupport::HeadlessBoardTarget aDrawn(theBoard.mLevel);
  if (!aDrawn.Ok()) {
    state.SkipWithError("no OpenGL 3.3 core context");
    return;
  }
  Fayn::Board& b = theBoard.GetBoard();
  constexpr int kWarmUpFrames = 3;
  int n = 0;
  auto aFrame = [&] {
    Fayn::Graphics g(aDrawn.mTarget.get());
    b.Draw(&g);
    return aDrawn.ReadOnePixel();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) aFrame();
  uint32_t aPixel = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.Update();
    if (++n == BenchSupport::kRestoreEvery) {
      theBoard.Restore();
      n = 0;
    }
    state.ResumeTiming();
    aPixel = aFrame();
  }
  benchmark::DoNotOptimize(aPixel);
  if (theBoard.mBoss != nullptr) state.counters["boss_shots"] = double(theBoard.mBoss->mBullets.size());
}

void BM_TigerLevelFrame(benchmark::State& state) {
  BossBoard aBoard(true, false, true);
  DrawFrames(state, aBoard);
}
BENCHMARK(BM_TigerLevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The anchor of the drawn frames: the same board without a boss.
void BM_BossLevelFrameAnchor(benchmark::State& state) {
  BossBoard aBoard(false);
  DrawFrames(state, aBoard);
}
BENCHMARK(BM_BossLevelFrameAnchor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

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
  UpdateBoard(state, aBoard);
  state.counters["boss_shots"] = double(aBoard.mBoss->mBullets.size());
}

void BM_DoctorLevelUpdate(benchmark::State& state) { RunZoneBoss(state, true); }
BENCHMARK(BM_DoctorLevelUpdate)->Unit(benchmark::kMicrosecond);

void BM_SkeletonLevelUpdate(benchmark::State& state) { RunZoneBoss(state, false); }
BENCHMARK(BM_SkeletonLevelUpdate)->Unit(benchmark::kMicrosecond);

// The chicken-legged tiki's fight: 40 shell fragments and 22 feathers in the air (topped up every 30
// updates, untimed, as they fade), two eggs thrown and one being laid; and the fake credits in the stage of
// the idol's lines with every tiki that has a mouth breathing. Each against the same board's update and frame
// in play without a boss or credits.
class LameBoard {
 public:
  enum class Case { kNone, kLame, kCredits };

  explicit LameBoard(Case theCase) : mLevel(kSpirals), mCase(theCase) {
    Fayn::Board& b = *mLevel.mBoard;
    b.Resize(0, 0, 800, 600);
    if (b.mGun == nullptr) b.mGun = new Fayn::Gun(&b);
    b.mGun->SetPos(400, 300);
    b.mGun->Reload(0, false, Fayn::PowerType_None);
    mLevel.mLevel->mAllCurvesAtRolloutPoint = true;
    mLevel.mLevel->mReachedCruisingSpeed = true;
    mLevel.mLevel->SetFrog(b.mGun);
    mBreath.SetRate(40);
    mBreath.Particle().mValues[Fayn::PARTICLE_LIFE] = TestSupport::Constant(0.5f);
    Restore();
  }
  ~LameBoard() {
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr;
    delete mLevel.mBoard->mFakeCredits;
    mLevel.mBoard->mFakeCredits = nullptr;
  }

  void Restore() {
    Fayn::Board& b = *mLevel.mBoard;
    b.DeleteBullets();
    mLevel.Place();
    b.mGameState = 1;
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr;
    mBoss.reset();
    delete b.mFakeCredits;
    b.mFakeCredits = nullptr;
    if (mCase == Case::kLame) MakeLame();
    if (mCase == Case::kCredits) MakeCredits();
  }

  // The fragments and feathers back to their counts.
  void TopUp() {
    if (mBoss == nullptr) return;
    if (mBoss->mFeathers.size() < 22) {
      mBoss->mFeathers.clear();
      mBoss->AddFeathers(true);
    }
    if (mBoss->mEggFragments.size() < 40) {
      mBoss->mEggFragments.clear();
      mBoss->BulletHitPlayer(mBoss->mBullets[0]);
    }
  }

  Fayn::Board& GetBoard() { return *mLevel.mBoard; }

  ChainLevel mLevel;
  std::unique_ptr<Fayn::BossLame> mBoss;

 private:
  // Standing still with no volley due; two eggs flying about the top without reaching the frog, one laid.
  void MakeLame() {
    mBoss = std::make_unique<Fayn::BossLame>(mLevel.mLevel);
    Fayn::BossLame& aBoss = *mBoss;
    aBoss.SetXY(400, 120);
    aBoss.mStartX = 200;
    aBoss.mEndX = 600;
    aBoss.mMaxHP = aBoss.mHP = 100;
    aBoss.mMinHover = aBoss.mMaxHover = aBoss.mHoverTimer = 1000000;
    aBoss.mMinFire = aBoss.mMaxFire = aBoss.mFireTimer = 1000000;
    aBoss.mTeleportTimer = -1;
    aBoss.mMaxBounces = 1000000;
    StartForBench(aBoss);
    aBoss.mAlpha = 255;
    aBoss.mHeartsShown = 5;
    for (int i = 0; i < 3; ++i) {
      Fayn::BossBullet& aShot = aBoss.mBullets.emplace_back(aBoss.CreateBossBullet());
      aShot.mId = i + 1;
      aShot.mX = float(250 + i * 150);
      aShot.mY = 150;
      aShot.mVX = 3;
      aShot.mVY = -2;
      aShot.mTargetVX = aShot.mVX;
      aShot.mCanHitPlayer = false;
      aShot.mBouncesLeft = 1000000;
      aShot.mUserInt1 = i < 2 ? 3 : 1;
    }
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = mBoss.get();
    TopUp();
  }

  // The credits past the black, the idol about to speak (no lines: they would end the stage), every tiki
  // breathing.
  void MakeCredits() {
    Fayn::Board& b = *mLevel.mBoard;
    b.mFakeCredits = new Fayn::FakeCredits();
    b.mFakeCredits->Init(b.mGun);
    b.mFakeCredits->mStage = 9;
    b.mFakeCredits->mBlackAlpha = 255;
    b.mFakeCredits->mTexts.clear();
    // The nine faces with a mouth breathe (the others never do), all at once.
    for (const int i : {0, 2, 5, 6, 7, 10, 12, 13, 15}) {
      Fayn::TikiComponent& aTiki = b.mFakeCredits->mTikis[size_t(i)];
      delete aTiki.mBreath;
      aTiki.mBreath = mBreath.mEffect.Duplicate();
      aTiki.mActive = true;
    }
    b.mGameState = 8;
  }

  Case mCase;
  TestSupport::PlayingEffect mBreath;
};

// The board's update, or (isFrame) one drawn frame with the update before it untimed.
void RunLame(benchmark::State& state, LameBoard::Case theCase, bool isFrame = false) {
  LameBoard aBoard(theCase);
  Fayn::Board& b = aBoard.GetBoard();
  std::unique_ptr<BenchSupport::HeadlessBoardTarget> aDrawn;
  if (isFrame) {
    aDrawn = std::make_unique<BenchSupport::HeadlessBoardTarget>(aBoard.mLevel);
    if (!aDrawn->Ok()) {
      state.SkipWithError("no OpenGL 3.3 core context");
      return;
    }
  }
  uint32_t aPixel = 0;
  int n = 0;
  for (auto _ : state) {
    if (isFrame) state.PauseTiming();
    b.Update();
    ++n;
    const bool isRestoring = n == BenchSupport::kRestoreEvery;
    if (isFrame || isRestoring || n % 30 == 0) {
      if (!isFrame) state.PauseTiming();
      if (isRestoring) {
        aBoard.Restore();
        n = 0;
      }
      aBoard.TopUp();
      state.ResumeTiming();
    }
    if (isFrame) {
      Fayn::Graphics g(aDrawn->mTarget.get());
      b.Draw(&g);
      aPixel = aDrawn->ReadOnePixel();
    }
  }
  benchmark::DoNotOptimize(aPixel);
  if (aBoard.mBoss != nullptr) state.counters["feathers"] = double(aBoard.mBoss->mFeathers.size());
  if (b.mFakeCredits != nullptr) state.counters["stage"] = double(b.mFakeCredits->mStage);
}

void BM_LameLevelUpdate(benchmark::State& state) { RunLame(state, LameBoard::Case::kLame); }
BENCHMARK(BM_LameLevelUpdate)->Unit(benchmark::kMicrosecond);
void BM_LameLevelFrame(benchmark::State& state) { RunLame(state, LameBoard::Case::kLame, true); }
BENCHMARK(BM_LameLevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
void BM_FakeCreditsUpdate(benchmark::State& state) { RunLame(state, LameBoard::Case::kCredits); }
BENCHMARK(BM_FakeCreditsUpdate)->Unit(benchmark::kMicrosecond);
void BM_FakeCreditsFrame(benchmark::State& state) { RunLame(state, LameBoard::Case::kCredits, true); }
BENCHMARK(BM_FakeCreditsFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
void BM_LameLevelUpdateAnchor(benchmark::State& state) { RunLame(state, LameBoard::Case::kNone); }
BENCHMARK(BM_LameLevelUpdateAnchor)->Unit(benchmark::kMicrosecond);
void BM_LameLevelFrameAnchor(benchmark::State& state) { RunLame(state, LameBoard::Case::kNone, true); }
BENCHMARK(BM_LameLevelFrameAnchor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_DoctorLevelFrame(benchmark::State& state) {
  ZoneBossBoard aBoard(true);
  DrawFrames(state, aBoard);
}
BENCHMARK(BM_DoctorLevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_SkeletonLevelFrame(benchmark::State& state) {
  ZoneBossBoard aBoard(false);
  DrawFrames(state, aBoard);
}
BENCHMARK(BM_SkeletonLevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The mosquito's fight on the same board: three swarms of 30 small mosquitoes flying (bouncing about the
// top of the screen for ever) and 40 rock crumbs falling, so slowly and with so much opacity to lose that
// the count stays. Its art is installed as plain memory pictures of its sizes, so the
// frame draws every bug and crumb. Measured against the update anchor above and the frame anchor of the
// tiger's case.
class MosquitoBoard {
 public:
  MosquitoBoard() : mLevel(kSpirals) {
    Fayn::Board& b = *mLevel.mBoard;
    b.Resize(0, 0, 800, 600);
    if (b.mGun == nullptr) b.mGun = new Fayn::Gun(&b);
    b.mGun->SetPos(400, 300);
    b.mGun->Reload(0, false, Fayn::PowerType_None);
    mLevel.mLevel->mAllCurvesAtRolloutPoint = true;
    mLevel.mLevel->mReachedCruisingSpeed = true;
    mLevel.mLevel->SetFrog(b.mGun);
    InstallArt();
    Restore();
  }
  ~MosquitoBoard() {
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr;
    mBoss.reset();
    for (const auto& [anId, anImage] : mArt) Fayn::GetImageRefById(anId) = nullptr;
  }

  void Restore() {
    mLevel.mBoard->DeleteBullets();
    mLevel.Place();
    mLevel.mBoard->mGameState = 1;
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr;
    auto aMosquito = std::make_unique<Fayn::BossMosquito>(mLevel.mLevel);
    Fayn::BossMosquito& m = *aMosquito;
    m.SetXY(400, 120);
    m.mStartX = 200;
    m.mEndX = 600;
    m.mMinHover = m.mMaxHover = m.mHoverTimer = 1000000;
    m.mMinFire = m.mMaxFire = m.mFireTimer = 1000000;
    m.mTeleportTimer = -1;
    m.mMaxBounces = 1000000;
    StartForBench(m);
    m.mAlpha = 255;
    for (int i = 0; i < 3; ++i) {
      Fayn::BossBullet& aShot = m.mBullets.emplace_back(m.CreateBossBullet());
      aShot.mId = i + 1;
      aShot.mX = float(200 + i * 150);
      aShot.mY = 200;
      aShot.mVX = 3;
      aShot.mVY = -2;
      aShot.mTargetVX = aShot.mVX;
      aShot.mCanHitPlayer = false;
      aShot.mBouncesLeft = 1000000;
    }
    for (int i = 0; i < 40; ++i) {
      Fayn::RockParticle& r = m.mRocks.emplace_back();
      r.mAlpha = 1.0e6f;
      r.mCel = i % 3;
      r.mX = float(370 + i);
      r.mY = 130;
      r.mVX = 0.001f * float(i % 5 - 2);
      r.mVY = 0.001f;
    }
    mBoss = std::move(aMosquito);
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = mBoss.get();
  }

  Fayn::Board& GetBoard() { return *mLevel.mBoard; }
  size_t Crumbs() const { return mBoss->mRocks.size(); }

  ChainLevel mLevel;
  std::unique_ptr<Fayn::BossMosquito> mBoss;

 private:
  void InstallArt() {
    struct Art {
      Fayn::ResourceId mId;
      int mWidth;
      int mHeight;
      int mColumns;
    };
    const Art kArt[] = {
        {Fayn::IMAGE_BOSS_MOSQUITO_IDLE_ID, 139, 149, 1}, {Fayn::IMAGE_BOSS_MOSQUITO_EYES_WIDE_ID, 65, 35, 1},
        {Fayn::IMAGE_BOSS_MOSQUITO_CHEW_ID, 280, 100, 4}, {Fayn::IMAGE_BOSS_MOSQUITO_ROCK_ID, 36, 12, 3},
        {Fayn::IMAGE_BOSS_MOSQUITO_BUG1_ID, 10, 10, 1},   {Fayn::IMAGE_BOSS_MOSQUITO_BUG2_ID, 10, 10, 1},
        {Fayn::IMAGE_BOSS_MOSQUITO_BUG3_ID, 10, 10, 1}};
    for (const Art& anArt : kArt) {
      auto anImage = std::make_unique<Fayn::MemoryImage>();
      anImage->Create(anArt.mWidth, anArt.mHeight);
      anImage->mColumns = anArt.mColumns;
      Fayn::GetImageRefById(anArt.mId) = anImage.get();
      mArt.emplace_back(anArt.mId, std::move(anImage));
    }
  }

  std::vector<std::pair<Fayn::ResourceId, std::unique_ptr<Fayn::MemoryImage>>> mArt;
};

void BM_MosquitoLevelUpdate(benchmark::State& state) {
  MosquitoBoard aBoard;
  UpdateBoard(state, aBoard);
  state.counters["bugs"] = double(aBoard.mBoss->mBullets.size() * 30);
  state.counters["crumbs"] = double(aBoard.Crumbs());
}
BENCHMARK(BM_MosquitoLevelUpdate)->Unit(benchmark::kMicrosecond);

void BM_MosquitoLevelFrame(benchmark::State& state) {
  MosquitoBoard aBoard;
  DrawFrames(state, aBoard);
  state.counters["crumbs"] = double(aBoard.Crumbs());
}
BENCHMARK(BM_MosquitoLevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The anchor: the same board and chains without the boss.
void BM_BossLevelUpdateAnchor(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_BossLevelUpdateAnchor)->Unit(benchmark::kMicrosecond);

// The dark frog's fight on the same board: five lava balls out, each trailing its pooled particle effect
// (bouncing about the top of the screen for ever, never reaching the frog), and its death aura in both
// layers; its update against BM_BossLevelUpdateAnchor and a drawn frame against BM_BossLevelFrameAnchor.
class DarkFrogBoard {
 public:
  DarkFrogBoard() : mLevel(kSpirals) {
    Fayn::Board& b = *mLevel.mBoard;
    b.Resize(0, 0, 800, 600);
    if (b.mGun == nullptr) b.mGun = new Fayn::Gun(&b);
    b.mGun->SetPos(400, 300);
    b.mGun->Reload(0, false, Fayn::PowerType_None);
    mLevel.mLevel->mAllCurvesAtRolloutPoint = true;
    mLevel.mLevel->mReachedCruisingSpeed = true;
    mLevel.mLevel->SetFrog(b.mGun);
    // As the stand-in trail and aura: some two dozen particles a trail, fifteen in each layer of the aura.
    mTrail.SetRate(40);
    mTrail.Particle().mValues[Fayn::PARTICLE_LIFE] = TestSupport::Constant(0.6f);
    mAura.SetRate(10);
    mAura.Particle().mValues[Fayn::PARTICLE_LIFE] = TestSupport::Constant(1.5f);
    mAura.AddLayer("lower");
    mAura.AddLayer("upper");
    mAura.mEffect.mEmitAfterTimeline = true;
    Restore();
  }
  ~DarkFrogBoard() { mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr; }

  void Restore() {
    mLevel.mBoard->DeleteBullets();
    mLevel.Place();
    mLevel.mBoard->mGameState = 1;
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr;
    auto aFrog = std::make_unique<Fayn::BossDarkFrog>(mLevel.mLevel);
    aFrog->SetXY(400, 120);
    aFrog->mStartX = 200;
    aFrog->mEndX = 600;
    aFrog->mMinHover = aFrog->mMaxHover = aFrog->mHoverTimer = 1000000;
    aFrog->mMinFire = aFrog->mMaxFire = aFrog->mFireTimer = 1000000;
    aFrog->mTeleportTimer = -1;
    aFrog->mMaxBounces = 1000000;
    StartForBench(*aFrog);
    aFrog->mAlpha = 255;
    for (int i = 0; i < Fayn::BossDarkFrog::kPoolSize; ++i) {
      Fayn::FXCache& anEntry = aFrog->mFXCache.emplace_back();
      anEntry.mBallFX3D = mTrail.mEffect.Duplicate();
      anEntry.mBallFX3D->mEmitAfterTimeline = true;
      anEntry.mExplosionFX3D = mTrail.mEffect.Duplicate();
    }
    aFrog->mDeathAura = &mAura.mEffect;
    for (int i = 0; i < Fayn::BossDarkFrog::kPoolSize; ++i) {
      Fayn::BossBullet& aShot = aFrog->mBullets.emplace_back();
      aShot.mId = i + 1;
      aShot.mX = float(150 + i * 120);
      aShot.mY = 150;
      aShot.mVX = 3;
      aShot.mVY = -2;
      aShot.mTargetVX = aShot.mVX;
      aShot.mCanHitPlayer = false;
      aShot.mBouncesLeft = 1000000;
      aShot.mUserInt1 = Fayn::BossDarkFrog::kBallThrown;
      Fayn::DarkFrogBulletFX& aRecord = aFrog->mBulletFX.emplace_back();
      aRecord.mBallFX = aFrog->GetFreeBallEffect(true);
      aRecord.mBulletId = aShot.mId;
      aRecord.mX = aShot.mX;
      aRecord.mY = aShot.mY;
    }
    mBoss = std::move(aFrog);
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = mBoss.get();
  }

  Fayn::Board& GetBoard() { return *mLevel.mBoard; }

  ChainLevel mLevel;
  TestSupport::PlayingEffect mTrail;
  TestSupport::PlayingEffect mAura;
  std::unique_ptr<Fayn::BossDarkFrog> mBoss;
};

void BM_DarkFrogLevelUpdate(benchmark::State& state) {
  DarkFrogBoard aBoard;
  BenchSupport::RunRestoring(
      state, [&aBoard](int) { aBoard.GetBoard().Update(); }, [&aBoard] { aBoard.Restore(); });
  state.counters["lava_balls"] = double(aBoard.mBoss->mBulletFX.size());
}
BENCHMARK(BM_DarkFrogLevelUpdate)->Unit(benchmark::kMicrosecond);

void BM_DarkFrogLevelFrame(benchmark::State& state) {
  DarkFrogBoard aBoard;
  DrawFrames(state, aBoard);
  state.counters["lava_balls"] = double(aBoard.mBoss->mBulletFX.size());
}
BENCHMARK(BM_DarkFrogLevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The dark-frog cut-scene at frame 900 (the frog's last look held, both smoke systems rising, the
// portrait not yet shown): its update and drawn frame, against a plain loop that draws the same pictures
// (each shown timeline's image, the background pieces) and one smoke sprite a live particle through the
// same device. Every picture is a plain image of the stand-in's size; the scene restarts from frame 900
// every 100 updates (untimed).
class CutSceneBench {
 public:
  CutSceneBench() {
    struct Art {
      Fayn::ResourceId mId;
      int mWidth;
      int mHeight;
    };
    const Art kArt[] = {
        {Fayn::IMAGE_BOSS_DARKFROG_FRAME_1_ID, 100, 100}, {Fayn::IMAGE_BOSS_DARKFROG_FRAME_2_ID, 100, 100},
        {Fayn::IMAGE_BOSS_DARKFROG_FRAME_3_ID, 100, 100}, {Fayn::IMAGE_BOSS_DARKFROG_FRAME_4_ID, 100, 100},
        {Fayn::IMAGE_BOSS_DARKFROG_FRAME_5_ID, 100, 100}, {Fayn::IMAGE_BOSS_DARKFROG_FRAME_7_ID, 100, 100},
        {Fayn::IMAGE_BOSS_DARKFROG_4_PUPIL_ID, 16, 16},   {Fayn::IMAGE_BOSS_DARKFROG_4_BLINK_ID, 60, 30},
        {Fayn::IMAGE_BOSS_DARKFROG_BUGEYE_ID, 32, 32},    {Fayn::IMAGE_FROG_NORMAL_EYES_ID, 60, 30},
        {Fayn::IMAGE_PARTICLE_SMOKE_ANIM_ID, 64, 64},     {Fayn::IMAGE_PARTICLE_SMOKE_COLOR_ID, 64, 64},
        {Fayn::IMAGE_PARTICLE_BLOTCHES_ID, 64, 64},       {Fayn::IMAGE_BOSS_DARKFROG_BACK_ID, 146, 134},
        {Fayn::IMAGE_BOSS_DARKFROG_TOP_ID, 146, 134},     {Fayn::IMAGE_BOSS_DARKFROG_TONGUE_ID, 20, 32}};
    for (const Art& anArt : kArt) {
      Fayn::MemoryImage& anImage = mImages.emplace_back();
      anImage.Create(anArt.mWidth, anArt.mHeight);
      std::fill(anImage.GetBits(), anImage.GetBits() + anArt.mWidth * anArt.mHeight, 0xC0806040u);
      Fayn::Image*& aGlobal = Fayn::GetImageRefById(anArt.mId);
      mOld.emplace_back(anArt.mId, aGlobal);
      aGlobal = &anImage;
    }
    for (int i = 0; i < 9; ++i) {
      Fayn::MemoryImage& anImage = mImages.emplace_back();
      anImage.Create(120, 90);
      Fayn::Image*& aGlobal = Fayn::GetImageRefById(Fayn::IMAGE_BOSS_DARKFROG_BG_ITEM_1_ID + i);
      mOld.emplace_back(Fayn::IMAGE_BOSS_DARKFROG_BG_ITEM_1_ID + i, aGlobal);
      aGlobal = &anImage;
    }
    mTarget.Create(800, 600);
    Restore();
  }
  ~CutSceneBench() {
    mSequence.reset();
    for (auto& [anId, anImage] : mOld) Fayn::GetImageRefById(anId) = anImage;
  }

  void Restore() {
    mSequence = std::make_unique<Fayn::DarkFrogSequence>();
    mSequence->Init();
    while (mSequence->mFrame < 900) mSequence->Update();
  }

  // The same pictures as the scene's frame, drawn plainly.
  void DrawPlain(Fayn::Graphics* g) {
    for (const Fayn::BGElementParams& aPiece : mSequence->mBGElements)
      g->DrawImage(aPiece.mImage, aPiece.mX, aPiece.mY);
    for (const BorlLib::AfterEffectsTimeline& aTimeline : mSequence->mTimelines) {
      const int n = aTimeline.GetUpdateCount();
      if (aTimeline.mImage == nullptr || n < aTimeline.mStartFrame) continue;
      if (n > aTimeline.mEndFrame && !aTimeline.mDrawAfterEnd) continue;
      g->DrawImageF(aTimeline.mImage, BorlLib::GetComponentValue(aTimeline.mPosX, 0, n),
                    BorlLib::GetComponentValue(aTimeline.mPosY, 0, n));
    }
    const int aParticles =
        mSequence->mGenieSmoke->GetTotalParticles() + mSequence->mBoilingSmoke->GetTotalParticles();
    Fayn::Image* aSmoke = Fayn::IMAGE_PARTICLE_SMOKE_ANIM;
    for (int i = 0; i < aParticles; ++i) g->DrawImageF(aSmoke, float(400 + i % 200), float(100 + i % 400));
  }

  std::deque<Fayn::MemoryImage> mImages;  // the globals point at them: they never move
  std::vector<std::pair<int, Fayn::Image*>> mOld;
  std::unique_ptr<Fayn::DarkFrogSequence> mSequence;
  Fayn::MemoryImage mTarget;
};

void RunCutScene(benchmark::State& state, bool isPlain) {
  CutSceneBench aBench;
  int n = 0;
  for (auto _ : state) {
    Fayn::Graphics g(&aBench.mTarget);
    if (isPlain) {
      aBench.DrawPlain(&g);
    } else {
      aBench.mSequence->Update();
      aBench.mSequence->Draw(&g);
    }
    if (++n == 100) {
      state.PauseTiming();
      aBench.Restore();
      n = 0;
      state.ResumeTiming();
    }
  }
  state.counters["smoke_particles"] = double(aBench.mSequence->mGenieSmoke->GetTotalParticles() +
                                             aBench.mSequence->mBoilingSmoke->GetTotalParticles());
}

void BM_DarkFrogCutScene(benchmark::State& state) { RunCutScene(state, false); }
BENCHMARK(BM_DarkFrogCutScene)->Unit(benchmark::kMicrosecond);

void BM_DarkFrogCutSceneAnchor(benchmark::State& state) { RunCutScene(state, true); }
BENCHMARK(BM_DarkFrogCutSceneAnchor)->Unit(benchmark::kMicrosecond);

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
  UpdateBoard(state, aBoard);
  if (aBoard.mBoss != nullptr) state.counters["boss_shots"] = double(aBoard.mBoss->mBullets.size());
}

void DrawFinalZoneBoss(benchmark::State& state, int theBoss) {
  FinalZoneBossBoard aBoard(theBoss);
  DrawFrames(state, aBoard);
}

void BM_StoneHeadLevelUpdate(benchmark::State& state) { RunFinalZoneBoss(state, 1); }
BENCHMARK(BM_StoneHeadLevelUpdate)->Unit(benchmark::kMicrosecond);

void BM_StoneHeadLevelFrame(benchmark::State& state) { DrawFinalZoneBoss(state, 1); }
BENCHMARK(BM_StoneHeadLevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_VolcanoLevelUpdate(benchmark::State& state) { RunFinalZoneBoss(state, 2); }
BENCHMARK(BM_VolcanoLevelUpdate)->Unit(benchmark::kMicrosecond);

void BM_VolcanoLevelFrame(benchmark::State& state) { DrawFinalZoneBoss(state, 2); }
BENCHMARK(BM_VolcanoLevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Their anchors: the same board, frog and stand-in effect without a boss.
void BM_FinalZoneLevelUpdateAnchor(benchmark::State& state) { RunFinalZoneBoss(state, 0); }
BENCHMARK(BM_FinalZoneLevelUpdateAnchor)->Unit(benchmark::kMicrosecond);

void BM_FinalZoneLevelFrameAnchor(benchmark::State& state) { DrawFinalZoneBoss(state, 0); }
BENCHMARK(BM_FinalZoneLevelFrameAnchor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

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
      InstallShieldFootage();
      WriteBenchEffect(mLevel.mFolder, StandinEffectLine("SHIELDSPARKLES").c_str());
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

  // The pictures the shield compositions' layers name, as records of the application's resources (the
  // compositions find their footage there when they load), blue arcs' sizes of the stand-in table.
  void InstallShieldFootage() {
    const std::filesystem::path aManifest = mLevel.mFolder / "bench-squid-shield.xml";
    std::ofstream(aManifest)
        << "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"BenchShield\">\n"
           "    <Image id=\"IMAGE_BOSS_SQUID_SHIELDCOMBO_1\" path=\"images/shield1\"/>\n"
           "    <Image id=\"IMAGE_BOSS_SQUID_SHIELDCOMBO_B1GLOW\" path=\"images/glow1\"/>\n"
           "  </Resources>\n</ResourceManifest>\n";
    Fayn::ResourceManager* aResources = Fayn::gApp != nullptr ? Fayn::gApp->mResourceManager : nullptr;
    // Named from the resource folder, as the game names its manifest.
    if (aResources == nullptr || !aResources->ParseResourcesFile("bench-squid-shield.xml")) return;
    for (const char* anId : {"IMAGE_BOSS_SQUID_SHIELDCOMBO_1", "IMAGE_BOSS_SQUID_SHIELDCOMBO_B1GLOW"}) {
      auto* anImage = new Fayn::MemoryImage();
      anImage->Create(200, 200);
      std::fill_n(anImage->GetBits(), 200 * 200, 0x806090E0u);
      if (!aResources->ReplaceImage(anId, anImage)) delete anImage;
    }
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

// What of the shield's art the squid got: quadrants whose whole-quadrant composition loaded with its
// footage, and those with sparkles; then the ink left.
void CountShieldArt(benchmark::State& state, const Fayn::BossSquid& theSquid) {
  int aComps = 0;
  int aSparkles = 0;
  for (int q = 0; q < Fayn::BossShoot::kNumQuadrants; ++q) {
    const Fayn::ShieldQuadrantData* aData = theSquid.QuadData(q);
    if (aData == nullptr) continue;
    aComps += aData->Comp("NormalQuad") != nullptr ? 1 : 0;
    aSparkles += aData->mSparkles != nullptr ? 1 : 0;
  }
  state.counters["quadrant comps"] = aComps;
  state.counters["sparkles"] = aSparkles;
  state.counters["ink"] = double(theSquid.mInkParticles.size());
}

void RunSquid(benchmark::State& state, bool withSquid) {
  SquidBossBoard aBoard(withSquid);
  UpdateBoard(state, aBoard);
  if (withSquid) CountShieldArt(state, *aBoard.mSquid);
}

void DrawSquidFrames(benchmark::State& state, bool withSquid) {
  SquidBossBoard aBoard(withSquid);
  Fayn::Board& b = aBoard.GetBoard();
  BenchSupport::HeadlessBoardTarget aDrawn(aBoard.mLevel);
  if (!aDrawn.Ok()) {
    state.SkipWithError("no OpenGL 3.3 core context");
    return;
  }
  uint32_t aPixel = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.Update();
    if (++n == BenchSupport::kRestoreEvery) {
      aBoard.Restore();
      n = 0;
    }
    state.ResumeTiming();
    Fayn::Graphics g(aDrawn.mTarget.get());
    b.Draw(&g);
    aPixel = aDrawn.ReadOnePixel();
  }
  benchmark::DoNotOptimize(aPixel);
  if (withSquid) CountShieldArt(state, *aBoard.mSquid);
}

void BM_SquidLevelUpdate(benchmark::State& state) { RunSquid(state, true); }
BENCHMARK(BM_SquidLevelUpdate)->Unit(benchmark::kMicrosecond);

void BM_SquidLevelUpdateAnchor(benchmark::State& state) { RunSquid(state, false); }
BENCHMARK(BM_SquidLevelUpdateAnchor)->Unit(benchmark::kMicrosecond);

void BM_SquidLevelFrame(benchmark::State& state) { DrawSquidFrames(state, true); }
BENCHMARK(BM_SquidLevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_SquidLevelFrameAnchor(benchmark::State& state) { DrawSquidFrames(state, false); }
BENCHMARK(BM_SquidLevelFrameAnchor)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
