// The facts about the machine and the user that the system-information functions report, behind one
// interface so tests can inject a host of their own. The default host asks POSIX (sysconf, uname,
// getpwuid_r, gethostname, statvfs) and the desktop library (display bounds, preferred locales).
#pragma once

#include "System/Win32Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Halvorn {

struct SysVolumeSpace {
  uint64_t freeBytes = 0;  // available to this user
  uint64_t totalBytes = 0;
};

// A control of the mouse as the host describes it (usage page 9 holds the buttons).
struct SysMouseElement {
  uint32_t usagePage = 0;
  uint32_t usage = 0;
};

class ISystemInfoHost {
 public:
  virtual ~ISystemInfoHost() = default;

  virtual long ProcessorCount() = 0;
  virtual long PageSize() = 0;
  // The host's description of the processor architecture; "Intel" in it marks an x86 machine.
  virtual std::string ArchitectureDescription() = 0;
  // The user's full name, falling back to the login name; nothing when the host cannot tell.
  virtual std::optional<std::string> UserName() = 0;
  virtual std::optional<std::string> MachineName() = 0;
  // Major, minor and patch numbers of the host system; nothing when unknown.
  virtual bool SystemVersion(int& outMajor, int& outMinor, int& outPatch) = 0;
  // The user's preferred languages, most wanted first, as "fr" or "en_GB".
  virtual std::vector<std::string> PreferredLanguages() = 0;
  virtual bool MainDisplayBounds(RECT& outBounds) = 0;
  // The pointer acceleration setting; nothing when the host offers none.
  virtual std::optional<double> MouseAcceleration() = 0;
  // The mouse's controls; nothing when no mouse can be described.
  virtual std::optional<std::vector<SysMouseElement>> MouseElements() = 0;
  // The user's setting for the third mouse button; nothing when none is stored.
  virtual std::optional<int32_t> MiddleButtonSetting() = 0;
  // The user's preferences folder (without a trailing slash) and the application's name.
  virtual std::string PreferencesFolder() = 0;
  virtual std::string ApplicationName() = 0;
  virtual std::optional<std::string> RootDirectory() = 0;
  // Space on the volume holding the host path; nothing when the path cannot be examined.
  virtual std::optional<SysVolumeSpace> VolumeSpace(const std::string& inHostPath) = 0;
  virtual void ShowAlert(const std::string& inText) = 0;
  // Lets the user pick a colour (16-bit channels); false when cancelled or when the host has no picker.
  virtual bool PickColor(const uint16_t inInitial[3], uint16_t outChosen[3]) = 0;
};

// The host the functions ask; the default one unless a test has installed another.
ISystemInfoHost& SystemInfoHost();
// Installs a host (null restores the default). The caller keeps ownership.
void SetSystemInfoHost(ISystemInfoHost* inHost);

// Parses "major.minor.patch..." as the host writes its release; false without a major number.
bool ParseSystemRelease(const std::string& inRelease, int& outMajor, int& outMinor, int& outPatch);

}  // namespace Halvorn
