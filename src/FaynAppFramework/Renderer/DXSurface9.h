// A display image's surface on the Direct3D 9 device: a plain surface, or the first texture of a render
// target's texture record, made from the image's pixels, locked for the software blitters, read back into
// 32-bit pixels and copied to other such surfaces.
#pragma once

#include "FaynAppFramework/Renderer/IDXSurface.h"

#include <cstdint>

struct IDirect3DSurface9;
struct IDirect3DTexture9;

namespace Fayn {

class D3D9Interface;
class DDInterface;

class DXSurface9 : public IDXSurface {
 public:
  // The owning image's flags, copied in by the owner before GenerateDDSurface; only the render-target
  // flag is read here.
  unsigned long mImageFlags = 0;
  DDInterface* mDDInterface;
  // The display's 3D interface when it is a Direct3D 9 one; not owned.
  D3D9Interface* mD3DInterface;
  // An IDirect3DSurface9 or an IDirect3DTexture9; one reference owned.
  IUnknown* mSurface = nullptr;
  // Level 0 of the texture while a device context of it is out.
  IDirect3DSurface9* mDCSurface = nullptr;
  uint32_t mFormat = 0;
  int mRedBits = 0, mRedShift = 0, mRedMask = 0;
  int mGreenBits = 0, mGreenShift = 0, mGreenMask = 0;
  int mBlueBits = 0, mBlueShift = 0, mBlueMask = 0;
  bool mIsTexture = false;

  explicit DXSurface9(DDInterface* theInterface);
  DXSurface9(const DXSurface9&) = delete;
  DXSurface9& operator=(const DXSurface9&) = delete;
  ~DXSurface9() override;

  // The held object as what it is: a surface unless mIsTexture.
  IDirect3DSurface9* _getSurface();
  IDirect3DTexture9* _getTexture();

  int GetVersion() override { return 9; }
  HRESULT Lock(void* theDescription) override;
  HRESULT Unlock(void* theDescription) override;
  bool GenerateDDSurface(DDImage* theImage) override;
  bool HasSurface() override { return mSurface != nullptr; }
  IUnknown* GetSurfacePtr() override { return mSurface; }
  ULONG AddRef() override;
  void Release() override;
  uint32_t* GetBits(DDImage* theImage) override;
  HDC GetDC() override;
  int ReleaseDC(HDC theDC) override;
  void SetSurface(void* theSurface) override;
  void GetDimensions(int* theWidth, int* theHeight) override;
  HRESULT Blt(RECT* theDestRect, void* theSource, RECT* theSrcRect, unsigned long theFlags,
              DDBLTFX* theEffects) override;

 private:
  // Sets the pixel layout for X8R8G8B8 or R5G6B5; false (layout unchanged) for any other format.
  bool SetPixelLayout(uint32_t theFormat);
  bool IsRenderTarget() const { return (mImageFlags & 0x10) != 0; }
  uint32_t DisplayFormat() const;
};

DXSurface9* CreateDXSurface9(DDInterface* theInterface);

}  // namespace Fayn
