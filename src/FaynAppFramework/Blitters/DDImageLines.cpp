// The surface-bound image's lines drawn straight into its locked surface: the plain normal and additive
// lines and the anti-aliased line. The additive anti-aliased line draws nothing.
#include "FaynAppFramework/Blitters/DDI_ChannelMath.h"
#include "FaynAppFramework/Blitters/DDI_GenericLineAA.h"
#include "FaynAppFramework/Blitters/DDI_LineWalk.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Blitters/DDImage.h"

#include <cstdint>

namespace Fayn {

namespace {

// Opaque: the colour stored; translucent: the premultiplied colour over the weighted destination. Both
// round every channel to nearest.
template <typename Layout>
void NormalLine(const DDI::LockedSurface& theSurface, const Layout& theLayout, const DDI::Rgba& theColor,
                double x1, double y1, double x2, double y2) {
  using Pixel = typename Layout::Pixel;
  constexpr DDI::Rounding kRounding = DDI::Rounding::kHalfMask;
  if (theColor.a == 255) {
    const Pixel aValue = Pixel(DDI::PackColor(theLayout, theColor.r, theColor.g, theColor.b, kRounding));
    DDI::WalkLine<Pixel>(theSurface, x1, y1, x2, y2, true, [aValue](Pixel& thePixel) { thePixel = aValue; });
    return;
  }
  auto aPremultiply = [&](uint32_t v) { return (v * theColor.a + 128) >> 8; };
  const uint32_t aSource = DDI::PackColor(theLayout, aPremultiply(theColor.r), aPremultiply(theColor.g),
                                          aPremultiply(theColor.b), kRounding);
  const uint32_t aWeight = 256 - theColor.a;
  DDI::WalkLine<Pixel>(theSurface, x1, y1, x2, y2, true, [&](Pixel& thePixel) {
    thePixel = Pixel(aSource + DDI::Weigh(theLayout, thePixel, aWeight, kRounding));
  });
}

// 32-bit surfaces have always started the additive line's error term without the start's fraction.
template <typename Layout>
void AdditiveLine(const DDI::LockedSurface& theSurface, const Layout& theLayout, const DDI::Rgba& theColor,
                  double x1, double y1, double x2, double y2) {
  using Pixel = typename Layout::Pixel;
  uint32_t anAmounts[3];
  DDI::AdditiveAmounts(theLayout, theColor, anAmounts);
  DDI::WalkLine<Pixel>(theSurface, x1, y1, x2, y2, DDI::kIs16Bit<Layout>, [&](Pixel& thePixel) {
    thePixel = Pixel(DDI::AddColor(theLayout, thePixel, anAmounts));
  });
}

template <typename Pixel, typename Blend>
void LineAA(const DDI::LockedSurface& theSurface, const Blend& theBlend, uint32_t theAlpha, double x1,
            double y1, double x2, double y2) {
  if (theAlpha == 255)
    DDI::DrawLineAA<Pixel, true>(theSurface, theBlend, theAlpha, x1, y1, x2, y2);
  else
    DDI::DrawLineAA<Pixel, false>(theSurface, theBlend, theAlpha, x1, y1, x2, y2);
}

}  // namespace

void DDImage::NormalDrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor) {
  const DDI::Rgba aColor = DDI::ComponentsOf(theColor);
  DDI::DrawLocked(*this, [&](const DDI::LockedSurface& theSurface) {
    DDI::WithLayout(theSurface, [&](const auto& theLayout) {
      NormalLine(theSurface, theLayout, aColor, theX1, theY1, theX2, theY2);
    });
  });
}

void DDImage::AdditiveDrawLine(double theX1, double theY1, double theX2, double theY2,
                               const Color& theColor) {
  const DDI::Rgba aColor = DDI::ComponentsOf(theColor);
  DDI::DrawLocked(*this, [&](const DDI::LockedSurface& theSurface) {
    DDI::WithLayout(theSurface, [&](const auto& theLayout) {
      AdditiveLine(theSurface, theLayout, aColor, theX1, theY1, theX2, theY2);
    });
  });
}

// The blend is chosen by bit count and, on 16-bit surfaces, by the green mask alone.
void DDImage::NormalDrawLineAA(double theX1, double theY1, double theX2, double theY2,
                               const Color& theColor) {
  const DDI::Rgba aColor = DDI::ComponentsOf(theColor);
  DDI::DrawLocked(*this, [&](const DDI::LockedSurface& theSurface) {
    const DDI::SurfaceLayout<uint32_t> aLayout{theSurface.mRed, theSurface.mGreen, theSurface.mBlue};
    const uint32_t aPacked = DDI::PackColor(aLayout, aColor.r, aColor.g, aColor.b, DDI::Rounding::kNone);
    if (theSurface.mBitCount == 32) {
      LineAA<uint32_t>(theSurface, DDI::Blend32(aPacked), aColor.a, theX1, theY1, theX2, theY2);
    } else if (theSurface.mBitCount == 16) {
      if (theSurface.mGreen.mMask == 0x03E0)
        LineAA<uint16_t>(theSurface, DDI::PackedBlend555(aPacked), aColor.a, theX1, theY1, theX2, theY2);
      else if (theSurface.mGreen.mMask == 0x07E0)
        LineAA<uint16_t>(theSurface, DDI::PackedBlend565(aPacked), aColor.a, theX1, theY1, theX2, theY2);
      else
        LineAA<uint16_t>(theSurface, DDI::MaskBlend16(aPacked, theSurface), aColor.a, theX1, theY1, theX2,
                         theY2);
    }
  });
}

void DDImage::AdditiveDrawLineAA(double, double, double, double, const Color&) {}

}  // namespace Fayn
