// Draws and their pixel rules: Direct3D 9's top-left fill rule, integer pixel centres, the last pixel of
// lines, untransformed vertices through the transforms, depth, culling and blending.
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

// RECT is a global type: its comparison and printing for the expectations live beside it.
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// The test library finds this operator and the comparison above through the namespace of RECT,
// which is the global one. Moved into the unnamed namespace below, they would not be found.
static std::ostream& operator<<(std::ostream& theStream, const RECT& r) {
  return theStream << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

using Support::HeadlessDeviceTest;

// The flags must describe TLVertex in its memory order: x, y, z and reciprocal w, then diffuse,
// specular and one pair of texture coordinates. They add up as 0x4 + 0x40 + 0x80 + 0x100.
constexpr DWORD kTLFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;  // 0x1C4

using Support::TLVertex;

// Gives the draw tests a common start: screen-space vertices, no depth test, no culling and a
// black target. A test that needs other states sets them itself. The helpers draw a rectangle,
// find the area of a colour and build textures.
class DrawTest : public HeadlessDeviceTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since the lines after it already use mDevice.
    HeadlessDeviceTest::SetUp();
    ASSERT_EQ(mDevice->SetFVF(kTLFormat), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
    // With culling off, a quad shows whatever the winding of its corners, even if left and right
    // or top and bottom are swapped.
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  }

  // A rectangle as a strip of two triangles, texture coordinates 0 to 1.
  HRESULT Quad(float theLeft, float theTop, float theRight, float theBottom, DWORD theColor,
               float theZ = 0.5f) {
    // Strip order: the first triangle takes corners 0, 1, 2 and the second shares the edge from 1
    // to 2. The reciprocal w of 1 means no perspective, so texture coordinates run linearly across
    // the quad.
    const TLVertex aQuad[4] = {{theLeft, theTop, theZ, 1, theColor, 0, 0, 0},
                               {theRight, theTop, theZ, 1, theColor, 0, 1, 0},
                               {theLeft, theBottom, theZ, 1, theColor, 0, 0, 1},
                               {theRight, theBottom, theZ, 1, theColor, 0, 1, 1}};
    return mDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof(TLVertex));
  }

  // The columns and rows a colour covers, as a rectangle (right and bottom exclusive); empty when none.
  RECT Covered(uint32_t theColor, IDirect3DSurface9* theSurface = nullptr) {
    D3DSURFACE_DESC aDesc{};
    (theSurface ? theSurface : mBackBuffer)->GetDesc(&aDesc);
    const std::vector<uint32_t> aPixels = Pixels(theSurface);
    // Starts inside out, with left and top at the far edges and right and bottom at 0, so the
    // first matching pixel sets all four sides.
    RECT aRect{LONG(aDesc.Width), LONG(aDesc.Height), 0, 0};
    size_t aCount = 0;
    for (UINT y = 0; y < aDesc.Height; ++y)
      for (UINT x = 0; x < aDesc.Width; ++x)
        if (aPixels[y * aDesc.Width + x] == theColor) {
          ++aCount;
          // Adding 1 makes right and bottom exclusive: a colour in columns 9 to 28 ends as left 9
          // and right 29.
          aRect = {std::min(aRect.left, LONG(x)), std::min(aRect.top, LONG(y)),
                   std::max(aRect.right, LONG(x + 1)), std::max(aRect.bottom, LONG(y + 1))};
        }
    // Without a match the rectangle is still inside out, so the empty one is returned before the
    // area check.
    if (aCount == 0) return RECT{0, 0, 0, 0};
    // A solid rectangle only: a stray pixel would make the count differ.
    EXPECT_EQ(aCount, size_t(aRect.right - aRect.left) * (aRect.bottom - aRect.top));
    return aRect;
  }

  // Returns a one-level managed texture whose single reference belongs to the caller. Each texel
  // is written as 32 bits, so theFormat must be a 32-bit format. thePixel is a plain function
  // pointer, which a lambda converts to only if it captures nothing.
  IDirect3DTexture9* MakeTexture(UINT theWidth, UINT theHeight, uint32_t (*thePixel)(UINT, UINT),
                                 D3DFORMAT theFormat = D3DFMT_A8R8G8B8) {
    IDirect3DTexture9* aTexture = nullptr;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
    // stand in a function that returns one.
    EXPECT_EQ(
        mDevice->CreateTexture(theWidth, theHeight, 1, 0, theFormat, D3DPOOL_MANAGED, &aTexture, nullptr),
        D3D_OK);
    D3DLOCKED_RECT aLocked{};
    EXPECT_EQ(aTexture->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
    // Pitch counts bytes, so the row is found on a byte pointer before the cast. This also holds
    // if rows are padded.
    for (UINT y = 0; y < theHeight; ++y)
      for (UINT x = 0; x < theWidth; ++x)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(aLocked.pBits) + y * aLocked.Pitch)[x] =
            thePixel(x, y);
    EXPECT_EQ(aTexture->UnlockRect(0), D3D_OK);
    return aTexture;
  }
};

