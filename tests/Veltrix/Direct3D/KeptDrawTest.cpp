// Kept draws: a frame redrawn only where it changed gives the picture a whole redraw gives, and a frame
// that did not change draws and presents nothing.
#include "Support/HeadlessDevice.h"
#include "Veltrix/Capture.h"
#include "Veltrix/FrameRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Support::TLVertex;
using Veltrix::PixelRect;

constexpr DWORD kKeptFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

// Two devices side by side, one drawing every frame whole: each frame is drawn on both and their pictures
// compared.
class KeptDrawTest : public ::testing::Test {
 protected:
  static constexpr UINT kWidth = 256, kHeight = 192;

  void SetUp() override {
    ASSERT_NE(Support::HeadlessDeviceEnvironment::Direct3D(), nullptr);
    for (bool isWhole : {false, true}) {
      if (isWhole) setenv("VELTRIX_FULL_REDRAW", "1", 1);
      D3DPRESENT_PARAMETERS aParameters = Support::HeadlessParameters(kWidth, kHeight);
      IDirect3DDevice9*& aDevice = isWhole ? mWhole : mDevice;
      const HRESULT aResult = Support::HeadlessDeviceEnvironment::Direct3D()->CreateDevice(
          D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0x140, &aParameters, &aDevice);
      unsetenv("VELTRIX_FULL_REDRAW");
      ASSERT_EQ(aResult, D3D_OK);
      ASSERT_EQ(
          aDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, isWhole ? &mWholeBackBuffer : &mBackBuffer),
          D3D_OK);
      ASSERT_EQ(aDevice->SetFVF(kKeptFormat), D3D_OK);
      ASSERT_EQ(aDevice->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
      ASSERT_EQ(aDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    }
    Veltrix::TestHooks::ResetCounters();
  }
  void TearDown() override {
    for (IDirect3DTexture9* aTexture : mTextures) aTexture->Release();
    for (IDirect3DSurface9* aSurface : {mBackBuffer, mWholeBackBuffer})
      if (aSurface) aSurface->Release();
    for (IDirect3DDevice9* aDevice : {mDevice, mWhole})
      if (aDevice) {
        EXPECT_EQ(aDevice->Release(), 0u);
      }
  }

  static std::vector<uint32_t> Pixels(IDirect3DSurface9* theSurface) {
    return Veltrix::TestHooks::ReadSurface(theSurface);
  }
  uint32_t PixelAt(int theX, int theY) {
    return Pixels(mBackBuffer).at(size_t(theY) * kWidth + size_t(theX));
  }

  static HRESULT Quad(IDirect3DDevice9* theDevice, float theLeft, float theTop, float theRight,
                      float theBottom, DWORD theColor) {
    const TLVertex aQuad[4] = {{theLeft - 0.5f, theTop - 0.5f, 0.5f, 1, theColor, 0, 0, 0},
                               {theRight - 0.5f, theTop - 0.5f, 0.5f, 1, theColor, 0, 1, 0},
                               {theLeft - 0.5f, theBottom - 0.5f, 0.5f, 1, theColor, 0, 0, 1},
                               {theRight - 0.5f, theBottom - 0.5f, 0.5f, 1, theColor, 0, 1, 1}};
    return theDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, aQuad, sizeof(TLVertex));
  }
  static void Blend(IDirect3DDevice9* theDevice, DWORD theSource, DWORD theDest) {
    theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    theDevice->SetRenderState(D3DRS_SRCBLEND, theSource);
    theDevice->SetRenderState(D3DRS_DESTBLEND, theDest);
    // The diffuse colour alone, alpha included.
    theDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    theDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    theDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    theDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  }
  static void Opaque(IDirect3DDevice9* theDevice) {
    theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    theDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    theDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    theDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    theDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  }

