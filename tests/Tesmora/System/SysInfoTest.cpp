/*
 * Runs the system information functions against a fake host whose fields, such as user, display
 * and languages, each test sets before calling. Results then depend on the values in mHost rather
 * than on the machine, and the checks cover return values, output buffers and the last error. The
 * last test leaves the fixture out and asks the default host, so it can only compare with loose
 * bounds or with the system's own answers. Size arguments are read and written by the name
 * functions, so they are set again between calls.
 */
#include "Support/FakeSystemHost.h"
#include "System/LastError.h"
#include "System/SysInfo.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

using Halvorn::CSystem;

namespace {
// TEST_F takes the suite name from the fixture class, so this empty class names the suite while
// passing on mHost.
class SysInfoTest : public FakeSystemHostTest {};

TEST_F(SysInfoTest, SystemInfoReportsProcessorsAndArchitecture) {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  EXPECT_EQ(info.u.s.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_INTEL);
  EXPECT_EQ(info.dwNumberOfProcessors, 2u);
  EXPECT_EQ(info.dwActiveProcessorMask, 2u);
  EXPECT_EQ(info.dwPageSize, 4096u);
  EXPECT_EQ(info.dwAllocationGranularity, 0x10000u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(info.lpMaximumApplicationAddress), 0xFFFFFFFFu);
  mHost.architecture = "aarch64";
  EXPECT_EQ(CSystem::GetSystemArchitecture(), PROCESSOR_ARCHITECTURE_PPC);
}

TEST_F(SysInfoTest, NamesHonourTheBufferSize) {
  char narrow[32];
  DWORD size = sizeof narrow;
  ASSERT_TRUE(GetUserNameA(narrow, &size));
  EXPECT_STREQ(narrow, "Ann Example");
  // On success the size becomes the length without the terminator; on failure, further down, it
  // becomes the room needed with it, 12 for the same name.
  EXPECT_EQ(size, 11u);
  size = sizeof narrow;
  ASSERT_TRUE(GetComputerNameA(narrow, &size));
  EXPECT_STREQ(narrow, "ann-laptop");

  size = 5;
  std::strcpy(narrow, "keep");
  SetLastError(0);
  EXPECT_FALSE(GetUserNameA(narrow, &size));
  EXPECT_EQ(GetLastError(), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(size, 12u) << "the room needed, terminator included";
  EXPECT_STREQ(narrow, "keep");

  // The name is five bytes of UTF-8 but four characters. The wide call counts characters, so it
  // reports 4, and a buffer of 4 fails because the terminator makes it 5.
  mHost.machine = std::string("h\xC3\xB6st");
  wchar_t wide[8];
  std::wmemset(wide, L'x', 8);
  size = 8;
  ASSERT_TRUE(GetComputerNameW(wide, &size));
  EXPECT_EQ(std::wstring(wide), L"h\u00F6st");
  EXPECT_EQ(size, 4u);
  size = 4;
  EXPECT_FALSE(GetComputerNameW(wide, &size));
  EXPECT_EQ(size, 5u);
  size = 16;
  wchar_t user[16];
  ASSERT_TRUE(GetUserNameW(user, &size));
  EXPECT_EQ(std::wstring(user), L"Ann Example");
  EXPECT_EQ(size, 11u);

  // With no user name from the host the call fails even though the buffer is large enough.
  mHost.user.reset();
  size = sizeof narrow;
  EXPECT_FALSE(GetUserNameA(narrow, &size));
}

TEST_F(SysInfoTest, NullNameBufferStops) {
  DWORD size = 10;
  // A null buffer ends the process on an assertion instead of returning FALSE; the pattern must
  // match the assertion's text.
  EXPECT_DEATH(GetUserNameA(nullptr, &size), "inlpBuffer != NULL");
}

TEST_F(SysInfoTest, CommandLineAndArguments) {
  EXPECT_STREQ(GetCommandLineA(), "");
  EXPECT_EQ(CSystem::GetCommandCount(), 0);
  CSystem::AddArgument("-Windowed");
  // The text is split at the blank, so this adds two arguments and the count reaches 3.
  CSystem::AddMultipleArguments("--width=800 two");
  EXPECT_EQ(CSystem::GetCommandCount(), 3);
  // Each argument is followed by a space, the last one included, which the length sum below relies
  // on.
  EXPECT_STREQ(GetCommandLineA(), "-Windowed --width=800 two ");
  EXPECT_TRUE(CSystem::HasArgument("-WINDOWED"));
  EXPECT_EQ(CSystem::GetTheIndexOfArgument("TWO"), 2);
  EXPECT_EQ(CSystem::GetTheIndexOfArgument("three"), -1);
  // The flag is looked up without its dashes, and the value is what follows the '='.
  EXPECT_STREQ(CSystem::GetFlagValueAsString("width"), "800");
  EXPECT_EQ(CSystem::GetValueAsInteger("width"), 800);
  EXPECT_EQ(CSystem::GetFlagValueAsString("height"), nullptr);
  CSystem::AddMultipleArguments(std::string(600, 'a').c_str());
  EXPECT_EQ(CSystem::GetCommandCount(), 4);
  // The first three arguments take 10 + 12 + 4 = 26 characters with their spaces. The 600-letter
  // argument contributes 511 characters and one space, 538 in all.
  EXPECT_EQ(std::strlen(GetCommandLineA()), 26u + 511u + 1u) << "the whole text, never cut";
  CSystem::RemoveAllArguments();
  // Arguments containing a blank are put in quotes in the command line; "-play" has none and stays
  // bare.
  const char* const kArgv[] = {"/opt/my game/pellacord", "-demofile=a b.dmo", "-play"};
  CSystem::AddArgumentsFromParameters(3, kArgv);
  EXPECT_STREQ(GetCommandLineA(), "\"/opt/my game/pellacord\" \"-demofile=a b.dmo\" -play ");
}

TEST_F(SysInfoTest, EnvironmentVariables) {
  char buffer[4096];
  SetLastError(0);
  EXPECT_EQ(GetEnvironmentVariableA("PELLACORD_SURELY_UNSET_VARIABLE", buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  std::memset(buffer, 'x', sizeof buffer);
  // Success is reported as 1, not as the length of the value.
  EXPECT_EQ(GetEnvironmentVariableA("HOME", buffer, sizeof buffer), 1u);
  EXPECT_STREQ(buffer, home);
  // A size equal to the length leaves no room for the terminator. Unlike GetUserNameA, this
  // failure empties the buffer.
  EXPECT_EQ(GetEnvironmentVariableA("HOME", buffer, static_cast<DWORD>(std::strlen(home))), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(buffer, "");
}

TEST_F(SysInfoTest, SystemParameters) {
  struct Case {
    std::optional<double> acceleration;
    BOOL result;
    int speed;
  } cases[] = {{0.6875, 1, 8}, {0.7, 1, 10}, {0.0, 1, 1}, {3.0, 1, 20}, {std::nullopt, 0, 10}};
  for (const Case& c : cases) {
    mHost.acceleration = c.acceleration;
    // Starting at -1 shows that the speed is written even when the call returns 0: without a host
    // setting it still becomes 10.
    int speed = -1;
    EXPECT_EQ(SystemParametersInfoA(SPI_GETMOUSESPEED, 0, &speed, 0), c.result);
    EXPECT_EQ(speed, c.speed);
  }
  RECT area{1, 1, 1, 1};
  EXPECT_EQ(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0), 1);
  EXPECT_EQ(area.right, 1440);
  EXPECT_EQ(area.bottom, 900);
  mHost.display.reset();
  // Without a display the call still returns 1 but leaves the rectangle as it was, so callers keep
  // whatever they put there.
  RECT untouched{1, 2, 3, 4};
  EXPECT_EQ(SystemParametersInfoA(SPI_GETWORKAREA, 0, &untouched, 0), 1);
  EXPECT_EQ(untouched.right, 3);
  BOOL active = TRUE;
  EXPECT_EQ(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0), 1);
  EXPECT_EQ(active, FALSE);
  EXPECT_EQ(SystemParametersInfoA(0x1234, 0, &active, 0), 0);
}

TEST_F(SysInfoTest, VersionAndRunningOnTheCurrentSystem) {
  OSVERSIONINFOA info{};
  EXPECT_EQ(GetVersionExA(&info), 0);
  EXPECT_EQ(info.dwMajorVersion, 10u);
  EXPECT_EQ(info.dwMinorVersion, 5u);
  EXPECT_EQ(info.dwBuildNumber, 8u);
  EXPECT_TRUE(CSystem::IsRunningOnX());

  int major, minor, patch;
  EXPECT_TRUE(Halvorn::ParseSystemRelease("6.1.0-13-amd64", major, minor, patch));
  // The text after the third number is ignored: 6 * 10000 + 1 * 100 + 0 = 60100. Parts that are
  // absent, as in "5" below, become 0.
  EXPECT_EQ(major * 10000 + minor * 100 + patch, 60100);
  EXPECT_TRUE(Halvorn::ParseSystemRelease("5", major, minor, patch));
  EXPECT_EQ(minor, 0);
  EXPECT_FALSE(Halvorn::ParseSystemRelease("unknown", major, minor, patch));
}

TEST_F(SysInfoTest, LanguageIdentifiers) {
  struct Case {
    std::vector<std::string> languages;
    int result;
    const char* text;
  } cases[] = {
      {{"fr", "en"}, 1, "12"}, {{"en"}, 1, "1033"}, {{"sv"}, 0, ""},         {{"en_GB", "en"}, 1, "2057"},
      {{"German"}, 1, "7"},    {{}, 0, ""},         {{"xx", "pt"}, 1, "22"},
  };
  // The first language in the list that is known decides: "xx" is passed over for "pt", and
  // "en_GB" wins over the "en" behind it. If none is known the call returns 0 and the buffer stays
  // empty.
  for (const Case& c : cases) {
    mHost.languages = c.languages;
    char buffer[16] = "";
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, buffer, sizeof buffer), c.result);
    EXPECT_STREQ(buffer, c.text);
  }
  mHost.languages = {"en"};
  // "1033" needs five bytes with its terminator, one more than this buffer has.
  char small[4];
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  SetLastError(0);
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 2, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  wchar_t wide[8];
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE, wide, 8), 1);
  EXPECT_EQ(std::wstring(wide), L"1033");
}

