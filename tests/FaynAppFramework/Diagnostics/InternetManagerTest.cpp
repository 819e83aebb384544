// The internet manager: the reply and the ad-line grammar, the more-games fillers, the exit ad, the saved
// list, hostile lists, and a version check with its ad downloads against a server of the test's own,
// online, offline and cut short.
#include "FaynAppFramework/Diagnostics/InternetManager.h"
#include "Support/AllocationProbe.h"
#include "Support/FileContents.h"
#include "Support/HostileAdLists.h"
#include "Support/LocalHttpServer.h"
#include "Support/ShellTestApp.h"
#include "Support/UserFolderEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

SUPPORT_USER_FOLDER_ENVIRONMENT();

namespace {

using Fayn::AdInstance;
using Fayn::HTTPTransfer;
using Fayn::InternetManager;
using TestSupport::LocalHttpServer;

// The parent folders are made first because a file stream does not create them. Binary mode keeps
// CR LF as written, and the temporary stream closes at the end of its statement, so the file is
// complete on return.
void WriteTextFile(const std::string& thePath, const std::string& theText) {
  std::filesystem::create_directories(std::filesystem::path(thePath).parent_path());
  std::ofstream(thePath, std::ios::binary) << theText;
}

// A missing file reads as an empty string, so tests that care whether a file is there ask the file
// system instead.
std::string ReadTextFile(const std::string& thePath) {
  std::ifstream aFile(thePath, std::ios::binary);
  std::stringstream aText;
  aText << aFile.rdbuf();
  return aText.str();
}

// Comparing the written form checks kind, size or text and key, files and both flags at once.
// mNewInReply is not part of the line and has to be checked by itself.
std::vector<std::string> AdLines(const Fayn::AdInstanceList& theAds) {
  std::vector<std::string> aLines;
  for (const AdInstance& anAd : theAds) {
    std::string aLine;
    InternetManager::GenAdLine(anAd, &aLine);
    aLines.push_back(aLine);
  }
  return aLines;
}

class InternetManagerTest : public ShellTest {
 protected:
  // The saved list and the ad folder left by an earlier test are removed before the manager is
  // made, so each test starts with neither. Removing something that is not there is no error.
  void SetUp() override {
    ShellTest::SetUp();
    MakeApp();
    std::filesystem::remove(InternetManager::GetAdListPath());
    std::filesystem::remove_all(InternetManager::GetAdFilePath(""));
    mManager = std::make_unique<InternetManager>();
  }
  void TearDown() override {
    // The manager's destructor saves its list, so it has to run while the base fixture's app still
    // stands.
    mManager.reset();
    ShellTest::TearDown();
  }

  // A reply as if the version check had just ended with theContent.
  void GiveReply(const std::string& theContent) {
    // With mParsed cleared and the transfer marked as done, the next call that needs the reply
    // parses it. Nothing is parsed here, so a test can still set up the list that the reply will
    // replace.
    mManager->mParsed = false;
    mManager->mVersionCheckTransfer.mResult = HTTPTransfer::RESULT_DONE;
    mManager->mVersionCheckTransfer.mContent = theContent;
  }
  // Each file holds its own name. A download from the test server would hold other text, so the
  // content tells whether a file was replaced.
  static void MakeAdFiles(std::initializer_list<const char*> theNames) {
    for (const char* aName : theNames) WriteTextFile(InternetManager::GetAdFilePath(aName), aName);
  }
  // A more-games ad whose file exists.
  static AdInstance MoreAd(const std::string& theFile, const std::string& theKey, bool isFiller = false) {
    // The file is created because an ad whose file is missing is not taken as a filler. mUnseen
    // and mNewInReply keep their defaults, which is why these ads are written with a first flag of
    // 0.
    MakeAdFiles({theFile.c_str()});
    AdInstance anAd;
    anAd.mType = Fayn::AdType_MoreGames;
    anAd.mFiles = {theFile};
    anAd.mAdText = "text";
    anAd.mDupKey = theKey;
    anAd.mFiller = isFiller;
    return anAd;
  }

