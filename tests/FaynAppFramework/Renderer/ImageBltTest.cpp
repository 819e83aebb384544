/*
 * Draws images through the renderer's blit calls and checks them at two levels: the vertices,
 * filter states and draw counts before the frame ends, and the pixels read back from the target
 * afterwards. The fixture swaps the back buffer for a small surface of its own, so each test can
 * compare the whole screen. The test images compute each pixel from its position, which lets a
 * test work out what a screen position must show. Blits may wait in a batch, so batch checks come
 * before EndFrame and pixel checks after it.
 */
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/ImageAtlas.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "Support/HeadlessRenderer.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Fayn::_D3DTLVERTEX;
using Fayn::MemoryImage;
using Fayn::TRect;

using TestSupport::kBlack;
constexpr int kTargetWidth = 128;
constexpr int kTargetHeight = 96;

// Opaque and different in every pixel, so a shifted or repeated texel shows.
uint32_t Opaque(int x, int y) { return 0xFF000000u | uint32_t(x * 2) << 16 | uint32_t(y * 2) << 8 | 0x5Au; }

// Builds the pixels row by row, with (x, y) at y * width + x, the order in which ShowsImage reads
// them back. Opaque doubles its coordinates into 8-bit channels, so with it the sides must not
// exceed 128.
void Fill(MemoryImage& theImage, int theWidth, int theHeight, uint32_t (*thePixel)(int, int)) {
  std::vector<uint32_t> aBits(size_t(theWidth) * size_t(theHeight));
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x) aBits[size_t(y) * size_t(theWidth) + size_t(x)] = thePixel(x, y);
  theImage.SetBits(aBits.data(), theWidth, theHeight);
}

// A disc on transparency: its triangle representations cover less than its rectangle.
uint32_t Disc(int x, int y) {
  // Doubled coordinates put the centre between pixels 31 and 32 without fractions, and 56 stands
  // for a radius of 28 pixels. In row 31, x = 4 gives 55 * 55 + 1 = 3026, below 3136 and inside; x
  // = 3 gives 3250 and is outside.
  const int dx = 2 * x - 63, dy = 2 * y - 63;
  return dx * dx + dy * dy < 56 * 56 ? 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80u
                                     : 0u;
}

// The renderer drawing into a 128 x 96 screen of its own.
class ImageBltTest : public Support::HeadlessRendererTest {
 protected:
  void SetUp() override {
    HeadlessRendererTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be asked
    // for here before mDevice is used.
    if (HasFatalFailure()) return;
    ASSERT_EQ(mDevice->CreateRenderTarget(kTargetWidth, kTargetHeight, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE,
                                          0, FALSE, &mScreen, nullptr),
              D3D_OK);
    // The interface gives up its old surface and gets a reference of its own to the new one
    // through AddRef. The reference from CreateRenderTarget stays with the fixture and is released
    // in TearDown.
    mInterface->mBackBufferSurface->Release();
    mScreen->AddRef();
    mInterface->mBackBufferSurface = mScreen;
    // The size has to follow the surface, or the interface would go on working with the dimensions
    // of the old one.
    mInterface->mWidth = kTargetWidth;
    mInterface->mHeight = kTargetHeight;
    Clear();
  }
  void TearDown() override {
    // Still null if SetUp stopped before the surface was made.
    if (mScreen) mScreen->Release();
    HeadlessRendererTest::TearDown();
  }
  // Works on the device directly, and selects the target first because a Direct3D clear acts on
  // whichever target is set.
  void Clear() {
    mDevice->SetRenderTarget(0, mScreen);
    mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
  }
  std::vector<uint32_t> Screen() { return Pixels(mScreen); }
  // Reads back the whole surface for one pixel, so loops take Screen() once and index into it.
  uint32_t ScreenAt(int x, int y) { return Screen().at(size_t(y) * kTargetWidth + size_t(x)); }
  // The smallest rectangle holding every pixel that is not black.
  TRect<int> PaintedBounds() {
    const std::vector<uint32_t> aPixels = Screen();
    // The minima start past the last pixel and the maxima before the first, so an aMaxX still at
    // -1 means nothing was painted. A pixel drawn in exactly kBlack counts as unpainted.
    int aMinX = kTargetWidth, aMinY = kTargetHeight, aMaxX = -1, aMaxY = -1;
    for (int y = 0; y < kTargetHeight; ++y)
      for (int x = 0; x < kTargetWidth; ++x)
        if (aPixels[size_t(y) * kTargetWidth + size_t(x)] != kBlack) {
          aMinX = std::min(aMinX, x);
          aMinY = std::min(aMinY, y);
          aMaxX = std::max(aMaxX, x);
          aMaxY = std::max(aMaxY, y);
        }
    if (aMaxX < 0) return TRect<int>();
    // The maxima are inclusive, hence the + 1: columns 10 to 41 are 32 wide.
    return TRect<int>(aMinX, aMinY, aMaxX - aMinX + 1, aMaxY - aMinY + 1);
  }
  // Every pixel of the image's rectangle at (x, y) on the screen equals the image's pixel.
  ::testing::AssertionResult ShowsImage(MemoryImage& theImage, int theX, int theY, const TRect<int>& theSrc) {
    // Stops at the first difference. The coordinates are not checked, so theSrc must lie inside
    // the image and its destination on the screen.
    const std::vector<uint32_t> aPixels = Screen();
    const uint32_t* aBits = theImage.GetBits();
    for (int y = 0; y < theSrc.mHeight; ++y)
      for (int x = 0; x < theSrc.mWidth; ++x) {
        const uint32_t aWant =
            aBits[size_t(theSrc.mY + y) * size_t(theImage.GetWidth()) + size_t(theSrc.mX + x)];
        const uint32_t aGot = aPixels[size_t(theY + y) * kTargetWidth + size_t(theX + x)];
        if (aGot != aWant)
          return ::testing::AssertionFailure()
                 << "pixel " << x << ", " << y << ": " << std::hex << aGot << " instead of " << aWant;
      }
    return ::testing::AssertionSuccess();
  }
  static TRect<int> Whole(MemoryImage& theImage) {
    return TRect<int>(0, 0, theImage.GetWidth(), theImage.GetHeight());
  }

