// Runs a fuzz harness once over each given input, without the fuzzing engine, so that any compiler can
// build the harnesses and the tests can replay their seeds on every change.
//
//   <Harness>Replay [option | path]...
//
// A path is a file or a folder (read recursively, in name order). Options apply to the paths after them:
//   --max-files=N  take at most the first N files of each folder (default: all)
//   --max-size=N   skip files larger than N bytes (default: 1 MiB, the inputs a harness is meant for)
//   --suffix=S     take only files whose names end in S from folders (default: any)
//   --optional     the paths after it may be missing (files a host package may or may not have installed)
// Fails when a required path is missing or when no input at all was replayed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* theArgc, char*** theArgv);

namespace {

namespace fs = std::filesystem;

struct Options {
  size_t mMaxFiles = SIZE_MAX;
  uintmax_t mMaxSize = 1u << 20;
  std::string mSuffix;
  bool mIsOptional = false;
};

bool EndsWith(const std::string& theText, const std::string& theEnd) {
  return theText.size() >= theEnd.size() &&
         theText.compare(theText.size() - theEnd.size(), theEnd.size(), theEnd) == 0;
}

bool ParseCount(std::string_view theText, uintmax_t* theCount) {
  if (theText.empty() || theText.size() > 18) return false;
  uintmax_t aCount = 0;
  for (char c : theText) {
    if (c < '0' || c > '9') return false;
    aCount = aCount * 10 + static_cast<uintmax_t>(c - '0');
  }
  *theCount = aCount;
  return true;
}

// The files a path stands for, in a fixed order so that a failure replays the same way.
std::vector<fs::path> FilesOf(const fs::path& thePath, const Options& theOptions, bool* theFound) {
  std::vector<fs::path> aFiles;
  std::error_code anError;
  const fs::file_status aStatus = fs::status(thePath, anError);
  *theFound = fs::exists(aStatus);
  if (fs::is_regular_file(aStatus)) {
    aFiles.push_back(thePath);
    return aFiles;
  }
  if (!fs::is_directory(aStatus)) return aFiles;
  fs::recursive_directory_iterator anItr(thePath, fs::directory_options::skip_permission_denied, anError);
  for (; !anError && anItr != fs::recursive_directory_iterator(); anItr.increment(anError)) {
    if (!anItr->is_symlink(anError) && anItr->is_regular_file(anError) &&
        EndsWith(anItr->path().filename().string(), theOptions.mSuffix))
      aFiles.push_back(anItr->path());
  }
  std::sort(aFiles.begin(), aFiles.end());
  if (aFiles.size() > theOptions.mMaxFiles) aFiles.resize(theOptions.mMaxFiles);
  return aFiles;
}

// Hands the harness a buffer of exactly the file's size, so the address checker sees any read past it.
bool Replay(const fs::path& theFile, uintmax_t theMaxSize, bool* theReplayed) {
  *theReplayed = false;
  std::error_code anError;
  const uintmax_t aSize = fs::file_size(theFile, anError);
  if (anError) {
    std::fprintf(stderr, "cannot read %s\n", theFile.c_str());
    return false;
  }
  if (aSize > theMaxSize) return true;
  std::ifstream aStream(theFile, std::ios::binary);
  const std::vector<char> aBytes((std::istreambuf_iterator<char>(aStream)), std::istreambuf_iterator<char>());
  if (aStream.bad() || aBytes.size() != aSize) {
    std::fprintf(stderr, "cannot read %s\n", theFile.c_str());
    return false;
  }
  std::unique_ptr<uint8_t[]> anInput(new uint8_t[aBytes.size()]);
  std::copy(aBytes.begin(), aBytes.end(), anInput.get());
  LLVMFuzzerTestOneInput(anInput.get(), aBytes.size());
  *theReplayed = true;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);

  Options anOptions;
  size_t aReplayed = 0;
  bool isOk = true;
  for (int i = 1; i < argc; i++) {
    const std::string_view anArg = argv[i];
    uintmax_t aCount = 0;
    if (anArg.starts_with("--max-files=") && ParseCount(anArg.substr(12), &aCount)) {
      anOptions.mMaxFiles = static_cast<size_t>(aCount);
    } else if (anArg.starts_with("--max-size=") && ParseCount(anArg.substr(11), &aCount)) {
      anOptions.mMaxSize = aCount;
    } else if (anArg.starts_with("--suffix=")) {
      anOptions.mSuffix = std::string(anArg.substr(9));
    } else if (anArg == "--optional") {
      anOptions.mIsOptional = true;
    } else if (anArg.starts_with("--")) {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    } else {
      bool isFound = false;
      const std::vector<fs::path> aFiles = FilesOf(argv[i], anOptions, &isFound);
      if (!isFound && !anOptions.mIsOptional) {
        std::fprintf(stderr, "no such seed file or folder: %s\n", argv[i]);
        isOk = false;
      }
      size_t aCountHere = 0;
      for (const fs::path& aFile : aFiles) {
        bool isReplayed = false;
        isOk = Replay(aFile, anOptions.mMaxSize, &isReplayed) && isOk;
        aCountHere += isReplayed ? 1 : 0;
      }
      std::printf("%zu inputs from %s\n", aCountHere, argv[i]);
      aReplayed += aCountHere;
    }
  }
  if (aReplayed == 0) {
    std::fprintf(stderr, "no seed was replayed\n");
    return 1;
  }
  std::printf("replayed %zu inputs\n", aReplayed);
  return isOk ? 0 : 1;
}
