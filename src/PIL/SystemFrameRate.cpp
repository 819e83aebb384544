// The frame-rate measurement of a particle system and the two callbacks that thin its particles out when
// drawing slows down.
#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PIL/Emitter.h"
#include "PIL/Particle.h"
#include "PIL/System.h"

#include <cstdint>
#include <vector>

namespace PIL {

namespace {

// A demo replays what its recording spawned only when nothing depends on the real clock meanwhile.
bool InDemo() {
  const Fayn::FaynAppBase* anApp = Fayn::gFaynAppBase;
  return anApp != nullptr && (anApp->mRecordingDemoBuffer || anApp->mPlayingDemoBuffer);
}

// The particles to thin for one emitter: twice the distance below the upper threshold, by the emitter's
// share of all particles, and more again below the lower threshold.
int ThinningCount(const System& theSystem, const Emitter& theEmitter, int theTotal, int theFPS,
                  float* theRate) {
  const float aShare = float(theEmitter.NumParticles()) / float(theTotal);
  *theRate = 10.0f;
  int aCount = BorlLib::TruncToInt(float((int64_t(theSystem.mHighFPS) - theFPS) * 2) * aShare);
  if (theFPS < theSystem.mLowFPS) {
    const float f = float(int64_t(theSystem.mLowFPS) - theFPS) / float(theSystem.mLowFPS);
    aCount += BorlLib::TruncToInt(float(aCount) * f);
    *theRate = *theRate + *theRate * f;
  }
  return aCount;
}

// For each emitter, hands its count of the oldest particles to theMark with the fade rate.
template <class Mark>
void ThinOldest(System& theSystem, int theTotal, int theFPS, Mark theMark) {
  while (Emitter* anEmitter = theSystem.GetNextEmitter(nullptr)) {
    float aRate = 0;
    const int aCount = ThinningCount(theSystem, *anEmitter, theTotal, theFPS, &aRate);
    std::vector<Particle*> aOldest;
    theSystem.GetOldestParticles(aCount, aOldest);
    for (Particle* aParticle : aOldest)
      if (aParticle != nullptr) theMark(aParticle, aRate);
  }
}

}  // namespace

void System::MeasureFrameRate() {
  if (mFPSInterval <= 0 || mFPSTimer.GetDuration() < mFPSInterval) return;
  mFPSTimer.Stop();
  const double aDuration = mFPSTimer.GetDuration();
  if (mFPSCallback != nullptr && !InDemo()) {
    const int aFPS =
        int(0.5 + double(int64_t(mDrawsSinceMeasure) * mFPSInterval) / aDuration) * (1000 / mFPSInterval);
    mFPSCallback(this, aFPS);
  }
  mDrawsSinceMeasure = 0;
  mFPSTimer.Start();
}

void System::FadeParticlesFPSCallback(System* theSystem, int theFPS) {
  System& s = *theSystem;
  if (theFPS > s.mHighFPS) {
    if (s.mParticleCap > 0) ++s.mParticleCap;
    return;
  }
  const int aTotal = s.GetTotalParticles();
  // Nothing to thin, and no share to take of nothing.
  if (aTotal == 0) return;
  if (s.mParticleCap == -1) s.mParticleCap = aTotal;
  if (theFPS < (int64_t(s.mLowFPS) + s.mHighFPS) / 2) s.mParticleCap -= theFPS < s.mLowFPS ? 2 : 1;
  ThinOldest(s, aTotal, theFPS, [](Particle* p, float theRate) { p->mFadeRate = theRate; });
}

void System::KillParticlesFPSCallback(System* theSystem, int theFPS) {
  System& s = *theSystem;
  if (theFPS > s.mHighFPS) return;
  const int aTotal = s.GetTotalParticles();
  if (aTotal == 0) return;
  ThinOldest(s, aTotal, theFPS, [](Particle* p, float) { p->mKilled = true; });
}

}  // namespace PIL
