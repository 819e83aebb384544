// A particle effect shaped like the stand-in bursts, emitting without pause so that it holds about 2,000
// live particles (twenty born and twenty dying each update), updated and drawn into a software image,
// against the plainest code doing the same work: a flat array of particle structs aged, moved (velocity,
// weight, velocity, size, spin, colour and alpha over life read from 256-entry tables) and drawn as one
// transformed image each. Goal: the update within 4 times the flat loop; budget: the 2,000 particles updated
// within 1 ms. Both draw every particle through the same transformed-image call (a matrix blit, which
// software drawing passes on without a rasteriser); the set-up checks that the anchor draws as many of them
// as the effect. The two sides split the work differently: the flat loop works out each particle's colour
// and transform in its update, so its draw only blits, while the effect keeps the transform current in its
// update and evaluates colour and alpha over life when it draws. The update-and-draw pair times both
// together, one update and one draw an iteration, the figure in which both sides do the same work.
#include "DrawnImages.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectBuilder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kPerSecond = 2000;
constexpr int kWarmUp = 200;
constexpr float kLife = 1.0f;
constexpr float kSpeed = 160;
constexpr float kSize = 18;

std::unique_ptr<Fayn::MemoryImage> Sprite() {
  auto anImage = std::make_unique<Fayn::MemoryImage>();
  anImage->Create(16, 16);
  for (int i = 0; i < 256; ++i) anImage->GetBits()[i] = 0xFFFFFFFFu;
  return anImage;
}

Fayn::PIValue Constant(float theValue) { return Fayn::MakeLinearValue({{0, theValue}}); }

std::unique_ptr<Fayn::PIEffect> BusyEffect(Fayn::MemoryImage* theSprite) {
  auto anEffect = std::make_unique<Fayn::PIEffect>();
  Fayn::PIEffectBuilder aBuilder(*anEffect);
  Fayn::PIEffectDef& aDef = aBuilder.Def();
  Fayn::PITexture aTexture;
  aTexture.mNumCels = 1;
  aTexture.mImageVector.emplace_back();
  aTexture.mImageVector.back() = theSprite;
  aDef.mTextureVector.push_back(aTexture);
  const int aType = aBuilder.AddEmitter("Fragments");
  Fayn::PIEmitter* anEmitter = aDef.mEmitterVector[size_t(aType)];
  for (int i = Fayn::LIFE_SCALE; i <= Fayn::TINT_STRENGTH_SCALE; ++i) anEmitter->mValues[i] = Constant(1);
  for (int i = Fayn::FREE_NUMBER_OVER_LIFE; i <= Fayn::FREE_ZOOM_OVER_LIFE; ++i)
    anEmitter->mValues[i] = Constant(1);
  Fayn::PIParticleDef& P = anEmitter->mParticleDefVector[0];
  P.mLockAspect = true;
  P.mIntense = true;
  P.mValues[Fayn::PARTICLE_LIFE] = Constant(kLife);
  P.mValues[Fayn::PARTICLE_NUMBER] = Constant(kPerSecond);
  P.mValues[Fayn::PARTICLE_SIZE] = Constant(kSize);
  P.mValues[Fayn::PARTICLE_SIZE_Y] = Constant(kSize);
  P.mValues[Fayn::PARTICLE_VELOCITY] = Constant(kSpeed);
  P.mValues[Fayn::PARTICLE_WEIGHT] = Constant(0.5f);
  P.mValues[Fayn::PARTICLE_VELOCITY_VARIATION] = Constant(kSpeed * 0.3f);
  P.mValues[Fayn::PARTICLE_VISIBILITY] = Constant(1);
  P.mValues[Fayn::PARTICLE_EMISSION_RANGE] = Constant(360);
  P.mValues[Fayn::PARTICLE_SIZE_OVER_LIFE] = Fayn::MakeEasedValue({{0, 1}, {1, 0.6f}});
  P.mValues[Fayn::PARTICLE_SIZE_Y_OVER_LIFE] = Fayn::MakeEasedValue({{0, 1}, {1, 0.6f}});
  P.mValues[Fayn::PARTICLE_VELOCITY_OVER_LIFE] = Fayn::MakeEasedValue({{0, 1}, {1, 0.3f}});
  P.mValues[Fayn::PARTICLE_WEIGHT_OVER_LIFE] = Constant(2);
  P.mValues[Fayn::PARTICLE_SPIN_OVER_LIFE] = Constant(1);
  P.mColor = Fayn::MakeInterpolator({{0xFFFFA040u, 0}, {0xFFFFA040u, 1}});
  P.mAlpha = Fayn::MakeInterpolator({{255, 0}, {200, 0.6f}, {0, 1}});
  const int aLayer = aBuilder.AddLayer("Main");
  Fayn::PIEmitterInstanceDef& I = aBuilder.AddEmitterInstance(aLayer, "Fragments", aType);
  I.mPosition = Fayn::MakeLinearValue2D({{0, {400, 300}}});
  I.mValues[Fayn::EMITTER_ACTIVE] = Constant(1);
  for (int i : {Fayn::EMITTER_LIFE, Fayn::EMITTER_NUMBER, Fayn::EMITTER_SIZE, Fayn::EMITTER_SIZE_Y,
                Fayn::EMITTER_VELOCITY, Fayn::EMITTER_WEIGHT, Fayn::EMITTER_SPIN, Fayn::EMITTER_MOTION_RAND,
                Fayn::EMITTER_BOUNCE, Fayn::EMITTER_ZOOM, Fayn::EMITTER_VISIBILITY})
    I.mValues[i] = Constant(1);
  aBuilder.Finish();
  anEffect->mFrameRate = 30;
  anEffect->mLastFrameNum = 1000000;
  anEffect->mRandSeeds = {7};
  for (int i = 0; i < kWarmUp; ++i) anEffect->Update();
  return anEffect;
}