  IDirect3DSurface9* mScreen = nullptr;
};

TEST_F(ImageBltTest, IntegerBltLandsOnWholePixels) {
  MemoryImage aImage;
  Fill(aImage, 32, 32, Opaque);
  mInterface->Blt(&aImage, 10, 20, Whole(aImage), Fayn::Color::White, 0);
  // Two triangles of three corners: the first vertex is the top left corner and the last the
  // bottom right.
  ASSERT_EQ(mInterface->mBatchCount, 6);
  // Direct3D 9 has its pixel centres at whole coordinates, so the quad is moved back by half a
  // pixel to cover whole pixels: 10 becomes 9.5, and the far edge 10 + 32 becomes 41.5.
  EXPECT_FLOAT_EQ(mInterface->mBatch[0].x, 9.5f);
  EXPECT_FLOAT_EQ(mInterface->mBatch[0].y, 19.5f);
  EXPECT_FLOAT_EQ(mInterface->mBatch[5].x, 41.5f);
  EXPECT_FLOAT_EQ(mInterface->mBatch[5].y, 51.5f);
  EXPECT_EQ(mCache->GetSamplerState(0, 6), 1u) << "point filtering";
  EndFrame();
  EXPECT_EQ(PaintedBounds(), TRect<int>(10, 20, 32, 32));
  EXPECT_TRUE(ShowsImage(aImage, 10, 20, Whole(aImage)));
}

TEST_F(ImageBltTest, PiecesMeetWithoutSeams) {
  MemoryImage aImage;
  Fill(aImage, 100, 70, Opaque);
  aImage.AddImageFlags(Fayn::IMAGE_FLAG_64_PIECES);
  mInterface->Blt(&aImage, 5, 6, Whole(aImage), Fayn::Color::White, 0);
  // Pieces are at most 64 on a side, so 100 x 70 is cut into 64 + 36 across and 64 + 6 down.
  EXPECT_EQ(static_cast<Fayn::D3DTextureData*>(aImage.GetRenderData())->mPieces.size(), 4u);
  EndFrame();
  EXPECT_EQ(PaintedBounds(), TRect<int>(5, 6, 100, 70));
  EXPECT_TRUE(ShowsImage(aImage, 5, 6, Whole(aImage)));

  // A source rectangle across the piece edges, and one reaching outside the image: only its inside part
  // is drawn, where it would have been.
  Clear();
  // Columns 60 to 79 and rows 60 to 69 cross both cuts at 64, so all four pieces take part.
  mInterface->Blt(&aImage, 0, 0, TRect<int>(60, 60, 20, 10), Fayn::Color::White, 0);
  // Eight columns and four rows of the source lie outside the image, so the remaining 16 x 20
  // pixels start at (48, 44) and not at (40, 40). The next blit begins at column 200 of a 100-wide
  // image and draws nothing.
  mInterface->Blt(&aImage, 40, 40, TRect<int>(-8, -4, 24, 24), Fayn::Color::White, 0);
  mInterface->Blt(&aImage, 40, 40, TRect<int>(200, 0, 8, 8), Fayn::Color::White, 0);
  EndFrame();
  EXPECT_TRUE(ShowsImage(aImage, 0, 0, TRect<int>(60, 60, 20, 10)));
  EXPECT_TRUE(ShowsImage(aImage, 48, 44, TRect<int>(0, 0, 16, 20)));
  EXPECT_EQ(ScreenAt(47, 50), kBlack);
  EXPECT_EQ(ScreenAt(50, 43), kBlack);
  // 48 + 16 and 44 + 20 both end at 64, so nothing spills past the part that was inside.
  EXPECT_EQ(PaintedBounds(), TRect<int>(0, 0, 64, 64));
}

