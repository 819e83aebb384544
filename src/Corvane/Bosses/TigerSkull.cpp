// The tiger's flaming skull: its six particle systems, built from small tables, and its update and drawing.
#include "Corvane/Bosses/TigerSkull.h"

#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/ParticleRecipe.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "OmbLib/OmbCommon.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// The common start of all six systems, so drawing scale and emitter waiting are the same in each.
// The caller owns the result; the Skull constructor stores it and the destructor deletes it.
PIL::System* NewSkullSystem() {
  auto* aSystem = new PIL::System(50, 50);
  aSystem->mDrawScale = ParticleArtScale();
  aSystem->WaitForEmitters(true);
  return aSystem;
}

PIL::ParticleType* NewSkullParticle(Image* theImage, const char* theName) {
  return NewParticleType(theImage, theName);
}

// One flame: a bright green core with a yellow-green flicker, rising from a point of the skull.
PIL::System* BuildSkullFlame(int* theEmitterId) {
  // The id handed back through theEmitterId is the only link to this emitter later: Update passes
  // it to AimEmitter each frame to turn the flame with the skull, and it is saved along with the
  // skull.
  PIL::System* aSystem = NewSkullSystem();
  PIL::Emitter* anEmitter = NewScreenEmitter();
  const EmitterScaleRow kScale[] = {{.mFrame = 0,
                                     .mLife = 0.3f,
                                     .mNumber = 2.01f,
                                     .mSizeX = 1.27f,
                                     .mSizeY = 0.9f,
                                     .mVelocity = 0.24f,
                                     .mWeight = 0.48f,
                                     .mZoom = 1.66f}};
  AddEmitterScaleRows(anEmitter, kScale);

  PIL::ParticleType* aCore = NewSkullParticle(IMAGE_PARTICLE_FUZZY_CIRCLE, "IMAGE_PARTICLE_FUZZY_CIRCLE");
  aCore->mAdditive = true;
  // Colour, alpha and life rows are placed by a fraction from 0 to 1, while settings, variance and
  // emitter scale rows are placed by frame number. The alpha row at 1 must stay 0 for the core to
  // fade out instead of vanishing at once.
  const ColorKeyRow kCoreColors[] = {
      {0, Color(1, 255, 6)}, {0.5f, Color(216, 255, 216)}, {1, Color(67, 255, 0)}};
  AddColorKeyRows(aCore->mColorKeys, kCoreColors);
  const AlphaKeyRow kCoreAlphas[] = {{0, 255}, {0.6f, 200}, {1, 0}};
  AddAlphaKeyRows(aCore->mAlphaKeys, kCoreAlphas);
  const ParticleSettingsRow kCore[] = {
      {.mFrame = 0, .mSizeX = 15, .mVelocity = 8, .mWeight = -31, .mNumber = 18, .mLife = 21}};
  AddParticleSettingsRows(aCore, kCore);
  const LifeFractionRow kCoreLife[] = {{.mFraction = 0, .mSize = 0.2f}, {.mFraction = 0.77f, .mSize = 1.3f}};
  AddLifeFractionRows(aCore, kCoreLife);
  const ParticleVarianceRow kCoreVariance[] = {{.mFrame = 0, .mLife = 4, .mSizeX = 4, .mVelocity = 4}};
  AddParticleVarianceRows(aCore, kCoreVariance);
  anEmitter->AddParticleType(aCore);

  PIL::ParticleType* aFlicker = NewSkullParticle(IMAGE_PARTICLE_FUZZY_CIRCLE, "IMAGE_PARTICLE_FUZZY_CIRCLE");
  aFlicker->mAdditive = true;
  const ColorKeyRow kFlickerColors[] = {
      {0, Color(1, 255, 6)}, {0.5f, Color(255, 233, 1)}, {1, Color(0, 255, 42)}};
  AddColorKeyRows(aFlicker->mColorKeys, kFlickerColors);
  const AlphaKeyRow kFlickerAlphas[] = {{0, 255}, {1, 0}};
  AddAlphaKeyRows(aFlicker->mAlphaKeys, kFlickerAlphas);
  // Against the core, the flicker has the higher number (40 to 18) and the shorter life (9 to 21),
  // and its size falls to 0 at the end where the core's last size is 1.3.
  const ParticleSettingsRow kFlicker[] = {
      {.mFrame = 0, .mSizeX = 13, .mVelocity = 20, .mWeight = -11, .mNumber = 40, .mLife = 9}};
  AddParticleSettingsRows(aFlicker, kFlicker);
  const LifeFractionRow kFlickerLife[] = {
      {.mFraction = 0, .mSize = 0.2f}, {.mFraction = 0.75f, .mSize = 1.9f}, {.mFraction = 1, .mSize = 0}};
  AddLifeFractionRows(aFlicker, kFlickerLife);
  anEmitter->AddParticleType(aFlicker);
  *theEmitterId = aSystem->AddEmitter(anEmitter);
  return aSystem;
}

