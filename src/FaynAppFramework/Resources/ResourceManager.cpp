#include "FaynAppFramework/Resources/ResourceManager.h"

namespace Fayn {

ResourceManager::ResourceManager(FaynAppBase* theApp) : mApp(theApp) {}

bool ResourceManager::Fail(const std::string& theErrorText) {
  mHasFailed = true;
  mError = theErrorText;
  return false;
}

// The manifest reader is not built yet: no manifest can be read, and saying so keeps callers on their
// error path instead of running without resources.
bool ResourceManager::ParseResourcesFile(const std::string& theFilename) {
  return Fail("Resource manifest reader unavailable: " + theFilename);
}

}  // namespace Fayn
