// The game code's everyday random draws. The main thread always draws from the shared generator, whose
// sequence a demo reproduces; the application's loading thread draws from a generator of its own, and any
// other thread from one of its own too, so no thread ever moves the main thread's sequence.
#pragma once

namespace BorlLib {

// Non-negative.
int SafeRand();
// A value in [low, high], whatever the signs of the bounds; reversed bounds are swapped.
int IntRange(int low, int high);

}  // namespace BorlLib
