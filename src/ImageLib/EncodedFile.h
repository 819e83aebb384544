// Bytes a writer encodes before they replace the file. A plain C-style buffer, so that it can be filled from
// inside the libraries' longjmp error paths without anything to destroy there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ImageLib {

struct EncodedFile {
  uint8_t* mData = nullptr;
  size_t mSize = 0;
  size_t mCapacity = 0;
  bool mFailed = false;  // an allocation failed: the contents are incomplete
};

// Appends; on allocation failure marks the buffer failed and returns false.
bool AppendBytes(EncodedFile* theFile, const void* theData, size_t theSize);
void FreeEncoded(EncodedFile* theFile);
// Replaces the file at the host path (backslashes become slashes) with the bytes; frees them either way.
bool ReplaceFileWith(const std::string& thePath, EncodedFile* theFile);

}  // namespace ImageLib
