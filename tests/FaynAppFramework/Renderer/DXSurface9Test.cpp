// Display-image surfaces on the Direct3D 9 device: made from an image's pixels, locked for the blitters,
// read back, adopted, and copied between the four pairings of render targets and plain surfaces.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Renderer/DXSurface9.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "Support/HeadlessRenderer.h"
#include "Veltrix/DirectDraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Fayn::DXSurface9;

// Blt answers with this code, not D3DERR_INVALIDCALL, when a render target is read back into a
// plain surface through rectangles of different sizes.
constexpr HRESULT kInvalidArgument = HRESULT(0x80000003);

// Runs display-image wrappers against the device of the base fixture. Tests take an empty wrapper
// from Wrapper or a filled one from Adopted, act on it, and look at the outcome through Read or
// GetBits.
class DXSurface9Test : public Support::HeadlessRendererTest {
 protected:
  void SetUp() override {
    HeadlessRendererTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check
    // mInterface could be used after a failed set-up.
    if (HasFatalFailure()) return;
    mInterface->mDisplayFormat = D3DFMT_X8R8G8B8;
  }

  // The wrapper starts without a surface; it gets one from GenerateDDSurface or SetSurface. The
  // unique_ptr owns the wrapper object itself.
  std::unique_ptr<DXSurface9> Wrapper() {
    return std::unique_ptr<DXSurface9>(Fayn::CreateDXSurface9(mDisplay.get()));
  }

  // A wrapper adopting a new surface of the device: a plain one in system memory, or a render target.
  std::unique_ptr<DXSurface9> Adopted(UINT theWidth, UINT theHeight, bool renderTarget, uint32_t theColor) {
    IDirect3DSurface9* aSurface = nullptr;
    if (renderTarget) {
      // EXPECT is used because googletest's fatal assertions need a function returning void, and
      // this one returns a wrapper.
      EXPECT_EQ(mDevice->CreateRenderTarget(theWidth, theHeight, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0,
                                            TRUE, &aSurface, nullptr),
                D3D_OK);
      // Filled through a system-memory copy.
      IDirect3DSurface9* aFill = nullptr;
      EXPECT_EQ(mDevice->CreateOffscreenPlainSurface(theWidth, theHeight, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                     &aFill, nullptr),
                D3D_OK);
      Fill(aFill, theColor);
      // UpdateSurface copies from system memory into the default pool, which is why the colour is
      // first written to a plain surface of the same size and format. Null rectangle and point
      // mean the whole surface.
      EXPECT_EQ(mDevice->UpdateSurface(aFill, nullptr, aSurface, nullptr), D3D_OK);
      aFill->Release();
    } else {
      EXPECT_EQ(mDevice->CreateOffscreenPlainSurface(theWidth, theHeight, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                     &aSurface, nullptr),
                D3D_OK);
      Fill(aSurface, theColor);
    }
    auto aWrapper = Wrapper();
    // No Release follows: SetSurface takes the pointer without adding a reference, so the one from
    // creation goes with it.
    aWrapper->SetSurface(aSurface);
    // The flags are set by hand and must agree with the kind of surface made above, since the Blt
    // tests get both kinds from here.
    aWrapper->mImageFlags = renderTarget ? uint32_t(Fayn::IMAGE_FLAG_RENDER_TARGET) : 0u;
    return aWrapper;
  }

  // Works for surfaces of any size with 32-bit pixels. A failed lock ends Fill but not its caller.
  static void Fill(IDirect3DSurface9* theSurface, uint32_t theColor) {
    D3DSURFACE_DESC aDesc{};
    theSurface->GetDesc(&aDesc);
    D3DLOCKED_RECT aLocked{};
    ASSERT_EQ(theSurface->LockRect(&aLocked, nullptr, 0), D3D_OK);
    // Pitch is in bytes and may exceed the width times 4, so rows are stepped by Pitch / 4 words.
    // With a pitch of 32, pixel (1, 2) is word 2 * 8 + 1 = 17.
    for (UINT y = 0; y < aDesc.Height; ++y)
      for (UINT x = 0; x < aDesc.Width; ++x)
        static_cast<uint32_t*>(aLocked.pBits)[y * UINT(aLocked.Pitch) / 4 + x] = theColor;
    theSurface->UnlockRect();
  }

