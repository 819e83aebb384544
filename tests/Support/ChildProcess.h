// Runs a program as a child process and waits for it: environment changes over the parent's, a time limit
// after which the child and everything in its process group are killed, its standard output and error
// captured, and its exit status, CPU time (user and system, every thread) and peak resident memory.
// Header-only, so that benchmarks use it without the test library.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace Support {

struct ChildOptions {
  std::vector<std::string> mArgs;  // the program's path first
  // Set (a value) or removed (no value) over the parent's environment.
  std::map<std::string, std::optional<std::string>> mEnv;
  std::chrono::milliseconds mTimeout{60000};
  // Captured text beyond this is dropped, so a child printing without end cannot exhaust the parent.
  size_t mMaxCapture = 4u << 20;
};

struct ChildResult {
  bool mStarted = false;
  bool mTimedOut = false;
  int mExitStatus = -1;  // the status it exited with; -1 when it did not exit
  int mSignal = 0;       // the signal that ended it; 0 when it exited
  std::string mStdout;
  std::string mStderr;
  double mCpuSeconds = 0;   // user plus system
  int64_t mMaxRssKiB = 0;   // peak resident memory
  double mWallSeconds = 0;  // from the start to the end of the wait

  bool ExitedWith(int theStatus) const {
    return mStarted && !mTimedOut && mSignal == 0 && mExitStatus == theStatus;
  }
  // One line for a failed expectation.
  std::string Describe() const {
    std::string aText = !mStarted      ? "not started"
                        : mTimedOut    ? "timed out"
                        : mSignal != 0 ? "killed by signal " + std::to_string(mSignal)
                                       : "exited with " + std::to_string(mExitStatus);
    return aText + "; standard error:\n" + mStderr;
  }
};

namespace ChildProcessDetail {

inline std::vector<std::string> MergedEnvironment(
    const std::map<std::string, std::optional<std::string>>& theEnv) {
  std::vector<std::string> anOut;
  for (char** anEntry = environ; anEntry != nullptr && *anEntry != nullptr; ++anEntry) {
    const std::string aLine = *anEntry;
    if (theEnv.count(aLine.substr(0, aLine.find('='))) == 0) anOut.push_back(aLine);
  }
  for (const auto& [aName, aValue] : theEnv)
    if (aValue) anOut.push_back(aName + "=" + *aValue);
  return anOut;
}

inline std::vector<char*> Pointers(std::vector<std::string>& theStrings) {
  std::vector<char*> anOut;
  for (std::string& aString : theStrings) anOut.push_back(aString.data());
  anOut.push_back(nullptr);
  return anOut;
}

// Reads what is there; false at the end of the stream (or an error), when the descriptor is closed.
inline bool Drain(int& theFd, std::string& theOut, size_t theMax) {
  char aBuffer[8192];
  for (;;) {
    const ssize_t aRead = read(theFd, aBuffer, sizeof aBuffer);
    if (aRead > 0) {
      theOut.append(aBuffer, std::min(size_t(aRead), theMax - std::min(theMax, theOut.size())));
      continue;
    }
    if (aRead < 0 && errno == EINTR) continue;
    if (aRead < 0 && errno == EAGAIN) return true;
    close(theFd);
    theFd = -1;
    return false;
  }
}

}  // namespace ChildProcessDetail

inline ChildResult RunChild(const ChildOptions& theOptions) {
  using namespace ChildProcessDetail;
  ChildResult aResult;
  if (theOptions.mArgs.empty()) return aResult;
  int anOut[2] = {-1, -1};
  int anErr[2] = {-1, -1};
  if (pipe2(anOut, O_CLOEXEC) != 0) return aResult;
  if (pipe2(anErr, O_CLOEXEC) != 0) {
    close(anOut[0]);
    close(anOut[1]);
    return aResult;
  }
  std::vector<std::string> anArgs = theOptions.mArgs;
  std::vector<std::string> anEnv = MergedEnvironment(theOptions.mEnv);
  std::vector<char*> anArgv = Pointers(anArgs);
  std::vector<char*> anEnvp = Pointers(anEnv);

  posix_spawn_file_actions_t anActions;
  posix_spawn_file_actions_init(&anActions);
  posix_spawn_file_actions_addopen(&anActions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&anActions, anOut[1], 1);
  posix_spawn_file_actions_adddup2(&anActions, anErr[1], 2);
  posix_spawnattr_t anAttr;
  posix_spawnattr_init(&anAttr);
  // A group of its own: a timeout ends whatever the child started too.
  posix_spawnattr_setflags(&anAttr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&anAttr, 0);
  const auto aStart = std::chrono::steady_clock::now();
  pid_t aChild = -1;
  const int aSpawnError = posix_spawn(&aChild, anArgv[0], &anActions, &anAttr, anArgv.data(), anEnvp.data());
  posix_spawn_file_actions_destroy(&anActions);
  posix_spawnattr_destroy(&anAttr);
  close(anOut[1]);
  close(anErr[1]);
  if (aSpawnError != 0) {
    close(anOut[0]);
    close(anErr[0]);
    aResult.mStderr = "cannot start " + theOptions.mArgs[0] + ": " + std::strerror(aSpawnError);
    return aResult;
  }
  aResult.mStarted = true;
  fcntl(anOut[0], F_SETFL, O_NONBLOCK);
  fcntl(anErr[0], F_SETFL, O_NONBLOCK);
  const auto aDeadline = aStart + theOptions.mTimeout;

  int aStatus = 0;
  rusage aUsage{};
  bool isReaped = false;
  while (!isReaped) {
    pollfd aFds[2] = {{anOut[0], POLLIN, 0}, {anErr[0], POLLIN, 0}};
    poll(aFds, 2, 20);
    if (anOut[0] >= 0) Drain(anOut[0], aResult.mStdout, theOptions.mMaxCapture);
    if (anErr[0] >= 0) Drain(anErr[0], aResult.mStderr, theOptions.mMaxCapture);
    const pid_t aWaited = wait4(aChild, &aStatus, WNOHANG, &aUsage);
    if (aWaited == aChild) {
      isReaped = true;
    } else if (aWaited < 0 && errno != EINTR) {
      break;
    } else if (std::chrono::steady_clock::now() >= aDeadline) {
      aResult.mTimedOut = true;
      kill(-aChild, SIGKILL);
      while (wait4(aChild, &aStatus, 0, &aUsage) < 0 && errno == EINTR) {
      }
      isReaped = true;
    }
  }
  aResult.mWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count();
  // What the child wrote before it ended; a grandchild holding the pipes open is not waited for.
  for (int* aFd : {&anOut[0], &anErr[0]}) {
    if (*aFd < 0) continue;
    Drain(*aFd, aFd == &anOut[0] ? aResult.mStdout : aResult.mStderr, theOptions.mMaxCapture);
    if (*aFd >= 0) close(*aFd);
  }
  if (!isReaped) return aResult;
  if (WIFEXITED(aStatus)) aResult.mExitStatus = WEXITSTATUS(aStatus);
  if (WIFSIGNALED(aStatus)) aResult.mSignal = WTERMSIG(aStatus);
  aResult.mCpuSeconds = double(aUsage.ru_utime.tv_sec) + double(aUsage.ru_utime.tv_usec) / 1e6 +
                        double(aUsage.ru_stime.tv_sec) + double(aUsage.ru_stime.tv_usec) / 1e6;
  aResult.mMaxRssKiB = aUsage.ru_maxrss;
  return aResult;
}

}  // namespace Support
