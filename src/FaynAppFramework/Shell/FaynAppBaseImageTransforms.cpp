// Pixel operations the application offers on memory images: crossfade, colour multiply, copy, mirror and
// flip, hue rotation, the integer HSL colour model and building drawing caches ahead of the first draw.
// Colour operations on a palettised image touch only its 256 table entries.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <cstring>

namespace Fayn {

namespace {

// Folds two cases into one: a null image and an image that is not a memory image both come back as
// null, so callers need a single test before touching pixels.
MemoryImage* AsMemory(Image* theImage) { return theImage != nullptr ? theImage->AsMemoryImage() : nullptr; }

// The size is passed apart from the rectangle because the crossfade tests one rectangle's corner
// with the other one's size. Negative corners and sizes fail.
bool LiesInside(const TRect<int>& theRect, int theWidth, int theHeight, const Image* theImage) {
  // The sums are 64-bit: a corner near the top of the int range plus a width would otherwise
  // overflow and could pass as inside.
  return theRect.mX >= 0 && theRect.mY >= 0 && theWidth >= 0 && theHeight >= 0 &&
         int64_t(theRect.mX) + theWidth <= theImage->mWidth &&
         int64_t(theRect.mY) + theHeight <= theImage->mHeight;
}

// Each channel times its colour component. Components come from animation files and may be anything:
// the products are 64-bit and every channel ends in 0..255.
void Multiply(uint32_t* theWords, size_t theCount, const Color& theColor) {
  const int64_t kComponents[4] = {theColor.mBlue, theColor.mGreen, theColor.mRed, theColor.mAlpha};
  // One component above 255 switches all four channels to division by 255, where 255 means
  // unchanged: a channel of 100 times 510 gives 200, and 200 times 510 stops at 255. Otherwise the
  // cheaper shift is used: 200 times 128 gives 100.
  const bool aBrighten =
      std::any_of(std::begin(kComponents), std::end(kComponents), [](int64_t c) { return c > 255; });
  for (size_t i = 0; i < theCount; ++i) {
    uint32_t aResult = 0;
    // Byte k of the word pairs with component k, hence the blue, green, red, alpha order of the
    // array above. Negative products end at 0.
    for (int k = 0; k < 4; ++k) {
      const int64_t aChannel = int64_t((theWords[i] >> (8 * k)) & 0xFFu);
      const int64_t aValue = aBrighten ? aChannel * kComponents[k] / 255 : (aChannel * kComponents[k]) >> 8;
      aResult |= uint32_t(std::clamp<int64_t>(aValue, 0, 255)) << (8 * k);
    }
    theWords[i] = aResult;
  }
}

// Lightness runs 0..255, but hue and saturation as computed by ToHSL can reach 256, one more than
// a byte holds.
struct HSL {
  int h, s, l;
};

// Expects channels in 0..255. Hue is built on a circle of 1536 steps, 256 for each sixth, and
// divided by 6 at the end. Pure green gives 256 + 256 = 512, so hue 85; pure blue gives 1024, so
// 170.
HSL ToHSL(int r, int g, int b) {
  const int aMax = std::max({r, g, b}), aMin = std::min({r, g, b});
  const int l = (aMax + aMin) / 2, d = aMax - aMin;
  // Greys leave here, which also keeps the divisions below from having a zero divisor.
  if (d == 0) return {0, 0, l};
  const int s = l <= 128 ? (d * 256) / (aMax + aMin) : (d * 256) / (512 - aMax - aMin);
  int h;
  // The order of the tests matters when channels tie. Pure red has green and blue both lowest and
  // matches here first, giving 1280 + 256 = 1536 and so hue 256, not 0.
  if (r == aMax && g == aMin)
    h = 1280 + ((aMax - b) * 256) / d;
  else if (r == aMax)
    h = 256 - ((aMax - g) * 256) / d;
  else if (g == aMax && b == aMin)
    h = 256 + ((aMax - r) * 256) / d;
  else if (g == aMax)
    h = 768 - ((aMax - b) * 256) / d;
  else if (b == aMax && r == aMin)
    h = 768 + ((aMax - g) * 256) / d;
  else
    h = 1280 - ((aMax - r) * 256) / d;
  return {h / 6, s, l};
}

// Inverse of ToHSL, up to integer rounding. m2 and m1 are the highest and lowest channel, and the
// third channel slides between them within the sector. With no saturation both equal l, which
// gives a grey.
uint32_t ToRGB(int64_t h, int64_t s, int64_t l) {
  // Keeps hostile arguments from overflowing; values in range are untouched.
  h = std::clamp<int64_t>(h, -65536, 65536);
  s = std::clamp<int64_t>(s, -65536, 65536);
  l = std::clamp<int64_t>(l, -65536, 65536);
  const int64_t m2 = l <= 127 ? ((s + 255) * l) / 255 : l + s - (l * s) / 255;
  const int64_t m1 = 2 * l - m2;
  const int64_t aSector = (h * 6) / 256;
  // Position within the sector, scaled to about 0..255. Since sector starts are rounded down, it
  // can go past 255: hue 85 lies in sector 1, which starts at 42, so f is 43 * 6 = 258. The limits
  // on up and down absorb that overshoot.
  const int64_t f = (h - (aSector * 256) / 6) * 6;
  const int64_t up = std::min<int64_t>(int64_t(double(m1) + double(m2 - m1) * double(f) / 255.0), 255);
  const int64_t down = std::max<int64_t>(int64_t(double(m2) - double(m2 - m1) * double(f) / 255.0), 0);
  int64_t r, g, b;
  switch (aSector) {
    case 1:
      r = down, g = m2, b = m1;
      break;
    case 2:
      r = m1, g = m2, b = up;
      break;
    case 3:
      r = m1, g = down, b = m2;
      break;
    case 4:
      r = up, g = m1, b = m2;
      break;
    case 5:
      r = m2, g = m1, b = down;
      break;
    // Takes sector 0 and also hue 256, which computes as sector 6 with f at 0 and so gives the
    // same red as hue 0.
    default:
      r = m2, g = up, b = m1;
      break;
  }
  auto aByte = [](int64_t v) { return uint32_t(std::clamp<int64_t>(v, 0, 255)); };
  return 0xFF000000u | aByte(r) << 16 | aByte(g) << 8 | aByte(b);
}

// A hue or saturation of 256 does not fit its 8 bits: a hue of 256 is a full turn, stored as 0; a
// saturation of 256 is kept as the largest that fits.
uint32_t Pack(const HSL& theHSL) {
  const uint32_t h = uint32_t(theHSL.h) & 0xFFu, s = uint32_t(std::min(theHSL.s, 255)),
                 l = uint32_t(theHSL.l) & 0xFFu;
  // Lightness sits where red would be, saturation in green's place and hue in the low byte. Pure
  // red packs to 0xFF7FFF00.
  return 0xFF000000u | l << 16 | s << 8 | h;
}

}  // namespace

DDImage* FaynAppBase::NewTransformImage(int theWidth, int theHeight) {
  auto* anImage = new DDImage(mDDInterface);
  anImage->Create(theWidth, theHeight);
  return anImage;
}

// Blends a region of two images into a new image of rectangle 1's size; the result is null when
// either image is unusable or a region sticks out.
DDImage* FaynAppBase::CreateCrossfadeImage(Image* theImage1, const TRect<int>& theRect1, Image* theImage2,
                                           const TRect<int>& theRect2, double theFadeFactor) {
  MemoryImage* anImage1 = AsMemory(theImage1);
  MemoryImage* anImage2 = AsMemory(theImage2);
  if (anImage1 == nullptr || anImage2 == nullptr) return nullptr;
  const int w = theRect1.mWidth, h = theRect1.mHeight;
  // Image 2 is read with rectangle 1's size, so that region must lie inside it too.
  if (!LiesInside(theRect1, w, h, anImage1) ||
      !LiesInside(theRect2, theRect2.mWidth, theRect2.mHeight, anImage2) ||
      !LiesInside(theRect2, w, h, anImage2))
    return nullptr;

  DDImage* anImage = NewTransformImage(w, h);
  uint32_t* aDst = anImage->GetBits();
  const uint32_t* aBits1 = anImage1->GetBits();
  const uint32_t* aBits2 = anImage2->GetBits();
  // Fractions outside 0..1 wrap the channels; the limit only keeps the conversion defined.
  const double aScaled = std::clamp(256.0 * theFadeFactor, -16777216.0, 16777216.0);
  // The weights add up to 256, so a factor of 0 returns image 1 exactly and 1 returns image 2
  // exactly. At 0.25 they are 192 and 64: channels 200 and 100 give 44800 >> 8 = 175. Alpha is
  // blended like the colours.
  const uint32_t f = uint32_t(int32_t(aScaled)), g = 256u - f;
  for (int i = 0; i < h; ++i) {
    // Source rows step by the full width of their own image, while the result is packed at the
    // region's width.
    const uint32_t* p1 = aBits1 + size_t(theRect1.mY + i) * size_t(anImage1->mWidth) + size_t(theRect1.mX);
    const uint32_t* p2 = aBits2 + size_t(theRect2.mY + i) * size_t(anImage2->mWidth) + size_t(theRect2.mX);
    uint32_t* d = aDst + size_t(i) * size_t(w);
    for (int j = 0; j < w; ++j) {
      uint32_t aResult = 0;
      for (int k = 0; k < 32; k += 8)
        aResult |= ((((p1[j] >> k) & 0xFFu) * g + ((p2[j] >> k) & 0xFFu) * f) >> 8 & 0xFFu) << k;
      d[j] = aResult;
    }
  }
  anImage->BitsChanged();
  return anImage;
}

// Changes the image in place and returns that same image, not a copy, so repeated calls compound.
MemoryImage* FaynAppBase::ColorizeImage(Image* theImage, const Color& theColor) {
  MemoryImage* anImage = AsMemory(theImage);
  if (anImage == nullptr) return nullptr;
  if (anImage->mColorTable != nullptr)
    Multiply(anImage->mColorTable, 256, theColor);
  else
    Multiply(anImage->GetBits(), anImage->PixelCount(), theColor);
  anImage->BitsChanged();
  return anImage;
}

// Leaves the source untouched. A palettised source yields a palettised copy with its own table and
// indices, and only the copied table is multiplied.
DDImage* FaynAppBase::CreateColorizedImage(Image* theImage, const Color& theColor) {
  MemoryImage* aSrc = AsMemory(theImage);
  if (aSrc == nullptr) return nullptr;
  DDImage* anImage = NewTransformImage(aSrc->mWidth, aSrc->mHeight);
  if (aSrc->mColorTable != nullptr) {
    anImage->mColorTable = new uint32_t[256];
    std::memcpy(anImage->mColorTable, aSrc->mColorTable, 256 * sizeof(uint32_t));
    anImage->mColorIndices = new uint8_t[anImage->PixelCount()];
    std::memcpy(anImage->mColorIndices, aSrc->mColorIndices, anImage->PixelCount());
    Multiply(anImage->mColorTable, 256, theColor);
  } else {
    std::memcpy(anImage->GetBits(), aSrc->GetBits(), anImage->PixelCount() * sizeof(uint32_t));
    Multiply(anImage->GetBits(), anImage->PixelCount(), theColor);
  }
  anImage->BitsChanged();
  return anImage;
}

DDImage* FaynAppBase::CopyImage(Image* theImage, const TRect<int>& theRect) {
  if (theImage == nullptr) return nullptr;
  DDImage* anImage = NewTransformImage(theRect.mWidth, theRect.mHeight);
  {
    Graphics g(anImage);
    // The negative offset brings the rectangle's corner to 0,0: for a corner at 10,20 the source
    // is drawn at -10,-20. Drawing, unlike reading the bits, also accepts sources that are not
    // memory images.
    g.DrawImage(theImage, -theRect.mX, -theRect.mY);
  }
  anImage->CopyAttributes(theImage);
  return anImage;
}

DDImage* FaynAppBase::CopyImage(Image* theImage) {
  if (theImage == nullptr) return nullptr;
  // The null test above cannot be left to the other overload, because the size is read here first.
  return CopyImage(theImage, TRect<int>(0, 0, theImage->mWidth, theImage->mHeight));
}

void FaynAppBase::MirrorImage(Image* theImage) {
  MemoryImage* anImage = AsMemory(theImage);
  if (anImage == nullptr) return;
  uint32_t* aBits = anImage->GetBits();
  const size_t w = size_t(anImage->mWidth);
  for (int y = 0; y < anImage->mHeight; ++y) std::reverse(aBits + size_t(y) * w, aBits + size_t(y + 1) * w);
  anImage->BitsChanged();
}

void FaynAppBase::FlipImage(Image* theImage) {
  MemoryImage* anImage = AsMemory(theImage);
  if (anImage == nullptr) return;
  uint32_t* aBits = anImage->GetBits();
  const size_t w = size_t(anImage->mWidth);
  // Stops at half the height, since going on would swap the rows back. With 5 rows, 0 trades with
  // 4 and 1 with 3, while row 2 stays.
  for (int y = 0; y < anImage->mHeight / 2; ++y)
    std::swap_ranges(aBits + size_t(y) * w, aBits + size_t(y + 1) * w,
                     aBits + size_t(anImage->mHeight - 1 - y) * w);
  anImage->BitsChanged();
}

void FaynAppBase::RotateImageHue(MemoryImage* theImage, int theDelta) {
  if (theImage == nullptr) return;
  // A whole number of turns changes nothing; reducing first also bounds the work for any amount.
  const int aDelta = ((theDelta % 256) + 256) % 256;
  uint32_t* aBits = theImage->GetBits();
  for (size_t i = 0; i < theImage->PixelCount(); ++i) {
    const uint32_t p = aBits[i];
    HSL c = ToHSL(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
    c.h += aDelta;
    // One subtraction is enough: a hue of at most 256 plus a turn of at most 255 makes 511, which
    // becomes 255.
    if (c.h > 255) c.h -= 256;
    // ToRGB returns full alpha, so the pixel's own alpha is put back.
    aBits[i] = (p & 0xFF000000u) | (ToRGB(c.h, c.s, c.l) & 0x00FFFFFFu);
  }
  theImage->BitsChanged();
}

uint32_t FaynAppBase::HSLToRGB(int h, int s, int l) { return ToRGB(h, s, l); }

uint32_t FaynAppBase::RGBToHSL(int r, int g, int b) {
  // The limits protect ToHSL's divisions: an unclamped red of 512 with no green or blue would make
  // its saturation divisor zero.
  return Pack(ToHSL(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
}

// Reads words in Pack's layout and carries the top byte over unchanged. Each word is read before
// its slot is written, so source and destination may be the same array.
void FaynAppBase::HSLToRGB(const uint32_t* theSource, uint32_t* theDest, int theCount) {
  for (int i = 0; i < theCount; ++i) {
    const uint32_t w = theSource[i];
    theDest[i] = (w & 0xFF000000u) | (ToRGB(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF) & 0x00FFFFFFu);
  }
}

void FaynAppBase::RGBToHSL(const uint32_t* theSource, uint32_t* theDest, int theCount) {
  for (int i = 0; i < theCount; ++i) {
    const uint32_t w = theSource[i];
    theDest[i] = (w & 0xFF000000u) |
                 (Pack(ToHSL(int((w >> 16) & 0xFF), int((w >> 8) & 0xFF), int(w & 0xFF))) & 0x00FFFFFFu);
  }
}

void FaynAppBase::PrecacheNative(MemoryImage* theImage) {
  if (theImage != nullptr && mDDInterface != nullptr) theImage->GetNativeAlphaData(mDDInterface);
}

// Needs no display interface, unlike the native and additive forms, which do nothing until one
// exists.
void FaynAppBase::PrecacheAlpha(MemoryImage* theImage) {
  if (theImage != nullptr) theImage->GetRLAlphaData();
}

void FaynAppBase::PrecacheAdditive(MemoryImage* theImage) {
  if (theImage != nullptr && mDDInterface != nullptr) theImage->GetRLAdditiveData(mDDInterface);
}

}  // namespace Fayn
