// Crash reports: the archive HandleCrash packs in the per-user folder (report with its header and
// statistics, video log, player files, crash dumps), the second call, the error shown once, the assert
// handler's archive, a report packed on a small stack, the start-up notice once per archive, the upload,
// and the report a fatal signal leaves (in a child process).
#include "Support/GameConstructionFixture.h"
#include "Support/ZipReader.h"

#include "BorlLib/DebugHelp.h"
#include "Corvane/App/FatalSignalReport.h"

#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Foundation/SystemInfo.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Exported (not in an unnamed namespace), so that the signal's trace can name it.
namespace CrashReportTestProbes {

// A store to an unmapped page near 0: a processor fault, yet not the null pointer the undefined-behaviour
// checker would stop at first.
[[gnu::noinline]] void WriteToAnUnmappedPage() {
  volatile int* aNowhere = reinterpret_cast<volatile int*>(uintptr_t(64));
  *aNowhere = 1;
}

[[gnu::noinline]] void AbortTheProgram() { std::abort(); }

[[gnu::noinline]] bool AssertFromTheGame() {
  return Fayn::BetaAssertHandle("aLives >= 0", "lives went below zero", "Board.cpp", "Update", 10);
}

}  // namespace CrashReportTestProbes

namespace {

namespace fs = std::filesystem;

class CrashReportTest : public GameConstructionTest {
 protected:
  void SetUp() override {
    GameConstructionTest::SetUp();
    mGame = &MakeGame();
    mGame->mProductVersion = "1.0.7";
    mFolder = mGame->GetCrashFolder();
    CleanCrashFiles();
    Fayn::gDidCrashHandler.store(false);
    Fayn::gDidCrashError.store(false);
  }
  void TearDown() override {
    CleanCrashFiles();
    Fayn::gDidCrashHandler.store(false);
    Fayn::gDidCrashError.store(false);
    GameConstructionTest::TearDown();
  }
  void CleanCrashFiles() {
    std::error_code anError;
    fs::remove_all(mFolder + "users", anError);
    for (const auto& anEntry : fs::directory_iterator(mFolder, anError)) {
      const std::string aName = anEntry.path().filename().string();
      if (aName.find("Crash") != std::string::npos || aName.find("crash") != std::string::npos ||
          aName.find("ASSERTION") != std::string::npos || aName == "video_log.txt")
        fs::remove_all(anEntry.path(), anError);
    }
    mGame->RegistryWriteString("LastCrashZipNotice", std::string());
  }
  void Write(const std::string& theName, const std::string& theText) {
    fs::create_directories(fs::path(mFolder + theName).parent_path());
    TestSupport::WriteFile(mFolder + theName, theText);
  }
  std::vector<Support::ZipReadEntry> ReadArchive(int theIndex) {
    return Support::ReadZip(TestSupport::ReadFile(mGame->GetCrashZipName(theIndex)));
  }
  static std::vector<std::string> Names(const std::vector<Support::ZipReadEntry>& theEntries) {
    std::vector<std::string> aNames;
    for (const Support::ZipReadEntry& anEntry : theEntries) aNames.push_back(anEntry.mName);
    return aNames;
  }

