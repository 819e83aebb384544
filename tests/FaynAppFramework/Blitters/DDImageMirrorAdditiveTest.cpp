// The surface-bound image's mirrored and additive blits into its surface: where mirrored columns land, the
// additive values with and without a tint, black runs left alone, layouts the display does not describe,
// and the source's data built once.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/DDImageFixture.h"
#include "Support/MemorySurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::DDImage;
using Fayn::TRect;
using TestSupport::MemorySurface;

class DDImageMirrorAdditiveTest : public TestSupport::DDImageFixture {};

TEST_F(DDImageMirrorAdditiveTest, MirroredColumnsLand) {
  // Red then blue onto x = 2 of a 5-6-5 surface: blue at 2, red at 3. A 300-pixel opaque row (two runs)
  // lands reversed; a one-pixel source lands where the normal blit puts it, with the same value.
  {
    auto aDest = MakeImage(k565, 6, 1, 0xFF000000u);
    auto aSource = MakeSource({0xFFFF0000, 0xFF0000FF}, 2, 1);
    aDest->NormalBltMirror(aSource.get(), 2, 0, TRect<int>(0, 0, 2, 1), Color::White);
    EXPECT_EQ(SurfaceOf(*aDest).Pixel(2, 0), 0x001Fu);
    EXPECT_EQ(SurfaceOf(*aDest).Pixel(3, 0), 0xF800u);
    EXPECT_EQ(SurfaceOf(*aDest).Pixel(1, 0), 0u);
    EXPECT_EQ(SurfaceOf(*aDest).Pixel(4, 0), 0u);
  }
  {
    std::vector<uint32_t> aRow(300);
    for (int x = 0; x < 300; ++x) aRow[size_t(x)] = 0xFF000000u | uint32_t(x * 0x10101);
    auto aSource = MakeSource(aRow, 300, 1);
    auto aDest = MakeImage(k888, 302, 1, 0xFF000000u);
    aDest->NormalBltMirror(aSource.get(), 1, 0, TRect<int>(0, 0, 300, 1), Color::White);
    for (int x = 0; x < 300; ++x) ASSERT_EQ(SurfaceOf(*aDest).Pixel(1 + x, 0), aRow[size_t(299 - x)]) << x;
    EXPECT_EQ(SurfaceOf(*aDest).Pixel(0, 0), 0u);
    EXPECT_EQ(SurfaceOf(*aDest).Pixel(301, 0), 0u);
  }
  for (const Color& aColor : {Color::White, Color(128, 128, 128, 128), Color(200, 30, 90)}) {
    for (uint32_t aPixel : {0xFF3366CCu, 0x80C08040u}) {
      auto aSource = MakeSource({aPixel}, 1, 1);
      auto aMirrored = MakeImage(k565, 3, 3, 0xFF804020u);
      auto aNormal = MakeImage(k565, 3, 3, 0xFF804020u);
      aMirrored->NormalBltMirror(aSource.get(), 1, 2, TRect<int>(0, 0, 1, 1), aColor);
      aNormal->NormalBlt(aSource.get(), 1, 2, TRect<int>(0, 0, 1, 1), aColor);
      EXPECT_TRUE(SurfaceOf(*aMirrored).mMemory == SurfaceOf(*aNormal).mMemory) << std::hex << aPixel;
    }
  }
}