TEST_F(DrawTest, QuadsFollowTheTopLeftRuleWithIntegerPixelCentres) {
  struct Case {
    float mLeft, mTop, mRight, mBottom;
    RECT mCovered;
  };
  // A pixel is covered when its integer centre lies inside. In the first row the centres between
  // 9.5 and 29.5 are 10 to 29, giving left 10 and an exclusive right of 30. In the third, the top
  // edge lies on row 0 and the bottom edge on row 1, so only row 0 is drawn.
  const Case kCases[] = {
      {9.5f, 9.5f, 29.5f, 14.5f, {10, 10, 30, 15}},  // edges between centres
      {9.0f, 9.0f, 29.0f, 14.0f, {9, 9, 29, 14}},  // edges on centres: left and top in, right and bottom out
      {2.5f, 0.0f, 6.5f, 1.0f, {3, 0, 7, 1}},
      {3.0f, 3.0f, 3.0f, 8.0f, {0, 0, 0, 0}},  // no width
  };
  for (const Case& c : kCases) {
    // Cleared for each row, since Covered would otherwise join this quad with the one before.
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(Quad(c.mLeft, c.mTop, c.mRight, c.mBottom, 0xFFFFFFFF), D3D_OK);
    EXPECT_EQ(Covered(0xFFFFFFFF), c.mCovered)
        << c.mLeft << "," << c.mTop << " " << c.mRight << "," << c.mBottom;
  }
}

TEST_F(DrawTest, ASamplerStateChangedBetweenDrawsTakesEffectEveryTime) {
  // A black and a white texel stretched over eight pixels: pixel 3 is black when sampled as the nearest
  // texel and a grey between them when filtered; the filter goes back and forth between draws.
  IDirect3DTexture9* aTexture =
      MakeTexture(2, 1, [](UINT x, UINT) { return x == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
  ASSERT_EQ(mDevice->SetTexture(0, aTexture), D3D_OK);
  for (DWORD aFilter : {D3DTEXF_POINT, D3DTEXF_LINEAR, D3DTEXF_POINT, D3DTEXF_LINEAR}) {
    ASSERT_EQ(mDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, aFilter), D3D_OK);
    // The quad covers pixels 0 to 7, so pixel 3 samples u = 3.5 / 8 = 0.4375, or 0.875 in texels.
    // The nearest texel is the black one, while filtering mixes in 0.375 of the white one.
    ASSERT_EQ(Quad(-0.5f, -0.5f, 7.5f, 0.5f, 0xFFFFFFFF), D3D_OK);
    const uint32_t aPixel = PixelAt(3, 0);
    if (aFilter == D3DTEXF_POINT) {
      EXPECT_EQ(aPixel, 0xFF000000u) << "nearest";
    } else {
      EXPECT_TRUE(aPixel != 0xFF000000u && aPixel != 0xFFFFFFFFu) << std::hex << aPixel << " filtered";
    }
  }
  // Taken off the stage before the release, so the device does not go on holding the texture in
  // later draws.
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  aTexture->Release();
}

TEST_F(DrawTest, ATargetWithoutAlphaKeepsItsAlphaOpaqueThroughEveryWrite) {
  // Each write leaves a translucent alpha behind if the target stored it: a clear, a blended and an
  // unblended draw, a copy from a target with alpha and a locked write. Copied on into a target with alpha,
  // every pixel must arrive opaque.
  const auto Target = [&](D3DFORMAT theFormat) {
    // Lockable, because the opaque target is written through a lock further down.
    IDirect3DSurface9* aSurface = nullptr;
    EXPECT_EQ(mDevice->CreateRenderTarget(16, 4, theFormat, D3DMULTISAMPLE_NONE, 0, TRUE, &aSurface, nullptr),
              D3D_OK);
    return aSurface;
  };
  IDirect3DSurface9* anOpaque = Target(D3DFMT_X8R8G8B8);
  IDirect3DSurface9* aTranslucent = Target(D3DFMT_A8R8G8B8);
  IDirect3DSurface9* aCopy = Target(D3DFMT_A8R8G8B8);
  ASSERT_EQ(mDevice->SetRenderTarget(0, aTranslucent), D3D_OK);
  // The source for the later copy, with an alpha of 0x10 that must not arrive in the opaque
  // target.
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0x10203040, 1.0f, 0), D3D_OK);

  ASSERT_EQ(mDevice->SetRenderTarget(0, anOpaque), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00112233, 1.0f, 0), D3D_OK);
  // The vertices' colour and alpha as they are.
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1), D3D_OK);
  // Stage 0 now passes the vertex colour through with no texture bound, so the alpha in each
  // quad's colour is what the blend uses and what the draw would store.
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE), D3D_OK);
  ASSERT_EQ(mDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA), D3D_OK);
  // Covers columns 4 to 7. With alpha 0x40, about 0.251, red becomes 255 x 0.251 + 17 x 0.749,
  // about 77 or 0x4D. Green and blue keep 0.749 of 0x22 and 0x33, giving 0x19 and 0x26.
  ASSERT_EQ(Quad(3.5f, -0.5f, 7.5f, 3.5f, 0x40FF0000), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE), D3D_OK);
  // Columns 8 to 11. With blending off, the vertex alpha of 0 would go straight into a target that
  // stored it.
  ASSERT_EQ(Quad(7.5f, -0.5f, 11.5f, 3.5f, 0x4000FF00), D3D_OK);
  // Columns 12 to 15 come from the translucent target, so the four kinds of write stand side by
  // side, four columns each, and columns 0 to 3 keep the clear.
  const RECT aFrom{0, 0, 4, 4}, aTo{12, 0, 16, 4};
  ASSERT_EQ(mDevice->StretchRect(aTranslucent, &aFrom, anOpaque, &aTo, D3DTEXF_POINT), D3D_OK);
  D3DLOCKED_RECT aLocked{};
  const RECT aLockedRect{1, 1, 2, 2};
  ASSERT_EQ(anOpaque->LockRect(&aLocked, &aLockedRect, 0), D3D_OK);
  *static_cast<uint32_t*>(aLocked.pBits) = 0x00ABCDEF;
  ASSERT_EQ(anOpaque->UnlockRect(), D3D_OK);

  // Reading anOpaque directly would prove little, because a format without alpha reads as 0xFF.
  // Copying into a format with alpha shows what the target passes on.
  ASSERT_EQ(mDevice->StretchRect(anOpaque, nullptr, aCopy, nullptr, D3DTEXF_POINT), D3D_OK);
  const std::vector<uint32_t> aPixels = Pixels(aCopy);
  const char* const kWrites[] = {"cleared", "blended", "unblended", "copied"};
  // The surface is 16 wide, so i % 16 is the column and a quarter of it selects the name: column 9
  // gives index 2, "unblended".
  for (size_t i = 0; i < aPixels.size(); ++i)
    EXPECT_EQ(aPixels[i] >> 24, 0xFFu) << kWrites[(i % 16) / 4] << " pixel " << i % 16 << "," << i / 16;
  // Index 17 is pixel (1,1), the one written through the lock. It lies in the cleared columns.
  EXPECT_EQ(aPixels[16 + 1], 0xFFABCDEFu) << "locked";
  EXPECT_EQ(aPixels[4] & 0xFFFFFF, 0x4D1926u) << "blended colour";
  EXPECT_EQ(aPixels[15] & 0xFFFFFF, 0x203040u) << "copied colour";

  ASSERT_EQ(mDevice->SetRenderTarget(0, mBackBuffer), D3D_OK);
  anOpaque->Release();
  aTranslucent->Release();
  aCopy->Release();
}

