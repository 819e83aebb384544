// The display's helpers of the surface-based path, which draws into lockable surfaces without the 3D device:
// the pixel word of a colour in the primary surface's layout, clearing a surface, and copying a platform
// bitmap into one.
#include "FaynAppFramework/Renderer/IDXSurface.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "Module/HostRecords.h"
#include "Module/HostStubs.h"
#include "Window/CDeviceContext.h"
#include "Veltrix/DirectDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Fayn {

namespace {

// The display's failure code, as CreateSurface gives it.
constexpr HRESULT kCopyFailed = HRESULT(0x80000008);

// The channel's value (0 to 255) spread over its mask: a 0 channel is 0, a 255 one the whole mask.
uint32_t ScaledChannel(uint32_t theMask, uint32_t theValue) {
  return uint32_t(uint64_t(theMask) * theValue / 255u) & theMask;
}

}  // namespace

uint32_t DDInterface::GetColorRef(uint32_t theRGB) {
  if (mPrimarySurface == nullptr) return 0;
  DDSURFACEDESC2 aDesc{};
  aDesc.dwSize = sizeof aDesc;
  if (FAILED(mPrimarySurface->Lock(&aDesc))) return 0;
  const DDPIXELFORMAT aFormat = aDesc.ddpfPixelFormat;
  mPrimarySurface->Unlock(nullptr);
  return ScaledChannel(aFormat.dwRBitMask, (theRGB >> 16) & 0xFF) |
         ScaledChannel(aFormat.dwGBitMask, (theRGB >> 8) & 0xFF) |
         ScaledChannel(aFormat.dwBBitMask, theRGB & 0xFF);
}

void DDInterface::ClearSurface(IDXSurface* theSurface) {
  if (theSurface == nullptr) return;
  DDSURFACEDESC2 aDesc{};
  aDesc.dwSize = sizeof aDesc;
  if (FAILED(theSurface->Lock(&aDesc))) return;
  auto* aRow = static_cast<uint8_t*>(aDesc.lpSurface);
  // A row's pixels, never more than its pitch: a surface's description is not trusted to fit its memory.
  const uint64_t aRowBytes = uint64_t(aDesc.dwWidth) * ((aDesc.ddpfPixelFormat.dwRGBBitCount + 7) / 8);
  if (aRow != nullptr && aDesc.lPitch > 0) {
    const size_t aBytes = size_t(std::min<uint64_t>(aRowBytes, uint64_t(aDesc.lPitch)));
    for (DWORD y = 0; y < aDesc.dwHeight; ++y, aRow += aDesc.lPitch) std::memset(aRow, 0, aBytes);
  }
  theSurface->Unlock(nullptr);
}

HRESULT DDInterface::CopyBitmap(IDXSurface* theSurface, HBITMAP theBitmap, int theX, int theY, int theWidth,
                                int theHeight) {
  AutoCrit aLock(mCritSect);
  if (theSurface == nullptr || theBitmap == nullptr) return kCopyFailed;
  HDC anImage = CreateCompatibleDC(nullptr);
  if (anImage == nullptr) return kCopyFailed;
  SelectObject(anImage, theBitmap);
  BITMAP aBitmap{};
  GetObjectA(theBitmap, int(sizeof aBitmap), &aBitmap);
  const int aWidth = theWidth != 0 ? theWidth : int(aBitmap.bmWidth);
  const int aHeight = theHeight != 0 ? theHeight : int(aBitmap.bmHeight);
  int aSurfaceWidth = 0;
  int aSurfaceHeight = 0;
  theSurface->GetDimensions(&aSurfaceWidth, &aSurfaceHeight);
  HRESULT aResult = kCopyFailed;
  if (HDC aTarget = theSurface->GetDC(); aTarget != nullptr) {
    StretchBlt(aTarget, 0, 0, aSurfaceWidth, aSurfaceHeight, anImage, theX, theY, aWidth, aHeight, SRCCOPY);
    theSurface->ReleaseDC(aTarget);
    aResult = 0;
  }
  DeleteDC(anImage);
  return aResult;
}

}  // namespace Fayn
