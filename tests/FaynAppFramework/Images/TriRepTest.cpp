/*
 * Checks the triangle sets that a MemoryImage builds over its visible pixels when its bits are
 * committed, one set for normal and one for additive drawing. The tests commit synthetic pixels,
 * then read the resulting levels, regions (one for each cel) and triangles, whose corners are
 * fractions of the whole sheet. Small pictures pin exact triangles, seeded random sheets check
 * coverage pixel by pixel, and a PNG loaded through the application checks the same path from
 * disk. Since the build happens at commit, cel counts, flags and volatility have to be set before
 * SetBits.
 */
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/TriRepGenerator.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

using Fayn::MemoryImage;
using Fayn::TRect;
using Fayn::TriRep;
using Pixels = std::vector<uint32_t>;

// A committed image whose pixels the function gives; columns and rows of cels set before the commit.
std::unique_ptr<MemoryImage> Make(int w, int h, const std::function<uint32_t(int, int)>& thePixel,
                                  int theColumns = 1, int theRows = 1) {
  Pixels aPixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) aPixels.push_back(thePixel(x, y));
  auto anImage = std::make_unique<MemoryImage>(nullptr);
  anImage->mColumns = theColumns;
  anImage->mRows = theRows;
  anImage->SetBits(aPixels.data(), w, h, true);
  return anImage;
}

// Equality is exact on the floats, so comparisons also pin the order of corners and triangles, not
// just the area covered.
struct Corner {
  float u, v;
  bool operator==(const Corner&) const = default;
};
std::vector<std::vector<Corner>> Corners(const std::vector<TriRep::Tri>& theTris) {
  std::vector<std::vector<Corner>> aResult;
  for (const TriRep::Tri& aTri : theTris)
    aResult.push_back({{aTri.p[0].u, aTri.p[0].v}, {aTri.p[1].u, aTri.p[1].v}, {aTri.p[2].u, aTri.p[2].v}});
  return aResult;
}

// Takes the cross product of the point against each edge and accepts it when all three have the
// same sign, so both windings work. The tolerance lets points on an edge count as inside, which
// keeps a pixel centre on the seam of two triangles from falling between them.
bool Inside(const TriRep::Tri& t, float u, float v) {
  auto aSide = [](float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (px - ax) * (by - ay);
  };
  const float d0 = aSide(t.p[0].u, t.p[0].v, t.p[1].u, t.p[1].v, u, v);
  const float d1 = aSide(t.p[1].u, t.p[1].v, t.p[2].u, t.p[2].v, u, v);
  const float d2 = aSide(t.p[2].u, t.p[2].v, t.p[0].u, t.p[0].v, u, v);
  const float e = 1e-6f;
  return (d0 >= -e && d1 >= -e && d2 >= -e) || (d0 <= e && d1 <= e && d2 <= e);
}

