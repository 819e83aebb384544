// GIF files: the first image of the file, decoded with the format's variable-width LZW. Every table index,
// stack push and pixel write is bounded, so a hostile file ends the decoding instead of reaching outside.
#include "ImageLib/ImageReaders.h"

#include "PakLib/PakInterface.h"

#include <cstring>
#include <memory>
#include <new>

namespace ImageLib {

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kStackSize = kMaxCodes + 1;

// One data sub-block: its length byte, then that many bytes. 0 ends the sequence; -1 is a short read.
int ReadBlobBlock(PFILE* theFile, uint8_t* theBlock) {
  uint8_t aLength = 0;
  if (p_fread(&aLength, 1, 1, theFile) != 1) return -1;
  if (aLength == 0) return 0;
  return p_fread(theBlock, 1, aLength, theFile) == aLength ? aLength : -1;
}

// Skips sub-blocks up to the terminating one; false when the file ends first.
bool SkipBlocks(PFILE* theFile) {
  uint8_t aBlock[256];
  for (;;) {
    const int aLength = ReadBlobBlock(theFile, aBlock);
    if (aLength <= 0) return aLength == 0;
  }
}

int ReadColorTable(PFILE* theFile, uint8_t theFlags, uint32_t* theTable) {
  const int aCount = 2 << (theFlags & 7);
  uint8_t aRgb[256 * 3];
  if (p_fread(aRgb, 3, aCount, theFile) != aCount) return -1;
  for (int i = 0; i < aCount; ++i)
    theTable[i] =
        0xFF000000u | uint32_t(aRgb[i * 3]) << 16 | uint32_t(aRgb[i * 3 + 1]) << 8 | aRgb[i * 3 + 2];
  return aCount;
}

// Codes least-significant bit first across the data sub-blocks.
class CodeReader {
 public:
  explicit CodeReader(PFILE* theFile) : mFile(theFile) {}

  // -1 once the data runs out.
  int Read(int theWidth) {
    while (mBitCount < theWidth) {
      if (mPos == mLength) {
        if (mEnded) return -1;
        mLength = ReadBlobBlock(mFile, mBlock);
        mPos = 0;
        if (mLength <= 0) {
          mEnded = true;
          mLength = 0;
          return -1;
        }
      }
      mBits |= uint32_t(mBlock[mPos++]) << mBitCount;
      mBitCount += 8;
    }
    const int aCode = int(mBits & ((1u << theWidth) - 1));
    mBits >>= theWidth;
    mBitCount -= theWidth;
    return aCode;
  }

 private:
  PFILE* mFile;
  uint8_t mBlock[256] = {};
  int mLength = 0;
  int mPos = 0;
  bool mEnded = false;
  uint32_t mBits = 0;
  int mBitCount = 0;
};

// Places pixels left to right, rows top to bottom or in the four interlace passes; rows a pass would
// start below the picture are skipped, and nothing is written once every row is filled.
class PixelWriter {
 public:
  PixelWriter(uint32_t* theBits, int theWidth, int theHeight, bool interlaced)
      : mBits(theBits), mWidth(theWidth), mHeight(theHeight), mInterlaced(interlaced) {}

  bool Done() const { return mY >= mHeight; }

  void Put(uint32_t theColor) {
    if (Done()) return;
    mBits[size_t(mY) * size_t(mWidth) + size_t(mX)] = theColor;
    if (++mX < mWidth) return;
    mX = 0;
    if (!mInterlaced) {
      ++mY;
      return;
    }
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    mY += kStep[mPass];
    while (mY >= mHeight && mPass < 3) {
      ++mPass;
      mY = kStart[mPass];
    }
  }

