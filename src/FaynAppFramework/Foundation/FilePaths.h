// Path strings and file-system chores of the framework: splitting paths, trailing separators, resolving
// a relative path against a folder, the current and the application's folder, folder creation, file
// tests and dates, deleting a folder tree and the per-user folders. "/" and "\" are both separators.
#pragma once

#include <string>

namespace Fayn {

extern std::string gAppDataFolder;
extern std::string gAppMacPrefFolder;

// The part before the last separator (kept with keepSlash); empty when there is none.
std::string GetFileDir(const std::string& thePath, bool keepSlash = false);
std::wstring GetFileDir(const std::wstring& thePath, bool keepSlash = false);
// The part after the last separator; with noExtension, without the last "." that follows it.
std::string GetFileName(const std::string& thePath, bool noExtension = false);
std::wstring GetFileName(const std::wstring& thePath, bool noExtension = false);
std::string AddTrailingSlash(const std::string& theDirectory, bool backSlash = false);
std::wstring AddTrailingSlash(const std::wstring& theDirectory, bool backSlash = false);
std::string RemoveTrailingSlash(const std::string& theDirectory);
std::wstring RemoveTrailingSlash(const std::wstring& theDirectory);
// Resolves the leading "." and ".." components of theRelativePath against theDir; a path with a drive
// letter is returned unchanged. Only the leading components are resolved.
std::string GetPathFrom(const std::string& theRelativePath, const std::string& theDir);
std::wstring GetPathFrom(const std::wstring& theRelativePath, const std::wstring& theDir);

// The current folder in the platform layer's Windows form ("c:\...").
std::string GetCurDir();
std::string GetFullPath(const std::string& theRelativePath);
// Relative to the folder of the executable.
std::string GetAppFullPath(const std::string& theAppRelativePath);

// One folder; 0 done, -1 failed. Missing parents are not created.
int MkDir(const std::string& theDir);
// Every missing folder along the path, then the path itself; 0 when the folder exists afterwards.
int MkDir(const std::wstring& theDir);

bool FileExists(const std::string& theFileName, bool* isFolder = nullptr);
bool FileExists(const std::wstring& theFileName, bool* isFolder = nullptr);
// Last-write time in seconds (the 1601-based file time less 116444736000000000, in seconds); 0 when
// the file is missing.
uint32_t GetFileDate(const std::string& theFileName);
uint32_t GetFileDate(const std::wstring& theFileName);

// Deletes a folder with everything in it. Links are removed, never followed. True only when everything
// went.
bool Deltree(const std::string& thePath);
// Windows access lists do not exist on this host: always false.
bool AllowAllAccess(const std::string& theFileName);

// The per-user folder followed by "Tavrin/Pellacord/"; rebuilds gAppMacPrefFolder.
std::string GetMacPreferenceFolder();
std::string GetAppDataFolder();
void SetAppDataFolder(const std::string& thePath);

}  // namespace Fayn
