/*
 * These tests follow a picture from a MemoryImage into Direct3D textures and back.
 * CreateImageRenderData attaches a D3DTextureData record to the image, and the tests read that
 * record for its piece grid, chosen format, cube or volume texture and memory size. The copy
 * functions are also called directly on plain buffers, so that each texel can be compared with a
 * computed value. Several settings are statics of D3DInterface (aspect limit, supported formats,
 * last error), so a test that depends on one sets it before the call. Injected device failures
 * drive the error paths.
 */
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "FaynAppFramework/Renderer/TextureCopy.h"
#include "Support/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using Fayn::D3DInterface;
using Fayn::D3DTextureData;
using Fayn::MemoryImage;
using Fayn::PixelFormat;

// An image of the given size whose pixel (x, y) is theColor(x, y).
template <class Pixel>
void Fill(MemoryImage& theImage, int theWidth, int theHeight, Pixel thePixel) {
  // Row-major with no gap between rows: pixel (x, y) sits at y * width + x, the order SetBits is
  // given and the order the read-back tests index mBits in.
  std::vector<uint32_t> aBits(size_t(theWidth) * size_t(theHeight));
  for (int y = 0; y < theHeight; ++y)
    for (int x = 0; x < theWidth; ++x) aBits[size_t(y) * size_t(theWidth) + size_t(x)] = thePixel(x, y);
  theImage.SetBits(aBits.data(), theWidth, theHeight);
}

// Puts x in the red byte and y in the green, so a misplaced pixel shows where it came from:
// Pattern(70, 10) is 0x80460A3C. Coordinates must stay below 256, or x would run into alpha and y
// into red. The alpha of 0x80 makes the image translucent, which leads to a 32-bit format where no
// texel bits are lost.
uint32_t Pattern(int x, int y) { return 0x80000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x3Cu; }

// The cast is unchecked and yields null for an image without a record, so callers first make sure
// that CreateImageRenderData succeeded.
D3DTextureData* RecordOf(MemoryImage& theImage) {
  return static_cast<D3DTextureData*>(theImage.GetRenderData());
}

class TextureDataTest : public Support::HeadlessRendererTest {};

// Piece layouts ------------------------------------------------------------------------------------------

