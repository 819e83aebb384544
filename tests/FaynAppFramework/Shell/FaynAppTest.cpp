// The application class: build information, the partner properties and values, the update check, the
// exit ad, the crash-report lines, the copy-data message and the "-version" option.
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"
#include "Support/UserFolderEnvironment.h"

#include "FaynAppFramework/Diagnostics/InternetManager.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Shell/FaynApp.h"

#include "Module/HostGlue.h"
#include "Registry/RegistryFunctions.h"

#include <cstring>

namespace {

// Checks the application class on a fake clock, a registry key per test where values are stored,
// and a temporary data folder. The fixture sets the calendar to kNow and points the data folder
// variable at the temporary one before a test builds its app. TestFaynApp swaps in an internet
// manager that counts calls, and records signature checks and notified texts. The tests set fields
// or stored values, call the hook under test directly, and compare what it left behind.
const int32_t kNow = 1700000000;
// 604800 seconds, in the same unit as kNow.
const int32_t kWeek = 7 * 24 * 60 * 60;

class CountingInternetManager : public Fayn::InternetManager {
 public:
  bool mHasAds = true;
  int mInits = 0;
  int mUpdates = 0;
  int mShownAds = 0;
  bool Init() override {
    ++mInits;
    return true;
  }
  void Update() override { ++mUpdates; }
  // Only a query for kind 1 that includes new ads finds one, so asking for anything else would
  // leave mShownAds at zero.
  bool HasNewAds(int theKind, bool includeNew) override { return mHasAds && theKind == 1 && includeNew; }
  void TryShowAd() override { ++mShownAds; }
};

class TestFaynApp : public Fayn::FaynApp {
 public:
  // The base constructor has already made an internet manager, so that one is deleted before the
  // replacement goes in. mAds is a second, typed pointer to the same object and must not be
  // deleted separately.
  explicit TestFaynApp(FakeClock&) {
    mNoSoundNeeded = true;
    delete mInternetManager;
    mInternetManager = mAds = new CountingInternetManager();
  }
  CountingInternetManager* mAds;
  // No window or display on the fake host: Init's window step makes nothing, as in the shell fixture.
  void MakeWindow() override {}
  std::vector<std::string> mSignatureChecks;
  std::vector<Fayn::FaynString> mNotified;
  // Notes the name, then lets the real check decide, so loading behaves as it does in the program.
  bool CheckSignature(const Fayn::Buffer& theBuffer, const std::string& theFileName) override {
    mSignatureChecks.push_back(theFileName);
    return FaynApp::CheckSignature(theBuffer, theFileName);
  }
  void HandleNotifyGameMessageCommandLine(const Fayn::FaynString& theText) override {
    mNotified.push_back(theText);
  }
  bool ChangeDirHook(const char*) override { return true; }
};

class FaynAppTest : public ShellTest {
 protected:
  // The cache is reset after the variable is set; a folder remembered from an earlier test would
  // otherwise still be used.
  void SetUp() override {
    ShellTest::SetUp();
    mClock.SetCalendarUnixSeconds(kNow);
    mEnv.Set("PELLACORD_DATA", mData.Path().string());
    Halvorn::ResetResourceFolderCache();
  }
  // The application goes first, while its data folder is still in force. Resetting the cache after
  // the variable is restored keeps later tests from looking in this test's folder.
  void TearDown() override {
    ShellTest::TearDown();
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }
  // The running test's name is part of the key, so values stored by one test are not read by
  // another.
  TestFaynApp& MakeKeyedApp() {
    TestFaynApp& anApp = MakeApp<TestFaynApp>();
    anApp.mRegKey = "Tavrin\\" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    return anApp;
  }
  // Writes below SOFTWARE in the machine hive. A failed ASSERT returns from this helper only, so
  // the calling test would run on. For strings theLength counts the ending zero.
  static void SetMachineValue(const std::string& theRegKey, const char* theName, DWORD theType,
                              const void* theData, DWORD theLength) {
    HKEY aKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, ("SOFTWARE\\" + theRegKey).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &aKey, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(aKey, theName, 0, theType, static_cast<const BYTE*>(theData), theLength),
              ERROR_SUCCESS);
  }

