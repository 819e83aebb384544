// Software clears and fills of a memory image.
#include "FaynAppFramework/Images/FillRows.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/PixelMath.h"

#include <algorithm>

namespace Fayn {

using namespace PixelMath;

namespace {

// The rectangle cut to the image; false when nothing is left.
bool ClipToImage(const TRect<int>& theRect, int theWidth, int theHeight, TRect<int>& theClipped) {
  // The sums are taken in 64 bits because position plus width can pass the int range. In an image
  // 10 wide, x = -5 with width 20 gives 0 to 10. A zero or negative size ends in the false return,
  // with theClipped untouched.
  const int64_t x0 = std::max<int64_t>(theRect.mX, 0), y0 = std::max<int64_t>(theRect.mY, 0);
  const int64_t x1 = std::min<int64_t>(int64_t(theRect.mX) + theRect.mWidth, theWidth);
  const int64_t y1 = std::min<int64_t>(int64_t(theRect.mY) + theRect.mHeight, theHeight);
  if (x1 <= x0 || y1 <= y0) return false;
  theClipped = TRect<int>(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
  return true;
}

}  // namespace

void MemoryImage::Clear() {
  std::fill_n(GetBits(), PixelCount(), 0u);
  BitsChanged();
}

void MemoryImage::ClearRect(const TRect<int>& theRect) {
  TRect<int> aRect;
  if (ClipToImage(theRect, mWidth, mHeight, aRect)) {
    uint32_t* aBits = GetBits();
    for (int y = aRect.mY; y < aRect.mY + aRect.mHeight; ++y)
      std::fill_n(aBits + size_t(y) * size_t(mWidth) + size_t(aRect.mX), aRect.mWidth, 0u);
  }
  // Reached even when the rectangle misses the image, so a clear that touched nothing still counts
  // as a change.
  BitsChanged();
}

// The draw mode is not consulted: an additive fill blends like a normal one.
void MemoryImage::WinFillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) {
  (void)theDrawMode;
  TRect<int> aRect;
  if (ClipToImage(theRect, mWidth, mHeight, aRect)) {
    uint32_t* aBits = GetBits();
    const uint32_t f = uint32_t(theColor.ToInt());
    for (int y = aRect.mY; y < aRect.mY + aRect.mHeight; ++y) {
      uint32_t* d = aBits + size_t(y) * size_t(mWidth) + size_t(aRect.mX);
      // Full alpha replaces the pixels outright, while every lower alpha has to be blended with
      // what is there.
      if (A(f) == 255)
        std::fill_n(d, aRect.mWidth, f);
      else
        FillRows::Best(d, aRect.mWidth, f);
    }
  }
  BitsChanged();
}

// The mask is a rectangle of bytes whose top left lies at (theCoverX, theCoverY) in image
// coordinates, with theCoverWidth bytes to a row. Each span is cut to both the image and the mask.
void MemoryImage::FillScanLinesWithCoverage(Span* theSpans, int theCount, const Color& theColor,
                                            int theDrawMode, const unsigned char* theCoverage, int theCoverX,
                                            int theCoverY, int theCoverWidth, int theCoverHeight) {
  (void)theDrawMode;
  uint32_t* aBits = GetBits();
  // Without a mask no span is drawn, but the call still ends in BitsChanged.
  if (theCoverage == nullptr) theCount = 0;
  const uint32_t f = uint32_t(theColor.ToInt()), ca = uint32_t(theColor.mAlpha);
  for (int i = 0; i < theCount; ++i) {
    const Span& aSpan = theSpans[i];
    const int64_t aMaskY = int64_t(aSpan.mY) - theCoverY;
    if (aSpan.mY < 0 || aSpan.mY >= mHeight || aMaskY < 0 || aMaskY >= theCoverHeight) continue;
    // When span, image and mask do not overlap, x1 is not above x0 and the loop below does not
    // run.
    const int64_t x0 = std::max<int64_t>({aSpan.mX, 0, int64_t(theCoverX)});
    const int64_t x1 =
        std::min<int64_t>({int64_t(aSpan.mX) + aSpan.mWidth, mWidth, int64_t(theCoverX) + theCoverWidth});
    uint32_t* aRow = aBits + size_t(aSpan.mY) * size_t(mWidth);
    const unsigned char* aMask = theCoverage + size_t(aMaskY) * size_t(theCoverWidth);
    for (int64_t x = x0; x < x1; ++x) {
      const uint32_t m = aMask[x - theCoverX];
      // The + 1 lets full coverage keep the colour's alpha exactly: 256 * ca >> 8 is ca. Coverage
      // 128 at alpha 255 gives 128, and coverage 0 gives 0.
      const uint32_t a = ((m + 1u) * ca) >> 8;
      if (a == 0) continue;
      const uint32_t dd = aRow[x];
      Weights aW;
      if (!BlendWeights(dd, a, aW)) continue;
      // Old and new parts are summed before the shift, so each channel is rounded down once; the
      // masks drop the fraction that falls into the channel below.
      aRow[x] = (aW.na << 24) | (((aW.iw * B(dd) + aW.w * B(f)) >> 8) & 0xFFu) |
                (((aW.iw * G(dd) + aW.w * G(f)) >> 8) & 0xFF00u) |
                (((aW.iw * R(dd) + aW.w * R(f)) >> 8) & 0xFF0000u);
    }
  }
  BitsChanged();
}

}  // namespace Fayn
