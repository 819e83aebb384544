/*
 * Builds the particle systems of the glow and the burst from tables of keyed rows. Each system
 * builder makes a system and an emitter, fills the emitter's rows, hangs one or two particle types
 * on it and hands the whole back as a raw pointer. SpawnEffect and TriggeredEffect collect these
 * in their constructors and delete them in their destructors. The ball's colour tints the glow
 * alone; the burst has fixed colours. Several fades are timed to the life given to their system,
 * so a life and its last keys should be changed together.
 */
#include "Corvane/Effects/MultiplierBallSystems.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/ParticleRecipe.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Foundation/FaynVector.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"
#include "PIL/WaypointManager.h"

#include <numbers>

namespace Fayn {

// The index is the ball's colour number, so reordering the rows gives balls another ball's glow.
// The last row doubles as the fallback of SpawnColorsOf.
const std::array<SpawnColors, 6> gSpawnColors = {{
    {Color(1, 108, 222), Color(12, 0, 255), Color(0, 195, 255)},
    {Color(246, 236, 4), Color(206, 151, 15), Color(254, 255, 0)},
    {Color(222, 0, 0), Color(250, 14, 124), Color(255, 131, 0)},
    {Color(0, 236, 51), Color(25, 125, 115), Color(135, 235, 15)},
    {Color(155, 17, 236), Color(11, 10, 255), Color(216, 21, 255)},
    {Color(250, 240, 238), Color::White, Color::White},
}};

// Takes any number: 0 to 4 pick their own row, while 5, -1 or 6 all end at row 5. The sign is
// tested before the cast, since -1 as size_t would be a huge index. The result refers into the
// global table, so callers may keep the reference.
const SpawnColors& SpawnColorsOf(int theBallColor) {
  return theBallColor >= 0 && theBallColor < int(gSpawnColors.size()) ? gSpawnColors[size_t(theBallColor)]
                                                                      : gSpawnColors[5];
}

namespace {

// Common settings of the seven systems built here. The caller receives a bare pointer and has to
// see that it is deleted. A life of -1 is passed for the sparkle, which is meant to run until its
// owner deletes it.
PIL::System* NewBallSystem(int thePool, int theGrowBy, int theLife) {
  auto* aSystem = new PIL::System(thePool, theGrowBy);
  aSystem->mDrawScale = ParticleArtScale();
  aSystem->mLowFPS = 60;
  aSystem->mHighFPS = 80;
  aSystem->mFPSCallback = PIL::System::FadeParticlesFPSCallback;
  aSystem->WaitForEmitters(true);
  aSystem->SetLife(theLife);
  return aSystem;
}

// Marks the type as additive, so it brightens what lies behind it. The gas clouds call
// NewParticleType directly and stay without this mark.
PIL::ParticleType* NewGlowType(Image* theImage, const char* theName) {
  PIL::ParticleType* aType = NewParticleType(theImage, theName);
  aType->mAdditive = true;
  return aType;
}

// The glow ring about the rolling ball.
PIL::System* BuildSpawnRing(const Color& theTint) {
  // InitSpawnEffects sets the life to 100 again after construction, so that later value is the one
  // that counts; the same goes for the 56 of the stars. Change both places together.
  PIL::System* aSystem = NewBallSystem(100, 50, 100);
  aSystem->mSoftwareSpawnFactor = 0.3f;
  PIL::Emitter* anEmitter = NewScreenEmitter();
  anEmitter->mTint = theTint;
  const EmitterScaleRow kScale[] = {
      {.mFrame = 0, .mLife = 0.125f, .mNumber = 0.96f, .mSizeX = 0.5f, .mVelocity = 6.52f},
      {.mFrame = 52, .mSizeX = 1.87f}};
  AddEmitterScaleRows(anEmitter, kScale);
  // The visibility keys go from 0.76 through 0.69 to 0 at frame 60, well before the life of 100
  // runs out, so the tail of that life shows no ring.
  const EmitterSettingsRow kSettings[] = {{.mFrame = 0, .mVisibility = 0.76f, .mTintStrength = 1},
                                          {.mFrame = 21, .mVisibility = 0.69f},
                                          {.mFrame = 60, .mVisibility = 0}};
  AddEmitterSettingsRows(anEmitter, kSettings);

  PIL::ParticleType* aType = NewGlowType(IMAGE_PARTICLE_RING, "IMAGE_PARTICLE_RING");
  aType->mFollowFactor = 1;
  // With additive drawing black adds nothing, so a ring heading for black dims through its colour
  // as well as through its alpha.
  const ColorKeyRow kColors[] = {{0, Color::White}, {1, Color::Black}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  // Full strength through the first half of a particle's life, then down to nothing at its end.
  const AlphaKeyRow kAlphas[] = {{0, 255}, {0.5f, 255}, {1, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  const ParticleSettingsRow kParticles[] = {{.mFrame = 0, .mSizeX = 69, .mNumber = 17, .mLife = 96}};
  AddParticleSettingsRows(aType, kParticles);
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mSize = 2, .mVelocity = 1.6f},
                                   {.mFraction = 1, .mSize = 2, .mVelocity = 1}};
  AddLifeFractionRows(aType, kLife);
  // The type is handed to the emitter and the emitter to the system. SpawnEffect deletes just the
  // system, so nothing here may delete the other two or keep them elsewhere.
  anEmitter->AddParticleType(aType);
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

// Stars shot out from twenty points round the ball.
PIL::System* BuildSpawnStars(const Color& theTint) {
  PIL::System* aSystem = NewBallSystem(100, 50, 56);
  aSystem->mSoftwareSpawnFactor = 0.3f;
  PIL::Emitter* anEmitter = NewScreenEmitter();
  // The stars start from 20 points on a small ellipse of 5 by 5, taken in sequence, which spreads
  // them round the ball instead of releasing them from its centre.
  anEmitter->SetEmitterType(PIL::Emitter::kEllipse);
  anEmitter->mRelativeEmission = true;
  anEmitter->mLaunchMode = 1;
  anEmitter->mNumPoints = 20;
  anEmitter->mSequentialPoints = true;
  anEmitter->mTint = theTint;
  const EmitterScaleRow kScale[] = {
      {.mFrame = 0, .mLife = 0.1f, .mNumber = 20, .mSizeX = 5, .mVelocity = 2, .mZoom = 0.5f}};
  AddEmitterScaleRows(anEmitter, kScale);
  // Degrees converts to radians, the unit the burst beams use when they set an angle from pi. One
  // degree is about 0.017, so a star hardly strays from its launch direction.
  const EmitterSettingsRow kSettings[] = {
      {.mFrame = 0, .mAngle = 0, .mRange = Degrees(1), .mTintStrength = 0.81f, .mWidth = 5, .mHeight = 5}};
  AddEmitterSettingsRows(anEmitter, kSettings);

  PIL::ParticleType* aType = NewGlowType(IMAGE_PARTICLE_STARBURST, "IMAGE_PARTICLE_STARBURST");
  aType->mFollowFactor = 1;
  // Colour and alpha both hold until 0.9 of the star's life and drop together in the last tenth,
  // so a star stays bright for nearly its whole flight and then goes out quickly.
  const ColorKeyRow kColors[] = {{0, Color::White}, {0.9f, Color::White}, {1, Color::Black}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  const AlphaKeyRow kAlphas[] = {{0, 255}, {0.9f, 255}, {1, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  // Particle life falls to 0 at frame 22, while the last visibility key reaches 0 at frame 56, the
  // same number as the system's life. A shorter system life would cut the fade off before it ends.
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mSizeX = 11, .mVelocity = 83, .mWeight = 2, .mNumber = 30, .mLife = 70},
      {.mFrame = 10},
      {.mFrame = 22, .mLife = 0},
      {.mFrame = 48, .mVisibility = 1},
      {.mFrame = 56, .mVisibility = 0}};
  AddParticleSettingsRows(aType, kParticles);
  // The speed holds at 2 until 0.78 of the life, eases to 1.65 at 0.94 and ends at 0, so the stars
  // shoot out and brake hard at the end.
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mVelocity = 2},
                                   {.mFraction = 0.78f, .mVelocity = 2},
                                   {.mFraction = 0.92f, .mSize = 2, .mVelocity = 1.7f},
                                   {.mFraction = 0.94f, .mSize = 2, .mVelocity = 1.65f},
                                   {.mFraction = 1, .mSize = 2, .mVelocity = 0}};
  AddLifeFractionRows(aType, kLife);
  anEmitter->AddParticleType(aType);
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

// Rainbow rings that widen from the burst.
PIL::System* BuildBurstRings() {
  // The life of 44 matches the last visibility key below, which brings the rings to 0 at frame 44.
  // They are the shortest-lived part of the burst.
  PIL::System* aSystem = NewBallSystem(50, 50, 44);
  PIL::Emitter* anEmitter = NewScreenEmitter();
  const EmitterScaleRow kScale[] = {
      {.mFrame = 0, .mLife = 0.3f, .mNumber = 1.06f, .mSizeX = 1.55f, .mVelocity = 0.79f},
      {.mFrame = 29, .mSizeX = 2.79f}};
  AddEmitterScaleRows(anEmitter, kScale);
  // The rings begin faint at 0.36, are fully visible at frame 19 and are gone at 44, so the widest
  // emitter size, keyed at frame 29, falls in the fading part.
  const EmitterSettingsRow kSettings[] = {{.mFrame = 0, .mVisibility = 0.36f},
                                          {.mFrame = 19, .mVisibility = 1},
                                          {.mFrame = 44, .mVisibility = 0}};
  AddEmitterSettingsRows(anEmitter, kSettings);

  PIL::ParticleType* aType = NewGlowType(IMAGE_PARTICLE_RING, "IMAGE_PARTICLE_RING");
  aType->mName = "Rings";
  aType->mFollowFactor = 1;
  const ColorKeyRow kColors[] = {{0, Color(96, 255, 139)},
                                 {0.12f, Color(213, 255, 87)},
                                 {0.28f, Color(255, 0, 0)},
                                 {0.54f, Color(0, 72, 255)},
                                 {1, Color(12, 0, 255)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  const AlphaKeyRow kAlphas[] = {{0, 255}, {0.6f, 255}, {1, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  // Authored for the high-resolution art, so twice the glow ring's size there.
  const float aRingSize = gApp != nullptr ? float(gApp->ScaleNum(69)) : 69.0f;
  // Without the app the size stays at the plain 69 of the glow ring. With it, ScaleNum has already
  // enlarged the number before it enters the row.
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mFresh = true, .mSizeX = aRingSize, .mNumber = 29, .mLife = 6}};
  AddParticleSettingsRows(aType, kParticles);
  // The size key climbs from 0.38 to 1.4 over a particle's life, which is what makes each ring
  // widen as it ages.
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mFresh = true, .mSize = 0.38f, .mVelocity = 1.7f},
                                   {.mFraction = 1, .mFresh = true, .mSize = 1.4f}};
  AddLifeFractionRows(aType, kLife);
  anEmitter->AddParticleType(aType);
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

// Rainbow beams that turn about the burst.
PIL::System* BuildBurstBeams() {
  // The caller holds this system back for 16 updates, so its frame 0 comes later than that of the
  // other four. The keys at frame 100 below line up with the life of 100.
  PIL::System* aSystem = NewBallSystem(50, 50, 100);
  PIL::Emitter* anEmitter = NewScreenEmitter();
  // Height shrinks first: mSizeY is 0 at frame 33 while mSizeX is still 1 there and reaches 0 only
  // at frame 100. The beams therefore collapse along their length long before the last width key.
  const EmitterScaleRow kScale[] = {
      {.mFrame = 0, .mLife = 1, .mNumber = 0.5f, .mSizeX = 1.24f, .mSizeY = 0.9f, .mSpin = 0.19f},
      {.mFrame = 9},
      {.mFrame = 15, .mSizeY = 0.71f},
      {.mFrame = 33, .mSizeX = 1, .mSizeY = 0},
      {.mFrame = 100, .mSizeX = 0}};
  AddEmitterScaleRows(anEmitter, kScale);
  const EmitterSettingsRow kSettings[] = {{.mFrame = 0, .mFresh = true, .mVisibility = 0.58f},
                                          {.mFrame = 7, .mFresh = true, .mVisibility = 1},
                                          {.mFrame = 19, .mFresh = true},
                                          {.mFrame = 50, .mFresh = true, .mVisibility = 0.29f},
                                          {.mFrame = 100, .mFresh = true, .mVisibility = 0}};
  AddEmitterSettingsRows(anEmitter, kSettings);

  PIL::ParticleType* aType = NewGlowType(IMAGE_PARTICLE_BEAM, "IMAGE_PARTICLE_BEAM");
  aType->mName = "Rainbow beam crap";
  // Width and height have separate keys, 50 by 159 in the particle rows and different scales in
  // the emitter rows. Tying them to the picture's own proportions would undo that.
  aType->mKeepAspect = false;
  aType->mNormalAndAdditive = true;
  // A range of two pi is a full turn, so the beams can point in any direction round the burst.
  aType->mAngle = std::numbers::pi_v<float>;
  aType->mAngleRange = 2 * std::numbers::pi_v<float>;
  aType->mAngleStep = 0.5f;
  aType->mImageOffsetX = 0;
  // Shifts the picture along its length alone, as the x offset is 0, so that a beam does not turn
  // about the middle of its own art.
  aType->mImageOffsetY = -300;
  // Alpha is 0 at both ends of the life and 255 from 0.25 to 0.75, so a beam neither pops in nor
  // cuts out.
  const AlphaKeyRow kAlphas[] = {{0, 0}, {0.25f, 255}, {0.75f, 255}, {1, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  const ColorKeyRow kColors[] = {{0, Color(0, 220, 250)},      {0.25f, Color(51, 0, 255)},
                                 {0.375f, Color(225, 0, 255)}, {0.5f, Color(255, 0, 0)},
                                 {0.675f, Color(225, 123, 0)}, {0.75f, Color(7, 255, 12)},
                                 {1, Color(229, 255, 0)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  // The spin is -70 degrees and the variance below is 68. Even if the whole variance works against
  // it, -2 remains, so the beams keep turning the same way. A variance above 70 could make some
  // turn back.
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mSizeX = 50, .mSizeY = 159, .mSpin = Degrees(-70), .mNumber = 160, .mLife = 9}};
  AddParticleSettingsRows(aType, kParticles);
  const ParticleVarianceRow kVariance[] = {{.mFrame = 0, .mSpin = Degrees(68)}};
  AddParticleVarianceRows(aType, kVariance);
  const LifeFractionRow kLife[] = {{.mFraction = 0}, {.mFraction = 0.7f}, {.mFraction = 1, .mSize = 0}};
  AddLifeFractionRows(aType, kLife);
  anEmitter->AddParticleType(aType);
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

// Returns a type that belongs to no emitter yet; BuildBurstClouds has to add it to one.
PIL::ParticleType* BuildSpikeyClouds() {
  PIL::ParticleType* aType = NewGlowType(IMAGE_PARTICLE_SPIKEYCIRCLE, "IMAGE_PARTICLE_SPIKEYCIRCLE");
  aType->mName = "clouds";
  const ColorKeyRow kColors[] = {{0, Color(232, 255, 32)},
                                 {0.375f, Color(98, 254, 255)},
                                 {0.675f, Color(255, 101, 206)},
                                 {1, Color(21, 9, 34)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  // The mode makes the four keys material for a random blend, so neighbouring clouds can differ in
  // colour. The gas clouds and the trail stars use the same mode.
  aType->mColorKeys->SetColorMode(PIL::ColorKeyManager::kRandomBlend);
  const AlphaKeyRow kAlphas[] = {{0, 255}, {0.75f, 255}, {1, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  // Particle life is 0 at frame 0, 30 at frame 30 and 0 again at frame 39, so the clouds come as
  // one puff around frame 30. The speed keys go on rising from 243 to 435, and visibility ends at
  // 0 on frame 100.
  const ParticleSettingsRow kParticles[] = {{.mFrame = 0,
                                             .mSizeX = 30,
                                             .mVelocity = 243,
                                             .mMotionRand = 57,
                                             .mNumber = 30,
                                             .mLife = 0,
                                             .mVisibility = 0.56f},
                                            {.mFrame = 12, .mVelocity = 281},
                                            {.mFrame = 30, .mVelocity = 333, .mLife = 30},
                                            {.mFrame = 39, .mVelocity = 346, .mLife = 0},
                                            {.mFrame = 89, .mVelocity = 419},
                                            {.mFrame = 100, .mVelocity = 435, .mVisibility = 0}};
  AddParticleSettingsRows(aType, kParticles);
  const ParticleVarianceRow kVariance[] = {{.mFrame = 0, .mSizeX = 20, .mVelocity = 26, .mWeight = 9}};
  AddParticleVarianceRows(aType, kVariance);
  // A cloud starts and ends at size 0 and is largest, at 1.8, when 0.3 of its life has passed. Its
  // speed factor grows all the while, so it shrinks as it races outwards.
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mSize = 0, .mVelocity = 0.85f},
                                   {.mFraction = 0.3f, .mSize = 1.8f, .mVelocity = 1.2f},
                                   {.mFraction = 0.68f, .mSize = 0.3f, .mVelocity = 1.6f},
                                   {.mFraction = 1, .mSize = 0, .mVelocity = 2}};
  AddLifeFractionRows(aType, kLife);
  return aType;
}

// Makes the softer second cloud type, which like the spikey one must be added to an emitter by the
// caller.
PIL::ParticleType* BuildGasClouds() {
  PIL::ParticleType* aType = NewParticleType(IMAGE_PARTICLE_GAS, "IMAGE_PARTICLE_GAS");
  aType->mImageOffsetX = -3;
  aType->mImageOffsetY = -12;
  const ColorKeyRow kColors[] = {{0, Color(255, 0, 0)},       {0.125f, Color(148, 0, 255)},
                                 {0.375f, Color(0, 33, 255)}, {0.5f, Color(7, 222, 255)},
                                 {0.675f, Color(0, 255, 42)}, {0.75f, Color(9, 156, 26)},
                                 {0.9f, Color(255, 144, 0)},  {1, Color(255, 255, 255)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  aType->mColorKeys->SetColorMode(PIL::ColorKeyManager::kRandomBlend);
  // Alpha ends at 150, not 0. The rest of the fade comes from the visibility rows, which reach 0
  // at frame 90, and from the size, which drops to 0.2 over a particle's life.
  const AlphaKeyRow kAlphas[] = {{0, 255}, {0.8f, 255}, {1, 150}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  // The number goes from 88 to 23 at frame 12 and 0 at frame 16, so new gas appears at the very
  // start alone. Visibility begins at 0 and peaks at 1 on frame 29, which means that gas already
  // released is what becomes visible.
  const ParticleSettingsRow kParticles[] = {{.mFrame = 0,
                                             .mSizeX = 60,
                                             .mVelocity = 3,
                                             .mWeight = 0,
                                             .mSpin = Degrees(6),
                                             .mNumber = 88,
                                             .mLife = 40,
                                             .mVisibility = 0},
                                            {.mFrame = 12, .mNumber = 23, .mVisibility = 0.22f},
                                            {.mFrame = 16, .mNumber = 0, .mLife = 53, .mVisibility = 0.3f},
                                            {.mFrame = 29, .mLife = 40, .mVisibility = 1},
                                            {.mFrame = 51, .mLife = 16},
                                            {.mFrame = 70, .mLife = 0, .mVisibility = 0.2f},
                                            {.mFrame = 90, .mVisibility = 0}};
  AddParticleSettingsRows(aType, kParticles);
  const ParticleVarianceRow kVariance[] = {
      {.mFrame = 0, .mLife = 63, .mSizeX = 7, .mWeight = 0, .mSpin = Degrees(30), .mMotionRand = 0},
      {.mFrame = 19},
      {.mFrame = 35, .mLife = 0}};
  AddParticleVarianceRows(aType, kVariance);
  // Gas starts at rest, swells to size 2 by 0.28 of its life and holds that until 0.42, then
  // shrinks while its speed key climbs to 2. It seems to hang first and then scatter.
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mVelocity = 0},
                                   {.mFraction = 0.1f, .mSize = 1.8f, .mVelocity = 0.6f},
                                   {.mFraction = 0.21f, .mSize = 1.9f, .mVelocity = 1.2f},
                                   {.mFraction = 0.28f, .mSize = 2, .mVelocity = 1.3f},
                                   {.mFraction = 0.42f, .mSize = 2, .mVelocity = 1.4f},
                                   {.mFraction = 0.75f, .mSize = 1, .mVelocity = 1.8f},
                                   {.mFraction = 0.88f, .mSize = 0.4f, .mVelocity = 1.9f},
                                   {.mFraction = 1, .mSize = 0.2f, .mVelocity = 2}};
  AddLifeFractionRows(aType, kLife);
  return aType;
}

// Clouds thrown outwards from the burst.
PIL::System* BuildBurstClouds() {
  // This life and the trail's are the longest of the burst, 200 each. MultiplierBallEffect waits
  // for both, so lengthening either one keeps the whole effect alive longer.
  PIL::System* aSystem = NewBallSystem(50, 50, 200);
  PIL::Emitter* anEmitter = NewScreenEmitter();
  anEmitter->mPreRollUpdates = 0;
  // These rows act on both cloud types, as they share the emitter. The zoom opens from 0.33 to 0.5
  // by frame 25, and the low speed scale of 0.18 tames the large speeds of the spikey clouds until
  // it rises to 0.48 at frame 87.
  const EmitterScaleRow kScale[] = {{.mFrame = 0,
                                     .mLife = 0.56f,
                                     .mNumber = 0.45f,
                                     .mSizeX = 2.87f,
                                     .mVelocity = 0.18f,
                                     .mSpin = 1.75f,
                                     .mZoom = 0.33f},
                                    {.mFrame = 25, .mZoom = 0.5f},
                                    {.mFrame = 75},
                                    {.mFrame = 87, .mVelocity = 0.48f}};
  AddEmitterScaleRows(anEmitter, kScale);
  const EmitterSettingsRow kSettings[] = {{.mFrame = 0, .mVisibility = 0.56f}};
  AddEmitterSettingsRows(anEmitter, kSettings);
  anEmitter->AddParticleType(BuildSpikeyClouds());
  anEmitter->AddParticleType(BuildGasClouds());
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

// The star sparkle that stays where the ball went; its two types share their growth over life.
void AddSparkleGrowth(PIL::ParticleType* theType) {
  // Size goes 0, 1.5, 0.6, 0.1, a quick flash in the first quarter of the life followed by a long
  // shrinking glimmer. A change here alters the starburst and the big star alike.
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mFresh = true, .mSize = 0},
                                   {.mFraction = 0.25f, .mFresh = true, .mSize = 1.5f},
                                   {.mFraction = 0.37f, .mFresh = true, .mSize = 0.6f},
                                   {.mFraction = 1, .mFresh = true, .mSize = 0.1f}};
  AddLifeFractionRows(theType, kLife);
}

PIL::System* BuildBurstSparkle() {
  // A life of -1 sets no end, which is why MultiplierBallEffect leaves this system out of its
  // finish test. Adding it there would keep the burst from ever being freed.
  PIL::System* aSystem = NewBallSystem(50, 50, -1);
  PIL::Emitter* anEmitter = NewScreenEmitter();
  const EmitterScaleRow kScale[] = {
      {.mFrame = 0, .mLife = 1.5f, .mNumber = 3.15f, .mSizeX = 2.03f, .mZoom = 3.12f},
      {.mFrame = 9, .mSizeX = 2.37f},
      {.mFrame = 16, .mSizeX = 2.06f},
      {.mFrame = 60, .mSizeX = 0}};
  AddEmitterScaleRows(anEmitter, kScale);
  // Visibility is back to 0 at frame 35 and the emitter size at frame 60, so the sparkle
  // disappears from view by its keys although the system itself runs on.
  const EmitterSettingsRow kSettings[] = {{.mFrame = 0, .mFresh = true, .mVisibility = 0.5f},
                                          {.mFrame = 20, .mFresh = true, .mVisibility = 1},
                                          {.mFrame = 35, .mFresh = true, .mVisibility = 0}};
  AddEmitterSettingsRows(anEmitter, kSettings);

  PIL::ParticleType* aBurst = NewGlowType(IMAGE_PARTICLE_STARBURST, "IMAGE_PARTICLE_STARBURST");
  aBurst->mFollowFactor = 1;
  const ColorKeyRow kBurstColors[] = {{0, Color(10, 255, 88)},
                                      {0.25f, Color(25, 0, 255)},
                                      {0.5f, Color(255, 0, 161)},
                                      {0.75f, Color(255, 0, 0)},
                                      {1, Color(254, 255, 0)}};
  AddColorKeyRows(aBurst->mColorKeys, kBurstColors);
  // One key holds alpha at 255 for the whole life. Both types use it and leave the fading to the
  // emitter's visibility and to AddSparkleGrowth.
  const AlphaKeyRow kOpaque[] = {{0, 255}};
  AddAlphaKeyRows(aBurst->mAlphaKeys, kOpaque);
  const ParticleSettingsRow kBurstParticles[] = {
      {.mFrame = 0, .mSizeX = 28, .mVelocity = 4, .mNumber = 15, .mLife = 8, .mVisibility = 0.76f}};
  AddParticleSettingsRows(aBurst, kBurstParticles);
  const ParticleVarianceRow kBurstVariance[] = {{.mFrame = 0, .mLife = 14, .mVelocity = 6}};
  AddParticleVarianceRows(aBurst, kBurstVariance);
  AddSparkleGrowth(aBurst);
  anEmitter->AddParticleType(aBurst);

  PIL::ParticleType* aStar = NewGlowType(IMAGE_PARTICLE_BIG_STAR, "IMAGE_PARTICLE_BIG_STAR");
  aStar->mFollowFactor = 1;
  AddAlphaKeyRows(aStar->mAlphaKeys, kOpaque);
  const ColorKeyRow kStarColors[] = {{0, Color(255, 0, 0)},
                                     {0.4f, Color(255, 246, 1)},
                                     {0.675f, Color(242, 255, 0)},
                                     {0.8f, Color::White},
                                     {1, Color::White}};
  AddColorKeyRows(aStar->mColorKeys, kStarColors);
  const ParticleSettingsRow kStarParticles[] = {
      {.mFrame = 0, .mSizeX = 16, .mNumber = 6, .mLife = 8, .mVisibility = 0.41f}};
  AddParticleSettingsRows(aStar, kStarParticles);
  const ParticleVarianceRow kStarVariance[] = {{.mFrame = 0, .mLife = 14}};
  AddParticleVarianceRows(aStar, kStarVariance);
  AddSparkleGrowth(aStar);
  anEmitter->AddParticleType(aStar);
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

// Where the trail ends: above the frog's centre, or the screen's middle without a frog.
FaynVector2 TrailEnd() {
  // App, board and gun are tested in turn, since each is reached through the one before. The
  // fallback keeps the same lift: 250 is 50 above the middle of a 600 high layout, just as the
  // trail ends 50 above the frog's centre.
  const Board* aBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
  const Gun* aGun = aBoard != nullptr ? aBoard->GetGun() : nullptr;
  if (aGun == nullptr) return FaynVector2(400, 250);
  return FaynVector2(float(aGun->GetCenterX()), float(aGun->GetCenterY() - 50));
}

// Stars that fly from the burst to the frog along a bend away from the nearer screen edges.
PIL::System* BuildBurstTrail(float theX, float theY) {
  PIL::System* aSystem = NewBallSystem(150, 50, 200);
  PIL::Emitter* anEmitter = NewScreenEmitter();
  const float aWidth = gApp != nullptr ? float(gApp->ScreenScaleNum(gApp->mWidth)) : 800.0f;
  const float aHeight = gApp != nullptr ? float(gApp->ScreenScaleNum(gApp->mHeight)) : 600.0f;
  // The signs point towards the half of the screen with more room. In an 800 by 600 layout a burst
  // at 100, 100 gets the control point 250, 350, and one at 700, 500 gets 550, 250. A burst
  // exactly on the middle counts as right or lower and bends back by -1.
  const float sx = theX < aWidth / 2 ? 1.0f : -1.0f;
  const float sy = theY < aHeight / 2 ? 1.0f : -1.0f;
  const FaynVector2 aStartControl(theX + 150 * sx, theY + 250 * sy);
  // The second control point is fixed, so the last stretch is drawn towards the same spot wherever
  // the burst or the frog is.
  const FaynVector2 anEndControl(649, 169);
  anEmitter->mWaypoints->AddPoint(0, FaynVector2(theX, theY), false, &aStartControl);
  // TrailEnd is asked once, while the system is being built. A frog that moves afterwards is not
  // followed; the stars fly to where it was when the burst began. The end is reached at frame 45,
  // which other tables below are timed to.
  anEmitter->mWaypoints->AddPoint(45, TrailEnd(), false, &anEndControl);
  // Comes after both points are added, so that the path is set up with its start and its end.
  anEmitter->mWaypoints->Init(false);
  // The life scale stays at 1 up to the key at frame 36 and is 0 at frame 51, so the supply of
  // stars dries up soon after the path's end at frame 45. The remaining frames let those in flight
  // fade out by frame 96.
  const EmitterScaleRow kScale[] = {{.mFrame = 0,
                                     .mLife = 1,
                                     .mNumber = 1,
                                     .mSizeX = 0.59f,
                                     .mVelocity = 1,
                                     .mWeight = 3,
                                     .mSpin = 0.54f,
                                     .mZoom = 3.63f},
                                    {.mFrame = 36},
                                    {.mFrame = 51, .mLife = 0}};
  AddEmitterScaleRows(anEmitter, kScale);
  const EmitterSettingsRow kSettings[] = {
      {.mFrame = 0, .mVisibility = 1}, {.mFrame = 37}, {.mFrame = 96, .mVisibility = 0}};
  AddEmitterSettingsRows(anEmitter, kSettings);

  PIL::ParticleType* aStar = NewGlowType(IMAGE_PARTICLE_BIG_STAR, "IMAGE_PARTICLE_BIG_STAR");
  const ColorKeyRow kColors[] = {{0, Color(0, 255, 4)},
                                 {0.25f, Color(242, 255, 0)},
                                 {0.45f, Color(255, 0, 0)},
                                 {0.65f, Color(38, 0, 255)},
                                 {1, Color(113, 38, 255)}};
  AddColorKeyRows(aStar->mColorKeys, kColors);
  aStar->mColorKeys->SetColorMode(PIL::ColorKeyManager::kRandomBlend);
  // The alpha is fixed at that of white, fully opaque, so a star does not fade by itself. It
  // vanishes by shrinking, as its size key ends at 0.
  aStar->mAlphaKeys->SetFixedColor(Color::White);
  // The speed is 3 at first and 72 at frame 39, so stars hug the path early on and spray out as
  // the trail nears the frog. The spin variance of 210 degrees dwarfs the base of 3, so stars may
  // turn either way.
  const ParticleSettingsRow kStarParticles[] = {{.mFrame = 0,
                                                 .mSizeX = 10,
                                                 .mVelocity = 3,
                                                 .mWeight = -8,
                                                 .mSpin = Degrees(3),
                                                 .mNumber = 250,
                                                 .mLife = 29},
                                                {.mFrame = 34},
                                                {.mFrame = 39, .mVelocity = 72}};
  AddParticleSettingsRows(aStar, kStarParticles);
  const ParticleVarianceRow kStarVariance[] = {
      {.mFrame = 0, .mNumber = 28, .mSizeX = 7, .mVelocity = 24, .mSpin = Degrees(210), .mMotionRand = 44}};
  AddParticleVarianceRows(aStar, kStarVariance);
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mFresh = true, .mSize = 1.6f},
                                   {.mFraction = 0.43f, .mFresh = true, .mSize = 1.4f},
                                   {.mFraction = 0.63f, .mFresh = true, .mSize = 1.2f},
                                   {.mFraction = 0.8f, .mFresh = true, .mSize = 0.7f},
                                   {.mFraction = 1, .mFresh = true, .mSize = 0}};
  AddLifeFractionRows(aStar, kLife);
  anEmitter->AddParticleType(aStar);

  // The glow at the trail's head.
  PIL::ParticleType* aHead = NewGlowType(IMAGE_PARTICLE_ROUND, "IMAGE_PARTICLE_ROUND");
  // One particle is enough, as it marks the moving head and is not part of the spray. Colour and
  // alpha are fixed, with 211 of 255 leaving it slightly see-through.
  aHead->mSingleParticle = true;
  aHead->mColorKeys->SetFixedColor(Color(21, 0, 211));
  aHead->mAlphaKeys->SetFixedColor(Color(255, 255, 255, 211));
  // The size grows from 100 to 266 at frame 45, the frame at which the path ends, so the glow
  // swells as it arrives. If the waypoint's frame is moved, this key should move with it.
  const ParticleSettingsRow kHeadParticles[] = {{.mFrame = 0, .mSizeX = 100, .mNumber = 100, .mLife = 100},
                                                {.mFrame = 24},
                                                {.mFrame = 45, .mSizeX = 266}};
  AddParticleSettingsRows(aHead, kHeadParticles);
  anEmitter->AddParticleType(aHead);
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

}  // namespace

// Takes the ring and star colours from the table. The third, mBeam, is read by
// MultiplierBallEffect, which draws its beam without a particle system.
SpawnEffect::SpawnEffect(int theBallColor) {
  const SpawnColors& aColors = SpawnColorsOf(theBallColor);
  mSystem1 = BuildSpawnRing(aColors.mRing);
  mSystem2 = BuildSpawnStars(aColors.mStars);
}

// Holds the sole release of both systems, since the builders return bare pointers and the effect
// just steps and draws them.
SpawnEffect::~SpawnEffect() {
  delete mSystem1;
  delete mSystem2;
}

// The slot numbers matter to MultiplierBallEffect: it delays the second system and ignores the
// fourth when it tests for the end, so the beams and the sparkle must stay in those slots. The
// place passed in shapes the trail's path alone; the other four receive theirs through SetPos on
// update.
TriggeredEffect::TriggeredEffect(float theX, float theY) {
  mSystem1 = BuildBurstRings();
  mSystem2 = BuildBurstBeams();
  mSystem3 = BuildBurstClouds();
  mSystem4 = BuildBurstSparkle();
  mSystem5 = BuildBurstTrail(theX, theY);
}

// Also ends the sparkle, which would otherwise go on without limit. Deleting is valid at any stage
// of the burst, because the systems need not be done first.
TriggeredEffect::~TriggeredEffect() {
  delete mSystem1;
  delete mSystem2;
  delete mSystem3;
  delete mSystem4;
  delete mSystem5;
}

}  // namespace Fayn
