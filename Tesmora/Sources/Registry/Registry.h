// The process-wide preferences store: the key tree, read from one XML property list when the registry is
// first used and written back atomically at exit and on RegFlushKey. A file that cannot be parsed is kept
// beside the new one as "<name>.bad" rather than overwritten.
#pragma once

#include "Registry/RegistryNode.h"

#include <memory>
#include <string>
#include <vector>

namespace Halvorn {

inline constexpr const char* k_RegistryRootName = "registry";
inline constexpr const char* kDefaultRegistryFileName = "/Tavrin/Pellacord/RegistryData.xml";
// Unreadable preference files kept: the newest as ".bad", older ones as ".bad.1", ".bad.2" ...; the
// oldest beyond this count is dropped.
inline constexpr int kKeptBadPreferenceFiles = 4;

class CRegistry {
 public:
  // Loads the tree from the file (or creates a fresh file when there is none).
  explicit CRegistry(std::string inPath);
  CRegistry(const CRegistry&) = delete;
  CRegistry& operator=(const CRegistry&) = delete;

  // The one store, made on first use with the path set before then or the default path; saved at exit.
  static CRegistry& Instance();
  // The path the next Instance() creation uses (a host path, kept in mRegistryPath); ignored once the
  // store exists.
  static void SetPendingPath(const std::string& inHostPath);
  static std::string GetPendingPath();
  // The path set before first use, null by default. A plain pointer, so that it may be set from another
  // unit's static initialisation.
  static char* mRegistryPath;
  static bool InstanceExists();
  // The per-user folder, then kDefaultRegistryFileName.
  static std::string DefaultPath();

  CRegistryNode* GetTopNode() const { return mTopNode.get(); }
  const std::string& GetPath() const { return mPath; }
  // True when the file on disk could not be read as a registry and will be kept as ".bad" by the next save,
  // moving earlier kept copies one number up.
  bool HasBadFile() const { return mBadFile; }

  // Writes the whole tree; false when the file could not be written (the old file is then unchanged).
  bool WriteRegistryData();
  // Keeps a removed key alive (unreachable, never saved) so that handles to it stay harmless.
  void Retire(std::unique_ptr<CRegistryNode> inNode);

 private:
  void OpenRegistry();
  bool ReadRegistry(const PropertyListValue& inRoot);
  void ParseDictionary(const PropertyListValue& inDictionary, CRegistryNode* ioNode);
  bool CreateRegistryFileAtPath();
  void CreateMainSubKeys();
  static void WriteRegistryKey(const CRegistryNode* inNode, PropertyListValue& ioParent);
  bool WriteToDisk(const std::string& inXml);

  std::unique_ptr<CRegistryNode> mTopNode;
  std::string mPath;
  bool mBadFile = false;
  std::vector<std::unique_ptr<CRegistryNode>> mRetired;
};

}  // namespace Halvorn
