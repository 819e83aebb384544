// The application reads properties/resources.xml from its resource folder at start-up; a manifest that
// fails shows the exact error text and ends start-up.
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "Module/HostGlue.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include <filesystem>

namespace {

// Points the resource folder at a temporary one, so the application reads whichever manifest the
// test last wrote there.
class StartupManifestTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::filesystem::create_directories(mData.Path() / "properties");
    Halvorn::ResetResourceFolderCache();
  }
  void TearDown() override {
    ShellTest::TearDown();
    Halvorn::ResetResourceFolderCache();
  }
  // Overwrites the earlier manifest, so a test can swap a good one for a bad one between two
  // reads.
  void WriteManifest(const std::string& theText) {
    ASSERT_TRUE(TestSupport::WriteFile(mData.Path() / "properties" / "resources.xml", theText));
  }

  TestSupport::ScopedTempFolder mData{"resdata"};
  // Must stay below mData, whose path its initializer reads.
  TestSupport::ScopedEnv mDataEnv{"PELLACORD_DATA", mData.Path().string()};
};

TEST_F(StartupManifestTest, TheManifestIsReadAndAFailureShowsItsExactText) {
  ShellTestApp& anApp = MakeApp();
  WriteManifest(
      "<ResourceManifest>\n<Resources id='Init'>\n<Image path='images/a.png'/>\n</Resources>\n"
      "</ResourceManifest>\n");
  anApp.LoadResourceManifest();
  // The element has no id; the record gets a from the file name images/a.png.
  ASSERT_NE(anApp.mResourceManager->GetBaseRes(Fayn::ResourceManager::ResType_Image, "a"), nullptr);
  EXPECT_EQ(anApp.mResourceManager->mResourceManifestPath, "properties/resources.xml");
  EXPECT_TRUE(anApp.mPopups.empty());

  WriteManifest(
      "<ResourceManifest>\n<Resources id='Init'>\n<Image id='a'/>\n</Resources>\n</ResourceManifest>\n");
  // The application holds its manager by plain pointer, so the old one is deleted by hand; the new
  // one starts without records or errors.
  delete anApp.mResourceManager;
  anApp.mResourceManager = new Fayn::ResourceManager(&anApp);
  EXPECT_FALSE(anApp.mResourceManager->ParseResourcesFile("properties/resources.xml"));
  // With false the error is shown and the call returns, so the popup can be read.
  anApp.ShowResourceError(false);
  ASSERT_EQ(anApp.mPopups.size(), 1u);
  EXPECT_EQ(anApp.mPopups[0], "No path specified. on Line 3 in File 'properties/resources.xml'");
  // Runs in a child process, so the exit with code 1 does not end the test program.
  EXPECT_EXIT(anApp.LoadResourceManifest(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