  // The cast holds only for a wrapper with a plain surface or render target; one that adopted a
  // texture must not be passed.
  static std::vector<uint32_t> Read(DXSurface9& theWrapper) {
    return Veltrix::TestHooks::ReadSurface(static_cast<IDirect3DSurface9*>(theWrapper.GetSurfacePtr()));
  }
};

TEST_F(DXSurface9Test, ImagesWithPartialAlphaGetNoSurface) {
  Fayn::DDImage aImage(mDisplay.get());
  aImage.Create(4, 2);
  uint32_t* aBits = aImage.GetBits();
  // Alpha is either 0xFF or 0 here, which is accepted. The odd pixels keep a colour under alpha 0,
  // so the read-back can show that the colour survives while the alpha becomes 0xFF.
  for (int i = 0; i < 8; ++i) aBits[i] = (i % 2 == 0) ? 0xFF123456 : 0x00ABCDEF;
  aImage.BitsChanged();
  auto aWrapper = Wrapper();
  ASSERT_TRUE(aWrapper->GenerateDDSurface(&aImage));
  EXPECT_TRUE(aImage.mWantDDSurface);
  EXPECT_EQ(aWrapper->GetVersion(), 9);
  ASSERT_TRUE(aWrapper->HasSurface());
  // Already made: nothing more to do.
  EXPECT_TRUE(aWrapper->GenerateDDSurface(&aImage));
  int aWidth = 0, aHeight = 0;
  aWrapper->GetDimensions(&aWidth, &aHeight);
  EXPECT_EQ(aWidth, 4);
  EXPECT_EQ(aHeight, 2);
  // Read back always opaque, with the end marker of image pixels after the last.
  std::unique_ptr<uint32_t[]> aRead(aWrapper->GetBits(&aImage));
  // The caller owns the returned array. For 4 x 2 pixels it holds indexes 0 to 7 and the marker at
  // 8.
  ASSERT_NE(aRead, nullptr);
  EXPECT_EQ(aRead[0], 0xFF123456u);
  EXPECT_EQ(aRead[1], 0xFFABCDEFu);
  EXPECT_EQ(aRead[8], Fayn::MemoryImage::kGuardWord);

  Fayn::DDImage aTranslucent(mDisplay.get());
  aTranslucent.Create(2, 2);
  aTranslucent.GetBits()[0] = 0xFF000000;
  // One alpha between 0 and 0xFF is enough to refuse the image; the other three pixels have alphas
  // accepted above.
  aTranslucent.GetBits()[1] = 0x80FFFFFF;
  aTranslucent.GetBits()[2] = aTranslucent.GetBits()[3] = 0;
  aTranslucent.BitsChanged();
  auto aNone = Wrapper();
  EXPECT_FALSE(aNone->GenerateDDSurface(&aTranslucent));
  EXPECT_FALSE(aNone->HasSurface());
}

TEST_F(DXSurface9Test, LocksDescribeThePixels) {
  auto aPlain = Adopted(6, 3, false, 0xFF0000FF);
  DDSURFACEDESC2 aDesc{};
  ASSERT_EQ(aPlain->Lock(&aDesc), D3D_OK);
  EXPECT_EQ(aDesc.dwWidth, 6u);
  EXPECT_EQ(aDesc.dwHeight, 3u);
  EXPECT_EQ(aDesc.ddpfPixelFormat.dwRGBBitCount, 32u);
  EXPECT_EQ(aDesc.ddpfPixelFormat.dwRBitMask, 0xFF0000u);
  ASSERT_NE(aDesc.lpSurface, nullptr);
  // Index 5 is the last pixel of the first 6-wide row. The top byte is masked off because X8R8G8B8
  // gives it no meaning.
  EXPECT_EQ(static_cast<uint32_t*>(aDesc.lpSurface)[5] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(aPlain->Unlock(&aDesc), D3D_OK);

  // A texture is never locked this way, and its unlock does nothing.
  IDirect3DTexture9* aTexture = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture, nullptr), D3D_OK);
  auto aWrapper = Wrapper();
  aWrapper->SetSurface(aTexture);
  // SetSurface works out the kind and format from the resource itself; nothing else was told to
  // the wrapper.
  EXPECT_TRUE(aWrapper->mIsTexture);
  EXPECT_EQ(aWrapper->mFormat, uint32_t(D3DFMT_A8R8G8B8));
  EXPECT_EQ(aWrapper->Lock(&aDesc), D3DERR_INVALIDCALL);
  EXPECT_EQ(aWrapper->Unlock(&aDesc), D3D_OK);
  EXPECT_EQ(aWrapper->GetDC(), nullptr);
  EXPECT_EQ(aWrapper->ReleaseDC(nullptr), 0);
}