TEST_F(DrawTest, OneToOneTexturedQuadReproducesEveryTexel) {
  // No two texels are equal: red steps by 16 per column and green by 32 per row. A shift by one
  // texel or a swap of axes therefore shows at once.
  IDirect3DTexture9* aTexture = MakeTexture(
      16, 8, [](UINT x, UINT y) { return 0xFF000000u | (x * 16) << 16 | (y * 32) << 8 | (x ^ y); });
  ASSERT_EQ(mDevice->SetTexture(0, aTexture), D3D_OK);
  for (DWORD aFilter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
    // Linear filtering must give the same pixels as nearest, because each sample falls exactly on
    // a texel centre and its neighbours have no weight.
    ASSERT_EQ(mDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, aFilter), D3D_OK);
    ASSERT_EQ(mDevice->SetSamplerState(0, D3DSAMP_MINFILTER, aFilter), D3D_OK);
    // The -0.5 offset puts texel centres on pixel centres.
    ASSERT_EQ(Quad(10 - 0.5f, 20 - 0.5f, 26 - 0.5f, 28 - 0.5f, 0xFFFFFFFF), D3D_OK);
    const std::vector<uint32_t> aPixels = Pixels();
    for (UINT y = 0; y < 8; ++y)
      for (UINT x = 0; x < 16; ++x)
        ASSERT_EQ(aPixels[(20 + y) * kWidth + 10 + x], 0xFF000000u | (x * 16) << 16 | (y * 32) << 8 | (x ^ y))
            << x << "," << y << " filter " << aFilter;
    // The quad covers columns 10 to 25 and rows 20 to 27. The pixel just above it and the one just
    // right of it must stay black.
    EXPECT_EQ(aPixels[19 * kWidth + 10], 0xFF000000u);
    EXPECT_EQ(aPixels[20 * kWidth + 26], 0xFF000000u);
  }
  // A texture changed after it was drawn is uploaded again at the next draw. Its memory copy went with the
  // first upload: a lock reads the texels back, so what the lock leaves alone draws as before.
  D3DLOCKED_RECT aLocked{};
  ASSERT_EQ(aTexture->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
  // Texel (3,2) is 0xFF304001: red 3 x 16, green 2 x 32, blue 3 ^ 2. The row is reached through
  // Pitch, which counts bytes.
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(aLocked.pBits) + 2 * aLocked.Pitch)[3],
            0xFF000000u | (3 * 16) << 16 | (2 * 32) << 8 | (3 ^ 2));
  static_cast<uint32_t*>(aLocked.pBits)[0] = 0xFF00FF00;
  ASSERT_EQ(aTexture->UnlockRect(0), D3D_OK);
  // Taken after the unlock and before the draw, so the increase by one shows that the draw does
  // the upload, and does it once.
  const uint64_t anUploads = Veltrix::TestHooks::GetCounters().mUploads;
  ASSERT_EQ(Quad(10 - 0.5f, 20 - 0.5f, 26 - 0.5f, 28 - 0.5f, 0xFFFFFFFF), D3D_OK);
  EXPECT_EQ(PixelAt(10, 20), 0xFF00FF00u);
  // A texel the lock did not write must survive the second upload, since the whole level was
  // locked but only texel (0,0) changed.
  EXPECT_EQ(PixelAt(13, 22), 0xFF000000u | (3 * 16) << 16 | (2 * 32) << 8 | (3 ^ 2));
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mUploads, anUploads + 1);
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  aTexture->Release();
}

