// An image that owns its pixels: 32-bit straight-alpha 0xAARRGGBB words row by row, or a 256-entry colour
// table with one index per pixel, plus caches derived from them. It is also a software render device
// drawing into those pixels. Every memory image registers with its application while it lives.
#pragma once

#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/NativeDisplay.h"
#include "FaynAppFramework/Images/TriRep.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "ImageLib/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Fayn {

class FaynAppBase;
struct AtlasPlace;

// When set, software drawing may take shortcuts that are not bit-exact.
extern bool gOptimizeSoftwareDrawing;

class MemoryImage : public Image, public RenderDevice {
 public:
  using TriRep = Fayn::TriRep;

  // Sides above this are refused, and so are pictures beyond the decoders' pixel budget (ImageLib/Image.h);
  // the side limit also keeps 16.16 fixed point in range.
  static constexpr int kMaxSide = ImageLib::kMaxSide;
  static constexpr uint32_t kGuardWord = 0x4BEEFADE;

  uint32_t* mBits;
  int32_t mBitsChangedCount;
  uint32_t* mColorTable;
  uint8_t* mColorIndices;
  bool mForcedMode;
  bool mHasTrans;
  bool mHasAlpha;
  bool mVolatile;
  bool mPurgeBits;
  bool mWantPalette;
  bool mDither16;
  uint32_t* mNativeAlphaData;
  uint8_t* mRLAlphaData;
  uint8_t* mRLAdditiveData;
  // The pixels with each colour channel scaled by the alpha and the alpha byte 0: what a white additive
  // draw of an image with soft alpha adds.
  uint32_t* mPremultipliedData;
  bool mBitsChanged;
  FaynAppBase* mApp;
  TriRep mNormalTriRep;
  TriRep mAdditiveTriRep;
  // The display the native cache was built for: undoing it needs the same channel layout.
  NativeDisplay* mNativeAlphaDisplay;
  // Where the image sits in a shared image the 3D device draws it from (ImageAtlas.h); null when it has
  // its own texture. Copies of the image are not packed.
  std::unique_ptr<AtlasPlace> mAtlasPlace;

  MemoryImage();
  explicit MemoryImage(FaynAppBase* theApp);
  MemoryImage(const MemoryImage& theImage);
  MemoryImage& operator=(const MemoryImage&) = delete;
  ~MemoryImage() override;

  MemoryImage* AsMemoryImage() override { return this; }

