// The one concrete 3D render device: the 3D interface core bound to our Direct3D 9 device. This holds the
// device start, the present with its reset path, the capability bits and information texts, surface
// creation and copies, the primitive draw the batch ends in, the end of a scene, the clears, the clean-up
// and the thin family of Internal calls through which the rest of the renderer reaches the device.
#pragma once

#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "Veltrix/Direct3D9.h"

namespace Fayn {

class Buffer;

class D3D9Interface : public D3DInterface {
 public:
  // Each owned with one reference; null until the device start made them.
  IDirect3D9* mD3D = nullptr;
  IDirect3DDevice9* mD3DDevice = nullptr;
  // Kept from the device's creation and given again to every reset.
  D3DPRESENT_PARAMETERS mPresentParams{};
  // Made only when the device has no automatic depth buffer (full screen).
  IDirect3DSurface9* mZBuffer = nullptr;
  D3DCAPS9 mD3DCaps{};
  // Nothing creates a resource-statistics query on this device, so the record stays zero.
  IUnknown* mResourceQuery = nullptr;
  D3DRESOURCESTATS mResourceStats[8]{};

  D3D9Interface();
  ~D3D9Interface() override;

  // Starts the device for the display (or, testOnly, only checks that it would start).
  bool InitFromDDInterface(DDInterface* theInterface, DDInterface::EResult* theResult, bool testOnly,
                           bool* isRecommended) override;
  void Cleanup() override;
  bool Flush(uint32_t theFlushFlags) override;
  bool Present(const RECT* theSrcRect, const RECT* theDestRect) override;
  uint32_t GetCapsFlags() override;
  int GetMaxTextureStages() override;
  std::string GetInfoString(EInfoString theInfoString) override;
  void GetBackBufferDimensions(uint32_t& theWidth, uint32_t& theHeight) override;
  IUnknown* CreateSurface(int theWidth, int theHeight, bool renderTarget, bool texture) override;
  bool CanBltSurface(bool srcSurfaceIsBackBuffer) override;
  void BltSurface(IUnknown* theSurface, const TRect<int>& theDest, const TRect<int>& theSrc) override;
  void ClearColorBuffer(const Color& theColor) override;
  void ClearDepthBuffer() override;
  // Compiles an effect source file into the compiled effect format, appended to theOut. The extension
  // library this needs is absent here: false at once, nothing written or shown.
  virtual bool CompileEffect(const char* theFileName, Buffer& theOut);
  // Rebuilds every effect definition of the display from its source; true when one was rebuilt.
  bool ReloadEffects() override;

