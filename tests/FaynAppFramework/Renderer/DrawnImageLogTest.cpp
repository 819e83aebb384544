// The test-only log of the pictures drawn: switched on, the 3D device names a picture by its resource id
// the first time it draws it or binds it as a texture, whether a record holds the picture or it was loaded
// by a record's path; a picture no record names prints nothing, and switched off nothing prints at all.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Renderer/DrawnImageLog.h"
#include "Support/HeadlessRenderer.h"
#include "Support/ScopedAppResourceManager.h"
#include "Support/TestResourceManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class DrawnImageLogTest : public Support::HeadlessRendererTest {
 protected:
  void SetUp() override {
    HeadlessRendererTest::SetUp();
    if (HasFatalFailure()) return;
    const std::string aManifest = mFolder.Join("resources.xml");
    std::ofstream(aManifest) << "<ResourceManifest>\n<Resources id='Main'>\n"
                                "<Image id='IMAGE_HELD' path='held'/>\n"
                                "<Image id='IMAGE_BY_PATH' path='particles/by_path'/>\n"
                                "</Resources>\n</ResourceManifest>\n";
    ASSERT_TRUE(mManager.ParseResourcesFile(aManifest)) << mManager.GetErrorText();
    ASSERT_TRUE(mManager.LoadResources("Main")) << mManager.GetErrorText();
    mScope.Install(mApp, &mManager);
    mHeld = static_cast<Fayn::Image*>(mManager.GetImage("IMAGE_HELD"));
    ASSERT_NE(mHeld, nullptr);
    mHeld->AsMemoryImage()->Create(8, 8);
    // A texture an effect loads by its file's path: a picture of its own, not the record's.
    mByPath.Create(8, 8);
    mByPath.mPath = "particles/by_path";
    mUnnamed.Create(8, 8);
    mWasOn = Fayn::gDrawnImageLogOn;
  }
  void TearDown() override {
    Fayn::gDrawnImageLogOn = mWasOn;
    mScope.Restore();
    HeadlessRendererTest::TearDown();
  }

  // What drawing each picture twice (a blit, then a texture bind) prints on standard error.
  std::string DrawEachTwice() {
    testing::internal::CaptureStderr();
    for (Fayn::Image* anImage :
         {mHeld, static_cast<Fayn::Image*>(&mByPath), static_cast<Fayn::Image*>(&mUnnamed)}) {
      mInterface->Blt(anImage, 0, 0, Fayn::TRect<int>(0, 0, 8, 8), Fayn::Color(255, 255, 255), 0);
      mInterface->SetTexture(0, anImage);
    }
    mInterface->SetTexture(0, nullptr);
    EndFrame();
    return testing::internal::GetCapturedStderr();
  }

  TestSupport::TestResourceManager mManager{nullptr};
  Support::ScopedAppResourceManager mScope;
  Fayn::Image* mHeld = nullptr;
  Fayn::DDImage mByPath{static_cast<Fayn::DDInterface*>(nullptr)};
  Fayn::DDImage mUnnamed{static_cast<Fayn::DDInterface*>(nullptr)};
  bool mWasOn = false;
};

TEST_F(DrawnImageLogTest, OnEachNamedPictureIsNamedOnceAtItsFirstDraw) {
  Fayn::gDrawnImageLogOn = true;
  EXPECT_EQ(DrawEachTwice(), "drawn image: IMAGE_HELD\ndrawn image: IMAGE_BY_PATH\n");
  EXPECT_EQ(DrawEachTwice(), "");
}

TEST_F(DrawnImageLogTest, OffNothingIsNamed) {
  Fayn::gDrawnImageLogOn = false;
  EXPECT_EQ(DrawEachTwice(), "");
  EXPECT_FALSE(mHeld->mDrawNoted);
}

}  // namespace
