/*
 * Holds a mutex-guarded list of callbacks and tells them of display changes in two rounds, before
 * and after. A registration is identified by callback and user data together, so one function may
 * be listed with several user data pointers.
 */
#include "Window/DisplayReconfiguration.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Halvorn {

namespace {

using Registration = std::pair<DisplayReconfigurationCallback, void*>;

std::mutex& RegistryLock() {
  static std::mutex sLock;
  return sLock;
}

std::vector<Registration>& Registrations() {
  static std::vector<Registration> sRegistrations;
  return sRegistrations;
}

}  // namespace

bool RegisterDisplayReconfigurationCallback(DisplayReconfigurationCallback inCallback, void* inUserData) {
  if (inCallback == nullptr) return false;
  std::lock_guard<std::mutex> lock(RegistryLock());
  std::vector<Registration>& all = Registrations();
  const Registration entry{inCallback, inUserData};
  if (std::find(all.begin(), all.end(), entry) == all.end()) all.push_back(entry);
  return true;
}

bool RemoveDisplayReconfigurationCallback(DisplayReconfigurationCallback inCallback, void* inUserData) {
  std::lock_guard<std::mutex> lock(RegistryLock());
  std::vector<Registration>& all = Registrations();
  auto it = std::find(all.begin(), all.end(), Registration{inCallback, inUserData});
  if (it == all.end()) return false;
  all.erase(it);
  return true;
}

void NotifyDisplayReconfiguration(uint32_t inDisplay, uint32_t inChangeFlags) {
  // A copy, so that callbacks may change the registrations without the lock held.
  std::vector<Registration> current;
  {
    std::lock_guard<std::mutex> lock(RegistryLock());
    // The mutex is not recursive: a callback that registered or removed while it was held would
    // deadlock.
    current = Registrations();
  }
  // Two separate loops, so with A and B both hear the beginning before A hears the change. A pair
  // removed during the notice is still called from the copy, so its user data must outlive the
  // notice.
  for (const Registration& entry : current) entry.first(inDisplay, kDisplayBeginConfiguration, entry.second);
  for (const Registration& entry : current) entry.first(inDisplay, inChangeFlags, entry.second);
}

}  // namespace Halvorn