TEST_F(TextureDataTest, PieceLayouts) {
  struct Case {
    // The aspect is the longest allowed ratio of a piece's sides. With 65536 it plays no part at
    // these sizes; with 8, a 1000 x 100 image is too flat for one piece and has to be split or
    // made taller.
    int mWidth, mHeight, mAspect;
    uint32_t mFlags;
    int mColumns, mRows;
    std::vector<std::pair<int, int>> mPieces;
  };
  // With 64-texel pieces the grid rounds up: 130 x 70 needs 3 columns and 2 rows, all full size.
  // Otherwise the last column takes what is left, 1000 = 512 + 488. Where a single piece is
  // wanted, the height doubles until the ratio fits: 1000 / 100 is 10, over 8, so 200 is used; at
  // a limit of 1, 30 goes to 60 and then 120 for a width of 100.
  const Case kCases[] = {
      {100, 30, 65536, Fayn::IMAGE_FLAG_64_PIECES, 2, 1, {{64, 64}, {64, 64}}},
      {130,
       70,
       65536,
       Fayn::IMAGE_FLAG_64_PIECES,
       3,
       2,
       {{64, 64}, {64, 64}, {64, 64}, {64, 64}, {64, 64}, {64, 64}}},
      {100, 30, 1, 0, 1, 1, {{100, 120}}},
      {100, 30, 8, 0, 1, 1, {{100, 30}}},
      {1000, 100, 8, 0, 2, 1, {{512, 100}, {488, 100}}},
      {1000, 100, 8, Fayn::IMAGE_FLAG_FEW_PIECES, 1, 1, {{1000, 200}}},
      {1000, 100, 8, Fayn::IMAGE_FLAG_RENDER_TARGET, 1, 1, {{1000, 200}}},
      // Exactly two pieces wide: the right column keeps the regular size.
      {1024, 100, 8, 0, 2, 1, {{512, 100}, {512, 100}}},
      {5, 3, 65536, 0, 1, 1, {{8, 8}}},
      // Taller than the largest texture: a second row whose height is what is left.
      {10, 5000, 65536, 0, 1, 2, {{10, 4096}, {10, 904}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mWidth << " x " << c.mHeight << " aspect " << c.mAspect << " flags "
                                    << c.mFlags);
    // This is a static shared by all devices, so each case has to set its own value or it would
    // run with the limit of the case before.
    D3DInterface::sMaxTextureAspectRatio = c.mAspect;
    MemoryImage aImage;
    aImage.Create(c.mWidth, c.mHeight);
    D3DTextureData aData(mInterface.get());
    // The record is built by hand here rather than by CreateImageRenderData, so the flags must be
    // put into it before the layout is computed from them.
    aData.mImageFlags = c.mFlags;
    aData.CreateTextureDimensions(&aImage);
    EXPECT_EQ(aData.mColumns, c.mColumns);
    EXPECT_EQ(aData.mRows, c.mRows);
    // Must stop the test on a mismatch, because the loop below indexes the record's pieces by the
    // expected count.
    ASSERT_EQ(aData.mPieces.size(), c.mPieces.size());
    for (size_t i = 0; i < c.mPieces.size(); ++i) {
      EXPECT_EQ(aData.mPieces[i].mWidth, c.mPieces[i].first) << "piece " << i;
      EXPECT_EQ(aData.mPieces[i].mHeight, c.mPieces[i].second) << "piece " << i;
    }
    // The U coordinate of the image's right edge, measured in pieces: 100 pixels over pieces of 64
    // give 1.5625.
    EXPECT_FLOAT_EQ(aData.mMaxTotalU, float(c.mWidth) / float(aData.mPieceWidth));
  }
  // Zero is the edge case of both helpers: it rounds up to 1, and it is not a power of two,
  // although the common test n & (n - 1) would let it pass.
  EXPECT_EQ(Fayn::GetClosestPowerOf2Above(0), 1);
  EXPECT_EQ(Fayn::GetClosestPowerOf2Above(65), 128);
  EXPECT_TRUE(Fayn::IsPowerOf2(64));
  EXPECT_FALSE(Fayn::IsPowerOf2(0));
  EXPECT_FALSE(Fayn::IsPowerOf2(96));
}

// A width of 200 in pieces of 64 gives four columns that cover 256 texels. GetTexture returns the
// piece under the given point and shrinks the requested size to what that piece can supply, so a
// caller draws a wide rectangle piece by piece.
TEST_F(TextureDataTest, GetTextureCutsTheRectangleAtThePieceEdge) {
  MemoryImage aImage;
  Fill(aImage, 200, 64, Pattern);
  aImage.AddImageFlags(Fayn::IMAGE_FLAG_64_PIECES);
  ASSERT_TRUE(mInterface->CreateImageRenderData(&aImage));
  D3DTextureData* aData = RecordOf(aImage);
  ASSERT_EQ(aData->mPieces.size(), 4u);
  // Width and height go in as the wanted size and come back as the size granted, which is why they
  // are set again before each integer call below.
  int w = 100, h = 10;
  float u1, v1, u2, v2;
  EXPECT_EQ(aData->GetTexture(70, 10, w, h, u1, v1, u2, v2), aData->mPieces[1].mTexture);
  // Column 70 is 6 texels into the second piece, which leaves 64 - 6 = 58 of the 100 asked for.
  // The ten rows fit, so the height is unchanged.
  EXPECT_EQ(w, 58);
  EXPECT_EQ(h, 10);
  EXPECT_FLOAT_EQ(u1, 6.0f / 64.0f);
  EXPECT_FLOAT_EQ(u2, 1.0f);
  EXPECT_FLOAT_EQ(v1, 10.0f / 64.0f);
  EXPECT_FLOAT_EQ(v2, 20.0f / 64.0f);
  float fw = 100.0f, fh = 10.0f;
  EXPECT_EQ(aData->GetTextureF(70.5f, 10.0f, fw, fh, u1, v1, u2, v2), aData->mPieces[1].mTexture);
  // The float version keeps the fraction: 70.5 is 6.5 into the piece, and 64 - 6.5 = 57.5 remain.
  EXPECT_FLOAT_EQ(fw, 57.5f);
  // Outside the pieces there is no texture, and nothing to draw.
  w = h = 10;
  EXPECT_EQ(aData->GetTexture(-1, 0, w, h, u1, v1, u2, v2), nullptr);
  EXPECT_EQ(w, 0);
  w = h = 10;
  // The limit is the end of the grid, 4 * 64 = 256, and not the image width of 200; columns 200 to
  // 255 still belong to the last piece.
  EXPECT_EQ(aData->GetTexture(256, 0, w, h, u1, v1, u2, v2), nullptr);
}

// Format choice --------------------------------------------------------------------------------------------

// A device layer that records the formats asked for and creates nothing.
class FormatSpy : public Fayn::D3D9Interface {
 public:
  // Failing after recording sends the caller down its error path, so its second attempt is
  // recorded as well. The output pointer is cleared, leaving the caller no stale texture to
  // release.
  HRESULT InternalCreateTexture(unsigned, unsigned, unsigned, bool renderTarget, PixelFormat theFormat,
                                unsigned long thePool, IUnknown** theTexture) override {
    mAsked.push_back({theFormat, renderTarget, thePool});
    *theTexture = nullptr;
    return E_FAIL;
  }
  struct Ask {
    PixelFormat mFormat;
    bool mRenderTarget;
    unsigned long mPool;
  };
  std::vector<Ask> mAsked;
};

TEST_F(TextureDataTest, FormatChoice) {
  struct Case {
    const char* mName;
    uint32_t mPixel;
    uint32_t mFlags;
    uint32_t mDisplayFormat;
    PixelFormat mFormat;
  };
  // Without a flag the pixels decide: opaque ones get 16 bits, translucent ones need alpha and get
  // 32. The flags pick another depth. The display format matters for an opaque render target,
  // which takes the display's own format.
  const Case kCases[] = {
      {"opaque", 0xFF102030, 0, D3DFMT_X8R8G8B8, Fayn::PixelFormat_R5G6B5},
      {"opaque, 8888 asked", 0xFF102030, Fayn::IMAGE_FLAG_TEX_8888, D3DFMT_X8R8G8B8,
       Fayn::PixelFormat_A8R8G8B8},
      {"translucent", 0x80102030, 0, D3DFMT_X8R8G8B8, Fayn::PixelFormat_A8R8G8B8},
      {"translucent, 4444 asked", 0x80102030, Fayn::IMAGE_FLAG_TEX_4444, D3DFMT_X8R8G8B8,
       Fayn::PixelFormat_A4R4G4B4},
      {"opaque target", 0xFF102030, Fayn::IMAGE_FLAG_RENDER_TARGET, D3DFMT_X8R8G8B8,
       Fayn::PixelFormat_X8R8G8B8},
      {"opaque target on a 565 display", 0xFF102030, Fayn::IMAGE_FLAG_RENDER_TARGET, D3DFMT_R5G6B5,
       Fayn::PixelFormat_R5G6B5},
      {"translucent target", 0x80102030, Fayn::IMAGE_FLAG_RENDER_TARGET, D3DFMT_X8R8G8B8,
       Fayn::PixelFormat_A8R8G8B8},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    MemoryImage aImage;
    Fill(aImage, 16, 16, [&](int, int) { return c.mPixel; });
    aImage.AddImageFlags(c.mFlags);
    // A new spy for each case, so that mAsked holds the requests of this image alone.
    FormatSpy aSpy;
    // X8R8G8B8 is left out of this mask, yet the opaque target on such a display still asks for
    // it: a target's format is not limited to this list.
    D3DInterface::sSupportedTextureFormats =
        Fayn::PixelFormat_A8R8G8B8 | Fayn::PixelFormat_A4R4G4B4 | Fayn::PixelFormat_R5G6B5;
    aSpy.mDisplayFormat = c.mDisplayFormat;
    EXPECT_FALSE(aSpy.CreateImageRenderData(&aImage)) << "nothing was created";
    // The first request and one retry. The checks below read entry 0, the first choice.
    ASSERT_EQ(aSpy.mAsked.size(), 2u) << "one retry";
    EXPECT_EQ(aSpy.mAsked[0].mFormat, c.mFormat);
    const bool aTarget = (c.mFlags & Fayn::IMAGE_FLAG_RENDER_TARGET) != 0;
    EXPECT_EQ(aSpy.mAsked[0].mRenderTarget, aTarget);
    // Direct3D accepts render targets in the default pool and not in the managed one, so the pool
    // has to change together with the target flag.
    EXPECT_EQ(aSpy.mAsked[0].mPool, aTarget ? 0u : 1u);
    EXPECT_EQ(aSpy.GetTextureFormat(&aImage), Fayn::PixelFormat_Unknown);
    // rfind with position 0 matches at the very start and nowhere else, so this tests for a prefix
    // and leaves the error name after it open.
    EXPECT_EQ(D3DInterface::sErrorString.rfind("CreateTexture: ", 0), 0u) << D3DInterface::sErrorString;
  }

  // A palettised image asks for a device palette first; a refused upload turns palettes off for good.
  MemoryImage aImage;
  // Two colours, one of them translucent, so the image can be palettised and the fallback format
  // still has to carry alpha.
  Fill(aImage, 16, 16, [](int x, int) { return x < 8 ? 0xFF0000FFu : 0x80FF0000u; });
  ASSERT_TRUE(aImage.Palletize());
  FormatSpy aSpy;
  D3DInterface::sSupportedTextureFormats = Fayn::PixelFormat_A8R8G8B8 | Fayn::PixelFormat_Palette8;
  // The result is ignored because the spy refuses every texture; what counts is what was asked for
  // and what state is left behind.
  aSpy.CreateImageRenderData(&aImage);
  ASSERT_FALSE(aSpy.mAsked.empty());
  EXPECT_EQ(aSpy.mAsked[0].mFormat, Fayn::PixelFormat_A8R8G8B8);
  // The Palette8 bit has been taken out of the shared mask, so later images skip the palette
  // attempt. This also shows why the mask is set again before use.
  EXPECT_EQ(D3DInterface::sSupportedTextureFormats, uint32_t(Fayn::PixelFormat_A8R8G8B8));
  EXPECT_EQ(aSpy.mFreePaletteNumbers.size(), 65536u) << "no number kept";
}

// Copies into texture memory -----------------------------------------------------------------------------

TEST_F(TextureDataTest, CopiesPerFormatArePaddedByOneColumnAndRow) {
  // A 3 x 2 region into 5 x 4 texels: one duplicated column and row, the rest as the device left it.
  const uint32_t kPixels[6] = {0xFF123456, 0x80ABCDEF, 0x00000000, 0xFFFFFFFF, 0x7F0F0F0F, 0x01F8FCF8};
  MemoryImage aImage;
  // Three of the six pixels have partial or zero alpha, so a conversion that premultiplied or
  // forced alpha would show.
  aImage.SetBits(kPixels, 3, 2);
  struct Case {
    PixelFormat mFormat;
    int mBytes;
    // Gives the texel expected for one ARGB pixel. The 16-bit conversions cut the low bits off and
    // do not round: 0x123456 in 5-6-5 becomes 2, 13 and 10, packed as 0x11AA.
    uint32_t (*mConvert)(uint32_t);
  };
  const Case kCases[] = {
      {Fayn::PixelFormat_A8R8G8B8, 4, [](uint32_t p) { return p; }},
      {Fayn::PixelFormat_A4R4G4B4, 2,
       [](uint32_t p) {
         // Keeps the upper four bits of each channel and closes the gaps: 0x80ABCDEF becomes
         // 0x8ACE.
         return ((p >> 16) & 0xF000) | ((p >> 12) & 0x0F00) | ((p >> 8) & 0x00F0) | ((p >> 4) & 0xF);
       }},
      {Fayn::PixelFormat_R5G6B5, 2,
       [](uint32_t p) { return ((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F); }},
  };
  constexpr uint8_t kUntouched = 0xCD;
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.mFormat));
    const int aPitch = 5 * c.mBytes;
    std::vector<uint8_t> aTexels(size_t(aPitch) * 4, kUntouched);
    // The region asked for, 4 x 3, is one larger each way than the 3 x 2 image, which is what
    // calls for the duplicated edge. Filtering at the border then blends with the image's own
    // colour instead of leftover memory.
    Fayn::CopyImageToLockedRect(mInterface.get(), aTexels.data(), aPitch, &aImage, 0, 0, 4, 3, c.mFormat);
    auto aTexel = [&](int x, int y) {
      uint32_t aValue = 0;
      // Copies 2 or 4 bytes into the low end of a zeroed value, which on little-endian x86 gives
      // the texel as a number whatever its size.
      std::memcpy(&aValue, aTexels.data() + size_t(y) * size_t(aPitch) + size_t(x * c.mBytes),
                  size_t(c.mBytes));
      return aValue;
    };
    // Clamping names the source of the padding: column 3 repeats column 2 and row 2 repeats row 1,
    // so the corner texel (3, 2) expects the last pixel.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(aTexel(x, y), c.mConvert(kPixels[std::min(y, 1) * 3 + std::min(x, 2)])) << x << ", " << y;
    const uint32_t aUntouched = c.mBytes == 4 ? 0xCDCDCDCDu : 0xCDCDu;
    // Texels beyond the region must keep the fill value: the fifth column in all four rows, then
    // the fourth row in all five columns.
    for (int y = 0; y < 4; ++y) EXPECT_EQ(aTexel(4, y), aUntouched) << "row " << y;
    for (int x = 0; x < 5; ++x) EXPECT_EQ(aTexel(x, 3), aUntouched) << "column " << x;
  }
  // X8R8G8B8 targets are not filled from the pixels; a region outside the image copies nothing.
  std::vector<uint32_t> aWords(20, 0xCDCDCDCDu);
  // The second call starts at column 3, the first one past an image 3 wide. Both share one buffer,
  // which must come through unchanged.
  Fayn::CopyImageToLockedRect(mInterface.get(), aWords.data(), 20, &aImage, 0, 0, 4, 3,
                              Fayn::PixelFormat_X8R8G8B8);
  Fayn::CopyImageToLockedRect(mInterface.get(), aWords.data(), 20, &aImage, 3, 0, 4, 3,
                              Fayn::PixelFormat_A8R8G8B8);
  EXPECT_EQ(aWords, std::vector<uint32_t>(20, 0xCDCDCDCDu));

  // Palettised: the colour index byte.
  Fill(aImage, 4, 1, [](int x, int) { return x < 2 ? 0xFF0000FFu : 0xFF00FF00u; });
  ASSERT_TRUE(aImage.Palletize());
  uint8_t anIndices[4] = {};
  Fayn::CopyImageToLockedRect(mInterface.get(), anIndices, 4, &aImage, 0, 0, 4, 1,
                              Fayn::PixelFormat_Palette8);
  // Which index a colour receives is not assumed: equal pixels share one, different pixels do not,
  // and the table leads from the index back to the colour.
  EXPECT_EQ(anIndices[0], anIndices[1]);
  EXPECT_NE(anIndices[1], anIndices[2]);
  EXPECT_EQ(aImage.mColorTable[anIndices[2]], 0xFF00FF00u);
}

