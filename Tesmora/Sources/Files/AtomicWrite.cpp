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

// Puts the finished temporary file at inTarget. Without inReplace an existing target is an error (EEXIST),
// also one that appeared while the file was written.
int RenameInto(const char* inTemp, const std::string& inTarget, bool inReplace) {
  if (inReplace) return ::rename(inTemp, inTarget.c_str());
  int rc = ::renameat2(AT_FDCWD, inTemp, AT_FDCWD, inTarget.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && errno == EINVAL) {
    // A file system without no-replace renames: a hard link fails on an existing target as well.
    rc = ::link(inTemp, inTarget.c_str());
    if (rc == 0) ::unlink(inTemp);
  }
  return rc;
}

// Writes a new file beside inTarget through inFill (false with errno set on a fault), syncs it, gives it
// inMode and renames it into place. On failure the temporary file is removed and errno holds the first fault.
template <typename Fill>
bool ReplaceThroughTemp(const std::string& inTarget, mode_t inMode, bool inReplace, Fill&& inFill) {
  std::string name = inTarget + ".tmpXXXXXX";
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = inFill(fd) && ::fsync(fd) == 0;
  int savedErrno = errno;
  ::fchmod(fd, inMode);
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok && RenameInto(name.c_str(), inTarget, inReplace) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(name.c_str());
    errno = savedErrno;
    return false;
  }
  SyncFolderOf(inTarget);
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& inHostPath, const void* inData, size_t inSize) {
  if (inHostPath.empty() || (inData == nullptr && inSize != 0)) {
    errno = EINVAL;
    return false;
  }
  // mkstemp makes the file 0600; user files are readable like any other file the program writes.
  return ReplaceThroughTemp(inHostPath, 0644, true, [&](int inFd) {
    return WriteAll(inFd, static_cast<const char*>(inData), inSize);
  });
}

bool CopyFileAtomically(const std::string& inFrom, const std::string& inTo, bool inOverwrite) {
  int in = ::open(inFrom.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  const bool known = ::fstat(in, &st) == 0;
  if (!known || S_ISDIR(st.st_mode)) {
    const int err = known ? EISDIR : errno;
    ::close(in);
    errno = err;
    return false;
  }
  const bool ok = ReplaceThroughTemp(inTo, st.st_mode & 07777, inOverwrite, [&](int inOut) {
    std::vector<char> chunk(1 << 16);
    for (;;) {
      ssize_t n = ::read(in, chunk.data(), chunk.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n == 0;
      if (!WriteAll(inOut, chunk.data(), static_cast<size_t>(n))) return false;
    }
  });
  const int savedErrno = errno;
  ::close(in);
  errno = savedErrno;
  return ok;
}

}  // namespace Halvorn
