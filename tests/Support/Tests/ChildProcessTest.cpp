// The child-process runner: environment set and removed, output captured, status and signal told apart, a
// child that outlives its time limit killed with its own children.
#include "Support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

Support::ChildResult RunShell(const std::string& theScript, Support::ChildOptions theOptions = {}) {
  theOptions.mArgs = {"/bin/sh", "-c", theScript};
  return Support::RunChild(theOptions);
}

TEST(ChildProcessTest, PassesTheEnvironmentAndCapturesBothStreams) {
  setenv("CHILD_TEST_REMOVED", "parent", 1);
  Support::ChildOptions anOptions;
  anOptions.mEnv["CHILD_TEST_SET"] = "given";
  anOptions.mEnv["CHILD_TEST_REMOVED"] = std::nullopt;
  const auto aResult =
      RunShell("echo \"out $CHILD_TEST_SET ${CHILD_TEST_REMOVED:-gone}\"; echo err >&2; exit 3", anOptions);
  unsetenv("CHILD_TEST_REMOVED");
  EXPECT_TRUE(aResult.ExitedWith(3)) << aResult.Describe();
  EXPECT_EQ(aResult.mStdout, "out given gone\n");
  EXPECT_EQ(aResult.mStderr, "err\n");
  EXPECT_GE(aResult.mMaxRssKiB, 1);
}

TEST(ChildProcessTest, TellsASignalFromAnExitStatus) {
  const auto aResult = RunShell("kill -SEGV $$");
  EXPECT_EQ(aResult.mSignal, SIGSEGV);
  EXPECT_EQ(aResult.mExitStatus, -1);
  EXPECT_FALSE(aResult.ExitedWith(0));
}

TEST(ChildProcessTest, KillsAChildPastItsTimeLimitWithWhatItStarted) {
  Support::ChildOptions anOptions;
  anOptions.mTimeout = std::chrono::milliseconds(300);
  // The grandchild holds the pipes open: the runner still returns once the child is gone.
  const auto aResult = RunShell("sleep 30 & echo started; wait", anOptions);
  EXPECT_TRUE(aResult.mTimedOut);
  EXPECT_EQ(aResult.mSignal, SIGKILL);
  EXPECT_EQ(aResult.mStdout, "started\n");
  EXPECT_LT(aResult.mWallSeconds, 10);
}

TEST(ChildProcessTest, AProgramThatCannotStartSaysSo) {
  Support::ChildOptions anOptions;
  anOptions.mArgs = {"/nonexistent/program"};
  const auto aResult = Support::RunChild(anOptions);
  EXPECT_FALSE(aResult.mStarted);
  EXPECT_NE(aResult.mStderr.find("/nonexistent/program"), std::string::npos);
}

}  // namespace
