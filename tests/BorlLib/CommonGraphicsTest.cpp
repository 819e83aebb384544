/*
 * Checks the drawing and image helpers against worked values: fading colours, ramps and waves,
 * circles and rectangles, whole-image operations, text width and mask strips. Shapes are drawn
 * through a Graphics onto a recording image, and the tests compare the calls it logged rather than
 * pixels, while the image helpers run on tiny images whose pixels are written directly. Several
 * expected integers rest on fractions being cut off, not rounded, so a change of rounding fails in
 * more than one test. Helpers that return a new image hand it to the caller, so the results go
 * straight into a unique_ptr.
 */
#include "BorlLib/CommonGraphics.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/FakeFont.h"
#include "Support/RecordingImage.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using BorlLib::AlphaFader;
using BorlLib::CommonColorFader;
using BorlLib::FColor;
using Fayn::Color;
using Fayn::TRect;

constexpr float kPi = 3.14159265f;

TEST(ColorHelpersTest, FloatColours) {
  EXPECT_TRUE(FColor() == FColor(0, 0, 0, 255));
  // Equality has a tolerance: a difference of 1e-7 still counts as equal, 1e-5 does not.
  EXPECT_TRUE(FColor(0, 0, 0, 0) == FColor(1e-7f, 0, 0, 0));
  EXPECT_TRUE(FColor(0, 0, 0, 0) != FColor(1e-5f, 0, 0, 0));
  // Conversion cuts toward zero and does not clamp: 12.9 gives 12, -0.5 gives 0, 255.7 gives 255,
  // and 300 stays 300.
  const Color c = FColor(12.9f, -0.5f, 255.7f, 300).ToColor();
  EXPECT_EQ((std::vector<int>{c.mRed, c.mGreen, c.mBlue, c.mAlpha}), (std::vector<int>{12, 0, 255, 300}));
  FColor aFromColor;
  aFromColor = Color(1, 2, 3, 4);
  EXPECT_TRUE(aFromColor == FColor(1, 2, 3, 4));
}

TEST(ColorHelpersTest, AlphaFadesRunOneLegAndStop) {
  // Only the size of the step matters: -51 must fade in just as 51 does.
  for (int aStep : {51, -51}) {
    CommonColorFader aFader;
    aFader.AlphaFadeIn(aStep);
    std::vector<float> anAlphas;
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(aFader.Update());
      anAlphas.push_back(aFader.mColor.mAlpha);
    }
    // The fifth step reaches 5 x 51 = 255. Arrival is reported by that one update; the fader then
    // goes inactive and later updates return false.
    EXPECT_TRUE(aFader.Update());
    EXPECT_EQ(anAlphas, (std::vector<float>{51, 102, 153, 204}));
    EXPECT_EQ(aFader.mColor.mAlpha, 255);
    EXPECT_FALSE(aFader.mActive);
    EXPECT_FALSE(aFader.Update());
    EXPECT_EQ(aFader.mColor.mAlpha, 255);
  }
  CommonColorFader anOut;
  anOut.AlphaFadeOut(100);
  anOut.Update();
  anOut.Update();
  // 255 goes to 155, then 55; the third step would pass zero, so it stops at 0 and reports the
  // arrival.
  EXPECT_TRUE(anOut.Update());
  EXPECT_EQ(anOut.mColor.mAlpha, 0);
}

// A repeat of -1 runs without end, a positive one counts legs, and each leg swaps the direction.
// Four updates per leg move each channel by 25, so arrivals fall on updates 4, 8 and 12. The
// endless fader stands at the target after its third leg; the one with two legs is back at its
// start colour after update 8 and inactive.
TEST(ColorHelpersTest, FadersGoBackAndForth) {
  for (int aRepeat : {-1, 2}) {
    CommonColorFader aFader;
    aFader.mColor = aFader.mStartColor = FColor(0, 0, 0, 0);
    aFader.mTargetColor = FColor(100, 100, 100, 100);
    aFader.mRepeat = aRepeat;
    aFader.FadeOverTime(4);
    std::vector<int> anArrivals;
    for (int i = 1; i <= 12; ++i)
      if (aFader.Update()) anArrivals.push_back(i);
    if (aRepeat == -1) {
      EXPECT_EQ(anArrivals, (std::vector<int>{4, 8, 12}));
      EXPECT_EQ(aFader.mColor.mRed, 100);
    } else {
      EXPECT_EQ(anArrivals, (std::vector<int>{4, 8}));
      EXPECT_EQ(aFader.mColor.mRed, 0);
      EXPECT_FALSE(aFader.mActive);
    }
  }
}