  // On each device a render target of the back buffer's size, released with the fixture.
  void MakeTargets(IDirect3DTexture9* (&theTargets)[2]) {
    for (int i = 0; i < 2; ++i) {
      IDirect3DDevice9* d = i == 0 ? mDevice : mWhole;
      ASSERT_EQ(d->CreateTexture(kWidth, kHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                 &theTargets[i], nullptr),
                D3D_OK);
      mTextures.push_back(theTargets[i]);
    }
  }
  // On each device a managed texture of the back buffer's size whose texel (x, y) is theTexel(x, y),
  // released with the fixture.
  void MakeTextures(IDirect3DTexture9* (&theTextures)[2],
                    const std::function<uint32_t(UINT, UINT)>& theTexel) {
    for (int i = 0; i < 2; ++i) {
      IDirect3DDevice9* d = i == 0 ? mDevice : mWhole;
      ASSERT_EQ(
          d->CreateTexture(kWidth, kHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &theTextures[i], nullptr),
          D3D_OK);
      mTextures.push_back(theTextures[i]);
      D3DLOCKED_RECT aLocked{};
      ASSERT_EQ(theTextures[i]->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
      for (UINT y = 0; y < kHeight; ++y)
        for (UINT x = 0; x < kWidth; ++x)
          static_cast<uint32_t*>(aLocked.pBits)[y * UINT(aLocked.Pitch) / 4 + x] = theTexel(x, y);
      ASSERT_EQ(theTextures[i]->UnlockRect(0), D3D_OK);
    }
  }

  // theTexture over the whole target, then a yellow quad 11 pixels further right each frame.
  static void TextureAndMovingQuad(IDirect3DDevice9* d, IDirect3DTexture9* theTexture, int theFrame) {
    d->SetTexture(0, theTexture);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    Quad(d, 0, 0, float(kWidth), float(kHeight), 0xFFFFFFFF);
    d->SetTexture(0, nullptr);
    Opaque(d);
    Quad(d, float(40 + 11 * theFrame), 50, float(52 + 11 * theFrame), 62, 0xFFFFFF00);
  }
  // Runs theFrame(device, frame number) on both devices, presents both, and compares every pixel.
  void Frames(int theCount, const std::function<void(IDirect3DDevice9*, int)>& theFrame) {
    for (int f = 0; f < theCount; ++f) {
      for (IDirect3DDevice9* aDevice : {mDevice, mWhole}) {
        theFrame(aDevice, f);
        ASSERT_EQ(aDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
      }
      const std::vector<uint32_t> aKept = Pixels(mBackBuffer), aWhole = Pixels(mWholeBackBuffer);
      ASSERT_EQ(aKept.size(), aWhole.size());
      size_t aDifferent = 0, aFirst = 0;
      for (size_t i = 0; i < aKept.size(); ++i)
        if (aKept[i] != aWhole[i] && aDifferent++ == 0) aFirst = i;
      ASSERT_EQ(aDifferent, 0u) << "frame " << f << ": first at " << aFirst % kWidth << "," << aFirst / kWidth
                                << ": 0x" << std::hex << aKept[aFirst] << " kept, 0x" << aWhole[aFirst]
                                << " whole";
    }
  }

  // Runs theCount frames as Frames does and returns the draws the kept device sent to GL over them.
  uint64_t KeptDrawn(int theCount, const std::function<void(IDirect3DDevice9*, int)>& theFrame) {
    uint64_t aDrawn = 0;
    Frames(theCount, [&](IDirect3DDevice9* d, int f) {
      if (d == mDevice) Veltrix::TestHooks::ResetCounters();
      if (d == mWhole) aDrawn += Veltrix::TestHooks::GetCounters().mDrawn;
      theFrame(d, f);
    });
    return aDrawn;
  }
  // Draws theFrame on the kept device alone, theCount times over, and returns the draws sent to GL.
  uint64_t DrawnWhenRepeated(int theCount, const std::function<void(IDirect3DDevice9*)>& theFrame) {
    Veltrix::TestHooks::ResetCounters();
    Frames(theCount, [&](IDirect3DDevice9* d, int) {
      if (d == mDevice) theFrame(d);
    });
    return Veltrix::TestHooks::GetCounters().mDrawn;
  }

  IDirect3DDevice9* mDevice = nullptr;
  IDirect3DDevice9* mWhole = nullptr;
  IDirect3DSurface9* mBackBuffer = nullptr;
  IDirect3DSurface9* mWholeBackBuffer = nullptr;
  std::vector<IDirect3DTexture9*> mTextures;
};

TEST_F(KeptDrawTest, AnUnchangedFrameDrawsNothingAndAMovedQuadRedrawsItsPlaces) {
  const auto aFrame = [](IDirect3DDevice9* d, int theX) {
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
    Opaque(d);
    Quad(d, 2, 2, 20, 20, 0xFFFF0000);
    Quad(d, float(theX), 130, float(theX) + 6, 136, 0xFF00FF00);
    Quad(d, 200, 2, 250, 60, 0xFF0000FF);
  };
  Frames(1, [&](IDirect3DDevice9* d, int) { aFrame(d, 10); });
  EXPECT_EQ(DrawnWhenRepeated(3, [&](IDirect3DDevice9* d) { aFrame(d, 10); }), 0u)
      << "the same frame again draws nothing";
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDraws, 9u) << "each draw is still taken";

  // Moved: the green quad is drawn again where it was and where it is, over the clear; the far corners'
  // quads are not drawn again.
  Veltrix::TestHooks::ResetCounters();
  Frames(1, [&](IDirect3DDevice9* d, int) {
    if (d == mWhole) Veltrix::TestHooks::ResetCounters();
    aFrame(d, 70);
  });
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mDrawn, 3u) << "the whole redraw draws every quad";
  EXPECT_EQ(KeptDrawn(1, [&](IDirect3DDevice9* d, int) { aFrame(d, 110); }), 1u) << "only the moved quad";
  EXPECT_EQ(PixelAt(112, 132), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(72, 132), 0xFF102030u);
}

