// The drawing data all balls share: the glow colours and the caches of pre-blended images, which a display
// without a 3D device draws balls from so that they still glide at quarter pixels. The caches fill on
// first use, on the main thread.
#pragma once

namespace Fayn {

class BlendedImage;
class Color;

constexpr int kNumBlendedSlots = 8;      // six colours, then colour-blind green and purple
constexpr int kNumBlendedPowerups = 15;  // by power type, 0 to 14

// The glow colour of each colour type.
extern const Color gOverlayColors[6];
// Owned; freed by Ball::DeleteBallGlobals.
extern BlendedImage* gBlendedBalls[kNumBlendedSlots];
extern BlendedImage* gBlendedPowerups[kNumBlendedPowerups][kNumBlendedSlots];

}  // namespace Fayn