  // Declared before mEnv and so destroyed after it: the folder outlasts the setting that names it.
  TestSupport::ScopedTempFolder mData{"faynapp"};
  TestSupport::ScopedEnv mEnv;
};

// A marker of zeros must read as build 0 with an empty date. The global pointer follows the
// object's life, set once it is built and null after it is destroyed.
TEST_F(FaynAppTest, TheBuildMarkerOfThisProgramHoldsNoBuild) {
  EXPECT_EQ(std::strlen(BUILD_INFO_MARKER), 80u);
  EXPECT_EQ(std::string(BUILD_INFO_MARKER, 8), "00000000");
  TestFaynApp& anApp = MakeApp<TestFaynApp>();
  EXPECT_EQ(Fayn::gFaynApp, &anApp);
  EXPECT_EQ(anApp.mBuildNum, 0);
  EXPECT_EQ(anApp.mBuildDate, "");
  EXPECT_EQ(anApp.mCompanyName, "Tavrin");
  EXPECT_EQ(anApp.mFullCompanyName, "Tavrin Games");
  EXPECT_EQ(anApp.mDemoFileName, "tavrin.dmo");
  mApp.reset();
  EXPECT_EQ(Fayn::gFaynApp, nullptr);
}

TEST_F(FaynAppTest, TheUpdateCheckIsDueAfterAWeekOrAnUncleanExit) {
  struct Row {
    int32_t mLastQuery;
    bool mDontUpdate;
    bool mClean;
    bool mDue;
  };
  // Exactly a week is not yet due, one second more is. A last query of 0 or one in the future is
  // due, and so is an unclean exit even when the last query was just now. mDontUpdate overrules
  // both the age and the unclean exit.
  const Row kRows[] = {
      {kNow - kWeek, false, true, false},
      {kNow - kWeek - 1, false, true, true},
      {0, false, true, true},
      {kNow + 100, false, true, true},
      {kNow, false, false, true},
      {kNow - kWeek - 1, true, false, false},
  };
  for (const Row& aRow : kRows) {
    TestFaynApp& anApp = MakeApp<TestFaynApp>();
    anApp.mLastVerCheckQueryTime = aRow.mLastQuery;
    anApp.mDontUpdate = aRow.mDontUpdate;
    anApp.mLastShutdownClean = aRow.mClean;
    EXPECT_EQ(anApp.ShouldCheckForUpdate(), aRow.mDue) << aRow.mLastQuery << " " << aRow.mDontUpdate;
  }
  TestFaynApp& anApp = MakeApp<TestFaynApp>();
  anApp.UpdateCheckQueried();
  EXPECT_EQ(anApp.mLastVerCheckQueryTime, kNow);
}

TEST_F(FaynAppTest, AFirstRunTakesNowAsTheLastQueryAndExitStoresIt) {
  TestFaynApp& anApp = MakeKeyedApp();
  anApp.ReadFromRegistry();
  // Nothing is stored under this key yet, so the current time is taken, and a new installation
  // waits a week for its first check.
  EXPECT_EQ(anApp.mLastVerCheckQueryTime, kNow);
  EXPECT_FALSE(anApp.ShouldCheckForUpdate());
  anApp.mLastVerCheckQueryTime = 12345;
  anApp.WriteToRegistry();
  int aStored = 0;
  EXPECT_TRUE(anApp.RegistryReadInteger("LastVerCheckQueryTime", &aStored));
  EXPECT_EQ(aStored, 12345);
  // Zeroed so that 12345 can only come back from the registry.
  anApp.mLastVerCheckQueryTime = 0;
  anApp.ReadFromRegistry();
  EXPECT_EQ(anApp.mLastVerCheckQueryTime, 12345);
}

