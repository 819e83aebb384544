// The Direct3D object, the headless device, clears, targets and read-back.
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

// Checks how the Direct3D object hands out interfaces and devices, and how a device clears,
// switches targets, reads pixels back and reports its starting states. The fixture tests work on
// one device and its back buffer, and look at results through Pixels and PixelAt. A test that
// makes its own surface the target puts the back buffer in place again before it gives that
// surface up. Calls on another thread are joined before their answers are compared.
SUPPORT_HEADLESS_DEVICE_ENVIRONMENT();

namespace {

using Support::HeadlessDeviceTest;

TEST(VeltrixDirect3D, SharesTheOneContextAndRefusesOtherVersionsAndThreads) {
  // 32 is refused while D3D_SDK_VERSION is accepted just below, so this test needs a header in
  // which the two differ.
  EXPECT_EQ(Direct3DCreate9(32), nullptr);
  // A second object beside the live one (the renderer's test start does this).
  IDirect3D9* aSecond = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(aSecond, nullptr);
  void* anAnswer = nullptr;
  // A successful query adds a reference, which is why two releases follow: creation makes 1, this
  // makes 2, and the releases return 1 and 0. The refused query below adds none, and must
  // overwrite the pointer left here with null.
  EXPECT_EQ(aSecond->QueryInterface(IID_IDirect3D9, &anAnswer), S_OK);
  EXPECT_EQ(anAnswer, aSecond);
  EXPECT_EQ(aSecond->QueryInterface(IID_IDirect3DDevice9, &anAnswer), E_NOINTERFACE);
  EXPECT_EQ(anAnswer, nullptr);
  EXPECT_EQ(aSecond->Release(), 1u);
  EXPECT_EQ(aSecond->Release(), 0u);
  // A non-null start value, never dereferenced, so that null must come from the call itself.
  IDirect3D9* anOffThread = reinterpret_cast<IDirect3D9*>(1);
  std::thread([&] { anOffThread = Direct3DCreate9(D3D_SDK_VERSION); }).join();
  EXPECT_EQ(anOffThread, nullptr);
}

TEST(VeltrixDirect3D, CreateDeviceRefusals) {
  IDirect3D9* aDirect3D = Support::HeadlessDeviceEnvironment::Direct3D();
  IDirect3DDevice9* aDevice = nullptr;
  struct Case {
    const char* mName;
    D3DPRESENT_PARAMETERS mParameters;
    HRESULT mResult;
  };
  // The rows are not const because CreateDevice takes its parameters through a non-const pointer,
  // and one row is adjusted below.
  Case aCases[] = {
      {"no size", Support::HeadlessParameters(0, 10), D3DERR_INVALIDCALL},
      {"16-bit back buffer", Support::HeadlessParameters(8, 8), D3DERR_NOTAVAILABLE},
      {"stencil depth format", Support::HeadlessParameters(8, 8, D3DFORMAT(75)), D3DERR_NOTAVAILABLE},
  };
  // Reaches the 16-bit row by its position, so the index must follow if the rows are reordered.
  aCases[1].mParameters.BackBufferFormat = D3DFMT_R5G6B5;
  for (Case& aCase : aCases) {
    EXPECT_EQ(aDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x140, &aCase.mParameters, &aDevice),
              aCase.mResult)
        << aCase.mName;
    // One aDevice serves all rows: a refusal must leave it null, or the next row would start from
    // a stale pointer.
    EXPECT_EQ(aDevice, nullptr) << aCase.mName;
  }
  D3DPRESENT_PARAMETERS aParameters = Support::HeadlessParameters(8, 8);
  // The armed failure hits one call only: the next CreateDevice with the same parameters succeeds.
  // The size of 8 x 8 is therefore not what made the first fail.
  Veltrix::TestHooks::FailNext("CreateDevice", D3DERR_DEVICELOST);
  EXPECT_EQ(aDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x140, &aParameters, &aDevice),
            D3DERR_DEVICELOST);
  EXPECT_EQ(aDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x120, &aParameters, &aDevice), D3D_OK);
  ASSERT_NE(aDevice, nullptr);
  EXPECT_EQ(aDevice->Release(), 0u);
}

