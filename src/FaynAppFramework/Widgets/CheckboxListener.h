// What a check box tells its owner: its new state after a press.
#pragma once

namespace Fayn {

class CheckboxListener {
 public:
  virtual void CheckboxChecked(int theId, bool checked) {
    (void)theId;
    (void)checked;
  }

 protected:
  // Owners are never deleted through a listener pointer.
  ~CheckboxListener() = default;
};

}  // namespace Fayn
