#include "Processes/ChildProgram.h"

#include "System/Host.h"

#include <sys/wait.h>

#include <cerrno>

namespace Halvorn {

namespace {

int StatusToExitCode(int inStatus) {
  if (WIFEXITED(inStatus)) return WEXITSTATUS(inStatus);
  if (WIFSIGNALED(inStatus)) return 128 + WTERMSIG(inStatus);
  return -1;
}

}  // namespace

CChildProgram::~CChildProgram() { Abandon(); }

bool CChildProgram::Start(const std::vector<std::string>& inArguments) {
  Abandon();
  const int child = HostStartChild(inArguments);
  if (child <= 0) return false;
  mChild = static_cast<pid_t>(child);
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
  if (mState == EState::kRunning && Poll() == EState::kRunning)
    HostCollectWhenEnded(static_cast<int>(mChild));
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
