// Where a name of the file layer points: the per-user folder or the resource folder, and the lookup of
// resource names that ignores case (game code builds names such as IMAGES/1200/PARTICLES/NAME/NAME.PPF
// for files stored in other cases).
#include "PakLib/PakInterface.h"

#include "Module/HostGlue.h"
#include "System/PathSeparators.h"

#include <dirent.h>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The path without "." and empty components, each ".." taking back the component before it. An absolute
// path cannot climb above the root (as on the host); a relative one that climbs above its start leaves
// the folder it is relative to, and the result is empty then.
std::optional<std::string> Normalised(std::string_view inPath) {
  const bool absolute = !inPath.empty() && inPath[0] == '/';
  std::string out = absolute ? "/" : "";
  out.reserve(inPath.size());
  // Each kept component is written at once; a ".." cuts the output back to the "/" before the last one.
  size_t pos = 0;
  while (pos <= inPath.size()) {
    size_t slash = inPath.find('/', pos);
    if (slash == std::string_view::npos) slash = inPath.size();
    const std::string_view part = inPath.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty() || part == ".") continue;
    const size_t root = absolute ? 1 : 0;
    if (part != "..") {
      if (out.size() > root) out += '/';
      out += part;
    } else if (out.size() > root) {
      const size_t cut = out.rfind('/');
      out.resize(cut == std::string::npos || cut < root ? root : cut);
    } else if (!absolute) {
      return std::nullopt;
    }
  }
  return out;
}

// The per-user folder, normalised and with a trailing "/"; empty when there is none.
std::string UserFolder() {
  char buffer[kGluePathSize];
  if (!GetPreferenceDirectory(buffer) || buffer[0] != '/') return "";
  std::string folder = *Normalised(buffer);
  if (folder.back() != '/') folder += '/';
  return folder;
}

// True when the normalised absolute path is the per-user folder or lies below it.
bool InUserFolder(const std::string& inPath) {
  const std::string user = UserFolder();
  return !user.empty() && inPath.size() >= user.size() - 1 &&
         inPath.compare(0, user.size() - 1, user, 0, user.size() - 1) == 0 &&
         (inPath.size() == user.size() - 1 || inPath[user.size() - 1] == '/');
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
  const std::string name = Halvorn::WithSlashes(inName != nullptr ? inName : "");
  return !name.empty() && name[0] == '/' && InUserFolder(*Normalised(name));
}

std::string p_ResolvePath(const char* inName) {
  // The name is normalised before anything else, so no ".." reaches the host: a name is judged by the
  // folder it really points into.
  std::optional<std::string> normal = Normalised(Halvorn::WithSlashes(inName != nullptr ? inName : ""));
  if (!normal) return "";  // it leaves the resource folder
  if (!normal->empty() && (*normal)[0] == '/') {
    if (InUserFolder(*normal)) return *normal;
    normal->erase(0, 1);  // any other absolute name lies below the resource folder
  }
  const std::string& name = *normal;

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
    if (matching && !Exists(next)) {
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
