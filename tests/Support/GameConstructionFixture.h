// The game application as its constructor makes it, on the shell's fake host and display: a resource folder
// of the test's own (with the compatibility script the test writes, or none), the display hardware's video
// memory as the test sets it, and popups recorded. The program registers SUPPORT_USER_FOLDER_ENVIRONMENT()
// so that the preferences the application writes stay in a folder of its own. Header-only; later tests
// extend it rather than copy it.
#pragma once

#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ArtResolution.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "Module/HostGlue.h"

#include <filesystem>
#include <string>
#include <vector>

// The game application without a window, audio or sleeps; popups are recorded once construction is over
// (the constructor's own reach standard error through the framework's).
class GameConstructionApp : public Fayn::GameApp {
 public:
  std::vector<std::string> mPopups;

  explicit GameConstructionApp(bool theSkipLogos = false) : GameApp(theSkipLogos) {
    mNoSoundNeeded = true;
    mSleep = [](uint32_t) {};
  }
  void MakeWindow() override {}
  bool ChangeDirHook(const char*) override { return true; }
  void Popup(const std::string& theString) override { mPopups.push_back(theString); }
  void Popup(const Fayn::FaynString& theString) override {
    mPopups.push_back(Fayn::FaynStringToString(theString));
  }
};

class GameConstructionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mDataEnv.Set("PELLACORD_DATA", mDataFolder.Path().string());
    Halvorn::ResetResourceFolderCache();
    sVideoMemoryMB = 0;
    Fayn::SetVideoMemoryQuery([] { return sVideoMemoryMB; });
  }
  void TearDown() override {
    ShellTest::TearDown();
    Fayn::SetVideoMemoryQuery(nullptr);
    Fayn::SetGameUsesHighResArt(false);
    mDataEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }

  // The compatibility script the next application compiles.
  void WriteCompatScript(const std::string& theText) {
    TestSupport::WriteFile(mDataFolder.Path() / "compat.cfg", theText);
  }
  // The project's own script, as the stand-in data set carries it.
  void UseProjectCompatScript() {
    WriteCompatScript(TestSupport::ReadFile(std::filesystem::path(PELLACORD_SOURCE_DIR) / "data/compat.cfg"));
  }

  template <class App = GameConstructionApp>
  App& MakeGame() {
    auto anApp = std::make_unique<App>();
    App& aRef = *anApp;
    mApp = std::move(anApp);
    return aRef;
  }

  // What the display hardware reports as its video memory, in MB.
  static inline int sVideoMemoryMB = 0;
  TestSupport::ScopedTempFolder mDataFolder{"data"};
  TestSupport::ScopedEnv mDataEnv;
};
