// The 3D interface started on a headless device, for tests of the renderer: does what the device start
// does once the device exists (state cache made and initialised, back buffer held, default state applied
// and committed) and puts back every global and static the renderer touches. The display is 3D, the
// preferences store writes into a temporary per-user folder. Register the device environment once per
// program with SUPPORT_HEADLESS_DEVICE_ENVIRONMENT().
#pragma once

#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <memory>

namespace Support {

class HeadlessRendererTest : public HeadlessDeviceTest {
 protected:
  void SetUp() override {
    HeadlessDeviceTest::SetUp();
    if (HasFatalFailure()) return;
    mEnv.Set("XDG_DATA_HOME", mFolder.Path().string());
    if (Fayn::gFaynAppBase == nullptr) mOwnApp = std::make_unique<Fayn::FaynAppBase>();
    mApp = Fayn::gFaynAppBase;
    mApp->mMinimized = false;
    mPreviousDisplay = mApp->mDDInterface;
    mDisplay = std::make_unique<Fayn::DDInterface>(mApp);
    mDisplay->mIs3D = true;
    mDisplay->mWidth = int(kWidth);
    mDisplay->mHeight = int(kHeight);
    mApp->mDDInterface = mDisplay.get();
    ResetRendererGlobals();

    mInterface.reset(MakeInterface());
    mDisplay->mD3DInterface = mInterface.get();
    mDevice->AddRef();
    mInterface->mD3DDevice = mDevice;
    mInterface->mWidth = int(kWidth);
    mInterface->mHeight = int(kHeight);
    mBackBuffer->AddRef();
    mInterface->mBackBufferSurface = mBackBuffer;
    mCache = new Fayn::D3DStateManager9(mInterface.get(), mDevice);
    mInterface->mStateManager = mCache;
    mCache->Init();
    mInterface->SetDefaultState(nullptr, false);
    mCache->CommitState();
    mDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    Veltrix::TestHooks::ResetCounters();
  }

  void TearDown() override {
    Veltrix::TestHooks::ClearFailures();
    if (mDisplay) mDisplay->mD3DInterface = nullptr;
    mInterface.reset();
    if (mApp != nullptr) {
      mApp->mDDInterface = mPreviousDisplay;
      mApp->mMinimized = false;
    }
    mDisplay.reset();
    mOwnApp.reset();
    ResetRendererGlobals();
    HeadlessDeviceTest::TearDown();
  }

  static void ResetRendererGlobals() {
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

  // The device layer under test; a fixture may hand a subclass that answers some calls its own way.
  virtual Fayn::D3D9Interface* MakeInterface() { return Fayn::CreateD3D9Interface(); }

  // Ends the scene so the back buffer holds everything drawn so far.
  void EndFrame() { mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene); }

  TestSupport::ScopedTempFolder mFolder;
  TestSupport::ScopedEnv mEnv;
  std::unique_ptr<Fayn::FaynAppBase> mOwnApp;
  Fayn::FaynAppBase* mApp = nullptr;
  Fayn::DDInterface* mPreviousDisplay = nullptr;
  std::unique_ptr<Fayn::DDInterface> mDisplay;
  std::unique_ptr<Fayn::D3D9Interface> mInterface;
  Fayn::D3DStateManager9* mCache = nullptr;
};

}  // namespace Support
