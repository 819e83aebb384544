// The application object's defaults and its global pointer.
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Sound/MusicInterface.h"
#include "Module/HostGlue.h"
#include "Support/ScopedEnv.h"
#include "Support/TextFileFolder.h"

namespace {

using ApplicationObjectTest = ShellTest;

// Checks the object after construction alone: the sound manager and music interface do not exist
// yet, while the widget manager already does.
TEST_F(ApplicationObjectTest, AFreshObjectHasTheDocumentedDefaults) {
  ShellTestApp& anApp = MakeApp();
  EXPECT_EQ(anApp.mWidth, 640);
  EXPECT_EQ(anApp.mHeight, 480);
  EXPECT_TRUE(anApp.mIsWindowed);
  EXPECT_DOUBLE_EQ(anApp.GetMusicVolume(), 0.85);
  EXPECT_DOUBLE_EQ(anApp.GetSfxVolume(), 0.85);
  EXPECT_EQ(anApp.mFrameTime, 10);
  EXPECT_DOUBLE_EQ(anApp.mUpdateMultiplier, 1.0);
  EXPECT_EQ(anApp.mCursorNum, 0);
  EXPECT_EQ(anApp.mSoundManager, nullptr);
  EXPECT_EQ(anApp.mMusicInterface, nullptr);
  EXPECT_NE(anApp.mWidgetManager, nullptr);
  EXPECT_EQ(anApp.mDemoFileName, "faynapp.dmo");
  // Read through the display host at construction.
  EXPECT_EQ(anApp.mDisplayWidth, 1440);
  EXPECT_EQ(anApp.mDisplayHeight, 900);
  EXPECT_EQ(anApp.GetString("UP_TO_DATE_TITLE"), L"Up to Date");
  // A missing compat.cfg is no error.
  EXPECT_TRUE(anApp.mPopups.empty());
  EXPECT_EQ(anApp.mCompat.mCompatCfgMachine, nullptr);
}

TEST_F(ApplicationObjectTest, TheGlobalPointerLivesAsLongAsTheObject) {
  MakeApp();
  EXPECT_EQ(Fayn::gFaynAppBase, mApp.get());
  mApp.reset();
  // The destructor must clear the pointer, or later code would reach a deleted application.
  EXPECT_EQ(Fayn::gFaynAppBase, nullptr);
}

TEST_F(ApplicationObjectTest, VolumesAndMutesAreSafeBeforeInit) {
  ShellTestApp& anApp = MakeApp();
  // Without a sound manager the master volume reads 0, although the effects volume starts at 0.85.
  // Setting it still works, and shows in the effects volume.
  EXPECT_DOUBLE_EQ(anApp.GetMasterVolume(), 0.0);
  anApp.SetMasterVolume(0.4);
  EXPECT_DOUBLE_EQ(anApp.GetSfxVolume(), 0.4);
  anApp.PlaySample(3);
  anApp.Mute(false);
  // Mute(false) mutes as well; its argument is not an on/off switch.
  EXPECT_TRUE(anApp.IsMuted());
}

TEST_F(ApplicationObjectTest, TheCompatibilityScriptRunsAtConstructionOrItsErrorIsShown) {
  struct Case {
    const char* mScript;
    bool mHasMachine;
    const char* mShown;
  };
  const Case kCases[] = {
      {"function (int) Answer { return 42; }\n", true, ""},
      {"}", false, "Configuration file parse error: compat.cfg(1) : syntax error"},
  };
  for (const Case& aCase : kCases) {
    TextFileFolder aFolder;
    // The script and the variable must be in place before MakeApp, because the constructor reads
    // compat.cfg.
    aFolder.Write("Data/compat.cfg", aCase.mScript);
    TestSupport::ScopedEnv anEnv("PELLACORD_DATA", aFolder.PathOf("Data"));
    Halvorn::ResetResourceFolderCache();
    // The constructor's popup is the base one, which writes the text to standard error.
    ::testing::internal::CaptureStderr();
    ShellTestApp& anApp = MakeApp();
    const std::string aShown = ::testing::internal::GetCapturedStderr();
    // A script that does not parse leaves no machine behind, the same state as with no file, yet
    // construction completes.
    EXPECT_EQ(anApp.mCompat.mCompatCfgMachine != nullptr, aCase.mHasMachine) << aCase.mScript;
    EXPECT_NE(aShown.find(aCase.mShown), std::string::npos) << aShown;
    // The application goes before the variable is restored; aFolder, declared first in the loop
    // body, is destroyed last. Each case so starts with no trace of the one before.
    mApp.reset();
    anEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }
}

}  // namespace
