// The headless Direct3D 9 device the device benchmarks draw on: Mesa's software rasteriser on the calling
// thread (the game's setting, so the CPU column holds all the drawing), with the test support's present
// parameters. Header-only, shared by the benchmark programs of this folder.
#pragma once

#include "Support/HeadlessParameters.h"
#include "Veltrix/Direct3D9.h"

#include <cstdlib>

namespace BenchSupport {

// The Direct3D object and a device over a theWidth x theHeight back buffer, with a 24-bit depth buffer
// when theDepth; false when either is not made (what was made is handed out for the caller to release).
// The device reads VELTRIX_FULL_REDRAW as it is when this is called.
inline bool CreateBenchDevice(IDirect3D9*& theD3D, IDirect3DDevice9*& theDevice, UINT theWidth,
                              UINT theHeight, bool theDepth) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("LP_NUM_THREADS", "0", 0);
  theD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (theD3D == nullptr) return false;
  D3DPRESENT_PARAMETERS aParameters =
      Support::HeadlessParameters(theWidth, theHeight, theDepth ? D3DFMT_D24X8 : D3DFMT_UNKNOWN);
  return theD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0x140, &aParameters, &theDevice) ==
         D3D_OK;
}

}  // namespace BenchSupport
