// A per-test folder inside the per-user folder, so that the file layer opens the files written there by
// their full names. Points XDG_DATA_HOME at a fresh temporary folder and restores it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

class TextFileFolder {
 public:
  TextFileFolder() {
    const char* aSaved = std::getenv("XDG_DATA_HOME");
    if (aSaved != nullptr) mSaved = aSaved;
    const ::testing::TestInfo* anInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string aName = std::string(anInfo->test_suite_name()) + "-" + anInfo->name();
    for (char& c : aName)
      if (c == '/') c = '_';
    mPath = std::filesystem::temp_directory_path() / ("pellacord-" + std::to_string(getpid()) + "-" + aName);
    std::filesystem::remove_all(mPath);
    std::filesystem::create_directories(mPath);
    setenv("XDG_DATA_HOME", mPath.c_str(), 1);
  }

  ~TextFileFolder() {
    if (mSaved)
      setenv("XDG_DATA_HOME", mSaved->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::error_code anError;
    std::filesystem::remove_all(mPath, anError);
  }

  // Writes the bytes and returns the full name to open.
  std::string Write(const std::string& theName, const std::string& theBytes) {
    std::string aPath = (mPath / theName).string();
    std::ofstream aFile(aPath, std::ios::binary);
    aFile << theBytes;
    return aPath;
  }

  std::string PathOf(const std::string& theName) const { return (mPath / theName).string(); }

 private:
  std::filesystem::path mPath;
  std::optional<std::string> mSaved;
};
