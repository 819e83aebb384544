#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/ImagePixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::MemoryImage;
using Fayn::TRect;
using Pixels = std::vector<uint32_t>;
using TestSupport::BitsOf;

std::unique_ptr<MemoryImage> Filled(int w, int h, uint32_t thePixel) {
  return TestSupport::MakeImage(w, h, Pixels(size_t(w) * size_t(h), thePixel));
}

uint32_t At(MemoryImage& theImage, int x, int y) { return theImage.GetBits()[y * theImage.mWidth + x]; }

// Opaque pixels whose colour names their position, so that a wrong sample shows.
Pixels Numbered(int w, int h) {
  Pixels aPixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      aPixels.push_back(0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 0x40);
  return aPixels;
}

// The rotated blit's colour of an opaque sample that lands exactly on a pixel: the weight 254 of 256.
uint32_t Exact(uint32_t thePixel) {
  auto c = [&](int theShift) { return (((thePixel >> theShift) & 0xFFu) * 254u / 256u) << theShift; };
  return 0xFF000000u | c(16) | c(8) | c(0);
}

// An opaque stretched sample over opaque black: the weight is 255 of 256.
uint32_t Faded(uint32_t thePixel) {
  auto c = [&](int theShift) { return (((thePixel >> theShift) & 0xFFu) * 255u / 256u) << theShift; };
  return 0xFF000000u | c(16) | c(8) | c(0);
}

TEST(TransformedBltTest, RotatedBlitAtWholePositions) {
  // At a whole position without turning, the first and last columns and the last row are not drawn.
  auto aSrc = TestSupport::MakeImage(4, 3, Numbered(4, 3));
  auto aDst = Filled(8, 8, 0xFF000000);
  aDst->BltF(aSrc.get(), 2, 2, TRect<int>(0, 0, 4, 3), TRect<int>(0, 0, 8, 8), Color::White, 0);
  const Pixels aSrcPixels = Numbered(4, 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool aDrawn = (x == 3 || x == 4) && (y == 2 || y == 3);
      EXPECT_EQ(At(*aDst, x, y), aDrawn ? Exact(aSrcPixels[size_t((y - 2) * 4 + x - 2)]) : 0xFF000000u)
          << x << "," << y;
    }

  // A cel is sampled from its own rectangle.
  auto aSheet = TestSupport::MakeImage(8, 6, Numbered(8, 6));
  auto aCel = Filled(8, 8, 0xFF000000);
  aCel->BltF(aSheet.get(), 2, 2, TRect<int>(3, 2, 4, 3), TRect<int>(0, 0, 8, 8), Color::White, 0);
  EXPECT_EQ(At(*aCel, 3, 2), Exact(Numbered(8, 6)[2 * 8 + 4]));
  EXPECT_TRUE(aSheet->mDrawn);
}

