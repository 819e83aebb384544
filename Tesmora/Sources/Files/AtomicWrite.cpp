#include "Files/AtomicWrite.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

namespace Halvorn {

namespace {

// Symbolic links followed before a target counts as a loop, as the kernel does.
constexpr int kMaxLinkHops = 40;
// Temporary names are the start of the target's name, this suffix and six letters or digits: short, so a
// target whose name is near the length limit still has a temporary beside it.
constexpr char kTempSuffix[] = ".tmp";
constexpr size_t kTempLetters = 6;
constexpr size_t kTempNameBytes = 32;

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

std::string FolderOf(const std::string& inPath) {
  const std::string::size_type slash = inPath.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : inPath.substr(0, slash));
}

// Syncs the folder holding inPath so the rename itself survives a crash. Failure here is not fatal: some
// file systems refuse to sync folders.
void SyncFolderOf(const std::string& inPath) {
  int fd = ::open(FolderOf(inPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The file a write to inPath lands in. Symbolic links are followed, a dangling one to the file it names, so
// the link stays a link and its target gets the contents. A path that cannot be examined is used as given;
// the write then reports why.
bool ResolveLinks(const std::string& inPath, std::string& outPath) {
  std::string path = inPath;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      outPath = path;
      return true;
    }
    char link[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
    if (n < 0) return false;
    if (n == 0 || static_cast<size_t>(n) >= sizeof link) {
      errno = ENAMETOOLONG;
      return false;
    }
    const std::string next(link, static_cast<size_t>(n));
    const std::string::size_type slash = path.rfind('/');
    path = next[0] == '/' || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
  }
  errno = ELOOP;
  return false;
}

bool IsTempLetter(char inChar) {
  return (inChar >= 'a' && inChar <= 'z') || (inChar >= 'A' && inChar <= 'Z') ||
         (inChar >= '0' && inChar <= '9');
}

// The target's folder with its separator, and the first bytes of its name followed by the suffix.
std::string TempPrefix(const std::string& inTarget) {
  const std::string::size_type slash = inTarget.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return inTarget.substr(0, nameStart) + inTarget.substr(nameStart, kTempNameBytes) + kTempSuffix;
}

std::string TempName(const std::string& inTarget) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char noise[kTempLetters] = {};
  if (::getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise)) {
    // Without the random source the clock and the process id still keep names apart; a clash only costs
    // another attempt.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t mix = (static_cast<uint64_t>(::getpid()) << 32) ^ static_cast<uint64_t>(now.tv_nsec) ^
                   static_cast<uint64_t>(now.tv_sec) * 0x9E3779B97F4A7C15ull;
    for (unsigned char& c : noise) c = static_cast<unsigned char>(mix >>= 7);
  }
  std::string name = TempPrefix(inTarget);
  for (unsigned char c : noise) name += kLetters[c % (sizeof kLetters - 1)];
  return name;
}

// Whether inName is a temporary: inStem (empty for any) followed by the suffix and six letters or digits.
bool IsTempName(std::string_view inName, std::string_view inStem) {
  const size_t suffix = sizeof kTempSuffix - 1;
  if (inName.size() < suffix + kTempLetters + 1) return false;
  const size_t lettersAt = inName.size() - kTempLetters;
  if (inName.compare(lettersAt - suffix, suffix, kTempSuffix) != 0) return false;
  if (!inStem.empty() &&
      (lettersAt - suffix != inStem.size() || inName.compare(0, inStem.size(), inStem) != 0))
    return false;
  for (size_t i = lettersAt; i < inName.size(); ++i)
    if (!IsTempLetter(inName[i])) return false;
  return true;
}

// Removes the temporaries of inFolder that inIsStale picks and nobody holds. A live save holds a lock on its
// temporary for as long as it runs, so only files nobody holds are removed.
template <typename Pick>
int RemoveTemporaries(const std::string& inFolder, Pick&& inIsStale) {
  DIR* dir = ::opendir(inFolder.c_str());
  if (!dir) return 0;
  int removed = 0;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!inIsStale(std::string_view(entry->d_name), nullptr)) continue;
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        inIsStale(std::string_view(entry->d_name), &opened) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev && ::unlinkat(dirFd, entry->d_name, 0) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

// Removes temporaries of inTarget that a killed save left behind.
void RemoveStaleTemporaries(const std::string& inTarget) {
  const std::string path = TempPrefix(inTarget);
  const std::string::size_type slash = path.rfind('/');
  const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string stem = prefix.substr(0, prefix.size() - (sizeof kTempSuffix - 1));
  RemoveTemporaries(FolderOf(inTarget),
                    [&](std::string_view inName, const struct stat*) { return IsTempName(inName, stem); });
}

// Whether unnamed files can be given a name later: that goes through /proc, which a sandbox may lack.
bool CanLinkUnnamedFiles() {
  static const bool sCan = ::access("/proc/self/fd", X_OK) == 0;
  return sCan;
}

// A locked temporary file beside the target: unnamed while it is written when the file system allows it,
// so a killed save leaves nothing; otherwise named, and removed by the next save of the same target.
class Temporary {
 public:
  // Closes the file, and removes the name it still has when the save did not finish. Keeps errno, which
  // holds the fault that ended the save.
  ~Temporary() {
    const int savedErrno = errno;
    if (mFd >= 0) ::close(mFd);
    if (!mName.empty()) ::unlink(mName.c_str());
    errno = savedErrno;
  }
  Temporary() = default;
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  // inMode is given to the new file through the process's umask.
  bool Create(const std::string& inTarget, mode_t inMode) {
    if (CanLinkUnnamedFiles()) {
      mFd = ::open(FolderOf(inTarget).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, inMode);
      if (mFd >= 0) {
        Lock();
        return true;
      }
      if (errno == ENOENT || errno == ENOTDIR || errno == EACCES) return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = TempName(inTarget);
      mFd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, inMode);
      if (mFd < 0) {
        if (errno == EEXIST) continue;
        return false;
      }
      mName = std::move(name);
      // Between creating and locking, another save may have taken the file for a stale one and removed it.
      Lock();
      struct stat st {};
      if (::fstat(mFd, &st) != 0) return false;
      if (st.st_nlink > 0) return true;
      ::close(mFd);
      mFd = -1;
      mName.clear();
    }
    errno = EEXIST;
    return false;
  }

