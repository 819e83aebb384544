// The surface-bound image's normal blit into its surface: which strategy each source takes, the values of
// every formula on each layout, the run walk, the surface-to-surface copy and its arguments, and the lock
// count on every path.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/DDImageFixture.h"
#include "Support/MemorySurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::DDImage;
using Fayn::TRect;
using TestSupport::MemorySurface;

const Color kWhite = Color::White;

// Sets the global for one scope.
class ScopedOptimize {
 public:
  explicit ScopedOptimize(bool theValue) : mSaved(Fayn::gOptimizeSoftwareDrawing) {
    Fayn::gOptimizeSoftwareDrawing = theValue;
  }
  ~ScopedOptimize() { Fayn::gOptimizeSoftwareDrawing = mSaved; }

 private:
  bool mSaved;
};

class DDImageBlitTest : public TestSupport::DDImageFixture {
 protected:
  // Blits a one-pixel source of theSource (ARGB) onto pixel (1, 1) of a 3 x 3 surface holding theDest there,
  // and returns what the pixel holds afterwards.
  uint32_t BlitOnePixel(const MemorySurface::Layout& theLayout, uint32_t theSource, uint32_t theDest,
                        const Color& theColor, bool isVolatile, bool isPalettised = false) {
    auto aDest = MakeImage(theLayout, 3, 3);
    SurfaceOf(*aDest).SetPixel(1, 1, theDest);
    auto aSource = MakeSource({theSource}, 1, 1);
    if (isPalettised) {
      EXPECT_TRUE(aSource->Palletize());
    }
    aSource->SetVolatile(isVolatile);
    aDest->NormalBlt(aSource.get(), 1, 1, TRect<int>(0, 0, 1, 1), theColor);
    return SurfaceOf(*aDest).Pixel(1, 1);
  }
};

TEST_F(DDImageBlitTest, StrategyChoice) {
  // Seen from outside: the volatile copy locks and builds nothing; the alpha copy builds the native and
  // run-length alpha data; the fast copy only the native data; the surface copy locks nothing and asks
  // the destination's wrapper to copy. A second blit builds nothing again.
  enum Kind { kVolatile, kAlpha, kFast, kSurface, kNothing };
  struct Case {
    const char* mName;
    uint32_t mPixel;
    bool mVolatile;
    bool mSourceHasWrapper;
    bool mSourceIsTarget;
    bool mDestIsTarget;
    bool mNoLock;
    Color mColor;
    Kind mExpected;
  };
  const Case kCases[] = {
      {"volatile", 0xFF336699, true, false, false, false, false, kWhite, kVolatile},
      {"volatile with alpha", 0x80336699, true, false, false, false, false, kWhite, kVolatile},
      {"volatile with a wrapper", 0xFF336699, true, true, false, false, false, kWhite, kSurface},
      {"volatile, no-lock set", 0xFF336699, true, false, false, false, true, kWhite, kNothing},
      {"volatile, tinted", 0xFF336699, true, false, false, false, false, Color(255, 255, 255, 254), kAlpha},
      {"alpha", 0x80336699, false, false, false, false, false, kWhite, kAlpha},
      {"transparency", 0x00336699, false, false, false, false, false, kWhite, kAlpha},
      {"alpha with a wrapper", 0x80336699, false, true, false, false, false, kWhite, kAlpha},
      {"opaque, tinted", 0xFF336699, false, false, false, false, false, Color(200, 100, 50), kAlpha},
      {"opaque", 0xFF336699, false, false, false, false, false, kWhite, kFast},
      {"opaque, no-lock set", 0xFF336699, false, false, false, false, true, kWhite, kNothing},
      {"wrapper, source a target", 0xFF336699, false, true, true, false, false, kWhite, kFast},
      {"wrapper, both targets", 0xFF336699, false, true, true, true, false, kWhite, kSurface},
      {"wrapper, destination a target", 0xFF336699, false, true, false, true, false, kWhite, kSurface},
      {"wrapper, no-lock set", 0xFF336699, false, true, false, false, true, kWhite, kSurface},
  };
  for (const Case& c : kCases) {
    auto aDest = MakeImage(k888, 4, 4);
    aDest->mNoLock = c.mNoLock;
    if (c.mDestIsTarget) aDest->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    const std::vector<uint32_t> aPixels(16, c.mPixel);
    std::unique_ptr<Fayn::MemoryImage> anOwner;
    int* aNativeBuilds;
    int* aRunBuilds;
    if (c.mSourceHasWrapper) {
      auto aSource = MakeSurfaceSource(aPixels, 4, 4, k888);
      if (c.mSourceIsTarget) aSource->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
      aNativeBuilds = &aSource->mNativeBuilds;
      aRunBuilds = &aSource->mRLAlphaBuilds;
      anOwner = std::move(aSource);
    } else {
      auto aSource = MakeSource(aPixels, 4, 4);
      aNativeBuilds = &aSource->mNativeBuilds;
      aRunBuilds = &aSource->mRLAlphaBuilds;
      anOwner = std::move(aSource);
    }
    anOwner->SetVolatile(c.mVolatile);
    for (int aRound = 0; aRound < 2; ++aRound)
      aDest->NormalBlt(anOwner.get(), 0, 0, TRect<int>(0, 0, 4, 4), c.mColor);

    const MemorySurface& aSurface = SurfaceOf(*aDest);
    const bool isLocking = c.mExpected != kSurface && c.mExpected != kNothing;
    EXPECT_EQ(aSurface.mLocks, isLocking ? 2 : 0) << c.mName;
    EXPECT_EQ(aSurface.mBlts.size(), c.mExpected == kSurface ? 2u : 0u) << c.mName;
    EXPECT_EQ(*aNativeBuilds, c.mExpected == kAlpha || c.mExpected == kFast ? 1 : 0) << c.mName;
    EXPECT_EQ(*aRunBuilds, c.mExpected == kAlpha ? 1 : 0) << c.mName;
    EXPECT_TRUE(anOwner->mDrawn) << c.mName;
    EXPECT_EQ(aDest->mLockCount, 0) << c.mName;
  }
}

