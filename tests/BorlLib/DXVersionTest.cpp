// The DirectX version probe: the packed number and text from the three outputs, the file-version table
// fed by a fake version source, the comparisons, and the ordinal of the packed number.
#include "BorlLib/DXVersion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

using namespace BorlLib;

// File versions by the file name after the system folder; files not named have none.
std::map<std::string, ULARGE_INTEGER> gFakeFileVersions;

// Stands in for reading a file's version. The name keeps its leading backslash, so the table's
// keys need one too, and a path without a backslash would make substr throw. For a file not in the
// table the output is left as it was.
HRESULT FakeFileVersion(const char* thePath, ULARGE_INTEGER* theVersion) {
  const std::string aPath = thePath;
  const std::string aName = aPath.substr(aPath.find_last_of('\\'));
  auto aFound = gFakeFileVersions.find(aName);
  if (aFound == gFakeFileVersions.end()) return kDXVersionFail;
  *theVersion = aFound->second;
  return 0;
}

// The version source and the table are global and outlive a test. Both are reset here because the
// first test installs no source and expects no file to have a version.
class DXVersionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetFileVersionSource(nullptr);
    gFakeFileVersions.clear();
  }
};

TEST_F(DXVersionTest, WithoutVersionedFilesTheProbeSucceedsWithVersionZero) {
  // Starts at a value other than zero, so the check shows that the probe really writes its 0.
  DWORD aVersion = 77;
  char aText[8] = "x";
  EXPECT_EQ(GetDXVersion(&aVersion, aText, sizeof aText), 0);
  EXPECT_EQ(aVersion, 0u);
  EXPECT_STREQ(aText, "0.0");
  EXPECT_EQ(GetDirectXVersion(), 0);
  // Outputs not asked for are not written.
  char anUntouched[4] = "abc";
  EXPECT_EQ(GetDXVersion(nullptr, anUntouched, 0), 0);
  EXPECT_STREQ(anUntouched, "abc");
  EXPECT_EQ(GetDXVersion(nullptr, nullptr, 5), 0);
  ULARGE_INTEGER aFileVersion{};
  // A file that exists but has no version fails, which is kept apart from a null argument.
  EXPECT_EQ(GetFileVersion("/bin/sh", &aFileVersion), kDXVersionFail);
  EXPECT_EQ(GetFileVersion(nullptr, &aFileVersion), kDXVersionInvalidArg);
  EXPECT_EQ(GetFileVersion("/bin/sh", nullptr), kDXVersionInvalidArg);
  DWORD aMajor = 5;
  EXPECT_LT(GetDirectXVersionViaDxDiag(&aMajor, nullptr, nullptr), 0);
  // A failed probe leaves its outputs alone.
  EXPECT_EQ(aMajor, 5u);
}

// The packed number holds the major version in the high word, the minor in the next byte and the
// letter in the lowest, with a as 1: 7.0a is 0x00070001 and 8.1 is 0x00080100. Later files
// override earlier ones, so d3d9.dll turns 7.0a into 9.0 even with version 0.0.0.1. For d3d8.dll,
// build 881 is the lowest that counts in the 5.1 family.
TEST_F(DXVersionTest, TheLastMatchingFileDecidesTheRelease) {
  struct Case {
    const char* mName;
    std::map<std::string, ULARGE_INTEGER> mFiles;
    DWORD mPacked;
    const char* mText;
  };
  const Case kCases[] = {
      {"7.0a",
       {{"\\ddraw.dll", MakeInt64(4, 7, 0, 700)}, {"\\dinput.dll", MakeInt64(4, 7, 0, 716)}},
       0x00070001,
       "7.0a"},
      {"9.0",
       {{"\\ddraw.dll", MakeInt64(4, 7, 0, 700)},
        {"\\dinput.dll", MakeInt64(4, 7, 0, 716)},
        {"\\d3d9.dll", MakeInt64(0, 0, 0, 1)}},
       0x00090000,
       "9.0"},
      {"8.1 on the second family", {{"\\d3d8.dll", MakeInt64(5, 1, 2600, 881)}}, 0x00080100, "8.1"},
      {"8.1 below the second family's mark", {{"\\d3d8.dll", MakeInt64(5, 1, 2600, 880)}}, 0, "0.0"},
      {"a family the row does not know", {{"\\ddraw.dll", MakeInt64(6, 0, 0, 0)}}, 0x00070000, "7.0"},
      {"too old for the first row", {{"\\ddraw.dll", MakeInt64(4, 2, 0, 94)}}, 0, "0.0"},
  };
  SetFileVersionSource(&FakeFileVersion);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    gFakeFileVersions = c.mFiles;
    DWORD aVersion = 1;
    char aText[8] = {};
    EXPECT_EQ(GetDXVersion(&aVersion, aText, sizeof aText), 0);
    EXPECT_EQ(aVersion, c.mPacked);
    EXPECT_STREQ(aText, c.mText);
  }
}

