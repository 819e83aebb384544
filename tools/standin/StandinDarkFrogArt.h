// The dark frog's stand-in pictures: the pieces of its figure (back, head, jaw, tongue, blinking lids, the
// red tattoos that glow as it throws), the molten lava balls it spits and the temple behind its cut-scene.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

bool IsDarkFrogRecipe(const std::string& theRecipe);
// The pixel at (x, y) of a theWidth x theHeight picture drawn by a dark-frog recipe. The figure's pieces
// share one frame (the whole frog), so drawn at the same place they make it: "darkfrog-back" the
// black-purple body with its splayed legs, "darkfrog-top" the head from the front with two bulging red eyes
// and a wide mouth, "darkfrog-tongue" a red tongue hanging from the mouth, "darkfrog-blink-half" and
// "darkfrog-blink-shut" the lids half and fully closed over the eyes, "darkfrog-tattoo-body" and
// "darkfrog-tattoo-head" glowing red zigzag tattoos on the belly and the brow, "darkfrog-jaw" its lower jaw
// hanging open under the mouth. The temple behind its cut-scene, dim stone on black: "darkfrog-pillar",
// "darkfrog-urn" and "darkfrog-vines". The lava ball: "lava-halo" a
// soft orange glow, "lava-twirl" a swirl of yellow light, "lava-glow" a bright orange core,
// "lava-ball" a molten ball with a dark crust.
uint32_t DarkFrogPixel(const std::string& theRecipe, int x, int y, int theWidth, int theHeight);

}  // namespace Standin