  // Held by pointer so that a test can end one manager, which saves its list, and start another,
  // as two runs of the program would.
  std::unique_ptr<InternetManager> mManager;
};

TEST_F(InternetManagerTest, ParsesRepliesAndAdLines) {
  struct Case {
    const char* mWhat;
    std::string mReply;
    bool mUpToDate;
    std::string mURL;
    std::vector<std::string> mAds;
    std::vector<std::string> mQueue;
  };
  // A reply is the flag line, the URL line, then one ad a line. A line without a flags section
  // reads as "1 0"; one with a single flag gets 0 for the other. In a "more" line the first word
  // is the text, the second the key, and the rest is ignored. A filler in a reply does not enter
  // the list, yet its file f.html is still queued. The expected lines end in a space because
  // GenAdLine writes one.
  const Case kCases[] = {
      {"bare LF",
       "0\nhttp://up/\npopup 640 480 | page.html pic.png | 1 0\n",
       false,
       "http://up/",
       {"popup 640 480 | page.html pic.png | 1 0 "},
       {"page.html", "pic.png"}},
      {"CR LF, trailing spaces and blank lines",
       "1\r\n\r\nhttp://up/  \r\n  \r\nMORE Game key | m.png m2.png | 0 \r\n",
       true,
       "http://up/",
       {"more Game key | m.png m2.png | 0 0 "},
       {"m.png", "m2.png"}},
      {"a numeric first token is a popup",
       "1\nurl\n300 200 | p.html\n",
       true,
       "url",
       {"popup 300 200 | p.html | 1 0 "},
       {"p.html"}},
      {"kinds in any case, extra tokens and sections ignored",
       "1\nurl\nPopUp 5 6 7 | a.png | 0 0 9 | z\nmore t k extra | b.png a.png\n",
       true,
       "url",
       {"popup 5 6 | a.png | 0 0 ", "more t k | b.png a.png | 1 0 "},
       {"a.png", "b.png"}},
      {"ignored lines", "1\nurl\npopup\nbanner 1 2 | x.png\n|\nmore\n", true, "url", {}, {}},
      {"malformed numbers read as 0",
       "1\nurl\npopup wide tall | a.png | yes\n",
       true,
       "url",
       {"popup 0 0 | a.png | 0 0 "},
       {"a.png"}},
      {"bad file names are dropped",
       "1\nurl\npopup 1 1 | ../up.html a/b.png .. good.html  c\\d.png " + std::string(65, 'n') + " | 1 0\n",
       true,
       "url",
       {"popup 1 1 | good.html | 1 0 "},
       {"good.html"}},
      {"fillers are dropped from a reply", "1\nurl\npopup 1 1 | f.html | 1 1\n", true, "url", {}, {"f.html"}},
      {"a one-line reply sets only the flag", "0\n", false, "kept", {}, {}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mWhat);
    // The manager being replaced may save its ads as it goes, but the new one does not call Init
    // and so starts without them.
    mManager = std::make_unique<InternetManager>();
    // A URL set beforehand lets the one-line reply show that it leaves the old value alone.
    mManager->mUpdateURL = "kept";
    GiveReply(aCase.mReply);
    // This call is what parses the reply. The list and queue below are read directly as fields and
    // depend on it having come first.
    EXPECT_EQ(mManager->IsUpToDate(), aCase.mUpToDate);
    EXPECT_EQ(mManager->GetUpdateURL(), aCase.mURL);
    EXPECT_EQ(AdLines(mManager->mCurrentAds), aCase.mAds);
    EXPECT_EQ(std::vector<std::string>(mManager->mDownloadQueue.begin(), mManager->mDownloadQueue.end()),
              aCase.mQueue);
    for (const AdInstance& anAd : mManager->mCurrentAds) EXPECT_TRUE(anAd.mNewInReply);
  }
}

// A reply's ad that the list before it held (the first one with its first file) keeps that ad's flags.
TEST_F(InternetManagerTest, AReplyKeepsTheFlagsOfAdsListedBefore) {
  // Two older ads share the first file seen.html, with unseen flags 0 and 1. The reply's line for
  // it has no flags and would read as unseen by itself, so the false expected below can only come
  // from the first of the two. The second argument says whether the line counts as new in a reply.
  mManager->ParseAdLine("popup 1 1 | seen.html x.png | 0 0", false);
  mManager->ParseAdLine("popup 1 1 | seen.html | 1 0", false);
  mManager->ParseAdLine("popup 1 1 | nofiles | 1 0", false);
  GiveReply("1\nurl\npopup 5 5 | seen.html\npopup 5 5 | fresh.html\n");
  ASSERT_TRUE(mManager->ConfirmParsed());
  ASSERT_EQ(mManager->mCurrentAds.size(), 2u);
  EXPECT_FALSE(mManager->mCurrentAds.front().mUnseen) << "the flags of the first ad with that file";
  EXPECT_FALSE(mManager->mCurrentAds.front().mNewInReply);
  EXPECT_TRUE(mManager->mCurrentAds.back().mNewInReply);
  EXPECT_TRUE(mManager->mPreviousByFirstFile.empty()) << "the index lives only while a reply is parsed";
}

TEST_F(InternetManagerTest, AnAdLineReadsBackAsWritten) {
  AdInstance aPopup;
  aPopup.mType = Fayn::AdType_Popup;
  aPopup.mWidth = 640;
  aPopup.mHeight = 480;
  aPopup.mFiles = {"a.html", "b.png"};
  // Both flags are the reverse of what a line without flags gives, so a flag lost in writing or
  // reading would show.
  aPopup.mUnseen = false;
  aPopup.mFiller = true;
  std::string aLine;
  InternetManager::GenAdLine(aPopup, &aLine);
  EXPECT_EQ(aLine, "popup 640 480 | a.html b.png | 0 1 ");
  // The filler flag survives here because the line is not read as part of a reply; a reply would
  // drop such an ad.
  mManager->ParseAdLine(aLine, false);
  ASSERT_EQ(mManager->mCurrentAds.size(), 1u);
  const AdInstance& aRead = mManager->mCurrentAds.front();
  EXPECT_EQ(aRead.mType, Fayn::AdType_Popup);
  EXPECT_EQ(aRead.mWidth, 640);
  EXPECT_EQ(aRead.mHeight, 480);
  EXPECT_EQ(aRead.mFiles, aPopup.mFiles);
  EXPECT_FALSE(aRead.mUnseen);
  EXPECT_TRUE(aRead.mFiller);
  EXPECT_FALSE(aRead.mNewInReply);
}

TEST_F(InternetManagerTest, FillersMakeUpTheMinimumOfDistinctMoreGamesAds) {
  {
    SCOPED_TRACE("the first candidate with a key not yet counted; a key differing in case only waits");
    // The minimum is four ads. Three keys count already, so one filler is needed: K1 equals k1
    // when case is ignored and is passed over, k4 is taken with its filler flag set, and k5 is
    // left because four are reached.
    mManager->mCurrentAds = {MoreAd("k1.png", "k1"), MoreAd("k2.png", "k2"), MoreAd("k3.png", "k3")};
    mManager->mPreviousAds = {MoreAd("dup.png", "K1"), MoreAd("k4.png", "k4"), MoreAd("k5.png", "k5")};
    mManager->EnsureSufficientMoreGamesAds();
    EXPECT_EQ(AdLines(mManager->mCurrentAds),
              (std::vector<std::string>{"more text k1 | k1.png | 0 0 ", "more text k2 | k2.png | 0 0 ",
                                        "more text k3 | k3.png | 0 0 ", "more text k4 | k4.png | 0 1 "}));
  }
  {
    SCOPED_TRACE("duplicates are taken in the last pass");
    mManager->mCurrentAds = {MoreAd("k1.png", "k1"), MoreAd("k2.png", "k2")};
    // Two ads are missing here. The first pass finds only k4, since K1 is a duplicate and the file
    // of k6 is gone. The last pass then accepts K1, which is why it stands after k4 although it
    // comes first among the candidates.
    mManager->mPreviousAds = {MoreAd("dup.png", "K1"), MoreAd("k4.png", "k4"), MoreAd("gone.png", "k6")};
    // MoreAd has just created this file, so it can only be removed after the list is built.
    std::filesystem::remove(InternetManager::GetAdFilePath("gone.png"));
    mManager->EnsureSufficientMoreGamesAds();
    EXPECT_EQ(AdLines(mManager->mCurrentAds),
              (std::vector<std::string>{"more text k1 | k1.png | 0 0 ", "more text k2 | k2.png | 0 0 ",
                                        "more text k4 | k4.png | 0 1 ", "more text K1 | dup.png | 0 1 "}));
  }
  {
    SCOPED_TRACE("right after a reply its new ads do not count: the old list fills in");
    mManager = std::make_unique<InternetManager>();
    mManager->mCurrentAds = {MoreAd("o1.png", "o1"), MoreAd("o2.png", "o2"), MoreAd("o3.png", "o3"),
                             MoreAd("o4.png", "o4")};
    // The files of the new ads exist, so a missing file is not the reason they go uncounted.
    // ConfirmParsed adds the fillers itself: four new ads count as none, and all four old ones
    // follow them.
    MakeAdFiles({"n1.png", "n2.png", "n3.png", "n4.png"});
    GiveReply("1\nurl\nmore a n1 | n1.png\nmore a n2 | n2.png\nmore a n3 | n3.png\nmore a n4 | n4.png\n");
    ASSERT_TRUE(mManager->ConfirmParsed());
    EXPECT_EQ(AdLines(mManager->mCurrentAds),
              (std::vector<std::string>{"more a n1 | n1.png | 1 0 ", "more a n2 | n2.png | 1 0 ",
                                        "more a n3 | n3.png | 1 0 ", "more a n4 | n4.png | 1 0 ",
                                        "more text o1 | o1.png | 0 1 ", "more text o2 | o2.png | 0 1 ",
                                        "more text o3 | o3.png | 0 1 ", "more text o4 | o4.png | 0 1 "}));
  }
}

TEST_F(InternetManagerTest, TheExitAdAndNewAds) {
  // missing.html is deliberately not made, so that its ad is listed and unseen but cannot be
  // shown.
  MakeAdFiles({"p1.html", "p2.html", "new.html"});
  mManager->ParseAdLine("popup 1 1 | p1.html | 1 0", false);
  mManager->ParseAdLine("popup 1 1 | missing.html | 1 0", false);
  mManager->ParseAdLine("popup 1 1 | p2.html | 1 0", false);
  mManager->ParseAdLine("popup 1 1 | new.html | 1 0", true);
  EXPECT_TRUE(mManager->HasNewAds(Fayn::AdType_Popup, false));
  EXPECT_FALSE(mManager->HasNewAds(Fayn::AdType_MoreGames, true));

  // The first unseen popup with a file is taken, and its unseen flag goes from 1 to 0. The other
  // lines must stay as they are.
  mManager->TryShowAd();
  EXPECT_EQ(AdLines(mManager->mCurrentAds),
            (std::vector<std::string>{"popup 1 1 | p1.html | 0 0 ", "popup 1 1 | missing.html | 1 0 ",
                                      "popup 1 1 | p2.html | 1 0 ", "popup 1 1 | new.html | 1 0 "}));
  // The second call has to get past missing.html to p2.html; otherwise an older popup would still
  // count as unseen. The second argument of HasNewAds decides whether ads new in the reply count,
  // which leaves new.html as the difference between the two checks below.
  mManager->TryShowAd();
  EXPECT_FALSE(mManager->HasNewAds(Fayn::AdType_Popup, false))
      << "only the ad new in the reply is left unseen";
  EXPECT_TRUE(mManager->HasNewAds(Fayn::AdType_Popup, true));

  SCOPED_TRACE("a replay changes nothing");
  static_cast<ShellTestApp&>(*mApp).PlayBack(Fayn::Buffer());
  // The flag is set again so that TryShowAd has an ad it would mark as seen outside a replay.
  mManager->mCurrentAds.front().mUnseen = true;
  mManager->TryShowAd();
  EXPECT_TRUE(mManager->mCurrentAds.front().mUnseen);
}

TEST_F(InternetManagerTest, TheSavedListIsKeptBetweenRuns) {
  const std::string aPath = InternetManager::GetAdListPath();
  {
    SCOPED_TRACE("an empty list leaves the file alone");
    WriteTextFile(aPath, "popup 2 2 | old.html | 1 0 \r\n");
    // This manager has not called Init, so its list is empty while the file is not. Saving reports
    // success without writing, and so does the destructor; otherwise a run that never loaded the
    // list would wipe it.
    EXPECT_TRUE(mManager->SaveAdList());
    mManager.reset();
    EXPECT_EQ(ReadTextFile(aPath), "popup 2 2 | old.html | 1 0 \r\n");
  }
  {
    SCOPED_TRACE("loaded, changed and saved by the destructor");
    mManager = std::make_unique<InternetManager>();
    // TryShowAd marks an ad as seen only if its file is there, and the 0 in the saved line depends
    // on that.
    MakeAdFiles({"old.html"});
    ASSERT_TRUE(mManager->Init());
    mManager->TryShowAd();
    mManager->ParseAdLine("more t k | m.png | 1 0", false);
    // The file may be read only after the reset, since the destructor is what writes it. Loaded
    // ads keep their place, and the added one follows.
    mManager.reset();
    EXPECT_EQ(ReadTextFile(aPath), "popup 2 2 | old.html | 0 0 \r\nmore t k | m.png | 1 0 \r\n");
  }
  {
    SCOPED_TRACE("a missing list loads nothing");
    std::filesystem::remove(aPath);
    mManager = std::make_unique<InternetManager>();
    EXPECT_FALSE(mManager->Init());
    EXPECT_TRUE(mManager->mCurrentAds.empty());
  }
}

// Crafted lists up to the HTTP client's content cap, as a reply and as the saved list read at every start.
// Each is read within the test's own bounds of time and memory (far above what reading them takes, far
// below the minutes and the hundreds of megabytes the reader once spent on them); none holds more than the
// caps, and the cut is told naming the list. PELLACORD_PRINT_PEAKS=1 lists what each one cost.
TEST_F(InternetManagerTest, HostileListsCostNoMoreThanTheirCaps) {
  // mBytes of 0 marks the list built by hand below. mCut is the start of the expected message, and
  // empty where nothing may be cut.
  struct Case {
    const char* mWhat;
    size_t mBytes;
    bool mIsOneLine;
    bool mIsReply;
    size_t mAds;
    const char* mCut;
  };
  // A single ad with too many files is dropped whole, hence 0 ads; with an ad a line, the first
  // ads up to kMaxAds stay. The last case sits exactly on the limit, with files f0.png to
  // f511.png, and must pass without a message.
  const Case kCases[] = {
      {"reply, one line, 64 KiB", 64 << 10, true, true, 0, "More than 512 ad files"},
      {"reply, one line, 256 KiB", 256 << 10, true, true, 0, "More than 512 ad files"},
      {"reply, one line, 1 MiB", 1 << 20, true, true, 0, "More than 512 ad files"},
      {"reply, one line, 4 MiB", 4 << 20, true, true, 0, "More than 512 ad files"},
      {"reply, an ad a line, 4 MiB", 4 << 20, false, true, InternetManager::kMaxAds, "More than 256 ads"},
      {"adlist.txt, one line, 1 MiB", 1 << 20, true, false, 0, "More than 512 ad files"},
      {"adlist.txt, an ad a line, 1 MiB", 1 << 20, false, false, InternetManager::kMaxAds,
       "More than 256 ads"},
      {"reply, 512 files on one line", 0, true, true, 1, ""},
  };
  const bool isPrinting = std::getenv("PELLACORD_PRINT_PEAKS") != nullptr;
  const std::string aListPath = InternetManager::GetAdListPath();
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mWhat);
    std::string aText = TestSupport::HostileAdList(aCase.mBytes, aCase.mIsOneLine, aCase.mIsReply);
    if (aCase.mBytes == 0) {
      aText += "popup 1 1 |";
      for (size_t i = 0; i < InternetManager::kMaxAdFiles; ++i) aText += " f" + std::to_string(i) + ".png";
    }
    // A fresh manager given the list (the one before it goes without saving its own), then its reading.
    auto aFresh = [&] {
      // The list is emptied first because a destructor with an empty list leaves the file alone.
      // Otherwise the manager being replaced would write its own ads over the crafted adlist.txt
      // before it is read.
      mManager->mCurrentAds.clear();
      mManager = std::make_unique<InternetManager>();
      mManager->mVersionCheckTransfer.mURL = "http://update/check.txt";
      if (aCase.mIsReply) GiveReply(aText);
    };
    // Only the reading is inside this function, so making the text and the manager does not count
    // towards the time and memory measured.
    auto aRead = [&] {
      if (aCase.mIsReply)
        mManager->ConfirmParsed();
      else
        mManager->Init();
    };
    if (!aCase.mIsReply) WriteTextFile(aListPath, aText);
    aFresh();