TEST(TriRepTest, ThePartsExamples) {
  // Too narrow to be worth it.
  auto aNarrow = Make(31, 64, [](int x, int) { return x < 10 ? 0xFFFFFFFFu : 0u; });
  // One pixel below 32 leaves even the level list empty; cels exactly 32 wide do get a level in
  // the tests below.
  EXPECT_TRUE(aNarrow->mNormalTriRep.mLevels.empty());
  EXPECT_TRUE(aNarrow->mAdditiveTriRep.mLevels.empty());

  // Fully opaque: no normal representation; the additive one covers too much to cut.
  auto anOpaque = Make(64, 64, [](int, int) { return 0xFF808080u; });
  EXPECT_TRUE(anOpaque->mNormalTriRep.mLevels.empty());
  // No level and a level whose region has no triangles are different results: here the region
  // exists, but its list is empty.
  ASSERT_EQ(anOpaque->mAdditiveTriRep.mLevels.size(), 1u);
  ASSERT_EQ(anOpaque->mAdditiveTriRep.mLevels[0].mRegions.size(), 1u);
  EXPECT_TRUE(anOpaque->mAdditiveTriRep.mLevels[0].mRegions[0].mTris.empty());

  // Left half covered: grid columns 0 to 8 on every row, two triangles.
  auto aHalf = [](int x, int) { return x < 32 ? 0xFF20A040u : 0u; };
  auto anImage = Make(64, 64, aHalf);
  ASSERT_EQ(anImage->mNormalTriRep.mLevels.size(), 1u);
  const TriRep::Level& aLevel = anImage->mNormalTriRep.mLevels[0];
  EXPECT_EQ(aLevel.mGridWidth, 16);
  EXPECT_EQ(aLevel.mGridHeight, 16);
  ASSERT_EQ(aLevel.mRegions.size(), 1u);
  EXPECT_EQ(aLevel.mRegions[0].mRect, TRect<int>(0, 0, 64, 64));
  using Tri = std::vector<Corner>;
  // A grid cell is 64 / 16 = 4 pixels wide, so the 32 covered columns fill cells 0 to 7. Cell 8 is
  // included as a margin, which puts the right edge at 9 / 16 = 0.5625 instead of 0.5. The two
  // triangles share the diagonal from the top right to the bottom left.
  EXPECT_EQ(Corners(aLevel.mRegions[0].mTris),
            (std::vector<Tri>{{{0, 0}, {0.5625f, 0}, {0, 1}}, {{0.5625f, 0}, {0.5625f, 1}, {0, 1}}}));
  // The covered colour is not black, so the same pixels count as visible when adding.
  EXPECT_EQ(Corners(anImage->mAdditiveTriRep.mLevels.at(0).mRegions.at(0).mTris),
            Corners(aLevel.mRegions[0].mTris));

  // Two cels: each is gridded on its own pixels, so neither gets triangles.
  auto aTwo = Make(64, 64, aHalf, 2, 1);
  ASSERT_EQ(aTwo->mNormalTriRep.mLevels.size(), 1u);
  const TriRep::Level& aTwoLevel = aTwo->mNormalTriRep.mLevels[0];
  ASSERT_EQ(aTwoLevel.mRegions.size(), 2u);
  EXPECT_EQ(aTwoLevel.mColumns, 2);
  EXPECT_EQ(aTwoLevel.mRegions[1].mRect, TRect<int>(32, 0, 32, 64));
  // The left cel is covered completely and the right one is clear. Gridding the sheet as a whole
  // would have given the two triangles of the single-cel case.
  EXPECT_TRUE(aTwoLevel.mRegions[0].mTris.empty());
  EXPECT_TRUE(aTwoLevel.mRegions[1].mTris.empty());

  // Two blobs side by side: two separate sets of triangles.
  auto aBlobs = Make(64, 64, [](int x, int y) {
    return y >= 16 && y < 48 && ((x >= 4 && x < 20) || (x >= 44 && x < 60)) ? 0xFF0000FFu : 0u;
  });
  const std::vector<TriRep::Tri>& aTris = aBlobs->mNormalTriRep.mLevels.at(0).mRegions.at(0).mTris;
  ASSERT_FALSE(aTris.empty());
  int aLeft = 0, aRight = 0;
  for (const TriRep::Tri& aTri : aTris) {
    const float aMin = std::min({aTri.p[0].u, aTri.p[1].u, aTri.p[2].u});
    const float aMax = std::max({aTri.p[0].u, aTri.p[1].u, aTri.p[2].u});
    // The gap between the blobs spans pixels 20 to 43, and u = 0.5 is pixel 32, so a triangle with
    // corners on both sides of it would bridge the gap.
    EXPECT_TRUE(aMax <= 0.5f || aMin >= 0.5f) << "a triangle joins the blobs";
    (aMax <= 0.5f ? aLeft : aRight)++;
  }
  EXPECT_GT(aLeft, 0);
  EXPECT_GT(aRight, 0);
}

