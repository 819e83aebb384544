// Files the layers hold open must not reach a program the game starts: every descriptor they open is
// close-on-exec, so a launched child holds none of them.
#include "Files/FileIO.h"
#include "Handle/KernelObject.h"
#include "OmbLib/DataReader.h"
#include "PakLib/PakInterface.h"
#include "Processes/Launch.h"
#include "Registry/Registry.h"
#include "Support/FileContents.h"
#include "Support/TextFileFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

namespace {

std::set<int> OpenDescriptors() {
  std::set<int> fds;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return fds;
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.' && atoi(entry->d_name) != dirfd(dir)) fds.insert(atoi(entry->d_name));
  closedir(dir);
  return fds;
}

// The descriptor the calling process holds on inPath, or -1.
int DescriptorOn(const std::string& inPath, int inExcept) {
  for (int fd : OpenDescriptors()) {
    char target[4096];
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    if (fd != inExcept && n > 0 && std::string(target, static_cast<size_t>(n)) == inPath) return fd;
  }
  return -1;
}

// Starts a shell through the layer's launcher that reports which of inFds it holds.
std::string DescriptorsSeenByChild(const std::set<int>& inFds, const std::string& inReport) {
  std::vector<std::string> arguments = {
      "/bin/sh", "-c",
      "seen=; for f; do [ -e /proc/$$/fd/$f ] && seen=\"$seen $f\"; done; echo \"seen:$seen.\" > \"$R\"",
      "sh"};
  for (int fd : inFds) arguments.push_back(std::to_string(fd));
  arguments[2] = "R='" + inReport + "'; " + arguments[2];
  EXPECT_GT(Halvorn::Launcher().Launch(arguments), 0);
  std::string report;
  for (int i = 0; i < 2000 && (report.empty() || report.back() != '\n'); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(inReport);
    report.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return report;
}

}  // namespace

TEST(InheritedFiles, LaunchedProgramSeesNoFileTheLayersHoldOpen) {
  TextFileFolder folder;
  const std::string resource = folder.Write("curve.dat", "resource");
  const std::string save = folder.Write("save.dat", "save");
  const std::string plain = folder.Write("plain.txt", "plain");
  const std::string registryText =
      folder.Write("registry.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<plist version=\"1.0\"><dict><key>registry</key><dict/></dict></plist>\n");
  const std::set<int> before = OpenDescriptors();

  PFILE* layerFile = p_fopen(resource.c_str(), "rb");
  ASSERT_NE(layerFile, nullptr);
  Fayn::DataReader reader;
  ASSERT_TRUE(reader.OpenFile(save));
  HANDLE handle = CreateFileA(plain.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);

  // The registry reads its file and closes it at once; a named pipe holds the load open (it waits for
  // the rest of the file) while the child runs.
  const std::string fifo = folder.PathOf("registry.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread loader([&] { Halvorn::CRegistry registry(fifo); });
  const int writeEnd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writeEnd, 0);
  int registryFd = -1;
  for (int i = 0; i < 500 && registryFd < 0; ++i) {
    registryFd = DescriptorOn(fifo, writeEnd);
    if (registryFd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  std::set<int> layered;
  for (int fd : OpenDescriptors())
    if (before.count(fd) == 0 && fd != writeEnd) layered.insert(fd);
  EXPECT_EQ(layered.count(registryFd), 1u);
  EXPECT_GE(layered.size(), 4u) << "the resource, the save, the handle and the registry load";
  EXPECT_EQ(DescriptorsSeenByChild(layered, folder.PathOf("report")), "seen:.\n");

  const std::string bytes = TestSupport::ReadFile(registryText);
  EXPECT_EQ(write(writeEnd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(writeEnd);
  loader.join();
  CloseHandle(handle);
  p_fclose(layerFile);
}