  // Null without a display to build for.
  virtual uint32_t* GetNativeAlphaData(NativeDisplay* theDisplay);
  virtual uint8_t* GetRLAlphaData();
  virtual uint8_t* GetRLAdditiveData(NativeDisplay* theDisplay);
  // Built on first use and dropped with the other caches when the pixels change.
  const uint32_t* GetPremultipliedData();
  virtual void PurgeBits();
  virtual void DeleteSWBuffers();
  virtual void Delete3DBuffers();
  virtual void DeleteExtraBuffers();
  virtual void ReInit();
  virtual void BitsChanged();
  virtual void CommitBits();
  virtual void DeleteNativeData();
  void FillScanLinesWithCoverage(Span* theSpans, int theCount, const Color& theColor, int theDrawMode,
                                 const unsigned char* theCoverage, int theCoverX, int theCoverY,
                                 int theCoverWidth, int theCoverHeight) override;
  virtual void Clear();
  // A side below 0 or above kMaxSide, or more pixels than the budget, is refused and leaves the image 0 by 0.
  virtual void SetBits(const uint32_t* theBits, int theWidth, int theHeight, bool commitBits = true);
  // SetBits without the copy: the image owns theBits from now on, which hold theWidth × theHeight words and
  // one spare word after them, from new[] (as ImageLib::AllocatePixels makes them). A refused size deletes
  // them.
  void TakeBits(uint32_t* theBits, int theWidth, int theHeight, bool commitBits = true);
  virtual void Create(int theWidth, int theHeight);
  virtual uint32_t* GetBits();
  void WinFillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) override;
  void ClearRect(const TRect<int>& theRect) override;
  // Horizontal and vertical lines become fills; the others go to the drawers below, which write only
  // pixels inside the image.
  void DrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor,
                int theDrawMode, bool antiAlias) override;
  void NormalDrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor);
  void AdditiveDrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor);
  void NormalDrawLineAA(double theX1, double theY1, double theX2, double theY2, const Color& theColor);
  // Draws nothing: no additive anti-aliased line exists in software.
  void AdditiveDrawLineAA(double theX1, double theY1, double theX2, double theY2, const Color& theColor);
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
  // The corners of the source rectangle turned about (rcx, rcy) and moved to (x, y), as a box cut to the
  // clip rectangle. False when nothing of it is left; x and y are only read.
  bool BltRotatedClipHelper(float& theX, float& theY, const TRect<int>& theSrcRect,
                            const TRect<int>& theClipRect, double theRot, TRect<double>& theDestRect,
                            float theRotCenterX, float theRotCenterY);
  // BltRotatedClipHelper held to both images: first the source rectangle is cut to theImage (x, y and the
  // pivot moved so that the rest lands where it would have) and the clip rectangle to this image. False
  // when nothing is left.
  bool ClipRotatedToImages(const Image& theImage, float& theX, float& theY, TRect<int>& theSrcRect,
                           const TRect<int>& theClipRect, double theRot, TRect<double>& theDestRect,
                           float& theRotCenterX, float& theRotCenterY);
  // The destination cut to the clip rectangle and the source cut in proportion. False when no source is left.
  bool StretchBltClipHelper(const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
                            const TRect<int>& theDestRect, TRect<double>& theSrcRectOut,
                            TRect<int>& theDestRectOut);
  // As above for a mirrored source: the source's left edge follows what is cut off the destination's right.
  bool StretchBltMirrorClipHelper(const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
                                  const TRect<int>& theDestRect, TRect<double>& theSrcRectOut,
                                  TRect<int>& theDestRectOut);
  // Nearest-sample stretch; draws only with opaque white.
  void FastStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<double>& theSrcRect,
                      const Color& theColor, int theDrawMode);
  // Filtered stretch: a box filter when shrinking, a linear one when enlarging.
  void SlowStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<double>& theSrcRect,
                      const Color& theColor, int theDrawMode);
  // The software matrix and textured-triangle rasterisers of any 32-bit destination. Software drawing
  // has no such rasteriser: they take their arguments and write nothing.
  void BltMatrixHelper(Image* theImage, float theX, float theY, const FaynMatrix3& theMatrix,
                       const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                       const TRect<int>& theSrcRect, void* theSurface, int thePitch, int thePixelFormat,
                       bool blend);
  void BltTrianglesTexHelper(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles,
                             const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                             void* theSurface, int thePitch, int thePixelFormat, float theTx, float theTy,
                             bool blend);
  // The source's top-left pixel lands on (x, y); the two draw modes of Blt.
  void NormalBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor);
  void AdditiveBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor);
  virtual void SetImageMode(bool hasTrans, bool hasAlpha);
  virtual void SetVolatile(bool isVolatile);
  virtual bool Palletize();
  virtual bool BuildTriRep(TriRep* theRep, bool additive, bool force);
  virtual bool BuildTriReps(bool force);
  RenderDevice3D* Get3D() override { return nullptr; }
  bool CanFillPoly() override { return false; }
  HRenderContext CreateContext(Image*, const HRenderContext&) override {
    return HRenderContext(uintptr_t(1));
  }
  void DeleteContext(const HRenderContext&) override {}
  void SetCurrentContext(const HRenderContext&) override {}
  HRenderContext GetCurrentContext() const override { return HRenderContext(uintptr_t(1)); }
  void PushState() override {}
  void PopState() override {}
  void FillPoly(const TPoint<int>*, int, const TRect<int>*, const Color&, int, int, int) override {}
  void BltMirror(Image*, int, int, const TRect<int>&, const Color&, int) override {}

  size_t PixelCount() const { return size_t(mWidth) * size_t(mHeight); }
  // The additive saturation table: the application's, or a static one with the same bytes.
  const uint8_t* SaturationTable() const;

 protected:
  // Release the colour table with its indices, and the native and run-length caches.
  void FreeColorTable();
  void FreeCaches();

 private:
  void Init();
  uint32_t* AllocateBits();
};

}  // namespace Fayn
