// The surface-bound image's stretched blit and its four roads: the copy between surfaces, the
// nearest-sample stretch into the locked surface (the only one that mirrors), the memory image's stretch,
// and the smoothing stretch through a temporary image.
#include "FaynAppFramework/Blitters/DDI_Additive.h"
#include "FaynAppFramework/Blitters/DDI_AlphaBlt.h"
#include "FaynAppFramework/Blitters/DDI_BlitSource.h"
#include "FaynAppFramework/Blitters/DDI_FastStretch.h"
#include "FaynAppFramework/Blitters/DDI_FastStretch_Additive.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Blitters/DDI_NativeFormat.h"
#include "FaynAppFramework/Blitters/DDI_SurfaceCopy.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Renderer/IDXSurface.h"
#include "Veltrix/DirectDraw.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace Fayn {

namespace {

// The wrapper's rectangles of a copy: the clipped destination, and the clipped source truncated; false
// when the source's reaches outside the source image (the wrapper is never handed such a rectangle).
bool CopyRects(const TRect<int>& theDest, const TRect<double>& theSrc, const Image& theSource,
               RECT& theDestRect, RECT& theSrcRect) {
  const double aRight = theSrc.mX + theSrc.mWidth, aBottom = theSrc.mY + theSrc.mHeight;
  if (!(theSrc.mX >= 0.0 && theSrc.mY >= 0.0 && aRight <= double(theSource.mWidth) &&
        aBottom <= double(theSource.mHeight)))
    return false;
  theDestRect = RECT{theDest.mX, theDest.mY, theDest.mX + theDest.mWidth, theDest.mY + theDest.mHeight};
  theSrcRect = RECT{LONG(std::trunc(theSrc.mX)), LONG(std::trunc(theSrc.mY)), LONG(std::trunc(aRight)),
                    LONG(std::trunc(aBottom))};
  return theSrcRect.right > theSrcRect.left && theSrcRect.bottom > theSrcRect.top;
}

// The nearest-sample stretch of theSrc onto theDest (inside this image) in one layout.
template <typename Layout>
void FastStretch(const DDI::LockedSurface& theSurface, const Layout& theLayout, DDInterface* theDisplay,
                 MemoryImage& theSource, const TRect<int>& theDest, const TRect<double>& theSrc,
                 const Color& theColor, int theDrawMode, bool isMirrored) {
  using Pixel = typename Layout::Pixel;
  // The clip was cut to the image; a surface smaller than its image draws nothing.
  if (theDest.mX < 0 || theDest.mY < 0 || int64_t(theDest.mX) + theDest.mWidth > theSurface.mWidth ||
      int64_t(theDest.mY) + theDest.mHeight > theSurface.mHeight)
    return;
  NativeDisplay* aFormat = DDI::NativeFormatFor(theDisplay, theSurface);
  const uint32_t* aNative = aFormat != nullptr ? theSource.GetNativeAlphaData(aFormat) : nullptr;
  if (aNative == nullptr) return;
  const DDI::StretchAxis aXs =
      DDI::MakeStretchAxis(theSrc.mX, theSrc.mWidth, theDest.mWidth, theSource.mWidth);
  const DDI::StretchAxis aYs =
      DDI::MakeStretchAxis(theSrc.mY, theSrc.mHeight, theDest.mHeight, theSource.mHeight);
  if (aXs.IsEmpty() || aYs.IsEmpty()) return;

  const int64_t aStride = theSource.mWidth;
  auto aWithRule = [&](const auto& theRowOf) {
    auto aDraw = [&](const auto& theRule) {
      if (isMirrored)
        DDI::StretchRows<-1, Pixel>(theSurface, theDest, aXs, aYs, theRowOf, theRule);
      else
        DDI::StretchRows<1, Pixel>(theSurface, theDest, aXs, aYs, theRowOf, theRule);
    };
    const DDI::Rgba aColor = DDI::ComponentsOf(theColor);
    const bool isWhite = theColor == Color::White;
    if (theDrawMode == 0) {
      if constexpr (std::is_same_v<Layout, DDI::X8R8G8B8>) {
        if (isWhite) return DDI::StretchOverRows32(theSurface, theDest, aXs, aYs, theRowOf, isMirrored);
      }
      if (isWhite)
        aDraw(DDI::StretchOver<Layout>{theLayout});
      else
        aDraw(DDI::StretchTinted<Layout>{DDI::AlphaTinted<Layout>{theLayout, DDI::TintOf(aColor)}});
    } else {
      if (isWhite)
        aDraw(DDI::StretchAdd<DDI::AddOver<Layout>>{DDI::AddOver<Layout>(theLayout)});
      else
        aDraw(
            DDI::StretchAdd<DDI::AddTinted<Layout>>{DDI::AddTinted<Layout>(theLayout, DDI::TintOf(aColor))});
    }
  };
  if (theSource.mColorTable != nullptr) {
    const uint8_t* anIndices = theSource.mColorIndices;
    if (anIndices == nullptr) return;
    aWithRule([=](int32_t y) { return DDI::PalettedValues{anIndices + y * aStride, aNative}; });
  } else {
    aWithRule([=](int32_t y) { return DDI::DirectValues{aNative + y * aStride}; });
  }
}

}  // namespace

