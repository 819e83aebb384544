// Device surfaces the display and its images ask for, and the copy of a render-target surface into the
// current target.
#include "FaynAppFramework/Renderer/D3D9Interface.h"

#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"

namespace Fayn {

namespace {

// A success code with a null pointer still counts as a failure.
template <class T>
bool Succeeded(HRESULT theResult, T* theObject) {
  return SUCCEEDED(theResult) && theObject != nullptr;
}

}  // namespace

// The texture flag picks the branch, so the returned IUnknown is an IDirect3DTexture9 when it is
// set and an IDirect3DSurface9 otherwise. The caller owns the one reference; null means a bad
// size, no device or a failed creation.
IUnknown* D3D9Interface::CreateSurface(int theWidth, int theHeight, bool renderTarget, bool texture) {
  if (mD3DDevice == nullptr || theWidth <= 0 || theHeight <= 0) return nullptr;
  if (renderTarget) Flush(FLUSHF_ManagedResources_Immediate);
  const auto aWidth = UINT(theWidth);
  const auto aHeight = UINT(theHeight);
  const auto aDisplayFormat = static_cast<D3DFORMAT>(mDisplayFormat);
  if (texture) {
    // Textures keep their alpha even when the display has none.
    const D3DFORMAT aFormat = aDisplayFormat == D3DFMT_X8R8G8B8 ? D3DFMT_A8R8G8B8 : aDisplayFormat;
    const DWORD aUsage = renderTarget ? D3DUSAGE_RENDERTARGET : 0;
    // Direct3D accepts render-target usage in the default pool alone. Plain textures go to the
    // managed pool, whose contents the runtime restores after a device reset.
    const D3DPOOL aPool = renderTarget ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    IDirect3DTexture9* aTexture = nullptr;
    HRESULT aResult =
        mD3DDevice->CreateTexture(aWidth, aHeight, 1, aUsage, aFormat, aPool, &aTexture, nullptr);
    // A failed creation gets one more try after the flush, and the second result is final.
    if (FAILED(aResult)) {
      Flush(FLUSHF_ManagedResources_Immediate);
      aResult = mD3DDevice->CreateTexture(aWidth, aHeight, 1, aUsage, aFormat, aPool, &aTexture, nullptr);
    }
    return Succeeded(aResult, aTexture) ? aTexture : nullptr;
  }
  IDirect3DSurface9* aSurface = nullptr;
  if (renderTarget) {
    HRESULT aResult = mD3DDevice->CreateRenderTarget(aWidth, aHeight, aDisplayFormat, D3DMULTISAMPLE_NONE, 0,
                                                     TRUE, &aSurface, nullptr);
    if (FAILED(aResult)) {
      Flush(FLUSHF_ManagedResources_Immediate);
      aResult = mD3DDevice->CreateRenderTarget(aWidth, aHeight, aDisplayFormat, D3DMULTISAMPLE_NONE, 0, TRUE,
                                               &aSurface, nullptr);
    }
    return Succeeded(aResult, aSurface) ? aSurface : nullptr;
  }
  // This surface has no render-target usage, so BltSurface returns early when given one.
  const HRESULT aResult = mD3DDevice->CreateOffscreenPlainSurface(aWidth, aHeight, aDisplayFormat,
                                                                  D3DPOOL_SYSTEMMEM, &aSurface, nullptr);
  return Succeeded(aResult, aSurface) ? aSurface : nullptr;
}

// The pointer is cast, not queried, so it must be a real surface: the texture that CreateSurface
// returns does not qualify, but a surface level of it does.
void D3D9Interface::BltSurface(IUnknown* theSurface, const TRect<int>& theDest, const TRect<int>& theSrc) {
  if (theSurface == nullptr || !PreDraw()) return;
  auto* aSurface = static_cast<IDirect3DSurface9*>(theSurface);
  D3DSURFACE_DESC aDesc{};
  if (FAILED(aSurface->GetDesc(&aDesc)) || (aDesc.Usage & D3DUSAGE_RENDERTARGET) == 0) return;

  IDirect3DTexture9* aContainer = nullptr;
  void* aFound = nullptr;
  // A surface that is a level of a texture yields that texture with an added reference; a
  // standalone one leaves aContainer null.
  if (SUCCEEDED(aSurface->GetContainer(IID_IDirect3DTexture9, &aFound)))
    aContainer = static_cast<IDirect3DTexture9*>(aFound);
  if (aContainer == nullptr || sCanStretchRectFromTextures) {
    // Triangles still in the batch were drawn earlier and must reach the target before the copy
    // covers them.
    FlushBufferedTriangles();
    // RECT takes exclusive right and bottom edges: x 10 with width 20 becomes 10 to 30.
    const RECT aSrc{theSrc.mX, theSrc.mY, theSrc.mX + theSrc.mWidth, theSrc.mY + theSrc.mHeight};
    const RECT aDest{theDest.mX, theDest.mY, theDest.mX + theDest.mWidth, theDest.mY + theDest.mHeight};
    CheckDXError(
        mD3DDevice->StretchRect(aSurface, &aSrc, static_cast<IDirect3DSurface9*>(mCurrentRenderTargetSurface),
                                &aDest, D3DTEXF_LINEAR),
        "StretchRect");
  }
  // The size test also keeps a zero divisor out of the scale below.
  if (aContainer != nullptr && !sCanStretchRectFromTextures && theSrc.mWidth > 0 && theSrc.mHeight > 0) {
    // The texture drawn as one quad through a record of one piece that only borrows it.
    D3DTextureData aRecord(this);
    aRecord.mWidth = aRecord.mPieceWidth = int(aDesc.Width);
    aRecord.mHeight = aRecord.mPieceHeight = int(aDesc.Height);
    aRecord.mColumns = aRecord.mRows = 1;
    aRecord.mMaxTotalU = aRecord.mMaxTotalV = 1.0f;
    D3DTextureDataPiece aPiece;
    aPiece.mTexture = aContainer;
    aPiece.mWidth = int(aDesc.Width);
    aPiece.mHeight = int(aDesc.Height);
    aRecord.mPieces.push_back(aPiece);
    FaynTransform2D aTransform;
    // A source 100 wide going to a destination 250 wide scales by 2.5.
    aTransform.Scale(float(theDest.mWidth) / float(theSrc.mWidth),
                     float(theDest.mHeight) / float(theSrc.mHeight));
    aTransform.Translate(float(theDest.mX), float(theDest.mY));
    SetupDrawMode(0);
    SetTextureLinearFilter(0, true);
    aRecord.BltTransformed(this, nullptr, 0, aTransform, theSrc, Color::White, nullptr, 0.0f, 0.0f, false);
    // Emptied before aRecord is destroyed, so the borrowed texture is no longer in its list; the
    // reference from GetContainer is released below.
    aRecord.mPieces.clear();
  }
  if (aContainer != nullptr) aContainer->Release();
}

}  // namespace Fayn
