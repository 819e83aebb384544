#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <thread>
#include <vector>

#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "Threads/Thread.h"

using BorlLib::IntRange;
using BorlLib::SafeRand;

TEST(SafeRandTest, IntRangeCoversBothEnds) {
  EXPECT_EQ(IntRange(3, 3), 3);
  struct Case {
    int low, high;
  };
  for (Case c : {Case{-5, -1}, Case{0, 1}, Case{-2, 2}, Case{4, 1}}) {
    std::set<int> seen;
    for (int i = 0; i < 400; i++) {
      int v = IntRange(c.low, c.high);
      ASSERT_GE(v, std::min(c.low, c.high));
      ASSERT_LE(v, std::max(c.low, c.high));
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), std::abs(c.high - c.low) + 1) << c.low << ".." << c.high;
  }
  // The span of the full range needs 64 bits; the sanitizer build fails on an overflow here.
  int wide = IntRange(INT_MIN, INT_MAX);
  (void)wide;
}

// Draws a few numbers on the loading thread.
class DrawingApp : public Fayn::FaynAppBase {
 public:
  std::vector<int> mLoadingDraws;
  ~DrawingApp() override { WaitForLoadingThread(); }
  void LoadingThreadProc() override {
    for (int i = 0; i < 3; i++) mLoadingDraws.push_back(SafeRand());
  }
};

TEST(SafeRandTest, TheMainThreadKeepsTheSharedSequenceWhileLoading) {
  // Without an application object the shared generator serves.
  ASSERT_EQ(Fayn::gFaynAppBase, nullptr);
  Fayn::SRand(4242);
  EXPECT_EQ(SafeRand(), static_cast<int>(Fayn::MTRand(4242u).Next()));

  {
    DrawingApp app;
    app.mPrimaryThreadId = GetCurrentThreadId();
    Fayn::SRand(4242);
    Fayn::MTRand ref(4242u);
    // The loading thread's seed is the main thread's next draw.
    Fayn::MTRand loadingRef(ref.Next());
    app.StartLoadingThread();
    // The main thread draws the shared sequence whatever the loading thread does meanwhile.
    for (int i = 0; i < 20; i++) EXPECT_EQ(SafeRand(), static_cast<int>(ref.Next()));
    app.WaitForLoadingThread();
    ASSERT_EQ(app.mLoadingDraws.size(), 3u);
    for (int aDraw : app.mLoadingDraws) EXPECT_EQ(aDraw, static_cast<int>(loadingRef.Next()));
    EXPECT_EQ(Fayn::Rand(), static_cast<int>(ref.Next()));

    // Another thread neither touches the shared sequence nor fails.
    int other = -1;
    std::thread([&] { other = SafeRand(); }).join();
    EXPECT_GE(other, 0);
    EXPECT_EQ(Fayn::Rand(), static_cast<int>(ref.Next()));
  }
  EXPECT_EQ(Fayn::gFaynAppBase, nullptr);
}

// A bound generator serves every draw of its thread, the main one included, and no other thread's; scopes
// nest and each puts back the one before.
TEST(SafeRandTest, ABoundGeneratorServesItsThreadOnly) {
  Fayn::SRand(77);
  Fayn::MTRand shared(77u);
  Fayn::MTRand outer(5u), inner(6u);
  Fayn::MTRand outerRef(5u), innerRef(6u);
  {
    BorlLib::ScopedThreadRand bindOuter(&outer);
    EXPECT_EQ(SafeRand(), static_cast<int>(outerRef.Next()));
    {
      BorlLib::ScopedThreadRand bindInner(&inner);
      EXPECT_EQ(IntRange(0, 1000), static_cast<int>(innerRef.Next() % 1001));
    }
    EXPECT_EQ(SafeRand(), static_cast<int>(outerRef.Next()));
    // Another thread's binding is its own.
    Fayn::MTRand theirs(8u);
    int other = -1;
    std::thread([&] {
      BorlLib::ScopedThreadRand bindTheirs(&theirs);
      other = SafeRand();
    }).join();
    EXPECT_EQ(other, static_cast<int>(Fayn::MTRand(8u).Next()));
    EXPECT_EQ(SafeRand(), static_cast<int>(outerRef.Next()));
  }
  // Unbound again, the shared sequence is where it was.
  EXPECT_EQ(SafeRand(), static_cast<int>(shared.Next()));
}
