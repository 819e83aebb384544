/*
 * Logs each variable's prior state before changing it, then replays the log backwards to undo the
 * changes.
 */
#include "Support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace TestSupport {

void ScopedEnv::Set(const char* theName, const char* theValue) {
  const char* anOld = std::getenv(theName);
  // Copied before the change, as setenv may invalidate getenv's pointer; nullopt marks a variable
  // that was unset, not empty.
  mSaved.emplace_back(theName, anOld != nullptr ? std::optional<std::string>(anOld) : std::nullopt);
  const int aResult = theValue != nullptr ? setenv(theName, theValue, 1) : unsetenv(theName);
  if (aResult != 0) ADD_FAILURE() << "could not change the environment variable " << theName;
}

void ScopedEnv::Restore() {
  // If 1 became 2, then 3, the list holds 1, 2; backwards, 1 is written last.
  for (auto anItr = mSaved.rbegin(); anItr != mSaved.rend(); ++anItr) {
    if (anItr->second)
      setenv(anItr->first.c_str(), anItr->second->c_str(), 1);
    else
      unsetenv(anItr->first.c_str());
  }
  mSaved.clear();
}

}  // namespace TestSupport
