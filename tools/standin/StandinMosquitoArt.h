// The stand-in pictures of the fourth zone's boss, the mosquito: its grey-brown body with glassy wings and
// a long proboscis (at rest, throwing, hit and bandaged), its blinking eyes, its chewing mouth, the rock
// crumbs it spits and the small mosquitoes of its swarms.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

bool IsMosquitoRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel, each cel theWidth x theHeight: "mosquito-idle" a grey-brown mosquito
// from the front, wings spread behind its head, six thin legs and a dark proboscis from the mouth down to
// the right; "mosquito-throw" the same with its wings raised high and its front legs flung out;
// "mosquito-hit" the same flushed red with its eyes screwed shut; "mosquito-bandaged" the body wrapped in
// white bandages; "mosquito-eyes-wide", "-half" and "-closed" its two red compound eyes open, half-lidded
// and shut; "mosquito-chew" the mouth opening and closing cel by cel on grey bits; "mosquito-rock" a small
// grey-brown stone, a different outline in each cel; "mosquito-bug" a tiny dark mosquito with pale wings.
uint32_t MosquitoPixel(const std::string& theRecipe, int theCel, int x, int y, int theWidth, int theHeight);

}  // namespace Standin
