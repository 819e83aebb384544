// Settings of the external tool that generates the resource manifest, registered per manifest path at
// start-up. Only the developer reload tool reads them, to run the generator before it re-parses.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Fayn {

struct ManifestCompilerInfo {
  std::string mCompilerPath;
  std::string mPropsPath;
  int32_t mVersion = 0;
};

struct ResourceManagerInfo {
  std::map<std::string, ManifestCompilerInfo> mManifestMap;  // manifest path, exact text
};

// Made by the first registration and kept for the program's life.
extern ResourceManagerInfo* gResourceManagerInfo;

class AutoInitManifestCompiler {
 public:
  // Sets the entry of the manifest path, replacing an earlier one.
  AutoInitManifestCompiler(const std::string& theManifestPath, const std::string& theCompilerPath,
                           const std::string& thePropsPath, int theVersion);
};

}  // namespace Fayn