TEST(TriRepTest, LevelAndRegionLookUp) {
  auto aSheet = Make(
      64, 32, [](int x, int y) { return (x % 32) < 8 && y < 20 ? 0xFFFFFFFFu : 0u; }, 2, 1);
  TriRep& aRep = aSheet->mNormalTriRep;
  // The limit itself is still too small: 0.001 gives no level, 0.0011 does.
  EXPECT_EQ(aRep.GetLevelForScreenSpaceUsage(0.001f, false), nullptr);
  TriRep::Level* aLevel = aRep.GetLevelForScreenSpaceUsage(0.0011f, false);
  ASSERT_NE(aLevel, nullptr);
  EXPECT_EQ(TriRep().GetLevelForScreenSpaceUsage(1.0f, false), nullptr);

  // Real corners lie between 0 and 1, so a triangle of nines shows whether a look-up wrote to the
  // list.
  const std::vector<TriRep::Tri> kUntouched = {TriRep::Tri(9, 9, 9, 9, 9, 9)};
  std::vector<TriRep::Tri> aTris = kUntouched;
  // The rectangle starts one pixel into the second cel and still finds region 1. The equality
  // below also shows that the list is replaced, not appended to.
  aLevel->GetRegionTris(aTris, aSheet.get(), TRect<int>(33, 0, 32, 32), false);
  EXPECT_EQ(Corners(aTris), Corners(aLevel->mRegions[1].mTris));
  ASSERT_FALSE(aTris.empty());
  // Corners are relative to the sheet, not the cel: the second cel begins at 32 / 64 = 0.5.
  EXPECT_GE(aTris[0].p[0].u, 0.5f);

  struct Miss {
    const char* name;
    TRect<int> rect;
    int imageColumns, levelColumns;
  };
  // Each row breaks one condition of the look-up. In the third, 64 / 3 gives cels 21 wide, so the
  // rectangle fits the image's grid but not the level's two columns. In the last, 64 / 100 is 0,
  // so the rectangle matches the cel size and a division by that width has to be avoided.
  const Miss kMisses[] = {
      {"other size", TRect<int>(32, 0, 16, 32), 2, 2},
      {"past the grid", TRect<int>(64, 0, 32, 32), 2, 2},
      {"other cel grid", TRect<int>(0, 0, 21, 32), 3, 2},
      // More columns than pixels: cels of no width.
      {"empty cels", TRect<int>(0, 0, 0, 32), 100, 100},
  };
  for (const Miss& m : kMisses) {
    SCOPED_TRACE(m.name);
    // Both counts are set for every row, so nothing carries over from the row before. The image is
    // not committed again here, because a rebuild could leave aLevel dangling.
    aSheet->mColumns = m.imageColumns;
    aLevel->mColumns = m.levelColumns;
    aTris = kUntouched;
    aLevel->GetRegionTris(aTris, aSheet.get(), m.rect, false);
    EXPECT_EQ(Corners(aTris), Corners(kUntouched));
  }
}

TEST(TriRepTest, WhichImagesGetRepresentations) {
  auto aHalf = [](int x, int) { return x < 32 ? 0xFF20A040u : 0u; };
  struct Row {
    const char* name;
    uint32_t flags;
    bool isVolatile;
  };
  const Row kRows[] = {{"render target", Fayn::IMAGE_FLAG_RENDER_TARGET, false},
                       {"no representation", Fayn::IMAGE_FLAG_NO_TRI_REP, false},
                       {"volatile", 0, true}};
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    MemoryImage anImage(nullptr);
    anImage.mFlags = r.flags;
    anImage.SetVolatile(r.isVolatile);
    Pixels aPixels;
    for (int i = 0; i < 64 * 64; ++i) aPixels.push_back(aHalf(i % 64, 0));
    anImage.SetBits(aPixels.data(), 64, 64, true);
    EXPECT_TRUE(anImage.mNormalTriRep.mLevels.empty());
    // The build returns true for an excluded image as well, so its result does not tell whether
    // triangles exist.
    EXPECT_TRUE(anImage.BuildTriReps(true));
  }

  // A change empties both; the next commit builds them again; an unforced build keeps them.
  auto anImage = Make(64, 64, aHalf);
  anImage->GetBits()[0] = 0;
  anImage->BitsChanged();
  EXPECT_TRUE(anImage->mNormalTriRep.mLevels.empty());
  anImage->CommitBits();
  ASSERT_EQ(anImage->mNormalTriRep.mLevels.size(), 1u);
  // Emptying the regions but keeping the level leaves a mark: a rebuild would bring a region back,
  // while a build that keeps what is there leaves the list empty.
  anImage->mNormalTriRep.mLevels[0].mRegions.clear();
  EXPECT_TRUE(anImage->BuildTriRep(&anImage->mNormalTriRep, false, false));
  EXPECT_TRUE(anImage->mNormalTriRep.mLevels[0].mRegions.empty());
}