TEST_F(FaynAppTest, MachineValuesAndPartnerPropertiesSetTheIdentity) {
  TestFaynApp& anApp = MakeKeyedApp();
  const int32_t kOne = 1;
  const int32_t kQuery = 777;
  // Nine characters and the ending zero make 10; the partner name below has eleven and makes 12.
  SetMachineValue(anApp.mRegKey, "ReferId", REG_SZ, "partner-7", 10);
  SetMachineValue(anApp.mRegKey, "PartnerName", REG_SZ, "Partner Inc", 12);
  SetMachineValue(anApp.mRegKey, "DontUpdate", REG_DWORD, &kOne, 4);
  SetMachineValue(anApp.mRegKey, "LastVerCheckQueryTime", REG_DWORD, &kQuery, 4);
  anApp.ReadFromRegistry();
  EXPECT_EQ(anApp.mReferId, "partner-7");
  EXPECT_EQ(anApp.mFullCompanyName, "Partner Inc");
  EXPECT_TRUE(anApp.mDontUpdate);
  EXPECT_EQ(anApp.mLastVerCheckQueryTime, kQuery);

  // The properties have the last word.
  anApp.SetString("ReferId", L"from-file");
  anApp.SetString("PartnerName", L"File Partner");
  anApp.SetBoolean("DontUpdate", false);
  // The machine values are still stored, so this second read shows that the properties win over
  // them.
  anApp.ReadFromRegistry();
  EXPECT_EQ(anApp.mReferId, "from-file");
  EXPECT_EQ(anApp.mFullCompanyName, "File Partner");
  EXPECT_FALSE(anApp.mDontUpdate);
}

TEST_F(FaynAppTest, ThePartnerFileNamesTheProductAndIsSignatureChecked) {
  TestSupport::WriteFile(
      mData.Path() / "properties" / "partner.xml",
      "<Properties><String id=ProdName>Pellacord Deluxe</String>"
      "<Boolean id=DefaultWindowed>false</Boolean><String id=Title>Pellacord</String></Properties>");
  TestFaynApp& anApp = MakeApp<TestFaynApp>();
  // Set before the hook, which joins the title from the file and the version into "Pellacord 1.0".
  anApp.mProductVersion = "1.0";
  anApp.InitPropertiesHook();
  EXPECT_EQ(anApp.mSignatureChecks, std::vector<std::string>{"properties/partner.xml"});
  EXPECT_EQ(anApp.mProdName, "Pellacord Deluxe");
  EXPECT_FALSE(anApp.mIsWindowed);
  EXPECT_EQ(anApp.mTitle, L"Pellacord 1.0");
  EXPECT_EQ(anApp.mAds->mInits, 1);

  // A forced full screen is not overruled; a screen saver loads the file unchecked.
  TestFaynApp& aSaver = MakeApp<TestFaynApp>();
  aSaver.mIsScreenSaver = true;
  aSaver.mForceFullscreen = true;
  aSaver.mIsWindowed = true;
  aSaver.InitPropertiesHook();
  EXPECT_TRUE(aSaver.mSignatureChecks.empty());
  // The file's DefaultWindowed is false, yet the flag stays true because mForceFullscreen keeps
  // the hook from applying it.
  EXPECT_TRUE(aSaver.mIsWindowed);
}

TEST_F(FaynAppTest, TheExitAdFollowsTheSuppressionTheAdsAndTheRandomNumber) {
  TestFaynApp& anApp = MakeApp<TestFaynApp>();
  for (uint32_t aSeed = 1; aSeed <= 4; ++aSeed) {
    // The first number is drawn to learn whether it is even, then the same seed is set again so
    // that PreTerminate draws that number. Only an even one shows the ad.
    Fayn::SRand(aSeed);
    const bool isEven = Fayn::Rand() % 2 == 0;
    Fayn::SRand(aSeed);
    anApp.mAds->mShownAds = 0;
    anApp.PreTerminate();
    EXPECT_EQ(anApp.mAds->mShownAds, isEven ? 1 : 0) << aSeed;
  }
  anApp.mAds->mShownAds = 0;
  anApp.mAds->mHasAds = false;
  anApp.PreTerminate();
  anApp.mAds->mHasAds = true;
  anApp.mSuppressExitAd = true;
  // Repeated because one odd number would hide the ad even without the suppression.
  for (int i = 0; i < 4; ++i) anApp.PreTerminate();
  EXPECT_EQ(anApp.mAds->mShownAds, 0);
}

