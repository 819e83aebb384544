// The surface-bound image's fills on each pixel layout: the values the opaque, translucent and additive
// fills write, the coverage fill's weights and its mask bounds, and agreement with the memory image's fill
// of the same rectangles.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/DDImageFixture.h"
#include "Support/MemorySurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::DDImage;
using Fayn::TRect;
using TestSupport::MemorySurface;
using Span = Fayn::RenderDevice::Span;

class DDImageFillTest : public TestSupport::DDImageFixture {};

using TestSupport::k555;
using TestSupport::k565;
using TestSupport::k888;

TEST_F(DDImageFillTest, FillValuesOnEachLayout) {
  // One pixel filled over a raw destination value. The 16-bit opaque fill rounds each channel up, the
  // 32-bit one truncates; a fill of alpha 0 still blends, keeping the colour bits and clearing the rest;
  // the additive fill saturates each channel at its maximum.
  struct Case {
    const char* mName;
    MemorySurface::Layout mLayout;
    uint32_t mDest;
    Color mColor;
    int mDrawMode;
    uint32_t mExpected;
  };
  const Case kCases[] = {
      {"opaque white, 5-6-5", k565, 0x0000, Color(255, 255, 255), 0, 0xFFFF},
      {"opaque white, 5-5-5", k555, 0x0000, Color(255, 255, 255), 0, 0x7FFF},
      {"opaque white, 32-bit", k888, 0xFF000000, Color(255, 255, 255), 0, 0x00FEFEFE},
      {"alpha 0, 5-6-5", k565, 0xA5C3, Color(255, 255, 255, 0), 0, 0xA5C3},
      {"alpha 0, 5-5-5 spare bit", k555, 0xA5C3, Color(255, 255, 255, 0), 0, 0x25C3},
      {"alpha 0, 32-bit top byte", k888, 0xAB123456, Color(255, 255, 255, 0), 0, 0x00123456},
      {"half red over blue, 5-6-5", k565, 0x001F, Color(255, 0, 0, 128), 0, 0x780F},
      {"half red over blue, 32-bit", k888, 0x000000FF, Color(255, 0, 0, 128), 0, 0x007F007F},
      {"additive white, 5-6-5", k565, 0x1234, Color(255, 255, 255), 1, 0xFFFF},
      {"additive white, 5-5-5", k555, 0x9234, Color(255, 255, 255), 1, 0x7FFF},
      {"additive white, 32-bit", k888, 0xFF123456, Color(255, 255, 255), 1, 0x00FFFFFF},
      {"additive alpha 0, 5-5-5", k555, 0x9234, Color(255, 255, 255, 0), 1, 0x1234},
      {"additive alpha 0, 32-bit", k888, 0xFF123456, Color(255, 255, 255, 0), 1, 0x00123456},
      {"additive, red saturates, 32-bit", k888, 0x00F01010, Color(100, 50, 200, 128), 1, 0x00FF2974},
      {"additive, red saturates, 5-6-5", k565, 0xE145, Color(100, 50, 200, 128), 1, 0xFA11},
  };
  for (const Case& c : kCases) {
    auto anImage = MakeImage(c.mLayout, 3, 3);
    MemorySurface& aSurface = SurfaceOf(*anImage);
    aSurface.SetPixel(1, 1, c.mDest);
    const uint32_t aNeighbour = aSurface.Pixel(0, 1);
    if (c.mDrawMode == 0)
      anImage->NormalFillRect(TRect<int>(1, 1, 1, 1), c.mColor);
    else
      anImage->AdditiveFillRect(TRect<int>(1, 1, 1, 1), c.mColor);
    EXPECT_EQ(aSurface.Pixel(1, 1), c.mExpected) << c.mName;
    EXPECT_EQ(aSurface.Pixel(0, 1), aNeighbour) << c.mName;
    EXPECT_EQ(aSurface.Pixel(1, 2), aNeighbour) << c.mName;
  }
}

TEST_F(DDImageFillTest, TranslucentFillIsTheSameInEitherChannelOrder) {
  // X8R8G8B8 has a loop of its own; a 32-bit layout with blue on top takes the loop that reads the masks.
  // Random pixels under random colours give the same channels in both.
  constexpr MemorySurface::Layout kBlueOnTop{32, 0xFF, 0xFF00, 0xFF0000};
  std::mt19937 aRandom(19);
  std::uniform_int_distribution<uint32_t> aPixel;
  std::uniform_int_distribution<int> aChannel(0, 255), anAlpha(0, 254);
  for (int i = 0; i < 20; ++i) {
    auto anImage = MakeImage(k888, 16, 4);
    auto aMirror = MakeImage(kBlueOnTop, 16, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint32_t p = aPixel(aRandom);
        SurfaceOf(*anImage).SetPixel(x, y, p);
        SurfaceOf(*aMirror).SetPixel(x, y, (p & 0xFF00FF00u) | ((p >> 16) & 0xFF) | ((p & 0xFF) << 16));
      }
    const int r = aChannel(aRandom), g = aChannel(aRandom), b = aChannel(aRandom), a = anAlpha(aRandom);
    anImage->NormalFillRect(TRect<int>(1, 0, 14, 4), Color(r, g, b, a));
    aMirror->NormalFillRect(TRect<int>(1, 0, 14, 4), Color(r, g, b, a));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(SurfaceOf(*anImage).ChannelsAt(x, y), SurfaceOf(*aMirror).ChannelsAt(x, y))
            << "(" << x << ", " << y << ") colour " << r << ", " << g << ", " << b << ", " << a;
  }
}

