// The start-up benchmark's child: one start per process, reporting its CPU time (user and system, every
// thread) and peak resident memory on standard output at the moment measured, then ending at once.
//   seed    a first start that names the player "Bench" and closes: the per-user folder the timed starts use
//   menu    a start without the logos, measured at the first update with the main menu shown
//   anchor  an SDL window with an OpenGL 3.3 context presenting one frame, measured after the present
#include "Corvane/App/GameMain.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "Support/ScriptedGameApp.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kGiveUpUpdates = 12000;

[[noreturn]] void ReportAndExit() {
  rusage aUsage{};
  getrusage(RUSAGE_SELF, &aUsage);
  const double aCpu = double(aUsage.ru_utime.tv_sec) + double(aUsage.ru_utime.tv_usec) / 1e6 +
                      double(aUsage.ru_stime.tv_sec) + double(aUsage.ru_stime.tv_usec) / 1e6;
  std::printf("cpu_seconds=%.6f max_rss_kib=%ld\n", aCpu, long(aUsage.ru_maxrss));
  std::fflush(stdout);
  // Teardown is not part of the measure.
  _exit(0);
}

int Anchor() {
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
  ReportAndExit();
}

// SDL's offscreen video has no pointer to click with: the loading screen is told of the click directly.
Support::GameScriptStep ContinueStep() {
  Support::GameScriptStep aStep = Support::ClickToContinueStep();
  aStep.mDo = [](Support::ScriptedGameApp& a) { a.mLoadingScreen->MouseDown(0, 0, 1); };
  return aStep;
}

int Game(int argc, char* argv[], bool isSeed) {
  std::vector<Support::GameScriptStep> aSteps;
  if (isSeed) {
    aSteps = Support::FirstStartScript("Bench");
    aSteps.front() = ContinueStep();
  } else {
    aSteps = {ContinueStep(),
              {"measure at the menu", [](Support::ScriptedGameApp& a) { return a.MenuShown(); },
               [](Support::ScriptedGameApp&) { ReportAndExit(); }, 0}};
  }
  std::vector<char*> anArgs{argv[0]};
  for (int i = 2; i < argc; ++i) anArgs.push_back(argv[i]);
  anArgs.push_back(nullptr);
  const int aStatus = Fayn::GameMain(int(anArgs.size()) - 1, anArgs.data(), [&aSteps, isSeed] {
    return new Support::ScriptedGameApp(!isSeed, aSteps, kGiveUpUpdates);
  });
  return Support::ScriptedGameApp::sStuck ? 3 : aStatus;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string aMode = argc > 1 ? argv[1] : "";
  if (aMode == "anchor") return Anchor();
  if (aMode == "seed" || aMode == "menu") return Game(argc, argv, aMode == "seed");
  std::fprintf(stderr, "usage: %s seed|menu|anchor\n", argv[0]);
  return 2;
}
