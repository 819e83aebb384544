// What the harnesses of files that name pictures stand on: an application with a display (for the shared
// images) over a resource folder of their own, and plain pictures written into it.
#pragma once

#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

struct FuzzDisplayGround {
  std::string mFolder;
  Fayn::DDInterface mDisplay{&mApp};
  Fayn::FaynAppBase mApp;

  // Names are found under theFolder.
  explicit FuzzDisplayGround(const std::string& theFolder) : mFolder(theFolder) {
    setenv("PELLACORD_DATA", mFolder.c_str(), 1);
    Halvorn::ResetResourceFolderCache();
    mApp.mDDInterface = &mDisplay;
  }
  // The application would delete the display it was handed: it is this ground's.
  ~FuzzDisplayGround() {
    mApp.CleanSharedImages();
    mApp.mDDInterface = nullptr;
  }
  FuzzDisplayGround(const FuzzDisplayGround&) = delete;
  FuzzDisplayGround& operator=(const FuzzDisplayGround&) = delete;

  // A picture of one colour, as a PNG file at theName in the folder; false when it could not be written.
  bool WritePicture(const std::string& theName, int theWidth, int theHeight, uint32_t theColor) const {
    ImageLib::Image aPicture;
    aPicture.mWidth = theWidth;
    aPicture.mHeight = theHeight;
    aPicture.mBits = new uint32_t[size_t(theWidth) * size_t(theHeight)];
    std::fill(aPicture.mBits, aPicture.mBits + size_t(theWidth) * size_t(theHeight), theColor);
    return ImageLib::WritePNGImage(mFolder + "/" + theName, &aPicture);
  }
};
