// The bamboo transition between levels, run twice on one object: the first pass closes over the finished
// level and opens onto the statistics, the second closes over them and opens onto the next level. So far
// each pass reports the screen covered on its first update and is done at once, drawing nothing; its smoke
// operations, which the frog uses for the puffs the transition hands it, finish a particle at once. The
// bamboo, the smoke's motion and look come with the map screen.
#pragma once

#include <cstdint>

namespace Fayn {

class Graphics;
class Gun;
class LTSmokeParticle;

class LevelTransition {
 public:
  Gun* mGun = nullptr;    // the playfield's frog at construction; not owned
  int32_t mState = 0;     // 0 closing, 1 held shut, 2 opening
  bool mDone = false;     // the pass has finished
  bool mJumpOut = true;   // the frog leaps out during this pass (else it falls back in)
  bool mCovered = false;  // this pass has reported the screen covered
  int32_t mOwnerTag;      // kept for the owner: its target level (-1 the next)
  bool mOwnerFlag;
  bool mRevealsStats = true;  // the owner's marker: this pass uncovers the statistics screen
  bool mDrawFrog = true;
  bool mMuteClose = false;
  bool mLandingSmoke = true;  // smoke rises where the frog lands on the second pass

  // Starts the first pass.
  LevelTransition(int theOwnerTag, bool theOwnerFlag);
  LevelTransition(const LevelTransition&) = delete;
  LevelTransition& operator=(const LevelTransition&) = delete;
  virtual ~LevelTransition() = default;

  // Starts a pass: true for the first, false for the second (the frog falls back into the gun).
  void Reset(bool theJumpOut);
  // True on the one update of a pass on which the screen is fully covered.
  bool Update();
  bool IsDone() const { return mDone; }
  int GetState() const { return mState; }
  void DrawOverlay(Graphics*) {}
  void RehupFrogPosition() {}

  // A new puff at (x, y) in layout units.
  static LTSmokeParticle SpawnSmokeParticle(float x, float y, bool fast, bool lingering);
  // Steps the particle; true once it has faded out and its owner must delete it.
  static bool UpdateSmokeParticle(LTSmokeParticle* theParticle);
  static void DrawSmokeParticle(Graphics* g, const LTSmokeParticle& theParticle);
};

}  // namespace Fayn
