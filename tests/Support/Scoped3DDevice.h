// Installs a RecordingRenderDevice as the application's 3D device for one scope, making an application
// object and a display when none exist, and puts everything back when it ends.
#pragma once

#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/RecordingRenderDevice.h"

#include <memory>

namespace Support {

class Scoped3DDevice {
 public:
  RecordingRenderDevice mDevice;

  Scoped3DDevice() {
    if (Fayn::gFaynAppBase == nullptr) mOwnApp = std::make_unique<Fayn::FaynAppBase>();
    mApp = Fayn::gFaynAppBase;
    mPreviousDisplay = mApp->mDDInterface;
    if (mPreviousDisplay == nullptr) {
      mOwnDisplay = std::make_unique<Fayn::DDInterface>(mApp);
      mApp->mDDInterface = mOwnDisplay.get();
    }
    mPreviousDevice = mApp->mDDInterface->mD3DInterface;
    mApp->mDDInterface->mD3DInterface = &mDevice;
  }
  Scoped3DDevice(const Scoped3DDevice&) = delete;
  Scoped3DDevice& operator=(const Scoped3DDevice&) = delete;
  ~Scoped3DDevice() {
    mApp->mDDInterface->mD3DInterface = mPreviousDevice;
    mApp->mDDInterface = mPreviousDisplay != nullptr ? mPreviousDisplay : mApp->mDDInterface;
    if (mOwnDisplay) mApp->mDDInterface = nullptr;
  }

 private:
  std::unique_ptr<Fayn::FaynAppBase> mOwnApp;
  std::unique_ptr<Fayn::DDInterface> mOwnDisplay;
  Fayn::FaynAppBase* mApp = nullptr;
  Fayn::DDInterface* mPreviousDisplay = nullptr;
  Fayn::RenderDevice3D* mPreviousDevice = nullptr;
};

}  // namespace Support