TEST_F(DXVersionTest, ThePackedNumberAndTextOfALetteredRelease) {
  // 9.0c is no row of the table: its outputs are checked through the file probe's contract alone.
  DWORD aMajor = 1, aMinor = 1;
  char aLetter = 'q';
  gFakeFileVersions = {{"\\d3d9.dll", MakeInt64(9, 0, 0, 0)}};
  SetFileVersionSource(&FakeFileVersion);
  EXPECT_EQ(GetDirectXVersionViaFileVersions(&aMajor, &aMinor, &aLetter), 0);
  EXPECT_EQ(aMajor, 9u);
  EXPECT_EQ(aMinor, 0u);
  // A release without a letter reports a space, not a zero character.
  EXPECT_EQ(aLetter, ' ');
  EXPECT_EQ(GetDirectXVersionViaFileVersions(nullptr, nullptr, nullptr), 0);
  // A text buffer too small keeps what fits.
  DWORD aVersion = 0;
  char aShort[3] = "zz";
  EXPECT_EQ(GetDXVersion(&aVersion, aShort, sizeof aShort), 0);
  // "9.0" needs four bytes with its terminator; three leave room for two characters, and the text
  // is still terminated.
  EXPECT_STREQ(aShort, "9.");
}

TEST_F(DXVersionTest, LargeIntegersCompareByTheirHighHalfFirst) {
  EXPECT_EQ(CompareLargeInts(MakeInt64(5, 1, 0, 0), MakeInt64(4, 9, 9999, 9999)), 1);
  EXPECT_EQ(CompareLargeInts(MakeInt64(4, 8, 0, 400), MakeInt64(4, 8, 0, 399)), 1);
  EXPECT_EQ(CompareLargeInts(MakeInt64(4, 8, 0, 399), MakeInt64(4, 8, 0, 400)), -1);
  EXPECT_EQ(CompareLargeInts(MakeInt64(4, 8, 0, 400), MakeInt64(4, 8, 0, 400)), 0);
  // The halves compare as unsigned numbers; read as signed, 0x8000 in the top word would be
  // negative and sort below 0x7FFF.
  EXPECT_EQ(CompareLargeInts(MakeInt64(0x8000, 0, 0, 0), MakeInt64(0x7FFF, 0xFFFF, 0xFFFF, 0xFFFF)), 1);
  const ULARGE_INTEGER aVersion = MakeInt64(0x1234, 0x5678, 0x9ABC, 0xDEF0);
  // The first two arguments fill the high half and the last two the low half, 16 bits each, with
  // the earlier one on top.
  EXPECT_EQ(aVersion.u.HighPart, 0x12345678u);
  EXPECT_EQ(aVersion.u.LowPart, 0x9ABCDEF0u);
}

// Ordinals rise with the release: 0x90000 is 16, so 0x90003 is 16 + 3 = 19. A number past the last
// known 9.0 letter gives 20, while 0x40000, which matches no release, gives 0 just as version zero
// does.
TEST_F(DXVersionTest, ThePackedNumberMapsToItsOrdinal) {
  struct {
    DWORD mPacked;
    int mIndex;
  } kCases[] = {{0, 0},        {0x10000, 1},  {0x30001, 4}, {0x60101, 8}, {0x80102, 14},
                {0x90003, 19}, {0x90004, 20}, {0x40000, 0}, {0x90000, 16}};
  for (auto c : kCases) EXPECT_EQ(DirectXVersionIndex(c.mPacked), c.mIndex) << std::hex << c.mPacked;
}

}  // namespace