TEST_F(ImageBltTest, BltFClipsOrNot) {
  MemoryImage aImage;
  Fill(aImage, 16, 16, Opaque);
  const TRect<int> kClip(20, 20, 40, 40);
  // Touching the clip along an edge: nothing, not even a record.
  mInterface->BltF(&aImage, 4.0f, 30.0f, Whole(aImage), kClip, Fayn::Color::White, 0);
  // The image spans 4 to 20 and the clip starts at 20: they share an edge but no area, and the
  // blit ends before a texture record is made.
  EXPECT_EQ(aImage.GetRenderData(), nullptr);
  // Wholly inside: linear filtering, one unclipped quad.
  mInterface->BltF(&aImage, 30.0f, 30.0f, Whole(aImage), kClip, Fayn::Color::White, 0);
  EXPECT_EQ(mInterface->mBatchCount, 6);
  EXPECT_EQ(mCache->GetSamplerState(0, 6), 2u);
  EXPECT_FLOAT_EQ(mInterface->mBatch[0].x, 29.5f);
  EndFrame();
  // Linear filtering still gives exact pixels at a whole position, because each pixel centre falls
  // on a texel centre.
  EXPECT_TRUE(ShowsImage(aImage, 30, 30, Whole(aImage)));
  // Across its edge: the polygon is cut at the clip rectangle.
  Clear();
  mInterface->BltF(&aImage, 12.0f, 50.0f, Whole(aImage), kClip, Fayn::Color::White, 0);
  EndFrame();
  // The image spans 12 to 28 across and 50 to 66 down, and the clip spans 20 to 60 both ways,
  // which leaves 8 x 10.
  EXPECT_EQ(PaintedBounds(), TRect<int>(20, 50, 8, 10));
}

TEST_F(ImageBltTest, AnEmptySourceCountsItsTexturesOnly) {
  MemoryImage aImage;
  Fill(aImage, 16, 16, Opaque);
  // Called before the counter is zeroed, so that whatever it does at the start of a frame is not
  // part of the count.
  ASSERT_TRUE(mInterface->PreDraw());
  mInterface->mTextureBytesThisFrame = 0;
  mInterface->Blt(&aImage, 0, 0, TRect<int>(4, 4, 0, 8), Fayn::Color::White, 0);
  EXPECT_EQ(mInterface->mBatchCount, 0);
  // A source of zero width adds no vertices, yet the texture is prepared and counted in full: 16 *
  // 16 pixels of four bytes, 1024 in all.
  EXPECT_EQ(mInterface->mTextureBytesThisFrame, 16u * 16u * 4u);
  // Counted once a frame.
  mInterface->Blt(&aImage, 0, 0, Whole(aImage), Fayn::Color::White, 0);
  EXPECT_EQ(mInterface->mTextureBytesThisFrame, 16u * 16u * 4u);
  EndFrame();
  EXPECT_EQ(mInterface->mTextureBytesThisFrame, 0u);
}

