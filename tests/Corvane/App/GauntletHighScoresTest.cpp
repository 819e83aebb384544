// Challenge high scores: default entries, insertion positions, the file and hostile files; stored names.
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/ProfileMgr.h"
#include "PlayerFilesFixture.h"

#include <functional>

namespace {

using Fayn::GauntletHSList;
using Fayn::ProfileMgr;

// Holds what the high score tests share on top of the player files fixture: a reduction of a list
// to its scores, so that one comparison checks both the order and the length of a list.
class GauntletHighScoresTest : public PlayerFilesTest {
 protected:
  static std::vector<int> Scores(const GauntletHSList& theList) {
    std::vector<int> aScores;
    for (const auto& anEntry : theList) aScores.push_back(anEntry.mScore);
    return aScores;
  }
};

// The rows run in order on one manager. The last row depends on the second, which left six scores
// under key 2, so its result has seven and shows that adding does not cut a list back to five.
TEST_F(GauntletHighScoresTest, DefaultsAndPositions) {
  struct Case {
    const char* what;
    std::function<int(ProfileMgr&)> op;  // the position returned, or -1
    int key;
    std::vector<int> scores;  // the stored list afterwards
  };
  const Case kCases[] = {
      {"12000 on a fresh key goes before the default 12000",
       [](ProfileMgr& m) { return m.AddGauntletHighScore(1, 12000, L"A"); },
       1,
       {14000, 13000, 12000, 12000, 11000, 10000}},
      {"9000 on a fresh key goes last",
       [](ProfileMgr& m) { return m.AddGauntletHighScore(2, 9000, L"A"); },
       2,
       {14000, 13000, 12000, 11000, 10000, 9000}},
      {"a list left with 9000 is filled first",
       [](ProfileMgr& m) {
         // One stored entry is topped up to five with the best defaults, 14000 down to 11000, so
         // the default 10000 finds no room. The new score 1 then lands behind them at position 5.
         m.mHighScores[3] = {{9000, L"Left"}};
         return m.AddGauntletHighScore(3, 1, L"A");
       },
       3,
       {14000, 13000, 12000, 11000, 9000, 1}},
      {"a best score goes first",
       [](ProfileMgr& m) { return m.AddGauntletHighScore(2, 99999, L"B"); },
       2,
       {99999, 14000, 13000, 12000, 11000, 10000, 9000}},
  };
  // Positions count from 0, and a tie goes to the newcomer: 12000 gets 2, ahead of the default
  // 12000.
  const int kPositions[] = {2, 5, 5, 0};
  ProfileMgr aMgr;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].what);
    EXPECT_EQ(kCases[i].op(aMgr), kPositions[i]);
    EXPECT_EQ(Scores(aMgr.mHighScores[kCases[i].key]), kCases[i].scores);
  }
  // The scores alone cannot tell the two 12000s apart; the name shows that the new one comes
  // first.
  EXPECT_EQ(aMgr.mHighScores[1][2].mName, L"A");

  // Reading fills a copy, never the stored list.
  GauntletHSList aList;
  aMgr.GetGauntletHighScores(70, &aList);
  EXPECT_EQ(Scores(aList), (std::vector<int>{14000, 13000, 12000, 11000, 10000}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(aList[static_cast<size_t>(i)].mName, Fayn::gDefaultHighScoreNames[i]);
  // Three stored scores leave room for two defaults, 14000 and 13000, which are merged in by score
  // rather than appended.
  aMgr.mHighScores[4] = {{20000, L"a"}, {15000, L"b"}, {9000, L"c"}};
  aMgr.GetGauntletHighScores(4, &aList);
  EXPECT_EQ(Scores(aList), (std::vector<int>{20000, 15000, 14000, 13000, 9000}));
  EXPECT_EQ(aMgr.mHighScores[4].size(), 3u);
  // Uses count because indexing with [] would itself create the list whose absence is checked.
  EXPECT_EQ(aMgr.mHighScores.count(70), 0u);
}

TEST_F(GauntletHighScoresTest, TheFileKeepsEveryListAndName) {
  ProfileMgr aMgr;
  // The keys are set out of order, yet the file lists them ascending: -3, 11, 70. The empty list
  // is written with a count of 0, not filled with defaults.
  aMgr.mHighScores[11] = {{500, L"Zo\u00EB"}, {400, L"\u6C34"}};
  aMgr.mHighScores[70] = {};
  aMgr.mHighScores[-3] = {{7, L""}};
  ASSERT_TRUE(aMgr.Save());
  const std::string anExpected = Bytes()
                                     .I32(197)
                                     .I32(3)
                                     .I32(-3)
                                     .I32(1)
                                     .I32(7)
                                     .Str("")
                                     .I32(11)
                                     .I32(2)
                                     .I32(500)
                                     .Str("Zo\xC3\xAB")
                                     .I32(400)
                                     .Str("\xE6\xB0\xB4")
                                     .I32(70)
                                     .I32(0)
                                     .mData;
  EXPECT_EQ(TestSupport::ReadFile(Users("hs.dat")), anExpected);
  ProfileMgr aLoaded;
  // This list is not in the file, so it must be gone after loading.
  aLoaded.mHighScores[5] = {{1, L"gone"}};
  ASSERT_TRUE(aLoaded.Load());
  // Checked before the lookups below, since [] would add an empty list for a missing key.
  ASSERT_EQ(aLoaded.mHighScores.size(), 3u);
  EXPECT_EQ(aLoaded.mHighScores[11][0].mName, L"Zo\u00EB");
  EXPECT_EQ(aLoaded.mHighScores[11][1].mName, L"\u6C34");
  EXPECT_EQ(aLoaded.mHighScores[11][1].mScore, 400);
  EXPECT_TRUE(aLoaded.mHighScores[70].empty());
}

TEST_F(GauntletHighScoresTest, AnUnreadableFileLeavesAnEmptyTableAndIsKept) {
  const std::string kLists = Bytes().I32(11).I32(1).I32(500).Str("Ann").mData;
  // Each row breaks one thing in an otherwise readable file. The last keeps 14 bytes: version,
  // list count and key take 12, so the entry count ends after two of its four bytes.
  const std::pair<const char*, std::string> kFiles[] = {
      {"version 196", Bytes().I32(196).I32(1).mData + kLists},
      {"more lists than bytes", Bytes().I32(197).I32(0x7FFFFFFF).mData + kLists},
      {"a negative list count", Bytes().I32(197).I32(-1).mData + kLists},
      {"more entries than bytes", Bytes().I32(197).I32(1).I32(11).I32(0x40000000).I32(500).Str("Ann").mData},
      {"a name past the end", Bytes().I32(197).I32(1).I32(11).I32(1).I32(500).U16(200).mData + "Ann"},
      {"cut short", (Bytes().I32(197).I32(1).mData + kLists).substr(0, 14)},
  };
  for (const auto& [aWhat, aBytes] : kFiles) {
    SCOPED_TRACE(aWhat);
    // The snapshot below compares the whole folder, so nothing from the previous row may remain.
    std::filesystem::remove_all(Users());
    Fayn::ForgetSetAsideFiles();
    TestSupport::WriteFile(Users("hs.dat"), aBytes);
    ProfileMgr aMgr;
    aMgr.mHighScores[1] = {{1, L"x"}};
    ::testing::internal::CaptureStderr();
    // Load reports success even for an unreadable file: the old table is dropped, and the bytes
    // move unchanged to the damaged folder.
    EXPECT_TRUE(aMgr.Load());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("hs.dat"), std::string::npos);
    EXPECT_TRUE(aMgr.mHighScores.empty());
    EXPECT_EQ(UntimedSnapshot(Users()), (std::map<std::string, std::string>{{"damaged/hs.dat", aBytes}}));
  }
}

}  // namespace

namespace {

TEST(PlayerNamesTest, LongNamesAreCutAtACharacterBoundary) {
  // 16384 two-byte characters are 32768 bytes, one more than a stored name holds.
  const std::wstring aLong(16384, L'\u00E9');
  const std::string aStored = Fayn::EncodePlayerName(aLong);
  // A cut at 32767 bytes would split the last character, so 16383 whole ones remain, 32766 bytes.
  EXPECT_EQ(aStored.size(), 32766u);
  EXPECT_EQ(Fayn::DecodePlayerName(aStored), aLong.substr(0, 16383));
  // A lone E9 byte is not valid UTF-8; it is read as the character with that code.
  EXPECT_EQ(Fayn::DecodePlayerName("Jos\xE9"), L"Jos\u00E9");
}

}  // namespace
