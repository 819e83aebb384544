// The surface-bound image's stretched blit: the choice among its four roads, the nearest-sample stretch's
// columns (plain and mirrored) and per-pixel blends, the copy handed to the surface wrapper, the temporary
// image's smoothing stretch, the frame around them, and rectangles no caller clipped.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/DDImageFixture.h"
#include "Support/MemorySurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::DDImage;
using Fayn::TRect;
using TestSupport::MemorySurface;

class DDImageStretchedTest : public TestSupport::DDImageFixture {
 protected:
  // A theWidth x theHeight source whose pixel (x, y) has red 5x + 5 and green 40y + 20, opaque.
  static std::vector<uint32_t> Ramp(int theWidth, int theHeight) {
    std::vector<uint32_t> aPixels(size_t(theWidth) * theHeight);
    for (int y = 0; y < theHeight; ++y)
      for (int x = 0; x < theWidth; ++x)
        aPixels[size_t(y) * theWidth + x] =
            0xFF000000u | uint32_t(x * 5 + 5) << 16 | uint32_t(y * 40 + 20) << 8;
    return aPixels;
  }
};

TEST_F(DDImageStretchedTest, FourColumnsToEight) {
  // A step of 32768: destination columns 0 and 1 show source column 0, 2 and 3 column 1, and so on; an
  // opaque source replaces the pixel whole.
  const std::vector<uint32_t> aPixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  auto aSource = MakeSource(aPixels, 4, 1);
  for (const MemorySurface::Layout& aLayout : {k888, k565, k555, k444}) {
    auto aDest = MakeImage(aLayout, 10, 2, 0xFF000000u);
    aDest->BltStretched(aSource.get(), TRect<int>(1, 0, 8, 1), TRect<int>(0, 0, 4, 1),
                        TRect<int>(0, 0, 10, 2), Color::White, 0, true, false);
    const MemorySurface& aSurface = SurfaceOf(*aDest);
    for (int x = 0; x < 10; ++x) {
      const uint32_t aWanted =
          x >= 1 && x <= 8 ? aSurface.FromRgb(aPixels[size_t(x - 1) / 2] & 0xFFFFFF) : 0u;
      EXPECT_EQ(aSurface.Pixel(x, 0) & 0xFFFFFF, aWanted) << "bits " << aLayout.mBitCount << " column " << x;
      EXPECT_EQ(aSurface.Pixel(x, 1), 0u);
    }
    EXPECT_EQ(aDest->mBits, nullptr);
    EXPECT_EQ(aDest->mLockCount, 0);
  }
}

TEST_F(DDImageStretchedTest, MirroredAndPlainClipping) {
  // Destination (0, 0, 100, 10) from source (0, 0, 50, 5) clipped to (0, 0, 60, 10): mirrored, columns 59
  // down to 0 show source columns 20 up to 49; plain, columns 0 to 59 show 0 to 29. Rows 2j and 2j + 1 show
  // source row j; columns 60 on stay.
  auto aSource = MakeSource(Ramp(50, 5), 50, 5);
  for (bool isMirrored : {true, false}) {
    for (bool isFast : {true, false}) {
      if (!isMirrored && !isFast) continue;  // the temporary image's road, below
      auto aDest = MakeImage(k888, 100, 10, 0xFF000000u);
      aDest->BltStretched(aSource.get(), TRect<int>(0, 0, 100, 10), TRect<int>(0, 0, 50, 5),
                          TRect<int>(0, 0, 60, 10), Color::White, 0, isFast, isMirrored);
      const MemorySurface& aSurface = SurfaceOf(*aDest);
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x) {
          const int aColumn = isMirrored ? 20 + (59 - x) / 2 : x / 2;
          const uint32_t aWanted =
              x < 60 ? uint32_t(aColumn * 5 + 5) << 16 | uint32_t(y / 2 * 40 + 20) << 8 : 0u;
          ASSERT_EQ(aSurface.Pixel(x, y) & 0xFFFFFF, aWanted)
              << "mirrored " << isMirrored << " fast " << isFast << " at " << x << ", " << y;
        }
    }
  }
}

