// The surface-bound image's rotated blit into its surface: the row mapping and span clipping on worked
// examples, the blends of each draw mode, colour and layout, the frame around them (no-lock flag, 24-bit
// surfaces, unreadable sources), rectangles no caller clipped, and agreement with the memory image's
// rotated blit.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/DDImageFixture.h"
#include "Support/MemorySurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::DDImage;
using Fayn::TRect;
using TestSupport::MemorySurface;

constexpr double kPi = 3.14159265358979323846;

class DDImageRotatedTest : public TestSupport::DDImageFixture {
 protected:
  void TearDown() override {
    Fayn::gOptimizeSoftwareDrawing = false;
    DDImageFixture::TearDown();
  }
  // A surface of theWidth x theHeight whose every raw pixel is theRaw.
  std::unique_ptr<DDImage> MakeRawImage(const MemorySurface::Layout& theLayout, int theWidth, int theHeight,
                                        uint32_t theRaw) {
    auto anImage = MakeImage(theLayout, theWidth, theHeight, 0xFF000000u);
    SurfaceOf(*anImage).Fill(theRaw);
    return anImage;
  }
};

TEST_F(DDImageRotatedTest, AngleZeroCopiesAllButTheOuterColumnsAndLastRow) {
  // A 6 x 4 checker of opaque white and black onto white at (2, 3): destination (2 + i, 3 + j) takes
  // source (i, j) for i = 1 to 4 and j = 0 to 2, with weight 254 (the alpha less one). On 8-bit channels
  // white over white gives 254 and black over white 1; narrower channels keep their maximum and 0. The
  // optimised formulas give the same pixels.
  constexpr int kW = 6, kH = 4;
  std::vector<uint32_t> aPixels(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) aPixels[size_t(y) * kW + x] = (x + y) % 2 == 0 ? 0xFFFFFFFFu : 0xFF000000u;
  auto aSource = MakeSource(aPixels, kW, kH);
  for (const MemorySurface::Layout& aLayout : {k888, k565, k555, k444, kBlueOnTop}) {
    for (bool isOptimized : {false, true}) {
      Fayn::gOptimizeSoftwareDrawing = isOptimized;
      auto aDest = MakeImage(aLayout, 12, 10, 0xFFFFFFFFu, 2);
      const MemorySurface::Channels kWhite = SurfaceOf(*aDest).ChannelsAt(0, 0);
      aDest->BltRotated(aSource.get(), 2, 3, TRect<int>(0, 0, kW, kH), TRect<int>(0, 0, 12, 10), Color::White,
                        0, 0.0, 0, 0);
      const MemorySurface& aSurface = SurfaceOf(*aDest);
      const bool isWide = aLayout.mBitCount == 32;
      const uint32_t aHigh = isWide ? 254 : kWhite.r, aLow = isWide ? 1 : 0;
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
          const int i = x - 2, j = y - 3;
          MemorySurface::Channels aWanted = kWhite;
          if (i >= 1 && i <= kW - 2 && j >= 0 && j <= kH - 2) {
            const uint32_t v = (i + j) % 2 == 0 ? aHigh : aLow;
            aWanted = {v, v, v};
            if (!isWide) aWanted = (i + j) % 2 == 0 ? kWhite : MemorySurface::Channels{0, 0, 0};
          }
          ASSERT_EQ(aSurface.ChannelsAt(x, y), aWanted)
              << "bits " << aLayout.mBitCount << " optimised " << isOptimized << " at " << x << ", " << y;
        }
      EXPECT_EQ(aDest->mBits, nullptr) << "the surface is the master copy";
      EXPECT_EQ(aDest->mLockCount, 0);
      EXPECT_TRUE(aSurface.GuardsIntact());
    }
  }
}

TEST_F(DDImageRotatedTest, NarrowOrShortSourcesDrawNothing) {
  auto aSource = MakeSource(std::vector<uint32_t>(16, 0xFFFF0000u), 4, 4);
  for (const TRect<int>& aRect : {TRect<int>(0, 0, 2, 4), TRect<int>(0, 0, 4, 1)}) {
    auto aDest = MakeImage(k888, 8, 8, 0xFF000000u);
    aDest->BltRotated(aSource.get(), 1, 1, aRect, TRect<int>(0, 0, 8, 8), Color::White, 0, 0.0, 0, 0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) ASSERT_EQ(SurfaceOf(*aDest).Pixel(x, y), 0u) << x << ", " << y;
  }
}

