/*
 * Times a bomb's blast and builds the two emitters that show it. Update only moves a counter
 * towards a done flag and never touches particles; ProxBombManager polls the flag and deletes the
 * emitters by the ids it stored. Both factories start from NewBoomEmitter, add keys for scale and
 * emission, then attach particle types, which are put together from small tables keyed by emitter
 * frame or by fraction of a particle's life. They leave the position unset, so the caller has to
 * place the emitter.
 */
#include "Corvane/Effects/ProxBombExplosion.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Effects/ParticleRecipe.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/ParticleType.h"

namespace Fayn {

void ProxBombExplosion::Update() {
  if (mDone) return;
  // Sixty-seven steps of 0.015 give 1.005, so the counter ends slightly past 1. The flag waits for
  // one further call, which leaves the emitters 67 system updates in all.
  if (mProgress < 1)
    mProgress += 0.015f;
  else
    mDone = true;
}

// Being no template, this takes a double and a float together, where std::max could not deduce one
// type. A NaN in a makes the comparison false and yields b; a NaN in b comes back as NaN.
double max(double a, float b) { return a > double(b) ? a : double(b); }

namespace {

// What both booms share: a continuous point emitter that keeps its particles until they have shown and
// faded, run 20 updates ahead.
PIL::Emitter* NewBoomEmitter(const char* theName) {
  PIL::Emitter* anEmitter = NewScreenEmitter();
  anEmitter->mName = theName;
  anEmitter->mContinuousSpawn = true;
  anEmitter->mKillOnlySeenParticles = true;
  anEmitter->mRelativeEmission = true;
  // The run-ahead and the explosion's length belong together: these 20 updates and the 67 that
  // follow come to 87, past the last frame key in the tables below, 80 in the flash. Lowering
  // either figure may cut off the closing fade.
  anEmitter->mPreRollUpdates = 20;
  anEmitter->mTimeOffset = 20;
  anEmitter->mNumPoints = 16;
  anEmitter->mSequentialPoints = true;
  return anEmitter;
}

PIL::ParticleType* NewBoomType(Image* theImage, const char* theImageName, const char* theName,
                               bool isAdditive) {
  PIL::ParticleType* aType = NewParticleType(theImage, theImageName);
  aType->mName = theName;
  aType->mAdditive = isAdditive;
  return aType;
}

PIL::ParticleType* BuildDarkRim() {
  // Both rims carry the name "outsiderim", so the name cannot tell them apart. This one is not
  // additive: added light can only brighten, and a dark red cloud would then hardly show.
  PIL::ParticleType* aType = NewBoomType(IMAGE_PARTICLE_CLOUD, "IMAGE_PARTICLE_CLOUD", "outsiderim", false);
  aType->mOneSidedLifeVariance = true;
  const ColorKeyRow kColors[] = {{0, Color(114, 0, 0)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  const AlphaKeyRow kAlphas[] = {{0, 255}, {0.8f, 255}, {1, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  // Visibility closes at 0 on frame 70, before the emitter is deleted along with its particles.
  // The glowing rim, flash and flames close the same way on frames 66, 80 and 78; without that
  // last row, particles still alive would vanish abruptly.
  const ParticleSettingsRow kParticles[] = {{.mFrame = 0,
                                             .mCopyAt = 19,
                                             .mSizeX = 224,
                                             .mVelocity = 115,
                                             .mNumber = 2,
                                             .mLife = 19,
                                             .mVisibility = 0},
                                            {.mFrame = 20, .mCopyAt = 42, .mVisibility = 0.5f},
                                            {.mFrame = 70, .mVisibility = 0}};
  AddParticleSettingsRows(aType, kParticles);
  const ParticleVarianceRow kVariance[] = {{.mFrame = 0, .mMotionRand = 24}};
  AddParticleVarianceRows(aType, kVariance);
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mMotionRand = 1.8f}, {.mFraction = 1, .mFresh = true}};
  AddLifeFractionRows(aType, kLife);
  return aType;
}

PIL::ParticleType* BuildGlowingRim() {
  PIL::ParticleType* aType = NewBoomType(IMAGE_PARTICLE_CLOUD, "IMAGE_PARTICLE_CLOUD", "outsiderim", true);
  aType->mOneSidedLifeVariance = true;
  aType->mAngle = 0;
  aType->mAngleRange = 0;
  aType->mImageOffsetX = 32;
  aType->mImageOffsetY = -1;
  const ColorKeyRow kColors[] = {
      {0, Color::White}, {0.1f, Color(255, 246, 149)}, {0.2f, Color(233, 128, 17)}, {1, Color(56, 27, 0)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  // Alpha stops at 56 rather than 0. The colour has sunk to a dark brown by then, which adds only
  // a faint light.
  const AlphaKeyRow kAlphas[] = {{0, 255}, {0.2f, 255}, {1, 56}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mCopyAt = 25, .mSizeX = 99, .mWeight = -6, .mNumber = 2, .mLife = 16, .mVisibility = 1},
      {.mFrame = 66, .mVisibility = 0}};
  AddParticleSettingsRows(aType, kParticles);
  const ParticleVarianceRow kVariance[] = {
      {.mFrame = 0, .mSizeX = 20, .mSpin = Degrees(12), .mMotionRand = 24}};
  AddParticleVarianceRows(aType, kVariance);
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mSize = 2, .mMotionRand = 1.8f},
                                   {.mFraction = 1, .mSize = 2, .mSpin = -1}};
  AddLifeFractionRows(aType, kLife);
  return aType;
}

PIL::ParticleType* BuildFlash() {
  PIL::ParticleType* aType = NewBoomType(IMAGE_PARTICLE_WAVE, "IMAGE_PARTICLE_WAVE", "Copy of flasher", true);
  aType->mFlipY = true;
  aType->mAlignToMotion = true;
  aType->mImageOffsetX = 3;
  aType->mImageOffsetY = 8;
  const ColorKeyRow kColors[] = {{0, Color(255, 131, 0)}, {0.1f, Color(255, 178, 0)}, {1, Color(136, 38, 0)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  const AlphaKeyRow kAlphas[] = {{0, 200}, {0.2f, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mSizeX = 30, .mNumber = 5, .mLife = 50, .mVisibility = 0},
      {.mFrame = 20, .mCopyAt = 65, .mVisibility = 1},
      {.mFrame = 70, .mNumber = 0},
      {.mFrame = 80, .mVisibility = 0}};
  AddParticleSettingsRows(aType, kParticles);
  // Designated initialisers must follow the member order of the struct: here life and number come
  // before size, while in ParticleSettingsRow they come after it.
  const ParticleVarianceRow kVariance[] = {
      {.mFrame = 0, .mLife = 0, .mNumber = 0, .mSizeX = 16, .mVelocity = 22, .mMotionRand = 6}};
  AddParticleVarianceRows(aType, kVariance);
  const LifeFractionRow kLife[] = {{.mFraction = 0}, {.mFraction = 1, .mSize = 1.4f}};
  AddLifeFractionRows(aType, kLife);
  return aType;
}

PIL::ParticleType* BuildSparks() {
  PIL::ParticleType* aType =
      NewBoomType(IMAGE_PARTICLE_FLAME_STREAK, "IMAGE_PARTICLE_FLAME_STREAK", "sparks", true);
  aType->mOneSidedLifeVariance = true;
  aType->mFlipY = true;
  aType->mAlignToMotion = true;
  // Of the image and draw offsets in these recipes, only this one goes through DownScaleNum.
  // Without an application the unscaled -250 is used, so the type can be built before gApp is set.
  aType->mImageOffsetX = gApp != nullptr ? gApp->DownScaleNum(-250) : -250;
  aType->mImageOffsetY = 0;
  if (GameUsesHighResArt()) aType->mDrawOffsetX = 116;
  const ColorKeyRow kColors[] = {{0, Color::White}, {0.1f, Color(231, 165, 0)}, {1, Color(136, 38, 0)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  const AlphaKeyRow kAlphas[] = {{0, 255}, {0.2f, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  // The number is 14 on frame 18 and 0 from frame 19, inside the 20 updates run ahead, so the
  // sparks are one burst and not a stream. That is also why visibility can stay at 1 with no
  // closing row.
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mSizeX = 74, .mVelocity = 16, .mNumber = 0, .mLife = 20, .mVisibility = 0},
      {.mFrame = 18, .mNumber = 14},
      {.mFrame = 19, .mNumber = 0, .mVisibility = 1}};
  AddParticleSettingsRows(aType, kParticles);
  const ParticleVarianceRow kVariance[] = {
      {.mFrame = 0, .mLife = 5, .mNumber = 0, .mSizeX = 9, .mVelocity = 3}};
  AddParticleVarianceRows(aType, kVariance);
  return aType;
}

PIL::ParticleType* BuildFlames() {
  PIL::ParticleType* aType =
      NewBoomType(IMAGE_PARTICLE_CLOUD_ANIM, "IMAGE_PARTICLE_CLOUD_ANIM", "flames", false);
  aType->mOneSidedLifeVariance = true;
  aType->mCelInterval = 3;
  aType->mRandomStartCel = true;
  aType->mImageOffsetX = 51;
  aType->mImageOffsetY = 25;
  aType->mDrawOffsetX = -30;
  aType->mDrawOffsetY = 0;
  const ColorKeyRow kColors[] = {
      {0, Color(255, 195, 0)}, {0.1f, Color(255, 144, 0)}, {1, Color(255, 132, 1)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  const AlphaKeyRow kAlphas[] = {{0, 255}, {0.2f, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mCopyAt = 20, .mSizeX = 18, .mVelocity = 3, .mNumber = 4, .mLife = 30, .mVisibility = 0},
      {.mFrame = 21, .mVisibility = 0.75f},
      {.mFrame = 42, .mVisibility = 0.68f},
      {.mFrame = 78, .mVisibility = 0}};
  AddParticleSettingsRows(aType, kParticles);
  const ParticleVarianceRow kVariance[] = {
      {.mFrame = 0, .mNumber = 0, .mSizeX = 29, .mVelocity = 6, .mSpin = 12, .mMotionRand = 6}};
  AddParticleVarianceRows(aType, kVariance);
  // Velocity falls with every row, from 2 at birth to 0 at the end, so flames shoot out and stall.
  // Size swings instead, dropping to 0 at 0.15 and returning to 1 by 0.25.
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mSize = 0.4f, .mVelocity = 2, .mMotionRand = 0.2f},
                                   {.mFraction = 0.1f, .mSize = 1, .mVelocity = 0.9f},
                                   {.mFraction = 0.15f, .mSize = 0, .mVelocity = 0.7f},
                                   {.mFraction = 0.25f, .mSize = 1, .mVelocity = 0.4f},
                                   {.mFraction = 0.3f, .mSize = 1.7f, .mVelocity = 0.37f},
                                   {.mFraction = 0.55f, .mSize = 0.3f, .mVelocity = 0.2f},
                                   {.mFraction = 1, .mSize = 2, .mVelocity = 0}};
  AddLifeFractionRows(aType, kLife);
  return aType;
}

}  // namespace

PIL::Emitter* NewBackBoomEmitter() {
  PIL::Emitter* anEmitter = NewBoomEmitter("Back Boom");
  const EmitterScaleRow kScale[] = {{.mFrame = 0, .mCopyAt = 6, .mLife = 2, .mNumber = 1}};
  AddEmitterScaleRows(anEmitter, kScale);
  const EmitterSettingsRow kSettings[] = {{.mFrame = 0, .mAngle = 0, .mRange = Degrees(360)}};
  AddEmitterSettingsRows(anEmitter, kSettings);
  anEmitter->AddParticleType(BuildDarkRim());
  anEmitter->AddParticleType(BuildGlowingRim());
  return anEmitter;
}

PIL::Emitter* NewTopBoomEmitter() {
  PIL::Emitter* anEmitter = NewBoomEmitter("Top Boom");
  // The zoom opens from 0.28 to 1 by frame 37, and the run-ahead has already covered the first 20
  // of those frames.
  const EmitterScaleRow kScale[] = {
      {.mFrame = 0, .mNumber = 1, .mSizeX = 4, .mVelocity = 12.04f, .mZoom = 0.28f},
      {.mFrame = 37, .mZoom = 1}};
  AddEmitterScaleRows(anEmitter, kScale);
  const EmitterSettingsRow kSettings[] = {{.mFrame = 0, .mAngle = Degrees(92), .mRange = Degrees(360)}};
  AddEmitterSettingsRows(anEmitter, kSettings);
  anEmitter->AddParticleType(BuildFlash());
  anEmitter->AddParticleType(BuildSparks());
  anEmitter->AddParticleType(BuildFlames());
  return anEmitter;
}

}  // namespace Fayn