TEST_F(DDImageStretchedTest, PerPixelBlends) {
  // One source pixel stretched over a 32-bit destination: its native value (alpha 128, channels
  // premultiplied) over or added to the destination, white or tinted; any draw mode but 0 adds. A
  // white normal blend leaves the source alpha in the top byte, the others 0.
  struct Case {
    uint32_t mSource;
    uint32_t mDest;
    Color mColor;
    int mDrawMode;
    uint32_t mWanted;
  };
  const Color kTint(255, 255, 255, 128);
  const Case kCases[] = {
      {0x807F3F1Fu, 0xFFFFFFu, Color::White, 0, 0x80BF9F8Fu},  // (191, 159, 143)
      {0x807F3F1Fu, 0xFFFFFFu, kTint, 0, 0x00DFCFC7u},         // (223, 207, 199)
      {0x80BF7F3Fu, 0xC08040u, Color::White, 1, 0x00FFC060u},  // (255, 192, 96)
      {0x80BF7F3Fu, 0xC08040u, Color::White, 2, 0x00FFC060u},
      {0x80BF7F3Fu, 0xC08040u, kTint, 1, 0x00F0A050u},  // (240, 160, 80)
      // Alpha 0 is skipped in normal mode, a value of 0 in additive mode.
      {0x00FFFFFFu, 0xFF123456u, Color::White, 0, 0xFF123456u},
      {0x00000000u, 0xFF123456u, Color::White, 1, 0xFF123456u},
      // A tint of alpha 0 skips every pixel in normal mode, and writes the colour back in additive mode.
      {0xFF808080u, 0xFF123456u, Color(255, 255, 255, 0), 0, 0xFF123456u},
      {0xFF808080u, 0xFF123456u, Color(255, 255, 255, 0), 1, 0x00123456u},
  };
  for (const Case& c : kCases) {
    auto aSource = MakeSource({c.mSource}, 1, 1);
    auto aDest = MakeImage(k888, 4, 4);
    SurfaceOf(*aDest).Fill(c.mDest);
    aDest->BltStretched(aSource.get(), TRect<int>(1, 1, 2, 2), TRect<int>(0, 0, 1, 1), TRect<int>(0, 0, 4, 4),
                        c.mColor, c.mDrawMode, true, false);
    EXPECT_EQ(SurfaceOf(*aDest).Pixel(2, 2), c.mWanted)
        << std::hex << "source " << c.mSource << " mode " << c.mDrawMode << " alpha " << c.mColor.mAlpha;
    EXPECT_EQ(SurfaceOf(*aDest).Pixel(0, 0), c.mDest);
  }
}

TEST_F(DDImageStretchedTest, PalettisedSourcesStretchAlike) {
  const std::vector<uint32_t> aPixels = ThreeColours(size_t(7) * 5);
  auto aStraight = MakeSource(aPixels, 7, 5);
  auto aPalettised = MakeSource(aPixels, 7, 5);
  ASSERT_TRUE(aPalettised->Palletize());
  for (const MemorySurface::Layout& aLayout : {k888, k565}) {
    for (int aMode : {0, 1}) {
      for (bool isMirrored : {false, true}) {
        auto aFromStraight = MakeImage(aLayout, 16, 16, 0xFF405060u);
        auto aFromPalette = MakeImage(aLayout, 16, 16, 0xFF405060u);
        const Color aColor(90, 200, 255, 180);
        aFromStraight->BltStretched(aStraight.get(), TRect<int>(1, 2, 13, 11), TRect<int>(0, 0, 7, 5),
                                    TRect<int>(0, 0, 16, 16), aColor, aMode, true, isMirrored);
        aFromPalette->BltStretched(aPalettised.get(), TRect<int>(1, 2, 13, 11), TRect<int>(0, 0, 7, 5),
                                   TRect<int>(0, 0, 16, 16), aColor, aMode, true, isMirrored);
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 16; ++x)
            ASSERT_EQ(SurfaceOf(*aFromPalette).Pixel(x, y), SurfaceOf(*aFromStraight).Pixel(x, y))
                << x << ", " << y;
      }
    }
  }
}

