// Presenting through the capture, resetting, and copies between targets.
#include "Support/HeadlessDevice.h"
#include "Veltrix/Capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Support::ChannelsNear;
using Support::HeadlessDeviceTest;

// Exercises the ways a finished image leaves or changes the back buffer: Present read back through
// the capture, Reset, and StretchRect between surfaces. The presenting tests paint the back buffer
// in two colours with viewport-limited clears, present it and check single pixels at the edges
// where a shift or a flip would show. The copy tests build a source with known texels, copy it
// into the back buffer and compare both the copied area and the pixels next to it. Refused calls
// are checked beside the accepted ones.
constexpr uint32_t kTop = 0xFF20C040, kRest = 0xFFC02040;

class PresentTest : public HeadlessDeviceTest {
 protected:
  // The back buffer in kRest with its top four rows in kTop.
  void FillBackBuffer() {
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, kRest, 1.0f, 0), D3D_OK);
    // Clear is limited to the viewport, so the second clear touches only rows 0 to 3. The full
    // clear has to come first, while the viewport still spans the buffer. The narrow viewport
    // stays set afterwards.
    const D3DVIEWPORT9 aTopRows{0, 0, kWidth, 4, 0.0f, 1.0f};
    ASSERT_EQ(mDevice->SetViewport(&aTopRows), D3D_OK);
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, kTop, 1.0f, 0), D3D_OK);
  }
  // Returns theWidth * theHeight pixels, row by row from the top, and leaves the success flag in
  // mCaptured. The filler 0xDEADBEEF lets a test tell pixels that the capture zeroed from pixels
  // it never wrote.
  std::vector<uint32_t> Capture(UINT theWidth = kWidth, UINT theHeight = kHeight) {
    std::vector<uint32_t> aPixels(size_t(theWidth) * theHeight, 0xDEADBEEF);
    mCaptured = Veltrix::CaptureLastPresent(theWidth, theHeight, aPixels.data());
    return aPixels;
  }
  // Result of the latest Capture call; each call overwrites it, so check it before capturing
  // again.
  bool mCaptured = false;
};