TEST_F(DDImageFillTest, EmptyRectanglesFillNothing) {
  for (const TRect<int>& aRect : {TRect<int>(2, 2, 0, 3), TRect<int>(2, 2, 3, 0), TRect<int>(2, 2, -1, 3)}) {
    auto anImage = MakeImage(k888);
    const std::vector<uint8_t> aBefore = SurfaceOf(*anImage).mMemory;
    anImage->NormalFillRect(aRect, Color(255, 0, 0));
    anImage->AdditiveFillRect(aRect, Color(255, 0, 0));
    EXPECT_TRUE(SurfaceOf(*anImage).mMemory == aBefore);
  }
}

TEST_F(DDImageFillTest, CoverageWeightsAndMaskBounds) {
  // A 6 x 4 surface; the mask covers columns 1-3 of row 1 only, with coverage 255, 128 and 0. The span on
  // row 1 runs past both edges, the one on row 2 lies below the mask (so reads coverage 0, not the bytes
  // after the mask), the one on row 9 lies off the surface. Full coverage at alpha 255 weighs the colour
  // 255 of 256; every pixel of a span is written, so the top byte of each is cleared. The draw mode plays
  // no part.
  for (int aDrawMode : {0, 1}) {
    auto anImage = MakeImage(k888, 6, 4, 0xFF808080u);
    MemorySurface& aSurface = SurfaceOf(*anImage);
    aSurface.Fill(0x80808080u);
    const std::vector<unsigned char> aMask = {255, 128, 0};
    Span aSpans[] = {{1, -2, 20}, {2, 0, 3}, {9, 0, 6}};
    anImage->FillScanLinesWithCoverage(aSpans, 3, Color(255, 255, 255), aDrawMode, aMask.data(), 1, 1, 3, 1);
    const uint32_t kRow1[6] = {0x00808080, 0x00FDFDFD, 0x00BFBFBF, 0x00808080, 0x00808080, 0x00808080};
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(aSurface.Pixel(x, 1), kRow1[x]) << "(" << x << ", 1), mode " << aDrawMode;
      EXPECT_EQ(aSurface.Pixel(x, 0), 0x80808080u) << "no span on row 0";
      EXPECT_EQ(aSurface.Pixel(x, 2), x < 3 ? 0x00808080u : 0x80808080u) << "(" << x << ", 2)";
    }
    EXPECT_EQ(anImage->mBits, nullptr) << "the surface is the master copy";
  }
}

TEST_F(DDImageFillTest, CoverageColoursOnEachLayout) {
  // Full coverage of opaque white over black: the colour is packed without rounding, then weighted 255 of
  // 256. Coverage 0 leaves the colour channels.
  struct Case {
    MemorySurface::Layout mLayout;
    unsigned char mCoverage;
    MemorySurface::Channels mExpected;
  };
  const Case kCases[] = {{k888, 255, {253, 253, 253}},
                         {k565, 255, {29, 61, 29}},
                         {k555, 255, {29, 29, 29}},
                         {k888, 0, {0, 0, 0}},
                         {k565, 0, {0, 0, 0}}};
  for (const Case& c : kCases) {
    auto anImage = MakeImage(c.mLayout, 4, 1, 0xFF000000u);
    Span aSpan{0, 0, 4};
    const std::vector<unsigned char> aMask(4, c.mCoverage);
    anImage->FillScanLinesWithCoverage(&aSpan, 1, Color(255, 255, 255), 0, aMask.data(), 0, 0, 4, 1);
    EXPECT_EQ(SurfaceOf(*anImage).ChannelsAt(2, 0), c.mExpected)
        << c.mLayout.mBitCount << "/" << c.mLayout.mGreen << ", coverage " << int(c.mCoverage);
  }
}

TEST_F(DDImageFillTest, OpaqueFillsMatchTheMemoryImage) {
  // Random rectangles, some past the edges, filled on a 32-bit surface and in a memory image: the same
  // pixels change, and each channel is the memory image's, kept at 255/256 (so at most 1 lower).
  constexpr int kWidth = 40, kHeight = 30;
  std::mt19937 aRandom(109);
  std::uniform_int_distribution<int> aPosition(-10, 45), aSize(-2, 30), aChannel(0, 255);
  for (int i = 0; i < 60; ++i) {
    const TRect<int> aRect(aPosition(aRandom), aPosition(aRandom), aSize(aRandom), aSize(aRandom));
    const Color aColor(aChannel(aRandom), aChannel(aRandom), aChannel(aRandom));
    auto anImage = MakeImage(k888, kWidth, kHeight, 0xFF000000u);
    anImage->NormalFillRect(aRect, aColor);
    Fayn::MemoryImage aReference(nullptr);
    const std::vector<uint32_t> aBlack(size_t(kWidth) * kHeight, 0xFF000000u);
    aReference.SetBits(aBlack.data(), kWidth, kHeight, true);
    aReference.WinFillRect(aRect, aColor, 0);
    const MemorySurface& aSurface = SurfaceOf(*anImage);
    const uint32_t* aBits = aReference.GetBits();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t aWanted = aBits[y * kWidth + x], aGot = aSurface.Pixel(x, y);
        const bool isFilled =
            x >= aRect.mX && y >= aRect.mY && x < aRect.mX + aRect.mWidth && y < aRect.mY + aRect.mHeight;
        if (!isFilled) {
          ASSERT_EQ(aGot, 0u) << "(" << x << ", " << y << ") outside fill " << i;
          continue;
        }
        for (int aShift : {0, 8, 16}) {
          const int aDifference = int((aWanted >> aShift) & 0xFF) - int((aGot >> aShift) & 0xFF);
          ASSERT_TRUE(aDifference == 0 || aDifference == 1)
              << "(" << x << ", " << y << ") fill " << i << ": " << std::hex << aGot << " vs " << aWanted;
        }
      }
  }
}

}  // namespace
