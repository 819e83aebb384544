// The final zone's stone head and volcano as stand-in pictures: the grey stone face and its blinking eyes,
// the rock chunks and steam it sheds, the pieces it breaks into, and the red devil's head in its bowl of
// lava with its wings, hands, jaw and the flash of a hit; the torch level's lit stage.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

bool IsStoneHeadRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel of theCels, each theWidth x theHeight: "stone-head" a long grey stone
// face with a heavy brow, deep eyes, a long nose and a straight mouth (cel 0 calm, 1 struck with its eyes
// shut and mouth open, 2 pained and frowning); "stone-eyes" its two glaring eyes whose lids close over the
// cels; "stone-rock" grey chunks of several shapes; "stone-steam" a soft white puff; "stone-piece" a
// cracked grey fragment; "volcano-wings" dark red bat wings beating across the cels; "volcano-hand" a red
// claw turning across the cels; "volcano-bowl" a stone bowl brimming with orange lava; "volcano-head" a
// red horned devil's head with yellow eyes; "volcano-jaw" its lower jaw with white teeth; "volcano-hit"
// the whole devil flashing white to red across the cels. The torch level's stage: "torch-light" a torch's
// warm light fading from the top-left corner, "temple-dais" a round stone dais, "temple-base" the stepped
// stone base under it.
uint32_t StoneHeadPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                        int theHeight);

}  // namespace Standin
