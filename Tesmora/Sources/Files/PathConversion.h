// Windows-style paths (drive letters, backslashes) turned into host POSIX paths and back, and the small
// path helpers of the layer. Every file, folder, mapping and preferences function converts its path
// argument here before it touches the file system. Buffers are MAX_PATH (260) bytes.
#pragma once

#include "System/Win32Types.h"

#include <cstddef>
#include <string>

namespace Halvorn {

// Backslashes become slashes; a drive prefix ("C:", "d:\") is removed so a path on any drive lands at
// the same place below the root; a relative path stays relative; "." is the current folder; a path that
// already starts with "/" is taken as POSIX. outPosix must hold MAX_PATH bytes. False, with outPosix
// empty, for an empty input or a result that does not fit.
bool ConvertWindowsToPosixPath(const char* inWindows, char* outPosix);

// As above; false for a null path, which the Win32 calls accept and fail.
inline bool ToPosix(const char* inWindows, char* outPosix) {
  return inWindows != nullptr && ConvertWindowsToPosixPath(inWindows, outPosix);
}

// inDrive, ":" and the path with every "/" turned into a backslash ("C:\" for the root). outWindows must
// hold MAX_PATH bytes.
bool ConvertPosixToWindowsPath(const char* inPosix, char* outWindows, char inDrive);

// A Windows-style folder path in POSIX form without drive handling (backslashes become slashes).
bool ConvertWindowsToPosixPathStyle(const char* inWindows, char* outPosix);

// Appends to outRelative the backslash path that leads from inFrom to inTo (compared ignoring case).
// outRelative must hold MAX_PATH bytes; text that would not fit, or a buffer whose text does not end
// inside them, is left as it was.
void GetRelativePath(const char* inFrom, const char* inTo, char* outRelative, bool inFromIsFolder);

// Cuts ioPath at its last "/" and returns that position; null (and no change) without a "/".
char* GetParentDirectory(char* ioPath);

// The 16-bit path as UTF-8 (MAX_PATH bytes) cut at its last "/".
bool GetDirectory(const char16_t* inPath, char* outDirectory);

// The 16-bit text after the last "/" (the whole path when there is none).
void GetFilename(const char16_t* inPath, char16_t* outName);

// Appends "/" and inName, then "." and inExtension when one is given; returns the new length. ioPath holds
// MAX_PATH bytes: when the result would not fit it is left as it was and the result is 0.
size_t AppendComponents(char* ioPath, const char* inName, const char* inExtension);

// The folder part of a POSIX path: "." when there is none, "/" for a file at the root.
inline std::string FolderOf(const std::string& inPath) {
  const std::string::size_type slash = inPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : inPath.substr(0, slash);
}

// True when the POSIX path names an existing object (links are followed).
bool Exists(const char* inPosixPath);

// The character before the first ":" of the path, or 'C' when there is none.
char GetDriveLetter(const char* inPath);

}  // namespace Halvorn
