// Music players over the audio library in a test: a mixer rendered by hand and a fresh resource folder,
// with the tracker modules and tones the players load written into it. Header-only: only programs that
// link the framework and the module writer include it.
#pragma once

#include <filesystem>
#include <string>

#include "ItModuleWriter.h"
#include "Module/HostGlue.h"
#include "Support/BassTestBed.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

namespace TestSupport {

class MusicTestFolder {
 public:
  MusicTestFolder() {
    std::filesystem::create_directories(mTemp.Path() / "data");
    mEnv.Set("PELLACORD_DATA", (mTemp.Path() / "data").string());
    mEnv.Set("XDG_DATA_HOME", (mTemp.Path() / "home").string());
    Halvorn::ResetResourceFolderCache();
  }
  ~MusicTestFolder() {
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }

  // Writes a file below the resource folder and answers its resource name.
  std::string WriteData(const std::string& theName, const std::string& theBytes) {
    const std::filesystem::path aPath = mTemp.Path() / "data" / theName;
    std::filesystem::create_directories(aPath.parent_path());
    WriteFile(aPath.string(), theBytes);
    return theName;
  }

  // A module of theOrders songs (orders) of 4 rows each; at speed 1 and tempo 125 a row lasts 20 ms.
  std::string WriteModule(const std::string& theName, int theOrders = 8, int theChannels = 35,
                          uint8_t theTempo = 125, uint8_t theSpeed = 1) {
    ItModule::Module aModule = ItModule::MakeSongModule(theOrders, theChannels, theTempo, 4);
    aModule.mSpeed = theSpeed;
    return WriteData(theName, ItModule::Write(aModule));
  }

  ScopedBassMixer& Bed() { return mBed; }
  const std::filesystem::path& Root() const { return mTemp.Path(); }

 private:
  ScopedTempFolder mTemp;
  ScopedEnv mEnv;
  ScopedBassMixer mBed;
};

}  // namespace TestSupport
