// The surface-bound image's rotated blit (which also draws images at fractional positions): on the
// software path the memory image's, otherwise bilinear samples of the turned source blended straight into
// the locked surface, one loop per draw mode, source kind, colour kind and layout.
#include "FaynAppFramework/Blitters/DDI_BltRotated.h"
#include "FaynAppFramework/Blitters/DDI_BltRotated_Additive.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/RotatedWalk.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Fayn {

namespace {

// What one call draws: the turned source rectangle, already cut to its image, and where it lands.
struct RotatedCall {
  const uint32_t* mPixels;
  const uint32_t* mTable;
  const uint8_t* mIndices;
  size_t mOrigin;
  size_t mStride;
  TRect<int> mSrcRect;
  TRect<double> mDest;
  RotatedWalk::Turn mTurn;
  float mX;
  float mY;
  float mPivotX;
  float mPivotY;
  DDI::Rgba mColor;
  bool mIsWhite;
  int mDrawMode;
  bool mIsOptimized;
};

template <typename Layout>
void DrawRotated(const DDI::LockedSurface& theSurface, const Layout& theLayout, const RotatedCall& c) {
  using Pixel = typename Layout::Pixel;
  if (!DDI::RotatedChannelsFit(theLayout)) return;
  const int x0 = int(c.mDest.mX), y0 = int(c.mDest.mY);
  // The clip was cut to the image; a surface smaller than its image is held to its own size as well.
  if (x0 < 0 || y0 < 0 || x0 >= theSurface.mWidth || y0 >= theSurface.mHeight) return;
  Pixel* aCorner = theSurface.Row<Pixel>(y0) + x0;

  auto aDraw = [&](const auto& theQuads, const auto& theRule) {
    RotatedWalk::ForEachSpan(c.mDest, c.mTurn, c.mX, c.mY, c.mPivotX, c.mPivotY, c.mSrcRect.mWidth,
                             c.mSrcRect.mHeight, theSurface.mWidth - x0, theSurface.mHeight - y0,
                             [&](int theRow, int64_t theStart, int64_t theCount, int32_t u, int32_t v) {
                               DDI::RotatedSpan(aCorner + int64_t(theRow) * theSurface.mRowPixels + theStart,
                                                theQuads, c.mStride, u, v, c.mTurn.mDu, c.mTurn.mDv, theCount,
                                                theRule);
                             });
  };
  auto aWithRule = [&](const auto& theQuads) {
    if (c.mDrawMode != 0) {
      aDraw(theQuads, DDI::RotatedAdd<Layout>(theLayout, c.mColor));
    } else if (!c.mIsWhite) {
      aDraw(theQuads, DDI::RotatedMaskTinted<Layout>{theLayout, c.mColor});
    } else if (c.mIsOptimized) {
      if constexpr (DDI::kPacking<Layout> != 0)
        aDraw(theQuads, DDI::RotatedPackedOver<Layout>{});
      else if constexpr (std::is_same_v<Layout, DDI::X8R8G8B8>)
        aDraw(theQuads, DDI::RotatedPairOver{});
      else
        aDraw(theQuads, DDI::RotatedMaskOver<Layout>{{}, theLayout});
    } else {
      aDraw(theQuads, DDI::RotatedMaskOver<Layout>{{}, theLayout});
    }
  };
  if (c.mTable != nullptr)
    aWithRule(DDI::PalettedQuads{c.mIndices + c.mOrigin, c.mTable, c.mStride});
  else
    aWithRule(DDI::DirectQuads{c.mPixels + c.mOrigin, c.mStride});
}

}  // namespace

void DDImage::BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                         const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
                         float theRotCenterX, float theRotCenterY) {
  if (theImage != nullptr) theImage->mDrawn = true;
  CommitBits();
  if (mNoLock) return;
  if (UseMemoryPath()) {
    MemoryImage::BltRotated(theImage, theX, theY, theSrcRect, theClipRect, theColor, theDrawMode, theRot,
                            theRotCenterX, theRotCenterY);
    return;
  }
  if (theImage == nullptr) return;
  // The source rectangle is held to its image and the clip to this image, so that no sample is read
  // outside the one and no pixel written outside the other, whatever the caller passes.
  TRect<int> aSrcRect = theSrcRect;
  TRect<double> aDest;
  if (!ClipRotatedToImages(*theImage, theX, theY, aSrcRect, theClipRect, theRot, aDest, theRotCenterX,
                           theRotCenterY))
    return;
  MemoryImage* aSource = theImage->AsMemoryImage();
  if (aSource == nullptr) {
    DeleteAllNonSurfaceData();
    return;
  }
  aSource->CommitBits();

  const uint32_t* aTable = aSource->mColorTable;
  const uint32_t* aPixels = aTable != nullptr ? nullptr : aSource->GetBits();
  // A surface-bound source whose surface cannot be read back has nothing to sample: nothing is drawn, and
  // the call ends as after a drawing.
  const bool hasSamples = aTable != nullptr ? aSource->mColorIndices != nullptr : aPixels != nullptr;
  if (hasSamples) {
    const RotatedCall aCall{aPixels,
                            aTable,
                            aSource->mColorIndices,
                            size_t(aSrcRect.mY) * size_t(aSource->mWidth) + size_t(aSrcRect.mX),
                            size_t(aSource->mWidth),
                            aSrcRect,
                            aDest,
                            RotatedWalk::Turn(theRot),
                            theX,
                            theY,
                            theRotCenterX,
                            theRotCenterY,
                            DDI::ComponentsOf(theColor),
                            theColor == Color::White,
                            theDrawMode,
                            gOptimizeSoftwareDrawing};
    const bool isLocked = DDI::DrawLocked(*this, [&](const DDI::LockedSurface& theSurface) {
      DDI::WithLayout(theSurface, [&](const auto& theLayout) { DrawRotated(theSurface, theLayout, aCall); });
    });
    if (!isLocked) return;
  }
  DeleteAllNonSurfaceData();
}

}  // namespace Fayn
