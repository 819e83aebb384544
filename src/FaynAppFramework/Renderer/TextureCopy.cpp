/*
 * Converts pixels row by row between a MemoryImage and texture memory. CopyRows and ReadRows hold
 * the loops for the two directions, and each format supplies the conversion of one texel.
 * CopyImageToLockedRect cuts the region to the image, picks the copy for the format and completes
 * the padding; the texture, cube and volume functions lock the memory, call it for each surface
 * and unlock. Dithering carries error from pixel to pixel, so it depends on texels being converted
 * once each, in row order.
 */
#include "FaynAppFramework/Renderer/TextureCopy.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "Veltrix/Direct3D9.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace Fayn {

namespace {

// Entry i = min(i, 255): a channel plus its diffused error, clamped.
const uint8_t* QuantMaxTable() {
  static const std::array<uint8_t, 264> sTable = [] {
    std::array<uint8_t, 264> aTable{};
    for (int i = 0; i < 264; ++i) aTable[size_t(i)] = uint8_t(std::min(i, 255));
    return aTable;
  }();
  return sTable.data();
}

// Floyd-Steinberg towards 5-6-5 over a ring of image width + 1 error words. The ring position advances
// once per pixel and is not realigned at row ends.
class DitherRing {
 public:
  // The initialisers run in the order the members are declared, so mWidth must stay declared
  // before mSize. Widths below 1 count as 1, which keeps the ring at two words or more and the
  // modulo valid. Images up to 8191 pixels wide use the built-in array, wider ones the heap.
  explicit DitherRing(int theImageWidth)
      : mWidth(uint32_t(std::max(theImageWidth, 1))), mSize(mWidth + 1), mTable(QuantMaxTable()) {
    if (mSize <= kStackWords) {
      mRing = mStack.data();
    } else {
      mHeap.reset(new uint32_t[mSize]);
      mRing = mHeap.get();
    }
    std::fill_n(mRing, mSize, 0u);
  }

  // Takes the error stored for this pixel, adds a sixteenth of it to each colour channel, cuts the
  // result to 5-6-5 precision and spreads what was cut over later slots. With no stored error, a
  // blue of 0x13 becomes 0x10 and leaves 3; the next pixel's slot gains 7 * 3 = 21, which adds 21
  // >> 4 = 1 to its blue.
  uint32_t Next(uint32_t thePixel) {
    const uint32_t anError = mRing[mPos];
    for (int aShift = 0; aShift < 24; aShift += 8) {
      const uint32_t aByte = (thePixel >> aShift) & 0xFF;
      const uint32_t anAdd = ((anError >> aShift) & 0xFF) >> 4;
      // A stored error byte adds at most 15, and 255 + 15 = 270 would run past the table. Index
      // 263 still reads 255, so the limit does not change the result.
      const uint32_t aValue = mTable[std::min<uint32_t>(aByte + anAdd, 263)];
      thePixel = (thePixel & ~(0xFFu << aShift)) | (aValue << aShift);
    }
    // The mask keeps alpha whole, five bits of red and blue and six of green, so the difference is
    // at most 7 in red and blue and 3 in green.
    const uint32_t aQuantised = thePixel & 0xFFF8FCF8u;
    const uint32_t aDelta = thePixel - aQuantised;
    // All three channels are scaled in one multiplication. The largest product here is 7 * 7 = 49,
    // and the sums in a slot stay well below 256, so no channel carries into its neighbour.
    mRing[(mPos + 1) % mSize] += 7 * aDelta;
    mRing[(mPos + mWidth - 1) % mSize] += 3 * aDelta;
    mRing[(mPos + mWidth) % mSize] += 5 * aDelta;
    mRing[(mPos + mWidth + 1) % mSize] += 1 * aDelta;
    mRing[mPos] = 0;
    mPos = (mPos + 1) % mSize;
    return aQuantised;
  }

