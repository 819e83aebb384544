// Scratch files for the fuzz harnesses. Each process gets a private folder under $TMPDIR (or /tmp) that
// also serves as the per-user folder, which the file layer opens by full name; inputs are written there
// whole. The folder goes when the process ends normally (a crash leaves it, with the input that caused it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

// Makes <tmp>/pellacord-<theTag>-XXXXXX and points XDG_DATA_HOME at it; stops the process on failure.
inline std::string FuzzMakeUserFolder(const char* theTag) {
  static std::string sFolder;
  const char* aRoot = std::getenv("TMPDIR");
  std::string aTemplate =
      std::string(aRoot != nullptr && aRoot[0] != '\0' ? aRoot : "/tmp") + "/pellacord-" + theTag + "-XXXXXX";
  if (!sFolder.empty() || mkdtemp(aTemplate.data()) == nullptr) abort();
  setenv("XDG_DATA_HOME", aTemplate.c_str(), 1);
  sFolder = aTemplate;
  std::atexit([] {
    std::error_code anError;
    std::filesystem::remove_all(sFolder, anError);
  });
  return aTemplate;
}

// Writes the bytes as the whole file; false when they did not all reach the disk (seed programs then fail).
inline bool FuzzSaveFile(const std::string& theName, const void* theData, size_t theSize) {
  FILE* aFile = fopen(theName.c_str(), "wb");
  if (aFile == nullptr) return false;
  const bool isWritten = fwrite(theData, 1, theSize, aFile) == theSize;
  return fclose(aFile) == 0 && isWritten;
}

inline bool FuzzSaveFile(const std::string& theName, const std::string& theBytes) {
  return FuzzSaveFile(theName, theBytes.data(), theBytes.size());
}

// A harness whose input never reached the disk would test nothing, so a failed write stops the process.
inline void FuzzWriteFile(const std::string& theName, const void* theData, size_t theSize) {
  if (!FuzzSaveFile(theName, theData, theSize)) abort();
}

// The seed programs' entry: FOLDER is the only argument; theWrite writes the seeds into "FOLDER/". Exits 2 on
// wrong use, 1 when a seed was not written.
inline int FuzzSeedMain(int argc, char** argv, bool (*theWrite)(const std::string& theFolder)) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  return theWrite(std::string(argv[1]) + "/") ? 0 : 1;
}
