// What deflectors and forces share: settings keyed over the system's frames, an optional waypoint path that
// moves them, and the system they act in.
#pragma once

#include "PIL/TimeLine.h"

namespace PIL {

class System;
class WaypointManager;

template <class Settings>
class Influence {
 public:
  TimeLine mTimeLine;
  Settings* mSettings;          // the time line's current record
  WaypointManager* mWaypoints;  // owned
  System* mSystem = nullptr;

  Influence();
  Influence(const Influence&) = delete;
  Influence& operator=(const Influence&) = delete;
  virtual ~Influence();

  // Takes ownership.
  void AddKeyFrame(int theFrame, Settings* theSettings) { mTimeLine.AddKeyFrame(theFrame, theSettings); }
};

}  // namespace PIL
