// The present parameters of the headless Direct3D 9 device, apart from the GoogleTest support so that the
// benchmarks open their devices with them too.
#pragma once

#include "Veltrix/Direct3D9.h"

namespace Support {

// Parameters of a device without a window: a back buffer of the given size, copied on present, and an
// automatic depth buffer of theDepth (none for D3DFMT_UNKNOWN).
inline D3DPRESENT_PARAMETERS HeadlessParameters(UINT theWidth, UINT theHeight,
                                                D3DFORMAT theDepth = D3DFMT_D24X8) {
  D3DPRESENT_PARAMETERS aParameters{};
  aParameters.BackBufferWidth = theWidth;
  aParameters.BackBufferHeight = theHeight;
  aParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
  aParameters.BackBufferCount = 1;
  aParameters.SwapEffect = D3DSWAPEFFECT_COPY;
  aParameters.Windowed = TRUE;
  aParameters.EnableAutoDepthStencil = theDepth != D3DFMT_UNKNOWN;
  aParameters.AutoDepthStencilFormat = theDepth;
  return aParameters;
}

}  // namespace Support
