// What the file functions report about one host path; shared by the attribute and search functions.
#pragma once

#include "System/Win32Types.h"

#include <string>
#include <sys/stat.h>

namespace Halvorn {

// The Win32 attribute bits of an object: folder, read-only (no write permission for its owner), hidden
// (a name beginning with "."), else normal.
DWORD AttributesOf(const std::string& inPosixPath, const struct stat& inStat);

// Creation (birth time when the file system keeps it, else modification), access and write times.
void FileTimesOf(const std::string& inPosixPath, const struct stat& inStat, FILETIME* outCreation,
                 FILETIME* outAccess, FILETIME* outWrite);

// The Windows form of the current folder with the given drive letter; false when there is none.
bool CurrentFolderWindows(char inDrive, std::string& outPath);

}  // namespace Halvorn