TEST_F(TextureDataTest, DitherTowards16Bits) {
  MemoryImage aImage;
  aImage.mDither16 = true;
  // Black stays black: no error to spread.
  Fill(aImage, 9, 3, [](int, int) { return 0xFF000000u; });
  std::vector<uint16_t> a565(27, 0xCDCD);
  // Pitches are in bytes: 9 texels of 2 bytes make 18 here, and 9 of 4 make 36 in the 32-bit
  // copies below.
  Fayn::CopyImageToTexture565(a565.data(), 18, &aImage, 0, 0, 9, 3, false);
  EXPECT_EQ(a565, std::vector<uint16_t>(27, 0));
  // The 32-bit copy dithers when the display has 16 bits, so this setting has to come before the
  // call.
  mInterface->mDisplayFormat = D3DFMT_R5G6B5;
  std::vector<uint32_t> a8888(27);
  Fayn::CopyImageToTexture8888(mInterface.get(), a8888.data(), 36, &aImage, 0, 0, 9, 3, false);
  EXPECT_EQ(a8888, std::vector<uint32_t>(27, 0xFF000000u));

  // A grey between two 5-bit steps: every texel is on a step, and the error makes some round up.
  Fill(aImage, 9, 3, [](int, int) { return 0xFF848484u; });
  Fayn::CopyImageToTexture8888(mInterface.get(), a8888.data(), 36, &aImage, 0, 0, 9, 3, false);
  int aRaised = 0;
  for (uint32_t aTexel : a8888) {
    // The mask covers the bits that 5-6-5 cannot hold: three low bits of red and blue, two of
    // green.
    EXPECT_EQ(aTexel & 0x00070307u, 0u);
    EXPECT_EQ(aTexel >> 24, 0xFFu) << "alpha untouched";
    // 0x84 lies midway between the 5-bit steps 0x80 and 0x88, so blue must land on one or the
    // other. A mix of both proves the error is spread: none raised would be plain truncation, all
    // 27 plain rounding up.
    if ((aTexel & 0xFF) > 0x80) ++aRaised;
  }
  EXPECT_GT(aRaised, 0);
  EXPECT_LT(aRaised, 27);
  // Without a 16-bit display the 32-bit copy is not dithered.
  mInterface->mDisplayFormat = D3DFMT_X8R8G8B8;
  Fayn::CopyImageToTexture8888(mInterface.get(), a8888.data(), 36, &aImage, 0, 0, 9, 3, false);
  EXPECT_EQ(a8888, std::vector<uint32_t>(27, 0xFF848484u));
}