TEST_F(DDImageStretchedTest, SurfaceCopyHandsTheWrapperBothRectangles) {
  // An opaque, untinted, normal fast stretch between two surface-bound images is the wrapper's copy; a
  // caller's lock is given back around it and taken again. Any tint, draw mode, alpha in the source or
  // source rectangle past its image takes the software stretch instead.
  const std::vector<uint32_t> aPixels(15 * 20, 0xFF00FF00u);
  struct Case {
    const char* mName;
    Color mColor;
    int mDrawMode;
    bool mHasAlpha;
    TRect<int> mSrc;
    bool mCopies;
  };
  const Case kCases[] = {
      {"copy", Color::White, 0, false, TRect<int>(0, 0, 15, 20), true},
      {"tint", Color(255, 255, 255, 254), 0, false, TRect<int>(0, 0, 15, 20), false},
      {"additive", Color::White, 1, false, TRect<int>(0, 0, 15, 20), false},
      {"alpha", Color::White, 0, true, TRect<int>(0, 0, 15, 20), false},
      {"past the source", Color::White, 0, false, TRect<int>(-5, 0, 15, 20), false},
  };
  for (const Case& c : kCases) {
    auto aSource = MakeSurfaceSource(aPixels, 15, 20, k888);
    aSource->mHasAlpha = c.mHasAlpha;
    auto aDest = MakeImage(k888, 64, 64);
    aDest->BltStretched(aSource.get(), TRect<int>(10, 20, 30, 40), c.mSrc, TRect<int>(0, 0, 64, 64), c.mColor,
                        c.mDrawMode, true, false);
    const MemorySurface& aSurface = SurfaceOf(*aDest);
    ASSERT_EQ(aSurface.mBlts.size(), c.mCopies ? 1u : 0u) << c.mName;
    EXPECT_EQ(aDest->mBits, nullptr) << c.mName;
    if (!c.mCopies) continue;
    const MemorySurface::BltCall& aCall = aSurface.mBlts[0];
    EXPECT_EQ(std::vector<LONG>({aCall.mDest.left, aCall.mDest.top, aCall.mDest.right, aCall.mDest.bottom}),
              std::vector<LONG>({10, 20, 40, 60}));
    EXPECT_EQ(std::vector<LONG>({aCall.mSrc.left, aCall.mSrc.top, aCall.mSrc.right, aCall.mSrc.bottom}),
              std::vector<LONG>({0, 0, 15, 20}));
    EXPECT_EQ(aCall.mSource, aSource->mSurface);
    EXPECT_EQ(aCall.mFlags, 0x01000000u);
    EXPECT_EQ(aCall.mEffects.dwSize, sizeof(DDBLTFX));
  }
  // Under a caller's lock: unlock, copy, lock again. When the lock cannot be taken again the call ends with
  // the memory copies kept.
  for (bool isRefused : {false, true}) {
    auto aSource = MakeSurfaceSource(aPixels, 15, 20, k888);
    auto aDest = MakeImage(k888, 64, 64);
    ASSERT_TRUE(aDest->LockSurface());
    SurfaceOf(*aDest).mCalls.clear();
    SurfaceOf(*aDest).mRefuseLock = isRefused;
    aDest->BltStretched(aSource.get(), TRect<int>(10, 20, 30, 40), TRect<int>(0, 0, 15, 20),
                        TRect<int>(-100, -100, 400, 400), Color::White, 0, true, false);
    EXPECT_EQ(SurfaceOf(*aDest).mCalls, (std::vector<std::string>{"Unlock", "Blt", "Lock"}));
    EXPECT_EQ(aDest->mBits != nullptr, isRefused);
    SurfaceOf(*aDest).mRefuseLock = false;
    aDest->UnlockSurface();
  }
}

TEST_F(DDImageStretchedTest, FrameWithoutDrawing) {
  auto aSource = MakeSource(Ramp(4, 4), 4, 4);
  const TRect<int> aRect(0, 0, 4, 4);
  for (bool isMirrored : {false, true}) {
    // 8- and 24-bit destinations are locked and unlocked, left unchanged and their memory copies released.
    for (int aBits : {8, 24}) {
      auto aDest = MakeImage(MemorySurface::Layout{aBits, 0xFF0000, 0xFF00, 0xFF}, 8, 8, 0xFF000000u);
      aDest->BltStretched(aSource.get(), TRect<int>(0, 0, 8, 8), aRect, TRect<int>(0, 0, 8, 8), Color::White,
                          0, true, isMirrored);
      EXPECT_EQ(SurfaceOf(*aDest).mCalls, (std::vector<std::string>{"Lock", "Unlock"}));
      EXPECT_EQ(aDest->mBits, nullptr);
      for (int i = 0; i < 8 * 8 * aBits / 8; ++i) ASSERT_EQ(SurfaceOf(*aDest).Bytes()[i], 0) << i;
    }
    // A refused lock releases nothing; a clip that leaves nothing does not lock.
    auto aDest = MakeImage(k888, 8, 8);
    SurfaceOf(*aDest).mRefuseLock = true;
    aDest->BltStretched(aSource.get(), TRect<int>(0, 0, 8, 8), aRect, TRect<int>(0, 0, 8, 8), Color::White, 0,
                        true, isMirrored);
    EXPECT_NE(aDest->mBits, nullptr);
    SurfaceOf(*aDest).mRefuseLock = false;
    aDest->BltStretched(aSource.get(), TRect<int>(0, 0, 8, 8), aRect, TRect<int>(8, 0, 8, 8), Color::White, 0,
                        true, isMirrored);
    EXPECT_EQ(SurfaceOf(*aDest).mLocks, 0);
    EXPECT_NE(aDest->mBits, nullptr);
  }
}

