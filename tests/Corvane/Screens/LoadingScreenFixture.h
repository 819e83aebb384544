// The loading screen on the playfield fixture's application: an 800 x 600 screen, every loading-screen
// image as a small image of its own, fake fonts for the label and the texts, and a per-user folder of
// the test's own (so a test decides whether this is a first run). The screen is stepped update by update
// with the application's update counter, as the application's loop steps it.
#pragma once

#include "Support/PlayfieldFixture.h"
#include "Support/ScopedImageOffsets.h"

#include "Corvane/App/PlayerFiles.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/LoadingScreen.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "ImageLib/Image.h"
#include "ImageLib/ImageWriters.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class LoadingScreenTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    UseOwnUserFolder("loading-user");
    Fayn::gLoadingSwayLimit = 0.08726f;
    for (int anId = Fayn::IMAGE_LS_BACKING_ID; anId <= Fayn::IMAGE_LS_WILSON_ID; ++anId)
      InstallImage(Fayn::ResourceId(anId), 1, 1);
    mLabelFont = InstallFont(Fayn::FONT_SHAG68_ID);
    mTextFont = InstallFont(Fayn::FONT_TEXT24_ID);
  }
  void TearDown() override {
    mScreen.reset();
    mPlaces.reset();
    Fayn::gLoadingSwayLimit = 0.08726f;
    PlayfieldTest::TearDown();
  }

  Fayn::LoadingScreen& MakeScreen() {
    mScreen = std::make_unique<Fayn::LoadingScreen>();
    mScreen->Resize(0, 0, 800, 600);
    return *mScreen;
  }
  // theCount updates of the application, each updating the screen.
  void Step(int theCount = 1) {
    for (int i = 0; i < theCount; ++i) {
      ++mGame->mUpdateCount;
      mScreen->Update();
    }
  }
  // A frame drawn where nothing records it.
  void DrawFrame() {
    Fayn::Graphics g;
    mScreen->Draw(&g);
  }
  int Stage() const { return mScreen->mStage.load(); }
  // Draws the first frame, then steps until the storm stage: the loading thread may start.
  void RunToLoading() {
    DrawFrame();
    for (int i = 0; i < 2000 && Stage() < 2; ++i) Step();
    ASSERT_EQ(Stage(), 2);
  }
  void CompleteLoading() {
    mGame->mLoaded = true;
    mScreen->LoadingComplete();
  }
  // A player file exists: the run is not a first run.
  void WriteUsersFile() {
    const std::filesystem::path aFolder = Fayn::GetUsersFolder();
    std::filesystem::create_directories(aFolder);
    TestSupport::WriteFile(aFolder / "users.dat", "x");
  }
  // A theWidth x theHeight picture in the resource folder under theName.
  void WritePicture(const std::string& theName, int theWidth, int theHeight) {
    const std::filesystem::path aPath = mDataFolder.Path() / theName;
    std::filesystem::create_directories(aPath.parent_path());
    ImageLib::Image aPicture;
    aPicture.mWidth = theWidth;
    aPicture.mHeight = theHeight;
    aPicture.mBits = new uint32_t[size_t(theWidth) * size_t(theHeight)];
    for (int i = 0; i < theWidth * theHeight; ++i) aPicture.mBits[i] = 0xFF8040C0u;
    ASSERT_TRUE(ImageLib::WritePNGImage(aPath.string(), &aPicture));
  }

  // Gives the image of theId the manifest place (x, y) in 1200-art units for this test.
  void SetManifestPlace(int theId, int x, int y) {
    if (!mPlaces) mPlaces = std::make_unique<Support::ScopedImageOffsets>();
    mPlaces->Place(theId, x, y);
  }

  std::unique_ptr<Fayn::LoadingScreen> mScreen;
  std::unique_ptr<Support::ScopedImageOffsets> mPlaces;
  Support::FakeFont* mLabelFont = nullptr;
  Support::FakeFont* mTextFont = nullptr;
};
