// What a list tells its owner: clicks on a line, the line under the mouse, and leaving the tree.
#pragma once

namespace Fayn {

class ListListener {
 public:
  virtual void ListClicked(int theId, int theIdx, int theClickCount) {
    (void)theId;
    (void)theIdx;
    (void)theClickCount;
  }
  virtual void ListClosed(int theId) { (void)theId; }
  virtual void ListHiliteChanged(int theId, int theOldIdx, int theNewIdx) {
    (void)theId;
    (void)theOldIdx;
    (void)theNewIdx;
  }

 protected:
  // Owners are never deleted through a listener pointer.
  ~ListListener() = default;
};

}  // namespace Fayn
