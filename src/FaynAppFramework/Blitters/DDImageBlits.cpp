// The surface-bound image's blits straight into its locked surface: the normal blit with its four
// strategies (volatile, alpha, fast and surface copies), the mirrored blit and the additive blits.
#include "FaynAppFramework/Blitters/DDI_Additive.h"
#include "FaynAppFramework/Blitters/DDI_AlphaBlt.h"
#include "FaynAppFramework/Blitters/DDI_BlitSource.h"
#include "FaynAppFramework/Blitters/DDI_FastBlt_NoAlpha.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Blitters/DDI_NativeFormat.h"
#include "FaynAppFramework/Blitters/DDI_NormalBlt_Volatile.h"
#include "FaynAppFramework/Blitters/DDI_SurfaceCopy.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Renderer/IDXSurface.h"
#include "Veltrix/DirectDraw.h"

#include <cstdint>
#include <type_traits>

namespace Fayn {

namespace {

// These are the routes NormalBlt can take. kVolatile, kAlpha and kFast lock the destination and
// write its pixels, while kSurface hands two rectangles to CopySurface. Only the alpha route is
// given the blit's colour, so ChooseStrategy must pick the other three for white alone.
enum class Strategy { kVolatile, kAlpha, kFast, kSurface };

// The source's memory-image view, marked drawn and committed (so its alpha facts are current, unless its
// surface holds its pixels); null when it has none.
MemoryImage* PrepareSource(Image* theImage) {
  if (theImage == nullptr) return nullptr;
  // The mark is set before the memory-image view is asked for, so an image without such a view
  // still counts as drawn.
  theImage->mDrawn = true;
  MemoryImage* aSource = theImage->AsMemoryImage();
  // The commit has to come before ChooseStrategy, which picks the route from mHasAlpha and
  // mHasTrans.
  if (aSource != nullptr) aSource->CommitBits();
  return aSource;
}

// The tests run in order and the first match wins. A volatile source with partial alpha and no
// surface, drawn in white, takes kVolatile; give it a surface or another colour and it falls
// through to kAlpha. Neither later route handles transparency or a tint, so the alpha test must
// stay ahead of them.
Strategy ChooseStrategy(const DDImage& theDest, const MemoryImage& theSource, const DDImage* theSourceImage,
                        bool isWhite) {
  const bool hasWrapper = theSourceImage != nullptr && theSourceImage->mSurface != nullptr;
  if (theSource.mVolatile && !hasWrapper && !theDest.mNoLock && isWhite) return Strategy::kVolatile;
  if (theSource.mHasAlpha || theSource.mHasTrans || !isWhite) return Strategy::kAlpha;
  // An opaque white blit goes pixel by pixel when the source has no surface, or when the source is
  // a render target and the destination is not. Two render targets, or two images that are not,
  // use the surface copy.
  if (!hasWrapper || (!theDest.HasImageFlag(IMAGE_FLAG_RENDER_TARGET) &&
                      theSourceImage->HasImageFlag(IMAGE_FLAG_RENDER_TARGET)))
    return Strategy::kFast;
  // This point is reached only when hasWrapper is true, so theSourceImage is not null here and
  // NormalBlt can dereference its DDImage pointer for SurfaceCopy.
  return Strategy::kSurface;
}

// The normal blit's copy between surfaces, of the source rectangle cut to both images.
void SurfaceCopy(DDImage& theDest, DDImage& theSource, int theX, int theY, const TRect<int>& theSrcRect) {
  // No surface is locked on this route, so the destination is cut to the image's own width and
  // height instead of those of a locked surface.
  const DDI::BlitArea anArea = DDI::ClipBlit(theX, theY, theSrcRect, theSource.mWidth, theSource.mHeight,
                                             theDest.mWidth, theDest.mHeight, false);
  if (anArea.IsEmpty()) return;
  // RECT holds edges, not sizes: a 32 × 16 area placed at (10, 20) becomes left 10, top 20, right
  // 42, bottom 36.
  const RECT aDestRect{anArea.mDestX, anArea.mDestY, anArea.mDestX + anArea.mWidth,
                       anArea.mDestY + anArea.mHeight};
  const RECT aSrcRect{anArea.mSrcX, anArea.mSrcY, anArea.mSrcX + anArea.mWidth,
                      anArea.mSrcY + anArea.mHeight};
  DDI::CopySurface(theDest, theSource, aDestRect, aSrcRect);
}

// The run walk shared by the normal blit's alpha copy and the mirrored blit.
void AlphaBlit(DDImage& theDest, MemoryImage& theSource, int theX, int theY, const TRect<int>& theSrcRect,
               const DDI::Rgba& theColor, bool isWhite, bool isMirrored) {
  // Clipping happens inside the lock because the destination's bounds are those of the locked
  // surface, which are known only there. The source bounds come from the image.
  DDI::DrawLocked(theDest, [&](const DDI::LockedSurface& theSurface) {
    const DDI::BlitArea anArea = DDI::ClipBlit(theX, theY, theSrcRect, theSource.mWidth, theSource.mHeight,
                                               theSurface.mWidth, theSurface.mHeight, isMirrored);
    if (anArea.IsEmpty()) return;
    DDI::WithLayout(theSurface, [&](const auto& theLayout) {
      NativeDisplay* aFormat = DDI::NativeFormatFor(theDest.mDDInterface, theSurface);
      if (aFormat == nullptr) return;
      // The native pixels and the alpha runs are both needed by the walk. The runs are asked for
      // only once the pixels are there, and when either is missing nothing is drawn.
      const uint32_t* aNative = theSource.GetNativeAlphaData(aFormat);
      const uint8_t* aRuns = aNative != nullptr ? theSource.GetRLAlphaData() : nullptr;
      if (aRuns == nullptr) return;
      // The direction is a template argument, so it is settled once per blit: -1 for mirrored, 1
      // for straight. ClipBlit got the same isMirrored, and the two must agree or the cut area
      // would not match the walk.
      if (isMirrored)
        DDI::AlphaCopy<-1>(theSurface, theLayout, theSource, anArea, aNative, aRuns, theColor, isWhite);
      else
        DDI::AlphaCopy<1>(theSurface, theLayout, theSource, anArea, aNative, aRuns, theColor, isWhite);
    });
  });
}

// The additive blits, which lock twice (the second lock nested, so it only counts) around fetching the
// source's data.
void AdditiveBlit(DDImage& theDest, Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                  const Color& theColor, bool isMirrored) {
  if (theImage == nullptr) return;
  theImage->mDrawn = true;
  // The drawn mark above is made even when the destination refuses to draw; nothing else about the
  // source is touched in that case.
  if (theDest.mNoLock) return;
  MemoryImage* aSource = theImage->AsMemoryImage();
  if (aSource == nullptr) return;
  const DDI::Rgba aColor = DDI::ComponentsOf(theColor);
  const bool isWhite = theColor == Color::White;
  DDI::DrawLocked(theDest, [&](const DDI::LockedSurface& theSurface) {
    const DDI::BlitArea anArea = DDI::ClipBlit(theX, theY, theSrcRect, aSource->mWidth, aSource->mHeight,
                                               theSurface.mWidth, theSurface.mHeight, isMirrored);
    if (anArea.IsEmpty()) return;
    DDI::WithLayout(theSurface, [&](const auto& theLayout) {
      NativeDisplay* aFormat = DDI::NativeFormatFor(theDest.mDDInterface, theSurface);
      if (aFormat == nullptr) return;
      const uint32_t* aNative = aSource->GetNativeAlphaData(aFormat);
      aSource->CommitBits();
      // A refused second lock returns without an unlock, since only a lock that succeeded may be
      // matched by one. The outer lock is still released by DrawLocked.
      if (aNative == nullptr || !theDest.LockSurface()) return;
      const uint8_t* aRuns = aSource->GetRLAdditiveData(aFormat);
      // Missing runs skip the copy but do not return, because the nested lock taken above still
      // has to be released below. An early return here would leave mLockCount one too high.
      if (aRuns != nullptr) {
        if (isMirrored)
          DDI::AdditiveCopy<-1>(theSurface, theLayout, *aSource, anArea, aNative, aRuns, aColor, isWhite);
        else
          DDI::AdditiveCopy<1>(theSurface, theLayout, *aSource, anArea, aNative, aRuns, aColor, isWhite);
      }
      theDest.UnlockSurface();
    });
  });
}

}  // namespace

void DDImage::NormalBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                        const Color& theColor) {
  MemoryImage* aSource = PrepareSource(theImage);
  if (aSource == nullptr) return;
  // The cast gives null for a plain memory image, which ChooseStrategy treats as a source without
  // a surface.
  DDImage* aSourceImage = dynamic_cast<DDImage*>(aSource);
  const bool isWhite = theColor == Color::White;
  const DDI::Rgba aColor = DDI::ComponentsOf(theColor);
  switch (ChooseStrategy(*this, *aSource, aSourceImage, isWhite)) {
    case Strategy::kSurface:
      SurfaceCopy(*this, *aSourceImage, theX, theY, theSrcRect);
      return;
    case Strategy::kAlpha:
      AlphaBlit(*this, *aSource, theX, theY, theSrcRect, aColor, isWhite, false);
      return;
    case Strategy::kVolatile: {
      // A palettised source blends its colour table; any other its pixels, which a surface-bound source
      // whose surface cannot be read back does not have.
      const uint32_t* aBits = aSource->mColorTable != nullptr ? aSource->mColorTable : aSource->GetBits();
      // Leaving here happens before the destination is locked, so there is nothing to undo.
      if (aBits == nullptr) return;
      // The global switch is read once before the lock, so the whole blit runs with one setting.
      const bool isOptimized = gOptimizeSoftwareDrawing;
      DDI::DrawLocked(*this, [&](const DDI::LockedSurface& theSurface) {
        const DDI::BlitArea anArea = DDI::ClipBlit(theX, theY, theSrcRect, aSource->mWidth, aSource->mHeight,
                                                   theSurface.mWidth, theSurface.mHeight, false);
        if (anArea.IsEmpty()) return;
        DDI::WithLayout(theSurface, [&](const auto& theLayout) {
          DDI::VolatileCopy(theSurface, theLayout, *aSource, anArea, aBits, isOptimized);
        });
      });
      return;
    }
    case Strategy::kFast:
      // Neither the colour nor isWhite is passed on, as this route is chosen only for white and
      // for a source with neither alpha nor transparency.
      DDI::DrawLocked(*this, [&](const DDI::LockedSurface& theSurface) {
        const DDI::BlitArea anArea = DDI::ClipBlit(theX, theY, theSrcRect, aSource->mWidth, aSource->mHeight,
                                                   theSurface.mWidth, theSurface.mHeight, false);
        if (anArea.IsEmpty()) return;
        DDI::WithLayout(theSurface, [&](const auto& theLayout) {
          using Layout = std::decay_t<decltype(theLayout)>;
          // FastCopy takes the layout as a type and not as an object, hence the decayed alias.
          // Without a native format or native pixels the lock is taken and released with nothing
          // drawn.
          NativeDisplay* aFormat = DDI::NativeFormatFor(mDDInterface, theSurface);
          const uint32_t* aNative = aFormat != nullptr ? aSource->GetNativeAlphaData(aFormat) : nullptr;
          if (aNative != nullptr) DDI::FastCopy<Layout>(theSurface, *aSource, anArea, aNative);
        });
      });
      return;
  }
}

// There is no choice of strategy here: opaque and volatile sources too go through the run walk,
// which can step backwards. PrepareSource is still needed for its commit, since the runs depend on
// current alpha facts.
void DDImage::NormalBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                              const Color& theColor) {
  MemoryImage* aSource = PrepareSource(theImage);
  if (aSource == nullptr) return;
  AlphaBlit(*this, *aSource, theX, theY, theSrcRect, DDI::ComponentsOf(theColor), theColor == Color::White,
            true);
}

void DDImage::AdditiveBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                          const Color& theColor) {
  AdditiveBlit(*this, theImage, theX, theY, theSrcRect, theColor, false);
}

// It differs from AdditiveBlt only in the last argument, which turns both the clipping and the
// copy direction around.
void DDImage::AdditiveBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                                const Color& theColor) {
  AdditiveBlit(*this, theImage, theX, theY, theSrcRect, theColor, true);
}

}  // namespace Fayn