    // What the reader prints is collected so that it can be compared with mListError. Each capture
    // has to be ended by GetCapturedStderr before another may begin.
    testing::internal::CaptureStderr();
    const auto aStart = std::chrono::steady_clock::now();
    size_t aPeak = 0;
    // The bound is 32 MiB, 33,554,432 bytes. aPeak receives the figure for the failure message and
    // the printed table.
    const bool isWithin = TestSupport::StaysWithin(aRead, size_t(32) << 20, &aPeak);
    const double aMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aStart).count();
    const std::string aStderr = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(isWithin) << aPeak << " bytes at the peak";
    EXPECT_LT(aMs, 20000.0);
    // Without the probe the work ran in a child process: read again here for the outcome.
    if (!TestSupport::AllocationProbeAvailable()) {
      // The list is read a second time only for the manager's state. Its messages are captured and
      // thrown away, because aStderr already holds those of the measured run.
      aFresh();
      testing::internal::CaptureStderr();
      aRead();
      testing::internal::GetCapturedStderr();
    }
    if (isPrinting)
      std::printf("%-34s %8zu bytes %9.1f ms  peak %10zu\n", aCase.mWhat, aText.size(), aMs, aPeak);

    EXPECT_EQ(mManager->mCurrentAds.size(), aCase.mAds);
    size_t aFiles = 0;
    for (const AdInstance& anAd : mManager->mCurrentAds) aFiles += anAd.mFiles.size();
    EXPECT_LE(aFiles, InternetManager::kMaxAdFiles);
    // The names in these lists are all different, so the queue must match the files of the ads
    // that were kept. An ad dropped at the cap may leave none of its names queued.
    EXPECT_EQ(mManager->mDownloadQueue.size(), aFiles);
    if (aCase.mCut[0] == '\0') {
      EXPECT_EQ(mManager->mListError, "");
      EXPECT_EQ(aStderr, "");
      continue;
    }
    const std::string aListName = aCase.mIsReply ? "http://update/check.txt" : aListPath;
    // rfind with position 0 finds only a match at the very start, so this checks how the message
    // begins.
    EXPECT_EQ(mManager->mListError.rfind(aCase.mCut, 0), 0u) << mManager->mListError;
    EXPECT_NE(mManager->mListError.find("in File '" + aListName + "'"), std::string::npos)
        << mManager->mListError;
    // An exact comparison with one copy and one line end: a reader that reported every ad past the
    // cap would fail here.
    EXPECT_EQ(aStderr, mManager->mListError + "\n") << "told once";
  }
}

