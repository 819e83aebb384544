// An application's 3D display on a headless device: HeadlessDisplay does what the device start does once
// the device exists (state cache made and initialised, back buffer held, default state applied and
// committed) for any application, the renderer tests' or a game's, and puts back every global and static the
// renderer touches. OwnHeadlessDevice makes a device for a program without the device environment, and
// says so when no GL context can be had.
#pragma once

#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/HeadlessDevice.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Support {

// Puts back every global and static the renderer touches.
inline void ResetRendererGlobals() {
  Fayn::gD3DInterfacePreDrawError = false;
  Fayn::D3DInterface::sErrorString.clear();
  Fayn::D3DInterface::sMinTextureWidth = Fayn::D3DInterface::sMinTextureHeight = 64;
  Fayn::D3DInterface::sMaxTextureWidth = Fayn::D3DInterface::sMaxTextureHeight = 64;
  Fayn::D3DInterface::sMaxTextureAspectRatio = 1;
  Fayn::D3DInterface::sSupportedTextureFormats = 0;
  Fayn::D3DInterface::sSupportedScreenFormats = 0;
  Fayn::D3DInterface::sTextureSizeMustBePow2 = false;
  Fayn::D3DInterface::sCanStretchRectFromTextures = false;
  Fayn::D3DInterface::sPtrData.clear();
}

class HeadlessDisplay {
 public:
  Fayn::FaynAppBase* mApp = nullptr;
  Fayn::DDInterface* mPreviousDisplay = nullptr;
  std::unique_ptr<Fayn::DDInterface> mDisplay;
  std::unique_ptr<Fayn::D3D9Interface> mInterface;
  Fayn::D3DStateManager9* mCache = nullptr;  // the interface's

  HeadlessDisplay() = default;
  HeadlessDisplay(const HeadlessDisplay&) = delete;
  HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;
  ~HeadlessDisplay() { Stop(); }

  // theApp's display becomes a 3D one of theWidth x theHeight drawing through theInterface (owned from now
  // on), started on theDevice and its back buffer (both held); the back buffer is cleared to black.
  void Start(Fayn::FaynAppBase* theApp, Fayn::D3D9Interface* theInterface, IDirect3DDevice9* theDevice,
             IDirect3DSurface9* theBackBuffer, UINT theWidth, UINT theHeight) {
    mApp = theApp;
    mApp->mMinimized = false;
    mPreviousDisplay = mApp->mDDInterface;
    mDisplay = std::make_unique<Fayn::DDInterface>(mApp);
    mDisplay->mIs3D = true;
    mDisplay->mWidth = int(theWidth);
    mDisplay->mHeight = int(theHeight);
    mApp->mDDInterface = mDisplay.get();
    ResetRendererGlobals();

    mInterface.reset(theInterface);
    mDisplay->mD3DInterface = mInterface.get();
    theDevice->AddRef();
    mInterface->mD3DDevice = theDevice;
    mInterface->mWidth = int(theWidth);
    mInterface->mHeight = int(theHeight);
    mInterface->mPresentParams = HeadlessParameters(theWidth, theHeight);
    theDevice->GetDeviceCaps(&mInterface->mD3DCaps);
    theBackBuffer->AddRef();
    mInterface->mBackBufferSurface = theBackBuffer;
    UseDeviceTextureLimits(*mInterface);
    mCache = new Fayn::D3DStateManager9(mInterface.get(), theDevice);
    mInterface->mStateManager = mCache;
    mCache->Init();
    mInterface->SetDefaultState(nullptr, false);
    mCache->CommitState();
    theDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  }

  // The application gets its previous display back; the device goes before the display.
  void Stop() {
    if (mDisplay) mDisplay->mD3DInterface = nullptr;
    mInterface.reset();
    mCache = nullptr;
    if (mApp != nullptr) {
      mApp->mDDInterface = mPreviousDisplay;
      mApp->mMinimized = false;
    }
    mDisplay.reset();
    if (mApp != nullptr) ResetRendererGlobals();
    mApp = nullptr;
  }

  // The texture limits and formats the device start sets on this layer: sizes 8 to 4096 that need not be
  // powers of two, any aspect, A8R8G8B8 textures on an X8R8G8B8 display.
  static void UseDeviceTextureLimits(Fayn::D3D9Interface& theInterface) {
    Fayn::D3DInterface::sMinTextureWidth = Fayn::D3DInterface::sMinTextureHeight = 8;
    Fayn::D3DInterface::sMaxTextureWidth = Fayn::D3DInterface::sMaxTextureHeight = 4096;
    Fayn::D3DInterface::sMaxTextureAspectRatio = 65536;
    Fayn::D3DInterface::sSupportedTextureFormats = Fayn::PixelFormat_A8R8G8B8;
    Fayn::D3DInterface::sSupportedScreenFormats = Fayn::PixelFormat_X8R8G8B8;
    theInterface.mDisplayFormat = D3DFMT_X8R8G8B8;
  }
};

// A Direct3D object, a device and its back buffer of the given size on Mesa's software rasteriser, made and
// released with this object. Without a GL context Ok() is false and Missing() says what failed.
class OwnHeadlessDevice {
 public:
  IDirect3D9* mDirect3D = nullptr;
  IDirect3DDevice9* mDevice = nullptr;
  IDirect3DSurface9* mBackBuffer = nullptr;

  OwnHeadlessDevice(UINT theWidth, UINT theHeight) {
    UseSoftwareRasteriser();
    mDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (mDirect3D == nullptr) {
      mMissing = MissingGLContext();
      return;
    }
    D3DPRESENT_PARAMETERS aParameters = HeadlessParameters(theWidth, theHeight);
    const HRESULT aMade =
        mDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0x140, &aParameters, &mDevice);
    if (aMade != D3D_OK) {
      mDevice = nullptr;
      char aText[96];
      std::snprintf(aText, sizeof aText, "no headless device of %u x %u (CreateDevice: 0x%08X)", theWidth,
                    theHeight, unsigned(aMade));
      mMissing = aText;
      return;
    }
    if (mDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &mBackBuffer) != D3D_OK) {
      mBackBuffer = nullptr;
      mMissing = "the headless device gave no back buffer";
    }
  }
  OwnHeadlessDevice(const OwnHeadlessDevice&) = delete;
  OwnHeadlessDevice& operator=(const OwnHeadlessDevice&) = delete;
  ~OwnHeadlessDevice() {
    if (mBackBuffer != nullptr) mBackBuffer->Release();
    if (mDevice != nullptr) mDevice->Release();
    if (mDirect3D != nullptr) mDirect3D->Release();
  }

  bool Ok() const { return mBackBuffer != nullptr; }
  // What is missing when Ok() is false: the GL context (and the step where making it failed) or the device.
  const std::string& Missing() const { return mMissing; }

 private:
  std::string mMissing;
};

}  // namespace Support
