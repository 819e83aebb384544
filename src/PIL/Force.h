// A rotated rectangular area that accelerates every movable object inside it in one direction, with
// keyframed settings and an optional waypoint path.
#pragma once

#include "PIL/Influence.h"

namespace Fayn {
class Buffer;
class Graphics;
}  // namespace Fayn

namespace PIL {

class ForceSettings;
class MovableObject;
class StreamReader;

class Force : public Influence<ForceSettings> {
 public:
  float mAccelX = 0;  // per update, from the last Update
  float mAccelY = 0;
  float mX = 0;  // centre of the area; taken from the path when it has points
  float mY = 0;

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
