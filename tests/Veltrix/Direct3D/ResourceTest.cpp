// Textures, surfaces and buffers: creation refusals, pools, locks and copies between pools.
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Support::HeadlessDeviceTest;

// Checks what the device's resources accept and refuse, and that data gets through locks and
// copies unchanged. Most tests pair a valid call with calls that pass a limit by one or break a
// single rule, and check the output pointer or the next call to show that a refusal left nothing
// behind. Locked addresses are compared with the base of the whole resource to prove the offset
// arithmetic. The copy test passes one pattern from a memory texture through default-pool textures
// and targets and reads it back.
TEST_F(HeadlessDeviceTest, TextureCreationRefusals) {
  struct Case {
    const char* mName;
    UINT mWidth, mHeight, mLevels;
    DWORD mUsage;
    D3DFORMAT mFormat;
    D3DPOOL mPool;
    HRESULT mResult;
  };
  const Case kCases[] = {
      {"R5G6B5", 8, 8, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, D3DERR_NOTAVAILABLE},
      {"A4R4G4B4", 8, 8, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, D3DERR_NOTAVAILABLE},
      {"P8", 8, 8, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, D3DERR_NOTAVAILABLE},
      {"depth format", 8, 8, 1, 0, D3DFMT_D16, D3DPOOL_MANAGED, D3DERR_NOTAVAILABLE},
      {"two levels", 8, 8, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
      {"no width", 0, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
      {"wider than GL allows", 1u << 20, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
      {"managed target", 8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
       D3DERR_INVALIDCALL},
      {"managed dynamic", 8, 8, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
      {"unknown pool", 8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL(7), D3DERR_INVALIDCALL},
      {"unknown usage", 8, 8, 1, 0x10000, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
  };
  for (const Case& c : kCases) {
    // A non-null marker that is not dereferenced. Each refused call must replace it with null, so
    // a caller cannot mistake an old value for a texture.
    IDirect3DTexture9* aTexture = reinterpret_cast<IDirect3DTexture9*>(1);
    EXPECT_EQ(mDevice->CreateTexture(c.mWidth, c.mHeight, c.mLevels, c.mUsage, c.mFormat, c.mPool, &aTexture,
                                     nullptr),
              c.mResult)
        << c.mName;
    EXPECT_EQ(aTexture, nullptr) << c.mName;
  }
  // Sizes come from files: no resource takes more than a gigabyte.
  IDirect3DCubeTexture9* aCube = nullptr;
  // One face takes 16384 * 16384 * 4 bytes, exactly a gigabyte, and six faces take six. That total
  // no longer fits in 32 bits, so the size has to be computed in a wider type to be refused.
  EXPECT_EQ(mDevice->CreateCubeTexture(16384, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aCube, nullptr),
            D3DERR_OUTOFVIDEOMEMORY);
  IDirect3DVolumeTexture9* aVolume = nullptr;
  // 1024 * 1024 * 4 bytes make 4 MiB a slice. 256 slices would be exactly a gigabyte, so 257 is
  // the first depth beyond it.
  EXPECT_EQ(mDevice->CreateVolumeTexture(1024, 1024, 257, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aVolume,
                                         nullptr),
            D3DERR_OUTOFVIDEOMEMORY);
  IDirect3DIndexBuffer9* anIndices = nullptr;
  EXPECT_EQ(mDevice->CreateIndexBuffer(64, 0, D3DFMT_INDEX32, D3DPOOL_MANAGED, &anIndices, nullptr),
            D3DERR_NOTAVAILABLE);
  IDirect3DVertexBuffer9* aVertices = nullptr;
  EXPECT_EQ(mDevice->CreateVertexBuffer(64, 0, 0x1C4 | 0x20, D3DPOOL_MANAGED, &aVertices, nullptr),
            D3DERR_INVALIDCALL);
  // Failures GL never produces, injected.
  IDirect3DTexture9* aTexture = nullptr;
  // The same arguments fail once and then succeed, which shows that the injected failure applies
  // to one call only.
  Veltrix::TestHooks::FailNext("CreateTexture", D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(mDevice->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture, nullptr),
            D3DERR_OUTOFVIDEOMEMORY);
  ASSERT_EQ(mDevice->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture, nullptr), D3D_OK);
  EXPECT_EQ(aTexture->GetType(), D3DRTYPE_TEXTURE);
  // A count of 0 means that this was the last reference: nothing else, the earlier failed creation
  // included, still holds the texture.
  EXPECT_EQ(aTexture->Release(), 0u);
}

TEST_F(HeadlessDeviceTest, TextureLocksCheckTheirRectangles) {
  IDirect3DTexture9* aTexture = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aTexture, nullptr), D3D_OK);
  D3DLOCKED_RECT aWhole{};
  ASSERT_EQ(aTexture->LockRect(0, &aWhole, nullptr, 0), D3D_OK);
  // 8 pixels of 4 bytes, with no padding between rows.
  EXPECT_EQ(aWhole.Pitch, 32);
  D3DLOCKED_RECT aSecond{};
  EXPECT_EQ(aTexture->LockRect(0, &aSecond, nullptr, 0), D3DERR_INVALIDCALL) << "locked twice";
  ASSERT_EQ(aTexture->UnlockRect(0), D3D_OK);
  EXPECT_EQ(aTexture->UnlockRect(0), D3DERR_INVALIDCALL) << "not locked";

  // In order: one column too wide, one row too tall, a negative left edge, no width, left beyond
  // right, and top below bottom.
  const RECT kOutside[] = {{0, 0, 9, 4}, {0, 0, 8, 5}, {-1, 0, 2, 2},
                           {2, 2, 2, 3}, {3, 0, 2, 1}, {0, 3, 1, 1}};
  for (const RECT& aRect : kOutside) {
    D3DLOCKED_RECT aLocked{};
    EXPECT_EQ(aTexture->LockRect(0, &aLocked, &aRect, 0), D3DERR_INVALIDCALL)
        << aRect.left << "," << aRect.top << "," << aRect.right << "," << aRect.bottom;
  }
  D3DLOCKED_RECT aLocked{};
  EXPECT_EQ(aTexture->LockRect(1, &aLocked, nullptr, 0), D3DERR_INVALIDCALL) << "one level";
  const RECT aPart{1, 2, 8, 4};
  ASSERT_EQ(aTexture->LockRect(0, &aLocked, &aPart, 0), D3D_OK);
  // Left 1 and top 2 give 2 rows * 32 bytes + 1 pixel * 4 bytes = 68. aWhole was unlocked before,
  // so its pointer serves only as an address, and the check relies on the texture's memory staying
  // in place between locks.
  EXPECT_EQ(static_cast<uint8_t*>(aLocked.pBits), static_cast<uint8_t*>(aWhole.pBits) + 2 * 32 + 4);
  ASSERT_EQ(aTexture->UnlockRect(0), D3D_OK);

  D3DSURFACE_DESC aDesc{};
  ASSERT_EQ(aTexture->GetLevelDesc(0, &aDesc), D3D_OK);
  EXPECT_EQ(aDesc.Width, 8u);
  EXPECT_EQ(aDesc.Height, 4u);
  EXPECT_EQ(aDesc.Pool, D3DPOOL_MANAGED);
  EXPECT_EQ(aDesc.Format, D3DFMT_A8R8G8B8);
  aTexture->Release();

  // Default-pool textures are written through UpdateTexture, not locked; dynamic ones lock.
  ASSERT_EQ(mDevice->CreateTexture(8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &aTexture, nullptr), D3D_OK);
  EXPECT_EQ(aTexture->LockRect(0, &aLocked, nullptr, 0), D3DERR_INVALIDCALL);
  aTexture->Release();
  ASSERT_EQ(
      mDevice->CreateTexture(8, 4, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &aTexture, nullptr),
      D3D_OK);
  EXPECT_EQ(aTexture->LockRect(0, &aLocked, nullptr, D3DLOCK_DISCARD), D3D_OK);
  EXPECT_EQ(aTexture->UnlockRect(0), D3D_OK);
  Veltrix::TestHooks::FailNext("LockRect", D3DERR_DEVICELOST);
  EXPECT_EQ(aTexture->LockRect(0, &aLocked, nullptr, 0), D3DERR_DEVICELOST);
  // A second lock on a locked level is refused, so success here means that the failed call did not
  // mark the level as locked.
  EXPECT_EQ(aTexture->LockRect(0, &aLocked, nullptr, 0), D3D_OK)
      << "an injected failure leaves no lock behind";
  EXPECT_EQ(aTexture->UnlockRect(0), D3D_OK);
  aTexture->Release();
}

TEST_F(HeadlessDeviceTest, CubeAndVolumeLocks) {
  IDirect3DCubeTexture9* aCube = nullptr;
  ASSERT_EQ(mDevice->CreateCubeTexture(4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aCube, nullptr), D3D_OK);
  EXPECT_EQ(aCube->GetType(), D3DRTYPE_CUBETEXTURE);
  // All six faces are held locked at once, so each face must keep its own lock and its own memory.
  D3DLOCKED_RECT aFaces[6]{};
  for (int aFace = 0; aFace < 6; ++aFace) {
    ASSERT_EQ(aCube->LockRect(D3DCUBEMAP_FACES(aFace), 0, &aFaces[aFace], nullptr, 0), D3D_OK);
    EXPECT_EQ(aFaces[aFace].Pitch, 16);
    if (aFace > 0) {
      EXPECT_NE(aFaces[aFace].pBits, aFaces[aFace - 1].pBits);
    }
  }
  for (int aFace = 0; aFace < 6; ++aFace) EXPECT_EQ(aCube->UnlockRect(D3DCUBEMAP_FACES(aFace), 0), D3D_OK);
  D3DLOCKED_RECT aLocked{};
  // Faces are numbered 0 to 5, so 6 is the first number outside.
  EXPECT_EQ(aCube->LockRect(D3DCUBEMAP_FACES(6), 0, &aLocked, nullptr, 0), D3DERR_INVALIDCALL);
  aCube->Release();

  IDirect3DVolumeTexture9* aVolume = nullptr;
  ASSERT_EQ(mDevice->CreateVolumeTexture(4, 2, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &aVolume, nullptr),
            D3D_OK);
  EXPECT_EQ(aVolume->GetType(), D3DRTYPE_VOLUMETEXTURE);
  D3DLOCKED_BOX aBox{};
  ASSERT_EQ(aVolume->LockBox(0, &aBox, nullptr, 0), D3D_OK);
  EXPECT_EQ(aBox.RowPitch, 16);
  // A slice is 2 rows of 4 pixels at 4 bytes each: 2 * 16 = 32.
  EXPECT_EQ(aBox.SlicePitch, 32);
  void* aBase = aBox.pBits;
  ASSERT_EQ(aVolume->UnlockBox(0), D3D_OK);
  // D3DBOX lists left, top, right, bottom, front and back. Front 3, top 1 and left 1 give 3 * 32 +
  // 1 * 16 + 1 * 4 = 116 bytes from the base.
  const D3DBOX aPart{1, 1, 4, 2, 3, 8};
  ASSERT_EQ(aVolume->LockBox(0, &aBox, &aPart, 0), D3D_OK);
  EXPECT_EQ(static_cast<uint8_t*>(aBox.pBits), static_cast<uint8_t*>(aBase) + 3 * 32 + 16 + 4);
  ASSERT_EQ(aVolume->UnlockBox(0), D3D_OK);
  // One column too wide, one slice too deep, and an empty box whose left equals its right.
  const D3DBOX kOutside[] = {{0, 0, 5, 2, 0, 8}, {0, 0, 4, 2, 0, 9}, {2, 0, 2, 2, 0, 8}};
  for (const D3DBOX& anOutside : kOutside)
    EXPECT_EQ(aVolume->LockBox(0, &aBox, &anOutside, 0), D3DERR_INVALIDCALL);
  aVolume->Release();
}

TEST_F(HeadlessDeviceTest, BufferLocksHandOutTheirRangeAndRefuseOthers) {
  IDirect3DVertexBuffer9* aBuffer = nullptr;
  ASSERT_EQ(mDevice->CreateVertexBuffer(1024, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0x1C4, D3DPOOL_DEFAULT,
                                        &aBuffer, nullptr),
            D3D_OK);
  EXPECT_EQ(aBuffer->GetType(), D3DRTYPE_VERTEXBUFFER);
  void* aWhole = nullptr;
  // An offset and size of 0 lock the whole buffer; the pointer then serves as the base for the
  // partial lock.
  ASSERT_EQ(aBuffer->Lock(0, 0, &aWhole, D3DLOCK_DISCARD), D3D_OK);
  ASSERT_EQ(aBuffer->Unlock(), D3D_OK);
  void* aPart = nullptr;
  ASSERT_EQ(aBuffer->Lock(320, 64, &aPart, D3DLOCK_NOOVERWRITE), D3D_OK);
  EXPECT_EQ(static_cast<uint8_t*>(aPart), static_cast<uint8_t*>(aWhole) + 320);
  ASSERT_EQ(aBuffer->Unlock(), D3D_OK);
  struct Range {
    UINT mOffset, mSize;
  };
  // In order: 1000 + 64 = 1064 ends past 1024, the offset alone lies outside, the size alone is
  // too large, and 4 + 0xFFFFFFF0 is 0xFFFFFFF4, which in signed arithmetic would be -12 and seem
  // to fit.
  for (Range aRange : {Range{1000, 64}, Range{1025, 0}, Range{0, 1025}, Range{4, 0xFFFFFFF0u}}) {
    void* aData = reinterpret_cast<void*>(1);
    EXPECT_EQ(aBuffer->Lock(aRange.mOffset, aRange.mSize, &aData, 0), D3DERR_INVALIDCALL) << aRange.mOffset;
    EXPECT_EQ(aData, nullptr);
  }
  // None of the refused locks may count as held, so there is nothing to unlock.
  EXPECT_EQ(aBuffer->Unlock(), D3DERR_INVALIDCALL);
  D3DVERTEXBUFFER_DESC aDesc{};
  ASSERT_EQ(aBuffer->GetDesc(&aDesc), D3D_OK);
  EXPECT_EQ(aDesc.Size, 1024u);
  EXPECT_EQ(aDesc.FVF, 0x1C4u);
  aBuffer->Release();

  IDirect3DIndexBuffer9* anIndices = nullptr;
  ASSERT_EQ(mDevice->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &anIndices, nullptr), D3D_OK);
  EXPECT_EQ(anIndices->GetType(), D3DRTYPE_INDEXBUFFER);
  void* aData = nullptr;
  // 8 + 4 ends exactly at the buffer's 12 bytes and is allowed, while 8 + 8 = 16 runs over.
  EXPECT_EQ(anIndices->Lock(8, 4, &aData, 0), D3D_OK);
  EXPECT_EQ(anIndices->Unlock(), D3D_OK);
  EXPECT_EQ(anIndices->Lock(8, 8, &aData, 0), D3DERR_INVALIDCALL);
  anIndices->Release();
}

// Fills a memory surface or texture level with a pattern that tells every pixel apart.
void FillPattern(D3DLOCKED_RECT theLocked, UINT theWidth, UINT theHeight) {
  for (UINT y = 0; y < theHeight; ++y) {
    // Pitch counts bytes, so the row address is formed on a byte pointer before it is read as
    // pixels.
    auto* aRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(theLocked.pBits) + y * theLocked.Pitch);
    // Row and column sit in separate bytes: column 5 of row 2 becomes 0x80000205. Pixels stay
    // distinct as long as the width is at most 256.
    for (UINT x = 0; x < theWidth; ++x) aRow[x] = 0x80000000u | (y << 8) | x;
  }
}

