#include "System/LastError.h"
#include "Processes/Launch.h"
#include "System/Host.h"
#include "System/SysInfo.h"
#include "Support/FileContents.h"
#include "Support/RecordingLauncher.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/WindowsPath.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { Halvorn::SetLauncher(&mLauncher); }
  void TearDown() override { Halvorn::SetLauncher(nullptr); }

  BOOL Open(const char* inVerb, const char* inFile) {
    SHELLEXECUTEINFOA record{};
    record.cbSize = sizeof record;
    record.lpVerb = inVerb;
    record.lpFile = inFile;
    return ShellExecuteExA(&record);
  }

  RecordingLauncher mLauncher;
};

using Args = std::vector<std::string>;

TEST_F(LaunchTest, OpensWebAddressesAndDrivePathsWithTheDesktopOpener) {
  EXPECT_EQ(Open("open", "http://example.com/a?b=c d"), TRUE);
  EXPECT_EQ(Open("open", "C:\\docs\\readme.txt"), TRUE);
  EXPECT_EQ(Open("open", "D:\\My Games\\r\xC3\xA9sum\xC3\xA9 #1.txt"), TRUE);
  ASSERT_EQ(mLauncher.calls.size(), 3u);
  EXPECT_EQ(mLauncher.calls[0], (Args{"xdg-open", "http://example.com/a?b=c d"}));
  EXPECT_EQ(mLauncher.calls[1], (Args{"xdg-open", "file:///docs/readme.txt"}));
  EXPECT_EQ(mLauncher.calls[2], (Args{"xdg-open", "file:///My%20Games/r%C3%A9sum%C3%A9%20%231.txt"}));
}

