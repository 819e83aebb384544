// A rotated rectangular area that accelerates every movable object inside it in one direction, with
// keyframed settings and an optional waypoint path.
#pragma once

#include "PIL/TimeLine.h"

namespace Fayn {
class Buffer;
class Graphics;
}  // namespace Fayn

namespace PIL {

class ForceSettings;
class MovableObject;
class StreamReader;
class System;
class WaypointManager;

class Force {
 public:
  TimeLine mTimeLine;
  ForceSettings* mSettings;  // the time line's current record
  float mAccelX = 0;         // per update, from the last Update
  float mAccelY = 0;
  float mX = 0;  // centre of the area; taken from the path when it has points
  float mY = 0;
  WaypointManager* mWaypoints;  // owned
  System* mSystem = nullptr;

  Force();
  Force(const Force&) = delete;
  Force& operator=(const Force&) = delete;
  virtual ~Force();

  // Takes ownership.
  void AddKeyFrame(int theFrame, ForceSettings* theSettings);
  void Update(int theFrame);
  // Accelerates the object when it lies inside the rotated area.
  void Apply(MovableObject* theObject) const;
  // The path, the area's outline and an arrow in its direction.
  void DebugDraw(Fayn::Graphics* g) const;

  // Everything but the system; the settings record is written twice, as the time line's current record
  // and on its own.
  void Serialize(Fayn::Buffer& theBuffer) const;
  bool Deserialize(StreamReader& theReader);
};

}  // namespace PIL
