// Moves data an older installation kept beside the program (the "users" folder) into the application-data
// folder, once, on systems that keep per-user data apart; copies when a move is not possible. Only on
// such systems (the operating-system check), so on this host it never registers anything.
#pragma once

#include <list>
#include <string>

namespace Fayn {

class VistaUpgradeFileMover {
 public:
  struct FileData {
    std::string mOldPath;
    std::string mNewPath;
  };

  typedef bool (*OSCheck)();

  // theCheck answers whether this system keeps per-user data apart; tests give their own.
  explicit VistaUpgradeFileMover(OSCheck theCheck = nullptr);

  // Registers theRelativePath (relative to the current folder) when it exists there and not yet in the
  // application-data folder.
  void AddPath(const std::string& theRelativePath);
  // Moves, else copies, every registered path in order; nothing is reported, nothing overwritten, and no
  // symbolic link is followed into a folder.
  void MoveFiles();

  std::list<FileData> mFileDataList;

 private:
  OSCheck mCheck;
};

}  // namespace Fayn
