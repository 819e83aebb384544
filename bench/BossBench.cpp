// The playfield in play on a boss level, against the same board without its boss: every case runs on one
// board (the chain benchmark's four chains of 75 balls on spirals around the frog, cruising, put back with
// the boss every kRestoreEvery updates, untimed), and what a case changes is data in its row of the table
// below: the boss it puts and the state it puts it in, the pictures and stand-in effects it plays with, the
// compositions written where its start reads them. Each is timed as the board's update, or as one drawn
// frame (Board::Draw on the headless 3D device, as the board benchmark draws, ended by reading one pixel
// back; the CPU time of every thread of the process, as the rasteriser's threads draw) with the update
// before it untimed.
//
// - The marking boss: above the chains, marking the balls within its range (its radius drawn, so the
//   marking visits every ball), two walls with their sliding tikis, a hula wave sending a dancer every 50
//   updates, and the frog's shots flying at it every kShotEvery updates (their damage so small that it never
//   dies). Its anchor is the same board and firing frog without the boss.
// - The shooting boss's fight: 20 shots in flight (homing, wave and bouncing shots that never leave and
//   never reach the frog) and a turning four-part shield. It sends no hula wave: a shooting fight has none,
//   and the dancers' coconut trails are particle systems that emit all the time, whose cost the first case
//   carries and the particle benchmarks measure; with them the ratio would tell nothing of the shots and
//   the shield.
// - The tiger, on the same firing board without a hula wave, its update and a drawn frame (against the same
//   frame of the board without a boss): both paws busy, two flaming skulls in flight and one burning out.
// - The second and third zones' bosses, each its update and a drawn frame: the doctor with six rune systems,
//   both shield compositions and two shield zaps, and the skeleton chief with a group of ten mini skeletons
//   and three thrown heads trailing their plumes.
// - The chicken-legged tiki's fight and the fake credits, each against the same board without a boss or
//   credits (its own anchors).
// - The mosquito's fight, its update and a drawn frame: three swarms of small mosquitoes and 40 falling
//   crumbs.
// - The dark frog's fight with five lava balls out, each with its trail, and its death aura; and its
//   cut-scene's update and frame at frame 900 against a plain loop drawing the same pictures.
// - The final zone's two forms, the stone head and the volcano, against the same board and stand-in effect
//   without a boss.
// - The squid's fight: its four turning shield quadrants, two ink globs, 16 droplets and two ink clouds,
//   against the same board with the squid removed.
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
constexpr int kTopUpEvery = 30;
constexpr int kForEver = 1000000;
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

// The stand-in compositions of theRecipe (the stand-in tool's table form) written where a boss's start
// reads them, below theFolder.
void WriteCompositions(const std::filesystem::path& theFolder, const char* theRecipe) {
  std::vector<Standin::CompositionFileRecipe> aFiles;
  std::string anError;
  if (!Standin::ReadCompositionRecipes(theRecipe, aFiles, anError) || aFiles.empty()) return;
  std::filesystem::create_directories(theFolder / "pax");
  std::ofstream(theFolder / "pax" / (aFiles[0].mFile + ".pax"), std::ios::binary)
      << Pax::Write(Standin::StandinCompositionFile(aFiles[0]));
}

// A picture a case puts in a resource's global: a plain image of the stand-in's size, filled with mColor
// (0: left clear).
struct Art {
  Fayn::ResourceId mId;
  int mWidth;
  int mHeight;
  int mColumns = 1;
  uint32_t mColor = 0;
};

// Pictures in the globals of their ids while this set lives; the globals' old pictures are put back after.
class ArtSet {
 public:
  ArtSet() = default;
  ArtSet(const ArtSet&) = delete;
  ArtSet& operator=(const ArtSet&) = delete;
  ~ArtSet() {
    for (auto& [anId, anOld] : mReplaced) Fayn::GetImageRefById(anId) = anOld;
  }

  void Install(const std::vector<Art>& theArt) {
    for (const Art& anArt : theArt) {
      Fayn::MemoryImage& anImage = mImages.emplace_back();
      anImage.Create(anArt.mWidth, anArt.mHeight);
      if (anArt.mColor != 0) std::fill_n(anImage.GetBits(), anArt.mWidth * anArt.mHeight, anArt.mColor);
      anImage.mColumns = anArt.mColumns;
      Fayn::Image*& aGlobal = Fayn::GetImageRefById(anArt.mId);
      mReplaced.emplace_back(anArt.mId, aGlobal);
      aGlobal = &anImage;
    }
  }

 private:
  std::deque<Fayn::MemoryImage> mImages;  // the globals point at them: they never move
  std::vector<std::pair<Fayn::ResourceId, Fayn::Image*>> mReplaced;
};

// A stand-in particle effect a case's boss plays, shaped as the data set's: particles a second and their
// life; the aura adds two layers and emits past its timeline.
struct EffectShape {
  float mRate;
  float mLife;
  int mLastFrame = 1000;
  bool mIsAura = false;
};

class BossLevel;

