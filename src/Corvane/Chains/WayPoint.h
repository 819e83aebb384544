// One point of a curve as the game uses it: position, drawing layer, tunnel flag, and the direction
// values worked out the first time they are asked for.
#pragma once

#include "FaynAppFramework/Foundation/FaynVector.h"

#include <cstdint>

namespace Fayn {

class WayPoint {
 public:
  float mX;
  float mY;
  bool mPerpendicularDone = false;
  bool mAvgRotationDone = false;
  FaynVector3 mPerpendicular;  // unit normal of the direction of travel (z = 0)
  float mRotation = 0;         // angle of mPerpendicular, radians in [0, 6.28318)
  float mAvgRotation = 0;      // smoothed rotation given to balls here
  bool mInTunnel = false;
  uint8_t mPriority = 0;  // drawing layer 0 to 4

 public:
  WayPoint(float theX, float theY) : mX(theX), mY(theY) {}
};

}  // namespace Fayn
