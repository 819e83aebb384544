/*
 * Checks a set of free helper functions: angle and timing arithmetic, path clean-up, numbered
 * files, shadowed text and images cut out by a mask. The arithmetic and path tests run tables of
 * inputs and expected results through one loop. The file test works in a fresh temporary folder
 * per base name, and the drawing test reads back what a fake font recorded. The tests share no
 * state.
 */
#include "OmbLib/OmbCommon.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include "Support/FakeFont.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

TEST(OmbCommonTest, AnglesPulsesAndInterpolation) {
  struct Row {
    const char* name;
    float value, expected;
  };
  // A pulse climbs from 0 to 1 over one period and falls back over the next, so 15 with period 10
  // gives 0.5. A pause comes before the climb: with 5, time 3 is still 0 and time 15 is the peak.
  // In two stages of 10, time 15 is half way from 1 to 3, which is 2. The linear combination is
  // 0.25 * 8 + 0.75 * 4 = 5.
  const Row kRows[] = {
      {"deg -90", Fayn::GetCanonicalAngleDeg(-90), 270},
      {"deg 720", Fayn::GetCanonicalAngleDeg(720), 0},
      {"deg -360 gives b - 0", Fayn::GetCanonicalAngleDeg(-360), 360},
      {"deg 359", Fayn::GetCanonicalAngleDeg(359), 359},
      {"rad -1", Fayn::GetCanonicalAngleRad(-1), 6.2831855f - 1},
      {"pulse 0", Fayn::PulseVal(0, 10), 0},
      {"pulse 10", Fayn::PulseVal(10, 10), 1},
      {"pulse 15", Fayn::PulseVal(15, 10), 0.5f},
      {"pulse 20", Fayn::PulseVal(20, 10), 0},
      {"pulse -5 keeps the sign", Fayn::PulseVal(-5, 10), -0.5f},
      {"pulse in the pause", Fayn::PulseVal(3, 10, 5), 0},
      {"pulse after the pause", Fayn::PulseVal(15, 10, 5), 1},
      {"pulse with period 0", Fayn::PulseVal(7, 0), 0},
      {"paused pulse with period 0", Fayn::PulseVal(7, 0, 3), 0},
      {"interp half way", Fayn::InterpValF(5, 10, 0, 1), 0.5f},
      {"interp at the end", Fayn::InterpValF(10, 10, 0, 1), 1},
      {"interp beyond", Fayn::InterpValF(50, 10, 0, 1), 1},
      {"interp over 0", Fayn::InterpValF(0, 0, 3, 7), 7},
      {"interp over a negative duration", Fayn::InterpValF(-3, -1, 3, 7), 7},
      {"two-stage first", Fayn::InterpValF(5, 10, 10, 0, 1, 3), 0.5f},
      {"two-stage second", Fayn::InterpValF(15, 10, 10, 0, 1, 3), 2},
      {"two-stage end", Fayn::InterpValF(20, 10, 10, 0, 1, 3), 3},
      {"two-stage with empty stages", Fayn::InterpValF(0, 0, 0, 0, 1, 3), 3},
      {"linear combine", Fayn::LinearCombineF(0.25f, 8, 4), 5},
  };
  for (const Row& r : kRows) EXPECT_NEAR(r.value, r.expected, 1e-6) << r.name;

  float x = 1, y = 0;
  // A quarter turn takes (1, 0) to (0, -1), which is counter-clockwise on a screen whose y grows
  // downwards.
  Fayn::RotateXY(x, y, 0, 0, 3.14159265f / 2);
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(y, -1, 1e-6);
}

TEST(OmbCommonTest, RemovePathDots) {
  struct Row {
    std::string in, out;
    bool ok;
  };
  // A ".." removes the folder before it, but not the path's first part, so "x/../z" fails
  // unchanged. A failed call can still have shortened the path: "a/b/../../../c" loses b and one
  // "..", then stops at "a/../../c".
  const Row kRows[] = {
      {"x/y/../z", "x/z", true},
      {"x/../z", "x/../z", false},
      {"a/b/c/../../d", "a/d", true},
      {"/../a", "/../a", false},
      {"a/b/../../../c", "a/../../c", false},
      {"plain/path", "plain/path", true},
  };
  for (const Row& r : kRows) {
    std::string aPath = r.in;
    EXPECT_EQ(Fayn::RemovePathDots(aPath), r.ok) << r.in;
    EXPECT_EQ(aPath, r.out) << r.in;
  }
}