// The flat anchor: what one particle needs to age, move, scale, turn, colour, fade and draw.
struct FlatParticle {
  float mX, mY, mVelX, mVelY, mLife, mLifetime, mScale, mAngle, mSpin;
  uint32_t mColor;
  Fayn::Transform mTransform;
};

struct FlatEffect {
  std::vector<FlatParticle> mParticles;
  float mVelocityOverLife[256];
  float mSizeOverLife[256];
  float mSpinOverLife[256];
  uint32_t mColorOverLife[256];
  uint32_t mAlphaOverLife[256];
  uint32_t mSeed = 7;

  FlatEffect() {
    for (int i = 0; i < 256; ++i) {
      const float t = float(i) / 255;
      mVelocityOverLife[i] = 1 - 0.7f * t;
      mSizeOverLife[i] = 1 - 0.4f * t;
      mSpinOverLife[i] = 1;
      mColorOverLife[i] = 0xFFA040u;
      mAlphaOverLife[i] = uint32_t(t < 0.6f ? 255 - 55 * t / 0.6f : 200 * (1 - t) / 0.4f);
    }
    mParticles.reserve(2400);
  }
  float Random() {
    mSeed = mSeed * 1664525u + 1013904223u;
    return float(mSeed >> 8) / float(1 << 24);
  }
  void Spawn() {
    const float anAngle = Random() * 6.2831855f;
    const float aSpeed = kSpeed + (Random() - 0.5f) * kSpeed * 0.3f;
    mParticles.push_back({400, 300, std::cos(anAngle) * aSpeed, std::sin(anAngle) * aSpeed, 0, kLife, 1, 0, 0,
                          0, Fayn::Transform()});
  }
  void Update() {
    for (size_t i = 0; i < mParticles.size();) {
      FlatParticle& p = mParticles[i];
      p.mLife += 0.01f;
      if (p.mLife >= p.mLifetime) {
        p = mParticles.back();
        mParticles.pop_back();
        continue;
      }
      const int k = int(p.mLife / p.mLifetime * 255);
      p.mVelY += 0.5f * 100 * 0.965f / 100;
      p.mX += p.mVelX / 100 * mVelocityOverLife[k];
      p.mY += p.mVelY / 100 * mVelocityOverLife[k];
      p.mScale = kSize * mSizeOverLife[k] / 8;
      p.mAngle += p.mSpin * mSpinOverLife[k];
      p.mColor = mAlphaOverLife[k] << 24 | mColorOverLife[k];
      Fayn::FaynTransform2D aMatrix;
      aMatrix.Scale(p.mScale, p.mScale);
      if (p.mAngle != 0) aMatrix.RotateRad(p.mAngle);
      aMatrix.Translate(p.mX, p.mY);
      p.mTransform.SetMatrix(aMatrix);
      ++i;
    }
    for (int i = 0; i < kPerSecond / 100; ++i) Spawn();
  }
};

