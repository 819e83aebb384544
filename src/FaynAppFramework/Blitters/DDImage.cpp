/*
 * Keeps an image's pixels in two places, memory bits and a surface wrapper, and decides for each
 * operation which one is drawn on. Drawing calls go either to the MemoryImage base or to the
 * surface routines; after a surface draw DeleteAllNonSurfaceData drops the memory copy, so the
 * surface becomes the master and GetBits reads it back on demand. Whatever destroys the surface
 * must therefore first save pixels held nowhere else, unless the bits are newer. Locks nest
 * through mLockCount, and a surface handed in through SetSurface is exempt from purging.
 */
#include "FaynAppFramework/Blitters/DDImage.h"

#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Renderer/DXSurface9.h"
#include "FaynAppFramework/Renderer/IDXSurface.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <cstring>

namespace Fayn {

namespace {

// An image without an interface belongs to the global application, which may itself be null.
FaynAppBase* AppOf(DDInterface* theInterface) {
  return theInterface != nullptr ? theInterface->mApp : gFaynAppBase;
}

DDInterface* DisplayOfGlobalApp() { return gFaynAppBase != nullptr ? gFaynAppBase->mDDInterface : nullptr; }

void MarkDrawn(Image* theImage) {
  if (theImage != nullptr) theImage->mDrawn = true;
}

}  // namespace

DDImage::DDImage() : MemoryImage(gFaynAppBase), mDDInterface(DisplayOfGlobalApp()) { Init(); }

DDImage::DDImage(DDInterface* theInterface) : MemoryImage(AppOf(theInterface)), mDDInterface(theInterface) {
  Init();
}

// Shared by both constructors, after mDDInterface is set: the image registers itself there, and
// the destructor takes it off again.
void DDImage::Init() {
  mSurface = nullptr;
  if (mDDInterface != nullptr) mDDInterface->AddDDImage(this);
  mNoLock = false;
  mWantDDSurface = false;
  mDrawToBits = false;
  mSurfaceSet = false;
  mLockCount = 0;
}

DDImage::~DDImage() {
  delete mSurface;
  mSurface = nullptr;
  if (mDDInterface != nullptr) mDDInterface->RemoveDDImage(this);
}

bool DDImage::Is3D() const { return mDDInterface != nullptr && mDDInterface->mIs3D; }

bool DDImage::Is3DRenderTarget() const { return Is3D() && HasImageFlag(IMAGE_FLAG_RENDER_TARGET); }

// True when drawing must go to the memory bits. Images with alpha or transparency are included
// because the surface path ends by freeing those bits.
bool DDImage::UseMemoryPath() const { return mDrawToBits || mHasAlpha || mHasTrans || Is3D(); }

// Locks nest: the outermost call locks the surface and fills mLockedSurfaceDesc, and inner calls
// only raise the count and share that description. A false result leaves the count unchanged, so
// it must not be paired with UnlockSurface.
bool DDImage::LockSurface() {
  if (Is3DRenderTarget()) return false;
  if (mLockCount == 0) {
    std::memset(&mLockedSurfaceDesc, 0, sizeof mLockedSurfaceDesc);
    // DirectDraw descriptions carry their own size, which has to be set before the call.
    mLockedSurfaceDesc.dwSize = sizeof mLockedSurfaceDesc;
    if (mSurface == nullptr) GenerateDDSurface();
    if (mSurface == nullptr) return false;
    if (mSurface->Lock(&mLockedSurfaceDesc) != 0) return false;
  }
  ++mLockCount;
  return true;
}

bool DDImage::UnlockSurface() {
  if (Is3DRenderTarget()) return false;
  // An unmatched unlock would let the next lock draw through a stale description.
  if (mLockCount <= 0) return false;
  // Only the unlock that brings the count to zero reaches the surface.
  if (--mLockCount == 0 && mSurface != nullptr) mSurface->Unlock(nullptr);
  return true;
}

// Binds the image to a surface supplied by the caller and takes over its dimensions. Null instead
// drops the wrapper, zeroes the size and sets mNoLock, after which GetBits has nothing to read.
// Either way mSurfaceSet stays true, and PurgeBits, DeleteExtraBuffers and DeleteNativeData then
// leave the image alone.
void DDImage::SetSurface(void* theSurface) {
  mSurfaceSet = true;
  // A wrapper of the other version cannot be reused for this interface, so it is deleted first.
  const int aWanted = mDDInterface != nullptr && mDDInterface->mIsD3D9 ? 9 : 7;
  if (mSurface != nullptr && mSurface->GetVersion() != aWanted) {
    delete mSurface;
    mSurface = nullptr;
  }
  if (theSurface != nullptr) {
    if (mSurface == nullptr && mDDInterface != nullptr && mDDInterface->mIsD3D9)
      mSurface = CreateDXSurface9(mDDInterface);
    // Without a Direct3D 9 interface no wrapper is made here, and the image keeps its former size.
    if (mSurface == nullptr) return;
    mSurface->SetSurface(theSurface);
    int aWidth = 0;
    int aHeight = 0;
    mSurface->GetDimensions(&aWidth, &aHeight);
    mWidth = aWidth;
    mHeight = aHeight;
    mNoLock = false;
    return;
  }
  delete mSurface;
  mSurface = nullptr;
  mWidth = 0;
  mHeight = 0;
  mNoLock = true;
}

// True only when this call made the wrapper and filled it. An existing wrapper also gives false,
// so callers that just need a surface test mSurface afterwards, as LockSurface does.
bool DDImage::GenerateDDSurface() {
  if (mSurface != nullptr) return false;
  if (mDDInterface == nullptr || !mDDInterface->mIsD3D9) return false;
  DXSurface9* aSurface = CreateDXSurface9(mDDInterface);
  if (aSurface == nullptr) return false;
  aSurface->mImageFlags = mFlags;
  mSurface = aSurface;
  return aSurface->GenerateDDSurface(this);
}

void DDImage::DeleteDDSurface() {
  if (mSurface == nullptr) return;
  // With no colour table, bits or render data, the surface holds the only copy of the picture, so
  // it is read into mBits before the wrapper goes.
  if (mColorTable == nullptr && mBits == nullptr && GetRenderData() == nullptr) GetBits();
  delete mSurface;
  mSurface = nullptr;
}

HDC DDImage::GetSurfaceDC() { return mSurface != nullptr ? mSurface->GetDC() : nullptr; }

void DDImage::ReleaseSurfaceDC(HDC theDC) {
  if (mSurface != nullptr) mSurface->ReleaseDC(theDC);
}

void DDImage::DeleteAllNonSurfaceData() {
  const bool hasSurface = mSurface != nullptr && mSurface->HasSurface();
  // With neither a surface nor render data the bits may be the only copy, so they are kept.
  if (!hasSurface && GetRenderData() == nullptr) return;
  delete[] mBits;
  mBits = nullptr;
  FreeCaches();
  FreeColorTable();
}

// The hexadecimal digits of the result are the channel widths: masks 0xF800, 0x07E0 and 0x001F
// have 5, 6 and 5 bits and give 0x565. Any 32-bit format gives 0x888 without a look at its masks,
// and an unmatched layout gives 0.
int DDImage::PixelFormatCode(const DDSURFACEDESC2& theDesc) {
  const DDPIXELFORMAT& aFormat = theDesc.ddpfPixelFormat;
  if (aFormat.dwRGBBitCount == 32) return 0x888;
  if (aFormat.dwRBitMask == 0xF800 && aFormat.dwGBitMask == 0x07E0 && aFormat.dwBBitMask == 0x001F)
    return 0x565;
  if (aFormat.dwRBitMask == 0x7C00 && aFormat.dwGBitMask == 0x03E0 && aFormat.dwBBitMask == 0x001F)
    return 0x555;
  return 0;
}

// Frees what memory it can while keeping the picture. Without 3D acceleration a newly built
// surface can replace the bits and colour table; if none is built, the base class does the purge.
// Otherwise the surface is given up and the pixels return to memory first.
void DDImage::PurgeBits() {
  if (mSurfaceSet) return;
  mPurgeBits = true;
  CommitBits();
  FaynAppBase* anApp = AppOf(mDDInterface);
  if (anApp != nullptr && !anApp->Is3DAccelerated()) {
    if (mWantDDSurface && GenerateDDSurface()) {
      delete[] mBits;
      mBits = nullptr;
      FreeColorTable();
      return;
    }
  } else if (mSurface != nullptr) {
    // Called explicitly because DeleteDDSurface skips the read when a colour table or render data
    // exists.
    GetBits();
    DeleteDDSurface();
  }
  MemoryImage::PurgeBits();
}

void DDImage::DeleteExtraBuffers() {
  if (mSurfaceSet) return;
  MemoryImage::DeleteExtraBuffers();
  DeleteDDSurface();
}

void DDImage::DeleteNativeData() {
  if (mSurfaceSet) return;
  MemoryImage::DeleteNativeData();
  DeleteDDSurface();
}

void DDImage::ReInit() {
  MemoryImage::ReInit();
  if (mWantDDSurface) GenerateDDSurface();
}

void DDImage::BitsChanged() {
  MemoryImage::BitsChanged();
  // Deleted directly and not through DeleteDDSurface, which could read the outdated surface back.
  // LockSurface asks for a new wrapper when one is next needed.
  delete mSurface;
  mSurface = nullptr;
}

void DDImage::Create(int theWidth, int theHeight) {
  // The two flags are carried across the base call, so recreating the image does not change which
  // path UseMemoryPath picks.
  const bool hadTrans = mHasTrans;
  const bool hadAlpha = mHasAlpha;
  MemoryImage::Create(theWidth, theHeight);
  mHasTrans = hadTrans;
  mHasAlpha = hadAlpha;
}

void DDImage::CommitBits() {
  if (mSurface == nullptr) MemoryImage::CommitBits();
}

// Returns the memory bits, reading them from the surface if need be. The result is cached in
// mBits, and the release of non-surface data after each surface draw is what makes the next call
// read fresh pixels.
uint32_t* DDImage::GetBits() {
  if (mBits != nullptr) return mBits;
  if (mSurface == nullptr) return MemoryImage::GetBits();
  if (mNoLock) return nullptr;
  mBits = mSurface->GetBits(this);
  return mBits;
}

bool DDImage::Palletize() {
  if (!MemoryImage::Palletize()) return false;
  // Done only after a successful conversion, so a failed one leaves the surface in place.
  DeleteDDSurface();
  return true;
}

// In 3D mode every operation draws in software: the surface path would drop the bits of an image whose
// transparent pixels its surface cannot keep.
void DDImage::FillScanLinesWithCoverage(Span* theSpans, int theCount, const Color& theColor, int theDrawMode,
                                        const unsigned char* theCoverage, int theCoverX, int theCoverY,
                                        int theCoverWidth, int theCoverHeight) {
  if (Is3D()) {
    MemoryImage::FillScanLinesWithCoverage(theSpans, theCount, theColor, theDrawMode, theCoverage, theCoverX,
                                           theCoverY, theCoverWidth, theCoverHeight);
    return;
  }
  if (theCount <= 0 || theSpans == nullptr || mNoLock) return;
  // When the fill reports false the memory copy is kept, since the surface has not become the
  // newer one.
  if (!SurfaceFillWithCoverage(theSpans, theCount, theColor, theCoverage, theCoverX, theCoverY, theCoverWidth,
                               theCoverHeight))
    return;
  DeleteAllNonSurfaceData();
}

void DDImage::WinFillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) {
  CommitBits();
  if (UseMemoryPath()) {
    MemoryImage::WinFillRect(theRect, theColor, theDrawMode);
    return;
  }
  // Mode 0 is the normal blend and mode 1 the additive one; another value draws nothing, yet the
  // memory copy is still released below.
  if (theDrawMode == 0) NormalFillRect(theRect, theColor);
  if (theDrawMode == 1) AdditiveFillRect(theRect, theColor);
  DeleteAllNonSurfaceData();
}

