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
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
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
  // Font globals as they were before UseFonts.
  std::vector<std::pair<Fayn::Font**, Fayn::Font*>> mFontGlobals;
  std::unique_ptr<Fayn::DDImage> mTarget;
  int mWidth = 0;
  int mHeight = 0;

  // What a frame lacks when Start returned false: the GL context or the device.
  std::string Missing() const { return mDevice != nullptr ? mDevice->Missing() : std::string("not started"); }

  // False without a GL context: nothing else is set up then.
  bool Start(Fayn::GameApp* theGame, int theWidth, int theHeight) {
    mDevice = std::make_unique<OwnHeadlessDevice>(theWidth, theHeight);
    if (!mDevice->Ok()) return false;
    mGame = theGame;
    mWidth = theWidth;
    mHeight = theHeight;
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
  // The globals of fonts that belong to no group, filled from the loaded set as the program's start-up fills
  // them (each gets its old value back at Stop); false, reported to the test, for a font the set lacks.
  bool UseFonts(std::initializer_list<Fayn::ResourceId> theIds) {
    for (Fayn::ResourceId anId : theIds) {
      Fayn::Font*& aGlobal = Fayn::GetFontRefById(anId);
      mFontGlobals.emplace_back(&aGlobal, aGlobal);
      aGlobal = mManager->GetFont(Fayn::GetStringIdById(anId));
      if (aGlobal == nullptr) {
        ADD_FAILURE() << Fayn::GetStringIdById(anId);
        return false;
      }
    }
    return true;
  }
  // A fresh render target of the frame's size on the frame's display, in place of the last one.
  Fayn::DDImage& NewTarget() {
    mTarget = std::make_unique<Fayn::DDImage>(mDisplay.mDisplay.get());
    mTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
    mTarget->Create(mWidth, mHeight);
    return *mTarget;
  }
  // The last target, or a fresh one when there is none.
  Fayn::DDImage& Target() { return mTarget != nullptr ? *mTarget : NewTarget(); }
  // The scene drawn so far, flushed into its target.
  void Flush() { mDisplay.mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene); }
  // The application's widgets drawn into theTarget as the program draws a frame (the dirty widgets, then the
  // overlays), and flushed; what the manager's DrawScreen answered.
  bool DrawScreen(Fayn::DDImage& theTarget) {
    Fayn::WidgetManager& aManager = *mGame->mWidgetManager;
    Fayn::MemoryImage* aScreen = aManager.mScreenImage;
    aManager.mScreenImage = &theTarget;
    const bool isDrawn = aManager.DrawScreen();
    aManager.mScreenImage = aScreen;
    Flush();
    return isDrawn;
  }
  void Stop() {
    mTarget.reset();
    for (auto& [aGlobal, anOld] : mFontGlobals) *aGlobal = anOld;
    mFontGlobals.clear();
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