TEST_F(DrawTest, AnOpaqueUnscaledTexturedQuadIsCopiedTexelForTexelAndNothingElseIs) {
  // Must stay the same formula as the one that fills anOpaque below, because it supplies the
  // expected pixels.
  const auto Texel = [](UINT x, UINT y) { return 0xFF000000u | (x * 16) << 16 | (y * 32) << 8 | (x ^ y); };
  IDirect3DTexture9* anOpaque = MakeTexture(
      16, 8, [](UINT x, UINT y) { return 0xFF000000u | (x * 16) << 16 | (y * 32) << 8 | (x ^ y); });
  IDirect3DTexture9* aTranslucent = MakeTexture(16, 8, [](UINT, UINT) { return 0x80FF0000u; });
  struct Case {
    const char* mName;
    D3DPRIMITIVETYPE mType;
    float mLeft, mTop, mScale;  // where the quad's top left corner goes, and its size in texels
    int mTexelX, mTexelY, mTexelsW, mTexelsH;  // the texels it shows
    DWORD mColor;
    bool mTranslucent, mBlended, mAdditive, mScissor, mCopied;
  };
  // A copy needs white vertices, a scale of 1, whole pixel positions and a result that ignores the
  // target. The blended fan still qualifies: its texels have alpha 1, so source times 1 plus
  // target times 0 is the texel itself. Each later row breaks one condition, with blending
  // switched on where the case needs it.
  const Case kCases[] = {
      {"a strip, the whole texture", D3DPT_TRIANGLESTRIP, 10, 20, 1, 0, 0, 16, 8, 0xFFFFFFFF, false, false,
       false, false, true},
      {"a list, part of the texture", D3DPT_TRIANGLELIST, 3, 4, 1, 4, 2, 8, 5, 0xFFFFFFFF, false, false,
       false, false, true},
      {"a fan blended over the target", D3DPT_TRIANGLEFAN, 30, 30, 1, 0, 0, 16, 8, 0xFFFFFFFF, false, true,
       false, false, true},
      {"under a scissor", D3DPT_TRIANGLESTRIP, 10, 20, 1, 0, 0, 16, 8, 0xFFFFFFFF, false, false, false, true,
       true},
      {"modulated by grey", D3DPT_TRIANGLESTRIP, 10, 20, 1, 0, 0, 16, 8, 0xFF808080, false, false, false,
       false, false},
      {"stretched", D3DPT_TRIANGLESTRIP, 10, 20, 2, 0, 0, 16, 8, 0xFFFFFFFF, false, false, false, false,
       false},
      {"half a pixel off", D3DPT_TRIANGLESTRIP, 10.5f, 20, 1, 0, 0, 16, 8, 0xFFFFFFFF, false, false, false,
       false, false},
      {"a translucent texture", D3DPT_TRIANGLESTRIP, 10, 20, 1, 0, 0, 16, 8, 0xFFFFFFFF, true, true, false,
       false, false},
      {"added to the target", D3DPT_TRIANGLESTRIP, 10, 20, 1, 0, 0, 16, 8, 0xFFFFFFFF, false, true, true,
       false, false},
  };
  // Cuts the quad at (10,20) down to columns 10 to 17 and rows 20 to 23, so the copy has to be
  // clipped too.
  const RECT aScissor{0, 0, 18, 24};
  for (const Case& c : kCases) {
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(mDevice->SetTexture(0, c.mTranslucent ? aTranslucent : anOpaque), D3D_OK);
    // Every state a row depends on is set again for each row, so no case inherits blending or a
    // scissor from the one before.
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, c.mBlended), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_SRCBLEND, c.mAdditive ? D3DBLEND_ONE : D3DBLEND_SRCALPHA),
              D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_DESTBLEND, c.mAdditive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA),
              D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_SCISSORTESTENABLE, c.mScissor), D3D_OK);
    ASSERT_EQ(mDevice->SetScissorRect(&aScissor), D3D_OK);
    // Pixel edges half a pixel before the centres; the texel rectangle as coordinates of the 16 x 8 texture.
    const float l = c.mLeft - 0.5f, t = c.mTop - 0.5f, r = l + c.mTexelsW * c.mScale,
                b = t + c.mTexelsH * c.mScale;
    // For the list row, texels 4 to 11 across give u from 0.25 to 0.75, and rows 2 to 6 give v
    // from 0.25 to 0.875.
    const float u0 = c.mTexelX / 16.0f, v0 = c.mTexelY / 8.0f, u1 = (c.mTexelX + c.mTexelsW) / 16.0f,
                v1 = (c.mTexelY + c.mTexelsH) / 8.0f;
    const TLVertex tl{l, t, 0.5f, 1, c.mColor, 0, u0, v0}, tr{r, t, 0.5f, 1, c.mColor, 0, u1, v0},
        bl{l, b, 0.5f, 1, c.mColor, 0, u0, v1}, br{r, b, 0.5f, 1, c.mColor, 0, u1, v1};
    // The same four corners in the order each primitive type wants. The list repeats the shared
    // diagonal, and the fan goes round the edge from the top left corner. Each array makes two
    // triangles.
    const TLVertex aStrip[4] = {tl, tr, bl, br}, aList[6] = {tl, tr, bl, tr, br, bl},
                   aFan[4] = {tl, tr, br, bl};
    const TLVertex* aVertices = c.mType == D3DPT_TRIANGLELIST  ? aList
                                : c.mType == D3DPT_TRIANGLEFAN ? aFan
                                                               : aStrip;
    // Reset directly before the draw, so the count below belongs to this one quad.
    Veltrix::TestHooks::ResetCounters();
    ASSERT_EQ(mDevice->DrawPrimitiveUP(c.mType, 2, aVertices, sizeof(TLVertex)), D3D_OK) << c.mName;
    // Reading the pixels draws what the target keeps.
    const std::vector<uint32_t> aPixels = Pixels();
    // Checked after the pixels are read, since reading is what carries out a kept draw. Before
    // that, the counter could still be 0.
    EXPECT_EQ(Veltrix::TestHooks::GetCounters().mCopiedDraws, c.mCopied ? 1u : 0u) << c.mName;
    // For draws that are not copied only the count matters. The expectation below assumes one
    // texel per pixel and whole positions, which does not fit the stretched or shifted rows.
    if (!c.mCopied) continue;
    // Every pixel the quad covers (within the scissor) holds its texel; every other one is untouched.
    for (UINT y = 0; y < kHeight; ++y)
      for (UINT x = 0; x < kWidth; ++x) {
        // The scissor's left and top are 0, so only its right and bottom need testing.
        const bool isInside = x >= UINT(c.mLeft) && x < UINT(c.mLeft) + UINT(c.mTexelsW) &&
                              y >= UINT(c.mTop) && y < UINT(c.mTop) + UINT(c.mTexelsH) &&
                              (!c.mScissor || (LONG(x) < aScissor.right && LONG(y) < aScissor.bottom));
        // In the list row, pixel (3,4) must show texel (4,2), which is 0xFF404006.
        const uint32_t aWanted =
            isInside ? Texel(x - UINT(c.mLeft) + UINT(c.mTexelX), y - UINT(c.mTop) + UINT(c.mTexelY))
                     : 0xFF000000u;
        ASSERT_EQ(aPixels[y * kWidth + x], aWanted) << c.mName << " at " << x << "," << y;
      }
  }
  // The loop leaves its last row's states behind, so they are switched off and the texture is
  // unbound before both textures are released.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE), D3D_OK);
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  anOpaque->Release();
  aTranslucent->Release();
}

