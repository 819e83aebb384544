// A resource folder of the run's own: PELLACORD_DATA points at a fresh temporary folder, removed again when
// this goes. Header-only, for the benchmarks that write the files they load.
#pragma once

#include "Module/HostGlue.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace BenchSupport {

class BenchDataFolder {
 public:
  // theTag shows in the folder's name.
  explicit BenchDataFolder(const std::string& theTag) {
    std::string aTemplate = "/tmp/pellacord-" + theTag + "-XXXXXX";
    if (mkdtemp(aTemplate.data()) == nullptr) std::abort();
    mPath = aTemplate;
    setenv("PELLACORD_DATA", aTemplate.c_str(), 1);
    Halvorn::ResetResourceFolderCache();
  }
  ~BenchDataFolder() {
    std::error_code anError;
    std::filesystem::remove_all(mPath, anError);
  }
  BenchDataFolder(const BenchDataFolder&) = delete;
  BenchDataFolder& operator=(const BenchDataFolder&) = delete;

  std::filesystem::path operator/(const std::string& theName) const { return mPath / theName; }

 private:
  std::filesystem::path mPath;
};

}  // namespace BenchSupport