TEST_F(ImageBltTest, BltMatrixCentresOnThePoint) {
  MemoryImage aImage;
  Fill(aImage, 10, 10, Opaque);
  Fayn::FaynTransform2D aIdentity;
  mInterface->BltMatrix(&aImage, 30.0f, 40.0f, aIdentity, TRect<int>(0, 0, kTargetWidth, kTargetHeight),
                        Fayn::Color::White, 0, Whole(aImage), false);
  ASSERT_EQ(mInterface->mBatchCount, 6);
  // The point is the centre of the image: 30 - 5 = 25 on the left and 30 + 5 = 35 on the right.
  EXPECT_FLOAT_EQ(mInterface->mBatch[0].x, 25.0f) << "no half-pixel offset";
  EXPECT_FLOAT_EQ(mInterface->mBatch[0].y, 35.0f);
  EXPECT_FLOAT_EQ(mInterface->mBatch[5].x, 35.0f);
  // Under a transform the matrix goes after the stack's top, the centring built into it.
  mInterface->mBatchCount = 0;
  Fayn::FaynTransform2D aShift;
  aShift.Translate(100.0f, 0.0f);
  mInterface->PushTransform(aShift, false);
  mInterface->BltMatrix(&aImage, 30.0f, 40.0f, aIdentity, TRect<int>(0, 0, kTargetWidth, kTargetHeight),
                        Fayn::Color::White, 0, Whole(aImage), false);
  mInterface->PopTransform();
  ASSERT_EQ(mInterface->mBatchCount, 6);
  // 25 from the centring plus 100 from the stack, less the half pixel.
  EXPECT_FLOAT_EQ(mInterface->mBatch[0].x, 124.5f) << "the built transform is drawn with the offset";
  EXPECT_EQ(mCache->GetSamplerState(0, 6), 2u) << "linear under a transform";
}

// Collects the type and triangle count of each draw. Record fits SetDrawPrimFilter, which hands
// the log back as the first argument; returning true lets the draw go on, so pixels can be checked
// as well.
struct PrimitiveLog {
  std::vector<std::pair<int, unsigned>> mDraws;
  static bool Record(void* theLog, int theType, unsigned theCount, const Fayn::FaynVertex2D*, int) {
    static_cast<PrimitiveLog*>(theLog)->mDraws.push_back({theType, theCount});
    return true;
  }
};

TEST_F(ImageBltTest, ASpriteWithATriangleRepresentationDrawsItsTriangles) {
  MemoryImage aSprite;
  Fill(aSprite, 64, 64, Disc);
  // Without a representation both halves of the test would draw quads, and comparing them would
  // prove nothing.
  ASSERT_FALSE(aSprite.mNormalTriRep.mLevels.empty());
  PrimitiveLog aLog;
  mInterface->SetDrawPrimFilter(&PrimitiveLog::Record, &aLog);
  mInterface->Blt(&aSprite, 20, 10, Whole(aSprite), Fayn::Color::White, 0);
  Fayn::FaynTransform2D aTurn;
  aTurn.RotateRad(0.5f);
  mInterface->BltMatrix(&aSprite, 90.0f, 50.0f, aTurn, TRect<int>(0, 0, kTargetWidth, kTargetHeight),
                        Fayn::Color::White, 0, Whole(aSprite), true);
  mInterface->SetDrawPrimFilter(nullptr, nullptr);
  ASSERT_EQ(aLog.mDraws.size(), 2u);
  EXPECT_EQ(aLog.mDraws[0].first, 4) << "a triangle list";
  // A plain quad is two triangles, so more than two shows that the representation was used.
  EXPECT_GT(aLog.mDraws[0].second, 2u);
  EXPECT_EQ(aLog.mDraws[1].first, 4);
  EndFrame();
  const std::vector<uint32_t> aTriangles = Screen();

  // The same draws as quads give the same pixels.
  Clear();
  aSprite.AddImageFlags(Fayn::IMAGE_FLAG_NO_TRI_REP);
  mInterface->SetDrawPrimFilter(&PrimitiveLog::Record, &aLog);
  mInterface->Blt(&aSprite, 20, 10, Whole(aSprite), Fayn::Color::White, 0);
  mInterface->BltMatrix(&aSprite, 90.0f, 50.0f, aTurn, TRect<int>(0, 0, kTargetWidth, kTargetHeight),
                        Fayn::Color::White, 0, Whole(aSprite), true);
  mInterface->SetDrawPrimFilter(nullptr, nullptr);
  // The log still holds the two triangle draws, so the quads begin at index 2.
  EXPECT_EQ(aLog.mDraws[2].first, 5) << "a quad";
  // Drawn through its record without an image (as a device surface is), there is no representation to
  // read: a quad.
  aSprite.RemoveImageFlags(Fayn::IMAGE_FLAG_NO_TRI_REP);
  // Makes sure there is a texture record, because the blit below is called on that record and not
  // through the image.
  ASSERT_TRUE(mInterface->CreateImageRenderData(&aSprite));
  mInterface->mBatchCount = 0;
  mInterface->SetDrawPrimFilter(&PrimitiveLog::Record, &aLog);
  static_cast<Fayn::D3DTextureData*>(aSprite.GetRenderData())
      ->BltTransformed(mInterface.get(), nullptr, 0, aTurn, Whole(aSprite), Fayn::Color::White, nullptr, 0.0f,
                       0.0f, false);
  mInterface->SetDrawPrimFilter(nullptr, nullptr);
  EXPECT_EQ(aLog.mDraws.size(), 5u);
  EXPECT_EQ(aLog.mDraws.back().first, 5);
  // Throws the extra blit away before the frame ends: the screen is compared with one that shows
  // the first two draws alone.
  mInterface->mBatchCount = 0;
  aSprite.AddImageFlags(Fayn::IMAGE_FLAG_NO_TRI_REP);
  EndFrame();
  const std::vector<uint32_t> aQuads = Screen();
  int aDifferent = 0;
  for (size_t i = 0; i < aQuads.size(); ++i)
    if (!Support::ChannelsNear(aTriangles[i], aQuads[i], 2)) ++aDifferent;
  EXPECT_EQ(aDifferent, 0);
  // A block from well inside the disc, moved by the blit position: 20 + 16 and 10 + 16. It ends at
  // column 59, before the turned sprite, whose disc reaches left to about 62.
  EXPECT_TRUE(ShowsImage(aSprite, 36, 26, TRect<int>(16, 16, 24, 32)));
}

