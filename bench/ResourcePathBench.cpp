// Resolving resource names: an exact name costs one stat; a name in another case walks the folders
// through the kept listings, so repeated lookups must not re-read the folders. A miss in a folder listed
// before (an image's extension probes), in its own spelling or in capitals, is measured against the
// plainest lookup of the same name, one stat.
#include "Module/HostGlue.h"
#include "PakLib/PakInterface.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ResourceTree {
  ResourceTree() {
    root = fs::temp_directory_path() / ("bench-res-" + std::to_string(::getpid()));
    fs::create_directories(root / "images/1200/particles/name");
    for (int i = 0; i < 200; ++i) std::ofstream(root / "images/1200/particles" / ("f" + std::to_string(i)));
    std::ofstream(root / "images/1200/particles/name/name.ppf") << "x";
    // Folders changed in the last moments may change again unseen: these are old, so a miss is answered
    // from their listing.
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* aFolder :
         {"", "images", "images/1200", "images/1200/particles", "images/1200/particles/name"})
      fs::last_write_time(root / aFolder, anHourAgo);
    setenv("PELLACORD_DATA", root.c_str(), 1);
    Halvorn::ResetResourceFolderCache();
  }
  ~ResourceTree() { fs::remove_all(root); }
  fs::path root;
};

// One tree for the process: a tree made again for each run of a benchmark would have new folders, whose
// kept listings from the run before no longer answer, where the game's folders stay as they are.
ResourceTree& Tree() {
  static ResourceTree sTree;
  return sTree;
}

void BM_ResolveExactName(benchmark::State& state) {
  Tree();
  for (auto _ : state) benchmark::DoNotOptimize(p_ResolvePath("images/1200/particles/name/name.ppf"));
}
BENCHMARK(BM_ResolveExactName);

void BM_ResolveNameInOtherCase(benchmark::State& state) {
  Tree();
  for (auto _ : state) benchmark::DoNotOptimize(p_ResolvePath("IMAGES/1200/PARTICLES/NAME/NAME.PPF"));
}
BENCHMARK(BM_ResolveNameInOtherCase);

void BM_ResolveMissInListedFolder(benchmark::State& state) {
  Tree();
  p_ResolveExistingPath("IMAGES/1200/PARTICLES/NAME/NAME.PPF");  // lists the folders
  for (auto _ : state) benchmark::DoNotOptimize(p_ResolveExistingPath("images/1200/particles/name/name.jpg"));
}
BENCHMARK(BM_ResolveMissInListedFolder);

// The same miss with the folder named in capitals, as the particle effects name their pictures' folders.
void BM_ResolveMissInFolderOfOtherCase(benchmark::State& state) {
  Tree();
  p_ResolveExistingPath("IMAGES/1200/PARTICLES/NAME/NAME.PPF");  // lists the folders
  for (auto _ : state) benchmark::DoNotOptimize(p_ResolveExistingPath("IMAGES/1200/PARTICLES/NAME/NAME.JPG"));
}
BENCHMARK(BM_ResolveMissInFolderOfOtherCase);

void BM_StatMissAnchor(benchmark::State& state) {
  ResourceTree& tree = Tree();
  const std::string aPath = (tree.root / "images/1200/particles/name/name.jpg").string();
  struct stat st;
  for (auto _ : state) benchmark::DoNotOptimize(::stat(aPath.c_str(), &st));
}
BENCHMARK(BM_StatMissAnchor);

}  // namespace