TEST_F(FaynAppTest, AScreenSaverNeverShowsTheExitAd) {
  TestFaynApp& anApp = MakeKeyedApp();
  anApp.mIsScreenSaver = true;
  // Init is what turns the suppression on for a screen saver; the test never sets it. The
  // UpdateFrames call below must reach the internet manager once.
  anApp.Init();
  EXPECT_TRUE(anApp.mSuppressExitAd);
  anApp.UpdateFrames();
  EXPECT_EQ(anApp.mAds->mUpdates, 1);
}

TEST_F(FaynAppTest, CrashReportLinesAndWebParametersAddToWhatIsThere) {
  TestFaynApp& anApp = MakeApp<TestFaynApp>();
  // The qualified call takes the base text alone, so the test does not depend on its wording. The
  // ReferId line appears only once an id is set.
  const std::string aBase = anApp.FaynAppBase::GetGameSEHInfo();
  EXPECT_EQ(anApp.GetGameSEHInfo(), aBase + "Build Num: 0\r\nBuild Date: \r\n");
  anApp.mReferId = "p7";
  EXPECT_EQ(anApp.GetGameSEHInfo(), aBase + "Build Num: 0\r\nBuild Date: \r\nReferId: p7\r\n");
  // A parameter already present keeps its value, so "buildnum" stays "kept" and does not become 0;
  // the missing ones are added, even when empty.
  std::map<std::string, std::string> aParams = {{"buildnum", "kept"}};
  anApp.GetSEHWebParams(&aParams);
  EXPECT_EQ(aParams,
            (std::map<std::string, std::string>{{"buildnum", "kept"}, {"builddate", ""}, {"referid", "p7"}}));
}

TEST_F(FaynAppTest, EveryCopyDataMessageIsHandledOnlyTheNotifyOneIsRead) {
  TestFaynApp& anApp = MakeApp<TestFaynApp>();
  anApp.mNotifyGameMessage = 0xC123;
  const wchar_t kText[] = L"-play";
  // The size covers the five characters without the ending zero, so the text must be taken by its
  // length. The first field has to match mNotifyGameMessage for the text to be read.
  COPYDATASTRUCT aData{0xC123, 5 * sizeof(wchar_t), const_cast<wchar_t*>(kText)};
  LRESULT aResult = 0;
  EXPECT_TRUE(anApp.OverrideWindowProc(nullptr, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&aData), &aResult));
  EXPECT_EQ(aResult, 1);
  aData.dwData = 7;
  // Cleared so that the 1 expected next comes from this call. An unknown number is still answered
  // as handled, but adds nothing to mNotified.
  aResult = 0;
  EXPECT_TRUE(anApp.OverrideWindowProc(nullptr, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&aData), &aResult));
  EXPECT_EQ(aResult, 1);
  EXPECT_EQ(anApp.mNotified, std::vector<Fayn::FaynString>{L"-play"});
  EXPECT_FALSE(anApp.OverrideWindowProc(nullptr, WM_KEYDOWN, 0, 0, &aResult));
}

TEST_F(FaynAppTest, TheVersionOptionReportsAndEndsTheProgram) {
  // The threadsafe style runs the test program again for the exit check, so the option ends that
  // child process and this one carries on. The expected text is matched against the child's
  // stderr.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TestFaynApp& anApp = MakeApp<TestFaynApp>();
        anApp.mProdName = "Pellacord";
        anApp.HandleCmdLineParam("-version", "");
      },
      ::testing::ExitedWithCode(0),
      "Version Info: Product: Pellacord\r\nVersion: \r\nBuild Num: 0\r\nBuild Date: ");
  TestFaynApp& anApp = MakeApp<TestFaynApp>();
  anApp.HandleCmdLineParam("-betasite", "http://beta");
  EXPECT_EQ(anApp.mBetaSite, "http://beta");
  anApp.HandleCmdLineParam("-record", "");
  EXPECT_TRUE(anApp.mRecordingDemoBuffer);
  // Not written into the working folder when the object goes.
  anApp.mRecordingDemoBuffer = false;
}

}  // namespace
