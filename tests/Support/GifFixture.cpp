/*
 * Builds GIF files in memory as byte strings, with no GIF library behind it. MakeGif writes screen
 * header, optional tables and extensions, then hands each frame to PutImage, which sends its
 * indices as plain literals between clear codes. MakeRunGif instead keeps step with the decoder's
 * growing code table so one code can cover thousands of pixels. Both pack their codes through a
 * BitPacker and cut the result into length-prefixed blocks.
 */
#include "Support/GifFixture.h"

#include <algorithm>

namespace TestSupport {

namespace {

// Low byte first, as GIF stores its sizes: 300 becomes 0x2C 0x01. Bits above the sixteenth are
// dropped.
void Put16(std::string* theOut, int theValue) {
  theOut->push_back(char(theValue & 0xFF));
  theOut->push_back(char((theValue >> 8) & 0xFF));
}

// Table bits: the flag value n with 2^(n+1) entries.
int TableBits(size_t theCount) {
  // Five colours give 2, a table of 8 entries; the cap at 7 stops at 256.
  int aBits = 0;
  while ((size_t(2) << aBits) < theCount && aBits < 7) ++aBits;
  return aBits;
}

void PutTable(std::string* theOut, const std::vector<uint32_t>& theTable) {
  // The same rounding as in the flag byte, so the entries written match the count announced there;
  // missing ones are black.
  const size_t aCount = size_t(2) << TableBits(theTable.size());
  for (size_t i = 0; i < aCount; ++i) {
    const uint32_t aColor = i < theTable.size() ? theTable[i] : 0;
    theOut->push_back(char(aColor >> 16));
    theOut->push_back(char(aColor >> 8));
    theOut->push_back(char(aColor));
  }
}

class BitPacker {
 public:
  void Put(int theCode, int theWidth) {
    // Codes fill each byte from its lowest bit. Fewer than 8 bits wait between calls, so a 12-bit
    // code always fits the 32-bit buffer.
    mBits |= uint32_t(theCode) << mCount;
    mCount += theWidth;
    while (mCount >= 8) {
      mBytes.push_back(char(mBits & 0xFF));
      mBits >>= 8;
      mCount -= 8;
    }
  }
  std::string Finish() {
    if (mCount > 0) mBytes.push_back(char(mBits & 0xFF));
    return mBytes;
  }