TEST(TransformedBltTest, RotatedBlitDrawModes) {
  const Pixels aSrcPixels = {0xFF204060, 0xFF204060, 0x80FF0000, 0x80FF0000, 0xFF204060,
                             0xFF204060, 0x80FF0000, 0x80FF0000, 0xFF204060};
  auto aSrc = TestSupport::MakeImage(3, 3, aSrcPixels);
  auto aDraw = [&](const Color& theColor, int theMode) {
    auto aDst = Filled(6, 6, 0x80102030);
    const int aCount = aDst->mBitsChangedCount;
    aDst->BltRotated(aSrc.get(), 1.25f, 0.5f, TRect<int>(0, 0, 3, 3), TRect<int>(0, 0, 6, 6), theColor,
                     theMode, 0.3, 1.5f, 1.5f);
    EXPECT_EQ(aDst->mBitsChangedCount, aCount + 1);
    return BitsOf(*aDst);
  };
  const Pixels aBlend = aDraw(Color::White, 0), anAdd = aDraw(Color::White, 1);
  EXPECT_NE(aBlend, anAdd);
  EXPECT_NE(aBlend, BitsOf(*Filled(6, 6, 0x80102030)));
  // Every mode other than 0 adds; adding keeps the destination's alpha.
  EXPECT_EQ(aDraw(Color::White, 2), anAdd);
  for (uint32_t aPixel : anAdd) EXPECT_EQ(aPixel >> 24, 0x80u);
  // A tint changes both modes.
  EXPECT_NE(aDraw(Color(255, 128, 0, 200), 0), aBlend);
  EXPECT_NE(aDraw(Color(255, 128, 0, 200), 1), anAdd);

  // An opaque source with white reaches full weight and replaces what is below with opaque pixels.
  auto anOpaque = Filled(16, 16, 0xFF8040C0);
  auto aDst = Filled(24, 24, 0x00000000);
  aDst->BltRotated(anOpaque.get(), 4, 4, TRect<int>(0, 0, 16, 16), TRect<int>(0, 0, 24, 24), Color::White, 0,
                   0.7, 8, 8);
  int aDrawn = 0;
  for (uint32_t aPixel : BitsOf(*aDst))
    if (aPixel != 0) {
      EXPECT_EQ(aPixel >> 24, 0xFFu);
      ++aDrawn;
    }
  EXPECT_GT(aDrawn, 100);

  // Bounds outside the clip rectangle: the source is marked drawn and nothing changes.
  auto aMissed = Filled(8, 8, 0xFF000000);
  auto aFresh = TestSupport::MakeImage(3, 3, aSrcPixels);
  const int aCount = aMissed->mBitsChangedCount;
  aMissed->BltRotated(aFresh.get(), 20, 20, TRect<int>(0, 0, 3, 3), TRect<int>(0, 0, 8, 8), Color::White, 0,
                      0.3, 0, 0);
  EXPECT_TRUE(aFresh->mDrawn);
  EXPECT_EQ(aMissed->mBitsChangedCount, aCount);
}

TEST(TransformedBltTest, ClipHelpers) {
  MemoryImage anImage(nullptr);
  TRect<double> aSrc;
  TRect<int> aDest;
  ASSERT_TRUE(anImage.StretchBltClipHelper(TRect<int>(0, 0, 50, 25), TRect<int>(10, 0, 100, 100),
                                           TRect<int>(0, 0, 100, 50), aSrc, aDest));
  EXPECT_EQ(aDest, TRect<int>(10, 0, 90, 50));
  EXPECT_EQ(aSrc, TRect<double>(5, 0, 45, 25));
  ASSERT_TRUE(anImage.StretchBltMirrorClipHelper(TRect<int>(0, 0, 50, 25), TRect<int>(10, 0, 100, 100),
                                                 TRect<int>(0, 0, 100, 50), aSrc, aDest));
  EXPECT_EQ(aDest, TRect<int>(10, 0, 90, 50));
  EXPECT_EQ(aSrc, TRect<double>(0, 0, 45, 25));
  EXPECT_FALSE(anImage.StretchBltClipHelper(TRect<int>(0, 0, 50, 25), TRect<int>(200, 0, 10, 10),
                                            TRect<int>(0, 0, 100, 50), aSrc, aDest));
  EXPECT_FALSE(anImage.StretchBltClipHelper(TRect<int>(0, 0, 50, 25), TRect<int>(0, 0, 10, 10),
                                            TRect<int>(0, 0, 0, 50), aSrc, aDest));

  // A quarter turn about the centre of a 10 by 4 rectangle.
  float x = 0, y = 0;
  TRect<double> aBounds;
  ASSERT_TRUE(anImage.BltRotatedClipHelper(x, y, TRect<int>(0, 0, 10, 4), TRect<int>(-100, -100, 200, 200),
                                           std::numbers::pi / 2, aBounds, 5, 2));
  EXPECT_NEAR(aBounds.mX, 3, 1e-5);
  EXPECT_NEAR(aBounds.mY, -3, 1e-5);
  EXPECT_NEAR(aBounds.mWidth, 4, 1e-5);
  EXPECT_NEAR(aBounds.mHeight, 10, 1e-5);
  TRect<double> anUntouched(1, 2, 3, 4);
  EXPECT_FALSE(anImage.BltRotatedClipHelper(x, y, TRect<int>(0, 0, 10, 4), TRect<int>(50, 50, 10, 10), 0,
                                            anUntouched, 0, 0));
  EXPECT_EQ(anUntouched, TRect<double>(1, 2, 3, 4));
}