// The download queue keeps each name once, in the order the ads first list it, however it is looked up.
TEST_F(InternetManagerTest, TheDownloadQueueKeepsEachNameOnceInOrder) {
  // c.png and a.png enter from the first line, whose second c.png is skipped; b.png enters from
  // the second line and d.png from the third.
  GiveReply("1\nurl\npopup 1 1 | c.png a.png c.png\nmore t k | b.png a.png\npopup 2 2 | d.png b.png\n");
  ASSERT_TRUE(mManager->ConfirmParsed());
  EXPECT_EQ(std::vector<std::string>(mManager->mDownloadQueue.begin(), mManager->mDownloadQueue.end()),
            (std::vector<std::string>{"c.png", "a.png", "b.png", "d.png"}));
  MakeAdFiles({"a.png"});
  // StartTransfers drops a.png because its file is now there; the others keep their order.
  mManager->StartTransfers();
  EXPECT_EQ(std::vector<std::string>(mManager->mDownloadQueue.begin(), mManager->mDownloadQueue.end()),
            (std::vector<std::string>{"c.png", "b.png", "d.png"}));
  // a.png is no longer queued and enters again although its file exists, as parsing does not look
  // at the disk. c.png still waits and is not repeated, while e.png is new.
  mManager->ParseAdLine("popup 3 3 | a.png c.png e.png", false);
  EXPECT_EQ(std::vector<std::string>(mManager->mDownloadQueue.begin(), mManager->mDownloadQueue.end()),
            (std::vector<std::string>{"c.png", "b.png", "d.png", "a.png", "e.png"}))
      << "a name dropped from the queue may be queued again";
}

