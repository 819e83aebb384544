// The drawing data all balls share: the glow colours and the caches of pre-blended images. The caches
// stay empty on this host: a display without a 3D device draws the plain images instead.
#pragma once

namespace Fayn {

class Color;
class Image;

constexpr int kNumBlendedSlots = 8;      // six colours, then colour-blind green and purple
constexpr int kNumBlendedPowerups = 15;  // by power type, 0 to 14

// The glow colour of each colour type.
extern const Color gOverlayColors[6];
// Owned; freed by Ball::DeleteBallGlobals.
extern Image* gBlendedBalls[kNumBlendedSlots];
extern Image* gBlendedPowerups[kNumBlendedPowerups][kNumBlendedSlots];

}  // namespace Fayn
