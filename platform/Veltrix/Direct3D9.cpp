// The Direct3D object: one per Direct3DCreate9, each holding the process's GL context while it lives.
#include "Veltrix/Direct3D9.h"

#include "Veltrix/D3DObjects.h"
#include "Window/GLWindow.h"
#include "Window/WindowFunctions.h"

#include <algorithm>
#include <cstring>
#include <new>

// Our own identities: "VLTX" and a serial per interface.
#define VELTRIX_IID(name, serial) \
  const IID name = {0x56544C58, 0x0009, serial, {0x8A, 0x11, 0x3D, 0x9C, 0x00, 0x00, 0x00, serial}}
// The serial fills both Data3 and the last byte, so an identity needs a serial of its own or
// SameIID can't tell it from its neighbour. The extern declarations in the header give these
// constants external linkage; without that include they would be private to this unit.
VELTRIX_IID(IID_IUnknown, 0x00);
VELTRIX_IID(IID_IDirect3D9, 0x01);
VELTRIX_IID(IID_IDirect3DDevice9, 0x02);
VELTRIX_IID(IID_IDirect3DResource9, 0x03);
VELTRIX_IID(IID_IDirect3DBaseTexture9, 0x04);
VELTRIX_IID(IID_IDirect3DTexture9, 0x05);
VELTRIX_IID(IID_IDirect3DCubeTexture9, 0x06);
VELTRIX_IID(IID_IDirect3DVolumeTexture9, 0x07);
VELTRIX_IID(IID_IDirect3DSurface9, 0x08);
VELTRIX_IID(IID_IDirect3DVertexBuffer9, 0x09);
VELTRIX_IID(IID_IDirect3DIndexBuffer9, 0x0A);
#undef VELTRIX_IID

namespace Veltrix {

bool SameIID(REFIID theA, REFIID theB) { return std::memcmp(&theA, &theB, sizeof(IID)) == 0; }

Direct3D9::Direct3D9() = default;
// Pairs with the Acquire in Direct3DCreate9. The constructor acquires nothing, so an object made
// in another way must have its own Acquire first.
Direct3D9::~Direct3D9() { GLContext::Release(); }

HRESULT Direct3D9::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  *ppvObject = nullptr;
  // The out pointer is already null here, so a refused identity never leaves the caller a stale
  // pointer.
  if (!SameIID(riid, IID_IUnknown) && !SameIID(riid, IID_IDirect3D9)) return E_NOINTERFACE;
  // The returned pointer carries its own reference, which the caller gives back with Release.
  AddRef();
  *ppvObject = static_cast<IDirect3D9*>(this);
  return S_OK;
}

HRESULT Direct3D9::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD,
                                D3DPRESENT_PARAMETERS* pPresentationParameters,
                                IDirect3DDevice9** ppReturnedDeviceInterface) {
  if (!ppReturnedDeviceInterface || !pPresentationParameters) return D3DERR_INVALIDCALL;
  *ppReturnedDeviceInterface = nullptr;
  if (!GLContext::OnContextThread()) return D3DERR_INVALIDCALL;
  HRESULT aResult;
  // aResult has no value until Fail sets it, so it is read only when Fail returns true.
  if (Hooks::Fail("CreateDevice", aResult)) return aResult;
  if (Adapter != D3DADAPTER_DEFAULT || DeviceType != D3DDEVTYPE_HAL) return D3DERR_INVALIDCALL;
  // A reference, so the size, format and count filled in below reach the caller's record, even
  // when a later check refuses the device.
  D3DPRESENT_PARAMETERS& aParameters = *pPresentationParameters;
  // A window needs the SDL window behind it and a context SDL made; without a window the device is headless.
  SDL_Window* aWindow = nullptr;
  if (HWND aDeviceWindow = aParameters.hDeviceWindow ? aParameters.hDeviceWindow : hFocusWindow) {
    aWindow = Halvorn::GetGLWindow(aDeviceWindow);
    if (!aWindow || !GLContext::CanPresent()) return D3DERR_NOTAVAILABLE;
    // A size of 0 takes the window's client area.
    RECT aClient{};
    // Each side is filled on its own: 800 x 0 over a 1024 x 768 client area becomes 800 x 768.
    if ((aParameters.BackBufferWidth == 0 || aParameters.BackBufferHeight == 0) &&
        GetClientRect(aDeviceWindow, &aClient)) {
      if (aParameters.BackBufferWidth == 0)
        aParameters.BackBufferWidth = UINT(std::max<LONG>(aClient.right, 0));
      if (aParameters.BackBufferHeight == 0)
        aParameters.BackBufferHeight = UINT(std::max<LONG>(aClient.bottom, 0));
    }
  }
  // Catches a headless request without a size, an empty client area and a failed GetClientRect
  // alike.
  if (aParameters.BackBufferWidth == 0 || aParameters.BackBufferHeight == 0) return D3DERR_INVALIDCALL;
  if (aParameters.BackBufferFormat == D3DFMT_UNKNOWN) aParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
  if (aParameters.BackBufferFormat != D3DFMT_X8R8G8B8 && aParameters.BackBufferFormat != D3DFMT_A8R8G8B8)
    return D3DERR_NOTAVAILABLE;
  if (aParameters.BackBufferCount > 1 || aParameters.MultiSampleType != D3DMULTISAMPLE_NONE)
    return D3DERR_NOTAVAILABLE;
  if (aParameters.BackBufferCount == 0) aParameters.BackBufferCount = 1;
  if (aParameters.EnableAutoDepthStencil && aParameters.AutoDepthStencilFormat != D3DFMT_D16 &&
      aParameters.AutoDepthStencilFormat != D3DFMT_D24X8)
    return D3DERR_NOTAVAILABLE;
  // Comes after the parameter checks, so a refused request leaves the context on the window it
  // had.
  if (aWindow && !GLContext::UseWindow(aWindow)) return D3DERR_NOTAVAILABLE;
  auto* aDevice = new (std::nothrow) Device(this, aParameters);
  if (!aDevice) return E_OUTOFMEMORY;
  aDevice->SetWindow(aWindow);
  if (!aDevice->Init()) {
    aDevice->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *ppReturnedDeviceInterface = aDevice;
  return D3D_OK;
}

}  // namespace Veltrix

IDirect3D9* Direct3DCreate9(UINT SDKVersion) {
  if (SDKVersion != D3D_SDK_VERSION) return nullptr;
  if (!Veltrix::GLContext::Acquire()) return nullptr;
  auto* aDirect3D = new (std::nothrow) Veltrix::Direct3D9();
  // No object exists to run the destructor, so the reference taken above is given back by hand.
  if (!aDirect3D) Veltrix::GLContext::Release();
  return aDirect3D;
}