TEST_F(DrawTest, LinesDrawTheirLastPixelWhileLastPixelIsOn) {
  const TLVertex aLine[2] = {{2, 5, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0}, {10, 5, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0}};
  ASSERT_EQ(mDevice->DrawPrimitiveUP(D3DPT_LINELIST, 1, aLine, sizeof(TLVertex)), D3D_OK);
  // Both end points count: x runs from 2 to 10, nine pixels, with an exclusive right of 11. With
  // the last pixel off, x = 10 is missing and the right becomes 10.
  EXPECT_EQ(Covered(0xFFFFFFFF), (RECT{2, 5, 11, 6}));
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_LASTPIXEL, FALSE), D3D_OK);
  ASSERT_EQ(mDevice->DrawPrimitiveUP(D3DPT_LINELIST, 1, aLine, sizeof(TLVertex)), D3D_OK);
  EXPECT_EQ(Covered(0xFFFFFFFF), (RECT{2, 5, 10, 6}));
  // A strip's inner ends are drawn by the next segment; a point is its own pixel.
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_LASTPIXEL, TRUE), D3D_OK);
  // Two segments, rows 2 to 8 and 8 to 12. The last pixel is on, so the strip ends with row 12 and
  // the exclusive bottom is 13. Covered would also notice a gap at the joint in row 8.
  const TLVertex aStrip[3] = {{4, 2, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                              {4, 8, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                              {4, 12, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0}};
  ASSERT_EQ(mDevice->DrawPrimitiveUP(D3DPT_LINESTRIP, 2, aStrip, sizeof(TLVertex)), D3D_OK);
  EXPECT_EQ(Covered(0xFFFFFFFF), (RECT{4, 2, 5, 13}));
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  const TLVertex aPoint{30, 40, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0};
  ASSERT_EQ(mDevice->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &aPoint, sizeof(TLVertex)), D3D_OK);
  EXPECT_EQ(Covered(0xFFFFFFFF), (RECT{30, 40, 31, 41}));
}

TEST_F(DrawTest, CullingJudgesTheWindingOnScreen) {
  // Clockwise on a screen whose y grows downwards.
  const TLVertex aClockwise[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                                  {20, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                                  {0, 20, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0}};
  // Swapping two corners reverses the winding but leaves the area the same, so one test pixel
  // serves both triangles.
  const TLVertex aCounter[3] = {aClockwise[0], aClockwise[2], aClockwise[1]};
  struct Case {
    DWORD mCull;
    const TLVertex* mTriangle;
    bool mDrawn;
  };
  // The cull mode names the winding that is dropped: D3DCULL_CCW keeps the clockwise triangle. The
  // last row shows that the counter-clockwise one is drawable when nothing is culled.
  const Case kCases[] = {{D3DCULL_CCW, aClockwise, true},
                         {D3DCULL_CCW, aCounter, false},
                         {D3DCULL_CW, aClockwise, false},
                         {D3DCULL_CW, aCounter, true},
                         {D3DCULL_NONE, aCounter, true}};
  for (const Case& c : kCases) {
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(mDevice->SetRenderState(D3DRS_CULLMODE, c.mCull), D3D_OK);
    ASSERT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, c.mTriangle, sizeof(TLVertex)), D3D_OK);
    // Pixel (2,2) lies well inside the triangle with legs of 20, away from edges that the fill
    // rule would decide.
    EXPECT_EQ(PixelAt(2, 2) == 0xFFFFFFFFu, c.mDrawn)
        << "cull " << c.mCull << (c.mTriangle == aClockwise ? " cw" : " ccw");
  }
}

