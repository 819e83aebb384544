// What the ball and level-end bursts share: a duplicate of their effect thinned out without 3D
// acceleration, and its placing at a point in logical units.
#pragma once

namespace Fayn {

class PIEffect;

// A duplicate of theSource (null when there is none) with its particle counts scaled by 1.0 under 3D
// acceleration, else by theSoftwareScale.
PIEffect* DuplicateExplosion(PIEffect* theSource, float theSoftwareScale);
// Identity, halved for the low-resolution art, then moved to the point in screen units.
void PlaceExplosion(PIEffect* theEffect, int x, int y);

}  // namespace Fayn
