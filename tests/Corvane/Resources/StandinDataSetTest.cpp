// The stand-in data set made from the resource table: headless, the game's manager parses its manifest and
// loads, extracts and deletes every group in turn at the 600 art set.
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/CustomResManager.h"
#include "Corvane/Resources/ResourceTable.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Module/HostGlue.h"
#include "Support/FakeSoundManager.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using namespace Fayn;

TEST(StandinDataSetTest, EveryGroupLoadsAndExtractsAtTheSmallArtSet) {
  TestSupport::ScopedEnv aData("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
  TestSupport::ScopedTempFolder aUser("user");
  TestSupport::ScopedEnv aUserFolder("XDG_DATA_HOME", aUser.Path().string());
  Halvorn::ResetResourceFolderCache();
  SetGameUsesHighResArt(false);
  {
    FaynAppBase anApp;
    DDInterface aDisplay(&anApp);
    anApp.mDDInterface = &aDisplay;
    TestSupport::FakeSoundManager aSounds;
    anApp.mSoundManager = &aSounds;
    {
      CustomResManager aManager(&anApp);
      aManager.mBaseArtRes = 1200;
      aManager.mCurArtRes = 600;
      ASSERT_TRUE(aManager.ParseResourcesFile("properties/resources.xml")) << aManager.GetErrorText();
      std::set<std::string> aFonts;
      for (int i = 0; i < gResourceGroupCount; ++i) {
        const std::string aGroup = gResourceGroups[i].mName;
        ASSERT_TRUE(aManager.LoadResources(aGroup)) << aGroup << ": " << aManager.GetErrorText();
        EXPECT_TRUE(gResourceGroups[i].mExtract(&aManager)) << aGroup << ": " << aManager.GetErrorText();
        if (aGroup == "CommonGame") {
          EXPECT_NE(FONT_MM_44, nullptr) << "the unfilled fonts load with CommonGame";
          EXPECT_NE(IMAGE_BLUE_BALL, nullptr);
          EXPECT_EQ(IMAGE_BLUE_BALL->mRows, 50);
          EXPECT_EQ(IMAGE_BLUE_BALL->mWidth, 26) << "the 600 set is half size";
        }
        aManager.DeleteResources(aGroup);
      }
      EXPECT_EQ(IMAGE_BLUE_BALL, nullptr);
    }
    anApp.mSoundManager = nullptr;
    anApp.CleanSharedImages();
    anApp.mDDInterface = nullptr;
  }
  Halvorn::ResetResourceFolderCache();
}

// The application's properties file of the set names partner logos that the set holds.
TEST(StandinDataSetTest, ThePropertiesFileNamesPartnerLogosThatLoad) {
  TestSupport::ScopedEnv aData("PELLACORD_DATA", PELLACORD_STANDIN_DATA);
  Halvorn::ResetResourceFolderCache();
  {
    FaynAppBase anApp;
    ASSERT_TRUE(anApp.LoadProperties());
    const int aLogos = anApp.GetInteger("NumLogos", 0);
    EXPECT_GE(aLogos, 1);
    for (int n = 1; n <= aLogos; ++n) {
      const std::string aFile = WStringToString(anApp.GetString(StrFormat("Logo%dFile", n)));
      std::unique_ptr<Image> anImage(anApp.GetImage(aFile, true, true));
      EXPECT_NE(anImage, nullptr) << aFile;
    }
  }
  Halvorn::ResetResourceFolderCache();
}

}  // namespace
