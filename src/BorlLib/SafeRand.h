// The game code's everyday random draws. While the application's resource-loading thread runs they come
// from the platform generator, so that thread never races the main thread for the shared Mersenne twister.
#pragma once

namespace BorlLib {

// Non-negative.
int SafeRand();
// A value in [low, high], whatever the signs of the bounds; reversed bounds are swapped.
int IntRange(int low, int high);

}  // namespace BorlLib
