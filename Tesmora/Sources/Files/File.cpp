/*
 * Gives Win32-style file operations over a POSIX descriptor and a stored path. Open() must succeed
 * before data can move; reads, writes and seeks then share the descriptor's position. Methods
 * returning int give 0 or an errno value, while those returning a Win32 value report faults
 * through the last error. ReadAsync() hands its work to a detached thread, which meets the rest of
 * the class again only through two process-wide atomics.
 */
#include "Files/File.h"

#include "Files/FileErrors.h"
#include "System/LastError.h"
#include "System/TimeFunctions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Halvorn {

// Shared by all CFile objects and read by worker threads while callers write them, hence atomic.
std::atomic<bool> sCancelIO{false};
std::atomic<LPOVERLAPPED_COMPLETION_ROUTINE> WindowsReadCallBack{nullptr};

namespace {

void ToFileTime(const struct timespec& inTime, FILETIME* outTime) {
  ConvertSecondsToFileTime(static_cast<int64_t>(inTime.tv_sec) + kLayerToUnixSeconds, outTime);
}

struct timespec FromFileTime(const FILETIME* inTime) {
  int64_t seconds = 0;
  ConvertFileTimeToSeconds(inTime, &seconds);
  struct timespec ts {};
  // The reverse of ToFileTime()'s offset; the nanoseconds stay 0, so times are set to whole
  // seconds.
  ts.tv_sec = static_cast<time_t>(seconds - kLayerToUnixSeconds);
  return ts;
}

// The creation time: the birth time when the file system keeps one, else the modification time.
struct timespec CreationTime(int inFd, const char* inPath, const struct stat& inStat) {
  struct statx sx {};
  // The empty name with AT_EMPTY_PATH asks about the descriptor itself; the path is used when
  // there is none, as for a directory.
  int rc = inFd >= 0 ? ::statx(inFd, "", AT_EMPTY_PATH, STATX_BTIME, &sx)
                     : ::statx(AT_FDCWD, inPath, 0, STATX_BTIME, &sx);
  // The call can succeed without a birth time, so the returned mask decides.
  if (rc == 0 && (sx.stx_mask & STATX_BTIME) != 0) {
    struct timespec ts {};
    ts.tv_sec = static_cast<time_t>(sx.stx_btime.tv_sec);
    ts.tv_nsec = static_cast<long>(sx.stx_btime.tv_nsec);
    return ts;
  }
  return inStat.st_mtim;
}

}  // namespace

CFile::CFile(const char* inPosixPath) : mPath(inPosixPath != nullptr ? inPosixPath : "") {
  if (mPath.size() >= MAX_PATH) mPath.resize(MAX_PATH - 1);
}

CFile::~CFile() {
  if (mFd < 0 || ::close(mFd) != 0) SetLastError(ERROR_INVALID_HANDLE);
  mFd = -1;
}

