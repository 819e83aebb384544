// Particle systems built in code for the particle library's tests, its fuzz seeds and its benchmark: an idle
// system, and a busy one whose emitters of every shape spawn, with a free emitter, a force and a deflector;
// and a snapshot of every live particle to compare two systems by.
#pragma once

#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Deflector.h"
#include "PIL/DeflectorSettings.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterScale.h"
#include "PIL/EmitterSettings.h"
#include "PIL/Force.h"
#include "PIL/ForceSettings.h"
#include "PIL/FreeEmitter.h"
#include "PIL/FreeEmitterSettings.h"
#include "PIL/FreeEmitterVariance.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/Particle.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/ParticleVariance.h"
#include "PIL/System.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Support {

// A white square of theSize pixels for particles to draw, in one cel.
inline std::unique_ptr<Fayn::MemoryImage> ParticlePicture(int theSize = 8) {
  auto anImage = std::make_unique<Fayn::MemoryImage>();
  anImage->Create(theSize, theSize);
  uint32_t* aBits = anImage->GetBits();
  for (int i = 0; i < theSize * theSize; ++i) aBits[i] = 0xFFFFFFFF;
  anImage->BitsChanged();
  return anImage;
}

// A particle type keyed at frame 0: theNumber per second living theLife tenths of a second, launched at
// theVelocity pixels a second, drawn theSize pixels wide, with colour and alpha keys over its life.
inline PIL::ParticleType* SampleType(Fayn::Image* theImage, int theNumber, int theLife, int theVelocity = 100,
                                     int theSize = 8) {
  auto* aType = new PIL::ParticleType();
  aType->mImage = theImage;
  aType->mImageName = "spark";
  aType->mName = "spark";
  auto* aSettings = new PIL::ParticleSettings();
  aSettings->mNumber = theNumber;
  aSettings->mLife = theLife;
  aSettings->mVelocity = theVelocity;
  aSettings->mSizeX = theSize;
  aSettings->mSizeY = theSize;
  aSettings->mWeight = 5;
  aSettings->mSpin = 0.5f;
  aType->AddSettingsKeyFrame(0, aSettings, -1, false);
  auto* aVariance = new PIL::ParticleVariance();
  aVariance->mVelocityVar = 40;
  aVariance->mSizeXVar = 4;
  aVariance->mSpinVar = 0.2f;
  aType->AddVarianceKeyFrame(0, aVariance, -1, false);
  aType->mColorKeys->AddColorKey(0, Fayn::Color(255, 200, 0));
  aType->mColorKeys->AddColorKey(1.0f, Fayn::Color(40, 80, 255));
  aType->mAlphaKeys->AddAlphaKey(0, 0);
  aType->mAlphaKeys->AddAlphaKey(0.25f, 255);
  aType->mAlphaKeys->AddAlphaKey(1.0f, 0);
  auto* aGrow = new PIL::LifetimeSettings();
  aGrow->mSizeXMult = aGrow->mSizeYMult = 1.5f;
  aType->AddSettingAtLifePct(0.5f, aGrow, -1, false);
  return aType;
}

// An emitter of theShape with the settings key frames every emitter of these samples has.
inline PIL::Emitter* SampleEmitter(int theShape, float theWidth = 0, float theHeight = 0) {
  auto* anEmitter = new PIL::Emitter();
  anEmitter->SetEmitterType(theShape);
  auto* aSettings = new PIL::EmitterSettings();
  aSettings->mWidth = theWidth;
  aSettings->mHeight = theHeight;
  anEmitter->AddSettingsKeyFrame(0, aSettings, -1, false);
  auto* aLater = new PIL::EmitterSettings(*aSettings);
  aLater->mRotation = 0.5f;
  anEmitter->AddSettingsKeyFrame(200, aLater, -1, false);
  anEmitter->AddScaleKeyFrame(0, new PIL::EmitterScale(), -1, false);
  return anEmitter;
}

