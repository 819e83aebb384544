#include "Corvane/Chains/StunStars.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterScale.h"
#include "PIL/EmitterSettings.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/ParticleVariance.h"
#include "PIL/System.h"

namespace Fayn {

namespace {

// Tests may build the stars without an application: the art and the screen are then the small ones.
float ArtScale() { return gApp != nullptr ? gApp->ScaleNum(1.0f) : 1.0f; }

PIL::EmitterSettings* Visibility(float theVisibility) {
  auto* aSettings = new PIL::EmitterSettings();
  aSettings->mVisibility = theVisibility;
  return aSettings;
}

PIL::LifetimeSettings* Growth(float theSize, float theSpin) {
  auto* aSettings = new PIL::LifetimeSettings();
  aSettings->mSizeXMult = aSettings->mSizeYMult = theSize;
  aSettings->mSpinMult = theSpin;
  return aSettings;
}

// Stars of IMAGE_PARTICLE_STAR drawn away from their particle's place by the image offset: as a star spins
// it turns about that place, the frog's centre, at a distance that grows and shrinks with the star, so the
// burst whirls about the frog. Its colour runs from green through yellow to blue over its life while it
// fades in and out.
PIL::ParticleType* Stars(int theTicks) {
  auto* aType = new PIL::ParticleType();
  aType->mImage = IMAGE_PARTICLE_STAR;
  aType->mImageName = "IMAGE_PARTICLE_STAR";
  aType->mFollowFactor = 1.0f;
  aType->mImageOffsetX = -60;
  aType->mImageOffsetY = -60;
  const struct {
    float mTime;
    Color mColor;
  } kColours[] = {{0, Color(59, 167, 93)},
                  {0.2f, Color(116, 228, 19)},
                  {0.4f, Color(233, 233, 0)},
                  {0.8f, Color(20, 140, 233)},
                  {1.0f, Color(26, 31, 167)}};
  for (const auto& aKey : kColours) aType->mColorKeys->AddColorKey(aKey.mTime, aKey.mColor);
  aType->mAlphaKeys->AddAlphaKey(0, 0);
  aType->mAlphaKeys->AddAlphaKey(0.25f, 255);
  aType->mAlphaKeys->AddAlphaKey(0.75f, 255);
  aType->mAlphaKeys->AddAlphaKey(1.0f, 0);

  auto* aSettings = new PIL::ParticleSettings();
  aSettings->mLife = 15;
  aSettings->mNumber = 46;
  aSettings->mVelocity = 101;
  aSettings->mSizeX = aSettings->mSizeY = 15;
  aSettings->mSpin = BorlLib::DegreesToRadians(40);
  auto* anEnd = new PIL::ParticleSettings(*aSettings);
  anEnd->mNumber = 0;
  aType->AddSettingsKeyFrame(0, aSettings, theTicks + 100, false);
  aType->AddSettingsKeyFrame(theTicks + 150, anEnd, -1, false);
  auto* aVariance = new PIL::ParticleVariance();
  aVariance->mLifeVar = 9;
  aVariance->mVelocityVar = 37;
  aVariance->mSizeXVar = 9;
  aVariance->mSpinVar = BorlLib::DegreesToRadians(80);
  aType->AddVarianceKeyFrame(0, aVariance, -1, false);
  aType->AddSettingAtLifePct(0, Growth(0.4f, 1.4f), -1, false);
  aType->AddSettingAtLifePct(0.42f, Growth(1.1f, 1.19f), -1, false);
  aType->AddSettingAtLifePct(1.0f, Growth(0.4f, 0.8f), -1, false);
  return aType;
}

}  // namespace

PIL::System* MakeStunStars(int theTicks, float theX, float theY) {
  auto* aSystem = new PIL::System(50, 50);
  aSystem->mDrawScale = ArtScale();
  aSystem->WaitForEmitters(true);
  aSystem->SetPos(theX, theY);

  auto* anEmitter = new PIL::Emitter();
  const int aWidth = gApp != nullptr ? gApp->mWidth : 800;
  const int aHeight = gApp != nullptr ? gApp->mHeight : 600;
  anEmitter->mKillRect = TRect<int>(0, 0, aWidth, aHeight);
  anEmitter->AddSettingsKeyFrame(0, Visibility(0), -1, false);
  anEmitter->AddSettingsKeyFrame(22, Visibility(1), -1, false);
  anEmitter->AddSettingsKeyFrame(theTicks, Visibility(1), -1, false);
  anEmitter->AddSettingsKeyFrame(theTicks + 150, Visibility(0), -1, false);
  auto* aScale = new PIL::EmitterScale();
  aScale->mLifeScale = 0.5f;
  aScale->mNumberScale = 1.61f;
  aScale->mSizeXScale = aScale->mSizeYScale = 1.4f;
  aScale->mVelocityScale = 0.2f;
  anEmitter->AddScaleKeyFrame(0, aScale, -1, false);
  anEmitter->AddParticleType(Stars(theTicks));
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

}  // namespace Fayn
