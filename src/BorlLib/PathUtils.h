// The helper library's path and file helpers: splitting paths, resource ids from data-file paths,
// listing a find pattern, file sizes and the relative path between two folders.
#pragma once

#include <string>
#include <vector>

struct PFILE;

namespace BorlLib {

// A node that owns its children; the relative-path computation builds its trees from these.
template <typename T>
class TBinaryTree {
 public:
  TBinaryTree() = default;
  TBinaryTree(const TBinaryTree&) = delete;
  TBinaryTree& operator=(const TBinaryTree&) = delete;
  virtual ~TBinaryTree() {
    delete mLeft;
    delete mRight;
  }
  virtual void SetLeft(TBinaryTree* theNode) {
    mLeft = theNode;
    if (theNode) theNode->SetParent(this);
  }
  virtual void SetRight(TBinaryTree* theNode) {
    mRight = theNode;
    if (theNode) theNode->SetParent(this);
  }
  virtual void SetParent(TBinaryTree* theNode) { mParent = theNode; }
  virtual void SetData(const T& theData) { mData = theData; }
  virtual T GetData() const { return mData; }

  TBinaryTree* GetLeft() const { return mLeft; }
  TBinaryTree* GetRight() const { return mRight; }
  TBinaryTree* GetParent() const { return mParent; }
  // The last node reached following left links from the left child; null without a left child.
  TBinaryTree* GetLeftmost() const {
    TBinaryTree* node = mLeft;
    while (node != nullptr && node->mLeft != nullptr) node = node->mLeft;
    return node;
  }

 private:
  TBinaryTree* mLeft = nullptr;
  TBinaryTree* mRight = nullptr;
  TBinaryTree* mParent = nullptr;
  T mData{};
};

std::string StripFileName(const std::string& thePath);
std::string StripDirectory(const std::string& thePath);
std::string StripFileExtension(const std::string& thePath);
// The id prefix and the path after the first occurrence of the folder prefix, separators as "_",
// upper-cased: data/images/level1/ball.png, images/, IMAGE_ gives IMAGE_LEVEL1_BALL.PNG. Empty when the
// folder prefix is not in the path.
std::string PathToResName(const std::string& thePath, const std::string& theFolderPrefix,
                          const std::string& theIdPrefix);
// The names (without folder) of every entry the pattern finds, folders included, ordered by the year of
// their last write; entries of one year keep the search's order.
std::vector<std::string> GetFilesInDirectory(const std::string& thePattern);
// The size of an open file (its position is kept), or of a named one (-1 when it cannot be opened).
int GetFileSizeInBytes(PFILE* theFile);
int GetFileSizeInBytes(const std::string& thePath);
// The relative path from folder theFrom to folder theTo, ending in a backslash: a\b\c to a\d\e gives
// ..\..\d\e\. Folders on different drives give theTo unchanged.
std::string GetRelativePath(const std::string& theFrom, const std::string& theTo);

}  // namespace BorlLib