Image* SkullParticleImage(bool isLeft) {
  return isLeft ? IMAGE_BOSS_TIGER_SKULL_LEFT_PARTICLE : IMAGE_BOSS_TIGER_SKULL_RIGHT_PARTICLE;
}

// Must pick the same side as SkullParticleImage: a particle type is given the picture and its name
// together, so a change to one function needs the same change in the other.
const char* SkullParticleName(bool isLeft) {
  return isLeft ? "IMAGE_BOSS_TIGER_SKULL_LEFT_PARTICLE" : "IMAGE_BOSS_TIGER_SKULL_RIGHT_PARTICLE";
}

// Green ghost images of the skull left behind as it flies.
PIL::System* BuildGhostTrail(bool isLeft, int* theEmitterId, int* theTypeId) {
  // Hands back two ids because Update needs both: the emitter id finds the emitter in the system,
  // and the type id picks out the ghost among its particle types.
  PIL::System* aSystem = NewSkullSystem();
  PIL::Emitter* anEmitter = NewScreenEmitter();
  const EmitterScaleRow kScale[] = {{.mFrame = 0, .mNumber = 0.7f, .mSizeX = 0.89f}};
  AddEmitterScaleRows(anEmitter, kScale);
  PIL::ParticleType* aGhost = NewSkullParticle(SkullParticleImage(isLeft), SkullParticleName(isLeft));
  aGhost->mAdditive = true;
  const ColorKeyRow kColors[] = {{0, Color(1, 255, 6)}, {0.5f, Color(134, 255, 149)}, {1, Color(7, 255, 49)}};
  AddColorKeyRows(aGhost->mColorKeys, kColors);
  const AlphaKeyRow kAlphas[] = {{0, 160}, {1, 0}};
  AddAlphaKeyRows(aGhost->mAlphaKeys, kAlphas);
  const ParticleSettingsRow kSettings[] = {{.mFrame = 0, .mSizeX = 30, .mNumber = 10, .mLife = 10}};
  AddParticleSettingsRows(aGhost, kSettings);
  // Each ghost pops up and then shrinks: from 0.4 to 2.0 within the first 0.13 of its life, back
  // to 1.2 by about half, and to nothing at the end.
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mSize = 0.4f},
                                   {.mFraction = 0.13f, .mSize = 2.0f},
                                   {.mFraction = 0.52f, .mSize = 1.2f},
                                   {.mFraction = 1, .mSize = 0}};
  AddLifeFractionRows(aGhost, kLife);
  *theTypeId = anEmitter->AddParticleType(aGhost);
  *theEmitterId = aSystem->AddEmitter(anEmitter);
  return aSystem;
}

