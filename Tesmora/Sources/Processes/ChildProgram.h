// A program the caller starts and then waits for itself, by polling: the document opener and the
// launcher only start programs, and their children are collected by a waiter of their own. Used where the
// caller must learn when the program has ended and how, and may give up waiting.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Halvorn {

class CChildProgram {
 public:
  enum class EState { kNotStarted, kRunning, kExited };

  CChildProgram() = default;
  CChildProgram(const CChildProgram&) = delete;
  CChildProgram& operator=(const CChildProgram&) = delete;
  // A child still running is left to run and collected by a waiter when it ends: never a zombie.
  ~CChildProgram();

  // Starts argv[0] with the arguments, without a shell; a path is started exactly, a bare name is looked
  // up on PATH. False when it could not be started (no such program, not executable, no process left).
  bool Start(const std::vector<std::string>& inArguments);
  // kRunning while the program runs; kExited once it has ended, and then collected.
  EState Poll();
  // The exit status once kExited: the program's exit code, or 128 + the signal that ended it.
  int ExitCode() const { return mExitCode; }
  // Stops waiting; a child still running is collected by a waiter when it ends.
  void Abandon();

 private:
  pid_t mChild = -1;
  EState mState = EState::kNotStarted;
  int mExitCode = 0;
};

// The arguments of a Windows-style parameter text: spaces separate them, double quotes group spaces
// into one and are dropped, and a quoted empty text ("") is an empty argument.
std::vector<std::string> SplitParameterText(const std::string& inText);

}  // namespace Halvorn
