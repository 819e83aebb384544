// The game's manager: image folders of either art set follow the art in use, the empty-image path, and
// program images named after their id.
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/CustomResManager.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Fayn::CustomResManager;
using Fayn::ResourceManager;

// Each test works on real picture files in a temporary folder and tells by a picture's width which
// file was loaded.
class CustomResManagerTest : public TempFolderTest {
 protected:
  void SetUp() override {
    mEnv.Set("PELLACORD_DATA", Root().string());
    // The folder cache is reset after the variable changes, here and again in TearDown, so that a
    // folder remembered earlier is not used.
    Halvorn::ResetResourceFolderCache();
    mApp.mDDInterface = &mDisplay;
    for (const char* aSet : {"600", "1200"}) {
      // The width marks the source: 6 or 12 for the two art sets, and 1 for the decoys under art/,
      // which should never be loaded.
      PutPng(std::string("images/") + aSet + "/ui/x.png", aSet[0] == '6' ? 6 : 12);
      PutPng(std::string("art/images/") + aSet + "/ui/x.png", 1);
    }
  }
  void TearDown() override {
    // The manager goes first, while the application and its display are still set up, and the
    // shared images follow.
    mManager.reset();
    mApp.CleanSharedImages();
    mApp.mDDInterface = nullptr;
    Fayn::SetGameUsesHighResArt(false);
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }
  void PutPng(const std::string& theName, int theWidth) {
    ImageLib::Image anImage;
    anImage.mWidth = theWidth;
    anImage.mHeight = 1;
    anImage.mBits = new uint32_t[size_t(theWidth)]();
    std::filesystem::create_directories(std::filesystem::path(Path(theName)).parent_path());
    // A failed ASSERT leaves just this helper, so the calling test carries on after the failure is
    // recorded.
    ASSERT_TRUE(ImageLib::WritePNGImage(Path(theName), &anImage));
  }
  void Load(const std::string& theBody) {
    mManager = std::make_unique<CustomResManager>(&mApp);
    mManager->mBaseArtRes = 1200;
    // The art in use is read here, so a test has to set the flag before it calls Load.
    mManager->mCurArtRes = Fayn::GameUsesHighResArt() ? 1200 : 600;
    // Drops the images the application still shares from an earlier Load, so the widths come from
    // this one.
    mApp.CleanSharedImages();
    Write("resources.xml",
          "<ResourceManifest><Resources id='g'>" + theBody + "</Resources></ResourceManifest>");
    ASSERT_TRUE(mManager->ParseResourcesFile("resources.xml")) << mManager->GetErrorText();
    ASSERT_TRUE(mManager->LoadResources("g")) << mManager->GetErrorText();
  }
  int WidthOf(const std::string& theId) {
    Fayn::MemoryImage* anImage = mManager->GetImage(theId).GetMemoryImage();
    // -1 stands for no image, which keeps it apart from an empty image of width 0.
    return anImage == nullptr ? -1 : anImage->mWidth;
  }
  std::string PathOf(const std::string& theId) {
    return mManager->GetBaseRes(ResourceManager::ResType_Image, theId)->mPath;
  }

  TestSupport::ScopedEnv mEnv;
  Fayn::DDInterface mDisplay{&mApp};
  Fayn::FaynAppBase mApp;
  std::unique_ptr<CustomResManager> mManager;
};

TEST_F(CustomResManagerTest, EitherArtFolderFollowsTheArtInUse) {
  for (const bool isHighRes : {true, false}) {
    Fayn::SetGameUsesHighResArt(isHighRes);
    // A and B name opposite sets, B with a capitalised folder, and C sits under a default path.
    // All three must end at the same file. Had the default path been kept, C would have loaded a
    // decoy of width 1.
    Load(
        "<Image id='A' path='images/600/ui/x.png'/><Image id='B' path='IMAGES/1200/ui/x.png'/>"
        "<SetDefaults path='art'/><Image id='C' path='images/600/ui/x.png'/>");
    const std::string anExpected = isHighRes ? "images/1200/ui/x.png" : "images/600/ui/x.png";
    for (const char* anId : {"A", "B", "C"}) {
      EXPECT_EQ(PathOf(anId), anExpected) << anId;  // the default path is gone too
      EXPECT_EQ(WidthOf(anId), isHighRes ? 12 : 6) << anId;
    }
  }
}

TEST_F(CustomResManagerTest, TheEmptyImagePathMakesAnImageTheRecordOwns) {
  Load("<Image id='E' path='images\\!'/>");
  Fayn::MemoryImage* anImage = mManager->GetImage("E").GetMemoryImage();
  ASSERT_NE(anImage, nullptr);
  EXPECT_EQ(anImage->mWidth, 0);
  // The image is not among the application's shared ones, so the record alone has to free it.
  EXPECT_TRUE(mApp.mSharedImageMap.empty());
  // Unloading frees it: the sanitizers would report a leak otherwise.
  mManager->DeleteResources("g");
  EXPECT_EQ(mManager->GetImage("E").GetMemoryImage(), nullptr);
}

TEST_F(CustomResManagerTest, ProgramImagesAreNamedAfterTheirId) {
  Load("<Image id='A' path='images/600/ui/x.png'/>");
  ASSERT_TRUE(mManager->ReplaceImage("A", new Fayn::DDImage(&mDisplay)));
  Fayn::Image* anImage = mManager->GetImageThrow("A");
  ASSERT_NE(anImage, nullptr);
  EXPECT_EQ(anImage->mPath, "A");
  // A fresh manager loads the picture from its file again, so its path is no longer the bare id.
  Load("<Image id='A' path='images/600/ui/x.png'/>");
  EXPECT_NE(static_cast<Fayn::Image*>(mManager->GetImageThrow("A"))->mPath, "A");
  mManager->DeleteAllSounds();
}

}  // namespace
