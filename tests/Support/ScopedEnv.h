// Environment variables changed for the length of a scope: every name set or unset through one ScopedEnv
// gets the value it had before back when the scope ends, so a failing test cannot leak its settings
// into the tests after it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  // Sets (or, with a null value, unsets) one variable at once.
  ScopedEnv(const char* theName, const char* theValue) { Set(theName, theValue); }
  ScopedEnv(const std::string& theName, const std::string& theValue) {
    Set(theName.c_str(), theValue.c_str());
  }
  ~ScopedEnv() { Restore(); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  // A null value unsets the variable. Setting a name again keeps the value from before the first change.
  void Set(const char* theName, const char* theValue);
  void Set(const std::string& theName, const std::string& theValue) {
    Set(theName.c_str(), theValue.c_str());
  }
  void Unset(const char* theName) { Set(theName, nullptr); }

  // Puts every variable back now, newest change first; the scope's end then has nothing left to do.
  void Restore();

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

}  // namespace TestSupport
