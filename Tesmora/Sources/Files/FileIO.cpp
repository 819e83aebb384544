/*
 * Backs the Win32 file calls with CFile objects whose pointers serve as the handles. The opening
 * calls turn a name into a host path, pick their steps from the disposition or style and return a
 * new CFile. Calls that work on a handle test it for null and INVALID_HANDLE_VALUE before casting
 * it back to the object. The errno results of CFile are mapped to Win32 numbers before they are
 * stored as the last error. The wide versions convert their text to UTF-8 and go through the
 * narrow ones.
 */
#include "Files/FileIO.h"

#include "Files/File.h"
#include "Files/FileErrors.h"
#include "Files/FileInfo.h"
#include "Files/PathConversion.h"
#include "System/WideText.h"
#include "System/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using Halvorn::CFile;

namespace {

// The cast does not check the kind of object, so the handle must be one that CreateFileA or
// OpenFile made.
CFile* AsFile(HANDLE inHandle) { return static_cast<CFile*>(static_cast<Halvorn::CKernelObject*>(inHandle)); }

// Both values count as null because CreateFileA fails with INVALID_HANDLE_VALUE, while OpenFile
// can also fail with nullptr.
bool IsNullHandle(HANDLE inHandle) { return inHandle == nullptr || inHandle == INVALID_HANDLE_VALUE; }

// The open mode that the access bits ask for: -1 none, 0 read, 1 write, 2 read and write.
int ModeForAccess(DWORD inAccess) {
  bool read = (inAccess & GENERIC_READ) != 0;
  bool write = (inAccess & GENERIC_WRITE) != 0;
  if ((inAccess & GENERIC_ALL) != 0 || (read && write)) return 2;
  if (write) return 1;
  if (read) return 0;
  // With no generic bit set, CreateFileA skips CFile::Open for this mode.
  return -1;
}

// Ends a failed open; inFile is null when no object exists yet. The error is stored after the
// release, so nothing the cleanup does to the last error can hide the cause.
HANDLE Fail(CFile* inFile, DWORD inError) {
  if (inFile) inFile->Release();
  SetLastError(inError);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD /*dwShareMode*/,
                   LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE /*hTemplateFile*/) {
  if (lpFileName == nullptr || lpFileName[0] == '\0') return Fail(nullptr, ERROR_FILE_EXISTS);
  char posix[MAX_PATH];
  if (!Halvorn::ConvertWindowsToPosixPath(lpFileName, posix)) return Fail(nullptr, ERROR_INVALID_PARAMETER);

  struct stat st;
  // The parent folder is tested first so that a missing folder gives ERROR_PATH_NOT_FOUND and a
  // missing file in an existing folder gives ERROR_FILE_NOT_FOUND.
  if (::stat(Halvorn::FolderOf(posix).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return Fail(nullptr, ERROR_PATH_NOT_FOUND);

  // stat follows links, so a link whose target is gone counts as not existing.
  bool exists = ::stat(posix, &st) == 0;
  bool isFolder = exists && S_ISDIR(st.st_mode);
  bool create = false;
  bool open = false;
  bool truncate = false;
  if (!exists) {
    switch (dwCreationDisposition) {
      case OPEN_EXISTING:
      case TRUNCATE_EXISTING:
        return Fail(nullptr, ERROR_FILE_NOT_FOUND);
      case CREATE_NEW:
        create = true;
        break;
      case CREATE_ALWAYS:
      case OPEN_ALWAYS:
        create = open = true;
        break;
      default:
        return Fail(nullptr, ERROR_INVALID_FLAGS);
    }
    // A read-only request never creates a file.
    if (dwDesiredAccess == GENERIC_READ) return Fail(nullptr, ERROR_FILE_EXISTS);
  } else {
    switch (dwCreationDisposition) {
      case CREATE_NEW:
        return Fail(nullptr, ERROR_FILE_EXISTS);
      case CREATE_ALWAYS:
        if (isFolder) return Fail(nullptr, ERROR_ACCESS_DENIED);
        // The old file is removed, not emptied: a descriptor still open on it keeps the old
        // contents, and the new file starts as a separate one.
        if (::unlink(posix) != 0) return Fail(nullptr, Halvorn::MapErrnoToWin32(errno));
        create = open = true;
        break;
      case OPEN_EXISTING:
      case OPEN_ALWAYS:
        open = true;
        break;
      case TRUNCATE_EXISTING:
        open = truncate = true;
        break;
      default:
        return Fail(nullptr, ERROR_INVALID_FLAGS);
    }
  }

  CFile* file = new CFile(posix);
  // Truncation needs write access, so TRUNCATE_EXISTING opens with mode 2 whatever access was
  // asked for.
  int mode = truncate ? 2 : ModeForAccess(dwDesiredAccess);
  int err = 0;
  if (create) err = file->Create(dwFlagsAndAttributes);
  if (err == 0 && open && mode >= 0) err = file->Open(mode);
  // This test stands before the error check: a folder requested with FILE_FLAG_BACKUP_SEMANTICS
  // yields a handle whatever Open returned, and never reaches the truncation below.
  if ((dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) != 0 && file->DirectoryExists()) return file;
  if (err != 0) return Fail(file, Halvorn::MapErrnoToWin32(err));
  if (truncate) {
    err = file->SetEOF();
    if (err != 0) return Fail(file, Halvorn::MapErrnoToWin32(err));
  }
  return file;
}

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  // The limit counts UTF-8 bytes, so a name with non-ASCII letters reaches it with fewer
  // characters.
  char narrow[MAX_PATH];
  if (lpFileName == nullptr || !Halvorn::WideToUtf8Buffer(lpFileName, narrow, sizeof narrow)) {
    SetLastError(lpFileName == nullptr ? ERROR_FILE_EXISTS : ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileA(narrow, dwDesiredAccess, dwShareMode, lpSecurityAttributes, dwCreationDisposition,
                     dwFlagsAndAttributes, hTemplateFile);
}

HANDLE OpenFile(LPCSTR lpFileName, LPOFSTRUCT /*lpReOpenBuff*/, UINT uStyle) {
  if (lpFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  char posix[MAX_PATH];
  // A name with a forward slash, or with no backslash, is taken as a host path as it stands:
  // "/tmp/a.txt" and "a.txt" are copied, "C:\a.txt" is converted.
  if (std::strchr(lpFileName, '/') != nullptr || std::strchr(lpFileName, '\\') == nullptr) {
    // A name of exactly MAX_PATH bytes is refused too, since strcpy also needs room for the
    // terminating null.
    if (std::strlen(lpFileName) >= MAX_PATH) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    std::strcpy(posix, lpFileName);
  } else if (!Halvorn::ConvertWindowsToPosixPath(lpFileName, posix)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!Halvorn::Exists(posix)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  // The 1 only answers the question; no object stands behind it, so it must not be used as a
  // handle or closed.
  if ((uStyle & OF_EXIST) != 0) return reinterpret_cast<HANDLE>(static_cast<intptr_t>(1));
  CFile* file = new CFile(posix);
  // The low two bits are the access style: OF_READ 0, OF_WRITE 1 and OF_READWRITE 2 are the same
  // numbers as the modes of CFile::Open.
  int err = file->Open(static_cast<int>(uStyle & 0x3));
  if (err != 0) return Fail(file, Halvorn::MapErrnoToWin32(err));
  return file;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED /*lpOverlapped*/) {
  if (IsNullHandle(hFile) || lpBuffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD done = 0;
  int err = AsFile(hFile)->Read(lpBuffer, nNumberOfBytesToRead, &done);
  // The count is stored before the error check, so the caller gets it on failure as well.
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
  if (err != 0) {
    SetLastError(err == EBADF ? ERROR_INVALID_HANDLE : Halvorn::MapErrnoToWin32(err));
    return FALSE;
  }
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED /*lpOverlapped*/) {
  if (IsNullHandle(hFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (lpBuffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD done = 0;
  int err = AsFile(hFile)->Write(lpBuffer, nNumberOfBytesToWrite, &done);
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
  if (err != 0) {
    SetLastError(err == EBADF ? ERROR_INVALID_HANDLE : Halvorn::MapErrnoToWin32(err));
    return FALSE;
  }
  return TRUE;
}

BOOL ReadFileEx(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPOVERLAPPED /*lpOverlapped*/,
                LPOVERLAPPED_COMPLETION_ROUTINE lpCompletionRoutine) {
  if (IsNullHandle(hFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (lpBuffer == nullptr || lpCompletionRoutine == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // From here the result and the last error are those of ReadAsync. Nothing from lpOverlapped is
  // passed on, so an offset set in it has no effect.
  return AsFile(hFile)->ReadAsync(lpBuffer, nNumberOfBytesToRead, lpCompletionRoutine);
}

BOOL CancelIo(HANDLE hFile) {
  if (IsNullHandle(hFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // SetCancelIO returns nothing, so TRUE does not tell whether a read was pending.
  AsFile(hFile)->SetCancelIO();
  return TRUE;
}

void GetOverlappedResult(HANDLE, LPOVERLAPPED, LPDWORD, BOOL) {}

// The high part is neither read nor written, so one call moves at most as far as a LONG reaches.
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG /*lpDistanceToMoveHigh*/, DWORD dwMoveMethod) {
  if (IsNullHandle(hFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  return AsFile(hFile)->SetPointer(lDistanceToMove, dwMoveMethod);
}

DWORD __GetFileSize(HANDLE hFile) {
  if (IsNullHandle(hFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  return AsFile(hFile)->GetSize();
}

// A null handle gives 0, the same as a file at its start, and sets no last error here.
DWORD GetFpPosition(HANDLE hFile) {
  DWORD position = 0;
  if (!IsNullHandle(hFile)) AsFile(hFile)->GetPosition(&position);
  return position;
}

namespace {

// Turns an errno result into the BOOL of the Win32 call. Success leaves the last error untouched.
// Callers pass EBADF for a null handle to get ERROR_INVALID_HANDLE.
BOOL Report(int inErr) {
  if (inErr == 0) return TRUE;
  SetLastError(inErr == EBADF ? ERROR_INVALID_HANDLE : Halvorn::MapErrnoToWin32(inErr));
  return FALSE;
}

}  // namespace

BOOL SetEndOfFile(HANDLE hFile) {
  if (IsNullHandle(hFile)) return Report(EBADF);
  return Report(AsFile(hFile)->SetEOF());
}

BOOL FlushFileBuffers(HANDLE hFile) {
  if (IsNullHandle(hFile)) return Report(EBADF);
  return Report(AsFile(hFile)->FlushBuffers());
}

BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime,
                 LPFILETIME lpLastWriteTime) {
  if (IsNullHandle(hFile)) return Report(EBADF);
  return Report(AsFile(hFile)->GetFileTime(lpCreationTime, lpLastAccessTime, lpLastWriteTime));
}

DWORD GetFileAttributesByHandle(HANDLE hFile) {
  if (IsNullHandle(hFile) || !AsFile(hFile)->IsOpen()) {
    Report(EBADF);
    return INVALID_FILE_ATTRIBUTES;
  }
  CFile* file = AsFile(hFile);
  struct stat st;
  int fd = file->GetDescriptor();
  // The descriptor still reaches the file after a rename; an open folder has no descriptor and is
  // looked up by its path.
  if ((fd >= 0 ? ::fstat(fd, &st) : ::stat(file->GetPath().c_str(), &st)) != 0) {
    Report(errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  return Halvorn::AttributesOf(file->GetPath(), st);
}

BOOL SetFileTime(HANDLE hFile, const FILETIME* lpCreationTime, const FILETIME* lpLastAccessTime,
                 const FILETIME* lpLastWriteTime) {
  if (IsNullHandle(hFile)) return Report(EBADF);
  return Report(AsFile(hFile)->SetFileTime(lpCreationTime, lpLastAccessTime, lpLastWriteTime));
}

// Creates an empty file and returns its number, or 0 on failure. With folder "C:\Temp", prefix
// "report" and uUnique 26, the first name tried is "C:\Temp\rep1a.TMP". A nonzero uUnique is only
// the starting number, so the returned one can be higher.
UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
  if (lpPathName == nullptr || lpPrefixString == nullptr || lpTempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string prefix(lpPrefixString, strnlen(lpPrefixString, 3));
  UINT number = uUnique;
  if (number == 0) {
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    // The microsecond clock is cut to its low 32 bits, which repeat after about 71 minutes; O_EXCL
    // below, not this number, makes the name unique.
    number =
        static_cast<UINT>(static_cast<uint64_t>(tv.tv_sec) * 1000000u + static_cast<uint64_t>(tv.tv_usec));
    if (number == 0) number = 1;
  }
  // The name is taken by creating the file exclusively, never by looking first: whatever already sits at
  // a name (a file, a folder, a dangling link planted there) only moves us on to the next number.
  constexpr int kMaxTries = 65536;
  for (int tries = 0; tries < kMaxTries; ++tries) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", number);
    const std::string name = std::string(lpPathName) + "\\" + prefix + hex + ".TMP";
    char posix[MAX_PATH];
    // The length test also protects the copy into lpTempFileName, which the caller must provide
    // with MAX_PATH bytes.
    if (name.size() >= MAX_PATH || !Halvorn::ConvertWindowsToPosixPath(name.c_str(), posix)) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    const int fd = ::open(posix, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      // The caller gets the Windows form of the name, not the host path. The file stays on disk,
      // closed, for the caller to reopen and delete.
      std::memcpy(lpTempFileName, name.c_str(), name.size() + 1);
      return number;
    }
    // Only a taken name is worth another try; any other error would come back for the next number
    // too.
    if (errno != EEXIST) {
      SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_CREATE_FAILED);
      return 0;
    }
    // Wrapping past 0xffffffff skips 0, because a return of 0 means failure.
    if (++number == 0) number = 1;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
  char folder[MAX_PATH];
  char prefix[MAX_PATH];
  char name[MAX_PATH];
  if (lpPathName == nullptr || lpPrefixString == nullptr || lpTempFileName == nullptr ||
      !Halvorn::WideToUtf8Buffer(lpPathName, folder, sizeof folder) ||
      !Halvorn::WideToUtf8Buffer(lpPrefixString, prefix, sizeof prefix)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The conversion below runs after a failure as well, so the buffer must hold an empty string by
  // then.
  name[0] = '\0';
  UINT result = GetTempFileNameA(folder, prefix, uUnique, name);
  Halvorn::Utf8ToWideBuffer(name, lpTempFileName, MAX_PATH);
  return result;
}
