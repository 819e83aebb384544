// A fixture whose manifests are written to a fresh folder inside the per-user folder, where the file layer
// opens them by their full names.
#pragma once

#include "Support/TextFileFolder.h"

#include <gtest/gtest.h>

#include <string>

class ManifestFolderTest : public ::testing::Test {
 protected:
  void Write(const std::string& theName, const std::string& theText) { mFolder.Write(theName, theText); }
  std::string Path(const std::string& theName) const { return mFolder.PathOf(theName); }

 private:
  TextFileFolder mFolder;
};
