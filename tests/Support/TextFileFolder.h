// A per-test folder inside the per-user folder, so that the file layer opens the files written there by
// their full names. Points XDG_DATA_HOME at a fresh temporary folder and restores it afterwards.
#pragma once

#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <string>

class TextFileFolder {
 public:
  TextFileFolder() : mFolder("text"), mUserFolder("XDG_DATA_HOME", mFolder.Path().string()) {}

  // Writes the bytes and returns the full name to open.
  std::string Write(const std::string& theName, const std::string& theBytes) {
    const std::string aPath = mFolder.Join(theName);
    TestSupport::WriteFile(aPath, theBytes);
    return aPath;
  }

  std::string PathOf(const std::string& theName) const { return mFolder.Join(theName); }

 private:
  TestSupport::ScopedTempFolder mFolder;
  TestSupport::ScopedEnv mUserFolder;
};
