// The stand-in data set made from the resource table: headless, the game's manager parses its manifest and
// loads, extracts and deletes every group in turn at the 600 art set.
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/CustomResManager.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Module/HostGlue.h"
#include "Support/FakeSoundManager.h"
#include "Support/ScopedAppResourceManager.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using namespace Fayn;

// The set's folder as the data folder, a fresh user folder, and the game's resource manager over a headless
// application at the 600 art set.
class StandinDataSetTest : public ::testing::Test {
 protected:
  StandinDataSetTest() {
    Halvorn::ResetResourceFolderCache();
    SetGameUsesHighResArt(false);
    mApp = std::make_unique<FaynAppBase>();
    mDisplay = std::make_unique<DDInterface>(mApp.get());
    mApp->mDDInterface = mDisplay.get();
    mApp->mSoundManager = &mSounds;
    mManager = std::make_unique<CustomResManager>(mApp.get());
    mManager->mBaseArtRes = 1200;
    mManager->mCurArtRes = 600;
    mAppManager.Install(mApp.get(), mManager.get());
  }
  ~StandinDataSetTest() override {
    mAppManager.Restore();
    mManager.reset();
    mApp->mSoundManager = nullptr;
    mApp->CleanSharedImages();
    mApp->mDDInterface = nullptr;
    mDisplay.reset();
    mApp.reset();
    Halvorn::ResetResourceFolderCache();
  }

  TestSupport::ScopedEnv mData{"PELLACORD_DATA", PELLACORD_STANDIN_DATA};
  TestSupport::ScopedTempFolder mUser{"user"};
  TestSupport::ScopedEnv mUserFolder{"XDG_DATA_HOME", mUser.Path().string()};
  TestSupport::FakeSoundManager mSounds;
  std::unique_ptr<FaynAppBase> mApp;
  std::unique_ptr<DDInterface> mDisplay;
  std::unique_ptr<CustomResManager> mManager;
  Support::ScopedAppResourceManager mAppManager;
};

TEST_F(StandinDataSetTest, EveryGroupLoadsAndExtractsAtTheSmallArtSet) {
  CustomResManager& aManager = *mManager;
  ASSERT_TRUE(aManager.ParseResourcesFile("properties/resources.xml")) << aManager.GetErrorText();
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

// What the front screens rely on of the set, at the 600 art set: the menu's panoramas three screens wide,
// click masks holding exactly the colour the menu tests, the loading screen's pictures at the sizes and
// places its layout assumes, and the two fonts it writes with.
TEST_F(StandinDataSetTest, TheFrontScreensFindTheirPiecesAsTheyExpectThem) {
  CustomResManager& aManager = *mManager;
  ASSERT_TRUE(aManager.ParseResourcesFile("properties/resources.xml")) << aManager.GetErrorText();
  for (const char* aGroup : {"Init", "LoadScreen", "MenuRelated"}) {
    ASSERT_TRUE(aManager.LoadResources(aGroup)) << aGroup << ": " << aManager.GetErrorText();
    ASSERT_TRUE(ExtractResourcesByName(&aManager, aGroup)) << aGroup << ": " << aManager.GetErrorText();
  }
  EXPECT_NE(FONT_SHAG68, nullptr);
  EXPECT_NE(FONT_TEXT24, nullptr);

  struct Size {
    ResourceId mId;
    int mWidth, mHeight;
  };
  const Size kSizes[] = {{IMAGE_UI_MAIN_MENU_IF_MM_CS_DAYSKY_ID, 2880, 600},
                         {IMAGE_UI_MAIN_MENU_IF_MM_CH_NIGHTSKY_ID, 2880, 600},
                         {IMAGE_UI_MAIN_MENU_BG_MM_IRON_CH_ID, 2880, 600},
                         // The sky reaches into the wide margins; the storm waves span the screen.
                         {IMAGE_LS_HAPPYSKY_BKGRND_ID, 960, 600},
                         {IMAGE_LS_WAVE1_ID, 1000, 170},
                         {IMAGE_LS_CLOUD1B_ID, 900, 400},
                         {IMAGE_LS_BACKING_ID, 960, 102}};
  for (const Size& aSize : kSizes) {
    Image* anImage = GetImageById(aSize.mId);
    ASSERT_NE(anImage, nullptr) << GetStringIdById(aSize.mId);
    EXPECT_EQ(anImage->mWidth, aSize.mWidth) << GetStringIdById(aSize.mId);
    EXPECT_EQ(anImage->mHeight, aSize.mHeight) << GetStringIdById(aSize.mId);
  }
  // Series walked by "first id + n" share their size: a lit cloud covers its cloud, the flag's frames
  // are alike.
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(GetImageById(IMAGE_LS_CLOUD1A_ID + 3 * n)->mHeight,
              GetImageById(IMAGE_LS_CLOUD1B_ID + 3 * n)->mHeight);
  for (int n = 1; n < 19; ++n)
    EXPECT_EQ(GetImageById(IMAGE_LS_RAFTANIM_PANTS01_ID + n)->mWidth, IMAGE_LS_RAFTANIM_PANTS01->mWidth);
  // The panel's tiki torches stand where the torch flames burn: the flame's x inside the torch.
  const int aLeftTorch = (ImgXOfs(IMAGE_LS_L_TIKI01_ID) - 160) / 2;
  EXPECT_LT(aLeftTorch, 131);
  EXPECT_GT(aLeftTorch + IMAGE_LS_L_TIKI01->mWidth, 131);

  struct Mask {
    ResourceId mId;
    uint32_t mOutside;
  };
  for (const Mask& aMask : {Mask{IMAGE_UI_MAIN_MENU_MM_IRONFROGBUTTON_MASK_ID, 0xFFFF00EAu},
                            Mask{IMAGE_UI_MAIN_MENU_MM_IRONFROGSIGN_BUTTON_MASK_ID, 0xFFFF00EAu},
                            Mask{IMAGE_UI_MAIN_MENU_IF_GOBACK_BUTTON_MASK_ID, 0xFFFF00F6u}}) {
    auto* anImage = dynamic_cast<MemoryImage*>(GetImageById(aMask.mId));
    ASSERT_NE(anImage, nullptr) << GetStringIdById(aMask.mId);
    const uint32_t* aBits = anImage->GetBits();
    const int w = anImage->mWidth;
    const int h = anImage->mHeight;
    EXPECT_EQ(aBits[0], aMask.mOutside) << GetStringIdById(aMask.mId);
    EXPECT_EQ(aBits[size_t(w) * size_t(h) - 1], aMask.mOutside) << GetStringIdById(aMask.mId);
    EXPECT_EQ(aBits[size_t(h / 2) * size_t(w) + size_t(w / 2)] >> 24, 0u) << "clear over the button";
  }
  for (const char* aGroup : {"Init", "LoadScreen", "MenuRelated"}) aManager.DeleteResources(aGroup);
}

}  // namespace