TEST_F(SysInfoTest, MouseButtons) {
  EXPECT_EQ(CSystem::GetNumberOfButtonsinMouse(), 3) << "no description of the mouse";
  mHost.mouse = std::vector<Halvorn::SysMouseElement>{{9, 1}, {9, 2}, {1, 48}, {9, 5}, {9, 3}};
  // Four elements have 9 as their first number, yet the answer is 3, so the count is not a plain
  // tally of them.
  EXPECT_EQ(CSystem::GetNumberOfButtonsinMouse(), 3);
  // An empty description is not the same as none: it gives 0 buttons, while a missing one gives 3.
  mHost.mouse = std::vector<Halvorn::SysMouseElement>{};
  EXPECT_EQ(CSystem::GetNumberOfButtonsinMouse(), 0);
  EXPECT_TRUE(CSystem::IsMiddleMouseButtonEnabled());
  mHost.middleButton = 2;
  EXPECT_FALSE(CSystem::IsMiddleMouseButtonEnabled());
  mHost.middleButton = 3;
  EXPECT_TRUE(CSystem::IsMiddleMouseButtonEnabled());
}

TEST_F(SysInfoTest, SystemDirectoryIsMadeInThePreferencesFolder) {
  TestSupport::ScopedTempFolder folder("sysinfo");
  mHost.preferences = folder.Join("config");
  char buffer[MAX_PATH];
  // Asking for the directory also creates it, and success is 1 rather than the path length.
  ASSERT_EQ(GetSystemDirectoryA(buffer, sizeof buffer), 1u);
  EXPECT_EQ(std::string(buffer), mHost.preferences + "/Pellacord");
  EXPECT_TRUE(std::filesystem::is_directory(buffer));
  EXPECT_EQ(GetSystemDirectoryA(buffer, 5), 0u) << "a buffer too small for the path";
  EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 1u);
  EXPECT_STREQ(buffer, "/");
}