TEST_F(DrawTest, UntransformedVerticesGoThroughWorldViewAndPerspective) {
  // Position without reciprocal w, then the colour. The layout must match the format set below, as
  // its size is also the stride of the draw.
  struct Vertex {
    float x, y, z;
    DWORD diffuse;
  };
  ASSERT_EQ(mDevice->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE), D3D_OK);
  // Lighting is on by default and would light the square by its (absent) normal: the vertex colour here.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
  // Left-handed perspective, 90 degrees high, near 1, far 100.
  const float anAspect = float(kWidth) / kHeight, aFar = 100.0f, aNear = 1.0f;
  D3DMATRIX aProjection{};
  aProjection._11 = 1.0f / anAspect;
  aProjection._22 = 1.0f;
  // With row vectors, _34 copies view z into w, and _33 with _43 maps z = 1 to depth 0 and z = 100
  // to depth 1. At z = 4 the depth is (400 - 100) / 99 / 4, about 0.76, so the square is not
  // clipped.
  aProjection._33 = aFar / (aFar - aNear);
  aProjection._34 = 1.0f;
  aProjection._43 = -aNear * aFar / (aFar - aNear);
  D3DMATRIX aWorld{};
  aWorld._11 = aWorld._22 = aWorld._33 = aWorld._44 = 1.0f;
  // Moved 4 away from the camera (the row vector's translation), and a quarter pixel right and down so that
  // no edge falls on a pixel centre or between two.
  aWorld._41 = 1.0f / 24;
  // Negative because y grows upwards in the view and downwards on screen. The shift is 1/24
  // divided by the distance 4, times 24 pixels for half the height: a quarter pixel. Across, the
  // factor 0.75 times 32 pixels gives the same 24.
  aWorld._42 = -1.0f / 24;
  aWorld._43 = 4.0f;
  D3DMATRIX anIdentity{};
  anIdentity._11 = anIdentity._22 = anIdentity._33 = anIdentity._44 = 1.0f;
  ASSERT_EQ(mDevice->SetTransform(D3DTS_PROJECTION, &aProjection), D3D_OK);
  ASSERT_EQ(mDevice->SetTransform(D3DTS_VIEW, &anIdentity), D3D_OK);
  ASSERT_EQ(mDevice->SetTransform(D3DTS_WORLD, &aWorld), D3D_OK);
  // A square 4 across at distance 4: x in -0.375..0.375 and y in -0.5..0.5 of the view, so screen x from
  // 20.25 to 44.25 and y from 12.25 to 36.25: pixel centres 21 to 44 and 13 to 36.
  const Vertex aSquare[4] = {
      {-2, 2, 0, 0xFF00FF00}, {2, 2, 0, 0xFF00FF00}, {-2, -2, 0, 0xFF00FF00}, {2, -2, 0, 0xFF00FF00}};
  ASSERT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aSquare, sizeof(Vertex)), D3D_OK);
  EXPECT_EQ(Covered(0xFF00FF00), (RECT{21, 13, 45, 37}));
}