TEST_F(ImageBltTest, TriangleBlits) {
  MemoryImage aImage;
  Fill(aImage, 16, 16, [](int, int) { return 0xFFFFFFFFu; });
  // 150 triangles, each half of a 1 x 8 column: drawn outside the batch, 100 at a time.
  std::vector<Fayn::FaynVertex2D> aCorners;
  for (int i = 0; i < 75; ++i) {
    const float x = float(i);
    const Fayn::FaynVertex2D a(x, 0, 0, 0), b(x + 1, 0, 1, 0), c(x, 8, 0, 1), d(x + 1, 8, 1, 1);
    // Two triangles to a column, a b c and b d c, which share the diagonal from b to c. 75 columns
    // give 450 corners.
    aCorners.insert(aCorners.end(), {a, b, c, b, d, c});
  }
  // Views the flat list as triangles of three corners. The pointer leads into the vector, so
  // aCorners must not grow after this.
  const auto* aTriangles = reinterpret_cast<const Fayn::FaynVertex2D(*)[3]>(aCorners.data());
  ASSERT_TRUE(mInterface->PreDraw());
  const unsigned aCalls = mInterface->mDrawPrimitiveCalls;
  mInterface->BltTriangles(&aImage, aTriangles, 150, Fayn::Color(255, 0, 0), 0, 10.0f, 20.0f, false, nullptr);
  // 100 triangles and then the remaining 50.
  EXPECT_EQ(mInterface->mDrawPrimitiveCalls - aCalls, 2u);
  EXPECT_EQ(mInterface->mBatchCount, 0);
  // With a clip rectangle every triangle is cut to it.
  const TRect<int> kClip(10, 40, 20, 4);
  // Unclipped, the strip would cover columns 0 to 74 and rows 38 to 45; the clip leaves columns 10
  // to 29 and rows 40 to 43. The checks below take pixels on both sides of those edges.
  mInterface->BltTriangles(&aImage, aTriangles, 150, Fayn::Color(0, 255, 0), 0, 0.0f, 38.0f, false, &kClip);
  EndFrame();
  // The image is white, so its product with the given colour is that colour.
  EXPECT_EQ(ScreenAt(10, 20), 0xFFFF0000u) << "coloured by the given colour";
  EXPECT_EQ(ScreenAt(84, 27), 0xFFFF0000u);
  // The strip starts at 10 and is 75 wide, so 84 is its last column.
  EXPECT_EQ(ScreenAt(85, 20), kBlack);
  EXPECT_EQ(ScreenAt(10, 40), 0xFF00FF00u);
  EXPECT_EQ(ScreenAt(29, 43), 0xFF00FF00u);
  EXPECT_EQ(ScreenAt(9, 40), kBlack);
  EXPECT_EQ(ScreenAt(30, 40), kBlack);
  EXPECT_EQ(ScreenAt(15, 44), kBlack);

  // An image of several pieces has no single texture for triangles.
  MemoryImage aLarge;
  Fill(aLarge, 100, 20, Opaque);
  aLarge.AddImageFlags(Fayn::IMAGE_FLAG_64_PIECES);
  Clear();
  mInterface->BltTriangles(&aLarge, aTriangles, 2, Fayn::Color::White, 0, 0.0f, 0.0f, false, nullptr);
  EndFrame();
  // The blit draws nothing at all, not even from the first piece.
  EXPECT_EQ(PaintedBounds(), TRect<int>());
}

