/*
 * Tests the trace log, the list of tracked allocations with its leak report, and the memory
 * scrambler. Trace output alternates between two files, and the tracking list, the open trace file
 * and the show-leaks flag are process-wide. Tests therefore undo what they leave behind, or the
 * next one would see it.
 */
#include "FaynAppFramework/Foundation/Debug.h"

#include "System/TimeClock.h"
#include "Support/ScopedTimeZone.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Runs each test inside its own empty folder, since the trace and leak files go to the current folder.
class DebugTest : public TempFolderTest {
 protected:
  // The current folder belongs to the whole process, so the old one is kept for TearDown to
  // restore.
  void SetUp() override {
    mOld = std::filesystem::current_path();
    std::filesystem::current_path(Root());
  }
  void TearDown() override { std::filesystem::current_path(mOld); }
  std::filesystem::path mOld;
};

int64_t FixedCalendar() { return 1626339903ll * 1000000000ll; }  // 2021-07-15 09:05:03 Greenwich

TEST_F(DebugTest, TraceFilesAlternateAfterAboutAHundredThousandCharacters) {
  Fayn::FaynTrace("first");
  // The formatted call adds no line break, unlike FaynTrace.
  Fayn::FaynTraceFmt(L"%s=%d;", L"wide", 5);
  EXPECT_EQ(Read("trace1.txt"), "first\nwide=5;");
  EXPECT_FALSE(std::filesystem::exists("trace2.txt"));

  const std::string aBig(100000, 'x');
  Fayn::FaynTrace(aBig.c_str());  // passes the limit and closes the file
  Fayn::FaynTrace("second");
  EXPECT_EQ(Read("trace2.txt"), "second\n");
  Fayn::FaynTrace(aBig.c_str());
  Fayn::FaynTrace("third");
  EXPECT_EQ(Read("trace1.txt"), "third\n");  // started afresh
  EXPECT_EQ(std::filesystem::file_size("trace2.txt"), 7u + aBig.size() + 1);

  // Leave no file open for the next test.
  Fayn::FaynTrace(aBig.c_str());
  EXPECT_EQ(Fayn::gTraceFile, nullptr);
}

TEST_F(DebugTest, LeakReportListsTrackedAllocationsInAddressOrder) {
  TestSupport::ScopedTimeZone aZone("UTC0");
  Halvorn::SetCalendarClock(&FixedCalendar);
  char aBlock[3];
  const std::string aLongName(300, 'n');
  // The addresses serve only as keys; nothing is allocated. Removing the third entry leaves 16 + 1
  // = 17 bytes, shown as 0KB, and the 300-character name is cut to 259.
  Fayn::FaynMemAddTrack(&aBlock[0], 16, "Board.cpp", 12);
  Fayn::FaynMemAddTrack(&aBlock[1], 1, aLongName.c_str(), 7);
  Fayn::FaynMemAddTrack(&aBlock[2], 2000, "Gone.cpp", 1);
  Fayn::FaynMemRemoveTrack(&aBlock[2]);
  Fayn::FaynDumpUnfreed();
  Halvorn::SetCalendarClock(nullptr);

  EXPECT_EQ(Read("mem_leaks.txt"),
            "Memory Leak Report for Thu Jul 15 09:05:03 2021\n\n"
            "Board.cpp(12) : Leak 16 bytes\n" +
                std::string(259, 'n') + "(7) : Leak 1 byte\n" + std::string(59, '-') +
                "\nTotal Unfreed: 17 bytes (0KB)\n\n");
  EXPECT_TRUE(Fayn::gShowLeaks);
  // Entries left here would appear in the exit report, whose absence the next test checks.
  Fayn::FaynMemRemoveTrack(&aBlock[0]);
  Fayn::FaynMemRemoveTrack(&aBlock[1]);
  Fayn::gShowLeaks = false;
}

TEST_F(DebugTest, TheReportIsWrittenAtExitOnlyWhenSomethingWasTracked) {
  // The statement runs in a child process, which inherits the current folder. Its exit handlers
  // can write the report there while the parent's tracking list stays untouched.
  EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(std::filesystem::exists("mem_leaks.txt"));

  static char sBlock[4];
  EXPECT_EXIT(
      {
        Fayn::FaynMemAddTrack(sBlock, 4, "Leaky.cpp", 3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_NE(Read("mem_leaks.txt").find("Leaky.cpp(3) : Leak 4 bytes\n"), std::string::npos);
}

TEST_F(DebugTest, ScramblerTouchesOnlyTheGivenBytes) {
  unsigned char aBuffer[64];
  std::fill(std::begin(aBuffer), std::end(aBuffer), 0xEE);
  Fayn::FaynMemRandomize(aBuffer, 60);
  int aChanged = 0;
  for (int i = 0; i < 60; ++i) aChanged += aBuffer[i] != 0xEE;
  // A scrambled byte may happen to equal 0xEE, so only half are required to change.
  EXPECT_GT(aChanged, 30);
  for (int i = 60; i < 64; ++i) EXPECT_EQ(aBuffer[i], 0xEE);
}

}  // namespace
