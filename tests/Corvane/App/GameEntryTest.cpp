// The program's entry: the system check, the per-user folders, the one-shot timer in the host loop that
// makes, runs and destroys the application, the exit status, and the relaunch.
#include "Support/FakeSystemHost.h"
#include "Support/GameConstructionFixture.h"
#include "Support/UserFolderEnvironment.h"

#include "Corvane/App/GameMain.h"
#include "Corvane/Map/VimuDialog.h"

#include "System/RunLoop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gSteps;

// Every step the entry takes with the application, and gApp as each step finds it.
class EntryApp : public GameConstructionApp {
 public:
  bool mAsksRelaunch = false;
  bool mFailsStart = false;
  // The display-mode confirmation is up and goes unanswered until its countdown runs out.
  bool mLeavesConfirmation = false;

  ~EntryApp() override { gSteps.push_back(Fayn::gApp == this ? "delete" : "delete: gApp lost"); }
  void Init() override { gSteps.push_back(Fayn::gApp == this ? "init" : "init: no gApp"); }
  void Start() override {
    gSteps.push_back("start");
    if (mLeavesConfirmation) {
      AddDialog(kConfirmDialogId, new Fayn::VimuDialog(kConfirmDialogId, true, L"", L"", L"", 0));
      mConfirmCountdown = 3;
      for (int i = 0; i < 10 && !mShutdown; ++i) UpdateFrames();
      gSteps.push_back(mRelaunch ? "reverted" : "not reverted");
      return;
    }
    mRelaunch = mAsksRelaunch;
    mStartupFailed = mFailsStart;
  }
  void Shutdown() override {
    if (!mShutdown) gSteps.push_back("shutdown");
    GameApp::Shutdown();
  }
};

class AlertHost : public Halvorn::FakeSystemHost {
 public:
  std::vector<std::string> mAlerts;
  void ShowAlert(const std::string& theText) override { mAlerts.push_back(theText); }
};

class GameEntryTest : public GameConstructionTest {
 protected:
  void SetUp() override {
    GameConstructionTest::SetUp();
    gSteps.clear();
    Halvorn::SetSystemInfoHost(&mSystemHost);
    Halvorn::CSystem::ResetCachedFacts();
    Halvorn::CSystem::mSystemVersion = 0x1040;
    // Each turn of the host loop notes whether an application exists.
    Halvorn::RunLoopSetHostPump([] { gSteps.push_back(Fayn::gApp != nullptr ? "loop: app" : "loop: none"); });
  }
  void TearDown() override {
    Halvorn::RunLoopSetHostPump(nullptr);
    Fayn::SetGameRelaunchProc(nullptr);
    Halvorn::SetSystemInfoHost(nullptr);
    Halvorn::CSystem::RemoveAllArguments();
    Halvorn::CSystem::ResetCachedFacts();
    GameConstructionTest::TearDown();
  }

  // Runs the entry with the arguments; the application it makes is an EntryApp set up by theSetUp.
  int Run(std::vector<std::string> theArguments, void (*theSetUp)(EntryApp&) = nullptr) {
    std::vector<char*> anArgv;
    for (std::string& anArgument : theArguments) anArgv.push_back(anArgument.data());
    anArgv.push_back(nullptr);
    const int aStatus =
        Fayn::GameMain(int(theArguments.size()), anArgv.data(), [theSetUp]() -> Fayn::GameApp* {
          gSteps.push_back("make: " + Halvorn::CSystem::GetArguments());
          auto* anApp = new EntryApp();
          if (theSetUp != nullptr) theSetUp(*anApp);
          return anApp;
        });
    // Turns of the loop before the timer was due tell nothing.
    while (!gSteps.empty() && gSteps.front() == "loop: none") gSteps.erase(gSteps.begin());
    return aStatus;
  }

  AlertHost mSystemHost;
};

TEST_F(GameEntryTest, TheTimerMakesRunsAndDestroysTheApplicationInsideTheLoop) {
  const std::filesystem::path aFolder = Support::UserFolderEnvironment::Folder() + "/Tavrin/Pellacord";
  std::filesystem::remove_all(Support::UserFolderEnvironment::Folder() + "/Tavrin");
  EXPECT_EQ(Run({"pellacord", "-skipLogos"}), 0);
  EXPECT_TRUE(std::filesystem::is_directory(aFolder));
  // The arguments reach the platform before the application is made; the application exists only
  // between its making and its deletion, and the loop ends without one.
  const std::vector<std::string> kWant = {
      "make: pellacord -skipLogos ", "init", "start", "shutdown", "delete", "loop: none"};
  EXPECT_EQ(gSteps, kWant);
  EXPECT_EQ(Fayn::gApp, nullptr);
  EXPECT_TRUE(mSystemHost.mAlerts.empty());
  // Existing folders are no obstacle.
  EXPECT_EQ(Run({"pellacord"}), 0);
}

TEST_F(GameEntryTest, ASystemOlderThanTheMinimumIsRefusedWithAnAlert) {
  struct Case {
    uint32_t mVersion;
    bool mStarts;
  };
  for (const Case& c : {Case{0x103F, false}, Case{0x1040, true}, Case{0x1610, true}}) {
    SCOPED_TRACE(c.mVersion);
    gSteps.clear();
    mSystemHost.mAlerts.clear();
    Halvorn::CSystem::mSystemVersion = c.mVersion;
    EXPECT_EQ(Run({"pellacord"}), 0);
    EXPECT_EQ(!gSteps.empty(), c.mStarts);
    const std::vector<std::string> kAlert = {"Mac OS X v10.4 (minimum) is required for this application"};
    EXPECT_EQ(mSystemHost.mAlerts, c.mStarts ? std::vector<std::string>() : kAlert);
  }
}

TEST_F(GameEntryTest, WithoutADisplayTheProgramSaysSoAndEndsWithStatus1) {
  mHost.mDisplay = RECT{0, 0, 0, 0};
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"pellacord"}), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open a display"), std::string::npos);
  EXPECT_TRUE(gSteps.empty());
}

TEST_F(GameEntryTest, AFailedStartEndsWithStatus1) {
  EXPECT_EQ(Run({"pellacord"}, [](EntryApp& theApp) { theApp.mFailsStart = true; }), 1);
  EXPECT_EQ(gSteps.back(), "loop: none");
}

TEST_F(GameEntryTest, ARelaunchStartsAgainOnceTheApplicationIsGone) {
  Fayn::SetGameRelaunchProc([] { gSteps.push_back(Fayn::gApp == nullptr ? "relaunch" : "relaunch: app"); });
  EXPECT_EQ(Run({"pellacord"}, [](EntryApp& theApp) { theApp.mAsksRelaunch = true; }), 1);
  const std::vector<std::string> kWant = {"make: pellacord ", "init",     "start",     "shutdown",
                                          "delete",           "relaunch", "loop: none"};
  EXPECT_EQ(gSteps, kWant);
}

// The confirmation's countdown reverts the settings, and the entry relaunches once the application is gone.
TEST_F(GameEntryTest, AnUnansweredScreenModeConfirmationRelaunchesThroughTheEntry) {
  Fayn::SetGameRelaunchProc([] { gSteps.push_back(Fayn::gApp == nullptr ? "relaunch" : "relaunch: app"); });
  EXPECT_EQ(Run({"pellacord"}, [](EntryApp& theApp) { theApp.mLeavesConfirmation = true; }), 1);
  const std::vector<std::string> kWant = {"make: pellacord ", "init",   "start",    "shutdown",
                                          "reverted",         "delete", "relaunch", "loop: none"};
  EXPECT_EQ(gSteps, kWant);
}

}  // namespace
