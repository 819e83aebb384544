#include "Files/AtomicWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Halvorn {

namespace {

bool WriteAll(int inFd, const char* inData, size_t inSize) {
  while (inSize > 0) {
    ssize_t n = ::write(inFd, inData, inSize);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    inData += n;
    inSize -= static_cast<size_t>(n);
  }
  return true;
}

// Syncs the folder holding inPath so the rename itself survives a crash. Failure here is not fatal: some
// file systems refuse to sync folders.
void SyncFolderOf(const std::string& inPath) {
  std::string::size_type slash = inPath.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : inPath.substr(0, slash));
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool WriteFileAtomically(const std::string& inHostPath, const void* inData, size_t inSize) {
  if (inHostPath.empty() || (inData == nullptr && inSize != 0)) {
    errno = EINVAL;
    return false;
  }
  std::string tmpl = inHostPath + ".tmpXXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;

  bool ok = WriteAll(fd, static_cast<const char*>(inData), inSize) && ::fsync(fd) == 0;
  int savedErrno = errno;
  // mkstemp makes the file 0600; user files are readable like any other file the program writes.
  ::fchmod(fd, 0644);
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok && ::rename(name.data(), inHostPath.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(name.data());
    errno = savedErrno;
    return false;
  }
  SyncFolderOf(inHostPath);
  return true;
}

}  // namespace Halvorn
