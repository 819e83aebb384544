// A file whose mode forbids reading is unreadable to its owner, but not to root, which overrides file
// rights. For the scope of this object the calling thread keeps to the rights even when it runs as root:
// its effective capabilities lose the override of file rights (and of folder searches), and get them back
// at the end. Other threads are not touched. Without the override (an ordinary user) nothing changes.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace TestSupport {

class ScopedFileRightsEnforced {
 public:
  ScopedFileRightsEnforced() {
    mHeader.version = _LINUX_CAPABILITY_VERSION_3;
    mHeader.pid = 0;
    if (syscall(SYS_capget, &mHeader, mSaved) != 0) return;
    __user_cap_data_struct aLess[2] = {mSaved[0], mSaved[1]};
    aLess[0].effective &= ~(Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH));
    mChanged = syscall(SYS_capset, &mHeader, aLess) == 0;
  }
  ~ScopedFileRightsEnforced() {
    if (mChanged) syscall(SYS_capset, &mHeader, mSaved);
  }
  ScopedFileRightsEnforced(const ScopedFileRightsEnforced&) = delete;
  ScopedFileRightsEnforced& operator=(const ScopedFileRightsEnforced&) = delete;

 private:
  static constexpr uint32_t Bit(int theCapability) { return uint32_t(1) << theCapability; }

  __user_cap_header_struct mHeader{};
  __user_cap_data_struct mSaved[2]{};
  bool mChanged = false;
};

}  // namespace TestSupport
