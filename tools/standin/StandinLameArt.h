// The stand-in pictures of the final zone's chicken-legged tiki and of its fake credits.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsLameRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel of theCels, each theWidth x theHeight: "lame-tiki-idle" a carved brown
// tiki head, "lame-tiki-throw" the same with its mouth wide open, "lame-tiki-hit" with crossed eyes,
// "lame-tiki-cry" with blue tears; "lame-eyes" eyelids closing over the cels; "lame-leg-left" and
// "lame-leg-right" yellow chicken legs with three toes; "lame-egg" a speckled egg; "lame-shell" a piece of
// shell, each cel another shape; "lame-feather" a white feather; "lame-tear" a blue drop; "lame-flag" a
// white flag on a stick; "credits-wood-top" and "credits-wood-bottom" wooden planks whose teeth point at
// each other; "credits-backdrop" a dark red curtain; "stone-idol" a grey stone head; "stone-idol-eyes" two
// glowing eyes; "credits-rock" a grey stone; "tiki-face" a pale tiki face; "cloaked-rest" a hooded
// figure in a purple robe, glowing eyes in its hood and its hands hanging at its sides, "cloaked-clap" the
// same raising its hands until they meet in the last cel, "cloaked-shadow" its black outline.
uint32_t LamePixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                   int theHeight);

}  // namespace Standin
