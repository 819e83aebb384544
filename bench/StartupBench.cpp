// The game's start-up on the stand-in data set, one child process per iteration, on a per-user folder
// seeded with one player and the first run done, on SDL's offscreen video and dummy audio:
//   - to the main menu without the logos: CPU time (user and system, every thread) and peak resident memory
//     until the first update with the menu shown;
//   - to the click, with the logos: CPU time (the time column) and wall time (wall_s) from launch until the
//     loading screen takes the click to go on, the folders the file layer listed by then, and the share of
//     one core the game used while it then waited for the click (wait_share); and CPU and wall time from
//     launch until the "click to continue" prompt starts to fade in (prompt_cpu_s, prompt_wall_s);
//   - to a level through the menu, without the logos: the menu, Adventure, the map's continue card and five
//     seconds of the level it starts; CPU time and peak resident memory over all of it.
// The anchor, in the same run: a child that opens an SDL window with an OpenGL 3.3 context and presents
// one frame. Run in a Release build; each figure is the median of 5 starts.
#include "Support/ChildProcess.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Sample {
  bool mOk = false;
  double mCpuSeconds = 0;
  double mMaxRssMiB = 0;
  // The start to the click's figures: what the child reported besides the two above.
  double mReadyCpu = 0, mReadyWall = 0, mWaitShare = 0, mListings = 0, mPromptCpu = 0, mPromptWall = 0;
  std::string mError;
};

// The value the child reported for theKey ("key=value" on its line), or theDefault.
double Reported(const std::string& theOutput, const std::string& theKey, double theDefault) {
  const size_t anAt = theOutput.find(" " + theKey + "=");
  return anAt == std::string::npos ? theDefault
                                   : std::strtod(theOutput.c_str() + anAt + theKey.size() + 2, nullptr);
}

// The folder the timed starts copy their per-user folder from: made once by a first start.
struct SeededHome {
  fs::path mRoot;
  fs::path mSeed;
  std::string mError;

  SeededHome() {
    mRoot = fs::temp_directory_path() / ("pellacord-startup-bench-" + std::to_string(getpid()));
    mSeed = mRoot / "seed";
    fs::create_directories(mSeed);
    const auto aResult = Run("seed", mSeed);
    if (!aResult.ExitedWith(0)) mError = "seeding the player failed: " + aResult.Describe();
  }
  ~SeededHome() {
    std::error_code anError;
    fs::remove_all(mRoot, anError);
  }

  static Support::ChildResult Run(const std::string& theMode, const fs::path& theHome) {
    Support::ChildOptions anOptions;
    anOptions.mArgs = {STARTUP_CHILD, theMode};
    anOptions.mEnv["XDG_DATA_HOME"] = theHome.string();
    anOptions.mEnv["PELLACORD_DATA"] = STARTUP_DATA_DIR;
    anOptions.mEnv["SDL_VIDEODRIVER"] = "offscreen";
    anOptions.mEnv["SDL_AUDIODRIVER"] = "dummy";
    anOptions.mEnv["LIBGL_ALWAYS_SOFTWARE"] = "1";
    anOptions.mTimeout = std::chrono::seconds(120);
    return Support::RunChild(anOptions);
  }

  // One start of the mode on a fresh copy of the seeded folder.
  Sample Measure(const std::string& theMode, int theIteration) {
    const fs::path aHome = mRoot / (theMode + std::to_string(theIteration));
    fs::remove_all(aHome);
    fs::copy(mSeed, aHome, fs::copy_options::recursive);
    const auto aResult = Run(theMode, aHome);
    fs::remove_all(aHome);
    Sample aSample;
    long aRss = 0;
    const size_t aLine = aResult.mStdout.find("cpu_seconds=");
    if (!aResult.ExitedWith(0) || aLine == std::string::npos ||
        std::sscanf(aResult.mStdout.c_str() + aLine, "cpu_seconds=%lf max_rss_kib=%ld", &aSample.mCpuSeconds,
                    &aRss) != 2) {
      aSample.mError = theMode + " start failed: " + aResult.Describe();
      return aSample;
    }
    aSample.mMaxRssMiB = double(aRss) / 1024.0;
    const std::string aLineText = aResult.mStdout.substr(aLine);
    aSample.mReadyCpu = Reported(aLineText, "ready_cpu", 0);
    aSample.mReadyWall = Reported(aLineText, "ready_wall", 0);
    aSample.mWaitShare = Reported(aLineText, "wait_share", 0);
    aSample.mListings = Reported(aLineText, "folder_listings", 0);
    aSample.mPromptCpu = Reported(aLineText, "prompt_cpu", 0);
    aSample.mPromptWall = Reported(aLineText, "prompt_wall", 0);
    aSample.mOk = true;
    return aSample;
  }
};

SeededHome& Home() {
  static SeededHome sHome;
  return sHome;
}

void MeasureStarts(benchmark::State& theState, const std::string& theMode) {
  SeededHome& aHome = Home();
  if (!aHome.mError.empty()) {
    theState.SkipWithError(aHome.mError.c_str());
    return;
  }
  int anIteration = 0;
  double aRss = 0;
  Sample aLast;
  for (auto _ : theState) {
    aLast = aHome.Measure(theMode, anIteration++);
    if (!aLast.mOk) {
      theState.SkipWithError(aLast.mError.c_str());
      return;
    }
    theState.SetIterationTime(theMode == "click" ? aLast.mReadyCpu : aLast.mCpuSeconds);
    aRss = std::max(aRss, aLast.mMaxRssMiB);
  }
  double aLoad[1] = {0};
  getloadavg(aLoad, 1);
  theState.counters["peak_rss_MiB"] = aRss;
  theState.counters["load_1min"] = aLoad[0];
  if (theMode == "click") {
    theState.counters["wall_s"] = aLast.mReadyWall;
    theState.counters["wait_share"] = aLast.mWaitShare;
    theState.counters["folder_listings"] = aLast.mListings;
    theState.counters["prompt_cpu_s"] = aLast.mPromptCpu;
    theState.counters["prompt_wall_s"] = aLast.mPromptWall;
  }
}

// The reported time is the child's CPU time, not the wall clock.
void BM_StartupToMainMenu(benchmark::State& theState) { MeasureStarts(theState, "menu"); }
BENCHMARK(BM_StartupToMainMenu)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartupToClick(benchmark::State& theState) { MeasureStarts(theState, "click"); }
BENCHMARK(BM_StartupToClick)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartupMenuAndLevel(benchmark::State& theState) { MeasureStarts(theState, "level"); }
BENCHMARK(BM_StartupMenuAndLevel)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Anchor_GLWindowOneFrame(benchmark::State& theState) { MeasureStarts(theState, "anchor"); }
BENCHMARK(BM_Anchor_GLWindowOneFrame)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
