/*
 * Makes, fills, locks, reads back and copies the Direct3D 9 surface behind one display image.
 * GenerateDDSurface creates that surface or takes level 0 of a render target's texture, while
 * SetSurface adopts an object from outside; mSurface then holds it and mIsTexture tells which cast
 * is valid. SetPixelLayout turns a format into the widths, shifts and masks with which
 * GenerateDDSurface packs pixels and GetBits unpacks them. Blt picks its route from the
 * render-target flag of both wrappers, so mImageFlags has to be in place before surfaces are made
 * or copied.
 */
#include "FaynAppFramework/Renderer/DXSurface9.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Renderer/D3DTextureData.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "Veltrix/Direct3D9.h"
#include "Veltrix/DirectDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Fayn {

namespace {

// A read-back between rectangles of different sizes.
constexpr HRESULT kInvalidArgument = HRESULT(0x80000003);

// Doubles as the test for a known format: 0 makes CopyRows do nothing and keeps GenerateDDSurface
// from writing pixels.
int BytesPerPixel(uint32_t theFormat) {
  switch (theFormat) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
      return 4;
    case D3DFMT_R5G6B5:
      return 2;
    default:
      return 0;
  }
}

// The right and bottom edges are exclusive: left 10, right 50 is 40 pixels wide.
int Width(const RECT& theRect) { return int(theRect.right - theRect.left); }
int Height(const RECT& theRect) { return int(theRect.bottom - theRect.top); }

// Rows of theWidth pixels of theBytes each; a pixel size of 0 (an unknown format) copies nothing.
void CopyRows(uint8_t* theDest, int theDestPitch, const uint8_t* theSrc, int theSrcPitch, int theWidth,
              int theHeight, int theBytes) {
  // A negative width has to stop here, since the cast to size_t below would turn it into a huge
  // byte count.
  if (theBytes == 0 || theWidth <= 0) return;
  // Each side steps by its own pitch, because a locked surface may pad its rows beyond width times
  // pixel size. The offset is computed as ptrdiff_t so that a tall surface does not overflow int.
  for (int y = 0; y < theHeight; ++y)
    std::memcpy(theDest + ptrdiff_t(y) * theDestPitch, theSrc + ptrdiff_t(y) * theSrcPitch,
                size_t(theWidth) * size_t(theBytes));
}

// The surface a wrapper copies from or into: the texture's level 0 or the surface itself.
struct SurfaceOf {
  // Stays null when there was no object or the texture gave no level, so users test it before the
  // first call.
  IDirect3DSurface9* mSurface = nullptr;
  // True when GetSurfaceLevel added a reference that the destructor must give back; a plain
  // surface is borrowed and must outlive this object.
  bool mOwned = false;
  // isTexture must match the real type of theObject, because the casts are not checked.
  SurfaceOf(IUnknown* theObject, bool isTexture) {
    if (theObject == nullptr) return;
    if (!isTexture) {
      mSurface = static_cast<IDirect3DSurface9*>(theObject);
    } else if (SUCCEEDED(static_cast<IDirect3DTexture9*>(theObject)->GetSurfaceLevel(0, &mSurface))) {
      mOwned = true;
    } else {
      mSurface = nullptr;
    }
  }
  // A copy would release the same level a second time.
  SurfaceOf(const SurfaceOf&) = delete;
  SurfaceOf& operator=(const SurfaceOf&) = delete;
  ~SurfaceOf() {
    if (mOwned && mSurface != nullptr) mSurface->Release();
  }
};

}  // namespace

// The caller owns the result.
DXSurface9* CreateDXSurface9(DDInterface* theInterface) { return new DXSurface9(theInterface); }

// The dynamic_cast leaves mD3DInterface null when the display runs on another kind of 3D
// interface; GenerateDDSurface then returns false and DisplayFormat returns 0.
DXSurface9::DXSurface9(DDInterface* theInterface)
    : mDDInterface(theInterface),
      mD3DInterface(theInterface != nullptr ? dynamic_cast<D3D9Interface*>(theInterface->mD3DInterface)
                                            : nullptr) {}