TEST_F(KeptDrawTest, BlendsOverWhatNoOpaqueDrawPaintedAreRedrawnEveryFrame) {
  // The opaque quad paints the left half only: additive quads on the right add up from frame to frame,
  // exactly as drawing every frame whole does.
  Frames(6, [](IDirect3DDevice9* d, int f) {
    Opaque(d);
    Quad(d, 0, 0, 128, 192, 0xFF202020);
    Blend(d, D3DBLEND_ONE, D3DBLEND_ONE);
    Quad(d, 160, 10, 170, 20, 0xFF101010);
    Blend(d, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    Quad(d, float(4 + 9 * f), 24, float(14 + 9 * f), 34, 0x80FF8000);
  });
  EXPECT_EQ(PixelAt(165, 15) & 0xFFFFFF, 0x606060u);
}

TEST_F(KeptDrawTest, WhatAnOpaqueQuadCoversLaterIsNeitherRedrawnNorDrawnBeneathIt) {
  // A blend over what the target held, then an opaque quad over the whole picture: the blend cannot show,
  // so an unchanged frame draws nothing, and a changed one does not draw what lies beneath the cover.
  const auto aFrame = [](IDirect3DDevice9* d, int theX) {
    Blend(d, D3DBLEND_ONE, D3DBLEND_ONE);
    Quad(d, 0, 0, float(kWidth), float(kHeight), 0xFF101010);
    Opaque(d);
    Quad(d, 0, 0, float(kWidth), float(kHeight), 0xFF203040);
    Quad(d, float(theX), 50, float(theX) + 8, 58, 0xFFFF0000);
  };
  Frames(2, [&](IDirect3DDevice9* d, int) { aFrame(d, 10); });
  EXPECT_EQ(DrawnWhenRepeated(2, [&](IDirect3DDevice9* d) { aFrame(d, 10); }), 0u)
      << "the same frame again draws nothing";
  // Two places redrawn apart: the cover in each and the quad where it is now; not the blend beneath.
  EXPECT_EQ(KeptDrawn(1, [&](IDirect3DDevice9* d, int) { aFrame(d, 90); }), 3u);
  EXPECT_EQ(PixelAt(92, 52), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(12, 52), 0xFF203040u);
}

TEST_F(KeptDrawTest, ATargetRedrawnInPartReachesTheScreenThroughACopyAndAQuad) {
  // A texture target (the game's screen picture) with a moving quad, copied to the back buffer and drawn
  // from as a texture into part of it; a cursor on top.
  IDirect3DTexture9* aTargets[2] = {};
  ASSERT_NO_FATAL_FAILURE(MakeTargets(aTargets));
  Frames(5, [&](IDirect3DDevice9* d, int f) {
    IDirect3DTexture9* aTexture = aTargets[d == mDevice ? 0 : 1];
    IDirect3DSurface9* aScreen = nullptr;
    IDirect3DSurface9* aBack = nullptr;
    aTexture->GetSurfaceLevel(0, &aScreen);
    d->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &aBack);
    d->SetRenderTarget(0, aScreen);
    Opaque(d);
    Quad(d, 0, 0, float(kWidth), float(kHeight), 0xFF304050);
    Quad(d, float(2 + 9 * f), 6, float(10 + 9 * f), 14, 0xFFFFFF00);
    d->SetRenderTarget(0, aBack);
    const RECT aWhole{0, 0, LONG(kWidth), LONG(kHeight)};
    d->StretchRect(aScreen, &aWhole, aBack, &aWhole, D3DTEXF_NONE);
    // The picture again, halved, into the bottom right quarter.
    d->SetTexture(0, aTexture);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    Quad(d, kWidth / 2.0f, kHeight / 2.0f, float(kWidth), float(kHeight), 0xFFFFFFFF);
    d->SetTexture(0, nullptr);
    Opaque(d);
    Quad(d, float(100 - 7 * f), 30, float(103 - 7 * f), 33, 0xFFFFFFFF);
    aScreen->Release();
    aBack->Release();
  });
}

