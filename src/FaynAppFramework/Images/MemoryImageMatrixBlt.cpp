// Matrix and textured-triangle blits. Software drawing has no rasteriser for them: the blits mark the
// source drawn and the destination changed, and the helpers, which the surface blitters call with their
// own pixel formats, keep their interfaces and write nothing.
#include "FaynAppFramework/Images/MemoryImage.h"

namespace Fayn {

namespace {

// A 32-bit destination whose alpha is to be ignored, or one whose alpha counts.
constexpr int kFormatRGB = 0x888;
constexpr int kFormatARGB = 0x8888;

}  // namespace

void MemoryImage::BltMatrix(Image* theImage, float theX, float theY, const FaynMatrix3& theMatrix,
                            const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                            const TRect<int>& theSrcRect, bool blend) {
  if (theImage == nullptr) return;
  theImage->mDrawn = true;
  uint32_t* aBits = GetBits();
  const int aFormat = mForcedMode && !mHasAlpha && !mHasTrans ? kFormatRGB : kFormatARGB;
  BltMatrixHelper(theImage, theX, theY, theMatrix, theClipRect, theColor, theDrawMode, theSrcRect, aBits,
                  mWidth * 4, aFormat, blend);
  BitsChanged();
}

void MemoryImage::BltTriangles(Image* theImage, const FaynVertex2D (*theVertices)[3], int theNumTriangles,
                               const Color& theColor, int theDrawMode, float theTx, float theTy, bool blend,
                               const TRect<int>* theClipRect) {
  if (theImage == nullptr) return;
  theImage->mDrawn = true;
  uint32_t* aBits = GetBits();
  const int aFormat = mForcedMode && !mHasAlpha && !mHasTrans ? kFormatRGB : kFormatARGB;
  // Strips come without a clip rectangle: the whole image is the clip.
  const TRect<int> aClip = theClipRect != nullptr ? *theClipRect : TRect<int>(0, 0, mWidth, mHeight);
  BltTrianglesTexHelper(theImage, theVertices, theNumTriangles, aClip, theColor, theDrawMode, aBits,
                        mWidth * 4, aFormat, theTx, theTy, blend);
  BitsChanged();
}

void MemoryImage::BltMatrixHelper(Image*, float, float, const FaynMatrix3&, const TRect<int>&, const Color&,
                                  int, const TRect<int>&, void*, int, int, bool) {}

void MemoryImage::BltTrianglesTexHelper(Image*, const FaynVertex2D (*)[3], int, const TRect<int>&,
                                        const Color&, int, void*, int, int, float, float, bool) {}

}  // namespace Fayn