// Emitters of every shape spawning theImage, a free emitter making small point emitters, a force blowing
// right and a deflector below, run for theUpdates updates.
inline std::unique_ptr<PIL::System> BusySystem(Fayn::Image* theImage, int theUpdates = 40) {
  auto aSystem = std::make_unique<PIL::System>(64, 32);
  aSystem->SetPos(400, 300);

  PIL::Emitter* aPoint = SampleEmitter(PIL::Emitter::kPoint);
  aPoint->mName = "point";
  aPoint->mKillRect = Fayn::TRect<int>(-100, -100, 1000, 800);
  aPoint->AddParticleType(SampleType(theImage, 200, 8));
  aSystem->AddEmitter(aPoint);

  PIL::Emitter* anArea = SampleEmitter(PIL::Emitter::kArea, 120, 60);
  anArea->mNumPoints = 4;
  anArea->mNumRows = 2;
  anArea->mSequentialPoints = true;
  anArea->AddParticleType(SampleType(theImage, 100, 6, 50));
  aSystem->AddEmitter(anArea);

  PIL::Emitter* aLine = SampleEmitter(PIL::Emitter::kLine);
  aLine->AddLineEmitterKeyFrame(0, 0, Fayn::TPoint<int>(100, 500));
  aLine->AddLineEmitterKeyFrame(0, 1, Fayn::TPoint<int>(300, 450));
  aLine->AddLineEmitterKeyFrame(100, 1, Fayn::TPoint<int>(320, 400));
  aLine->AddLineEmitterKeyFrame(0, 2, Fayn::TPoint<int>(500, 500));
  aLine->mNumPoints = 5;
  aLine->mContinuousSpawn = true;
  aLine->AddParticleType(SampleType(theImage, 60, 5, 80, 6));
  aSystem->AddEmitter(aLine);

  PIL::Emitter* aRing = SampleEmitter(PIL::Emitter::kEllipse, 80, 40);
  aRing->mRelativeEmission = true;
  aRing->mWaitForParticles = true;
  auto* aFree = new PIL::FreeEmitter();
  aFree->mTemplate = SampleEmitter(PIL::Emitter::kPoint);
  aFree->mTemplate->AddParticleType(SampleType(theImage, 100, 3, 30, 4));
  auto* aFreeSettings = new PIL::FreeEmitterSettings();
  aFreeSettings->mNumber = 10;
  aFreeSettings->mLife = 3;
  aFreeSettings->mVelocity = 120;
  aFree->AddSettingsKeyFrame(0, aFreeSettings, -1, false);
  auto* aFreeVariance = new PIL::FreeEmitterVariance();
  aFreeVariance->mSizeXVar = 20;
  aFree->AddVarianceKeyFrame(0, aFreeVariance, -1, false);
  aFree->AddLifetimeKeyFrame(0.5f, new PIL::LifetimeSettings(), -1, false);
  aRing->AddFreeEmitter(aFree);
  aSystem->AddEmitter(aRing);

  auto* aForce = new PIL::Force();
  auto* aForceSettings = new PIL::ForceSettings();
  aForceSettings->mWidth = 2000;
  aForceSettings->mHeight = 2000;
  aForceSettings->mStrength = 20;
  aForce->AddKeyFrame(0, aForceSettings);
  aForce->mX = 400;
  aForce->mY = 300;
  aSystem->AddForce(aForce);

  auto* aDeflector = new PIL::Deflector();
  aDeflector->mX1 = 0;
  aDeflector->mY1 = 420;
  aDeflector->mX2 = 800;
  aDeflector->mY2 = 420;
  auto* aDeflectorSettings = new PIL::DeflectorSettings();
  aDeflectorSettings->mThickness = 8;
  aDeflectorSettings->mHitChance = 0.7f;
  aDeflector->AddKeyFrame(0, aDeflectorSettings);
  aSystem->AddDeflector(aDeflector);

  for (int i = 0; i < theUpdates; ++i) aSystem->Update();
  return aSystem;
}

// What a live particle shows: where, how big, which cel, in which colour.
struct ParticleState {
  float mX, mY, mScaleX, mScaleY, mAngle;
  int mCel, mAge;
  uint32_t mColor, mAlpha;
};

inline void AppendParticles(const PIL::Emitter& theEmitter, std::vector<ParticleState>& theOut) {
  for (const PIL::Particle* p : theEmitter.mParticles)
    theOut.push_back({p->mX, p->mY, p->mScaleX, p->mScaleY, p->mAngle, p->mCel, p->mUpdateCount,
                      uint32_t(p->mColorKeys.GetColor().ToInt()), uint32_t(p->mAlphaKeys.GetColor().mAlpha)});
  for (const PIL::Emitter* anEmitter : theEmitter.mSpawnedEmitters) AppendParticles(*anEmitter, theOut);
}

// Every live particle of the system, emitter by emitter in creation order.
inline std::vector<ParticleState> Particles(const PIL::System& theSystem) {
  std::vector<ParticleState> aStates;
  for (const auto& [anEmitter, aFrame] : theSystem.mEmitters) AppendParticles(*anEmitter, aStates);
  return aStates;
}

// How far the live particle farthest from (x, y) lies, in the system's units; 0 without particles. A
// system built about a moving thing whose shape points are read as screen positions shows here as
// particles hundreds of units away, about the screen's corner.
inline float FarthestParticle(const PIL::System& theSystem, float x, float y) {
  float aFarthest = 0;
  for (const ParticleState& p : Particles(theSystem))
    aFarthest = std::max(aFarthest, std::hypot(p.mX - x, p.mY - y));
  return aFarthest;
}

}  // namespace Support
