// The command line: argv lists through the platform's command-line text to the option handler, and what
// each option does.
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Shell/DemoTools.h"

#include "System/SysInfo.h"

#include <sys/wait.h>

#include <climits>
#include <csignal>
#include <filesystem>

namespace {

// A list of pairs, so comparing two of them checks the order and the repeats of the handler's
// calls as well as the names and values.
typedef std::vector<std::pair<std::string, std::string>> OptionList;

// Takes the place of the option handler and does not call the base, so parsing can be checked
// without an option taking effect or ending the program.
class OptionRecordingApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  OptionList mOptions;
  void HandleCmdLineParam(const std::string& theName, const std::string& theValue) override {
    mOptions.emplace_back(theName, theValue);
  }
};

// Shows popups as the base does (standard error), for the death tests.
class PlainPopupApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  void Popup(const std::string& theText) override { FaynAppBase::Popup(theText); }
  void Popup(const Fayn::FaynString& theText) override { FaynAppBase::Popup(theText); }
};

// Runs the tests with the temporary folder as current directory, because the demo options turn
// relative names into paths there. mFolder is a member, so it exists before SetUp and outlives
// TearDown.
class CommandLineTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mOldDir = std::filesystem::current_path();
    std::filesystem::current_path(mFolder.Path());
  }
  void TearDown() override {
    // The process leaves the folder here because mFolder is destroyed only after TearDown has
    // finished.
    std::filesystem::current_path(mOldDir);
    // The argument list belongs to the process, not to the fixture; left in place it would reach
    // the next test.
    Halvorn::CSystem::RemoveAllArguments();
    ShellTest::TearDown();
  }
  // Replaces the whole list. The first entry stands for the program's name and is not an option;
  // an empty vector leaves no arguments at all, not even that name.
  static void SetArguments(const std::vector<std::string>& theArgv) {
    Halvorn::CSystem::RemoveAllArguments();
    for (const std::string& anArgument : theArgv) Halvorn::CSystem::AddArgument(anArgument.c_str());
  }
  void MakeDemos(std::initializer_list<int> theNumbers) {
    for (int aNumber : theNumbers) TestSupport::WriteFile(Demo(aNumber), "demo");
  }
  // The name the numbering code looks for: 3 gives faynapp3.dmo in the temporary folder.
  std::string Demo(int theNumber) { return mFolder.Join("faynapp" + std::to_string(theNumber) + ".dmo"); }

  TestSupport::ScopedTempFolder mFolder{"cmdline"};
  std::filesystem::path mOldDir;
};

TEST_F(CommandLineTest, ArgumentListsReachTheHandlerIntact) {
  // Long enough to show that a value is not cut to a short buffer on its way through the
  // command-line text.
  const std::string aLong(600, 'l');
  struct Row {
    std::vector<std::string> mArgv;
    OptionList mOptions;
  };
  // Quotes are dropped from a value, and so is a further equals sign: -a=1=2 arrives as "12". An
  // option with nothing after its equals sign gives the same empty value as one without the sign.
  // Spaces inside an argument must survive the trip through one joined text.
  const Row kRows[] = {
      {{}, {}},
      {{"pellacord"}, {}},
      {{"/opt/my game/pellacord", "-demofile=my demo.dmo", "-play"},
       {{"-demofile", "my demo.dmo"}, {"-play", ""}}},
      {{"pellacord", "-changedir=\"x\"", "-record"}, {{"-changedir", "x"}, {"-record", ""}}},
      {{"pellacord", "-a=1=2", "-b="}, {{"-a", "12"}, {"-b", ""}}},
      {{"pellacord", "-demofile=" + aLong, "-play"}, {{"-demofile", aLong}, {"-play", ""}}},
      // No closing quote after the program's name: nothing is parsed.
      {{"\"pellacord", "-play"}, {}},
      // A nameless option calls nothing and keeps collecting into its value.
      {{"pellacord", "=v", "-play"}, {}},
  };
  for (const Row& aRow : kRows) {
    // Must come before DoParseCmdLine, which works from the process's command line and takes no
    // arguments of its own.
    SetArguments(aRow.mArgv);
    OptionRecordingApp& anApp = MakeApp<OptionRecordingApp>();
    anApp.DoParseCmdLine();
    // The flag is set even for the rows in which no option is found.
    EXPECT_TRUE(anApp.mCmdLineParsed);
    EXPECT_EQ(anApp.mOptions, aRow.mOptions) << GetCommandLineA();
  }
}

