#include "FaynAppFramework/Parsers/EncodingParser.h"

#include "PakLib/PakInterface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Fayn {

namespace {

// Bytes read from the file at a time, and characters decoded at a time: enough to make the calls
// rare, small enough to keep a reader of a large file small.
const size_t kByteBlock = 64 * 1024;
const size_t kCharBlock = 16 * 1024;

}  // namespace

EncodingParser::EncodingParser()
    : mFile(nullptr),
      mGetCharFunc(&EncodingParser::GetUTF8Char),
      mForcedEncodingType(false),
      mFirstChar(false),
      mByteSwap(false),
      mReadPos(nullptr),
      mReadEnd(nullptr),
      mReadingString(false),
      mHasByteSource(false),
      mBytes(nullptr),
      mBytePos(0),
      mByteEnd(0),
      mBytesExhausted(false),
      mStop(Stop::None),
      mStopAtEnd(false),
      mEndMet(false) {}

EncodingParser::~EncodingParser() {
  if (mFile != nullptr) p_fclose(mFile);
}

void EncodingParser::SetEncodingType(EncodingType theEncoding) {
  switch (theEncoding) {
    case ASCII:
      mGetCharFunc = &EncodingParser::GetAsciiChar;
      break;
    case UTF_8:
      mGetCharFunc = &EncodingParser::GetUTF8Char;
      break;
    case UTF_16:
      mGetCharFunc = &EncodingParser::GetUTF16Char;
      break;
    case UTF_16_LE:
      mGetCharFunc = &EncodingParser::GetUTF16LEChar;
      break;
    case UTF_16_BE:
      mGetCharFunc = &EncodingParser::GetUTF16BEChar;
      break;
    default:
      return;
  }
  mForcedEncodingType = true;
}

void EncodingParser::ResetInput() {
  mBufferedText.clear();
  std::wstring().swap(mStringSource);
  mReadingString = false;
  mReadPos = mReadEnd = nullptr;
  std::string().swap(mByteSource);
  mHasByteSource = false;
  mBytes = nullptr;
  mBytePos = mByteEnd = 0;
  mBytesExhausted = false;
  mStop = Stop::None;
  mStopAtEnd = false;
  mEndMet = false;
}

void EncodingParser::DropPendingText() {
  mBufferedText.clear();
  if (!mReadingString) return;
  mReadingString = false;
  std::wstring().swap(mStringSource);
  mReadPos = mReadEnd = nullptr;
}

bool EncodingParser::OpenFile(const std::string& theFilename) {
  // A source is reused file after file: nothing of the previous input may leak into this one.
  CloseFile();
  ResetInput();
  mByteSwap = false;

  mFile = p_fopen(theFilename.c_str(), "r");
  if (mFile == nullptr) return false;

  if (!mForcedEncodingType) {
    p_fseek(mFile, 0, SEEK_END);
    long aSize = p_ftell(mFile);
    p_fseek(mFile, 0, SEEK_SET);

    unsigned char aMark[3] = {0, 0, 0};
    int aRead = aSize > 1 ? p_fread(aMark, 1, aSize > 2 ? 3 : 2, mFile) : 0;
    SelectByMark(aMark, aRead);
    // The decoder reads the mark again and skips it as the first character.
    p_fseek(mFile, 0, SEEK_SET);
  }

  mFirstChar = true;
  return true;
}

void EncodingParser::SelectByMark(const unsigned char* theMark, int theLen) {
  mGetCharFunc = &EncodingParser::GetAsciiChar;
  if (theLen >= 2 &&
      ((theMark[0] == 0xFF && theMark[1] == 0xFE) || (theMark[0] == 0xFE && theMark[1] == 0xFF)))
    mGetCharFunc = &EncodingParser::GetUTF16Char;
  else if (theLen >= 3 && theMark[0] == 0xEF && theMark[1] == 0xBB && theMark[2] == 0xBF)
    mGetCharFunc = &EncodingParser::GetUTF8Char;
}

void EncodingParser::SetByteSource(std::string theBytes) {
  ResetForBytes();
  // Held here while the source reads it (CloseFile and ResetInput let it go).
  mByteSource = std::move(theBytes);
  BeginBytes(mByteSource.data(), mByteSource.size());
}

void EncodingParser::SetByteSource(const char* theBytes, size_t theLength) {
  ResetForBytes();
  BeginBytes(theBytes, theBytes != nullptr ? theLength : 0);
}

void EncodingParser::ResetForBytes() {
  CloseFile();
  // An empty string source resets a derived reader's state, whatever the reader is.
  SetStringSource(std::wstring());
  ResetInput();
  mByteSwap = false;
}

