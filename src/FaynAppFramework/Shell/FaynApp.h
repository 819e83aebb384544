// The framework's application class: the base shell plus what a shipped product needs, the maker's
// identity and build information, the partner property file, the internet manager with its update check
// and exit ad, extra crash-report lines, the "-version", "-updatecheck" and "-betasite" options, and texts
// handed over by another instance of the program. The game's application derives from it.
#pragma once

#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <cstdint>
#include <map>
#include <string>

// The program's build information: 80 characters, the build number in the first eight (decimal) and the
// build date after them.
extern const char* BUILD_INFO_MARKER;

namespace Fayn {

class FaynApp;
class InternetManager;

// Points at the application class while one exists.
extern FaynApp* gFaynApp;

class FaynApp : public FaynAppBase {
 public:
  InternetManager* mInternetManager;
  std::string mBetaSite;
  std::string mReferId;
  // Seconds since 1970 of the last update-check query; 0 never.
  int32_t mLastVerCheckQueryTime = 0;
  bool mSuppressExitAd = false;
  bool mDontUpdate = false;
  bool mCheckPartnerSignature = true;
  int32_t mBuildNum = 0;
  std::string mBuildDate;

 public:
  FaynApp();
  ~FaynApp() override;

  void UpdateFrames() override;
  void PreTerminate() override;
  void WriteToRegistry() override;
  void ReadFromRegistry() override;
  void PreDisplayHook() override;
  void URLOpenSucceeded(const std::string& theURL) override;
  std::string GetGameSEHInfo() override;
  void GetSEHWebParams(std::map<std::string, std::string>* theDefinesMap) override;
  void HandleCmdLineParam(const std::string& theParamName, const std::string& theParamValue) override;
  void Init() override;
  bool CheckSignature(const Buffer& theBuffer, const std::string& theFileName) override;
  void InitPropertiesHook() override;
  bool OverrideWindowProc(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam,
                          LRESULT* theResult) override;

  // True when the update check is due: never queried, the last run did not end cleanly, or more than a
  // week since the last query (a query time in the future counts as overdue). Never with mDontUpdate.
  virtual bool ShouldCheckForUpdate();
  virtual void UpdateCheckQueried();
  // Opens the update page, asking to shut down once it opened, and shuts down.
  virtual void OpenUpdateURL();
  // A command line handed over by another instance of the program.
  virtual void HandleNotifyGameMessageCommandLine(const FaynString& theCommandLine);

  // Seconds since 1970 by the calendar clock.
  static int32_t Now();
};

}  // namespace Fayn
