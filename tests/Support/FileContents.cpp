#include "Support/FileContents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

}  // namespace

bool WriteFile(const std::filesystem::path& thePath, std::string_view theText) {
  return Write(thePath, theText.data(), theText.size());
}

bool WriteFile(const std::filesystem::path& thePath, std::span<const uint8_t> theBytes) {
  return Write(thePath, reinterpret_cast<const char*>(theBytes.data()), theBytes.size());
}

std::string ReadFile(const std::filesystem::path& thePath) {
  std::ifstream aFile(thePath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(aFile), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& thePath) {
  std::ifstream aFile(thePath, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(aFile), std::istreambuf_iterator<char>());
}

}  // namespace TestSupport
