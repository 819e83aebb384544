/*
 * Draws lines into small images and compares exactly which pixels changed and to what value.
 * Changed collects the pixels that differ from the background into a map keyed by position, while
 * All and Weights build the expected maps. Comparing maps catches missing and stray pixels alike.
 * Later tests cover how DrawLine chooses a drawer from the mode and the anti-aliasing switch, and
 * how it treats ends outside the image or without a usable value.
 */
#include "FaynAppFramework/Images/MemoryImage.h"

#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <utility>

namespace {

using Fayn::Color;
using Fayn::MemoryImage;
using PixelMap = std::map<std::pair<int, int>, uint32_t>;

// Every pixel that differs from theBackground.
PixelMap Changed(MemoryImage& theImage, uint32_t theBackground = 0) {
  // A pixel drawn in exactly the background's value cannot be told from an untouched one, so the
  // rows pick backgrounds that the drawing alters.
  PixelMap aPixels;
  const uint32_t* aBits = theImage.GetBits();
  for (int y = 0; y < theImage.mHeight; ++y)
    for (int x = 0; x < theImage.mWidth; ++x)
      if (aBits[y * theImage.mWidth + x] != theBackground) aPixels[{x, y}] = aBits[y * theImage.mWidth + x];
  return aPixels;
}

PixelMap All(std::initializer_list<std::pair<int, int>> thePoints, uint32_t theValue) {
  PixelMap aPixels;
  for (const auto& p : thePoints) aPixels[p] = theValue;
  return aPixels;
}

// Over transparent black, an opaque white anti-aliased blend of weight W leaves alpha W.
PixelMap Weights(std::initializer_list<std::pair<std::pair<int, int>, uint32_t>> theWeights) {
  // The colour channels come out as 0xFE whatever the weight, so the alpha byte alone shows how
  // much of the pixel the line covers.
  PixelMap aPixels;
  for (const auto& w : theWeights) aPixels[w.first] = (w.second << 24) | 0xFEFEFEu;
  return aPixels;
}

// The first three call one drawing routine directly; kDispatch goes through DrawLine, which
// handles points and flat lines differently.
enum Drawer { kNormal, kAdditive, kNormalAA, kDispatch };

TEST(MemoryImageLineTest, PixelsOfEachDrawer) {
  // The normal blend leaves a full channel one step short, at 0xFE. Points and flat lines sent
  // through DrawLine are filled instead and reach 0xFF, which is why their rows below expect
  // another red.
  constexpr uint32_t kRed = 0xFFFE0000u;
  struct Row {
    const char* name;
    Drawer drawer;
    double x1, y1, x2, y2;
    Color color;
    uint32_t background;
    PixelMap expected;
  };
  // In the additive rows, red 255 at alpha 128 adds 0x80: 0x10 becomes 0x90, while 0xC0 would pass
  // 0xFF and is capped. An anti-aliased line midway between two rows shares its weight between
  // them as 127 and 128, which together make 255.
  const Row kRows[] = {
      {"shallow", kNormal, 0, 0, 4, 2, Color(255, 0, 0), 0,
       All({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, kRed)},
      {"drawn backwards gives the same pixels", kNormal, 4, 2, 0, 0, Color(255, 0, 0), 0,
       All({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, kRed)},
      {"fractional start x", kNormal, 0.5, 0, 4, 2, Color(255, 0, 0), 0,
       All({{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}}, kRed)},
      {"fractional start y", kNormal, 0, 0.5, 4, 2, Color(255, 0, 0), 0,
       All({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, kRed)},
      {"additive has no start offset", kAdditive, 0, 0.5, 4, 2, Color(255, 0, 0), 0xFF000000u,
       All({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}, 0xFFFF0000u)},
      {"a tie is steep", kNormal, 0, 0, 3, 3, Color(255, 0, 0), 0,
       All({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, kRed)},
      {"opaque white is 0xFFFEFEFE", kNormal, 0, 0, 4, 2, Color::White, 0,
       All({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, 0xFFFEFEFEu)},
      {"alpha 0 keeps the colours and makes the pixels opaque", kNormal, 0, 0, 3, 3, Color(255, 255, 255, 0),
       0x00102030u, All({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0xFF102030u)},
      {"additive adds alpha-scaled and saturates", kAdditive, 0, 0, 3, 3, Color(255, 0, 0, 128), 0x00C00010u,
       All({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0xFFFF0010u)},
      {"additive below saturation", kAdditive, 0, 0, 3, 3, Color(255, 0, 0, 128), 0x00100010u,
       All({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0xFF900010u)},
      {"anti-aliased shallow", kNormalAA, 0, 0, 4, 2, Color::White, 0,
       Weights({{{0, 0}, 255},
                {{1, 0}, 127},
                {{1, 1}, 128},
                {{2, 1}, 255},
                {{3, 1}, 127},
                {{3, 2}, 128},
                {{4, 2}, 127}})},
      {"anti-aliased diagonal counts as shallow", kNormalAA, 0, 0, 3, 3, Color::White, 0,
       Weights({{{0, 0}, 255}, {{1, 1}, 255}, {{2, 2}, 255}, {{3, 3}, 255}})},
      // Its path leaves the image at row 2: neither that pixel nor a neighbour at column -1 (the last pixel
      // of the row above) is written.
      {"steep anti-aliased line reaching column 0", kNormalAA, 1.9, 0, 0, 3, Color::White, 0,
       Weights({{{1, 0}, 25}, {{0, 1}, 119}, {{0, 3}, 213}})},
      {"a single point is one pixel", kDispatch, 3, 3, 3, 3, Color(255, 0, 0), 0, All({{3, 3}}, 0xFFFF0000u)},
      {"horizontal from 2.7 to 8.2 fills columns 2 to 8", kDispatch, 2.7, 5, 8.2, 5, Color(255, 0, 0), 0,
       All({{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}}, 0xFFFF0000u)},
      {"vertical", kDispatch, 1, 7.5, 1, 5, Color(255, 0, 0), 0, All({{1, 5}, {1, 6}, {1, 7}}, 0xFFFF0000u)},
  };
  for (const Row& r : kRows) {
    MemoryImage anImage;
    anImage.Create(10, 10);
    // The background is written straight into the 10 by 10 pixels, since several rows depend on
    // what lies beneath the line.
    std::fill_n(anImage.GetBits(), 100, r.background);
    switch (r.drawer) {
      case kNormal:
        anImage.NormalDrawLine(r.x1, r.y1, r.x2, r.y2, r.color);
        break;
      case kAdditive:
        anImage.AdditiveDrawLine(r.x1, r.y1, r.x2, r.y2, r.color);
        break;
      case kNormalAA:
        anImage.NormalDrawLineAA(r.x1, r.y1, r.x2, r.y2, r.color);
        break;
      case kDispatch:
        anImage.DrawLine(r.x1, r.y1, r.x2, r.y2, r.color, 0, false);
        break;
    }
    EXPECT_EQ(Changed(anImage, r.background), r.expected) << r.name;
  }
}

// Mode 0 draws with or without anti-aliasing and mode 1 only without it. There is no anti-aliased
// additive drawer, so that pair draws nothing, and neither does mode 2.
TEST(MemoryImageLineTest, DispatchByModeAndAntiAliasing) {
  struct Row {
    int mode;
    bool antiAlias;
    bool draws;
  };
  const Row kRows[] = {
      {0, false, true}, {1, false, true}, {0, true, true}, {1, true, false}, {2, false, false}};
  for (const Row& r : kRows) {
    Support::RecordingImage anImage(10, 10);
    // Creating the image may already have raised the counter, so only an increase from here on
    // counts.
    const int aBefore = anImage.mBitsChangedCount;
    anImage.DrawLine(0, 0, 4, 2, Color(255, 0, 0), r.mode, r.antiAlias);
    EXPECT_EQ(!Changed(anImage).empty(), r.draws) << r.mode << r.antiAlias;
    // Lines that draw nothing still report the pixels changed.
    EXPECT_GT(anImage.mBitsChangedCount, aBefore) << r.mode << r.antiAlias;
    // The diagonal line makes no fill; the flat ones are fills (logged only as the outer call).
    EXPECT_EQ(anImage.CallNames(), (std::vector<std::string>{"DrawLine"}));
  }
}

// Both lines start and end far outside the 4 by 4 image but pass through it. The part inside must
// still be drawn, so rejecting every line with an outside end would fail here.
TEST(MemoryImageLineTest, LinesOutsideTheImageWriteNothingOutside) {
  MemoryImage anImage;
  anImage.Create(4, 4);
  for (bool aa : {false, true}) {
    anImage.DrawLine(-20, -7, 30, 9, Color::White, 0, aa);
    anImage.DrawLine(3, -50, -2, 40, Color::White, 1, aa);
  }
  // The drawn lines add up in one image, so this asks only that at least one of them left a mark.
  EXPECT_FALSE(Changed(anImage).empty());

  // Ends that are not numbers, or far out of any image, draw nothing.
  MemoryImage aClean;
  aClean.Create(4, 4);
  // Comparisons with NaN are false, so a check that merely looks for values that are too small or
  // too large lets it through. Converting NaN or 1e300 to int is undefined in C++, so such ends
  // have to be turned away before any conversion.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (bool aa : {false, true}) {
    aClean.DrawLine(kNaN, 0, 3, 3, Color::White, 0, aa);
    aClean.DrawLine(0, 0, 3, 1e300, Color::White, 0, aa);
    // This flat line would cross the image along row 1, yet its ends do not fit an int, so it is
    // dropped whole instead of being clipped.
    aClean.DrawLine(-1e12, 1, 1e12, 1, Color::White, 0, aa);
  }
  EXPECT_TRUE(Changed(aClean).empty());
}

}  // namespace
