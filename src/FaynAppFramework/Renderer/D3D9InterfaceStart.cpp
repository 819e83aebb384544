// The device start: the Direct3D object, the adapter's formats and capabilities, the facts written for the
// hardware-compatibility script and the questions asked of it, the device with its fall-back, the state
// cache, the depth buffer, the back buffer and the screen image.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/SystemInfo.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Window/CDeviceContext.h"
#include "Window/WindowFunctions.h"

#include <algorithm>

namespace Fayn {

namespace {

struct FormatPair {
  D3DFORMAT mFormat;
  PixelFormat mPixelFormat;
};

// The formats the renderer draws into and the formats of its textures.
constexpr FormatPair kRenderTargetFormats[] = {{D3DFMT_X8R8G8B8, PixelFormat_A8R8G8B8}};
constexpr FormatPair kTextureFormats[] = {{D3DFMT_A8R8G8B8, PixelFormat_A8R8G8B8}};

// The largest mode a full-screen back buffer may take when the display has not said otherwise.
constexpr int kDefaultMaxWidth = 1920;
constexpr int kDefaultMaxHeight = 1200;

constexpr DWORD kHardwareBehaviour = 0x140;  // hardware vertex processing, no driver management
constexpr DWORD kSoftwareBehaviour = 0x120;  // software vertex processing, no driver management

void ReleaseAndNull(IDirect3D9*& theObject) {
  if (theObject != nullptr) theObject->Release();
  theObject = nullptr;
}

// The adapter's facts for the compatibility script, and its questions; only with a script machine.
bool AskCompatibilityScript(IDirect3D9* theD3D, bool& needMatchDepthBufferBits, bool* isRecommended) {
  FaynAppBase* aApp = gFaynAppBase;
  if (aApp == nullptr || aApp->mCompat.mCompatCfgMachine == nullptr) return true;
  D3DADAPTER_IDENTIFIER9 aIdentifier{};
  if (SUCCEEDED(theD3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &aIdentifier))) {
    const auto aHigh = uint32_t(aIdentifier.DriverVersion.u.HighPart);
    const auto aLow = uint32_t(aIdentifier.DriverVersion.u.LowPart);
    const int aParts[4] = {int(aHigh >> 16), int(aHigh & 0xFFFF), int(aLow >> 16), int(aLow & 0xFFFF)};
    aApp->SetInteger("compat_D3DVendorID", int(aIdentifier.VendorId));
    aApp->SetInteger("compat_D3DDeviceID", int(aIdentifier.DeviceId));
    aIdentifier.Description[sizeof aIdentifier.Description - 1] = '\0';
    aIdentifier.Driver[sizeof aIdentifier.Driver - 1] = '\0';
    aApp->SetString("compat_D3DDeviceDescription", StringToFaynString(aIdentifier.Description));
    aApp->SetInteger("compat_D3DDriverVersionA", aParts[0]);
    aApp->SetInteger("compat_D3DDriverVersionB", aParts[1]);
    aApp->SetInteger("compat_D3DDriverVersionC", aParts[2]);
    aApp->SetInteger("compat_D3DDriverVersionD", aParts[3]);
    aApp->SetString("compat_D3DDriverVersion",
                    StringToFaynString(StrFormat("%d.%d.%d.%d", aParts[0], aParts[1], aParts[2], aParts[3])));
    aApp->SetString("compat_D3DDriverName", StringToFaynString(aIdentifier.Driver));
  } else {
    aApp->SetInteger("compat_D3DVendorID", 0);
    aApp->SetInteger("compat_D3DDeviceID", 0);
    aApp->SetString("compat_D3DDeviceDescription", FaynString());
    aApp->SetString("compat_D3DDriverVersion", FaynString());
    aApp->SetString("compat_D3DDriverName", FaynString());
  }
  aApp->SetDouble("compat_D3DVSVersion", 2.0);
  aApp->SetDouble("compat_D3DPSVersion", 2.0);
  aApp->SetInteger("compat_D3DInterface", 9);
  aApp->SetBoolean("compat_IsVista", CheckForVista());

