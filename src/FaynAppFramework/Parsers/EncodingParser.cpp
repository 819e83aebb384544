#include "FaynAppFramework/Parsers/EncodingParser.h"

#include "PakLib/PakInterface.h"

#include <cstdio>

namespace Fayn {

EncodingParser::EncodingParser()
    : mFile(nullptr),
      mGetCharFunc(&EncodingParser::GetUTF8Char),
      mForcedEncodingType(false),
      mFirstChar(false),
      mByteSwap(false) {}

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

bool EncodingParser::OpenFile(const std::string& theFilename) {
  // A source is reused file after file: nothing of the previous input may leak into this one.
  CloseFile();
  mBufferedText.clear();
  mByteSwap = false;

  mFile = p_fopen(theFilename.c_str(), "r");
  if (mFile == nullptr) return false;

  if (!mForcedEncodingType) {
    p_fseek(mFile, 0, SEEK_END);
    long aSize = p_ftell(mFile);
    p_fseek(mFile, 0, SEEK_SET);

    mGetCharFunc = &EncodingParser::GetAsciiChar;
    unsigned char aMark[3] = {0, 0, 0};
    int aRead = aSize > 1 ? p_fread(aMark, 1, aSize > 2 ? 3 : 2, mFile) : 0;
    if (aRead >= 2 && ((aMark[0] == 0xFF && aMark[1] == 0xFE) || (aMark[0] == 0xFE && aMark[1] == 0xFF)))
      mGetCharFunc = &EncodingParser::GetUTF16Char;
    else if (aRead >= 3 && aMark[0] == 0xEF && aMark[1] == 0xBB && aMark[2] == 0xBF)
      mGetCharFunc = &EncodingParser::GetUTF8Char;
    // The decoder reads the mark again and skips it as the first character.
    p_fseek(mFile, 0, SEEK_SET);
  }

  mFirstChar = true;
  return true;
}

bool EncodingParser::CloseFile() {
  if (mFile == nullptr) return false;
  p_fclose(mFile);
  mFile = nullptr;
  return true;
}

bool EncodingParser::EndOfFile() {
  if (!mBufferedText.empty()) return false;
  return mFile == nullptr || p_feof(mFile) != 0;
}

void EncodingParser::SetStringSource(const std::wstring& theString) {
  mBufferedText.assign(theString.rbegin(), theString.rend());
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

  if (mFile == nullptr || p_feof(mFile)) return CharEndOfInput;

  bool anInvalid = false;
  if ((this->*mGetCharFunc)(theChar, &anInvalid)) return CharOk;
  return anInvalid ? CharInvalid : CharEndOfInput;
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
  if (p_fread(&aByte, 1, 1, mFile) != 1) return false;
  *theChar = aByte;
  return true;
}

bool EncodingParser::GetUTF8Char(wchar_t* theChar, bool* theInvalid) {
  *theInvalid = true;

  char aBytes[6];
  if (p_fread(&aBytes[0], 1, 1, mFile) != 1) {
    *theInvalid = false;
    return false;
  }

  // The lead byte tells how many continuation bytes follow; they are read up to the first that is none,
  // and the string decoder judges the sequence. A byte that leads nothing is refused alone.
  const unsigned char aLead = static_cast<unsigned char>(aBytes[0]);
  if (aLead >= 0x80 && (aLead < 0xC0 || aLead >= 0xFC)) return false;
  int aLen = 1;
  for (unsigned char aBit = 0x40; aLead >= 0xC0 && (aLead & aBit) != 0; aBit >>= 1) {
    if (p_fread(&aBytes[aLen], 1, 1, mFile) != 1 || (aBytes[aLen] & 0xC0) != 0x80) return false;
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
  int aRead = p_fread(aBytes, 1, 2, mFile);
  if (aRead == 0) return 0;
  if (aRead != 2) return -1;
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
