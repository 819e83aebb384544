// The surface-bound image's blits against rectangles no caller clipped, and against the memory image's own
// blits: every routine reads only its source's pixels and writes only its surface's, each destination pixel
// getting the source pixel that lands on it; and sprites drawn into a 32-bit surface match the memory
// image's drawing of them within the rounding each formula allows.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/DDImageFixture.h"
#include "Support/MemorySurface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::DDImage;
using Fayn::TRect;
using TestSupport::MemorySurface;

class DDImageBlitBoundsTest : public TestSupport::DDImageFixture {};

TEST_F(DDImageBlitBoundsTest, EachPixelGetsTheSourcePixelThatLandsOnIt) {
  // A 6 x 5 source of distinct opaque colours onto an 8 x 7 black surface with padded rows, from
  // rectangles past every edge of the source and of the surface. A destination pixel whose source pixel
  // (in the rectangle, inside the source) exists gets that colour, within each routine's rounding (the
  // volatile and the tint-254 blends lose up to 2); every other pixel, the padding and the guard bytes
  // keep their values.
  constexpr int kSrcW = 6, kSrcH = 5, kDestW = 8, kDestH = 7, kPadding = 3;
  std::vector<uint32_t> aPixels(size_t(kSrcW) * kSrcH);
  for (int y = 0; y < kSrcH; ++y)
    for (int x = 0; x < kSrcW; ++x)
      aPixels[size_t(y) * kSrcW + x] = 0xFF000080u | uint32_t(x * 40 + 20) << 16 | uint32_t(y * 40 + 20) << 8;
  auto aSource = MakeSource(aPixels, kSrcW, kSrcH);
  auto aVolatile = MakeSource(aPixels, kSrcW, kSrcH);
  aVolatile->SetVolatile(true);
  const Color kTint254(255, 255, 255, 254);
  struct Routine {
    const char* mName;
    bool mMirrored;
    int mTolerance;
    std::function<void(DDImage&, int, int, const TRect<int>&)> mDraw;
  };
  const Routine kRoutines[] = {
      {"fast copy", false, 0,
       [&](DDImage& d, int x, int y, const TRect<int>& r) {
         d.NormalBlt(aSource.get(), x, y, r, Color::White);
       }},
      {"alpha copy", false, 2,
       [&](DDImage& d, int x, int y, const TRect<int>& r) { d.NormalBlt(aSource.get(), x, y, r, kTint254); }},
      {"volatile copy", false, 2,
       [&](DDImage& d, int x, int y, const TRect<int>& r) {
         d.NormalBlt(aVolatile.get(), x, y, r, Color::White);
       }},
      {"additive", false, 0,
       [&](DDImage& d, int x, int y, const TRect<int>& r) {
         d.AdditiveBlt(aSource.get(), x, y, r, Color::White);
       }},
      {"mirrored", true, 0,
       [&](DDImage& d, int x, int y, const TRect<int>& r) {
         d.NormalBltMirror(aSource.get(), x, y, r, Color::White);
       }},
      {"mirrored, tinted", true, 2,
       [&](DDImage& d, int x, int y, const TRect<int>& r) {
         d.NormalBltMirror(aSource.get(), x, y, r, kTint254);
       }},
      {"additive mirrored", true, 0,
       [&](DDImage& d, int x, int y, const TRect<int>& r) {
         d.AdditiveBltMirror(aSource.get(), x, y, r, Color::White);
       }},
  };
  struct Placement {
    int mX;
    int mY;
    TRect<int> mSrc;
  };
  const Placement kPlacements[] = {
      {1, 1, {0, 0, 6, 5}},
      {-2, -1, {0, 0, 6, 5}},
      {4, 4, {0, 0, 6, 5}},
      {1, 1, {-3, -2, 6, 5}},
      {1, 1, {2, 1, 10, 10}},
      {-4, 3, {-1, 2, 12, 9}},
      {5, -3, {3, -1, 4, 8}},
      {0, 0, {-100, -100, 200, 200}},
      {INT_MAX - 2, 0, {0, 0, 6, 5}},
      {0, INT_MIN, {0, 0, 6, INT_MAX}},
      {-3, 0, {INT_MIN, 0, INT_MAX, 5}},
      {2, 2, {1, 1, -3, 2}},
  };
  for (const Routine& aRoutine : kRoutines) {
    for (const Placement& p : kPlacements) {
      auto aDest = MakeImage(MemorySurface::kX8R8G8B8, kDestW, kDestH, 0xFF000000u, kPadding);
      aRoutine.mDraw(*aDest, p.mX, p.mY, p.mSrc);
      const MemorySurface& aSurface = SurfaceOf(*aDest);
      const std::string aWhere = std::string(aRoutine.mName) + " at " + std::to_string(p.mX) + ", " +
                                 std::to_string(p.mY) + " from " + std::to_string(p.mSrc.mX) + ", " +
                                 std::to_string(p.mSrc.mY) + ", " + std::to_string(p.mSrc.mWidth) + " x " +
                                 std::to_string(p.mSrc.mHeight);
      EXPECT_TRUE(aSurface.GuardsIntact()) << aWhere;
      for (int y = 0; y < kDestH; ++y)
        for (int x = 0; x < kDestW + kPadding; ++x) {
          const int64_t i = int64_t(x) - p.mX, j = int64_t(y) - p.mY;
          const bool isCovered = x < kDestW && i >= 0 && i < p.mSrc.mWidth && j >= 0 && j < p.mSrc.mHeight;
          const int64_t sx = p.mSrc.mX + (aRoutine.mMirrored ? p.mSrc.mWidth - 1 - i : i);
          const int64_t sy = p.mSrc.mY + j;
          const uint32_t aGot = aSurface.Pixel(x, y);
          if (isCovered && sx >= 0 && sx < kSrcW && sy >= 0 && sy < kSrcH) {
            const uint32_t aWanted = aPixels[size_t(sy) * kSrcW + size_t(sx)];
            ASSERT_LE(ChannelDistance(aGot, aWanted), aRoutine.mTolerance)
                << aWhere << ": (" << x << ", " << y << ") " << std::hex << aGot << " for " << aWanted;
          } else {
            ASSERT_EQ(aGot, 0u) << aWhere << ": (" << x << ", " << y << ") written";
          }
        }
      EXPECT_EQ(aDest->mLockCount, 0) << aWhere;
    }
  }
}