TEST(OmbCommonTest, NumberedFilesMatchTheNameLiterally) {
  // Percent signs in a name would be taken as conversions if the name were used as a format
  // string.
  for (const std::string aBase : {"save", "sa%sve%n", "100%d"}) {
    TestSupport::ScopedTempFolder aFolder;
    const std::string aPath = aFolder.Join(aBase);
    // Only 3 and 7 match: the others have a letter before the number, another extension or another
    // base name.
    for (const std::string& aName :
         {aBase + "3.dat", aBase + "7.dat", aBase + "x9.dat", aBase + "12.tmp", std::string("other5.dat")})
      std::ofstream(aFolder.Join(aName)) << "x";
    std::set<int> aNumbers;
    EXPECT_TRUE(Fayn::GetFileNumbers(aPath, ".dat", &aNumbers)) << aBase;
    EXPECT_EQ(aNumbers, (std::set<int>{3, 7})) << aBase;
    EXPECT_EQ(Fayn::GetMaxFileNum(aPath, ".dat", 3, true), 7) << aBase;
    EXPECT_TRUE(std::filesystem::exists(aFolder.Join(aBase + "3.dat")));
    // With two files present, a limit of 3 deleted nothing, while 2 removes the lowest number, 3.
    // The highest number, 7, is returned both times.
    EXPECT_EQ(Fayn::GetMaxFileNum(aPath, ".dat", 2, true), 7) << aBase;
    EXPECT_FALSE(std::filesystem::exists(aFolder.Join(aBase + "3.dat"))) << aBase;
    EXPECT_TRUE(std::filesystem::exists(aFolder.Join(aBase + "7.dat")));
    EXPECT_EQ(Fayn::GetMaxFileNum(aFolder.Join("none"), ".dat", 1, true), 0);
    EXPECT_FALSE(Fayn::GetFileNumbers(aFolder.Join("none"), ".dat", nullptr));
  }
}

TEST(OmbCommonTest, ShadowedText) {
  Fayn::MemoryImage anImage;
  anImage.Create(10, 10);
  Fayn::Graphics g(&anImage);
  Support::FakeFont aFont;
  g.SetFont(&aFont);
  g.SetColor(Fayn::Color(1, 2, 3));
  // The shadow is drawn first, at (5 + 2, 6 + 3), so the text covers it. Its colour is packed as
  // alpha, red, green, blue, and the graphics colour is put back afterwards.
  Fayn::DrawStringWithShadow(&g, L"hi", 5, 6, int(0x80102030), 2, 3);
  ASSERT_EQ(aFont.mDrawn.size(), 2u);
  EXPECT_EQ(aFont.mDrawn[0].mX, 7);
  EXPECT_EQ(aFont.mDrawn[0].mY, 9);
  EXPECT_EQ(aFont.mDrawn[0].mColor, Fayn::Color(0x10, 0x20, 0x30, 0x80));
  EXPECT_EQ(aFont.mDrawn[1].mX, 5);
  EXPECT_EQ(aFont.mDrawn[1].mColor, Fayn::Color(1, 2, 3));
  EXPECT_EQ(g.GetColor(), Fayn::Color(1, 2, 3));
}

TEST(OmbCommonTest, CutoutsFromAlpha) {
  Fayn::MemoryImage aSource, aMask;
  aSource.Create(4, 4);
  aMask.Create(2, 2);
  uint32_t* s = aSource.GetBits();
  for (int i = 0; i < 16; ++i) s[i] = 0xFF000000u | uint32_t(i * 0x10101);
  // Source (2, 1) is half transparent and (1, 2) fully so. With the offset (1, 1) they lie under
  // mask pixels 1 and 2.
  s[1 * 4 + 2] = 0x80404040u;
  s[2 * 4 + 1] = 0x00404040u;
  aSource.BitsChanged();
  uint32_t* m = aMask.GetBits();
  m[0] = 0xFF000000u;
  m[1] = 0xFF000000u;
  m[2] = 0x00000000u;
  m[3] = 0x7F000000u;
  aMask.BitsChanged();

  // The caller owns the returned images. The first function takes alpha from the mask alone; the
  // second combines it with the source's.
  std::unique_ptr<Fayn::MemoryImage> aCut(Fayn::CutoutImageFromAlpha(&aSource, &aMask, 1, 1));
  std::unique_ptr<Fayn::MemoryImage> aCut2(Fayn::CutoutImageFromAlpha2(&aSource, &aMask, 1, 1));
  ASSERT_TRUE(aCut && aCut2);
  ASSERT_EQ(aCut->mWidth, 2);
  const uint32_t* c = aCut->GetBits();
  const uint32_t* c2 = aCut2->GetBits();
  // Source (1, 1) lands at (0, 0) with the mask's alpha.
  EXPECT_EQ(c[0] >> 24, 0xFFu);
  EXPECT_EQ(c[2] >> 24, 0u);
  EXPECT_EQ(c[3] >> 24, 0x7Fu);
  EXPECT_EQ(c[0] & 0xFFFFFF, c2[0] & 0xFFFFFF);
  // Combined alphas: mask 255 over a pixel of 128 gives 127; a transparent pixel or mask gives 0.
  EXPECT_EQ(c2[1] >> 24, 127u);
  EXPECT_EQ(c2[1] & 0xFFFFFF, c[1] & 0xFFFFFF);
  // The whole pixel is 0 here, colour included, not just its alpha.
  EXPECT_EQ(c2[2], 0u);
  EXPECT_EQ(c2[3] >> 24, 0x7Fu);

  Fayn::MemoryImage anEmpty;
  // An image that was not created has no area to cut, so both functions return null.
  EXPECT_EQ(Fayn::CutoutImageFromAlpha(&aSource, &anEmpty, 0, 0), nullptr);
  EXPECT_EQ(Fayn::CutoutImageFromAlpha2(&aSource, &anEmpty, 0, 0), nullptr);
}

}  // namespace
