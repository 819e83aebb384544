// A path through timed waypoints, made once into a piecewise cubic curve and evaluated at each update's
// frame; emitters, forces and deflectors that have one take their position from it.
#pragma once

#include "FaynAppFramework/Foundation/FaynVector.h"

#include <cstdint>
#include <vector>

namespace BorlLib {
class Bezier;
}  // namespace BorlLib

namespace Fayn {
class Buffer;
class Graphics;
}  // namespace Fayn

namespace PIL {

class StreamReader;
class Waypoint;

class WaypointManager {
 public:
  BorlLib::Bezier* mCurve = nullptr;  // owned; empty until Init builds it
  std::vector<Waypoint*> mPoints;     // owned, in the order added
  float mTotalTime = 0;               // the last waypoint's time
  int32_t mTotalFrames = 0;           // the last waypoint's frame
  Fayn::FaynVector2 mLastPoint;       // the position of the last Update
  bool mAtEnd = false;                // set once the path has reached its end; never cleared
  bool mLoop = false;

  WaypointManager();
  WaypointManager(const WaypointManager& theOther);
  virtual ~WaypointManager();
  // An independent copy of the other's curve and waypoints.
  virtual WaypointManager& operator=(const WaypointManager& theOther);

  // Waypoints come in ascending frames. With theControl the point leaves (or arrives) through it and the
  // mirrored control lies on the other side.
  void AddPoint(int theFrame, const Fayn::FaynVector2& thePoint, bool autoControl,
                const Fayn::FaynVector2* theControl);
  // Builds the curve once; fewer than two waypoints make none.
  void Init(bool makeDebugImage);
  void Update(int theFrame);

  const Fayn::FaynVector2& GetLastPoint() const { return mLastPoint; }
  bool AtEnd() const { return mAtEnd; }
  // The curve's points: 0 until Init has built it.
  int GetNumPoints() const;
  void DebugDraw(Fayn::Graphics* g, float theScale);
  // Deletes the curve and every waypoint.
  void Clean();

  // The curve in its text form, the totals, the end flag, the last point and the waypoints.
  void Serialize(Fayn::Buffer& theBuffer) const;
  // Replaces the path; the curve's debug picture is not drawn again.
  bool Deserialize(StreamReader& theReader);
};

}  // namespace PIL