TEST_F(ImageBltTest, AVetoingBltFilterEndsTheBlit) {
  MemoryImage aImage;
  Fill(aImage, 100, 70, Opaque);
  aImage.AddImageFlags(Fayn::IMAGE_FLAG_64_PIECES);
  struct Veto {
    int mCalls = 0;
    static bool Filter(void* theVeto, int, unsigned, const Fayn::FaynVertex2D*, int, const TRect<int>**) {
      ++static_cast<Veto*>(theVeto)->mCalls;
      // False is the veto, the opposite of what PrimitiveLog::Record returns.
      return false;
    }
  } aVeto;
  mInterface->SetBltFilter(&Veto::Filter, &aVeto);
  mInterface->BltF(&aImage, 2.5f, 2.0f, Whole(aImage), TRect<int>(0, 0, 60, 60), Fayn::Color::White, 0);
  // The filter holds a pointer to the local aVeto, so it is taken off before that goes out of
  // scope.
  mInterface->SetBltFilter(nullptr, nullptr);
  EXPECT_EQ(aVeto.mCalls, 1) << "the first piece ends it";
  EXPECT_EQ(mInterface->mBatchCount, 0);
}

TEST_F(ImageBltTest, BlitsOfOneImageInOneStateShareADraw) {
  MemoryImage aFirst, aSecond;
  Fill(aFirst, 8, 8, Opaque);
  Fill(aSecond, 8, 8, Opaque);
  ASSERT_TRUE(mInterface->PreDraw());
  // Each image is drawn and flushed once before counting, so that first-use work on the textures
  // stays out of the measured part.
  mInterface->Blt(&aFirst, 0, 0, Whole(aFirst), Fayn::Color::White, 0);
  mInterface->Blt(&aSecond, 0, 0, Whole(aSecond), Fayn::Color::White, 0);
  mInterface->FlushBufferedTriangles();
  Veltrix::TestHooks::ResetCounters();
  for (int i = 0; i < 100; ++i) mInterface->Blt(&aFirst, i % 120, 0, Whole(aFirst), Fayn::Color::White, 0);
  mInterface->FlushBufferedTriangles();
  // 100 quads with the same texture and state wait in one batch and leave it as a single device
  // draw.
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 1u);
  Veltrix::TestHooks::ResetCounters();
  for (int i = 0; i < 10; ++i)
    mInterface->Blt(i % 2 ? &aSecond : &aFirst, i, 0, Whole(aFirst), Fayn::Color::White, 0);
  mInterface->FlushBufferedTriangles();
  // The texture changes with every blit, so each quad has to be flushed before the next can be
  // added.
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 10u);
  EndFrame();
}

// A strip of eight 24 x 24 cels of a ball of colour theColor rolling: a soft-edged disc with a stripe that
// moves down a pixel a cel.
std::unique_ptr<MemoryImage> BallStrip(int theColor) {
  constexpr int kCel = 24, kCels = 8;
  auto aStrip = std::make_unique<MemoryImage>();
  std::vector<uint32_t> aBits(size_t(kCel) * kCel * kCels);
  for (int y = 0; y < kCel * kCels; ++y)
    for (int x = 0; x < kCel; ++x) {
      const float dx = float(x) + 0.5f - 12.0f, dy = float(y % kCel) + 0.5f - 12.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Opaque up to a distance of 10, then falling to nothing at 12: at 11 the alpha is (12 - 11)
      // * 127 = 127.
      const int anAlpha = d < 10.0f ? 255 : d < 12.0f ? int((12.0f - d) * 127.0f) : 0;
      // Two rows in every eight, with the pattern shifted by one row a cel: cel 0 has a stripe in
      // rows 8 and 9, cel 1 in rows 7 and 8. A wrong cel therefore shows in the pixels.
      const bool isStripe = (y % kCel + y / kCel) % 8 < 2;
      const uint32_t aRgb = isStripe ? 0xF0F0F0u
                                     : 0x302010u | uint32_t(40 + 50 * theColor) << 16 | uint32_t(x * 8) << 8 |
                                           uint32_t(y % kCel) * 8;
      aBits[size_t(y) * kCel + size_t(x)] = uint32_t(anAlpha) << 24 | aRgb;
    }
  aStrip->SetBits(aBits.data(), kCel, kCel * kCels);
  // Lets GetCelRect divide the strip into its eight cels.
  aStrip->mRows = kCels;
  return aStrip;
}

