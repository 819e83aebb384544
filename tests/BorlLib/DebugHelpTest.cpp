// The assert handler and the call-stack walker: the message text, the filtering of the trace between its
// markers, the handler in force, a walk of this thread naming the test's own function, and the walker's
// guards (modules loaded once, a frame that returns into itself).
#include "BorlLib/DebugHelp.h"

#include "Processes/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Exported (not in an unnamed namespace), so that the walk can name it.
namespace DebugHelpTestProbes {

// A walker that keeps every line it is given.
class LineRecordingWalker : public BorlLib::StackWalker {
 public:
  // The walker is opened on the test's own process, so the modules and symbols it reports are
  // those of the running test program.
  LineRecordingWalker() : StackWalker(GetCurrentProcessId(), WinGetCurrentProcess()) {}
  std::vector<std::string> mLines;

 protected:
  // Lines are stored exactly as given, with their trailing newline, so the expected texts below
  // must end in one too.
  void OnOutput(const char* theText) override { mLines.push_back(theText); }
};

// Inlining would remove this function's frame from the stack, and the trace could then no longer
// name it.
[[gnu::noinline]] std::string AssertFromNamedTestCaller() {
  // The capture has to begin before the handler writes. GetCapturedStderr both ends it and returns
  // the text.
  testing::internal::CaptureStderr();
  const bool aResult = BorlLib::MyAssertHandle("aCount == 2", "the count is off", "file.cpp", "Caller", 12);
  std::string aText = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(aResult);
  return aText;
}

}  // namespace DebugHelpTestProbes

