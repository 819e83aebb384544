// Plays arbitrary bytes as a demo file: a headless application (the shell tests' fixture on the fake host
// backend and clock) starts in playback with the input as its demo and runs a bounded number of updates,
// answering its outside reads (a file, a preference) from the stream. Reading and replaying must neither
// crash, leak nor allocate beyond what the input holds.
#include "FuzzFiles.h"
#include "Support/ShellTestApp.h"

#include <cstdint>
#include <string>

namespace {

std::string gFolder;

const int kMaxUpdates = 2000;
const int kMaxPasses = 20000;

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
    if (anApp.ReadDemoBuffer(anError)) {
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
