// What a slider tells its owner: its value, during a drag and at every release.
#pragma once

namespace Fayn {

class SliderListener {
 public:
  virtual void SliderVal(int theId, double theVal) {
    (void)theId;
    (void)theVal;
  }

 protected:
  // Owners are never deleted through a listener pointer.
  ~SliderListener() = default;
};

}  // namespace Fayn
