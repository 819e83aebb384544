// Points the resource folder at the project's own data/ (the hand-written stand-in data) for the length of
// a scope, and forgets the kept folder on the way in and out. For test programs built by pellacord_tests,
// which define PELLACORD_SOURCE_DIR.
#pragma once

#include "Module/HostGlue.h"
#include "Support/ScopedEnv.h"

#include <string>

namespace Support {

class ScopedProjectDataFolder {
 public:
  ScopedProjectDataFolder() : mEnv("PELLACORD_DATA", std::string(PELLACORD_SOURCE_DIR) + "/data") {
    Halvorn::ResetResourceFolderCache();
  }
  ~ScopedProjectDataFolder() {
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }
  ScopedProjectDataFolder(const ScopedProjectDataFolder&) = delete;
  ScopedProjectDataFolder& operator=(const ScopedProjectDataFolder&) = delete;

 private:
  TestSupport::ScopedEnv mEnv;
};

}  // namespace Support
