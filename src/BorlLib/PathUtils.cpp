/*
 * Cuts up path strings, derives resource ids, lists and measures files through the p_ calls, and
 * works out the way from one folder to another. For that last task TakeDrive and Components
 * prepare both paths. GetRelativePath then builds a tree in which the starting folder is a chain
 * of left links and the target's differing folders hang off to the right.
 */
#include "BorlLib/PathUtils.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "PakLib/PakInterface.h"
#include "System/TimeFunctions.h"

#include <algorithm>
#include <cctype>

namespace BorlLib {

std::string StripFileName(const std::string& thePath) { return Fayn::GetFileName(thePath); }

std::string StripDirectory(const std::string& thePath) {
  // Keeps the folder part without its last separator: a/b/c.png gives a/b.
  std::string::size_type pos = thePath.find_last_of("/\\");
  return pos == std::string::npos ? thePath : thePath.substr(0, pos);
}

std::string StripFileExtension(const std::string& thePath) {
  std::string::size_type pos = thePath.rfind('.');
  return pos == std::string::npos ? thePath : thePath.substr(0, pos);
}

std::string PathToResName(const std::string& thePath, const std::string& theFolderPrefix,
                          const std::string& theIdPrefix) {
  std::string::size_type pos = thePath.find(theFolderPrefix);
  if (pos == std::string::npos) return "";
  std::string name = theIdPrefix;
  for (char c : thePath.substr(pos + theFolderPrefix.size())) name += (c == '/' || c == '\\') ? '_' : c;
  // A path that ends in a separator would leave a trailing "_", so one is taken off.
  if (!name.empty() && name.back() == '_') name.pop_back();
  return Fayn::StringToUpper(name);
}

std::vector<std::string> GetFilesInDirectory(const std::string& thePattern) {
  std::vector<std::pair<int, std::string>> entries;
  WIN32_FIND_DATAA data;
  HANDLE h = p_FindFirstFile(thePattern.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return {};
  // The search's first call has already filled data, so an entry is stored before the next is
  // asked for.
  do {
    SYSTEMTIME when{};
    FileTimeToSystemTime(&data.ftLastWriteTime, &when);
    entries.emplace_back(when.wYear, data.cFileName);
  } while (p_FindNextFile(h, &data));
  p_FindClose(h);
  // Stable, so that files of one year keep the search's (sorted) order from run to run.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (auto& entry : entries) names.push_back(std::move(entry.second));
  return names;
}

int GetFileSizeInBytes(PFILE* theFile) {
  long position = p_ftell(theFile);
  p_fseek(theFile, 0, SEEK_END);
  long size = p_ftell(theFile);
  p_fseek(theFile, position, SEEK_SET);
  return static_cast<int>(size);
}

int GetFileSizeInBytes(const std::string& thePath) {
  PFILE* file = p_fopen(thePath.c_str(), "r");
  if (file == nullptr) return -1;
  int size = GetFileSizeInBytes(file);
  p_fclose(file);
  return size;
}

namespace {

// Splits off the drive ("X:" and the separator after it); returns the upper-case letter or 0.
char TakeDrive(std::string& ioPath) {
  // "c:\a\b" returns 'C' and leaves "a\b"; a bare "c:" leaves nothing.
  if (ioPath.size() < 2 || ioPath[1] != ':') return 0;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(ioPath[0])));
  ioPath.erase(0, std::min<std::string::size_type>(3, ioPath.size()));
  return letter;
}

std::vector<std::string> Components(const std::string& inPath) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  // A leading or doubled separator yields an empty component, a trailing one does not.
  while (start < inPath.size()) {
    std::string::size_type sep = inPath.find_first_of("/\\", start);
    if (sep == std::string::npos) sep = inPath.size();
    parts.push_back(inPath.substr(start, sep - start));
    start = sep + 1;
  }
  return parts;
}

}  // namespace

std::string GetRelativePath(const std::string& theFrom, const std::string& theTo) {
  if (theFrom.empty() || theTo.empty()) return "";
  std::string from = theFrom;
  std::string to = theTo;
  char fromDrive = TakeDrive(from);
  char toDrive = TakeDrive(to);
  // A drive on just one side is no difference; the folders are still compared.
  if (fromDrive != 0 && toDrive != 0 && fromDrive != toDrive) return theTo;
  if (!from.empty() && (from.back() == '/' || from.back() == '\\')) from.pop_back();
  if (!to.empty() && (to.back() == '/' || to.back() == '\\')) to.pop_back();

  using Node = TBinaryTree<std::string>;
  // Stands above the first folder and holds no name. It owns every node below it, so leaving the
  // function frees the tree.
  Node root;
  Node* deepest = &root;
  for (const std::string& part : Components(from)) {
    Node* node = new Node;
    node->SetData(part);
    deepest->SetLeft(node);
    deepest = node;
  }
  Node* current = &root;
  for (const std::string& part : Components(to)) {
    // The comparison is case-sensitive. New nodes get no left child, so after the first mismatch
    // the remaining parts all go to the right.
    if (current->GetLeft() != nullptr && current->GetLeft()->GetData() == part) {
      current = current->GetLeft();
    } else {
      Node* node = new Node;
      node->SetData(part);
      current->SetRight(node);
      current = node;
    }
  }

  std::string result;
  Node* node = deepest;
  // For a\b\c to a\d\e the walk starts at c, climbs to b and a with "..\" each time, then follows
  // a's right links, adding "d\" and "e\".
  for (;;) {
    if (node->GetRight() == nullptr) {
      if (node->GetParent() == nullptr) break;
      result += "..\\";
      node = node->GetParent();
    } else {
      node = node->GetRight();
      result += node->GetData() + "\\";
      // The target's last folder has no right child; another pass would start climbing again.
      if (node->GetRight() == nullptr) break;
    }
  }
  if (!result.empty() && result.back() != '\\' && result.back() != '/') result += '\\';
  return result;
}

}  // namespace BorlLib