// The path a GET asks for.
std::string RequestPath(const std::string& theRequest) {
  // "GET " is four characters long, so the path starts at index 4 and runs to the next space. For
  // "GET /svc/x HTTP/1.0" that space is at 10, giving the six characters of /svc/x.
  return theRequest.substr(4, theRequest.find(' ', 4) - 4);
}

// theBody as one chunk, without the last chunk that would end it.
std::string ChunkWithoutEnd(const std::string& theBody) {
  char aSize[16];
  // Chunk sizes are written in hex: a body of 48 bytes is announced as 30.
  std::snprintf(aSize, sizeof aSize, "%zx", theBody.size());
  return std::string(aSize) + "\r\n" + theBody + "\r\n";
}

class InternetManagerServerTest : public InternetManagerTest {
 protected:
  // Runs update steps until the downloads are done.
  void DownloadAll() {
    // At most 2,000 steps of 5 ms, about ten seconds of waiting, so a stuck download fails the
    // test instead of hanging it.
    for (int i = 0; i < 2000; ++i) {
      mManager->Update();
      // An empty queue is not enough, as the last files may still be under way. A transfer counts
      // as idle only when it is back at RESULT_NOT_STARTED; one that has its result still waits
      // for Update to deal with it.
      bool isBusy = !mManager->mDownloadQueue.empty();
      for (HTTPTransfer& aTransfer : mManager->mAdTransfers)
        if (aTransfer.GetResultCode() != HTTPTransfer::RESULT_NOT_STARTED) isBusy = true;
      if (!isBusy) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "the downloads did not end";
  }
  // The check answers 1 while it runs, and in the tests below 2 when it succeeded and 3 when it
  // failed. The loop has no limit of its own and relies on the transfer coming to an end.
  void WaitForCheck() {
    while (mManager->GetVersionCheckResult() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  // TearDown destroys the manager, and its transfers with it, before this member goes, so the
  // server outlives the requests made to it.
  LocalHttpServer mServer;
};

TEST_F(InternetManagerServerTest, ACheckDownloadsTheAdFilesOnce) {
  // The ad files are asked for beside the version file, under /svc/. Of the names listed,
  // there.png is already on disk, lost.png is answered with 404, and the name that climbs out of
  // the folder must not be requested at all.
  mServer.SetScript([](const std::string& theRequest) {
    const std::string aPath = RequestPath(theRequest);
    if (aPath == "/svc/version.txt")
      return LocalHttpServer::Ok(
          "0\nhttp://update/page\npopup 10 10 | p.html | 1 0\nmore a k | m1.png m2.png\n"
          "more b j | there.png lost.png\npopup 1 1 | ../../escape.html\n");
    if (aPath == "/svc/lost.png") return LocalHttpServer::Response("404 Not Found", "", "");
    return LocalHttpServer::Ok("file " + aPath);
  });
  MakeAdFiles({"there.png"});
  mManager->Update();
  EXPECT_EQ(mServer.Connections(), 0) << "no download before a reply";

  mManager->StartVersionCheck(mServer.URL("/svc/version.txt"));
  WaitForCheck();
  EXPECT_EQ(mManager->GetVersionCheckResult(), 2);
  EXPECT_FALSE(mManager->IsUpToDate());
  EXPECT_EQ(mManager->GetUpdateURL(), "http://update/page");
  // Takes the names of files already on disk out of the queue before the downloads run.
  mManager->StartTransfers();
  DownloadAll();
  // Further steps after the downloads are done give a retry of lost.png the chance to show up
  // among the requests.
  for (int i = 0; i < 10; ++i) mManager->Update();

  EXPECT_EQ(ReadTextFile(InternetManager::GetAdFilePath("p.html")), "file /svc/p.html");
  EXPECT_EQ(ReadTextFile(InternetManager::GetAdFilePath("m2.png")), "file /svc/m2.png");
  EXPECT_EQ(ReadTextFile(InternetManager::GetAdFilePath("there.png")), "there.png") << "present: not fetched";
  EXPECT_FALSE(std::filesystem::exists(InternetManager::GetAdFilePath("lost.png")));
  std::vector<std::string> aPaths;
  for (const std::string& aRequest : mServer.Requests()) aPaths.push_back(RequestPath(aRequest));
  // Several transfers can run side by side, so the order of the requests is not fixed and the
  // paths are sorted before comparing.
  std::sort(aPaths.begin(), aPaths.end());
  EXPECT_EQ(aPaths, (std::vector<std::string>{"/svc/lost.png", "/svc/m1.png", "/svc/m2.png", "/svc/p.html",
                                              "/svc/version.txt"}))
      << "a failed file is not retried, a bad name never asked for";
}

// A check that cannot finish, offline or cut short by the server, is a failed check: the saved list and
// the ad files stay as they were, and the command line says why.
TEST_F(InternetManagerServerTest, AFailedCheckChangesNothing) {
  // This is exactly the form in which the manager writes the line, so the bytes stay the same even
  // if the destructor saves the loaded list again.
  const std::string aListText = "popup 2 2 | old.html | 1 0 \r\n";
  // Had any of this reply been used, it would show: the flag 0 would announce an update, the URL
  // would be set and new.html would be listed and fetched.
  const std::string aNewsy = "0\nhttp://update/page\npopup 3 3 | new.html | 1 0\n";
  const char* const kBroke = "update check failed: the connection broke\n";
  struct Case {
    const char* mWhat;
    LocalHttpServer::Reply mReply;
    bool mIsOffline;
    const char* mOut;
  };
  // The cut body is 2 + 498 = 500 bytes of the 1,000 announced. It begins with a complete "0"
  // line, so a parser given the partial text would report an update.
  const Case kCases[] = {
      {"offline", LocalHttpServer::Ok(aNewsy), true, "update check failed: could not reach the host\n"},
      {"a reset right after the accept", LocalHttpServer::ResetAfter(""), false, kBroke},
      {"a body cut at 500 of 1,000 bytes",
       LocalHttpServer::Response("200 OK", "Content-Length: 1000\r\n", "0\n" + std::string(498, '\n')), false,
       kBroke},
      {"a sized reply cut by a reset",
       LocalHttpServer::ResetAfter("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + aNewsy), false,
       kBroke},
      {"a chunked reply cut before its last chunk",
       LocalHttpServer::Response("200 OK", "Transfer-Encoding: chunked\r\n", ChunkWithoutEnd(aNewsy)), false,
       kBroke},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mWhat);
    LocalHttpServer aServer;
    aServer.SetReply(aCase.mReply);
    // The URL has to be built while the server is running; the offline case then stops it so that
    // the connection fails.
    const std::string aURL = aServer.URL("/svc/version.txt");
    if (aCase.mIsOffline) aServer.Stop();
    // The manager of the previous case is ended before the list is written, since its destructor
    // could otherwise save over the new file.
    mManager.reset();
    WriteTextFile(InternetManager::GetAdListPath(), aListText);
    MakeAdFiles({"old.html"});
    mManager = std::make_unique<InternetManager>();
    ASSERT_TRUE(mManager->Init());

    mManager->StartVersionCheck(aURL);
    WaitForCheck();
    EXPECT_EQ(mManager->GetVersionCheckResult(), 3);
    // Without a usable reply the answer stays at up to date with no URL, although the replies that
    // carry text begin with 0.
    EXPECT_TRUE(mManager->IsUpToDate());
    EXPECT_EQ(mManager->GetUpdateURL(), "");
    mManager->StartTransfers();
    for (int i = 0; i < 10; ++i) mManager->Update();
    // The destructor is the last chance for the manager to change the saved list, so the files are
    // compared only after it has run.
    mManager.reset();
    EXPECT_EQ(ReadTextFile(InternetManager::GetAdListPath()), aListText);
    EXPECT_EQ(ReadTextFile(InternetManager::GetAdFilePath("old.html")), "old.html");
    EXPECT_FALSE(std::filesystem::exists(InternetManager::GetAdFilePath("new.html")));

    // This second manager has not loaded the list. It holds no ads, so its own destructor leaves
    // the file alone. The exit code is 1 for every kind of failure; only the text differs.
    InternetManager aManager;
    std::ostringstream anOut;
    EXPECT_EQ(Fayn::RunUpdateCheck(&aManager, aURL, anOut), 1);
    EXPECT_EQ(anOut.str(), aCase.mOut);
  }
}

// An ad file cut short or reset is not saved: a file already there keeps its bytes, a new one is not made.
TEST_F(InternetManagerServerTest, ACutAdDownloadLeavesTheFileAsItWas) {
  // Three files break in different ways: kept.html sends 500 of 1,000 bytes, reset.html has no
  // length and ends in a reset, and chunks.png lacks its last chunk. whole.html arrives complete
  // and shows that the downloads themselves work.
  mServer.SetScript([](const std::string& theRequest) {
    const std::string aPath = RequestPath(theRequest);
    if (aPath == "/svc/version.txt")
      return LocalHttpServer::Ok(
          "1\nhttp://update/page\npopup 1 1 | kept.html reset.html whole.html\n"
          "more a k | chunks.png\n");
    if (aPath == "/svc/kept.html")
      return LocalHttpServer::Response("200 OK", "Content-Length: 1000\r\n", std::string(500, 'k'));
    if (aPath == "/svc/reset.html") return LocalHttpServer::ResetAfter("HTTP/1.0 200 OK\r\n\r\npart");
    if (aPath == "/svc/chunks.png")
      return LocalHttpServer::Response("200 OK", "Transfer-Encoding: chunked\r\n", "4\r\npart\r\n");
    return LocalHttpServer::Ok("file " + aPath);
  });
  MakeAdFiles({"kept.html"});
  mManager->StartVersionCheck(mServer.URL("/svc/version.txt"));
  WaitForCheck();
  ASSERT_EQ(mManager->GetVersionCheckResult(), 2);
  // The queue keeps the name of the file that is there, so that its download is tried.
  ASSERT_TRUE(mManager->ConfirmParsed());
  // StartTransfers is not called, because it would take kept.html out of the queue and its cut
  // download would never be tried.
  DownloadAll();
  // One connection for the check and one for each of the four files, so a broken download is not
  // tried again.
  EXPECT_EQ(mServer.Connections(), 5);
  EXPECT_EQ(ReadTextFile(InternetManager::GetAdFilePath("kept.html")), "kept.html");
  EXPECT_FALSE(std::filesystem::exists(InternetManager::GetAdFilePath("reset.html")));
  EXPECT_FALSE(std::filesystem::exists(InternetManager::GetAdFilePath("chunks.png")));
  EXPECT_EQ(ReadTextFile(InternetManager::GetAdFilePath("whole.html")), "file /svc/whole.html");
}

TEST_F(InternetManagerServerTest, TheCommandLineCheckPrintsItsAnswer) {
  struct Case {
    std::string mReply;
    int mExitCode;
    std::string mOut;
  };
  // Both answers of a finished check exit with 0, whether or not there is an update. Only a check
  // that failed, like the 404 below, exits with 1.
  const Case kCases[] = {
      {"1\nhttp://update/page\n", 0, "up to date\n"},
      {"0\nhttp://update/page\n", 0, "update available: http://update/page\n"},
  };
  for (const Case& aCase : kCases) {
    mServer.SetReply(LocalHttpServer::Ok(aCase.mReply));
    // A fresh manager for each case, so that neither the flag nor the URL of the reply before can
    // decide the answer.
    InternetManager aManager;
    std::ostringstream anOut;
    EXPECT_EQ(Fayn::RunUpdateCheck(&aManager, mServer.URL("/v.txt"), anOut), aCase.mExitCode);
    EXPECT_EQ(anOut.str(), aCase.mOut);
  }
  mServer.SetReply(LocalHttpServer::Response("404 Not Found", "", ""));
  InternetManager aManager;
  std::ostringstream anOut;
  EXPECT_EQ(Fayn::RunUpdateCheck(&aManager, mServer.URL("/v.txt"), anOut), 1);
  EXPECT_EQ(anOut.str(), "update check failed: the page was not found\n");
}

}  // namespace
