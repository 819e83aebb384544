// One timed point of a waypoint path.
#pragma once

#include "FaynAppFramework/Foundation/FaynVector.h"

#include <cstdint>

namespace PIL {

class Waypoint {
 public:
  // True: the control points come from the neighbouring waypoints; false: from mControl1 and mControl2.
  bool mAutoControl = false;
  Fayn::FaynVector2 mControl1;  // as given when the waypoint was added
  Fayn::FaynVector2 mControl2;  // mControl1 mirrored through the point
  Fayn::FaynVector2 mPoint;
  float mTime = 0;     // mFrame / 100
  int32_t mFrame = 0;  // the update at which the path reaches the point
};

}  // namespace PIL
