/*
 * Compares the results of software drawing into a memory image with exact expected pixels. Make
 * builds committed images, and the facts forced on them, rather than the pixels, decide which
 * drawing path a blit takes: a destination without clear or soft pixels gets the fast path for
 * white, any other the slow one. Mode 0 blends, mode 1 adds, and other modes draw nothing. Many
 * expected values are one less than plain arithmetic suggests, because products are shifted down
 * by 8 bits, which divides by 256 and drops the fraction.
 */
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/ImagePixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::MemoryImage;
using Fayn::TRect;
using Pixels = std::vector<uint32_t>;
using TestSupport::BitsOf;

struct Facts {
  bool hasTrans, hasAlpha;
};

// An image with the given pixels, committed; forced facts replace the ones the pixels would give.
std::unique_ptr<MemoryImage> Make(int w, int h, const Pixels& thePixels, std::optional<Facts> theFacts = {}) {
  auto anImage = std::make_unique<MemoryImage>(nullptr);
  // The mode has to be set before SetBits, whose last argument commits at once; the commit then
  // keeps the forced facts instead of scanning the pixels.
  if (theFacts) anImage->SetImageMode(theFacts->hasTrans, theFacts->hasAlpha);
  anImage->SetBits(thePixels.data(), w, h, true);
  return anImage;
}

// The facts need not match the pixels they are used with. kOpaque on a source with soft pixels,
// for instance, makes the additive path ignore their alpha.
const Facts kOpaque{false, false}, kTrans{true, false}, kAlpha{false, true};

struct BltCase {
  const char* name;
  Pixels dst;
  Facts dstFacts;
  Pixels src;
  Facts srcFacts;
  Color color;
  int mode;
  Pixels expected;
};

// One pixel onto one pixel, every path.
TEST(SoftwareBltTest, GoldenPixels) {
  // Rounding down shows in most rows. The fast path weighs white by 128 for alpha 0x80: 255 * 128
  // / 256 = 127, or 0x7F. The slow path weighs an opaque source by 255: 255 * 255 / 256 = 254, or
  // 0xFE. Adding scales by alpha only if the source has the alpha fact: red 0x80 becomes 0x40 and
  // 0x10 + 0x40 = 0x50, but without the fact 0x10 + 0x80 = 0x90. The destination keeps its own
  // alpha when adding.
  const BltCase kCases[] = {
      {"fast opaque copy", {0xFF102030}, kOpaque, {0xFFC08040}, kAlpha, Color::White, 0, {0xFFC08040}},
      {"fast clear skip", {0xFF102030}, kOpaque, {0x00C08040}, kAlpha, Color::White, 0, {0xFF102030}},
      {"fast soft half", {0xFF000000}, kOpaque, {0x80FFFFFF}, kAlpha, Color::White, 0, {0xFF7F7F7F}},
      // Two half-weighted red terms whose dropped fractions add up: the carry reaches the red byte.
      {"fast packed carry", {0xFF010000}, kOpaque, {0x80030000}, kAlpha, Color::White, 0, {0xFF020000}},
      {"slow white opaque white", {0xFF000000}, kTrans, {0xFFFFFFFF}, kOpaque, Color::White, 0, {0xFFFEFEFE}},
      {"slow white over clear", {0x00000000}, kTrans, {0x80FF8040}, kAlpha, Color::White, 0, {0x80FE7F3F}},
      {"slow white clear source", {0x00123456}, kTrans, {0x00FFFFFF}, kAlpha, Color::White, 0, {0x00123456}},
      {"slow grey k128",
       {0xFF000000},
       kTrans,
       {0xFFFF8040},
       kOpaque,
       Color(128, 128, 128, 255),
       0,
       {0xFF7E3F1F}},
      {"slow grey half weight",
       {0xFF000000},
       kTrans,
       {0xFFFF8040},
       kOpaque,
       Color(128, 128, 128, 128),
       0,
       {0xFF3F2010}},
      {"slow colour", {0xFF000000}, kTrans, {0xFFFF8040}, kOpaque, Color(255, 0, 128, 255), 0, {0xFFFD001F}},
      {"slow colour clear source",
       {0xFF010203},
       kTrans,
       {0x00FF8040},
       kAlpha,
       Color(255, 0, 128, 255),
       0,
       {0xFF010203}},
      {"additive saturates", {0xFFC0C0C0}, kOpaque, {0xFF808080}, kOpaque, Color::White, 1, {0xFFFFFFFF}},
      {"additive white alpha", {0xFF102030}, kOpaque, {0x80804020}, kAlpha, Color::White, 1, {0xFF504040}},
      {"additive white no alpha",
       {0xFF102030},
       kOpaque,
       {0x80804020},
       kOpaque,
       Color::White,
       1,
       {0xFF906050}},
      {"additive ignores clear alpha",
       {0x80000000},
       kOpaque,
       {0x00204060},
       kOpaque,
       Color::White,
       1,
       {0x80204060}},
      {"additive colour alpha",
       {0xFF102030},
       kOpaque,
       {0x80804020},
       kAlpha,
       Color(255, 128, 64, 255),
       1,
       {0xFF4F3034}},
      {"additive colour no alpha",
       {0xFF102030},
       kOpaque,
       {0xFF804020},
       kOpaque,
       Color(255, 128, 64, 255),
       1,
       {0xFF8F4038}},
      {"other draw mode", {0xFF102030}, kOpaque, {0xFFFFFFFF}, kOpaque, Color::White, 2, {0xFF102030}},
  };
  for (const BltCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto aDst = Make(1, 1, c.dst, c.dstFacts);
    auto aSrc = Make(1, 1, c.src, c.srcFacts);
    const int aCount = aDst->mBitsChangedCount;
    aDst->Blt(aSrc.get(), 0, 0, TRect<int>(0, 0, 1, 1), c.color, c.mode);
    EXPECT_EQ(BitsOf(*aDst), c.expected);
    // The source is marked as drawn even for mode 2, which draws nothing and so leaves the
    // destination's change counter alone.
    EXPECT_TRUE(aSrc->mDrawn);
    EXPECT_EQ(aDst->mBitsChangedCount, aCount + (c.mode <= 1 ? 1 : 0));

    // A palettised source draws the same and keeps its palette.
    auto aPalDst = Make(1, 1, c.dst, c.dstFacts);
    ASSERT_TRUE(aSrc->Palletize());
    aPalDst->Blt(aSrc.get(), 0, 0, TRect<int>(0, 0, 1, 1), c.color, c.mode);
    EXPECT_EQ(BitsOf(*aPalDst), c.expected);
    // Drawing reads the colours through the table; it must not turn the source back into plain
    // pixels on the way.
    EXPECT_NE(aSrc->mColorTable, nullptr);
  }
}

