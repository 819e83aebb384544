// The coloured stars that whirl about a stunned frog: a particle system that swells over 22 updates, lasts
// the stun and dies away over 150 updates more.
#pragma once

namespace PIL {
class System;
}  // namespace PIL

namespace Fayn {

// A new system at (theX, theY) for a stun of theTicks updates; the caller owns it.
PIL::System* MakeStunStars(int theTicks, float theX, float theY);

}  // namespace Fayn
