// The ground of a test that draws one real frame from the stand-in data set: a headless device of the
// frame's size as the application's 3D display, and the data set's groups loaded and extracted at the 600
// art set. Start reports whether a GL context could be had (a test without one skips outside CI and fails in
// it, saying what Missing() says); Stop puts back the display, the resource folder, the groups and the
// images' manifest places.
#pragma once

#include "Support/HeadlessDisplay.h"
#include "Support/ScopedAppResourceManager.h"
#include "Support/ScopedEnv.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/Resources/CustomResManager.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "Corvane/App/GameApp.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Support {

// Writes a drawn frame (0xAARRGGBB rows) as theFolder/theName for review; false when it could not be written.
inline bool WriteReviewFrame(const std::filesystem::path& theFolder, const std::string& theName,
                             const uint32_t* theBits, int theWidth, int theHeight) {
  std::error_code anError;
  std::filesystem::create_directories(theFolder, anError);
  ImageLib::Image aPicture;
  aPicture.mWidth = theWidth;
  aPicture.mHeight = theHeight;
  aPicture.mBits = const_cast<uint32_t*>(theBits);
  const bool isWritten = ImageLib::WritePNGImage((theFolder / theName).string(), &aPicture);
  aPicture.mBits = nullptr;  // not the picture's to free
  return isWritten;
}

class StandinFrame {
 public:
  std::unique_ptr<OwnHeadlessDevice> mDevice;
  HeadlessDisplay mDisplay;
  TestSupport::ScopedEnv mStandin;
  std::unique_ptr<Fayn::CustomResManager> mManager;
  // This manager stands in for the application's: animations find their pictures through it.
  ScopedAppResourceManager mAppManager;
  std::vector<std::string> mLoaded;
  Fayn::GameApp* mGame = nullptr;
  // The images' manifest places as they were: the manager's go with it.
  std::vector<const Fayn::Point*> mOffsets;

  // What a frame lacks when Start returned false: the GL context or the device.
  std::string Missing() const { return mDevice != nullptr ? mDevice->Missing() : std::string("not started"); }

  // False without a GL context: nothing else is set up then.
  bool Start(Fayn::GameApp* theGame, int theWidth, int theHeight) {
    mDevice = std::make_unique<OwnHeadlessDevice>(theWidth, theHeight);
    if (!mDevice->Ok()) return false;
    mGame = theGame;
    for (int anId = 0; anId < Fayn::gResourceIdCount; ++anId)
      mOffsets.push_back(Fayn::gImgOffsets[anId].load());
    mDisplay.Start(theGame, Fayn::CreateD3D9Interface(), mDevice->mDevice, mDevice->mBackBuffer,
                   UINT(theWidth), UINT(theHeight));
    mStandin.Set("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
    Halvorn::ResetResourceFolderCache();
    mManager = std::make_unique<Fayn::CustomResManager>(theGame);
    mManager->mBaseArtRes = 1200;
    mManager->mCurArtRes = 600;
    mAppManager.Install(theGame, mManager.get());
    EXPECT_TRUE(mManager->ParseResourcesFile("properties/resources.xml")) << mManager->GetErrorText();
    return true;
  }
  // Loads and extracts the group; a failure is reported to the test.
  bool Load(const std::string& theGroup) {
    if (!mManager->LoadResources(theGroup)) {
      ADD_FAILURE() << mManager->GetErrorText();
      return false;
    }
    mLoaded.push_back(theGroup);
    const bool isExtracted = Fayn::ExtractResourcesByName(mManager.get(), theGroup.c_str());
    EXPECT_TRUE(isExtracted) << mManager->GetErrorText();
    return isExtracted;
  }
  void Stop() {
    if (mGame == nullptr) return;
    for (const std::string& aGroup : mLoaded) mManager->DeleteResources(aGroup);
    mLoaded.clear();
    mAppManager.Restore();
    mManager.reset();
    for (size_t anId = 0; anId < mOffsets.size(); ++anId) Fayn::gImgOffsets[anId].store(mOffsets[anId]);
    mOffsets.clear();
    mGame->CleanSharedImages();
    mDisplay.Stop();
    mStandin.Restore();
    mGame = nullptr;
  }
};

}  // namespace Support
