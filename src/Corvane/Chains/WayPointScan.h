// The first curve point near a place. A will-o'-wisp swarm asks this of every curve for every critter on
// every update, and most answers are "none" after a walk over thousands of points, so the walk is the
// swarm's whole cost.
#pragma once

#include "Corvane/Chains/WayPoint.h"

#include <vector>

namespace Fayn {

// The first index from theFirst on, one point at a time, whose point lies strictly within the squared
// distance theMaxDistSq of (x, y), computed in float as dx * dx + dy * dy; -1 when none (a NaN distance
// never counts).
int FirstWayPointWithin(const std::vector<WayPoint>& thePoints, int theFirst, float x, float y,
                        float theMaxDistSq);

}  // namespace Fayn
