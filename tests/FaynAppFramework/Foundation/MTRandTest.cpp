/*
 * Checks the MT19937 generator against known outputs, then its saved state, its ranged draws and
 * the global functions built on it. Most checks run two generators from one seed or state and
 * require equal draws, so the number of draws taken from each must match.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "FaynAppFramework/Foundation/MTRand.h"

using Fayn::MTRand;

TEST(MTRandTest, ReferenceSequence) {
  // The published MT19937 outputs for seed 5489, top bit cleared.
  const uint32_t expected[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
  MTRand r(5489u);
  for (uint32_t e : expected) EXPECT_EQ(r.Next(), e & 0x7FFFFFFFu);
  EXPECT_EQ(MTRand(5489u).Next(), 1351727964u);
  // The 10000th output, after many renewals of the state.
  MTRand aLong(5489u);
  // This loop discards 9999 outputs, which makes the next draw the 10000th.
  for (int i = 1; i < 10000; i++) aLong.Next();
  EXPECT_EQ(aLong.Next(), 4123659995u & 0x7FFFFFFFu);

  // Seed 0 and default construction must give the same sequence.
  MTRand zero(0u), def;
  for (int i = 0; i < 1000; i++) ASSERT_EQ(zero.Next(), def.Next());
}

TEST(MTRandTest, SavedStateContinuesTheSequence) {
  MTRand a(77u);
  for (int i = 0; i < 700; i++) a.Next();
  std::string saved = a.Serialize();
  // The saved form is a four-byte index followed by 624 words of four bytes: 4 + 2496 = 2500.
  // After 700 draws the index is 76 into the second block.
  ASSERT_EQ(saved.size(), 2500u);
  EXPECT_EQ(static_cast<uint8_t>(saved[0]), 700 - 624);

  MTRand b;
  b.SRand(saved);
  for (int i = 0; i < 1000; i++) ASSERT_EQ(a.Next(), b.Next());

  // Constructing from the string regenerates from the restored words first.
  MTRand atBoundary(3u);
  // Exactly 624 draws use up the block, so the very next one has to regenerate the state.
  for (int i = 0; i < 624; i++) atBoundary.Next();
  MTRand restored(atBoundary.Serialize());
  EXPECT_EQ(restored.Next(), atBoundary.Next());

  MTRand wrong;
  // A string one byte short is not taken as a state, and the generator then draws like a default
  // one.
  wrong.SRand(std::string(2499, 'x'));
  EXPECT_EQ(wrong.Next(), MTRand().Next());

  // A stored index outside the state is read as "regenerate first".
  for (uint32_t badIndex : {625u, 0xFFFFFFFFu, 100000u}) {
    std::string bad = MTRand(9u).Serialize();
    // The index is overwritten low byte first, and the state words after it stay intact.
    bad[0] = static_cast<char>(badIndex & 0xFF);
    bad[1] = static_cast<char>((badIndex >> 8) & 0xFF);
    bad[2] = static_cast<char>((badIndex >> 16) & 0xFF);
    bad[3] = static_cast<char>((badIndex >> 24) & 0xFF);
    MTRand c;
    c.SRand(bad);
    MTRand ref;
    ref.SRand(MTRand(9u).Serialize());
    EXPECT_EQ(c.Next(), ref.Next());
  }
}

TEST(MTRandTest, RangesAndFloats) {
  MTRand r(1u);
  for (int i = 0; i < 2000; i++) {
    float f = r.Next(10.0f);
    ASSERT_GE(f, 0.0f);
    // The upper bound is inclusive because the largest 31-bit draw, 2147483647, divided by itself
    // gives exactly 1.0.
    ASSERT_LE(f, 10.0f);
    ASSERT_LT(r.Next(7u), 7u);
  }
  EXPECT_EQ(r.Next(0u), 0u);
  EXPECT_EQ(r.NextNoAssert(0u), 0u);
  MTRand x(5489u), y(5489u);
  EXPECT_EQ(x.Next(1000u), y.Next() % 1000u);
  EXPECT_EQ(static_cast<float>(10.0f * (2147483647u / 2147483647.0)), 10.0f);
}

TEST(MTRandTest, RandAllowedCounter) {
  int32_t start = Fayn::gRandAllowed.load();
  MTRand::SetRandAllowed(false);
  MTRand::SetRandAllowed(false);
  EXPECT_EQ(Fayn::gRandAllowed.load(), start + 2);
  MTRand::SetRandAllowed(true);
  MTRand::SetRandAllowed(true);
  MTRand::SetRandAllowed(true);
  // The counter stops at zero: from 0 it goes to 2, and three releases leave 0, not -1.
  EXPECT_EQ(Fayn::gRandAllowed.load(), start > 0 ? start - 1 : 0);
}

TEST(MTRandTest, GlobalGeneratorIsSharedSafely) {
  Fayn::SRand(1234);
  MTRand ref(1234u);
  EXPECT_EQ(Fayn::Rand(), static_cast<int>(ref.Next()));
  EXPECT_EQ(Fayn::Rand(10), static_cast<int>(ref.Next(10u)));
  EXPECT_FLOAT_EQ(Fayn::Rand(2.0f), ref.Next(2.0f));

  // Four threads drawing at once consume exactly the single-threaded sequence between them.
  Fayn::SRand(99);
  std::vector<std::vector<int>> drawn(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++)
    threads.emplace_back([&drawn, t] {
      // Each thread appends to its own vector, so the generator is the one object they share.
      for (int i = 0; i < 2000; i++) drawn[t].push_back(Fayn::Rand());
    });
  for (std::thread& th : threads) th.join();
  std::vector<int> all, expected;
  for (auto& d : drawn) all.insert(all.end(), d.begin(), d.end());
  MTRand seq(99u);
  for (int i = 0; i < 8000; i++) expected.push_back(static_cast<int>(seq.Next()));
  // The interleaving of the threads is unpredictable, so both lists are sorted before they are
  // compared.
  std::sort(all.begin(), all.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(all, expected);
}
