// The start-up hand-over as the application runs it: the screen in the widget tree, stepped and drawn by
// the main thread, while a real second thread polls CanLoad with a sleep between questions before it
// "loads"; then LoadingComplete, the player's click, the menu at full black and Done. Run under
// ThreadSanitizer too.
#include "LoadingScreenFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST_F(LoadingScreenTest, ThreadPollsCanLoadThroughToDone) {
  Fayn::LoadingScreen& aScreen = MakeScreen();
  Fayn::WidgetManager* aManager = mGame->mWidgetManager;
  aManager->AddWidget(&aScreen);
  aManager->SetFocus(&aScreen);

  std::atomic<bool> isLoaded{false};
  std::atomic<bool> isStopping{false};
  std::atomic<int> aPolls{0};
  std::thread aLoader([&] {
    // The loading thread's wait: ask, sleep, ask again.
    while (!isStopping.load()) {
      aPolls.fetch_add(1);
      if (aScreen.CanLoad()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    isLoaded.store(!isStopping.load());
  });

  // The main loop: one update per 10 ms of the fake clock, a frame drawn after each.
  int aUpdates = 0;
  auto MainStep = [&] {
    ++mGame->mUpdateCount;
    aManager->UpdateFrame();
    DrawFrame();
    ++aUpdates;
  };
  while (!isLoaded.load() && aUpdates < 100000) {
    MainStep();
    // Give the loader time to see each stage.
    if (aUpdates % 10 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  isStopping.store(true);
  aLoader.join();
  ASSERT_TRUE(isLoaded.load());
  EXPECT_GE(aUpdates, 150 + 95) << "the loader was held through the logos and flashes";
  EXPECT_GT(aPolls.load(), 1);

  mGame->mLoaded = true;
  aScreen.LoadingComplete();
  MainStep();
  aManager->MouseDown(400, 300, 1);
  aManager->MouseUp(400, 300, 1);
  EXPECT_TRUE(aScreen.mContinueClicked);
  // As the application asks: after the screen's update.
  int aMenus = 0;
  do {
    MainStep();
    if (aScreen.CanShowMenu()) ++aMenus;
  } while (!aScreen.Done() && aUpdates < 100000);
  EXPECT_EQ(aMenus, 1);
  EXPECT_TRUE(aScreen.Done());
  aManager->RemoveWidget(&aScreen);
}

}  // namespace