TEST_F(KeptDrawTest, ATextureTakingColourAndAlphaFromDifferentArgumentsKeepsItsColoursWhenRedrawnInPart) {
  // Colour from the texture, alpha from the vertices (left so by the quad of the frame before): Mesa's
  // software rasteriser drew such a draw with red and blue swapped in the tiles of a partial redraw that
  // hold nothing but upright rectangles.
  IDirect3DTexture9* aCheckers[2] = {};
  ASSERT_NO_FATAL_FAILURE(
      MakeTextures(aCheckers, [](UINT x, UINT y) { return (x + y) % 2 ? 0xFF20C040u : 0xFFE03010u; }));
  Frames(3, [&](IDirect3DDevice9* d, int f) {
    const int i = d == mDevice ? 0 : 1;
    TextureAndMovingQuad(d, aCheckers[i], f);
  });
}

TEST_F(KeptDrawTest, AnUnscaledCopyToAnotherPlaceCopiesItsTexelsExactlyWhateverTheFilter) {
  // A one-pixel checkerboard shows any filtering or a copy off by a pixel; the quads moving over the
  // target and the back buffer make each frame redraw, and copy, only in part.
  IDirect3DTexture9* aTargets[2] = {};
  IDirect3DTexture9* aCheckers[2] = {};
  ASSERT_NO_FATAL_FAILURE(MakeTargets(aTargets));
  ASSERT_NO_FATAL_FAILURE(MakeTextures(
      aCheckers, [](UINT x, UINT y) { return (x + y) % 2 ? 0xFF20C040u : 0xFFE03010u + (x % 7) * 0x10u; }));
  const RECT aFrom{0, 0, LONG(kWidth) - 8, LONG(kHeight) - 4}, aTo{8, 4, LONG(kWidth), LONG(kHeight)};
  for (D3DTEXTUREFILTERTYPE aFilter : {D3DTEXF_NONE, D3DTEXF_POINT, D3DTEXF_LINEAR}) {
    Frames(4, [&](IDirect3DDevice9* d, int f) {
      const int i = d == mDevice ? 0 : 1;
      IDirect3DSurface9* aScreen = nullptr;
      IDirect3DSurface9* aBack = nullptr;
      aTargets[i]->GetSurfaceLevel(0, &aScreen);
      d->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &aBack);
      d->SetRenderTarget(0, aScreen);
      TextureAndMovingQuad(d, aCheckers[i], f);
      d->SetRenderTarget(0, aBack);
      d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
      d->StretchRect(aScreen, &aFrom, aBack, &aTo, aFilter);
      Quad(d, float(150 - 9 * f), 120, float(156 - 9 * f), 126, 0xFFFFFFFF);
      aScreen->Release();
      aBack->Release();
    });
    // Away from both quads, the back buffer holds the checkerboard moved by the copy's offset.
    for (const auto& [x, y] :
         {std::pair{9, 5}, std::pair{100, 30}, std::pair{30, 150}, std::pair{255, 191}}) {
      const UINT u = UINT(x) - 8, v = UINT(y) - 4;
      EXPECT_EQ(PixelAt(x, y), (u + v) % 2 ? 0xFF20C040u : 0xFFE03010u + (u % 7) * 0x10u)
          << "filter " << aFilter << " at " << x << "," << y;
    }
  }
}