void DDImage::DrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor,
                       int theDrawMode, bool antiAlias) {
  if (UseMemoryPath()) {
    MemoryImage::DrawLine(theX1, theY1, theX2, theY2, theColor, theDrawMode, antiAlias);
    return;
  }
  // Horizontal and vertical lines are one-pixel fills from the pixel of one end to the pixel of the other.
  if (theY1 == theY2 || theX1 == theX2) {
    const int aLeft = DDI::TruncCoordinate(std::min(theX1, theX2));
    const int aTop = DDI::TruncCoordinate(std::min(theY1, theY2));
    const int aRight = DDI::TruncCoordinate(std::max(theX1, theX2));
    const int aBottom = DDI::TruncCoordinate(std::max(theY1, theY2));
    // Both end pixels count, hence the added ones: a line from x 2 to x 5 at y 3 fills a rectangle
    // 4 wide and 1 high.
    WinFillRect(TRect<int>(aLeft, aTop, aRight - aLeft + 1, aBottom - aTop + 1), theColor, theDrawMode);
    return;
  }
  // Needed only for slanted lines, as WinFillRect commits for itself.
  CommitBits();
  if (theDrawMode == 0) {
    if (antiAlias)
      NormalDrawLineAA(theX1, theY1, theX2, theY2, theColor);
    else
      NormalDrawLine(theX1, theY1, theX2, theY2, theColor);
  } else if (theDrawMode == 1) {
    if (antiAlias)
      AdditiveDrawLineAA(theX1, theY1, theX2, theY2, theColor);
    else
      AdditiveDrawLine(theX1, theY1, theX2, theY2, theColor);
  }
  DeleteAllNonSurfaceData();
}