TEST_F(HeadlessDeviceTest, MemoryCopiesReachDefaultPoolTexturesAndTargets) {
  IDirect3DTexture9* aMemory = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(6, 3, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &aMemory, nullptr),
            D3D_OK);
  D3DLOCKED_RECT aLocked{};
  ASSERT_EQ(aMemory->LockRect(0, &aLocked, nullptr, 0), D3D_OK);
  FillPattern(aLocked, 6, 3);
  ASSERT_EQ(aMemory->UnlockRect(0), D3D_OK);
  // Memory-pool textures are never bound.
  EXPECT_EQ(mDevice->SetTexture(0, aMemory), D3DERR_INVALIDCALL);

  IDirect3DTexture9* aDefault = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(6, 3, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &aDefault, nullptr), D3D_OK);
  // The default-pool texture cannot be locked, so the copy from memory is what fills it. The
  // reverse direction is refused.
  ASSERT_EQ(mDevice->UpdateTexture(aMemory, aDefault), D3D_OK);
  EXPECT_EQ(mDevice->UpdateTexture(aDefault, aMemory), D3DERR_INVALIDCALL) << "the source must be in memory";
  // Any texture level reads back.
  IDirect3DSurface9* aLevel = nullptr;
  ASSERT_EQ(aDefault->GetSurfaceLevel(0, &aLevel), D3D_OK);
  IDirect3DSurface9* aCopy = nullptr;
  ASSERT_EQ(mDevice->CreateOffscreenPlainSurface(6, 3, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &aCopy, nullptr),
            D3D_OK);
  // aLevel belongs to a plain texture, not to a render target, and is still read back into the
  // memory surface.
  ASSERT_EQ(mDevice->GetRenderTargetData(aLevel, aCopy), D3D_OK);
  std::vector<uint32_t> aPixels = Pixels(aCopy);
  ASSERT_EQ(aPixels.size(), 18u);
  EXPECT_EQ(aPixels[0], 0x80000000u);
  // The last of the 18 pixels, row 2 and column 5; a wrong pitch anywhere on the way would show
  // here.
  EXPECT_EQ(aPixels[2 * 6 + 5], 0x80000205u);
  // A target texture is filled the same way.
  IDirect3DTexture9* aTargetTexture = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(6, 3, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                   &aTargetTexture, nullptr),
            D3D_OK);
  ASSERT_EQ(mDevice->UpdateTexture(aMemory, aTargetTexture), D3D_OK);
  IDirect3DSurface9* aTargetLevel = nullptr;
  ASSERT_EQ(aTargetTexture->GetSurfaceLevel(0, &aTargetLevel), D3D_OK);
  EXPECT_EQ(Pixels(aTargetLevel), aPixels);
  aTargetLevel->Release();
  aTargetTexture->Release();

  // A rectangle of a memory surface into a target at a point.
  IDirect3DSurface9* aTarget = nullptr;
  ASSERT_EQ(
      mDevice->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &aTarget, nullptr),
      D3D_OK);
  ASSERT_EQ(mDevice->SetRenderTarget(0, aTarget), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);
  // 3 by 2 pixels from (1, 1). Placed at (5, 6) they cover columns 5 to 7 and rows 6 to 7, ending
  // exactly at the edge of the 8x8 target.
  const RECT aFrom{1, 1, 4, 3};
  const POINT anAt{5, 6};
  ASSERT_EQ(mDevice->UpdateSurface(aCopy, &aFrom, aTarget, &anAt), D3D_OK);
  // The first copied pixel is source (1, 1) and the last is source (3, 2), so both values name
  // where they came from. Column 4, just left of the area, must keep the cleared 0.
  EXPECT_EQ(PixelAt(5, 6, aTarget), 0x80000101u);
  EXPECT_EQ(PixelAt(7, 7, aTarget), 0x80000203u);
  EXPECT_EQ(PixelAt(4, 6, aTarget), 0u);
  // 6 + 3 = 9 passes the target's width of 8 by one.
  const POINT aTooFar{6, 6};
  EXPECT_EQ(mDevice->UpdateSurface(aCopy, &aFrom, aTarget, &aTooFar), D3DERR_INVALIDCALL);
  // The right edge 7 lies beyond the source's width of 6, although the target would have room for
  // part of it.
  const RECT anOutside{4, 0, 7, 1};
  EXPECT_EQ(mDevice->UpdateSurface(aCopy, &anOutside, aTarget, &anAt), D3DERR_INVALIDCALL);

  // The back buffer becomes the target again before aTarget is released, so the device is not left
  // drawing into it.
  ASSERT_EQ(mDevice->SetRenderTarget(0, mBackBuffer), D3D_OK);
  aTarget->Release();
  aCopy->Release();
  aLevel->Release();
  aDefault->Release();
  aMemory->Release();
}

