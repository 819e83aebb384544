// A launcher that starts nothing: it records every argument list it is given and answers with a process
// id (or -1 after a test sets a failure). ScopedLauncher installs one for a scope, so no test ever opens a
// browser or starts a program.
#pragma once

#include "Processes/Launch.h"

#include <string>
#include <vector>

class RecordingLauncher : public Halvorn::ILauncher {
 public:
  std::vector<std::vector<std::string>> calls;
  int result = 4242;
  int Launch(const std::vector<std::string>& inArguments) override {
    calls.push_back(inArguments);
    return result;
  }
};

class ScopedLauncher {
 public:
  ScopedLauncher() { Halvorn::SetLauncher(&mLauncher); }
  ~ScopedLauncher() { Halvorn::SetLauncher(nullptr); }
  ScopedLauncher(const ScopedLauncher&) = delete;
  ScopedLauncher& operator=(const ScopedLauncher&) = delete;
  RecordingLauncher& operator*() { return mLauncher; }
  RecordingLauncher* operator->() { return &mLauncher; }

 private:
  RecordingLauncher mLauncher;
};