// One row of the table: what a case puts on the board and how its loop runs.
struct BossCase {
  // Puts the boss (or the credits) in the state the case measures, at the start and at every restore;
  // none: an anchor's board.
  void (*mPut)(BossLevel&) = nullptr;
  // The marking boss's board: the frog, which its level does not know, fires at the boss's place every
  // kShotEvery updates and is reloaded at every restore; the boss is made once and put back at every
  // restore. Otherwise the frog is the level's, loaded once, and the boss is made anew at every restore.
  bool mFiringBoard = false;
  // Called every kTopUpEvery updates, at every restore and before every frame, untimed.
  void (*mTopUp)(BossLevel&) = nullptr;
  std::vector<Art> mArt = {};
  std::vector<EffectShape> mEffects = {};
  // Written where the boss's start reads them.
  const char* mCompositions = nullptr;
  // What else the boss's start finds in the data folder or the resources.
  void (*mSetUp)(BossLevel&) = nullptr;
  // Frames drawn before the timing (the first frames make the textures and the device's stage programs).
  int mWarmUpFrames = 3;
  // The case's own counters.
  void (*mCount)(benchmark::State&, BossLevel&) = nullptr;
};

// The board of one case.
class BossLevel {
 public:
  explicit BossLevel(const BossCase& theCase) : mLevel(kSpirals), mCase(theCase) {
    Fayn::Board& b = *mLevel.mBoard;
    b.Resize(0, 0, 800, 600);
    if (b.mGun == nullptr) b.mGun = new Fayn::Gun(&b);
    b.mGun->SetPos(400, 300);
    if (!theCase.mFiringBoard) b.mGun->Reload(0, false, Fayn::PowerType_None);
    mLevel.mLevel->mAllCurvesAtRolloutPoint = true;
    mLevel.mLevel->mReachedCruisingSpeed = true;
    if (!theCase.mFiringBoard) mLevel.mLevel->SetFrog(b.mGun);
    if (theCase.mCompositions != nullptr) WriteCompositions(mLevel.mFolder, theCase.mCompositions);
    for (const EffectShape& aShape : theCase.mEffects) {
      TestSupport::PlayingEffect& anEffect = mEffects.emplace_back();
      anEffect.SetRate(aShape.mRate);
      anEffect.Particle().mValues[Fayn::PARTICLE_LIFE] = TestSupport::Constant(aShape.mLife);
      anEffect.mEffect.mLastFrameNum = aShape.mLastFrame;
      if (aShape.mIsAura) {
        anEffect.AddLayer("lower");
        anEffect.AddLayer("upper");
        anEffect.mEffect.mEmitAfterTimeline = true;
      }
    }
    if (theCase.mSetUp != nullptr) theCase.mSetUp(*this);
    mArt.Install(theCase.mArt);
    Restore();
  }
  BossLevel(const BossLevel&) = delete;
  BossLevel& operator=(const BossLevel&) = delete;
  ~BossLevel() {
    ClearBoss();
    delete mLevel.mBoard->mFakeCredits;
    mLevel.mBoard->mFakeCredits = nullptr;
  }

