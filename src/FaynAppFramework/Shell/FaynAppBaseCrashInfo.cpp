// The application's part of a crash report.
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "System/TimeFunctions.h"

namespace Fayn {

std::string FaynAppBase::GetGameSEHInfo() {
  // How long the program has run, in whole seconds; the hours are not wrapped at a day.
  const uint32_t aSeconds = (timeGetTime() - mTimeLoaded) / 1000;
  std::string anInfo = "Product: " + mProdName + "\r\n";
  anInfo += "Version: " + mProductVersion + "\r\n";
  anInfo += StrFormat("Time Loaded: %02d:%02d:%02d", int(aSeconds / 3600), int((aSeconds / 60) % 60),
                      int(aSeconds % 60));
  anInfo += std::string("\r\nFullscreen: ") + (mIsWindowed ? "No" : "Yes");
  anInfo += StrFormat("\r\nPrimary ThreadId: %X\r\n", static_cast<unsigned>(mPrimaryThreadId));
  anInfo += StrFormat("Resolution: %dx%d\r\n", mWidth, mHeight);
  // Before the display exists an accelerated program counts as its first 3D mode.
  const char* aMode = !Is3DAccelerated()                                ? "OFF"
                      : mDDInterface == nullptr || !mDDInterface->mIs3D ? "DX7"
                      : mDDInterface->mIsD3D9                           ? "DX9"
                                                                        : "DX8";
  anInfo += std::string("3D Mode: ") + aMode + "\r\n";
  if (mDDInterface != nullptr && mDDInterface->mD3DInterface != nullptr) {
    const std::string anAdapter =
        mDDInterface->mD3DInterface->GetInfoString(RenderDevice3D::INFOSTRING_Adapter);
    const std::string aDllVersion =
        mDDInterface->mD3DInterface->GetInfoString(RenderDevice3D::INFOSTRING_DrvProductVersion);
    anInfo += "D3D Dll Version: " + aDllVersion + "\r\n";
    anInfo += "Adapter: " + anAdapter + "\r\n";
  }
  return anInfo;
}

}  // namespace Fayn