TEST_F(DDImageRotatedTest, QuarterTurnIsCounterClockwise) {
  // At pi / 2 about (0, 0) the cosine truncates to a step of 0: source pixel (i, j) lands on (x + j, y - i).
  constexpr int kW = 6, kH = 5;
  std::vector<uint32_t> aPixels(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      aPixels[size_t(y) * kW + x] = 0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 50) << 8;
  auto aSource = MakeSource(aPixels, kW, kH);
  auto aDest = MakeRawImage(k888, 16, 16, 0xFF000000u);
  aDest->BltRotated(aSource.get(), 4, 10, TRect<int>(0, 0, kW, kH), TRect<int>(0, 0, 16, 16), Color::White, 0,
                    kPi / 2, 0, 0);
  const MemorySurface& aSurface = SurfaceOf(*aDest);
  int aDrawn = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (aSurface.Pixel(x, y) >> 24 != 0) continue;  // not written: the top byte stays set
      const int j = x - 4, i = 10 - y;
      ASSERT_TRUE(i >= 0 && i < kW && j >= 0 && j < kH) << x << ", " << y;
      const uint32_t aSource32 = aPixels[size_t(j) * kW + i];
      ASSERT_LE(ChannelDistance(aSurface.Pixel(x, y), aSource32), 2) << x << ", " << y;  // weight 254
      ++aDrawn;
    }
  EXPECT_GE(aDrawn, (kW - 2) * (kH - 2));
}

TEST_F(DDImageRotatedTest, EighthTurnSpansAndSample) {
  // An 8 x 8 source at (100, 50) turned by pi / 4 about (4, 4): rows 48, 49 and 59 draw nothing, rows 50 to
  // 58 draw the columns below, and (103, 50) blends source pixels (6, 0), (7, 0), (6, 1) and (7, 1) with
  // the fractions 7947 and 30435.
  std::vector<uint32_t> aPixels(64, 0xFF404040u);
  aPixels[6] = 0xFFFF0000u;
  aPixels[7] = 0xFF00FF00u;
  aPixels[8 + 6] = 0xFF0000FFu;
  aPixels[8 + 7] = 0xFF000000u;
  auto aSource = MakeSource(aPixels, 8, 8);
  auto aDest = MakeRawImage(k888, 120, 64, 0xFF000000u);
  aDest->BltRotated(aSource.get(), 100, 50, TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 120, 64), Color::White,
                    0, kPi / 4, 4, 4);
  const MemorySurface& aSurface = SurfaceOf(*aDest);
  const int kSpans[9][2] = {{103, 103}, {102, 104}, {101, 105}, {100, 106}, {99, 107},
                            {100, 106}, {101, 105}, {102, 104}, {103, 103}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 120; ++x) {
      const bool isSpan = y >= 50 && y <= 58 && x >= kSpans[y - 50][0] && x <= kSpans[y - 50][1];
      ASSERT_EQ(aSurface.Pixel(x, y) >> 24 == 0, isSpan) << x << ", " << y;
    }
  const uint32_t fu = 7947, fv = 30435;
  const uint32_t a00 = ((((0x10000 - fu) * (0x10000 - fv)) >> 16) * 255) >> 16;
  const uint32_t a10 = ((((0x10000 - fv) * fu) >> 16) * 255) >> 16;
  const uint32_t a01 = ((((0x10000 - fu) * fv) >> 16) * 255) >> 16;
  EXPECT_EQ(aSurface.ChannelsAt(103, 50),
            (MemorySurface::Channels{(255 * a00) >> 8, (255 * a10) >> 8, (255 * a01) >> 8}));
}