void DDImage::BltStretched(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
                           const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                           bool fastStretch, bool mirror) {
  if (theImage == nullptr) return;
  theImage->mDrawn = true;
  DDImage* aSurfaceSource = dynamic_cast<DDImage*>(theImage);
  MemoryImage* aSource = theImage->AsMemoryImage();
  CommitBits();
  if (Is3D() || (!mirror && !fastStretch && UseMemoryPath())) {
    MemoryImage::BltStretched(theImage, theDestRect, theSrcRect, theClipRect, theColor, theDrawMode,
                              fastStretch, mirror);
    return;
  }
  // Nothing is written outside this image, whatever clip the caller passes.
  const TRect<int> aClip = theClipRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
  TRect<double> aSrc;
  TRect<int> aDest;
  const bool isVisible = mirror ? StretchBltMirrorClipHelper(theSrcRect, aClip, theDestRect, aSrc, aDest)
                                : StretchBltClipHelper(theSrcRect, aClip, theDestRect, aSrc, aDest);
  if (!isVisible || aDest.mWidth <= 0 || aDest.mHeight <= 0) return;

  const bool isWhite = theColor == Color::White;
  if (!mirror && fastStretch && aSurfaceSource != nullptr && isWhite && theDrawMode == 0 &&
      !aSurfaceSource->mHasAlpha && !aSurfaceSource->mHasTrans && mSurface != nullptr &&
      mSurface->HasSurface()) {
    RECT aDestRect, aSrcRect;
    // A source rectangle reaching past its image takes the software stretch, which reads only inside it.
    if (CopyRects(aDest, aSrc, *aSurfaceSource, aDestRect, aSrcRect)) {
      // When the caller's lock cannot be taken again the memory copies stay.
      if (!DDI::CopySurface(*this, *aSurfaceSource, aDestRect, aSrcRect)) return;
      DeleteAllNonSurfaceData();
      return;
    }
  }

  if (mirror || fastStretch) {
    if (aSource == nullptr) {
      DeleteAllNonSurfaceData();
      return;
    }
    aSource->CommitBits();
    const bool isLocked = DDI::DrawLocked(*this, [&](const DDI::LockedSurface& theSurface) {
      DDI::WithLayout(theSurface, [&](const auto& theLayout) {
        FastStretch(theSurface, theLayout, mDDInterface, *aSource, aDest, aSrc, theColor, theDrawMode,
                    mirror);
      });
    });
    if (isLocked) DeleteAllNonSurfaceData();
    return;
  }

  // The smoothing stretch into a temporary image of the clipped size, then the blit of it. The tint acts
  // once, in the stretch, as on the memory image's own road; the draw mode acts in the blit.
  MemoryImage aTemporary(mApp);
  aTemporary.Create(aDest.mWidth, aDest.mHeight);
  aTemporary.SlowStretchBlt(theImage, TRect<int>(0, 0, aDest.mWidth, aDest.mHeight), aSrc, theColor, 0);
  Blt(&aTemporary, aDest.mX, aDest.mY, TRect<int>(0, 0, aDest.mWidth, aDest.mHeight), Color::White,
      theDrawMode);
  DeleteAllNonSurfaceData();
}

}  // namespace Fayn
