// Ends a benchmarked frame the way a present would: the batch goes to the device, and the centre pixel of
// the render-target image comes back through a 1 x 1 probe, so the device cannot skip the drawing.
#pragma once

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "Veltrix/Direct3D9.h"

#include <cstdint>

namespace Bench {

// theProbe: a lockable 1 x 1 A8R8G8B8 render target of theDevice. 0 when the target has no texture yet.
inline uint32_t ReadCentrePixel(Fayn::RenderDevice3D* theInterface, IDirect3DDevice9* theDevice,
                                Fayn::DDImage* theTarget, IDirect3DSurface9* theProbe, int theWidth,
                                int theHeight) {
  theInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  auto* aData = static_cast<Fayn::D3DTextureData*>(theTarget->GetRenderData());
  if (aData == nullptr || aData->mPieces.empty()) return 0;
  IDirect3DSurface9* aSurface = nullptr;
  static_cast<IDirect3DTexture9*>(aData->mPieces[0].mTexture)->GetSurfaceLevel(0, &aSurface);
  if (aSurface == nullptr) return 0;
  const RECT aPixel{theWidth / 2, theHeight / 2, theWidth / 2 + 1, theHeight / 2 + 1};
  theDevice->StretchRect(aSurface, &aPixel, theProbe, nullptr, D3DTEXF_NONE);
  aSurface->Release();
  D3DLOCKED_RECT aLocked{};
  uint32_t aValue = 0;
  if (theProbe->LockRect(&aLocked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
    aValue = *static_cast<const uint32_t*>(aLocked.pBits);
    theProbe->UnlockRect();
  }
  return aValue;
}

}  // namespace Bench