// A time of 0 leaves no step to move by, so the next update has to jump to the target; otherwise
// the fade would never arrive.
TEST(ColorHelpersTest, ZeroDeltasSnapOnTheNextUpdate) {
  CommonColorFader aFader;
  aFader.mColor = aFader.mStartColor = FColor(10, 20, 30, 40);
  aFader.mTargetColor = FColor(50, 60, 70, 80);
  aFader.mRepeat = 1;
  aFader.FadeOverTime(0);
  EXPECT_EQ(aFader.mDeltaR, 0);
  EXPECT_TRUE(aFader.Update());
  EXPECT_TRUE(aFader.mColor == aFader.mTargetColor);
}

TEST(ColorHelpersTest, AlphaFadersBounce) {
  AlphaFader aFader;
  aFader.mColor.mAlpha = 0;
  aFader.mAlphaStep = 100;
  std::vector<float> anAlphas;
  for (int i = 0; i < 6; ++i) {
    aFader.Update();
    anAlphas.push_back(aFader.mColor.mAlpha);
  }
  // Both ends clamp and turn the step round: 200 + 100 stops at 255, and 55 - 100 stops at 0,
  // which makes the two bounces counted below.
  EXPECT_EQ(anAlphas, (std::vector<float>{100, 200, 255, 155, 55, 0}));
  EXPECT_EQ(aFader.mBounces, 2);
  AlphaFader aNear;
  aNear.mColor.mAlpha = 1.0000005f;
  aNear.mAlphaStep = -1;
  aNear.Update();
  EXPECT_EQ(aNear.mBounces, 1) << "within the tolerance of the minimum";
}

TEST(ColorHelpersTest, RampsWavesAndEscapes) {
  struct Ramp {
    float mPct;
    int mRed;
    int mGreen;
  };
  // The ramp runs from red through yellow to green. At a quarter, green is 0.25 x 2 x 255 = 127.5,
  // cut to 127.
  for (const Ramp& r : {Ramp{0, 255, 0}, Ramp{0.5f, 255, 255}, Ramp{1, 0, 255}, Ramp{0.25f, 255, 127}}) {
    const Color c = BorlLib::PctToRGB(r.mPct);
    EXPECT_EQ((std::vector<int>{c.mRed, c.mGreen, c.mBlue, c.mAlpha}),
              (std::vector<int>{r.mRed, r.mGreen, 0, 255}))
        << r.mPct;
  }
  EXPECT_EQ(BorlLib::PctToRGBReverse(0).mGreen, 255);
  EXPECT_EQ(BorlLib::PctToRGBReverse(0).mRed, 0);
  EXPECT_EQ(BorlLib::ColorToRGBHex(Color(255, 128, 0, 7)), "^ff8000^");
  struct Wave {
    int mCount;
    int mPeriod;
    int mAlpha;
  };
  // The value climbs by 2 per count to the middle of the period and falls again: 49 gives 98, and
  // 51 gives (100 - 51) x 2 = 98. Counts past the period wrap, so 150 acts as 50. A negative count
  // gives a negative result, and a period of zero or less gives 0.
  for (const Wave& w :
       {Wave{0, 100, 0}, Wave{49, 100, 98}, Wave{50, 100, 100}, Wave{51, 100, 98}, Wave{99, 100, 2},
        Wave{150, 100, 100}, Wave{7, 1, 2}, Wave{-3, 100, -6}, Wave{5, 0, 0}, Wave{5, -4, 0}})
    EXPECT_EQ(BorlLib::GetAlphaFromUpdateCount(w.mCount, w.mPeriod), w.mAlpha)
        << w.mCount << "/" << w.mPeriod;
}

