#include "Processes/ChildProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace Halvorn {

namespace {

int StatusToExitCode(int inStatus) {
  if (WIFEXITED(inStatus)) return WEXITSTATUS(inStatus);
  if (WIFSIGNALED(inStatus)) return 128 + WTERMSIG(inStatus);
  return -1;
}

// Collects the child whenever it ends, so it never lingers as a zombie.
void CollectLater(pid_t inChild) {
  try {
    std::thread([inChild] {
      int status = 0;
      while (waitpid(inChild, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // Without a thread the child is left to be collected at exit.
  }
}

}  // namespace

CChildProgram::~CChildProgram() { Abandon(); }

bool CChildProgram::Start(const std::vector<std::string>& inArguments) {
  Abandon();
  if (inArguments.empty() || inArguments[0].empty()) return false;
  std::vector<char*> argv;
  argv.reserve(inArguments.size() + 1);
  for (const std::string& argument : inArguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  const bool isPath = inArguments[0].find('/') != std::string::npos;
  const int err = isPath ? posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ)
                         : posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (err != 0) return false;
  mChild = child;
  mState = EState::kRunning;
  mExitCode = 0;
  return true;
}

CChildProgram::EState CChildProgram::Poll() {
  if (mState != EState::kRunning) return mState;
  int status = 0;
  pid_t result;
  do {
    result = waitpid(mChild, &status, WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result == 0) return mState;
  // Collected now, or by nobody we know of (ECHILD): either way it has ended.
  mExitCode = result == mChild ? StatusToExitCode(status) : -1;
  mState = EState::kExited;
  mChild = -1;
  return mState;
}

void CChildProgram::Abandon() {
  if (mState == EState::kRunning && Poll() == EState::kRunning) CollectLater(mChild);
  mChild = -1;
  mState = EState::kNotStarted;
}

std::vector<std::string> SplitParameterText(const std::string& inText) {
  std::vector<std::string> arguments;
  std::string current;
  bool inQuote = false;
  bool hasArgument = false;
  for (const char c : inText) {
    if (c == '"') {
      inQuote = !inQuote;
      hasArgument = true;
    } else if (c == ' ' && !inQuote) {
      if (hasArgument) arguments.push_back(current);
      current.clear();
      hasArgument = false;
    } else {
      current += c;
      hasArgument = true;
    }
  }
  if (hasArgument) arguments.push_back(current);
  return arguments;
}

}  // namespace Halvorn