TEST_F(CommandLineTest, OptionsSetTheDemoModeTheFileAndTheFlags) {
  ShellTestApp& anApp = MakeApp();
  // Calls the handler directly, without the parser. The calls build on one another: -play has to
  // clear the recording flag that -record set, since the two modes exclude each other.
  anApp.HandleCmdLineParam("-record", "");
  EXPECT_TRUE(anApp.mRecordingDemoBuffer);
  anApp.HandleCmdLineParam("-play", "");
  EXPECT_TRUE(anApp.mPlayingDemoBuffer);
  EXPECT_FALSE(anApp.mRecordingDemoBuffer);
  // Neither mode option names a file, so the default name still stands.
  EXPECT_EQ(anApp.mDemoFileName, "faynapp.dmo");
  anApp.HandleCmdLineParam("-demofile", "my demo.dmo");
  // A relative name is joined to the current directory at once; the absolute one below is taken as
  // it is.
  EXPECT_EQ(anApp.mDemoFileName, mFolder.Join("my demo.dmo"));
  anApp.HandleCmdLineParam("-demofile", "/tmp/x.dmo");
  EXPECT_EQ(anApp.mDemoFileName, "/tmp/x.dmo");
  anApp.HandleCmdLineParam("-screensaver", "");
  EXPECT_TRUE(anApp.IsScreenSaver());
  anApp.HandleCmdLineParam("-changedir", "/somewhere");
  EXPECT_EQ(anApp.mChangeDirTo, "/somewhere");
  anApp.mPlayingDemoBuffer = false;
}

TEST_F(CommandLineTest, NumberedDemosKeepTheNewestAndPlayBackwards) {
  struct Row {
    std::vector<int> mPresent;
    const char* mOption;
    const char* mValue;
    int mChosen;
    std::vector<int> mLeft;
  };
  // -recnum picks one above the highest number present and counts the coming recording among those
  // to keep: with 1 and 2 present, keeping 2 deletes 1 and records 3. Zero or a text that is no
  // number deletes nothing. -playnum counts back from the highest, 1 being the newest: 7 - (3 - 1)
  // = 5, although no such file exists. A value below 1 counts as 1.
  const Row kRows[] = {
      {{1, 2}, "-recnum", "2", 3, {2}},
      {{1, 2}, "-recnum", "0", 3, {1, 2}},
      {{1, 2}, "-recnum", "abc", 3, {1, 2}},
      {{}, "-recnum", "1", 1, {}},
      {{3, 4, 7}, "-playnum", "1", 7, {3, 4, 7}},
      {{3, 4, 7}, "-playnum", "3", 5, {3, 4, 7}},
      {{3, 4, 7}, "-playnum", "-4", 7, {3, 4, 7}},
  };
  for (const Row& aRow : kRows) {
    // The numbers present decide the result, so the files of the row before have to go.
    for (const auto& anEntry : std::filesystem::directory_iterator(mFolder.Path()))
      std::filesystem::remove(anEntry.path());
    for (int aNumber : aRow.mPresent) MakeDemos({aNumber});
    ShellTestApp& anApp = MakeApp();
    anApp.HandleCmdLineParam(aRow.mOption, aRow.mValue);
    const bool isRecording = std::string(aRow.mOption) == "-recnum";
    // Absolute: the file is read or written after start-up moved to another folder.
    EXPECT_EQ(anApp.mDemoFileName, Demo(aRow.mChosen)) << aRow.mOption << " " << aRow.mValue;
    EXPECT_EQ(anApp.mRecordingDemoBuffer, isRecording);
    EXPECT_EQ(anApp.mPlayingDemoBuffer, !isRecording);
    // The recording would otherwise be written when the object goes.
    anApp.mPlayingDemoBuffer = false;
    anApp.mRecordingDemoBuffer = false;
    // Covers the chosen numbers too: choosing 3 to record or 5 to play must not create a file. 6
    // occurs in no row.
    for (int aNumber : {1, 2, 3, 4, 5, 7}) {
      const bool isLeft = std::count(aRow.mLeft.begin(), aRow.mLeft.end(), aNumber) != 0;
      EXPECT_EQ(std::filesystem::exists(Demo(aNumber)), isLeft)
          << aRow.mOption << " " << aRow.mValue << " " << aNumber;
    }
  }
}