TEST_F(HeadlessDeviceTest, ClearFillsTheViewportOfTheTarget) {
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x80123456, 1.0f, 0), D3D_OK);
  // X8R8G8B8: alpha reads 0xFF.
  for (uint32_t aPixel : Pixels()) ASSERT_EQ(aPixel, 0xFF123456u);
  // Covers x 4 to 13 and y 2 to 4. The pixels below test the first and last corner inside, then
  // one step past the right, bottom and left edges, where the earlier clear must still show.
  D3DVIEWPORT9 aViewport{4, 2, 10, 3, 0.0f, 1.0f};
  ASSERT_EQ(mDevice->SetViewport(&aViewport), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
  EXPECT_EQ(PixelAt(4, 2), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(13, 4), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(14, 4), 0xFF123456u);
  EXPECT_EQ(PixelAt(4, 5), 0xFF123456u);
  EXPECT_EQ(PixelAt(3, 2), 0xFF123456u);
  // Rectangles are not offered.
  D3DRECT aRect{0, 0, 1, 1};
  EXPECT_EQ(mDevice->Clear(1, &aRect, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
}

TEST_F(HeadlessDeviceTest, RenderTargetsKeepAlphaAndReadBackIntoMemory) {
  IDirect3DTexture9* aTexture = nullptr;
  ASSERT_EQ(mDevice->CreateTexture(16, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                   &aTexture, nullptr),
            D3D_OK);
  IDirect3DSurface9* aLevel = nullptr;
  ASSERT_EQ(aTexture->GetSurfaceLevel(0, &aLevel), D3D_OK);
  // The level is one object, holding its container.
  IDirect3DSurface9* aSame = nullptr;
  ASSERT_EQ(aTexture->GetSurfaceLevel(0, &aSame), D3D_OK);
  EXPECT_EQ(aSame, aLevel);
  // The numbers run as one count for texture and level: creation gives 1, the two GetSurfaceLevel
  // calls 3, this release 2, and the texture's own release 1. From there on aLevel alone keeps the
  // texture alive.
  EXPECT_EQ(aSame->Release(), 2u);
  EXPECT_EQ(aTexture->Release(), 1u);
  IDirect3DTexture9* aContainer = nullptr;
  // GetContainer returns a new reference. Without the release below, the last count of the test
  // would not reach 0.
  ASSERT_EQ(aLevel->GetContainer(IID_IDirect3DTexture9, reinterpret_cast<void**>(&aContainer)), D3D_OK);
  EXPECT_EQ(aContainer, aTexture);
  aContainer->Release();

  ASSERT_EQ(mDevice->SetRenderTarget(0, aLevel), D3D_OK);
  D3DVIEWPORT9 aViewport{};
  ASSERT_EQ(mDevice->GetViewport(&aViewport), D3D_OK);
  // Setting a target also resets the viewport to its full size, so the following clear fills all
  // 16 x 8 pixels.
  EXPECT_EQ(aViewport.Width, 16u);
  EXPECT_EQ(aViewport.Height, 8u);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0x40A0B0C0, 1.0f, 0), D3D_OK);

  IDirect3DSurface9* aMemory = nullptr;
  ASSERT_EQ(
      mDevice->CreateOffscreenPlainSurface(16, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &aMemory, nullptr),
      D3D_OK);
  ASSERT_EQ(mDevice->GetRenderTargetData(aLevel, aMemory), D3D_OK);
  D3DLOCKED_RECT aLocked{};
  ASSERT_EQ(aMemory->LockRect(&aLocked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // 16 pixels of 4 bytes, with no padding at the end of a row.
  EXPECT_EQ(aLocked.Pitch, 64);
  EXPECT_EQ(static_cast<const uint32_t*>(aLocked.pBits)[0], 0x40A0B0C0u);
  EXPECT_EQ(aMemory->UnlockRect(), D3D_OK);
  EXPECT_EQ(Pixels(aMemory), std::vector<uint32_t>(16 * 8, 0x40A0B0C0u));

  IDirect3DSurface9* aSmall = nullptr;
  ASSERT_EQ(mDevice->CreateOffscreenPlainSurface(8, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &aSmall, nullptr),
            D3D_OK);
  // Source and destination must agree in size: 16 x 8 does not go into 8 x 8, and nothing is
  // scaled or cropped.
  EXPECT_EQ(mDevice->GetRenderTargetData(aLevel, aSmall), D3DERR_INVALIDCALL);
  // Only memory surfaces take read-back, and only colour surfaces can be targets.
  EXPECT_EQ(mDevice->GetRenderTargetData(aLevel, mBackBuffer), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->SetRenderTarget(0, aSmall), D3DERR_INVALIDCALL);
  // Target 0 cannot be left empty, and index 1 is refused even for the back buffer, which index 0
  // accepts.
  EXPECT_EQ(mDevice->SetRenderTarget(0, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(mDevice->SetRenderTarget(1, mBackBuffer), D3DERR_INVALIDCALL);

  // Back to the back buffer: the texture target's last reference goes with the level.
  ASSERT_EQ(mDevice->SetRenderTarget(0, mBackBuffer), D3D_OK);
  aSmall->Release();
  aMemory->Release();
  EXPECT_EQ(aLevel->Release(), 0u);
}

TEST_F(HeadlessDeviceTest, LockableRenderTargetsLockByReadBack) {
  IDirect3DSurface9* aTarget = nullptr;
  ASSERT_EQ(
      mDevice->CreateRenderTarget(8, 4, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &aTarget, nullptr),
      D3D_OK);
  ASSERT_EQ(mDevice->SetRenderTarget(0, aTarget), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
  D3DLOCKED_RECT aLocked{};
  RECT aRect{2, 1, 4, 3};
  // The returned pointer addresses the rectangle's top left corner, not the surface's. So aRow[0]
  // is pixel (2,1) and aRow[1] is pixel (3,1), the one changed.
  ASSERT_EQ(aTarget->LockRect(&aLocked, &aRect, 0), D3D_OK);
  auto* aRow = static_cast<uint32_t*>(aLocked.pBits);
  EXPECT_EQ(aRow[0], 0xFF102030u);
  aRow[1] = 0xFFFFFFFF;
  ASSERT_EQ(aTarget->UnlockRect(), D3D_OK);
  EXPECT_EQ(PixelAt(3, 1, aTarget), 0xFFFFFFFFu);
  // The untouched neighbour must survive the write-back that follows the unlock.
  EXPECT_EQ(PixelAt(2, 1, aTarget), 0xFF102030u);
  ASSERT_EQ(mDevice->SetRenderTarget(0, mBackBuffer), D3D_OK);

  IDirect3DSurface9* aFixed = nullptr;
  ASSERT_EQ(
      mDevice->CreateRenderTarget(8, 4, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &aFixed, nullptr),
      D3D_OK);
  EXPECT_EQ(aFixed->LockRect(&aLocked, nullptr, 0), D3DERR_INVALIDCALL);
  aFixed->Release();
  EXPECT_EQ(aTarget->Release(), 0u);
}

// The renderer's state cache sends a state only when it differs from what it believes the fresh device
// holds: the device must start with exactly those values.
TEST_F(HeadlessDeviceTest, StartsWithTheStatesTheRenderersCacheAssumes) {
  // Float states travel as the bits of the float in a DWORD: these are 1.0f and 64.0f.
  const auto kOne = 0x3F800000u, kSixtyFour = 0x42800000u;
  const std::pair<DWORD, DWORD> kRenderStates[] = {
      {7, 1},   {8, 3},   {14, 1},   {15, 0},  {16, 1},    {19, 2},           {20, 1},           {22, 3},
      {23, 4},  {24, 0},  {25, 8},   {27, 0},  {29, 0},    {60, ~0u},         {137, 1},          {145, 1},
      {146, 2}, {147, 0}, {168, 15}, {171, 1}, {37, kOne}, {154, kSixtyFour}, {166, kSixtyFour}, {193, ~0u},
      {174, 0}, {0, 0}};
  for (auto [aState, aValue] : kRenderStates) {
    // 0xDEAD is not among the expected values, so a getter that succeeds without writing is
    // noticed.
    DWORD aHeld = 0xDEAD;
    ASSERT_EQ(mDevice->GetRenderState(D3DRENDERSTATETYPE(aState), &aHeld), D3D_OK);
    EXPECT_EQ(aHeld, aValue) << "render state " << aState;
  }
  // Stage 0 differs from the other seven in its colour and alpha operations. The coordinate index
  // follows the stage, so stage 3 expects 3.
  for (DWORD aStage = 0; aStage < 8; ++aStage) {
    const DWORD kStage[][2] = {
        {D3DTSS_COLOROP, aStage == 0 ? 4u : 1u}, {D3DTSS_COLORARG1, 2},          {D3DTSS_COLORARG2, 1},
        {D3DTSS_ALPHAOP, aStage == 0 ? 2u : 1u}, {D3DTSS_TEXCOORDINDEX, aStage}, {D3DTSS_RESULTARG, 1}};
    for (const auto& aPair : kStage) {
      DWORD aHeld = 0xDEAD;
      ASSERT_EQ(mDevice->GetTextureStageState(aStage, D3DTEXTURESTAGESTATETYPE(aPair[0]), &aHeld), D3D_OK);
      EXPECT_EQ(aHeld, aPair[1]) << "stage " << aStage << " state " << aPair[0];
    }
    // These values are the same for all eight samplers.
    const DWORD kSampler[][2] = {
        {D3DSAMP_ADDRESSU, 1}, {D3DSAMP_MAGFILTER, 1}, {D3DSAMP_MIPFILTER, 0}, {10, 1}};
    for (const auto& aPair : kSampler) {
      DWORD aHeld = 0xDEAD;
      ASSERT_EQ(mDevice->GetSamplerState(aStage, D3DSAMPLERSTATETYPE(aPair[0]), &aHeld), D3D_OK);
      EXPECT_EQ(aHeld, aPair[1]) << "sampler " << aStage << " state " << aPair[0];
    }
  }
}

TEST_F(HeadlessDeviceTest, DeviceCallsOffTheContextThreadAreRefused) {
  // Both start as D3D_OK, so the refusals must have been written by the calls. The results are
  // compared on the main thread after the join.
  HRESULT aClear = D3D_OK, aState = D3D_OK;
  std::thread([&] {
    aClear = mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    aState = mDevice->SetRenderState(D3DRS_ZENABLE, 0);
  }).join();
  EXPECT_EQ(aClear, D3DERR_INVALIDCALL);
  EXPECT_EQ(aState, D3DERR_INVALIDCALL);
}

}  // namespace