int CFile::Create(DWORD inAttributes) {
  // O_EXCL makes an existing file an EEXIST error instead of opening it. The descriptor is closed
  // again below, so Open() is still needed before any reading or writing.
  int fd = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  ::close(fd);
  // Hidden has no host flag of its own (names beginning with "." are hidden); read-only is the mode.
  if ((inAttributes & 0xFF300177u) != 0 && (inAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    if (::chmod(mPath.c_str(), 0444) != 0) SetLastError(ERROR_CAN_NOT_COMPLETE);
  }
  return 0;
}

int CFile::Open(int inMode) {
  int flags;
  switch (inMode) {
    case 0:
      flags = O_RDONLY;
      break;
    case 1:
      flags = O_WRONLY;
      break;
    case 2:
      flags = O_RDWR;
      break;
    default:
      SetLastError(ERROR_INVALID_FLAGS);
      return EACCES;
  }
  struct stat st;
  if (::stat(mPath.c_str(), &st) != 0) {
    int err = errno;
    SetLastErrorFromErrno(err);
    return err;
  }
  if (S_ISDIR(st.st_mode)) {
    // A directory counts as opened but gets no descriptor: its times can be read and set by path,
    // while Read() and Write() return EBADF.
    mOpened = true;
    return 0;
  }
  int fd = ::open(mPath.c_str(), flags | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    SetLastErrorFromErrno(err);
    return err;
  }
  // The old descriptor is closed only once the new one exists, so a failed reopen leaves the
  // earlier file usable.
  if (mFd >= 0) ::close(mFd);
  mFd = fd;
  mMode = inMode;
  mOpened = true;
  return 0;
}

int CFile::Read(void* outBuffer, DWORD inCount, DWORD* outCount) {
  if (outCount) *outCount = 0;
  if (mFd < 0) return EBADF;
  size_t done = 0;
  // One read may return less than asked, so the loop runs until the count is met or the file ends.
  // Asking for 100 bytes with 60 left reads 60, then 0, and returns success with a count of 60.
  while (done < inCount) {
    ssize_t n = ::read(mFd, static_cast<char*>(outBuffer) + done, inCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (outCount) *outCount = static_cast<DWORD>(done);
      return errno;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (outCount) *outCount = static_cast<DWORD>(done);
  return 0;
}

int CFile::Write(const void* inBuffer, DWORD inCount, DWORD* outCount) {
  if (outCount) *outCount = 0;
  if (mFd < 0) return EBADF;
  size_t done = 0;
  while (done < inCount) {
    ssize_t n = ::write(mFd, static_cast<const char*>(inBuffer) + done, inCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Bytes written before the fault are still reported, so the caller knows how far the file
      // position moved.
      if (outCount) *outCount = static_cast<DWORD>(done);
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  if (outCount) *outCount = static_cast<DWORD>(done);
  return 0;
}

BOOL CFile::ReadAsync(void* outBuffer, DWORD inCount, LPOVERLAPPED_COMPLETION_ROUTINE inCallback) {
  if (mFd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The read runs on its own descriptor, which shares the file position, so the handle may be closed
  // while it is in flight.
  int fd = ::fcntl(mFd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    SetLastErrorFromErrno(errno);
    return FALSE;
  }
  // Cleared before the thread starts, so a cancel made before this call does not silence the new
  // read.
  sCancelIO = false;
  WindowsReadCallBack = inCallback;
  // The lambda captures values and not the object, so the CFile may be destroyed meanwhile. The
  // caller's buffer must stay valid until the read has finished.
  std::thread([fd, outBuffer, inCount]() {
    ssize_t n;
    do {
      n = ::read(fd, outBuffer, inCount);
    } while (n < 0 && errno == EINTR);
    // The error is mapped before the descriptor is closed, since closing may change errno.
    DWORD code = n < 0 ? MapErrnoToWin32(errno) : 0;
    ::close(fd);
    LPOVERLAPPED_COMPLETION_ROUTINE callback = WindowsReadCallBack.load();
    // The callback runs on this worker thread and gets a null OVERLAPPED pointer. It may report
    // fewer bytes than asked, as only interrupted reads are repeated.
    if (!sCancelIO && callback != nullptr) callback(code, n < 0 ? 0 : static_cast<DWORD>(n), nullptr);
  }).detach();
  return TRUE;
}

DWORD CFile::GetSize() {
  struct stat st;
  if (mFd < 0 || ::fstat(mFd, &st) != 0) {
    // Without a descriptor no system call has run and errno means nothing, so EBADF stands in.
    SetLastErrorFromErrno(mFd < 0 ? EBADF : errno);
    return 0xFFFFFFFFu;
  }
  return static_cast<DWORD>(st.st_size);
}

int CFile::SetEOF() {
  if (mFd < 0) return EBADF;
  off_t pos = ::lseek(mFd, 0, SEEK_CUR);
  // Cuts or extends the file to the current position: at 100 in a 250-byte file the last 150 bytes
  // go, and at 300 it gains 50 zero bytes.
  if (pos < 0 || ::ftruncate(mFd, pos) != 0) return errno;
  return 0;
}

int CFile::GetPosition(DWORD* outPosition) {
  if (mFd < 0) return EBADF;
  off_t pos = ::lseek(mFd, 0, SEEK_CUR);
  if (pos < 0) return errno;
  if (outPosition) *outPosition = static_cast<DWORD>(pos);
  return 0;
}

DWORD CFile::SetPointer(LONG inDistance, DWORD inMethod) {
  if (mFd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0xFFFFFFFFu;
  }
  struct stat st;
  off_t current = ::lseek(mFd, 0, SEEK_CUR);
  if (current < 0 || ::fstat(mFd, &st) != 0) {
    SetLastErrorFromErrno(errno);
    return 0xFFFFFFFFu;
  }
  int64_t base;
  switch (inMethod) {
    case FILE_BEGIN:
      base = 0;
      break;
    case FILE_CURRENT:
      base = current;
      break;
    case FILE_END:
      base = st.st_size;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0xFFFFFFFFu;
  }
  // Worked out in 64 bits, so a large distance cannot wrap before the sign check. From the end of
  // a 100-byte file, -30 gives 70 and -130 is refused with the position unmoved.
  int64_t target = base + inDistance;
  if (target < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return 0xFFFFFFFFu;
  }
  // A writable file grows to a position past its end; a read-only one just keeps the position there.
  if (target > st.st_size && IsWritable() && ::ftruncate(mFd, static_cast<off_t>(target)) != 0) {
    SetLastErrorFromErrno(errno);
    return 0xFFFFFFFFu;
  }
  // Growing the file does not move the position, so the seek is needed in either case.
  if (::lseek(mFd, static_cast<off_t>(target), SEEK_SET) < 0) {
    SetLastErrorFromErrno(errno);
    return 0xFFFFFFFFu;
  }
  return static_cast<DWORD>(target);
}

int CFile::FlushBuffers() {
  if (mFd < 0) return EBADF;
  return ::fsync(mFd) == 0 ? 0 : errno;
}

int CFile::GetFileTime(FILETIME* outCreation, FILETIME* outAccess, FILETIME* outWrite) {
  // Tests mOpened and not mFd, because an opened directory has no descriptor.
  if (!mOpened) return EBADF;
  struct stat st;
  if ((mFd >= 0 ? ::fstat(mFd, &st) : ::stat(mPath.c_str(), &st)) != 0) return errno;
  if (outCreation) ToFileTime(CreationTime(mFd, mPath.c_str(), st), outCreation);
  if (outAccess) ToFileTime(st.st_atim, outAccess);
  if (outWrite) ToFileTime(st.st_mtim, outWrite);
  return 0;
}

int CFile::SetFileTime(const FILETIME* /*inCreation*/, const FILETIME* inAccess, const FILETIME* inWrite) {
  if (!mOpened) return EBADF;
  // The host cannot set a birth time; the other two are set when given.
  struct timespec times[2];
  // UTIME_OMIT leaves a timestamp as it is, so a null argument changes nothing.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_nsec = UTIME_OMIT;
  if (inAccess) times[0] = FromFileTime(inAccess);
  if (inWrite) times[1] = FromFileTime(inWrite);
  int rc = mFd >= 0 ? ::futimens(mFd, times) : ::utimensat(AT_FDCWD, mPath.c_str(), times, 0);
  return rc == 0 ? 0 : errno;
}

// Suppresses the callback only; a read already running still fills its buffer.
void CFile::SetCancelIO() { sCancelIO = true; }

bool CFile::DirectoryExists() const {
  struct stat st;
  // Links are followed, so a link to a directory counts as one.
  return ::stat(mPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CFile::Exists() const {
  struct stat st;
  return mPath.size() < MAX_PATH && ::stat(mPath.c_str(), &st) == 0;
}

bool CFile::GetAbsolutePath(char* outPath) const {
  if (outPath == nullptr || mPath.empty() || mPath.size() >= MAX_PATH) return false;
  // Copies the stored path as it is, terminator included; a buffer of MAX_PATH bytes is large
  // enough.
  std::memcpy(outPath, mPath.c_str(), mPath.size() + 1);
  return true;
}

}  // namespace Halvorn