DXSurface9::~DXSurface9() {
  if (mDCSurface != nullptr) mDCSurface->Release();
  if (mSurface != nullptr) mSurface->Release();
}

// An unchecked cast: callers look at mIsTexture first, as a texture called through the surface
// interface would run the wrong methods.
IDirect3DSurface9* DXSurface9::_getSurface() { return static_cast<IDirect3DSurface9*>(mSurface); }

IDirect3DTexture9* DXSurface9::_getTexture() { return static_cast<IDirect3DTexture9*>(mSurface); }

uint32_t DXSurface9::DisplayFormat() const {
  return mD3DInterface != nullptr ? mD3DInterface->mDisplayFormat : 0;
}

// Each mask is the channel's width moved up by its shift: green in R5G6B5 has 6 bits at shift 5,
// so 63 << 5 = 0x7E0. A8R8G8B8 shares the layout of X8R8G8B8, and alpha has no fields of its own.
bool DXSurface9::SetPixelLayout(uint32_t theFormat) {
  if (theFormat == D3DFMT_X8R8G8B8 || theFormat == D3DFMT_A8R8G8B8) {
    mRedBits = 8, mRedShift = 16, mRedMask = 0xFF0000;
    mGreenBits = 8, mGreenShift = 8, mGreenMask = 0xFF00;
    mBlueBits = 8, mBlueShift = 0, mBlueMask = 0xFF;
    return true;
  }
  if (theFormat == D3DFMT_R5G6B5) {
    mRedBits = 5, mRedShift = 11, mRedMask = 0xF800;
    mGreenBits = 6, mGreenShift = 5, mGreenMask = 0x7E0;
    mBlueBits = 5, mBlueShift = 0, mBlueMask = 0x1F;
    return true;
  }
  return false;
}

// The count is for the held object, not the wrapper; 0 means there is none.
ULONG DXSurface9::AddRef() { return mSurface != nullptr ? mSurface->AddRef() : 0; }

// Gives up the wrapper's one reference and forgets the object, so a second call does nothing and
// HasSurface turns false.
void DXSurface9::Release() {
  if (mSurface == nullptr) return;
  mSurface->Release();
  mSurface = nullptr;
}

