/*
 * Brings old data over in two phases: AddPath records pairs of old and new paths, then MoveFiles
 * tries to move each one and falls back to copying. The fallback leaves the source in place and
 * skips links. The list is not emptied, so a second MoveFiles goes through the same pairs again.
 */
#include "FaynAppFramework/Shell/VistaUpgradeFileMover.h"

#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Foundation/SystemInfo.h"

#include "Files/FileSearch.h"
#include "Files/FileSystem.h"
#include "Files/PathConversion.h"

#include <deque>
#include <filesystem>
#include <system_error>

namespace Fayn {

namespace {

// 2 + 8; the replace flag, 1, is left out, so a file already at the destination makes the move
// fail.
const DWORD kMoveFlags = 10;  // copying across volumes allowed, write through

// A link is not entered: one that points back up the tree would never end the copy. A path the host
// cannot name counts as one.
bool IsSymbolicLink(const std::string& thePath) {
  char aPosix[MAX_PATH];
  if (!Halvorn::ConvertWindowsToPosixPath(thePath.c_str(), aPosix)) return true;
  std::error_code anError;
  return std::filesystem::is_symlink(aPosix, anError) || anError;
}

// Copies the folder's tree breadth first; files already at the destination keep their contents.
void CopyTree(const std::string& theOld, const std::string& theNew) {
  // Entries are relative to both roots, and "" is the root itself; a subfolder "a" later queues
  // its child as "a\b".
  std::deque<std::string> aQueue = {""};
  while (!aQueue.empty()) {
    const std::string aRelative = aQueue.front();
    aQueue.pop_front();
    const std::string anOldDir = aRelative.empty() ? theOld : theOld + "\\" + aRelative;
    const std::string aNewDir = aRelative.empty() ? theNew : theNew + "\\" + aRelative;
    WIN32_FIND_DATAA aData;
    HANDLE aFind = FindFirstFileA((anOldDir + "\\*.*").c_str(), &aData);
    if (aFind == INVALID_HANDLE_VALUE) continue;
    // A parent leaves the queue before its children, so the folder above already had its turn at
    // being created.
    MkDir(aNewDir);
    do {
      const std::string aName = aData.cFileName;
      if (aName == "." || aName == "..") continue;
      if ((aData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        if (!IsSymbolicLink(anOldDir + "\\" + aName))
          aQueue.push_back(aRelative.empty() ? aName : aRelative + "\\" + aName);
      } else {
        // TRUE makes the copy fail when the destination exists, which keeps that file.
        CopyFileA((anOldDir + "\\" + aName).c_str(), (aNewDir + "\\" + aName).c_str(), TRUE);
      }
    } while (FindNextFileA(aFind, &aData));
    FindClose(aFind);
  }
}

}  // namespace

VistaUpgradeFileMover::VistaUpgradeFileMover(OSCheck theCheck)
    : mCheck(theCheck ? theCheck : &CheckForVista) {}

void VistaUpgradeFileMover::AddPath(const std::string& theRelativePath) {
  if (!mCheck()) return;
  FileData aData;
  // The current folder loses its trailing slash before one is added, while the application-data
  // folder is joined as it is and so has to end in a separator.
  aData.mOldPath = RemoveTrailingSlash(GetCurDir()) + "\\" + theRelativePath;
  aData.mNewPath = GetAppDataFolder() + theRelativePath;
  if (FileExists(aData.mOldPath) && !FileExists(aData.mNewPath)) mFileDataList.push_back(aData);
}

void VistaUpgradeFileMover::MoveFiles() {
  for (const FileData& aData : mFileDataList) {
    if (MoveFileExA(aData.mOldPath.c_str(), aData.mNewPath.c_str(), kMoveFlags)) continue;
    WIN32_FIND_DATAA aFound;
    // The search is used on the path itself to read its attributes; a source that has vanished is
    // skipped.
    HANDLE aFind = FindFirstFileA(aData.mOldPath.c_str(), &aFound);
    if (aFind == INVALID_HANDLE_VALUE) continue;
    FindClose(aFind);
    if ((aFound.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      CopyFileA(aData.mOldPath.c_str(), aData.mNewPath.c_str(), TRUE);
    else if (!IsSymbolicLink(aData.mOldPath))
      CopyTree(aData.mOldPath, aData.mNewPath);
  }
}

}  // namespace Fayn