TEST_F(DDImageRotatedTest, FullyTransparentSourceClearsOnlyTheSpareBits) {
  auto aSource = MakeSource(std::vector<uint32_t>(16, 0x00FFFFFFu), 4, 4);
  struct Case {
    MemorySurface::Layout mLayout;
    uint32_t mRaw;
    uint32_t mWritten;
  };
  for (const Case& c : {Case{k888, 0xFF123456u, 0x00123456u}, Case{k555, 0x8000u | 0x1234u, 0x1234u}}) {
    auto aDest = MakeRawImage(c.mLayout, 8, 8, c.mRaw);
    aDest->BltRotated(aSource.get(), 2, 2, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), Color::White, 0,
                      0.0, 0, 0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool isSpan = x >= 3 && x <= 4 && y >= 2 && y <= 4;
        ASSERT_EQ(SurfaceOf(*aDest).Pixel(x, y), isSpan ? c.mWritten : c.mRaw) << x << ", " << y;
      }
  }
}

TEST_F(DDImageRotatedTest, DrawModesAndColours) {
  // An opaque (100, 60, 20) over (50, 20, 10) at angle 0, each written pixel weighing 254. A tint of alpha
  // 254 is a tint; the additive formula applies the colour even when white, and every draw mode but 0 is
  // additive.
  struct Case {
    int mDrawMode;
    Color mColor;
    MemorySurface::Channels mWanted;
  };
  const Case kCases[] = {
      {0, Color::White, {99, 59, 19}},
      {0, Color(255, 255, 255, 254), {98, 59, 19}},
      {1, Color::White, {148, 79, 29}},
      {2, Color::White, {148, 79, 29}},
      {1, Color(128, 255, 255, 255), {99, 79, 29}},
  };
  auto aSource = MakeSource(std::vector<uint32_t>(16, 0xFF643C14u), 4, 4);
  for (const Case& c : kCases) {
    auto aDest = MakeImage(k888, 8, 8, 0xFF32140Au);
    aDest->BltRotated(aSource.get(), 2, 2, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), c.mColor,
                      c.mDrawMode, 0.0, 0, 0);
    EXPECT_EQ(SurfaceOf(*aDest).ChannelsAt(3, 2), c.mWanted)
        << "mode " << c.mDrawMode << " alpha " << c.mColor.mAlpha;
    EXPECT_EQ(SurfaceOf(*aDest).ChannelsAt(2, 2), (MemorySurface::Channels{50, 20, 10}))
        << "first column undrawn";
  }
}

TEST_F(DDImageRotatedTest, PalettisedSourcesBlendAlike) {
  // The same pixels through a colour table give the same surface, turned, tinted or added.
  const std::vector<uint32_t> aPixels = ThreeColours(size_t(9) * 7);
  auto aStraight = MakeSource(aPixels, 9, 7);
  auto aPalettised = MakeSource(aPixels, 9, 7);
  ASSERT_TRUE(aPalettised->Palletize());
  ASSERT_NE(aPalettised->mColorTable, nullptr);
  for (const MemorySurface::Layout& aLayout : {k888, k565}) {
    for (int aMode : {0, 1}) {
      for (const Color& aColor : {Color::White, Color(90, 200, 255, 180)}) {
        auto aFromStraight = MakeImage(aLayout, 16, 16, 0xFF405060u);
        auto aFromPalette = MakeImage(aLayout, 16, 16, 0xFF405060u);
        for (DDImage* aDest : {aFromStraight.get(), aFromPalette.get()})
          aDest->BltRotated(aDest == aFromStraight.get() ? aStraight.get() : aPalettised.get(), 3.5f, 2.25f,
                            TRect<int>(0, 0, 9, 7), TRect<int>(0, 0, 16, 16), aColor, aMode, 0.7, 4, 3);
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 16; ++x)
            ASSERT_EQ(SurfaceOf(*aFromPalette).Pixel(x, y), SurfaceOf(*aFromStraight).Pixel(x, y))
                << x << ", " << y;
      }
    }
  }
}

