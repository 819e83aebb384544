// Resolving resource names: an exact name costs one stat; a name in another case walks the folders
// through the kept listings, so repeated lookups must not re-read the folders.
#include "Module/HostGlue.h"
#include "PakLib/PakInterface.h"

#include <benchmark/benchmark.h>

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
    setenv("PELLACORD_DATA", root.c_str(), 1);
    Halvorn::ResetResourceFolderCache();
  }
  ~ResourceTree() { fs::remove_all(root); }
  fs::path root;
};

void BM_ResolveExactName(benchmark::State& state) {
  ResourceTree tree;
  for (auto _ : state) benchmark::DoNotOptimize(p_ResolvePath("images/1200/particles/name/name.ppf"));
}
BENCHMARK(BM_ResolveExactName);

void BM_ResolveNameInOtherCase(benchmark::State& state) {
  ResourceTree tree;
  for (auto _ : state) benchmark::DoNotOptimize(p_ResolvePath("IMAGES/1200/PARTICLES/NAME/NAME.PPF"));
}
BENCHMARK(BM_ResolveNameInOtherCase);

}  // namespace