TEST_F(DDImageBlitTest, FormulaValuesOnEachLayout) {
  // A one-pixel source (ARGB) over one destination pixel (raw). The native value of 0x80000000 is
  // 0x80000000 on every layout, that of opaque white on 5-6-5 0xFF00FFFF.
  struct Case {
    const char* mName;
    MemorySurface::Layout mLayout;
    bool mOptimize;
    bool mVolatile;
    uint32_t mSource;
    uint32_t mDest;
    Color mColor;
    uint32_t mExpected;
  };
  const Case kCases[] = {
      // The volatile copy, packed (an opaque pixel weighs 31/32), by masks, and in channel pairs.
      {"packed 5-6-5, white over black", k565, true, true, 0xFFFFFFFF, 0x0000, kWhite, 0xF7BE},
      {"packed 5-6-5, black over white", k565, true, true, 0xFF000000, 0xFFFF, kWhite, 0x0020},
      {"packed 5-5-5, white over black", k555, true, true, 0xFFFFFFFF, 0x0000, kWhite, 0x7BDE},
      {"packed 5-6-5, green over magenta", k565, true, true, 0xFF00FF00, 0xF81F, kWhite, 0x07A0},
      {"mask 5-6-5, white over black", k565, false, true, 0xFFFFFFFF, 0x0000, kWhite, 0xF7DE},
      {"mask 4-4-4 even when optimised", k444, true, true, 0xFFFFFFFF, 0x0000, kWhite, 0x0EEE},
      {"mask 32-bit, white over black", k888, false, true, 0xFFFFFFFF, 0xAB000000, kWhite, 0x00FDFDFD},
      {"pairs 32-bit, white over black", k888, true, true, 0xFFFFFFFF, 0xAB000000, kWhite, 0x00FEFEFE},
      {"pairs 32-bit, alpha 0", k888, true, true, 0x00FFFFFF, 0xAB123456, kWhite, 0x00123456},
      // The alpha copy: packed over, pairs over (n in the top byte), masks over.
      {"over 5-6-5", k565, false, false, 0x80000000, 0xFFFF, kWhite, 0x7BEF},
      {"over 5-5-5", k555, false, false, 0x80000000, 0x7FFF, kWhite, 0x3DEF},
      {"over 4-4-4", k444, false, false, 0x80000000, 0x0FFF, kWhite, 0x0777},
      {"over 32-bit", k888, false, false, 0x80000000, 0x00FFFFFF, kWhite, 0x807F7F7F},
      // Tinted: packed grey, masks for any other tint, pairs grey on 32 bits (top byte 0).
      {"grey tint, opaque, 5-6-5", k565, false, false, 0xFFFFFFFF, 0x1234, Color(128, 128, 128), 0x7BEF},
      {"grey tint, translucent, 5-6-5", k565, false, false, 0xFFFFFFFF, 0xFFFF, Color(128, 128, 128, 128),
       0xBDF7},
      {"red tint, 5-6-5", k565, false, false, 0xFFFFFFFF, 0x1234, Color(255, 0, 0), 0xF000},
      {"grey tint, 4-4-4", k444, false, false, 0xFFFFFFFF, 0x0000, Color(128, 128, 128), 0x0777},
      {"tint 254 blends an opaque pixel, 32-bit", k888, false, false, 0xFFFFFFFF, 0xAB000000,
       Color(255, 255, 255, 254), 0x00FDFDFD},
      {"red tint, 32-bit", k888, false, false, 0xFFFFFFFF, 0xAB000000, Color(255, 0, 0), 0x00FE0000},
      // The fast copy: the native value, opaque in the top byte on 32 bits.
      {"fast 32-bit", k888, false, false, 0xFF123456, 0xAB000000, kWhite, 0xFF123456},
      {"fast 5-6-5", k565, false, false, 0xFFFFFFFF, 0x0000, kWhite, 0xFFFF},
  };
  for (const Case& c : kCases) {
    const ScopedOptimize anOptimize(c.mOptimize);
    EXPECT_EQ(BlitOnePixel(c.mLayout, c.mSource, c.mDest, c.mColor, c.mVolatile), c.mExpected) << c.mName;
    // A palettised source gives the same value through its colour table.
    EXPECT_EQ(BlitOnePixel(c.mLayout, c.mSource, c.mDest, c.mColor, c.mVolatile, true), c.mExpected)
        << c.mName << ", palettised";
  }
}

