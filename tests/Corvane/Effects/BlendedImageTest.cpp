// A pre-blended image: which of its sixteen copies a position picks and where it lands, where each copy's
// pixels sit, and freeing the copies twice.
#include "Support/Scoped3DDevice.h"

#include "Corvane/Effects/BlendedImage.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// A 4 x 4 opaque red square.
std::unique_ptr<Fayn::MemoryImage> RedSquare() {
  auto anImage = std::make_unique<Fayn::MemoryImage>();
  anImage->Create(4, 4);
  std::fill(anImage->GetBits(), anImage->GetBits() + 16, 0xFFFF0000u);
  anImage->BitsChanged();
  return anImage;
}

// The alpha-weighted centre of an image's pixels, in pixel units (a pixel's centre is at +0.5).
std::pair<double, double> Centroid(Fayn::MemoryImage& theImage) {
  const uint32_t* aBits = theImage.GetBits();
  double aSum = 0, x = 0, y = 0;
  for (int j = 0; j < theImage.GetHeight(); ++j) {
    for (int i = 0; i < theImage.GetWidth(); ++i) {
      const double a = double(aBits[j * theImage.GetWidth() + i] >> 24);
      aSum += a;
      x += a * (i + 0.5);
      y += a * (j + 0.5);
    }
  }
  return {x / aSum, y / aSum};
}

TEST(BlendedImageTest, EachCopyIsTheRegionShiftedByItsFractionOfAPixel) {
  auto aSource = RedSquare();
  Fayn::BlendedImage aBlended(aSource.get(), Fayn::TRect<int>(0, 0, 4, 4), false);
  const double kOffsets[] = {0.1, 0.325, 0.55, 0.775};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      Fayn::MemoryImage* aCopy = aBlended.mImages[4 * i + j];
      ASSERT_NE(aCopy, nullptr);
      EXPECT_EQ(aCopy->GetWidth(), 7);
      EXPECT_EQ(aCopy->GetHeight(), 7);
      // The square starts one pixel in: its centre is at 1 + 2 plus the copy's offsets.
      const auto [x, y] = Centroid(*aCopy);
      EXPECT_NEAR(x, 3 + kOffsets[i], 0.05) << i << ", " << j;
      EXPECT_NEAR(y, 3 + kOffsets[j], 0.05) << i << ", " << j;
    }
  }
}

TEST(BlendedImageTest, APositionPicksTheCopyOfItsQuarterAndDrawsAtTheWholePixelBelow) {
  auto aSource = RedSquare();
  Fayn::BlendedImage aBlended(aSource.get(), Fayn::TRect<int>(0, 0, 4, 4), false);
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget(64, 64);
  Fayn::Graphics g(&aTarget);
  // Moved right so that the copies drawn left of 0 are not clipped.
  g.Translate(10, 0);
  struct Case {
    float mX;
    int mEntry;  // -1: nothing drawn
    int mDrawnX;
  };
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kInf = std::numeric_limits<float>::infinity();
  const Case kCases[] = {{10.0f, 0, 10}, {10.24f, 0, 10}, {10.25f, 1, 10}, {10.99f, 3, 10},
                         {-0.5f, 2, -1}, {-1e-8f, 3, -1}, {kNaN, -1, 0},   {kInf, -1, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mX);
    a3D.mDevice.mCalls.clear();
    a3D.mDevice.mBltImages.clear();
    aBlended.Draw(&g, c.mX, 5.5f);
    if (c.mEntry < 0) {
      EXPECT_TRUE(a3D.mDevice.mBltImages.empty());
      continue;
    }
    ASSERT_EQ(a3D.mDevice.mBltImages.size(), 1u);
    EXPECT_EQ(a3D.mDevice.mBltImages[0], aBlended.mImages[4 * c.mEntry + 2]);
    EXPECT_EQ(a3D.mDevice.mCalls.back().mArgs[4], 10 + c.mDrawnX);
    EXPECT_EQ(a3D.mDevice.mCalls.back().mArgs[5], 5);
  }
}

TEST(BlendedImageTest, FreeingTwiceFreesNothingTheSecondTime) {
  auto aSource = RedSquare();
  Fayn::BlendedImage aBlended(aSource.get(), Fayn::TRect<int>(0, 0, 4, 4), false);
  aBlended.DeleteImages();
  for (Fayn::MemoryImage* anImage : aBlended.mImages) EXPECT_EQ(anImage, nullptr);
  aBlended.DeleteImages();
  // The destructor frees again: still nothing twice (the address sanitizer would tell).
}

}  // namespace
