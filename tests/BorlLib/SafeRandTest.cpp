#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Foundation/MTRand.h"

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

TEST(SafeRandTest, DrawsFromTheSharedGeneratorUnlessLoading) {
  // Without an application object the shared generator serves.
  ASSERT_EQ(Fayn::gFaynAppBase, nullptr);
  Fayn::SRand(4242);
  Fayn::MTRand ref(4242u);
  EXPECT_EQ(SafeRand(), static_cast<int>(ref.Next()));

  {
    Fayn::FaynAppBase app;
    Fayn::SRand(4242);
    EXPECT_EQ(SafeRand(), static_cast<int>(Fayn::MTRand(4242u).Next()));

    // While the loading thread runs the shared generator is left alone.
    app.mLoadingThreadStarted = true;
    Fayn::SRand(4242);
    for (int i = 0; i < 10; i++) EXPECT_GE(SafeRand(), 0);
    EXPECT_EQ(Fayn::Rand(), static_cast<int>(Fayn::MTRand(4242u).Next()));

    app.mLoadingThreadCompleted = true;
    Fayn::SRand(4242);
    EXPECT_EQ(SafeRand(), static_cast<int>(Fayn::MTRand(4242u).Next()));
  }
  EXPECT_EQ(Fayn::gFaynAppBase, nullptr);
}