void DDImage::Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
                  int theDrawMode) {
  MarkDrawn(theImage);
  // Committed before the path is chosen, so both the memory and the surface routines start from
  // settled bits.
  CommitBits();
  if (UseMemoryPath()) {
    MemoryImage::Blt(theImage, theX, theY, theSrcRect, theColor, theDrawMode);
    return;
  }
  if (theDrawMode == 0) NormalBlt(theImage, theX, theY, theSrcRect, theColor);
  if (theDrawMode == 1) AdditiveBlt(theImage, theX, theY, theSrcRect, theColor);
  DeleteAllNonSurfaceData();
}

void DDImage::BltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                        const Color& theColor, int theDrawMode) {
  CommitBits();
  // Only 3D mode diverts a mirrored blit to memory; UseMemoryPath is not asked.
  if (Is3D()) {
    MemoryImage::BltMirror(theImage, theX, theY, theSrcRect, theColor, theDrawMode);
    return;
  }
  if (theDrawMode == 0) NormalBltMirror(theImage, theX, theY, theSrcRect, theColor);
  if (theDrawMode == 1) AdditiveBltMirror(theImage, theX, theY, theSrcRect, theColor);
  DeleteAllNonSurfaceData();
}

void DDImage::BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                   const TRect<int>& theClipRect, const Color& theColor, int theDrawMode) {
  MarkDrawn(theImage);
  CommitBits();
  // The rotated blit does the work with its last three arguments zero, and no choice of path is
  // made here.
  BltRotated(theImage, theX, theY, theSrcRect, theClipRect, theColor, theDrawMode, 0.0, 0.0f, 0.0f);
}

