#include <gtest/gtest.h>

#include <vector>

#include "BorlLib/QRand.h"

using BorlLib::QRand;

namespace {

int gFixedDraw = 0;
int FixedSource() { return gFixedDraw; }

// A small deterministic generator so the distribution test does not depend on the platform's rand().
uint32_t gLcg = 12345;
int LcgSource() {
  gLcg = gLcg * 1103515245u + 12345u;
  return static_cast<int>((gLcg >> 1) & 0x7FFFFFFF);
}

}  // namespace

TEST(QRandTest, WeightsAreNormalised) {
  QRand q(0.25f);
  ASSERT_EQ(q.GetWeights().size(), 2u);
  EXPECT_FLOAT_EQ(q.GetWeights()[0], 0.75f);
  EXPECT_FLOAT_EQ(q.GetWeights()[1], 0.25f);

  QRand three(std::vector<float>{2, 2, 0});
  EXPECT_FLOAT_EQ(three.GetWeights()[0], 0.5f);
  EXPECT_EQ(three.NumNonZeroWeights(), 2);
  EXPECT_TRUE(three.HasWeight(1));
  EXPECT_FALSE(three.HasWeight(2));
  EXPECT_FALSE(three.HasWeight(3));
  EXPECT_FALSE(three.HasWeight(-1));
}

TEST(QRandTest, FirstDrawAdjustsByDrought) {
  QRand q(0.25f);
  q.SetSource(FixedSource);
  gFixedDraw = 0;
  EXPECT_EQ(q.Next(), 0);
  EXPECT_FLOAT_EQ(q.GetAdjustedWeights()[0], 0.4921875f);
  EXPECT_FLOAT_EQ(q.GetAdjustedWeights()[1], 0.333f * 0.25f);

  // Index 1 never picked: by draw 20 its factor is capped at 3.
  for (int i = 2; i <= 20; i++) EXPECT_EQ(q.Next(), 0);
  EXPECT_EQ(q.GetDrawCount(), 20);
  EXPECT_FLOAT_EQ(q.GetAdjustedWeights()[1], 0.75f);

  // A draw at the top of the range picks the last index.
  gFixedDraw = 0x7FFFFFFF;
  EXPECT_EQ(q.Next(), 1);
  EXPECT_EQ(q.GetLastResult(), 1);
}

TEST(QRandTest, DistributionFollowsWeightsAndAvoidsDroughts) {
  QRand q(std::vector<float>{1, 2, 1, 0});
  q.SetSource(LcgSource);
  gLcg = 99;
  int counts[4] = {};
  int longestGap[4] = {};
  int lastSeen[4] = {};
  const int draws = 8000;
  for (int i = 1; i <= draws; i++) {
    int k = q.Next();
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 4);
    counts[k]++;
    longestGap[k] = std::max(longestGap[k], i - lastSeen[k]);
    lastSeen[k] = i;
  }
  EXPECT_EQ(counts[3], 0);
  EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.03);
  EXPECT_NEAR(counts[1] / double(draws), 0.5, 0.03);
  EXPECT_NEAR(counts[2] / double(draws), 0.25, 0.03);
  // Drought compensation keeps gaps far shorter than a plain weighted draw would (expected interval 4).
  EXPECT_LT(longestGap[0], 20);
  EXPECT_LT(longestGap[2], 20);
}

TEST(QRandTest, NothingToPick) {
  QRand empty;
  EXPECT_EQ(empty.Next(), -1);
  EXPECT_EQ(empty.GetDrawCount(), 0);

  QRand zeros(std::vector<float>{0, 0});
  EXPECT_EQ(zeros.Next(), -1);
  EXPECT_EQ(zeros.NumNonZeroWeights(), 0);

  // A zero weight is never picked, even when the draw lands exactly on 0.
  QRand q(std::vector<float>{0, 1, 0});
  q.SetSource(FixedSource);
  for (int d : {0, 1, 0x7FFFFFFF}) {
    gFixedDraw = d;
    EXPECT_EQ(q.Next(), 1);
  }
}

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

namespace {

std::string Save(QRand& q) {
  Fayn::DataSync sync;
  Fayn::DataWriter* w = sync.StartWriteMemory();
  q.SyncState(sync);
  return std::string(static_cast<const char*>(w->GetDataPtr()), w->GetDataLen());
}

void Load(QRand& q, const std::string& bytes) {
  Fayn::DataSync sync;
  sync.StartReadMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), false);
  q.SyncState(sync);
}

// The stream bytes of a state with the given vector lengths.
std::string Craft(int weights, int adjusted, int last, int prev) {
  Fayn::DataSync sync;
  Fayn::DataWriter* w = sync.StartWriteMemory();
  int drawCount = 3, lastResult = 0;
  sync.SyncLong(drawCount);
  sync.SyncLong(lastResult);
  for (int n : {weights, adjusted}) {
    std::vector<float> v(n, 0.5f);
    Fayn::DataSync_SyncSTLVectorImplSimple(sync, v, Fayn::DataSyncFunc_SyncFloat(), true);
  }
  for (int n : {last, prev}) {
    std::vector<int> v(n, 1);
    Fayn::DataSync_SyncSTLVectorImplSimple(sync, v, Fayn::DataSyncFunc_SyncLong(), true);
  }
  return std::string(static_cast<const char*>(w->GetDataPtr()), w->GetDataLen());
}

}  // namespace

TEST(QRandTest, SavedStateContinuesIdentically) {
  QRand a(std::vector<float>{3, 1, 2});
  a.SetSource(LcgSource);
  gLcg = 7;
  for (int i = 0; i < 25; i++) a.Next();
  std::string saved = Save(a);

  QRand b;
  b.SetSource(LcgSource);
  Load(b, saved);
  EXPECT_EQ(b.GetDrawCount(), 25);
  EXPECT_EQ(b.GetLastResult(), a.GetLastResult());
  uint32_t lcgAtSave = gLcg;
  std::vector<int> fromA, fromB;
  for (int i = 0; i < 50; i++) fromA.push_back(a.Next());
  gLcg = lcgAtSave;
  for (int i = 0; i < 50; i++) fromB.push_back(b.Next());
  EXPECT_EQ(fromA, fromB);
  EXPECT_EQ(Save(a), Save(b));

  // Fewer weights than history is a normal saved shape.
  QRand shrunk(std::vector<float>{1, 1, 1, 1});
  shrunk.SetWeights(std::vector<float>{1, 1});
  QRand reloaded;
  EXPECT_NO_THROW(Load(reloaded, Save(shrunk)));
  EXPECT_NO_THROW(Load(reloaded, Craft(2, 2, 3, 3)));
}

TEST(QRandTest, CorruptSavedStateIsRejected) {
  const int shapes[][4] = {{3, 2, 3, 3}, {3, 3, 3, 2}, {3, 3, 2, 2}};
  for (const auto& s : shapes) {
    QRand q;
    EXPECT_THROW(Load(q, Craft(s[0], s[1], s[2], s[3])), Fayn::DataReaderException);
    // Whatever was loaded, drawing stays inside the vectors.
    int k = q.Next();
    EXPECT_LT(k, 3);
  }
  std::string good = Craft(2, 2, 2, 2);
  QRand q;
  EXPECT_THROW(Load(q, good.substr(0, good.size() - 1)), Fayn::DataReaderException);
}