TEST_F(DDImageBlitTest, RunWalk) {
  // Each source row: 300 opaque pixels (one run read as 255 and then 45), 20 translucent, 10 clear.
  // Opaque pixels land as they are, clear ones leave the destination (its top byte too), translucent ones
  // blend and carry their alpha in the top byte. Rectangles start inside runs and end inside them; the
  // second row starts where the first one's last run would go on.
  constexpr int kWidth = 330;
  std::vector<uint32_t> aPixels(size_t(kWidth) * 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < kWidth; ++x)
      aPixels[size_t(y) * kWidth + x] = x < 300   ? 0xFF000000u | uint32_t(x * 0x10203 + y * 0x70000)
                                        : x < 320 ? 0x80C0C0C0u
                                                  : 0x00FFFFFFu;
  auto aSource = MakeSource(aPixels, kWidth, 2);
  const uint32_t kBackground = 0xAB102030;
  for (const TRect<int>& aRect : {TRect<int>(0, 0, kWidth, 2), TRect<int>(100, 0, 215, 2),
                                  TRect<int>(299, 0, 25, 2), TRect<int>(250, 0, 60, 2)}) {
    auto aDest = MakeImage(k888, kWidth, 2);
    SurfaceOf(*aDest).Fill(kBackground);
    aDest->NormalBlt(aSource.get(), aRect.mX, 0, aRect, kWhite);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t aGot = SurfaceOf(*aDest).Pixel(x, y), s = aPixels[size_t(y) * kWidth + x];
        const std::string aWhere = "(" + std::to_string(x) + ", " + std::to_string(y) + ") from " +
                                   std::to_string(aRect.mX) + " width " + std::to_string(aRect.mWidth);
        if (x < aRect.mX || x >= aRect.mX + aRect.mWidth || (s >> 24) == 0)
          ASSERT_EQ(aGot, kBackground) << aWhere;
        else if ((s >> 24) == 255)
          ASSERT_EQ(aGot, s) << aWhere;
        else
          ASSERT_EQ(aGot, 0x80687078u) << aWhere;
      }
  }
  EXPECT_EQ(aSource->mRLAlphaData[0], 255);
  EXPECT_EQ(aSource->mRLAlphaData[255], 45);
}

