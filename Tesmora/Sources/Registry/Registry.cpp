/*
 * Loads the preferences tree from its file, gives the process one shared store and writes the tree
 * back. The first Instance() call constructs the store: OpenRegistry parses the file,
 * ParseDictionary turns nested dictionaries into keys, and CreateMainSubKeys adds the standard
 * keys still absent. Saving goes the other way, from WriteRegistryKey through a trial parse to
 * WriteToDisk. mBadFile links the two halves: loading sets it for an unreadable file, and the next
 * write moves that file aside first. A path must be set before the first Instance() call to take
 * effect.
 */
#include "Registry/Registry.h"

#include "Files/AtomicWrite.h"
#include "System/Host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Halvorn {

namespace {

// A flag apart from the store lets InstanceExists answer without creating it. As a function-local
// static it also works during another unit's static initialisation.
bool& InstanceMade() {
  static bool sMade = false;
  return sMade;
}

void SaveAtExit() { CRegistry::Instance().WriteRegistryData(); }

bool FileExists(const std::string& inPath) {
  struct stat info;
  return ::stat(inPath.c_str(), &info) == 0;
}

// Creates every missing folder above the file.
bool MakeParentFolders(const std::string& inFilePath) {
  // Starts at 1 to pass over the leading slash: "/a/b/c.xml" makes "/a" and "/a/b" but not the
  // file itself.
  for (size_t slash = inFilePath.find('/', 1); slash != std::string::npos;
       slash = inFilePath.find('/', slash + 1)) {
    const std::string folder = inFilePath.substr(0, slash);
    // A doubled slash, as left by a HOME that ends in "/", names a folder already handled.
    if (folder.empty() || folder.back() == '/') continue;
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Reads the whole file, refusing one larger than any property list we accept.
bool ReadWholeFile(const std::string& inPath, std::string& outData) {
  return HostReadFile(inPath, kPropertyListMaxBytes, outData);
}

std::string KeptBadFileName(const std::string& inPath, int inNumber) {
  return inNumber == 0 ? inPath + ".bad" : inPath + ".bad." + std::to_string(inNumber);
}

// Moves the earlier kept copies one number up (the oldest beyond the count is replaced) and keeps the
// file as the newest, so a second unreadable file never destroys the first.
bool KeepBadFile(const std::string& inPath) {
  // Must run from the highest number down, so that each target has already been moved on: ".bad.2"
  // to ".bad.3", ".bad.1" to ".bad.2", then ".bad" to ".bad.1". A gap in the series gives ENOENT
  // and is no error.
  for (int number = kKeptBadPreferenceFiles - 1; number > 0; --number) {
    const std::string older = KeptBadFileName(inPath, number - 1);
    if (std::rename(older.c_str(), KeptBadFileName(inPath, number).c_str()) != 0 && errno != ENOENT)
      return false;
  }
  return std::rename(inPath.c_str(), KeptBadFileName(inPath, 0).c_str()) == 0;
}

const char* const kMainSubKeys[] = {"HKEY_CLASSES_ROOT",  "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER",
                                    "HKEY_LOCAL_MACHINE", "HKEY_USERS",          "Software"};

}  // namespace

CRegistry::CRegistry(std::string inPath)
    : mTopNode(std::make_unique<CRegistryNode>(k_RegistryRootName, nullptr)), mPath(std::move(inPath)) {
  OpenRegistry();
}

char* CRegistry::mRegistryPath = nullptr;

CRegistry& CRegistry::Instance() {
  static CRegistry sRegistry(mRegistryPath ? std::string(mRegistryPath) : DefaultPath());
  if (!InstanceMade()) {
    InstanceMade() = true;
    // Registered after the store is constructed. Exit handlers and static destructors run in
    // reverse order, so the save happens while the tree still exists.
    std::atexit(SaveAtExit);
  }
  return sRegistry;
}

// The pointer is released with free, so code that sets mRegistryPath directly must store null or
// memory from malloc or strdup. An empty path brings back the default.
void CRegistry::SetPendingPath(const std::string& inHostPath) {
  std::free(mRegistryPath);
  mRegistryPath = inHostPath.empty() ? nullptr : ::strdup(inHostPath.c_str());
}

std::string CRegistry::GetPendingPath() { return mRegistryPath ? mRegistryPath : ""; }

bool CRegistry::InstanceExists() { return InstanceMade(); }

std::string CRegistry::DefaultPath() {
  std::string folder;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the base directory convention asks. HOME comes next,
  // then the user's entry in the password database.
  if (dataHome && dataHome[0] == '/') {
    folder = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    std::string homeText = home && home[0] ? home : "";
    if (homeText.empty()) {
      struct passwd entry;
      struct passwd* found = nullptr;
      char buffer[4096];
      if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        homeText = found->pw_dir;
    }
    folder = homeText + "/.local/share";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + kDefaultRegistryFileName;
}

void CRegistry::OpenRegistry() {
  if (FileExists(mPath)) {
    std::string data;
    PropertyListValue root;
    std::string error;
    if (!ReadWholeFile(mPath, data) || !ParsePropertyList(data.data(), data.size(), root, error) ||
        !ReadRegistry(root)) {
      // ParsePropertyList supplies a message; a failed read or a wrong root leaves it empty. In
      // each case ParseDictionary has not run, so the tree is still empty.
      std::fprintf(stderr, "Preferences file %s is unreadable (%s); starting with empty preferences\n",
                   mPath.c_str(), error.empty() ? "not a registry" : error.c_str());
      mBadFile = true;
    }
  } else {
    CreateRegistryFileAtPath();
  }
  CreateMainSubKeys();
}

bool CRegistry::ReadRegistry(const PropertyListValue& inRoot) {
  if (inRoot.type != PropertyListValue::kDictionary) return false;
  const auto entry = inRoot.dictionary.find(k_RegistryRootName);
  if (entry == inRoot.dictionary.end()) return false;
  // A fresh file maps the root to the empty string.
  if (entry->second.type == PropertyListValue::kString && entry->second.text.empty()) return true;
  if (entry->second.type != PropertyListValue::kDictionary) return false;
  ParseDictionary(entry->second, mTopNode.get());
  return true;
}

// The type decides: a dictionary becomes a sub-key, anything else, arrays included, a value.
void CRegistry::ParseDictionary(const PropertyListValue& inDictionary, CRegistryNode* ioNode) {
  for (const auto& [name, value] : inDictionary.dictionary) {
    if (value.type == PropertyListValue::kDictionary)
      ParseDictionary(value, ioNode->CreateSubKeyNamed(name.c_str()));
    else
      ioNode->SetValue(name.c_str(), value);
  }
}

bool CRegistry::CreateRegistryFileAtPath() {
  PropertyListValue root = PropertyListValue::Dictionary();
  root.dictionary[k_RegistryRootName] = PropertyListValue::String("");
  return WriteToDisk(WritePropertyList(root));
}

void CRegistry::CreateMainSubKeys() {
  for (const char* name : kMainSubKeys)
    if (!mTopNode->HasSubKeyNamed(name)) mTopNode->CreateSubKeyNamed(name);
  // Not null here, because the loop above has just made sure of this key.
  CRegistryNode* machine = mTopNode->GetSubKeyNamed("HKEY_LOCAL_MACHINE");
  if (!machine->HasSubKeyNamed("Software")) machine->CreateSubKeyNamed("Software");
}

void CRegistry::WriteRegistryKey(const CRegistryNode* inNode, PropertyListValue& ioParent) {
  // The reference stays valid through the recursion, since std::map does not move its elements.
  PropertyListValue& dictionary = ioParent.dictionary[inNode->GetCurrentNodeName()];
  dictionary = PropertyListValue::Dictionary();
  if (const auto* values = inNode->GetValues())
    for (const auto& [name, value] : *values) dictionary.dictionary[name] = value;
  // Sub-keys after values: a sub-key replaces a value of the same name.
  for (size_t i = 0; i < inNode->GetTheNumberOfSubKeys(); ++i)
    WriteRegistryKey(inNode->GetSubKeyAtIndex(i), dictionary);
}

bool CRegistry::WriteRegistryData() {
  PropertyListValue root = PropertyListValue::Dictionary();
  WriteRegistryKey(mTopNode.get(), root);
  const std::string xml = WritePropertyList(root);
  // Read our own output back before it replaces anything.
  PropertyListValue check;
  std::string error;
  // Fails, for instance, when keys are nested past kPropertyListMaxDepth or the text exceeds
  // kPropertyListMaxBytes. The file on disk is then left as it was.
  if (!ParsePropertyList(xml.data(), xml.size(), check, error)) return false;
  return WriteToDisk(xml);
}

bool CRegistry::WriteToDisk(const std::string& inXml) {
  if (mPath.empty()) return false;
  if (mBadFile && FileExists(mPath)) {
    // If the unreadable file cannot be moved aside, nothing is written and mBadFile stays set, so
    // a later save tries again. Clearing the flag after the move keeps the new file from being set
    // aside in turn.
    if (!KeepBadFile(mPath)) return false;
    std::fprintf(stderr, "Kept the unreadable preferences file as %s\n", KeptBadFileName(mPath, 0).c_str());
  }
  mBadFile = false;
  if (!MakeParentFolders(mPath)) return false;
  return WriteFileAtomically(mPath, inXml.data(), inXml.size());
}

// Retired nodes stay owned here until the store itself is destroyed, so pointers to them hold
// until then. Null is ignored.
void CRegistry::Retire(std::unique_ptr<CRegistryNode> inNode) {
  if (inNode) mRetired.push_back(std::move(inNode));
}

}  // namespace Halvorn