void EncodingParser::BeginBytes(const char* theBytes, size_t theLength) {
  mHasByteSource = true;
  mBytes = reinterpret_cast<const unsigned char*>(theBytes);
  mByteEnd = theLength;
  if (!mForcedEncodingType) SelectByMark(mBytes, (int)std::min<size_t>(mByteEnd, 3));
  mFirstChar = true;
}

bool EncodingParser::CloseFile() {
  if (mHasByteSource) {
    std::string().swap(mByteSource);
    mHasByteSource = false;
    mBytes = nullptr;
    if (!mReadingString) mReadPos = mReadEnd = nullptr;
    mBytePos = mByteEnd = 0;
    mStop = Stop::None;
    return true;
  }
  if (mFile == nullptr) return false;
  p_fclose(mFile);
  mFile = nullptr;
  // What was decoded ahead belongs to the closed file.
  if (!mReadingString) mReadPos = mReadEnd = nullptr;
  mBytePos = mByteEnd = 0;
  mStop = Stop::None;
  return true;
}

bool EncodingParser::EndOfFile() {
  if (!mBufferedText.empty() || mReadPos != mReadEnd) return false;
  return (mFile == nullptr && !mHasByteSource) || mEndMet;
}

void EncodingParser::SetStringSource(const std::wstring& theString) {
  mBufferedText.clear();
  // Characters already decoded from an open file come after the string, as the file does.
  std::wstring aFileRest;
  if (!mReadingString && mReadPos != mReadEnd) aFileRest.assign(mReadPos, mReadEnd);
  if (&theString != &mStringSource) mStringSource = theString;
  mStringSource += aFileRest;
  mReadingString = true;
  mReadPos = mStringSource.data();
  mReadEnd = mReadPos + mStringSource.size();
}

void EncodingParser::SetStringSource(std::wstring&& theString) {
  // The virtual form sees its own member and keeps it as it is.
  std::wstring aText(std::move(theString));
  mStringSource.swap(aText);
  SetStringSource(static_cast<const std::wstring&>(mStringSource));
}

void EncodingParser::SetStringSource(const std::string& theString) {
  SetStringSource(StringToWString(theString));
}

EncodingParser::GetCharResult EncodingParser::GetChar(wchar_t* theChar) {
  if (theChar == nullptr) return CharNoTarget;

  if (!mBufferedText.empty()) {
    *theChar = mBufferedText.back();
    mBufferedText.pop_back();
    return CharOk;
  }

  if (mReadPos != mReadEnd) {
    *theChar = *mReadPos++;
    return CharOk;
  }
  return GetCharSlow(theChar);
}

EncodingParser::GetCharResult EncodingParser::GetCharSlow(wchar_t* theChar) {
  if (mReadingString) {
    // The string is used up; an open file follows.
    mReadingString = false;
    std::wstring().swap(mStringSource);
    mReadPos = mReadEnd = nullptr;
  }

  for (;;) {
    if ((mFile == nullptr && !mHasByteSource) || mEndMet) return CharEndOfInput;
    if (mStop == Stop::Invalid) {
      mStop = Stop::None;
      if (mStopAtEnd) mEndMet = true;
      return CharInvalid;
    }
    if (mStop == Stop::End) {
      mEndMet = true;
      return CharEndOfInput;
    }
    DecodeBlock();
    if (mReadPos != mReadEnd) {
      *theChar = *mReadPos++;
      return CharOk;
    }
  }
}

bool EncodingParser::RefillBytes() {
  // A byte source is there whole from the start.
  if (mBytesExhausted || mFile == nullptr) {
    mBytesExhausted = true;
    return false;
  }
  if (!mFileBytes) mFileBytes = std::make_unique_for_overwrite<unsigned char[]>(kByteBlock);
  mBytes = mFileBytes.get();
  const int aRead = p_fread(mFileBytes.get(), 1, (int)kByteBlock, mFile);
  mBytePos = 0;
  mByteEnd = aRead > 0 ? (size_t)aRead : 0;
  if (mByteEnd == 0) mBytesExhausted = true;
  return mByteEnd != 0;
}

