// Where a name of the file layer points: the per-user folder or the resource folder, and the lookup of
// resource names that ignores case (game code builds names such as IMAGES/1200/PARTICLES/NAME/NAME.PPF
// for files stored in other cases).
#include "PakLib/PakInterface.h"

#include "Module/HostGlue.h"
#include "System/PathSeparators.h"

#include <atomic>
#include <cctype>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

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

// What a lookup batch on this thread has found out (PakLookupBatch): the paths asked about, whether each
// exists, and the folders whose kept listing was current.
struct BatchState {
  int mDepth = 0;
  std::unordered_map<std::string, bool> mExists;
  std::unordered_map<std::string, bool> mCurrent;
};
thread_local BatchState tBatch;

bool Exists(const std::string& inPath) {
  if (tBatch.mDepth > 0) {
    const auto it = tBatch.mExists.find(inPath);
    if (it != tBatch.mExists.end()) return it->second;
  }
  struct stat st;
  const bool exists = ::stat(inPath.c_str(), &st) == 0;
  if (tBatch.mDepth > 0) tBatch.mExists.emplace(inPath, exists);
  return exists;
}

// Listings of the folders searched ignoring case, read once and kept: the same folders are searched again
// and again while resources load, and extension probes miss far more often than they hit. A miss is
// answered from the listing unless the folder changed since it was read (its modification time moved, or
// it was modified so shortly before the read that a change in the same clock tick could hide). Shared by
// the loading threads, hence the lock.
struct Listing {
  // Lower-cased name to the first entry of that spelling in the folder's order.
  std::unordered_map<std::string, std::string> mByLowerName;
  struct timespec mModified = {};
  bool mSettled = false;
};

std::mutex gListingLock;
std::unordered_map<std::string, Listing> gListings;
// A folder named in another case than its own (game code spells particle folders in capitals), as the
// walk found it: the later names in it go to its kept listing without walking again.
std::unordered_map<std::string, std::string> gFolderSpellings;
std::atomic<uint64_t> gListingReads{0};

// Folders modified less than this before they were listed may still change within the same time stamp.
constexpr time_t kSettledSeconds = 2;