TEST(TransformedBltTest, StretchedBlits) {
  const Pixels aSrcPixels = Numbered(4, 4);
  auto aSrc = TestSupport::MakeImage(4, 4, aSrcPixels);
  const TRect<int> aClip(0, 0, 8, 8);

  // Mirrored: nothing at all, not even the drawn flag.
  auto aDst = Filled(8, 8, 0xFF000000);
  const int aCount = aDst->mBitsChangedCount;
  aDst->BltStretched(aSrc.get(), TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 4, 4), aClip, Color::White, 0, true,
                     true);
  EXPECT_FALSE(aSrc->mDrawn);
  EXPECT_EQ(aDst->mBitsChangedCount, aCount);
  EXPECT_EQ(BitsOf(*aDst), BitsOf(*Filled(8, 8, 0xFF000000)));

  // Fast: nearest samples with white, nothing with any other colour.
  aDst->BltStretched(aSrc.get(), TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 4, 4), aClip,
                     Color(255, 255, 255, 128), 0, true, false);
  EXPECT_TRUE(aSrc->mDrawn);
  EXPECT_EQ(BitsOf(*aDst), BitsOf(*Filled(8, 8, 0xFF000000)));
  aDst->BltStretched(aSrc.get(), TRect<int>(0, 0, 8, 8), TRect<int>(1, 0, 3, 4), aClip, Color::White, 0, true,
                     false);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(At(*aDst, x, y), Faded(aSrcPixels[size_t(y / 2 * 4 + 1 + int(x * 3.0 / 8.0))]))
          << x << "," << y;

  // Slow: the colour is not consulted.
  auto aWhiteDst = Filled(8, 8, 0x80102030), aClearDst = Filled(8, 8, 0x80102030);
  aWhiteDst->BltStretched(aSrc.get(), TRect<int>(1, 1, 7, 5), TRect<int>(0, 0, 4, 4), aClip, Color::White, 0,
                          false, false);
  aClearDst->BltStretched(aSrc.get(), TRect<int>(1, 1, 7, 5), TRect<int>(0, 0, 4, 4), aClip,
                          Color(9, 9, 9, 0), 1, false, false);
  EXPECT_EQ(BitsOf(*aWhiteDst), BitsOf(*aClearDst));
  EXPECT_NE(BitsOf(*aWhiteDst), BitsOf(*Filled(8, 8, 0x80102030)));

  // Enlarging 2 by 1 to 4 by 1 samples the positions 0, 1/3, 2/3 and 1 of the row.
  auto aPair = TestSupport::MakeImage(2, 1, {0xFF000000, 0xFFFF0000});
  auto aRow = Filled(4, 1, 0xFF000000);
  aRow->BltStretched(aPair.get(), TRect<int>(0, 0, 4, 1), TRect<int>(0, 0, 2, 1), TRect<int>(0, 0, 4, 1),
                     Color::White, 0, false, false);
  EXPECT_EQ(BitsOf(*aRow), (Pixels{0xFF000000, 0xFF540000, 0xFFAA0000, 0xFFFE0000}));

  // Shrinking averages: four columns to two.
  auto aStripes = TestSupport::MakeImage(4, 1, {0xFF000000, 0xFFFF0000, 0xFF000000, 0xFFFF0000});
  auto aHalf = Filled(2, 1, 0xFF000000);
  aHalf->BltStretched(aStripes.get(), TRect<int>(0, 0, 2, 1), TRect<int>(0, 0, 4, 1), TRect<int>(0, 0, 2, 1),
                      Color::White, 0, false, false);
  for (uint32_t aPixel : BitsOf(*aHalf)) EXPECT_NEAR(int((aPixel >> 16) & 0xFF), 127, 2);
}