TEST_F(DDImageStretchedTest, MirrorWithoutFastStretchIsNearest) {
  // The mirrored road is always the nearest-sample stretch: destination (1, 1, 13, 7) shows source column
  // 0 at its right end and column 4 at its left.
  auto aSource = MakeSource(Ramp(5, 3), 5, 3);
  auto aFast = MakeImage(k888, 16, 9);
  auto aSlow = MakeImage(k888, 16, 9);
  for (auto* aDest : {aFast.get(), aSlow.get()})
    aDest->BltStretched(aSource.get(), TRect<int>(1, 1, 13, 7), TRect<int>(0, 0, 5, 3),
                        TRect<int>(0, 0, 16, 9), Color::White, 0, aDest == aFast.get(), true);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(SurfaceOf(*aSlow).Pixel(x, y), SurfaceOf(*aFast).Pixel(x, y)) << x << ", " << y;
  EXPECT_EQ(SurfaceOf(*aSlow).Pixel(13, 1) & 0xFFFFFF, 0x051400u);
  EXPECT_EQ(SurfaceOf(*aSlow).Pixel(1, 1) & 0xFFFFFF, 0x191400u);
}

TEST_F(DDImageStretchedTest, TemporaryImageMatchesTheMemoryImage) {
  // The smoothing stretch through a temporary image gives the memory image's own stretch of an opaque
  // sprite on a 32-bit surface, within 1 per channel (the memory image's opaque blend weighs the filtered
  // value by 255 / 256); the tint acts once, in the stretch, as it does there, so a tint gives the pixels
  // white gives.
  auto aSource = MakeSource(Ramp(12, 6), 12, 6);
  const TRect<int> aDestRect(3, 2, 29, 17), aSrc(1, 0, 10, 6), aClip(0, 0, 30, 20);
  Fayn::MemoryImage aMemory(nullptr);
  aMemory.SetBits(std::vector<uint32_t>(30 * 20, 0xFF102030u).data(), 30, 20, true);
  aMemory.BltStretched(aSource.get(), aDestRect, aSrc, aClip, Color::White, 0, false, false);
  for (const Color& aColor : {Color::White, Color(200, 100, 50, 128)}) {
    auto aDest = MakeImage(k888, 30, 20, 0xFF102030u);
    aDest->BltStretched(aSource.get(), aDestRect, aSrc, aClip, aColor, 0, false, false);
    EXPECT_EQ(aDest->mBits, nullptr);
    EXPECT_EQ(aDest->mLockCount, 0);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x)
        ASSERT_LE(ChannelDistance(SurfaceOf(*aDest).Pixel(x, y), aMemory.GetBits()[y * 30 + x]), 1)
            << "alpha " << aColor.mAlpha << " at " << x << ", " << y;
  }
}