TEST_F(CommandLineTest, DemoNumbersAtTheEndOfTheRangeNeitherOverflowNorCount) {
  // INT_MAX - 1 is the last usable number; INT_MAX and negative numbers are ignored.
  const std::string aTop = std::to_string(INT_MAX - 1);
  for (const std::string& aName : {aTop, std::to_string(INT_MAX), std::string("-2147483648")})
    TestSupport::WriteFile(mFolder.Join("faynapp" + aName + ".dmo"), "");
  // The INT_MAX file is there but passed over, so the result can still be raised by one without
  // overflow.
  EXPECT_EQ(Fayn::GetMaxDemoFileNum(mFolder.Join("faynapp"), 100, false), INT_MAX - 1);

  ShellTestApp& anApp = MakeApp();
  anApp.HandleCmdLineParam("-recnum", "100");
  // One above INT_MAX - 1 is INT_MAX itself, the largest number an int can hold.
  EXPECT_EQ(anApp.mDemoFileName, mFolder.Join("faynapp" + std::to_string(INT_MAX) + ".dmo"));
  anApp.HandleCmdLineParam("-playnum", "2147483647");
  // (INT_MAX - 1) - (INT_MAX - 1) = 0, the furthest back that counting can reach here.
  EXPECT_EQ(anApp.mDemoFileName, mFolder.Join("faynapp0.dmo"));
  anApp.HandleCmdLineParam("-playnum", "-2147483648");
  // The smallest int counts as 1 like other values below 1. Subtracting from it before that check
  // would overflow.
  EXPECT_EQ(anApp.mDemoFileName, mFolder.Join("faynapp" + aTop + ".dmo"));
  anApp.mPlayingDemoBuffer = false;
  anApp.mRecordingDemoBuffer = false;
}

TEST_F(CommandLineTest, DemoNumberingReadsOnlyNumberedNames) {
  MakeDemos({1, 2, 5});
  // Three near misses: no number, a letter after the number, and a further extension. Read
  // loosely, the 9 or the 8 would beat the expected 5.
  TestSupport::WriteFile(mFolder.Join("faynapp.dmo"), "");
  TestSupport::WriteFile(mFolder.Join("faynapp9x.dmo"), "");
  TestSupport::WriteFile(mFolder.Join("faynapp8.dmo.bak"), "");
  // Keeping 3 leaves two files, the third place being for the coming recording. Files are counted,
  // not a span of numbers: 2 stays although it lies three below 5.
  EXPECT_EQ(Fayn::GetMaxDemoFileNum(mFolder.Join("faynapp"), 3, true), 5);
  EXPECT_FALSE(std::filesystem::exists(Demo(1)));
  EXPECT_TRUE(std::filesystem::exists(Demo(2)));
  // With no matching file the highest is 0, which makes the first recording number 1.
  EXPECT_EQ(Fayn::GetMaxDemoFileNum(mFolder.Join("other"), 3, true), 0);
}

TEST_F(CommandLineTest, AnUnknownOptionEndsTheProgramWithStatusOne) {
  // This style runs the test binary again for the child process instead of only forking, so the
  // child passes through SetUp and the lines before the death check itself.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Option names are case-sensitive: -play is known, -Play is not.
  SetArguments({"pellacord", "-Play"});
  EXPECT_EXIT(
      {
        PlainPopupApp& anApp = MakeApp<PlainPopupApp>();
        anApp.DoParseCmdLine();
      },
      ::testing::ExitedWithCode(1), "Invalid command line parameter: -Play");
}

TEST_F(CommandLineTest, CrashEndsTheProgramAsAFaultDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
#if defined(__SANITIZE_ADDRESS__)
  // The fault reaches the sanitizer's handler, which reports it and ends the process itself.
  EXPECT_EXIT(
      MakeApp().HandleCmdLineParam("-crash", ""),
      [](int theStatus) { return WIFEXITED(theStatus) && WEXITSTATUS(theStatus) != 0; }, "SEGV");
#else
  // The app is made inside the checked statement, so it exists only in the child. With no
  // sanitizer to catch it, the fault shows as a signal and not as an exit code.
  EXPECT_EXIT(MakeApp().HandleCmdLineParam("-crash", ""), ::testing::KilledBySignal(SIGSEGV), "");
#endif
}

}  // namespace