// An enlarging stretch blends a row at a time, all at once where the row is opaque and pixel by pixel where
// it is not. A translucent pixel at the end of every destination row sends each row the second way; every
// other pixel must come out the same as over the all-opaque rows. The source holds full channels beside
// clear and soft pixels, and the width leaves a part of the row that is not a whole group of pixels.
TEST(TransformedBltTest, EnlargedStretchBlendsOpaqueRowsAsPixelByPixel) {
  constexpr int kFromW = 11, kFromH = 7, kW = 45, kH = 23;
  Pixels aSrcPixels;
  for (int y = 0; y < kFromH; ++y)
    for (int x = 0; x < kFromW; ++x) {
      const int aBand = (x + y) % 5;
      const uint32_t anAlpha = aBand < 2 ? 255u : aBand == 2 ? 0u : uint32_t(40 + 20 * x);
      const uint32_t aColor = y % 3 == 0 ? 0xFFFFFFu : uint32_t(x * 23) << 16 | uint32_t(y * 31) << 8 | 0x11u;
      aSrcPixels.push_back(anAlpha << 24 | aColor);
    }
  auto aSrc = TestSupport::MakeImage(kFromW, kFromH, aSrcPixels);
  Pixels aGround;
  for (int i = 0; i < (kW + 1) * kH; ++i) aGround.push_back(0xFF000000u | uint32_t(i * 2654435761u >> 8));
  const Pixels anOpaqueGround = aGround;
  auto anOpaque = TestSupport::MakeImage(kW + 1, kH, aGround);
  for (int y = 0; y < kH; ++y) aGround[size_t(y * (kW + 1) + kW)] = 0x80405060u;
  auto aMixed = TestSupport::MakeImage(kW + 1, kH, aGround);
  for (MemoryImage* aDst : {anOpaque.get(), aMixed.get()})
    aDst->BltStretched(aSrc.get(), TRect<int>(0, 0, kW + 1, kH), TRect<int>(0, 0, kFromW, kFromH),
                       TRect<int>(0, 0, kW + 1, kH), Color::White, 0, false, false);
  EXPECT_NE(BitsOf(*anOpaque), anOpaqueGround);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(At(*anOpaque, x, y), At(*aMixed, x, y)) << x << "," << y;
}

TEST(TransformedBltTest, MatrixAndTriangleBlitsOnlyMarkTheChange) {
  auto aSrc = TestSupport::MakeImage(4, 4, Numbered(4, 4));
  auto aDst = Filled(8, 8, 0xFF102030);
  Fayn::FaynMatrix3 aMatrix;
  aMatrix.LoadIdentity();
  const int aCount = aDst->mBitsChangedCount;
  aDst->BltMatrix(aSrc.get(), 2, 2, aMatrix, TRect<int>(0, 0, 8, 8), Color::White, 0, TRect<int>(0, 0, 4, 4),
                  true);
  const Fayn::FaynVertex2D aTri[1][3] = {{{0, 0, 0, 0}, {4, 0, 1, 0}, {0, 4, 0, 1}}};
  aDst->BltTriangles(aSrc.get(), aTri, 1, Color::White, 0, 1, 1, true, nullptr);
  EXPECT_TRUE(aSrc->mDrawn);
  EXPECT_EQ(aDst->mBitsChangedCount, aCount + 2);
  EXPECT_EQ(BitsOf(*aDst), BitsOf(*Filled(8, 8, 0xFF102030)));
}

