// The gameplay particle effects draw exactly what they drew when the digests below were taken: six bomb
// explosions, a multiplier ball's glow and its burst, and a dancer's coconut trail falling, each updated
// and drawn from one seed, with every recorded device call, argument, matrix and image folded into one
// digest per effect. Work on the particle library's storage or speed must leave every byte alone; a change
// meant to alter what the effects draw takes new digests (the failure prints them).
#include "ParticleEffectsFixture.h"

#include "Corvane/Effects/HulaDancer.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/Effects/MultiplierBallSystems.h"
#include "Corvane/Effects/ProxBombManager.h"

#include "FaynAppFramework/Foundation/MTRand.h"
#include "PIL/System.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace {

class ParticleDrawDigestTest : public ParticleEffectsTest {
 public:
  // Image draws over the last Digest.
  int mDraws = 0;

  // theUpdates rounds of theStep from seed 11, everything the device recorded folded in (FNV-1a).
  uint64_t Digest(int theUpdates, const std::function<void(Fayn::Graphics*)>& theStep) {
    mDraws = 0;
    Fayn::SRand(11);
    Support::RecordingRenderDevice& d = m3D->mDevice;
    d.ClearRecording();
    std::map<Fayn::Image*, uint64_t> anImageNumbers;
    uint64_t h = 14695981039346656037ull;
    const auto Fold = [&h](const void* theBytes, size_t theCount) {
      for (size_t i = 0; i < theCount; ++i)
        h = (h ^ static_cast<const unsigned char*>(theBytes)[i]) * 1099511628211ull;
    };
    for (int u = 0; u < theUpdates; ++u) {
      theStep(mGraphics.get());
      for (const Support::CallRecorder::Call& aCall : d.mCalls) {
        Fold(aCall.mName.data(), aCall.mName.size());
        Fold(aCall.mArgs.data(), aCall.mArgs.size() * sizeof(double));
      }
      for (const Fayn::FaynMatrix3& aMatrix : d.mBltMatrices) Fold(aMatrix.m, sizeof(aMatrix.m));
      // Images by the order they first appear: their addresses change from run to run.
      for (Fayn::Image* anImage : d.mBltImages) {
        const uint64_t aNumber = anImageNumbers.emplace(anImage, anImageNumbers.size()).first->second;
        Fold(&aNumber, sizeof(aNumber));
      }
      mDraws += int(d.mBltImages.size());
      d.ClearRecording();
    }
    return h;
  }

 protected:
  void LoadArt() override { InstallImage(Fayn::IMAGE_BOSS_STONEHEAD_HULA_GIRL_ID, 1, 6); }
};

TEST_F(ParticleDrawDigestTest, EveryEffectDrawsWhatItDrewBefore) {
  struct Case {
    const char* mName;
    int mUpdates;
    std::function<uint64_t(ParticleDrawDigestTest&, int)> mRun;
    uint64_t mDigest;
  };
  const Case kCases[] = {
      {"six bombs", 200,
       [](ParticleDrawDigestTest& t, int n) {
         Fayn::ProxBombManager aBombs;
         for (int i = 0; i < 6; ++i) aBombs.AddBomb(float(120 + 110 * i), float(200 + 30 * i));
         return t.Digest(n, [&](Fayn::Graphics* g) {
           aBombs.Update();
           aBombs.Draw(g);
         });
       },
       0x2d3821acb89fe41cull},
      {"multiplier burst", 200,
       [](ParticleDrawDigestTest& t, int n) {
         Fayn::MultiplierBallEffect aBurst(nullptr, false);
         aBurst.mX = 400;
         aBurst.mY = 300;
         return t.Digest(n, [&](Fayn::Graphics* g) {
           aBurst.Update();
           aBurst.Draw(g);
         });
       },
       0xb00566f9e70faec9ull},
      {"multiplier glow", 200,
       [](ParticleDrawDigestTest& t, int n) {
         Fayn::SpawnEffect aGlow(2);
         return t.Digest(n, [&](Fayn::Graphics* g) {
           for (PIL::System* s : {aGlow.mSystem1, aGlow.mSystem2}) {
             s->SetPos(300, 250);
             s->Update();
             s->Draw(g, false, 0, 0);
           }
         });
       },
       0xf870948f48c20432ull},
      {"coconut trail", 160,
       [](ParticleDrawDigestTest& t, int n) {
         Fayn::HulaDancer aDancer;
         aDancer.Setup(true, 300, 3);
         int u = 0;
         return t.Digest(n, [&](Fayn::Graphics* g) {
           // She walks, then drops her coconut half way.
           if (++u == 80) aDancer.Fire();
           aDancer.Update(3);
           aDancer.Draw(g);
         });
       },
       // Taken when the trail's ring came to lie about the coconut rather than the screen's corner.
       0x815fc31106d91342ull},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    EXPECT_EQ(c.mRun(*this, c.mUpdates), c.mDigest) << std::hex << "0x" << c.mRun(*this, c.mUpdates);
    // A digest of next to nothing would hold whatever the library did.
    EXPECT_GT(mDraws, 10 * c.mUpdates);
  }
}

}  // namespace
