// Gives a whole test program one per-user folder of its own: XDG_DATA_HOME points at a fresh folder that
// lasts until the process ends, and the preferences store is opened there before the first test. The store
// is one per process and keeps the file it was first opened with, so this must happen before anything
// touches it; a test program registers it once with SUPPORT_USER_FOLDER_ENVIRONMENT() at file scope. Tests
// that share the store keep apart by using application keys of their own.
#pragma once

#include "Registry/Registry.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Support {

class UserFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    sFolder = TestSupport::MakeProcessTempFolder("user");
    setenv("XDG_DATA_HOME", sFolder.c_str(), 1);
    Halvorn::CRegistry::Instance();
  }
  // The per-user folder, without a trailing slash.
  static const std::string& Folder() { return sFolder; }
  // The store file as the disk holds it now, read into a tree of its own.
  static Halvorn::CRegistry ReadStoreFile() {
    return Halvorn::CRegistry(Halvorn::CRegistry::Instance().GetPath());
  }

 private:
  static inline std::string sFolder;
};

}  // namespace Support

#define SUPPORT_USER_FOLDER_ENVIRONMENT()                                        \
  [[maybe_unused]] static ::testing::Environment* const gUserFolderEnvironment = \
      ::testing::AddGlobalTestEnvironment(new ::Support::UserFolderEnvironment)
