// A program started and waited for by polling: its exit code comes back, a program that cannot start says
// so at once, and one given up on is still collected, never left a zombie.
#include "Processes/ChildProgram.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Halvorn::CChildProgram;

CChildProgram::EState WaitForEnd(CChildProgram& theProgram) {
  for (int i = 0; i < 2000 && theProgram.Poll() == CChildProgram::EState::kRunning; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return theProgram.Poll();
}

TEST(ChildProgramTest, ParameterTextSplitsAtSpacesOutsideQuotes) {
  struct Case {
    const char* mText;
    std::vector<std::string> mArguments;
  };
  const Case kCases[] = {
      {"", {}},
      {"\"\"", {""}},
      {"\"props file.txt\" -ver=3", {"props file.txt", "-ver=3"}},
      {"\"\" -ver=81", {"", "-ver=81"}},
      {"  a   b ", {"a", "b"}},
      {"a\"b c\"d", {"ab cd"}},
  };
  for (const Case& aCase : kCases)
    EXPECT_EQ(Halvorn::SplitParameterText(aCase.mText), aCase.mArguments) << aCase.mText;
}

TEST(ChildProgramTest, ExitCodesComeBackAndMissingProgramsDoNotStart) {
  struct Case {
    std::vector<std::string> mArguments;
    int mExitCode;
  };
  const Case kCases[] = {
      {{"/bin/sh", "-c", "exit 0"}, 0},
      {{"/bin/sh", "-c", "exit 7"}, 7},
      {{"sh", "-c", "kill -9 $$"}, 128 + 9},
  };
  for (const Case& aCase : kCases) {
    CChildProgram aProgram;
    ASSERT_TRUE(aProgram.Start(aCase.mArguments)) << aCase.mArguments.back();
    ASSERT_EQ(WaitForEnd(aProgram), CChildProgram::EState::kExited) << aCase.mArguments.back();
    EXPECT_EQ(aProgram.ExitCode(), aCase.mExitCode) << aCase.mArguments.back();
  }
  CChildProgram aMissing;
  EXPECT_FALSE(aMissing.Start({"/nonexistent/generator"}));
  EXPECT_FALSE(aMissing.Start({"no-such-program-anywhere-on-path"}));
  EXPECT_FALSE(aMissing.Start({}));
  EXPECT_EQ(aMissing.Poll(), CChildProgram::EState::kNotStarted);
}

TEST(ChildProgramTest, AProgramGivenUpOnIsStillCollected) {
  {
    CChildProgram aProgram;
    ASSERT_TRUE(aProgram.Start({"/bin/sh", "-c", "sleep 0.2"}));
    EXPECT_EQ(aProgram.Poll(), CChildProgram::EState::kRunning);
    aProgram.Abandon();
    EXPECT_EQ(aProgram.Poll(), CChildProgram::EState::kNotStarted);
  }
  // Once it has ended no child of this process is left to collect: no zombie stays behind.
  int aLeft = 0;
  for (int i = 0; i < 200; ++i) {
    aLeft = waitpid(-1, nullptr, WNOHANG | __WALL);
    if (aLeft == -1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(aLeft, -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