TEST_F(DDImageBlitTest, WideRowsMatchTheChannelFormulas) {
  // X8R8G8B8 rows run through wide-vector passes; a 32-bit layout with blue on top takes the per-channel
  // formulas and saturation tables. Random sprites with opaque, clear and soft runs over random pixels
  // (top bytes included), untinted and tinted (grey or not, opaque or not), give the same pixels in both,
  // red and blue exchanged.
  auto aSwap = [](uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFF) | ((p & 0xFF) << 16); };
  constexpr int kW = 45, kH = 6;
  std::mt19937 aRandom(1104);
  std::uniform_int_distribution<uint32_t> aWord, aRun(1, 20);
  for (int aRound = 0; aRound < 6; ++aRound) {
    std::vector<uint32_t> aSprite(size_t(kW) * kH);
    for (size_t i = 0; i < aSprite.size();) {
      const uint32_t aKind = aRandom() % 4, aLength = aRun(aRandom);
      for (uint32_t k = 0; k < aLength && i < aSprite.size(); ++k, ++i) {
        const uint32_t aColor = aKind == 3 ? 0u : aWord(aRandom) & 0xFFFFFF;
        const uint32_t anAlpha = aKind == 0 ? 255u : aKind == 1 ? 0u : aWord(aRandom) & 0xFF;
        aSprite[i] = anAlpha << 24 | aColor;
      }
    }
    auto aSource = MakeSource(aSprite, kW, kH);
    const Color kColors[] = {kWhite,
                             Color(200, 150, 100, 200),
                             Color(128, 128, 128),
                             Color(90, 200, 30),
                             Color(70, 70, 70, 99),
                             Color(255, 255, 255, 254)};
    for (int aCase = 0; aCase < 12; ++aCase) {
      const int aDrawMode = aCase / 6;
      const Color& aColor = kColors[aCase % 6];
      auto aPlain = MakeImage(k888, kW, kH), aSwapped = MakeImage(kBlueOnTop, kW, kH);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const uint32_t p = aWord(aRandom);
          SurfaceOf(*aPlain).SetPixel(x, y, p);
          SurfaceOf(*aSwapped).SetPixel(x, y, aSwap(p));
        }
      for (DDImage* aDest : {aPlain.get(), aSwapped.get()}) {
        if (aDrawMode == 0)
          aDest->NormalBlt(aSource.get(), 0, 0, TRect<int>(0, 0, kW, kH), aColor);
        else
          aDest->AdditiveBlt(aSource.get(), 0, 0, TRect<int>(0, 0, kW, kH), aColor);
      }
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(aSwap(SurfaceOf(*aPlain).Pixel(x, y)), SurfaceOf(*aSwapped).Pixel(x, y))
              << "(" << x << ", " << y << ") case " << aCase << " round " << aRound;
    }
  }
}

