// The developer options of the command line: cut into name=value options and handed to
// HandleCmdLineParam one by one.
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/DemoTools.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include "System/SysInfo.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Fayn {

namespace {

// The leading decimal digits after blanks and a sign; 0 without digits.
int ReadInteger(const std::string& theValue) {
  const long aValue = std::strtol(theValue.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(aValue, INT_MIN, INT_MAX));
}

bool IsAbsoluteName(const std::string& theName) {
  if (!theName.empty() && (theName[0] == '/' || theName[0] == '\\')) return true;
  return theName.size() >= 2 && (theName[1] == ':' || (theName.size() >= 3 && theName[2] == '\\'));
}

// Demo files are read and written after start-up changed the current folder: a relative name is taken
// against the application-data folder when there is one, else against the folder current now.
std::string AbsoluteDemoName(const std::string& theName) {
  if (theName.empty() || IsAbsoluteName(theName)) return theName;
  const std::string anAppData = GetAppDataFolder();
  if (!anAppData.empty()) return anAppData + theName;
  std::error_code anError;
  const std::filesystem::path aCurrent = std::filesystem::current_path(anError);
  return anError ? theName : (aCurrent / theName).string();
}

}  // namespace

void FaynAppBase::DoParseCmdLine() {
  const std::string aCmdLine = GetCommandLineA();
  size_t aNameStart = 0;
  bool hasOptions = true;
  if (!aCmdLine.empty() && aCmdLine[0] == '"') {
    const size_t aQuote = aCmdLine.find('"', 1);
    hasOptions = aQuote != std::string::npos;
    aNameStart = aQuote;
  }
  const size_t aSpace = hasOptions ? aCmdLine.find(' ', aNameStart) : std::string::npos;
  if (aSpace != std::string::npos) ParseCmdLine(aCmdLine.substr(aSpace + 1));
  mCmdLineParsed = true;
}

void FaynAppBase::ParseCmdLine(const std::string& theCmdLine) {
  std::string aName;
  std::string aValue;
  bool inQuote = false;
  bool hasEquals = false;
  for (size_t i = 0; i < theCmdLine.size(); ++i) {
    const char aChar = theCmdLine[i];
    bool isEnd = false;
    if (aChar == '"') {
      inQuote = !inQuote;
      isEnd = !inQuote;
    } else if (aChar == ' ' && !inQuote) {
      isEnd = true;
    } else if (aChar == '=') {
      hasEquals = true;
    } else {
      (hasEquals ? aValue : aName) += aChar;
    }
    if (i + 1 == theCmdLine.size()) isEnd = true;
    // An option without a name calls nothing and keeps collecting its value into the next one.
    if (isEnd && !aName.empty()) {
      HandleCmdLineParam(aName, aValue);
      aName.clear();
      aValue.clear();
      hasEquals = false;
    }
  }
}

void FaynAppBase::HandleCmdLineParam(const std::string& theParamName, const std::string& theParamValue) {
  if (theParamName == "-play") {
    mPlayingDemoBuffer = true;
    mRecordingDemoBuffer = false;
  } else if (theParamName == "-recnum") {
    int aKeep = ReadInteger(theParamValue);
    if (aKeep <= 0) aKeep = 5;
    const std::string aPrefix = AbsoluteDemoName(mDemoPrefix);
    const int64_t aNumber = int64_t(GetMaxDemoFileNum(aPrefix, aKeep, true)) + 1;
    mDemoFileName = aPrefix + std::to_string(aNumber) + ".dmo";
    mRecordingDemoBuffer = true;
    mPlayingDemoBuffer = false;
  } else if (theParamName == "-playnum") {
    const int aBack = static_cast<int>(std::max<int64_t>(int64_t(ReadInteger(theParamValue)) - 1, 0));
    const std::string aPrefix = AbsoluteDemoName(mDemoPrefix);
    const int64_t aNumber = int64_t(GetMaxDemoFileNum(aPrefix, aBack, false)) - aBack;
    mDemoFileName = aPrefix + std::to_string(aNumber) + ".dmo";
    mRecordingDemoBuffer = false;
    mPlayingDemoBuffer = true;
  } else if (theParamName == "-record") {
    mRecordingDemoBuffer = true;
    mPlayingDemoBuffer = false;
  } else if (theParamName == "-demofile") {
    mDemoFileName = AbsoluteDemoName(theParamValue);
  } else if (theParamName == "-crash") {
    // End exactly as an unhandled fault does, through whatever reports one.
    std::raise(SIGSEGV);
  } else if (theParamName == "-screensaver") {
    mIsScreenSaver = true;
  } else if (theParamName == "-changedir") {
    mChangeDirTo = theParamValue;
  } else if (theParamName == "-resgen") {
    // The resource generator the developer reload runs first, with its properties file and version.
    mResourceManager->mManifestCompilerPath = theParamValue;
  } else if (theParamName == "-resgenprops") {
    mResourceManager->mManifestCompilerPropsPath = theParamValue;
  } else if (theParamName == "-resgenver") {
    mResourceManager->mManifestCompilerVersion = ReadInteger(theParamValue);
  } else {
    Popup(GetString("INVALID_COMMANDLINE_PARAM", L"Invalid command line parameter: ") +
          StringToFaynString(theParamName));
    DoExit(1);
  }
}

}  // namespace Fayn
