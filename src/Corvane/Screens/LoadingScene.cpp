/*
 * Sets the loading scene's starting values and advances them step by step for the drawing code to
 * read. InitScene goes first, since it sets the divisor that UpdateSway divides by. From then on
 * mLoadingDone and mSkyClear steer the scene: while the sky clear value is 0 lightning can strike,
 * and once loading is done and it has risen the volcano wakes, the clouds gather speed and the
 * rocking slows. UpdateSceneAfterStages raises the sway divisor that UpdateSway uses, and calls
 * UpdateVolcano itself.
 */
#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/LoadingScreen.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

// The raft's largest tilt to either side, in radians: about 5 degrees.
float gLoadingSwayLimit = 0.08726f;

namespace {

// Where an effect of the scene stands, in 1200-art units; the small art draws it at half size.
void PlaceEffect(PIEffect* theEffect, int x, int y) {
  if (theEffect == nullptr) return;
  // Reset first, because the volcano's effects are placed again on every update and would
  // otherwise shrink and drift further each time.
  theEffect->mDrawTransform.LoadIdentity();
  if (!GameUsesHighResArt()) theEffect->mDrawTransform.Scale(0.5f, 0.5f);
  theEffect->mDrawTransform.Translate(float(gApp->DownScaleNum(x)), float(gApp->DownScaleNum(y)));
}

}  // namespace

void LoadingScreen::InitScene() {
  const float kWaveAmplitudes[3] = {20, 16, 12};
  const float kWavePhases[3] = {1, -1, 2};
  const float kWaveSpeeds[3] = {-0.035f, -0.025f, -0.015f};
  // These bases stay in 1200-art units and are scaled when drawn, whereas the calm waves' bases
  // below are stored already scaled.
  const float kWaveBases[3] = {860, 700, 620};
  for (int i = 0; i < 3; ++i) {
    mWaves[i].mAmplitude = kWaveAmplitudes[i];
    mWaves[i].mPhase = kWavePhases[i];
    mWaves[i].mPhaseSpeed = kWaveSpeeds[i];
    mWaves[i].mBaseY = kWaveBases[i];
  }
  const float kCalmAmplitudes[4] = {2, 8, 6, 5};
  const float kCalmPhases[4] = {1, -1, 2, -2};
  const float kCalmSpeeds[4] = {-0.0175f, -0.0125f, -0.0075f, -0.005f};
  for (int i = 0; i < 4; ++i) {
    LoadingWave& aWave = mCalmWaves[i];
    aWave.mAmplitude = kCalmAmplitudes[i];
    aWave.mPhase = kCalmPhases[i];
    aWave.mPhaseSpeed = kCalmSpeeds[i];
    aWave.mBaseY = float(gApp->DownScaleNum(ImgYOfs(IMAGE_LS_CALM_WAVE_1_ID + i)) +
                         (gApp->mHeight - gApp->DownScaleNum(452)));
    // UpdateSceneAfterStages caps the speed at 0.2, so the first wave's 0.5 and the second's 0.25
    // last only until the first update.
    aWave.mBobSpeed = 0.5f / float(i + 1);
    aWave.mBobOffset = 0;
    aWave.mBobLimit = gApp->DownScaleNum(20.0f) / float(i + 1);
    aWave.mBobForward = i == 0 || i == 2;
  }
  const int kCloudX[3] = {-400, 0, -320};
  const float kCloudY[3] = {-400, 0, 25};
  const int kDarkX[3] = {-30, -19, -70};
  const int kDarkY[3] = {450, 550, 650};
  for (int n = 0; n < 3; ++n) {
    mClouds[n].mX = float(gApp->DownScaleNum(kCloudX[n]));
    mClouds[n].mY = kCloudY[n];
    mClouds[n].mDarkXOffset = float(gApp->DownScaleNum(kDarkX[n]) - gApp->DownScaleNum(160));
    mClouds[n].mDarkY = float(gApp->DownScaleNum(kDarkY[n]));
  }
  mSwayDivisor = 1.0f;
  mSway = 0;
  mSwayFalling = true;
  mSwayStep = 0.004f;
  mVolcanoGlow = 0;
  mVolcanoGlowRising = true;
  mRaftProgress = 0;
  mFlashAlpha = 0;
  mSkyClear = 0;
}

void LoadingScreen::UpdateSway() {
  mSway -= mSwayStep / mSwayDivisor;
  if (mSwayFalling) {
    if (mSway <= -gLoadingSwayLimit) {
      mSway = -gLoadingSwayLimit;
      // The step is subtracted, so a negative one raises the sway at the speed it fell.
      mSwayStep = -mSwayStep;
      mSwayFalling = false;
    }
  } else if (mSway >= gLoadingSwayLimit) {
    // Each swing down runs at a new speed, and back up at the same.
    mSway = gLoadingSwayLimit;
    mSwayStep = BorlLib::FloatRange(0.0015f, 0.003f);
    // Narrowed only at the top of a swing: the sway may now exceed the new limit, but the falling
    // branch tests just the lower end, so the raft does not jump.
    if (mLoadingDone && BorlLib::_geq(mSkyClear, 1.0f, 0.01f)) gLoadingSwayLimit = 0.04313f;
    mSwayFalling = true;
  }
}

