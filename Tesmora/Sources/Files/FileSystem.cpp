/*
 * Carries out Win32 calls on named files and folders through POSIX calls. A name is typically
 * converted to a host path in a MAX_PATH buffer, the host call runs, and its errno is turned into
 * a Win32 last error before another call can change it. Wide versions narrow their input to UTF-8
 * and then use the narrow version or a template shared with it. Paths handed back go through
 * CopyOut, whose result tells a finished copy from a buffer that is too small. The current folder
 * and the environment belong to the whole process, so results that depend on them can change
 * between calls.
 */
#include "Files/FileSystem.h"

#include "Files/AtomicWrite.h"
#include "Files/FileErrors.h"
#include "Files/FileInfo.h"
#include "Files/PathConversion.h"
#include "Files/ShellPath.h"
#include "System/WideText.h"
#include "System/LastError.h"
#include "System/TextCopy.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <type_traits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Halvorn::ToPosix;

// Wide text to UTF-8 in a MAX_PATH buffer; false when it is null or does not fit.
bool Narrow(LPCWSTR inPath, char* outNarrow) {
  // The limit counts UTF-8 bytes, not characters: with a MAX_PATH of 260, a path of 100 characters
  // of three bytes each does not fit.
  return inPath != nullptr && Halvorn::WideToUtf8Buffer(inPath, outNarrow, MAX_PATH);
}

