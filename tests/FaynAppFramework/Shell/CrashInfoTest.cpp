// The application's crash information text: product and version, the running time (hours not wrapped),
// the display mode, the primary thread, the resolution, the 3D mode and the render device's two lines.
#include "Support/RecordingRenderDevice.h"
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Shell/DDInterface.h"

#include "System/TimeFunctions.h"

#include <gtest/gtest.h>

namespace {

// Makes the answer about 3D support settable, since the mode word depends on it.
class CrashInfoApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  bool mIsAccelerated = true;
  bool Is3DAccelerated() override { return mIsAccelerated; }
};

class CrashInfoTest : public ShellTest {
 protected:
  // Also covers a test that stopped before detaching the device itself. It must run before the
  // base's TearDown, while mApp can still be reached.
  void TearDown() override {
    // The device is the test's own.
    if (mApp != nullptr && mApp->mDDInterface != nullptr) mApp->mDDInterface->mD3DInterface = nullptr;
    ShellTest::TearDown();
  }

  // Fills the fields the text prints with fixed values, so it can be compared word for word.
  CrashInfoApp& MakeInfoApp(uint32_t theRunMs) {
    CrashInfoApp& anApp = MakeApp<CrashInfoApp>();
    anApp.mProdName = "Pellacord";
    anApp.mProductVersion = "1.2";
    // Dates the load back instead of waiting. The subtraction is unsigned, so a clock reading
    // below theRunMs wraps around.
    anApp.mTimeLoaded = timeGetTime() - theRunMs;
    // Printed in hexadecimal capitals without a prefix.
    anApp.mPrimaryThreadId = 0xBEEF;
    anApp.mWidth = 800;
    anApp.mHeight = 600;
    return anApp;
  }
  Support::RecordingRenderDevice mDevice;
};

TEST_F(CrashInfoTest, WithoutADisplayTheTextEndsAfterTheModeLine) {
  struct Case {
    uint32_t mRunMs;
    bool mWindowed;
    const char* mTime;
    const char* mFullscreen;
  };
  // 3723000 ms is 3600 + 120 + 3 seconds. 360000999 ms is 100 hours and 999 ms, which are dropped,
  // not rounded up.
  const Case kCases[] = {{3723000, true, "01:02:03", "No"}, {360000999, false, "100:00:00", "Yes"}};
  for (const Case& c : kCases) {
    CrashInfoApp& anApp = MakeInfoApp(c.mRunMs);
    anApp.mIsWindowed = c.mWindowed;
    // There is no display object here, so the mode word falls back to DX7 and no device lines
    // follow.
    EXPECT_EQ(anApp.GetGameSEHInfo(),
              std::string("Product: Pellacord\r\nVersion: 1.2\r\nTime Loaded: ") + c.mTime +
                  "\r\nFullscreen: " + c.mFullscreen +
                  "\r\nPrimary ThreadId: BEEF\r\nResolution: 800x600\r\n3D Mode: DX7\r\n");
  }
}

TEST_F(CrashInfoTest, TheModeWordAndTheDevicesLines) {
  struct Case {
    bool mAccelerated;
    bool mIs3D;
    bool mIsD3D9;
    const char* mWord;
  };
  // Missing acceleration wins over the rest and gives OFF. Next, a display not in 3D gives DX7
  // even with mIsD3D9 set; only then does mIsD3D9 choose between DX9 and DX8.
  const Case kCases[] = {{true, true, true, "DX9"},
                         {true, true, false, "DX8"},
                         {true, false, true, "DX7"},
                         {false, true, true, "OFF"}};
  // Entry 1 is printed before entry 0: version first, then adapter.
  mDevice.mInfoStrings = {{0, "Stand-in adapter"}, {1, "9.0"}};
  for (const Case& c : kCases) {
    CrashInfoApp& anApp = MakeInfoApp(0);
    anApp.mIsAccelerated = c.mAccelerated;
    anApp.mDDInterface = new Fayn::DDInterface(&anApp);
    anApp.mDDInterface->mIs3D = c.mIs3D;
    anApp.mDDInterface->mIsD3D9 = c.mIsD3D9;
    anApp.mDDInterface->mD3DInterface = &mDevice;
    const std::string aText = anApp.GetGameSEHInfo();
    EXPECT_NE(aText.find(std::string("\r\n3D Mode: ") + c.mWord +
                         "\r\nD3D Dll Version: 9.0\r\nAdapter: Stand-in adapter\r\n"),
              std::string::npos)
        << aText;
    // TearDown can reach only the app that mApp holds at the end, so each row detaches its own.
    anApp.mDDInterface->mD3DInterface = nullptr;
  }
}

}  // namespace
