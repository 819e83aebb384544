// A particle system of one emitter holding about 2,000 particles (ten made and ten dying each update),
// updated and drawn into a software image, against the plainest code doing the same work: a flat array of
// particle structs with position, velocity, weight, spin, life, lifetime-key scales and colour keys,
// updated in one loop and drawn as one transformed image each. The pool's hand-out and give-back are
// measured against a std::vector of particles with swap-remove. Goals: the update within 4 times the flat
// loop, the churn within 2 times; budget: the 2,000 particles updated within 1 ms. Both sides draw each
// live particle as one transformed image, coloured, through the same call; the set-up of the draws checks
// that they draw as many images (the system leaves out the few particles that died on this update).
#include "DrawnImages.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterSettings.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/Particle.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/ParticleVariance.h"
#include "PIL/System.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kPerUpdate = 10;
constexpr int kLife = 200;  // updates: 10 an update for 200 updates keeps 2,000 alive
constexpr int kWarmUp = kLife + 20;

std::unique_ptr<Fayn::MemoryImage> Sprite() {
  auto anImage = std::make_unique<Fayn::MemoryImage>();
  anImage->Create(16, 16);
  for (int i = 0; i < 256; ++i) anImage->GetBits()[i] = 0xFFFFFFFFu;
  return anImage;
}

// The colour keys both sides follow: orange to blue, fading in and out.
struct Key {
  float mTime;
  int mR, mG, mB, mA;
};
const Key kColors[] = {{0, 255, 160, 0, 0}, {0.25f, 255, 160, 0, 255}, {1, 40, 80, 255, 0}};

std::unique_ptr<PIL::System> BusySystem(Fayn::Image* theImage) {
  Fayn::SRand(7);
  auto aSystem = std::make_unique<PIL::System>(2100, 100);
  aSystem->SetPos(400, 300);
  auto* anEmitter = new PIL::Emitter();
  anEmitter->AddSettingsKeyFrame(0, new PIL::EmitterSettings(), -1, false);
  auto* aType = new PIL::ParticleType();
  aType->mImage = theImage;
  auto* aSettings = new PIL::ParticleSettings();
  aSettings->mNumber = kPerUpdate * 100;
  aSettings->mLife = kLife / 10;
  aSettings->mVelocity = 150;
  aSettings->mWeight = 2;
  aSettings->mSpin = 0.5f;
  aSettings->mSizeX = aSettings->mSizeY = 12;
  aType->AddSettingsKeyFrame(0, aSettings, -1, false);
  auto* aVariance = new PIL::ParticleVariance();
  aVariance->mVelocityVar = 100;
  aType->AddVarianceKeyFrame(0, aVariance, -1, false);
  for (const Key& k : kColors) {
    aType->mColorKeys->AddColorKey(k.mTime, Fayn::Color(k.mR, k.mG, k.mB));
    aType->mAlphaKeys->AddAlphaKey(k.mTime, k.mA);
  }
  auto* aGrow = new PIL::LifetimeSettings();
  aGrow->mSizeXMult = aGrow->mSizeYMult = 2;
  aGrow->mSpinMult = 0.5f;
  aType->AddSettingAtLifePct(1.0f, aGrow, -1, false);
  anEmitter->AddParticleType(aType);
  aSystem->AddEmitter(anEmitter);
  for (int i = 0; i < kWarmUp; ++i) aSystem->Update();
  return aSystem;
}

// The flat anchor: what one particle needs to move, age, scale, colour and draw.
struct FlatParticle {
  float mX, mY, mVelX, mVelY, mWeight, mAngle, mSpin, mScale, mBaseScale;
  int mAge, mLife;
  uint32_t mColor;
};

uint32_t KeyedColor(float t) {
  int i = 0;
  while (i < 1 && t >= kColors[i + 1].mTime) ++i;
  const Key& a = kColors[i];
  const Key& b = kColors[i + 1];
  const float f = std::min(1.0f, (t - a.mTime) / (b.mTime - a.mTime));
  auto Mix = [f](int x, int y) { return uint32_t(x + int(float(y - x) * f)); };
  return Mix(a.mA, b.mA) << 24 | Mix(a.mR, b.mR) << 16 | Mix(a.mG, b.mG) << 8 | Mix(a.mB, b.mB);
}

struct FlatSystem {
  std::vector<FlatParticle> mParticles;
  uint32_t mSeed = 7;

  float Random() {
    mSeed = mSeed * 1664525u + 1013904223u;
    return float(mSeed >> 8) / float(1 << 24);
  }
  void Spawn() {
    const float anAngle = Random() * 6.2831855f;
    const float aSpeed = (150 + Random() * 100) / 100;
    mParticles.push_back({400, 300, std::cos(anAngle) * aSpeed, -std::sin(anAngle) * aSpeed, 2.0f / 2000, 0,
                          0.05f, 0.75f, 0.75f, 0, kLife, 0});
  }
  void Update() {
    for (size_t i = 0; i < mParticles.size();) {
      FlatParticle& p = mParticles[i];
      if (++p.mAge >= p.mLife) {
        p = mParticles.back();
        mParticles.pop_back();
        continue;
      }
      const float t = float(p.mAge) / float(p.mLife);
      const float aGrow = 1 + t;
      p.mVelY += p.mWeight;
      p.mX += p.mVelX;
      p.mY += p.mVelY;
      p.mAngle += p.mSpin * (1 - 0.5f * t);
      p.mScale = p.mBaseScale * aGrow;
      p.mColor = KeyedColor(t);
      ++i;
    }
    for (int i = 0; i < kPerUpdate; ++i) Spawn();
  }
};