TEST_F(DDImageStretchedTest, FastStretchAgreesWithTheMemoryImage) {
  // Random scales and positions (fixed seed) of an opaque sprite, fast and white, onto a 32-bit surface and
  // onto a memory image: each destination pixel shows the memory image's pixel within 1 per channel, or,
  // where the memory image's double steps reach a source pixel exactly, the pixel before it (the surface's
  // 16.16 steps are truncated, so it falls just short there): the memory image's pixel to the left, above
  // or above left.
  auto aSource = MakeSource(Ramp(16, 6), 16, 6);
  std::mt19937 aRandom(11);
  auto aPick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(aRandom); };
  for (int n = 0; n < 20; ++n) {
    const TRect<int> aDestRect(aPick(-5, 20), aPick(-5, 20), aPick(1, 40), aPick(1, 30));
    const TRect<int> aSrc(aPick(0, 4), aPick(0, 2), aPick(4, 12), aPick(2, 4)), aClip(0, 0, 40, 32);
    auto aDest = MakeImage(k888, 40, 32, 0xFF000000u);
    Fayn::MemoryImage aMemory(nullptr);
    aMemory.SetBits(std::vector<uint32_t>(40 * 32, 0xFF000000u).data(), 40, 32, true);
    aDest->BltStretched(aSource.get(), aDestRect, aSrc, aClip, Color::White, 0, true, false);
    aMemory.BltStretched(aSource.get(), aDestRect, aSrc, aClip, Color::White, 0, true, false);
    auto aWanted = [&](int x, int y) { return x >= 0 && y >= 0 ? aMemory.GetBits()[y * 40 + x] : 0u; };
    int aFallingShort = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 40; ++x) {
        const uint32_t aGot = SurfaceOf(*aDest).Pixel(x, y);
        if (ChannelDistance(aGot, aWanted(x, y)) <= 1) continue;
        ++aFallingShort;
        ASSERT_TRUE(ChannelDistance(aGot, aWanted(x - 1, y)) <= 1 ||
                    ChannelDistance(aGot, aWanted(x, y - 1)) <= 1 ||
                    ChannelDistance(aGot, aWanted(x - 1, y - 1)) <= 1)
            << "case " << n << " at " << x << ", " << y;
      }
    EXPECT_LE(aFallingShort * 4, aDestRect.mWidth * aDestRect.mHeight) << "case " << n;
  }
}

TEST_F(DDImageStretchedTest, NoReadOrWriteOutsideForAnyRectangles) {
  // Destination, source and clip rectangles past every edge, every road, on padded rows: the sanitiser
  // sees every read of the exact-size sources, and the guard bytes, the padding and the lock count stay;
  // the wrapper is never handed a rectangle outside either surface.
  std::mt19937 aRandom(107);
  auto aPick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(aRandom); };
  std::vector<uint32_t> aPixels(7 * 5);
  for (size_t i = 0; i < aPixels.size(); ++i)
    aPixels[i] = (i % 4 == 0 ? 0x40000000u : 0xFF000000u) | uint32_t(i * 0x030507);
  auto aSource = MakeSource(aPixels, 7, 5);
  auto anOpaque = MakeSurfaceSource(std::vector<uint32_t>(7 * 5, 0xFF336699u), 7, 5, k888);
  for (const MemorySurface::Layout& aLayout : {k888, k565, k555, k444, kBlueOnTop}) {
    auto aDest = MakePaddedImage(aLayout, 9, 6, 3);
    for (int n = 0; n < 300; ++n) {
      const TRect<int> aDestRect(aPick(-20, 12), aPick(-20, 10), aPick(-3, 40), aPick(-3, 30));
      const TRect<int> aSrc(aPick(-9, 8), aPick(-7, 6), aPick(-2, 20), aPick(-2, 15));
      const TRect<int> aClip(aPick(-30, 10), aPick(-30, 8), aPick(0, 60), aPick(0, 60));
      Fayn::Image* aFrom = n % 5 == 0 ? static_cast<Fayn::Image*>(anOpaque.get()) : aSource.get();
      aDest->BltStretched(aFrom, aDestRect, aSrc, aClip, n % 3 == 0 ? Color(200, 100, 50, 128) : Color::White,
                          n % 4 == 1 ? 1 : 0, n % 2 == 0, n % 7 == 0);
      ASSERT_EQ(aDest->mLockCount, 0);
    }
    EXPECT_TRUE(PaddingIntact(*aDest, 3));
    const MemorySurface& aSurface = SurfaceOf(*aDest);
    for (const MemorySurface::BltCall& aCall : aSurface.mBlts) {
      EXPECT_TRUE(aCall.mDest.left >= 0 && aCall.mDest.top >= 0 && aCall.mDest.right <= 9 &&
                  aCall.mDest.bottom <= 6);
      EXPECT_TRUE(aCall.mSrc.left >= 0 && aCall.mSrc.top >= 0 && aCall.mSrc.right <= 7 &&
                  aCall.mSrc.bottom <= 5);
    }
  }
}

}  // namespace