class ShapeHelpersTest : public ::testing::Test {
 protected:
  std::vector<std::vector<double>> Lines() {
    std::vector<std::vector<double>> aLines;
    for (const auto& aCall : mTarget.CallsNamed("DrawLine")) aLines.push_back(Segment(aCall.mArgs));
    return aLines;
  }
  // The device may swap a line's ends: segments compare with the smaller end first.
  static std::vector<double> Segment(const std::vector<double>& e) {
    if (std::make_pair(e[0], e[1]) <= std::make_pair(e[2], e[3])) return {e[0], e[1], e[2], e[3]};
    return {e[2], e[3], e[0], e[1]};
  }
  static std::vector<std::vector<double>> Segments(std::vector<std::vector<double>> theLines) {
    for (auto& aLine : theLines) aLine = Segment(aLine);
    return theLines;
  }
  // Must stay declared before the Graphics, which is constructed with its address.
  Support::RecordingImage mTarget{200, 200};
  Fayn::Graphics g{&mTarget};
};

TEST_F(ShapeHelpersTest, CirclesAndArcs) {
  BorlLib::DrawCircle(&g, 50, 50, 10, 4, false, 2 * kPi);
  // The last line runs back to the first point, so four points give four lines.
  EXPECT_EQ(Lines(), Segments({{60, 50, 50, 60}, {50, 60, 40, 50}, {40, 50, 50, 40}, {50, 40, 60, 50}}));
  mTarget.mCalls.clear();
  BorlLib::DrawCircle(&g, 50, 50, 10, 4, false, kPi);
  // Half a turn in four steps puts points at 0, 45, 90 and 135 degrees, and the closing line joins
  // the last to the first; no point lies at 180. At 135 degrees x is 50 - 7.07 = 42.93, cut to 42.
  EXPECT_EQ(Lines(), Segments({{60, 50, 57, 57}, {57, 57, 50, 60}, {50, 60, 42, 57}, {42, 57, 60, 50}}));
  mTarget.mCalls.clear();
  BorlLib::DrawCircle(&g, 50, 50, 10, 0, true, kPi);
  BorlLib::DrawCircle(&g, 50, 50, 10, -3, false, kPi);
  EXPECT_TRUE(mTarget.mCalls.empty());
}

TEST_F(ShapeHelpersTest, EllipsesNeedOneToThreeHundredSixtyPoints) {
  struct Row {
    int mCount;
    size_t mLines;
  };
  // Seven points give eight lines, which fits a step of 360 / 7 cut to 51 whole degrees: 0, 51 and
  // so on up to 357 are eight positions. Counts outside 1 to 360 draw nothing.
  for (const Row& r : {Row{36, 36}, Row{7, 8}, Row{360, 360}, Row{0, 0}, Row{361, 0}, Row{-5, 0}}) {
    mTarget.mCalls.clear();
    BorlLib::DrawEllipse(&g, 100, 100, 40, 20, 0.5f, r.mCount, false);
    EXPECT_EQ(Lines().size(), r.mLines) << r.mCount;
  }
}

TEST_F(ShapeHelpersTest, RotatedRectangles) {
  // The sizes are half extents around the centre. The corner is 10 - 2.7 = 7.3 and 10 - 1.5 = 8.5,
  // cut to 7 and 8, while the sizes are cut before doubling: 2 x 2 = 4 and 2 x 1 = 2. Without a
  // turn a single DrawRect is enough; a turned one needs four lines.
  BorlLib::DrawRotatedRect(&g, 10, 10, 2.7f, 1.5f, 0);
  const auto aRects = mTarget.CallsNamed("DrawRect");
  ASSERT_EQ(aRects.size(), 1u);
  EXPECT_EQ(std::vector<double>(aRects[0].mArgs.begin(), aRects[0].mArgs.begin() + 4),
            (std::vector<double>{7, 8, 4, 2}));
  BorlLib::DrawRotatedRect(&g, 100, 100, 10, 5, kPi / 2);
  EXPECT_EQ(Lines().size(), 4u);
}

