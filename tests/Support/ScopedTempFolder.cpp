#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace TestSupport {

namespace {

// Gives every folder below back its owner's rights first, so that a test which locked one leaves nothing.
void RemoveTree(const std::filesystem::path& thePath) {
  std::error_code anError;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(thePath, anError))) {
    std::filesystem::remove(thePath, anError);
    return;
  }
  std::filesystem::permissions(thePath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               anError);
  for (const auto& anEntry : std::filesystem::directory_iterator(thePath, anError))
    RemoveTree(anEntry.path());
  std::filesystem::remove(thePath, anError);
}

}  // namespace

ScopedTempFolder::ScopedTempFolder(std::string_view theTag) : mOwner(getpid()) {
  const char* aRoot = std::getenv("TMPDIR");
  std::string aTemplate = (aRoot != nullptr && aRoot[0] != '\0') ? aRoot : "/tmp";
  while (aTemplate.size() > 1 && aTemplate.back() == '/') aTemplate.pop_back();
  aTemplate += "/pellacord-";
  aTemplate += theTag;
  aTemplate += "-XXXXXX";
  if (mkdtemp(aTemplate.data()) == nullptr) {
    ADD_FAILURE() << "could not make a temporary folder " << aTemplate;
    return;
  }
  mPath = aTemplate;
}

ScopedTempFolder::~ScopedTempFolder() {
  if (!mPath.empty() && getpid() == mOwner) RemoveTree(mPath);
}

std::string MakeProcessTempFolder(std::string_view theTag) {
  // Never destroyed by itself: the exit handler empties it, in its own place among the exit handlers.
  static auto* sFolders = new std::vector<std::unique_ptr<ScopedTempFolder>>;
  static const bool sIsRegistered = std::atexit([] { sFolders->clear(); }) == 0;
  if (!sIsRegistered) ADD_FAILURE() << "could not register the removal of temporary folders";
  sFolders->push_back(std::make_unique<ScopedTempFolder>(theTag));
  return sFolders->back()->Path().string();
}

}  // namespace TestSupport