bool DXSurface9::GenerateDDSurface(DDImage* theImage) {
  // An existing surface is kept as it is; changed image pixels reach it only after Release and a
  // new call.
  if (mSurface != nullptr) return true;
  if (theImage == nullptr || mD3DInterface == nullptr || mD3DInterface->mD3DDevice == nullptr) return false;
  theImage->CommitBits();
  // Pixels of partial alpha cannot live on a surface without alpha.
  if (theImage->mHasAlpha) return false;
  theImage->mWantDDSurface = true;
  // The returned pointer is not needed here: the pixels are taken from mBits further down.
  if (theImage->mColorTable != nullptr) theImage->GetBits();

  // Held until the method returns, so creating and filling the surface happen under the display's
  // lock. mDDInterface cannot be null here, since the constructor finds a mD3DInterface only
  // through it.
  AutoCrit aLock(mDDInterface->mCritSect);
  mFormat = DisplayFormat();
  SetPixelLayout(mFormat);
  IDirect3DDevice9* aDevice = mD3DInterface->mD3DDevice;

  auto* aRecord = static_cast<D3DTextureData*>(theImage->GetRenderData());
  // A render target that already has a texture record shares that texture's memory, so no pixels
  // are copied. GetSurfaceLevel adds a reference, which becomes the one mSurface owns, and what it
  // returns is a surface, hence mIsTexture is false.
  if (IsRenderTarget() && aRecord != nullptr) {
    mIsTexture = false;
    if (aRecord->mPieces.empty() || aRecord->mPieces[0].mTexture == nullptr) return false;
    IDirect3DSurface9* aLevel = nullptr;
    if (FAILED(static_cast<IDirect3DTexture9*>(aRecord->mPieces[0].mTexture)->GetSurfaceLevel(0, &aLevel)))
      return false;
    mSurface = aLevel;
    return true;
  }

  const int aWidth = theImage->GetWidth(), aHeight = theImage->GetHeight();
  if (aWidth <= 0 || aHeight <= 0) return false;
  IDirect3DSurface9* aSurface = nullptr;
  // The pools match the copies in Blt: UpdateSurface reads from system memory and writes to the
  // default pool.
  if (FAILED(aDevice->CreateOffscreenPlainSurface(
          UINT(aWidth), UINT(aHeight), static_cast<D3DFORMAT>(mFormat),
          IsRenderTarget() ? D3DPOOL_DEFAULT : D3DPOOL_SYSTEMMEM, &aSurface, nullptr)) ||
      aSurface == nullptr)
    return false;
  // Stored before the lock so that Release can free it if locking fails.
  mSurface = aSurface;
  mIsTexture = false;
  D3DLOCKED_RECT aLocked{};
  if (FAILED(aSurface->LockRect(&aLocked, nullptr, D3DLOCK_DISCARD))) {
    Release();
    return false;
  }
  const uint32_t* aBits = theImage->mBits;
  // Without pixels the surface is still made and reported as a success, but its content is not
  // set.
  if (aBits != nullptr) {
    // Moves each channel's top bits down and then up to its place, cutting off the low bits. In
    // R5G6B5, 0xFF8040 gives red 31, green 32 and blue 8, so 0xF800 | 0x400 | 8 = 0xFC08. The
    // masks drop neighbouring channels and the source's alpha.
    auto Convert = [this](uint32_t p) {
      return (((p >> (24 - mRedBits)) << mRedShift) & uint32_t(mRedMask)) |
             (((p >> (16 - mGreenBits)) << mGreenShift) & uint32_t(mGreenMask)) |
             (((p >> (8 - mBlueBits)) << mBlueShift) & uint32_t(mBlueMask));
    };
    auto* aRows = static_cast<uint8_t*>(aLocked.pBits);
    if (BytesPerPixel(mFormat) == 4) {
      for (int y = 0; y < aHeight; ++y) {
        // Image rows are packed at aWidth pixels, while surface rows lie Pitch bytes apart.
        auto* aRow = reinterpret_cast<uint32_t*>(aRows + ptrdiff_t(y) * aLocked.Pitch);
        for (int x = 0; x < aWidth; ++x) aRow[x] = Convert(aBits[size_t(y) * aWidth + x]);
      }
    } else if (BytesPerPixel(mFormat) == 2) {
      // Converted into a packed array first, whose pitch is therefore aWidth * 2, and then spread
      // over the surface's rows.
      std::vector<uint16_t> aConverted(size_t(aWidth) * aHeight);
      for (size_t i = 0; i < aConverted.size(); ++i) aConverted[i] = uint16_t(Convert(aBits[i]));
      CopyRows(aRows, aLocked.Pitch, reinterpret_cast<const uint8_t*>(aConverted.data()), aWidth * 2, aWidth,
               aHeight, 2);
    }
  }
  aSurface->UnlockRect();
  return true;
}

// Locks the whole surface for reading and writing; a successful call must be matched by Unlock.
// The format is checked before LockRect, so an unsupported one, A8R8G8B8 included, leaves nothing
// locked, although the size has by then been written to the description.
HRESULT DXSurface9::Lock(void* theDescription) {
  if (mSurface == nullptr || mIsTexture || theDescription == nullptr) return D3DERR_INVALIDCALL;
  auto* aDescription = static_cast<DDSURFACEDESC2*>(theDescription);
  IDirect3DSurface9* aSurface = _getSurface();
  D3DSURFACE_DESC aDesc{};
  const HRESULT aDescribed = aSurface->GetDesc(&aDesc);
  if (FAILED(aDescribed)) return aDescribed;
  aDescription->dwHeight = aDesc.Height;
  aDescription->dwWidth = aDesc.Width;
  DDPIXELFORMAT& aPixels = aDescription->ddpfPixelFormat;
  if (aDesc.Format == D3DFMT_X8R8G8B8) {
    aPixels.dwRGBBitCount = 32, aPixels.dwRBitMask = 0xFF0000, aPixels.dwGBitMask = 0xFF00,
    aPixels.dwBBitMask = 0xFF;
  } else if (aDesc.Format == D3DFMT_R5G6B5) {
    aPixels.dwRGBBitCount = 16, aPixels.dwRBitMask = 0xF800, aPixels.dwGBitMask = 0x7E0,
    aPixels.dwBBitMask = 0x1F;
  } else {
    return D3DERR_INVALIDCALL;
  }
  D3DLOCKED_RECT aLocked{};
  const HRESULT aResult = aSurface->LockRect(&aLocked, nullptr, 0);
  if (FAILED(aResult)) return aResult;
  aDescription->lPitch = aLocked.Pitch;
  aDescription->lpSurface = aLocked.pBits;
  return D3D_OK;
}

