// The present: a lost device is simply presented again on later frames; a driver error resets the device
// with the kept parameters, after which every resource and state is still there.
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace Fayn {

// A reset refuses while anyone outside the device holds the back buffer, so our references (the
// interface's and, when the screen draws straight into it, the display's) are given up around it and
// taken again afterwards.
HRESULT D3D9Interface::ResetDevice() {
  DDInterface* aDisplay = gFaynAppBase != nullptr ? gFaynAppBase->mDDInterface : nullptr;
  const bool aDisplayHeld = aDisplay != nullptr && aDisplay->mScreenSurface != nullptr &&
                            aDisplay->mScreenSurface == mBackBufferSurface;
  const bool aWasCurrent =
      mCurrentRenderTargetSurface != nullptr && mCurrentRenderTargetSurface == mBackBufferSurface;
  if (aDisplayHeld) {
    aDisplay->mScreenSurface->Release();
    aDisplay->mScreenSurface = nullptr;
  }
  if (mBackBufferSurface != nullptr) {
    mBackBufferSurface->Release();
    mBackBufferSurface = nullptr;
  }
  const HRESULT aResult = mD3DDevice->Reset(&mPresentParams);
  IDirect3DSurface9* aBackBuffer = nullptr;
  if (SUCCEEDED(mD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &aBackBuffer))) {
    mBackBufferSurface = aBackBuffer;
    if (aWasCurrent) mCurrentRenderTargetSurface = aBackBuffer;
    if (aDisplayHeld) {
      aBackBuffer->AddRef();
      aDisplay->mScreenSurface = aBackBuffer;
    }
  } else if (aWasCurrent) {
    mCurrentRenderTargetSurface = nullptr;
  }
  return aResult;
}

bool D3D9Interface::Present(const RECT* theSrcRect, const RECT* theDestRect) {
  if (mD3DDevice == nullptr) return false;
  HRESULT aResult = mIsWindowed ? mD3DDevice->Present(theSrcRect, theDestRect, nullptr, nullptr)
                                : mD3DDevice->Present(nullptr, nullptr, nullptr, nullptr);
  if (aResult == D3DERR_DEVICELOST) return false;
  if (aResult == D3DERR_DRIVERINTERNALERROR) {
    if (mZBuffer != nullptr) {
      if (CheckDXError(mD3DDevice->SetDepthStencilSurface(nullptr),
                       "SetDepthStencilSurface null pre-Reset (Present D3D9)"))
        return false;
      mZBuffer->Release();
      mZBuffer = nullptr;
    }
    aResult = ResetDevice();
    if (mStateManager != nullptr) mStateManager->Reset();
    if (!mPresentParams.EnableAutoDepthStencil &&
        !CreateDepthSurface("CreateDepthStencilSurface (Present D3D9)",
                            "SetDepthStencilSurface (Present D3D9)")) {
      Cleanup();
      return false;
    }
  }
  mZBufferNeedsClear = true;
  if (mDeferredFlushPending) {
    Flush(FLUSHF_ManagedResources_Immediate);
    mDeferredFlushPending = false;
  }
  return !CheckDXError(aResult, "Present");
}

}  // namespace Fayn
