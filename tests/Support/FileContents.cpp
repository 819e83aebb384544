#include "Support/FileContents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace TestSupport {

namespace {

bool Write(const std::filesystem::path& thePath, const char* theData, size_t theSize) {
  const std::filesystem::path aParent = thePath.parent_path();
  std::error_code anError;
  if (!aParent.empty()) std::filesystem::create_directories(aParent, anError);
  std::ofstream aFile(thePath, std::ios::binary | std::ios::trunc);
  aFile.write(theData, static_cast<std::streamsize>(theSize));
  aFile.close();
  if (aFile.fail()) {
    ADD_FAILURE() << "could not write " << thePath;
    return false;
  }
  return true;
}

// Reads the size the file has in one call, then anything beyond it in blocks (a FIFO, a file that grows):
// a byte at a time through stream iterators cost a second or more per megabyte in the sanitizer build, and
// the data set's checks read hundreds of megabytes.
template <typename Buffer>
void ReadInto(const std::filesystem::path& thePath, Buffer& theOut) {
  std::ifstream aFile(thePath, std::ios::binary);
  if (!aFile) return;
  std::error_code anError;
  const bool isRegular = std::filesystem::is_regular_file(thePath, anError);
  const uintmax_t aKnown = isRegular ? std::filesystem::file_size(thePath, anError) : 0;
  size_t aSize = 0;
  for (size_t aBlock = anError ? 0 : size_t(aKnown); aFile; aBlock = size_t(1) << 16) {
    theOut.resize(aSize + aBlock + 1);
    aFile.read(reinterpret_cast<char*>(theOut.data()) + aSize, static_cast<std::streamsize>(aBlock + 1));
    aSize += static_cast<size_t>(aFile.gcount());
  }
  theOut.resize(aSize);
}

}  // namespace

bool WriteFile(const std::filesystem::path& thePath, std::string_view theText) {
  return Write(thePath, theText.data(), theText.size());
}

bool WriteFile(const std::filesystem::path& thePath, std::span<const uint8_t> theBytes) {
  return Write(thePath, reinterpret_cast<const char*>(theBytes.data()), theBytes.size());
}

std::string ReadFile(const std::filesystem::path& thePath) {
  std::string aText;
  ReadInto(thePath, aText);
  return aText;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& thePath) {
  std::vector<uint8_t> aBytes;
  ReadInto(thePath, aBytes);
  return aBytes;
}

}  // namespace TestSupport
