// Makes a test's resource manager the application's while it lives, as the game's own manager is: an image
// named by a manifest id after a '|' (an animation's cels) is found through the application's manager.
#pragma once

#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <utility>

namespace Support {

class ScopedAppResourceManager {
 public:
  ScopedAppResourceManager() = default;
  ScopedAppResourceManager(const ScopedAppResourceManager&) = delete;
  ScopedAppResourceManager& operator=(const ScopedAppResourceManager&) = delete;
  ~ScopedAppResourceManager() { Restore(); }

  void Install(Fayn::FaynAppBase* theApp, Fayn::ResourceManager* theManager) {
    Restore();
    mApp = theApp;
    mOld = std::exchange(theApp->mResourceManager, theManager);
  }
  // Gives the application its own manager back; call before the test's manager goes.
  void Restore() {
    if (mApp == nullptr) return;
    mApp->mResourceManager = mOld;
    mApp = nullptr;
    mOld = nullptr;
  }

 private:
  Fayn::FaynAppBase* mApp = nullptr;
  Fayn::ResourceManager* mOld = nullptr;
};

}  // namespace Support