  int Fd() const { return mFd; }
  // Makes the finished file inTarget. Without inReplace an existing target is an error (EEXIST), also one
  // that appeared while the file was written.
  bool Install(const std::string& inTarget, bool inReplace) {
    if (mName.empty()) {
      const std::string self = "/proc/self/fd/" + std::to_string(mFd);
      if (!inReplace)
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, inTarget.c_str(), AT_SYMLINK_FOLLOW) == 0;
      for (int attempt = 0; mName.empty(); ++attempt) {
        std::string name = TempName(inTarget);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
          mName = std::move(name);
        else if (errno != EEXIST || attempt == 100)
          return false;
      }
    }
    if (inReplace) {
      if (::rename(mName.c_str(), inTarget.c_str()) != 0) return false;
    } else if (::renameat2(AT_FDCWD, mName.c_str(), AT_FDCWD, inTarget.c_str(), RENAME_NOREPLACE) != 0) {
      // A file system without no-replace renames: a hard link fails on an existing target as well.
      if (errno != EINVAL || ::link(mName.c_str(), inTarget.c_str()) != 0) return false;
      ::unlink(mName.c_str());
    }
    mName.clear();
    return true;
  }

 private:
  // Tells the sweep of stale temporaries that this one is alive. Where the file system has no locks the
  // sweep cannot take one either and removes nothing, so a refused lock is no fault.
  void Lock() { (void)::flock(mFd, LOCK_EX); }

  int mFd = -1;
  std::string mName;
};

// Who owns the file and with what permission bits. A new file (no mode) is made as any program makes one:
// 0666 through the process's umask.
struct Attributes {
  bool mHasMode = false;
  mode_t mMode = 0;
  bool mHasOwner = false;
  uid_t mOwner = 0;
  gid_t mGroup = 0;
};