// Takes one wrapper through its states in turn: empty, holding a surface, offered others, and
// empty again. Later checks rely on the surface adopted earlier.
TEST_F(DXSurface9Test, AdoptingSurfaces) {
  auto aWrapper = Wrapper();
  // Starting at -1 shows that an empty wrapper writes zeros and does not leave the arguments
  // alone.
  int aWidth = -1, aHeight = -1;
  aWrapper->GetDimensions(&aWidth, &aHeight);
  EXPECT_EQ(aWidth, 0);
  EXPECT_EQ(aHeight, 0);
  EXPECT_EQ(aWrapper->AddRef(), 0u);
  DDSURFACEDESC2 aDesc{};
  EXPECT_EQ(aWrapper->Lock(&aDesc), D3DERR_INVALIDCALL);

  IDirect3DSurface9* aSurface = nullptr;
  ASSERT_EQ(
      mDevice->CreateOffscreenPlainSurface(4, 4, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &aSurface, nullptr),
      D3D_OK);
  aWrapper->SetSurface(aSurface);
  EXPECT_EQ(aWrapper->GetSurfacePtr(), aSurface);
  // The same surface again, or a resource that is no surface or texture, changes nothing.
  aWrapper->SetSurface(aSurface);
  IDirect3DVertexBuffer9* aBuffer = nullptr;
  // A vertex buffer is a Direct3D resource too, so it reaches the type check and is turned down
  // there, leaving the earlier surface in place.
  ASSERT_EQ(mDevice->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &aBuffer, nullptr), D3D_OK);
  aWrapper->SetSurface(aBuffer);
  EXPECT_EQ(aWrapper->GetSurfacePtr(), aSurface);
  EXPECT_FALSE(aWrapper->mIsTexture);
  aBuffer->Release();

  // A surface smaller than the image reads the overlap; the rest stays 0.
  Fill(aSurface, 0xFF00FF00);
  Fayn::DDImage aImage(mDisplay.get());
  aImage.Create(6, 2);
  std::unique_ptr<uint32_t[]> aRead(aWrapper->GetBits(&aImage));
  ASSERT_NE(aRead, nullptr);
  // The 4 x 4 surface and 6 x 2 image overlap in 4 x 2 pixels. Row 0 is filled at 0 to 3 and zero
  // at 4 and 5; row 1 starts at 6, so its last filled pixel is 9; the marker follows at 6 * 2 =
  // 12.
  EXPECT_EQ(aRead[3], 0xFF00FF00u);
  EXPECT_EQ(aRead[4], 0u);
  EXPECT_EQ(aRead[6 + 3], 0xFF00FF00u);
  EXPECT_EQ(aRead[12], Fayn::MemoryImage::kGuardWord);

  // Forgetting a surface does not release it: the caller still holds it.
  aSurface->AddRef();
  aWrapper->SetSurface(nullptr);
  EXPECT_FALSE(aWrapper->HasSurface());
  // Creation and AddRef make a count of 2. Had SetSurface(nullptr) released the surface, this
  // would return 0.
  EXPECT_EQ(aSurface->Release(), 1u);
  aSurface->Release();
}

TEST_F(DXSurface9Test, BltAcrossTargetsAndPlainSurfaces) {
  struct Case {
    bool mSourceTarget, mDestTarget;
  };
  // Right and bottom are exclusive, so both rectangles are 4 x 4: no scaling, only a move from (1,
  // 1) to (2, 0).
  const RECT aSrc{1, 1, 5, 5};
  const RECT aDest{2, 0, 6, 4};
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "source target " << c.mSourceTarget << ", dest target "
                                    << c.mDestTarget);
    auto aSource = Adopted(8, 8, c.mSourceTarget, 0xFFFF8000);
    auto aTarget = Adopted(8, 8, c.mDestTarget, 0xFF000040);
    // Fresh copies for each pairing, so that a change made by Blt could not reach the next one.
    RECT aSrcRect = aSrc, aDestRect = aDest;
    ASSERT_EQ(aTarget->Blt(&aDestRect, aSource.get(), &aSrcRect, 0, nullptr), D3D_OK);
    const std::vector<uint32_t> aPixels = Read(*aTarget);
    ASSERT_EQ(aPixels.size(), 64u);
    // Pixels are indexed y * 8 + x. The first two checks are opposite corners of the copied block,
    // (2, 0) and (5, 3); the other three lie just left of, below and right of it.
    EXPECT_EQ(aPixels[0 * 8 + 2], 0xFFFF8000u);
    EXPECT_EQ(aPixels[3 * 8 + 5], 0xFFFF8000u);
    EXPECT_EQ(aPixels[0 * 8 + 1], 0xFF000040u);
    EXPECT_EQ(aPixels[4 * 8 + 2], 0xFF000040u);
    EXPECT_EQ(aPixels[0 * 8 + 6], 0xFF000040u);
  }
}