std::string Lowered(const std::string& inName) {
  std::string out = inName;
  for (char& c : out) c = char(::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

Listing ReadListing(const std::string& inFolder) {
  Listing listing;
  struct stat st;
  if (::stat(inFolder.c_str(), &st) != 0) return listing;
  DIR* dir = ::opendir(inFolder.c_str());
  if (dir == nullptr) return listing;
  gListingReads.fetch_add(1, std::memory_order_relaxed);
  while (struct dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    listing.mByLowerName.emplace(Lowered(name), name);
  }
  ::closedir(dir);
  listing.mModified = st.st_mtim;
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  listing.mSettled = st.st_mtim.tv_sec + kSettledSeconds < now.tv_sec;
  return listing;
}

// True when the kept listing may answer a miss: the folder is unchanged since it was read.
bool StillCurrent(const std::string& inFolder, const Listing& inListing) {
  if (!inListing.mSettled) return false;
  // Within a batch a current listing stays current; one found stale is read again, so that answer is not
  // kept.
  if (tBatch.mDepth > 0 && tBatch.mCurrent.count(inFolder) != 0) return true;
  struct stat st;
  const bool current = ::stat(inFolder.c_str(), &st) == 0 && SameTime(st.st_mtim, inListing.mModified);
  if (current && tBatch.mDepth > 0) tBatch.mCurrent.emplace(inFolder, true);
  return current;
}

// The name in inFolder that equals inName ignoring case, or the empty string.
std::string FindIgnoringCase(const std::string& inFolder, const std::string& inName) {
  const std::string lowered = Lowered(inName);
  std::lock_guard<std::mutex> lock(gListingLock);
  auto it = gListings.find(inFolder);
  if (it == gListings.end()) it = gListings.emplace(inFolder, ReadListing(inFolder)).first;
  auto found = it->second.mByLowerName.find(lowered);
  if (found != it->second.mByLowerName.end()) return found->second;
  // A miss: the folder is read again only when it may hold files that appeared since.
  if (StillCurrent(inFolder, it->second)) return "";
  it->second = ReadListing(inFolder);
  found = it->second.mByLowerName.find(lowered);
  return found != it->second.mByLowerName.end() ? found->second : "";
}

// The name in inFolder that equals inName ignoring case ("" for none) when inFolder has a kept listing that
// is still current, which also shows the folder is still there; nothing otherwise (the folder may have gone
// or changed since it was listed, and the walk from the resource folder decides).
std::optional<std::string> FindInCurrentListing(const std::string& inFolder, const std::string& inName) {
  const std::string lowered = Lowered(inName);
  std::lock_guard<std::mutex> lock(gListingLock);
  auto it = gListings.find(inFolder);
  if (it == gListings.end() || !StillCurrent(inFolder, it->second)) return std::nullopt;
  auto found = it->second.mByLowerName.find(lowered);
  return found != it->second.mByLowerName.end() ? found->second : std::string();
}

// The host path of a resource or user name, and whether it names something that exists.
struct Resolved {
  std::string mPath;
  bool mExists = false;
};

// The answer a current listing of inFolder gives for inName, inFound being the listing's spelling of it.
Resolved FromListing(const std::string& inFolder, const std::string& inName, const std::string& inFound) {
  if (inFound.empty()) return {inFolder + "/" + inName, false};
  // The listing keeps one spelling of a name; the folder may hold the name as given beside it.
  if (inFound != inName && Exists(inFolder + "/" + inName)) return {inFolder + "/" + inName, true};
  return {inFolder + "/" + inFound, true};
}

Resolved Resolve(const char* inName) {
  // The name is normalised before anything else, so no ".." reaches the host: a name is judged by the
  // folder it really points into.
  std::optional<std::string> normal = Normalised(Halvorn::WithSlashes(inName != nullptr ? inName : ""));
  if (!normal) return {};  // it leaves the resource folder
  if (!normal->empty() && (*normal)[0] == '/') {
    if (InUserFolder(*normal)) return {*normal, Exists(*normal)};
    normal->erase(0, 1);  // any other absolute name lies below the resource folder
  }
  const std::string& name = *normal;

  std::string folder = Halvorn::ResourceFolder();
  std::string path = folder;
  while (!path.empty() && path.back() == '/') path.pop_back();
  // A name in a folder listed before, unchanged since and spelled as that folder is (the extension probes of
  // an image, the files of one group) is answered from that listing: one stat, of the folder.
  const size_t lastSlash = name.rfind('/');
  const std::string parent = lastSlash == std::string::npos ? path : path + "/" + name.substr(0, lastSlash);
  const std::string last = name.substr(lastSlash == std::string::npos ? 0 : lastSlash + 1);
  if (!last.empty()) {
    if (std::optional<std::string> found = FindInCurrentListing(parent.empty() ? "/" : parent, last))
      return FromListing(parent, last, *found);
  }
  std::string exact = folder + name;
  // A folder found before in another spelling answers from its listing while the folder as spelled here is
  // not there, which also rules out the exact name (the folder's own stat is all it costs); its listing
  // answers only while current, which also shows the folder is still there; a folder made since in the
  // spelling given is the walk's to take.
  if (!last.empty() && lastSlash != std::string::npos && exact == parent + "/" + last) {
    std::string spelled;
    {
      std::lock_guard<std::mutex> lock(gListingLock);
      auto it = gFolderSpellings.find(parent);
      if (it != gFolderSpellings.end()) spelled = it->second;
    }
    if (!spelled.empty() && !Exists(parent))
      if (std::optional<std::string> found = FindInCurrentListing(spelled, last))
        return FromListing(spelled, last, *found);
  }
  if (Exists(exact)) return {exact, true};

  // Walk the name one component at a time from the resource folder, taking each as it is when it exists
  // and otherwise the entry that matches it ignoring case. A component without a match ends the walk and
  // the rest is kept as given (so a file about to be created keeps its name).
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
    // The name's folder, found in another spelling than the one given.
    if (matching && slash == lastSlash && lastSlash != std::string::npos && path != parent) {
      std::lock_guard<std::mutex> lock(gListingLock);
      gFolderSpellings[parent] = path;
    }
  }
  return {path, matching};
}

}  // namespace

bool p_IsUserFile(const char* inName) {
  const std::string name = Halvorn::WithSlashes(inName != nullptr ? inName : "");
  return !name.empty() && name[0] == '/' && InUserFolder(*Normalised(name));
}

std::string p_ResolvePath(const char* inName) { return Resolve(inName).mPath; }

std::string p_ResolveExistingPath(const char* inName) {
  Resolved resolved = Resolve(inName);
  return resolved.mExists ? resolved.mPath : std::string();
}

uint64_t p_FolderListingCount() { return gListingReads.load(std::memory_order_relaxed); }

PakLookupBatch::PakLookupBatch() { ++tBatch.mDepth; }

PakLookupBatch::~PakLookupBatch() {
  if (--tBatch.mDepth == 0) Forget();
}

void PakLookupBatch::Forget() {
  tBatch.mExists.clear();
  tBatch.mCurrent.clear();
}
