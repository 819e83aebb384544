// The image the application loads, creates and draws into: a memory image bound to the display interface,
// whose pixels may also live in a lockable display surface. Each drawing operation draws either with the
// memory image's software rasteriser or into the locked surface, and then drops the copy that became stale.
#pragma once

#include "FaynAppFramework/Images/MemoryImage.h"
#include "Veltrix/DirectDraw.h"

#include <cstdint>
#include <string>

namespace Fayn {

class DDInterface;
class IDXSurface;

class DDImage : public MemoryImage {
 public:
  // Not owned; null for images made without a display (tools and tests).
  DDInterface* mDDInterface;
  // The surface was handed in from outside: purging and deleting native data leave it alone.
  bool mSurfaceSet = false;
  // Set by SetSurface(null): the surface routines draw nothing and no pixels are read back.
  bool mNoLock = false;
  // Wants a display surface: set when one was made for it, so a re-initialised display makes it again.
  bool mWantDDSurface = false;
  // Forces the software rasteriser; set by nothing yet.
  bool mDrawToBits = false;
  // Owned; may be null.
  IDXSurface* mSurface = nullptr;
  int32_t mLockCount = 0;
  // Valid while mLockCount is above 0.
  DDSURFACEDESC2 mLockedSurfaceDesc{};

  // Bound to the global application's display.
  DDImage();
  // Bound to the given display (when there is one) and a memory image of the application that owns it.
  explicit DDImage(DDInterface* theInterface);
  DDImage(const DDImage&) = delete;
  DDImage& operator=(const DDImage&) = delete;
  ~DDImage() override;

  // The image's record in the data cache (DDImageCache.h), named by the image file's full path and typed
  // "DDImage5:" + a key naming the loader. All four answer at once while no cache process is connected.
  // A new image rebuilt from the record, its path relative to the application's change-directory folder;
  // null when there is none or it is refused as damaged (one line on standard error names the path).
  static DDImage* ReadFromCache(const std::string& theFullPath, const std::string& theKey);
  // Stores the record with the files it depends on.
  virtual void WriteToCache(const std::string& theFullPath, const std::string& theKey);
  // Whether the record is cached and current, and its confirmation after a reload; the key "*" asks about
  // every record of the file.
  static bool CheckCache(const std::string& theFullPath, const std::string& theKey);
  static bool SetCacheUpToDate(const std::string& theFullPath, const std::string& theKey);

  // Whether the image draws through the 3D device as a render target.
  bool Is3DRenderTarget() const;

  // Surface lifecycle. A 3D render target never locks; nested locks count. An unlock without a lock is
  // refused (false) so the count never goes below 0.
  virtual bool LockSurface();
  virtual bool UnlockSurface();
  // Attaches a surface made elsewhere, or detaches with null (the image is then 0 x 0).
  virtual void SetSurface(void* theSurface);
  bool GenerateDDSurface();
  // Reads the pixels back first when nothing else holds them.
  void DeleteDDSurface();
  HDC GetSurfaceDC();
  void ReleaseSurfaceDC(HDC theDC);
  // Drops every copy but the surface and the 3D data; never the last copy of the pixels.
  void DeleteAllNonSurfaceData();
  // The layout code of the locked surface for the matrix and triangle helpers: 0x888, 0x565, 0x555 or 0.
  static int PixelFormatCode(const DDSURFACEDESC2& theDesc);

  void PurgeBits() override;
  void DeleteExtraBuffers() override;
  void ReInit() override;
  void BitsChanged() override;
  void CommitBits() override;
  void DeleteNativeData() override;
  uint32_t* GetBits() override;
  bool Palletize() override;
  // A new size without pixels; unlike the memory image's, the transparency flags stay as they were.
  void Create(int theWidth, int theHeight) override;

  // The ten drawing operations, dispatched between the software rasteriser and the surface.
  void FillScanLinesWithCoverage(Span* theSpans, int theCount, const Color& theColor, int theDrawMode,
                                 const unsigned char* theCoverage, int theCoverX, int theCoverY,
                                 int theCoverWidth, int theCoverHeight) override;
  void WinFillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) override;
  void DrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor,
                int theDrawMode, bool antiAlias) override;
  void Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
           int theDrawMode) override;
  void BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
            const TRect<int>& theClipRect, const Color& theColor, int theDrawMode) override;
  void BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                  const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
                  float theRotCenterX, float theRotCenterY) override;
  void BltStretched(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
                    const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, bool fastStretch,
                    bool mirror) override;
  void BltMatrix(Image* theImage, float theX, float theY, const FaynMatrix3& theMatrix,
                 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                 const TRect<int>& theSrcRect, bool blend) override;
  void BltTriangles(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles,
                    const Color& theColor, int theDrawMode, float theTx, float theTy, bool blend,
                    const TRect<int>* theClipRect) override;
  void BltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
                 int theDrawMode) override;

  // The surface routines: each locks the surface, draws into it in its own pixel format and unlocks it;
  // nothing with the no-lock flag, a refused lock or a bit count other than 16 and 32. Every rectangle,
  // span and line end is held to the surface, and every blit's source rectangle to its source, so no
  // caller can make them read or write outside either. The additive anti-aliased line never draws.
  virtual void NormalFillRect(const TRect<int>& theRect, const Color& theColor);
  virtual void AdditiveFillRect(const TRect<int>& theRect, const Color& theColor);
  virtual void NormalBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                         const Color& theColor);
  virtual void AdditiveBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                           const Color& theColor);
  virtual void NormalDrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor);
  virtual void AdditiveDrawLine(double theX1, double theY1, double theX2, double theY2,
                                const Color& theColor);
  virtual void NormalDrawLineAA(double theX1, double theY1, double theX2, double theY2,
                                const Color& theColor);
  virtual void AdditiveDrawLineAA(double theX1, double theY1, double theX2, double theY2,
                                  const Color& theColor);
  virtual void NormalBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                               const Color& theColor);
  virtual void AdditiveBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                                 const Color& theColor);

 private:
  void Init();
  bool Is3D() const;
  // The software rasteriser draws: forced, alpha or transparency in the image, or the 3D display.
  bool UseMemoryPath() const;
  // The coverage fill into the surface (the draw mode plays no part); false when the surface did not lock.
  bool SurfaceFillWithCoverage(const Span* theSpans, int theCount, const Color& theColor,
                               const unsigned char* theCoverage, int theCoverX, int theCoverY,
                               int theCoverWidth, int theCoverHeight);
};

}  // namespace Fayn