TEST(SoftwareBltTest, FastRunsAreCutByTheRectangle) {
  // Runs of the source row: 3 opaque, 2 clear, 3 soft; drawn from column 1 to 6.
  const Pixels kSrc = {0xFF0000FF, 0xFF0000FE, 0xFF0000FD, 0x00000000,
                       0x00000000, 0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF};
  auto aSrc = Make(8, 1, kSrc);
  auto aDst = Make(8, 1, Pixels(8, 0xFF000000));
  // Source columns 1 to 5 land on destination columns 2 to 6. The blit enters the opaque run at
  // its second pixel, where two are left, skips the two clear ones, and must cut the soft run of
  // three after one pixel, so column 7 stays black.
  aDst->Blt(aSrc.get(), 2, 0, TRect<int>(1, 0, 5, 1), Color::White, 0);
  EXPECT_EQ(BitsOf(*aDst), (Pixels{0xFF000000, 0xFF000000, 0xFF0000FE, 0xFF0000FD, 0xFF000000, 0xFF000000,
                                   0xFF7F7F7F, 0xFF000000}));
}

TEST(SoftwareBltTest, FastAndSlowWhitePathsAgreeOverOpaquePixels) {
  // Alpha 255 is left out because the paths differ there: the fast one copies the pixel exactly,
  // while the slow one weighs it by 255/256.
  for (uint32_t a = 1; a <= 254; ++a) {
    const Pixels kSrc = {(a << 24) | 0x00C08041};
    auto aSrc = Make(1, 1, kSrc);
    auto aFast = Make(1, 1, {0xFF306090});
    // The pixel is the same opaque one as in aFast; only the forced fact sends this blit down the
    // slow path.
    auto aSlow = Make(1, 1, {0xFF306090}, kAlpha);
    aFast->Blt(aSrc.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White, 0);
    aSlow->Blt(aSrc.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White, 0);
    EXPECT_EQ(BitsOf(*aFast), BitsOf(*aSlow)) << "alpha " << a;
  }
}

