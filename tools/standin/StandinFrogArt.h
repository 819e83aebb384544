// The frog shooter seen from above, facing down, in the parts the game layers: its shadow, legs, mouth and
// tongue under the loaded ball, the socket of the next ball, the body over them with holes where both
// balls show, and the eyes that close over the body's open ones; and the lily pads it hops between.
// Every part is drawn from one picture of the frog in the game's own units, cut to the place the game
// puts that part at, so the parts meet.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsFrogRecipe(const std::string& theRecipe);

// The pixel at (x, y) of cel theCel of a picture drawn by a frog recipe: "frog-body" (open eyes, spotted
// back, the holes for the socket and the mouth), "frog-eyes" (cel 0 open, 1 shut), "frog-mouth" (cel 0
// shut, then open), "frog-legs", "frog-tongue", "frog-shadow", "socket"; the cannon frog's
// "frog-cannon-body" (bronze bands round its back), "frog-cannon-mouth" and "frog-cannon-legs" where the
// game puts them; "frog-rune" a glowing ring of theColour about the socket (the cannon's loaded colour),
// "frog-chevrons" the stripes the game runs along the cannon's aiming lines; "frog-inked-top" the frog's
// body and legs covered in the squid's glossy ink (its eyes peering out, drips below), "frog-inked-bottom"
// its inked mouth, "frog-plague-top" and "frog-plague-bottom" the same turned sickly green under pustules;
// "frog-lightning-body" and "frog-lightning-legs" the lightning frog, electric blue with crackles;
// "frog-laser-body" the laser frog, crimson with dark eye sockets, and "frog-laser-eyes" its eyes glowing red
// (cel 1 brighter); "lilypad" a round leaf with its notch and veins, cel 0 plain and cel 1 lit.
uint32_t FrogPixel(const std::string& theRecipe, int theCel, int x, int y, int theWidth, int theHeight,
                   uint32_t theColour);

}  // namespace Standin
