// What every surface routine of the surface-bound image shares: nothing drawn and the lock left balanced
// for a 24-bit surface, the no-lock flag and a refused lock; and no write outside the surface, whatever the
// rectangle, line, spans or blit placement a caller passes.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/DDImageFixture.h"
#include "Support/MemorySurface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::DDImage;
using Fayn::TRect;
using TestSupport::MemorySurface;
using Span = Fayn::RenderDevice::Span;

class DDImageSurfaceFrameTest : public TestSupport::DDImageFixture {};

struct Routine {
  const char* mName;
  // The additive anti-aliased line draws nothing and does not even lock.
  bool mLocks;
  std::function<void(DDImage&, const Color&)> mDraw;
};

const unsigned char kFullCoverage[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                         255, 255, 255, 255, 255, 255, 255, 255};

// A 4 x 4 source with opaque, soft and clear pixels (it takes the alpha copy), an opaque one (the fast
// copy) and a volatile one (the volatile copy).
std::shared_ptr<Fayn::MemoryImage> MakeBlitSource(uint32_t theSoftPixel, bool isVolatile) {
  auto aSource = std::make_shared<Fayn::MemoryImage>(nullptr);
  std::vector<uint32_t> aPixels(16, 0xFF4080C0u);
  aPixels[5] = theSoftPixel;
  aPixels[6] = 0x00FFFFFF & theSoftPixel;
  aSource->SetBits(aPixels.data(), 4, 4, true);
  aSource->SetVolatile(isVolatile);
  return aSource;
}

// Each routine once, with a shape well inside an 8 x 8 surface.
std::vector<Routine> EveryRoutine() {
  auto aSoft = MakeBlitSource(0x80C08040u, false);
  auto anOpaque = MakeBlitSource(0xFF102030u, false);
  auto aVolatile = MakeBlitSource(0x80C08040u, true);
  const TRect<int> aRect(0, 0, 4, 4);
  return {
      {"NormalBlt alpha", true,
       [=](DDImage& d, const Color& c) { d.NormalBlt(aSoft.get(), 2, 3, aRect, c); }},
      {"NormalBlt fast", true,
       [=](DDImage& d, const Color&) { d.NormalBlt(anOpaque.get(), 2, 3, aRect, Color::White); }},
      {"NormalBlt volatile", true,
       [=](DDImage& d, const Color&) { d.NormalBlt(aVolatile.get(), 2, 3, aRect, Color::White); }},
      {"NormalBltMirror", true,
       [=](DDImage& d, const Color& c) { d.NormalBltMirror(aSoft.get(), 2, 3, aRect, c); }},
      {"AdditiveBlt", true, [=](DDImage& d, const Color& c) { d.AdditiveBlt(aSoft.get(), 2, 3, aRect, c); }},
      {"AdditiveBltMirror", true,
       [=](DDImage& d, const Color& c) { d.AdditiveBltMirror(aSoft.get(), 2, 3, aRect, c); }},
      {"NormalFillRect", true,
       [](DDImage& d, const Color& c) { d.NormalFillRect(TRect<int>(1, 1, 4, 4), c); }},
      {"AdditiveFillRect", true,
       [](DDImage& d, const Color& c) { d.AdditiveFillRect(TRect<int>(1, 1, 4, 4), c); }},
      {"NormalDrawLine", true, [](DDImage& d, const Color& c) { d.NormalDrawLine(1, 1, 6, 3, c); }},
      {"AdditiveDrawLine", true, [](DDImage& d, const Color& c) { d.AdditiveDrawLine(1, 1, 6, 3, c); }},
      {"NormalDrawLineAA", true, [](DDImage& d, const Color& c) { d.NormalDrawLineAA(1, 1, 6, 3, c); }},
      {"AdditiveDrawLineAA", false, [](DDImage& d, const Color& c) { d.AdditiveDrawLineAA(1, 1, 6, 3, c); }},
      {"FillScanLinesWithCoverage", true,
       [](DDImage& d, const Color& c) {
         Span aSpan{2, 0, 8};
         d.FillScanLinesWithCoverage(&aSpan, 1, c, 0, kFullCoverage, 0, 2, 8, 2);
       }},
  };
}

