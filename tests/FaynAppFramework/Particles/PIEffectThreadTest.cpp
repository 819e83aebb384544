// Every effect is in the application's set of live effects from construction to destruction, and effects
// are made, duplicated and dropped on the loading and mode threads while the main thread may walk that set.
// Also run under ThreadSanitizer.
#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "Support/PIEffectBuilder.h"
#include "Support/ShellTestApp.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Fayn::PIEffect;

class PIEffectThreadTest : public ShellTest {
 protected:
  bool IsLive(PIEffect* theEffect) {
    Fayn::AutoCrit aLock(mApp->mCritSect);
    return mApp->mPIEffectSet.count(theEffect) == 1;
  }
  size_t LiveCount() {
    Fayn::AutoCrit aLock(mApp->mCritSect);
    return mApp->mPIEffectSet.size();
  }
};

TEST_F(PIEffectThreadTest, BothConstructorsRegisterAndTheDestructorUnregisters) {
  MakeApp();
  auto anEffect = std::make_unique<PIEffect>();
  EXPECT_TRUE(IsLive(anEffect.get()));
  std::unique_ptr<PIEffect> aDup(anEffect->Duplicate());
  EXPECT_TRUE(IsLive(aDup.get()));
  EXPECT_EQ(LiveCount(), 2u);
  PIEffect* aGone = anEffect.get();
  anEffect.reset();
  EXPECT_FALSE(IsLive(aGone));
  aDup.reset();
  EXPECT_EQ(LiveCount(), 0u);
}

TEST_F(PIEffectThreadTest, EffectsComeAndGoOnTwoThreadsWhileTheMainThreadWalksTheSet) {
  MakeApp();
  auto aSource = std::make_unique<PIEffect>();
  TestSupport::PIEffectBuilder aBuilder(*aSource);
  const int anEmitter = aBuilder.AddEmitter("Spark");
  aBuilder.AddEmitterInstance(aBuilder.AddLayer("Main"), "Front", anEmitter);
  aBuilder.Finish();

  constexpr int kRounds = 300;
  std::atomic<int> aRunning{2};
  auto aWorker = [&] {
    for (int i = 0; i < kRounds; ++i) {
      auto aFresh = std::make_unique<PIEffect>();
      std::unique_ptr<PIEffect> aDup(aSource->Duplicate());
      std::unique_ptr<PIEffect> aDupOfDup(aDup->Duplicate());
      aDup.reset();
      EXPECT_NE(aDupOfDup->GetLayer("main"), nullptr);
    }
    --aRunning;
  };
  std::vector<std::thread> aThreads;
  for (int i = 0; i < 2; ++i) aThreads.emplace_back(aWorker);

  int aWalks = 0;
  while (aRunning > 0 || aWalks < 10) {
    Fayn::AutoCrit aLock(mApp->mCritSect);
    bool hasSource = false;
    for (PIEffect* anEffect : mApp->mPIEffectSet) hasSource = hasSource || anEffect == aSource.get();
    EXPECT_TRUE(hasSource);
    // The source and at most three effects of each worker.
    EXPECT_LE(mApp->mPIEffectSet.size(), 7u);
    ++aWalks;
  }
  for (std::thread& aThread : aThreads) aThread.join();

  EXPECT_EQ(aSource->mDef->mRefCount, 1);
  EXPECT_EQ(LiveCount(), 1u);
  aSource.reset();
  EXPECT_EQ(LiveCount(), 0u);
}

}  // namespace
