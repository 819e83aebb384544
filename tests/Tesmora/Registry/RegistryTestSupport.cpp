// The store every registry test process uses starts from the fixture file in a folder of its own, so no
// test ever touches the real preferences.
#include "Registry/Registry.h"
#include "Support/ScopedTempFolder.h"

#include <filesystem>
#include <string>

namespace {

// Runs before any test, and before the store exists, so the folder outlives the store's own exit save.
const bool gStoreReady = [] {
  const std::string folder = TestSupport::MakeProcessTempFolder("registry-store");
  std::filesystem::copy_file(std::string(PELLACORD_TEST_DIR) + "/fixtures/RegistryData.xml",
                             folder + "/RegistryData.xml");
  Halvorn::CRegistry::SetPendingPath(folder + "/RegistryData.xml");
  return true;
}();

}  // namespace