TEST_F(KeptDrawTest, APictureWithBarsRedrawnInPartKeepsBothItsBarsAndTheRest) {
  const RECT aMiddle{32, 0, LONG(kWidth) - 32, LONG(kHeight)};
  const auto Capture = [] {
    std::vector<uint32_t> aPixels(size_t(kWidth) * kHeight);
    EXPECT_TRUE(Veltrix::CaptureLastPresent(kWidth, kHeight, aPixels.data()));
    return aPixels;
  };
  for (int f = 0; f < 3; ++f) {
    mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF4080C0, 1.0f, 0);
    Opaque(mDevice);
    Quad(mDevice, float(60 + 10 * f), 60, float(70 + 10 * f), 70, 0xFFFFFFFF);
    ASSERT_EQ(mDevice->Present(&aMiddle, &aMiddle, nullptr, nullptr), D3D_OK);
    const std::vector<uint32_t> aPixels = Capture();
    EXPECT_EQ(aPixels[100 * kWidth + 5], 0xFF000000u) << "the bar, frame " << f;
    EXPECT_EQ(aPixels[150 * kWidth + 150], 0xFF4080C0u) << "the unchanged picture, frame " << f;
    EXPECT_EQ(aPixels[65 * kWidth + 65 + 10 * f], 0xFFFFFFFFu) << "the moved quad, frame " << f;
  }
}

TEST_F(KeptDrawTest, ADrawSamplesTheTextureAsItWasWhenItWasDrawn) {
  IDirect3DTexture9* aTexture = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture, nullptr), D3D_OK);
  mTextures.push_back(aTexture);
  const auto Fill = [aTexture](uint32_t theColor) {
    D3DLOCKED_RECT aLocked{};
    ASSERT_EQ(aTexture->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) static_cast<uint32_t*>(aLocked.pBits)[y * aLocked.Pitch / 4 + x] = theColor;
    ASSERT_EQ(aTexture->UnlockRect(0), D3D_OK);
  };
  mDevice->SetTexture(0, aTexture);
  mDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  mDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  Fill(0xFFFF0000);
  ASSERT_EQ(Quad(mDevice, 0, 0, 16, 16, 0xFFFFFFFF), D3D_OK);
  Fill(0xFF00FF00);
  ASSERT_EQ(Quad(mDevice, 20, 0, 36, 16, 0xFFFFFFFF), D3D_OK);
  ASSERT_EQ(mDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(PixelAt(8, 8), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(28, 8), 0xFF00FF00u);
  mDevice->SetTexture(0, nullptr);
}

TEST_F(KeptDrawTest, ASpriteMovedRedrawsOnlyWhereItsTexelsShow) {
  // A 64-texel sprite whose texels are clear but for an 8-texel block, blended over a clear and a small
  // quad that lies under its clear margin: moved a little, the sprite redraws around its block only.
  IDirect3DTexture9* aSprites[2] = {};
  for (int i = 0; i < 2; ++i) {
    IDirect3DDevice9* d = i == 0 ? mDevice : mWhole;
    ASSERT_EQ(d->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aSprites[i], nullptr),
              D3D_OK);
    mTextures.push_back(aSprites[i]);
    D3DLOCKED_RECT aLocked{};
    ASSERT_EQ(aSprites[i]->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        static_cast<uint32_t*>(aLocked.pBits)[y * aLocked.Pitch / 4 + x] =
            x >= 40 && x < 48 && y >= 40 && y < 48 ? 0xC000FF00u : 0x00FF00FFu;
    ASSERT_EQ(aSprites[i]->UnlockRect(0), D3D_OK);
  }
  const auto aFrame = [&](IDirect3DDevice9* d, int theX) {
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
    Opaque(d);
    Quad(d, 66, 66, 74, 74, 0xFFFF0000);
    d->SetTexture(0, aSprites[d == mDevice ? 0 : 1]);
    d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    Quad(d, float(theX), 64, float(theX) + 64, 128, 0xFFFFFFFF);
    d->SetTexture(0, nullptr);
  };
  Frames(2, [&](IDirect3DDevice9* d, int) { aFrame(d, 64); });
  EXPECT_EQ(KeptDrawn(3, [&](IDirect3DDevice9* d, int f) { aFrame(d, 64 + 3 * (f + 1)); }), 3u)
      << "the sprite alone, once a frame: the quad under its margin is not drawn again";
  EXPECT_EQ(PixelAt(70, 70), 0xFFFF0000u);
}