 private:
  static constexpr uint32_t kStackWords = 8192;
  uint32_t mWidth;
  uint32_t mSize;
  const uint8_t* mTable;
  uint32_t mPos = 0;
  // May point into this object's own mStack, so the object must stay where it was constructed.
  uint32_t* mRing;
  std::array<uint32_t, kStackWords> mStack;
  std::unique_ptr<uint32_t[]> mHeap;
};

// The source pixels of an image: its colour table through the indices when palettised, else its pixels.
class SourcePixels {
 public:
  // mBits is chosen by testing mTable, so mTable must stay declared first. An image with indices
  // but no colour table is read through GetBits. The pointers are taken once, so the image's
  // arrays must not be replaced while this object is in use.
  explicit SourcePixels(MemoryImage* theImage)
      : mTable(theImage->mColorIndices != nullptr ? theImage->mColorTable : nullptr),
        mIndices(theImage->mColorIndices),
        mBits(mTable == nullptr ? theImage->GetBits() : nullptr),
        mStride(size_t(theImage->GetWidth())) {}
  // There is no range check; the caller must keep the region inside the image.
  uint32_t At(int theX, int theY) const {
    const size_t anIndex = size_t(theY) * mStride + size_t(theX);
    return mTable != nullptr ? mTable[mIndices[anIndex]] : mBits[anIndex];
  }

 private:
  const uint32_t* mTable;
  const uint8_t* mIndices;
  const uint32_t* mBits;
  size_t mStride;
};

// Calls theConvert exactly once per copied texel, left to right and top to bottom, which is what
// lets a dithering conversion keep its state. The pitch is in bytes and may exceed the texels
// written, so rows advance through a byte pointer.
template <class Texel, class Convert>
void CopyRows(void* theDest, int thePitch, int theY, int theX, int theWidth, int theHeight, bool padRight,
              Convert theConvert) {
  auto* aRow = static_cast<uint8_t*>(theDest);
  for (int j = 0; j < theHeight; ++j, aRow += thePitch) {
    auto* aTexels = reinterpret_cast<Texel*>(aRow);
    for (int i = 0; i < theWidth; ++i) aTexels[i] = theConvert(theX + i, theY + j);
    // Repeats the stored texel without converting again, so a dither ring does not advance for the
    // padding. This needs theWidth of at least 1 and room for one more texel in the row.
    if (padRight) aTexels[theWidth] = aTexels[theWidth - 1];
  }
}

bool DisplayIs565(D3DInterface* theInterface) {
  return theInterface != nullptr && theInterface->mDisplayFormat == D3DFMT_R5G6B5;
}

uint32_t* ImageRow(MemoryImage* theImage, int theX, int theY) {
  return theImage->mBits + size_t(theY) * size_t(theImage->GetWidth()) + size_t(theX);
}

// The reverse of CopyRows, without padding or clipping: the region must lie inside the image. Only
// mBits is written, so colour indices and colour table stay as they were, and an image without a
// pixel array is left alone.
template <class Texel, class Convert>
void ReadRows(const void* theSrc, int thePitch, MemoryImage* theImage, int theX, int theY, int theWidth,
              int theHeight, Convert theConvert) {
  if (theImage->mBits == nullptr) return;
  const auto* aRow = static_cast<const uint8_t*>(theSrc);
  for (int j = 0; j < theHeight; ++j, aRow += thePitch) {
    const auto* aTexels = reinterpret_cast<const Texel*>(aRow);
    uint32_t* aPixels = ImageRow(theImage, theX, theY + j);
    for (int i = 0; i < theWidth; ++i) aPixels[i] = theConvert(aTexels[i]);
  }
}

}  // namespace

