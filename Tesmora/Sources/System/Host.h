// The host services under the layer, gathered in one place: process and executable facts, environment,
// memory figures, the desktop library's start-up, and spawning programs. The other areas build on these
// instead of calling the host directly where a service is shared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Halvorn {

// The running executable's absolute path; empty when the host cannot tell.
std::string HostExecutablePath();
// The folder holding the executable, without a trailing slash.
std::string HostExecutableFolder();

// An environment variable's value; nothing when it is not set.
std::optional<std::string> HostGetEnv(const char* inName);

// Reads the whole host file into outData through a close-on-exec descriptor. False when it cannot be
// opened or read, or holds more than inMaxBytes.
bool HostReadFile(const std::string& inPath, size_t inMaxBytes, std::string& outData);

// The folder for short-lived files: $TMPDIR when set and not empty, else /tmp.
std::string HostTemporaryFolder();

size_t HostPageSize();

struct HostMemoryInfo {
  uint64_t mTotalPhysical = 0;
  uint64_t mAvailablePhysical = 0;
  uint64_t mSwapTotal = 0;
  uint64_t mSwapFree = 0;
};
// Reads the figures from the text of /proc/meminfo ("Name:   value kB" lines). False when MemTotal is
// missing; MemAvailable missing falls back to MemFree.
bool ParseMemInfo(const std::string& inText, HostMemoryInfo& outInfo);
// The machine's figures now; from the host's page counts when /proc/meminfo cannot be read.
HostMemoryInfo HostQueryMemory();

// Starts the desktop library's subsystems (the library counts each start); true when they run.
bool HostStartDesktop(uint32_t inSubsystems);
void HostStopDesktop(uint32_t inSubsystems);

// Starts a program with the arguments given, without a shell and without waiting for it; the child is
// collected when it ends. argv[0] with a slash is started exactly; a bare name is looked up on PATH.
// Returns the child's process id, or -1 when it could not be started.
int HostSpawn(const std::vector<std::string>& inArguments);
// HostSpawn without the waiter: the caller collects the child itself, or hands it to HostCollectWhenEnded.
int HostStartChild(const std::vector<std::string>& inArguments);
// A waiter of its own collects the child whenever it ends.
void HostCollectWhenEnded(int inChild);

}  // namespace Halvorn