TEST_F(PresentTest, AOneToOneFrameKeepsItsTopRowOnTop) {
  FillBackBuffer();
  std::vector<uint32_t> aPixels = Capture();
  EXPECT_FALSE(mCaptured) << "nothing presented yet";
  // A failed capture still zeroes the buffer: the filler must be gone from the first pixel.
  EXPECT_EQ(aPixels[0], 0u);

  // Present is refused between BeginScene and EndScene, and succeeds with the same arguments once
  // the scene is closed.
  ASSERT_EQ(mDevice->BeginScene(), D3D_OK);
  EXPECT_EQ(mDevice->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
  ASSERT_EQ(mDevice->EndScene(), D3D_OK);
  ASSERT_EQ(mDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  aPixels = Capture();
  ASSERT_TRUE(mCaptured);
  EXPECT_EQ(aPixels[0], kTop);
  // The last pixel of row 3 and the first of row 4 lie on either side of the colour change, so an
  // image that is off by one row or upside down fails here.
  EXPECT_EQ(aPixels[3 * kWidth + kWidth - 1], kTop);
  EXPECT_EQ(aPixels[4 * kWidth], kRest);
  EXPECT_EQ(aPixels[(kHeight - 1) * kWidth + 5], kRest);

  // A larger request reads the overlap and zeroes the rest.
  aPixels = Capture(kWidth + 6, kHeight + 2);
  ASSERT_TRUE(mCaptured);
  EXPECT_EQ(aPixels[0], kTop);
  EXPECT_EQ(aPixels[kWidth - 1], kTop);
  // Rows of this capture are kWidth + 6 long. Index kWidth is the first column past the frame in
  // row 0, and kHeight * (kWidth + 6) starts the first row below it; the last check reads the
  // frame's own bottom right pixel.
  EXPECT_EQ(aPixels[kWidth], 0u);
  EXPECT_EQ(aPixels[size_t(kHeight) * (kWidth + 6)], 0u);
  EXPECT_EQ(aPixels[size_t(kHeight - 1) * (kWidth + 6) + kWidth - 1], kRest);
}

TEST_F(PresentTest, APillarBoxedFrameHasBlackBars) {
  FillBackBuffer();
  // The buffer squeezed into the middle 48 columns: bars of 8 on each side.
  const RECT aSource{0, 0, LONG(kWidth), LONG(kHeight)};
  // The right edge is exclusive: columns 8 to 55 show the image, and 56 is the first column of the
  // right bar.
  const RECT aDest{8, 0, 56, LONG(kHeight)};
  ASSERT_EQ(mDevice->Present(&aSource, &aDest, nullptr, nullptr), D3D_OK);
  const std::vector<uint32_t> aPixels = Capture();
  ASSERT_TRUE(mCaptured);
  // Columns 0, 7, 56 and the last are the outer and inner edges of both bars, read at the top, in
  // the middle and at the bottom. The bars must be opaque black, not merely zero.
  for (UINT y : {0u, 20u, kHeight - 1})
    for (UINT x : {0u, 7u, 56u, kWidth - 1}) EXPECT_EQ(aPixels[y * kWidth + x], 0xFF000000u) << x << "," << y;
  // The image is scaled across, so its edge columns 8 and 55 are compared with a tolerance, while
  // the bars above must match exactly.
  EXPECT_TRUE(ChannelsNear(aPixels[8], kTop));
  EXPECT_TRUE(ChannelsNear(aPixels[kWidth + 55], kTop));
  EXPECT_TRUE(ChannelsNear(aPixels[20 * kWidth + 30], kRest));

  // After a frame that filled the window, a squeezed one still has black bars, not the last frame.
  ASSERT_EQ(mDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  // Confirms that the full frame put kTop in the last column, outside aDest. Without this the
  // black found there below would prove nothing.
  EXPECT_EQ(Capture()[kWidth - 1], kTop);
  ASSERT_EQ(mDevice->Present(&aSource, &aDest, nullptr, nullptr), D3D_OK);
  const std::vector<uint32_t> aSqueezed = Capture();
  for (UINT x : {0u, 7u, 56u, kWidth - 1}) EXPECT_EQ(aSqueezed[x], 0xFF000000u) << x;
  EXPECT_TRUE(ChannelsNear(aSqueezed[8], kTop));

  // Rectangles outside the buffer are refused.
  const RECT aTooWide{0, 0, LONG(kWidth) + 1, 10};
  EXPECT_EQ(mDevice->Present(&aTooWide, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
  // Left equals right, so the rectangle has no width although it lies inside the buffer.
  const RECT anEmpty{5, 5, 5, 10};
  EXPECT_EQ(mDevice->Present(nullptr, &anEmpty, nullptr, nullptr), D3DERR_INVALIDCALL);
}

TEST_F(PresentTest, ResetResizesTheBackBufferAndKeepsTextures) {
  IDirect3DTexture9* aTexture = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture, nullptr), D3D_OK);
  D3DLOCKED_RECT aLocked{};
  ASSERT_EQ(aTexture->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
  // Only texel 0 is written; the drawing at the end of the test samples nothing else.
  static_cast<uint32_t*>(aLocked.pBits)[0] = 0x12345678;
  ASSERT_EQ(aTexture->UnlockRect(0), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);

  D3DPRESENT_PARAMETERS aParameters = Support::HeadlessParameters(32, 20);
  // The fixture holds the back buffer: as on Direct3D 9, no reset while it is held.
  EXPECT_EQ(mDevice->Reset(&aParameters), D3DERR_INVALIDCALL);
  // The fixture's reference is given up and the pointer cleared before Reset, so no stale pointer
  // remains if the assertion after it fails. GetBackBuffer then hands the fixture a reference to
  // the new buffer.
  mBackBuffer->Release();
  mBackBuffer = nullptr;
  ASSERT_EQ(mDevice->Reset(&aParameters), D3D_OK);
  ASSERT_EQ(mDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &mBackBuffer), D3D_OK);
  D3DSURFACE_DESC aDesc{};
  ASSERT_EQ(mBackBuffer->GetDesc(&aDesc), D3D_OK);
  EXPECT_EQ(aDesc.Width, 32u);
  EXPECT_EQ(aDesc.Height, 20u);
  // The viewport must follow the new size without a call to SetViewport, and so must the depth
  // buffer, which is queried next.
  D3DVIEWPORT9 aViewport{};
  ASSERT_EQ(mDevice->GetViewport(&aViewport), D3D_OK);
  EXPECT_EQ(aViewport.Width, 32u);
  EXPECT_EQ(aViewport.Height, 20u);
  IDirect3DSurface9* aDepth = nullptr;
  ASSERT_EQ(mDevice->GetDepthStencilSurface(&aDepth), D3D_OK);
  ASSERT_EQ(aDepth->GetDesc(&aDesc), D3D_OK);
  EXPECT_EQ(aDesc.Width, 32u);
  aDepth->Release();
  // Blending was switched on before the reset and must still be on after it.
  DWORD aBlend = 0;
  ASSERT_EQ(mDevice->GetRenderState(D3DRS_ALPHABLENDENABLE, &aBlend), D3D_OK);
  EXPECT_EQ(aBlend, DWORD(TRUE));
  // The managed texture was neither released nor refilled, so its first texel must read back
  // unchanged.
  ASSERT_EQ(aTexture->LockRect(0, &aLocked, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<uint32_t*>(aLocked.pBits)[0], 0x12345678u);
  ASSERT_EQ(aTexture->UnlockRect(0), D3D_OK);
  // The texture still draws: the new back buffer takes it (its new depth buffer holds nothing yet).
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE), D3D_OK);
  ASSERT_EQ(mDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
  ASSERT_EQ(mDevice->SetTexture(0, aTexture), D3D_OK);
  ASSERT_EQ(mDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1), D3D_OK);
  // All four corners use coordinate (0, 0), so every pixel takes texel 0. The corners from -0.5 to
  // 31.5 and 19.5 cover exactly 32 by 20 pixels.
  const float aQuad[4][6] = {{-0.5f, -0.5f, 0.5f, 1, 0, 0},
                             {31.5f, -0.5f, 0.5f, 1, 0, 0},
                             {-0.5f, 19.5f, 0.5f, 1, 0, 0},
                             {31.5f, 19.5f, 0.5f, 1, 0, 0}};
  ASSERT_EQ(mDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof aQuad[0]), D3D_OK);
  // The far corner exists only if the drawing spans the new size. The colour is that of texel 0,
  // but alpha reads as 0xFF, not 0x12.
  EXPECT_EQ(PixelAt(31, 19), 0xFF345678u);
  ASSERT_EQ(mDevice->SetTexture(0, nullptr), D3D_OK);
  aTexture->Release();
}

TEST_F(HeadlessDeviceTest, StretchRectCopiesBetweenTargets) {
  IDirect3DTexture9* aSource = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &aSource,
                                   nullptr),
            D3D_OK);
  IDirect3DSurface9* aLevel = nullptr;
  ASSERT_EQ(aSource->GetSurfaceLevel(0, &aLevel), D3D_OK);
  // Columns alternating black and white, the top-left pixel marked.
  ASSERT_EQ(mDevice->SetRenderTarget(0, aLevel), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  // Viewports one pixel wide turn Clear into a way to paint single columns: 1, 3, 5 and 7 become
  // white, the even ones stay black.
  for (DWORD x = 1; x < 8; x += 2) {
    const D3DVIEWPORT9 aColumn{x, 0, 1, 8, 0.0f, 1.0f};
    ASSERT_EQ(mDevice->SetViewport(&aColumn), D3D_OK);
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
  }
  const D3DVIEWPORT9 aCorner{0, 0, 1, 1, 0.0f, 1.0f};
  ASSERT_EQ(mDevice->SetViewport(&aCorner), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
  // Selecting the back buffer also replaces the one-pixel viewport, so the blue clear covers it
  // whole. Blue occurs nowhere in the source and marks untouched pixels.
  ASSERT_EQ(mDevice->SetRenderTarget(0, mBackBuffer), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0), D3D_OK);

  // 1:1 is exact and lands where asked.
  const RECT aWhole{0, 0, 8, 8}, anAt{10, 5, 18, 13};
  ASSERT_EQ(mDevice->StretchRect(aLevel, &aWhole, mBackBuffer, &anAt, D3DTEXF_NONE), D3D_OK);
  // Source (0, 0) lands at (10, 5), so column 11 is white and (12, 12) is source (2, 7), black.
  // Columns 9 and 18 lie just outside the rectangle and must stay blue.
  EXPECT_EQ(PixelAt(10, 5), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(11, 5), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(12, 12), 0xFF000000u);
  EXPECT_EQ(PixelAt(9, 5), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(18, 12), 0xFF0000FFu);
  // 2:1 with the linear filter averages each pair of columns.
  const RECT aHalf{30, 0, 34, 4};
  // Rows 4 to 7 avoid the red corner. Eight columns shrink to four while four rows stay four, so
  // each target pixel falls midway between a black and a white texel: 255 / 2 = 127.5, about 0x80.
  const RECT aLowerRows{0, 4, 8, 8};
  ASSERT_EQ(mDevice->StretchRect(aLevel, &aLowerRows, mBackBuffer, &aHalf, D3DTEXF_LINEAR), D3D_OK);
  for (int x = 30; x < 34; ++x) EXPECT_TRUE(ChannelsNear(PixelAt(x, 2), 0xFF808080)) << x;

  struct Refusal {
    const char* mName;
    IDirect3DSurface9* mFrom;
    RECT mFromRect, mToRect;
    D3DTEXTUREFILTERTYPE mFilter;
  };
  IDirect3DSurface9* aMemory = nullptr;
  ASSERT_EQ(mDevice->CreateOffscreenPlainSurface(8, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &aMemory, nullptr),
            D3D_OK);
  // Each entry spoils one argument of the exact copy that succeeded above. The source ends at
  // column 8, so a right edge of 9 is one too far.
  const Refusal kRefusals[] = {
      {"system-memory source", aMemory, aWhole, anAt, D3DTEXF_NONE},
      {"source rectangle outside", aLevel, {0, 0, 9, 8}, anAt, D3DTEXF_NONE},
      {"destination rectangle outside", aLevel, aWhole, {60, 0, 68, 8}, D3DTEXF_NONE},
      {"empty rectangle", aLevel, {2, 2, 2, 4}, anAt, D3DTEXF_NONE},
      {"anisotropic filter", aLevel, aWhole, anAt, D3DTEXF_ANISOTROPIC},
  };
  for (const Refusal& r : kRefusals)
    EXPECT_EQ(mDevice->StretchRect(r.mFrom, &r.mFromRect, mBackBuffer, &r.mToRect, r.mFilter),
              D3DERR_INVALIDCALL)
        << r.mName;
  // Into a plain memory surface: not a target.
  EXPECT_EQ(mDevice->StretchRect(aLevel, nullptr, aMemory, nullptr, D3DTEXF_NONE), D3DERR_INVALIDCALL);
  aMemory->Release();

  // From a level of a plain video-memory texture (filled from memory by UpdateTexture).
  IDirect3DTexture9* aStaging = nullptr;
  IDirect3DTexture9* aPlain = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &aStaging, nullptr),
            D3D_OK);
  ASSERT_EQ(mDevice->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &aPlain, nullptr), D3D_OK);
  D3DLOCKED_RECT aLocked{};
  ASSERT_EQ(aStaging->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
  // Pitch counts bytes, so it is divided by 4 to step in pixels. Going through the pitch keeps the
  // second row right even if rows are padded: i = 3 gives 1 + Pitch / 4.
  for (int i = 0; i < 4; ++i)
    static_cast<uint32_t*>(aLocked.pBits)[i % 2 + i / 2 * aLocked.Pitch / 4] = 0xFF00FF00;
  ASSERT_EQ(aStaging->UnlockRect(0), D3D_OK);
  ASSERT_EQ(mDevice->UpdateTexture(aStaging, aPlain), D3D_OK);
  IDirect3DSurface9* aPlainLevel = nullptr;
  ASSERT_EQ(aPlain->GetSurfaceLevel(0, &aPlainLevel), D3D_OK);
  const RECT aSmall{40, 40, 42, 42};
  // A null source rectangle means the whole 2x2 level, which matches aSmall and makes this a copy
  // without scaling.
  ASSERT_EQ(mDevice->StretchRect(aPlainLevel, nullptr, mBackBuffer, &aSmall, D3DTEXF_NONE), D3D_OK);
  EXPECT_EQ(PixelAt(40, 40), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(41, 41), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(42, 42), 0xFF0000FFu);
  aPlainLevel->Release();
  aPlain->Release();
  aStaging->Release();
  aLevel->Release();
  aSource->Release();
}

