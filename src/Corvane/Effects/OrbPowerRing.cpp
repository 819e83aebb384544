/*
 * Animates a trail of glows around a centre that the caller supplies only when drawing.
 * OrbPowerRing moves one point by angle and radius, drops an OrbParticle there on each update
 * until the radius has shrunk to nothing, and ages the whole trail in the same pass. The ring is
 * done once it has stopped expanding and no particle is left; after that, updating and drawing do
 * nothing. Saving and loading run through the same SyncState code, so the order of the synced
 * fields is the save format.
 */
#include "Corvane/Effects/OrbPowerRing.h"

#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>

namespace Fayn {

namespace {

// The ring grows for this many updates.
constexpr int32_t kExpandUpdates = 50;
// Bytes of one saved particle: eleven floats.
constexpr uint64_t kParticleBytes = 44;
constexpr int32_t kMaxParticles = 100000;

float Floor0(float theValue) { return theValue < 0 ? 0 : theValue; }

// The test is written !(> 0) so that NaN gives 0 too, and the clamp comes before the cast because
// converting a float beyond the int range is undefined. So -3 gives 0, 99.9 gives 99 and 300 gives
// 255.
int ColorPart(float theValue) {
  if (!(theValue > 0)) return 0;
  return theValue >= 255 ? 255 : static_cast<int>(theValue);
}

void Check(bool isValid) {
  if (!isValid) throw DataReaderException();
}

}  // namespace

// 255 / theAlphaFade is the particle's life in updates. A fade of 5 gives 51 updates, so red loses
// 5 per update and green 54 / 51, about 1.06, leaving green near 201 at the end.
OrbParticle::OrbParticle(float theAngle, float theRadius, float theAlphaFade, float theScaleFade)
    : mAngle(theAngle),
      mRadius(theRadius),
      mAlphaFade(theAlphaFade),
      mScaleFade(theScaleFade),
      // Red reaches 0 with the alpha, green has lost 54 by then: the glow ends blue.
      mRedFade(255 / (255 / theAlphaFade)),
      mGreenFade(54 / (255 / theAlphaFade)) {}

// The scale may reach 0 first; the particle then stays in the trail, because IsDone looks at the
// alpha alone.
void OrbParticle::Update() {
  mAlpha = Floor0(mAlpha - mAlphaFade);
  mScale = Floor0(mScale - mScaleFade);
  mRed = Floor0(mRed - mRedFade);
  mGreen = Floor0(mGreen - mGreenFade);
  mRotation += 0.1f;
}

void OrbParticle::Draw(Graphics* g, float x, float y) const {
  Image* anImage = IMAGE_PART_FAT;
  if (g == nullptr || anImage == nullptr) return;
  g->SetColorizeImages(true);
  g->SetColor(Color(ColorPart(mRed), ColorPart(mGreen), 255, ColorPart(mAlpha)));
  Transform aTransform;
  aTransform.RotateRad(mRotation);
  aTransform.Scale(mScale, mScale);
  // The minus on the sine makes a growing angle turn anticlockwise where y runs downwards.
  g->DrawImageTransform(anImage, aTransform, x + mRadius * std::cos(mAngle), y - mRadius * std::sin(mAngle));
  g->SetColorizeImages(false);
}

void OrbParticle::SyncState(DataSync& theSync) {
  for (float* aField : {&mAlpha, &mAngle, &mRadius, &mRotation, &mScale, &mAlphaFade, &mScaleFade, &mRedFade,
                        &mGreenFade, &mRed, &mGreen}) {
    theSync.SyncFloat(*aField);
    // A NaN alpha would pass through Floor0 unchanged and never satisfy IsDone, so the ring could
    // not end.
    if (theSync.GetReader() != nullptr) Check(std::isfinite(*aField));
  }
}

OrbPowerRing::OrbPowerRing() = default;

OrbPowerRing::OrbPowerRing(float theAngle, float theMaxRadius, float theParticleFade, float theParticleShrink,
                           float theAngleStep)
    : mAngle(theAngle),
      mMaxRadius(theMaxRadius),
      mParticleFade(theParticleFade),
      mParticleShrink(theParticleShrink),
      mAngleStep(theAngleStep) {}

OrbPowerRing::~OrbPowerRing() = default;

// With a maximum radius of 60 the ring grows by 2 per update, reaches 60 at update 30 and holds it
// to update 50. From update 51 it loses 4 per update and is at 0 on update 65.
void OrbPowerRing::Update() {
  if (mDone) return;
  mAngle += mAngleStep;
  if (mUpdateCount < INT32_MAX) ++mUpdateCount;
  if (mUpdateCount > kExpandUpdates) mExpanding = false;
  if (mExpanding) {
    // Not clamped: the last step may end slightly above the maximum.
    if (mRadius < mMaxRadius) mRadius += mMaxRadius / 30;
  } else if (mRadius > 0) {
    mRadius = Floor0(mRadius - mMaxRadius / 15);
  }
  // Added before the ageing loop, so a new particle is first drawn already one fade step down.
  if (mExpanding || mRadius > 0)
    mParticles.push_back(std::make_unique<OrbParticle>(mAngle, mRadius, mParticleFade, mParticleShrink));
  bool isAnyAlive = false;
  for (auto it = mParticles.begin(); it != mParticles.end();) {
    (*it)->Update();
    if ((*it)->IsDone()) {
      it = mParticles.erase(it);
    } else {
      isAnyAlive = true;
      ++it;
    }
  }
  if (!mExpanding && !isAnyAlive) mDone = true;
}

void OrbPowerRing::Draw(Graphics* g, float x, float y) const {
  if (mDone) return;
  for (const std::unique_ptr<OrbParticle>& aParticle : mParticles) aParticle->Draw(g, x, y);
}

void OrbPowerRing::SyncState(DataSync& theSync) {
  const bool isLoading = theSync.GetReader() != nullptr;
  for (float* aField : {&mAngle, &mRadius, &mMaxRadius, &mParticleFade, &mParticleShrink, &mAngleStep}) {
    theSync.SyncFloat(*aField);
    if (isLoading) Check(std::isfinite(*aField));
  }
  theSync.SyncBool(mExpanding);
  theSync.SyncBool(mDone);
  theSync.SyncLong(mUpdateCount);
  if (isLoading) Check(mUpdateCount >= 0);
  int32_t aCount = static_cast<int32_t>(mParticles.size());
  theSync.SyncLong(aCount);
  if (isLoading) {
    mParticles.clear();
    // Checked before the reserve, so a corrupt count cannot ask for more particles than the
    // remaining bytes could hold.
    Check(aCount >= 0 && aCount <= kMaxParticles &&
          uint64_t(aCount) * kParticleBytes <= theSync.GetReader()->GetBytesLeft());
    mParticles.reserve(size_t(aCount));
    for (int32_t i = 0; i < aCount; ++i) mParticles.push_back(std::make_unique<OrbParticle>());
  }
  for (std::unique_ptr<OrbParticle>& aParticle : mParticles) aParticle->SyncState(theSync);
}

}  // namespace Fayn