TEST(ImageHelpersTest, QuarterTurns) {
  Fayn::MemoryImage anImage;
  anImage.Create(3, 2);
  const uint32_t p = 0xFF000001, q = 0xFF000002, r = 0xFF000003, s = 0xFF000004, t = 0xFF000005,
                 u = 0xFF000006;
  const uint32_t aPixels[6] = {p, q, r, s, t, u};
  std::copy(aPixels, aPixels + 6, anImage.GetBits());
  anImage.BitsChanged();
  // The source rows are p q r and s t u. Each source column becomes a row of the result, read from
  // the bottom up for 1 and from the top down for -1.
  for (int aDirection : {1, -1}) {
    std::unique_ptr<Fayn::Image> aTurned(BorlLib::RotateImg90Degrees(&anImage, aDirection));
    Fayn::MemoryImage* aMemory = aTurned->AsMemoryImage();
    ASSERT_EQ(aMemory->mWidth, 2);
    ASSERT_EQ(aMemory->mHeight, 3);
    const uint32_t* aBits = aMemory->GetBits();
    const std::vector<uint32_t> anExpected =
        aDirection > 0 ? std::vector<uint32_t>{s, p, t, q, u, r} : std::vector<uint32_t>{p, s, q, t, r, u};
    EXPECT_EQ(std::vector<uint32_t>(aBits, aBits + 6), anExpected) << aDirection;
  }
}

TEST(ImageHelpersTest, ExtentsOfTheNonZeroPixels) {
  Fayn::MemoryImage anImage;
  anImage.Create(10, 10);
  std::fill(anImage.GetBits(), anImage.GetBits() + 100, 0u);
  // With no pixel found the bounds keep their starting values, a minimum of 10 and a maximum of
  // -1, so the size comes out as -1 - 10 = -11. Callers can tell an empty image by the negative
  // size.
  EXPECT_EQ(BorlLib::GetImageExtents(&anImage, nullptr), TRect<int>(10, 10, -11, -11));
  anImage.GetBits()[3 * 10 + 2] = 0x01000000;  // alpha bits alone count
  anImage.GetBits()[8 * 10 + 6] = 0x00000001;
  // Width and height are the largest minus the smallest coordinate, without adding one: 6 - 2 = 4
  // and 8 - 3 = 5. A single pixel therefore has size 0, as in the next check, where the area is
  // clipped to the image.
  EXPECT_EQ(BorlLib::GetImageExtents(&anImage, nullptr), TRect<int>(2, 3, 4, 5));
  const TRect<int> aPartlyOutside(5, 5, 100, 100);
  EXPECT_EQ(BorlLib::GetImageExtents(&anImage, &aPartlyOutside), TRect<int>(6, 8, 0, 0));
  const TRect<int> aBeyond(-50, -50, 10, 10);
  EXPECT_EQ(BorlLib::GetImageExtents(&anImage, &aBeyond), TRect<int>(0, 0, -1, -1))
      << "nothing of it is scanned";
}

TEST(ImageHelpersTest, GreyCopiesKeepAlpha) {
  Fayn::MemoryImage anImage;
  anImage.Create(2, 1);
  anImage.GetBits()[0] = 0x80FF0000;
  anImage.GetBits()[1] = 0xFFFFFFFF;
  std::unique_ptr<Fayn::Image> aGrey(BorlLib::MakeBWimage(&anImage));
  const uint32_t* aBits = aGrey->AsMemoryImage()->GetBits();
  EXPECT_EQ(aBits[0], 0x804C4C4Cu) << "0.3 x 255 truncated to 76";
  EXPECT_EQ(aBits[1], 0xFFFFFFFFu);
  EXPECT_EQ(anImage.GetBits()[0], 0x80FF0000u) << "the source is untouched";
}