void CopyImageToTexture8888(D3DInterface* theInterface, void* theDest, int thePitch, MemoryImage* theImage,
                            int theX, int theY, int theWidth, int theHeight, bool padRight) {
  const SourcePixels aSource(theImage);
  CopyRows<uint32_t>(theDest, thePitch, theY, theX, theWidth, theHeight, padRight,
                     [&](int x, int y) { return aSource.At(x, y); });
  // The texture keeps 32 bits here, so dithering is done only when the image asks for it and the
  // display itself is 5-6-5. It is a second pass over the texels already written.
  if (!theImage->mDither16 || !DisplayIs565(theInterface)) return;
  DitherRing aRing(theImage->GetWidth());
  auto* aRow = static_cast<uint8_t*>(theDest);
  for (int j = 0; j < theHeight; ++j, aRow += thePitch) {
    auto* aTexels = reinterpret_cast<uint32_t*>(aRow);
    for (int i = 0; i < theWidth; ++i) aTexels[i] = aRing.Next(aTexels[i]);
    // The first pass padded with the undithered texel, so the padding has to be repeated from the
    // new value.
    if (padRight) aTexels[theWidth] = aTexels[theWidth - 1];
  }
}

void CopyImageToTexture4444(void* theDest, int thePitch, MemoryImage* theImage, int theX, int theY,
                            int theWidth, int theHeight, bool padRight) {
  const SourcePixels aSource(theImage);
  CopyRows<uint16_t>(theDest, thePitch, theY, theX, theWidth, theHeight, padRight, [&](int x, int y) {
    const uint32_t p = aSource.At(x, y);
    // Keeps the high nibble of each channel: 0x80FF4020 becomes 0x8F42.
    return uint16_t(((p >> 16) & 0xF000) | ((p >> 12) & 0x0F00) | ((p >> 8) & 0x00F0) | ((p >> 4) & 0x000F));
  });
}