TEST_F(DDImageSurfaceFrameTest, NothingDrawnWithoutADrawableLock) {
  // A 24-bit surface locks and unlocks once and keeps every byte; the no-lock flag and a refused lock do
  // not even get that far. The image's lock count is back at 0 in every case.
  enum Condition { k24Bits, kNoLockFlag, kRefusedLock };
  for (Condition aCondition : {k24Bits, kNoLockFlag, kRefusedLock}) {
    for (const Routine& aRoutine : EveryRoutine()) {
      for (const Color& aColor : {Color(200, 100, 50), Color(200, 100, 50, 100)}) {
        auto anImage = MakeImage(aCondition == k24Bits ? MemorySurface::kR8G8B8 : MemorySurface::kX8R8G8B8);
        MemorySurface& aSurface = SurfaceOf(*anImage);
        anImage->mNoLock = aCondition == kNoLockFlag;
        aSurface.mRefuseLock = aCondition == kRefusedLock;
        const std::vector<uint8_t> aBefore = aSurface.mMemory;
        aRoutine.mDraw(*anImage, aColor);
        const int aLocks = aCondition == k24Bits && aRoutine.mLocks ? 1 : 0;
        EXPECT_EQ(aSurface.mLocks, aLocks) << aRoutine.mName << " in case " << aCondition;
        EXPECT_EQ(aSurface.mUnlocks, aLocks) << aRoutine.mName << " in case " << aCondition;
        EXPECT_EQ(anImage->mLockCount, 0) << aRoutine.mName;
        EXPECT_TRUE(aSurface.mMemory == aBefore) << aRoutine.mName << " changed bytes in case " << aCondition;
      }
    }
  }
}

