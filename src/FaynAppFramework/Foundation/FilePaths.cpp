/*
 * Splits, joins and resolves path strings, and creates, tests, dates and deletes files and
 * folders. The string work is written once as templates, and the narrow and wide overloads only
 * pass their arguments on. Searches use the Windows-style find calls of the platform layer, while
 * the link test and the removal of a folder convert the path to its POSIX form and call the host
 * directly. The two per-user folder strings are shared state: the functions here take one lock
 * around them and hand out copies.
 */
#include "FaynAppFramework/Foundation/FilePaths.h"

#include "FaynAppFramework/Foundation/SystemInfo.h"
#include "Files/FileSearch.h"
#include "Files/FileSystem.h"
#include "Files/PathConversion.h"
#include "Files/SpecialFolders.h"
#include "System/HostText.h"
#include "Module/HostGlue.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Fayn {

std::string gAppDataFolder;
std::string gAppMacPrefFolder;

namespace {

// Held while the functions below touch gAppDataFolder or gAppMacPrefFolder, and until the returned
// copy has been made.
std::mutex gFolderLock;

// Converts character by character, so one plain ASCII literal serves both string types in the
// templates.
template <typename Str>
Str Lit(const char* inText) {
  return Str(inText, inText + std::char_traits<char>::length(inText));
}

template <typename Str>
bool IsSep(typename Str::value_type inChar) {
  return inChar == '/' || inChar == '\\';
}

// "a/b/c.txt" gives "a/b", or "a/b/" with keepSlash. For "/x" the result is empty without
// keepSlash, the same as for a path with no separator.
template <typename Str>
Str FileDirT(const Str& thePath, bool keepSlash) {
  typename Str::size_type pos = thePath.find_last_of(Lit<Str>("/\\"));
  if (pos == Str::npos) return Str();
  return thePath.substr(0, keepSlash ? pos + 1 : pos);
}

// The folder part is cut off before the dot is looked for, so "a.b/c" keeps its name "c". Only the
// last extension goes: "a.tar.gz" becomes "a.tar", and ".x" becomes empty.
template <typename Str>
Str FileNameT(const Str& thePath, bool noExtension) {
  typename Str::size_type sep = thePath.find_last_of(Lit<Str>("/\\"));
  Str name = sep == Str::npos ? thePath : thePath.substr(sep + 1);
  if (noExtension) {
    typename Str::size_type dot = name.rfind('.');
    if (dot != Str::npos) name.erase(dot);
  }
  return name;
}

// An empty directory stays empty; a separator added to it would turn a relative path into one from
// the root.
template <typename Str>
Str AddTrailingSlashT(const Str& theDirectory, bool backSlash) {
  if (theDirectory.empty() || IsSep<Str>(theDirectory.back())) return theDirectory;
  return theDirectory + static_cast<typename Str::value_type>(backSlash ? '\\' : '/');
}

// Takes off one separator at most: "a//" becomes "a/", and "/" becomes empty.
template <typename Str>
Str RemoveTrailingSlashT(const Str& theDirectory) {
  if (!theDirectory.empty() && IsSep<Str>(theDirectory.back()))
    return theDirectory.substr(0, theDirectory.size() - 1);
  return theDirectory;
}

// Takes leading components off the relative path and applies them to work, which ends in a
// separator whenever it is not empty. For "../x/y.txt" against "c:\a\b", work starts as "\a\b\",
// ".." shortens it to "\a\", "x" extends it to "\a\x\", and the result is "c:\a\x\y.txt".
template <typename Str>
Str PathFromT(const Str& theRelativePath, const Str& theDir) {
  using Ch = typename Str::value_type;
  if (theRelativePath.size() >= 2 && theRelativePath[1] == ':') return theRelativePath;

  // One backslash in either input makes every separator of the result a backslash; the loop at the
  // end rewrites the others.
  const Ch sep = theRelativePath.find('\\') != Str::npos || theDir.find('\\') != Str::npos ? '\\' : '/';
  Str drive;
  Str work = theDir;
  if (work.size() >= 2 && work[1] == ':') {
    drive = work.substr(0, 2);
    work.erase(0, 2);
  }
  // An empty directory stays empty, so the loop below does not run and the relative path only has
  // its separators unified.
  if (!work.empty() && !IsSep<Str>(work.back())) work += sep;

  Str rest = theRelativePath;
  while (!work.empty()) {
    typename Str::size_type pos = rest.find_first_of(Lit<Str>("/\\"));
    // The last component has no separator after it and is not interpreted: ".." against "a/b"
    // gives "a/b/..".
    if (pos == Str::npos) break;
    Str part = rest.substr(0, pos);
    rest.erase(0, pos + 1);
    if (part == Lit<Str>("..")) {
      if (work.size() == 1) continue;  // the root is its own parent
      typename Str::size_type start = work.size() - 1;
      while (start > 0 && !IsSep<Str>(work[start - 1])) --start;
      Str last = work.substr(start, work.size() - 1 - start);
      // A directory that already ends in ".." cannot be shortened, so the climb is added to it:
      // "../x" against ".." gives "../../x".
      if (last == Lit<Str>("..")) {
        work += Lit<Str>("..");
        work += sep;
      } else {
        // This can empty work and so end the loop, leaving further climbs in the text: "../../x"
        // against "a" gives "../x".
        work.erase(start);
      }
    } else if (part == Lit<Str>(".")) {
      continue;
    } else if (part.empty()) {
      // An empty component, as from a leading separator, restarts at the root but keeps the drive:
      // "/x" against "c:\a" gives "c:\x".
      work = Str(1, sep);
      break;
    } else {
      work += part;
      work += sep;
      // After the first ordinary name the remainder is copied as it stands, including any later
      // "..".
      break;
    }
  }
  Str result = drive + work + rest;
  for (Ch& c : result)
    if (IsSep<Str>(c)) c = sep;
  return result;
}

std::string Narrow(const std::wstring& inText) { return Halvorn::EncodeUtf8(inText); }

std::string ExecutablePath() {
  std::vector<char> buffer(1024);
  for (;;) {
    DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A count equal to the buffer size means the path was cut short, so the buffer is doubled and
    // the call repeated. A count of 0 gives an empty string.
    if (n < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

// One match is enough, so the search is closed at once; the record keeps its data. On failure
// isFolder is left untouched.
template <typename Record>
bool FirstEntry(HANDLE inHandle, Record& inData, bool* isFolder) {
  if (inHandle == INVALID_HANDLE_VALUE) return false;
  FindClose(inHandle);
  if (isFolder != nullptr) *isFolder = (inData.dwFileAttributes & 0x10) != 0;
  return true;
}

// FILETIME counts units of 100 nanoseconds, hence the division by 10000000: a value of
// 116444736010000000 gives 1.
uint32_t DateOf(const FILETIME& inTime) {
  int64_t t =
      static_cast<int64_t>((static_cast<uint64_t>(inTime.dwHighDateTime) << 32) | inTime.dwLowDateTime);
  return static_cast<uint32_t>((t - 116444736000000000ll) / 10000000);
}

// lstat looks at the link itself, where stat would report on its target. A path that cannot be
// converted or found counts as no link.
bool IsLink(const std::string& inPath) {
  char posix[MAX_PATH];
  struct stat st;
  return Halvorn::ConvertWindowsToPosixPath(inPath.c_str(), posix) && ::lstat(posix, &st) == 0 &&
         S_ISLNK(st.st_mode);
}

}  // namespace

std::string GetFileDir(const std::string& thePath, bool keepSlash) { return FileDirT(thePath, keepSlash); }
std::wstring GetFileDir(const std::wstring& thePath, bool keepSlash) { return FileDirT(thePath, keepSlash); }
std::string GetFileName(const std::string& thePath, bool noExtension) {
  return FileNameT(thePath, noExtension);
}
std::wstring GetFileName(const std::wstring& thePath, bool noExtension) {
  return FileNameT(thePath, noExtension);
}
std::string AddTrailingSlash(const std::string& theDirectory, bool backSlash) {
  return AddTrailingSlashT(theDirectory, backSlash);
}
std::wstring AddTrailingSlash(const std::wstring& theDirectory, bool backSlash) {
  return AddTrailingSlashT(theDirectory, backSlash);
}
std::string RemoveTrailingSlash(const std::string& theDirectory) {
  return RemoveTrailingSlashT(theDirectory);
}
std::wstring RemoveTrailingSlash(const std::wstring& theDirectory) {
  return RemoveTrailingSlashT(theDirectory);
}
std::string GetPathFrom(const std::string& theRelativePath, const std::string& theDir) {
  return PathFromT(theRelativePath, theDir);
}
std::wstring GetPathFrom(const std::wstring& theRelativePath, const std::wstring& theDir) {
  return PathFromT(theRelativePath, theDir);
}

std::string GetCurDir() {
  // Called this way, _getcwd allocates the buffer itself, so it is copied and then freed here.
  char* cwd = _getcwd(nullptr, 0);
  if (cwd == nullptr) return "";
  std::string dir(cwd);
  std::free(cwd);
  return dir;
}

std::string GetFullPath(const std::string& theRelativePath) {
  return GetPathFrom(theRelativePath, GetCurDir());
}

std::string GetAppFullPath(const std::string& theAppRelativePath) {
  // Asked for once; kept at its full length.
  static const std::string sExecutable = ExecutablePath();
  return GetPathFrom(theAppRelativePath, GetFileDir(sExecutable));
}

int MkDir(const std::string& theDir) { return _mkdir(theDir.c_str()); }

int MkDir(const std::wstring& theDir) {
  for (std::wstring::size_type pos = theDir.find_first_of(L"/\\"); pos != std::wstring::npos;
       pos = theDir.find_first_of(L"/\\", pos + 1)) {
    std::wstring prefix = theDir.substr(0, pos);
    // Results for the parents are ignored, since a parent that already exists makes the call fail
    // too. For "c:\a\b" the bare drive "c:" is skipped and "c:\a" is tried before the full path.
    if (!prefix.empty() && !(prefix.size() == 2 && prefix[1] == L':')) _wmkdir(prefix.c_str());
  }
  _wmkdir(theDir.c_str());
  bool isFolder = false;
  // Success is judged by what exists now, so a folder that was already there gives 0 and a plain
  // file of that name gives -1.
  return FileExists(theDir, &isFolder) && isFolder ? 0 : -1;
}

bool FileExists(const std::string& theFileName, bool* isFolder) {
  WIN32_FIND_DATAA data;
  return FirstEntry(FindFirstFileA(theFileName.c_str(), &data), data, isFolder);
}

bool FileExists(const std::wstring& theFileName, bool* isFolder) {
  WIN32_FIND_DATAW data;
  return FirstEntry(FindFirstFileW(theFileName.c_str(), &data), data, isFolder);
}

uint32_t GetFileDate(const std::string& theFileName) {
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(theFileName.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return 0;
  FindClose(h);
  return DateOf(data.ftLastWriteTime);
}

uint32_t GetFileDate(const std::wstring& theFileName) { return GetFileDate(Narrow(theFileName)); }

// Works depth first, because rmdir accepts only an empty folder. A failure is remembered in ok but
// does not stop the loop, so as much as possible is removed.
bool Deltree(const std::string& thePath) {
  // Refuses an empty path and one-character paths such as "/" and ".".
  if (thePath.size() <= 1) return false;
  std::string folder = AddTrailingSlash(thePath);
  bool ok = true;
  // The search hides names beginning with "."; they are listed separately so the folder really empties.
  for (const char* pattern : {"*.*", ".*"}) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((folder + pattern).c_str(), &data);
    // An empty folder lists nothing and is simply removed below.
    if (h == INVALID_HANDLE_VALUE) continue;
    do {
      std::string name = data.cFileName;
      // Following these two entries would recurse into the same folder or climb into its parent.
      if (name == "." || name == "..") continue;
      std::string entry = folder + name;
      // A link is removed as a link: what it points to lies outside the tree.
      if ((data.dwFileAttributes & 0x10) == 0 || IsLink(entry)) {
        if (!DeleteFileA(entry.c_str())) ok = false;
      } else if (!Deltree(entry)) {
        ok = false;
      }
    } while (FindNextFileA(h, &data));
    FindClose(h);
  }
  char posix[MAX_PATH];
  if (!Halvorn::ConvertWindowsToPosixPath(thePath.c_str(), posix) || ::rmdir(posix) != 0) ok = false;
  return ok;
}

bool AllowAllAccess(const std::string& /*theFileName*/) { return false; }

std::string GetMacPreferenceFolder() {
  // Zero-filled, so the text is an empty string if the call writes nothing. The call is made
  // before the lock is taken, which keeps the lock to the shared string.
  char buffer[kGluePathSize] = {};
  GetPreferenceDirectory(buffer);
  std::lock_guard<std::mutex> lock(gFolderLock);
  gAppMacPrefFolder = std::string(buffer) + "Tavrin/Pellacord/";
  return gAppMacPrefFolder;
}

std::string GetAppDataFolder() {
  std::lock_guard<std::mutex> lock(gFolderLock);
  return gAppDataFolder;
}

// Does nothing when CheckForVista returns false, so the previous folder stays. A non-empty path is
// stored with a trailing separator, so a file name can be appended directly.
void SetAppDataFolder(const std::string& thePath) {
  if (!CheckForVista()) return;
  std::lock_guard<std::mutex> lock(gFolderLock);
  gAppDataFolder = thePath;
  if (!gAppDataFolder.empty() && gAppDataFolder.back() != '\\' && gAppDataFolder.back() != '/')
    gAppDataFolder += '\\';
}

}  // namespace Fayn