TEST_F(DrawTest, ADepthClearIsLeftOutOnlyWhileTheDepthBufferHoldsItsValueEverywhere) {
  // Counts the depth clears actually carried out, so a clear that is left out returns D3D_OK
  // without moving the number.
  const auto DepthClears = [] { return Veltrix::TestHooks::GetCounters().mDepthClears; };
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  // Read only after a first clear, so the buffer is known to hold 1.0 everywhere and the next
  // clear has nothing to do.
  const uint64_t aCleared = DepthClears();
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  EXPECT_EQ(DepthClears(), aCleared) << "the same value again";
  // A draw that tests depth without writing it leaves the buffer as it was.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, TRUE), D3D_OK);
  // The test stays on while writing is off: being drawn with depth must not by itself mark the
  // buffer as changed.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE), D3D_OK);
  ASSERT_EQ(Quad(0, 0, 8, 8, 0xFF00FF00, 0.2f), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  EXPECT_EQ(DepthClears(), aCleared) << "after a draw that wrote no depth";
  // One that writes depth, another value, or a clear of part of the buffer: cleared each time.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZWRITEENABLE, TRUE), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL), D3D_OK);
  ASSERT_EQ(Quad(0, 0, 8, 8, 0xFF00FF00, 0.2f), D3D_OK);
  // Taken after the draw and before the clear, so the difference is the area of that one clear.
  const uint64_t aPixelsBefore = Veltrix::TestHooks::GetCounters().mDepthClearedPixels;
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  EXPECT_EQ(DepthClears(), aCleared + 1) << "after a draw that wrote depth";
  // Only around what the draw reached.
  const uint64_t aPixels = Veltrix::TestHooks::GetCounters().mDepthClearedPixels - aPixelsBefore;
  // The quad covers 8 x 8 = 64 pixels, all of which must be cleared. The upper bound leaves a
  // small margin around them but rules out a clear of the whole buffer.
  EXPECT_GE(aPixels, 64u);
  EXPECT_LE(aPixels, 12u * 12u);
  // Depth 0.6 fails against the earlier 0.2 under LESSEQUAL, so red appears only if the clear
  // really removed it. This quad writes depth in turn.
  ASSERT_EQ(Quad(0, 0, 8, 8, 0xFFFF0000, 0.6f), D3D_OK);
  EXPECT_EQ(PixelAt(4, 4), 0xFFFF0000u) << "drawn behind where the written depth was cleared away";
  // Depth written in two places: the clear reaches both, and what is drawn behind shows everywhere.
  ASSERT_EQ(Quad(2, 2, 6, 6, 0xFF00FF00, 0.2f), D3D_OK);
  // Far from the other quad, so remembering only the latest written area would leave old depth
  // behind in one of the two places.
  ASSERT_EQ(Quad(40, 30, 47, 37, 0xFF00FF00, 0.1f), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  D3DSURFACE_DESC aDesc{};
  ASSERT_EQ(mBackBuffer->GetDesc(&aDesc), D3D_OK);
  // At 0.9 a leftover 0.1, 0.2 or 0.6 anywhere would punch a hole in the grey, and Covered would
  // report it.
  ASSERT_EQ(Quad(0, 0, float(aDesc.Width), float(aDesc.Height), 0xFF808080, 0.9f), D3D_OK);
  EXPECT_EQ(Covered(0xFF808080), (RECT{0, 0, LONG(aDesc.Width), LONG(aDesc.Height)}));
  // The third clear that counts, after those at 1.0. It leaves 0.0 everywhere, which hides
  // anything drawn later at a greater depth.
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.0f, 0), D3D_OK);
  EXPECT_EQ(DepthClears(), aCleared + 3) << "another value";
  // The first clear with this viewport changes only 16 x 16 pixels. The buffer then holds two
  // values, so the whole clear at the same 1.0 must not be left out. Together they raise the count
  // from 3 to 5.
  D3DVIEWPORT9 aPart{0, 0, 16, 16, 0.0f, 1.0f}, aWhole{};
  ASSERT_EQ(mDevice->GetViewport(&aWhole), D3D_OK);
  ASSERT_EQ(mDevice->SetViewport(&aPart), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  ASSERT_EQ(mDevice->SetViewport(&aWhole), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  EXPECT_EQ(DepthClears(), aCleared + 5) << "a part, then the whole";
  // Lies outside the 16 x 16 part, where depth was 0.0 until the whole clear. Had that been
  // skipped, 0.9 would fail and the quad would be missing.
  ASSERT_EQ(Quad(20, 20, 28, 28, 0xFF0000FF, 0.9f), D3D_OK);
  EXPECT_EQ(PixelAt(24, 24), 0xFF0000FFu) << "drawn where only the whole clear reached";
  // Depth testing goes back to off, as the fixture's set-up left it.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
}

TEST_F(DrawTest, DepthMasksATextureTargetSmallerThanTheDepthBuffer) {
  IDirect3DTexture9* aTexture = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                   &aTexture, nullptr),
            D3D_OK);
  IDirect3DSurface9* aLevel = nullptr;
  ASSERT_EQ(aTexture->GetSurfaceLevel(0, &aLevel), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderTarget(0, aLevel), D3D_OK);
  // The depth of 1.0 is what lets the red quad pass later on the half without a mask.
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  // The mask: depth only, near.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, TRUE), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZWRITEENABLE, TRUE), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS), D3D_OK);
  // With colour writing off the white quad leaves no pixels, only depth 0.1 in columns 0 to 15.
  // ALWAYS makes it write whatever was there before.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_COLORWRITEENABLE, 0), D3D_OK);
  ASSERT_EQ(Quad(0, 0, 16, 32, 0xFFFFFFFF, 0.1f), D3D_OK);
  // Then colour behind it, drawn only where the mask is not.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE), D3D_OK);
  // The red quad at 0.5 fails against 0.1 in the left half and passes against 1.0 in the right, so
  // columns 16 to 31 turn red. Depth writing is off, so the mask stays as it is.
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL), D3D_OK);
  ASSERT_EQ(Quad(0, 0, 32, 32, 0xFFFF0000, 0.5f), D3D_OK);
  EXPECT_EQ(Covered(0xFFFF0000, aLevel), (RECT{16, 0, 32, 32}));
  ASSERT_EQ(mDevice->SetRenderTarget(0, mBackBuffer), D3D_OK);

  // A target larger than the depth buffer draws without depth; its clear skips depth.
  IDirect3DSurface9* aLarge = nullptr;
  ASSERT_EQ(
      mDevice->CreateRenderTarget(128, 8, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &aLarge, nullptr),
      D3D_OK);
  ASSERT_EQ(mDevice->SetRenderTarget(0, aLarge), D3D_OK);
  // Asks for depth 0.0 on purpose: if the depth test still applied with this value, the quad at
  // 0.5 would fail LESSEQUAL and nothing blue would appear.
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 0.0f, 0), D3D_OK);
  ASSERT_EQ(Quad(0, 0, 128, 8, 0xFF0000FF, 0.5f), D3D_OK);
  EXPECT_EQ(Covered(0xFF0000FF, aLarge), (RECT{0, 0, 128, 8}));
  ASSERT_EQ(mDevice->SetRenderTarget(0, mBackBuffer), D3D_OK);
  aLarge->Release();
  // The texture's level stopped being the target above, so these are the test's own references,
  // returned one by one.
  aLevel->Release();
  aTexture->Release();
}