TEST_F(DDImageRotatedTest, OptimisedFormulasOnlyFor565And555) {
  // Black of alpha 122 (weight 121) over white: the packed formulas weigh the destination by (256 - 121) >> 3
  // thirty-seconds, the mask formula by 135 / 256; a 16-bit layout of other masks keeps the mask formula.
  struct Case {
    MemorySurface::Layout mLayout;
    bool mOptimized;
    MemorySurface::Channels mWanted;
  };
  const Case kCases[] = {{k565, false, {16, 33, 16}},    {k565, true, {15, 31, 15}},
                         {k555, false, {16, 16, 16}},    {k555, true, {15, 15, 15}},
                         {k444, false, {7, 7, 7}},       {k444, true, {7, 7, 7}},
                         {k888, false, {134, 134, 134}}, {k888, true, {134, 134, 134}}};
  auto aSource = MakeSource(std::vector<uint32_t>(16, 0x7A000000u), 4, 4);
  for (const Case& c : kCases) {
    Fayn::gOptimizeSoftwareDrawing = c.mOptimized;
    auto aDest = MakeImage(c.mLayout, 8, 8, 0xFFFFFFFFu);
    aDest->BltRotated(aSource.get(), 2, 2, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), Color::White, 0,
                      0.0, 0, 0);
    EXPECT_EQ(SurfaceOf(*aDest).ChannelsAt(3, 3), c.mWanted)
        << "bits " << c.mLayout.mBitCount << " green " << c.mLayout.mGreen << " optimised " << c.mOptimized;
  }
}

TEST_F(DDImageRotatedTest, FrameWithoutDrawing) {
  auto aSource = MakeSource(std::vector<uint32_t>(16, 0xFFFF0000u), 4, 4);
  const TRect<int> aRect(0, 0, 4, 4), aClip(0, 0, 8, 8);
  {
    // The no-lock flag draws nothing, even where the software path would draw.
    auto aDest = MakeImage(k888);
    aDest->mHasAlpha = true;
    aDest->mNoLock = true;
    aDest->BltRotated(aSource.get(), 1, 1, aRect, aClip, Color::White, 0, 0.3, 2, 2);
    EXPECT_TRUE(SurfaceOf(*aDest).mCalls.empty());
    EXPECT_EQ(aDest->GetBits()[9], 0xFF808080u);
  }
  {
    // A 24-bit surface is locked and unlocked, nothing is drawn and the memory copies go.
    auto aDest = MakeImage(MemorySurface::kR8G8B8, 8, 8, 0xFF000000u);
    aDest->BltRotated(aSource.get(), 1, 1, aRect, aClip, Color::White, 0, 0.3, 2, 2);
    EXPECT_EQ(SurfaceOf(*aDest).mCalls, (std::vector<std::string>{"Lock", "Unlock"}));
    EXPECT_EQ(aDest->mBits, nullptr);
    for (int i = 0; i < 8 * 8 * 3; ++i) ASSERT_EQ(SurfaceOf(*aDest).Bytes()[i], 0) << i;
  }
  {
    // A refused lock draws and drops nothing; a box off the clip does not lock.
    auto aDest = MakeImage(k888);
    SurfaceOf(*aDest).mRefuseLock = true;
    aDest->BltRotated(aSource.get(), 1, 1, aRect, aClip, Color::White, 0, 0.3, 2, 2);
    EXPECT_NE(aDest->mBits, nullptr);
    SurfaceOf(*aDest).mRefuseLock = false;
    aDest->BltRotated(aSource.get(), 40, 40, aRect, aClip, Color::White, 0, 0.3, 2, 2);
    EXPECT_EQ(SurfaceOf(*aDest).mLocks, 0);
    EXPECT_EQ(aDest->mLockCount, 0);
  }
  {
    // A surface-bound source whose surface cannot be read back is not read: nothing is drawn and the call
    // ends as after a drawing.
    auto aSurfaceSource = MakeSurfaceSource(std::vector<uint32_t>(16, 0xFFFF0000u), 4, 4, k888);
    aSurfaceSource->DeleteAllNonSurfaceData();
    SurfaceOf(*aSurfaceSource).mRefuseReadBack = true;
    auto aDest = MakeImage(k888, 8, 8, 0xFF000000u);
    aDest->BltRotated(aSurfaceSource.get(), 1, 1, aRect, aClip, Color::White, 0, 0.3, 2, 2);
    EXPECT_EQ(aDest->mBits, nullptr);
    EXPECT_EQ(aDest->mLockCount, 0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) ASSERT_EQ(SurfaceOf(*aDest).Pixel(x, y), 0u);
  }
}

