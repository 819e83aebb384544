// The soft dark edge the game draws round a window left bright on a dimmed screen (the challenge help's
// window onto the bonus bar, a tip's cut-out).
#pragma once

namespace Fayn {

class MemoryImage;

// A new image of theWidth x theHeight, clear but for ten black one-pixel rings from the border inwards,
// their alpha 128 falling by 12.8 in single precision (so the sixth ring is 63, not 64). Null for an empty
// size. The caller owns it.
MemoryImage* MakeSoftEdgeImage(int theWidth, int theHeight);

}  // namespace Fayn