// Whole rows may be drawn in wider steps than single pixels: a row drawn at once must match the same row
// drawn pixel by pixel, for every mode, colour and destination kind.
TEST(SoftwareBltTest, RowsMatchPixelByPixelDrawing) {
  Pixels aSrcPixels, aDstPixels;
  // 37 is no multiple of 4, 8 or 16, so any wider step leaves single pixels over at the end of the
  // row. The source alphas are spread out, and every fifth destination pixel is half clear, which
  // mixes the cases within one step.
  for (uint32_t i = 0; i < 37; ++i) {
    aSrcPixels.push_back(((i * 53u) % 256u) << 24 | (i * 0x0A1B2Cu + 0x123456u) % 0x1000000u);
    aDstPixels.push_back((i % 5 == 0 ? 0x80u : 0xFFu) << 24 | (i * 0x3C2D1Eu + 0x654321u) % 0x1000000u);
  }
  const Color kColors[] = {Color::White, Color(128, 128, 128, 200), Color(255, 128, 64, 180)};
  for (int aMode : {0, 1})
    for (const Color& aColor : kColors)
      for (Facts aSrcFacts : {kAlpha, kOpaque})
        for (Facts aDstFacts : {kOpaque, kAlpha}) {
          auto aSrc = Make(37, 1, aSrcPixels, aSrcFacts);
          auto aWhole = Make(37, 1, aDstPixels, aDstFacts);
          auto aSingles = Make(37, 1, aDstPixels, aDstFacts);
          aWhole->Blt(aSrc.get(), 0, 0, TRect<int>(0, 0, 37, 1), aColor, aMode);
          // Each call draws one column from the same source column to the same place, so no wider
          // step can be used and the result serves as the reference.
          for (int x = 0; x < 37; ++x) aSingles->Blt(aSrc.get(), x, 0, TRect<int>(x, 0, 1, 1), aColor, aMode);
          EXPECT_EQ(BitsOf(*aWhole), BitsOf(*aSingles))
              << "mode " << aMode << " colour " << aColor.ToInt() << " source alpha " << aSrcFacts.hasAlpha
              << " destination alpha " << aDstFacts.hasAlpha;
        }
}

// The white additive blit of a soft source adds its kept scaled pixels: they follow every change of the
// source, also in a copy of it, and a blit of an image onto itself reads the rows it has drawn.
TEST(SoftwareBltTest, AdditiveScaledPixelsFollowTheSource) {
  auto aSrc = Make(2, 1, {0x80804020, 0xFF102030}, kAlpha);
  auto aDst = Make(2, 1, {0xFF102030, 0xFF000000});
  aDst->Blt(aSrc.get(), 0, 0, TRect<int>(0, 0, 2, 1), Color::White, 1);
  // In the first pixel the red 0x80 is halved by its alpha to 0x40 and added to 0x10. The second
  // is weighed by 255/256, so 0x10 gives 16 * 255 / 256 = 15, or 0x0F.
  EXPECT_EQ(BitsOf(*aDst), (Pixels{0xFF504040, 0xFF0F1F2F}));

  aSrc->GetBits()[0] = 0x40FFFFFF;
  // Pixels written through GetBits must be followed by this call, or the scaled pixels kept from
  // the first blit could be used again. With alpha 0x40, white now adds 255 * 64 / 256 = 63, so
  // 0x10 becomes 0x4F.
  aSrc->BitsChanged();
  MemoryImage aCopy(*aSrc);
  for (MemoryImage* aFrom : {aSrc.get(), &aCopy}) {
    auto aFresh = Make(2, 1, {0xFF102030, 0xFF000000});
    aFresh->Blt(aFrom, 0, 0, TRect<int>(0, 0, 2, 1), Color::White, 1);
    EXPECT_EQ(BitsOf(*aFresh), (Pixels{0xFF4F5F6F, 0xFF0F1F2F}));
  }

  auto aSelf = Make(3, 1, {0x80402010, 0x80000000, 0x80000000}, kAlpha);
  // Pixel 0 adds half its colour to pixel 1, turning red 0x40 into 0x20, and pixel 1 in its new
  // state adds half again to pixel 2, giving 0x10. With scaled pixels taken beforehand, pixel 2
  // would stay black.
  aSelf->Blt(aSelf.get(), 1, 0, TRect<int>(0, 0, 2, 1), Color::White, 1);
  EXPECT_EQ(BitsOf(*aSelf), (Pixels{0x80402010, 0x80201008, 0x80100804}));
}

