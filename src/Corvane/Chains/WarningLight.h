// A lamp of the skull path along the end of a curve: it fades in while the chain is in danger and out
// when it leaves, and flashes one after another towards the skull. The curve places, updates and saves
// the lamps; only their fading and flashing state is saved, the rest comes from the curve's points.
#pragma once

#include <cstdint>

namespace Fayn {

class DataSync;
class Graphics;

class WarningLight {
 public:
  float mX;
  float mY;
  float mAlpha = 0;     // the unlit lamp, 0 to 255
  float mRotation = 0;  // radians
  float mLitAlpha = 0;  // the flash, 0 to 255
  // Positive while the flash rises, negative while it falls, 0 when idle.
  float mLitStep = 0;
  float mWayPoint = -1;
  int32_t mFadeDir = 0;  // 1 fading in, -1 fading out, 0 still
  int32_t mUpdateCount = 0;
  int32_t mPriority = 0;  // drawing layer

 public:
  WarningLight(float x, float y) : mX(x), mY(y) {}

  // True in the update in which a rising flash peaks at 255; the flash only runs while the lamp is still.
  bool Update();
  void Draw(Graphics* g);
  // A loaded flash must be finite and within what the update loops handle, else DataReaderException.
  void SyncState(DataSync& theSync);
};

}  // namespace Fayn