// Random shapes in a sheet of cels: every covered pixel lies inside its cel's triangles, and a second
// build gives the same triangles. Pixels straddling a row and a column boundary of the grid (round 37
// has one) are the case the neighbour marks alone miss.
TEST(TriRepTest, TrianglesCoverEveryVisiblePixel) {
  // The seed is fixed and the numbers come from plain remainders, so the shapes are the same with
  // every standard library. Adding, removing or reordering a draw changes all later rounds and
  // loses the case noted for round 37.
  std::mt19937 aRandom(20261212);
  int aCut = 0;
  for (int aRound = 0; aRound < 90; ++aRound) {
    const int aColumns = 1 + int(aRandom() % 3), aRows = 1 + int(aRandom() % 2);
    // Cels are 32 to 121 wide and 32 to 101 high, never below the size that gets a level.
    const int aCelW = 32 + int(aRandom() % 90), aCelH = 32 + int(aRandom() % 70);
    const int w = aCelW * aColumns, h = aCelH * aRows;
    struct Blob {
      float x, y, rx, ry;
    };
    std::vector<Blob> aBlobs;
    const int aCount = 1 + int(aRandom() % 4);
    for (int i = 0; i < aCount; ++i)
      aBlobs.push_back({float(aRandom() % uint32_t(w)), float(aRandom() % uint32_t(h)),
                        2.0f + float(aRandom() % 20), 2.0f + float(aRandom() % 20)});
    // Modes alternate by two and shapes by three, so each shape meets both modes within six
    // rounds.
    const bool anAdditive = aRound % 2 == 1;
    // Discs, rings and thin diagonal strokes: round, hollow and stepped outlines.
    const int aShape = aRound % 3;
    // The same function paints the image and later decides which pixels must be covered, so the
    // two cannot disagree.
    auto aPixel = [&](int x, int y) -> uint32_t {
      for (const Blob& b : aBlobs) {
        const float dx = (float(x) - b.x) / b.rx, dy = (float(y) - b.y) / b.ry, d = dx * dx + dy * dy;
        const bool aHit = aShape == 0 ? d <= 1
                          : aShape == 1
                              ? d <= 1 && d >= 0.5f
                              : std::abs((float(x) - b.x) - (float(y) - b.y) * b.rx / b.ry) < 1.5f && d <= 4;
        // In additive rounds a third of the shape's pixels are opaque black, which adds nothing.
        // They must not count as visible, and the check below skips them by the same rule.
        if (aHit) return anAdditive && (x + y) % 3 == 0 ? 0xFF000000u : 0x80FF8040u;
      }
      // The backgrounds are invisible for opposite reasons: opaque black when adding, white with
      // zero alpha otherwise.
      return anAdditive ? 0xFF000000u : 0x00FFFFFFu;
    };
    auto anImage = Make(w, h, aPixel, aColumns, aRows);
    const TriRep& aRep = anAdditive ? anImage->mAdditiveTriRep : anImage->mNormalTriRep;
    ASSERT_EQ(aRep.mLevels.size(), 1u) << aRound;
    const TriRep::Level& aLevel = aRep.mLevels[0];
    ASSERT_EQ(aLevel.mRegions.size(), size_t(aColumns * aRows));
    for (const TriRep::Level::Region& aRegion : aLevel.mRegions) {
      // Only regions that were cut are checked, and aCut counts them so that the test cannot pass
      // by producing no triangles.
      if (aRegion.mTris.empty()) continue;
      ++aCut;
      for (int y = aRegion.mRect.mY; y < aRegion.mRect.mY + aRegion.mRect.mHeight; ++y)
        for (int x = aRegion.mRect.mX; x < aRegion.mRect.mX + aRegion.mRect.mWidth; ++x) {
          const uint32_t p = aPixel(x, y);
          if ((p >> 24) == 0 || (anAdditive && (p & 0xFFFFFF) == 0)) continue;
          // Tests the pixel's centre, scaled by the sheet's size and not the cel's, as the corners
          // are.
          const float u = (float(x) + 0.5f) / float(w), v = (float(y) + 0.5f) / float(h);
          bool aCovered = false;
          for (const TriRep::Tri& aTri : aRegion.mTris) aCovered = aCovered || Inside(aTri, u, v);
          ASSERT_TRUE(aCovered) << "round " << aRound << " pixel " << x << "," << y;
        }
    }
    // Building into a separate object keeps aLevel, a reference into the image's own
    // representation, valid for the comparison.
    TriRep aSecond;
    ASSERT_TRUE(anImage->BuildTriRep(&aSecond, anAdditive, true));
    ASSERT_EQ(aSecond.mLevels.size(), 1u);
    for (size_t i = 0; i < aLevel.mRegions.size(); ++i)
      EXPECT_EQ(Corners(aSecond.mLevels[0].mRegions[i].mTris), Corners(aLevel.mRegions[i].mTris));
  }
  EXPECT_GT(aCut, 60);
}

