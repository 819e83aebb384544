// A sound file opened through the file layer, read with bounds: every read reports whether it got all it
// asked for, and the file's size is known up front so chunk sizes can be checked against what remains.
#pragma once

#include "PakLib/PakInterface.h"

#include <cstdint>
#include <string>

namespace Fayn {

class SoundFile {
 public:
  SoundFile() = default;
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;
  ~SoundFile() { Close(); }

  bool Open(const std::string& thePath);
  void Close();
  // Hands the open record to a new owner (the Ogg decoder closes it).
  PFILE* Detach();

  bool Read(void* theData, uint32_t theSize);
  // How many bytes a read got; the rest of theData is left as it was.
  uint32_t ReadSome(void* theData, uint32_t theSize);
  bool ReadLE16(uint16_t* theValue);
  bool ReadLE32(uint32_t* theValue);
  bool ReadBE32(uint32_t* theValue);
  bool Seek(int64_t thePosition);
  int64_t Tell() const { return mPosition; }
  int64_t Size() const { return mSize; }
  int64_t Remaining() const { return mPosition < mSize ? mSize - mPosition : 0; }

 private:
  PFILE* mFile = nullptr;
  int64_t mSize = 0;
  int64_t mPosition = 0;
};

}  // namespace Fayn
