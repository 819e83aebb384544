#include "RegistryTestSupport.h"

#include "Registry/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string>& Folders() {
  // Never destroyed: the exit handler below still reads it.
  static auto* sFolders = new std::vector<std::string>;
  return *sFolders;
}

pid_t gOwner = 0;

// Registered before the store exists, so it runs after the store's own exit save. Forked children of
// death tests leave the folders to the process that made them.
void RemoveFolders() {
  if (::getpid() != gOwner) return;
  for (const std::string& folder : Folders()) fs::remove_all(folder);
}

}  // namespace

std::string MakeTestFolder(const std::string& inName) {
  const fs::path folder =
      fs::temp_directory_path() / ("pellacord-registry-" + std::to_string(::getpid()) + "-" + inName);
  fs::remove_all(folder);
  fs::create_directories(folder);
  Folders().push_back(folder.string());
  return folder.string();
}

std::string ReadFile(const std::string& inPath) {
  std::ifstream in(inPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& inPath, const std::string& inText) {
  std::ofstream out(inPath, std::ios::binary);
  out << inText;
}

bool FileExists(const std::string& inPath) { return fs::exists(inPath); }

namespace {

// Runs before any test: the process-wide store reads a copy of the fixture.
const bool gStoreReady = [] {
  gOwner = ::getpid();
  std::atexit(RemoveFolders);
  const std::string folder = MakeTestFolder("store");
  fs::copy_file(std::string(PELLACORD_TEST_DIR) + "/fixtures/RegistryData.xml", folder + "/RegistryData.xml");
  Halvorn::CRegistry::SetPendingPath(folder + "/RegistryData.xml");
  return true;
}();

}  // namespace