void LoadingScreen::UpdateSceneAfterStages() {
  // A larger divisor slows the rocking and flattens the raft's heave in DrawRaft; after 100
  // updates it is 2.8, turning a step of 0.004 into about 0.0014.
  if (mLoadingDone && mSkyClear < 0.99f) mSwayDivisor += 0.018f;

  for (LoadingWave& aWave : mWaves) aWave.mPhase += aWave.mPhaseSpeed;
  for (int i = 0; i < 4; ++i) {
    LoadingWave& aWave = mCalmWaves[i];
    aWave.mPhase += aWave.mPhaseSpeed;
    const float d = 0.0005f / float(i + 1);
    aWave.mBobSpeed += aWave.mBobForward ? d : -d;
    aWave.mBobSpeed = std::clamp(aWave.mBobSpeed, -0.2f, 0.2f);
    aWave.mBobOffset += aWave.mBobSpeed;
    if (aWave.mBobOffset >= aWave.mBobLimit) {
      // The offset is not clamped, so a wave overshoots a little: its outward speed is quartered
      // on each update past the limit, 0.2 to 0.05 at first, until the reversed acceleration
      // brings it back.
      if (aWave.mBobSpeed > 0) aWave.mBobSpeed /= 4;
      aWave.mBobForward = false;
    } else if (aWave.mBobOffset <= -aWave.mBobLimit) {
      if (aWave.mBobSpeed < 0) aWave.mBobSpeed /= 4;
      aWave.mBobForward = true;
    }
  }

  // Bolts strike only in the full storm; one under way ends on its own.
  for (int n = 0; n < 3; ++n) {
    LoadingCloud& aCloud = mClouds[n];
    if (aCloud.mBoltImage == nullptr && mSkyClear == 0 && BorlLib::SafeRand() % 200 == 0) {
      aCloud.mBoltImage = GetImageById(IMAGE_LS_LIGHT1_ID + BorlLib::SafeRand() % 3);
      aCloud.mBoltDuration = BorlLib::IntRange(10, 25);
      aCloud.mBoltLeft = aCloud.mBoltDuration;
      aCloud.mBoltScale = 0.75f - 0.15f * float(n);
    }
    // Clearing the image is what lets this cloud strike again; the duration stays, as
    // DrawLightning divides by it for the fade.
    if (aCloud.mBoltLeft > 0 && --aCloud.mBoltLeft <= 0) aCloud.mBoltImage = nullptr;
  }

  if (mLoadingDone && mSkyClear > 0) UpdateVolcano();
  if (mLoadingDone)
    for (LoadingCloud& aCloud : mClouds) aCloud.mDriftSpeed += 0.0004f;
  mFlagPhase += float(mFlagWind.GetOutVal());
}

// The glow climbs and falls between 0 and 255 in steps of 2, 128 updates each way.
void LoadingScreen::UpdateVolcano() {
  if (mVolcanoGlowRising) {
    mVolcanoGlow += 2;
    if (mVolcanoGlow >= 255) {
      mVolcanoGlow = 255;
      mVolcanoGlowRising = false;
    }
  } else {
    mVolcanoGlow -= 2;
    if (mVolcanoGlow <= 0) {
      mVolcanoGlow = 0;
      mVolcanoGlowRising = true;
    }
  }

  PlaceEffect(mTorchFlameLeft, 263, 424);
  PlaceEffect(mTorchFlameRight, 1359, 424);
  PlaceEffect(mVolcanoSmoke, 780, 130);
  for (VolcanoProjectile& aProjectile : mProjectiles) PlaceEffect(aProjectile.mEffect, 780, 150);
  for (PIEffect* anEffect : {mTorchFlameLeft, mTorchFlameRight, mVolcanoSmoke})
    if (anEffect != nullptr) anEffect->Update();

  // About one update in a hundred throws the first idle projectile; when all are in flight nothing
  // happens.
  if (Rand(100) == 0) {
    for (VolcanoProjectile& aProjectile : mProjectiles) {
      if (aProjectile.mActive || aProjectile.mEffect == nullptr) continue;
      aProjectile.mActive = true;
      aProjectile.mEffect->ResetAnim();
      // Each throw looks different.
      aProjectile.mEffect->mRandSeeds.clear();
      aProjectile.mEffect->mRandSeeds.push_back(Rand(1000));
      break;
    }
  }
  for (VolcanoProjectile& aProjectile : mProjectiles) {
    if (!aProjectile.mActive || aProjectile.mEffect == nullptr) continue;
    PIEffect* anEffect = aProjectile.mEffect;
    anEffect->Update();
    // Both tests are needed: an effect may have no particles before its first ones appear, and may
    // still have some on its last frame.
    if (anEffect->mCurNumParticles == 0 &&
        BorlLib::_geq(anEffect->mFrameNum, float(anEffect->mLastFrameNum), 1e-6f))
      aProjectile.mActive = false;
  }
}

}  // namespace Fayn
