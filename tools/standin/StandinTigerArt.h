// The tiger's stand-in pictures: its striped head (plain, flinching, bandaged), its paws, the skulls it
// throws (pale, and glowing green in flight), the claw swipe, the motion streaks and the bone chunks.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

bool IsTigerRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel of theCels, each theWidth x theHeight: "tiger-head" an orange striped
// head with yellow eyes and white fangs, "tiger-hit" the same flinching (eyes shut, mouth open),
// "tiger-bandaged" the head wrapped in white bandages; "tiger-paw-back-left/right" a striped forearm,
// "tiger-paw-front-left/right" a striped paw with white claws; "tiger-skull-left/right" a pale skull turned
// to its side, "tiger-skull-glow-left/right" the same glowing green; "tiger-swipe" three white claw arcs
// that sweep further cel by cel; "tiger-streaks-up/down" slanting motion streaks; "bone-chunk-1/2/3" small
// broken pieces of bone.
uint32_t TigerPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                    int theHeight);

}  // namespace Standin