TEST_F(DDImageBlitTest, WideRowsOfEveryWidthEndAtTheirLastPixel) {
  // The wide pass takes eight pixels a step and the row's last few in one partial step. Rows of 1 to 19
  // pixels, placed one pixel in on a wider surface, give the per-channel formulas' pixels (red and blue
  // exchanged) and leave the pixels on both sides alone.
  auto aSwap = [](uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFF) | ((p & 0xFF) << 16); };
  constexpr int kW = 19, kSurface = kW + 6;
  std::mt19937 aRandom(2906);
  std::uniform_int_distribution<uint32_t> aWord;
  std::vector<uint32_t> aSprite(kW);
  for (uint32_t& aPixel : aSprite) {
    const uint32_t aKind = aRandom() % 3;
    aPixel = (aKind == 0   ? 0xFF000000u
              : aKind == 1 ? 0u
                           : aWord(aRandom) & 0xFF000000u) |
             (aWord(aRandom) & 0xFFFFFF);
  }
  auto aSource = MakeSource(aSprite, kW, 1);
  for (int aWidth = 1; aWidth <= kW; ++aWidth) {
    auto aPlain = MakeImage(k888, kSurface, 1), aSwapped = MakeImage(kBlueOnTop, kSurface, 1);
    std::vector<uint32_t> aBefore(kSurface);
    for (int x = 0; x < kSurface; ++x) {
      aBefore[size_t(x)] = aWord(aRandom);
      SurfaceOf(*aPlain).SetPixel(x, 0, aBefore[size_t(x)]);
      SurfaceOf(*aSwapped).SetPixel(x, 0, aSwap(aBefore[size_t(x)]));
    }
    for (DDImage* aDest : {aPlain.get(), aSwapped.get()})
      aDest->NormalBlt(aSource.get(), 1, 0, TRect<int>(0, 0, aWidth, 1), kWhite);
    for (int x = 0; x < kSurface; ++x) {
      const uint32_t aGot = SurfaceOf(*aPlain).Pixel(x, 0);
      ASSERT_EQ(aSwap(aGot), SurfaceOf(*aSwapped).Pixel(x, 0)) << x << " of width " << aWidth;
      if (x < 1 || x > aWidth) {
        ASSERT_EQ(aGot, aBefore[size_t(x)]) << x << " of width " << aWidth;
      }
    }
  }
}

TEST_F(DDImageBlitTest, WideFastCopyMatchesThePalette) {
  // A 16-bit fast copy of a row straight from native values is narrowed in wide steps; a palettised
  // source of the same colours goes pixel by pixel through its table. Both give the same pixels.
  constexpr int kW = 45, kH = 5;
  std::mt19937 aRandom(1105);
  std::vector<uint32_t> aColors(200);
  for (uint32_t& c : aColors) c = 0xFF000000u | (aRandom() & 0xFFFFFF);
  std::vector<uint32_t> aSprite(size_t(kW) * kH);
  for (uint32_t& p : aSprite) p = aColors[aRandom() % aColors.size()];
  auto aStraight = MakeSource(aSprite, kW, kH), aPalettised = MakeSource(aSprite, kW, kH);
  ASSERT_TRUE(aPalettised->Palletize());
  for (const MemorySurface::Layout& aLayout : {k565, k555}) {
    auto aFromStraight = MakeImage(aLayout, kW + 3, kH), aFromPalette = MakeImage(aLayout, kW + 3, kH);
    aFromStraight->NormalBlt(aStraight.get(), 2, 0, TRect<int>(0, 0, kW, kH), kWhite);
    aFromPalette->NormalBlt(aPalettised.get(), 2, 0, TRect<int>(0, 0, kW, kH), kWhite);
    EXPECT_TRUE(SurfaceOf(*aFromStraight).mMemory == SurfaceOf(*aFromPalette).mMemory);
    EXPECT_EQ(aStraight->mRLAlphaBuilds, 0) << "the fast copy";
  }
}

