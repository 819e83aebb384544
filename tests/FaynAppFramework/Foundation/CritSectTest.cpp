/*
 * Shows that one thread can enter a CritSect repeatedly and that another gets in only after every
 * guard is gone.
 */
#include "FaynAppFramework/Foundation/CritSect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

TEST(CritSect, NestedGuardsInOneThreadHoldOthersOutUntilBothAreGone) {
  Fayn::CritSect aCrit;
  std::atomic<bool> anEntered{false};
  std::optional<Fayn::AutoCrit> anOuter(std::in_place, aCrit);
  std::optional<Fayn::AutoCrit> anInner(std::in_place, aCrit);  // the holder enters again at once

  std::thread anOther([&] {
    Fayn::AutoCrit aGuard(aCrit);
    anEntered = true;
  });
  // Gives the other thread time to enter wrongly; the lasting proof is the check after join.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(anEntered);
  anInner.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(anEntered);
  anOuter.reset();
  anOther.join();
  EXPECT_TRUE(anEntered);
}
