// The display command that starts every demo: recorded with the windowed flag and the display's refresh
// rate whenever the display starts, and read back at the start of playback.
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Shell/DDInterface.h"

namespace {

using RefreshRateDemoTest = ShellTest;

TEST_F(RefreshRateDemoTest, TheDisplayCommandCarriesTheWindowedFlagAndTheRate) {
  ShellTestApp& anApp = MakeApp();
  anApp.mDDInterface = new Fayn::DDInterface(&anApp);
  struct Case {
    bool mWindowed;
    int mDisplayRate;
    int mRate;
  };
  for (const Case& c : {Case{true, 0, 60}, Case{false, 85, 85}, Case{true, 144, 100}}) {
    anApp.mDDInterface->SetRefreshRate(c.mDisplayRate);
    anApp.mIsWindowed = c.mWindowed;
    anApp.mPlayingDemoBuffer = false;
    anApp.mRecordingDemoBuffer = true;
    anApp.mDemoBuffer.Clear();
    anApp.mUpdateCount = anApp.mLastDemoUpdateCnt = 0;
    anApp.mSyncRefreshRate = 0;
    anApp.DemoSyncRefreshRate();
    EXPECT_EQ(anApp.mSyncRefreshRate, c.mRate);

    // Bit-exact: delta 0, long form, code 23, the flag as a byte, the rate as a byte.
    const Fayn::Buffer aStream = anApp.mDemoBuffer;
    aStream.SeekFront();
    EXPECT_EQ(aStream.GetDataLenBits(), 4 + 1 + 5 + 8 + 8);
    EXPECT_EQ(aStream.ReadNumBits(4, false), 0);
    EXPECT_EQ(aStream.ReadNumBits(1, false), 0);
    EXPECT_EQ(aStream.ReadNumBits(5, false), 23);
    EXPECT_EQ(aStream.ReadByte(), c.mWindowed ? 1 : 0);
    EXPECT_EQ(aStream.ReadByte(), c.mRate);

    // Playback takes both from the stream, whatever the display says; a later display start there
    // neither reads nor writes the stream.
    anApp.PlayBack(aStream);
    anApp.mIsWindowed = !c.mWindowed;
    anApp.mDDInterface->SetRefreshRate(70);
    anApp.ReadDemoDisplayCommand();
    EXPECT_EQ(anApp.mIsWindowed, c.mWindowed);
    EXPECT_EQ(anApp.mSyncRefreshRate, c.mRate);
    EXPECT_TRUE(anApp.mDemoNeedsCommand) << "the command is consumed";
    const int aLength = anApp.mDemoBuffer.GetDataLenBits();
    anApp.DemoSyncRefreshRate();
    EXPECT_EQ(anApp.mSyncRefreshRate, 70);
    EXPECT_EQ(anApp.mDemoBuffer.GetDataLenBits(), aLength);
  }
  anApp.mPlayingDemoBuffer = false;
}

}  // namespace
