#include "Corvane/App/GameMain.h"

#include "Corvane/App/FatalSignalReport.h"
#include "Corvane/App/GameApp.h"

#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/InputWait.h"

#include "Module/HostGlue.h"
#include "System/RunLoop.h"
#include "System/SysInfo.h"
#include "Window/HostBackend.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Fayn {

namespace {

// Versions are compared in the host's packed form: 0x1000 marks the system family, then one digit each of
// major, minor and patch.
constexpr uint32_t kNewestRefusedVersion = 0x103F;
// Blocks from this size on are mapped on their own (see GameMain).
constexpr int kOwnMappingBytes = 256 * 1024;
// Free space at the top of a heap kept for later allocations rather than given back (see GameMain): the
// most the allocator's own rising threshold would have kept.
constexpr int kKeptHeapTopBytes = 64 * 1024 * 1024;

GameRelaunchProc gRelaunchProc = nullptr;

// What the one-shot timer needs to run the application, and what it leaves for the entry to return.
struct EntryRun {
  const GameAppFactory* mFactory = nullptr;
  int mStatus = 0;
};

// Asking for the main display's bounds starts the host's video: without a desktop they are empty.
bool CanOpenDisplay() {
  const RECT aBounds = Halvorn::GetHostBackend().GetMainDisplayBounds();
  return aBounds.right > aBounds.left && aBounds.bottom > aBounds.top;
}

void MakeUserFolders() {
  char aPath[kGluePathSize] = {};
  if (GetPreferenceDirectory(aPath) == 0) return;
  // Failures are not fatal: the game starts anyway and reports what it cannot write.
  std::string aDir = std::string(aPath) + "Tavrin";
  MkDir(aDir);
  aDir += "/Pellacord";
  MkDir(aDir);
}

// Creates, runs and destroys the application. Answers the process's status; a relaunch does not return
// unless a test replaced it.
int WinMain(HINSTANCE theInstance, const GameAppFactory& theFactory) {
  // Bringing the process to the front has no counterpart here: the window raises itself when shown.
  gHInstance = theInstance;
  GameApp* anApp = theFactory ? theFactory() : new GameApp(false);
  gApp = anApp;
  // From here a fatal signal leaves its report for the next start to pack.
  SetFatalSignalReportText(anApp->GetGameSEHInfo());
  InstallFatalSignalReport(anApp->GetCrashFolder() + "crash.txt");
  // Between updates the main thread waits in the host's event wait: a click or key wakes it at once.
  gWaitForInput = [](uint32_t theMilliseconds) {
    Halvorn::GetHostBackend().WaitForHostEvent(theMilliseconds);
  };
  anApp->Init();
  anApp->Start();
  anApp->Shutdown();
  gWaitForInput = nullptr;
  const bool isRelaunch = anApp->mRelaunch;
  const bool hasFailed = anApp->mStartupFailed.load();
  delete anApp;
  gApp = nullptr;
  UninstallFatalSignalReport();
  if (isRelaunch) {
    RelaunchGame();
    // A replaced relaunch returns: end as the real one would have.
    return 1;
  }
  return hasFailed ? 1 : 0;
}

void RunApplicationTimer(Halvorn::RunLoopTimerId, void* theRun) {
  auto* aRun = static_cast<EntryRun*>(theRun);
  aRun->mStatus = WinMain(nullptr, *aRun->mFactory);
  Halvorn::RunLoopQuit();
}

}  // namespace

bool CheckSystem() {
  if (Halvorn::CSystem::IsRunningOnX() && Halvorn::CSystem::mSystemVersion > kNewestRefusedVersion)
    return true;
  Halvorn::CSystem::DisplayAlertPanel("Mac OS X v10.4 (minimum) is required for this application");
  return false;
}

void SetGameRelaunchProc(GameRelaunchProc theProc) { gRelaunchProc = theProc; }

void RelaunchGame() {
  if (gRelaunchProc != nullptr)
    gRelaunchProc();
  else
    LoadAgain();
}

int GameMain(int argc, char* argv[], const GameAppFactory& theFactory) {
  // Mesa's software rasteriser draws on the calling thread: its worker threads cost more in waking each
  // other for the small, partly redrawn frames than they save (a user's own setting stands). Set before any
  // thread starts, as the environment must be.
  setenv("LP_NUM_THREADS", "0", 0);
  // Pictures are decoded into blocks of hundreds of kilobytes and more, on several threads. A block of that
  // size gets a mapping of its own, which goes back to the system when it is freed (a picture's full colours
  // once its palette is made, a group unloaded): left in the heap of the thread that decoded it, as the
  // allocator's own rising threshold would leave it, it could serve only that thread's later decodes.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  // Fixing that threshold also stops the allocator raising its trim threshold: left at its default, the
  // heap's top would go back to the system after every frame and be faulted in again by the next.
  mallopt(M_TRIM_THRESHOLD, kKeptHeapTopBytes);
  // The shell reads its options from the platform's argument list while the application starts.
  Halvorn::CSystem::RemoveAllArguments();
  Halvorn::CSystem::AddArgumentsFromParameters(argc, argv);
  if (!CheckSystem()) return 0;
  if (!CanOpenDisplay()) {
    std::fprintf(stderr,
                 "Pellacord cannot open a display. It needs a graphical desktop session (an X11 or Wayland "
                 "display named by DISPLAY or WAYLAND_DISPLAY).\n");
    return 1;
  }
  MakeUserFolders();

  EntryRun aRun;
  aRun.mFactory = &theFactory;
  const Halvorn::RunLoopTimerId aTimer = Halvorn::RunLoopAddTimer(0, 0, &RunApplicationTimer, &aRun);
  Halvorn::RunLoopRun();
  Halvorn::RunLoopRemoveTimer(aTimer);
  // No handler is installed for the rest of the teardown: a fault there must end the process with its
  // signal (and keep the sanitizers' reports), never pass for a clean exit.
  return aRun.mStatus;
}

}  // namespace Fayn
