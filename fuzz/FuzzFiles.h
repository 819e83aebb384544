// Scratch files for the fuzz harnesses. Each process gets a private folder under /tmp that also serves as
// the per-user folder, which the file layer opens by full name; inputs are written there whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// Makes /tmp/pellacord-<theTag>-XXXXXX and points XDG_DATA_HOME at it; stops the process on failure.
inline std::string FuzzMakeUserFolder(const char* theTag) {
  std::string aTemplate = std::string("/tmp/pellacord-") + theTag + "-XXXXXX";
  if (mkdtemp(aTemplate.data()) == nullptr) abort();
  setenv("XDG_DATA_HOME", aTemplate.c_str(), 1);
  return aTemplate;
}

// Writes the bytes as the whole file; a harness whose input never reached the disk would test nothing, so
// a failed write stops the process.
inline void FuzzWriteFile(const std::string& theName, const void* theData, size_t theSize) {
  FILE* aFile = fopen(theName.c_str(), "wb");
  if (aFile == nullptr) abort();
  const bool isWritten = fwrite(theData, 1, theSize, aFile) == theSize;
  if (fclose(aFile) != 0 || !isWritten) abort();
}
