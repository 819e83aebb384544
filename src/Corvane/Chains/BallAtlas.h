// The balls' pictures packed into one shared texture at load: the rolling strips of every colour (and
// their colour-blind looks), the shadow, the glow, the power-up and multiplier balls with their rings and
// overlays, so that a chain of mixed colours draws in a few device draws.
#pragma once

#include <memory>

namespace Fayn {

class MemoryImage;

// Packs the ball pictures now loaded into one shared image (ImageAtlas.h) of at most theMaxSide a side;
// null when nothing was packed. The packed pictures keep it alive; the result is only for inspection.
std::shared_ptr<MemoryImage> PackBallImages(int theMaxSide);

}  // namespace Fayn