 private:
  uint32_t* mBits;
  int mWidth;
  int mHeight;
  bool mInterlaced;
  int mX = 0;
  int mY = 0;
  int mPass = 0;
};

struct LzwTables {
  uint16_t mPrefix[kMaxCodes];
  uint8_t mSuffix[kMaxCodes];
  uint8_t mStack[kStackSize];
};

// False when the minimum code size is unusable, or when the data runs out or breaks before every pixel of
// the picture has arrived.
bool DecodeLzw(PFILE* theFile, const uint32_t* theTable, int theTableCount, int theTransparent,
               PixelWriter* theWriter) {
  uint8_t aMinSize = 0;
  if (p_fread(&aMinSize, 1, 1, theFile) != 1 || aMinSize < 1 || aMinSize > 11) return false;
  std::unique_ptr<LzwTables> aTables(new LzwTables);
  uint16_t* aPrefix = aTables->mPrefix;
  uint8_t* aSuffix = aTables->mSuffix;
  uint8_t* aStack = aTables->mStack;
  const int aClear = 1 << aMinSize;
  const int anEnd = aClear + 1;
  for (int i = 0; i < aClear; ++i) {
    aPrefix[i] = 0;
    aSuffix[i] = uint8_t(i);
  }
  auto Emit = [&](int theIndex) {
    uint32_t aColor = theIndex < theTableCount ? theTable[theIndex] : 0;
    if (theIndex == theTransparent) aColor = 0;
    theWriter->Put(aColor);
  };

  CodeReader aReader(theFile);
  int aWidth = aMinSize + 1;
  int aNext = aClear + 2;
  int aPrev = -1;
  int aFirst = 0;
  while (!theWriter->Done()) {
    int aCode = aReader.Read(aWidth);
    if (aCode < 0) break;
    if (aCode == aClear) {
      aWidth = aMinSize + 1;
      aNext = aClear + 2;
      aPrev = -1;
      continue;
    }
    if (aCode == anEnd || aCode > aNext) break;
    if (aPrev < 0) {
      // After a reset only a literal can follow; anything else is a broken stream.
      if (aCode >= aClear) break;
      Emit(aCode);
      aPrev = aCode;
      aFirst = aCode;
      continue;
    }
    const int anIncoming = aCode;
    int aTop = 0;
    if (aCode >= aNext) {
      // The code names the entry it is about to create: the previous chain plus its own first character.
      aStack[aTop++] = uint8_t(aFirst);
      aCode = aPrev;
    }
    while (aCode >= aClear && aTop < kStackSize - 1) {
      aStack[aTop++] = aSuffix[aCode];
      aCode = aPrefix[aCode];
    }
    if (aCode >= aClear) break;  // a chain longer than the table can hold: corrupt
    aFirst = aSuffix[aCode];
    aStack[aTop++] = uint8_t(aFirst);
    while (aTop > 0) Emit(aStack[--aTop]);
    // A full table keeps its entries until the next clear code; the stream goes on with fixed 12-bit codes.
    if (aNext < kMaxCodes) {
      aPrefix[aNext] = uint16_t(aPrev);
      aSuffix[aNext] = uint8_t(aFirst);
      ++aNext;
      if (aNext == (1 << aWidth) && aWidth < 12) ++aWidth;
    }
    aPrev = anIncoming;
  }
  return theWriter->Done();
}

Image* DecodeGIF(PFILE* theFile) {
  uint8_t aSignature[6];
  if (p_fread(aSignature, 1, 6, theFile) != 6) return nullptr;
  if (std::memcmp(aSignature, "GIF87", 5) != 0 && std::memcmp(aSignature, "GIF89", 5) != 0) return nullptr;
  uint8_t aScreen[7];
  if (p_fread(aScreen, 1, 7, theFile) != 7) return nullptr;
  // Every frame lies on the logical screen, so the screen bounds what any frame may ask for.
  const int aScreenWidth = Le16(aScreen);
  const int aScreenHeight = Le16(aScreen + 2);
  if (!IsDecodableSize(size_t(aScreenWidth), size_t(aScreenHeight))) return nullptr;
  uint32_t aGlobal[256] = {};
  int aGlobalCount = 0;
  if ((aScreen[4] & 0x80) != 0 && (aGlobalCount = ReadColorTable(theFile, aScreen[4], aGlobal)) < 0)
    return nullptr;

  int aTransparent = -1;
  for (;;) {
    uint8_t anIntroducer = 0;
    if (p_fread(&anIntroducer, 1, 1, theFile) != 1 || anIntroducer == ';') return nullptr;
    if (anIntroducer == '!') {
      uint8_t aLabel = 0;
      if (p_fread(&aLabel, 1, 1, theFile) != 1) return nullptr;
      if (aLabel == 0xF9) {
        uint8_t aBlock[256];
        const int aLength = ReadBlobBlock(theFile, aBlock);
        if (aLength < 0) return nullptr;
        if (aLength >= 4 && (aBlock[0] & 1) != 0) aTransparent = aBlock[3];
        if (aLength == 0) continue;
      }
      if (!SkipBlocks(theFile)) return nullptr;
      continue;
    }
    if (anIntroducer != ',') continue;

    uint8_t aDescriptor[9];
    if (p_fread(aDescriptor, 1, 9, theFile) != 9) return nullptr;
    const int aLeft = Le16(aDescriptor);
    const int aTop = Le16(aDescriptor + 2);
    const int aWidth = Le16(aDescriptor + 4);
    const int aHeight = Le16(aDescriptor + 6);
    const uint8_t aFlags = aDescriptor[8];
    if (!IsDecodableSize(size_t(aWidth), size_t(aHeight)) || aLeft + aWidth > aScreenWidth ||
        aTop + aHeight > aScreenHeight)
      return nullptr;
    uint32_t aLocal[256] = {};
    const uint32_t* aTable = aGlobalCount > 0 ? aGlobal : nullptr;
    int aTableCount = aGlobalCount;
    if ((aFlags & 0x80) != 0) {
      if ((aTableCount = ReadColorTable(theFile, aFlags, aLocal)) < 0) return nullptr;
      aTable = aLocal;
    }
    // Not cleared: a picture whose data stops short is refused, so every pixel is written before use.
    std::unique_ptr<Image> anImage(new Image);
    anImage->mBits = AllocatePixels(size_t(aWidth) * size_t(aHeight));
    if (anImage->mBits == nullptr) return nullptr;
    anImage->mWidth = aWidth;
    anImage->mHeight = aHeight;
    PixelWriter aWriter(anImage->mBits, aWidth, aHeight, (aFlags & 0x40) != 0);
    if (!DecodeLzw(theFile, aTable, aTable != nullptr ? aTableCount : 0, aTransparent, &aWriter))
      return nullptr;
    return anImage.release();
  }
}

}  // namespace

Image* GetGIFImage(const std::string& theFileName) {
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) return nullptr;
  Image* anImage = DecodeGIF(aFile);
  p_fclose(aFile);
  return anImage;
}

}  // namespace ImageLib