namespace {

using DebugHelpTestProbes::LineRecordingWalker;

// Only the address of this handler matters here. The tests install it and compare pointers but
// never raise an assert through it.
bool CustomAssertHandler(const char*, const char*, const char*, const char*, int) { return false; }

TEST(DebugHelpTest, TheMessageLeavesOutEmptyPartsAndNamesACrashFile) {
  struct Case {
    const char* mExpression;
    const char* mMessage;
    const char* mCrashFile;
    const char* mText;
  };
  // An empty string and a null pointer are treated alike: the first row has an empty expression
  // and a null message, the third a null expression, and each loses its whole line. The trace "T"
  // carries no newline of its own, yet the text after it starts on a new line.
  const Case kCases[] = {
      {"", nullptr, "",
       "The game has encountered an error.\nStack trace:\nT\nPress CANCEL to quit, retry to debug."},
      {"x > 0", "bad x", "",
       "The game has encountered an error.\nMessage: bad x\nExpression: x > 0\nStack trace:\nT\nPress CANCEL "
       "to "
       "quit, retry to debug."},
      {nullptr, "m", "c.txt",
       "The game has encountered an error.\nMessage: m\nStack trace:\nT\nCrash saved in file: \"c.txt\", "
       "PLEASE "
       "SUBMIT IT!\nPress CANCEL to quit, retry to debug."},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(BorlLib::AssertMessageText(c.mExpression, c.mMessage, "T", c.mCrashFile), c.mText);
}

TEST(DebugHelpTest, TheTraceKeepsTheLinesAfterTheStartMarkerUpToAndWithTheStopMarker) {
  BorlLib::MyStackWalker aWalker("MyAssertHandle", "Fayn::FaynAppBase::Start");
  for (const char* aLine : {"0x1 (a): (filename not available): BorlLib::StackWalker::ShowCallstack()\n",
                            "0x2 (a): (filename not available): BorlLib::MyAssertHandle(char const*)\n",
                            "0x3 (a): (filename not available): Fayn::Board::Update()\n",
                            "0x4 (a): (filename not available): Fayn::FaynAppBase::Start()\n",
                            "0x5 (a): (filename not available): main\n",
                            "0x6 (a): (filename not available): Fayn::FaynAppBase::Start()\n"})
    aWalker.OnOutput(aLine);
  EXPECT_EQ(aWalker.mCollected,
            "0x3 (a): (filename not available): Fayn::Board::Update()\n"
            "0x4 (a): (filename not available): Fayn::FaynAppBase::Start()\n");
  EXPECT_TRUE(aWalker.mStarted);
  EXPECT_TRUE(aWalker.mStopped);
}

TEST(DebugHelpTest, ANullHandlerPutsBackTheHelperLibrarysOwn) {
  BorlLib::SetMyAssertHandler(&CustomAssertHandler);
  EXPECT_EQ(BorlLib::GetMyAssertHandler(), &CustomAssertHandler);
  // Besides being the case under test, this takes the custom handler out of force again, since the
  // setting outlives the test.
  BorlLib::SetMyAssertHandler(nullptr);
  EXPECT_EQ(BorlLib::GetMyAssertHandler(), &BorlLib::MyAssertHandle);
}

TEST(DebugHelpTest, TheAssertMessageCarriesAWalkNamingTheCaller) {
  const std::string aText = DebugHelpTestProbes::AssertFromNamedTestCaller();
  // The "ERROR: " prefix belongs to what the handler writes to stderr; AssertMessageText does not
  // return it.
  EXPECT_NE(
      aText.find("ERROR: The game has encountered an error.\nMessage: the count is off\nExpression: aCount "
                 "== 2\nStack trace:\n"),
      std::string::npos)
      << aText;
  // Frames after the handler's own, in the walker's line form.
  EXPECT_NE(aText.find("(filename not available): DebugHelpTestProbes::AssertFromNamedTestCaller"),
            std::string::npos)
      << aText;
  // The walk starts inside the walker and the handler, so their frames come first and must have
  // been cut off by the start marker.
  EXPECT_EQ(aText.find("StackWalker::ShowCallstack"), std::string::npos) << aText;
  EXPECT_EQ(aText.find("BorlLib::MyAssertHandle("), std::string::npos) << aText;
}

TEST(DebugHelpTest, ModulesAreLoadedOnceAndTheWalkReportsEachFrame) {
  LineRecordingWalker aWalker;
  ASSERT_TRUE(aWalker.LoadModules());
  // Fatal on failure, because the next check reads the first line.
  ASSERT_GE(aWalker.mLines.size(), 2u);
  EXPECT_EQ(aWalker.mLines[0].rfind("SymInit: Symbol-SearchPath: '", 0), 0u) << aWalker.mLines[0];
  bool hasProgram = false;
  for (const std::string& aLine : aWalker.mLines)
    hasProgram = hasProgram || aLine.find("BorlLibTests (0x") != std::string::npos;
  EXPECT_TRUE(hasProgram);
  // The second LoadModules must succeed without reporting anything, which shows through an
  // unchanged line count.
  const size_t aLoadLines = aWalker.mLines.size();
  EXPECT_TRUE(aWalker.LoadModules());
  EXPECT_EQ(aWalker.mLines.size(), aLoadLines);

  // Frames the caller gives: unknown addresses print their address and no names.
  const void* const kFrames[] = {reinterpret_cast<const void*>(0x10), reinterpret_cast<const void*>(0x20)};
  // The context holds a pointer to the array and the number of frames, so the count must match the
  // array.
  const BorlLib::StackWalker::WalkContext aContext{kFrames, 2};
  aWalker.mLines.clear();
  EXPECT_TRUE(aWalker.ShowCallstack(nullptr, &aContext));
  // Each unknown address gives two lines, a failed module lookup and then the frame itself. Two
  // frames make four lines, with the frames at indexes 1 and 3.
  ASSERT_EQ(aWalker.mLines.size(), 4u);
  EXPECT_EQ(aWalker.mLines[0], "ERROR: SymGetModuleInfo64, GetLastError: 126 (Address: 0x10)\n");
  EXPECT_EQ(aWalker.mLines[1],
            "0x10 ((module-name not available)): (filename not available): (function-name not available)\n");
  EXPECT_EQ(aWalker.mLines[3],
            "0x20 ((module-name not available)): (filename not available): (function-name not available)\n");
}

TEST(DebugHelpTest, AFrameReturningIntoItselfEndsTheWalkWithOneReport) {
  LineRecordingWalker aWalker;
  ASSERT_TRUE(aWalker.LoadModules());
  // Dropping the loading lines leaves only what the walk itself reports.
  aWalker.mLines.clear();
  // The first frame equals the one after it, so the walk stops there: 0x40 gets the error line but
  // no frame line, and 0x50 is never reached. The call still returns true.
  const void* const kFrames[] = {reinterpret_cast<const void*>(0x40), reinterpret_cast<const void*>(0x40),
                                 reinterpret_cast<const void*>(0x50)};
  const BorlLib::StackWalker::WalkContext aContext{kFrames, 3};
  EXPECT_TRUE(aWalker.ShowCallstack(nullptr, &aContext));
  ASSERT_EQ(aWalker.mLines.size(), 1u);
  EXPECT_EQ(aWalker.mLines[0], "ERROR: StackWalk64-Endless-Callstack!, GetLastError: 0 (Address: 0x40)\n");
}

}  // namespace