// The skull's ghost swelling at the frog.
PIL::System* BuildHitGhost(bool isLeft) {
  // No ids are handed back, here or in the other two hit builders: Update only moves these systems
  // to the frog and never aims them.
  PIL::System* aSystem = NewSkullSystem();
  aSystem->SetLife(99);
  PIL::Emitter* anEmitter = NewScreenEmitter();
  const EmitterScaleRow kScale[] = {{.mFrame = 0, .mZoom = 1.61f}};
  AddEmitterScaleRows(anEmitter, kScale);
  PIL::ParticleType* aGhost = NewSkullParticle(SkullParticleImage(isLeft), SkullParticleName(isLeft));
  aGhost->mAdditive = true;
  const ColorKeyRow kColors[] = {{0, Color(120, 255, 120)}, {1, Color(0, 255, 40)}};
  AddColorKeyRows(aGhost->mColorKeys, kColors);
  const AlphaKeyRow kAlphas[] = {{0, 255}, {0.7f, 120}, {1, 0}};
  AddAlphaKeyRows(aGhost->mAlphaKeys, kAlphas);
  // These two size rows make the swelling, from 9 at frame 0 to 150 at frame 70. The particle's
  // life of 99 equals the system's life set above, so change them together.
  const ParticleSettingsRow kSettings[] = {{.mFrame = 0, .mSizeX = 9, .mNumber = 17, .mLife = 99},
                                           {.mFrame = 70, .mSizeX = 150}};
  AddParticleSettingsRows(aGhost, kSettings);
  anEmitter->AddParticleType(aGhost);
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

// Three kinds of bone chunk thrown out fast.
PIL::System* BuildHitChunks() {
  PIL::System* aSystem = NewSkullSystem();
  aSystem->SetLife(55);
  struct Chunk {
    Image* mImage;
    const char* mName;
  };
  const Chunk kChunks[] = {{IMAGE_BOSS_TIGER_CHUNK1, "IMAGE_BOSS_TIGER_CHUNK1"},
                           {IMAGE_BOSS_TIGER_CHUNK2, "IMAGE_BOSS_TIGER_CHUNK2"},
                           {IMAGE_BOSS_TIGER_CHUNK3, "IMAGE_BOSS_TIGER_CHUNK3"}};
  // One emitter for each picture, all in one system, so the three kinds of chunk are placed, drawn
  // and saved as one.
  for (const Chunk& aChunk : kChunks) {
    PIL::Emitter* anEmitter = NewScreenEmitter();
    const EmitterScaleRow kScale[] = {{.mFrame = 0, .mNumber = 0.6f, .mZoom = 1.6f},
                                      {.mFrame = 15, .mZoom = 1.0f}};
    AddEmitterScaleRows(anEmitter, kScale);
    PIL::ParticleType* aType = NewSkullParticle(aChunk.mImage, aChunk.mName);
    // Chunks stay solid for the first 0.8 of their life and fade only in the last fifth.
    const AlphaKeyRow kAlphas[] = {{0, 255}, {0.8f, 255}, {1, 0}};
    AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
    const ParticleSettingsRow kSettings[] = {
        {.mFrame = 0, .mSizeX = 20, .mVelocity = 250, .mSpin = Degrees(9), .mNumber = 15, .mLife = 20}};
    AddParticleSettingsRows(aType, kSettings);
    const ParticleVarianceRow kVariance[] = {{.mFrame = 0, .mSizeX = 11, .mVelocity = 60}};
    AddParticleVarianceRows(aType, kVariance);
    anEmitter->AddParticleType(aType);
    aSystem->AddEmitter(anEmitter);
  }
  return aSystem;
}

// A dark puff and a white one.
PIL::System* BuildHitSmoke() {
  PIL::System* aSystem = NewSkullSystem();
  aSystem->SetLife(70);
  PIL::Emitter* anEmitter = NewScreenEmitter();
  const EmitterScaleRow kScale[] = {
      {.mFrame = 0, .mLife = 0.8f, .mNumber = 0.48f, .mSizeX = 3.7f, .mVelocity = 0.82f}};
  AddEmitterScaleRows(anEmitter, kScale);
  const Color kPuffs[] = {Color(65, 70, 49), Color::White};
  const int kPuffAlphas[] = {98, 255};
  // The two puffs share one emitter and the same movement; they differ only in colour and in
  // alpha, 98 for the dark one and 255 for the white. kPuffs and kPuffAlphas are read by the same
  // index, so their entries must stay paired.
  for (int i = 0; i < 2; ++i) {
    PIL::ParticleType* aType = NewSkullParticle(IMAGE_PARTICLE_ROUND, "IMAGE_PARTICLE_ROUND");
    const ColorKeyRow kColors[] = {{0, kPuffs[i]}};
    AddColorKeyRows(aType->mColorKeys, kColors);
    const AlphaKeyRow kAlphas[] = {{0, kPuffAlphas[i]}};
    AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
    const ParticleSettingsRow kSettings[] = {
        {.mFrame = 0, .mSizeX = 30, .mVelocity = 99, .mNumber = 10, .mLife = 59}};
    AddParticleSettingsRows(aType, kSettings);
    const LifeFractionRow kLife[] = {{.mFraction = 0, .mSize = 0.5f}, {.mFraction = 1, .mSize = 1.5f}};
    AddLifeFractionRows(aType, kLife);
    anEmitter->AddParticleType(aType);
  }
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

// Every particle type of the emitter starts its particles at theAngle.
void AimEmitter(PIL::System* theSystem, int theEmitterId, float theAngle) {
  // A missing system, or an id that matches no emitter, leaves everything as it was. The id may
  // have come from a saved game rather than from the builders.
  PIL::Emitter* anEmitter = theSystem != nullptr ? theSystem->GetEmitter(theEmitterId) : nullptr;
  if (anEmitter == nullptr) return;
  for (auto& [aType, aFrame] : anEmitter->mParticleTypes) aType->mAngle = theAngle;
}

void PlaceAndUpdate(PIL::System* theSystem, float x, float y) {
  if (theSystem == nullptr) return;
  // The place is set before the update, so the update already works from this frame's position.
  theSystem->SetPos(x, y);
  theSystem->Update();
}

void DrawSystem(PIL::System* theSystem, Graphics* g) {
  if (theSystem != nullptr) theSystem->Draw(g, false, 0, 0);
}

// A missing system counts as empty, so it can't keep a dead skull waiting in ParticlesGone.
int CountParticles(const PIL::System* theSystem) {
  return theSystem != nullptr ? theSystem->GetTotalParticles() : 0;
}

}  // namespace

// All six systems are built at once, the hit ones too, although those run only after a hit: saving
// dereferences each of them. The picture and mSide are not set here; loading fills them in after
// construction.
Skull::Skull(bool isLeft) : mIsLeft(isLeft) {
  mFlameA = BuildSkullFlame(&mFlameEmitterA);
  mFlameB = BuildSkullFlame(&mFlameEmitterB);
  mGhostTrail = BuildGhostTrail(isLeft, &mGhostEmitter, &mGhostTypeId);
  mHitGhost = BuildHitGhost(isLeft);
  mHitChunks = BuildHitChunks();
  mHitSmoke = BuildHitSmoke();
}

Skull::~Skull() {
  for (int i = 0; i < kNumSystems; ++i) delete *Systems(i);
}

// Returns the address of the member, not the system itself, so that loading can delete the old
// system and store a new one in its place. The local array may go, since its entries point at
// members. The order is also the order of the saved records, so changing it would load systems
// into the wrong slots. An index outside the range is clamped: -1 gives mFlameA and 6 gives
// mHitSmoke.
PIL::System** Skull::Systems(int theIndex) {
  PIL::System** kSystems[kNumSystems] = {&mFlameA,   &mFlameB,    &mGhostTrail,
                                         &mHitGhost, &mHitChunks, &mHitSmoke};
  return kSystems[std::clamp(theIndex, 0, kNumSystems - 1)];
}

// The three hit systems are left alone, so a burst at the frog can play out after the shot is
// gone. Loading calls this again for a dying skull, because its systems have just been replaced.
void Skull::StopEmitting() {
  for (PIL::System* aSystem : {mGhostTrail, mFlameA, mFlameB})
    if (aSystem != nullptr) aSystem->ForceStopEmitting(true);
}

bool Skull::ParticlesGone() const {
  // An empty system that is still emitting passes as well, so the answer means something only for
  // a skull that has been told to stop.
  if (CountParticles(mGhostTrail) + CountParticles(mFlameA) + CountParticles(mFlameB) > 0) return false;
  // Without a hit the burst systems are never updated or drawn, so their counts are ignored. After
  // a hit, 3 particles left in the smoke alone still keep the skull.
  return !mHitFrog || CountParticles(mHitGhost) + CountParticles(mHitChunks) + CountParticles(mHitSmoke) == 0;
}

void Skull::Update(float x, float y, float theAngle, const Level* theLevel) {
  // Comes before the return below, so a skull that is still held fades in too. At 5 an update, 0
  // to 255 takes 51 updates.
  if (mAlpha < 255) mAlpha = std::min(mAlpha + 5.0f, 255.0f);
  if (!mFlying) return;
  // With its shot gone, the caller's position means nothing: a dying skull keeps to the last place
  // and angle it had while alive. These are saved, so a loaded dead skull stays put as well.
  if (mDying) {
    x = mLastX;
    y = mLastY;
    theAngle = mLastAngle;
  } else {
    mLastX = x;
    mLastY = y;
    mLastAngle = theAngle;
  }
  // Particle angles are given the opposite sign to theAngle. Only the aiming uses r; the flame
  // offsets below use theAngle itself.
  const float r = -GetCanonicalAngleRad(theAngle);
  AimEmitter(mFlameA, mFlameEmitterA, r);
  AimEmitter(mFlameB, mFlameEmitterB, r);
  if (mGhostTrail != nullptr) {
    PIL::Emitter* aTrail = mGhostTrail->GetEmitter(mGhostEmitter);
    if (aTrail != nullptr)
      for (auto& [aType, aFrame] : aTrail->mParticleTypes)
        if (aType->mIndex == mGhostTypeId) aType->mAngle = r;
  }
  // The flames circle the skull's centre as it turns. At angle 0 they sit 11 to the left and 10 to
  // the right of it; at a quarter turn, 4 below and 16 above.
  PlaceAndUpdate(mFlameA, x - 11.0f * std::cos(theAngle), y + 4.0f * std::sin(theAngle));
  PlaceAndUpdate(mFlameB, x + 10.0f * std::cos(theAngle), y - 16.0f * std::sin(theAngle));
  PlaceAndUpdate(mGhostTrail, x, y);
  // The bursts are moved to the frog on every update, so they follow it if it moves. Without a
  // level or a frog they still update where they are, and so can run out.
  if (mHitFrog) {
    const Gun* aFrog = theLevel != nullptr ? theLevel->mGun : nullptr;
    if (aFrog != nullptr) {
      const float fx = float(aFrog->GetCenterX());
      const float fy = float(aFrog->GetCenterY());
      PlaceAndUpdate(mHitGhost, fx, fy);
      PlaceAndUpdate(mHitChunks, fx, fy);
      PlaceAndUpdate(mHitSmoke, fx, fy);
    } else {
      for (PIL::System* aSystem : {mHitGhost, mHitChunks, mHitSmoke})
        if (aSystem != nullptr) aSystem->Update();
    }
  }
}

void Skull::Draw(Graphics* g, float x, float y, float theAngle) {
  g->PushState();
  // Each system keeps its own opacity, so mFade has to be handed over before anything is drawn.
  for (int i = 0; i < kNumSystems; ++i)
    if (*Systems(i) != nullptr) (*Systems(i))->mOpacityFactor = mFade;
  // The order of drawing is the layering: trail behind the picture, flames over it, and the bursts
  // on top with the chunks last.
  if (mFlying) DrawSystem(mGhostTrail, g);
  if (!mDying && mImage != nullptr) {
    if (mAlpha < 255) {
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, int(mAlpha)));
    }
    g->DrawImageRotated(mImage, int(x), int(y), theAngle);
    // Turned off again before the flames and bursts, so the fade-in tint stays on the picture.
    g->SetColorizeImages(false);
  }
  if (mFlying) {
    DrawSystem(mFlameA, g);
    DrawSystem(mFlameB, g);
  }
  if (mHitFrog) {
    DrawSystem(mHitGhost, g);
    DrawSystem(mHitSmoke, g);
    DrawSystem(mHitChunks, g);
  }
  g->PopState();
}

}  // namespace Fayn