TEST_F(DDImageBlitTest, SurfaceCopyArguments) {
  // The destination's wrapper gets both rectangles (edges, right and bottom excluded), the source's
  // wrapper, the wait flag and an effects record of 100 bytes holding only its size. Rectangles are cut to
  // both images first; a destination without a wrapper (a display without Direct3D 9 makes none) copies
  // nothing and keeps its pixels.
  auto aDest = MakeImage(k888, 8, 8);
  auto aSource = MakeSurfaceSource(std::vector<uint32_t>(6 * 5, 0xFF445566), 6, 5, k888);
  aDest->NormalBlt(aSource.get(), 3, 2, TRect<int>(1, 1, 4, 3), kWhite);
  aDest->NormalBlt(aSource.get(), -1, 6, TRect<int>(2, 0, 10, 10), kWhite);
  const std::vector<MemorySurface::BltCall>& aBlts = SurfaceOf(*aDest).mBlts;
  ASSERT_EQ(aBlts.size(), 2u);
  const MemorySurface::BltCall& c = aBlts[0];
  EXPECT_EQ(std::vector<LONG>({c.mDest.left, c.mDest.top, c.mDest.right, c.mDest.bottom}),
            std::vector<LONG>({3, 2, 7, 5}));
  EXPECT_EQ(std::vector<LONG>({c.mSrc.left, c.mSrc.top, c.mSrc.right, c.mSrc.bottom}),
            std::vector<LONG>({1, 1, 5, 4}));
  EXPECT_EQ(c.mSource, static_cast<void*>(static_cast<Fayn::IDXSurface*>(aSource->mSurface)));
  EXPECT_EQ(c.mFlags, 0x01000000u);
  static_assert(sizeof(DDBLTFX) == 100);
  DDBLTFX anExpected{};
  anExpected.dwSize = 100;
  EXPECT_EQ(std::memcmp(&c.mEffects, &anExpected, sizeof anExpected), 0);
  const MemorySurface::BltCall& aCut = aBlts[1];
  EXPECT_EQ(std::vector<LONG>({aCut.mDest.left, aCut.mDest.top, aCut.mDest.right, aCut.mDest.bottom}),
            std::vector<LONG>({0, 6, 3, 8}));
  EXPECT_EQ(std::vector<LONG>({aCut.mSrc.left, aCut.mSrc.top, aCut.mSrc.right, aCut.mSrc.bottom}),
            std::vector<LONG>({3, 0, 6, 2}));

  auto aBare = std::make_unique<DDImage>(mDisplay);
  const std::vector<uint32_t> anOpaque(16, 0xFF112233);
  aBare->SetBits(anOpaque.data(), 4, 4, true);
  aBare->NormalBlt(aSource.get(), 0, 0, TRect<int>(0, 0, 4, 4), kWhite);
  EXPECT_EQ(aBare->mSurface, nullptr);
  EXPECT_EQ(aBare->GetBits()[5], 0xFF112233u);
}

TEST_F(DDImageBlitTest, SurfaceCopyGivesBackAndRetakesACallersLock) {
  for (bool isRelockRefused : {false, true}) {
    auto aDest = MakeImage(k888, 8, 8, 0xFF000000u);
    auto aSource = MakeSurfaceSource(std::vector<uint32_t>(16, 0xFF445566), 4, 4, k888);
    MemorySurface& aSurface = SurfaceOf(*aDest);
    ASSERT_TRUE(aDest->LockSurface());
    aSurface.mRefuseLock = isRelockRefused;
    aDest->NormalBlt(aSource.get(), 0, 0, TRect<int>(0, 0, 4, 4), kWhite);
    EXPECT_EQ(aSurface.mCalls, std::vector<std::string>({"Lock", "Unlock", "Blt", "Lock"}));
    EXPECT_EQ(aDest->mLockCount, 1);
    // Drawing on under the caller's lock: into the surface, or nowhere once the lock is lost.
    aDest->NormalFillRect(TRect<int>(0, 0, 8, 8), Color(255, 255, 255));
    EXPECT_EQ(aSurface.Pixel(5, 5), isRelockRefused ? 0u : 0x00FEFEFEu)
        << "relock refused " << isRelockRefused;
    EXPECT_TRUE(aSurface.GuardsIntact());
    EXPECT_TRUE(aDest->UnlockSurface());
    EXPECT_EQ(aDest->mLockCount, 0);
  }
}