TEST_F(DXSurface9Test, BltRefusals) {
  auto aTarget = Adopted(16, 16, true, 0xFF000000);
  auto aPlain = Adopted(16, 16, false, 0xFF102030);
  auto aOther = Adopted(16, 16, false, 0xFFFFFFFF);
  RECT aTen{0, 0, 10, 10}, aTaller{0, 0, 10, 11};
  // Reading back rectangles of different sizes copies nothing.
  EXPECT_EQ(aPlain->Blt(&aTaller, aTarget.get(), &aTen, 0, nullptr), kInvalidArgument);
  EXPECT_EQ(Read(*aPlain)[0], 0xFF102030u);
  EXPECT_EQ(aTarget->Blt(&aTaller, aPlain.get(), &aTen, 0, nullptr), D3DERR_INVALIDCALL);
  // Between plain surfaces too: a block of the destination's size would be read past the source's.
  EXPECT_EQ(aOther->Blt(&aTaller, aPlain.get(), &aTen, 0, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(Read(*aOther)[0], 0xFFFFFFFFu);
  // Rectangles outside a surface, a missing source, a texture destination.
  RECT aOutside{10, 10, 20, 20};
  // Both rectangles are the same, so the size rule cannot be the cause: 20 lies beyond the
  // 16-pixel edge.
  EXPECT_EQ(aOther->Blt(&aOutside, aPlain.get(), &aOutside, 0, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(aOther->Blt(&aTen, nullptr, &aTen, 0, nullptr), D3DERR_INVALIDCALL);
  // A wrapper that exists but holds no surface is refused like a null source.
  auto aEmpty = Wrapper();
  EXPECT_EQ(aOther->Blt(&aTen, aEmpty.get(), &aTen, 0, nullptr), D3DERR_INVALIDCALL);
  IDirect3DTexture9* aTexture = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture, nullptr),
            D3D_OK);
  auto aTextureWrapper = Wrapper();
  aTextureWrapper->SetSurface(aTexture);
  EXPECT_EQ(aTextureWrapper->Blt(&aTen, aPlain.get(), &aTen, 0, nullptr), D3DERR_INVALIDCALL);
}

TEST_F(DXSurface9Test, ARenderTargetImageUsesItsTexture) {
  Fayn::DDImage aImage(mDisplay.get());
  // The flag goes on before Create and before the render data is made, which then holds the
  // texture the wrapper takes its surface from.
  aImage.AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  aImage.Create(16, 16);
  ASSERT_TRUE(mInterface->CreateImageRenderData(&aImage));
  auto* aRecord = static_cast<Fayn::D3DTextureData*>(aImage.GetRenderData());
  ASSERT_NE(aRecord, nullptr);
  auto aWrapper = Wrapper();
  aWrapper->mImageFlags = aImage.GetImageFlags();
  ASSERT_TRUE(aWrapper->GenerateDDSurface(&aImage));
  EXPECT_FALSE(aWrapper->mIsTexture);
  IDirect3DSurface9* aLevel = nullptr;
  // GetSurfaceLevel adds a reference, given back below. The wrapper must hold this very level, not
  // a copy, so pointers are compared.
  ASSERT_EQ(static_cast<IDirect3DTexture9*>(aRecord->mPieces[0].mTexture)->GetSurfaceLevel(0, &aLevel),
            D3D_OK);
  EXPECT_EQ(aWrapper->GetSurfacePtr(), aLevel);
  aLevel->Release();
  // Released before the render data is removed, because the surface is a level of the texture in
  // that data.
  aWrapper->Release();
  mInterface->RemoveImageRenderData(&aImage);
}

}  // namespace