TEST_F(DDImageBlitBoundsTest, SpritesMatchTheMemoryImage) {
  // A sprite with opaque, clear and soft runs drawn at random positions, some past the edges, onto a
  // 32-bit surface and onto a memory image holding the same opaque pixels. The colour channels agree
  // exactly where the sprite is clear, and otherwise:
  // - untinted normal: exactly where the sprite is opaque; soft pixels within 1, the surface's
  //   premultiplied colour being (alpha × (channel + 1)) >> 8 where the memory image takes
  //   (alpha × channel) >> 8;
  // - additive: the same premultiplication, which the memory image applies to opaque pixels too, so
  //   within 1;
  // - tinted normal: both scale the source by the tint and weigh it by alpha × tint alpha / 255, each
  //   truncating twice at different steps: within 2.
  constexpr int kW = 37, kH = 23, kDestW = 120, kDestH = 90;
  std::mt19937 aRandom(110);
  std::uniform_int_distribution<uint32_t> aColor(0, 0xFFFFFF), aRun(1, 12), aSoft(1, 254);
  std::vector<uint32_t> aSprite(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y) {
    int x = 0;
    while (x < kW) {
      const uint32_t aKind = aRandom() % 3, aLength = aRun(aRandom);
      for (uint32_t k = 0; k < aLength && x < kW; ++k, ++x) {
        const uint32_t anAlpha = aKind == 0 ? 255u : aKind == 1 ? 0u : aSoft(aRandom);
        aSprite[size_t(y) * kW + x] = anAlpha << 24 | aColor(aRandom);
      }
    }
  }
  std::vector<uint32_t> aBackground(size_t(kDestW) * kDestH);
  for (uint32_t& p : aBackground) p = 0xFF000000u | aColor(aRandom);

  struct Kind {
    const char* mName;
    Color mColor;
    int mDrawMode;
    int mSoftTolerance;
  };
  const Kind kKinds[] = {{"normal", Color::White, 0, 1},
                         {"additive", Color::White, 1, 1},
                         {"tinted", Color(200, 150, 100, 220), 0, 2}};
  std::uniform_int_distribution<int> aX(-20, kDestW - 10), aY(-15, kDestH - 8);
  for (const Kind& aKind : kKinds) {
    auto aSource = MakeSource(aSprite, kW, kH);
    auto aDest = MakeImage(MemorySurface::kX8R8G8B8, kDestW, kDestH);
    Fayn::MemoryImage aReference(nullptr);
    aReference.SetBits(aBackground.data(), kDestW, kDestH, true);
    MemorySurface& aSurface = SurfaceOf(*aDest);
    for (int y = 0; y < kDestH; ++y)
      for (int x = 0; x < kDestW; ++x) aSurface.SetPixel(x, y, aBackground[size_t(y) * kDestW + x]);
    for (int i = 0; i < 12; ++i) {
      const int x = aX(aRandom), y = aY(aRandom);
      const TRect<int> aRect(0, 0, kW, kH);
      if (aKind.mDrawMode == 0)
        aDest->NormalBlt(aSource.get(), x, y, aRect, aKind.mColor);
      else
        aDest->AdditiveBlt(aSource.get(), x, y, aRect, aKind.mColor);
      aReference.Blt(aSource.get(), x, y, aRect, aKind.mColor, aKind.mDrawMode);
      const uint32_t* aWanted = aReference.GetBits();
      for (int py = 0; py < kDestH; ++py)
        for (int px = 0; px < kDestW; ++px) {
          const int sx = px - x, sy = py - y;
          const bool isOnSprite = sx >= 0 && sx < kW && sy >= 0 && sy < kH;
          const uint32_t a = isOnSprite ? aSprite[size_t(sy) * kW + sx] >> 24 : 0;
          const bool isExact = a == 0 || (a == 255 && aKind.mColor == Color::White && aKind.mDrawMode == 0);
          ASSERT_LE(ChannelDistance(aSurface.Pixel(px, py), aWanted[size_t(py) * kDestW + px]),
                    isExact ? 0 : aKind.mSoftTolerance)
              << aKind.mName << " draw " << i << " (" << px << ", " << py << ")";
        }
      // Both sides go on from the surface's pixels, so the differences do not add up.
      for (int py = 0; py < kDestH; ++py)
        for (int px = 0; px < kDestW; ++px)
          aReference.GetBits()[size_t(py) * kDestW + px] = 0xFF000000u | aSurface.Pixel(px, py);
    }
  }
}

}  // namespace
