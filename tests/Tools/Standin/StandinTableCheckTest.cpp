// The tool refuses hand-written tables whose rows it could not use as written: a malformed or repeated
// resource row, and an art row that names no id or repeats an earlier pattern; an art row that draws
// nothing because earlier rows take its ids is reported.
#include "StandinSet.h"

#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(StandinTableCheckTest, MalformedOrRepeatedIdRowsAreRefusedWithTheirLine) {
  struct Case {
    const char* mRows;
    const char* mFault;
  };
  const Case kCases[] = {{"0,IMAGE_A,G\n1IMAGE_B\n", "line 3: expected"},
                         {"0,IMAGE_A,G\nx1,IMAGE_B,G\n", "line 3: the id 'x1' is not a number"},
                         {"0,IMAGE_A,G\n-1,IMAGE_B,G\n", "line 3: the id"},
                         {"0,IMAGE_A,G\n1,image_b,G\n", "line 3: the name 'image_b'"},
                         {"0,IMAGE_A,G\n1,,G\n", "line 3: the name ''"},
                         {"0,IMAGE_A,G\n0,IMAGE_B,G\n", "line 3: the id 0 is repeated"},
                         {"0,IMAGE_A,G\n1,IMAGE_A,H\n", "line 3: the name IMAGE_A is repeated"},
                         {"", "line 1: no rows"}};
  for (const Case& c : kCases) {
    std::vector<Standin::IdRow> aRows;
    std::string anError;
    EXPECT_FALSE(Standin::ReadIdTable(std::string("id,name,group\n") + c.mRows, aRows, &anError)) << c.mRows;
    EXPECT_EQ(anError.rfind(c.mFault, 0), 0u) << anError;
  }
  std::vector<Standin::IdRow> aRows;
  ASSERT_TRUE(Standin::ReadIdTable("id,name,group\r\n0,IMAGE_A,G\r\n\r\n7,SOUND_B,\r\n", aRows));
  ASSERT_EQ(aRows.size(), 2u);
  EXPECT_EQ(aRows[1].mId, 7);
  EXPECT_EQ(aRows[1].mName, "SOUND_B");
  EXPECT_EQ(aRows[1].mGroup, "");
}

TEST(StandinTableCheckTest, ArtRowsThatCannotApplyAreRefusedOrReported) {
  std::vector<Standin::IdRow> anIds;
  ASSERT_TRUE(Standin::ReadIdTable("id,name,group\n0,IMAGE_FROG_EYES,G\n1,IMAGE_FROG_MOUTH,G\n", anIds));
  struct Case {
    const char* mArt;
    bool mOk;
    const char* mMessage;  // the error, or the one warning
  };
  const Case kCases[] = {
      {"IMAGE_FROG_EYES 8 8 1 1\nIMAGE_FROG_* 8 8 1 1\n", true, ""},
      {"IMAGE_FROG_EYES 8 8 1 1\n\nIMAGE_FROG_EYES 16 8 1 2\n", false,
       "line 3: IMAGE_FROG_EYES repeats line 1"},
      {"# a typo\nIMAGE_FROG_EYS 8 8 1 1\n", false, "line 2: IMAGE_FROG_EYS names no id"},
      {"IMAGE_FROG_* 8 8 1 1\nIMAGE_FROG_*EYE* 8 8 1 1\n", true, "line 2: IMAGE_FROG_*EYE* draws nothing"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mArt);
    std::vector<Standin::ArtRow> anArt;
    std::string anError;
    ASSERT_TRUE(Standin::ReadArtTable(c.mArt, anArt, anError)) << anError;
    std::vector<std::string> aWarnings;
    EXPECT_EQ(Standin::CheckArtTable(anArt, anIds, anError, aWarnings), c.mOk);
    if (!c.mOk) {
      EXPECT_EQ(anError.rfind(c.mMessage, 0), 0u) << anError;
    } else if (*c.mMessage != 0) {
      ASSERT_EQ(aWarnings.size(), 1u);
      EXPECT_EQ(aWarnings[0].rfind(c.mMessage, 0), 0u) << aWarnings[0];
    } else {
      EXPECT_TRUE(aWarnings.empty());
    }
  }
}

// The checks guard the real run: a table with a row for a missing id, or an id of a kind the set has no
// file for, makes no set at all.
TEST(StandinTableCheckTest, NoSetIsMadeFromTablesItCannotCover) {
  struct Case {
    const char* mIds;
    const char* mArt;
    const char* mFault;
  };
  const Case kCases[] = {
      {"0,IMAGE_A,G\n", "IMAGE_A 8 8 1 1\nIMAGE_B 8 8 1 1\n", "line 2: IMAGE_B names no id"},
      {"0,IMAGE_A,G\n1,MOVIE_B,G\n", "IMAGE_A 8 8 1 1\n", "MOVIE_B is of no kind"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mFault);
    TestSupport::ScopedTempFolder aFolder("standin-tables");
    ASSERT_TRUE(TestSupport::WriteFile(aFolder.Path() / "ids.csv", std::string("id,name,group\n") + c.mIds));
    ASSERT_TRUE(TestSupport::WriteFile(aFolder.Path() / "art.txt", c.mArt));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(
        Standin::WriteDataSet(aFolder.Join("ids.csv"), aFolder.Join("art.txt"), aFolder.Join("set")));
    const std::string anError = testing::internal::GetCapturedStderr();
    EXPECT_NE(anError.find(c.mFault), std::string::npos) << anError;
    EXPECT_FALSE(std::filesystem::exists(aFolder.Path() / "set"));
  }
}

// A folder that cannot be made fails the write instead of throwing out of the tool.
TEST(StandinTableCheckTest, AWriteBelowAFileFails) {
  TestSupport::ScopedTempFolder aFolder("standin-write");
  ASSERT_TRUE(TestSupport::WriteFile(aFolder.Path() / "plain", "a file, not a folder"));
  EXPECT_FALSE(Standin::WriteText(aFolder.Join("plain/sounds/a.wav"), "RIFF"));
  EXPECT_TRUE(Standin::WriteText(aFolder.Join("sounds/a.wav"), "RIFF"));
  EXPECT_EQ(TestSupport::ReadFile(aFolder.Path() / "sounds/a.wav"), "RIFF");
  EXPECT_FALSE(std::filesystem::exists(aFolder.Path() / "sounds/a.wav.tmp"));
}

}  // namespace
