// A test that needs what a host may lack (an OpenGL context, an X display, the built stand-in data set) is
// skipped without it, except in CI (CI set), where every test must run: there it fails, naming what is
// missing.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Support {

inline bool InCI() { return std::getenv("CI") != nullptr; }

// Records the test as skipped, or under CI as failed, at the caller's file and line.
inline void SkipOutsideCI(const std::string& theMissing, const char* theFile, int theLine) {
  if (!InCI()) {
    ::testing::internal::AssertHelper(::testing::TestPartResult::kSkip, theFile, theLine, "Skipped") =
        ::testing::Message() << theMissing;
    return;
  }
  ::testing::internal::AssertHelper(::testing::TestPartResult::kFatalFailure, theFile, theLine, "Failed") =
      ::testing::Message() << theMissing << " (CI is set: a test that cannot run fails, it is not skipped)";
}

}  // namespace Support

// In a test's body or SetUp: returns from it, skipped, or failed under CI; theMissing says what is missing.
#define SUPPORT_SKIP_OUTSIDE_CI(theMissing) return ::Support::SkipOutsideCI((theMissing), __FILE__, __LINE__)