TEST(SoftwareBltTest, RectanglesOutsideEitherImageAreCut) {
  const Pixels kSrc = {0xFF000011, 0xFF000022, 0xFF000033, 0xFF000044};
  const uint32_t o = 0xFF000000;
  struct Row {
    int x, y;
    TRect<int> srcRect;
    Pixels expected;
  };
  // Cutting the source rectangle on the left or top moves the target by the same amount. In the
  // first row source column -1 belongs to target column 0, so source pixel (0, 0) lands on (1, 1).
  // In the fourth the target is the source position less 1, so only source pixel (1, 1) is seen,
  // at (0, 0). Huge sides must be cut before they are used to reach any pixel.
  const Row kRows[] = {
      {0, 0, {-1, -1, 3, 3}, {o, o, o, 0xFF000011}},
      {-1, 0, {0, 0, 2, 2}, {0xFF000022, o, 0xFF000044, o}},
      {1, 1, {0, 0, 100, 100}, {o, o, o, 0xFF000011}},
      {-4, -4, {-3, -3, 1000000, 1000000}, {0xFF000044, o, o, o}},
      {-5, -5, {-3, -3, 1000000, 1000000}, {o, o, o, o}},
      {0, 0, {2, 0, 2, 2}, {o, o, o, o}},
      {2, 0, {0, 0, 2, 2}, {o, o, o, o}},
      {0, 0, {0, 0, 2147483647, 2147483647}, kSrc},
  };
  for (const Row& r : kRows) {
    struct Path {
      int mode;
      Facts facts;
      bool slow;
    };
    for (const Path& p : {Path{0, kOpaque, false}, Path{0, kTrans, true}, Path{1, kOpaque, false}}) {
      auto aSrc = Make(2, 2, kSrc);
      auto aDst = Make(2, 2, Pixels(4, o), p.facts);
      aDst->Blt(aSrc.get(), r.x, r.y, r.srcRect, Color::White, p.mode);
      Pixels anExpected = r.expected;
      // The slow path weighs an opaque source by 255/256.
      if (p.slow)
        for (uint32_t& q : anExpected)
          if (q != o) --q;
      EXPECT_EQ(BitsOf(*aDst), anExpected) << r.x << "," << r.y << " mode " << p.mode << " slow " << p.slow;
    }
  }
}

TEST(SoftwareBltTest, Fills) {
  struct Row {
    const char* name;
    uint32_t dst;
    Color color;
    uint32_t expected;
  };
  // An opaque fill writes its colour exactly, without the 255/256 weight of the slow blit. Half
  // over opaque mixes equal parts: red is (255 + 32) / 2 = 143, or 0x8F. A fill with alpha 0 must
  // leave even the colour bits of a clear pixel alone.
  const Row kRows[] = {
      {"opaque replaces", 0x00FFFFFF, Color(1, 2, 3, 255), 0xFF010203},
      {"half over clear", 0x00000000, Color(0xFF, 0x80, 0x40, 128), 0x80FE7F3F},
      {"half over opaque", 0xFF204060, Color(0xFF, 0x80, 0x40, 128), 0xFF8F6050},
      {"clear over clear stays", 0x00123456, Color(9, 9, 9, 0), 0x00123456},
      {"clear over opaque stays", 0xFF123456, Color(9, 9, 9, 0), 0xFF123456},
  };
  for (const Row& r : kRows) {
    for (int aMode : {0, 1}) {
      auto anImage = Make(3, 2, Pixels(6, r.dst));
      // The rectangle covers columns 1 to 5 of an image three wide, so it is cut to the last two
      // pixels of the first row. Fills give the same result in modes 0 and 1.
      anImage->WinFillRect(TRect<int>(1, 0, 5, 1), r.color, aMode);
      EXPECT_EQ(BitsOf(*anImage), (Pixels{r.dst, r.expected, r.expected, r.dst, r.dst, r.dst}))
          << r.name << " mode " << aMode;
    }
  }

  auto anImage = Make(2, 2, Pixels(4, 0xFF123456));
  // Columns -1 and 0 and rows 1 to 5 are asked for; inside the image only the pixel at column 0 of
  // row 1 is left, index 2.
  anImage->ClearRect(TRect<int>(-1, 1, 2, 5));
  EXPECT_EQ(BitsOf(*anImage), (Pixels{0xFF123456, 0xFF123456, 0, 0xFF123456}));
  anImage->Clear();
  EXPECT_EQ(BitsOf(*anImage), Pixels(4, 0));
}