// A green cel in a magenta frame, drawn turned, shifted and stretched: a magenta sample (red or blue
// showing) is a sampling fault, a write outside the clip rectangle a clipping fault.
TEST(TransformedBltTest, CelsInAFramedSheetStayInsideTheirCelAndTheClip) {
  constexpr int kSheet = 24;
  Pixels aSheetPixels(kSheet * kSheet, 0xFFFF00FF);
  const TRect<int> aCel(6, 5, 12, 10);
  for (int y = 0; y < aCel.mHeight; ++y)
    for (int x = 0; x < aCel.mWidth; ++x)
      aSheetPixels[size_t((aCel.mY + y) * kSheet + aCel.mX + x)] = 0xFF000000u | uint32_t(40 + 15 * x) << 8;
  aSheetPixels[size_t((aCel.mY + 3) * kSheet + aCel.mX + 4)] = 0x80004000;
  auto aSheet = TestSupport::MakeImage(kSheet, kSheet, aSheetPixels);
  const TRect<int> aClip(8, 6, 30, 26);

  auto aCheck = [&](MemoryImage& theDst, const char* theWhat, double theParam) {
    for (int y = 0; y < theDst.mHeight; ++y)
      for (int x = 0; x < theDst.mWidth; ++x) {
        const uint32_t aPixel = At(theDst, x, y);
        if (!aClip.Contains(x, y)) {
          ASSERT_EQ(aPixel, 0xFF000000u)
              << theWhat << " " << theParam << " wrote outside at " << x << "," << y;
        } else {
          ASSERT_EQ(aPixel & 0x00FF00FFu, 0u)
              << theWhat << " " << theParam << " shows the frame at " << x << "," << y;
        }
      }
  };
  for (int aStep = 0; aStep < 64; ++aStep) {
    const double anAngle = aStep * 0.1;
    const float aX = 10 + float(aStep % 7) * 0.37f, aY = 9 + float(aStep % 5) * 0.29f;
    for (int aMode = 0; aMode < 2; ++aMode) {
      auto aDst = Filled(44, 40, 0xFF000000);
      aDst->BltRotated(aSheet.get(), aX, aY, aCel, aClip, aMode ? Color(200, 255, 90, 180) : Color::White,
                       aMode, anAngle, 6, 5);
      aCheck(*aDst, "rotated", anAngle);
      int aDrawn = 0;
      for (uint32_t aPixel : BitsOf(*aDst)) aDrawn += aPixel != 0xFF000000u;
      ASSERT_GT(aDrawn, 40) << anAngle;
    }
  }
  for (int aW = 1; aW <= 40; aW += 3)
    for (int aH = 1; aH <= 34; aH += 11)
      for (bool aFast : {false, true}) {
        auto aDst = Filled(44, 40, 0xFF000000);
        aDst->BltStretched(aSheet.get(), TRect<int>(3, 2, aW, aH), aCel, aClip, Color::White, 0, aFast,
                           false);
        aCheck(*aDst, aFast ? "fast stretch" : "slow stretch", aW * 100 + aH);
      }
}

// Rectangles reaching outside the source or the destination are cut, never read or written past.
TEST(TransformedBltTest, RectanglesOutsideTheImagesAreCut) {
  auto aSrc = TestSupport::MakeImage(8, 8, Numbered(8, 8));
  const TRect<int> kSources[] = {{-5, -5, 30, 30}, {6, 6, 10, 10}, {-20, 0, 10, 8}, {0, -3, 8, 4}};
  for (const TRect<int>& aSrcRect : kSources) {
    auto aDst = Filled(16, 16, 0xFF000000);
    aDst->BltRotated(aSrc.get(), -3.5f, 2.25f, aSrcRect, TRect<int>(-10, -10, 100, 100), Color::White, 0, 0.5,
                     4, 4);
    aDst->BltF(aSrc.get(), 12.5f, 13.5f, aSrcRect, TRect<int>(0, 0, 100, 100), Color::White, 1);
    for (bool aFast : {false, true}) {
      aDst->BltStretched(aSrc.get(), TRect<int>(-4, 3, 40, 7), aSrcRect, TRect<int>(-50, -50, 200, 200),
                         Color::White, 0, aFast, false);
      aDst->BltStretched(aSrc.get(), TRect<int>(2, -6, 5, 30), aSrcRect, TRect<int>(0, 0, 16, 16),
                         Color::White, 0, aFast, false);
    }
  }
  // A cut rotated blit lands exactly where the uncut one would.
  auto aCut = Filled(16, 16, 0xFF000000), aWhole = Filled(16, 16, 0xFF000000);
  aCut->BltRotated(aSrc.get(), 1.0f, 2.0f, TRect<int>(-2, -1, 10, 9), TRect<int>(0, 0, 16, 16), Color::White,
                   0, 0.4, 0, 0);
  aWhole->BltRotated(aSrc.get(), 3.0f, 3.0f, TRect<int>(0, 0, 8, 8), TRect<int>(0, 0, 16, 16), Color::White,
                     0, 0.4, -2, -1);
  EXPECT_EQ(BitsOf(*aCut), BitsOf(*aWhole));
}

}  // namespace
