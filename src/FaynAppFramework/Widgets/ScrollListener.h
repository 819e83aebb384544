// What a scroll bar tells its owner: every change of its value.
#pragma once

namespace Fayn {

class ScrollListener {
 public:
  virtual void ScrollPosition(int theId, double thePosition) {
    (void)theId;
    (void)thePosition;
  }

 protected:
  // Owners are never deleted through a listener pointer.
  ~ScrollListener() = default;
};

}  // namespace Fayn
