// Installs a RecordingRenderDevice as the application's 3D device for one scope, making an application
// object and a display when none exist, and puts everything back when it ends.
#pragma once

#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/RecordingRenderDevice.h"

#include <memory>

namespace Support {

// A picture the 3D device draws into: a render target of the given size (a frame's, by default).
class RenderTargetImage : public Fayn::MemoryImage {
 public:
  explicit RenderTargetImage(int theWidth = 800, int theHeight = 600) {
    Create(theWidth, theHeight);
    AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  }
};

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
