/*
 * Runs the glob once when a search starts, stores the matching paths in a FindBlock on the heap
 * and hands out its address as the search handle. The next calls step through that stored list, so
 * names created later do not appear in a running search, while the Win32 records read attributes,
 * times and size only at the moment they are filled. Both function families share Match and
 * FindBlock. A started search must be closed once, which frees the block, and its handle is dead
 * after that. The block has no lock, so calls on one handle must not overlap.
 */
#include "Files/FileSearch.h"

#include "Files/FileInfo.h"
#include "Files/PathConversion.h"
#include "System/WideText.h"
#include "System/LastError.h"

#include <cstring>
#include <glob.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// mNext is the index of the match to hand out next. The start calls deliver index 0 themselves and
// set it to 1, so a search is over once mNext equals the size of the list.
struct FindBlock {
  std::vector<std::string> mMatches;
  uint32_t mNext = 0;
};

// An empty list stands both for no match and for a failed glob. The paths keep the folder part of
// the pattern, so they can be passed to stat as they are; paths longer than inMaxLength bytes are
// left out.
std::vector<std::string> Match(std::string inPattern, size_t inMaxLength) {
  std::string::size_type all = inPattern.find("*.*");
  if (all != std::string::npos) inPattern.erase(all + 1);
  std::vector<std::string> matches;
  glob_t g{};
  if (::glob(inPattern.c_str(), 0, nullptr, &g) == 0) {
    for (size_t i = 0; i < g.gl_pathc; ++i)
      if (std::strlen(g.gl_pathv[i]) <= inMaxLength) matches.emplace_back(g.gl_pathv[i]);
  }
  ::globfree(&g);
  return matches;
}

// A pattern that ends in a slash yields paths that do too. They are trimmed first, so "saves/old/"
// gives "old" and not an empty name.
std::string NameOf(const std::string& inPath) {
  std::string path = inPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <typename Record>
void FillCommon(const std::string& inPath, Record* outRecord) {
  // The zeroed st gives the record defined values when stat fails, for example on a link whose
  // target is gone.
  struct stat st {};
  ::stat(inPath.c_str(), &st);
  outRecord->dwFileAttributes = Halvorn::AttributesOf(inPath, st);
  Halvorn::FileTimesOf(inPath, st, &outRecord->ftCreationTime, &outRecord->ftLastAccessTime,
                       &outRecord->ftLastWriteTime);
  uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  // The size is split into two 32-bit halves: 5 GiB is 0x140000000, so high is 1 and low is
  // 0x40000000.
  outRecord->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  outRecord->nFileSizeLow = static_cast<DWORD>(size);
  outRecord->dwReserved0 = 0;
  outRecord->dwReserved1 = 0;
}

void Fill(const std::string& inPath, WIN32_FIND_DATAA* outRecord) {
  FillCommon(inPath, outRecord);
  std::string name = NameOf(inPath);
  std::memset(outRecord->cFileName, 0, sizeof outRecord->cFileName);
  std::memset(outRecord->cAlternateFileName, 0, sizeof outRecord->cAlternateFileName);
  // Copying at most one byte less than the field leaves the last zero of the memset as terminator.
  // The alternate name is the start of the same name, at most 13 bytes; no 8.3 name is made up.
  std::memcpy(outRecord->cFileName, name.data(), std::min(name.size(), sizeof outRecord->cFileName - 1));
  std::memcpy(outRecord->cAlternateFileName, name.data(),
              std::min(name.size(), sizeof outRecord->cAlternateFileName - 1));
}

void Fill(const std::string& inPath, WIN32_FIND_DATAW* outRecord) {
  FillCommon(inPath, outRecord);
  std::string name = NameOf(inPath);
  std::memset(outRecord->cFileName, 0, sizeof outRecord->cFileName);
  std::memset(outRecord->cAlternateFileName, 0, sizeof outRecord->cAlternateFileName);
  Halvorn::Utf8ToWideBuffer(name.c_str(), outRecord->cFileName, MAX_PATH);
  Halvorn::Utf8ToWideBuffer(name.c_str(), outRecord->cAlternateFileName, 14);
}

template <typename Record>
HANDLE Start(const char* inPosixPattern, Record* outRecord) {
  std::vector<std::string> matches = Match(inPosixPattern, 4095);
  if (matches.empty()) {
    SetLastError(ERROR_CREATE_FAILED);
    return INVALID_HANDLE_VALUE;
  }
  auto* block = new FindBlock;
  // The list is known to hold at least one path here, so index 0 exists, and a search without
  // matches has allocated nothing.
  block->mMatches = std::move(matches);
  Fill(block->mMatches[0], outRecord);
  block->mNext = 1;
  return block;
}

template <typename Record>
BOOL Next(HANDLE inHandle, Record* outRecord) {
  if (inHandle == nullptr || inHandle == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (outRecord == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto* block = static_cast<FindBlock*>(inHandle);
  if (block->mNext >= block->mMatches.size()) return FALSE;
  Fill(block->mMatches[block->mNext++], outRecord);
  return TRUE;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
  char posix[MAX_PATH];
  if (lpFindFileData == nullptr || lpFileName == nullptr ||
      !Halvorn::ConvertWindowsToPosixPath(lpFileName, posix)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  return Start(posix, lpFindFileData);
}

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  char narrow[MAX_PATH];
  char posix[MAX_PATH];
  if (lpFindFileData == nullptr || lpFileName == nullptr ||
      !Halvorn::WideToUtf8Buffer(lpFileName, narrow, sizeof narrow) ||
      !Halvorn::ConvertWindowsToPosixPath(narrow, posix)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  return Start(posix, lpFindFileData);
}

BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
  return Next(hFindFile, lpFindFileData);
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  return Next(hFindFile, lpFindFileData);
}

BOOL FindClose(HANDLE hFindFile) {
  if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete static_cast<FindBlock*>(hFindFile);
  return TRUE;
}

intptr_t _findfirst(const char* filespec, _finddata_t* fileinfo) {
  if (filespec == nullptr || fileinfo == nullptr) return -1;
  // Paths that would not fit the record's name are not handed out.
  std::vector<std::string> matches = Match(filespec, sizeof fileinfo->name - 1);
  if (matches.empty()) return -1;
  auto* block = new FindBlock;
  block->mMatches = std::move(matches);
  std::memset(fileinfo->name, 0, sizeof fileinfo->name);
  // Match let through only paths that leave room for a terminator in name, so this copy needs no
  // length check. The copy in _findnext relies on the same limit.
  std::memcpy(fileinfo->name, block->mMatches[0].c_str(), block->mMatches[0].size());
  block->mNext = 1;
  return reinterpret_cast<intptr_t>(block);
}

int _findnext(intptr_t handle, _finddata_t* fileinfo) {
  if (handle == 0 || handle == -1 || fileinfo == nullptr) return -1;
  auto* block = reinterpret_cast<FindBlock*>(handle);
  if (block->mNext >= block->mMatches.size()) return -1;
  const std::string& path = block->mMatches[block->mNext++];
  std::memset(fileinfo->name, 0, sizeof fileinfo->name);
  std::memcpy(fileinfo->name, path.c_str(), path.size());
  return 0;
}

int _findclose(intptr_t handle) {
  if (handle == 0 || handle == -1) return -1;
  delete reinterpret_cast<FindBlock*>(handle);
  return 0;
}
