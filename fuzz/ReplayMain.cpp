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
//   --limits=F     the table of crafted cases F (see crafted-cases.txt): each input named in it for this
//                  harness must run within its time and heap memory, and each one named must be replayed
// Fails when a required path is missing, when no input at all was replayed, or when a crafted case was
// missing or over its limits. The last line gives the inputs replayed a second.
#include "Support/AllocationProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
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

// A crafted case's limits, and whether it was replayed.
struct Limit {
  double mMaxMs = 0;
  double mMaxMiB = 0;
  bool mIsReplayed = false;
};

// The table's rows for this harness, keyed by "<Harness>/<file>": "name ms MiB what..." lines, # comments.
bool ReadLimits(const std::string& theTable, const std::string& theHarness,
                std::map<std::string, Limit>* theOut) {
  std::ifstream aFile(theTable);
  if (!aFile) return false;
  std::string aLine;
  while (std::getline(aFile, aLine)) {
    std::istringstream aWords(aLine);
    std::string aName;
    Limit aLimit;
    if (!(aWords >> aName) || aName[0] == '#') continue;
    if (!(aWords >> aLimit.mMaxMs >> aLimit.mMaxMiB)) {
      std::fprintf(stderr, "%s: bad line: %s\n", theTable.c_str(), aLine.c_str());
      return false;
    }
    if (aName.rfind(theHarness + "/", 0) == 0) (*theOut)[aName] = aLimit;
  }
  return true;
}

// The harness's name: the program's file name without "Replay".
std::string HarnessName(const char* theProgram) {
  std::string aName = fs::path(theProgram).filename().string();
  if (EndsWith(aName, "Replay")) aName.resize(aName.size() - 6);
  return aName;
}

// The table's row for a file "<...>/<Harness>/<file>", or null.
Limit* LimitOf(std::map<std::string, Limit>& theLimits, const fs::path& theFile) {
  const std::string aName = theFile.parent_path().filename().string() + "/" + theFile.filename().string();
  auto aFound = theLimits.find(aName);
  return aFound == theLimits.end() ? nullptr : &aFound->second;
}

// Runs the harness over the bytes; for a crafted case also measures the wall time and the heap's peak
// and checks the limits.
bool Run(const fs::path& theFile, const uint8_t* theData, size_t theSize, Limit* theLimit) {
  if (theLimit == nullptr) {
    LLVMFuzzerTestOneInput(theData, theSize);
    return true;
  }
  theLimit->mIsReplayed = true;
  const auto aStart = std::chrono::steady_clock::now();
  const size_t aPeak = TestSupport::PeakBytesOf([&] { LLVMFuzzerTestOneInput(theData, theSize); });
  const double aMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aStart).count();
  const double aMiB = double(aPeak) / double(1 << 20);
  const bool isWithin = aMs <= theLimit->mMaxMs && aMiB <= theLimit->mMaxMiB;
  std::printf("crafted %s: %.0f ms, %.1f MiB (limits %.0f ms, %.0f MiB)%s\n", theFile.c_str(), aMs, aMiB,
              theLimit->mMaxMs, theLimit->mMaxMiB, isWithin ? "" : ": OVER");
  return isWithin;
}

// Hands the harness a buffer of exactly the file's size, so the address checker sees any read past it.
bool Replay(const fs::path& theFile, uintmax_t theMaxSize, Limit* theLimit, bool* theReplayed) {
  *theReplayed = false;
  std::error_code anError;
  const uintmax_t aSize = fs::file_size(theFile, anError);
  if (anError) {
    std::fprintf(stderr, "cannot read %s\n", theFile.c_str());
    return false;
  }
  if (aSize > theMaxSize && theLimit == nullptr) return true;
  std::ifstream aStream(theFile, std::ios::binary);
  const std::vector<char> aBytes((std::istreambuf_iterator<char>(aStream)), std::istreambuf_iterator<char>());
  if (aStream.bad() || aBytes.size() != aSize) {
    std::fprintf(stderr, "cannot read %s\n", theFile.c_str());
    return false;
  }
  std::unique_ptr<uint8_t[]> anInput(new uint8_t[aBytes.size()]);
  std::copy(aBytes.begin(), aBytes.end(), anInput.get());
  *theReplayed = true;
  return Run(theFile, anInput.get(), aBytes.size(), theLimit);
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);

  Options anOptions;
  std::map<std::string, Limit> aLimits;
  size_t aReplayed = 0;
  bool isOk = true;
  const auto aStart = std::chrono::steady_clock::now();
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
    } else if (anArg.starts_with("--limits=")) {
      if (!ReadLimits(std::string(anArg.substr(9)), HarnessName(argv[0]), &aLimits)) {
        std::fprintf(stderr, "cannot read the crafted cases' table %s\n", argv[i] + 9);
        return 2;
      }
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
        isOk = Replay(aFile, anOptions.mMaxSize, LimitOf(aLimits, aFile), &isReplayed) && isOk;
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
  for (const auto& [aName, aLimit] : aLimits) {
    if (aLimit.mIsReplayed) continue;
    std::fprintf(stderr, "crafted case %s was not replayed\n", aName.c_str());
    isOk = false;
  }
  const double aSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count();
  std::printf("replayed %zu inputs in %.1f s (%.0f a second)\n", aReplayed, aSeconds,
              aSeconds > 0 ? double(aReplayed) / aSeconds : 0.0);
  return isOk ? 0 : 1;
}
