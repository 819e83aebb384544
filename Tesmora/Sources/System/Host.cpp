/*
 * Wraps the Linux and SDL services that the rest of the layer shares: executable path,
 * environment, whole-file reads, memory figures, desktop subsystems and child processes. Failures
 * come back as empty values, false or -1. Memory figures are read as text from /proc and parsed,
 * with the page counts from sysconf as the second source. Launching a program starts the child,
 * then gives it a detached thread that waits for its end.
 */
#include "System/Host.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <thread>

// POSIX leaves it to the program to declare this variable; children are started with it as their
// environment.
extern char** environ;

namespace Halvorn {

std::string HostExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    // readlink neither adds a terminator nor reports a cut, so a completely filled buffer may hold
    // only part of the path. Only a shorter result is accepted; otherwise the buffer doubles from
    // 4,096 bytes, and the search gives up once 1 MiB is filled.
    if (static_cast<size_t>(length) < buffer.size())
      return std::string(buffer.data(), static_cast<size_t>(length));
    if (buffer.size() >= (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

std::string HostExecutableFolder() {
  std::string path = HostExecutablePath();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  // "/opt/game/run" gives "/opt/game". An executable directly under the root gives "/", where
  // cutting at the slash would leave nothing.
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::optional<std::string> HostGetEnv(const char* inName) {
  const char* value = std::getenv(inName);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool HostReadFile(const std::string& inPath, size_t inMaxBytes, std::string& outData) {
  outData.clear();
  const int fd = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = true;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A read interrupted by a signal is tried again and does not count as a failure.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    // Tested before appending, so outData never exceeds the limit; a file of exactly inMaxBytes
    // passes. After a failure outData may still hold the part read so far.
    if (outData.size() + static_cast<size_t>(got) > inMaxBytes) {
      ok = false;
      break;
    }
    outData.append(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  return ok;
}

std::string HostTemporaryFolder() {
  std::optional<std::string> tmp = HostGetEnv("TMPDIR");
  // Trailing slashes are removed so that callers can add "/name", but a lone "/" is kept.
  if (tmp && !tmp->empty()) {
    while (tmp->size() > 1 && tmp->back() == '/') tmp->pop_back();
    return *tmp;
  }
  return "/tmp";
}

size_t HostPageSize() {
  long size = sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<size_t>(size) : 4096;
}

bool ParseMemInfo(const std::string& inText, HostMemoryInfo& outInfo) {
  std::istringstream lines(inText);
  std::string line;
  bool haveTotal = false;
  bool haveAvailable = false;
  uint64_t memFree = 0;
  // Figures are gathered here and handed over only on success, so outInfo is unchanged when the
  // parse fails.
  HostMemoryInfo info;
  while (std::getline(lines, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    const char* digits = line.c_str() + colon + 1;
    char* end = nullptr;
    unsigned long long value = std::strtoull(digits, &end, 10);
    // A line with no number after the colon is skipped. "MemTotal:  2048 kB" gives 2048 * 1024 =
    // 2,097,152 bytes.
    if (end == digits) continue;
    // Figures are in kB unless the line carries no unit.
    uint64_t bytes = (line.find("kB", colon) != std::string::npos) ? static_cast<uint64_t>(value) * 1024u
                                                                   : static_cast<uint64_t>(value);
    if (name == "MemTotal") {
      info.mTotalPhysical = bytes;
      haveTotal = true;
    } else if (name == "MemAvailable") {
      info.mAvailablePhysical = bytes;
      haveAvailable = true;
    } else if (name == "MemFree") {
      memFree = bytes;
    } else if (name == "SwapTotal") {
      info.mSwapTotal = bytes;
    } else if (name == "SwapFree") {
      info.mSwapFree = bytes;
    }
  }
  if (!haveTotal) return false;
  if (!haveAvailable) info.mAvailablePhysical = memFree;
  // Available and free figures are held to their totals, so subtracting them to get the used
  // amount cannot wrap below zero.
  if (info.mAvailablePhysical > info.mTotalPhysical) info.mAvailablePhysical = info.mTotalPhysical;
  if (info.mSwapFree > info.mSwapTotal) info.mSwapFree = info.mSwapTotal;
  outInfo = info;
  return true;
}

HostMemoryInfo HostQueryMemory() {
  HostMemoryInfo info;
  std::string text;
  if (HostReadFile("/proc/meminfo", 1 << 20, text) && ParseMemInfo(text, info)) return info;
  // Page counts cover physical memory only, so the swap figures stay zero here. sysconf returns -1
  // for a figure it cannot give, which becomes 0.
  long pages = sysconf(_SC_PHYS_PAGES);
  long available = sysconf(_SC_AVPHYS_PAGES);
  uint64_t page = HostPageSize();
  info.mTotalPhysical = pages > 0 ? static_cast<uint64_t>(pages) * page : 0;
  info.mAvailablePhysical = available > 0 ? static_cast<uint64_t>(available) * page : 0;
  return info;
}

// Each successful start needs one matching HostStopDesktop with the same flags, because SDL counts
// them per subsystem.
bool HostStartDesktop(uint32_t inSubsystems) { return SDL_InitSubSystem(inSubsystems) == 0; }

void HostStopDesktop(uint32_t inSubsystems) { SDL_QuitSubSystem(inSubsystems); }

int HostStartChild(const std::vector<std::string>& inArguments) {
  if (inArguments.empty() || inArguments[0].empty()) return -1;
  std::vector<char*> argv;
  argv.reserve(inArguments.size() + 1);
  // The pointers refer to the caller's strings, which must stay unchanged until the spawn call
  // returns. The list ends with a null pointer, as the spawn functions require.
  for (const std::string& argument : inArguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  const bool isPath = inArguments[0].find('/') != std::string::npos;
  const int err = isPath ? posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ)
                         : posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  // The spawn functions return the error number directly, and the child id is meaningful only when
  // that is 0.
  return err != 0 ? -1 : static_cast<int>(child);
}

void HostCollectWhenEnded(int inChild) {
  // Waiting for this one child leaves any other child's end to whoever waits for it.
  try {
    // The id is captured by value because the detached thread outlives this call. Once it has
    // collected the child, the system may reuse the id, so the caller must not wait for that child
    // as well.
    std::thread([inChild] {
      int status = 0;
      while (waitpid(static_cast<pid_t>(inChild), &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // Without a thread the child is left to be collected at exit.
  }
}

int HostSpawn(const std::vector<std::string>& inArguments) {
  const int child = HostStartChild(inArguments);
  // Nothing else waits for a launched program: a waiter of its own collects it when it ends, so it does
  // not linger as a zombie until the game exits.
  if (child > 0) HostCollectWhenEnded(child);
  // The id is returned even when the waiter could not be started, as the program is running either
  // way.
  return child;
}

}  // namespace Halvorn
