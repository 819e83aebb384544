// Gameplay particles over 100 updates: six proximity-bomb explosions in the shared bomb system and one
// multiplier-ball burst, each updated and drawn into a recording device every update. The anchor does the
// same work in the plainest way: particles in a flat array moved, aged and emitted to the same live count
// update by update, and as many images drawn as ours drew, each with one transform through a Graphics as
// game code draws. Also the cost of building one burst's five systems. Repeated and reported by the
// fastest and median repetitions.
#include "Repeated.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/Effects/MultiplierBallSystems.h"
#include "Corvane/Effects/ProxBombManager.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/System.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kUpdates = 100;
constexpr int kBombs = 6;

const Fayn::ResourceId kParticleImages[] = {
    Fayn::IMAGE_PARTICLE_RING_ID,      Fayn::IMAGE_PARTICLE_STARBURST_ID,
    Fayn::IMAGE_PARTICLE_BEAM_ID,      Fayn::IMAGE_PARTICLE_BIG_STAR_ID,
    Fayn::IMAGE_PARTICLE_ROUND_ID,     Fayn::IMAGE_PARTICLE_SPIKEYCIRCLE_ID,
    Fayn::IMAGE_PARTICLE_GAS_ID,       Fayn::IMAGE_PARTICLE_CLOUD_ID,
    Fayn::IMAGE_PARTICLE_WAVE_ID,      Fayn::IMAGE_PARTICLE_FLAME_STREAK_ID,
    Fayn::IMAGE_PARTICLE_CLOUD_ANIM_ID};

struct Scene {
  Support::Scoped3DDevice m3D;
  Fayn::MemoryImage mTarget{nullptr};
  std::vector<std::unique_ptr<Fayn::MemoryImage>> mImages;

  Scene() {
    mTarget.Create(800, 600);
    mTarget.AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    for (Fayn::ResourceId anId : kParticleImages) {
      auto anImage = std::make_unique<Fayn::MemoryImage>(nullptr);
      anImage->Create(64, 64);
      if (anId == Fayn::IMAGE_PARTICLE_CLOUD_ANIM_ID) anImage->mRows = anImage->mColumns = 4;
      Fayn::GetImageRefById(anId) = anImage.get();
      mImages.push_back(std::move(anImage));
    }
  }
  ~Scene() {
    for (Fayn::ResourceId anId : kParticleImages) Fayn::GetImageRefById(anId) = nullptr;
  }
};

Scene& TheScene() {
  static Scene aScene;
  return aScene;
}

// The bombs and the burst, started as play starts them.
struct Explosions {
  Fayn::ProxBombManager mBombs;
  Fayn::MultiplierBallEffect mBurst{nullptr, false};

  Explosions() {
    Fayn::SRand(11);
    for (int i = 0; i < kBombs; ++i) mBombs.AddBomb(float(120 + 110 * i), float(200 + 30 * i));
    mBurst.mX = 400;
    mBurst.mY = 300;
  }
  int LiveParticles() const {
    int n = mBombs.mSystem->GetTotalParticles();
    if (const Fayn::TriggeredEffect* t = mBurst.mTriggered.get())
      for (const PIL::System* s : {t->mSystem1, t->mSystem2, t->mSystem3, t->mSystem4, t->mSystem5})
        n += s->GetTotalParticles();
    return n;
  }
  void Step(Fayn::Graphics& g) {
    mBombs.Update();
    mBurst.Update();
    mBombs.Draw(&g);
    mBurst.Draw(&g);
  }
};

// What ours leaves after each update, which the anchor keeps to: the live particles, and the images
// drawn (fewer while particles are invisible, more while a type draws its particles twice).
struct Tally {
  int mLive;
  int mDraws;
};

const std::vector<Tally>& Tallies() {
  static const std::vector<Tally> aTallies = [] {
    Scene& s = TheScene();
    Fayn::Graphics g(&s.mTarget);
    Explosions e;
    std::vector<Tally> aCounts;
    for (int u = 0; u < kUpdates; ++u) {
      e.Step(g);
      aCounts.push_back({e.LiveParticles(), int(s.m3D.mDevice.mBltImages.size())});
      s.m3D.mDevice.ClearRecording();
    }
    return aCounts;
  }();
  return aTallies;
}

