// The start-up benchmark's child: one start per process, reporting its CPU time (user and system, every
// thread) and peak resident memory on standard output at the moment measured, then ending at once.
//   seed    a first start that names the player "Bench" and closes: the per-user folder the timed starts use
//   menu    a start without the logos, measured at the first update with the main menu shown
//   click   a start with the logos, measured when the loading screen first takes the click to go on (CPU
//           and wall time since the process began, the folders the file layer listed), then left waiting
//           for the click for kWaitSeconds, measured again (the share of one core it used meanwhile), and
//           once more when its "click to continue" prompt starts to fade in (CPU and wall since launch)
//   level   a start without the logos, the main menu, Adventure, the map's continue card and the level it
//           starts, measured once that level has run for kLevelUpdates updates (the peak over the start, the
//           menu and a level)
//   anchor  an SDL window with an OpenGL 3.3 context presenting one frame, measured after the present
//   present60  the idle anchor: that window presenting the same 800 x 600 frame at 60 Hz until it is
//           closed, for the idle measures of the real program (bench/idle-cost.sh)
#include "Corvane/App/GameMain.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "PakLib/PakInterface.h"
#include "Support/ScriptedGameApp.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGiveUpUpdates = 12000;
constexpr double kWaitSeconds = 3.0;
// Five seconds of play: the chains have rolled in and the level's pictures are all drawn.
constexpr int kLevelUpdates = 500;

double CpuSeconds() {
  rusage aUsage{};
  getrusage(RUSAGE_SELF, &aUsage);
  return double(aUsage.ru_utime.tv_sec) + double(aUsage.ru_utime.tv_usec) / 1e6 +
         double(aUsage.ru_stime.tv_sec) + double(aUsage.ru_stime.tv_usec) / 1e6;
}

long MaxRssKib() {
  rusage aUsage{};
  getrusage(RUSAGE_SELF, &aUsage);
  return long(aUsage.ru_maxrss);
}

// Seconds since the process began, from the kernel's start time (in clock ticks since boot).
double SecondsSinceLaunch() {
  std::ifstream aStat("/proc/self/stat");
  std::string aLine;
  std::getline(aStat, aLine);
  const size_t aClose = aLine.rfind(')');
  if (aClose == std::string::npos) return 0;
  // Fields after the name: state is the 3rd field of the line, start time the 22nd.
  size_t aPos = aClose + 2;
  for (int aField = 3; aField < 22 && aPos != std::string::npos; ++aField) aPos = aLine.find(' ', aPos) + 1;
  const double aStartTicks = std::strtod(aLine.c_str() + aPos, nullptr);
  timespec aNow{};
  clock_gettime(CLOCK_BOOTTIME, &aNow);
  return double(aNow.tv_sec) + double(aNow.tv_nsec) / 1e9 - aStartTicks / double(sysconf(_SC_CLK_TCK));
}

[[noreturn]] void ReportAndExit(const std::string& theMore = "") {
  std::printf("cpu_seconds=%.6f max_rss_kib=%ld%s\n", CpuSeconds(), MaxRssKib(), theMore.c_str());
  std::fflush(stdout);
  // Teardown is not part of the measure.
  _exit(0);
}

int Anchor(bool isPresentingOn) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* aWindow = SDL_CreateWindow("anchor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (aWindow == nullptr) return 1;
  SDL_GLContext aContext = SDL_GL_CreateContext(aWindow);
  if (aContext == nullptr) return 1;
  using ClearColorFunc = void (*)(float, float, float, float);
  using ClearFunc = void (*)(unsigned);
  auto aClearColor = reinterpret_cast<ClearColorFunc>(SDL_GL_GetProcAddress("glClearColor"));
  auto aClear = reinterpret_cast<ClearFunc>(SDL_GL_GetProcAddress("glClear"));
  if (aClearColor == nullptr || aClear == nullptr) return 1;
  aClearColor(0.1f, 0.2f, 0.3f, 1.0f);
  aClear(0x00004000u);  // the colour buffer
  SDL_GL_SwapWindow(aWindow);
  if (!isPresentingOn) ReportAndExit();
  // The same frame again at the display's pace, as a plain program would keep its window up.
  SDL_GL_SetSwapInterval(1);
  for (;;) {
    SDL_Event anEvent;
    while (SDL_PollEvent(&anEvent))
      if (anEvent.type == SDL_QUIT) return 0;
    const Uint32 aStart = SDL_GetTicks();
    aClear(0x00004000u);
    SDL_GL_SwapWindow(aWindow);
    const Uint32 aSpent = SDL_GetTicks() - aStart;
    if (aSpent < 16) SDL_Delay(16 - aSpent);
  }
}

// SDL's offscreen video has no pointer to click with: the loading screen is told of the click directly.
Support::GameScriptStep ContinueStep() {
  Support::GameScriptStep aStep = Support::ClickToContinueStep();
  aStep.mDo = [](Support::ScriptedGameApp& a) { a.mLoadingScreen->MouseDown(0, 0, 1); };
  return aStep;
}

