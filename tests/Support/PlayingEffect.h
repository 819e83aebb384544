// A particle effect ready to play, for the player's tests: one layer "Main" with a point emitter at (0, 0)
// emitting one particle type, at 30 frames a second, with a timeline of 1000 frames. Every scale is 1 and
// every base value and variation 0 unless a test sets one: particles live 1 s, keep still, have size 16
// and are white and opaque, on one white 16 x 16 cel. The emitter is on from time 0 and emits nothing
// until SetRate. The first update seeds the effect's generator with 1.
#pragma once

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectBuilder.h"

#include <algorithm>
#include <string>

namespace TestSupport {

inline Fayn::PIValue Constant(float theValue) { return Fayn::MakeLinearValue({{0, theValue}}); }

class PlayingEffect {
 public:
  // Before the effect, which only borrows it.
  Fayn::MemoryImage mCel;
  Fayn::PIEffect mEffect;

  PlayingEffect() {
    mCel.Create(16, 16);
    std::fill(mCel.GetBits(), mCel.GetBits() + 16 * 16, 0xFFFFFFFFu);
    Fayn::PIEffectBuilder aBuilder(mEffect);
    const int aType = aBuilder.AddEmitter("Emitter");
    const int aLayer = aBuilder.AddLayer("Main");
    aBuilder.AddEmitterInstance(aLayer, "Emitter", aType);
    Fayn::PITexture aTexture;
    aTexture.mName = "cel";
    aTexture.mNumCels = 1;
    aTexture.mImageVector.emplace_back();
    aTexture.mImageVector.back() = &mCel;
    aBuilder.Def().mTextureVector.push_back(aTexture);
    SetUpEmitterType(Emitter());
    SetUpInstance(Def());
    aBuilder.Finish();
    mEffect.mFrameRate = 30;
    mEffect.mLastFrameNum = 1000;
    mEffect.mRandSeeds = {1};
  }

  Fayn::PIEmitterInstanceDef& Def(int theIndex = 0) {
    return mEffect.mDef->mLayerDefVector[0].mEmitterInstanceDefVector[size_t(theIndex)];
  }
  Fayn::PIEmitterInstance& Instance(int theIndex = 0) {
    return mEffect.mLayerVector[0].mEmitterInstanceVector[size_t(theIndex)];
  }
  Fayn::PIEmitter& Emitter(int theIndex = 0) { return *mEffect.mDef->mEmitterVector[size_t(theIndex)]; }
  Fayn::PIParticleDef& Particle() { return Emitter().mParticleDefVector[0]; }
  Fayn::PIParticleGroup& Group() { return Instance().mParticleGroup; }
  Fayn::PILayerDef& LayerDef() { return mEffect.mDef->mLayerDefVector[0]; }

  // Particles a second at speed 1.
  void SetRate(float thePerSecond) { Particle().mValues[Fayn::PARTICLE_NUMBER] = Constant(thePerSecond); }
  void Run(int theUpdates) {
    for (int i = 0; i < theUpdates; ++i) mEffect.Update();
  }

  // Writes the effect as a compact file. The writer stores a single cel only from a display image, so the
  // texture gets the test's cel twice, as a strip.
  bool WriteFile(const std::string& thePath, bool saveState = false) {
    Fayn::PITexture& aTexture = mEffect.mDef->mTextureVector[0];
    if (aTexture.mImageVector.size() == 1) {
      aTexture.mImageVector.emplace_back();
      aTexture.mImageVector.back() = &mCel;
      aTexture.mNumCels = 2;
    }
    return mEffect.SaveAsPPF(thePath, saveState);
  }

  // Adds a layer holding one emitter of the first type, placed as the first layer's is; the layer's index.
  int AddLayer(const std::string& theName) {
    Fayn::PIEffectBuilder aBuilder(mEffect);
    const int aLayer = aBuilder.AddLayer(theName);
    SetUpInstance(aBuilder.AddEmitterInstance(aLayer, "Emitter", 0));
    aBuilder.Finish();
    return aLayer;
  }

  // Adds a super emitter "Spawner" sending out free emitters of a second emitter type "Free", whose
  // particles are set up as the first type's; its index among the placed emitters.
  int AddSuperEmitter() {
    Fayn::PIEffectBuilder aBuilder(mEffect);
    const int aType = aBuilder.AddEmitter("Free");
    SetUpEmitterType(Emitter(aType));
    Emitter(aType).mValues[Fayn::FREE_LIFE] = Constant(1);
    Fayn::PIEmitterInstanceDef& aDef = aBuilder.AddEmitterInstance(0, "Spawner", aType, {aType});
    SetUpInstance(aDef);
    aBuilder.Finish();
    return int(LayerDef().mEmitterInstanceDefVector.size()) - 1;
  }

 private:
  static void SetUpEmitterType(Fayn::PIEmitter& theEmitter) {
    for (int i = Fayn::LIFE_SCALE; i <= Fayn::TINT_STRENGTH_SCALE; ++i) theEmitter.mValues[i] = Constant(1);
    for (int i = Fayn::FREE_NUMBER_OVER_LIFE; i <= Fayn::FREE_ZOOM_OVER_LIFE; ++i)
      theEmitter.mValues[i] = Constant(1);
    Fayn::PIParticleDef& aParticle = theEmitter.mParticleDefVector[0];
    aParticle.mValues[Fayn::PARTICLE_LIFE] = Constant(1);
    aParticle.mValues[Fayn::PARTICLE_SIZE] = Constant(16);
    aParticle.mValues[Fayn::PARTICLE_SIZE_Y] = Constant(16);
    aParticle.mValues[Fayn::PARTICLE_VISIBILITY] = Constant(1);
    for (int i :
         {Fayn::PARTICLE_SIZE_OVER_LIFE, Fayn::PARTICLE_SIZE_Y_OVER_LIFE, Fayn::PARTICLE_VELOCITY_OVER_LIFE})
      aParticle.mValues[i] = Constant(1);
    aParticle.mColor = Fayn::MakeInterpolator({{0xFFFFFFFFu, 0}});
    aParticle.mAlpha = Fayn::MakeInterpolator({{255, 0}});
  }

  static void SetUpInstance(Fayn::PIEmitterInstanceDef& theDef) {
    theDef.mPosition = Fayn::MakeLinearValue2D({{0, {0, 0}}});
    theDef.mValues[Fayn::EMITTER_ACTIVE] = Constant(1);
    for (int i : {Fayn::EMITTER_LIFE, Fayn::EMITTER_NUMBER, Fayn::EMITTER_SIZE, Fayn::EMITTER_SIZE_Y,
                  Fayn::EMITTER_VELOCITY, Fayn::EMITTER_WEIGHT, Fayn::EMITTER_SPIN, Fayn::EMITTER_MOTION_RAND,
                  Fayn::EMITTER_BOUNCE, Fayn::EMITTER_ZOOM, Fayn::EMITTER_VISIBILITY})
      theDef.mValues[i] = Constant(1);
  }
};

}  // namespace TestSupport
