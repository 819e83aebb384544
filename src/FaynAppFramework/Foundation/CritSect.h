// The framework's lock over the platform's critical section, which its holder may enter again, and the
// scope guard that holds it for the length of a block.
#pragma once

#include "Threads/CriticalSection.h"

namespace Fayn {

class CritSect {
 public:
  CritSect() { InitializeCriticalSection(&mCriticalSection); }
  ~CritSect() { DeleteCriticalSection(&mCriticalSection); }
  CritSect(const CritSect&) = delete;
  CritSect& operator=(const CritSect&) = delete;

  // Locking does not change the section's identity, so holders may take it through a const reference.
  mutable CRITICAL_SECTION mCriticalSection;
};

class AutoCrit {
 public:
  explicit AutoCrit(const CritSect& theCritSect) : mCritSec(&theCritSect) {
    EnterCriticalSection(&mCritSec->mCriticalSection);
  }
  ~AutoCrit() { LeaveCriticalSection(&mCritSec->mCriticalSection); }
  AutoCrit(const AutoCrit&) = delete;
  AutoCrit& operator=(const AutoCrit&) = delete;

 private:
  const CritSect* mCritSec;
};

}  // namespace Fayn