TEST_F(DDImageRotatedTest, NoReadOrWriteOutsideForAnyRectangles) {
  // Source rectangles past the source, clips past the surface, any angle, pivot and position, on padded
  // rows: the sanitiser sees every read of the exact-size source, and the guard bytes and the padding
  // stay.
  std::mt19937 aRandom(111);
  auto aPick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(aRandom); };
  std::vector<uint32_t> aPixels(7 * 5);
  for (size_t i = 0; i < aPixels.size(); ++i) aPixels[i] = 0x80000000u | uint32_t(i * 0x030507);
  auto aSource = MakeSource(aPixels, 7, 5);
  for (const MemorySurface::Layout& aLayout : {k888, k565, k555, k444, kBlueOnTop}) {
    auto aDest = MakePaddedImage(aLayout, 9, 6, 3);
    for (int n = 0; n < 300; ++n) {
      const TRect<int> aSrc(aPick(-9, 8), aPick(-7, 6), aPick(-2, 20), aPick(-2, 15));
      const TRect<int> aClip(aPick(-30, 10), aPick(-30, 8), aPick(0, 60), aPick(0, 60));
      aDest->BltRotated(aSource.get(), float(aPick(-20, 20)) + 0.25f, float(aPick(-20, 20)) - 0.5f, aSrc,
                        aClip, n % 3 == 0 ? Color(200, 100, 50, 128) : Color::White, n % 2,
                        aPick(-700, 700) / 100.0, float(aPick(-10, 10)), float(aPick(-10, 10)));
      ASSERT_EQ(aDest->mLockCount, 0);
    }
    EXPECT_TRUE(PaddingIntact(*aDest, 3));
  }
}

TEST_F(DDImageRotatedTest, AgreesWithTheMemoryImage) {
  // Random angles, pivots and positions (fixed seed) of a sprite with soft edges, on a 32-bit surface and on
  // a memory image of the same opaque colour: every colour channel within 3 (the surface formulas drop the
  // destination's share by truncation, the memory image's blend divides).
  constexpr int kW = 24, kH = 20, kDest = 48;
  std::vector<uint32_t> aPixels(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint32_t a = uint32_t(std::min(255, std::min({x, y, kW - 1 - x, kH - 1 - y}) * 70));
      aPixels[size_t(y) * kW + x] = a << 24 | uint32_t(x * 10) << 16 | uint32_t(y * 12) << 8 | 0x60u;
    }
  auto aSource = MakeSource(aPixels, kW, kH);
  std::mt19937 aRandom(7);
  std::uniform_real_distribution<double> aUnit(0.0, 1.0);
  for (int n = 0; n < 24; ++n) {
    const double anAngle = aUnit(aRandom) * 2 * kPi;
    const float x = float(8 + aUnit(aRandom) * 16), y = float(8 + aUnit(aRandom) * 16);
    const float px = float(aUnit(aRandom) * kW), py = float(aUnit(aRandom) * kH);
    const Color aColor = n % 3 == 1 ? Color(255, 200, 120, 200) : Color::White;
    const int aMode = n % 4 == 3 ? 1 : 0;
    auto aDest = MakeImage(k888, kDest, kDest, 0xFF336699u);
    Fayn::MemoryImage aMemory(nullptr);
    aMemory.SetBits(std::vector<uint32_t>(size_t(kDest) * kDest, 0xFF336699u).data(), kDest, kDest, true);
    const TRect<int> aSrc(0, 0, kW, kH), aClip(0, 0, kDest, kDest);
    aDest->BltRotated(aSource.get(), x, y, aSrc, aClip, aColor, aMode, anAngle, px, py);
    aMemory.BltRotated(aSource.get(), x, y, aSrc, aClip, aColor, aMode, anAngle, px, py);
    const uint32_t* aWanted = aMemory.GetBits();
    for (int py2 = 0; py2 < kDest; ++py2)
      for (int px2 = 0; px2 < kDest; ++px2)
        ASSERT_LE(ChannelDistance(SurfaceOf(*aDest).Pixel(px2, py2), aWanted[size_t(py2) * kDest + px2]), 3)
            << "case " << n << " at " << px2 << ", " << py2;
  }
}

}  // namespace
