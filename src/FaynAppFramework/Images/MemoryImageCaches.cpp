// The derived forms of a memory image's pixels and palettisation.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/Quantize.h"

#include <algorithm>

namespace Fayn {

namespace {

// One byte per pixel: how many pixels of the same class follow in the row, itself included, up to 255.
template <typename ClassOf>
uint8_t* BuildRunLengths(int theWidth, int theHeight, ClassOf theClassOf) {
  // The caller owns the returned array. Each row is walked from its right end so that a pixel's
  // count is its right neighbour's plus one: classes 0 0 1 1 1 give 2 1 3 2 1. A reader may
  // therefore start at any pixel of a row, as a clipped blit does. The count restarts on every
  // row, so no run crosses a row end. In a run of 300 the first 46 bytes hold 255, and a reader
  // that hops 255 lands on a byte holding 45.
  uint8_t* aRuns = new uint8_t[size_t(theWidth) * size_t(theHeight)];
  for (int y = 0; y < theHeight; ++y) {
    const size_t aRow = size_t(y) * size_t(theWidth);
    int aRemaining = 0;
    int aNextClass = -1;
    for (int x = theWidth - 1; x >= 0; --x) {
      const int aClass = theClassOf(aRow + size_t(x));
      aRemaining = aClass == aNextClass ? aRemaining + 1 : 1;
      aNextClass = aClass;
      aRuns[aRow + size_t(x)] = uint8_t(std::min(aRemaining, 255));
    }
  }
  return aRuns;
}

// Class 2 takes every alpha from 1 to 254, so neighbours with alpha 10 and 200 share a run and a
// reader must still weigh each pixel by itself.
int AlphaClass(uint32_t thePixel) {
  const uint32_t a = thePixel >> 24;
  return a == 0 ? 0 : a == 255 ? 1 : 2;
}

}  // namespace

// The shape of the result depends on the palette: with a colour table it has 256 words looked up
// by colour index, otherwise one word per pixel. The image keeps ownership, and a second call for
// the same display returns the same array.
uint32_t* MemoryImage::GetNativeAlphaData(NativeDisplay* theDisplay) {
  if (theDisplay == nullptr) return nullptr;
  if (mNativeAlphaData != nullptr) {
    if (mNativeAlphaDisplay == theDisplay) return mNativeAlphaData;
    // Built for another display: bring the pixels back through it before rebuilding. The additive runs
    // were classed in the old format and go with it.
    if (mBits == nullptr && mColorTable == nullptr) GetBits();
    delete[] mNativeAlphaData;
    mNativeAlphaData = nullptr;
    delete[] mRLAdditiveData;
    mRLAdditiveData = nullptr;
  }
  CommitBits();

  const NativeDisplay& d = *theDisplay;
  const uint32_t aRedMask = uint32_t(d.mRedMask), aGreenMask = uint32_t(d.mGreenMask),
                 aBlueMask = uint32_t(d.mBlueMask);
  // These shifts bring the top bits of a channel down to bit 0. With 5 red bits the shift is 19,
  // which leaves red's upper five bits lowest.
  const int anInR = 24 - d.mRedBits, anInG = 16 - d.mGreenBits, anInB = 8 - d.mBlueBits;

  if (mColorTable != nullptr) {
    mNativeAlphaData = new uint32_t[256];
    for (int i = 0; i < 256; ++i) {
      const uint32_t p = mColorTable[i], a = p >> 24;
      // Multiplying by a + 1 makes alpha 255 exact, since 256 / 256 leaves the channel as it was.
      // The largest product, 0xFF0000 * 256, still fits 32 bits.
      const uint32_t r = ((p & 0xFF0000u) * (a + 1)) >> 8, g = ((p & 0xFF00u) * (a + 1)) >> 8,
                     b = ((p & 0xFFu) * (a + 1)) >> 8;
      mNativeAlphaData[i] = (((r >> anInR) << d.mRedShift) & aRedMask) |
                            (((g >> anInG) << d.mGreenShift) & aGreenMask) |
                            (((b >> anInB) << d.mBlueShift) & aBlueMask) | (a << 24);
    }
  } else {
    // A surface-bound image whose surface cannot be read back has no pixels to build from.
    const uint32_t* aBits = GetBits();
    if (aBits == nullptr) return nullptr;
    const size_t aCount = PixelCount();
    const uint32_t aLowR = aRedMask >> d.mRedShift, aLowG = aGreenMask >> d.mGreenShift,
                   aLowB = aBlueMask >> d.mBlueShift;
    mNativeAlphaData = new uint32_t[aCount];
    for (size_t i = 0; i < aCount; ++i) {
      const uint32_t p = aBits[i], a = p >> 24;
      // Here the channel is cut to the display's depth first and scaled afterwards, the reverse of
      // the palette branch. A five-bit 31 gives 255 * 32 >> 8 = 31 at alpha 255 and 16 at alpha
      // 128.
      const uint32_t r = (a * ((aLowR & (p >> anInR)) + 1)) >> 8, g = (a * ((aLowG & (p >> anInG)) + 1)) >> 8,
                     b = (a * ((aLowB & (p >> anInB)) + 1)) >> 8;
      mNativeAlphaData[i] = ((r << d.mRedShift) & aRedMask) | ((g << d.mGreenShift) & aGreenMask) |
                            ((b << d.mBlueShift) & aBlueMask) | (a << 24);
    }
  }
  mNativeAlphaDisplay = theDisplay;
  return mNativeAlphaData;
}

uint8_t* MemoryImage::GetRLAlphaData() {
  CommitBits();
  if (mRLAlphaData != nullptr) return mRLAlphaData;
  if (mColorTable != nullptr) {
    mRLAlphaData = BuildRunLengths(mWidth, mHeight,
                                   [this](size_t i) { return AlphaClass(mColorTable[mColorIndices[i]]); });
  } else if (mNativeAlphaData != nullptr) {
    // Native words carry the source alpha unchanged in their top byte, so they yield the same
    // classes as the pixels would.
    mRLAlphaData =
        BuildRunLengths(mWidth, mHeight, [this](size_t i) { return AlphaClass(mNativeAlphaData[i]); });
  } else {
    const uint32_t* aBits = GetBits();
    if (aBits == nullptr) return nullptr;
    mRLAlphaData = BuildRunLengths(mWidth, mHeight, [aBits](size_t i) { return AlphaClass(aBits[i]); });
  }
  return mRLAlphaData;
}

const uint32_t* MemoryImage::GetPremultipliedData() {
  if (mPremultipliedData != nullptr) return mPremultipliedData;
  const size_t aCount = PixelCount();
  mPremultipliedData = new uint32_t[aCount];
  const uint32_t* aBits = mColorTable != nullptr ? nullptr : GetBits();
  for (size_t i = 0; i < aCount; ++i) {
    const uint32_t p = aBits != nullptr ? aBits[i] : mColorTable[mColorIndices[i]], a = p >> 24;
    // Red and blue share one multiplication because blue's product stays below 65536 and cannot
    // carry into red. A channel of 255 at alpha 255 becomes 254, and the top byte is left 0.
    mPremultipliedData[i] =
        (((a * (p & 0x00FF00FFu)) >> 8) & 0x00FF00FFu) | (((a * (p & 0x0000FF00u)) >> 8) & 0x0000FF00u);
  }
  return mPremultipliedData;
}

uint8_t* MemoryImage::GetRLAdditiveData(NativeDisplay* theDisplay) {
  // The native data first: rebuilt for another display, it drops the runs classed in the old format.
  const uint32_t* aNative = GetNativeAlphaData(theDisplay);
  if (mRLAdditiveData != nullptr) return mRLAdditiveData;
  if (aNative == nullptr) return nullptr;
  // Class 1 has some colour left to add and class 0 has none. The mask ignores alpha, so opaque
  // black counts as class 0 too.
  if (mColorTable != nullptr) {
    mRLAdditiveData = BuildRunLengths(mWidth, mHeight, [this, aNative](size_t i) {
      return (aNative[mColorIndices[i]] & 0xFFFFFFu) != 0 ? 1 : 0;
    });
  } else {
    mRLAdditiveData = BuildRunLengths(mWidth, mHeight,
                                      [aNative](size_t i) { return (aNative[i] & 0xFFFFFFu) != 0 ? 1 : 0; });
  }
  return mRLAdditiveData;
}

bool MemoryImage::Palletize() {
  CommitBits();
  if (mColorTable != nullptr) return true;
  const uint32_t* aBits = GetBits();
  if (aBits == nullptr) return false;

  mColorIndices = new uint8_t[PixelCount()];
  // Zeroed: the commit and copies read all 256 entries, not just the colours found.
  mColorTable = new uint32_t[256]();
  if (!Quantize8Bit(aBits, mWidth, mHeight, mColorIndices, mColorTable)) {
    // A non-null colour table is what marks an image as palettised, so both arrays must be gone
    // and null again here; the pixels were not released and stay in use.
    delete[] mColorIndices;
    mColorIndices = nullptr;
    delete[] mColorTable;
    mColorTable = nullptr;
    mWantPalette = false;
    return false;
  }
  delete[] mBits;
  mBits = nullptr;
  // This array held one word per pixel, while a palettised image needs the 256-entry form.
  // GetNativeAlphaData would hand out the old one unchecked for the same display.
  delete[] mNativeAlphaData;
  mNativeAlphaData = nullptr;
  mWantPalette = true;
  return true;
}

}  // namespace Fayn
