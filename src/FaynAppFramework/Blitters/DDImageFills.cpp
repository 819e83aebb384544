// The surface-bound image's fills drawn straight into its locked surface: the normal and additive
// rectangle fills and the coverage fill of spans.
#include "FaynAppFramework/Blitters/DDI_FillLoops.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Blitters/DDImage.h"

namespace Fayn {

void DDImage::NormalFillRect(const TRect<int>& theRect, const Color& theColor) {
  const DDI::Rgba aColor = DDI::ComponentsOf(theColor);
  DDI::DrawLocked(*this, [&](const DDI::LockedSurface& theSurface) {
    const DDI::PixelBox aBox = DDI::ClampToSurface(theRect, theSurface);
    if (aBox.IsEmpty()) return;
    DDI::WithLayout(theSurface,
                    [&](const auto& theLayout) { DDI::NormalFill(theSurface, theLayout, aBox, aColor); });
  });
}

void DDImage::AdditiveFillRect(const TRect<int>& theRect, const Color& theColor) {
  const DDI::Rgba aColor = DDI::ComponentsOf(theColor);
  DDI::DrawLocked(*this, [&](const DDI::LockedSurface& theSurface) {
    const DDI::PixelBox aBox = DDI::ClampToSurface(theRect, theSurface);
    if (aBox.IsEmpty()) return;
    DDI::WithLayout(theSurface,
                    [&](const auto& theLayout) { DDI::AdditiveFill(theSurface, theLayout, aBox, aColor); });
  });
}

bool DDImage::SurfaceFillWithCoverage(const Span* theSpans, int theCount, const Color& theColor,
                                      const unsigned char* theCoverage, int theCoverX, int theCoverY,
                                      int theCoverWidth, int theCoverHeight) {
  const DDI::Rgba aColor = DDI::ComponentsOf(theColor);
  const DDI::CoverageMask aMask{theCoverage, theCoverX, theCoverY, theCoverWidth, theCoverHeight};
  return DDI::DrawLocked(*this, [&](const DDI::LockedSurface& theSurface) {
    DDI::WithLayout(theSurface, [&](const auto& theLayout) {
      DDI::CoverageFill(theSurface, theLayout, theSpans, theCount, aColor, aMask);
    });
  });
}

}  // namespace Fayn
