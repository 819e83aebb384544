// The surface-bound image's lines: the plain line's pixels and values on each layout, its error term with
// and without the start's fraction, agreement with the memory image's lines, and the anti-aliased line's
// coverage pixel for pixel on 32- and 16-bit surfaces.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/DDImageFixture.h"
#include "Support/MemorySurface.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::DDImage;
using TestSupport::MemorySurface;
using Pixels = std::set<std::pair<int, int>>;

class DDImageLineTest : public TestSupport::DDImageFixture {};

using TestSupport::k555;
using TestSupport::k565;
using TestSupport::k888;

// The pixels that are no longer black.
Pixels Drawn(const MemorySurface& theSurface) {
  Pixels aPixels;
  for (int y = 0; y < theSurface.mHeight; ++y)
    for (int x = 0; x < theSurface.mWidth; ++x)
      if (theSurface.Pixel(x, y) != 0) aPixels.insert({x, y});
  return aPixels;
}

struct Line {
  double x1, y1, x2, y2;
};

TEST_F(DDImageLineTest, PlainLinePixels) {
  // Each line in both directions, normal and additive, on a 32-bit and a 5-6-5 surface.
  struct Case {
    const char* mName;
    Line mLine;
    Pixels mExpected;
  };
  const Case kCases[] = {
      {"x-major", {0, 0, 5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {"y-major", {1, 0, 3, 5}, {{1, 0}, {1, 1}, {2, 2}, {2, 3}, {3, 4}, {3, 5}}},
      {"rising to the right", {0, 3, 3, 0}, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      // A diagonal step that would leave the box of the two ends ends the line before its last pixel.
      {"stopped by the ends' box", {0, 0, 4, 0.9}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
  };
  for (const Case& c : kCases) {
    for (bool isReversed : {false, true}) {
      for (const MemorySurface::Layout& aLayout : {k888, k565}) {
        for (int aDrawMode : {0, 1}) {
          auto anImage = MakeImage(aLayout, 8, 8, 0xFF000000u);
          const Line l = isReversed ? Line{c.mLine.x2, c.mLine.y2, c.mLine.x1, c.mLine.y1} : c.mLine;
          if (aDrawMode == 0)
            anImage->NormalDrawLine(l.x1, l.y1, l.x2, l.y2, Color(255, 255, 255));
          else
            anImage->AdditiveDrawLine(l.x1, l.y1, l.x2, l.y2, Color(255, 255, 255));
          EXPECT_EQ(Drawn(SurfaceOf(*anImage)), c.mExpected)
              << c.mName << (isReversed ? " reversed" : "") << ", " << aLayout.mBitCount << " bits, mode "
              << aDrawMode;
        }
      }
    }
  }
}

TEST_F(DDImageLineTest, PlainLineValues) {
  // The line rounds each channel to nearest (unlike the fills); the additive line saturates.
  struct Case {
    const char* mName;
    MemorySurface::Layout mLayout;
    Color mColor;
    int mDrawMode;
    uint32_t mDest;
    uint32_t mExpected;
  };
  const Case kCases[] = {
      {"opaque white, 5-6-5", k565, Color(255, 255, 255), 0, 0x0000, 0xF7DE},
      {"opaque white, 32-bit", k888, Color(255, 255, 255), 0, 0xFF000000, 0x00FEFEFE},
      {"half green over red, 5-6-5", k565, Color(0, 255, 0, 128), 0, 0xF800, 0x7BE0},
      {"half green over red, 32-bit", k888, Color(0, 255, 0, 128), 0, 0x00FF0000, 0x007F7F00},
      {"additive, 5-5-5", k555, Color(255, 128, 0), 1, 0x8010, 0x7E10},
      {"additive, 32-bit", k888, Color(255, 128, 0), 1, 0x80102030, 0x00FFA030},
  };
  for (const Case& c : kCases) {
    auto anImage = MakeImage(c.mLayout, 8, 8);
    MemorySurface& aSurface = SurfaceOf(*anImage);
    aSurface.SetPixel(2, 1, c.mDest);
    if (c.mDrawMode == 0)
      anImage->NormalDrawLine(0, 0, 4, 2, c.mColor);
    else
      anImage->AdditiveDrawLine(0, 0, 4, 2, c.mColor);
    EXPECT_EQ(aSurface.Pixel(2, 1), c.mExpected) << c.mName;
  }
}

TEST_F(DDImageLineTest, StartFractionShiftsTheErrorTerm) {
  // From (0, 0.9) the fraction moves the first diagonal step forward: the normal line, and the additive
  // line on 16-bit surfaces, take it at x = 1; the additive line on 32-bit surfaces has always started
  // without the fraction and steps at x = 2.
  struct Case {
    MemorySurface::Layout mLayout;
    int mDrawMode;
    int mRowAtX1;
  };
  for (const Case& c : {Case{k888, 0, 1}, Case{k565, 0, 1}, Case{k888, 1, 0}, Case{k565, 1, 1}}) {
    auto anImage = MakeImage(c.mLayout, 8, 8, 0xFF000000u);
    if (c.mDrawMode == 0)
      anImage->NormalDrawLine(0, 0.9, 5, 2.9, Color(255, 255, 255));
    else
      anImage->AdditiveDrawLine(0, 0.9, 5, 2.9, Color(255, 255, 255));
    const Pixels aDrawn = Drawn(SurfaceOf(*anImage));
    EXPECT_EQ(aDrawn.count({1, c.mRowAtX1}), 1u) << c.mLayout.mBitCount << " bits, mode " << c.mDrawMode;
    EXPECT_EQ(aDrawn.size(), 6u);
  }
}

TEST_F(DDImageLineTest, PlainLinesTouchTheMemoryImagesPixels) {
  // Random lines (horizontal and vertical ones among them, which become fills) drawn through DrawLine on a
  // 32-bit surface and into a memory image: the same pixels change.
  constexpr int kWidth = 48, kHeight = 32;
  std::mt19937 aRandom(1090);
  std::uniform_int_distribution<int> aColumn(0, kWidth - 1), aRow(0, kHeight - 1), aFraction(0, 3);
  auto aCoordinate = [&](int theWhole) { return theWhole + aFraction(aRandom) * 0.25; };
  for (int i = 0; i < 200; ++i) {
    Line l{aCoordinate(aColumn(aRandom)), aCoordinate(aRow(aRandom)), aCoordinate(aColumn(aRandom)),
           aCoordinate(aRow(aRandom))};
    if (i % 10 == 0) l.y2 = l.y1;
    if (i % 10 == 1) l.x2 = l.x1;
    l.x2 = std::min(l.x2, kWidth - 0.25);
    const int aDrawMode = i % 2;
    auto anImage = MakeImage(k888, kWidth, kHeight, 0xFF000000u);
    anImage->DrawLine(l.x1, l.y1, l.x2, l.y2, Color(255, 255, 255), aDrawMode, false);
    Fayn::MemoryImage aReference(nullptr);
    const std::vector<uint32_t> aBlack(size_t(kWidth) * kHeight, 0xFF000000u);
    aReference.SetBits(aBlack.data(), kWidth, kHeight, true);
    aReference.DrawLine(l.x1, l.y1, l.x2, l.y2, Color(255, 255, 255), aDrawMode, false);
    Pixels aWanted;
    const uint32_t* aBits = aReference.GetBits();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (aBits[y * kWidth + x] != 0xFF000000u) aWanted.insert({x, y});
    ASSERT_EQ(Drawn(SurfaceOf(*anImage)), aWanted)
        << "line " << i << ": (" << l.x1 << ", " << l.y1 << ") to (" << l.x2 << ", " << l.y2 << ")";
  }
}

// The red channel of every pixel that is not black, by position.
std::map<std::pair<int, int>, uint32_t> RedChannels(const MemorySurface& theSurface) {
  std::map<std::pair<int, int>, uint32_t> aValues;
  for (int y = 0; y < theSurface.mHeight; ++y)
    for (int x = 0; x < theSurface.mWidth; ++x) {
      const MemorySurface::Channels c = theSurface.ChannelsAt(x, y);
      if (c.r != 0 || c.g != 0 || c.b != 0) aValues[{x, y}] = c.r;
    }
  return aValues;
}

TEST_F(DDImageLineTest, AntiAliasedLineOn32Bits) {
  // White packs to 254 per channel; each step splits 255 units of coverage between the main pixel and its
  // neighbour, weighted by (alpha + 1) / 256. The ends are swapped so the line runs downward: drawn from
  // either end it is the same.
  struct Case {
    const char* mName;
    Line mLine;
    int mAlpha;
    std::map<std::pair<int, int>, uint32_t> mExpected;
  };
  const Case kCases[] = {
      {"x-major",
       {0, 0, 4, 1},
       255,
       {{{0, 0}, 253},
        {{1, 0}, 189},
        {{1, 1}, 63},
        {{2, 0}, 126},
        {{2, 1}, 127},
        {{3, 0}, 62},
        {{3, 1}, 190},
        {{4, 1}, 62}}},
      {"x-major, alpha 127",
       {0, 0, 4, 1},
       127,
       {{{0, 0}, 126},
        {{1, 0}, 94},
        {{1, 1}, 31},
        {{2, 0}, 62},
        {{2, 1}, 63},
        {{3, 0}, 30},
        {{3, 1}, 95},
        {{4, 1}, 30}}},
      {"y-major",
       {1, 0, 2, 4},
       255,
       {{{1, 0}, 253},
        {{1, 1}, 189},
        {{2, 1}, 63},
        {{1, 2}, 126},
        {{2, 2}, 127},
        {{1, 3}, 62},
        {{2, 3}, 190},
        {{2, 4}, 62}}},
      // Both ends in one pixel: no steps, and the pixel is plotted twice (as drawn from its first end: ends
      // on one row are not swapped).
      {"one pixel", {2.2, 2.2, 2.7, 2.9}, 255, {{{2, 2}, 220}}},
      {"alpha 0", {0, 0, 4, 1}, 0, {}},
  };
  for (const Case& c : kCases) {
    for (bool isReversed : {false, true}) {
      if (isReversed && int(c.mLine.y1) == int(c.mLine.y2)) continue;
      auto anImage = MakeImage(k888, 6, 6, 0xFF000000u);
      const Line l = isReversed ? Line{c.mLine.x2, c.mLine.y2, c.mLine.x1, c.mLine.y1} : c.mLine;
      anImage->NormalDrawLineAA(l.x1, l.y1, l.x2, l.y2, Color(255, 255, 255, c.mAlpha));
      EXPECT_EQ(RedChannels(SurfaceOf(*anImage)), c.mExpected) << c.mName << (isReversed ? " reversed" : "");
    }
  }
  // A start at (0.5, 0.5) makes the error term 49152: the first pixel gets coverage 63.
  auto anImage = MakeImage(k888, 6, 6, 0xFF000000u);
  anImage->NormalDrawLineAA(0.5, 0.5, 4, 1, Color(255, 255, 255));
  EXPECT_EQ(SurfaceOf(*anImage).ChannelsAt(0, 0), (MemorySurface::Channels{62, 62, 62}));
}

TEST_F(DDImageLineTest, AntiAliasedLineOn16Bits) {
  // Opaque white over black from (0, 0) to (2, 1): the first pixel has coverage 255, the neighbour below
  // the step coverage 128. The packed 5-5-5 and 5-6-5 blends weigh with 5-bit weights (31/32 at full
  // coverage), chosen by the green mask whatever the red and blue masks; other layouts weigh each mask.
  struct Case {
    const char* mName;
    MemorySurface::Layout mLayout;
    MemorySurface::Channels mFull;
    MemorySurface::Channels mHalf;
  };
  const Case kCases[] = {
      {"5-6-5", k565, {29, 60, 29}, {15, 31, 15}},
      {"5-5-5", k555, {29, 29, 29}, {15, 15, 15}},
      {"5-6-5 blue first", {16, 0x001F, 0x07E0, 0xF800}, {29, 60, 29}, {15, 31, 15}},
      {"4-4-4", {16, 0x0F00, 0x00F0, 0x000F}, {13, 13, 13}, {7, 7, 7}},
  };
  for (const Case& c : kCases) {
    auto anImage = MakeImage(c.mLayout, 4, 4, 0xFF000000u);
    anImage->NormalDrawLineAA(0, 0, 2, 1, Color(255, 255, 255));
    EXPECT_EQ(SurfaceOf(*anImage).ChannelsAt(0, 0), c.mFull) << c.mName;
    EXPECT_EQ(SurfaceOf(*anImage).ChannelsAt(1, 1), c.mHalf) << c.mName;
  }
}

TEST_F(DDImageLineTest, AntiAliasedLineOnTheLastRowHasNoNeighbourBelow) {
  // Along the last row the neighbours below would lie past the surface; one row higher they are drawn.
  for (int aRow : {7, 6}) {
    auto anImage = MakeImage(k888, 8, 8, 0xFF000000u);
    anImage->NormalDrawLineAA(0, aRow, 6, aRow + 0.9, Color(255, 255, 255));
    const MemorySurface& aSurface = SurfaceOf(*anImage);
    EXPECT_TRUE(aSurface.GuardsIntact());
    EXPECT_NE(aSurface.Pixel(3, aRow), 0u);
    if (aRow == 6) {
      EXPECT_NE(aSurface.Pixel(3, 7), 0u) << "the neighbours below";
    }
  }
}

TEST_F(DDImageLineTest, AdditiveAntiAliasedLineDrawsNothing) {
  // DrawLine still makes the surface the master copy afterwards.
  auto anImage = MakeImage(k888, 8, 8, 0xFF000000u);
  anImage->DrawLine(0, 0, 6, 3, Color(255, 255, 255), 1, true);
  EXPECT_EQ(SurfaceOf(*anImage).mLocks, 0);
  EXPECT_TRUE(Drawn(SurfaceOf(*anImage)).empty());
  EXPECT_EQ(anImage->mBits, nullptr);
}

}  // namespace