// The press and release a click on theButton makes, for SDL's offscreen video, which has no pointer.
void PressButton(Fayn::ButtonWidget* theButton) {
  if (theButton == nullptr || theButton->mButtonListener == nullptr) return;
  theButton->mButtonListener->ButtonPress(theButton->mId, 1);
  theButton->mButtonListener->ButtonDepress(theButton->mId);
}

// Ready for the click: the start's own figures, then the wait's, then the moment the prompt shows.
std::vector<Support::GameScriptStep> ClickScript() {
  struct Ready {
    double mCpu = 0, mWall = 0, mShare = 0;
    unsigned long long mListings = 0;
    std::chrono::steady_clock::time_point mAt;
  };
  auto aReady = std::make_shared<Ready>();
  Support::GameScriptStep aFirst = Support::ClickToContinueStep();
  aFirst.mName = "ready for the click";
  aFirst.mDo = [aReady](Support::ScriptedGameApp&) {
    aReady->mCpu = CpuSeconds();
    aReady->mWall = SecondsSinceLaunch();
    aReady->mListings = p_FolderListingCount();
    aReady->mAt = std::chrono::steady_clock::now();
  };
  return {aFirst,
          {"waited for the click",
           [aReady](Support::ScriptedGameApp&) {
             return std::chrono::steady_clock::now() - aReady->mAt >=
                    std::chrono::duration<double>(kWaitSeconds);
           },
           [aReady](Support::ScriptedGameApp&) {
             const double aWaited =
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - aReady->mAt).count();
             aReady->mShare = (CpuSeconds() - aReady->mCpu) / aWaited;
           },
           0},
          // The screen's own fade-in: the prompt shows some seconds after the click is first taken.
          {"the click prompt shows",
           [](Support::ScriptedGameApp& a) {
             return a.mLoadingScreen != nullptr && a.mLoadingScreen->mClickAlpha > 0;
           },
           [aReady](Support::ScriptedGameApp&) {
             char aMore[240];
             std::snprintf(aMore, sizeof(aMore),
                           " ready_cpu=%.6f ready_wall=%.6f folder_listings=%llu wait_share=%.6f"
                           " prompt_cpu=%.6f prompt_wall=%.6f",
                           aReady->mCpu, aReady->mWall, aReady->mListings, aReady->mShare, CpuSeconds(),
                           SecondsSinceLaunch());
             ReportAndExit(aMore);
           },
           0}};
}

int Game(int argc, char* argv[], const std::string& theMode) {
  const bool isSeed = theMode == "seed";
  std::vector<Support::GameScriptStep> aSteps;
  if (isSeed) {
    aSteps = Support::FirstStartScript("Bench");
    aSteps.front() = ContinueStep();
  } else if (theMode == "click") {
    aSteps = ClickScript();
  } else if (theMode == "level") {
    aSteps = Support::ContinueAdventureSteps();
    aSteps.front() = ContinueStep();
    // Adventure and the map's continue card are pressed as their clicks would press them.
    for (Support::GameScriptStep& aStep : aSteps) {
      if (aStep.mName == "click Adventure")
        aStep.mDo = [](Support::ScriptedGameApp& a) {
          PressButton(a.mMainMenu->GetButton(Fayn::MainMenu::ADVENTURE_BUTTON));
        };
      else if (aStep.mName == "click the map's continue card")
        aStep.mDo = [](Support::ScriptedGameApp& a) { PressButton(Support::MapHostButton(a, 1)); };
    }
    aSteps.push_back({"measure in play",
                      [aPlayed = 0](Support::ScriptedGameApp& a) mutable {
                        const Fayn::Board* aBoard = a.mBoard;
                        const bool isPlaying = aBoard != nullptr && aBoard->mLevel != nullptr &&
                                               aBoard->mGameState == 1 && !aBoard->mLoading;
                        return isPlaying && ++aPlayed >= kLevelUpdates;
                      },
                      [](Support::ScriptedGameApp&) { ReportAndExit(); }, 0});
  } else {
    aSteps = {ContinueStep(),
              {"measure at the menu", [](Support::ScriptedGameApp& a) { return a.MenuShown(); },
               [](Support::ScriptedGameApp&) { ReportAndExit(); }, 0}};
  }
  std::vector<char*> anArgs{argv[0]};
  for (int i = 2; i < argc; ++i) anArgs.push_back(argv[i]);
  anArgs.push_back(nullptr);
  const bool isSkippingLogos = theMode == "menu" || theMode == "level";
  const int aStatus = Fayn::GameMain(int(anArgs.size()) - 1, anArgs.data(), [&aSteps, isSkippingLogos] {
    return new Support::ScriptedGameApp(isSkippingLogos, aSteps, kGiveUpUpdates);
  });
  return Support::ScriptedGameApp::sStuck ? 3 : aStatus;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string aMode = argc > 1 ? argv[1] : "";
  if (aMode == "anchor" || aMode == "present60") return Anchor(aMode == "present60");
  if (aMode == "seed" || aMode == "menu" || aMode == "click" || aMode == "level")
    return Game(argc, argv, aMode);
  std::fprintf(stderr, "usage: %s seed|menu|click|level|anchor|present60\n", argv[0]);
  return 2;
}