void EncodingParser::DecodeBlock() {
  if (!mBlock) mBlock = std::make_unique_for_overwrite<wchar_t[]>(kCharBlock);
  wchar_t* const aBlock = mBlock.get();
  size_t aCount = 0;

  const bool isAscii = mGetCharFunc == &EncodingParser::GetAsciiChar;
  const bool isUTF8 = mGetCharFunc == &EncodingParser::GetUTF8Char;
  while (aCount < kCharBlock) {
    // Plain bytes are widened in runs; anything else goes through the decoder one character at a time.
    if ((isAscii || (isUTF8 && !mFirstChar)) && mBytePos < mByteEnd) {
      const unsigned char* aBytes = mBytes;
      size_t aRun = std::min(mByteEnd - mBytePos, kCharBlock - aCount);
      size_t i = 0;
      if (isAscii) {
        for (; i < aRun; i++) aBlock[aCount + i] = aBytes[mBytePos + i];
        mBytePos += i;
        aCount += i;
      } else {
        // ASCII eight bytes at a time while none has its top bit set; two- and three-byte sequences
        // that are plainly valid (no overlong form, surrogate or non-character) decoded on the spot.
        const unsigned char* aFrom = aBytes + mBytePos;
        const size_t anAvail = mByteEnd - mBytePos;
        wchar_t* aTo = aBlock + aCount;
        size_t anIn = 0;
        while (anIn < anAvail && i < aRun) {
#if defined(__SSE2__)
          // Sixteen at a time where the build has vectors: most markup is plain ASCII.
          if (anIn + 16 <= anAvail && i + 16 <= aRun) {
            const __m128i aSixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aFrom + anIn));
            if (_mm_movemask_epi8(aSixteen) == 0) {
              const __m128i aZero = _mm_setzero_si128();
              const __m128i aLow = _mm_unpacklo_epi8(aSixteen, aZero),
                            aHigh = _mm_unpackhi_epi8(aSixteen, aZero);
              __m128i* aWide = reinterpret_cast<__m128i*>(aTo + i);
              static_assert(sizeof(wchar_t) == 4, "four bytes a character");
              _mm_storeu_si128(aWide, _mm_unpacklo_epi16(aLow, aZero));
              _mm_storeu_si128(aWide + 1, _mm_unpackhi_epi16(aLow, aZero));
              _mm_storeu_si128(aWide + 2, _mm_unpacklo_epi16(aHigh, aZero));
              _mm_storeu_si128(aWide + 3, _mm_unpackhi_epi16(aHigh, aZero));
              anIn += 16;
              i += 16;
              continue;
            }
          }
#endif
          if (anIn + 8 <= anAvail && i + 8 <= aRun) {
            uint64_t aWord;
            std::memcpy(&aWord, aFrom + anIn, 8);
            if ((aWord & 0x8080808080808080ull) == 0) {
              for (size_t k = 0; k < 8; k++) aTo[i + k] = aFrom[anIn + k];
              anIn += 8;
              i += 8;
              continue;
            }
          }
          const unsigned char aLead = aFrom[anIn];
          if (aLead < 0x80) {
            aTo[i++] = aLead;
            anIn++;
            continue;
          }
          if (aLead >= 0xC2 && aLead <= 0xDF && anIn + 1 < anAvail && (aFrom[anIn + 1] & 0xC0) == 0x80) {
            aTo[i++] = (wchar_t)(((aLead & 0x1F) << 6) | (aFrom[anIn + 1] & 0x3F));
            anIn += 2;
            continue;
          }
          if ((aLead & 0xF0) == 0xE0 && anIn + 2 < anAvail && (aFrom[anIn + 1] & 0xC0) == 0x80 &&
              (aFrom[anIn + 2] & 0xC0) == 0x80) {
            const wchar_t aChar = (wchar_t)(((aLead & 0x0F) << 12) | ((aFrom[anIn + 1] & 0x3F) << 6) |
                                            (aFrom[anIn + 2] & 0x3F));
            if (aChar >= 0x800 && (aChar < 0xD800 || aChar > 0xDFFF) && aChar != 0xFFFE && aChar != 0xFFFF) {
              aTo[i++] = aChar;
              anIn += 3;
              continue;
            }
          }
          break;  // the decoder judges anything else
        }
        mBytePos += anIn;
        aCount += i;
      }
      if (aCount == kCharBlock) break;
    }

    wchar_t aChar = 0;
    bool anInvalid = false;
    if ((this->*mGetCharFunc)(&aChar, &anInvalid)) {
      aBlock[aCount++] = aChar;
      continue;
    }
    mStop = anInvalid ? Stop::Invalid : Stop::End;
    mStopAtEnd = mBytesExhausted;
    break;
  }
  mReadPos = aBlock;
  mReadEnd = aBlock + aCount;
}

bool EncodingParser::PutChar(const wchar_t& theChar) {
  mBufferedText.push_back(theChar);
  return true;
}

