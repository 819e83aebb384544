// Where a name of the file layer points: the per-user folder or the resource folder, and the lookup of
// resource names that ignores case (game code builds names such as IMAGES/1200/PARTICLES/NAME/NAME.PPF
// for files stored in other cases).
#include "PakLib/PakInterface.h"

#include "Module/HostGlue.h"

#include <dirent.h>
#include <map>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace {

std::string Slashed(const char* inName) {
  std::string name(inName != nullptr ? inName : "");
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

std::string UserFolder() {
  char buffer[kGluePathSize];
  if (!GetPreferenceDirectory(buffer) || buffer[0] == '\0') return "";
  std::string folder(buffer);
  if (folder.back() != '/') folder += '/';
  return folder;
}

bool Exists(const std::string& inPath) {
  struct stat st;
  return ::stat(inPath.c_str(), &st) == 0;
}

// Listings of the folders searched ignoring case, kept because the same folders are searched again and
// again while resources load. Shared by the loading threads, hence the lock.
std::mutex gListingLock;
std::map<std::string, std::vector<std::string>> gListings;

std::vector<std::string> ReadListing(const std::string& inFolder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(inFolder.c_str());
  if (dir == nullptr) return names;
  while (struct dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

// The name in inFolder that equals inName ignoring case, or the empty string.
std::string FindIgnoringCase(const std::string& inFolder, const std::string& inName) {
  std::lock_guard<std::mutex> lock(gListingLock);
  for (int pass = 0; pass < 2; ++pass) {
    auto it = gListings.find(inFolder);
    // A miss in a kept listing reads the folder again once: files may have appeared since.
    if (it == gListings.end() || pass == 1)
      it = gListings.insert_or_assign(inFolder, ReadListing(inFolder)).first;
    for (const std::string& candidate : it->second)
      if (::strcasecmp(candidate.c_str(), inName.c_str()) == 0) return candidate;
    if (pass == 0 && it->second.empty()) break;
  }
  return "";
}

}  // namespace

bool p_IsUserFile(const char* inName) {
  std::string name = Slashed(inName);
  std::string user = UserFolder();
  return !user.empty() && name.size() >= user.size() - 1 &&
         name.compare(0, user.size() - 1, user, 0, user.size() - 1) == 0 &&
         (name.size() == user.size() - 1 || name[user.size() - 1] == '/');
}

std::string p_ResolvePath(const char* inName) {
  std::string name = Slashed(inName);
  if (p_IsUserFile(inName)) return name;

  std::string folder = Halvorn::ResourceFolder();
  std::string exact = folder + name;
  if (Exists(exact)) return exact;

  // Walk the name one component at a time from the resource folder, taking each as it is when it exists
  // and otherwise the entry that matches it ignoring case. A component without a match ends the walk and
  // the rest is kept as given (so a file about to be created keeps its name).
  std::string path = folder;
  while (!path.empty() && path.back() == '/') path.pop_back();
  size_t pos = 0;
  bool matching = true;
  while (pos <= name.size()) {
    size_t slash = name.find('/', pos);
    if (slash == std::string::npos) slash = name.size();
    std::string part = name.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty()) continue;
    std::string next = path + "/" + part;
    if (matching && part != "." && part != ".." && !Exists(next)) {
      std::string found = FindIgnoringCase(path.empty() ? "/" : path, part);
      if (found.empty())
        matching = false;
      else
        next = path + "/" + found;
    }
    path = next;
  }
  return path;
}