TEST_F(KeptDrawTest, ABatchRedrawsOnlyWhereItsMovedSpriteWasAndIsEvenAcrossADepthClear) {
  // Three sprites in one triangle list, one of them moving, drawn after a clear of depth alone (a board
  // clears its masks between layers): the frame is still compared as one, and the batch changed only where
  // the moved sprite was and is, not over its whole extent, where a quad lies that did not change.
  const auto aFrame = [](IDirect3DDevice9* d, int theX) {
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
    Opaque(d);
    Quad(d, 60, 60, 70, 70, 0xFF00FF00);
    ASSERT_EQ(d->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    std::vector<TLVertex> aBatch;
    const auto Add = [&aBatch](float l, float t, float r, float b, DWORD theColor) {
      const TLVertex lt{l - 0.5f, t - 0.5f, 0.5f, 1, theColor, 0, 0, 0},
          rt{r - 0.5f, t - 0.5f, 0.5f, 1, theColor, 0, 1, 0},
          lb{l - 0.5f, b - 0.5f, 0.5f, 1, theColor, 0, 0, 1},
          rb{r - 0.5f, b - 0.5f, 0.5f, 1, theColor, 0, 1, 1};
      aBatch.insert(aBatch.end(), {lt, rt, lb, rt, rb, lb});
    };
    Add(4, 150, 12, 158, 0xFFFF0000);
    Add(float(theX), 20, float(theX) + 6, 26, 0xFF0000FF);
    Add(230, 150, 240, 158, 0xFFFFFFFF);
    ASSERT_EQ(d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 6, aBatch.data(), sizeof(TLVertex)), D3D_OK);
  };
  Frames(2, [&](IDirect3DDevice9* d, int) { aFrame(d, 100); });
  EXPECT_EQ(DrawnWhenRepeated(2, [&](IDirect3DDevice9* d) { aFrame(d, 100); }), 0u)
      << "the same frame again draws nothing";
  EXPECT_EQ(KeptDrawn(2, [&](IDirect3DDevice9* d, int f) { aFrame(d, 103 + 3 * f); }), 2u)
      << "the batch alone, once a frame";
  EXPECT_EQ(PixelAt(107, 22), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(101, 22), 0xFF102030u);
  EXPECT_EQ(PixelAt(64, 64), 0xFF00FF00u);
}