  GameConstructionApp* mGame = nullptr;
  std::string mFolder;
};

TEST_F(CrashReportTest, TheArchiveHoldsTheReportLogPlayerFilesAndDumpsInOrder) {
  Write("crash.txt", "Fatal signal 11 (SIGSEGV)\r\n");
  Write("video_log.txt", "adapter: stand-in\n");
  Write("users/users.dat", "list");
  Write("users/user2.dat", "player");
  fs::create_directories(mFolder + "users/damaged");
  for (int aDump : {0, 1, 3})
    Write(mGame->GetCrashDumpName(aDump).substr(mFolder.size()), "dump " + std::to_string(aDump));
  mGame->RegistryWriteString("LastUser", std::string("Tester"));

  mGame->HandleCrash(false);

  const auto anEntries = ReadArchive(0);
  Support::ExpectZipIntact(anEntries);
  EXPECT_EQ(Names(anEntries), (std::vector<std::string>{"crash.txt", "video_log.txt", "users/user2.dat",
                                                        "users/users.dat", "crash 0.mdmp", "crash 1.mdmp"}));
  const Support::ZipReadEntry* aReport = Support::FindZipEntry(anEntries, "crash.txt");
  ASSERT_NE(aReport, nullptr);
  // No display: FALSE for 3D and the statistics start without the render device's texts.
  EXPECT_EQ(aReport->mData.rfind(
                "Fatal signal 11 (SIGSEGV)\r\n\n\nLAST USER NAME WAS Tester\n\nIs 3D: FALSE, Is HiRes: ", 0),
            0u)
      << aReport->mData;
  EXPECT_NE(aReport->mData.find(
                "\n\nSystem stats: \nNo Adapter Info Available\nNo D3D Version Information Available" +
                Fayn::GetOSVersionString()),
            std::string::npos)
      << aReport->mData;
  EXPECT_NE(aReport->mData.find("\nMemLoad "), std::string::npos);
  EXPECT_NE(aReport->mData.find("MB\nNo D3D Texture Memory Information Available\n\n\ngame version: 1.0.7\n"),
            std::string::npos)
      << aReport->mData;
  EXPECT_EQ(Support::FindZipEntry(anEntries, "crash 1.mdmp")->mData, "dump 1");
  // Packed dumps and the packed report are gone; the dump after the first missing one stays.
  EXPECT_FALSE(fs::exists(mGame->GetCrashDumpName(0)));
  EXPECT_FALSE(fs::exists(mGame->GetCrashDumpName(1)));
  EXPECT_TRUE(fs::exists(mGame->GetCrashDumpName(3)));
  EXPECT_FALSE(fs::exists(mFolder + "crash.txt"));
  EXPECT_TRUE(mGame->mPopups.empty());

  // A second call makes no archive and only erases the dumps up to the first missing one.
  for (int aDump : {0, 1}) Write(mGame->GetCrashDumpName(aDump).substr(mFolder.size()), "again");
  mGame->HandleCrash(false);
  EXPECT_FALSE(fs::exists(mGame->GetCrashZipName(1)));
  EXPECT_FALSE(fs::exists(mGame->GetCrashDumpName(0)));
  EXPECT_FALSE(fs::exists(mGame->GetCrashDumpName(1)));
  EXPECT_TRUE(fs::exists(mGame->GetCrashDumpName(3)));
}

TEST_F(CrashReportTest, FailedAdditionsShowTheErrorOnce) {
  // Entry names longer than an archive takes.
  for (char aLetter : {'a', 'b', 'c'}) Write("users/" + std::string(255, aLetter), "x");
  Write("users/user1.dat", "player");
  mGame->HandleCrash(false);
  ASSERT_EQ(mGame->mPopups.size(), 1u);
  EXPECT_EQ(
      mGame->mPopups[0].rfind("There was a problem creating a zip file of your crash information.\n", 0), 0u);
  // The report (made by the header alone) and the other files are packed all the same.
  const auto anEntries = ReadArchive(0);
  EXPECT_EQ(Names(anEntries), (std::vector<std::string>{"crash.txt", "users/user1.dat"}));
  EXPECT_FALSE(fs::exists(mFolder + "crash.txt"));
}

TEST_F(CrashReportTest, AnAssertShowsItsTraceAndPacksItsReport) {
  testing::internal::CaptureStderr();
  EXPECT_TRUE(CrashReportTestProbes::AssertFromTheGame());
  const std::string aShown = testing::internal::GetCapturedStderr();
  EXPECT_NE(aShown.find("Message: lives went below zero\nExpression: aLives >= 0\nStack trace:\n"),
            std::string::npos)
      << aShown;
  // Not retried: the application is asked to shut down.
  EXPECT_TRUE(mGame->mShutdown.load());
  const auto anEntries = ReadArchive(0);
  Support::ExpectZipIntact(anEntries);
  const Support::ZipReadEntry* aReport = Support::FindZipEntry(anEntries, "assert.txt");
  ASSERT_NE(aReport, nullptr);
  EXPECT_EQ(aReport->mData.rfind("Product: Pellacord\r\n", 0), 0u) << aReport->mData;
  EXPECT_NE(aReport->mData.find("Expression: aLives >= 0\nStack trace:\n"), std::string::npos);
  EXPECT_NE(aReport->mData.find("(filename not available): CrashReportTestProbes::AssertFromTheGame()"),
            std::string::npos)
      << aReport->mData;
  EXPECT_NE(aReport->mData.find("\n\nLAST USER NAME WAS "), std::string::npos);
  EXPECT_FALSE(fs::exists(mFolder + "ASSERTION - Pellacord.txt"));
}

TEST_F(CrashReportTest, APackOnASmallStackSucceeds) {
  Write("crash.txt", "report");
  Write("users/users.dat", std::string(200000, 'u'));
  pthread_attr_t anAttributes;
  pthread_attr_init(&anAttributes);
  pthread_attr_setstacksize(&anAttributes, 256 * 1024);
  pthread_t aThread;
  ASSERT_EQ(pthread_create(
                &aThread, &anAttributes,
                [](void* theGame) -> void* {
                  static_cast<GameConstructionApp*>(theGame)->HandleCrash(false);
                  return nullptr;
                },
                mGame),
            0);
  pthread_join(aThread, nullptr);
  pthread_attr_destroy(&anAttributes);
  const auto anEntries = ReadArchive(0);
  Support::ExpectZipIntact(anEntries);
  EXPECT_EQ(Names(anEntries), (std::vector<std::string>{"crash.txt", "users/users.dat"}));
}

TEST_F(CrashReportTest, TheStartTellsOfEachNewArchiveOnce) {
  mGame->InitHook();
  EXPECT_TRUE(mGame->mPopups.empty());
  // A fatal signal's report from the last run is packed at the start and told of.
  Write("crash.txt", "Fatal signal 6 (SIGABRT)\r\n");
  mGame->InitHook();
  ASSERT_EQ(mGame->mPopups.size(), 1u);
  EXPECT_NE(mGame->mPopups[0].find(mGame->GetCrashZipName(0)), std::string::npos) << mGame->mPopups[0];
  EXPECT_FALSE(fs::exists(mFolder + "crash.txt"));
  // That was not this run's own crash: a crash now still gets its archive.
  EXPECT_FALSE(Fayn::gDidCrashHandler.load());
  mGame->InitHook();
  EXPECT_EQ(mGame->mPopups.size(), 1u);
  // A newer archive is told of.
  Write(mGame->GetCrashZipName(1).substr(mFolder.size()), "zip");
  fs::last_write_time(mGame->GetCrashZipName(1),
                      fs::last_write_time(mGame->GetCrashZipName(0)) + std::chrono::seconds(5));
  mGame->InitHook();
  ASSERT_EQ(mGame->mPopups.size(), 2u);
  EXPECT_NE(mGame->mPopups[1].find(mGame->GetCrashZipName(1)), std::string::npos);
  mGame->InitHook();
  EXPECT_EQ(mGame->mPopups.size(), 2u);
}

TEST_F(CrashReportTest, CrashArchiveNamesCountFromTheFirstFreeIndex) {
  EXPECT_EQ(mGame->GetCrashZipName(7), mFolder + "Vimu2 Crash Data SUBMIT THIS FILE ASAP 7.zip");
  for (int anIndex = 0; anIndex < 4; ++anIndex)
    Write(mGame->GetCrashZipName(anIndex).substr(mFolder.size()), "z");
  EXPECT_EQ(mGame->GetCrashZipName(-1), mGame->GetCrashZipName(4));
  EXPECT_EQ(mGame->NotifyCrashHook(), "");
}

TEST_F(CrashReportTest, TheUploadCopiesArchivesAndDumpsAndErasesThem) {
  TestSupport::ScopedTempFolder aShare("share");
  Write(mGame->GetCrashZipName(0).substr(mFolder.size()), "first archive");
  Write(mGame->GetCrashZipName(2).substr(mFolder.size()), "third archive");
  Write(mGame->GetCrashDumpName(1).substr(mFolder.size()), "a dump");
  mGame->mCrashUploadFolders = {mFolder + "no such folder", aShare.Path().string()};
  mGame->StartInternalCrashUploadThreadProc();

  // Each copy by what it holds.
  std::string anArchive0, anArchive2, aDumpArchiveName;
  int aCopies = 0;
  for (const auto& anEntry : fs::directory_iterator(aShare.Path())) {
    const std::string aName = anEntry.path().filename().string();
    ++aCopies;
    EXPECT_EQ(aName.rfind("VIMU2 CRASH_1.0.7_", 0), 0u) << aName;
    if (aName.find("_Vimu2 Crash Data SUBMIT THIS FILE ASAP 0.zip") != std::string::npos) anArchive0 = aName;
    if (aName.find("_Vimu2 Crash Data SUBMIT THIS FILE ASAP 2.zip") != std::string::npos) anArchive2 = aName;
    if (aName.find("_minidump.zip") != std::string::npos) aDumpArchiveName = aName;
  }
  EXPECT_EQ(aCopies, 3);
  ASSERT_FALSE(anArchive0.empty());
  ASSERT_FALSE(anArchive2.empty());
  ASSERT_FALSE(aDumpArchiveName.empty());
  EXPECT_EQ(TestSupport::ReadFile(aShare.Path() / anArchive0), "first archive");
  EXPECT_EQ(TestSupport::ReadFile(aShare.Path() / anArchive2), "third archive");
  const auto aDumpArchive = Support::ReadZip(TestSupport::ReadFile(aShare.Path() / aDumpArchiveName));
  ASSERT_EQ(aDumpArchive.size(), 1u);
  EXPECT_EQ(aDumpArchive[0].mName, "crash 1.mdmp");
  EXPECT_EQ(aDumpArchive[0].mData, "a dump");
  EXPECT_FALSE(fs::exists(mGame->GetCrashZipName(0)));
  EXPECT_FALSE(fs::exists(mGame->GetCrashZipName(2)));
  EXPECT_FALSE(fs::exists(mGame->GetCrashDumpName(1)));
  EXPECT_FALSE(fs::exists(mFolder + "crash_tmp.zip"));
}

// The handler writes its report and hands the signal on: killed by it, or (under a sanitizer, whose handler
// was there first) reported and ended by the sanitizer.
TEST(FatalSignalReportTest, AFatalSignalLeavesThePreparedTextAndTheTrace) {
  struct Case {
    const char* mName;
    void (*mCrash)();
    int mSignal;
  };
  const Case kCases[] = {{"SIGSEGV", &CrashReportTestProbes::WriteToAnUnmappedPage, SIGSEGV},
                         {"SIGABRT", &CrashReportTestProbes::AbortTheProgram, SIGABRT}};
  TestSupport::ScopedTempFolder aFolder("fatal");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    const std::string aReport = (aFolder.Path() / (std::string(c.mName) + ".txt")).string();
    const pid_t aChild = fork();
    ASSERT_GE(aChild, 0);
    if (aChild == 0) {
      Fayn::SetFatalSignalReportText("Product: Pellacord\r\n");
      if (!Fayn::InstallFatalSignalReport(aReport)) _exit(90);
      c.mCrash();
      _exit(91);
    }
    int aStatus = 0;
    ASSERT_EQ(waitpid(aChild, &aStatus, 0), aChild);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE((WIFSIGNALED(aStatus) && WTERMSIG(aStatus) == c.mSignal) ||
                (WIFEXITED(aStatus) && WEXITSTATUS(aStatus) != 0 && WEXITSTATUS(aStatus) < 90))
        << aStatus;
#else
    EXPECT_TRUE(WIFSIGNALED(aStatus) && WTERMSIG(aStatus) == c.mSignal) << aStatus;
#endif
    const std::string aText = TestSupport::ReadFile(aReport);
    EXPECT_EQ(aText.rfind("Fatal signal " + std::to_string(c.mSignal) + " (" + c.mName +
                              ")\r\nProduct: Pellacord\r\nStack trace:\n",
                          0),
              0u)
        << aText;
    // Raw frames name the exported function the signal came from (by its mangled name).
    EXPECT_NE(aText.find("CrashReportTestProbes"), std::string::npos) << aText;
  }
}

}  // namespace
