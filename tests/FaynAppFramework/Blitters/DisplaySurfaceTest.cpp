// The display's helpers of the surface-based path on the surfaces the blitters draw into: a colour's pixel
// word in the primary surface's layout, clearing a surface's rows, and copying a platform bitmap into a
// surface (whose bitmap calls draw nothing on this host).
#include "FaynAppFramework/Shell/DDInterface.h"
#include "Support/DDImageFixture.h"
#include "Support/MemorySurface.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using TestSupport::MemorySurface;

class DisplaySurfaceTest : public TestSupport::DDImageFixture {};

TEST_F(DisplaySurfaceTest, AColoursPixelWordFollowsThePrimarySurfacesLayout) {
  EXPECT_EQ(mDisplay->GetColorRef(0xFFFFFF), 0u) << "no primary surface in the 3D configuration";
  // Each channel's mask times its value over 255, kept within the mask: a 5-bit red of 128 is 0x7C7C
  // before the mask cuts it to 0x7800.
  struct Case {
    const char* mName;
    MemorySurface::Layout mLayout;
    uint32_t mColor;
    uint32_t mExpected;
  };
  const Case kCases[] = {
      {"white, 5-6-5", k565, 0xFFFFFF, 0xFFFF},
      {"orange, 5-6-5", k565, 0xFF8040, 0xFBE7},
      {"mid red, 5-6-5", k565, 0x800000, 0x7800},
      {"dark grey, 5-6-5", k565, 0x010101, 0x0000},
      {"white, 5-5-5", k555, 0xFFFFFF, 0x7FFF},
      {"orange, 5-5-5", k555, 0xFF8040, 0x7DE7},
      {"orange, 8-8-8", k888, 0xFF8040, 0xFF8040},
      {"any, 8-8-8", k888, 0x123456, 0x123456},
      {"orange, 4-4-4", k444, 0xFF8040, 0x0F73},
      {"orange, blue on top", kBlueOnTop, 0xFF8040, 0x4080FF},
      {"black, blue on top", kBlueOnTop, 0x000000, 0},
  };
  for (const Case& c : kCases) {
    MemorySurface aPrimary(4, 4, c.mLayout);
    mDisplay->mPrimarySurface = &aPrimary;
    EXPECT_EQ(mDisplay->GetColorRef(c.mColor), c.mExpected) << c.mName;
    EXPECT_EQ(aPrimary.mLocks, aPrimary.mUnlocks) << c.mName;
  }
  MemorySurface aRefusing(4, 4, k565);
  aRefusing.mRefuseLock = true;
  mDisplay->mPrimarySurface = &aRefusing;
  EXPECT_EQ(mDisplay->GetColorRef(0xFFFFFF), 0u) << "a primary surface that will not lock";
  mDisplay->mPrimarySurface = nullptr;
}

TEST_F(DisplaySurfaceTest, ClearingASurfaceZeroesItsPixelsAndNothingPastThem) {
  constexpr int kPadding = 3;
  for (const MemorySurface::Layout& aLayout : {k565, k888}) {
    auto anImage = MakePaddedImage(aLayout, 5, 4, kPadding);
    MemorySurface& aSurface = SurfaceOf(*anImage);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) aSurface.SetPixel(x, y, 0x5A5A + uint32_t(x + y));
    mDisplay->ClearSurface(&aSurface);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(aSurface.Pixel(x, y), 0u) << x << "," << y;
    EXPECT_TRUE(PaddingIntact(*anImage, kPadding)) << "the rest of each row's pitch and the guards";
    EXPECT_EQ(aSurface.mLocks, 1);
    EXPECT_EQ(aSurface.mUnlocks, 1);
  }
  // A surface that will not lock keeps its pixels; no surface at all is no work.
  auto anImage = MakeImage(k565, 3, 3, 0xFFFFFFFFu);
  SurfaceOf(*anImage).mRefuseLock = true;
  mDisplay->ClearSurface(&SurfaceOf(*anImage));
  EXPECT_EQ(SurfaceOf(*anImage).Pixel(1, 1), 0xFFFFu);
  EXPECT_EQ(SurfaceOf(*anImage).mUnlocks, 0);
  mDisplay->ClearSurface(nullptr);
}

TEST_F(DisplaySurfaceTest, CopyingABitmapNeedsBothAndADrawingContextThisHostDoesNotGive) {
  auto anImage = MakeImage(k565, 4, 4, 0xFF204080u);
  MemorySurface& aSurface = SurfaceOf(*anImage);
  const uint32_t aBefore = aSurface.Pixel(2, 2);
  HBITMAP aBitmap = reinterpret_cast<HBITMAP>(uintptr_t(0x1000));
  EXPECT_LT(mDisplay->CopyBitmap(nullptr, aBitmap, 0, 0, 0, 0), 0);
  EXPECT_LT(mDisplay->CopyBitmap(&aSurface, nullptr, 0, 0, 0, 0), 0);
  // The platform's bitmap calls are empty here: no context for the bitmap, so nothing is drawn or locked.
  EXPECT_LT(mDisplay->CopyBitmap(&aSurface, aBitmap, 0, 0, 8, 8), 0);
  EXPECT_EQ(aSurface.Pixel(2, 2), aBefore);
  EXPECT_TRUE(aSurface.mCalls.empty());
  EXPECT_TRUE(aSurface.GuardsIntact());
}

}  // namespace
