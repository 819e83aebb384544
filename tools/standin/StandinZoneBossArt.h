// The stand-in pictures of the second and third zones' bosses: the doctor with its masked face, feather
// crown, carved staffs, glowing runes, shields and tiki posts, and the skeleton chief with its jaw, its
// throw and flinch, the shrunken heads it throws and the mini skeletons it sends out.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsZoneBossRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel of theCels, each theWidth x theHeight. The doctor's: "doctor-face" a
// white mask (calm in cel 0, lifting through cels 1 to 3 with a widening mouth, grimacing from cel 4);
// "doctor-hair" a crown of feathers that fan wider cel by cel; "doctor-rod" a carved brown staff with a
// red stone at its tip; "glow-rings" white rings; "glow-circle" a soft white disc; "doctor-ball" a glowing
// yellow ball; "rune" a blue glyph in a circle, "rune-outline" its bright rim; "doctor-bandaged" the mask
// wrapped in bandages; "shield-circle" a ring of blue light, "shield-triangle" a triangle of orange light,
// "shield-glow" a faint disc; "tiki-purple" and "tiki-orange" carved posts, "tiki-glow" a halo, "tiki-hand"
// a hand. The skeleton's: "skeleton-body" a bony chief with a feathered head; "skeleton-jaw" a jaw that
// drops cel by cel; "skeleton-throw" the arm lifting and swinging through eight cels, the head leaving the
// mouth at cel 6; "skeleton-hit" the chief thrown back and flashing; "shrunk-head" a small brown head with
// stitched lips; "head-burst" a green splash that spreads; "glowball" a pulsing green orb; "mini-skeleton"
// a small walking skeleton and "mini-shadow" its shadow; "mini-ribs" a ribcage opening cel by cel, and its
// "mini-ribs-shadow"; "mini-head", "mini-head-closed", "mini-head-shadow"; "mini-jaw", "mini-jaw-shadow";
// "mini-explode" bones flying apart; "skeleton-bandaged" the chief in bandages.
uint32_t ZoneBossPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                       int theHeight);

}  // namespace Standin