TEST_F(LaunchTest, RefusesOtherVerbsPathsWithoutDriveAndFailedLaunches) {
  SetLastError(0);
  EXPECT_EQ(Open("edit", "http://example.com"), FALSE);
  EXPECT_EQ(Open("opened", "http://example.com"), FALSE);
  EXPECT_EQ(Open(nullptr, "http://example.com"), FALSE);
  EXPECT_EQ(GetLastError(), 0u) << "a refused verb sets no error";
  EXPECT_EQ(Open("open", "docs\\readme.txt"), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(mLauncher.calls.empty());
  mLauncher.result = -1;
  SetLastError(0);
  EXPECT_EQ(Open("open", "https://example.com"), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(LaunchTest, ShellExecuteTellsSuccessByAValueAbove32) {
  EXPECT_GT(
      reinterpret_cast<uintptr_t>(ShellExecuteA(nullptr, "open", "http://example.com", nullptr, nullptr, 1)),
      32u);
  ASSERT_EQ(mLauncher.calls.size(), 1u);
  EXPECT_EQ(mLauncher.calls[0][1], "http://example.com");
  mLauncher.result = -1;
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "http://example.com", nullptr, nullptr, 1), nullptr);
  mLauncher.calls.clear();
  EXPECT_EQ(ShellExecuteW(nullptr, L"open", L"http://example.com", nullptr, nullptr, 1), nullptr);
  EXPECT_EQ(ShellExecuteExW(nullptr), FALSE);
  EXPECT_TRUE(mLauncher.calls.empty());
}

TEST_F(LaunchTest, WinExecStartsProgramsAndOpensDocuments) {
  TestSupport::ScopedTempFolder temp("launch");
  const auto& folder = temp.Path();
  const auto program = folder / "tool";
  const auto document = folder / "notes.txt";
  std::ofstream(program) << "#!/bin/true\n";
  std::ofstream(document) << "text\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);

  EXPECT_EQ(WinExec(("C:" + program.string()).c_str(), 1), 32u);
  EXPECT_EQ(WinExec(("C:" + document.string()).c_str(), 1), 32u);
  ASSERT_EQ(mLauncher.calls.size(), 2u);
  EXPECT_EQ(mLauncher.calls[0], (Args{program.string()}));
  EXPECT_EQ(mLauncher.calls[1], (Args{"xdg-open", "file://" + document.string()}));

  SetLastError(0);
  EXPECT_EQ(WinExec(program.string().c_str(), 1), 2u) << "no drive prefix";
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(WinExec(("C:" + (folder / "missing").string()).c_str(), 1), 2u);
  EXPECT_EQ(mLauncher.calls.size(), 2u);

  // A relative path runs the file in the current folder, never a program of that name on PATH.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const std::string here = std::filesystem::current_path().string();
  EXPECT_EQ(WinExec("C:tool", 1), 32u);
  EXPECT_EQ(WinExec("C:notes.txt", 1), 32u);
  std::filesystem::current_path(previous);
  ASSERT_EQ(mLauncher.calls.size(), 4u);
  EXPECT_EQ(mLauncher.calls[2], (Args{here + "/tool"}));
  EXPECT_EQ(mLauncher.calls[3], (Args{"xdg-open", Halvorn::FileUrlForPath(here + "/notes.txt")}));
}

TEST_F(LaunchTest, CreateProcessStartsAProgramAtAWindowsPath) {
  TestSupport::ScopedTempFolder temp("create");
  const auto& folder = temp.Path();
  const auto program = folder / "tool";
  std::ofstream(program) << "#!/bin/true\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const std::string windows = TestSupport::WindowsPathOf(program.string());
  STARTUPINFOA startup{};
  PROCESS_INFORMATION info{};
  EXPECT_EQ(
      CreateProcessA(windows.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info),
      TRUE);
  EXPECT_EQ(CreateProcessA(program.string().c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &info),
            FALSE)
      << "a name with a slash is refused at once";
  EXPECT_EQ(CreateProcessA((windows + "-missing").c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &info),
            FALSE);
  ASSERT_EQ(mLauncher.calls.size(), 1u);
  EXPECT_EQ(mLauncher.calls[0], (Args{program.string()}));
}

TEST(LaunchPaths, WindowsPathsInPosixStyle) {
  struct Case {
    const char* in;
    bool drive;
    const char* out;
  } cases[] = {
      {"C:\\docs\\readme.txt", true, "/docs/readme.txt"},
      {"c:\\", true, "/"},
      {"D:\\a\\b\\", true, "/a/b"},
      {"docs\\readme.txt", false, "docs/readme.txt"},
      {":\\x", false, ":/x"},
  };
  for (const Case& c : cases) {
    char out[Halvorn::kPosixStyleBufferSize];
    EXPECT_EQ(Halvorn::ConvertWindowsToPosixStyle(c.in, out), c.drive) << c.in;
    EXPECT_STREQ(out, c.out) << c.in;
  }
  char out[Halvorn::kPosixStyleBufferSize];
  EXPECT_FALSE(Halvorn::ConvertWindowsToPosixStyle(("C:\\" + std::string(600, 'a')).c_str(), out));
  EXPECT_STREQ(out, "");
}

TEST(LaunchDefault, StartsARealProgramWithoutAShell) {
  // The argument would run a second command if it ever reached a shell.
  TestSupport::ScopedTempFolder temp("shell");
  const auto marker = temp.Path() / "touched";
  const int pid = Halvorn::Launcher().Launch({"true", "; touch " + marker.string()});
  EXPECT_GT(pid, 0);
  EXPECT_EQ(Halvorn::Launcher().Launch({"pellacord-no-such-program"}), -1);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

// Waits up to five seconds for a condition.
template <typename Condition>
bool Eventually(Condition inCondition) {
  for (int i = 0; i < 500; ++i) {
    if (inCondition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return inCondition();
}

// A zombie still answers a signal test; only a collected child is gone.
bool Collected(int inPid) { return ::kill(inPid, 0) != 0 && errno == ESRCH; }

TEST(LaunchDefault, LaunchedChildrenAreCollectedWhenTheyEnd) {
  struct Case {
    const char* what;
    int (*launch)();
  } cases[] = {
      {"launcher", [] { return Halvorn::Launcher().Launch({"true"}); }},
      {"host spawn", [] { return Halvorn::HostSpawn({"/bin/true"}); }},
  };
  for (const Case& c : cases) {
    const int pid = c.launch();
    ASSERT_GT(pid, 0) << c.what;
    EXPECT_TRUE(Eventually([pid] { return Collected(pid); })) << c.what << " left a zombie";
  }
}

TEST(LaunchDefault, CreateProcessStartsTheProgramInTheWorkingFolderNotANamesakeOnPath) {
  TestSupport::ScopedTempFolder temp("exact");
  const auto here = temp.Path() / "here";
  const auto onPath = temp.Path() / "bin";
  const auto marker = temp.Path() / "ran";
  for (const auto& [dir, word] : {std::pair{here, "here"}, std::pair{onPath, "path"}}) {
    TestSupport::WriteFile(dir / "tool",
                           "#!/bin/sh\necho " + std::string(word) + " > '" + marker.string() + "'\n");
    std::filesystem::permissions(dir / "tool", std::filesystem::perms::owner_all);
  }
  BOOL started = FALSE;
  {
    TestSupport::ScopedEnv path("PATH", onPath.string() + ":/usr/bin:/bin");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(here);
    STARTUPINFOA startup{};
    PROCESS_INFORMATION info{};
    started = CreateProcessA("tool", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info);
    std::filesystem::current_path(previous);
  }
  EXPECT_EQ(started, TRUE);
  EXPECT_TRUE(Eventually([&] { return TestSupport::ReadFile(marker).size() >= 5; }));
  EXPECT_EQ(TestSupport::ReadFile(marker), "here\n");
}

}  // namespace