TEST_F(TextureDataTest, ReadBacksFromTexelBuffers) {
  MemoryImage aImage;
  // Gives the image its 2 x 1 size first, since the copies below write into its existing pixels.
  Fill(aImage, 2, 1, [](int, int) { return 0u; });
  const uint16_t k4444[2] = {0x8F1E, 0x0000};
  Fayn::CopyTexture4444ToImage(k4444, 4, &aImage, 0, 0, 2, 1);
  // Each 4-bit value moves to the upper half of its byte and the lower half stays zero: 0x8F1E
  // gives 80, F0, 10, E0. A full channel therefore comes back as 0xF0, not 0xFF.
  EXPECT_EQ(aImage.mBits[0], 0x80F010E0u) << "alpha kept";
  EXPECT_EQ(aImage.mBits[1], 0x00000000u);
  const uint16_t k565[2] = {0xF81F, 0x07E0};
  Fayn::CopyTexture565ToImage(k565, 4, &aImage, 0, 0, 2, 1);
  // 5-6-5 has no alpha, so it is filled in as 0xFF. The low bits stay zero here too: full red and
  // blue return as 0xF8, full green as 0xFC.
  EXPECT_EQ(aImage.mBits[0], 0xFFF800F8u);
  EXPECT_EQ(aImage.mBits[1], 0xFF00FC00u);
  const uint32_t k8888[2] = {0x12345678, 0x9ABCDEF0};
  Fayn::CopyTexture8888ToImage(k8888, 8, &aImage, 0, 0, 2, 1);
  EXPECT_EQ(aImage.mBits[1], 0x9ABCDEF0u);
}