  bool aSupported = true;
  if (aApp->mCompat.AskBoolean(kCompatIs3DSupported, &aSupported) && !aSupported) return false;
  needMatchDepthBufferBits = false;
  aApp->mCompat.AskBoolean(kCompatNeedMatchDepthBufferBits, &needMatchDepthBufferBits);
  if (isRecommended != nullptr) aApp->mCompat.AskBoolean(kCompatIs3DRecommended, isRecommended);
  return true;
}

// Whether the adapter lists a mode of exactly the display's size within the largest allowed one.
bool HasExactMode(IDirect3D9* theD3D, int theWidth, int theHeight, int theMaxWidth, int theMaxHeight) {
  const UINT aCount = theD3D->GetAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8);
  for (UINT i = 0; i < aCount; ++i) {
    D3DDISPLAYMODE aMode{};
    if (FAILED(theD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8, i, &aMode))) continue;
    if (int(aMode.Width) > theMaxWidth || int(aMode.Height) > theMaxHeight) continue;
    if (int(aMode.Width) == theWidth && int(aMode.Height) == theHeight) return true;
  }
  return false;
}

}  // namespace

bool D3D9Interface::InitFromDDInterface(DDInterface* theInterface, DDInterface::EResult* theResult,
                                        bool testOnly, bool* isRecommended) {
  sErrorString.clear();
  if (theInterface == nullptr) return false;
  mHWnd = theInterface->mHWnd;
  mWidth = theInterface->mWidth;
  mHeight = theInterface->mHeight;
  mDisplayBitDepth = theInterface->mFullscreenBits;
  mFOV = theInterface->mFOV;
  mNearPlane = theInterface->mNearPlane;
  mFarPlane = theInterface->mFarPlane;
  mIsWindowed = theInterface->mIsWindowed;
  mDrawPrimitiveCalls = 0;
  mTotalPrimitives = 0;

  if (!testOnly) {
    // A restart replaces the previous device's screen image and surface; they go before the new device is
    // made, so nothing of the old device outlives it.
    delete theInterface->mScreenImage;
    theInterface->mScreenImage = nullptr;
    if (theInterface->mScreenSurface != nullptr) theInterface->mScreenSurface->Release();
    theInterface->mScreenSurface = nullptr;
  }
  if (!InitD3D(theResult, testOnly, isRecommended)) return false;
  if (testOnly) return true;

  D3DDISPLAYMODE aMode{};
  if (FAILED(mD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &aMode))) {
    Cleanup();
    return false;
  }
  theInterface->mIsD3D9 = true;
  theInterface->mD3DReady = true;
  theInterface->mRefreshRate = int(aMode.RefreshRate);

  auto* aScreen = new DDImage(theInterface);
  theInterface->mScreenImage = aScreen;
  aScreen->AddImageFlags(IMAGE_FLAG_RENDER_TARGET);
  aScreen->Create(mWidth, mHeight);
  aScreen->SetImageMode(false, false);
  SetRenderTarget(aScreen);

  theInterface->mScreenSurface = mCurrentRenderTargetSurface;
  if (mCurrentRenderTargetSurface != nullptr) mCurrentRenderTargetSurface->AddRef();
  // The depth buffer too: a new one holds whatever its memory held, and the default state tests depth.
  mD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  return true;
}