HRESULT DXSurface9::Unlock(void* theDescription) {
  (void)theDescription;
  if (mSurface == nullptr) return D3DERR_INVALIDCALL;
  // Lock refuses textures, so there is no lock to undo.
  if (mIsTexture) return D3D_OK;
  return _getSurface()->UnlockRect();
}

uint32_t* DXSurface9::GetBits(DDImage* theImage) {
  if (mSurface == nullptr || theImage == nullptr) return nullptr;
  // For a texture this takes level 0 and releases it on each return path.
  const SurfaceOf aRead(mSurface, mIsTexture);
  if (aRead.mSurface == nullptr) return nullptr;
  D3DSURFACE_DESC aDesc{};
  if (FAILED(aRead.mSurface->GetDesc(&aDesc))) return nullptr;
  // Read afresh because SetSurface records a format without setting the shifts, which may still
  // belong to an earlier surface.
  mFormat = aDesc.Format;
  if (!SetPixelLayout(mFormat)) return nullptr;
  D3DLOCKED_RECT aLocked{};
  if (FAILED(aRead.mSurface->LockRect(&aLocked, nullptr, 0))) return nullptr;
  const int aWidth = theImage->GetWidth(), aHeight = theImage->GetHeight();
  const size_t aCount = size_t(std::max(aWidth, 0)) * size_t(std::max(aHeight, 0));
  // The parentheses zero the array, which is what leaves the uncovered part 0; the extra element
  // holds the guard word after the last pixel.
  auto* aBits = new uint32_t[aCount + 1]();
  aBits[aCount] = MemoryImage::kGuardWord;
  // Only the part both have: an adopted surface may be smaller than the image, whose rest stays 0.
  const int aReadWidth = std::min<int>(aWidth, int(aDesc.Width));
  const int aReadHeight = std::min<int>(aHeight, int(aDesc.Height));
  // 16 for R5G6B5 (5 + 6 + 5); the other layouts give 24, though their pixels take 4 bytes.
  const int aBitCount = mRedBits + mGreenBits + mBlueBits;
  for (int y = 0; y < aReadHeight; ++y) {
    const auto* aRow = static_cast<const uint8_t*>(aLocked.pBits) + ptrdiff_t(y) * aLocked.Pitch;
    for (int x = 0; x < aReadWidth; ++x) {
      uint32_t aPixel = 0;
      if (aBitCount == 16)
        aPixel = uint32_t(aRow[size_t(x) * 2]) | uint32_t(aRow[size_t(x) * 2 + 1]) << 8;
      else
        std::memcpy(&aPixel, aRow + size_t(x) * 4, 4);
      // Moves the channel back to the top of a byte and leaves the lost low bits 0; & 0xFF removes
      // the channels above it. 0xFC08 in R5G6B5 comes back as red 0xF8, green 0x80 and blue 0x40,
      // so 0xFFF88040.
      const uint32_t aRed = ((aPixel >> mRedShift) << (8 - mRedBits)) & 0xFF;
      const uint32_t aGreen = ((aPixel >> mGreenShift) << (8 - mGreenBits)) & 0xFF;
      const uint32_t aBlue = ((aPixel >> mBlueShift) << (8 - mBlueBits)) & 0xFF;
      aBits[size_t(y) * aWidth + x] = 0xFF000000u | aRed << 16 | aGreen << 8 | aBlue;
    }
  }
  aRead.mSurface->UnlockRect();
  return aBits;
}

// Surfaces of this device offer no device contexts: there is nothing to draw with one.
HDC DXSurface9::GetDC() { return nullptr; }