TEST(KeptFrameGeometryTest, AnOpaqueQuadCoversOnlyWhenItsHalvesMeetOnADiagonal) {
  Veltrix::StateBlock aState{};
  aState.mFVF = kKeptFormat;
  aState.mViewport = {0, 0, 64, 48, 0.0f, 1.0f};
  aState.mRenderStates[D3DRS_COLORWRITEENABLE] = 0xF;
  struct Case {
    const char* mWhat;
    D3DPRIMITIVETYPE mType;
    std::vector<std::pair<float, float>> mCorners;
    DWORD mBlend;
    bool mCovers;
    PixelRect mCover;
  };
  const Case aCases[] = {
      {"strip over the target",
       D3DPT_TRIANGLESTRIP,
       {{-0.5f, -0.5f}, {63.5f, -0.5f}, {-0.5f, 47.5f}, {63.5f, 47.5f}},
       0,
       true,
       {0, 0, 64, 48}},
      {"list of two halves",
       D3DPT_TRIANGLELIST,
       {{9.5f, 9.5f}, {19.5f, 9.5f}, {9.5f, 19.5f}, {19.5f, 9.5f}, {19.5f, 19.5f}, {9.5f, 19.5f}},
       0,
       true,
       {10, 10, 20, 20}},
      {"two triangles leaving a wedge",
       D3DPT_TRIANGLELIST,
       {{9.5f, 9.5f}, {19.5f, 9.5f}, {19.5f, 19.5f}, {19.5f, 9.5f}, {19.5f, 19.5f}, {9.5f, 19.5f}},
       0,
       false,
       {}},
      {"blended",
       D3DPT_TRIANGLESTRIP,
       {{-0.5f, -0.5f}, {63.5f, -0.5f}, {-0.5f, 47.5f}, {63.5f, 47.5f}},
       1,
       false,
       {}},
      {"not a rectangle",
       D3DPT_TRIANGLESTRIP,
       {{-0.5f, -0.5f}, {63.5f, 3.0f}, {-0.5f, 47.5f}, {63.5f, 47.5f}},
       0,
       false,
       {}},
  };
  for (const Case& c : aCases) {
    std::vector<TLVertex> aVertices;
    for (auto [x, y] : c.mCorners) aVertices.push_back({x, y, 0.5f, 1.0f, 0xFFFFFFFF, 0, 0, 0});
    Veltrix::KeptItem anItem;
    anItem.mType = c.mType;
    anItem.mStride = sizeof(TLVertex);
    anItem.mVertexCount = uint32_t(aVertices.size());
    aState.mRenderStates[D3DRS_ALPHABLENDENABLE] = c.mBlend;
    PixelRect aCover;
    const auto* aBytes = reinterpret_cast<const uint8_t*>(aVertices.data());
    EXPECT_EQ(Veltrix::ItemCover(anItem, aState, aBytes, false, 64, 48, aCover), c.mCovers) << c.mWhat;
    if (c.mCovers) {
      EXPECT_EQ(aCover.mLeft, c.mCover.mLeft) << c.mWhat;
      EXPECT_EQ(aCover.mTop, c.mCover.mTop) << c.mWhat;
      EXPECT_EQ(aCover.mRight, c.mCover.mRight) << c.mWhat;
      EXPECT_EQ(aCover.mBottom, c.mCover.mBottom) << c.mWhat;
      // Every pixel it covers lies within its reach.
      anItem.mReach = Veltrix::ItemReach(anItem, aState, aBytes, 64, 48);
      EXPECT_TRUE(anItem.mReach.Contains(aCover)) << c.mWhat;
    }
  }
}

TEST(KeptFrameGeometryTest, ChangedRectanglesMergeIntoFewThatCoverThemAll) {
  std::vector<PixelRect> aRects;
  for (int i = 0; i < 200; ++i)
    aRects.push_back({(i * 37) % 900, (i * 53) % 560, (i * 37) % 900 + 9, (i * 53) % 560 + 7});
  aRects.push_back({-20, -20, 5, 5});  // partly outside the target
  for (size_t aMost : {size_t(1), size_t(4), size_t(24)}) {
    const std::vector<PixelRect> aMerged = Veltrix::MergeDamage(aRects, 960, 600, aMost);
    EXPECT_LE(aMerged.size(), aMost);
    for (const PixelRect& r : aRects) {
      const PixelRect aInside = r.Intersect({0, 0, 960, 600});
      // Every pixel of every rectangle is in some merged one (checked at the corners and centre).
      for (auto [x, y] :
           {std::pair{aInside.mLeft, aInside.mTop}, std::pair{aInside.mRight - 1, aInside.mBottom - 1},
            std::pair{(aInside.mLeft + aInside.mRight) / 2, (aInside.mTop + aInside.mBottom) / 2}}) {
        bool isIn = false;
        for (const PixelRect& m : aMerged) isIn = isIn || m.Contains({x, y, x + 1, y + 1});
        EXPECT_TRUE(isIn) << x << "," << y << " with at most " << aMost;
      }
    }
  }
  EXPECT_TRUE(Veltrix::MergeDamage({}, 960, 600, 4).empty());
  EXPECT_EQ(Veltrix::MergeDamage({{5, 5, 9, 9}}, 960, 600, 4).size(), 1u);
}

}  // namespace