TEST_F(DDImageMirrorAdditiveTest, AdditiveValues) {
  // A one-pixel source (ARGB) added to one destination pixel (raw), normal and mirrored alike. White
  // saturates each channel at its maximum; a tint scales the source's channels by its component times its
  // alpha; alpha 0 keeps the destination's channels and clears the rest.
  struct Case {
    const char* mName;
    MemorySurface::Layout mLayout;
    uint32_t mSource;
    uint32_t mDest;
    Color mColor;
    uint32_t mExpected;
  };
  const Case kCases[] = {
      {"saturating, 5-6-5", k565, 0xFF808080, 0x8410, Color::White, 0xFFFF},
      {"saturating, 5-5-5", k555, 0xFFFFFFFF, 0x8421, Color::White, 0x7FFF},
      {"saturating, 4-4-4", k444, 0xFFFFFFFF, 0xF888, Color::White, 0x0FFF},
      {"saturating, 32-bit", k888, 0xFFFFFFFF, 0xAB808080, Color::White, 0x00FFFFFF},
      {"saturating, 32-bit blue on top", kBlueOnTop, 0xFFFF8000, 0xABFF80F0, Color::White, 0x00FFFFFF},
      {"half red added, 32-bit", k888, 0x80FF0000, 0x00102030, Color::White, 0x00902030},
      {"alpha-0 tint, 5-5-5", k555, 0xFFFFFFFF, 0x9234, Color(200, 100, 50, 0), 0x1234},
      {"alpha-0 tint, 32-bit", k888, 0xFFFFFFFF, 0xAB123456, Color(200, 100, 50, 0), 0x00123456},
      {"tint 254, 5-6-5", k565, 0xFFFFFFFF, 0x0000, Color(255, 255, 255, 254), 0xF7DE},
      {"tint 128, 5-6-5", k565, 0xFFFFFFFF, 0x0000, Color(255, 255, 255, 128), 0x7BEF},
      {"tint per channel, 32-bit", k888, 0xFF808080, 0xAB010203, Color(255, 128, 0), 0x00804203},
  };
  for (const Case& c : kCases) {
    for (bool isMirrored : {false, true}) {
      auto aDest = MakeImage(c.mLayout, 3, 3);
      SurfaceOf(*aDest).SetPixel(1, 1, c.mDest);
      auto aSource = MakeSource({c.mSource}, 1, 1);
      if (isMirrored)
        aDest->AdditiveBltMirror(aSource.get(), 1, 1, TRect<int>(0, 0, 1, 1), c.mColor);
      else
        aDest->AdditiveBlt(aSource.get(), 1, 1, TRect<int>(0, 0, 1, 1), c.mColor);
      EXPECT_EQ(SurfaceOf(*aDest).Pixel(1, 1), c.mExpected) << c.mName << ", mirrored " << isMirrored;
    }
  }
}

TEST_F(DDImageMirrorAdditiveTest, BlackRunsAreLeftAlone) {
  // All-black and fully transparent sources leave every byte; in a mixed row only the coloured pixels are
  // written (their top byte cleared), and the mirrored blit writes them reversed.
  for (const Color& aColor : {Color::White, Color(90, 180, 40, 200)}) {
    for (uint32_t aPixel : {0xFF000000u, 0x00FFFFFFu, 0x01000000u}) {
      auto aDest = MakeImage(k888, 8, 4);
      SurfaceOf(*aDest).Fill(0xAB808080u);
      auto aSource = MakeSource(std::vector<uint32_t>(32, aPixel), 8, 4);
      const std::vector<uint8_t> aBefore = SurfaceOf(*aDest).mMemory;
      aDest->AdditiveBlt(aSource.get(), 0, 0, TRect<int>(0, 0, 8, 4), aColor);
      aDest->AdditiveBltMirror(aSource.get(), 0, 0, TRect<int>(0, 0, 8, 4), aColor);
      EXPECT_TRUE(SurfaceOf(*aDest).mMemory == aBefore) << std::hex << aPixel;
    }
  }
  const std::vector<uint32_t> aRow = {0xFF000000, 0xFF101010, 0x00FFFFFF, 0xFF101010, 0xFF101010, 0xFF000000};
  auto aSource = MakeSource(aRow, 6, 1);
  for (bool isMirrored : {false, true}) {
    auto aDest = MakeImage(k888, 6, 1);
    SurfaceOf(*aDest).Fill(0xAB808080u);
    if (isMirrored)
      aDest->AdditiveBltMirror(aSource.get(), 0, 0, TRect<int>(0, 0, 6, 1), Color::White);
    else
      aDest->AdditiveBlt(aSource.get(), 0, 0, TRect<int>(0, 0, 6, 1), Color::White);
    for (int x = 0; x < 6; ++x) {
      const uint32_t s = aRow[size_t(isMirrored ? 5 - x : x)];
      EXPECT_EQ(SurfaceOf(*aDest).Pixel(x, 0), s == 0xFF101010u ? 0x00909090u : 0xAB808080u)
          << x << ", mirrored " << isMirrored;
    }
  }
}