// Cube and volume maps -----------------------------------------------------------------------------------

uint32_t CelColor(int theCel) { return 0xFF000000u | uint32_t(theCel + 1) * 0x00102030u; }

// Lays the cels side by side in one row, each in its own flat colour, so one texel is enough to
// tell which cel it came from.
void FillCels(MemoryImage& theImage, int theCels, int theCelWidth, int theCelHeight) {
  Fill(theImage, theCels * theCelWidth, theCelHeight, [&](int x, int) { return CelColor(x / theCelWidth); });
  theImage.mColumns = theCels;
}

TEST_F(TextureDataTest, CubeFacesTakeTheCelsInTheirOrder) {
  MemoryImage aImage;
  FillCels(aImage, 6, 8, 8);
  aImage.AddImageFlags(Fayn::IMAGE_FLAG_CUBE_MAP);
  ASSERT_TRUE(mInterface->CreateImageRenderData(&aImage));
  auto* aCube = static_cast<IDirect3DCubeTexture9*>(RecordOf(aImage)->GetCubeTexture());
  ASSERT_NE(aCube, nullptr);
  // The cels run through the four sides first and then down and up, which is not the numeric order
  // of the Direct3D face constants, so the mapping has to be spelled out.
  const D3DCUBEMAP_FACES kFaceOfCel[6] = {D3DCUBEMAP_FACE_NEGATIVE_Z, D3DCUBEMAP_FACE_NEGATIVE_X,
                                          D3DCUBEMAP_FACE_POSITIVE_Z, D3DCUBEMAP_FACE_POSITIVE_X,
                                          D3DCUBEMAP_FACE_NEGATIVE_Y, D3DCUBEMAP_FACE_POSITIVE_Y};
  for (int aCel = 0; aCel < 6; ++aCel) {
    D3DLOCKED_RECT aLocked{};
    ASSERT_EQ(aCube->LockRect(kFaceOfCel[aCel], 0, &aLocked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const auto* aTexels = static_cast<const uint32_t*>(aLocked.pBits);
    EXPECT_EQ(aTexels[0], CelColor(aCel)) << "cel " << aCel;
    // Pitch is in bytes and is divided by 4 to count texels. This is the last texel of the 8 x 8
    // face; together with the first it shows the face was cut at the right columns.
    EXPECT_EQ(aTexels[7 * aLocked.Pitch / 4 + 7], CelColor(aCel)) << "cel " << aCel;
    aCube->UnlockRect(kFaceOfCel[aCel], 0);
  }
  int w = 8, h = 8;
  float u1, v1, u2, v2;
  EXPECT_EQ(RecordOf(aImage)->GetTexture(0, 0, w, h, u1, v1, u2, v2), nullptr) << "no 2D piece to draw";
  EXPECT_TRUE(mInterface->SetTexture(0, &aImage));
  EXPECT_EQ(mCache->GetTexture(0), static_cast<void*>(aCube));
  // Six faces of 8 x 8 texels at 4 bytes are 1536, the same as the 48 x 8 source image.
  EXPECT_EQ(mInterface->GetTextureMemorySize(&aImage), 48 * 8 * 4);
  // No pixels come back from a cube.
  EXPECT_FALSE(mInterface->RecoverImageBitsFromRenderData(&aImage));
}

TEST_F(TextureDataTest, MapsWhoseCelsDoNotFitGetNoTextures) {
  struct Case {
    const char* mName;
    uint32_t mFlags;
    int mCels, mCelWidth, mCelHeight;
    // The expected result of the creation; it also decides whether a format is reported
    // afterwards.
    bool mDrawn;
  };
  // A cube needs six square cels. A volume needs square cels too, and no more of them than the
  // edge is long: four of 4 x 4 fit, eight do not.
  const Case kCases[] = {
      {"cube of square cels", Fayn::IMAGE_FLAG_CUBE_MAP, 6, 4, 4, true},
      {"cube of flat cels", Fayn::IMAGE_FLAG_CUBE_MAP, 6, 8, 4, false},
      {"cube of five cels", Fayn::IMAGE_FLAG_CUBE_MAP, 5, 4, 4, false},
      {"volume of as many cels as its edge", Fayn::IMAGE_FLAG_VOLUME_MAP, 4, 4, 4, true},
      {"volume of more cels than its edge", Fayn::IMAGE_FLAG_VOLUME_MAP, 8, 4, 4, false},
      {"volume of tall cels", Fayn::IMAGE_FLAG_VOLUME_MAP, 2, 4, 8, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    MemoryImage aImage;
    FillCels(aImage, c.mCels, c.mCelWidth, c.mCelHeight);
    aImage.AddImageFlags(c.mFlags);
    EXPECT_EQ(mInterface->CreateImageRenderData(&aImage), c.mDrawn);
    EXPECT_EQ(mInterface->GetTextureFormat(&aImage),
              c.mDrawn ? Fayn::PixelFormat_A8R8G8B8 : Fayn::PixelFormat_Unknown);
  }
  // The slices of a volume are its cels in reading order.
  MemoryImage aVolume;
  FillCels(aVolume, 4, 4, 4);
  aVolume.AddImageFlags(Fayn::IMAGE_FLAG_VOLUME_MAP);
  ASSERT_TRUE(mInterface->CreateImageRenderData(&aVolume));
  auto* aTexture = static_cast<IDirect3DVolumeTexture9*>(RecordOf(aVolume)->GetVolumeTexture());
  ASSERT_NE(aTexture, nullptr);
  D3DLOCKED_BOX aBox{};
  ASSERT_EQ(aTexture->LockBox(0, &aBox, nullptr, D3DLOCK_READONLY), D3D_OK);
  // SlicePitch is the byte distance between slices, so each step reads the first texel of the next
  // one.
  for (int aSlice = 0; aSlice < 4; ++aSlice)
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(aBox.pBits) +
                                                 aSlice * aBox.SlicePitch),
              CelColor(aSlice));
  aTexture->UnlockBox(0);
}

// Read-back and memory -------------------------------------------------------------------------------------

TEST_F(TextureDataTest, PixelsComeBackFromTheTextures) {
  // A managed image of several pieces: scribbled over, its pixels come back from the textures.
  MemoryImage aManaged;
  Fill(aManaged, 100, 70, Pattern);
  aManaged.AddImageFlags(Fayn::IMAGE_FLAG_64_PIECES);
  ASSERT_TRUE(mInterface->CreateImageRenderData(&aManaged));
  ASSERT_EQ(RecordOf(aManaged)->mPieces.size(), 4u);
  // Writes straight into mBits without calling BitsChanged. The record still counts as current,
  // which the recovery requires; the opposite case comes further down.
  std::fill_n(aManaged.mBits, aManaged.PixelCount(), 0u);
  ASSERT_TRUE(mInterface->RecoverImageBitsFromRenderData(&aManaged));
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(aManaged.mBits[y * 100 + x], Pattern(x, y)) << x << ", " << y;

  // A render target: its pixels go up through a staging texture and are dropped, then read back on demand.
  MemoryImage aTarget;
  Fill(aTarget, 30, 12, Pattern);
  aTarget.AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  ASSERT_TRUE(mInterface->CreateImageRenderData(&aTarget));
  EXPECT_EQ(mInterface->GetTextureFormat(&aTarget), Fayn::PixelFormat_A8R8G8B8);
  EXPECT_EQ(aTarget.mBits, nullptr) << "purged";
  // mBits is null at this point, so the pixels must be asked for through GetBits, which triggers
  // the read-back.
  const uint32_t* aBits = aTarget.GetBits();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(aBits[y * 30 + x], Pattern(x, y)) << x << ", " << y;
  EXPECT_TRUE(D3DInterface::sErrorString.empty()) << D3DInterface::sErrorString;

  // Pixels changed since the upload are not overwritten.
  aManaged.BitsChanged();
  EXPECT_FALSE(mInterface->RecoverImageBitsFromRenderData(&aManaged));
  // Uploads again so that the record matches the pixels; otherwise the recoveries below would be
  // refused before reaching the injected failures.
  ASSERT_TRUE(mInterface->CreateImageRenderData(&aManaged));

  // A lost device gives green; any other failure gives nothing, named.
  Veltrix::TestHooks::FailNext("GetRenderTargetData", D3DERR_DEVICELOST);
  // Counts as success although the real pixels are gone: the whole image is filled with opaque
  // green, checked at its first pixel and its last, 100 * 70 - 1 = 6999.
  ASSERT_TRUE(mInterface->RecoverImageBitsFromRenderData(&aManaged));
  EXPECT_EQ(aManaged.mBits[0], 0xFF00FF00u);
  EXPECT_EQ(aManaged.mBits[6999], 0xFF00FF00u);
  Veltrix::TestHooks::FailNext("GetRenderTargetData", D3DERR_INVALIDCALL);
  EXPECT_FALSE(mInterface->RecoverImageBitsFromRenderData(&aManaged));
  EXPECT_EQ(D3DInterface::sErrorString, ": D3DERR_INVALIDCALL");
}

TEST_F(TextureDataTest, MemoryTotalsFollowTheRecords) {
  MemoryImage aSmall;
  Fill(aSmall, 20, 10, Pattern);
  MemoryImage aLarge;
  Fill(aLarge, 100, 30, Pattern);
  ASSERT_TRUE(mInterface->CreateImageRenderData(&aSmall));
  ASSERT_TRUE(mInterface->CreateImageRenderData(&aLarge));
  EXPECT_EQ(mInterface->GetTextureMemorySize(&aSmall), 20 * 10 * 4);
  // 800 and 12000 bytes. The textures take the exact image sizes, so the texture and image totals
  // agree.
  EXPECT_EQ(mInterface->mTotalTextureMemory, (20 * 10 + 100 * 30) * 4);
  EXPECT_EQ(mInterface->mTotalImageMemory, (20 * 10 + 100 * 30) * 4);
  EXPECT_EQ(mInterface->mImageSet.size(), 2u);
  // A failed creation leaves nothing counted and is tried again on the next use.
  MemoryImage aRefused;
  Fill(aRefused, 16, 16, Pattern);
  // Two failures are needed because creation retries once; after a single one the retry would
  // succeed.
  Veltrix::TestHooks::FailNext("CreateTexture", D3DERR_OUTOFVIDEOMEMORY, 2);
  EXPECT_FALSE(mInterface->CreateImageRenderData(&aRefused));
  // The name starts with DDERR because the DirectDraw and Direct3D codes for this error have the
  // same value.
  EXPECT_EQ(D3DInterface::sErrorString, "CreateTexture: DDERR_OUTOFVIDEOMEMORY");
  EXPECT_EQ(mInterface->mTotalTextureMemory, (20 * 10 + 100 * 30) * 4);
  EXPECT_TRUE(mInterface->CreateImageRenderData(&aRefused));

  mInterface->RemoveImageRenderData(&aLarge);
  EXPECT_EQ(aLarge.GetRenderData(), nullptr);
  // What remains is aSmall with 800 bytes and aRefused, created on its second try, with 1024.
  EXPECT_EQ(mInterface->mTotalTextureMemory, (20 * 10 + 16 * 16) * 4);
  // Cleanup runs while the images still exist, so it has to detach their records as well as free
  // them; a pointer left in aSmall would dangle.
  mInterface->Cleanup();
  EXPECT_EQ(mInterface->mTotalTextureMemory, 0);
  EXPECT_EQ(mInterface->mTotalImageMemory, 0);
  EXPECT_EQ(aSmall.GetRenderData(), nullptr);
  EXPECT_TRUE(mInterface->mImageSet.empty());
}

}  // namespace