bool EncodingParser::PutString(const std::wstring& theString) {
  mBufferedText.insert(mBufferedText.end(), theString.rbegin(), theString.rend());
  return true;
}

bool EncodingParser::GetAsciiChar(wchar_t* theChar, bool* /*theInvalid*/) {
  unsigned char aByte;
  if (!ReadByte(&aByte)) return false;
  *theChar = aByte;
  return true;
}

bool EncodingParser::GetUTF8Char(wchar_t* theChar, bool* theInvalid) {
  *theInvalid = true;

  char aBytes[6];
  if (!ReadByte(reinterpret_cast<unsigned char*>(&aBytes[0]))) {
    *theInvalid = false;
    return false;
  }

  // The lead byte tells how many continuation bytes follow; they are read up to the first that is none,
  // and the string decoder judges the sequence. A byte that leads nothing is refused alone.
  const unsigned char aLead = static_cast<unsigned char>(aBytes[0]);
  if (aLead >= 0x80 && (aLead < 0xC0 || aLead >= 0xFC)) return false;
  int aLen = 1;
  for (unsigned char aBit = 0x40; aLead >= 0xC0 && (aLead & aBit) != 0; aBit >>= 1) {
    if (!ReadByte(reinterpret_cast<unsigned char*>(&aBytes[aLen])) || (aBytes[aLen] & 0xC0) != 0x80)
      return false;
    aLen++;
  }

  const char* aCursor = aBytes;
  wchar_t aChar = 0;
  if (GetNextUTF8CharFromStream(&aCursor, aLen, &aChar) == 0) return false;

  if (mFirstChar) {
    mFirstChar = false;
    if (aChar == 0xFEFF) return GetUTF8Char(theChar, theInvalid);
  }

  *theChar = aChar;
  *theInvalid = false;
  return true;
}

int EncodingParser::ReadUTF16Unit(uint16_t* theUnit, bool theBigEndian) {
  unsigned char aBytes[2];
  if (!ReadByte(&aBytes[0])) return 0;
  if (!ReadByte(&aBytes[1])) return -1;
  *theUnit = theBigEndian ? (uint16_t)(aBytes[0] * 256 + aBytes[1]) : (uint16_t)(aBytes[0] + aBytes[1] * 256);
  return 1;
}

bool EncodingParser::DecodeUTF16(uint16_t theUnit, bool theBigEndian, wchar_t* theChar, bool* theInvalid) {
  if (theUnit < 0xD800 || theUnit > 0xDBFF) {
    *theChar = theUnit;
    return true;
  }

  *theInvalid = true;
  uint16_t aLow = 0;
  if (ReadUTF16Unit(&aLow, theBigEndian) != 1 || aLow < 0xDC00 || aLow > 0xDFFF) return false;
  *theInvalid = false;
  *theChar = (wchar_t)(0x10000 + (((theUnit & 0x3FF) * 1024) | (aLow & 0x3FF)));
  return true;
}

bool EncodingParser::GetUTF16Char(wchar_t* theChar, bool* theInvalid) {
  uint16_t aUnit = 0;
  int aRead = ReadUTF16Unit(&aUnit, mByteSwap);
  if (aRead <= 0) {
    *theInvalid = aRead < 0;
    return false;
  }

  if (mFirstChar) {
    mFirstChar = false;
    // The unit was read in the current order; a mark in the other order reads as FFFE.
    uint16_t aAsLittle = mByteSwap ? (uint16_t)((aUnit >> 8) | (aUnit << 8)) : aUnit;
    if (aAsLittle == 0xFEFF || aAsLittle == 0xFFFE) {
      mByteSwap = aAsLittle == 0xFFFE;
      return GetUTF16Char(theChar, theInvalid);
    }
  }

  return DecodeUTF16(aUnit, mByteSwap, theChar, theInvalid);
}

bool EncodingParser::GetUTF16LEChar(wchar_t* theChar, bool* theInvalid) {
  uint16_t aUnit = 0;
  int aRead = ReadUTF16Unit(&aUnit, false);
  if (aRead <= 0) {
    *theInvalid = aRead < 0;
    return false;
  }
  return DecodeUTF16(aUnit, false, theChar, theInvalid);
}

bool EncodingParser::GetUTF16BEChar(wchar_t* theChar, bool* theInvalid) {
  uint16_t aUnit = 0;
  int aRead = ReadUTF16Unit(&aUnit, true);
  if (aRead <= 0) {
    *theInvalid = aRead < 0;
    return false;
  }
  return DecodeUTF16(aUnit, true, theChar, theInvalid);
}

}  // namespace Fayn
