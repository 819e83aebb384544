// The game application's diagnostics and developer tools as far as this program has them: the crash hook,
// the crash-data names and the converters, which nothing runs here.
#include "Corvane/App/GameApp.h"

#include "FaynAppFramework/Foundation/Common.h"

namespace Fayn {

namespace {
constexpr int kCrashZipNames = 1000;
}  // namespace

std::string GameApp::NotifyCrashHook() { return FaynApp::NotifyCrashHook(); }

void GameApp::ConvertResources() {}

void GameApp::ConvertLevels() {}

std::string GameApp::GetCrashZipName(int theIndex) {
  // The folder part is never filled here: every name starts at a backslash, which the file layer resolves.
  const std::string aFolder;
  if (theIndex != -1)
    return StrFormat("%s\\Vimu2 Crash Data SUBMIT THIS FILE ASAP %d.zip", aFolder.c_str(), theIndex);
  for (int anIndex = 0; anIndex < kCrashZipNames; ++anIndex) {
    std::string aName = GetCrashZipName(anIndex);
    if (!FileExists(aName)) return aName;
  }
  return GetCrashZipName(kCrashZipNames - 1);
}

}  // namespace Fayn