FlatEffect BusyFlatEffect() {
  FlatEffect anEffect;
  for (int i = 0; i < kWarmUp; ++i) anEffect.Update();
  return anEffect;
}

void FlatDraw(Fayn::Graphics& g, const FlatEffect& theEffect, Fayn::MemoryImage* theSprite) {
  const Fayn::TRect<int> aCel(0, 0, 16, 16);
  g.SetColorizeImages(true);
  g.SetDrawMode(1);
  for (const FlatParticle& p : theEffect.mParticles) {
    g.SetColor(Fayn::Color::FromInt(p.mColor));
    g.DrawImageTransform(theSprite, p.mTransform, aCel, 0, 0);
  }
}

// The anchor draws as many images as the effect (the effect skips its few fully faded particles).
bool SameDrawWork(benchmark::State& state, Fayn::PIEffect& theEffect, const FlatEffect& theFlat,
                  Fayn::MemoryImage* theSprite) {
  return BenchSupport::SameImageCount(
      state, BenchSupport::ImagesDrawn([&](Fayn::Graphics& g) { theEffect.Draw(&g); }),
      BenchSupport::ImagesDrawn([&](Fayn::Graphics& g) { FlatDraw(g, theFlat, theSprite); }), 1000);
}

void BM_EffectUpdate(benchmark::State& state) {
  const auto aSprite = Sprite();
  const auto anEffect = BusyEffect(aSprite.get());
  for (auto _ : state) anEffect->Update();
  state.counters["particles"] = anEffect->mCurNumParticles;
  state.SetItemsProcessed(state.iterations() * anEffect->mCurNumParticles);
}

void BM_FlatUpdateAnchor(benchmark::State& state) {
  FlatEffect anEffect = BusyFlatEffect();
  for (auto _ : state) {
    anEffect.Update();
    benchmark::DoNotOptimize(anEffect.mParticles.data());
  }
  state.counters["particles"] = double(anEffect.mParticles.size());
  state.SetItemsProcessed(state.iterations() * int64_t(anEffect.mParticles.size()));
}

// The effect's draw once an iteration, or (withUpdate) its update and its draw.
void RunEffectDraws(benchmark::State& state, bool withUpdate) {
  const auto aSprite = Sprite();
  const auto anEffect = BusyEffect(aSprite.get());
  if (!SameDrawWork(state, *anEffect, BusyFlatEffect(), aSprite.get())) return;
  Fayn::MemoryImage aScreen;
  aScreen.Create(800, 600);
  for (auto _ : state) {
    if (withUpdate) anEffect->Update();
    Fayn::Graphics g(&aScreen);
    anEffect->Draw(&g);
  }
  state.SetItemsProcessed(state.iterations() * anEffect->mCurNumParticles);
}

void RunFlatDraws(benchmark::State& state, bool withUpdate) {
  const auto aSprite = Sprite();
  FlatEffect anEffect = BusyFlatEffect();
  if (!SameDrawWork(state, *BusyEffect(aSprite.get()), anEffect, aSprite.get())) return;
  Fayn::MemoryImage aScreen;
  aScreen.Create(800, 600);
  for (auto _ : state) {
    if (withUpdate) anEffect.Update();
    Fayn::Graphics g(&aScreen);
    FlatDraw(g, anEffect, aSprite.get());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(anEffect.mParticles.size()));
}

void BM_EffectDraw(benchmark::State& state) { RunEffectDraws(state, false); }
void BM_FlatDrawAnchor(benchmark::State& state) { RunFlatDraws(state, false); }
// One update and one draw an iteration, on both sides.
void BM_EffectUpdateAndDraw(benchmark::State& state) { RunEffectDraws(state, true); }
void BM_FlatUpdateAndDrawAnchor(benchmark::State& state) { RunFlatDraws(state, true); }

}  // namespace

BENCHMARK(BM_EffectUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatUpdateAnchor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatDrawAnchor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectUpdateAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatUpdateAndDrawAnchor)->Unit(benchmark::kMicrosecond);