// Gives the file inAttributes. An owner this process may not give is left to it, with the group where the
// group alone may be given; the mode follows the owner change, which can clear its bits. File systems
// without owners or permission bits refuse both, and the contents still count.
void Apply(int inFd, const Attributes& inAttributes) {
  if (inAttributes.mHasOwner && (inAttributes.mOwner != ::geteuid() || inAttributes.mGroup != ::getegid()) &&
      ::fchown(inFd, inAttributes.mOwner, inAttributes.mGroup) != 0)
    (void)::fchown(inFd, static_cast<uid_t>(-1), inAttributes.mGroup);
  if (inAttributes.mHasMode) (void)::fchmod(inFd, inAttributes.mMode);
}

// Permission bits kept from an existing file: a new copy of the contents never runs as its owner or
// group, as a write to the file itself would clear those bits too.
mode_t KeptMode(mode_t inMode) { return inMode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID); }

// Writes a new file beside inTarget through inFill (false with errno set on a fault), syncs it, gives it
// inAttributes and puts it in place. On failure nothing is left and errno holds the first fault.
template <typename Fill>
bool ReplaceThroughTemp(const std::string& inTarget, const Attributes& inAttributes, bool inReplace,
                        Fill&& inFill) {
  RemoveStaleTemporaries(inTarget);
  bool ok = false;
  {
    Temporary temp;
    // Until it is whole the file is the writer's alone; a new one takes the umask's bits as it is made.
    ok = temp.Create(inTarget, inAttributes.mHasMode ? 0600 : 0666) && inFill(temp.Fd());
    if (ok) Apply(temp.Fd(), inAttributes);
    ok = ok && ::fsync(temp.Fd()) == 0 && temp.Install(inTarget, inReplace);
  }
  if (ok) SyncFolderOf(inTarget);
  return ok;
}

// Writes inData over inTarget, which is taken as it stands: a link there is replaced, not followed. With
// inKeep a file that exists keeps its permissions and, where this process may give it, its owner; without,
// the file is made as a new one.
bool WriteOver(const std::string& inTarget, const void* inData, size_t inSize, bool inKeep) {
  Attributes attributes;
  struct stat st {};
  if (inKeep && ::lstat(inTarget.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    attributes.mHasMode = true;
    attributes.mMode = KeptMode(st.st_mode);
    attributes.mHasOwner = true;
    attributes.mOwner = st.st_uid;
    attributes.mGroup = st.st_gid;
  }
  return ReplaceThroughTemp(inTarget, attributes, true, [&](int inFd) {
    return WriteAll(inFd, static_cast<const char*>(inData), inSize);
  });
}

bool ValidWrite(const std::string& inHostPath, const void* inData, size_t inSize) {
  if (inHostPath.empty() || (inData == nullptr && inSize != 0)) {
    errno = EINVAL;
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& inHostPath, const void* inData, size_t inSize) {
  std::string target;
  return ValidWrite(inHostPath, inData, inSize) && ResolveLinks(inHostPath, target) &&
         WriteOver(target, inData, inSize, true);
}

bool WriteOwnFileAtomically(const std::string& inHostPath, const void* inData, size_t inSize) {
  return ValidWrite(inHostPath, inData, inSize) && WriteOver(inHostPath, inData, inSize, false);
}

int RemoveStaleTemporariesIn(const std::string& inFolder, int64_t inOlderThan) {
  return RemoveTemporaries(inFolder, [&](std::string_view inName, const struct stat* inStat) {
    return IsTempName(inName, {}) && (inStat == nullptr || int64_t(inStat->st_mtime) < inOlderThan);
  });
}

bool CopyFileAtomically(const std::string& inFrom, const std::string& inTo, bool inOverwrite) {
  int in = ::open(inFrom.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  const bool known = ::fstat(in, &st) == 0;
  std::string target;
  if (!known || S_ISDIR(st.st_mode) || !ResolveLinks(inTo, target)) {
    const int err = !known ? errno : (S_ISDIR(st.st_mode) ? EISDIR : errno);
    ::close(in);
    errno = err;
    return false;
  }
  Attributes attributes;
  attributes.mHasMode = true;
  attributes.mMode = KeptMode(st.st_mode);
  const bool ok = ReplaceThroughTemp(target, attributes, inOverwrite, [&](int inOut) {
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