// A copy that scales takes each pixel from where its centre falls in the source, filtered or not, and
// leaves the target alone outside its rectangle.
TEST_F(HeadlessDeviceTest, AScaledStretchRectSamplesWhereEachPixelFalls) {
  constexpr int kSourceWidth = 8, kSourceHeight = 6;
  // Each texel its own colour: red along the columns, green down the rows.
  auto Texel = [](int x, int y) {
    // Red runs from 8 to 232 and green from 8 to 208, so neither spills into another channel.
    // Texel (2, 1) has red 72 and green 48, which gives 0xFF483080. The fixed blue of 0x80 also
    // sets every texel apart from the blue target.
    return 0xFF000080u | uint32_t(x * 32 + 8) << 16 | uint32_t(y * 40 + 8) << 8;
  };
  IDirect3DTexture9* aStaging = nullptr;
  IDirect3DTexture9* aSource = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(kSourceWidth, kSourceHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                   &aStaging, nullptr),
            D3D_OK);
  ASSERT_EQ(mDevice->CreateTexture(kSourceWidth, kSourceHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                   &aSource, nullptr),
            D3D_OK);
  D3DLOCKED_RECT aLocked{};
  ASSERT_EQ(aStaging->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
  for (int y = 0; y < kSourceHeight; ++y)
    for (int x = 0; x < kSourceWidth; ++x)
      static_cast<uint32_t*>(aLocked.pBits)[y * aLocked.Pitch / 4 + x] = Texel(x, y);
  ASSERT_EQ(aStaging->UnlockRect(0), D3D_OK);
  ASSERT_EQ(mDevice->UpdateTexture(aStaging, aSource), D3D_OK);
  IDirect3DSurface9* aLevel = nullptr;
  ASSERT_EQ(aSource->GetSurfaceLevel(0, &aLevel), D3D_OK);

  // The expected colour at a target pixel: the source point under its centre, the nearest texel or the
  // four around it weighed (clamped at the texture's edges, as a copy samples).
  auto Expected = [&](const RECT& theFrom, const RECT& theTo, int x, int y, bool isLinear) {
    // Doubling 8 columns to 16 from column 4, pixel 5 gives u = 1.5 * 8 / 16 = 0.75, texel 0, and
    // pixel 6 gives 1.25, texel 1.
    const float u = float(theFrom.left) + (float(x - theTo.left) + 0.5f) *
                                              float(theFrom.right - theFrom.left) /
                                              float(theTo.right - theTo.left);
    const float v = float(theFrom.top) + (float(y - theTo.top) + 0.5f) * float(theFrom.bottom - theFrom.top) /
                                             float(theTo.bottom - theTo.top);
    if (!isLinear) return Texel(int(u), int(v));
    // Texel centres lie at halves, so subtracting 0.5 makes the whole part name the left or upper
    // neighbour and the fraction its partner's weight. At the first pixel of 8 columns stretched
    // to 12, u is 0.33 and s is -0.17: floor gives -1 where a plain cast would give 0.
    const float s = u - 0.5f, t = v - 0.5f;
    const int x0 = int(std::floor(s)), y0 = int(std::floor(t));
    const float fx = s - float(x0), fy = t - float(y0);
    auto At = [&](int theX, int theY) {
      return Texel(std::clamp(theX, 0, kSourceWidth - 1), std::clamp(theY, 0, kSourceHeight - 1));
    };
    uint32_t aColor = 0;
    // Each 8-bit channel is weighed on its own, across first and then down. A weighted mean of
    // bytes rounds to at most 255, so it cannot carry into the next channel.
    for (int aShift = 0; aShift < 32; aShift += 8) {
      auto C = [aShift](uint32_t theTexel) { return float((theTexel >> aShift) & 0xFF); };
      const float aTop = C(At(x0, y0)) * (1 - fx) + C(At(x0 + 1, y0)) * fx;
      const float aBottom = C(At(x0, y0 + 1)) * (1 - fx) + C(At(x0 + 1, y0 + 1)) * fx;
      aColor |= uint32_t(std::lround(aTop * (1 - fy) + aBottom * fy)) << aShift;
    }
    return aColor;
  };

  struct Case {
    const char* mName;
    RECT mFrom, mTo;
    D3DTEXTUREFILTERTYPE mFilter;
  };
  const Case kCases[] = {
      {"twice as large, unfiltered", {0, 0, 8, 6}, {4, 2, 20, 14}, D3DTEXF_POINT},
      {"part of the source, twice as large", {2, 1, 6, 5}, {30, 10, 38, 18}, D3DTEXF_NONE},
      {"half the size, filtered", {0, 0, 8, 6}, {40, 30, 44, 33}, D3DTEXF_LINEAR},
      {"one and a half times, filtered", {0, 0, 8, 6}, {2, 20, 14, 29}, D3DTEXF_LINEAR},
      {"squeezed across, stretched down", {0, 0, 8, 6}, {50, 2, 56, 20}, D3DTEXF_LINEAR},
  };
  constexpr uint32_t kBlue = 0xFF0000FF;
  for (const Case& c : kCases) {
    // Clearing again for each case removes the previous copy, so all pixels outside the rectangle
    // have one known colour.
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, kBlue, 1.0f, 0), D3D_OK);
    ASSERT_EQ(mDevice->StretchRect(aLevel, &c.mFrom, mBackBuffer, &c.mTo, c.mFilter), D3D_OK) << c.mName;
    const std::vector<uint32_t> aPixels = Pixels();
    const bool isLinear = c.mFilter == D3DTEXF_LINEAR;
    // The loops go one pixel beyond the rectangle on every side. Each target rectangle starts at 2
    // or more in both directions, so the indices never become negative.
    for (int y = int(c.mTo.top) - 1; y <= int(c.mTo.bottom); ++y) {
      for (int x = int(c.mTo.left) - 1; x <= int(c.mTo.right); ++x) {
        const uint32_t anActual = aPixels[size_t(y) * kWidth + size_t(x)];
        // Right and bottom are exclusive, as in the copy itself. Unfiltered pixels must match
        // exactly; filtered ones may differ by 2 per channel, which leaves room for the rounding
        // of the weights.
        const bool isInside = x >= c.mTo.left && x < c.mTo.right && y >= c.mTo.top && y < c.mTo.bottom;
        if (!isInside)
          EXPECT_EQ(anActual, kBlue) << c.mName << " outside at " << x << "," << y;
        else
          EXPECT_TRUE(ChannelsNear(anActual, Expected(c.mFrom, c.mTo, x, y, isLinear), isLinear ? 2 : 0))
              << c.mName << " at " << x << "," << y;
      }
    }
  }
  aLevel->Release();
  aSource->Release();
  aStaging->Release();
}

}  // namespace
