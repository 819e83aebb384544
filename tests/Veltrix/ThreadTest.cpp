/*
 * Checks that _beginthread runs eight workers on one shared atomic counter, and returns -1 when
 * given no function.
 */
#include "Veltrix/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
void Count(void* theCounter) { static_cast<std::atomic<int>*>(theCounter)->fetch_add(1); }
}  // namespace

TEST(VeltrixThread, StartsDetachedWorkers) {
  // Lives on this stack, so the wait below must outlast every worker's increment.
  std::atomic<int> aCounter{0};
  for (int i = 0; i < 8; ++i) EXPECT_NE(_beginthread(&Count, 0, &aCounter), static_cast<uintptr_t>(-1));
  while (aCounter.load() < 8) std::this_thread::yield();
  EXPECT_EQ(_beginthread(nullptr, 0, nullptr), static_cast<uintptr_t>(-1));
}