TEST_F(HeadlessDeviceTest, StateNumbersOutsideTheTablesAreRefused) {
  const D3DMATRIX anIdentity{{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};
  const float aPlane[4] = {};
  const float aConstants[8] = {};
  EXPECT_EQ(mDevice->SetRenderState(D3DRENDERSTATETYPE(256), 0), D3DERR_INVALIDCALL);
  // The highest number in range is accepted even though it is only stored; the value 7 is read
  // back at the end of the test, after all the refused calls.
  EXPECT_EQ(mDevice->SetRenderState(D3DRENDERSTATETYPE(255), 7), D3D_OK);
  EXPECT_EQ(mDevice->SetTextureStageState(8, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->SetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(48), 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->SetSamplerState(8, D3DSAMP_ADDRESSU, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->SetSamplerState(0, D3DSAMPLERSTATETYPE(16), 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->SetTransform(D3DTRANSFORMSTATETYPE(512), &anIdentity), D3DERR_INVALIDCALL);
  // 511 is accepted and 512 refused, which fixes the end of the transform range.
  EXPECT_EQ(mDevice->SetTransform(D3DTRANSFORMSTATETYPE(511), &anIdentity), D3D_OK);
  // Null is a valid texture for a stage in range, so the refusal can only come from the stage
  // number 8.
  EXPECT_EQ(mDevice->SetTexture(8, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->LightEnable(8, TRUE), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->SetClipPlane(4, aPlane), D3DERR_INVALIDCALL);
  // Start and count are judged together: two registers from 31 also need register 32, which is
  // refused, while two from 254 in the next call end at 255 and fit.
  EXPECT_EQ(mDevice->SetPixelShaderConstantF(31, aConstants, 2), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->SetVertexShaderConstantF(254, aConstants, 2), D3D_OK);
  EXPECT_EQ(mDevice->SetFVF(0x1C4 | 0x1000), D3DERR_INVALIDCALL) << "unknown bit";
  EXPECT_EQ(mDevice->SetFVF(0x6), D3DERR_INVALIDCALL) << "two positions";
  EXPECT_EQ(mDevice->SetFVF(0x1C4), D3D_OK);
  EXPECT_EQ(mDevice->SetStreamSourceFreq(0, 2), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->SetStreamSourceFreq(0, 1), D3D_OK);
  DWORD aValue = 0;
  ASSERT_EQ(mDevice->GetRenderState(D3DRENDERSTATETYPE(255), &aValue), D3D_OK);
  EXPECT_EQ(aValue, 7u);
}

}  // namespace