int DXSurface9::ReleaseDC(HDC theDC) {
  (void)theDC;
  if (mSurface == nullptr || mDCSurface == nullptr) return 0;
  mDCSurface->Release();
  mDCSurface = nullptr;
  return 1;
}

void DXSurface9::SetSurface(void* theSurface) {
  if (theSurface == nullptr) {
    mSurface = nullptr;
    return;
  }
  auto* aObject = static_cast<IUnknown*>(theSurface);
  if (aObject == mSurface) return;
  void* aFound = nullptr;
  // Asks the object itself what it is, as a void pointer cannot tell. The query adds a reference,
  // released as soon as the type is known; an object of another type is refused and the wrapper
  // stays unchanged.
  if (FAILED(aObject->QueryInterface(IID_IDirect3DResource9, &aFound)) || aFound == nullptr) return;
  auto* aResource = static_cast<IDirect3DResource9*>(aFound);
  const D3DRESOURCETYPE aType = aResource->GetType();
  aResource->Release();
  if (aType != D3DRTYPE_SURFACE && aType != D3DRTYPE_TEXTURE) return;
  // The wrapper takes over the caller's reference.
  mSurface = aObject;
  D3DSURFACE_DESC aDesc{};
  if (aType == D3DRTYPE_TEXTURE) {
    mIsTexture = true;
    if (SUCCEEDED(_getTexture()->GetLevelDesc(0, &aDesc))) {
      mFormat = aDesc.Format;
    } else {
      // Without a description the display's format is assumed, in its variant with alpha where it
      // is X8R8G8B8.
      mFormat = DisplayFormat();
      if (mFormat == D3DFMT_X8R8G8B8) mFormat = D3DFMT_A8R8G8B8;
    }
  } else {
    mIsTexture = false;
    mFormat = SUCCEEDED(_getSurface()->GetDesc(&aDesc)) ? uint32_t(aDesc.Format) : DisplayFormat();
  }
}

void DXSurface9::GetDimensions(int* theWidth, int* theHeight) {
  // Zeroed first, so that a missing surface or a failed query reports 0 by 0. Either pointer may
  // be null.
  if (theWidth != nullptr) *theWidth = 0;
  if (theHeight != nullptr) *theHeight = 0;
  if (mSurface == nullptr) return;
  D3DSURFACE_DESC aDesc{};
  const HRESULT aResult =
      mIsTexture ? _getTexture()->GetLevelDesc(0, &aDesc) : _getSurface()->GetDesc(&aDesc);
  if (FAILED(aResult)) return;
  if (theWidth != nullptr) *theWidth = int(aDesc.Width);
  if (theHeight != nullptr) *theHeight = int(aDesc.Height);
}