// stat follows links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& inPath) {
  struct stat st;
  return ::stat(inPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The checks of copy and move: both paths convert, the source resolves and the target's folder exists.
bool PrepareTransfer(LPCSTR inFrom, LPCSTR inTo, char* outFrom, char* outTo) {
  if (!ToPosix(inFrom, outFrom) || !ToPosix(inTo, outTo)) {
    // A null argument is the caller's mistake and gets its own error; a path that cannot be
    // converted is reported as not found.
    SetLastError(inFrom == nullptr || inTo == nullptr ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (!Halvorn::Exists(outFrom) || !IsFolder(Halvorn::FolderOf(outTo))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  return true;
}

// Renames, or copies and deletes across file systems; never leaves a partial target.
bool Transfer(const char* inFrom, const char* inTo, bool inReplace) {
  // A plain rename replaces an existing target in one step. With RENAME_NOREPLACE the kernel
  // itself refuses an existing target with EEXIST, so no other process can create one between a
  // test and the rename.
  int rc =
      inReplace ? ::rename(inFrom, inTo) : ::renameat2(AT_FDCWD, inFrom, AT_FDCWD, inTo, RENAME_NOREPLACE);
  // EINVAL is also what a file system answers when it does not support the flag. The target is
  // then tested by hand before a plain rename.
  if (rc != 0 && !inReplace && errno == EINVAL) {
    if (Halvorn::Exists(inTo)) {
      // rc is still nonzero here, so the code below reports this errno. It is set by hand because
      // the rename left EINVAL and Exists may have changed it.
      errno = EEXIST;
    } else {
      rc = ::rename(inFrom, inTo);
    }
  }
  if (rc == 0) return true;
  // Only EXDEV, a target on another file system, can be cured by copying; other errors end the
  // move.
  if (errno != EXDEV) {
    Halvorn::SetLastErrorFromErrno(errno);
    return false;
  }
  // The source is removed only after the copy has succeeded, so a failed copy loses nothing.
  // inReplace is passed on to keep the same rule for an existing target as the rename.
  if (!Halvorn::CopyFileAtomically(inFrom, inTo, inReplace) || ::unlink(inFrom) != 0) {
    Halvorn::SetLastErrorFromErrno(errno);
    return false;
  }
  return true;
}

// UTF-8 text in the caller's character type.
template <typename Char>
std::basic_string<Char> TextAs(const std::string& inText) {
  // The choice must be made at compile time: the two branches return different string types, and
  // only one of them converts to the result type for a given Char.
  if constexpr (std::is_same_v<Char, wchar_t>) {
    return Halvorn::WideFromUtf8(inText.c_str());
  } else {
    return inText;
  }
}

// Copies the text with its terminator and returns its length when it fits in inSize characters; otherwise
// writes nothing and returns the room it needs, terminator included. A result below inSize means copied.
template <typename Char>
DWORD CopyOut(const std::string& inText, DWORD inSize, Char* outBuffer) {
  const std::basic_string<Char> text = TextAs<Char>(inText);
  // For the six characters of "C:\tmp", a size of 7 copies and returns 6, while a size of 6 copies
  // nothing and returns 7. Callers can therefore compare the result with inSize and need no extra
  // flag.
  if (!Halvorn::CopyTextWhole(text, outBuffer, inSize)) return static_cast<DWORD>(text.size() + 1);
  return static_cast<DWORD>(text.size());
}

std::string TempFolderPosix() {
  const char* tmp = std::getenv("TMPDIR");
  // Only an absolute TMPDIR is used; an unset, empty or relative one gives "/tmp". The trimming
  // below stops at one character, so the root folder stays "/".
  std::string folder = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

// ---- Attributes

DWORD GetFileAttributesA(LPCSTR lpFileName) {
  char posix[MAX_PATH];
  if (!ToPosix(lpFileName, posix)) {
    SetLastError(lpFileName == nullptr ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  struct stat st;
  if (::stat(posix, &st) != 0) {
    Halvorn::SetLastErrorFromErrno(errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  return Halvorn::AttributesOf(posix, st);
}

// Text that is null or too long is reported as an invalid parameter. After the narrowing, the last
// error is whatever the narrow version sets.
DWORD GetFileAttributesW(LPCWSTR lpFileName) {
  char narrow[MAX_PATH];
  if (!Narrow(lpFileName, narrow)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  return GetFileAttributesA(narrow);
}

// The caller's memory must be a WIN32_FILE_ATTRIBUTE_DATA, as the one accepted level implies. It
// is written only after stat has succeeded, so a failed call leaves it unchanged.
BOOL GetFileAttributesExA(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
  if (fInfoLevelId != GetFileExInfoStandard || lpFileInformation == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char posix[MAX_PATH];
  if (!ToPosix(lpFileName, posix)) {
    SetLastError(lpFileName == nullptr ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  struct stat st;
  if (::stat(posix, &st) != 0) {
    Halvorn::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
  data->dwFileAttributes = Halvorn::AttributesOf(posix, st);
  Halvorn::FileTimesOf(posix, st, &data->ftCreationTime, &data->ftLastAccessTime, &data->ftLastWriteTime);
  // The host gives folders a size of their own; it is replaced by 0 here, as in the records of the
  // file search.
  uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  return TRUE;
}

BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes) {
  char posix[MAX_PATH];
  if (!ToPosix(lpFileName, posix)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct stat st;
  if (::stat(posix, &st) != 0) {
    Halvorn::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  // Read-only is the owner's (and everyone's) write permission. The host has no hidden flag: names that
  // begin with "." are hidden, so that bit changes nothing.
  mode_t mode = st.st_mode & 07777;
  // Setting the flag turns 0664 into 0444; clearing it afterwards gives 0644, because only the
  // owner gets write permission back. The group's former right is not restored.
  mode = (dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
  if (::chmod(posix, mode) != 0) {
    Halvorn::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
  char narrow[MAX_PATH];
  if (!Narrow(lpFileName, narrow)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return SetFileAttributesA(narrow, dwFileAttributes);
}

// ---- Copy, move, delete

BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  char from[MAX_PATH];
  char to[MAX_PATH];
  if (!PrepareTransfer(lpExistingFileName, lpNewFileName, from, to)) return FALSE;
  // The flag is turned round: Win32 asks whether to fail on an existing target, the copy whether
  // it may replace one.
  if (!Halvorn::CopyFileAtomically(from, to, !bFailIfExists)) {
    Halvorn::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
  char from[MAX_PATH];
  char to[MAX_PATH];
  // Both names are narrowed before the copy starts, so a bad second name has no effect on the
  // disk.
  if (!Narrow(lpExistingFileName, from) || !Narrow(lpNewFileName, to)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return CopyFileA(from, to, bFailIfExists);
}

BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
  char from[MAX_PATH];
  char to[MAX_PATH];
  if (!PrepareTransfer(lpExistingFileName, lpNewFileName, from, to)) return FALSE;
  // An existing target is never replaced here; MoveFileExA is the call that can ask for it.
  return Transfer(from, to, false) ? TRUE : FALSE;
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  char from[MAX_PATH];
  char to[MAX_PATH];
  if (!Narrow(lpExistingFileName, from) || !Narrow(lpNewFileName, to)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return MoveFileA(from, to);
}

BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  if (lpExistingFileName == nullptr || lpNewFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Windows notes delayed moves in the registry and carries them out at the next start. No such
  // list is kept here, so the request is refused before either path is touched.
  if ((dwFlags & MOVEFILE_DELAY_UNTIL_REBOOT) != 0) {
    SetLastError(ERROR_REGISTRY_IO_FAILED);
    return FALSE;
  }
  if ((dwFlags & (MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH | MOVEFILE_FAIL_IF_NOT_TRACKABLE)) == 0)
    return FALSE;
  char from[MAX_PATH];
  char to[MAX_PATH];
  if (!PrepareTransfer(lpExistingFileName, lpNewFileName, from, to)) return FALSE;
  // Flags of 0x3 replace an existing target, while 0x2 makes the move fail on one.
  return Transfer(from, to, (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0) ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR lpFileName) {
  if (lpFileName == nullptr || lpFileName[0] == '\0') return FALSE;
  char posix[MAX_PATH];
  if (!ToPosix(lpFileName, posix)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct stat st;
  // lstat looks at the link itself, so a link to a folder is not taken for a folder. unlink then
  // removes the link and leaves the folder it points to.
  if (::lstat(posix, &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_SUCCESS);
    return FALSE;
  }
  if (::unlink(posix) != 0) {
    Halvorn::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR lpFileName) {
  char narrow[MAX_PATH];
  if (lpFileName == nullptr || lpFileName[0] == 0) return FALSE;
  if (!Narrow(lpFileName, narrow)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return DeleteFileA(narrow);
}

// ---- Folders

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/) {
  char posix[MAX_PATH];
  if (!ToPosix(lpPathName, posix)) {
    SetLastError(lpPathName == nullptr ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::string path(posix);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // Only the last part of the path is created; its parent must already exist. The trailing slashes
  // were removed above so that the parent is sought from the new folder's own name.
  if (!IsFolder(Halvorn::FolderOf(path))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // The process's umask takes bits away from 0777, so a umask of 022 gives 0755.
  if (::mkdir(path.c_str(), 0777) != 0) {
    // An existing name is reported as Win32 does, so callers can tell it from a real failure.
    SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : ERROR_CREATE_FAILED);
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes) {
  char narrow[MAX_PATH];
  if (!Narrow(lpPathName, narrow)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return CreateDirectoryA(narrow, lpSecurityAttributes);
}

// The run-time form turns the Win32 result round: 0 is success and -1 is failure.
int _mkdir(const char* path) { return CreateDirectoryA(path, nullptr) ? 0 : -1; }

int _wmkdir(const wchar_t* path) { return CreateDirectoryW(path, nullptr) ? 0 : -1; }

BOOL RemoveDirectoryA(LPCSTR lpPathName) {
  char posix[MAX_PATH];
  // The folder test lets a link to a folder pass, but rmdir does not remove links, so that case
  // fails below with the mapped errno.
  if (!ToPosix(lpPathName, posix) || !IsFolder(posix)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  // rmdir removes only an empty folder; the contents are not deleted first.
  if (::rmdir(posix) != 0) {
    Halvorn::SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
  char narrow[MAX_PATH];
  if (!Narrow(lpPathName, narrow)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  return RemoveDirectoryA(narrow);
}

// ---- Current folder

namespace {

template <typename Char>
DWORD CurrentDirectoryInto(DWORD inSize, Char* outBuffer) {
  if (outBuffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string windows;
  if (!Halvorn::CurrentFolderWindows('c', windows)) {
    Halvorn::SetLastErrorFromErrno(errno);
    return 0;
  }
  const DWORD result = CopyOut(windows, inSize, outBuffer);
  // CopyOut's result is below inSize only after a copy. With eight characters of path, a size of 9
  // returns 8, while a size of 8 returns 9 and comes here. A size of 0 leaves no room even for the
  // terminator, hence the test before the write.
  if (result >= inSize) {
    if (inSize > 0) outBuffer[0] = 0;
    SetLastError(ERROR_BAD_LENGTH);
  }
  return result;
}

// The run-time form: a null buffer is allocated, at least maxlen characters long.
template <typename Char>
Char* CurrentDirectoryCopy(Char* buffer, int maxlen) {
  std::string windows;
  if (!Halvorn::CurrentFolderWindows('c', windows)) return nullptr;
  const std::basic_string<Char> text = TextAs<Char>(windows);
  const size_t need = text.size() + 1;
  if (buffer == nullptr) {
    // maxlen is a minimum here, not a limit: if 9 characters are needed, 260 allocates 260 and 5
    // allocates 9. The block comes from calloc, so the caller must release it with free.
    size_t size = maxlen > 0 && static_cast<size_t>(maxlen) > need ? static_cast<size_t>(maxlen) : need;
    buffer = static_cast<Char*>(std::calloc(size, sizeof(Char)));
    if (buffer == nullptr) return nullptr;
  } else if (maxlen <= 0 || static_cast<size_t>(maxlen) < need) {
    // For a buffer of the caller's own, maxlen is its real size, so a path that does not fit is
    // refused and nothing is written.
    errno = ERANGE;
    return nullptr;
  }
  // need includes the terminator, which c_str() provides at the end of the text.
  std::copy_n(text.c_str(), need, buffer);
  return buffer;
}

}  // namespace

DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
  return CurrentDirectoryInto(nBufferLength, lpBuffer);
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  return CurrentDirectoryInto(nBufferLength, lpBuffer);
}

BOOL SetCurrentDirectoryA(LPCSTR lpPathName) {
  char posix[MAX_PATH];
  if (!ToPosix(lpPathName, posix)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (!Halvorn::Exists(posix)) SetLastError(ERROR_PATH_NOT_FOUND);
  // This moves the whole process, including its other threads, and so changes what relative names
  // mean to FullPathOf and where SearchPathA looks first.
  if (::chdir(posix) != 0) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  return TRUE;
}

BOOL SetCurrentDirectoryW(LPCWSTR lpPathName) {
  char narrow[MAX_PATH];
  if (!Narrow(lpPathName, narrow)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return SetCurrentDirectoryA(narrow);
}

char* _getcwd(char* buffer, int maxlen) { return CurrentDirectoryCopy(buffer, maxlen); }

wchar_t* _wgetcwd(wchar_t* buffer, int maxlen) { return CurrentDirectoryCopy(buffer, maxlen); }

// ---- Names

namespace {

// The full Windows form of a path: drive paths are canonicalised as they are, others are taken below the
// current folder. False when the result does not fit MAX_PATH.
bool FullPathOf(LPCSTR inPath, std::string& outPath) {
  char canonical[MAX_PATH];
  if (std::strchr(inPath, ':') != nullptr) {
    if (!PathCanonicalizeA(canonical, inPath)) return false;
    outPath = canonical;
    return true;
  }
  std::string posix;
  // A path that begins with either slash counts as rooted and is not put below the current folder.
  if (inPath[0] == '/' || inPath[0] == '\\') {
    posix = inPath;
  } else {
    char cwd[4096];
    // False can also mean that the current folder could not be read, for example because it was
    // deleted. FullPathInto reports both causes with the same error.
    if (::getcwd(cwd, sizeof cwd) == nullptr) return false;
    posix = std::string(cwd) + "/" + inPath;
  }
  char windows[MAX_PATH];
  if (!Halvorn::ConvertPosixToWindowsPath(posix.c_str(), windows, 'C')) return false;
  // The path is canonicalised after the conversion, so dot parts that came in with a relative name
  // are resolved against the current folder's own path.
  if (!PathCanonicalizeA(canonical, windows)) return false;
  outPath = canonical;
  return true;
}

}  // namespace

namespace {

template <typename Char>
DWORD FullPathInto(LPCSTR inPath, DWORD inSize, Char* outBuffer, Char** outFilePart) {
  std::string full;
  if (!FullPathOf(inPath, full)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  const DWORD result = CopyOut(full, inSize, outBuffer);
  // The file part is an address inside the caller's buffer, so it is set only when the path was
  // copied there. Otherwise the caller's pointer keeps its old value.
  if (outBuffer != nullptr && result < inSize && outFilePart != nullptr) {
    // In "C:\a\b.txt" the last backslash is at index 4, so the file part starts at index 5. The
    // search covers exactly the copied characters, in either character type.
    const size_t slash = std::basic_string_view<Char>(outBuffer, result).rfind(Char('\\'));
    *outFilePart = outBuffer + (slash == std::string_view::npos ? 0 : slash + 1);
  }
  return result;
}

}  // namespace

DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
  if (lpFileName == nullptr || lpFileName[0] == '\0') {
    SetLastError(ERROR_CANT_RESOLVE_FILENAME);
    return 0;
  }
  return FullPathInto(lpFileName, nBufferLength, lpBuffer, lpFilePart);
}

DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart) {
  char narrow[MAX_PATH];
  if (lpFileName == nullptr || lpFileName[0] == 0 || !Narrow(lpFileName, narrow)) {
    SetLastError(ERROR_CANT_RESOLVE_FILENAME);
    return 0;
  }
  // The input is narrowed once, but the result is built in UTF-8 and widened by CopyOut, so the
  // size and the returned length count wide characters.
  return FullPathInto(narrow, nBufferLength, lpBuffer, lpFilePart);
}

// The path comes back as it was given: it is neither looked up on the disk nor expanded. Only the
// size rule of CopyOut applies.
DWORD GetLongPathNameA(LPCSTR lpszShortPath, LPSTR lpszLongPath, DWORD cchBuffer) {
  if (lpszShortPath == nullptr) return 0;
  return CopyOut(lpszShortPath, cchBuffer, lpszLongPath);
}

namespace {

template <typename Char>
DWORD TempPathInto(DWORD inSize, Char* outBuffer) {
  char windows[MAX_PATH];
  // The folder comes from TMPDIR at each call, so a changed environment shows at once. Its
  // existence is not tested.
  if (!Halvorn::ConvertPosixToWindowsPath(TempFolderPosix().c_str(), windows, 'C')) {
    SetLastError(ERROR_CANNOT_MAKE);
    return 0;
  }
  return CopyOut(windows, inSize, outBuffer);
}

}  // namespace

DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer) { return TempPathInto(nBufferLength, lpBuffer); }

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) { return TempPathInto(nBufferLength, lpBuffer); }

DWORD SearchPathA(LPCSTR lpPath, LPCSTR lpFileName, LPCSTR lpExtension, DWORD nBufferLength, LPSTR lpBuffer,
                  LPSTR* lpFilePart) {
  if (lpFileName == nullptr || lpFileName[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string name(lpFileName);
  if (lpExtension != nullptr && lpExtension[0] != '\0') {
    // The dot is optional in the extension: "dll" and ".dll" both turn "a" into "a.dll".
    if (lpExtension[0] != '.') name += '.';
    name += lpExtension;
  }
  std::string found;
  char drive = 'C';
  auto tryFolder = [&](const std::string& inFolder) {
    // A folder given with its trailing separator gets no second one.
    std::string candidate = inFolder + (inFolder.empty() || inFolder.back() != '/' ? "/" : "") + name;
    // The lambda reports through found, which it captures by reference. A folder without the file
    // leaves found empty, and the search goes on for as long as it is empty.
    if (Halvorn::Exists(candidate.c_str())) found = candidate;
    return !found.empty();
  };
  if (lpPath != nullptr && lpPath[0] != '\0') {
    char posix[MAX_PATH];
    // The drive of the given folder is kept for the conversion back at the end; without a given
    // folder it stays 'C'. The given path is the only place searched in this branch.
    drive = Halvorn::GetDriveLetter(lpPath);
    if (Halvorn::ConvertWindowsToPosixPath(lpPath, posix)) tryFolder(posix);
  } else {
    char cwd[4096];
    // The current folder goes first and wins over PATH: once it has filled found, the loop below
    // does not run.
    if (::getcwd(cwd, sizeof cwd) != nullptr) tryFolder(cwd);
    const char* pathVar = std::getenv("PATH");
    std::string folders = pathVar != nullptr ? pathVar : "";
    size_t start = 0;
    // Walks the parts between colons. For "/bin:/usr/bin", 13 characters long, the parts are 0 to
    // 4 and 5 to 13; start then becomes 14 and ends the loop. An empty PATH makes one pass that
    // tries nothing.
    while (found.empty() && start <= folders.size()) {
      size_t end = folders.find(':', start);
      if (end == std::string::npos) end = folders.size();
      // An empty part, as between two colons, is skipped; joined to the name it would point to the
      // root folder.
      if (end > start) tryFolder(folders.substr(start, end - start));
      start = end + 1;
    }
  }
  char windows[MAX_PATH];
  if (found.empty() || !Halvorn::ConvertPosixToWindowsPath(found.c_str(), windows, drive)) {
    // Emptying the buffer keeps a caller that ignores the result from reading an old path.
    if (lpBuffer != nullptr && nBufferLength > 0) lpBuffer[0] = '\0';
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  DWORD result = CopyOut(windows, nBufferLength, lpBuffer);
  // CopyOut returns exactly the length after a copy and one more when the buffer is too small.
  // lpBuffer holds the path only in the first case, so the file part is looked up only there.
  if (result > std::strlen(windows)) {
    SetLastError(ERROR_BAD_LENGTH);
  } else if (lpFilePart != nullptr) {
    char* slash = std::strrchr(lpBuffer, '\\');
    *lpFilePart = slash != nullptr ? slash + 1 : lpBuffer;
  }
  return result;
}