 private:
  std::string mBytes;
  uint32_t mBits = 0;
  int mCount = 0;
};

void PutImage(std::string* theOut, const GifPicture& thePicture, const std::vector<uint8_t>& theIndices) {
  theOut->push_back(',');
  Put16(theOut, 0);
  Put16(theOut, 0);
  Put16(theOut, thePicture.mWidth);
  Put16(theOut, thePicture.mHeight);
  uint8_t aFlags = thePicture.mInterlaced ? 0x40 : 0;
  if (!thePicture.mLocalTable.empty()) aFlags |= uint8_t(0x80 | TableBits(thePicture.mLocalTable.size()));
  theOut->push_back(char(aFlags));
  if (!thePicture.mLocalTable.empty()) PutTable(theOut, thePicture.mLocalTable);

  int aMin = thePicture.mMinCodeSize;
  if (aMin == 0) {
    aMin = 2;
    // A largest index of 5 gives 3: clear code 8, end code 9, codes 4 bits wide and 6 literals
    // between clears.
    for (uint8_t anIndex : theIndices)
      while ((1 << aMin) <= anIndex) ++aMin;
  }
  theOut->push_back(char(aMin));
  const int aClear = 1 << aMin;
  const int aWidth = aMin + 1;
  // After a clear the decoder adds an entry for every literal but the first; the width grows when the
  // next free code reaches 2^width, so clear again before that.
  const int aRun = aClear - 2 > 0 ? aClear - 2 : 1;
  BitPacker aPacker;
  // Starting at a full run makes the first index send the opening clear code.
  int aSinceClear = aRun;
  for (uint8_t anIndex : theIndices) {
    if (aSinceClear == aRun) {
      aPacker.Put(aClear, aWidth);
      aSinceClear = 0;
    }
    // With a caller's code size too small for an index, the mask keeps its low bits, so a pixel
    // never turns into a clear or end code.
    aPacker.Put(anIndex & (aClear - 1), aWidth);
    ++aSinceClear;
  }
  aPacker.Put(aClear + 1, aWidth);
  const std::string aData = aPacker.Finish();
  // A block's length must fit one byte: 600 bytes go out as 255, 255 and 90. The zero length after
  // the loop ends the data.
  for (size_t aPos = 0; aPos < aData.size(); aPos += 255) {
    const size_t aLength = std::min<size_t>(255, aData.size() - aPos);
    theOut->push_back(char(aLength));
    theOut->append(aData, aPos, aLength);
  }
  theOut->push_back('\0');
}

}  // namespace

std::string MakeGif(const GifPicture& thePicture) {
  std::string anOut = "GIF89a";
  Put16(&anOut, thePicture.mWidth);
  Put16(&anOut, thePicture.mHeight);
  anOut.push_back(
      char(thePicture.mGlobalTable.empty() ? 0 : 0x80 | TableBits(thePicture.mGlobalTable.size())));
  anOut.push_back('\0');
  anOut.push_back('\0');
  if (!thePicture.mGlobalTable.empty()) PutTable(&anOut, thePicture.mGlobalTable);
  // The explicit length keeps the closing zero byte, which a plain literal would lose.
  if (thePicture.mWithComment) anOut += std::string("!\xFE\x05hello\x00", 9);
  if (thePicture.mTransparent >= 0) {
    anOut += "!\xF9";
    anOut.push_back('\x04');
    anOut.push_back('\x01');
    anOut += std::string(2, '\0');
    anOut.push_back(char(thePicture.mTransparent));
    anOut.push_back('\0');
  }
  PutImage(&anOut, thePicture, thePicture.mIndices);
  // With mMinCodeSize 0, PutImage picks the code size anew for each of these frames.
  for (uint8_t anIndex : thePicture.mExtraFrameIndex)
    PutImage(&anOut, thePicture, std::vector<uint8_t>(thePicture.mIndices.size(), anIndex));
  anOut.push_back(';');
  return anOut;
}

std::string MakeRunGif(const GifRunFrame& theFrame) {
  std::string anOut = "GIF89a";
  Put16(&anOut, theFrame.mScreenWidth);
  Put16(&anOut, theFrame.mScreenHeight);
  anOut += std::string("\x80\x00\x00", 3);
  PutTable(&anOut, {0xFFFFFF, 0x000000});
  anOut.push_back(',');
  Put16(&anOut, theFrame.mLeft);
  Put16(&anOut, theFrame.mTop);
  Put16(&anOut, theFrame.mWidth);
  Put16(&anOut, theFrame.mHeight);
  anOut.push_back('\0');
  // Minimum code size 2: clear 4, end 5, first free code 6. With one colour, code c (c >= 6) stands for a
  // run of c - 4 pixels and is always the entry the decoder is about to make.
  anOut.push_back('\x02');
  BitPacker aPacker;
  int aWidth = 3;
  int aNext = 6;
  aPacker.Put(4, aWidth);
  size_t aLeft = theFrame.mPixels;
  bool isFirst = true;
  while (aLeft > 0) {
    size_t aRun = 1;
    int aCode = 0;
    if (!isFirst) {
      // The longest run the table holds, or the new entry it is about to make.
      const int aLongest = aNext < 4096 ? aNext : 4095;
      aRun = std::min<size_t>(aLeft, size_t(aLongest - 4));
      // A single pixel goes out as literal 0, since 1 + 4 would be the end code. Six pixels take
      // codes 0, 6 and 7, for runs of 1, 2 and 3.
      aCode = aRun >= 2 ? int(aRun) + 4 : 0;
    }
    aPacker.Put(aCode, aWidth);
    aLeft -= aRun;
    // The first code after a clear adds no table entry. Later ones do until 4096, and the width
    // grows as the next free code reaches 8, 16 and so on, stopping at 12 bits.
    if (!isFirst && aNext < 4096 && ++aNext == (1 << aWidth) && aWidth < 12) ++aWidth;
    isFirst = false;
  }
  if (theFrame.mPixels > 0) aPacker.Put(5, aWidth);
  const std::string aData = aPacker.Finish();
  for (size_t aPos = 0; aPos < aData.size(); aPos += 255) {
    const size_t aLength = std::min<size_t>(255, aData.size() - aPos);
    anOut.push_back(char(aLength));
    anOut.append(aData, aPos, aLength);
  }
  anOut.push_back('\0');
  anOut.push_back(';');
  return anOut;
}

}  // namespace TestSupport