  void DrawPrimitiveInternal(int thePrimitiveType, unsigned long thePrimitiveCount, const void* theVertices,
                             int theStride, unsigned long theVertexFormat) override;
  HRESULT InternalValidateDevice(unsigned long* thePasses) override;
  HRESULT InternalCreateVertexShader(const unsigned long* theFunction, IUnknown** theShader) override;
  HRESULT InternalCreatePixelShader(const unsigned long* theFunction, IUnknown** theShader) override;
  HRESULT InternalSetPaletteEntries(unsigned theNumber, const PALETTEENTRY* theEntries) override;
  HRESULT InternalGetPaletteEntries(unsigned theNumber, PALETTEENTRY* theEntries) override;
  HRESULT InternalCreateTexture(unsigned theWidth, unsigned theHeight, unsigned theLevels, bool renderTarget,
                                PixelFormat theFormat, unsigned long thePool, IUnknown** theTexture) override;
  HRESULT InternalCreateCubeTexture(unsigned theEdge, unsigned theLevels, unsigned long theUsage,
                                    PixelFormat theFormat, unsigned long thePool,
                                    IUnknown** theTexture) override;
  HRESULT InternalCreateVolumeTexture(unsigned theWidth, unsigned theHeight, unsigned theDepth,
                                      unsigned theLevels, unsigned long theUsage, PixelFormat theFormat,
                                      unsigned long thePool, IUnknown** theTexture) override;
  HRESULT InternalUpdateTexture(IUnknown* theSource, IUnknown* theDest) override;
  HRESULT InternalCreateImageSurface(unsigned theWidth, unsigned theHeight, PixelFormat theFormat,
                                     IUnknown** theSurface) override;
  HRESULT InternalGetRenderTargetData(IUnknown* theTarget, IUnknown* theDest) override;
  HRESULT InternalSurfaceLockRect(IUnknown* theSurface, int& thePitch, void*& theBits) override;
  HRESULT InternalSurfaceUnlockRect(IUnknown* theSurface) override;
  HRESULT InternalTextureGetSurfaceLevel(IUnknown* theTexture, unsigned theLevel,
                                         IUnknown** theSurface) override;
  HRESULT InternalTextureMakeDirty(IUnknown* theTexture) override;
  HRESULT InternalTextureLockRect(IUnknown* theTexture, int& thePitch, void*& theBits) override;
  HRESULT InternalTextureUnlockRect(IUnknown* theTexture) override;
  HRESULT InternalCubeTextureLockRect(IUnknown* theTexture, unsigned long theFace, int& thePitch,
                                      void*& theBits) override;
  HRESULT InternalCubeTextureUnlockRect(IUnknown* theTexture, unsigned long theFace) override;
  HRESULT InternalVolumeTextureLockBox(IUnknown* theTexture, int& theRowPitch, int& theSlicePitch,
                                       void*& theBits) override;
  HRESULT InternalVolumeTextureUnlockBox(IUnknown* theTexture) override;
  HRESULT InternalSetRenderTarget(void* theSurface) override;
  HRESULT InternalBeginScene() override;
  HRESULT InternalCreateVertexBuffer(unsigned theLength, bool dynamic, unsigned long theVertexFormat,
                                     unsigned long thePool, IUnknown** theBuffer) override;
  HRESULT InternalCreateIndexBuffer(unsigned theLength, unsigned long thePool, IUnknown** theBuffer) override;
  HRESULT InternalVertexBufferLock(IUnknown* theBuffer, unsigned theOffset, unsigned theSize, void** theData,
                                   unsigned long theFlags) override;
  HRESULT InternalVertexBufferUnlock(IUnknown* theBuffer) override;
  HRESULT InternalIndexBufferLock(IUnknown* theBuffer, unsigned theOffset, unsigned theSize, void** theData,
                                  unsigned long theFlags) override;
  HRESULT InternalIndexBufferUnlock(IUnknown* theBuffer) override;
  HRESULT InternalDrawIndexedPrimitive(int thePrimitiveType, unsigned theMinIndex, unsigned theVertexCount,
                                       unsigned theStartIndex, unsigned thePrimitiveCount) override;
  HRESULT InternalSetStreamSource(unsigned theStream, IUnknown* theBuffer, unsigned theStride) override;

  // The device start proper: the Direct3D object, the format and capability checks, the compatibility
  // script's answers and questions, the device, the state cache and the back buffer.
  virtual bool InitD3D(DDInterface::EResult* theResult, bool testOnly, bool* isRecommended);
  void SetupSupportedRenderTargetFormats();
  void SetupSupportedTextureFormats(D3DFORMAT theAdapterFormat);
  // Reads the texture limits the renderer works with from the device's capabilities; false when no texture
  // format remains usable.
  static bool CheckRequiredCaps(const D3DCAPS9& theCaps);

 private:
  // Resets the device with the kept parameters; the back buffer is fetched again afterwards.
  HRESULT ResetDevice();
  // The depth surface of a device without an automatic one, made and bound; false after a failure, which
  // is recorded under the given contexts.
  bool CreateDepthSurface(const char* theCreateContext, const char* theSetContext);
};

D3D9Interface* CreateD3D9Interface();
// The device format of a pixel format; D3DFMT_UNKNOWN (0) for anything else.
uint32_t MakeD3DFORMAT(PixelFormat theFormat);

}  // namespace Fayn