TEST_F(DrawTest, BuffersDrawAndOutOfRangeVerticesAndIndicesAreRefused) {
  IDirect3DVertexBuffer9* aVertices = nullptr;
  ASSERT_EQ(mDevice->CreateVertexBuffer(4 * sizeof(TLVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                        kTLFormat, D3DPOOL_DEFAULT, &aVertices, nullptr),
            D3D_OK);
  void* aData = nullptr;
  ASSERT_EQ(aVertices->Lock(0, 0, &aData, D3DLOCK_DISCARD), D3D_OK);
  const TLVertex aQuad[4] = {{4, 4, 0.5f, 1, 0xFFFFFF00, 0, 0, 0},
                             {12, 4, 0.5f, 1, 0xFFFFFF00, 0, 0, 0},
                             {4, 10, 0.5f, 1, 0xFFFFFF00, 0, 0, 0},
                             {12, 10, 0.5f, 1, 0xFFFFFF00, 0, 0, 0}};
  std::memcpy(aData, aQuad, sizeof aQuad);
  ASSERT_EQ(aVertices->Unlock(), D3D_OK);
  ASSERT_EQ(mDevice->SetStreamSource(0, aVertices, 0, sizeof(TLVertex)), D3D_OK);
  // Two strip triangles from vertex 1 need vertices 1 to 4, and the buffer ends with vertex 3.
  EXPECT_EQ(mDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2), D3DERR_INVALIDCALL) << "past the buffer's end";
  EXPECT_EQ(mDevice->DrawPrimitive(D3DPRIMITIVETYPE(7), 0, 1), D3DERR_INVALIDCALL);
  ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  EXPECT_EQ(Covered(0xFFFFFF00), (RECT{4, 4, 12, 10}));

  IDirect3DIndexBuffer9* anIndices = nullptr;
  ASSERT_EQ(mDevice->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &anIndices, nullptr),
            D3D_OK);
  ASSERT_EQ(anIndices->Lock(0, 0, &aData, 0), D3D_OK);
  // The first triangle uses vertices 0, 1 and 2. The second contains index 4, one past the last
  // vertex, so drawing two triangles is refused while drawing one works.
  const uint16_t kBad[6] = {0, 1, 2, 2, 1, 4};
  std::memcpy(aData, kBad, sizeof kBad);
  ASSERT_EQ(anIndices->Unlock(), D3D_OK);
  ASSERT_EQ(mDevice->SetIndices(anIndices), D3D_OK);
  EXPECT_EQ(mDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3DERR_INVALIDCALL)
      << "index 4 of 4";
  // The indices used reach only vertices 1 to 3, which exist. It is the declared range of four
  // vertices that, moved up by the base of 1, ends at vertex 4.
  EXPECT_EQ(mDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 4, 0, 1), D3DERR_INVALIDCALL)
      << "base vertex";
  // Two triangles from index 1 need indices 1 to 6, and the buffer holds 0 to 5.
  EXPECT_EQ(mDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 1, 2), D3DERR_INVALIDCALL)
      << "past the end";
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  // Read after the refused calls, so the increase of one belongs to the valid draw alone.
  const uint64_t aDraws = Veltrix::TestHooks::GetCounters().mDraws;
  ASSERT_EQ(mDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 1), D3D_OK);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, aDraws + 1);
  EXPECT_EQ(PixelAt(5, 5), 0xFFFFFF00u);
  // This pixel belongs to the rectangle's other half, which the single triangle (4,4), (12,4),
  // (4,10) does not reach.
  EXPECT_EQ(PixelAt(11, 9), 0xFF000000u);

  // Rewritten in part without discarding, the dynamic buffer draws what it now holds, plain and indexed.
  ASSERT_EQ(aVertices->Lock(sizeof(TLVertex), sizeof(TLVertex), &aData, D3DLOCK_NOOVERWRITE), D3D_OK);
  // Replaces vertex 1 alone, moving it from (12,4) to (20,4) in another colour. The lock starts
  // one vertex in and spans one vertex, so the other three keep their contents.
  const TLVertex aMoved{20, 4, 0.5f, 1, 0xFFFF00FF, 0, 0, 0};
  std::memcpy(aData, &aMoved, sizeof aMoved);
  ASSERT_EQ(aVertices->Unlock(), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(mDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 1), D3D_OK);
  // Compared only with black, because the colour is now a mix of yellow and magenta. Before the
  // move, the triangle ended at x = 12 and left this pixel out.
  EXPECT_NE(PixelAt(14, 4), 0xFF000000u) << "the moved corner reaches x = 20";
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  // Starts at vertex 1 and takes (20,4), (4,10) and (12,10). In row 8 that spans x from about 9.3
  // to 14.7, so pixel 12 is drawn, while (5,5) lies outside.
  ASSERT_EQ(mDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3D_OK);
  EXPECT_NE(PixelAt(12, 8), 0xFF000000u) << "the triangle from the second vertex on";
  EXPECT_EQ(PixelAt(5, 5), 0xFF000000u);
  // Both buffers are unbound before their release, so the device is not left drawing from buffers
  // the test has given up.
  ASSERT_EQ(mDevice->SetIndices(nullptr), D3D_OK);
  ASSERT_EQ(mDevice->SetStreamSource(0, nullptr, 0, 0), D3D_OK);
  anIndices->Release();
  aVertices->Release();
}

}  // namespace
