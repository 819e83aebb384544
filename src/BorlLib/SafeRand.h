// The game code's everyday random draws. The main thread always draws from the shared generator, whose
// sequence a demo reproduces; the application's loading thread draws from a generator of its own, and any
// other thread from one of its own too, so no thread ever moves the main thread's sequence.
#pragma once

namespace Fayn {
class MTRand;
}  // namespace Fayn

namespace BorlLib {

// Non-negative.
int SafeRand();
// A value in [low, high], whatever the signs of the bounds; reversed bounds are swapped.
int IntRange(int low, int high);

// While one lives, SafeRand and IntRange on the thread that made it draw from theRand (not owned), on
// any thread, the main one included. A worker whose generator the main thread seeded from the shared one
// binds it so that a replayed run draws the same numbers there. Scopes nest; each puts back the one
// before.
class ScopedThreadRand {
 public:
  explicit ScopedThreadRand(Fayn::MTRand* theRand);
  ~ScopedThreadRand();
  ScopedThreadRand(const ScopedThreadRand&) = delete;
  ScopedThreadRand& operator=(const ScopedThreadRand&) = delete;

 private:
  Fayn::MTRand* mPrevious;
};

}  // namespace BorlLib
