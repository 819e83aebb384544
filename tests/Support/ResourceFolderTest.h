// A fixture whose fresh temporary folder is also the resource folder (PELLACORD_DATA) for each test; the
// kept folder is forgotten on the way in and out.
#pragma once

#include "Module/HostGlue.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolderTest.h"

class ResourceFolderTest : public TempFolderTest {
 protected:
  void SetUp() override {
    mEnv.Set("PELLACORD_DATA", Root().string());
    Halvorn::ResetResourceFolderCache();
  }
  void TearDown() override {
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }

  TestSupport::ScopedEnv mEnv;
};