// A cel thousands of pixels wide: the accumulated grid positions drift, and must stay on the grid.
TEST(TriRepTest, WideCelsStayOnTheGrid) {
  // At this width the float sum of the steps reaches 16 at the last column.
  auto anImage =
      Make(8283, 32, [](int x, int y) { return x >= 8270 || (y == 31 && x > 3000) ? 0xFFFFFFFFu : 0u; });
  // The shape reaches the very last pixel columns, where the accumulated error is largest, so a
  // position off the grid would matter here.
  ASSERT_EQ(anImage->mNormalTriRep.mLevels.size(), 1u);
  EXPECT_FALSE(anImage->mNormalTriRep.mLevels[0].mRegions.at(0).mTris.empty());
}

// Sprites the application loads carry their representations, unless the caller asks for none.
class LoadedTriRepTest : public TempFolderTest {
 protected:
  TestSupport::ScopedEnv mEnv;
  Fayn::FaynAppBase mApp;
};

TEST_F(LoadedTriRepTest, LoadedSpritesAreTriangulated) {
  mEnv.Set("PELLACORD_DATA", Root().string());
  // The folder look-up is cached, so the cache has to be dropped after the variable changes and
  // before the first image is loaded.
  Halvorn::ResetResourceFolderCache();
  ImageLib::Image aFile;
  aFile.mWidth = aFile.mHeight = 64;
  aFile.mBits = new uint32_t[64 * 64];
  for (int i = 0; i < 64 * 64; ++i) aFile.mBits[i] = i % 64 < 32 ? 0xFF20A040u : 0u;
  std::filesystem::create_directories(Path("images"));
  ASSERT_TRUE(ImageLib::WritePNGImage(Path("images/half.png"), &aFile));

  std::unique_ptr<Fayn::DDImage> aSprite(mApp.GetImage("images/half"));
  ASSERT_TRUE(aSprite);
  ASSERT_EQ(aSprite->mNormalTriRep.mLevels.size(), 1u);
  // The file holds the half-covered picture of the first test, so the same two triangles are
  // expected after the trip through PNG.
  EXPECT_EQ(aSprite->mNormalTriRep.mLevels[0].mRegions.at(0).mTris.size(), 2u);
  std::unique_ptr<Fayn::DDImage> aWhole(mApp.GetImage("images/half", true, false));
  ASSERT_TRUE(aWhole);
  EXPECT_TRUE(aWhole->mNormalTriRep.mLevels.empty());
  mEnv.Restore();
  // Dropped again after the variable is restored, or later tests would keep resolving to this
  // test's temporary folder.
  Halvorn::ResetResourceFolderCache();
}

}  // namespace
