/*
 * Builds the byte image of a File, low byte first. Write emits the header, the image table, the
 * sprites and then the main sprite, with WriteSprite calling WriteFrame for each frame. Real
 * numbers go out as scaled integers, pixel lengths in twentieths. The File is passed all the way
 * down because its version decides which fields exist and its long switches force the wide
 * encodings.
 */
#include "QamWriter.h"

#include <cmath>
#include <limits>

namespace Qam {

namespace {

constexpr uint32_t kMagic = 0xBAF01954u;

class Bytes {
 public:
  std::string mData;

  void Byte(uint32_t theValue) { mData.push_back(static_cast<char>(theValue & 0xFF)); }
  // Keeps the low 16 bits, so negatives go out in two's complement (-2 as FE FF) and flag words
  // with bit 15 set pass unchanged.
  void Short(int32_t theValue) {
    Byte(uint32_t(theValue));
    Byte(uint32_t(theValue) >> 8);
  }
  // The 64-bit parameter takes both signed values and kMagic, which exceeds int32_t; the magic
  // comes out as 54 19 F0 BA.
  void Long(int64_t theValue) {
    for (int i = 0; i < 4; ++i) Byte(uint32_t(uint64_t(theValue) >> (8 * i)));
  }
  void String(const std::string& theText) {
    Short(static_cast<int32_t>(theText.size()));
    mData += theText;
  }
  // A count: a byte, or 255 and a 16-bit count.
  void Count(size_t theCount, bool isLong) {
    // 255 is the escape, so 254 is the largest count in one byte; 300 becomes FF 2C 01.
    if (theCount < 255 && !isLong) {
      Byte(uint32_t(theCount));
      return;
    }
    Byte(255);
    Short(static_cast<int32_t>(theCount));
  }
};

// Clamps before the cast, since converting a double outside the range of int32_t is undefined.
// Halves round away from zero.
int32_t Rounded(double theValue) {
  const double aRounded = std::round(theValue);
  if (aRounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (aRounded <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(aRounded);
}

int32_t Twentieths(float thePixels) { return Rounded(double(thePixels) * 20.0); }
int32_t Fixed16(float theValue) { return Rounded(double(theValue) * 65536.0); }
bool FitsShort(int32_t theValue) { return theValue >= -32768 && theValue <= 32767; }

void WriteFrame(Bytes& theOut, const File& theFile, const Frame& theFrame) {
  // Each bit announces a section, and the sections follow in the order of their bits; an empty
  // list is left out instead of written with count 0. The stop bit has no data of its own.
  const uint8_t aFlags = (theFrame.mRemoves.empty() ? 0 : 0x01) | (theFrame.mAdds.empty() ? 0 : 0x02) |
                         (theFrame.mMoves.empty() ? 0 : 0x04) | (theFrame.mLabel ? 0x08 : 0) |
                         (theFrame.mStop ? 0x10 : 0) | (theFrame.mCommands.empty() ? 0 : 0x20);
  theOut.Byte(aFlags);
  const bool isLong = theFile.mLongCounts;
  if (!theFrame.mRemoves.empty()) {
    theOut.Count(theFrame.mRemoves.size(), isLong);
    for (const int32_t aNumber : theFrame.mRemoves) {
      // 2047 marks a 32-bit number that follows, so 2046 is the largest number stored directly.
      if (aNumber <= 2046 && aNumber >= 0 && !theFile.mLongObjectNumbers) {
        theOut.Short(aNumber);
      } else {
        theOut.Short(2047);
        theOut.Long(aNumber);
      }
    }
  }
  if (!theFrame.mAdds.empty()) {
    theOut.Count(theFrame.mAdds.size(), isLong);
    for (const Add& anAdd : theFrame.mAdds) {
      // The number shares its 16 bits with five flags, which leaves 11 bits, all ones being the
      // escape. Object 5 with only a name gives 0x1005.
      const bool isEscaped = anAdd.mObjectNum < 0 || anAdd.mObjectNum >= 0x7FF || theFile.mLongObjectNumbers;
      uint32_t aBits = isEscaped ? 0x7FF : uint32_t(anAdd.mObjectNum);
      if (anAdd.mTimeScale) aBits |= 1u << 11;
      if (anAdd.mName) aBits |= 1u << 12;
      if (anAdd.mPreload) aBits |= 1u << 13;
      if (anAdd.mAdditive) aBits |= 1u << 14;
      if (anAdd.mSprite) aBits |= 1u << 15;
      theOut.Short(int32_t(aBits));
      if (isEscaped) theOut.Long(anAdd.mObjectNum);
      theOut.Byte(anAdd.mResNum);
      // The optional fields follow as preload, name, time scale, the reverse of their flag bits
      // 13, 12 and 11.
      if (anAdd.mPreload) theOut.Short(*anAdd.mPreload);
      if (anAdd.mName) theOut.String(*anAdd.mName);
      if (anAdd.mTimeScale) theOut.Long(Fixed16(*anAdd.mTimeScale));
    }
  }
  if (!theFrame.mMoves.empty()) {
    theOut.Count(theFrame.mMoves.size(), isLong);
    for (const Move& aMove : theFrame.mMoves) {
      // Moves carry six flags, so only 10 bits remain for the number and the escape begins at
      // 1023, not 2047.
      const bool isEscaped = aMove.mObjectNum < 0 || aMove.mObjectNum >= 0x3FF || theFile.mLongObjectNumbers;
      const int32_t x = Twentieths(aMove.mX);
      const int32_t y = Twentieths(aMove.mY);
      // One flag covers both coordinates, so if either fails to fit, both go out in 32 bits: x =
      // 2000 pixels is 40000 twentieths, which widens y as well.
      const bool isLongTranslation = aMove.mLongTranslation || !FitsShort(x) || !FitsShort(y);
      uint32_t aBits = isEscaped ? 0x3FF : uint32_t(aMove.mObjectNum);
      if (aMove.mCel) aBits |= 1u << 10;
      if (isLongTranslation) aBits |= 1u << 11;
      if (aMove.mMatrix) aBits |= 1u << 12;
      if (aMove.mColor) aBits |= 1u << 13;
      // A matrix replaces the rotation. This test must agree with the else-if below, or the flag
      // would announce a field that is not written.
      if (aMove.mRotation && !aMove.mMatrix) aBits |= 1u << 14;
      if (aMove.mSrcRect) aBits |= 1u << 15;
      theOut.Short(int32_t(aBits));
      if (isEscaped) theOut.Long(aMove.mObjectNum);
      if (aMove.mMatrix) {
        for (const float aValue : *aMove.mMatrix) theOut.Long(Fixed16(aValue));
      } else if (aMove.mRotation) {
        theOut.Short(Rounded(double(*aMove.mRotation) * 1000.0));
      }
      if (isLongTranslation) {
        theOut.Long(x);
        theOut.Long(y);
      } else {
        theOut.Short(x);
        theOut.Short(y);
      }
      if (aMove.mSrcRect) {
        theOut.Short(Twentieths(aMove.mSrcRect->mX));
        theOut.Short(Twentieths(aMove.mSrcRect->mY));
        theOut.Short(Twentieths(aMove.mSrcRect->mWidth));
        theOut.Short(Twentieths(aMove.mSrcRect->mHeight));
      }
      if (aMove.mColor)
        for (const uint8_t aChannel : *aMove.mColor) theOut.Byte(aChannel);
      if (aMove.mCel) theOut.Short(*aMove.mCel);
    }
  }
  if (theFrame.mLabel) theOut.String(*theFrame.mLabel);
  if (!theFrame.mCommands.empty()) {
    theOut.Byte(uint32_t(theFrame.mCommands.size()));
    for (const auto& [aWord, aParam] : theFrame.mCommands) {
      theOut.String(aWord);
      theOut.String(aParam);
    }
  }
}

// The name and rate exist from version 4 and the work area from version 5; the frame count is
// present in all versions.
void WriteSprite(Bytes& theOut, const File& theFile, const Sprite& theSprite) {
  if (theFile.mVersion >= 4) {
    theOut.String(theSprite.mName);
    theOut.Long(Fixed16(theSprite.mRate));
  }
  const int32_t aCount = static_cast<int32_t>(theSprite.mFrames.size());
  theOut.Short(aCount);
  if (theFile.mVersion >= 5) {
    theOut.Short(theSprite.mWorkAreaStart);
    // A negative duration means up to the last frame: 10 frames with a start of 3 give 7.
    theOut.Short(theSprite.mWorkAreaDuration >= 0 ? theSprite.mWorkAreaDuration
                                                  : aCount - theSprite.mWorkAreaStart);
  }
  for (const Frame& aFrame : theSprite.mFrames) WriteFrame(theOut, theFile, aFrame);
}

}  // namespace

std::string Write(const File& theFile) {
  Bytes anOut;
  anOut.Long(kMagic);
  anOut.Long(theFile.mVersion);
  anOut.Byte(theFile.mRate);
  anOut.Short(Twentieths(theFile.mRect.mX));
  anOut.Short(Twentieths(theFile.mRect.mY));
  anOut.Short(Twentieths(theFile.mRect.mWidth));
  anOut.Short(Twentieths(theFile.mRect.mHeight));
  anOut.Short(static_cast<int32_t>(theFile.mImages.size()));
  for (const Image& anImage : theFile.mImages) {
    anOut.String(anImage.mName);
    if (theFile.mVersion >= 4) {
      anOut.Short(anImage.mOrigWidth);
      anOut.Short(anImage.mOrigHeight);
    }
    // Version 1 stores an angle in thousandths; the others store four matrix values scaled by
    // 1310720, which is 65536 times 20. The translation follows in both cases.
    if (theFile.mVersion == 1) {
      anOut.Short(Rounded(double(anImage.mAngle) * 1000.0));
    } else {
      const Affine& t = anImage.mTransform;
      for (const float aValue : {t.mXX, t.mXY, t.mYX, t.mYY}) anOut.Long(Rounded(double(aValue) * 1310720.0));
    }
    anOut.Short(Twentieths(anImage.mTransform.mX));
    anOut.Short(Twentieths(anImage.mTransform.mY));
  }
  anOut.Short(static_cast<int32_t>(theFile.mSprites.size()));
  for (const Sprite& aSprite : theFile.mSprites) WriteSprite(anOut, theFile, aSprite);
  // From version 4 this byte tells whether a main sprite follows. Earlier versions have no such
  // byte, so a sprite must come in any case, and a default one is written when none is set.
  if (theFile.mVersion >= 4) anOut.Byte(theFile.mMain ? 1 : 0);
  if (theFile.mMain)
    WriteSprite(anOut, theFile, *theFile.mMain);
  else if (theFile.mVersion < 4)
    WriteSprite(anOut, theFile, Sprite());
  return anOut.mData;
}

}  // namespace Qam