  // The chains as they started, no shot in flight, the case's boss put back.
  void Restore() {
    Fayn::Board& b = *mLevel.mBoard;
    b.DeleteBullets();
    mLevel.Place();
    b.mGameState = 1;
    if (mCase.mFiringBoard) {
      Load();
    } else {
      ClearBoss();
    }
    delete b.mFakeCredits;
    b.mFakeCredits = nullptr;
    if (mCase.mPut != nullptr) mCase.mPut(*this);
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

  // theBoss the level's boss.
  void SetBoss(std::unique_ptr<Fayn::BossShoot> theBoss) {
    mBoss = std::move(theBoss);
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = mBoss.get();
  }
  template <class BossType>
  BossType& Boss() const {
    return static_cast<BossType&>(*mBoss);
  }
  Fayn::PIEffect& Effect(size_t theIndex) { return mEffects[theIndex].mEffect; }
  Fayn::Board& GetBoard() { return *mLevel.mBoard; }

  ChainLevel mLevel;
  const BossCase& mCase;
  std::unique_ptr<Fayn::BossShoot> mBoss;
  int mShots = 0;

 private:
  void ClearBoss() {
    mLevel.mLevel->mBoss = mLevel.mLevel->mPrimaryBoss = nullptr;
    mBoss.reset();
  }

  // A loaded and a next ball whenever the frog lacks one.
  void Load() {
    Fayn::Gun& aGun = *mLevel.mBoard->mGun;
    while (aGun.NeedsReload()) aGun.Reload(mShots % 4, false, Fayn::PowerType_None);
  }

  std::deque<TestSupport::PlayingEffect> mEffects;  // the bosses borrow them: they never move
  ArtSet mArt;
};

// theCase's board, timed as its update or (isFrame) as one drawn frame with the update before it untimed.
void TimeCase(benchmark::State& state, const BossCase& theCase, bool isFrame) {
  BossLevel aLevel(theCase);
  Fayn::Board& b = aLevel.GetBoard();
  std::unique_ptr<BenchSupport::HeadlessBoardTarget> aDrawn;
  if (isFrame) {
    aDrawn = std::make_unique<BenchSupport::HeadlessBoardTarget>(aLevel.mLevel);
    if (!aDrawn->Ok()) {
      state.SkipWithError("no OpenGL 3.3 core context");
      return;
    }
  }
  auto aFrame = [&] {
    Fayn::Graphics g(aDrawn->mTarget.get());
    b.Draw(&g);
    return aDrawn->ReadOnePixel();
  };
  if (isFrame)
    for (int i = 0; i < theCase.mWarmUpFrames; ++i) aFrame();
  uint32_t aPixel = 0;
  int n = 0;
  for (auto _ : state) {
    if (isFrame)
      state.PauseTiming();
    else if (theCase.mFiringBoard && n % kShotEvery == 0)
      aLevel.Fire();
    b.Update();
    const bool isRestoring = ++n == BenchSupport::kRestoreEvery;
    const bool isTopUp = theCase.mTopUp != nullptr && (isFrame || isRestoring || n % kTopUpEvery == 0);
    if (isFrame || isRestoring || isTopUp) {
      if (!isFrame) state.PauseTiming();
      if (isRestoring) {
        aLevel.Restore();
        n = 0;
      }
      if (isTopUp) theCase.mTopUp(aLevel);
      state.ResumeTiming();
    }
    if (isFrame) aPixel = aFrame();
  }
  benchmark::DoNotOptimize(aPixel);
  if (aLevel.mBoss != nullptr) state.counters["boss_shots"] = double(aLevel.mBoss->mBullets.size());
  if (theCase.mCount != nullptr) theCase.mCount(state, aLevel);
}

// Hovering at theY with no volley of its own due, never teleporting, its shots bouncing without end (unless
// isBouncing is false: the volcano's fireballs fall back instead); started, past its introduction, shown.
void Hover(Fayn::BossShoot& theBoss, float theY = 120, bool isBouncing = true) {
  theBoss.SetXY(400, theY);
  theBoss.mStartX = 200;
  theBoss.mEndX = 600;
  theBoss.mMinHover = theBoss.mMaxHover = theBoss.mHoverTimer = kForEver;
  theBoss.mMinFire = theBoss.mMaxFire = theBoss.mFireTimer = kForEver;
  theBoss.mTeleportTimer = -1;
  if (isBouncing) theBoss.mMaxBounces = kForEver;
  StartForBench(theBoss);
  theBoss.mAlpha = 255;
}

// A shot (of theShape) at (theX, theY) that bounces about the top of the screen for ever without reaching
// the frog.
Fayn::BossBullet& BouncingShot(Fayn::BossShoot& theBoss, int theId, float theX, float theY,
                               const Fayn::BossBullet& theShape = {}) {
  Fayn::BossBullet& aShot = theBoss.mBullets.emplace_back(theShape);
  aShot.mId = theId;
  aShot.mX = theX;
  aShot.mY = theY;
  aShot.mVX = 3;
  aShot.mVY = -2;
  aShot.mTargetVX = aShot.mVX;
  aShot.mCanHitPlayer = false;
  aShot.mBouncesLeft = kForEver;
  return aShot;
}

// --- The firing board's bosses: the marking boss with its hula wave, the shooting boss, the tiger.

enum class Marking { kHula, kShots, kTiger };

// Hovering, its shield turning, no volley of its own due; shots that bounce without end.
void ArmMarkingBoss(Fayn::BossShoot& theBoss) {
  theBoss.mAlpha = 255;
  theBoss.mStartX = 200;
  theBoss.mEndX = 600;
  theBoss.mMinHover = theBoss.mMaxHover = theBoss.mHoverTimer = kForEver;
  theBoss.mMinFire = theBoss.mMaxFire = theBoss.mFireTimer = kForEver;
  theBoss.mUseShield = true;
  theBoss.mShieldRotSpeed = 0.02f;
  theBoss.mMaxBounces = kForEver;
}

void MakeMarkingBoss(BossLevel& l, Marking theKind) {
  Fayn::Level* aLevel = l.mLevel.mLevel;
  if (theKind == Marking::kTiger)
    l.SetBoss(std::make_unique<Fayn::BossTiger>(aLevel));
  else
    l.SetBoss(std::make_unique<Fayn::BossShoot>(aLevel));
  Fayn::BossShoot& aBoss = *l.mBoss;
  aBoss.mBossRadius = 100;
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
  if (theKind == Marking::kHula) aBoss.AddHulaEntry(2, 2, 50, 500, 50, 100, 0, 1, 50, 0);
  StartForBench(aBoss);
  if (!aBoss.mHulaEntries.empty()) aBoss.mCurHulaEntry = aBoss.mHulaEntries[0];
  if (theKind != Marking::kHula) ArmMarkingBoss(aBoss);
  if (theKind == Marking::kTiger) aBoss.mUseShield = false;
}

// 20 shots: homing, wave and bouncing ones in turn.
void PutShots(Fayn::BossShoot& theBoss) {
  theBoss.mBullets.clear();
  for (int i = 0; i < 20; ++i) {
    Fayn::BossBullet aShot;
    aShot.mX = float(100 + i * 30);
    aShot.mY = float(150 + (i % 5) * 20);
    aShot.mCanHitPlayer = false;
    aShot.mBouncesLeft = kForEver;
    aShot.mId = i + 1;
    if (i % 3 == 0) {
      aShot.mHoming = true;
      aShot.mShotType = Fayn::kHomingShot;
      theBoss.FireBulletAtPlayer(&aShot, 3, aShot.mX, aShot.mY);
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
    theBoss.mBullets.push_back(aShot);
  }
}

// The left paw lifting a skull, the right one mid-swing, two skulls flying (bouncing without end, never
// reaching the frog) and one burning out.
void PutSkulls(Fayn::BossTiger& theTiger) {
  theTiger.DeleteAllBullets();
  for (Fayn::Skull* aSkull : theTiger.mDeadSkulls) delete aSkull;
  theTiger.mDeadSkulls.clear();
  theTiger.mIntroState = Fayn::BossTiger::kNoIntro;
  for (int i = 0; i < 4; ++i) {
    Fayn::BossBullet aShot;
    aShot.mId = i + 1;
    aShot.mUserInt1 = i < 2 ? 1 : 2;
    aShot.mUserInt2 = i % 2 == 0 ? 1 : 2;
    aShot.mX = float(250 + 100 * i);
    aShot.mY = 200;
    aShot.mCanHitPlayer = false;
    aShot.mBouncesLeft = kForEver;
    aShot.mVX = i % 2 == 0 ? 3.0f : -3.0f;
    aShot.mVY = 2;
    aShot.mTargetVX = aShot.mVX;
    auto* aSkull = new Fayn::Skull(aShot.mUserInt2 == 1);
    aSkull->mSide = aShot.mUserInt2;
    aSkull->mFlying = aShot.mUserInt1 == 2;
    aSkull->mAlpha = 255;
    aShot.mUserPtr = aSkull;
    theTiger.mBullets.push_back(aShot);
  }
  theTiger.mLeftPaw = Fayn::BossFiringState();
  theTiger.mLeftPaw.mStage = 1;
  theTiger.mLeftPaw.mBulletId = 1;
  theTiger.mRightPaw = Fayn::BossFiringState();
  theTiger.mRightPaw.mStage = 4;
  theTiger.mRightPaw.mBulletId = 2;
  auto* aDead = new Fayn::Skull(false);
  aDead->mSide = 2;
  aDead->mFlying = true;
  for (int i = 0; i < 30; ++i) aDead->Update(500, 250, 0.3f);
  aDead->mDying = true;
  aDead->StopEmitting();
  theTiger.mDeadSkulls.push_back(aDead);
}

// Made once; at every restore its health back, its dancers gone, its shots or skulls put again.
template <Marking theKind>
void PutMarkingBoss(BossLevel& l) {
  if (l.mBoss == nullptr) MakeMarkingBoss(l, theKind);
  Fayn::BossShoot& aBoss = *l.mBoss;
  aBoss.mHP = aBoss.mMaxHP;
  for (Fayn::HulaDancer* aDancer : aBoss.mHulaDancers) delete aDancer;
  aBoss.mHulaDancers.clear();
  if (theKind == Marking::kShots) PutShots(aBoss);
  if (theKind == Marking::kTiger) PutSkulls(l.Boss<Fayn::BossTiger>());
}

void CountFiring(benchmark::State& state, BossLevel& l) {
  state.counters["shots"] = l.mShots;
  if (l.mBoss != nullptr) state.counters["boss_hp_lost"] = 100 - l.mBoss->mHP;
}

// --- The second and third zones: the doctor and the skeleton chief.

void PutDoctor(BossLevel& l) {
  auto aDoctor = std::make_unique<Fayn::BossDoctor>(l.mLevel.mLevel);
  aDoctor->AddWall(250, 60, 300, 160, 1);
  aDoctor->AddWall(250, 60, 300, 160, 2);
  aDoctor->AddTiki(40, 380, 1, 80, 0, 300);
  aDoctor->AddTiki(600, 380, 2, 80, 0, 300);
  aDoctor->mIntroPhase = 0;
  Hover(*aDoctor);
  aDoctor->LoadShieldArt();
  for (Fayn::BossWall& aWall : aDoctor->mWalls) aWall.mAlpha = 255;
  for (int i = 0; i < 6; ++i) {
    Fayn::BossBullet& aShot = BouncingShot(*aDoctor, i + 1, float(150 + (i + 1) * 90), 150);
    aShot.mUserInt1 = 1;
    aDoctor->AddParticleSystem(aShot.mId, int(aShot.mX), int(aShot.mY), -1, 0);
  }
  for (int i = 0; i < 2; ++i) aDoctor->mShieldZaps.emplace_back(l.Effect(0).Duplicate());
  l.SetBoss(std::move(aDoctor));
}

void PutSkeleton(BossLevel& l) {
  auto aSkeleton = std::make_unique<Fayn::BossSkeleton>(l.mLevel.mLevel);
  Hover(*aSkeleton);
  for (int i = 0; i < 10; ++i) {
    auto& aWalker = *aSkeleton->mSkeletons.emplace_back(std::make_unique<Fayn::Skeleton>());
    aWalker.mX = float(40 + 60 * i);
    aWalker.mY = 420;
    aWalker.mVX = 0.01f;
    aWalker.mHasPowerOrb = i == 0;
  }
  for (int i = 0; i < 3; ++i) {
    Fayn::BossBullet& aShot = BouncingShot(*aSkeleton, i + 1, float(150 + (i + 1) * 90), 150);
    aShot.mUserInt1 = Fayn::BossSkeleton::kHeadThrown;
    aSkeleton->AddParticleSystem(aShot);
  }
  l.SetBoss(std::move(aSkeleton));
}

// --- The chicken-legged tiki and the fake credits.

// The fragments and feathers back to their counts: 40 shell fragments and 22 feathers in the air.
void TopUpLame(BossLevel& l) {
  if (l.mBoss == nullptr) return;
  Fayn::BossLame& aBoss = l.Boss<Fayn::BossLame>();
  if (aBoss.mFeathers.size() < 22) {
    aBoss.mFeathers.clear();
    aBoss.AddFeathers(true);
  }
  if (aBoss.mEggFragments.size() < 40) {
    aBoss.mEggFragments.clear();
    aBoss.BulletHitPlayer(aBoss.mBullets[0]);
  }
}

// Standing still with no volley due; two eggs flying about the top without reaching the frog, one laid.
void PutLame(BossLevel& l) {
  auto aLame = std::make_unique<Fayn::BossLame>(l.mLevel.mLevel);
  aLame->mMaxHP = aLame->mHP = 100;
  Hover(*aLame);
  aLame->mHeartsShown = 5;
  for (int i = 0; i < 3; ++i) {
    Fayn::BossBullet& aShot =
        BouncingShot(*aLame, i + 1, float(250 + i * 150), 150, aLame->CreateBossBullet());
    aShot.mUserInt1 = i < 2 ? 3 : 1;
  }
  l.SetBoss(std::move(aLame));
  TopUpLame(l);
}

// The credits past the black, the idol about to speak (no lines: they would end the stage), every tiki
// breathing.
void PutCredits(BossLevel& l) {
  Fayn::Board& b = l.GetBoard();
  b.mFakeCredits = new Fayn::FakeCredits();
  b.mFakeCredits->Init(b.mGun);
  b.mFakeCredits->mStage = 9;
  b.mFakeCredits->mBlackAlpha = 255;
  b.mFakeCredits->mTexts.clear();
  // The nine faces with a mouth breathe (the others never do), all at once.
  for (const int i : {0, 2, 5, 6, 7, 10, 12, 13, 15}) {
    Fayn::TikiComponent& aTiki = b.mFakeCredits->mTikis[size_t(i)];
    delete aTiki.mBreath;
    aTiki.mBreath = l.Effect(0).Duplicate();
    aTiki.mActive = true;
  }
  b.mGameState = 8;
}

void CountLame(benchmark::State& state, BossLevel& l) {
  if (l.mBoss != nullptr) state.counters["feathers"] = double(l.Boss<Fayn::BossLame>().mFeathers.size());
  if (l.GetBoard().mFakeCredits != nullptr)
    state.counters["stage"] = double(l.GetBoard().mFakeCredits->mStage);
}

// --- The mosquito: three swarms of 30 small mosquitoes flying (bouncing about the top of the screen for
// ever) and 40 rock crumbs falling, so slowly and with so much opacity to lose that the count stays. Its
// art is plain memory pictures of its sizes, so the frame draws every bug and crumb.

void PutMosquito(BossLevel& l) {
  auto aMosquito = std::make_unique<Fayn::BossMosquito>(l.mLevel.mLevel);
  Fayn::BossMosquito& m = *aMosquito;
  Hover(m);
  for (int i = 0; i < 3; ++i) BouncingShot(m, i + 1, float(200 + i * 150), 200, m.CreateBossBullet());
  for (int i = 0; i < 40; ++i) {
    Fayn::RockParticle& r = m.mRocks.emplace_back();
    r.mAlpha = 1.0e6f;
    r.mCel = i % 3;
    r.mX = float(370 + i);
    r.mY = 130;
    r.mVX = 0.001f * float(i % 5 - 2);
    r.mVY = 0.001f;
  }
  l.SetBoss(std::move(aMosquito));
}

void CountMosquito(benchmark::State& state, BossLevel& l) {
  state.counters["bugs"] = double(l.mBoss->mBullets.size() * 30);
  state.counters["crumbs"] = double(l.Boss<Fayn::BossMosquito>().mRocks.size());
}

// --- The dark frog: five lava balls out, each trailing its pooled particle effect (bouncing about the top
// of the screen for ever, never reaching the frog), and its death aura in both layers.

void PutDarkFrog(BossLevel& l) {
  auto aFrog = std::make_unique<Fayn::BossDarkFrog>(l.mLevel.mLevel);
  Hover(*aFrog);
  for (int i = 0; i < Fayn::BossDarkFrog::kPoolSize; ++i) {
    Fayn::FXCache& anEntry = aFrog->mFXCache.emplace_back();
    anEntry.mBallFX3D = l.Effect(0).Duplicate();
    anEntry.mBallFX3D->mEmitAfterTimeline = true;
    anEntry.mExplosionFX3D = l.Effect(0).Duplicate();
  }
  aFrog->mDeathAura = &l.Effect(1);
  for (int i = 0; i < Fayn::BossDarkFrog::kPoolSize; ++i) {
    Fayn::BossBullet& aShot = BouncingShot(*aFrog, i + 1, float(150 + i * 120), 150);
    aShot.mUserInt1 = Fayn::BossDarkFrog::kBallThrown;
    Fayn::DarkFrogBulletFX& aRecord = aFrog->mBulletFX.emplace_back();
    aRecord.mBallFX = aFrog->GetFreeBallEffect(true);
    aRecord.mBulletId = aShot.mId;
    aRecord.mX = aShot.mX;
    aRecord.mY = aShot.mY;
  }
  l.SetBoss(std::move(aFrog));
}

void CountDarkFrog(benchmark::State& state, BossLevel& l) {
  state.counters["lava_balls"] = double(l.Boss<Fayn::BossDarkFrog>().mBulletFX.size());
}

// --- The final zone. The stone head mid-fight: two eye shots bouncing about the top of the screen with
// their bolts and sparks, a burst of 45 rock chunks falling and steam rising from a hit. The volcano: five
// fireballs in flight, rising, waiting above the screen and falling beside the frog (never reaching its
// height), its lava boiling.

void PutStoneHead(BossLevel& l) {
  auto aHead = std::make_unique<Fayn::BossStoneHead>(l.mLevel.mLevel);
  Hover(*aHead, 140);
  Fayn::PIEffect& aTrail = l.Effect(0);
  for (int i = 0; i < 2; ++i) {
    Fayn::BossBullet& aShot = BouncingShot(*aHead, i + 1, float(150 + i * 300), 60);
    aShot.mUserInt1 = i == 0 ? -1 : 1;
    auto* anEye = new Fayn::EyeBullet();
    anEye->mProjectile = aTrail.Duplicate();
    anEye->mProjectile->mEmitAfterTimeline = true;
    anEye->mSparks = aTrail.Duplicate();
    anEye->mExplosion = aTrail.Duplicate();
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
  aHead->mSteamTimer = kForEver;
  l.SetBoss(std::move(aHead));
}

void PutVolcano(BossLevel& l) {
  auto aVolcano = std::make_unique<Fayn::BossVolcano>(l.mLevel.mLevel);
  Hover(*aVolcano, 140, false);
  aVolcano->mBoilingHeadEffect = &l.Effect(0);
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
    aShot.mOffscreenDelay = i < 4 ? kForEver : 0;
    aShot.mCanHitPlayer = false;
    aShot.mUserPtr = l.Effect(0).Duplicate();
  }
  // The last one falls slowly beside the frog's column and never reaches its height.
  aVolcano->mBullets.back().mY = -200;
  aVolcano->mBullets.back().mVY = 0.001f;
  l.SetBoss(std::move(aVolcano));
}

// --- The squid: its four shield quadrants turning with their compositions, two ink globs in flight, a
// splat's 16 droplets and two ink clouds, its pictures as opaque grey images of half the stand-in table's
// sizes (600 art set). The ink is put back every kRestoreEvery updates, as it fades.

// The pictures the shield compositions' layers name, as records of the application's resources (the
// compositions find their footage there when they load), blue arcs' sizes of the stand-in table; and the
// shield's sparkles, the data set's own recipe line.
void SetUpSquidShield(BossLevel& l) {
  const std::filesystem::path aManifest = l.mLevel.mFolder / "bench-squid-shield.xml";
  std::ofstream(aManifest)
      << "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"BenchShield\">\n"
         "    <Image id=\"IMAGE_BOSS_SQUID_SHIELDCOMBO_1\" path=\"images/shield1\"/>\n"
         "    <Image id=\"IMAGE_BOSS_SQUID_SHIELDCOMBO_B1GLOW\" path=\"images/glow1\"/>\n"
         "  </Resources>\n</ResourceManifest>\n";
  Fayn::ResourceManager* aResources = Fayn::gApp != nullptr ? Fayn::gApp->mResourceManager : nullptr;
  // Named from the resource folder, as the game names its manifest.
  if (aResources != nullptr && aResources->ParseResourcesFile("bench-squid-shield.xml")) {
    for (const char* anId : {"IMAGE_BOSS_SQUID_SHIELDCOMBO_1", "IMAGE_BOSS_SQUID_SHIELDCOMBO_B1GLOW"}) {
      auto* anImage = new Fayn::MemoryImage();
      anImage->Create(200, 200);
      std::fill_n(anImage->GetBits(), 200 * 200, 0x806090E0u);
      if (!aResources->ReplaceImage(anId, anImage)) delete anImage;
    }
  }
  WriteBenchEffect(l.mLevel.mFolder, StandinEffectLine("SHIELDSPARKLES").c_str());
}

void PutSquid(BossLevel& l) {
  auto aSquid = std::make_unique<Fayn::BossSquid>(l.mLevel.mLevel);
  Fayn::BossSquid& s = *aSquid;
  s.mShieldBreached = true;
  s.mUseShield = true;
  s.mShieldRotSpeed = 0.02f;
  s.mShieldRadius = 100;
  s.mWidth = 185;
  s.mHeight = 172;
  Hover(s);
  s.LoadShieldArt();
  s.SetUpAnims();
  s.mMaxHP = s.mHP = 100;
  for (int i = 0; i < 2; ++i) {
    Fayn::BossBullet& aShot = BouncingShot(s, i + 1, float(250 + 300 * i), 150);
    aShot.mUserInt1 = 3;
    auto* aGlob = new Fayn::InkParticle();
    aGlob->mImage = Fayn::IMAGE_BOSS_SQUID_GLOBULE1;
    aGlob->mScaleX = 0.7f;
    aGlob->mScaleY = 0.8f;
    aGlob->mSpeed = 3;
    aShot.mUserPtr = aGlob;
  }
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
  l.SetBoss(std::move(aSquid));
}

// What of the shield's art the squid got: quadrants whose whole-quadrant composition loaded with its
// footage, and those with sparkles; then the ink left.
void CountSquid(benchmark::State& state, BossLevel& l) {
  if (l.mBoss == nullptr) return;
  const Fayn::BossSquid& aSquid = l.Boss<Fayn::BossSquid>();
  int aComps = 0;
  int aSparkles = 0;
  for (int q = 0; q < Fayn::BossShoot::kNumQuadrants; ++q) {
    const Fayn::ShieldQuadrantData* aData = aSquid.QuadData(q);
    if (aData == nullptr) continue;
    aComps += aData->Comp("NormalQuad") != nullptr ? 1 : 0;
    aSparkles += aData->mSparkles != nullptr ? 1 : 0;
  }
  state.counters["quadrant comps"] = aComps;
  state.counters["sparkles"] = aSparkles;
  state.counters["ink"] = double(aSquid.mInkParticles.size());
}

// --- The table.

// The stand-in effects' shapes: the doctor's zap (sparks of 0.4 s, some two dozen alive at a time), the
// credits tikis' breath, the trails (some two dozen particles of 0.6 s alive in each; the final zone's
// play past the restores) and the dark frog's aura (fifteen particles in each of its layers).
const EffectShape kZap{60, 0.4f};
const EffectShape kBreath{40, 0.5f};
const EffectShape kTrail{40, 0.6f};
const EffectShape kLongTrail{40, 0.6f, kForEver};
const EffectShape kAura{10, 1.5f, 1000, true};

const char* const kDoctorShields =
    "file BossDoctorShields\n"
    "comp CircleShieldAnim 200 200 80\n"
    "layer IMAGE_BOSS_DOCTOR_SHIELDCIRCLE_CIRCLE_ADD glow pulse 0 0\n"
    "layer IMAGE_BOSS_DOCTOR_SHIELDCIRCLE_CIRCLE circle spin 0 0\n"
    "comp TriangleShieldAnim 200 200 80\n"
    "layer IMAGE_BOSS_DOCTOR_SHIELDTRIANGLE_TRIANGLE_ADD glow pulse 0 0\n"
    "layer IMAGE_BOSS_DOCTOR_SHIELDTRIANGLE_TRIANGLE triangle spin 0 0\n";

const char* const kSquidShields =
    "file SquidBossShields\n"
    "comp NormalQuad 200 200 80\n"
    "layer IMAGE_BOSS_SQUID_SHIELDCOMBO_B1GLOW glow pulse 0 0\n"
    "layer IMAGE_BOSS_SQUID_SHIELDCOMBO_1 shield still 0 0\n"
    "comp HitQuad 200 200 30\n"
    "layer IMAGE_BOSS_SQUID_SHIELDCOMBO_B1GLOW glow fade 0 0\n"
    "layer IMAGE_BOSS_SQUID_SHIELDCOMBO_1 shield rattle 0 0\n"
    "comp ExplodeQuad 200 200 60\n"
    "layer IMAGE_BOSS_SQUID_SHIELDCOMBO_1 piece_1 fallapart -20 -20\n";

const std::vector<Art> kMosquitoArt = {
    {Fayn::IMAGE_BOSS_MOSQUITO_IDLE_ID, 139, 149},    {Fayn::IMAGE_BOSS_MOSQUITO_EYES_WIDE_ID, 65, 35},
    {Fayn::IMAGE_BOSS_MOSQUITO_CHEW_ID, 280, 100, 4}, {Fayn::IMAGE_BOSS_MOSQUITO_ROCK_ID, 36, 12, 3},
    {Fayn::IMAGE_BOSS_MOSQUITO_BUG1_ID, 10, 10},      {Fayn::IMAGE_BOSS_MOSQUITO_BUG2_ID, 10, 10},
    {Fayn::IMAGE_BOSS_MOSQUITO_BUG3_ID, 10, 10}};

constexpr uint32_t kSquidGrey = 0xFF806080u;
const std::vector<Art> kSquidArt = {{Fayn::IMAGE_BOSS_SQUID_HEAD_ID, 105, 90, 1, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_HEAD_DARK_ID, 105, 90, 1, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_BODY_ID, 300, 70, 3, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_LEG_LEFT_ID, 225, 100, 5, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_LEG_RIGHT_ID, 525, 100, 7, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_THROW_LEFT_ID, 240, 110, 4, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_THROW_RIGHT_ID, 300, 100, 4, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_MOUTH_OPEN_ID, 40, 25, 1, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_EYES_ID, 195, 30, 3, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_SQUIRT_ID, 48, 12, 4, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_GLOBULE1_ID, 20, 30, 1, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_GLOBULE2_ID, 12, 12, 1, kSquidGrey},
                                    {Fayn::IMAGE_BOSS_SQUID_DARK_CLOUD_ID, 150, 150, 1, kSquidGrey}};

// The firing board, with and without its bosses.
const BossCase kMarkingBoss{
    .mPut = PutMarkingBoss<Marking::kHula>, .mFiringBoard = true, .mCount = CountFiring};
const BossCase kShootingBoss{
    .mPut = PutMarkingBoss<Marking::kShots>, .mFiringBoard = true, .mCount = CountFiring};
const BossCase kTiger{.mPut = PutMarkingBoss<Marking::kTiger>, .mFiringBoard = true, .mCount = CountFiring};
const BossCase kFiringAnchor{.mFiringBoard = true, .mCount = CountFiring};

const BossCase kDoctor{.mPut = PutDoctor, .mEffects = {kZap}, .mCompositions = kDoctorShields};
const BossCase kSkeleton{.mPut = PutSkeleton, .mEffects = {kZap}, .mCompositions = kDoctorShields};

// Its fragments and feathers, fading, topped up; the frames are timed from the first.
const BossCase kLame{
    .mPut = PutLame, .mTopUp = TopUpLame, .mEffects = {kBreath}, .mWarmUpFrames = 0, .mCount = CountLame};
const BossCase kCredits{
    .mPut = PutCredits, .mTopUp = TopUpLame, .mEffects = {kBreath}, .mWarmUpFrames = 0, .mCount = CountLame};
const BossCase kLameAnchor{
    .mTopUp = TopUpLame, .mEffects = {kBreath}, .mWarmUpFrames = 0, .mCount = CountLame};

const BossCase kMosquito{.mPut = PutMosquito, .mArt = kMosquitoArt, .mCount = CountMosquito};
const BossCase kDarkFrog{.mPut = PutDarkFrog, .mEffects = {kTrail, kAura}, .mCount = CountDarkFrog};

const BossCase kStoneHead{.mPut = PutStoneHead, .mEffects = {kLongTrail}};
const BossCase kVolcano{.mPut = PutVolcano, .mEffects = {kLongTrail}};
const BossCase kFinalZoneAnchor{.mEffects = {kLongTrail}};

// The frames are timed from the first.
const BossCase kSquid{.mPut = PutSquid,
                      .mArt = kSquidArt,
                      .mCompositions = kSquidShields,
                      .mSetUp = SetUpSquidShield,
                      .mWarmUpFrames = 0,
                      .mCount = CountSquid};
const BossCase kSquidAnchor{.mWarmUpFrames = 0};

void Update(benchmark::State& state, const BossCase* theCase) { TimeCase(state, *theCase, false); }
void Frame(benchmark::State& state, const BossCase* theCase) { TimeCase(state, *theCase, true); }

#define BOSS_UPDATE(theName, theCase) \
  BENCHMARK_CAPTURE(Update, theName, &theCase)->Name("BM_" #theName)->Unit(benchmark::kMicrosecond)
#define BOSS_FRAME(theName, theCase)          \
  BENCHMARK_CAPTURE(Frame, theName, &theCase) \
      ->Name("BM_" #theName)                  \
      ->Unit(benchmark::kMicrosecond)         \
      ->MeasureProcessCPUTime()

BOSS_UPDATE(BossLevelUpdate, kMarkingBoss);
BOSS_UPDATE(BossLevelUpdateWithShots, kShootingBoss);
BOSS_UPDATE(TigerLevelUpdate, kTiger);
BOSS_FRAME(TigerLevelFrame, kTiger);
BOSS_FRAME(BossLevelFrameAnchor, kFiringAnchor);
BOSS_UPDATE(DoctorLevelUpdate, kDoctor);
BOSS_UPDATE(SkeletonLevelUpdate, kSkeleton);
BOSS_UPDATE(LameLevelUpdate, kLame);
BOSS_FRAME(LameLevelFrame, kLame);
BOSS_UPDATE(FakeCreditsUpdate, kCredits);
BOSS_FRAME(FakeCreditsFrame, kCredits);
BOSS_UPDATE(LameLevelUpdateAnchor, kLameAnchor);
BOSS_FRAME(LameLevelFrameAnchor, kLameAnchor);
BOSS_FRAME(DoctorLevelFrame, kDoctor);
BOSS_FRAME(SkeletonLevelFrame, kSkeleton);
BOSS_UPDATE(MosquitoLevelUpdate, kMosquito);
BOSS_FRAME(MosquitoLevelFrame, kMosquito);
BOSS_UPDATE(BossLevelUpdateAnchor, kFiringAnchor);
BOSS_UPDATE(DarkFrogLevelUpdate, kDarkFrog);
BOSS_FRAME(DarkFrogLevelFrame, kDarkFrog);

// The dark-frog cut-scene at frame 900 (the frog's last look held, both smoke systems rising, the
// portrait not yet shown): its update and drawn frame, against a plain loop that draws the same pictures
// (each shown timeline's image, the background pieces) and one smoke sprite a live particle through the
// same device. Every picture is a plain image of the stand-in's size; the scene restarts from frame 900
// every 100 updates (untimed).
class CutSceneBench {
 public:
  CutSceneBench() {
    constexpr uint32_t c = 0xC0806040u;
    mArt.Install({{Fayn::IMAGE_BOSS_DARKFROG_FRAME_1_ID, 100, 100, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_FRAME_2_ID, 100, 100, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_FRAME_3_ID, 100, 100, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_FRAME_4_ID, 100, 100, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_FRAME_5_ID, 100, 100, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_FRAME_7_ID, 100, 100, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_4_PUPIL_ID, 16, 16, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_4_BLINK_ID, 60, 30, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_BUGEYE_ID, 32, 32, 1, c},
                  {Fayn::IMAGE_FROG_NORMAL_EYES_ID, 60, 30, 1, c},
                  {Fayn::IMAGE_PARTICLE_SMOKE_ANIM_ID, 64, 64, 1, c},
                  {Fayn::IMAGE_PARTICLE_SMOKE_COLOR_ID, 64, 64, 1, c},
                  {Fayn::IMAGE_PARTICLE_BLOTCHES_ID, 64, 64, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_BACK_ID, 146, 134, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_TOP_ID, 146, 134, 1, c},
                  {Fayn::IMAGE_BOSS_DARKFROG_TONGUE_ID, 20, 32, 1, c}});
    std::vector<Art> aPieces;
    for (int i = 0; i < 9; ++i)
      aPieces.push_back({Fayn::ResourceId(Fayn::IMAGE_BOSS_DARKFROG_BG_ITEM_1_ID + i), 120, 90});
    mArt.Install(aPieces);
    mTarget.Create(800, 600);
    Restore();
  }
  ~CutSceneBench() { mSequence.reset(); }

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

  ArtSet mArt;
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

BOSS_UPDATE(StoneHeadLevelUpdate, kStoneHead);
BOSS_FRAME(StoneHeadLevelFrame, kStoneHead);
BOSS_UPDATE(VolcanoLevelUpdate, kVolcano);
BOSS_FRAME(VolcanoLevelFrame, kVolcano);
BOSS_UPDATE(FinalZoneLevelUpdateAnchor, kFinalZoneAnchor);
BOSS_FRAME(FinalZoneLevelFrameAnchor, kFinalZoneAnchor);
BOSS_UPDATE(SquidLevelUpdate, kSquid);
BOSS_UPDATE(SquidLevelUpdateAnchor, kSquidAnchor);
BOSS_FRAME(SquidLevelFrame, kSquid);
BOSS_FRAME(SquidLevelFrameAnchor, kSquidAnchor);

}  // namespace