TEST_F(DDImageBlitTest, LockCountBalancedOnEveryPath) {
  // Every strategy of the normal blit and the other three blits, with and without a caller's lock, on a
  // drawable and a 24-bit surface, with an empty rectangle, and with a refused lock: the count ends where
  // it began, and the surface's own locks and unlocks pair up.
  const std::vector<uint32_t> anOpaque(16, 0xFF336699), aSoft(16, 0x80336699);
  enum Path { kVolatile, kAlpha, kFast, kSurface, kMirror, kAdditive, kAdditiveMirror };
  for (const MemorySurface::Layout& aLayout : {k888, MemorySurface::kR8G8B8}) {
    for (bool isCallerLocked : {false, true}) {
      for (bool isRefused : {false, true}) {
        for (const TRect<int>& aRect : {TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 0, 4)}) {
          for (Path aPath : {kVolatile, kAlpha, kFast, kSurface, kMirror, kAdditive, kAdditiveMirror}) {
            auto aDest = MakeImage(aLayout, 4, 4);
            auto aPlain = MakeSource(aPath == kFast || aPath == kVolatile ? anOpaque : aSoft, 4, 4);
            aPlain->SetVolatile(aPath == kVolatile);
            auto aWrapped = MakeSurfaceSource(anOpaque, 4, 4, k888);
            if (isCallerLocked) {
              ASSERT_TRUE(aDest->LockSurface());
            }
            SurfaceOf(*aDest).mRefuseLock = isRefused;
            if (aPath == kSurface)
              aDest->NormalBlt(aWrapped.get(), 0, 0, aRect, kWhite);
            else if (aPath == kMirror)
              aDest->NormalBltMirror(aPlain.get(), 0, 0, aRect, kWhite);
            else if (aPath == kAdditive)
              aDest->AdditiveBlt(aPlain.get(), 0, 0, aRect, kWhite);
            else if (aPath == kAdditiveMirror)
              aDest->AdditiveBltMirror(aPlain.get(), 0, 0, aRect, kWhite);
            else
              aDest->NormalBlt(aPlain.get(), 0, 0, aRect, kWhite);
            EXPECT_EQ(aDest->mLockCount, isCallerLocked ? 1 : 0) << "path " << aPath;
            SurfaceOf(*aDest).mRefuseLock = false;
            if (isCallerLocked) aDest->UnlockSurface();
            EXPECT_EQ(aDest->mLockCount, 0) << "path " << aPath;
            // (A surface copy that cannot take the caller's lock again leaves the surface unlocked.)
            if (aPath != kSurface || !isCallerLocked || !isRefused) {
              EXPECT_EQ(SurfaceOf(*aDest).mLocks, SurfaceOf(*aDest).mUnlocks) << "path " << aPath;
            }
          }
        }
      }
    }
  }
}

TEST_F(DDImageBlitTest, SourceWithoutReadablePixelsDrawsNothing) {
  // A surface-bound source whose surface cannot be read back, its bits already dropped, has no pixels to
  // build its data from; a source whose pixels read as null neither. Every blit draws nothing.
  struct Unreadable : Fayn::MemoryImage {
    Unreadable() : Fayn::MemoryImage(nullptr) {
      mWidth = 4;
      mHeight = 4;
      mBitsChanged = false;
    }
    uint32_t* GetBits() override { return nullptr; }
  };
  for (bool isVolatile : {false, true}) {
    for (const Color& aColor : {kWhite, Color(10, 20, 30, 200)}) {
      auto aWrapped = MakeSurfaceSource(std::vector<uint32_t>(16, 0xFF336699), 4, 4, k888);
      aWrapped->mHasTrans = true;
      aWrapped->DeleteAllNonSurfaceData();
      SurfaceOf(*aWrapped).mRefuseReadBack = true;
      Unreadable anUnreadable;
      anUnreadable.SetVolatile(isVolatile);
      for (Fayn::Image* aSource :
           {static_cast<Fayn::Image*>(aWrapped.get()), static_cast<Fayn::Image*>(&anUnreadable)}) {
        auto aDest = MakeImage(k888, 4, 4);
        const std::vector<uint8_t> aBefore = SurfaceOf(*aDest).mMemory;
        aDest->NormalBlt(aSource, 0, 0, TRect<int>(0, 0, 4, 4), aColor);
        aDest->NormalBltMirror(aSource, 0, 0, TRect<int>(0, 0, 4, 4), aColor);
        aDest->AdditiveBlt(aSource, 0, 0, TRect<int>(0, 0, 4, 4), aColor);
        aDest->AdditiveBltMirror(aSource, 0, 0, TRect<int>(0, 0, 4, 4), aColor);
        EXPECT_TRUE(SurfaceOf(*aDest).mMemory == aBefore);
        EXPECT_EQ(aDest->mLockCount, 0);
      }
    }
  }
}

}  // namespace
