// A value that swings between two bounds with constant acceleration; the speed is kept at a turn, so the
// motion overshoots the bound it leaves and clamps only at the bound it approaches.
#pragma once

namespace Fayn {
class DataSync;
}

namespace BorlLib {

class Oscillator {
 public:
  void Init(float theLower, float theUpper, bool startAtUpper, float theAcceleration);
  void Update();
  float GetVal() const { return mValue; }
  // Value, bounds, speed and acceleration, then the direction; a loaded value that is not finite marks
  // the save as damaged.
  void SyncState(Fayn::DataSync& theSync);

 private:
  float mValue = 0;
  float mLower = 0;
  float mUpper = 0;
  float mSpeed = 0;
  float mAcceleration = 0;
  bool mRising = true;
};

}  // namespace BorlLib