// Balls of four colours packed into one texture: a chain of them, mixed, is one device draw where their
// own textures take one a ball, and every cel, turned and filtered, draws the same pixels either way (but
// for the last bit of a channel here and there).
TEST_F(ImageBltTest, PackedBallsShareADrawAndKeepTheirPixels) {
  std::vector<std::unique_ptr<MemoryImage>> aStrips;
  for (int i = 0; i < 4; ++i) aStrips.push_back(BallStrip(i));
  const TRect<int> kScreen(0, 0, kTargetWidth, kTargetHeight);
  // Every cel of every colour, each turned by its own angle at a place of its own on the screen.
  auto aDrawAll = [&] {
    Clear();
    for (int i = 0; i < 4; ++i)
      for (int aCel = 0; aCel < 8; ++aCel) {
        // The fractions keep texel centres off the pixel centres, so filtering takes part in each
        // draw.
        const float x = 2.5f + 30.0f * float(i), y = 2.25f + 11.0f * float(aCel);
        const TRect<int> aSrc = aStrips[size_t(i)]->GetCelRect(aCel);
        mInterface->BltRotated(aStrips[size_t(i)].get(), x, y, aSrc, kScreen, Fayn::Color::White, 0,
                               0.3 * (aCel + 1) + i, 12.0f, 12.0f);
      }
    EndFrame();
    return Screen();
  };
  // A chain: each ball a colour other than the one before.
  auto aDrawsOfAChain = [&] {
    // EXPECT and not ASSERT, because a fatal assertion can only return from a function without a
    // result.
    EXPECT_TRUE(mInterface->PreDraw());
    // Sends off anything still waiting, so that the count covers the chain alone.
    mInterface->FlushBufferedTriangles();
    Veltrix::TestHooks::ResetCounters();
    for (int i = 0; i < 40; ++i) {
      // Steps of three modulo four give 0, 3, 2, 1 and round again, so neighbours never share a
      // strip.
      MemoryImage& aBall = *aStrips[size_t((i * 3) % 4)];
      mInterface->BltRotated(&aBall, float(i * 3 % 100), 40.0f, aBall.GetCelRect(i % 8), kScreen,
                             Fayn::Color::White, 0, 0.1 * i, 12.0f, 12.0f);
    }
    mInterface->FlushBufferedTriangles();
    const unsigned aDraws = Veltrix::TestHooks::GetCounters().mDraws;
    EndFrame();
    return aDraws;
  };
  // The separate pictures and counts have to be taken first, because after packing the same strips
  // draw from the shared texture.
  const std::vector<uint32_t> aSeparate = aDrawAll();
  EXPECT_EQ(aDrawsOfAChain(), 40u);

  std::vector<MemoryImage*> aList;
  for (auto& aStrip : aStrips) aList.push_back(aStrip.get());
  // The list borrows the strips owned by aStrips, and the atlas is held in a local so that it
  // lives through the draws below.
  const std::shared_ptr<MemoryImage> anAtlas = Fayn::PackImageAtlas(aList, 4096);
  ASSERT_NE(anAtlas, nullptr);
  EXPECT_EQ(aDrawsOfAChain(), 1u);
  const std::vector<uint32_t> aPacked = aDrawAll();
  // Filtered texels are read at the same places of a larger texture: the rasteriser's interpolation may
  // round a channel the other way, never more.
  int aDiffering = 0, aMoved = 0;
  for (size_t i = 0; i < aPacked.size(); ++i) {
    if (aPacked[i] != aSeparate[i]) ++aMoved;
    // The increment comes before the limit is tested, so all differing pixels are counted while
    // five at most are printed.
    if (!Support::ChannelsNear(aPacked[i], aSeparate[i], 1) && ++aDiffering <= 5)
      ADD_FAILURE() << "pixel " << i % kTargetWidth << ", " << i / kTargetWidth << ": " << std::hex
                    << aPacked[i] << " instead of " << aSeparate[i];
  }
  EXPECT_EQ(aDiffering, 0);
  // Less than one pixel in a hundred may change at all: of 12288, at most 121.
  EXPECT_LT(aMoved, int(aPacked.size() / 100));
  // Guards against two empty screens, which would match perfectly.
  EXPECT_NE(std::count(aSeparate.begin(), aSeparate.end(), kBlack), std::ptrdiff_t(aSeparate.size()));
}

