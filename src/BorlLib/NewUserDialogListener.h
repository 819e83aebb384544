// What the new-user dialog tells its owner about the name the player confirmed.
#pragma once

namespace BorlLib {

class NewUserDialogListener {
 public:
  virtual void BlankNameEntered() {}
  virtual void NameIsAllSpaces() {}
  // A usable name was confirmed (false), or the dialog was cancelled (true).
  virtual void FinishedNewUser(bool isCancelled) { (void)isCancelled; }

 protected:
  // Owners are never deleted through a listener pointer.
  ~NewUserDialogListener() = default;
};

}  // namespace BorlLib