bool D3D9Interface::InitD3D(DDInterface::EResult* theResult, bool testOnly, bool* isRecommended) {
  if (theResult != nullptr) *theResult = DDInterface::RESULT_OK;
  if (isRecommended != nullptr) *isRecommended = true;

  mD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (mD3D == nullptr) return false;

  SetupSupportedRenderTargetFormats();
  if (sSupportedScreenFormats == 0) {
    ReleaseAndNull(mD3D);
    sErrorString = "SetupSupportRenderTargetFormats";
    if (theResult != nullptr) *theResult = DDInterface::RESULT_3D_UNAVAILABLE;
    return false;
  }

  const bool aHasR5G6B5 = (sSupportedScreenFormats & PixelFormat_R5G6B5) != 0;
  D3DFORMAT aAdapterFormat = D3DFMT_X8R8G8B8;
  if (mIsWindowed) {
    if (HDC aDC = GetDC(nullptr)) {
      if (GetDeviceCaps(aDC, BITSPIXEL) == 16 && aHasR5G6B5) aAdapterFormat = D3DFMT_R5G6B5;
      ReleaseDC(nullptr, aDC);
    } else if (aHasR5G6B5) {
      aAdapterFormat = D3DFMT_R5G6B5;
    }
  } else if ((mDisplayBitDepth == 16 && aHasR5G6B5) ||
             (sSupportedScreenFormats & PixelFormat_A8R8G8B8) == 0) {
    aAdapterFormat = D3DFMT_R5G6B5;
  }
  SetupSupportedTextureFormats(aAdapterFormat);
  if (sSupportedTextureFormats == 0) {
    ReleaseAndNull(mD3D);
    return false;
  }

  D3DCAPS9 aCaps{};
  if (CheckDXError(mD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &aCaps), "GetDeviceCaps failed") ||
      !CheckRequiredCaps(aCaps)) {
    Cleanup();
    return false;
  }

  bool aNeedMatchDepthBufferBits = false;
  if (!AskCompatibilityScript(mD3D, aNeedMatchDepthBufferBits, isRecommended)) {
    Cleanup();
    return false;
  }
  if (testOnly) {
    Cleanup();
    return true;
  }

  D3DPRESENT_PARAMETERS aParams{};
  aParams.BackBufferFormat = D3DFMT_X8R8G8B8;
  aParams.BackBufferCount = 1;
  aParams.MultiSampleType = D3DMULTISAMPLE_NONE;
  aParams.SwapEffect = mIsWindowed ? D3DSWAPEFFECT_COPY : D3DSWAPEFFECT_DISCARD;
  aParams.hDeviceWindow = mHWnd;
  aParams.Windowed = mIsWindowed;
  // A test's unpaced run never waits for the retrace.
  const bool aNoVSync =
      gFaynAppBase != nullptr && (gFaynAppBase->mNoVSync || gFaynAppBase->mUnpacedDrawPeriod > 0);
  aParams.PresentationInterval = (aCaps.PresentationIntervals & D3DPRESENT_INTERVAL_IMMEDIATE) && aNoVSync
                                     ? D3DPRESENT_INTERVAL_IMMEDIATE
                                     : D3DPRESENT_INTERVAL_DEFAULT;
  aParams.AutoDepthStencilFormat = aNeedMatchDepthBufferBits ? D3DFMT_D24X8 : D3DFMT_D16;
  if (mIsWindowed) {
    aParams.EnableAutoDepthStencil = TRUE;
    aParams.BackBufferWidth = UINT(mWidth);
    aParams.BackBufferHeight = UINT(mHeight);
  } else {
    aParams.EnableAutoDepthStencil = FALSE;
    DDInterface* aDisplay = gFaynAppBase != nullptr ? gFaynAppBase->mDDInterface : nullptr;
    const int aMaxWidth =
        aDisplay != nullptr && aDisplay->mMaxWidth > 0 ? aDisplay->mMaxWidth : kDefaultMaxWidth;
    const int aMaxHeight =
        aDisplay != nullptr && aDisplay->mMaxHeight > 0 ? aDisplay->mMaxHeight : kDefaultMaxHeight;
    if (HasExactMode(mD3D, mWidth, mHeight, aMaxWidth, aMaxHeight)) {
      aParams.BackBufferWidth = UINT(mWidth);
      aParams.BackBufferHeight = UINT(mHeight);
    } else {
      RECT aClient{};
      GetClientRect(mHWnd, &aClient);
      aParams.BackBufferWidth = UINT(std::max<LONG>(aClient.right, 0));
      aParams.BackBufferHeight = UINT(std::max<LONG>(aClient.bottom, 0));
    }
  }

  HRESULT aCreated = mD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mHWnd, kHardwareBehaviour,
                                        &aParams, &mD3DDevice);
  if (FAILED(aCreated))
    aCreated = mD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mHWnd, kSoftwareBehaviour, &aParams,
                                  &mD3DDevice);
  if (aCreated == D3DERR_DEVICELOST) {
    if (theResult != nullptr) *theResult = DDInterface::RESULT_3D_UNAVAILABLE;
    ReleaseAndNull(mD3D);
    sErrorString = "Create Device - Device Lost";
    return false;
  }
  if (CheckDXError(aCreated, "Create Device")) {
    Cleanup();
    return false;
  }
  if (mD3DDevice == nullptr) {
    ReleaseAndNull(mD3D);
    sErrorString = "Create Device";
    return false;
  }
  mPresentParams = aParams;

  mStateManager = new D3DStateManager9(this, mD3DDevice);
  mStateManager->Init();

  if (!aParams.EnableAutoDepthStencil && !CreateDepthSurface("CreateDepthStencilSurface (InitD3D D3D9)",
                                                             "SetDepthStencilSurface (InitD3D D3D9)")) {
    Cleanup();
    return false;
  }

  D3DCAPS9 aDeviceCaps{};
  if (CheckDXError(mD3DDevice->GetDeviceCaps(&aDeviceCaps), "GetDeviceCaps failed")) {
    Cleanup();
    return false;
  }
  // The plain value 2, not the encoded version: the renderer reports no shader capability from it.
  aDeviceCaps.VertexShaderVersion = 2;
  aDeviceCaps.PixelShaderVersion = 2;
  mD3DCaps = aDeviceCaps;
  if (!CheckRequiredCaps(mD3DCaps)) {
    Cleanup();
    return false;
  }

  SetDefaultState(nullptr, false);
  if (!mStateManager->CommitState()) return false;

  mDisplayFormat = D3DFMT_X8R8G8B8;
  IDirect3DSurface9* aBackBuffer = nullptr;
  if (CheckDXError(mD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &aBackBuffer), "GetBackBuffer")) {
    Cleanup();
    return false;
  }
  mBackBufferSurface = aBackBuffer;
  mRenderTargetTextureSurface = nullptr;
  mCurrentRenderTargetSurface = mBackBufferSurface;
  mD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);

  if (gFaynAppBase != nullptr && gFaynAppBase->mDDInterface != nullptr) {
    for (D3DObject* aObject : gFaynAppBase->mDDInterface->m3DObjectSet) Load3DObject(aObject);
  }
  mResourceQuery = nullptr;
  return true;
}

