// The boss death's and the adventure win screen's stand-in pictures: the pale faces and coloured streaks
// that spin into the vortex, the frog it swallows (the frog of the dark frog's cut-scene, with its loose
// pupils, lids and goggle eyes), and the temple room behind the win door (its wall, the stone door and the
// lintel it slides up behind, the frog waiting behind it or the heroic burger, the figures' box with its
// row names and the continue button's frame).
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsBossDeathRecipe(const std::string& theRecipe);
// The pixel at (x, y) of a picture of theWidth x theHeight drawn by a boss-death recipe (one cel):
// "vortex-face" a pale face (theLabel 1 frowning, 2 screaming); "vortex-streak" a white streak along the
// picture's height, bright at its core; "dark-frog" the dark frog seen from the front; "cutscene-frog" the
// player's green frog sitting, seen from the front (the dark frog's cut-scene and the vortex), and
// "cutscene-frog-looking" the same with white eyeballs for the loose "cutscene-pupil"s (black, with a
// glint) the game moves over them; "cutscene-lids" its lids shut over the eyes alone; "cutscene-goggle-eye"
// a goggling white eyeball with red veins; "waiting-frog" a
// green frog with a pink bow; "burger"; "temple-wall" a room of stone blocks; "stone-door" a door of
// stone slabs with a ring; "stone-lintel" the blocks over the doorway; "win-tally" a panel with the names
// of the figures' rows (time, score, lives, bonus) on its left; "button-frame" a gold rim around a clear
// middle.
uint32_t BossDeathPixel(const std::string& theRecipe, const std::string& theLabel, int x, int y, int theWidth,
                        int theHeight);

}  // namespace Standin