TEST_F(DDImageMirrorAdditiveTest, SourceFormatFollowsTheSurface) {
  // The source's colours are built in the surface's own layout, whatever the display describes, so its
  // channels lie under the surface's masks and every saturation lookup stays in its table. A display that
  // describes the surface is the format itself; a layout with a channel wider than a byte has none and
  // draws nothing.
  const struct {
    const char* mName;
    bool mDisplayDescribesSurface;
    MemorySurface::Layout mLayout;
    uint32_t mExpected;
  } kCases[] = {
      {"display says 5-6-5, surface X8R8G8B8", false, k888, 0x00FFFFFF},
      {"display describes X8R8G8B8", true, k888, 0x00FFFFFF},
      {"display says 5-6-5, surface 4-4-4", false, k444, 0x0FFF},
      {"10-bit channels", false, {32, 0x3FF00000, 0xFFC00, 0x3FF}, 0xAB808080},
  };
  auto aDescribe = [this](int32_t theBits, int32_t r, int32_t g, int32_t b, int32_t theRedBits,
                          int32_t theGreenBits, int32_t theGreenShift, int32_t theRedShift) {
    mDisplay->mBitCount = theBits;
    mDisplay->mRedMask = r, mDisplay->mGreenMask = g, mDisplay->mBlueMask = b;
    mDisplay->mRedBits = theRedBits, mDisplay->mGreenBits = theGreenBits, mDisplay->mBlueBits = theRedBits;
    mDisplay->mRedShift = theRedShift, mDisplay->mGreenShift = theGreenShift, mDisplay->mBlueShift = 0;
  };
  for (const auto& c : kCases) {
    if (c.mDisplayDescribesSurface)
      aDescribe(32, 0xFF0000, 0xFF00, 0xFF, 8, 8, 8, 16);
    else
      aDescribe(16, 0xF800, 0x07E0, 0x1F, 5, 6, 5, 11);
    auto aDest = MakeImage(c.mLayout, 2, 2);
    SurfaceOf(*aDest).Fill(c.mLayout.mBitCount == 32 ? 0xAB808080u : 0x0888u);
    auto aSource = MakeSource(std::vector<uint32_t>(4, 0xFFFFFFFF), 2, 2);
    aDest->AdditiveBlt(aSource.get(), 0, 0, TRect<int>(0, 0, 2, 2), Color::White);
    EXPECT_EQ(SurfaceOf(*aDest).Pixel(1, 1), c.mExpected) << c.mName;
    EXPECT_EQ(aSource->mNativeAlphaDisplay == mDisplay, c.mDisplayDescribesSurface) << c.mName;
  }
}

TEST_F(DDImageMirrorAdditiveTest, SourceDataBuiltOncePerLayout) {
  // Repeated blits reuse the source's native and run-length data; a surface of another layout rebuilds
  // the native data, and the additive runs with it, and going back rebuilds them once more.
  auto aSource = MakeSource(std::vector<uint32_t>(16, 0xC0406080), 4, 4);
  auto a32 = MakeImage(k888, 4, 4);
  auto a16 = MakeImage(k565, 4, 4);
  for (int i = 0; i < 3; ++i) {
    a32->AdditiveBlt(aSource.get(), 0, 0, TRect<int>(0, 0, 4, 4), Color::White);
    a32->AdditiveBltMirror(aSource.get(), 0, 0, TRect<int>(0, 0, 4, 4), Color::White);
    a32->NormalBltMirror(aSource.get(), 0, 0, TRect<int>(0, 0, 4, 4), Color::White);
    a32->NormalBlt(aSource.get(), 0, 0, TRect<int>(0, 0, 4, 4), Color::White);
  }
  EXPECT_EQ(aSource->mNativeBuilds, 1);
  EXPECT_EQ(aSource->mRLAdditiveBuilds, 1);
  EXPECT_EQ(aSource->mRLAlphaBuilds, 1);
  a16->AdditiveBlt(aSource.get(), 0, 0, TRect<int>(0, 0, 4, 4), Color::White);
  a32->AdditiveBlt(aSource.get(), 0, 0, TRect<int>(0, 0, 4, 4), Color::White);
  EXPECT_EQ(aSource->mNativeBuilds, 3);
  EXPECT_EQ(aSource->mRLAdditiveBuilds, 3);
  EXPECT_EQ(aSource->mRLAlphaBuilds, 1);
}

}  // namespace
