// What a button tells its owner, by the id the owner gave it. Owners override what they need.
#pragma once

namespace Fayn {

class ButtonListener {
 public:
  virtual void ButtonPress(int theId) { (void)theId; }
  // Owners that do not care about double presses override only the one-argument form.
  virtual void ButtonPress(int theId, int theClickCount) {
    (void)theClickCount;
    ButtonPress(theId);
  }
  virtual void ButtonDepress(int theId) { (void)theId; }
  virtual void ButtonDownTick(int theId) { (void)theId; }
  virtual void ButtonMouseEnter(int theId) { (void)theId; }
  virtual void ButtonMouseLeave(int theId) { (void)theId; }
  virtual void ButtonMouseMove(int theId, int theX, int theY) {
    (void)theId;
    (void)theX;
    (void)theY;
  }

 protected:
  // Owners are never deleted through a listener pointer.
  ~ButtonListener() = default;
};

}  // namespace Fayn
