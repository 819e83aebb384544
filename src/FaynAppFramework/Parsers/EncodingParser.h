// The character source under the framework's text readers: one wide character (a code point) per call,
// from a file read through the file layer or from text held in memory, with characters pushed back by the
// reader coming first. A file's encoding is taken from its byte-order mark unless the caller forces one.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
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

 protected:
  bool GetAsciiChar(wchar_t* theChar, bool* theInvalid);
  bool GetUTF8Char(wchar_t* theChar, bool* theInvalid);
  bool GetUTF16Char(wchar_t* theChar, bool* theInvalid);
  bool GetUTF16LEChar(wchar_t* theChar, bool* theInvalid);
  bool GetUTF16BEChar(wchar_t* theChar, bool* theInvalid);

 private:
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
};

}  // namespace Fayn