TEST(SoftwareBltTest, CoverageWeightsEachPixelAndStaysInsideTheMask) {
  const uint32_t o = 0xFF000000;
  const unsigned char kMask[] = {255, 0, 127, 255};  // 2 by 2 at (1, 0)
  auto anImage = Make(4, 3, Pixels(12, o));
  Fayn::RenderDevice::Span kSpans[] = {{0, 0, 4}, {1, 1, 3}, {2, 0, 4}, {-1, 0, 4}};
  // The mask byte acts as a further alpha: 255 gives red 255 * 255 / 256 = 254, and 127 gives 255
  // * 127 / 256 = 126, or 0x7E. Pixels outside the mask count as uncovered, so columns 0 and 3 and
  // row 2 keep their colour, and no mask byte may be read for them.
  anImage->FillScanLinesWithCoverage(kSpans, 4, Color(255, 0, 0, 255), 0, kMask, 1, 0, 2, 2);
  EXPECT_EQ(BitsOf(*anImage), (Pixels{o, 0xFFFE0000, o, o,  //
                                      o, 0xFF7E0000, 0xFFFE0000, o, o, o, o, o}));
}

TEST(SoftwareBltTest, SourcesThatAreNotMemoryImagesDrawNothing) {
  Fayn::Image aPlain;
  aPlain.mWidth = aPlain.mHeight = 1;
  auto aDst = Make(1, 1, {0xFF102030});
  const int aCount = aDst->mBitsChangedCount;
  aDst->Blt(&aPlain, 0, 0, TRect<int>(0, 0, 1, 1), Color::White, 0);
  // The plain image has a size but no pixels to read. It is still marked as drawn, while the
  // destination's change counter stays.
  EXPECT_TRUE(aPlain.mDrawn);
  EXPECT_EQ(aDst->mBitsChangedCount, aCount);
  EXPECT_EQ(BitsOf(*aDst), Pixels{0xFF102030});
}

// A picture made in code: filled, palettised, drawn normally and additively, and through the interface.
TEST(SoftwareBltTest, DrawingThroughTheDeviceInterface) {
  MemoryImage aSprite(nullptr);
  aSprite.Create(2, 2);
  aSprite.WinFillRect(TRect<int>(0, 0, 2, 2), Color(0, 0, 0xFF, 255), 0);
  aSprite.WinFillRect(TRect<int>(1, 1, 1, 1), Color(0xFF, 0, 0, 255), 0);
  ASSERT_TRUE(aSprite.Palletize());

  MemoryImage aScreen(nullptr);
  aScreen.Create(3, 2);
  aScreen.Clear();
  // The commit finds only clear pixels and sets the transparency fact, so the normal blit below
  // takes the slow path and blue 0xFF arrives as 0xFE.
  aScreen.CommitBits();
  Fayn::RenderDevice* aDevice = &aScreen;
  aDevice->Blt(&aSprite, 1, 0, TRect<int>(0, 0, 2, 2), Color::White, 0);
  // Adding takes the opaque source without weighing it, so blue stays 0xFF, and it leaves the
  // destination's alpha at 0: the result is 0x000000FF.
  aDevice->Blt(&aSprite, 0, 0, TRect<int>(0, 0, 1, 1), Color::White, 1);
  // A rectangle outline of width and height 0 still draws one pixel, its corner, here the first of
  // the second row.
  aDevice->DrawRect(TRect<int>(0, 1, 0, 0), Color(0, 0xFF, 0, 255), 0);
  EXPECT_EQ(BitsOf(aScreen),
            (Pixels{0x000000FF, 0xFF0000FE, 0xFF0000FE, 0xFF00FF00, 0xFF0000FE, 0xFFFE0000}));
}

}  // namespace
