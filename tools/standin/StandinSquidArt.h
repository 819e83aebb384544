// The squid's stand-in pictures and those of its shield and ink.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

bool IsSquidRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel of theCels, each theWidth x theHeight: "squid-head" a purple dome with
// two big yellow eyes, "squid-head-dark" its shadow (a dark purple wash over the same dome), "squid-body"
// the purple mantle over the squid's lower tentacles, which ripple cel by cel; "squid-leg-left/right" a
// tentacle hanging at that side that curls further cel by cel; "squid-throw-left/right" that tentacle
// raised, swinging out and back (the ink leaves it at cel 1); "squid-mouth" an open dark mouth,
// "squid-mouth-dark" its shadow; "squid-eyes" the eyelids closing and opening; "squid-squirt" a pale blue
// drop of sweat that bursts cel by cel; "ink-glob" a black teardrop of ink, "ink-drop" a black droplet,
// "ink-cloud" a soft black cloud; "squid-bandaged" the squid wrapped in bandages; "squid-shield" a
// glowing blue quarter arc about the picture's bottom-left corner, from above it round to its right,
// "squid-shield-glow" its soft halo, "squid-shield-piece" a broken stretch of the arc; "ink-splat" black
// ink running down.
uint32_t SquidPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                    int theHeight);

}  // namespace Standin