bool D3D9Interface::CreateDepthSurface(const char* theCreateContext, const char* theSetContext) {
  const UINT aWidth = std::max(UINT(mWidth), mPresentParams.BackBufferWidth);
  const UINT aHeight = std::max(UINT(mHeight), mPresentParams.BackBufferHeight);
  if (CheckDXError(
          mD3DDevice->CreateDepthStencilSurface(aWidth, aHeight, mPresentParams.AutoDepthStencilFormat,
                                                D3DMULTISAMPLE_NONE, 0, FALSE, &mZBuffer, nullptr),
          theCreateContext))
    return false;
  return !CheckDXError(mD3DDevice->SetDepthStencilSurface(mZBuffer), theSetContext);
}

void D3D9Interface::SetupSupportedRenderTargetFormats() {
  sSupportedScreenFormats = 0;
  for (const FormatPair& aPair : kRenderTargetFormats) {
    if (!CheckDXError(mD3D->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, aPair.mFormat, aPair.mFormat,
                                            mIsWindowed),
                      "CheckDeviceType failed"))
      sSupportedScreenFormats |= aPair.mPixelFormat;
  }
}

void D3D9Interface::SetupSupportedTextureFormats(D3DFORMAT theAdapterFormat) {
  sSupportedTextureFormats = 0;
  for (const FormatPair& aPair : kTextureFormats) {
    if (SUCCEEDED(mD3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, theAdapterFormat, 0,
                                          D3DRTYPE_TEXTURE, aPair.mFormat)))
      sSupportedTextureFormats |= aPair.mPixelFormat;
  }
}

bool D3D9Interface::CheckRequiredCaps(const D3DCAPS9& theCaps) {
  sTextureSizeMustBePow2 = false;
  sMinTextureWidth = 8;
  sMinTextureHeight = 8;
  sMaxTextureWidth = int(theCaps.MaxTextureWidth);
  sMaxTextureHeight = int(theCaps.MaxTextureHeight);
  sMaxTextureAspectRatio = int(theCaps.MaxTextureAspectRatio);
  sCanStretchRectFromTextures = (theCaps.DevCaps2 & D3DDEVCAPS2_CAN_STRETCHRECT_FROM_TEXTURES) != 0;
  if (sMaxTextureWidth == 0) {
    sMinTextureWidth = sMinTextureHeight = 64;
    sMaxTextureWidth = sMaxTextureHeight = 64;
    sMaxTextureAspectRatio = 1;
  }
  sMaxTextureWidth = std::min(sMaxTextureWidth, 4096);
  sMaxTextureHeight = std::min(sMaxTextureHeight, 4096);
  if (sMaxTextureAspectRatio == 0) sMaxTextureAspectRatio = 65536;
  if ((theCaps.TextureCaps & D3DPTEXTURECAPS_ALPHAPALETTE) == 0) {
    sSupportedTextureFormats &= ~uint32_t(PixelFormat_Palette8);
    if (sSupportedTextureFormats == 0) return false;
  }
  return true;
}

}  // namespace Fayn
