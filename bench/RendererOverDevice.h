// The renderer fed straight by a device the benchmark made, its state cache set up as the display's
// start-up leaves it, with no application or display around it. Header-only, shared by the benchmark
// programs of this folder that time the renderer against the device itself.
#pragma once

#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DStateManager.h"
#include "Veltrix/Direct3D9.h"

namespace BenchSupport {

// A new interface holding theDevice and theTarget (one reference each, released when it is deleted).
inline Fayn::D3D9Interface* MakeRendererOver(IDirect3DDevice9* theDevice, IDirect3DSurface9* theTarget,
                                             int theWidth, int theHeight) {
  Fayn::D3D9Interface* aInterface = Fayn::CreateD3D9Interface();
  theDevice->AddRef();
  aInterface->mD3DDevice = theDevice;
  theTarget->AddRef();
  aInterface->mBackBufferSurface = theTarget;
  aInterface->mWidth = theWidth;
  aInterface->mHeight = theHeight;
  auto* aCache = new Fayn::D3DStateManager9(aInterface, theDevice);
  aInterface->mStateManager = aCache;
  aCache->Init();
  aInterface->SetDefaultState(nullptr, false);
  aCache->CommitState();
  return aInterface;
}

}  // namespace BenchSupport
