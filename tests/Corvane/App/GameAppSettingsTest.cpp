// The game application's construction and settings: the compatibility script's answers deciding the art set
// and the screen size, the names and objects it makes, the preferences InitHook reads, the display-device
// id parse and the reaction to display changes.
#include "Support/GameConstructionFixture.h"

#include "BorlLib/DebugHelp.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/Map/UnderDialogWidget.h"
#include "Corvane/Resources/CustomResManager.h"
#include "Corvane/Screens/MainMenu.h"
#include "Window/DisplayReconfiguration.h"

#include <gtest/gtest.h>

namespace {

// Builds the game under different compatibility scripts, stored preferences and display modes,
// then reads back what it decided. The script and the video memory size must be in place before
// MakeGame, because the art set and screen size are settled by the time it returns. mApp holds the
// application, so a test that makes several resets it before building the next. Values are often
// set to the opposite of the expected result first, so that code which writes nothing fails the
// test. The device id parse and the display change rule are free functions and are tested without
// a game.
const char kBothTrue[] =
    "function (bool) IsHiResSupported { return true; }\n"
    "function (bool) Is3DSupported { return true; }\n";
// Leaves out Is3DSupported, and a missing answer counts as no: the game falls back to the 800 by
// 600 screen although high resolution is reported as supported.
const char kNo3DQuestion[] = "function (bool) IsHiResSupported { return true; }\n";

using GameAppSettingsTest = GameConstructionTest;

TEST_F(GameAppSettingsTest, TheScriptsAnswersDecideTheArtSetAndScreen) {
  struct Case {
    const char* mName;
    const char* mScript;  // null: no script, so no machine
    bool mProjectScript;
    int mVideoMB;
    bool mHiRes;
  };
  // The last two rows use the same project script and differ only in video memory: 0 reads as 32
  // MB and gives the small art, 128 MB gives the large.
  const Case kCases[] = {
      {"both true", kBothTrue, false, 0, true},
      {"Is3DSupported missing", kNo3DQuestion, false, 0, false},
      {"no machine", nullptr, false, 0, false},
      {"project script, unknown video memory", nullptr, true, 0, false},
      {"project script, 128 MB", nullptr, true, 128, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    // Removes the script left by the row before; otherwise the "no machine" row would run with the
    // previous answers.
    std::filesystem::remove(mDataFolder.Path() / "compat.cfg");
    if (c.mScript != nullptr) WriteCompatScript(c.mScript);
    if (c.mProjectScript) UseProjectCompatScript();
    sVideoMemoryMB = c.mVideoMB;
    // The art set is global and outlives the application, so it starts out wrong and only the new
    // game can put it right.
    Fayn::SetGameUsesHighResArt(!c.mHiRes);
    mApp.reset();
    GameConstructionApp& aGame = MakeGame();
    EXPECT_EQ(aGame.mHiRes, c.mHiRes);
    EXPECT_EQ(Fayn::GameUsesHighResArt(), c.mHiRes);
    EXPECT_EQ(aGame.mWidth, c.mHiRes ? 1600 : 800);
    EXPECT_EQ(aGame.mHeight, c.mHiRes ? 1200 : 600);
    bool isStored = !c.mHiRes;
    EXPECT_TRUE(aGame.RegistryReadBoolean("HiRes", &isStored));
    EXPECT_EQ(isStored, c.mHiRes);
    // Unknown video memory reads as 32 MB.
    EXPECT_EQ(aGame.GetInteger("compat_AppVidMemory"), c.mVideoMB > 0 ? c.mVideoMB : 32);
  }
}

TEST_F(GameAppSettingsTest, AnArtResolutionOtherThan1200Or600IsReportedOnce) {
  for (int aRes : {900, 600}) {
    SCOPED_TRACE(aRes);
    // The resolution function is put in front of the two true answers, so the art set stays high
    // in both rounds, even when the script returns 600.
    WriteCompatScript("function (int) GetAppDefaultRes { return " + std::to_string(aRes) + "; }\n" +
                      kBothTrue);
    mApp.reset();
    // Capture has to start before the game is made, since the message is written while MakeGame
    // runs.
    testing::internal::CaptureStderr();
    GameConstructionApp& aGame = MakeGame();
    const std::string anError = testing::internal::GetCapturedStderr();
    const std::string aText = "Default art resolution must be either 1200 or 600";
    const size_t aFirst = anError.find(aText);
    if (aRes == 900) {
      ASSERT_NE(aFirst, std::string::npos) << anError;
      // Searching again from one character past the first match finds a second report if there is
      // one.
      EXPECT_EQ(anError.find(aText, aFirst + 1), std::string::npos);
    } else {
      EXPECT_EQ(aFirst, std::string::npos) << anError;
    }
    // The answer changes nothing else.
    EXPECT_TRUE(aGame.mHiRes);
  }
}

TEST_F(GameAppSettingsTest, TheConstructorNamesTheGameAndMakesItsObjects) {
  // The flag and the assert handler are global, so both are cleared here to show that construction
  // sets them.
  Fayn::gNeedsPreCache = false;
  BorlLib::SetMyAssertHandler(nullptr);
  GameConstructionApp& aGame = MakeGame<GameConstructionApp>();
  EXPECT_EQ(Fayn::gApp, &aGame);
  EXPECT_EQ(aGame.mProdName, "Pellacord");
  EXPECT_EQ(aGame.mRegKey, "Tavrin\\Pellacord");
  EXPECT_EQ(aGame.mTitle, Fayn::FaynString(L"Pellacord "));
  EXPECT_EQ(Fayn::gOrgTitle, "Pellacord ");
  EXPECT_EQ(aGame.mLevelFile, "levels/levels.xml");
  EXPECT_EQ(aGame.mHardLevelFile, "levels/levels_hard.xml");
  EXPECT_FALSE(aGame.mSkipLogos);
  EXPECT_FALSE(aGame.mRelaunch);
  EXPECT_TRUE(Fayn::gNeedsPreCache);
  EXPECT_EQ(BorlLib::GetMyAssertHandler(), &Fayn::BetaAssertHandle);
  // The game starts its loading thread itself.
  EXPECT_FALSE(aGame.mAutoStartLoadingThread);
  EXPECT_FALSE(aGame.mDebugKeysEnabled);
  EXPECT_TRUE(aGame.mCustomCursorsEnabled);
  EXPECT_TRUE(aGame.mEnableWindowResize && aGame.mAllowLargeWindow && aGame.mCenterScreenInWindow);
  ASSERT_NE(aGame.mSoundPlayer, nullptr);
  EXPECT_NE(dynamic_cast<Fayn::CustomResManager*>(aGame.mResourceManager), nullptr);
  EXPECT_NE(aGame.mProfileMgr, nullptr);
  EXPECT_NE(aGame.mUnderDialogWidget, nullptr);
  ASSERT_NE(Fayn::gDDS, nullptr);
  EXPECT_EQ(aGame.mProfile, nullptr);
  EXPECT_EQ(aGame.mBoard, nullptr);
  // Destroying the application also clears gApp and gDDS. From here on aGame refers to a destroyed
  // object and must not be used.
  mApp.reset();
  EXPECT_EQ(Fayn::gApp, nullptr);
  EXPECT_EQ(Fayn::gDDS, nullptr);

  GameConstructionApp aSkipping(true);
  EXPECT_TRUE(aSkipping.mSkipLogos);
}

TEST_F(GameAppSettingsTest, InitHookReadsTheCursorAndColourBlindPreferences) {
  GameConstructionApp& aGame = MakeGame();
  struct Case {
    const char* mName;
    // Three states share one int: -1 leaves the preference out of the registry, 0 stores false and
    // 1 stores true.
    int mV2Cursor;  // -1: not stored
    int mColorblind;
    bool mWantV2;
    bool mWantColorblind;
  };
  const Case kCases[] = {
      {"nothing stored", -1, -1, true, false},
      {"both stored", 0, 1, false, true},
      {"cursor on, colour-blind off", 1, 0, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    // One game serves all rows and its preferences persist, including the V2Cursor that InitHook
    // writes back, so both values are erased before a row stores its own.
    aGame.RegistryEraseValue(L"V2Cursor");
    aGame.RegistryEraseValue(L"Colorblind");
    if (c.mV2Cursor >= 0) aGame.RegistryWriteBoolean("V2Cursor", c.mV2Cursor == 1);
    if (c.mColorblind >= 0) aGame.RegistryWriteBoolean("Colorblind", c.mColorblind == 1);
    // Starts off so that InitHook turning the custom cursors on can be seen. With V2Cursor stored
    // as 0 it stays false; with nothing stored it becomes true.
    aGame.mCustomCursorsEnabled = false;
    aGame.mV2Cursor = !c.mWantV2;
    aGame.mColorblind = !c.mWantColorblind;
    aGame.InitHook();
    EXPECT_EQ(aGame.mV2Cursor, c.mWantV2);
    EXPECT_EQ(aGame.mColorblind, c.mWantColorblind);
    // A missing value is written back as true and turns the custom cursors on; a stored one leaves them.
    bool isStored = false;
    EXPECT_TRUE(aGame.RegistryReadBoolean("V2Cursor", &isStored));
    EXPECT_EQ(isStored, c.mWantV2);
    EXPECT_EQ(aGame.mCustomCursorsEnabled, c.mV2Cursor < 0);
  }
  // No crash data: no notice.
  EXPECT_TRUE(aGame.mPopups.empty());
}

TEST(DisplayDeviceIdTest, VendorAndDeviceAreReadAsHexadecimalUpToTheNextAmpersand) {
  struct Case {
    const char* mId;
    bool mHasVendor;
    int mVendor;
    bool mHasDevice;
    int mDevice;
  };
  // The rows cover both orders of the two parts, a value ended by the end of the string instead of
  // an ampersand, and parts without hexadecimal digits, which count as not found. In the first row
  // "10DE" stops at the ampersand and gives 0x10DE, or 4318.
  const Case kCases[] = {
      {"PCI\\VEN_10DE&DEV_0640&SUBSYS_00000000&REV_A1", true, 0x10DE, true, 0x0640},
      {"PCI\\DEV_68B8&VEN_1002", true, 0x1002, true, 0x68B8},
      {"PCI\\VEN_8086", true, 0x8086, false, -1},
      {"PCI\\VEN_&DEV_XYZ", false, -1, false, -1},
      {"", false, -1, false, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mId);
    // The flags start out wrong because the parser must write them in both cases, whereas the
    // numbers start at -1 because it writes those only when found.
    bool hasVendor = !c.mHasVendor;
    bool hasDevice = !c.mHasDevice;
    int aVendor = -1;
    int aDevice = -1;
    Fayn::ParseDisplayDeviceId(c.mId, &hasVendor, &aVendor, &hasDevice, &aDevice);
    EXPECT_EQ(hasVendor, c.mHasVendor);
    EXPECT_EQ(hasDevice, c.mHasDevice);
    // A value not found is left alone.
    EXPECT_EQ(aVendor, c.mVendor);
    EXPECT_EQ(aDevice, c.mDevice);
  }
}

// The rule depends on the pair of heights and not on the direction. One matching height is not
// enough, as 768 to 500 shows, and neither is an unchanged 600.
TEST(DisplayChangeTest, OnlyAChangeBetween600And500LinesIsSwitchedBack) {
  EXPECT_TRUE(Fayn::IsAvoidedDisplayChange(600, 500));
  EXPECT_TRUE(Fayn::IsAvoidedDisplayChange(500, 600));
  EXPECT_FALSE(Fayn::IsAvoidedDisplayChange(600, 600));
  EXPECT_FALSE(Fayn::IsAvoidedDisplayChange(768, 500));
  EXPECT_FALSE(Fayn::IsAvoidedDisplayChange(600, 768));
}

TEST_F(GameAppSettingsTest, EachDisplayChangeIsActedOnOnceAfterItsSecondNotice) {
  GameConstructionApp& aGame = MakeGame();
  // A size that differs from the reported modes, so that taking over 1024 by 768 is visible.
  aGame.mDisplayWidth = 1440;
  aGame.mDisplayHeight = 900;
  mDisplay.mMode = Halvorn::HostDisplayMode{1024, 768, 32, 60};
  // The platform's notice calls before and after the change: the mode is recorded once.
  Halvorn::NotifyDisplayReconfiguration(0, Halvorn::kDisplayChanged);
  EXPECT_EQ(aGame.mDisplayWidth, 1024);
  EXPECT_EQ(aGame.mDisplayHeight, 768);
  EXPECT_EQ(aGame.mSavedDisplayMode.height, 768);
  // A single call does nothing until the next one arrives.
  mDisplay.mMode = Halvorn::HostDisplayMode{800, 600, 32, 60};
  // The notice above completed its pair, so this direct call is the first of a new one: the height
  // stays 768 although the host already reports 600. The next call completes the pair and the new
  // mode is taken over. Going from 768 to 600 is not one of the changes that are switched back.
  Fayn::DisplayRegisterReconfigurationCallback(0, Halvorn::kDisplayBeginConfiguration, nullptr);
  EXPECT_EQ(aGame.mDisplayHeight, 768);
  Fayn::DisplayRegisterReconfigurationCallback(0, Halvorn::kDisplayChanged, nullptr);
  EXPECT_EQ(aGame.mDisplayHeight, 600);
  EXPECT_EQ(aGame.mDisplayWidth, 800);
  // Once the application is gone, notices reach nothing of it.
  mApp.reset();
  Halvorn::NotifyDisplayReconfiguration(0, Halvorn::kDisplayChanged);
}

}  // namespace