void BM_GameplayParticles(benchmark::State& theState) {
  Scene& s = TheScene();
  Fayn::Graphics g(&s.mTarget);
  int64_t aParticles = 0;
  for (auto _ : theState) {
    theState.PauseTiming();
    auto e = std::make_unique<Explosions>();
    theState.ResumeTiming();
    for (int u = 0; u < kUpdates; ++u) {
      e->Step(g);
      s.m3D.mDevice.ClearRecording();
    }
    aParticles += e->LiveParticles();
    theState.PauseTiming();
    e.reset();
    theState.ResumeTiming();
  }
  benchmark::DoNotOptimize(aParticles);
  theState.SetItemsProcessed(theState.iterations() * kUpdates);
  int aLive = 0;
  int aDraws = 0;
  for (const Tally& t : Tallies()) {
    aLive += t.mLive;
    aDraws += t.mDraws;
  }
  theState.counters["live"] = double(aLive) / kUpdates;
  theState.counters["draws"] = double(aDraws) / kUpdates;
}
REPEATED_BENCHMARK(BM_GameplayParticles);

// One particle of the anchor, with the colour keys and the size factors over its life that the systems'
// particles follow (three of each).
struct FlatParticle {
  float mX, mY, mVX, mVY, mWeight, mSize, mAngle, mSpin;
  int mAge, mLife;
};
struct FlatKey {
  float mAt;
  float mR, mG, mB, mA, mSize;
};
const FlatKey kFlatKeys[] = {
    {0, 255, 255, 255, 255, 0.4f}, {0.3f, 255, 160, 40, 255, 1.5f}, {1, 90, 30, 0, 0, 2}};

// The key pair about the life fraction t, and how far between them.
const FlatKey& KeyAt(float t, float* theMix) {
  const int i = t < kFlatKeys[1].mAt ? 0 : 1;
  *theMix = (t - kFlatKeys[i].mAt) / (kFlatKeys[i + 1].mAt - kFlatKeys[i].mAt);
  return kFlatKeys[i];
}

void BM_FlatParticlesAnchor(benchmark::State& theState) {
  Scene& s = TheScene();
  Fayn::Graphics g(&s.mTarget);
  g.SetColorizeImages(true);
  const std::vector<Tally>& aTallies = Tallies();
  Fayn::Image* anImage = s.mImages[0].get();
  const Fayn::TRect<int> aCel(0, 0, 64, 64);
  std::vector<FlatParticle> aParticles;
  aParticles.reserve(4096);
  for (auto _ : theState) {
    aParticles.clear();
    uint32_t aSeed = 1;
    for (int u = 0; u < kUpdates; ++u) {
      for (size_t i = 0; i < aParticles.size();) {
        FlatParticle& p = aParticles[i];
        if (++p.mAge >= p.mLife) {
          p = aParticles.back();
          aParticles.pop_back();
          continue;
        }
        p.mVY += p.mWeight;
        p.mX += p.mVX;
        p.mY += p.mVY;
        p.mAngle += p.mSpin;
        ++i;
      }
      const Tally& aTally = aTallies[size_t(u)];
      while (int(aParticles.size()) < aTally.mLive) {
        aSeed = aSeed * 1664525u + 1013904223u;
        const float a = float(aSeed % 628) / 100;
        aParticles.push_back(
            {400, 300, std::cos(a), std::sin(a), 0.01f, 32, a, 0.05f, 0, 20 + int(aSeed % 60)});
      }
      // As many draws as ours made: the live particles in turn, some twice or some not at all.
      for (int k = 0; k < aTally.mDraws && !aParticles.empty(); ++k) {
        const FlatParticle& p = aParticles[size_t(k) % aParticles.size()];
        float m = 0;
        const FlatKey& a = KeyAt(float(p.mAge) / float(p.mLife), &m);
        const FlatKey& b = (&a)[1];
        const auto Mix = [m](float x, float y) { return x + (y - x) * m; };
        const float aSize = p.mSize * Mix(a.mSize, b.mSize) / 64;
        Fayn::FaynTransform2D aMatrix;
        aMatrix.Scale(aSize, aSize);
        aMatrix.RotateRad(p.mAngle);
        aMatrix.Translate(p.mX, p.mY);
        const Fayn::Color aColor(int(Mix(a.mR, b.mR)), int(Mix(a.mG, b.mG)), int(Mix(a.mB, b.mB)),
                                 int(Mix(a.mA, b.mA)));
        g.SetColor(aColor);
        g.DrawImageMatrix(anImage, aMatrix, aCel, 0, 0);
      }
      s.m3D.mDevice.ClearRecording();
    }
  }
  benchmark::DoNotOptimize(aParticles.data());
  theState.SetItemsProcessed(theState.iterations() * kUpdates);
}
REPEATED_BENCHMARK(BM_FlatParticlesAnchor);

// Building one multiplier ball's burst: its five systems with their emitters and particle types.
void BM_BuildTriggeredEffect(benchmark::State& theState) {
  TheScene();
  for (auto _ : theState) {
    Fayn::TriggeredEffect aBurst(300, 200);
    benchmark::DoNotOptimize(aBurst.mSystem5);
  }
}
REPEATED_BENCHMARK(BM_BuildTriggeredEffect);

}  // namespace
