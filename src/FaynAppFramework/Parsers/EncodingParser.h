// The character source under the framework's text readers: one wide character (a code point) per call,
// from a file read through the file layer or from text held in memory, with characters pushed back by the
// reader coming first. A file's encoding is taken from its byte-order mark unless the caller forces one.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PFILE;

namespace Fayn {

class EncodingParser {
 public:
  enum EncodingType { ASCII, UTF_8, UTF_16, UTF_16_LE, UTF_16_BE };

  enum GetCharResult { CharOk, CharInvalid, CharEndOfInput, CharNoTarget };

 protected:
  typedef bool (EncodingParser::*GetCharFunc)(wchar_t* theChar, bool* theInvalid);

  PFILE* mFile;
  std::vector<wchar_t> mBufferedText;  // push-back stack, the last element comes back first
  GetCharFunc mGetCharFunc;
  bool mForcedEncodingType;
  bool mFirstChar;
  bool mByteSwap;

  // Characters ready to be read after the push-back stack: the rest of the string source, or of the
  // block decoded from the file. Derived readers may take them directly (see TakeChar) while the stack
  // is empty; anything else goes through GetChar.
  const wchar_t* mReadPos;
  const wchar_t* mReadEnd;

 protected:
  bool GetAsciiChar(wchar_t* theChar, bool* theInvalid);
  bool GetUTF8Char(wchar_t* theChar, bool* theInvalid);
  bool GetUTF16Char(wchar_t* theChar, bool* theInvalid);
  bool GetUTF16LEChar(wchar_t* theChar, bool* theInvalid);
  bool GetUTF16BEChar(wchar_t* theChar, bool* theInvalid);

  // Drops what was pushed back and the rest of a string source; an open file stays as it is.
  void DropPendingText();

  // GetChar without the virtual call while characters are ready.
  GetCharResult TakeChar(wchar_t* theChar) {
    if (mReadPos != mReadEnd && mBufferedText.empty()) {
      *theChar = *mReadPos++;
      return CharOk;
    }
    return GetChar(theChar);
  }

 private:
  // What stopped the decoding of the last block, handed out once its characters are read.
  enum class Stop { None, Invalid, End };

  std::wstring mStringSource;  // the text of SetStringSource while mReadPos points into it
  bool mReadingString;
  std::unique_ptr<unsigned char[]> mFileBytes;  // file bytes read ahead
  std::string mByteSource;                      // the bytes of SetByteSource
  bool mHasByteSource;
  const unsigned char* mBytes;  // the bytes being decoded: read ahead from the file, or the byte source
  size_t mBytePos;
  size_t mByteEnd;
  bool mBytesExhausted;               // a decoder asked for a byte after the last one
  std::unique_ptr<wchar_t[]> mBlock;  // characters decoded from the file
  Stop mStop;
  bool mStopAtEnd;
  bool mEndMet;  // a read has met the end of the file (what EndOfFile reports)

  bool ReadByte(unsigned char* theByte) {
    if (mBytePos == mByteEnd && !RefillBytes()) return false;
    *theByte = mBytes[mBytePos++];
    return true;
  }
  bool RefillBytes();
  void SelectByMark(const unsigned char* theMark, int theLen);
  void ResetForBytes();
  void BeginBytes(const char* theBytes, size_t theLength);
  void DecodeBlock();
  GetCharResult GetCharSlow(wchar_t* theChar);
  void ResetInput();

  // One 16-bit unit: 1 read, 0 at the end, -1 for a lone trailing byte.
  int ReadUTF16Unit(uint16_t* theUnit, bool theBigEndian);
  bool DecodeUTF16(uint16_t theUnit, bool theBigEndian, wchar_t* theChar, bool* theInvalid);

 public:
  EncodingParser();
  EncodingParser(const EncodingParser&) = delete;
  EncodingParser& operator=(const EncodingParser&) = delete;
  virtual ~EncodingParser();

  virtual void SetEncodingType(EncodingType theEncoding);
  virtual bool OpenFile(const std::string& theFilename);
  virtual bool CloseFile();
  virtual bool EndOfFile();
  virtual void SetStringSource(const std::wstring& theString);
  virtual GetCharResult GetChar(wchar_t* theChar);
  virtual bool PutChar(const wchar_t& theChar);
  virtual bool PutString(const std::wstring& theString);

  // Each byte becomes the code point 0..255; goes through the wide form so that overrides take effect.
  void SetStringSource(const std::string& theString);
  // Takes the text over instead of copying it; goes through the wide form like the narrow one.
  void SetStringSource(std::wstring&& theString);

  // Makes bytes held in memory the input, read exactly as a file with these bytes would be (the
  // byte-order mark sniffed unless an encoding is forced), without widening them all first. Replaces any
  // input, resetting a derived reader as a string source does; CloseFile drops it.
  void SetByteSource(std::string theBytes);
  // The same without a copy: the bytes must stay as they are until the source is given other input,
  // closed or destroyed.
  void SetByteSource(const char* theBytes, size_t theLength);
};

}  // namespace Fayn