TEST_F(DDImageSurfaceFrameTest, NoWriteLeavesTheSurface) {
  // Rectangles, lines and spans past every edge, absurd and not-a-number coordinates, on surfaces whose
  // rows are padded: the guard bytes around the pixels and the padding of every row keep their values, and
  // each shape still draws its part that lies on the surface.
  constexpr int kSize = 8, kPadding = 3;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const MemorySurface::Layout kLayouts[] = {MemorySurface::kX8R8G8B8,
                                            MemorySurface::kR5G6B5,
                                            MemorySurface::kX1R5G5B5,
                                            {16, 0xF00, 0xF0, 0xF},
                                            {32, 0xFF, 0xFF00, 0xFF0000}};
  const TRect<int> kRects[] = {{-5, -5, 100, 100},       {6, 6, 10, 10},           {-10, 3, 5, 2},
                               {INT_MAX - 1, 0, 10, 10}, {0, INT_MIN, 5, INT_MAX}, {-3, 7, INT_MAX, 1}};
  struct Line {
    double x1, y1, x2, y2;
  };
  const Line kLines[] = {{-20, -30, 50, 40},   {7.9, 0, -3, 7.5},        {0.5, 7.99, 12, 7.5},
                         {kNaN, 2, 3, kInf},   {1e300, -1e300, 2, 3},    {3, -5, 5, 100},
                         {1.0, 0.0, 0.0, 7.9}, {7.99, 0.99, 0.0, 1.999}, {0.99, 6.99, 3.0, 7.999},
                         {7.5, 0.2, 6.0, 7.99}};
  const Span kSpans[] = {{-1, -3, 20}, {3, -100, 1000}, {100, 0, 8}, {7, 6, INT_MAX}, {5, INT_MIN, INT_MAX}};
  const unsigned char kMask[3 * 4] = {255, 128, 7, 255, 255, 0, 64, 255, 255, 255, 1, 200};
  const auto aSoft = MakeBlitSource(0x80C08040u, false), anOpaque = MakeBlitSource(0xFF102030u, false),
             aVolatile = MakeBlitSource(0x80C08040u, true);

  for (const MemorySurface::Layout& aLayout : kLayouts) {
    for (const Color& aColor : {Color(255, 255, 255), Color(90, 200, 30, 140)}) {
      auto anImage = MakeImage(aLayout, kSize, kSize, 0xFF000000u, kPadding);
      MemorySurface& aSurface = SurfaceOf(*anImage);
      const uint32_t aBackground = aSurface.Pixel(0, 0);
      for (const TRect<int>& aRect : kRects) {
        anImage->NormalFillRect(aRect, aColor);
        anImage->AdditiveFillRect(aRect, aColor);
      }
      for (const Line& aLine : kLines) {
        anImage->NormalDrawLine(aLine.x1, aLine.y1, aLine.x2, aLine.y2, aColor);
        anImage->AdditiveDrawLine(aLine.x1, aLine.y1, aLine.x2, aLine.y2, aColor);
        anImage->NormalDrawLineAA(aLine.x1, aLine.y1, aLine.x2, aLine.y2, aColor);
      }
      // The mask covers columns 2-4 of rows 2-5 only; the spans reach far beyond it.
      anImage->FillScanLinesWithCoverage(const_cast<Span*>(kSpans), 5, aColor, 0, kMask, 2, 2, 3, 4);
      // Blits of a 4 x 4 source from rectangles past its edges, placed past the surface's.
      for (const auto& aSource : {aSoft, anOpaque, aVolatile})
        for (const TRect<int>& aRect : kRects)
          for (int aPlace : {-6, -2, 5, 7, INT_MIN, INT_MAX - 3}) {
            Fayn::Image* anImageSource = aSource.get();
            anImage->NormalBlt(anImageSource, aPlace, aRect.mX % 9, aRect, aColor);
            anImage->NormalBltMirror(anImageSource, aRect.mY % 9, aPlace, aRect, aColor);
            anImage->AdditiveBlt(anImageSource, aPlace, aPlace, aRect, aColor);
            anImage->AdditiveBltMirror(anImageSource, aPlace, -aRect.mX % 9, aRect, aColor);
          }

      const std::string aWhere = "layout " + std::to_string(aLayout.mBitCount) + "/" +
                                 std::to_string(aLayout.mRed) + ", alpha " + std::to_string(aColor.mAlpha);
      EXPECT_TRUE(aSurface.GuardsIntact()) << aWhere;
      for (int y = 0; y < kSize; ++y)
        for (int x = kSize; x < kSize + kPadding; ++x)
          EXPECT_EQ(aSurface.Pixel(x, y), aBackground) << aWhere << ": padding (" << x << ", " << y << ")";
      EXPECT_NE(aSurface.Pixel(7, 7), aBackground)
          << aWhere << ": the shapes' parts on the surface are drawn";
      EXPECT_NE(aSurface.Pixel(0, 0), aBackground) << aWhere;
      EXPECT_EQ(aSurface.mLocks, aSurface.mUnlocks) << aWhere;
      EXPECT_EQ(anImage->mLockCount, 0) << aWhere;
    }
  }
}

TEST_F(DDImageSurfaceFrameTest, LeftwardSteepAntiAliasedLineStaysInItsRows) {
  // A steep line running left whose start lies far right in its pixel reaches column 0 on its second row
  // and would step on to column -1: that neighbour, and that main pixel, would be the previous row's last
  // pixel on an unpadded surface. The last column keeps the background in every row.
  for (const MemorySurface::Layout& aLayout : {MemorySurface::kX8R8G8B8, MemorySurface::kR5G6B5}) {
    auto anImage = MakeImage(aLayout, 8, 8, 0xFF000000u);
    MemorySurface& aSurface = SurfaceOf(*anImage);
    anImage->NormalDrawLineAA(1.99, 0.0, 0.0, 4.0, Color(255, 255, 255));
    for (int y = 0; y < 8; ++y) EXPECT_EQ(aSurface.Pixel(7, y), 0u) << "row " << y;
    EXPECT_NE(aSurface.Pixel(0, 1), 0u) << "the line reaches column 0";
    EXPECT_TRUE(aSurface.GuardsIntact());
  }
}

}  // namespace
