// The 3D interface started on a headless device, for tests of the renderer: the application's display is
// started as HeadlessDisplay does it and put back at the end. The display is 3D, the preferences store
// writes into a temporary per-user folder. Register the device environment once per
// program with SUPPORT_HEADLESS_DEVICE_ENVIRONMENT().
#pragma once

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/HeadlessDevice.h"
#include "Support/HeadlessDisplay.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <memory>

namespace Support {

// What the display's present does with a started device: the screen image's surface is copied into the back
// buffer, the scene ends and the device presents. theWidth x theHeight is the screen's size.
inline bool PresentScreen(Fayn::D3D9Interface& theInterface, Fayn::DDInterface& theDisplay, int theWidth,
                          int theHeight, const RECT* theSrcRect = nullptr,
                          const RECT* theDestRect = nullptr) {
  theInterface.Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  if (!theInterface.SetRenderTargetSurface(theInterface.GetBackBufferSurface())) return false;
  const Fayn::TRect<int> aWhole(0, 0, theWidth, theHeight);
  theInterface.BltSurface(theDisplay.mScreenSurface, aWhole, aWhole);
  theInterface.Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  return theInterface.Present(theSrcRect, theDestRect);
}

// An application with a 3D display of theWidth x theHeight on theWindow (none: the device is headless) and
// a Direct3D 9 interface not yet started, for tests of the device start. The renderer's globals are put
// back at both ends; at the end the screen goes before the device that holds its texture, as the display
// does when it shuts down.
class DisplayWithDevice {
 public:
  std::unique_ptr<Fayn::FaynAppBase> mApp;
  std::unique_ptr<Fayn::DDInterface> mDisplay;
  std::unique_ptr<Fayn::D3D9Interface> mInterface;

  DisplayWithDevice(HWND theWindow, int theWidth, int theHeight) {
    ResetRendererGlobals();
    Veltrix::TestHooks::ClearFailures();
    mApp = std::make_unique<Fayn::FaynAppBase>();
    mDisplay = std::make_unique<Fayn::DDInterface>(mApp.get());
    mDisplay->mIs3D = true;
    mDisplay->mHWnd = theWindow;
    mDisplay->mWidth = theWidth;
    mDisplay->mHeight = theHeight;
    mDisplay->mFullscreenBits = 32;
    mApp->mDDInterface = mDisplay.get();
    mInterface.reset(Fayn::CreateD3D9Interface());
    mDisplay->mD3DInterface = mInterface.get();
  }
  DisplayWithDevice(const DisplayWithDevice&) = delete;
  DisplayWithDevice& operator=(const DisplayWithDevice&) = delete;
  ~DisplayWithDevice() {
    Veltrix::TestHooks::ClearFailures();
    delete mDisplay->mScreenImage;
    mDisplay->mScreenImage = nullptr;
    if (mDisplay->mScreenSurface != nullptr) mDisplay->mScreenSurface->Release();
    mDisplay->mScreenSurface = nullptr;
    mDisplay->mD3DInterface = nullptr;
    mApp->mDDInterface = nullptr;
    mDisplay.reset();
    mInterface.reset();
    mApp.reset();
    ResetRendererGlobals();
  }

  // Fills on the screen image, as a drawing context on it does; false when the screen is no target.
  bool FillScreen(const Fayn::TRect<int>& theRect, const Fayn::Color& theColor) {
    if (!mInterface->SetRenderTarget(mDisplay->mScreenImage)) return false;
    mInterface->WinFillRect(theRect, theColor, 0);
    return true;
  }
};

class HeadlessRendererTest : public HeadlessDeviceTest {
 protected:
  void SetUp() override {
    HeadlessDeviceTest::SetUp();
    if (HasFatalFailure()) return;
    mEnv.Set("XDG_DATA_HOME", mFolder.Path().string());
    if (Fayn::gFaynAppBase == nullptr) mOwnApp = std::make_unique<Fayn::FaynAppBase>();
    mApp = Fayn::gFaynAppBase;
    mHeadless.Start(mApp, MakeInterface(), mDevice, mBackBuffer, kWidth, kHeight);
    Veltrix::TestHooks::ResetCounters();
  }

  void TearDown() override {
    Veltrix::TestHooks::ClearFailures();
    mHeadless.Stop();
    mOwnApp.reset();
    ResetRendererGlobals();
    HeadlessDeviceTest::TearDown();
  }

  static void ResetRendererGlobals() { Support::ResetRendererGlobals(); }

  void UseDeviceTextureLimits() { HeadlessDisplay::UseDeviceTextureLimits(*mInterface); }

  // The device layer under test; a fixture may hand a subclass that answers some calls its own way.
  virtual Fayn::D3D9Interface* MakeInterface() { return Fayn::CreateD3D9Interface(); }

  // Ends the scene so the back buffer holds everything drawn so far.
  void EndFrame() { mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene); }

  TestSupport::ScopedTempFolder mFolder;
  TestSupport::ScopedEnv mEnv;
  std::unique_ptr<Fayn::FaynAppBase> mOwnApp;
  Fayn::FaynAppBase* mApp = nullptr;
  HeadlessDisplay mHeadless;
  // The display's parts by their short names.
  std::unique_ptr<Fayn::DDInterface>& mDisplay = mHeadless.mDisplay;
  std::unique_ptr<Fayn::D3D9Interface>& mInterface = mHeadless.mInterface;
  Fayn::D3DStateManager9*& mCache = mHeadless.mCache;
};

}  // namespace Support
