// A fixture for the shell's image loading: an application with a display over a fresh resource folder,
// and PNG files written into it.
#pragma once

#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/Image.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"
#include "Support/PictureFile.h"
#include "Support/ScopedEnv.h"
#include "Support/ResourceFolderTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace TestSupport {

class ImageLoaderTest : public ResourceFolderTest {
 protected:
  void SetUp() override {
    ResourceFolderTest::SetUp();
    mApp.mDDInterface = &mDisplay;
  }
  void TearDown() override {
    mApp.CleanSharedImages();
    // The display is the fixture's: the application deletes only a display it owns.
    mApp.mDDInterface = nullptr;
    ResourceFolderTest::TearDown();
  }

  // A 2 x 2 picture of one colour at theName below the resource folder.
  void PutPng(const std::string& theName, uint32_t theColor) {
    ASSERT_TRUE(WriteSolidPng(Path(theName), theColor));
  }

  // The display outlives the application, whose destructor deletes the registry's images.
  Fayn::DDInterface mDisplay{&mApp};
  Fayn::FaynAppBase mApp;
};

}  // namespace TestSupport
