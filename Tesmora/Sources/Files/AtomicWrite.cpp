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

std::string TempNameFor(const std::string& inHostPath) { return inHostPath + ".tmpXXXXXX"; }

}  // namespace

bool WriteFileAtomically(const std::string& inHostPath, const void* inData, size_t inSize) {
  if (inHostPath.empty() || (inData == nullptr && inSize != 0)) {
    errno = EINVAL;
    return false;
  }
  std::string tmpl = TempNameFor(inHostPath);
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

bool CopyFileAtomically(const std::string& inFrom, const std::string& inTo, bool inOverwrite) {
  int in = ::open(inFrom.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(in);
    errno = err;
    return false;
  }
  std::string tmpl = TempNameFor(inTo);
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int out = ::mkstemp(name.data());
  if (out < 0) {
    int err = errno;
    ::close(in);
    errno = err;
    return false;
  }
  bool ok = true;
  int savedErrno = 0;
  std::vector<char> chunk(1 << 16);
  for (;;) {
    ssize_t n = ::read(in, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      savedErrno = errno;
      break;
    }
    if (n == 0) break;
    if (!WriteAll(out, chunk.data(), static_cast<size_t>(n))) {
      ok = false;
      savedErrno = errno;
      break;
    }
  }
  ::close(in);
  if (ok && ::fsync(out) != 0) {
    ok = false;
    savedErrno = errno;
  }
  ::fchmod(out, st.st_mode & 07777);
  if (::close(out) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok) {
    // Without overwrite the rename must not replace a file that appeared meanwhile.
    int rc = inOverwrite ? ::rename(name.data(), inTo.c_str())
                         : ::renameat2(AT_FDCWD, name.data(), AT_FDCWD, inTo.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && !inOverwrite && errno == EINVAL) {
      // A file system without no-replace renames: a hard link fails on an existing target as well.
      rc = ::link(name.data(), inTo.c_str());
      if (rc == 0) ::unlink(name.data());
    }
    if (rc != 0) {
      ok = false;
      savedErrno = errno;
    }
  }
  if (!ok) {
    ::unlink(name.data());
    errno = savedErrno;
    return false;
  }
  SyncFolderOf(inTo);
  return true;
}

}  // namespace Halvorn