void DDImage::BltMatrix(Image* theImage, float theX, float theY, const FaynMatrix3& theMatrix,
                        const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                        const TRect<int>& theSrcRect, bool blend) {
  MarkDrawn(theImage);
  if (Is3D()) {
    MemoryImage::BltMatrix(theImage, theX, theY, theMatrix, theClipRect, theColor, theDrawMode, theSrcRect,
                           blend);
    return;
  }
  // A failed lock returns before the release at the end, so the memory copy survives it.
  if (!LockSurface()) return;
  // The software matrix rasteriser writes no pixel: the surface is locked and given back, and it stays the
  // master copy.
  (void)PixelFormatCode(mLockedSurfaceDesc);
  UnlockSurface();
  DeleteAllNonSurfaceData();
}

void DDImage::BltTriangles(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles,
                           const Color& theColor, int theDrawMode, float theTx, float theTy, bool blend,
                           const TRect<int>* theClipRect) {
  MarkDrawn(theImage);
  if (Is3D()) {
    MemoryImage::BltTriangles(theImage, theVertices, theNumTriangles, theColor, theDrawMode, theTx, theTy,
                              blend, theClipRect);
    return;
  }
  if (!LockSurface()) return;
  // As with the matrix blit: the software triangle rasteriser writes no pixel.
  (void)PixelFormatCode(mLockedSurfaceDesc);
  UnlockSurface();
  // Reached only after a successful lock, which means a surface wrapper exists.
  DeleteAllNonSurfaceData();
}

}  // namespace Fayn
