/*
 * Splits Windows-style paths into drive, folder, name and extension, joins them again, and opens
 * files. One template for each direction serves both the narrow and the wide functions, and every
 * output goes through the same bounded copy. The wide open converts its arguments to UTF-8 and
 * continues in the narrow one.
 */
#include "System/CrtShims.h"

#include "System/HostText.h"
#include "System/TextCopy.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

template <typename C>
size_t Length(const C* inText) {
  size_t n = 0;
  while (inText[n] != 0) ++n;
  return n;
}

// Copies at most inRoom - 1 characters and the terminator.
template <typename C>
void Put(C* outText, const C* inFrom, size_t inCount, size_t inRoom) {
  Halvorn::CopyTextCut(std::basic_string_view<C>(inFrom, inCount), outText, inRoom);
}

// For "C:\data\a.b.txt" the parts are "C:", "\data\", "a.b" and ".txt", so joining them restores
// the path. A null path is split as an empty one.
template <typename C>
void SplitPath(const C* inPath, C* outDrive, C* outFolder, C* outName, C* outExtension) {
  const size_t length = inPath ? Length(inPath) : 0;
  size_t at = 0;
  if (length >= 2 && inPath[1] == C(':')) {
    Put(outDrive, inPath, 2, _MAX_DRIVE);
    at = 2;
  } else {
    // A count of zero passes an empty text, so the drive output does not keep an earlier value.
    Put(outDrive, inPath, 0, _MAX_DRIVE);
  }
  size_t folderEnd = at;  // just past the last separator
  for (size_t i = at; i < length; ++i)
    if (inPath[i] == C('/') || inPath[i] == C('\\')) folderEnd = i + 1;
  Put(outFolder, inPath + at, folderEnd - at, _MAX_DIR);
  // The search starts after the last separator, so a dot in a folder name does not count. Without
  // a dot the extension is empty; ".cfg" is all extension and has an empty name.
  size_t dot = length;
  for (size_t i = folderEnd; i < length; ++i)
    if (inPath[i] == C('.')) dot = i;
  Put(outName, inPath + folderEnd, dot - folderEnd, _MAX_FNAME);
  Put(outExtension, inPath + dot, length - dot, _MAX_EXT);
}

template <typename C>
void MakePath(C* outPath, const C* inDrive, const C* inFolder, const C* inName, const C* inExtension) {
  // The path is put together here before the output is written, so the output may be the same
  // buffer as one of the inputs.
  std::basic_string<C> path;
  if (inDrive && inDrive[0]) {
    // Only the first character of the drive is used, so "C" and "C:" give the same result.
    path.push_back(inDrive[0]);
    path.push_back(C(':'));
  }
  if (inFolder && inFolder[0]) {
    path.append(inFolder);
    if (path.back() != C('/') && path.back() != C('\\')) path.push_back(C('\\'));
  }
  if (inName && inName[0]) {
    path.append(inName);
    // An extension is added only after a name; with an empty name it is dropped.
    if (inExtension && inExtension[0]) {
      if (inExtension[0] != C('.')) path.push_back(C('.'));
      path.append(inExtension);
    }
  }
  Put(outPath, path.c_str(), path.size(), MAX_PATH);
}

}  // namespace

void _splitpath(const char* path, char* drive, char* folder, char* name, char* extension) {
  SplitPath(path, drive, folder, name, extension);
}

void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* folder, wchar_t* name, wchar_t* extension) {
  SplitPath(path, drive, folder, name, extension);
}

void _makepath(char* path, const char* drive, const char* folder, const char* name, const char* extension) {
  MakePath(path, drive, folder, name, extension);
}

void _wmakepath(wchar_t* path, const wchar_t* drive, const wchar_t* folder, const wchar_t* name,
                const wchar_t* extension) {
  MakePath(path, drive, folder, name, extension);
}

// Streams are close-on-exec, so no open file leaks into a program the game starts.
FILE* _fopen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  std::string closing(mode);
  // "rb" becomes "rbe"; a mode that already has the flag stays as it is.
  if (closing.find('e') == std::string::npos) closing += 'e';
  return std::fopen(path, closing.c_str());
}

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  if (!path || !mode) return nullptr;
  return _fopen(Halvorn::EncodeUtf8OrEmpty(path).c_str(), Halvorn::EncodeUtf8OrEmpty(mode).c_str());
}