FlatSystem BusyFlatSystem() {
  FlatSystem aSystem;
  aSystem.mParticles.reserve(2100);
  for (int i = 0; i < kWarmUp; ++i) aSystem.Update();
  return aSystem;
}

void BM_SystemUpdate(benchmark::State& state) {
  const auto aSprite = Sprite();
  const auto aSystem = BusySystem(aSprite.get());
  for (auto _ : state) aSystem->Update();
  state.counters["particles"] = aSystem->GetTotalParticles();
  state.SetItemsProcessed(state.iterations() * aSystem->GetTotalParticles());
}

void BM_FlatUpdate(benchmark::State& state) {
  FlatSystem aSystem = BusyFlatSystem();
  for (auto _ : state) {
    aSystem.Update();
    benchmark::DoNotOptimize(aSystem.mParticles.data());
  }
  state.counters["particles"] = double(aSystem.mParticles.size());
  state.SetItemsProcessed(state.iterations() * int64_t(aSystem.mParticles.size()));
}

void FlatDraw(Fayn::Graphics& g, const FlatSystem& theSystem, Fayn::Image* theSprite) {
  const Fayn::TRect<int> aCel(0, 0, 16, 16);
  g.SetColorizeImages(true);
  for (const FlatParticle& p : theSystem.mParticles) {
    Fayn::Transform aTransform;
    aTransform.Scale(p.mScale, p.mScale);
    aTransform.RotateRad(-p.mAngle);
    g.SetColor(Fayn::Color(int(p.mColor >> 16 & 0xFF), int(p.mColor >> 8 & 0xFF), int(p.mColor & 0xFF),
                           int(p.mColor >> 24)));
    g.DrawImageTransform(theSprite, aTransform, aCel, p.mX, p.mY);
  }
}

// Both sides draw as many images.
bool SameDrawWork(benchmark::State& state, PIL::System& theSystem, const FlatSystem& theFlat,
                  Fayn::Image* theSprite) {
  return BenchSupport::SameImageCount(
      state, BenchSupport::ImagesDrawn([&](Fayn::Graphics& g) { theSystem.Draw(&g, false, 0, 0); }),
      BenchSupport::ImagesDrawn([&](Fayn::Graphics& g) { FlatDraw(g, theFlat, theSprite); }), 1000);
}

void BM_SystemDraw(benchmark::State& state) {
  const auto aSprite = Sprite();
  const auto aSystem = BusySystem(aSprite.get());
  if (!SameDrawWork(state, *aSystem, BusyFlatSystem(), aSprite.get())) return;
  Fayn::MemoryImage aScreen;
  aScreen.Create(800, 600);
  for (auto _ : state) {
    Fayn::Graphics g(&aScreen);
    aSystem->Draw(&g, false, 0, 0);
  }
  state.SetItemsProcessed(state.iterations() * aSystem->GetTotalParticles());
}

void BM_FlatDraw(benchmark::State& state) {
  const auto aSprite = Sprite();
  const FlatSystem aSystem = BusyFlatSystem();
  if (!SameDrawWork(state, *BusySystem(aSprite.get()), aSystem, aSprite.get())) return;
  Fayn::MemoryImage aScreen;
  aScreen.Create(800, 600);
  for (auto _ : state) {
    Fayn::Graphics g(&aScreen);
    FlatDraw(g, aSystem, aSprite.get());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(aSystem.mParticles.size()));
}

// Give back one live particle and take one, 2,000 live: the middle one, so that the swap has work to do.
void BM_PoolChurn(benchmark::State& state) {
  PIL::System aSystem(2100, 100);
  std::vector<PIL::Particle*> aLive;
  for (int i = 0; i < 2000; ++i) aLive.push_back(aSystem.AllocateParticle());
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = (i++ * 7919) % aLive.size();
    aSystem.DeleteParticle(aLive[k]);
    aLive[k] = aSystem.AllocateParticle();
    benchmark::DoNotOptimize(aLive[k]);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_VectorChurn(benchmark::State& state) {
  std::vector<FlatParticle> aLive(2000);
  aLive.reserve(2100);
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = (i++ * 7919) % aLive.size();
    aLive[k] = aLive.back();
    aLive.pop_back();
    aLive.push_back(FlatParticle{});
    benchmark::DoNotOptimize(aLive.data());
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SystemUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SystemDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoolChurn);
BENCHMARK(BM_VectorChurn);

}  // namespace
