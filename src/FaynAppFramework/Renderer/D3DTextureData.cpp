/*
 * Keeps the device textures of one MemoryImage, cut into a grid of pieces where one texture cannot
 * hold it, and finds the piece and texture coordinates for a given pixel. CheckCreateTextures
 * calls CreateTextures when the image differs from what was last recorded. That picks a format,
 * rebuilds the pieces only if size, format or flags changed, and then copies the pixels.
 * CreateTextureDimensions lays out the grid that GetTexture and GetTextureF later search. Memory
 * totals and palette numbers are shared with the interface, and ReleaseTextures hands them back.
 */
#include "FaynAppFramework/Renderer/D3DTextureData.h"

#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Renderer/TextureCopy.h"
#include "FaynAppFramework/Renderer/D3DHelpers.h"
#include "Veltrix/Direct3D9.h"

#include <algorithm>

namespace Fayn {

namespace {

// The values equal Direct3D's own pool constants, since they are passed on as plain numbers.
enum : unsigned long { kPoolDefault = 0, kPoolManaged = 1, kPoolSystemMem = 2 };

// Cube faces and volume slices are cel width on each side: only square cels fit, six of them for a cube
// and at most one per slice for a volume. Anything else would be written past the locked memory.
bool CelsFitMap(MemoryImage* theImage, uint32_t theFlags) {
  const int aCelWidth = theImage->GetCelWidth();
  if (aCelWidth <= 0 || aCelWidth != theImage->GetCelHeight()) return false;
  if (theFlags & IMAGE_FLAG_CUBE_MAP) return theImage->GetCelCount() == 6;
  // A volume may have fewer cels than slices: cels of 32 x 32 allow from none up to 32.
  return theImage->GetCelCount() <= aCelWidth;
}

}  // namespace

// Gives the smallest power of two that is not below theNumber: 64 stays 64, 65 becomes 128, and 0
// or less gives 1. Stopping at 2^30 keeps the shift from overflowing.
int GetClosestPowerOf2Above(int theNumber) {
  int aPower = 1;
  while (aPower < theNumber && aPower < (1 << 30)) aPower <<= 1;
  return aPower;
}

// Removing the lowest set bit leaves 0 only for a power of two. The first test excludes 0, which
// would pass the second.
bool IsPowerOf2(int theNumber) { return theNumber > 0 && (theNumber & (theNumber - 1)) == 0; }

// The sizes come in as the area to hold and go out as the texture size for one piece. That may be
// smaller, so more pieces are needed, or larger, so part of the texture stays unused.
void GetBestTextureDimensions(int& theWidth, int& theHeight, bool isEdge, bool usePow2,
                              uint32_t theImageFlags) {
  (void)isEdge;
  (void)usePow2;
  // This flag overrides the device limits and the aspect rule below.
  if (theImageFlags & IMAGE_FLAG_64_PIECES) {
    theWidth = theHeight = 64;
    return;
  }
  int w = theWidth;
  int h = theHeight;
  if (w < D3DInterface::sMinTextureWidth)
    w = D3DInterface::sMinTextureWidth;
  else if (w > D3DInterface::sMaxTextureWidth)
    w = D3DInterface::sMaxTextureWidth;
  if (h < D3DInterface::sMinTextureHeight)
    h = D3DInterface::sMinTextureHeight;
  else if (h > D3DInterface::sMaxTextureHeight)
    h = D3DInterface::sMaxTextureHeight;
  // Very wide pieces are cut to 512 unless a flag forbids it: 1024 x 256 becomes 512 x 256, but
  // 1024 x 512 stays, because half its width does not exceed its height.
  if (!(theImageFlags & (IMAGE_FLAG_RENDER_TARGET | IMAGE_FLAG_FEW_PIECES)) && w > 512 && w / 2 > h) w = 512;
  // A limit below 1 would never stop the doubling.
  const int anAspect = std::max(D3DInterface::sMaxTextureAspectRatio, 1);
  // The short side is doubled until the long one is within the allowed ratio. At a ratio of 8, 512
  // x 30 grows to 512 x 120, as 60 x 8 = 480 is still too little. The test for a positive side
  // stops a zero from doubling for ever, and the product is 64-bit so that it cannot overflow.
  if (w > h) {
    while (h > 0 && int64_t(h) * anAspect < w) h *= 2;
  } else if (h > w) {
    while (w > 0 && int64_t(w) * anAspect < h) w *= 2;
  }
  theWidth = w;
  theHeight = h;
}

int GetBytesPerPixel(PixelFormat theFormat) {
  switch (theFormat) {
    case PixelFormat_Palette8:
      return 1;
    case PixelFormat_R5G6B5:
    case PixelFormat_A4R4G4B4:
      return 2;
    default:
      return 4;
  }
}

// Returns a reference the caller owns, or null on failure. Render targets go into the default pool
// and other textures into the managed one.
IUnknown* CreateTextureSurface(D3DInterface* theInterface, int theWidth, int theHeight, PixelFormat theFormat,
                               bool renderTarget) {
  theInterface->SetTexture(0, nullptr);
  if (renderTarget) theInterface->Flush(RenderDevice3D::FLUSHF_ManagedResources_Immediate);
  const unsigned long aPool = renderTarget ? kPoolDefault : kPoolManaged;
  IUnknown* aTexture = nullptr;
  HRESULT aResult = theInterface->InternalCreateTexture(unsigned(theWidth), unsigned(theHeight), 1,
                                                        renderTarget, theFormat, aPool, &aTexture);
  // One more attempt after the interface has been told to flush its managed resources. If that
  // fails too, the error is reported and null returned.
  if (FAILED(aResult)) {
    theInterface->Flush(RenderDevice3D::FLUSHF_ManagedResources_Immediate);
    aResult = theInterface->InternalCreateTexture(unsigned(theWidth), unsigned(theHeight), 1, renderTarget,
                                                  theFormat, aPool, &aTexture);
  }
  if (D3DInterface::CheckDXError(aResult, "CreateTexture")) return nullptr;
  return aTexture;
}

IUnknown* CreateCubeTextureSurface(D3DInterface* theInterface, int theEdge, PixelFormat theFormat) {
  theInterface->SetTexture(0, nullptr);
  IUnknown* aTexture = nullptr;
  HRESULT aResult =
      theInterface->InternalCreateCubeTexture(unsigned(theEdge), 1, 0, theFormat, kPoolManaged, &aTexture);
  if (FAILED(aResult)) {
    theInterface->Flush(RenderDevice3D::FLUSHF_ManagedResources_Immediate);
    aResult =
        theInterface->InternalCreateCubeTexture(unsigned(theEdge), 1, 0, theFormat, kPoolManaged, &aTexture);
  }
  if (D3DInterface::CheckDXError(aResult, "CreateCubeTexture")) return nullptr;
  return aTexture;
}

// The edge serves as width, height and depth, so a volume takes the cube of its edge in pixels.
IUnknown* CreateVolumeTextureSurface(D3DInterface* theInterface, int theEdge, PixelFormat theFormat) {
  theInterface->SetTexture(0, nullptr);
  IUnknown* aTexture = nullptr;
  const auto anEdge = unsigned(theEdge);
  HRESULT aResult = theInterface->InternalCreateVolumeTexture(anEdge, anEdge, anEdge, 1, 0, theFormat,
                                                              kPoolManaged, &aTexture);
  if (FAILED(aResult)) {
    theInterface->Flush(RenderDevice3D::FLUSHF_ManagedResources_Immediate);
    aResult = theInterface->InternalCreateVolumeTexture(anEdge, anEdge, anEdge, 1, 0, theFormat, kPoolManaged,
                                                        &aTexture);
  }
  if (D3DInterface::CheckDXError(aResult, "CreateVolumeTexture")) return nullptr;
  return aTexture;
}

// The record --------------------------------------------------------------------------------------------

D3DTextureData::D3DTextureData(D3DInterface* theInterface) : mInterface(theInterface) {}

// The release goes through mInterface, so a non-null interface must still exist when the record is
// destroyed.
D3DTextureData::~D3DTextureData() { ReleaseTextures(); }

void D3DTextureData::ReleaseTextures() {
  for (D3DTextureDataPiece& aPiece : mPieces) {
    ReleaseAndNull(aPiece.mTexture);
    ReleaseAndNull(aPiece.mCubeTexture);
    ReleaseAndNull(aPiece.mVolumeTexture);
  }
  mPieces.clear();
  if (mInterface != nullptr) {
    // Takes back exactly what this record added, since its own sizes grew together with the
    // totals.
    mInterface->mTotalTextureMemory -= mTexMemSize;
    mInterface->mTotalImageMemory -= mImageMemSize;
    if (mPaletteIndex != -1) mInterface->mFreePaletteNumbers.push_back(mPaletteIndex);
  }
  // Zeroed, and the palette number forgotten, so that a second call subtracts nothing and does not
  // return the same number twice.
  mTexMemSize = 0;
  mImageMemSize = 0;
  mPaletteIndex = -1;
}

// Works out sizes only and creates no texture. mImageFlags must already hold the image's flags,
// because the fitting depends on them.
void D3DTextureData::CreateTextureDimensions(MemoryImage* theImage) {
  if (IsCubeOrVolume()) {
    // These are the sizes of one cel. CreateTextures later replaces mWidth and mHeight with those
    // of the whole image, which is what CheckCreateTextures compares.
    mWidth = mPieceWidth = theImage->GetCelWidth();
    mHeight = mPieceHeight = theImage->GetCelHeight();
    mColumns = mRows = 1;
    mMaxTotalU = mMaxTotalV = 1.0f;
    mPieces.assign(1, D3DTextureDataPiece{nullptr, nullptr, nullptr, mPieceWidth, mPieceHeight});
    return;
  }
  const int W = theImage->GetWidth();
  const int H = theImage->GetHeight();
  int aPieceWidth = W;
  int aPieceHeight = H;
  GetBestTextureDimensions(aPieceWidth, aPieceHeight, false, D3DInterface::sTextureSizeMustBePow2,
                           mImageFlags);
  // The corner is fitted from what is left of the image, not from the already fitted edges: a fitted edge
  // fitted again would grow beyond what the corner holds (100 x 30 at aspect 1 would become 200 x 120).
  const int aLeftOverWidth = W % aPieceWidth > 0 ? W % aPieceWidth : aPieceWidth;
  // With a limit of 256 and a ratio of 8, a 600 x 300 image gets pieces of 256 x 256 and leaves 88
  // x 44. The right column is then 88 x 256, the bottom row 256 x 44 and the corner 88 x 44.
  // Without a remainder the last piece is a full one.
  const int aLeftOverHeight = H % aPieceHeight > 0 ? H % aPieceHeight : aPieceHeight;
  int aRightWidth = aLeftOverWidth;
  int aRightHeight = aPieceHeight;
  if (W % aPieceWidth > 0)
    GetBestTextureDimensions(aRightWidth, aRightHeight, true, D3DInterface::sTextureSizeMustBePow2,
                             mImageFlags);
  int aBottomWidth = aPieceWidth;
  int aBottomHeight = aLeftOverHeight;
  if (H % aPieceHeight > 0)
    GetBestTextureDimensions(aBottomWidth, aBottomHeight, true, D3DInterface::sTextureSizeMustBePow2,
                             mImageFlags);
  int aCornerWidth = aLeftOverWidth;
  int aCornerHeight = aLeftOverHeight;
  GetBestTextureDimensions(aCornerWidth, aCornerHeight, true, D3DInterface::sTextureSizeMustBePow2,
                           mImageFlags);

  mPieceWidth = aPieceWidth;
  mPieceHeight = aPieceHeight;
  // Rounded up, so a partly filled last column or row counts: 600 x 300 in pieces of 256 gives 3
  // columns and 2 rows.
  mColumns = (W + aPieceWidth - 1) / aPieceWidth;
  mRows = (H + aPieceHeight - 1) / aPieceHeight;
  mPieces.assign(size_t(mColumns) * size_t(mRows),
                 D3DTextureDataPiece{nullptr, nullptr, nullptr, aPieceWidth, aPieceHeight});
  // An image without width or height has no pieces, and the index of the last column or row would
  // wrap round when made unsigned.
  if (!mPieces.empty()) {
    for (size_t i = size_t(mColumns - 1); i < mPieces.size(); i += size_t(mColumns)) {
      mPieces[i].mWidth = aRightWidth;
      mPieces[i].mHeight = aRightHeight;
    }
    // The bottom row is written after the right column and overwrites their shared corner, so the
    // corner's own size has to be set last.
    for (size_t i = size_t(mRows - 1) * size_t(mColumns); i < mPieces.size(); ++i) {
      mPieces[i].mWidth = aBottomWidth;
      mPieces[i].mHeight = aBottomHeight;
    }
    mPieces.back().mWidth = aCornerWidth;
    mPieces.back().mHeight = aCornerHeight;
  }
  // The image size counted in pieces: 600 pixels in pieces of 256 gives about 2.34.
  mMaxTotalU = float(W) / float(aPieceWidth);
  mMaxTotalV = float(H) / float(aPieceHeight);
}

// A failed build leaves the format Unknown, so the next call tries again even if the image has not
// changed.
void D3DTextureData::CheckCreateTextures(MemoryImage* theImage, D3DInterface* theInterface) {
  if (mPixelFormat == PixelFormat_Unknown || mWidth != theImage->GetWidth() ||
      mHeight != theImage->GetHeight() || mBitsChangedCount != theImage->mBitsChangedCount ||
      mImageFlags != theImage->GetImageFlags())
    CreateTextures(theImage, theInterface);
}

PixelFormat D3DTextureData::CreateTextures(MemoryImage* theImage, D3DInterface* theInterface) {
  mInterface = theInterface;
  const uint32_t aFlags = theImage->GetImageFlags();
  // Refused before any pixel is copied. Old textures are released and the new flags stored, so
  // GetCubeTexture and GetVolumeTexture return null.
  if ((aFlags & (IMAGE_FLAG_CUBE_MAP | IMAGE_FLAG_VOLUME_MAP)) && !CelsFitMap(theImage, aFlags)) {
    ReleaseTextures();
    mImageFlags = aFlags;
    mPixelFormat = PixelFormat_Unknown;
    return PixelFormat_Unknown;
  }

  theImage->DeleteSWBuffers();
  PixelFormat aFormat = PixelFormat_A8R8G8B8;
  // Runs before mHasTrans and mHasAlpha are read, and the choice of format rests on both.
  theImage->CommitBits();
  const uint32_t aSupported = D3DInterface::sSupportedTextureFormats;
  // An opaque image can do without alpha and takes 16 bits where that is supported and not ruled
  // out by a flag. A render target does so only if the display itself is R5G6B5, and otherwise
  // becomes X8R8G8B8.
  if (!theImage->mHasTrans && !theImage->mHasAlpha) {
    if ((aSupported & PixelFormat_R5G6B5) && !(aFlags & IMAGE_FLAG_TEX_8888) &&
        (!(aFlags & IMAGE_FLAG_RENDER_TARGET) || theInterface->mDisplayFormat == D3DFMT_R5G6B5))
      aFormat = PixelFormat_R5G6B5;
    else if (aFlags & IMAGE_FLAG_RENDER_TARGET)
      aFormat = PixelFormat_X8R8G8B8;
  }
  if (theImage->mColorIndices != nullptr && theImage->mColorTable != nullptr &&
      (aSupported & PixelFormat_Palette8) &&
      (mPaletteIndex != -1 || !theInterface->mFreePaletteNumbers.empty())) {
    PALETTEENTRY anEntries[256];
    for (int i = 0; i < 256; ++i) {
      const uint32_t aColor = theImage->mColorTable[i];
      // Splits a colour into red, green, blue and the flags byte, which carries the alpha:
      // 0x80112233 becomes 0x11, 0x22, 0x33, 0x80.
      anEntries[i] = {uint8_t(aColor >> 16), uint8_t(aColor >> 8), uint8_t(aColor), uint8_t(aColor >> 24)};
    }
    // The record keeps the number it was given across refills, so its textures draw with their own palette.
    const int aNumber = mPaletteIndex != -1 ? mPaletteIndex : theInterface->mFreePaletteNumbers.back();
    if (SUCCEEDED(theInterface->InternalSetPaletteEntries(unsigned(aNumber), anEntries))) {
      // Taken from the free list only after the device accepted the palette, so a refusal leaves
      // the list as it was.
      if (mPaletteIndex == -1) theInterface->mFreePaletteNumbers.pop_back();
      mPaletteIndex = aNumber;
      aFormat = PixelFormat_Palette8;
    } else {
      // The set of formats is shared, so after one refusal no later image tries a palette. This
      // image keeps the format chosen above.
      D3DInterface::sSupportedTextureFormats &= ~uint32_t(PixelFormat_Palette8);
      if (mPaletteIndex != -1) theInterface->mFreePaletteNumbers.push_back(mPaletteIndex);
      mPaletteIndex = -1;
    }
  }
  // Only a format that would be A8R8G8B8 is reduced, so opaque images already set to R5G6B5 and
  // palette images are left alone.
  if ((aFlags & IMAGE_FLAG_TEX_4444) && aFormat == PixelFormat_A8R8G8B8 &&
      (D3DInterface::sSupportedTextureFormats & PixelFormat_A4R4G4B4))
    aFormat = PixelFormat_A4R4G4B4;
  if (aFormat == PixelFormat_A8R8G8B8 && !(D3DInterface::sSupportedTextureFormats & PixelFormat_A8R8G8B8))
    aFormat = PixelFormat_A4R4G4B4;
  // An image that used a palette before but no longer does gives its number back for others.
  if (aFormat != PixelFormat_Palette8 && mPaletteIndex != -1) {
    theInterface->mFreePaletteNumbers.push_back(mPaletteIndex);
    mPaletteIndex = -1;
  }

  bool aCreated = false;
  if (mWidth != theImage->GetWidth() || mHeight != theImage->GetHeight() || mPixelFormat != aFormat ||
      mImageFlags != aFlags) {
    // The number is hidden during the release, which would otherwise put it on the free list while
    // this record goes on using it.
    const int aPalette = mPaletteIndex;
    mPaletteIndex = -1;
    ReleaseTextures();
    mPaletteIndex = aPalette;
    mPixelFormat = aFormat;
    // Has to be stored before CreateTextureDimensions, which passes mImageFlags to the size
    // fitting.
    mImageFlags = aFlags;
    CreateTextureDimensions(theImage);
    aCreated = true;
  }
  // Memory is added to the record and the interface's totals together, so a build that stops half way
  // leaves totals that the release takes back exactly.
  auto anAddMemory = [&](int theTexture, int theImageBytes) {
    mTexMemSize += theTexture;
    mImageMemSize += theImageBytes;
    theInterface->mTotalTextureMemory += theTexture;
    theInterface->mTotalImageMemory += theImageBytes;
  };
  // 256 palette entries of 4 bytes each. Counted only on a rebuild, because a refill keeps the
  // amount already recorded.
  if (aCreated && mPaletteIndex != -1) anAddMemory(1024, 1024);
  const int b = GetBytesPerPixel(aFormat);
  const int anImageBytes = theImage->GetWidth() * theImage->GetHeight() * b;
  // Runs only after the pixels are copied. It records the image's size and change count, so
  // CheckCreateTextures then sees nothing to do.
  auto aFinish = [&] {
    mWidth = theImage->GetWidth();
    mHeight = theImage->GetHeight();
    mBitsChangedCount = theImage->mBitsChangedCount;
    mPixelFormat = aFormat;
    return aFormat;
  };

  if (aFlags & IMAGE_FLAG_CUBE_MAP) {
    D3DTextureDataPiece& aPiece = mPieces[0];
    if (aCreated) {
      aPiece.mCubeTexture = CreateCubeTextureSurface(theInterface, mPieceWidth, aFormat);
      // Unknown never equals the format chosen on the next attempt, so that attempt releases what
      // exists and builds afresh.
      if (aPiece.mCubeTexture == nullptr) return mPixelFormat = PixelFormat_Unknown;
      anAddMemory(anImageBytes, anImageBytes);
    }
    // Outside the block above, so it also refills a cube texture that was kept because only the
    // pixels changed.
    CopyImageToCubeMap(theInterface, aPiece.mCubeTexture, theImage, aFormat);
    return aFinish();
  }
  if (aFlags & IMAGE_FLAG_VOLUME_MAP) {
    D3DTextureDataPiece& aPiece = mPieces[0];
    if (aCreated) {
      aPiece.mVolumeTexture = CreateVolumeTextureSurface(theInterface, mPieceWidth, aFormat);
      if (aPiece.mVolumeTexture == nullptr) return mPixelFormat = PixelFormat_Unknown;
      anAddMemory(anImageBytes, anImageBytes);
    }
    CopyImageToVolumeMap(theInterface, aPiece.mVolumeTexture, theImage, aFormat);
    return aFinish();
  }

  const bool aRenderTarget = (aFlags & IMAGE_FLAG_RENDER_TARGET) != 0;
  size_t anIndex = 0;
  // Steps through the image row by row in piece-sized strides, the order in which mPieces is laid
  // out, so anIndex always names the piece at x, y.
  for (int y = 0; y < theImage->GetHeight(); y += mPieceHeight) {
    for (int x = 0; x < theImage->GetWidth() && anIndex < mPieces.size(); x += mPieceWidth, ++anIndex) {
      D3DTextureDataPiece& aPiece = mPieces[anIndex];
      if (aCreated) {
        aPiece.mTexture =
            CreateTextureSurface(theInterface, aPiece.mWidth, aPiece.mHeight, aFormat, aRenderTarget);
        if (aPiece.mTexture == nullptr) return mPixelFormat = PixelFormat_Unknown;
        // Counts the fitted size of the piece, including any part beyond the image. The image's
        // own bytes are added once, after the loops.
        anAddMemory(aPiece.mWidth * aPiece.mHeight * b, 0);
      }
      if (aRenderTarget) {
        // Targets live in the default pool: filled from a system-memory copy.
        IUnknown* aStaging = nullptr;
        if (D3DInterface::CheckDXError(
                theInterface->InternalCreateTexture(unsigned(aPiece.mWidth), unsigned(aPiece.mHeight), 1,
                                                    false, aFormat, kPoolSystemMem, &aStaging),
                ""))
          return aFormat;
        CopyImageToTexture(theInterface, aStaging, theImage, x, y, aPiece.mWidth, aPiece.mHeight, aFormat);
        // UpdateTexture copies only regions marked dirty, so both textures are marked to have the
        // whole piece transferred.
        theInterface->InternalTextureMakeDirty(aStaging);
        theInterface->InternalTextureMakeDirty(aPiece.mTexture);
        D3DInterface::CheckDXError(theInterface->InternalUpdateTexture(aStaging, aPiece.mTexture), "");
        // The staging texture serves one piece only, and the next piece makes its own in its own
        // size.
        aStaging->Release();
      } else {
        CopyImageToTexture(theInterface, aPiece.mTexture, theImage, x, y, aPiece.mWidth, aPiece.mHeight,
                           aFormat);
      }
    }
  }
  if (aCreated) anAddMemory(0, anImageBytes);
  return aFinish();
}

// Lookup ------------------------------------------------------------------------------------------------

IUnknown* D3DTextureData::GetTexture(int theX, int theY, int& theWidth, int& theHeight, float& u1, float& v1,
                                     float& u2, float& v2) {
  // theWidth and theHeight come in as the wanted size and go out as what this piece can give. On a
  // miss they become 0 and the texture coordinates are left untouched.
  if (IsCubeOrVolume() || theX < 0 || theY < 0 || mPieceWidth <= 0 || mPieceHeight <= 0) {
    theWidth = theHeight = 0;
    return nullptr;
  }
  const int aColumn = theX / mPieceWidth;
  const int aRow = theY / mPieceHeight;
  if (aColumn >= mColumns || aRow >= mRows) {
    theWidth = theHeight = 0;
    return nullptr;
  }
  const D3DTextureDataPiece& aPiece = mPieces[size_t(aRow) * size_t(mColumns) + size_t(aColumn)];
  const int lx = theX % mPieceWidth;
  const int ly = theY % mPieceHeight;
  // Cut at the edge of the piece. With pieces 256 wide, x = 200 and a width of 100 give a right
  // edge of 256, a returned width of 56, u1 = 0.78125 and u2 = 1. The caller gets the remaining 44
  // by asking again at x = 256.
  const int aRight = std::min(lx + theWidth, aPiece.mWidth);
  const int aBottom = std::min(ly + theHeight, aPiece.mHeight);
  theWidth = aRight - lx;
  theHeight = aBottom - ly;
  u1 = float(lx) / float(aPiece.mWidth);
  v1 = float(ly) / float(aPiece.mHeight);
  u2 = float(aRight) / float(aPiece.mWidth);
  v2 = float(aBottom) / float(aPiece.mHeight);
  // No reference is added: the texture still belongs to the record and lives until its textures
  // are released.
  return aPiece.mTexture;
}

// The counterpart of GetTexture for fractional positions, with the same meaning of the sizes on
// the way in and out.
IUnknown* D3DTextureData::GetTextureF(float theX, float theY, float& theWidth, float& theHeight, float& u1,
                                      float& v1, float& u2, float& v2) {
  // Written as negated comparisons so that a NaN position is rejected as well.
  if (IsCubeOrVolume() || !(theX >= 0.0f) || !(theY >= 0.0f) || mPieceWidth <= 0 || mPieceHeight <= 0) {
    theWidth = theHeight = 0.0f;
    return nullptr;
  }
  const int aColumn = int(theX / float(mPieceWidth));
  const int aRow = int(theY / float(mPieceHeight));
  if (aColumn >= mColumns || aRow >= mRows) {
    theWidth = theHeight = 0.0f;
    return nullptr;
  }
  const D3DTextureDataPiece& aPiece = mPieces[size_t(aRow) * size_t(mColumns) + size_t(aColumn)];
  // The offset is found by subtracting the piece's origin, which keeps the fraction: 300.5 with
  // pieces 256 wide falls into column 1 at 44.5.
  const float lx = theX - float(aColumn * mPieceWidth);
  const float ly = theY - float(aRow * mPieceHeight);
  const float aRight = std::min(lx + theWidth, float(aPiece.mWidth));
  const float aBottom = std::min(ly + theHeight, float(aPiece.mHeight));
  theWidth = aRight - lx;
  theHeight = aBottom - ly;
  u1 = lx / float(aPiece.mWidth);
  v1 = ly / float(aPiece.mHeight);
  u2 = aRight / float(aPiece.mWidth);
  v2 = aBottom / float(aPiece.mHeight);
  return aPiece.mTexture;
}

// Null unless the record was last set up for a cube map, and also when the image was refused or
// its texture could not be made.
IUnknown* D3DTextureData::GetCubeTexture() {
  return (mImageFlags & IMAGE_FLAG_CUBE_MAP) && !mPieces.empty() ? mPieces[0].mCubeTexture : nullptr;
}

IUnknown* D3DTextureData::GetVolumeTexture() {
  return (mImageFlags & IMAGE_FLAG_VOLUME_MAP) && !mPieces.empty() ? mPieces[0].mVolumeTexture : nullptr;
}

}  // namespace Fayn