// A small disc: opaque inside, transparent outside, with triangle representations.
uint32_t SmallDisc(int x, int y) {
  // The same doubling as in Disc, for a 32 x 32 image: the radius is 13 pixels, so in row 15 x = 3
  // is inside with 626 against 676 and x = 2 is outside with 730.
  const int dx = 2 * x - 31, dy = 2 * y - 31;
  return dx * dx + dy * dy < 26 * 26 ? 0xFF000000u | uint32_t(x * 8) << 16 | 0x8000u | uint32_t(y * 8) : 0u;
}

// Draws plain, divided, turned, stretched, mirrored and disc-shaped sprites in one frame, then
// builds the same screen from the pixel formulas without the renderer. The sprites do not overlap,
// so the order of the expected writes does not matter.
TEST_F(ImageBltTest, ASceneOfSpritesDrawsTheExpectedPixels) {
  const TRect<int> kScreen(0, 0, kTargetWidth, kTargetHeight);
  MemoryImage aPlain, aPieces, aTall, aSmall, aDisc;
  Fill(aPlain, 16, 16, Opaque);
  Fill(aPieces, 70, 20, Opaque);
  aPieces.AddImageFlags(Fayn::IMAGE_FLAG_64_PIECES);
  Fill(aTall, 16, 8, Opaque);
  Fill(aSmall, 8, 8, Opaque);
  Fill(aDisc, 32, 32, SmallDisc);
  ASSERT_FALSE(aDisc.mNormalTriRep.mLevels.empty());

  mInterface->Blt(&aPlain, 2, 2, Whole(aPlain), Fayn::Color::White, 0);
  mInterface->Blt(&aPieces, 20, 2, Whole(aPieces), Fayn::Color::White, 0);
  // A quarter turn about the centre of a 16 x 8 image placed at (40, 40).
  mInterface->BltRotated(&aTall, 40.0f, 40.0f, Whole(aTall), kScreen, Fayn::Color::White, 0,
                         1.5707963267948966, 8.0f, 4.0f);
  mInterface->BltStretched(&aSmall, TRect<int>(60, 40, 16, 16), Whole(aSmall), kScreen, Fayn::Color::White, 0,
                           true, false);
  mInterface->BltMirror(&aSmall, 80, 40, Whole(aSmall), Fayn::Color::White, 0);
  mInterface->Blt(&aDisc, 2, 60, Whole(aDisc), Fayn::Color::White, 0);
  EndFrame();

  const std::vector<uint32_t> aScreen = Screen();
  std::vector<uint32_t> aExpected(aScreen.size(), kBlack);
  auto aPut = [&](int x, int y, uint32_t thePixel) {
    aExpected[size_t(y) * kTargetWidth + size_t(x)] = thePixel;
  };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) aPut(2 + x, 2 + y, Opaque(x, y));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 70; ++x) aPut(20 + x, 2 + y, Opaque(x, y));
  // The turn is about (48, 44), so the 16 x 8 image now covers columns 44 to 51 and rows 36 to 51.
  // Its top left pixel lands at the bottom left, (44, 51), and its top right one at (44, 36).
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 16; ++i) aPut(44 + j, 51 - i, Opaque(i, j));
  // Each source pixel fills a 2 x 2 block, with no blending between neighbours.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) aPut(60 + x, 40 + y, Opaque(x / 2, y / 2));
  // Mirrored left to right: column 0 on the screen shows source column 7.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) aPut(80 + x, 40 + y, Opaque(7 - x, y));
  // Transparent pixels are left out, so the background has to show through there.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (SmallDisc(x, y) != 0) aPut(2 + x, 60 + y, SmallDisc(x, y));
  int aWrong = 0;
  for (int y = 0; y < kTargetHeight; ++y)
    for (int x = 0; x < kTargetWidth; ++x) {
      const size_t i = size_t(y) * kTargetWidth + size_t(x);
      if (!Support::ChannelsNear(aScreen[i], aExpected[i], 1) && ++aWrong <= 5)
        ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << aScreen[i] << " instead of "
                      << aExpected[i];
    }
  EXPECT_EQ(aWrong, 0);
}

}  // namespace
