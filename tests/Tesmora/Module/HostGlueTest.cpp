#include "Module/HostGlue.h"
#include "Module/HostStubs.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using TestSupport::ScopedEnv;

TEST(HostGlue, PreferenceDirectoryFollowsXdgDataHomeThenHome) {
  ScopedEnv env;
  char path[kGluePathSize];
  env.Set("XDG_DATA_HOME", "/tmp/xdg-data");
  env.Set("HOME", "/home/ann");
  EXPECT_EQ(GetPreferenceDirectory(path), 1);
  EXPECT_STREQ(path, "/tmp/xdg-data/");

  env.Set("XDG_DATA_HOME", "relative/ignored");
  EXPECT_EQ(GetPreferenceDirectory(path), 1);
  EXPECT_STREQ(path, "/home/ann/.local/share/");

  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("HOME", "/home/bob/");
  EXPECT_EQ(GetPreferenceDirectory(path), 1);
  EXPECT_STREQ(path, "/home/bob/.local/share/");

  std::string tooLong = "/" + std::string(kGluePathSize, 'x');
  env.Set("XDG_DATA_HOME", tooLong.c_str());
  EXPECT_EQ(GetPreferenceDirectory(path), 0);
  EXPECT_STREQ(path, "");
}

TEST(HostGlue, ResourcePathsJoinTheDataFolderAndAreBounded) {
  ScopedEnv env;
  TestSupport::ScopedTempFolder folder("glue");
  const std::string data = folder.Path().string();
  env.Set("PELLACORD_DATA", data.c_str());
  Halvorn::ResetResourceFolderCache();
  char path[kGluePathSize];
  EXPECT_EQ(GetFullResourcePath("images/ball.png", path), 1);
  EXPECT_EQ(std::string(path), data + "/images/ball.png");

  std::string longName(kGluePathSize, 'n');
  EXPECT_EQ(GetFullResourcePath(longName.c_str(), path), 0);
  EXPECT_STREQ(path, "");

  env.Set("PELLACORD_DATA", nullptr);
  Halvorn::ResetResourceFolderCache();
  EXPECT_EQ(GetFullResourcePath("a.txt", path), 1);
  std::string expected = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/Data/a.txt";
  EXPECT_EQ(std::string(path), expected);
  Halvorn::ResetResourceFolderCache();
}

TEST(HostGlue, RelaunchedProgramStartsOnlyAfterTheCallerHasExited) {
  TestSupport::ScopedTempFolder folder("relaunch");
  const std::string marker = folder.Join("started");
  pid_t caller = fork();
  ASSERT_GE(caller, 0);
  if (caller == 0) {
    bool ok = Halvorn::SpawnAfterExit({"/usr/bin/touch", marker});
    // Mark the moment this process goes; the relaunched program must not have run before it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bool early = access(marker.c_str(), F_OK) == 0;
    _exit(ok && !early ? 0 : 1);
  }
  int status = 0;
  waitpid(caller, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  bool started = false;
  for (int i = 0; i < 250 && !started; ++i) {
    started = access(marker.c_str(), F_OK) == 0;
    if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(started);
  EXPECT_FALSE(Halvorn::SpawnAfterExit({}));
}

TEST(HostGlue, SmallHelpers) {
  EXPECT_EQ(wcsnicmp(L"Image", L"IMAGES", 5), 0);
  EXPECT_EQ(wcsnicmp(L"Image", L"IMAGES", 6), 1);

  char buffer[8];
  EXPECT_EQ(sprintf_s(buffer, sizeof buffer, "%s-%d", "ab", 12), 5);
  EXPECT_STREQ(buffer, "ab-12");
  EXPECT_EQ(sprintf_s(buffer, sizeof buffer, "Message: %s\n", "far too long"), -1);
  EXPECT_EQ(buffer[7], '\0');
  EXPECT_EQ(sprintf_s(nullptr, 8, "x"), -1);
  EXPECT_EQ(sprintf_s(buffer, 8, nullptr), -1);

  char bytes[] = "abcdef";
  BlockMoveData(bytes, bytes + 1, 3);
  EXPECT_STREQ(bytes, "aabcef");
  BlockMoveData(bytes, bytes + 1, 0);
  BlockMoveData(bytes, bytes + 1, -4);
  EXPECT_STREQ(bytes, "aabcef");

  RECT rect{};
  EXPECT_EQ(WinSetRect(&rect, 1, 2, 3, 4), TRUE);
  EXPECT_EQ(WinOffsetRect(&rect, 10, 20), TRUE);
  EXPECT_EQ(rect.left, 11);
  EXPECT_EQ(rect.bottom, 24);
}

TEST(HostStubs, MulDivRoundsAsWindowsDoes) {
  struct Case {
    int a, b, c, result;
  };
  const Case cases[] = {
      {10, 3, 4, 8},
      {10, 1, 4, 3},
      {-10, 1, 4, -3},
      {5, 1, -2, -3},
      {7, 1, 2, 4},
      {-7, 1, 2, -4},
      {1, 1, 0, -1},
      {0x40000000, 4, 2, -1},  // 2^31 does not fit
      {-0x40000000, 4, 2, INT32_MIN},
      {46341, 46341, 46341, 46341},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
  }
}

TEST(HostStubs, AnswerWithFailureOrNeutralValuesAndClearOutputs) {
  // Nothing is shown; the text reaches standard error as "title: text".
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_OK), IDOK);
  EXPECT_EQ(MessageBoxW(nullptr, L"\u00E9t\u00E9", L"c", MB_OK), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "c: t\nc: \xC3\xA9t\xC3\xA9\n");
  EXPECT_EQ(LoadLibraryA("x.dll"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "f"), nullptr);
  EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
  EXPECT_EQ(OpenFileMappingA(0, FALSE, "name"), nullptr);

  TEXTMETRICA metrics;
  std::memset(&metrics, 0x5A, sizeof metrics);
  EXPECT_EQ(GetTextMetricsA(nullptr, &metrics), FALSE);
  EXPECT_EQ(metrics.tmHeight, 0);
  char title[4] = "abc";
  EXPECT_EQ(GetWindowTextA(nullptr, title, 4), 0);
  EXPECT_STREQ(title, "");
  HMIXER mixer = reinterpret_cast<HMIXER>(1);
  EXPECT_NE(mixerOpen(&mixer, 0, 0, 0, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(mixer, nullptr);
  DWORD code = 77;
  EXPECT_EQ(GetExitCodeProcess(nullptr, &code), FALSE);
  EXPECT_EQ(code, 0u);

  char text[6];
  EXPECT_EQ(StringCchCopy(text, sizeof text, "abc"), S_OK);
  EXPECT_EQ(StringCchCat(text, sizeof text, "defg"), STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(text, "abcde");
  EXPECT_EQ(StringCchPrintf(text, sizeof text, "%d", 12), S_OK);
  EXPECT_STREQ(text, "12");

  char stamp[9];
  EXPECT_EQ(_strtime_s(stamp, sizeof stamp), 0);
  EXPECT_EQ(std::strlen(stamp), 8u);
  EXPECT_EQ(stamp[2], ':');
  EXPECT_EQ(_strdate_s(stamp, sizeof stamp), 0);
  EXPECT_EQ(stamp[2], '/');
  EXPECT_EQ(_strdate_s(stamp, 8), 34);
  EXPECT_EQ(_strtime_s(nullptr, 9), 22);
  void* scratch = _alloca(16);
  EXPECT_NE(scratch, nullptr);
}

}  // namespace
