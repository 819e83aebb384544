#include "System/SysInfoHost.h"

#include "System/Host.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace Halvorn {

namespace {

class CPosixSystemInfoHost : public ISystemInfoHost {
 public:
  long ProcessorCount() override {
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? count : 1;
  }

  long PageSize() override { return static_cast<long>(HostPageSize()); }

  std::string ArchitectureDescription() override {
    struct utsname name;
    if (::uname(&name) != 0) return std::string();
    const std::string machine = name.machine;
    const bool x86 = machine == "x86_64" || machine == "amd64" ||
                     (machine.size() == 4 && machine[0] == 'i' && machine.compare(2, 2, "86") == 0);
    return x86 ? "Intel " + machine : machine;
  }

  std::optional<std::string> UserName() override {
    struct passwd entry;
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
      return std::nullopt;
    // The full name is the first comma-separated field of the comment.
    std::string fullName = found->pw_gecos ? found->pw_gecos : "";
    fullName = fullName.substr(0, fullName.find(','));
    if (!fullName.empty()) return fullName;
    if (found->pw_name && found->pw_name[0]) return std::string(found->pw_name);
    return std::nullopt;
  }

  std::optional<std::string> MachineName() override {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return std::nullopt;
    return std::string(name);
  }

  bool SystemVersion(int& outMajor, int& outMinor, int& outPatch) override {
    struct utsname name;
    return ::uname(&name) == 0 && ParseSystemRelease(name.release, outMajor, outMinor, outPatch);
  }

  std::vector<std::string> PreferredLanguages() override {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return languages;
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
      if (locale->country) languages.push_back(std::string(locale->language) + "_" + locale->country);
      languages.push_back(locale->language);
    }
    SDL_free(locales);
    return languages;
  }

  bool MainDisplayBounds(RECT& outBounds) override {
    if (!HostStartDesktop(SDL_INIT_VIDEO)) return false;
    SDL_Rect rect;
    const bool ok = SDL_GetNumVideoDisplays() > 0 && SDL_GetDisplayBounds(0, &rect) == 0;
    HostStopDesktop(SDL_INIT_VIDEO);
    if (!ok) return false;
    outBounds = {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
    return true;
  }

  std::optional<double> MouseAcceleration() override { return std::nullopt; }
  std::optional<std::vector<SysMouseElement>> MouseElements() override { return std::nullopt; }
  std::optional<int32_t> MiddleButtonSetting() override { return std::nullopt; }

  std::string PreferencesFolder() override {
    const std::optional<std::string> configHome = HostGetEnv("XDG_CONFIG_HOME");
    if (configHome && !configHome->empty() && (*configHome)[0] == '/') return *configHome;
    const std::optional<std::string> home = HostGetEnv("HOME");
    return (home ? *home : std::string()) + "/.config";
  }

  std::string ApplicationName() override { return "Pellacord"; }

  std::optional<std::string> RootDirectory() override { return std::string("/"); }

  std::optional<SysVolumeSpace> VolumeSpace(const std::string& inHostPath) override {
    struct statvfs info;
    if (::statvfs(inHostPath.c_str(), &info) != 0) return std::nullopt;
    SysVolumeSpace space;
    space.freeBytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    space.totalBytes = static_cast<uint64_t>(info.f_blocks) * info.f_frsize;
    return space;
  }

  void ShowAlert(const std::string& inText) override {
    std::fprintf(stderr, "%s\n", inText.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pellacord", inText.c_str(), nullptr);
  }

  bool PickColor(const uint16_t*, uint16_t*) override { return false; }
};

ISystemInfoHost* gInstalledHost = nullptr;

}  // namespace

ISystemInfoHost& SystemInfoHost() {
  static CPosixSystemInfoHost sDefault;
  return gInstalledHost ? *gInstalledHost : sDefault;
}

void SetSystemInfoHost(ISystemInfoHost* inHost) { gInstalledHost = inHost; }

bool ParseSystemRelease(const std::string& inRelease, int& outMajor, int& outMinor, int& outPatch) {
  int numbers[3] = {0, 0, 0};
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    size_t digits = 0;
    long value = 0;
    while (at < inRelease.size() && inRelease[at] >= '0' && inRelease[at] <= '9' && digits < 6) {
      value = value * 10 + (inRelease[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0) {
      if (i == 0) return false;
      break;
    }
    numbers[i] = static_cast<int>(value);
    if (at >= inRelease.size() || inRelease[at] != '.') break;
    ++at;
  }
  outMajor = numbers[0];
  outMinor = numbers[1];
  outPatch = numbers[2];
  return true;
}

}  // namespace Halvorn
