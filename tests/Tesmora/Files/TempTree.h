// A temporary folder per test, named after the process and the test so parallel runs never collide.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempTree : public ::testing::Test {
 protected:
  void SetUp() override {
    mRoot = std::filesystem::temp_directory_path() /
            ("files-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(mRoot);
    std::filesystem::create_directories(mRoot);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(mRoot, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(mRoot, ec);
  }

  std::string Path(const std::string& inName) const { return (mRoot / inName).string(); }
  // The same path in Windows form, as the program passes paths to the layer.
  std::string WinPath(const std::string& inName) const {
    std::string p = "C:" + Path(inName);
    for (char& c : p)
      if (c == '/') c = '\\';
    return p;
  }
  void Write(const std::string& inName, const std::string& inData) const {
    std::ofstream(Path(inName), std::ios::binary) << inData;
  }
  std::string Read(const std::string& inName) const {
    std::ifstream in(Path(inName), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path mRoot;
};
