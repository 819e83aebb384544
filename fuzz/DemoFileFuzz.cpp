// Plays arbitrary bytes as a demo file: a headless application (the shell tests' fixture on the fake host
// backend and clock) starts in playback with the input as its demo and runs a bounded number of updates,
// answering its outside reads (a file, a preference) from the stream. Reading and replaying must neither
// crash, leak nor allocate beyond what the input holds. A process plays its first 15,000 or so readable
// inputs and only reads those after them (see MayPlay).
#include "FuzzFiles.h"
#include "Support/ShellTestApp.h"
#include "Window/tesmora_events.h"

#include <cstdint>
#include <string>

namespace {

std::string gFolder;

const int kMaxUpdates = 2000;
const int kMaxPasses = 20000;

// Every application start registers a window message, and the platform hands out at most 0x4000 of them
// to a process, asserting beyond. Every so many plays one more is registered to see how many are left;
// once few are, an input is still read as a demo file but no longer played.
const int kPlaysBetweenLooks = 256;
const unsigned kLastMessageToUse = 0xFFFF - 4 * kPlaysBetweenLooks;
int gPlays = 0;
bool gMayPlay = true;

bool MayPlay() {
  if (gMayPlay && ++gPlays % kPlaysBetweenLooks == 0)
    gMayPlay = RegisterWindowMessageA("DemoFileFuzz") < kLastMessageToUse;
  return gMayPlay;
}

// Plays the demo named on its command line, reading a file and a preference now and then as a game
// would, for a bounded number of updates.
class FuzzApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  std::string mArgs;

  void DoParseCmdLine() override {
    ParseCmdLine(mArgs);
    mCmdLineParsed = true;
  }
  // Runs while the demo plays: it ends at a replayed close, when the stream is used up (playback then
  // holds for ever) or when a corrupt stream ends playback.
  void DoMainLoop() override {
    int aLastUpdate = -1;
    for (int aPass = 0; aPass < kMaxPasses && !mShutdown && mPlayingDemoBuffer && mUpdateCount < kMaxUpdates;
         ++aPass) {
      if (IsDemoStreamUsedUp() && mUpdateCount == mLastDemoUpdateCnt) break;
      UpdateAppStep(nullptr);
      if (mUpdateCount != aLastUpdate && mUpdateCount % 7 == 3) {
        Fayn::Buffer aBuffer;
        ReadBufferFromFile(gFolder + "/save.dat", &aBuffer);
        int aValue = 0;
        RegistryReadInteger("Value", &aValue);
        std::string aText;
        DemoSyncString(&aText);
      }
      aLastUpdate = mUpdateCount;
    }
    Shutdown();
  }
};

// The shell tests' fixture, set up and torn down around each input.
class DemoRun : public ShellTest {
 public:
  void TestBody() override {}
  void Play(const std::string& theDemo) {
    SetUp();
    FuzzApp& anApp = MakeApp<FuzzApp>();
    anApp.mRegKey = "Tavrin\\DemoFuzz";
    anApp.mArgs = "-play -demofile=" + theDemo;
    // A file that cannot be read ends the process at start-up: such inputs stop here.
    anApp.mDemoFileName = theDemo;
    std::string anError;
    if (anApp.ReadDemoBuffer(anError) && MayPlay()) {
      anApp.mDemoMarkerList.clear();
      anApp.Init();
      anApp.Start();
    }
    TearDown();
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = FuzzMakeUserFolder("demofuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  const std::string aDemo = gFolder + "/input.dmo";
  FuzzWriteFile(aDemo, theData, theSize);
  DemoRun aRun;
  aRun.Play(aDemo);
  return 0;
}