TEST(ImageHelpersTest, VolumeMapsAreOpaqueGreyNoise) {
  std::unique_ptr<Fayn::MemoryImage> aMap(BorlLib::MakeVolumeMap(4, true));
  // The width is the size squared, 4 x 4, and the height is the size, giving the 64 pixels looped
  // over below.
  ASSERT_EQ(aMap->mWidth, 16);
  ASSERT_EQ(aMap->mHeight, 4);
  const uint32_t* aBits = aMap->GetBits();
  EXPECT_EQ(aBits[0], 0xFF7F7F7Fu) << "the noise is 0 on the lattice";
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(aBits[i] >> 24, 0xFFu);
    EXPECT_EQ(aBits[i] & 0xFF, (aBits[i] >> 8) & 0xFF);
  }
  EXPECT_DOUBLE_EQ(BorlLib::Noise(0.5, 0.5, 0.5), BorlLib::Noise(256.5, 0.5, 0.5))
      << "the lattice wraps at 256";
  // Size 0 still returns an image object, only an empty one.
  EXPECT_EQ(std::unique_ptr<Fayn::MemoryImage>(BorlLib::MakeVolumeMap(0, true))->mWidth, 0);
}

class SavedImageTest : public TempFolderTest {};

TEST_F(SavedImageTest, SavingBorrowsThePixels) {
  Fayn::MemoryImage anImage;
  anImage.Create(4, 4);
  std::fill(anImage.GetBits(), anImage.GetBits() + 16, 0xFF336699u);
  BorlLib::SavePNGFromImage(&anImage, Path("shot.png"));
  BorlLib::SaveJPEGFromImage(&anImage, Path("shot.jpg"), 80);
  EXPECT_TRUE(std::filesystem::exists(Path("shot.png")));
  EXPECT_TRUE(std::filesystem::exists(Path("shot.jpg")));
  // Reading the last pixel after both saves shows that the image still has its own, unchanged
  // buffer.
  EXPECT_EQ(anImage.GetBits()[15], 0xFF336699u);
}

TEST(TextAndMaskHelpersTest, WidestLine) {
  Support::FakeFont aFont(10);
  EXPECT_EQ(BorlLib::MultiLineWidestString(&aFont, L""), 0);
  // A trailing or leading line break only adds an empty line of width 0; it has no width of its
  // own.
  EXPECT_EQ(BorlLib::MultiLineWidestString(&aFont, L"ab\n"), 20);
  EXPECT_EQ(BorlLib::MultiLineWidestString(&aFont, L"\nabc"), 30);
  EXPECT_EQ(BorlLib::MultiLineWidestString(&aFont, L"abcd\n\nab"), 40);
}

TEST(TextAndMaskHelpersTest, MaskRectanglesCoverTheScreenAroundTheArea) {
  Fayn::FaynAppBase anApp;
  anApp.mWidth = 640;
  anApp.mHeight = 480;
  std::vector<BorlLib::MaskedRect> aList;
  BorlLib::SetNonMaskedArea(0, 0, 640, 480, aList, 128);
  EXPECT_TRUE(aList.empty());
  BorlLib::SetNonMaskedArea(100, 50, 200, 100, aList, 128);
  std::vector<TRect<int>> aRects;
  for (const auto& aMasked : aList) {
    aRects.push_back(aMasked.mRect);
    EXPECT_EQ(aMasked.mValue, 128);
  }
  // The left strip takes the full height, and the others start at x = 100, so no two strips
  // overlap and no spot is masked twice. The rest follows from the screen size: 640 - 100 = 540,
  // 640 - 300 = 340 and 480 - 150 = 330.
  EXPECT_EQ(aRects, (std::vector<TRect<int>>{
                        {0, 0, 100, 480}, {100, 0, 540, 50}, {300, 50, 340, 100}, {100, 150, 540, 330}}));
}

}  // namespace
