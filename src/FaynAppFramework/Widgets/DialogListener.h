// What a dialog tells its owner when one of its buttons is pressed or activated.
#pragma once

namespace Fayn {

class DialogListener {
 public:
  virtual void DialogButtonPress(int theDialogId, int theButtonId) {
    (void)theDialogId;
    (void)theButtonId;
  }
  virtual void DialogButtonDepress(int theDialogId, int theButtonId) {
    (void)theDialogId;
    (void)theButtonId;
  }

 protected:
  // Owners are never deleted through a listener pointer.
  ~DialogListener() = default;
};

}  // namespace Fayn