TEST_F(SysInfoTest, ColourPicker) {
  CHOOSECOLORA record{};
  record.rgbResult = RGB(1, 2, 3);
  record.Flags = CC_RGBINIT;
  EXPECT_EQ(ChooseColorA(&record), 0) << "cancelled";
  // Colour parts go from 8 to 16 bits by multiplying by 257, so that 255 becomes 65535; the picked
  // 0xFFFF comes back as 255.
  EXPECT_EQ(mHost.pickerStart[0], 257);
  EXPECT_EQ(mHost.pickerStart[2], 3 * 257);
  mHost.pickedRed = 0xFFFF;
  record.Flags = 0;
  EXPECT_EQ(ChooseColorA(&record), 1);
  // Without CC_RGBINIT the picker starts at 0, whatever rgbResult holds.
  EXPECT_EQ(mHost.pickerStart[0], 0);
  EXPECT_EQ(record.rgbResult, RGB(255, 0, 255));
}

TEST(SysInfoDefaultHost, AnswersFromThisMachine) {
  Halvorn::ISystemInfoHost& host = Halvorn::SystemInfoHost();
  EXPECT_GE(host.ProcessorCount(), 1);
  EXPECT_EQ(host.PageSize(), ::sysconf(_SC_PAGESIZE));
  int major = 0, minor, patch;
  EXPECT_TRUE(host.SystemVersion(major, minor, patch));
  EXPECT_GT(major, 0);
  EXPECT_TRUE(host.MachineName().has_value());
  EXPECT_TRUE(host.VolumeSpace("/").has_value());
  EXPECT_FALSE(host.VolumeSpace("/surely/not/a/path").has_value());
  EXPECT_EQ(GetSysColor(5), 0u);
  EXPECT_EQ(SetErrorMode(SEM_FAILCRITICALERRORS), 0u);
}

}  // namespace