void CopyImageToTexture565(void* theDest, int thePitch, MemoryImage* theImage, int theX, int theY,
                           int theWidth, int theHeight, bool padRight) {
  const SourcePixels aSource(theImage);
  std::unique_ptr<DitherRing> aRing;
  // Unlike the 8888 copy, this one dithers whatever the display format, because the texture itself
  // has only 16 bits. The ring is sized by the whole image's width, not the region's.
  if (theImage->mDither16) aRing = std::make_unique<DitherRing>(theImage->GetWidth());
  CopyRows<uint16_t>(theDest, thePitch, theY, theX, theWidth, theHeight, padRight, [&](int x, int y) {
    uint32_t p = aSource.At(x, y);
    if (aRing) p = aRing->Next(p);
    // Alpha is dropped and the low bits of each colour are cut: 0xFFFF8040 becomes 0xFC08.
    return uint16_t(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
  });
}

void CopyImageToTexturePalette8(void* theDest, int thePitch, MemoryImage* theImage, int theX, int theY,
                                int theWidth, int theHeight, bool padRight) {
  // Indices are copied as they are and the palette is not touched here. An image without indices
  // has nothing to copy, so the texture rows stay unwritten.
  if (theImage->mColorIndices == nullptr) return;
  const uint8_t* anIndices = theImage->mColorIndices;
  const size_t aStride = size_t(theImage->GetWidth());
  CopyRows<uint8_t>(theDest, thePitch, theY, theX, theWidth, theHeight, padRight,
                    [&](int x, int y) { return anIndices[size_t(y) * aStride + size_t(x)]; });
}

void CopyTexture8888ToImage(const void* theSrc, int thePitch, MemoryImage* theImage, int theX, int theY,
                            int theWidth, int theHeight) {
  ReadRows<uint32_t>(theSrc, thePitch, theImage, theX, theY, theWidth, theHeight,
                     [](uint32_t t) { return t; });
}

void CopyTexture4444ToImage(const void* theSrc, int thePitch, MemoryImage* theImage, int theX, int theY,
                            int theWidth, int theHeight) {
  // The alpha nibble comes back with the colour: a translucent image stays translucent.
  ReadRows<uint16_t>(theSrc, thePitch, theImage, theX, theY, theWidth, theHeight, [](uint16_t t) {
    // Each nibble returns to the high half of its byte and the low half is zero: 0x8F42 becomes
    // 0x80F04020, so a full channel reads back as 0xF0.
    return ((uint32_t(t) & 0xF000) << 16) | ((uint32_t(t) & 0x0F00) << 12) | ((uint32_t(t) & 0x00F0) << 8) |
           ((uint32_t(t) & 0x000F) << 4);
  });
}

void CopyTexture565ToImage(const void* theSrc, int thePitch, MemoryImage* theImage, int theX, int theY,
                           int theWidth, int theHeight) {
  ReadRows<uint16_t>(theSrc, thePitch, theImage, theX, theY, theWidth, theHeight, [](uint16_t t) {
    // The low bits lost in 5-6-5 come back as zero and alpha is set to opaque: 0xFC08 becomes
    // 0xFFF88040.
    return ((uint32_t(t) >> 11) << 19) | ((uint32_t(t) & 0x07E0) << 5) | ((uint32_t(t) & 0x001F) << 3) |
           0xFF000000u;
  });
}

void CopyTexturePalette8ToImage(const void* theSrc, int thePitch, MemoryImage* theImage, int theX, int theY,
                                int theWidth, int theHeight, int thePaletteIndex,
                                D3DInterface* theInterface) {
  // Zeroed first, so without an interface or with a negative palette index every texel reads back
  // as 0, transparent black.
  PALETTEENTRY anEntries[256] = {};
  if (theInterface != nullptr && thePaletteIndex >= 0)
    theInterface->InternalGetPaletteEntries(unsigned(thePaletteIndex), anEntries);
  uint32_t aColors[256];
  // Alpha travels in peFlags. Converting the 256 entries once leaves one lookup per texel, and a
  // byte index cannot leave the table.
  for (int i = 0; i < 256; ++i)
    aColors[i] = (uint32_t(anEntries[i].peFlags) << 24) | (uint32_t(anEntries[i].peRed) << 16) |
                 (uint32_t(anEntries[i].peGreen) << 8) | uint32_t(anEntries[i].peBlue);
  ReadRows<uint8_t>(theSrc, thePitch, theImage, theX, theY, theWidth, theHeight,
                    [&](uint8_t t) { return aColors[t]; });
}

void CopyImageToLockedRect(D3DInterface* theInterface, void* theBits, int thePitch, MemoryImage* theImage,
                           int theX, int theY, int theWidth, int theHeight, PixelFormat theFormat) {
  // Only the right and bottom edges are cut, so theX and theY must not be negative. For an image
  // 100 wide and a region of 64 from x = 64, 36 columns are copied and padRight is set, so column
  // 36 repeats column 35.
  const int aWidth = std::min(theWidth, theImage->GetWidth() - theX);
  const int aHeight = std::min(theHeight, theImage->GetHeight() - theY);
  if (aWidth <= 0 || aHeight <= 0 || theBits == nullptr) return;
  const bool padRight = aWidth < theWidth;
  const bool padBottom = aHeight < theHeight;
  switch (theFormat) {
    case PixelFormat_A8R8G8B8:
      CopyImageToTexture8888(theInterface, theBits, thePitch, theImage, theX, theY, aWidth, aHeight,
                             padRight);
      break;
    case PixelFormat_A4R4G4B4:
      CopyImageToTexture4444(theBits, thePitch, theImage, theX, theY, aWidth, aHeight, padRight);
      break;
    case PixelFormat_R5G6B5:
      CopyImageToTexture565(theBits, thePitch, theImage, theX, theY, aWidth, aHeight, padRight);
      break;
    case PixelFormat_Palette8:
      CopyImageToTexturePalette8(theBits, thePitch, theImage, theX, theY, aWidth, aHeight, padRight);
      break;
    default:
      // Returns before the bottom padding, so a format without a copy leaves the memory untouched.
      return;
  }
  if (padBottom) {
    auto* aBytes = static_cast<uint8_t*>(theBits);
    // Must follow the row copies, since it duplicates the last row written. The whole pitch is
    // copied, so the extra texel on the right comes along and the corner is filled too.
    std::memcpy(aBytes + size_t(aHeight) * size_t(thePitch), aBytes + size_t(aHeight - 1) * size_t(thePitch),
                size_t(thePitch));
  }
}

void CopyImageToTexture(D3DInterface* theInterface, IUnknown* theTexture, MemoryImage* theImage, int theX,
                        int theY, int theWidth, int theHeight, PixelFormat theFormat) {
  if (theTexture == nullptr) return;
  int aPitch = 0;
  void* aBits = nullptr;
  // CheckDXError returns true on failure; nothing is locked then, so there is nothing to unlock.
  // After a successful lock, the unlock below runs even when no texel was copied.
  if (D3DInterface::CheckDXError(theInterface->InternalTextureLockRect(theTexture, aPitch, aBits),
                                 "Lock Texture"))
    return;
  CopyImageToLockedRect(theInterface, aBits, aPitch, theImage, theX, theY, theWidth, theHeight, theFormat);
  D3DInterface::CheckDXError(theInterface->InternalTextureUnlockRect(theTexture), "Texture Unlock");
}

void CopyImageToCubeMap(D3DInterface* theInterface, IUnknown* theCube, MemoryImage* theImage,
                        PixelFormat theFormat) {
  if (theCube == nullptr) return;
  // Direct3D numbers the faces +x, -x, +y, -y, +z, -z from 0, so this order assigns the image's
  // cels in reading order.
  static constexpr unsigned long kFaces[6] = {5, 1, 4, 0, 3, 2};
  const int aCelWidth = theImage->GetCelWidth();
  const int aCelHeight = theImage->GetCelHeight();
  int x = 0;
  int y = 0;
  for (unsigned long aFace : kFaces) {
    int aPitch = 0;
    void* aBits = nullptr;
    if (D3DInterface::CheckDXError(theInterface->InternalCubeTextureLockRect(theCube, aFace, aPitch, aBits),
                                   "Lock Cube Texture"))
      return;
    CopyImageToLockedRect(theInterface, aBits, aPitch, theImage, x, y, aCelWidth, aCelHeight, theFormat);
    D3DInterface::CheckDXError(theInterface->InternalCubeTextureUnlockRect(theCube, aFace),
                               "Cube Texture Unlock");
    x += aCelWidth;
    // Moves to the next row of cels at the image's right edge. With cels of 64 in an image 192
    // wide, the fourth face starts at (0, 64). A start below the image copies nothing, because the
    // height left is not positive.
    if (x >= theImage->GetWidth()) {
      x = 0;
      y += aCelHeight;
    }
  }
}

void CopyImageToVolumeMap(D3DInterface* theInterface, IUnknown* theVolume, MemoryImage* theImage,
                          PixelFormat theFormat) {
  if (theVolume == nullptr) return;
  int aRowPitch = 0;
  int aSlicePitch = 0;
  void* aBits = nullptr;
  if (D3DInterface::CheckDXError(
          theInterface->InternalVolumeTextureLockBox(theVolume, aRowPitch, aSlicePitch, aBits),
          "Lock Volume Texture"))
    return;
  const int aCelWidth = theImage->GetCelWidth();
  const int aCelHeight = theImage->GetCelHeight();
  auto* aSlice = static_cast<uint8_t*>(aBits);
  // One lock covers all slices, and cel n goes to byte offset n * aSlicePitch. The loop is bounded
  // by the cel count alone, so the volume must be at least that deep.
  for (int aCel = 0; aCel < theImage->GetCelCount(); ++aCel, aSlice += aSlicePitch) {
    const TRect<int> aRect = theImage->GetCelRect(aCel);
    CopyImageToLockedRect(theInterface, aSlice, aRowPitch, theImage, aRect.mX, aRect.mY, aCelWidth,
                          aCelHeight, theFormat);
  }
  D3DInterface::CheckDXError(theInterface->InternalVolumeTextureUnlockBox(theVolume),
                             "Volume Texture Unlock");
}

}  // namespace Fayn
