// A thick line segment off which movable objects bounce, with keyframed settings and an optional waypoint
// path that moves its centre.
#pragma once

#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "PIL/Influence.h"

namespace Fayn {
class Buffer;
class Graphics;
}  // namespace Fayn

namespace PIL {

class DeflectorSettings;
class MovableObject;
class StreamReader;

class Deflector : public Influence<DeflectorSettings> {
 public:
  Fayn::TRect<int> mRect;         // the thick segment turned back to horizontal
  Fayn::TPoint<int> mCorners[4];  // the thick segment as placed on screen
  float mEnd1X = 0;               // the ends after the angle offset
  float mEnd2X = 0;
  float mEnd1Y = 0;
  float mEnd2Y = 0;
  float mBaseAngle = 0;  // fixed at frame 0
  int32_t mLastFrame = 0;
  float mOffset1X = 0;  // the ends relative to the centre, fixed at frame 0
  float mOffset1Y = 0;
  float mOffset2X = 0;
  float mOffset2Y = 0;
  int32_t mId = -1;  // the position in the system's deflector list
  float mX1 = 0;     // the segment as the caller sets it
  float mY1 = 0;
  float mX2 = 0;
  float mY2 = 0;
  float mCenterX = 0;
  float mCenterY = 0;

  // Frame 0 fixes the centre, the ends relative to it and the segment's angle.
  void Update(int theFrame);
  // Bounces an object that touches the segment, or lets it pass for good when the hit chance says so.
  void Apply(MovableObject* theObject) const;
  void DebugDraw(Fayn::Graphics* g) const;

  // Everything but the system; the settings record is written twice, as the time line's current record
  // and on its own.
  void Serialize(Fayn::Buffer& theBuffer) const;
  bool Deserialize(StreamReader& theReader);
};

}  // namespace PIL
