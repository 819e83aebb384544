// The data-cache client on two threads at once: each thread's requests go through a block named after it,
// so two stores can be open together, and the table of open blocks stays whole.
#include "FaynAppFramework/Diagnostics/FaynCache.h"
#include "Support/FakeCacheProcess.h"
#include "Threads/Thread.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstring>
#include <set>
#include <string>
#include <thread>

namespace {

using TestSupport::FakeCacheProcess;

TEST(FaynCacheThreadTest, EachThreadGetsARequestBlockOfItsOwn) {
  FakeCacheProcess aProcess;
  Fayn::FaynCache aClient(aProcess);
  constexpr int kRounds = 20;
  std::barrier aMeet(2);
  int32_t anIds[2] = {};
  auto aStorer = [&](int theIndex) {
    anIds[theIndex] = int32_t(GetCurrentThreadId());
    const std::string aName = "file" + std::to_string(theIndex);
    for (int i = 0; i < kRounds; ++i) {
      void* anArea = aClient.AllocSetData(aName, "Buffer", 4);
      if (anArea == nullptr) {
        ADD_FAILURE() << "no store area";
        aMeet.arrive_and_drop();
        return;
      }
      std::memcpy(anArea, &i, 4);
      // Both threads hold a store area here.
      aMeet.arrive_and_wait();
      EXPECT_TRUE(aClient.SetData(anArea));
      aClient.FreeSetData(anArea);
      aMeet.arrive_and_wait();
      EXPECT_TRUE(aClient.CheckData(aName, "Buffer"));
    }
  };
  std::thread aFirst(aStorer, 0), aSecond(aStorer, 1);
  aFirst.join();
  aSecond.join();

  ASSERT_NE(anIds[0], anIds[1]);
  std::set<std::string> aBlocks;
  auto aLock = aProcess.Lock();
  ASSERT_EQ(aProcess.mRequests.size(), size_t(4 * kRounds));
  for (const FakeCacheProcess::Request& r : aProcess.mRequests) {
    const int anIndex = r.mName == "file0" ? 0 : 1;
    EXPECT_EQ(r.mThread, LPARAM(anIds[anIndex]));
    EXPECT_EQ(r.mBlockName, "FaynCacheReq#" + std::to_string(anIds[anIndex]));
    aBlocks.insert(r.mBlockName);
  }
  EXPECT_EQ(aBlocks.size(), 2u);
  int aLast = -1;
  std::memcpy(&aLast, aProcess.mObjects.at({"file1", "Buffer"}).data(), 4);
  EXPECT_EQ(aLast, kRounds - 1);
}

}  // namespace
