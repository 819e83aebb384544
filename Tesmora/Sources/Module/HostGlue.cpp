#include "Module/HostGlue.h"

#include "System/Host.h"
#include "System/TextCopy.h"

#include <pwd.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>

namespace {

std::mutex gResourceLock;
std::string gResourceFolder;

bool CopyBounded(const std::string& inText, char* outPath) {
  if (Halvorn::CopyTextWhole(inText, outPath, kGluePathSize)) return true;
  outPath[0] = '\0';
  return false;
}

std::string WithSlash(std::string inFolder) {
  if (inFolder.empty() || inFolder.back() != '/') inFolder += '/';
  return inFolder;
}

// The arguments this process was started with, read from the host; just the executable when unreadable.
std::vector<std::string> OwnArguments() {
  std::vector<std::string> arguments;
  std::string all;
  Halvorn::HostReadFile("/proc/self/cmdline", 1 << 20, all);
  std::string current;
  for (char ch : all) {
    if (ch == '\0') {
      arguments.push_back(current);
      current.clear();
    } else {
      current += ch;
    }
  }
  std::string executable = Halvorn::HostExecutablePath();
  if (arguments.empty()) arguments.push_back(executable);
  if (!executable.empty()) arguments[0] = executable;
  return arguments;
}

}  // namespace

namespace Halvorn {

std::string ResourceFolder() {
  std::lock_guard<std::mutex> guard(gResourceLock);
  if (gResourceFolder.empty()) {
    std::optional<std::string> data = HostGetEnv("PELLACORD_DATA");
    gResourceFolder = WithSlash((data && !data->empty()) ? *data : HostExecutableFolder() + "/Data");
  }
  return gResourceFolder;
}

void ResetResourceFolderCache() {
  std::lock_guard<std::mutex> guard(gResourceLock);
  gResourceFolder.clear();
}

bool SpawnAfterExit(const std::vector<std::string>& inArguments) {
  if (inArguments.empty() || inArguments[0].empty()) return false;
  // Everything the waiting child needs is made before the fork: after it only async-signal-safe calls.
  std::vector<char*> argv;
  for (const std::string& argument : inArguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // Wait until the parent has gone (this process is then handed to another parent), at most a minute,
    // so the new instance finds the preferences the old one wrote on its way out.
    const struct timespec step = {0, 20 * 1000 * 1000};
    for (int i = 0; i < 3000 && getppid() == parent; ++i) nanosleep(&step, nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return true;
}

}  // namespace Halvorn

int GetPreferenceDirectory(char* outPath) {
  std::memset(outPath, 0, kGluePathSize);
  std::string folder;
  std::optional<std::string> xdg = Halvorn::HostGetEnv("XDG_DATA_HOME");
  if (xdg && !xdg->empty() && (*xdg)[0] == '/') {
    folder = *xdg;  // a relative value is not valid there and is ignored
  } else {
    std::optional<std::string> home = Halvorn::HostGetEnv("HOME");
    if (!home || home->empty()) {
      const struct passwd* user = getpwuid(getuid());
      if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] == '\0') return 0;
      home = std::string(user->pw_dir);
    }
    while (home->size() > 1 && home->back() == '/') home->pop_back();
    folder = *home + "/.local/share";
  }
  return CopyBounded(WithSlash(folder), outPath) ? 1 : 0;
}

int GetFullResourcePath(const char* inRelativePath, char* outPath) {
  return CopyBounded(Halvorn::ResourceFolder() + (inRelativePath ? inRelativePath : ""), outPath) ? 1 : 0;
}

void LoadAgain() {
  Halvorn::SpawnAfterExit(OwnArguments());
  std::exit(1);
}

void LoadCheatConsole() {
  std::string console = Halvorn::HostExecutableFolder() + "/Cheat";
  if (access(console.c_str(), X_OK) == 0) Halvorn::HostSpawn({console});
}

BOOL WinSetRect(RECT* lprc, int xLeft, int yTop, int xRight, int yBottom) {
  if (lprc == nullptr) return FALSE;
  *lprc = RECT{xLeft, yTop, xRight, yBottom};
  return TRUE;
}

BOOL WinOffsetRect(RECT* lprc, int dx, int dy) {
  if (lprc == nullptr) return FALSE;
  lprc->left += dx;
  lprc->right += dx;
  lprc->top += dy;
  lprc->bottom += dy;
  return TRUE;
}

int wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n) {
  // Only a real terminator ends a text: a character whose low byte is 0 is still compared.
  for (size_t i = 0; i < n; ++i) {
    const int lowA = std::tolower(static_cast<int>(a[i] & 0xFF));
    const int lowB = std::tolower(static_cast<int>(b[i] & 0xFF));
    if (lowA != lowB || (a[i] == L'\0') != (b[i] == L'\0')) return 1;
    if (a[i] == L'\0') return 0;
  }
  return 0;
}

int sprintf_s(char* buffer, size_t sizeOfBuffer, const char* format, ...) {
  if (buffer == nullptr || format == nullptr || sizeOfBuffer == 0) return -1;
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(buffer, sizeOfBuffer, format, args);
  va_end(args);
  if (length < 0 || static_cast<size_t>(length) >= sizeOfBuffer) return -1;
  return length;
}

void BlockMoveData(const void* srcPtr, void* destPtr, long byteCount) {
  if (byteCount > 0) std::memmove(destPtr, srcPtr, static_cast<size_t>(byteCount));
}