HRESULT DXSurface9::Blt(RECT* theDestRect, void* theSource, RECT* theSrcRect, unsigned long theFlags,
                        DDBLTFX* theEffects) {
  (void)theFlags;
  (void)theEffects;
  // theSource must have been an IDXSurface pointer when it became void; the two casts undo that
  // step by step, and nothing checks the class.
  auto* aSource = static_cast<DXSurface9*>(static_cast<IDXSurface*>(theSource));
  if (mSurface == nullptr || aSource == nullptr || aSource->mSurface == nullptr || mIsTexture ||
      theDestRect == nullptr || theSrcRect == nullptr)
    return D3DERR_INVALIDCALL;
  IDirect3DDevice9* aDevice = mD3DInterface != nullptr ? mD3DInterface->mD3DDevice : nullptr;
  IDirect3DSurface9* aDest = _getSurface();
  const RECT aDestRect = *theDestRect, aSrcRect = *theSrcRect;
  const bool aSameSize = Width(aDestRect) == Width(aSrcRect) && Height(aDestRect) == Height(aSrcRect);
  const SurfaceOf aFrom(aSource->mSurface, aSource->mIsTexture);
  if (aFrom.mSurface == nullptr) return D3DERR_INVALIDCALL;

  // Video memory to system memory: the device copies the whole target into a temporary surface,
  // from which the wanted rectangle is then taken.
  if (aSource->IsRenderTarget() && !IsRenderTarget()) {
    if (!aSameSize) return kInvalidArgument;
    if (aDevice == nullptr) return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC aSourceDesc{}, aDestDesc{};
    if (FAILED(aFrom.mSurface->GetDesc(&aSourceDesc)) || FAILED(aDest->GetDesc(&aDestDesc)))
      return D3DERR_INVALIDCALL;
    IDirect3DSurface9* aCopy = nullptr;
    // GetRenderTargetData needs a system-memory surface of the target's size and format. Using the
    // destination's format makes the call fail when the two differ, so CopyRows meets pixels of
    // one format.
    if (FAILED(aDevice->CreateOffscreenPlainSurface(aSourceDesc.Width, aSourceDesc.Height, aDestDesc.Format,
                                                    D3DPOOL_SYSTEMMEM, &aCopy, nullptr)) ||
        aCopy == nullptr)
      return D3DERR_INVALIDCALL;
    HRESULT aResult = D3DERR_INVALIDCALL;
    D3DLOCKED_RECT aFromLocked{}, aToLocked{};
    // Locking with a rectangle makes pBits point at its top left pixel, so CopyRows needs no
    // offsets.
    if (SUCCEEDED(aDevice->GetRenderTargetData(aFrom.mSurface, aCopy)) &&
        SUCCEEDED(aCopy->LockRect(&aFromLocked, &aSrcRect, 0))) {
      if (SUCCEEDED(aDest->LockRect(&aToLocked, &aDestRect, 0))) {
        CopyRows(static_cast<uint8_t*>(aToLocked.pBits), aToLocked.Pitch,
                 static_cast<const uint8_t*>(aFromLocked.pBits), aFromLocked.Pitch, Width(aDestRect),
                 Height(aDestRect), BytesPerPixel(aDestDesc.Format));
        aDest->UnlockRect();
        aResult = D3D_OK;
      }
      aCopy->UnlockRect();
    }
    aCopy->Release();
    return aResult;
  }

  // System memory to video memory: UpdateSurface takes a rectangle and a target point, so it
  // cannot scale and the sizes must agree.
  if (IsRenderTarget() && !aSource->IsRenderTarget()) {
    if (!aSameSize || aDevice == nullptr) return D3DERR_INVALIDCALL;
    const POINT aAt{aDestRect.left, aDestRect.top};
    return aDevice->UpdateSurface(aFrom.mSurface, &aSrcRect, aDest, &aAt);
  }

  if (IsRenderTarget() && aSource->IsRenderTarget()) {
    if (aDevice == nullptr) return D3DERR_INVALIDCALL;
    // The device can scale here, so sizes may differ; D3DTEXF_NONE asks for no filter.
    return aDevice->StretchRect(aFrom.mSurface, &aSrcRect, aDest, &aDestRect, D3DTEXF_NONE);
  }

  // Neither is a render target: a copy between locked surfaces, of blocks of one size and pixel size only.
  D3DSURFACE_DESC aSourceDesc{}, aDestDesc{};
  if (FAILED(aFrom.mSurface->GetDesc(&aSourceDesc)) || FAILED(aDest->GetDesc(&aDestDesc)))
    return D3DERR_INVALIDCALL;
  if (!aSameSize || BytesPerPixel(aSourceDesc.Format) != BytesPerPixel(aDestDesc.Format))
    return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT aFromLocked{}, aToLocked{};
  if (FAILED(aFrom.mSurface->LockRect(&aFromLocked, &aSrcRect, 0))) return D3DERR_INVALIDCALL;
  if (FAILED(aDest->LockRect(&aToLocked, &aDestRect, 0))) {
    // The source is already locked and would stay so if this return skipped it.
    aFrom.mSurface->UnlockRect();
    return D3DERR_INVALIDCALL;
  }
  CopyRows(static_cast<uint8_t*>(aToLocked.pBits), aToLocked.Pitch,
           static_cast<const uint8_t*>(aFromLocked.pBits), aFromLocked.Pitch, Width(aDestRect),
           Height(aDestRect), BytesPerPixel(aSourceDesc.Format));
  aDest->UnlockRect();
  aFrom.mSurface->UnlockRect();
  return D3D_OK;
}

}  // namespace Fayn
