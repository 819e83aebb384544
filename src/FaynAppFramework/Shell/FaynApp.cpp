/*
 * Adds build identity, partner settings, the update check and the exit ad to the base shell. The
 * constructor makes the internet manager, which the update, property and exit hooks use without a
 * null test. Settings come in layers: InitPropertiesHook loads the partner file into the property
 * tables, and ReadFromRegistry lets those properties override the machine-wide registry values, so
 * the file has to be loaded first for its values to count there. Several methods set
 * mSuppressExitAd along the way, and PreTerminate reads it to decide on the ad.
 */
#include "FaynAppFramework/Shell/FaynApp.h"

#include "FaynAppFramework/Diagnostics/InternetManager.h"
#include "FaynAppFramework/Foundation/MTRand.h"

#include "Module/HostStubs.h"
#include "Registry/RegistryFunctions.h"
#include "System/TimeClock.h"
#include "Window/MessageTypes.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Build tools overwrite the first eight characters (the build number) and the date after them in the
// program file; "00000000" is an unnumbered build.
char gBuildInfoMarker[81] =
    "00000000BUILD_INFO_MARKER_BUILD_DATE_FOLLOWS____________________________________";

}  // namespace

const char* BUILD_INFO_MARKER = gBuildInfoMarker;

namespace Fayn {

FaynApp* gFaynApp = nullptr;

namespace {

// One week in seconds, 604800.
const uint32_t kUpdateCheckInterval = 7 * 24 * 60 * 60;
const int kExitAdKind = 1;
const uint32_t kPartnerTextCapacity = 1023;

}  // namespace

FaynApp::FaynApp() {
  gFaynApp = this;
  mInternetManager = new InternetManager();

  // The ninth byte stays 0 and ends the text for atoi, so digits at the start of the date cannot
  // run into the number: "00001234" gives 1234.
  char aNumber[9] = {};
  std::memcpy(aNumber, BUILD_INFO_MARKER, 8);
  mBuildNum = std::atoi(aNumber);
  // An unnumbered build keeps an empty date, because the characters after the number are then
  // still the placeholder text.
  if (mBuildNum != 0) mBuildDate = BUILD_INFO_MARKER + 8;

  mCompanyName = "Tavrin";
  mFullCompanyName = "Tavrin Games";
  mDemoPrefix = "tavrin";
  mDemoFileName = mDemoPrefix + ".dmo";
}

FaynApp::~FaynApp() {
  delete mInternetManager;
  mInternetManager = nullptr;
  // Cleared only when it still points here, so destroying one object does not unhook another that
  // registered later.
  if (gFaynApp == this) gFaynApp = nullptr;
}

int32_t FaynApp::Now() { return static_cast<int32_t>(Halvorn::CalendarNanoseconds() / 1000000000); }

void FaynApp::Init() {
  OutputDebugStrF("Product: %s\r\n", mProdName.c_str());
  OutputDebugStrF("BuildNum: %d\r\n", mBuildNum);
  OutputDebugStrF("BuildDate: %s\r\n", mBuildDate.c_str());
  FaynAppBase::Init();
  if (IsScreenSaver()) mSuppressExitAd = true;
}

void FaynApp::UpdateFrames() {
  FaynAppBase::UpdateFrames();
  mInternetManager->Update();
}

// The current value is passed as the default of each lookup, so a partner file without an entry
// leaves that setting alone. A forced full-screen start ignores "DefaultWindowed", and a partner
// title gets the product version appended.
void FaynApp::InitPropertiesHook() {
  LoadProperties("properties/partner.xml", false, !IsScreenSaver() && mCheckPartnerSignature);
  mProdName = WStringToString(GetString("ProdName", StringToWString(mProdName)));
  if (!mForceFullscreen) mIsWindowed = GetBoolean("DefaultWindowed", mIsWindowed);
  const FaynString aTitle = GetString("Title");
  if (!aTitle.empty()) mTitle = aTitle + L" " + StringToFaynString(mProductVersion);
  mInternetManager->Init();
}

// Later sources win: the base class's values, then the machine-wide ones, then the partner
// properties. A registry value of an unexpected type is ignored.
void FaynApp::ReadFromRegistry() {
  FaynAppBase::ReadFromRegistry();

  // Partner values an installer may have left for every user of the machine.
  uint8_t aText[kPartnerTextCapacity + 1] = {};
  uint32_t aType = 0;
  uint32_t aLength = kPartnerTextCapacity;
  if (RegistryReadKey("ReferId", &aType, aText, &aLength, HKEY_LOCAL_MACHINE) && aType == REG_SZ)
    mReferId = WStringToString(UTF8StringToWString(std::string(reinterpret_cast<char*>(aText), aLength)));
  mReferId = WStringToString(GetString("ReferId", StringToWString(mReferId)));

  // The length is both input (room in the buffer) and output (bytes read), so it is set again
  // before the next read.
  aLength = kPartnerTextCapacity;
  if (RegistryReadKey("PartnerName", &aType, aText, &aLength, HKEY_LOCAL_MACHINE) && aType == REG_SZ)
    mFullCompanyName =
        WStringToString(UTF8StringToWString(std::string(reinterpret_cast<char*>(aText), aLength)));

  int32_t aValue = 0;
  aLength = sizeof(aValue);
  if (RegistryReadKey("DontUpdate", &aType, reinterpret_cast<uint8_t*>(&aValue), &aLength,
                      HKEY_LOCAL_MACHINE) &&
      aType == REG_DWORD)
    mDontUpdate = aValue != 0;

  // The user's own value goes before the machine-wide one. With neither, the time starts at now,
  // so a first run that follows no unclean shutdown waits a week before its check is due.
  int aTime = 0;
  aLength = sizeof(aValue);
  if (RegistryReadInteger("LastVerCheckQueryTime", &aTime))
    mLastVerCheckQueryTime = aTime;
  else if (RegistryReadKey("LastVerCheckQueryTime", &aType, reinterpret_cast<uint8_t*>(&aValue), &aLength,
                           HKEY_LOCAL_MACHINE) &&
           aType == REG_DWORD)
    mLastVerCheckQueryTime = aValue;
  else
    mLastVerCheckQueryTime = Now();

  mDontUpdate = GetBoolean("DontUpdate", mDontUpdate);
  mFullCompanyName = WStringToString(GetString("PartnerName", StringToWString(mFullCompanyName)));
}

void FaynApp::WriteToRegistry() {
  FaynAppBase::WriteToRegistry();
  RegistryWriteInteger("LastVerCheckQueryTime", mLastVerCheckQueryTime);
  // Flushed last, so that the store file also holds the query time written just above.
  FlushPreferences();
}

// DoExit does not return, so "-version" and "-updatecheck" end the process here, while "-betasite"
// only keeps its value and start-up goes on.
void FaynApp::HandleCmdLineParam(const std::string& theParamName, const std::string& theParamValue) {
  if (theParamName == "-version") {
    const std::string aReport = "Product: " + mProdName + "\r\nVersion: " + mProductVersion +
                                "\r\nBuild Num: " + std::to_string(mBuildNum) +
                                "\r\nBuild Date: " + mBuildDate;
    MessageBoxA(mHWnd, aReport.c_str(), "Version Info", MB_ICONINFORMATION);
    DoExit(0);
  } else if (theParamName == "-updatecheck") {
    // A developer's check of the update service: one line of answer, no window.
    DoExit(RunUpdateCheck(mInternetManager, theParamValue, std::cout));
  } else if (theParamName == "-betasite") {
    mBetaSite = theParamValue;
  } else {
    FaynAppBase::HandleCmdLineParam(theParamName, theParamValue);
  }
}

bool FaynApp::ShouldCheckForUpdate() {
  if (mDontUpdate) return false;
  if (mLastVerCheckQueryTime == 0 || !mLastShutdownClean) return true;
  // The cast turns a negative difference into a huge one: a query time 60 seconds ahead gives
  // 4294967236, which is over the limit. A difference of exactly one week is not yet due.
  return static_cast<uint32_t>(Now() - mLastVerCheckQueryTime) > kUpdateCheckInterval;
}

// Restarts the week; the new time reaches the preferences store with the next WriteToRegistry.
void FaynApp::UpdateCheckQueried() { mLastVerCheckQueryTime = Now(); }

void FaynApp::OpenUpdateURL() {
  OpenURL(mInternetManager->GetUpdateURL(), true);
  Shutdown();
}

void FaynApp::URLOpenSucceeded(const std::string& theURL) {
  FaynAppBase::URLOpenSucceeded(theURL);
  // No exit ad follows when the program is closing because a page was opened.
  if (mShutdownOnURLOpen) mSuppressExitAd = true;
}

// The random number is drawn only when an ad is available and not suppressed; about half of those
// exits then try to show it.
void FaynApp::PreTerminate() {
  if (mSuppressExitAd || !mInternetManager->HasNewAds(kExitAdKind, true)) return;
  if (Rand() % 2 == 0) mInternetManager->TryShowAd();
}

void FaynApp::PreDisplayHook() {}

// No signature format exists for property files; refusing would reject every partner file.
bool FaynApp::CheckSignature(const Buffer& theBuffer, const std::string& theFileName) {
  (void)theBuffer;
  (void)theFileName;
  return true;
}

std::string FaynApp::GetGameSEHInfo() {
  std::string anInfo = FaynAppBase::GetGameSEHInfo();
  anInfo += "Build Num: " + std::to_string(mBuildNum) + "\r\n";
  anInfo += "Build Date: " + mBuildDate + "\r\n";
  if (!mReferId.empty()) anInfo += "ReferId: " + mReferId + "\r\n";
  return anInfo;
}

// insert keeps an entry already in the map under the same name. Unlike the text report, this
// passes the refer id even when it is empty.
void FaynApp::GetSEHWebParams(std::map<std::string, std::string>* theDefinesMap) {
  theDefinesMap->insert({"buildnum", std::to_string(mBuildNum)});
  theDefinesMap->insert({"builddate", mBuildDate});
  theDefinesMap->insert({"referid", mReferId});
}

// Every copy-data message is answered as handled; only the notify message's carries a command line.
bool FaynApp::OverrideWindowProc(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam,
                                 LRESULT* theResult) {
  (void)theHWnd;
  (void)wParam;
  // False leaves the message to the normal window procedure.
  if (theMsg != WM_COPYDATA) return false;
  const auto* aData = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (aData != nullptr && aData->dwData == mNotifyGameMessage && aData->lpData != nullptr) {
    const auto* aChars = static_cast<const wchar_t*>(aData->lpData);
    // cbData counts bytes, so it is divided by the character size: 40 bytes are 10 characters
    // where wchar_t has 4 bytes. The explicit length means the text needs no terminator.
    HandleNotifyGameMessageCommandLine(FaynString(aChars, aData->cbData / sizeof(wchar_t)));
  }
  *theResult = 1;
  return true;
}

// Ignores the text at this level; a derived application overrides it to act on the command line.
void FaynApp::HandleNotifyGameMessageCommandLine(const FaynString& theCommandLine) { (void)theCommandLine; }

}  // namespace Fayn
