// A fixture whose every test starts in a fresh, empty temporary folder of its own, removed afterwards.
#pragma once

#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"
#include "Support/WindowsPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class TempFolderTest : public ::testing::Test {
 protected:
  const std::filesystem::path& Root() const { return mTemp.Path(); }
  std::string Path(const std::string& theName) const { return mTemp.Join(theName); }
  // The same name in Windows form, as the program passes names to the platform layer.
  std::string WinPath(const std::string& theName) const { return TestSupport::WindowsPathOf(Path(theName)); }
  void Write(const std::string& theName, const std::string& theData) const {
    TestSupport::WriteFile(Path(theName), theData);
  }
  std::string Read(const std::string& theName) const { return TestSupport::ReadFile(Path(theName)); }

 private:
  TestSupport::ScopedTempFolder mTemp;
};
