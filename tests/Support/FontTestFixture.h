// Font tests: an application with a display over a fresh resource folder ("data/") and a fresh per-user
// folder ("user/"); popups are recorded. Helpers write glyph strips and descriptors into the resource
// folder.
#pragma once

#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"
#include "Support/FakeClock.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellTestApp.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class FontFolderTest : public TempFolderTest {
 protected:
  void SetUp() override {
    mEnv.Set("PELLACORD_DATA", Path("data"));
    mEnv.Set("XDG_DATA_HOME", Path("user"));
    std::filesystem::create_directories(Path("data"));
    Halvorn::ResetResourceFolderCache();
    mApp.mDDInterface = &mDisplay;
  }
  void TearDown() override {
    mApp.CleanSharedImages();
    mApp.mDDInterface = nullptr;
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }

  // A PNG in the resource folder; thePixel gives each pixel.
  void PutPng(const std::string& theName, int theWidth, int theHeight,
              const std::function<uint32_t(int, int)>& thePixel) {
    ImageLib::Image anImage;
    anImage.mWidth = theWidth;
    anImage.mHeight = theHeight;
    anImage.mBits = new uint32_t[size_t(theWidth) * size_t(theHeight)];
    for (int y = 0; y < theHeight; ++y)
      for (int x = 0; x < theWidth; ++x) anImage.mBits[y * theWidth + x] = thePixel(x, y);
    const std::string aPath = Path("data/" + theName);
    std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
    ASSERT_TRUE(ImageLib::WritePNGImage(aPath, &anImage));
  }
  // A white strip whose alpha is 255 everywhere.
  void PutWhiteStrip(const std::string& theName, int theWidth, int theHeight) {
    PutPng(theName, theWidth, theHeight, [](int, int) { return 0xFFFFFFFFu; });
  }
  void PutText(const std::string& theName, const std::string& theText) {
    const std::string aPath = Path("data/" + theName);
    std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
    TestSupport::WriteFile(aPath, theText);
  }
  // Data loaded from a descriptor text written under theName.
  Fayn::FontData* LoadData(const std::string& theText, const std::string& theName = "fonts/test.txt") {
    PutText(theName, theText);
    Fayn::FontData* aData = (new Fayn::FontData())->Ref();
    aData->Load(&mApp, theName);
    mData.reset(aData);
    return aData;
  }
  std::unique_ptr<Fayn::ImageFont> LoadFont(const std::string& theText,
                                            const std::string& theName = "fonts/test.txt") {
    PutText(theName, theText);
    return std::make_unique<Fayn::ImageFont>(&mApp, theName);
  }

  struct DataDeRef {
    void operator()(Fayn::FontData* theData) const { theData->DeRef(); }
  };

  TestSupport::ScopedEnv mEnv;
  FakeClock mClock;
  // The display outlives the application, whose destructor deletes the registry's images.
  Fayn::DDInterface mDisplay{&mApp};
  ShellTestApp mApp{mClock};
  std::unique_ptr<Fayn::FontData, DataDeRef> mData;
};
