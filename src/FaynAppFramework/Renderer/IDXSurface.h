// The display surface of a display image, as the image and its blitters see it: one implementation per
// display back end (here only Direct3D 9's). The owner deletes it when the image or its surface goes.
#pragma once

#include "System/Win32Types.h"

struct IUnknown;
struct DDBLTFX;

namespace Fayn {

class DDImage;

class IDXSurface {
 public:
  virtual ~IDXSurface() = default;

  // The display back end this wrapper belongs to (9 for Direct3D 9).
  virtual int GetVersion() = 0;
  // theDescription is a DDSURFACEDESC2 filled with the size, pitch, bits and pixel layout.
  virtual HRESULT Lock(void* theDescription) = 0;
  virtual HRESULT Unlock(void* theDescription) = 0;
  // Makes the surface from the image's pixels; false for an image that cannot have one.
  virtual bool GenerateDDSurface(DDImage* theImage) = 0;
  virtual bool HasSurface() = 0;
  virtual IUnknown* GetSurfacePtr() = 0;
  virtual ULONG AddRef() = 0;
  virtual void Release() = 0;
  // A new array of the image's size (plus the end marker) of opaque 32-bit pixels, owned by the caller.
  virtual uint32_t* GetBits(DDImage* theImage) = 0;
  virtual HDC GetDC() = 0;
  virtual int ReleaseDC(HDC theDC) = 0;
  virtual void SetSurface(void* theSurface) = 0;
  virtual void GetDimensions(int* theWidth, int* theHeight) = 0;
  // theSource is another wrapper of the same back end.
  virtual HRESULT Blt(RECT* theDestRect, void* theSource, RECT* theSrcRect, unsigned long theFlags,
                      DDBLTFX* theEffects) = 0;
};

}  // namespace Fayn
